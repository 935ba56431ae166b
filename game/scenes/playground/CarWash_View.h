#pragma once
// The car wash: the bike, the car or the van that the car-park menu chose (WhichVehicalSelect) is
// washed and repaired with eight tools taken strictly in turn from a panel that hangs from the top
// edge: sponge, shower, cloth, water spray and blower on its first page, air pump, welder and
// polish on its second. The bike's torn seat is stitched in a popup before the panel comes; the
// van's broken window is mended in a glass jigsaw popup after the polish. Every finished step pays
// coins; the end opens the panel's end-of-level menu, whose home leads to the town map.
//
// One scene class, its code kept by concern: CarWash_View.cpp (set-up, the vehicles, touches, the
// end), CarWashPanel.cpp (the tool panel and the steps every tool shares), CarWashWashing.cpp
// (tools 1 to 5), CarWashRepair.cpp (tools 6 to 8) and CarWashPopups.cpp (the seat and the glass).
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/NeedleStitch.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SnapFit.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/TargetSpots.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Label;
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The car wash's panel and hint layer while the scene exists.
extern setting_panel* setting_CarWash;
extern Hand_Indication* hand_CarWash;

class CarWash_View : public SceneLayer {
public:
    /// The tools by number, as the panel shows them; the needle is the stitch popup's.
    enum Tool : int {
        kNoTool = 0,
        kSponge = 1,
        kShower = 2,
        kCloth = 3,
        kSpray = 4,
        kBlower = 5,
        kPump = 6,
        kWelder = 7,
        kPolish = 8,
        kNeedle = 10,
    };
    static constexpr int kTools = 8;
    static constexpr int kBubbles = 25;
    static constexpr int kDrops = 16;
    static constexpr int kDents = 3;
    static constexpr int kGlassPieces = 4;
    static constexpr int kBike = 1, kCar = 2, kVan = 3;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "CarWash_View"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Falling stars at the centre and the end-of-level menu.
    void levelComplete();
    /// The car turns round on its frames, once.
    void CarRotation();

    // The tool panel.
    void createToolLayer();
    /// The panel slides down into view.
    void PanelIn();
    /// The first page's buttons leave and the second page's drop into the row.
    void ChangeTools();
    /// The hand hint of the tool in use.
    void setIndication();
    /// The blower's sound may start again.
    void resetSFX();

    // The air pump's tick.
    void AirCounter();

    // The popups.
    void createSticth();
    void createPopupGlass();
    void OpenLayerSticth();
    void CloseSticth();
    /// The reserve glass piece into the slot the first fitted piece left.
    void setPanelItem();

private:
    CarWash_View() = default;

    // set-up (CarWash_View.cpp)
    void chooseVehicle();
    void buildPanelAndHint();
    void buildVehicle();
    void buildDirt();
    void buildBubblesAndWater();
    void buildToolParts();
    void buildPumpTyreAndProbe();
    void buildParticles();
    void startVehicle();
    void levelEndsAfterPolish();

    // touches (CarWash_View.cpp)
    [[nodiscard]] bool isLocked() const;
    [[nodiscard]] eng::Vec2 inLayer(const eng::Node* layer, eng::Vec2 p) const;
    void dragStep(eng::Vec2 p);
    void putBackTool();

    // the panel's shared steps (CarWashPanel.cpp)
    bool pickTool(eng::Vec2 p);
    void startTool(int tool, eng::Vec2 p);
    void returnTool();
    void finishTool(int tool, bool paysAtCentre);
    void quietTool();
    [[nodiscard]] eng::Sprite* button(int tool) const;
    [[nodiscard]] eng::Sprite* heldTool(int tool) const;
    [[nodiscard]] bool probeHits(const eng::Node* target) const;
    /// The held tool and the probe back where they stood before a take put them at the finger.
    void keepToolWhereItWas(eng::Vec2 toolAt, eng::Vec2 probeAt);

    // tools 1 to 5 (CarWashWashing.cpp)
    void buildRubs();
    void startSponge(eng::Vec2 p);
    void spongeStep(eng::Vec2 p);
    void growBubble(eng::Sprite* bubble);
    void showerStep(eng::Vec2 p);
    void clothStep(eng::Vec2 p);
    void tyreRubbed(int tyre);
    void tyreCleaned(int tyre);
    void startSpray(eng::Vec2 p);
    void sprayStep(eng::Vec2 p);
    void startBlower(eng::Vec2 p);
    void blowerStep(eng::Vec2 p);

    // tools 6 to 8 (CarWashRepair.cpp)
    void buildRepairs();
    void startPump();
    bool takeHose(eng::Vec2 p);
    void hoseStep(eng::Vec2 p);
    void hoseLetGo();
    void stopPumping();
    void finishPump();
    void startWelder(eng::Vec2 p);
    void welderStep(eng::Vec2 p);
    void finishWelder();
    void startPolish(eng::Vec2 p);
    void polishStep(eng::Vec2 p);
    void finishPolish();

    // the popups (CarWashPopups.cpp)
    bool openSeat(eng::Vec2 p);
    bool takeNeedle(eng::Vec2 p);
    void putNeedleBack();
    bool openGlass(eng::Vec2 p);
    bool takeGlass(eng::Vec2 p);
    void glassStep(eng::Vec2 p);
    void fitGlass();
    void dropGlass();

    int m_vehicle = kBike;  // WhichVehicalSelect, as the scene takes it (1 to 3)

    // What the Part names the scene's state.
    int m_whichTool = kNoTool;
    int m_washCount = 0;
    int m_sprayCount = 0;
    int m_airCount = 0;
    int m_polishCount = 0;
    unsigned int m_toolSoundId = 0;
    unsigned int m_pumpSoundId = 0;
    bool m_isDragging = false;
    bool m_isGlassOpen = false;
    bool m_isStitchOpen = false;
    eng::Vec2 m_toolLayerHome{};
    std::array<eng::Vec2, kTools + 1> m_toolSlots{};  // 1 to 8
    eng::Vec2 m_touchPoint{};

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_vehicleSprite = nullptr;
    eng::Sprite* m_brokenWindow = nullptr;
    std::array<eng::Sprite*, 2> m_roofParts{};
    eng::Sprite* m_bodyDirt = nullptr;
    std::array<eng::Sprite*, 2> m_tyreDirts{};
    std::array<eng::Sprite*, kDents> m_dents{};
    std::array<eng::Sprite*, kBubbles> m_bubbles{};
    std::array<eng::Sprite*, kDrops> m_drops{};
    eng::Sprite* m_waterJet = nullptr;
    eng::Sprite* m_waterSheet = nullptr;
    eng::Sprite* m_blowerPuff = nullptr;
    eng::Sprite* m_weldSpark = nullptr;
    eng::Sprite* m_pump = nullptr;
    eng::Label* m_pumpLabel = nullptr;
    eng::Sprite* m_tyre = nullptr;
    eng::Sprite* m_seatTear = nullptr;
    eng::ParticleSystem* m_soap = nullptr;
    eng::ParticleSystem* m_shower = nullptr;
    eng::ParticleSystem* m_rubDust = nullptr;
    eng::ParticleSystem* m_polishSparks = nullptr;

    eng::Layer* m_toolLayer = nullptr;
    std::array<eng::Sprite*, kTools + 1> m_buttons{};    // 1 to 8
    std::array<eng::Sprite*, kTools + 1> m_heldTools{};  // 1 to 8
    ToolColumn m_tools;

    RubOut m_tyre1Rub;
    RubOut m_tyre2Rub;
    std::array<SoundWindow, 2> m_tyreRubSounds;
    SoundWindow m_blowerSound;
    TargetSpots m_valve;
    RubOut m_dentRub;

    eng::Layer* m_stitchPopup = nullptr;
    eng::Sprite* m_stitchImage = nullptr;
    NeedleStitch m_stitch;

    eng::Layer* m_glassPopup = nullptr;
    SnapFit m_glass;
    std::array<eng::Sprite*, kGlassPieces> m_glassPlaces{};
    eng::Sprite* m_glassStandIn = nullptr;
};
