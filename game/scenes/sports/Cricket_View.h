#pragma once
// The cricket ground's batting game, faded in from its clean-up. After a countdown a ball is bowled
// every 4 s; a tap on the batting area while the ball is near the bat plays a four or a six. The
// innings has 30 balls and a target of 80 to 100 runs: reaching it wins (banner, stars, the panel's
// end-of-level menu); the thirtieth ball passing below it shows the fail banner only, and the
// panel's own buttons lead away. A missed ball breaks the near stumps for a moment; play goes on.
#include <string>

#include "eng/ui/Widget.h"
#include "services/CountdownAndCard.h"
#include "services/SceneLayer.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Label;
class Layer;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The batting game's panel and hint layer while the scene exists.
extern setting_panel* setting_CricketP;
extern Hand_Indication* hand_CricketShots;

class Cricket_View : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Cricket_View"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// One countdown step.
    void EntryNumber();
    /// Bowling starts: a ball every 4 s.
    void StartView();
    /// Bowls one ball.
    void randomObjGenerator();
    void setFlagTrue();
    void setFlagFalse();
    /// The ball in flight goes.
    void removeObj();
    /// One ball off the scoreboard.
    void BallCount();
    /// A ball that was not hit: out banner and broken stumps.
    void IsPlayerOut();
    void changeStumpTexture();
    /// The innings ends when the balls are used up.
    void IsMatchComplete();
    /// A four or a six.
    void SelectToPlayShot();
    void GoToIdel();
    void crowdSound();
    /// One of the three error clips.
    void depreciation();
    /// The instruction button: replays the card on the lift while the card is idle.
    void onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);

    static constexpr int kBalls = 30;
    static constexpr int kTargetLow = 80, kTargetHigh = 100;

    /// What the scoreboard shows.
    [[nodiscard]] int ballsLeft() const { return m_ballsLeft; }
    [[nodiscard]] int target() const { return m_target; }
    [[nodiscard]] int runs() const { return m_runs; }

private:
    Cricket_View() = default;

    void buildPanelAndHint();
    void buildGround();
    void buildScoreboard();
    void buildBoardsAndBanners();
    void buildCountdownAndCard();

    void hit();
    void won();
    void pop(eng::Sprite* banner, float wait);
    [[nodiscard]] eng::Sprite* bannerSprite(const char* picture, eng::Vec2 at);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_tapArea = nullptr;
    eng::Sprite* m_nearStumps = nullptr;
    eng::Sprite* m_ballShadow = nullptr;
    eng::Sprite* m_fourBoard = nullptr;
    eng::Sprite* m_sixBoard = nullptr;
    eng::Layer* m_scoreLayer = nullptr;
    eng::Label* m_ballsLeftLabel = nullptr;
    eng::Label* m_targetLabel = nullptr;
    eng::Label* m_runsLabel = nullptr;
    eng::Sprite* m_goodShot = nullptr;
    eng::Sprite* m_wellDone = nullptr;
    eng::Sprite* m_outBanner = nullptr;
    eng::Sprite* m_failBanner = nullptr;
    eng::Sprite* m_winBanner = nullptr;
    eng::SkeletonAnimation* m_batsman = nullptr;
    CountdownAndCard m_countdown;
    eng::Vec2 m_touchPoint{};
    int m_ballNumber = 0;
    int m_ballTag = 0;
    int m_side = 0;
    bool m_hittable = false;
    int m_ballsLeft = kBalls;
    int m_target = 0;
    int m_runs = 0;
};
