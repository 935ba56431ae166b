#pragma once
// The city playground, opened by the town map's building 4. Six tasks in a fixed order: fifteen
// pieces of litter into a bin; five floor dirts rubbed away with the floor tool and four more with
// the wiper (the tools come in turn to a rest point); the swing mended in its popup (the frame, two
// ropes, a five-piece puzzle); the bench mended in its popup (a plank, four nails hammered in, the
// paint); then the pulsing shadow of the missing object opens a nine-piece jigsaw, whose last piece
// ends the level in the end-of-level menu. Left only through the panel's exit popup; nothing but
// the coins is stored.
//
// The three popups are layers of this scene, served by its one set of touch handlers; each popup's
// steps live in a file of their own (PlaygroundCleanView_Swing.cpp, _Bench.cpp, _Jigsaw.cpp).
#include <array>
#include <functional>
#include <span>
#include <vector>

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
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The playground's panel and hint layer while the scene exists.
extern setting_panel* setting_Playground;
extern Hand_Indication* hand_Playground;

class PlaygroundCleanView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "PlaygroundCleanView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// 1 s after set-up: the first hint, and the bin slides in.
    void StartView();
    /// The hint of the current step.
    void setIndication();
    /// Every frame: the level ends once the jigsaw's last piece is in.
    void isPuzzleDone();

    // The swing popup.
    void createSwing();
    void openSwingPopup();
    void ShowPuzzle();
    void HidePuzzle();
    void closeSwingPopup();
    // The bench popup.
    void createBench();
    void openBenchPopup();
    void closeBenchPopup();
    // The object jigsaw.
    void createPopupLayer();
    void setPanelItem();

    static constexpr int kLitter = 15;
    static constexpr int kFloorDirts = 5;
    static constexpr int kWiperDirts = 4;
    static constexpr int kSwingPieces = 5;
    static constexpr int kNails = 4;
    static constexpr int kJigsawPieces = 9;

private:
    /// What the current drag or popup step is.
    enum class Mode {
        None,
        Litter,
        FloorTool,
        WiperTool,
        BenchPlank,
        BenchNails,
        BenchHammer,
        BenchBrush,
        SwingPopup,
        FirstRope,
        SecondRope,
    };

    PlaygroundCleanView() = default;

    // --- the hub (PlaygroundCleanView.cpp) ---
    void buildPanelAndHint();
    void buildGround();
    void buildTools();
    void buildBin();
    void litterBinned();
    void dirtCleared(eng::Node* dirt);
    void rubbed(SoundWindow& sound);
    void floorDone();
    void wiperDone();
    void toolTaken(int tool, eng::Vec2 p);
    [[nodiscard]] bool hubTest(eng::Vec2 p);
    /// The carried piece of a popup's puzzle placed: its panel piece gone for good, its slot (the
    /// one of `slots` with its number, in `layer`) growing in with a burst; `grown` runs once it
    /// has. Returns the piece's index.
    int landPiece(SnapFit& puzzle, const eng::Node* layer, std::span<eng::Sprite* const> slots,
                  std::function<void()> grown = {});
    /// A popup's layer at z, shrunk to nothing until it opens.
    eng::Node* addPopupLayer(int z);

    // --- the swing (PlaygroundCleanView_Swing.cpp) ---
    [[nodiscard]] eng::Vec2 inSwing(eng::Vec2 p) const;
    void swingTouchBegan(eng::Vec2 p);
    bool swingTouchMoved(eng::Vec2 p);
    bool swingTouchEnded();
    void ropeAttached(bool first);
    void swingPiecePlaced();

    // --- the bench (PlaygroundCleanView_Bench.cpp) ---
    [[nodiscard]] eng::Vec2 inBench(eng::Vec2 p) const;
    void benchTouchBegan(eng::Vec2 p);
    void benchTouchMoved(eng::Vec2 p);
    void benchTouchEnded();
    void plankLaid();
    void nailPlaced(int nail);
    void hammerPlaced();
    void blow();
    void paintDone();

    // --- the jigsaw (PlaygroundCleanView_Jigsaw.cpp) ---
    [[nodiscard]] eng::Vec2 inJigsaw(eng::Vec2 p) const;
    bool openJigsaw(eng::Vec2 p);
    void jigsawPick(eng::Vec2 p);
    bool jigsawTouchMoved(eng::Vec2 p);
    bool jigsawTouchEnded();
    void jigsawPiecePlaced();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;

    // The hub.
    std::array<eng::Sprite*, 5> m_objects{};
    eng::Sprite* m_shadow = nullptr;
    eng::Sprite* m_zone = nullptr;  // the tools' tip, then the swing's and the bench's tap zone
    eng::ParticleSystem* m_dust = nullptr;
    BinCountdown m_litter;
    ToolColumn m_tools;
    RubOut m_floor, m_wiper;
    SoundWindow m_floorSound, m_wiperSound;
    Mode m_mode = Mode::None;
    bool m_dragging = false;
    bool m_floorDone = false;
    bool m_wiperDone = false;
    bool m_swingOpened = false;
    bool m_puzzleDone = false;

    // The swing popup.
    eng::Node* m_swingLayer = nullptr;
    eng::Sprite* m_swingFrame = nullptr;
    std::array<eng::Sprite*, 2> m_ropes{};
    eng::Sprite* m_seat = nullptr;
    eng::Sprite* m_doneZone = nullptr;
    eng::Sprite* m_swingOutline = nullptr;
    std::array<eng::Sprite*, kSwingPieces> m_swingSlots{};
    TargetSpots m_firstRopeSpot;
    SnapFit m_swingPuzzle;
    bool m_frameTapped = false;
    bool m_ropeDrag = false;
    bool m_swingPopupOpen = false;

    // The bench popup.
    eng::Node* m_benchLayer = nullptr;
    eng::Sprite* m_crack = nullptr;
    eng::Sprite* m_plankOutline = nullptr;
    eng::Sprite* m_plank = nullptr;
    std::array<eng::Sprite*, kNails> m_nails{};
    eng::Sprite* m_looseNail = nullptr;
    eng::Sprite* m_hammerButton = nullptr;
    eng::Sprite* m_hammer = nullptr;
    eng::Sprite* m_spark = nullptr;
    eng::Sprite* m_fittedPlank = nullptr;
    eng::Sprite* m_colourBox = nullptr;
    eng::Sprite* m_brush = nullptr;
    eng::Sprite* m_brushInUse = nullptr;
    TargetSpots m_crackSpot;
    RubOut m_paint;
    SoundWindow m_paintSound;
    int m_nailsPlaced = 0;
    int m_hammerPositionIndex = 1;
    bool m_plankLaid = false;
    int m_blows = 0;
    int m_currentNail = 1;
    std::array<int, kNails> m_nailStages{1, 1, 1, 1};
    bool m_benchPopupOpen = false;
    int m_nailsHammered = 0;

    // The object jigsaw.
    eng::Node* m_jigsawLayer = nullptr;
    std::array<eng::Sprite*, kJigsawPieces> m_targets{};
    SnapFit m_jigsaw;
};
