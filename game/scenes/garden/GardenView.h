#pragma once
// The house garden, room 7 of the second house's menu, opened through a 1 s cross-fade. One fixed
// chain of tools from a panel that slides in from the left: the broom sweeps five leaves onto the
// pile, the pan scoops the pile and its full load is carried into the bin; the second broom pushes
// seven dirt patches onto the pile, the pan scoops and carries again and the bin leaves; the spray
// washes five stains (the cleaning is done: the room's flag is set); then a watering can comes in
// from the right and the four plants grow as they are watered. The end-of-level menu opens 1 s
// after the last plant, and only then is the room's key written. No step answers out of turn; the
// way out is the panel's.
#include <array>

#include "eng/base/Types.h"
#include "services/SceneLayer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"
#include "services/mechanics/WaterGrowth.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

extern setting_panel* setting_Garden;
/// Entries 1 to 19 while the garden exists; the others stay empty.
extern Hand_Indication* hnd_Garden[25];

class GardenView : public SceneLayer {
public:
    static constexpr int kLeaves = 5;
    static constexpr int kPatches = 7;
    static constexpr int kStains = 5;
    static constexpr int kPlants = 4;
    static constexpr int kHintLayers = 19;

    /// What the finger drives (the garden's own numbering).
    enum class Drive {
        None = 0,
        LeafSweep = 1,
        LeafScoop = 2,
        LeafCarry = 3,
        DirtSweep = 4,
        DirtScoop = 5,
        DirtCarry = 6,
        Spray = 7,
        Can = 12,
    };

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "GardenView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The full pan is ready to carry, 1.5 s after the pan reached the leaf pile or the dirt pile.
    void DustReady();
    void DirtReady();
    /// The watering's end test.
    void CheckWater();
    /// The level's end, 1 s after the watering.
    void ViewComplete();
    /// The sweeping clip may start again.
    void resetSFX();

private:
    GardenView() = default;

    void buildPanelAndHints();
    void buildGarden();
    void buildTools();
    void buildCan();

    bool pickFromPanel(eng::Vec2 p);
    bool pickFullPan(eng::Vec2 p);
    void pickCan(eng::Vec2 p);
    void take(int tool, Drive drive, eng::Vec2 p);

    void sweep(eng::Vec2 p);
    void push(eng::Sprite* target, int layer, eng::Vec2 halfway, bool straightToPile);
    void sweepDone();
    void scoop(eng::Vec2 p);
    void carry(eng::Vec2 p);
    void endOfCarry(bool leaves);
    void sprayed();
    void putBack();

    void arrowsOn(int firstLayer, std::span<eng::Sprite* const> targets, int doneTag);
    void arrowsOff(int firstLayer, int lastLayer);
    [[nodiscard]] bool isLeafDrive() const;
    [[nodiscard]] eng::Sprite* load() const;
    [[nodiscard]] Hand_Indication* hint(int layer) const { return m_hints[static_cast<size_t>(layer)]; }

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 25> m_hints{};
    eng::Sprite* m_bin = nullptr;
    eng::Sprite* m_binFront = nullptr;
    eng::Sprite* m_binShadow = nullptr;
    std::array<eng::Sprite*, kPlants> m_plants{};
    std::array<eng::Sprite*, kLeaves> m_leaves{};
    std::array<eng::Sprite*, kPatches> m_patches{};
    std::array<eng::Sprite*, kStains> m_stains{};
    eng::Node* m_toolLayer = nullptr;
    std::array<eng::Sprite*, 4> m_buttons{};
    eng::Sprite* m_toolSprite = nullptr;
    eng::ParticleSystem* m_fountain = nullptr;
    eng::Sprite* m_leafLoad = nullptr;
    eng::Sprite* m_dirtLoad = nullptr;
    eng::Sprite* m_spray = nullptr;
    eng::Sprite* m_canButton = nullptr;

    ToolColumn m_tools;
    RubOut m_stainWash;
    WaterGrowth m_water;
    SoundWindow m_sweepClip;
    Drive m_drive = Drive::None;
    bool m_dragging = false;
    bool m_waterDone = false;
    unsigned int m_sprayClip = 0;
    eng::Vec2 m_panelHome;
};
