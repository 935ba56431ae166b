#pragma once
// The football ground's penalty game, opened only by the clean-up's done button. The keeper jumps
// into the goal, a countdown runs, and balls come one at a time onto the penalty spot while an aim
// marker swings before the goal; a tap on the ball shoots at the marker. A shot at the middle is
// saved, any other is a goal; seven goals open the end-of-level menu. No coins, no way to lose.
#include <array>
#include <string>
#include <vector>

#include "services/CountdownAndCard.h"
#include "services/SceneLayer.h"

class setting_panel;
namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The penalty game's panel while the scene exists.
extern setting_panel* setting_FootBallPlay;

class FootBall_PlayView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "FootBall_PlayView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The keeper's entrance.
    void jump_animation();
    /// One countdown tick.
    void EntryNumber();
    /// The aim marker starts to swing.
    void StartHintimage();
    /// The next ball jumps onto the spot.
    void create_football();
    /// A saved shot.
    void play_wrong();
    /// A goal.
    void later_action(float);
    /// The keeper's reaction to a goal.
    void play_right();
    /// The net shakes where the goal went in.
    void net_animation();
    /// The keeper's idle turn.
    void idle_animation();
    void touch_on(float);
    void Level_Complete();

    static constexpr int kGoalsToWin = 7;
    static constexpr int kWon = 100;

private:
    FootBall_PlayView() = default;

    void buildPanel();
    void buildPitch();
    void buildProgressAndTexts();
    void restartIdleTimer();
    void kick(eng::Sprite* ball);
    /// The ball is gone once its flight has ended.
    void dropBall(eng::Sprite* ball);

    setting_panel* m_panel = nullptr;
    eng::SkeletonAnimation* m_keeper = nullptr;
    eng::SkeletonAnimation* m_net = nullptr;
    eng::ParticleSystem* m_stars = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_aim = nullptr;
    eng::Sprite* m_goalText = nullptr;
    std::array<eng::Sprite*, kGoalsToWin> m_progressBalls{};
    CountdownAndCard m_countdown;
    std::vector<eng::Sprite*> m_balls;  // those on the pitch or in flight
    eng::Sprite* m_onSpot = nullptr;    // the ball a tap kicks (none while one is in flight)
    eng::Sprite* m_kicked = nullptr;
    int m_ballCount = 1;
    int m_netNumber = 1;
    int m_goals = 0;
    float m_aimX = 0;
    std::string m_goalSound;  // nothing fills it: a goal plays no sound of its own
};
