#pragma once
// The basketball ground's play, handed over from its clean-up without a transition. The broken net
// pulses; tapped, it opens a jigsaw of seven net pieces from a tray of three. Once the net is whole
// a countdown runs, a demonstration ball counts as the first basket, and the child flicks the ball
// up into the hoop six more times; the seventh basket opens the panel's end-of-level menu, whose
// home button leads back to the town map.
#include <array>

#include "services/CountdownAndCard.h"
#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Layer;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The play's panel and hint layer while the scene exists.
extern setting_panel* setting_BasketBallPlay;
extern Hand_Indication* hand_BasketBallPlay;

class BasketBall_PlayView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "BasketBall_PlayView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The jigsaw popup and its pieces, shrunk to nothing.
    void createPuzzle();
    /// The next waiting tray piece grows into the slot freed last.
    void setPanelItem();
    /// One countdown step.
    void EntryNumber();
    /// The demonstration the first time, then a new ball from below the screen.
    void ResetBall();
    /// The demonstration shot, counted as the first basket.
    void Hint_First_Time();
    /// One basket counted.
    void setProgress();
    void Level_Complete();
    /// A praise clip; the argument is not used.
    void appriciation(float unused);

    static constexpr int kPieces = 7;
    static constexpr int kBaskets = 7;
    static constexpr int kWon = 100;

private:
    enum Goal { kLeft = 0, kRight = 1, kCentre = 2 };

    BasketBall_PlayView() = default;

    void buildPanelAndHint();
    void buildCourt();
    void buildProgressAndBall();
    void buildCountdownGoalsAndCard();

    [[nodiscard]] bool isLocked() const;
    void lockTouches();
    [[nodiscard]] eng::Vec2 inJigsaw(eng::Vec2 p) const;
    void openJigsaw();
    void pickPiece(eng::Vec2 p);
    void placePiece();
    void finishJigsaw();
    void grabBall(eng::Vec2 p);
    void moveBall(eng::Vec2 p);
    void shoot(eng::Vec2 p);
    void basket(Goal goal);
    void miss(eng::Vec2 p);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_net = nullptr;
    eng::Sprite* m_ball = nullptr;
    eng::Sprite* m_demoBall = nullptr;
    eng::Sprite* m_popupBack = nullptr;
    eng::Sprite* m_progressPanel = nullptr;
    eng::Sprite* m_standIn = nullptr;
    eng::Layer* m_jigsawLayer = nullptr;
    eng::SkeletonAnimation* m_hoop = nullptr;
    std::array<eng::Sprite*, kPieces> m_places{};
    std::array<eng::Sprite*, kBaskets> m_progressBalls{};
    std::array<eng::Sprite*, 3> m_goals{};
    SnapFit m_jigsaw;
    CountdownAndCard m_countdown;
    bool m_jigsawOpen = false;
    bool m_ballGrabbed = false;
    bool m_demoPlayed = false;
    int m_basketCount = 0;
    eng::Vec2 m_ballStart{};
};
