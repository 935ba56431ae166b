#pragma once
// The dance stage, which the dance hall hands over to without a transition once its light hangs.
// Three choice buttons cycle the stage, the speakers and the bunting through five pictures each,
// paying coins on every tap; once all three are chosen a pulsing Done button brings in the dancer
// and four dance buttons. The button to press shows at the bottom; each right tap plays one of four
// dances to its music, and the tenth ends the level with falling stars and the end-of-level menu
// while the dancing goes on. The way back leads to the clubhouse menu.
#include <array>

#include "eng/ui/Widget.h"
#include "services/SceneLayer.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Button;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

extern setting_panel* setting_dance_decoration;
/// Entries 1 and 2 while the stage exists; entry 0 stays empty.
extern Hand_Indication* hand_dance_decoration[3];

class dance_decoration : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "dance_decoration"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The choice buttons and Done; acts when a press ends on the button.
    void onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    /// Done shows, pulsing, once the stage, the speakers and the bunting are all chosen.
    void check_done();
    /// The next dance button to press, and its indicator slides in.
    void checkNum();

    static constexpr int kChoices = 5;
    static constexpr int kDanceButtons = 4;
    static constexpr int kDancesToWin = 10;
    static constexpr int kDoneTag = 500;

private:
    enum Item { kStage = 0, kSpeakers = 1, kBunting = 2 };

    dance_decoration() = default;

    void buildStage();
    void buildLights();
    void buildChoiceBar();
    void buildDanceGame();

    void choose(int item);
    void startDancing();
    void dance();

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 3> m_hints{};  // entry 0 stays empty
    std::array<eng::Sprite*, 3> m_items{};
    std::array<int, 3> m_choice{};
    std::array<eng::Button*, 3> m_choiceButtons{};
    eng::Node* m_choiceBar = nullptr;
    eng::Button* m_done = nullptr;
    eng::SkeletonAnimation* m_dancer = nullptr;
    std::array<eng::Sprite*, kDanceButtons> m_danceButtons{};
    std::array<eng::Sprite*, kDanceButtons> m_indicators{};
    int m_target = 0;
    int m_correctTaps = 0;
    unsigned int m_danceSound = 0;
};
