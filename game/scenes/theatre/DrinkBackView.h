#pragma once
// The back of the cafe's broken drink machine, pushed by the cafe hub without a transition. The
// child takes the screwdriver from its button and unscrews the cover's four screws, the held
// finger driving it on from screw to screw (every touch and key is off for 2 s from each turn),
// taps the loose cover aside, joins the three cut wires end to end, fits the three taps into
// their slots with the tap tool, drags the cover back and screws the screws in again. The pulsing
// done sign then sets isJuiceRepairViewDone and pops the scene back to the hub; it ends no level.
// Left otherwise only through the panel's exit popup (to the theatre menu).
#include <array>

#include "services/DoneButton.h"
#include "services/SceneLayer.h"
#include "services/mechanics/ScrewRepair.h"
#include "services/mechanics/TargetSpots.h"
#include "services/mechanics/WireJoin.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's panel and hint layers while it exists (slots 1 to 4 are used: screw k's arrow is
/// on layer k, and layer 1 also shows every hand hint).
extern setting_panel* setting_DrinkBack;
extern Hand_Indication* hand_DrinkBack[10];

class DrinkBackView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "DrinkBackView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Both tool buttons glide home (the screwdriver's shown again once the cover is back).
    void Tool_Come();
    void Tool_Out();
    /// The arrows on the screws the screwdriver may turn, or the hand along the first wire still cut.
    void setIndication();
    /// All three wires joined: the tap button instead of the screwdriver's.
    void isCableDone();

    static constexpr int kScrews = 4;
    static constexpr int kWires = 3;

private:
    /// What the child does now.
    enum class Stage { Start, Unscrewing, Wires, Taps, CoverBack, ScrewingBack };

    DrinkBackView() = default;
    void buildPanelAndHints();
    void buildMachine();
    void buildTools();
    void buildWires();
    void setUpRepair();

    bool takeTapTool(eng::Vec2 p);
    void moveTapTool(eng::Vec2 p);
    void fitTap(int slot);
    void putTapToolDown();
    void wireJoined(int wire);
    void done();
    [[nodiscard]] bool isDragging() const;

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 5> m_hints{};  // slots 1 to 4, as the globals
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_cover = nullptr;
    eng::Sprite* m_driverButton = nullptr;
    eng::Sprite* m_tapButton = nullptr;
    eng::Sprite* m_screwdriver = nullptr;
    eng::Sprite* m_tipScrew = nullptr;
    eng::Sprite* m_tapTool = nullptr;
    eng::Sprite* m_probe = nullptr;
    std::array<eng::Sprite*, kScrews> m_screwSprites{};
    std::array<eng::Sprite*, kWires> m_leftHalves{}, m_rightHalves{}, m_joined{}, m_slots{};
    std::array<eng::Sprite*, kWires> m_endsA{}, m_endsB{};
    DoneButton m_done;

    ScrewRepair m_screws;
    WireJoin m_wires{WireJoin::Carry::End};
    TargetSpots m_taps;
    Stage m_stage = Stage::Start;
    bool m_tapHeld = false;
};
