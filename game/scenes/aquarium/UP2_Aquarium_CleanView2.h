#pragma once
// The third beach aquarium's cleaning, opened by the aquarium hub. A sad fish swims out and the
// drain wheel empties the tank; then the cracked pipe, spraying since the start, takes the child to
// the pipe fitting close-up, and once that is done the crack is gone and the tool panel comes in.
// A cloth wipes three water stains, the second tool calls a lifting machine that lifts the glass
// away, scissors cut thirteen grass blades (one a second at most) and a suction fades five stains.
// Then the aquarium is marked clean and, 2 s later, handed to the aquarium decoration through a
// fade. The ad banner is hidden every second while the scene lives. Left early through the panel's
// exit popup. Engine thread only.
#include <array>

#include "services/AquariumTank.h"
#include "services/SceneLayer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/TargetSpots.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* UP2_Aqua_Clean2Setting;
extern Hand_Indication* UP2_Aqua_clean2_Indication;

class UP2_Aquarium_CleanView2 : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    /// A suction still sounding when the scene goes (a finger held through the hand-over) stops.
    void onExit() override;
    [[nodiscard]] const char* getClassName() const override { return "UP2_Aquarium_CleanView2"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Hides the ad banner (every second while the scene lives).
    void hideads();
    /// The tool panel slides in with its entry sound.
    void Panal_Enter();
    /// Tool k's icon stops pulsing; `delay` seconds later bubble and icon dim and the tool is parked.
    void Disable_Tool(int delay, int k);
    /// `delay` seconds later tool k's bubble and icon are ready and the icon pulses.
    void Enble_Tool(int delay, int k);
    /// The arrow on tool k's next target: a water stain, a grass blade or a stain.
    void ShowHint(int k);
    /// A snip of the scissors with its sound, at most once a second.
    void Scissor_Animation();
    /// An interstitial request and the decoration, through a fade.
    void ReplaceScene();
    void EnabledKeyBack();
    /// Does nothing: this scene keeps its full height.
    void viewScale() {}

    static constexpr int kTools = 4;
    static constexpr int kStains = 5;
    static constexpr int kBlades = 13;
    static constexpr int kWaterStains = 3;

private:
    UP2_Aquarium_CleanView2() = default;

    void buildTank();
    void buildPipe();
    void buildTools();
    void buildDirtRules();

    bool tapCrack(eng::Vec2 p);
    bool tapMachine(eng::Vec2 p);
    void takeTool(int i, eng::Vec2 p);
    void callMachine();
    void wipe(eng::Vec2 p);
    void waterStainGone(int stain);
    void cut(eng::Vec2 p);
    void bladeCut(int blade);
    void suck(eng::Vec2 p);
    void stainGone(int stain);
    void allStainsGone();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::SkeletonAnimation* m_fish = nullptr;
    eng::Sprite* m_backWall = nullptr;      ///< the cloth's sound window
    eng::Sprite* m_glassPicture = nullptr;  ///< the scissors' sound window
    std::array<eng::Sprite*, kStains> m_stainSprites{};
    std::array<eng::Sprite*, kBlades> m_blades{};
    std::array<eng::Sprite*, kWaterStains> m_waterStainSprites{};
    eng::Sprite* m_water = nullptr;
    eng::ParticleSystem* m_ripples = nullptr;
    eng::ParticleSystem* m_bubbles = nullptr;
    eng::Sprite* m_glass = nullptr;
    eng::Sprite* m_wheel = nullptr;
    eng::Sprite* m_crack = nullptr;
    eng::ParticleSystem* m_crackSpray = nullptr;
    eng::Sprite* m_toolPanel = nullptr;
    std::array<eng::Sprite*, kTools> m_icons{};
    std::array<eng::Sprite*, kTools> m_handTools{};
    eng::Sprite* m_machine = nullptr;
    eng::ParticleSystem* m_leaves = nullptr;

    ToolColumn m_column;
    RubOut m_waterStains;
    TargetSpots m_bladeSpots;
    RubOut m_stains;
    SoundWindow m_clothSound;
    SoundWindow m_scissorsSound;
    AquariumTank::Suction m_suction;
    int m_current = 0;  ///< 0: none yet, else the tool last taken, 1 to 4
    bool m_inHand = false;
};
