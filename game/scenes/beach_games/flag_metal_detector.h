#pragma once
// The flag hunt, pushed by the beach playground's paint brush: the child sweeps a metal detector
// over the sand until it has found five buried flags, digs each one out with the shovel, then
// pulls fifteen metal parts out of the five holes with the magnet, three a hole. Each tool comes in
// when the one before it has left; every counted step switches input off for 2 s. Then the scene
// swaps itself, without a transition, for the sorting scene, which later pops back to the hub
// beneath.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/TargetSpots.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace eng

/// The scene's hint layer and panel while the scene exists.
extern Hand_Indication* flag_hand;
extern setting_panel* flag_setting;

class flag_metal_detector : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "flag_metal_detector"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The tour hand's endless loop over the five flag places.
    void hint_first_tool();
    /// The end of the detector's phase: it and the progress bar leave, the shovel comes.
    void hide_progressbar();
    /// The end of the shovel's phase: the magnet comes.
    void shovel_out();
    /// The end of the magnet's phase: stars, then the hand-over.
    void megnet_out();
    /// The sorting scene in this one's place, 1.5 s later.
    void change_scene();

    static constexpr int kFlags = 5;
    static constexpr int kParts = 15;
    enum Tool { kDetector = 1, kShovel = 2, kMagnet = 3 };

private:
    flag_metal_detector() = default;

    void buildPanelAndHint();
    void buildScenery();
    void buildTools();
    void buildProgressBar();

    void pick(int t, eng::Vec2 p);
    void detect();
    void find(int i);
    void dig(int i);
    void hit(int i);
    /// What every counted step ends with: the tool stays where the step left it.
    void stepCounted();
    /// Tool t's phase is over: it leaves, the next tool comes and its tap hint shows.
    void phaseEnds(int t);
    /// The tap hint on tool t.
    void tapHint(int t);
    [[nodiscard]] eng::Sprite* tool(int t) const { return m_tools[static_cast<size_t>(t - 1)]; }
    [[nodiscard]] eng::Sprite* flag(int i) const { return m_flags[static_cast<size_t>(i)]; }
    [[nodiscard]] eng::Sprite* patch(int i) const { return m_patches[static_cast<size_t>(i)]; }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    std::array<eng::Sprite*, 3> m_tools{};
    std::array<eng::Sprite*, kParts> m_parts{};
    std::array<eng::Sprite*, kFlags> m_flags{};
    std::array<eng::Sprite*, kFlags> m_patches{};
    eng::Sprite* m_progressBack = nullptr;
    eng::ProgressTimer* m_progress = nullptr;
    eng::Sprite* m_progressCoin = nullptr;
    eng::Sprite* m_tourHand = nullptr;
    eng::ParticleSystem* m_detectorHint = nullptr;
    eng::ParticleSystem* m_dust = nullptr;
    eng::ParticleSystem* m_magnetSparks = nullptr;

    ToolColumn m_station;
    TargetSpots m_finds;
    TargetSpots m_digs;
    TargetSpots m_hits;

    int Held_Tool = 0;
    int Step_Count = 0;
};
