#pragma once
// The fish game, beach level 7, opened by the beach map through a 1 s fade (and again by its
// popup's replay). Fish of three kinds leap from right to left in two lanes; a tap on a fish fires
// the cannon's shot at it. Twenty of the target kind (shown on the counter) within two minutes
// win, otherwise the clock runs out and the game is lost. The pause, win and lose screens are the
// game's own popup layer (Screen_popup). Nothing is saved but the coins.
#include <array>

#include "services/SceneLayer.h"

class Screen_popup;
class setting_panel;
namespace eng {
class Label;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

extern int Fish_count;        ///< fish of the target kind caught, 0 to 20
extern int Fish_Image;        ///< the target kind, 1 to 3
extern int Fish_Timer;        ///< the seconds left, for the popup
extern bool isFishPauseOpen;  ///< the pause popup is open: the back key resumes
extern setting_panel* Fish_Setting;
extern Screen_popup* screen;

class Fish_Minigame : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    /// A game left while paused (however it goes) resumes the director and closes its pause.
    void cleanup() override;
    [[nodiscard]] const char* getClassName() const override { return "Fish_Minigame"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    void Random_Fish_Generate();
    void TimerMethod();
    void Level_Complete();
    void KeyBackOn() { SceneLayer::KeyBackOn(); }

    static constexpr int kToWin = 20;
    static constexpr int kSeconds = 120;

private:
    Fish_Minigame() = default;

    void buildScenery();
    void buildFrameAndCannon();
    void buildCounters();
    void startClock(float delay);
    void frame();
    void lose();
    bool tapPause(eng::Vec2 p);
    void fire(eng::Vec2 p);
    void shoot(eng::Sprite* fish, eng::Vec2 p);

    setting_panel* m_panel = nullptr;
    Screen_popup* m_popup = nullptr;
    eng::Sprite* m_shot = nullptr;
    eng::Sprite* m_splash = nullptr;
    eng::Sprite* m_cannon = nullptr;
    eng::Sprite* m_marker = nullptr;
    eng::Sprite* m_pause = nullptr;
    eng::Label* m_countLabel = nullptr;
    eng::Label* m_timeLabel = nullptr;
    eng::SkeletonAnimation* m_splashFigure = nullptr;
    std::array<eng::Sprite*, 6> m_tides{};

    int m_secondsLeft = kSeconds;
    int m_serial = 0;
    bool m_over = false;  // won or lost: no more shots
};
