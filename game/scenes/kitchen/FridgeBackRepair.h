#pragma once
// What the fridge chain's two back repairs share, the fan repair and the gas refill: the back of
// the fridge with a cover held by four screws, two tool buttons on the left (the screwdriver and
// the scene's own tool), the screw chains that turn all four screws once one is touched, the cover
// set aside and put back, and the pulsing done button. The scene's own tool is held to target
// spots (the fan's glue spots, the gas valve); it can be taken only while its button (or its icon)
// is lit, which it is once the cover is off.
//
// A scene derives from this: its set-up calls startRepair, builds its own pictures, then
// buildRepair and finishSetUp; it says what a spot does and where the done button leads.
// Touches: the screwdriver (unscrewing), the own tool, the screwdriver (screwing back), the cover,
// the done button, the first that applies.
#include <array>
#include <optional>

#include "services/DoneButton.h"
#include "services/SceneLayer.h"
#include "services/mechanics/ScrewRepair.h"
#include "services/mechanics/TargetSpots.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

class FridgeBackRepair : public SceneLayer {
public:
    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Both tool buttons slide home (the fan's screwdriver button lights again once the cover is
    /// seated).
    void Tool_Come();
    void Tool_Out();
    /// The arrows of what is in hand: the screws it may turn, or the own tool's spots left.
    void setIndication();
    /// The inner repair is done: the cover may go back, and the hand shows the way.
    void isCableDone();

    static constexpr int kScrews = 4;
    static constexpr int kHintLayers = 5;
    /// What the screwdriver's light waits for before screwing back.
    enum class DriverLight { OnToolComeOnceSeated, WhenCoverMayGoBack };
    /// Which of the own tool's nodes is dimmed and lit, and tested before a pick.
    enum class Gate { Button, Icon };

    struct Globals {
        setting_panel** panel;
        Hand_Indication** hints;  ///< slots 1 to kHintLayers
        eng::Vec2 coinHolder, barBackground;
    };
    struct OwnTool {
        const char* icon;     ///< the icon's picture
        eng::Vec2 iconPlace;  ///< raw, in the button
        float iconScale;
        const char* sprite;  ///< the tool in hand
        Gate gate;
        eng::Vec2 tipOffset, spriteOffset;  ///< raw, finger to the tool tip and to the tool
        float arrowDelay, arrowScale;       ///< the arrows on the spots left
    };
    struct Layout {
        const char* cover;
        eng::Vec2 coverPlace;
        std::array<eng::Vec2, kScrews> screws;
        std::array<eng::Vec2, kScrews> driverStops;
        eng::Vec2 seat;  ///< where the cover snaps back in (design units)
        /// The cover's z-order picked up, seated and dropped, and the screws' once it is seated
        /// (unset: as they are).
        std::optional<int> liftedZ{}, seatedZ{}, droppedZ{}, screwsSeatedZ{};
        DriverLight driverLight;
        OwnTool ownTool;
    };

protected:
    enum class Mode { Start, Unscrewing, OwnTool, CoverOff, CoverBack, ScrewingBack };

    FridgeBackRepair() = default;

    /// The first set-up steps: the flags, the panel (z 110) and the hint layers (z 100), kept in
    /// the globals.
    void startRepair(const Globals& globals);
    /// After the scene's own pictures: the cover and the screws, the buttons, the tools, the tool
    /// tip and the done button, and the screw repair on them.
    void buildRepair(const Layout& layout);
    /// The last steps: the buttons come in after 1.5 s, the back key after 2 s, the banner strip,
    /// the touches.
    void finishSetUp();

    /// The own tool met spot i (it is applied now, and the drag has ended).
    virtual void spotApplied(int spot) = 0;
    /// The done button was tapped.
    virtual void leave() = 0;
    /// While true every touch handler does nothing (began still claims the finger).
    [[nodiscard]] virtual bool isLocked() const { return false; }

    /// The own tool's button or icon: dimmed to 150 and lit to 255.
    void lightOwnTool(bool lit);
    /// The own tool goes out of the finger: hidden and parked.
    void parkOwnTool();

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers + 1> m_hints{};  // slots 1 to kHintLayers, as the globals
    eng::Sprite* m_cover = nullptr;
    eng::Sprite* m_driverButton = nullptr;
    eng::Sprite* m_toolButton = nullptr;
    eng::Sprite* m_toolIcon = nullptr;
    eng::Sprite* m_ownTool = nullptr;
    eng::Sprite* m_tip = nullptr;
    std::array<eng::Sprite*, kScrews> m_screwSprites{};
    ScrewRepair m_repair;
    TargetSpots m_spots;
    DoneButton m_done;
    Mode m_mode = Mode::Start;

private:
    void buildTools();
    void takeOwnTool(eng::Vec2 p);
    void moveOwnTool(eng::Vec2 p);
    void coverOff();
    void hideArrows();
    [[nodiscard]] bool isDragging() const { return m_ownToolHeld || m_repair.isHolding(); }

    Layout m_layout{};
    ScrewRepair::Numbers m_numbers{};
    bool m_ownToolHeld = false;
};
