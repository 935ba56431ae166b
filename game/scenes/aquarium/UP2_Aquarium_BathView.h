#pragma once
// The fourth beach aquarium, opened by the aquarium hub: instead of a tank, the fish itself is
// bathed in a tub. The tool panel calls its tools up one after another: the shampoo poured into the
// water raises the foam, the sponge lathers the fish patch by patch, the shower over the tub rinses
// the lather off and leaves drops, the towel dries them, and the fourth button swaps the tools for a
// panel of toys that float in the tub, every tap paying. Done, shown with the first toy, marks the
// aquarium clean and hands it to the decoration. The fish idles and sulks until the sponge first
// touches it, and a toy's reaction ends its moods for good. Left early through the panel's exit
// popup. Engine thread only.
#include <array>

#include "eng/scene/TimerHandle.h"
#include "services/DoneButton.h"
#include "services/SceneLayer.h"
#include "services/mechanics/PanelSwap.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* UP2_Aq_BathSetting;
extern Hand_Indication* UP2_Aqua_BathIndication;

class UP2_Aquarium_BathView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "UP2_Aquarium_BathView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The fish shows in the tub, and the shower comes down over it a while later.
    void Fish_Enter();
    /// The tool panel slides in.
    void Panal_Entry();
    /// An idle drawn and played, the next one once it has had its length, and the wall's sad timer.
    void idel_animation();
    /// A sad look drawn and played; the sad timers go and the idles come back after it.
    void SadAnimation();
    /// The fish's reaction to a toy; nothing brings its idles back afterwards.
    void TapAnimation();
    /// The hint for tool k: the arrow on the water, the hand across the fish; none for the toys.
    void ShowHint(int k);
    /// Every foam patch and water drop on the fish cleared.
    void Hide_Slot();
    /// An interstitial request and the decoration, through a 0.5 s fade.
    void ReplaceScene();
    void EnabledKeyBack();
    /// Does nothing: this scene keeps its full height.
    void viewScale() {}

    static constexpr int kTools = 4;  ///< shampoo, sponge, towel, the toy panel's button
    static constexpr int kToys = 5;
    static constexpr int kPatches = 24;
    static constexpr int kDrops = 10;
    static constexpr int kDirt = 5;

private:
    UP2_Aquarium_BathView() = default;

    void buildRoom();
    void buildPanels();

    /// The touch's first claimant: the toy panel's close button, the shower or Done.
    void tapFixtures(eng::Vec2 p);
    bool takeShower(eng::Vec2 p);
    void pressDone();
    /// A ready tool button or an idle toy under the touch, handled.
    void tapPanels(eng::Vec2 p);
    void takeTool(int k, eng::Vec2 p);
    void tapToy(int k);

    void pour();
    void lather();
    void rinse(eng::Vec2 p);
    void dry();
    /// The sponge's first touch: the fish closes its eyes and its moods stop.
    void calmTheFish();
    /// A step's clip, when the floor's gate is free; kept as the one a lift stops.
    void playGated(const SoundWindow::Numbers& clip);
    /// A finished step's coins at the tub and the praise.
    void payAtTheTub(float delay);
    /// Nothing in hand and no step under way.
    void handEmpty();
    [[nodiscard]] eng::Vec2 boneAt(const char* pattern, int n) const;
    /// Seconds the animation lasts at the fish's pace.
    [[nodiscard]] float playedLength(const char* animation) const;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_floor = nullptr;  ///< the gate of the steps' clips and of the toy reaction
    eng::Sprite* m_shower = nullptr;
    eng::ParticleSystem* m_showerSpray = nullptr;
    eng::Sprite* m_wall = nullptr;  ///< carries the fish's sad timers
    eng::Sprite* m_tubBack = nullptr;
    std::array<eng::Sprite*, 2> m_foams{};
    eng::SkeletonAnimation* m_fish = nullptr;
    std::array<eng::ParticleSystem*, 2> m_bubbles{};
    eng::Sprite* m_stream = nullptr;
    eng::Sprite* m_floatingToy = nullptr;
    eng::Sprite* m_toolPanel = nullptr;
    eng::Sprite* m_toyPanel = nullptr;
    std::array<eng::Sprite*, kTools> m_buttons{};
    std::array<eng::Sprite*, kTools - 1> m_copies{};
    std::array<eng::Sprite*, kToys> m_toys{};
    eng::Sprite* m_closeToys = nullptr;

    ToolColumn m_column;
    PanelSwap m_swap;
    DoneButton m_done;
    SoundWindow m_gate;
    eng::TimerHandle m_idleStep;
    unsigned int m_effect = 0;  ///< the last step clip or the shower's loop: a lift stops it
    int m_current = 0;          ///< 0: none, 1 to 3 the tools, 4 the toy button, 5 the shower
    bool m_inHand = false;
    int m_steps = 0;  ///< patches lathered or rinsed, drops dried, in the step under way
};
