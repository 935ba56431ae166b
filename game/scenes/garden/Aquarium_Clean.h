#pragma once
// The house aquarium, room 1 of the first house's menu, opened through a 1 s cross-fade. The child
// lifts the lid, nets the four fish into the bowl, drains the tank (green handle, left tap, green
// handle), drops the dirt lump into the bin, sprays eight spots and sponges four algae away,
// refills the tank (red handle, right tap, red handle) and nets the fish back. Falling stars, and
// 2 s later the decoration replaces the scene through a 1 s fade. Every tap answers only in its
// turn. Neither this scene nor the decoration marks the room done: it stays dirty on the menu.
#include <array>

#include "eng/base/Types.h"
#include "services/SceneLayer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/TapSequence.h"
#include "services/mechanics/TargetSpots.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Node;
class ParticleSystem;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

extern setting_panel* stn_AquariumClean;
/// All twelve while the scene exists; every hint uses the first.
extern Hand_Indication* hnd_AquariumClean[12];

class Aquarium_Clean : public SceneLayer {
public:
    static constexpr int kFish = 4;
    static constexpr int kSpots = 8;
    static constexpr int kAlgae = 4;
    static constexpr int kHintLayers = 12;

    /// What the finger drags.
    enum class Drag { None = 0, Spray = 1, Sponge = 2, Net = 3, Lump = 10 };

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Aquarium_Clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The spray's test on every move: each untouched foam spot under the probe counts once.
    void WaterSpred_Check();
    /// The sponge's test on every move.
    void DustRemove_Check();
    void Empty_Water();
    void Fill_Water();
    /// The decoration replaces the scene.
    void Redirect(float);
    /// The sponge's clip may start again.
    void Sound_Allow();

private:
    Aquarium_Clean() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildTank();
    void buildTools();
    void buildSteps();

    bool tapLump(eng::Vec2 p);
    bool pickTool(eng::Vec2 p);
    void moveNet(eng::Vec2 p);
    void netFish();
    void netAway();
    void flyBack(eng::Sprite* tool, eng::Sprite* button, uint8_t buttonTo);
    void dropLump();
    void stepPays(const eng::Node* at);
    [[nodiscard]] Hand_Indication* hint() const { return m_hints[0]; }

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers> m_hints{};
    eng::Sprite* m_leftTap = nullptr;
    eng::Sprite* m_rightTap = nullptr;
    eng::Sprite* m_greenHandle = nullptr;
    eng::Sprite* m_redHandle = nullptr;
    eng::Sprite* m_upperGlass = nullptr;
    eng::Sprite* m_lid = nullptr;
    eng::Sprite* m_lump = nullptr;
    eng::Sprite* m_bin = nullptr;
    eng::Sprite* m_binDirt = nullptr;
    eng::ProgressTimer* m_water = nullptr;
    std::array<eng::Sprite*, kAlgae> m_algae{};
    std::array<eng::Sprite*, kSpots> m_foam{};
    std::array<eng::Sprite*, 4> m_buttons{};  // bowl, spray, sponge, net
    std::array<eng::SkeletonAnimation*, kFish> m_tankFish{};
    std::array<eng::SkeletonAnimation*, kFish> m_bowlFish{};
    std::array<eng::SkeletonAnimation*, kFish> m_netFish{};
    eng::Sprite* m_probe = nullptr;
    eng::Sprite* m_spray = nullptr;
    eng::ParticleSystem* m_fountain = nullptr;
    eng::Sprite* m_net = nullptr;
    eng::Sprite* m_netFront = nullptr;
    eng::Sprite* m_sponge = nullptr;

    TapSequence m_steps;
    TargetSpots m_spots;
    RubOut m_algaeWipe;
    SoundWindow m_wipeClip;
    Drag m_drag = Drag::None;
    bool m_dragging = false;
    /// How far the fish have come: 0 to 4 netted from the tank, 5 in the bowl, 6 to be netted from
    /// it, 7 in the net on their way back, 8 home.
    int m_fishStage = 0;
    int m_sprayCount = 0;
    int m_algaeCount = 0;
};
