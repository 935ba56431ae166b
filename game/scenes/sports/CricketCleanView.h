#pragma once
// The cricket ground's clean-up, opened by the town map's building 7. Ten pieces of litter go into
// a bin that slides in from the left; then a roller rolls in from the right, is dragged onto the
// pitch and rolled across it until its five cracks are gone; then the cracked stumps open the stump
// repair popup (two upper pieces and two bails fitted, three joints glued, the glue brushed off).
// When the popup closes a pulsing done button asks for an interstitial and fades, in 1 s, to the
// batting game. Left otherwise only through the panel's exit popup.
#include <array>

#include "services/DoneButton.h"
#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SnapFit.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/TargetSpots.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Layer;
class Sprite;
}  // namespace eng

/// The ground's panel and hint layers (entries 1 to 5) while the scene exists.
extern setting_panel* setting_Cricket;
extern Hand_Indication* hand_Cricket[10];

class CricketCleanView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "CricketCleanView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hand points from the lowest-numbered piece of litter left to the bin.
    void setIndication();

    // The stump repair popup.
    /// Builds the popup, shrunk to nothing.
    void CreateLayer();
    void OpenLayer();
    /// The whole stumps fade in over the broken ones.
    void StampReset();
    /// The brush's scrub may sound again.
    void resetSFX();
    void CloseLayer();

    static constexpr int kLitter = 10;
    static constexpr int kCracks = 5;
    static constexpr int kJoints = 3;

private:
    /// What the last pick-up took.
    enum class Mode { None, Litter, Roller, StumpPiece, GlueTube, Brush };

    CricketCleanView() = default;

    void buildPanelAndHints();
    void buildGround();
    void buildBin();
    void buildRollerAndDone();
    void buildPopupPieces();
    void buildPopupTools();

    // The ground.
    bool beganOnGround(eng::Vec2 p);
    void takeRoller(eng::Vec2 p);
    void moveRoller(eng::Vec2 p);
    void pitchRolled();
    void litterBinned();
    void leaveForTheBatting();

    // The popup.
    [[nodiscard]] eng::Vec2 inPopup(eng::Vec2 p) const;
    void beganInPopup(eng::Vec2 q);
    void pickPiece(int piece, eng::Vec2 q);
    void takeTube(eng::Vec2 q);
    void takeBrush(eng::Vec2 q);
    void movePiece(eng::Vec2 q);
    void moveTube(eng::Vec2 q);
    void moveBrush(eng::Vec2 q);
    void pieceLanded(int piece);
    void jointGlued(int joint);
    void stripScrubbed(int strip);
    void brushFinished();
    void endedInPopup();
    void hideArrows();
    void arrowAt(int hint, const eng::Node* at);

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 6> m_hints{};  // entries 1 to 5, as the globals
    bool m_dragging = false;
    Mode m_mode = Mode::None;

    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_crackedStumps = nullptr;
    eng::Sprite* m_roller = nullptr;
    BinCountdown m_litter;
    ToolColumn m_rollerStation;
    RubOut m_cracks;
    DoneButton m_done;

    eng::Layer* m_popup = nullptr;
    eng::Sprite* m_heldItem = nullptr;
    eng::Sprite* m_popupProbe = nullptr;
    std::array<eng::Sprite*, 3> m_wholeStumps{};
    std::array<eng::Sprite*, 5> m_brokenStumps{};
    std::array<eng::Sprite*, 6> m_panelObjects{};
    std::array<eng::Sprite*, 2> m_bails{};
    std::array<eng::Sprite*, kJoints> m_strips{};
    SnapFit m_pieces;
    TargetSpots m_joints;
    RubOut m_glue;
    SoundWindow m_scrub;
    bool m_popupOpen = false;
};
