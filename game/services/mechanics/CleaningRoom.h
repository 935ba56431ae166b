#pragma once
// The first two tasks of a house room, the kitchen's and the bathroom's alike: the child drags the
// room's rubbish into the bin whose label counts down, then the five tool buttons come in and each
// tool rubs its own family of dirt away (green grime, wall dirt, cobwebs, floor dirt, puddles),
// built on the bin countdown, the tool column, the rub-out and the sound window.
//
// A room derives from this, builds its panel and hint layers, hands them over with its numbers,
// builds its own pictures and calls the builders below in its order; its touch handlers call
// takeRubbishOrTool / moveInHand / dropInHand around its own tests, and its Done_AllTool says what
// the five finished families open. Each counted step (a binned piece, a vanished dirt) pays
// `how_many_coin` coins through the panel's burst. Engine thread only.
#include <array>
#include <optional>
#include <span>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;

class CleaningRoom : public SceneLayer {
public:
    static constexpr int kFamilies = 5;
    /// The families, in the order of their tools.
    enum Family { kGreen, kWall, kWebs, kFloor, kPuddles };

    /// One family of dirt: its numbered pictures and where they stand.
    struct Dirt {
        const char* picture;                ///< %d: the dirt's number, from 1
        std::span<const eng::Vec2> places;  ///< design units, in number order
        int hintRotation;                   ///< of the arrows over it while its tool is held
        int z = 0;
        /// One picture per dirt, in number order, instead of the numbered picture.
        std::span<const char* const> pictures{};
        /// Arrows show over the first this-many dirts only (-1: over all of them).
        int arrows = -1;
    };
    /// The tool column's pictures; the rest of the five tools is the same in every room.
    struct ToolPictures {
        const char* button = "KC_Button.png";
        const char* icon = "KC_ToolObj_%d.png";  ///< %d: the tool's number
        /// Each icon's place in its button, raw units, in tool order.
        std::array<eng::Vec2, kFamilies> iconPlaces = {{{46, 62}, {46, 69}, {44, 60}, {56, 73}, {53, 69}}};
        float iconScale = 1;
        /// The tools in hand, in tool order.
        std::array<const char*, kFamilies> inHand = {"KC_Green_Dirt.png", "KC_Wall_spray.png",
                                                     "KC_Use_dust_tool.png", "KC_Use_broom.png",
                                                     "KC_Water_cleaner.png"};
    };
    struct Numbers {
        const char* rubbish;  ///< %d: the piece's number, from 1; every room names its own
        std::span<const eng::Vec2> rubbishHomes;  ///< design units, in number order
        std::array<Dirt, kFamilies> dirt;
        /// For each dirt number, the families that have one, in this order: the dirts' draw order.
        std::array<Family, kFamilies> dirtOrder;
        BinCountdown::Numbers bin;
        BinCountdown::InsideLanding landing{};
        bool praiseAtDrop = false;       ///< a binned piece also plays a praise clip
        eng::Vec2 binWaiting{1500, 94};  ///< design units
        eng::Vec2 binArrow{978, 187};    ///< design units: the arrow at the first pick
        eng::Vec2 binBurst{939, 170};    ///< design units
        float binBurstDelay = 0.4f;
        float binOutAfter = 1;                               ///< after the last piece
        float toolsEnterAfter = 1.2f, toolsEnterGap = 0.2f;  ///< button k sets off after + gap * (k - 1)
        RubOut::Numbers rubOut{.step = 5, .threshold = 10};
        int toolButtonZ = 0;
        /// The buttons come in as the last piece is binned; otherwise the room calls toolsComeIn()
        /// once its other tasks are done too.
        bool toolsEnterWithLastRubbish = true;
        BinCountdown::BinPictures binPictures{};
        ToolPictures toolPictures{};
        /// The room has no tool 1: its button and icon still wait far off to the right (design x
        /// 960000, the icon at raw x 460000 in it) and slide with the column, but there is no tool
        /// in hand and no dirt of its family, and it is never seen or taken.
        bool withoutFirstTool = false;
        /// The room's panel hides its buttons while a tool is in hand.
        bool hidesPanelWhileHeld = true;
        /// One picture per piece of rubbish, in number order, instead of the numbered picture.
        std::span<const char* const> rubbishPictures{};
        int rubbishZ = 0;
        int rubbishHint = 0;  ///< the hint layer whose hand leads the rubbish, hidden at a pick
        /// The later rooms' rubbish: the bin stands in place from the start and a piece counts on
        /// the move whose box meets the drop area, jumping in from where it is with its sound, the
        /// burst at the piece at once and a praise clip on an odd arc4random draw; no arrow shows
        /// at the bin, and a piece let go short goes home without a pause of touches.
        struct StandingBin {
            eng::Vec2 at;          ///< design units
            int z = 3;             ///< the bin and its front (the shadow at -z)
            eng::Vec2 dropCorner;  ///< design units: the drop area's lower-left corner
            eng::Size dropSize;    ///< raw units
            BinCountdown::JumpLanding landing;
            int binnedZ = 4;  ///< a counted piece's z
            const char* sound = "seed put in aquarium.mp3";
        };
        std::optional<StandingBin> standingBin{};
    };

    // --- the rooms' named members --------------------------------------------------------------
    /// "entry_Sound.mp3": the bin and each tool button as they come in.
    void ToolEntry();
    void Tool_Come();
    void Tool_Out();
    /// The water cleaner's clip may start again.
    void Sound_Allow();
    void Green_Check();
    void WallDurt_Check();
    void Web_Check();
    void Floor_Check();
    void Water_Check();
    /// Called after every finished family: what the room does once toolsFinished() is five.
    virtual void Done_AllTool() = 0;

protected:
    CleaningRoom() = default;

    /// Before the builders: the numbers, the panel that pays, and the hint layers (one per dirt
    /// number at least: layer j - 1 points at dirt j of the held tool's family; layer 0 also
    /// leads the rubbish to the bin).
    void setUpCleaning(const Numbers& numbers, setting_panel* panel, std::span<Hand_Indication* const> hints);
    /// The five families, interleaved by number in the numbers' order, each at its z; or only the
    /// families given, in their order (a room that draws some dirt above its furniture).
    void buildDirt(std::span<const Family> families = {});
    /// The rubbish at its homes, at z 0.
    void buildRubbish();
    /// The standard bin, waiting off screen, showing how many pieces there are.
    void buildBin();
    /// The five buttons with their icons, the probe and the tools in hand (the same in every room).
    void buildTools();
    /// The bin slides in with its entry sound, and hint layer 0 leads piece 1 to it for good.
    void binComesIn();

    /// The start of a touch while nothing is in hand: a piece of rubbish, else a ready tool
    /// button. True when one was taken.
    bool takeRubbishOrTool(eng::Vec2 p);
    /// Its two halves, for a room that tests more in between.
    bool takeRubbish(eng::Vec2 p);
    bool takeToolAt(eng::Vec2 p);
    /// The piece just taken stays where it is, raised and pickable, and nothing is in hand: the
    /// same touch took something of the room's own over it.
    void leaveRubbishWhereItIs();
    /// The column's first entry, after the numbers' wait, each button with its entry sound.
    void toolsComeIn();
    /// A piece has been counted in the bin (the last: the bin is on its way out).
    virtual void rubbishCounted(bool /*last*/) {}
    /// The column has been sent home (Tool_Come, and after every tool given back).
    virtual void toolsCameHome() {}
    /// The thing in hand follows the finger; a tool rubs its family.
    void moveInHand(eng::Vec2 p);
    /// The finger lifts: the water clip stops, and the thing in hand is let go (a piece goes into
    /// the bin or home, a tool back to its button; touches pause 0.2 s). True when one was held.
    bool dropInHand();
    /// What every let-go starts with, also for a thing the room carries itself (a toy): the clips
    /// stop, the panel's buttons show, touches pause 0.2 s and the hint layers' arrows hide.
    void letGoSteps();

    [[nodiscard]] bool isInHand() const { return m_inHand; }
    /// 0 while rubbish is carried; 1 to 5: the tool taken last.
    [[nodiscard]] int toolNumber() const { return m_toolNumber; }
    [[nodiscard]] int toolsFinished() const { return m_toolsFinished; }
    [[nodiscard]] const BinCountdown& bin() const { return m_bin; }
    [[nodiscard]] setting_panel* panel() const { return m_panel; }
    [[nodiscard]] Hand_Indication* hints(int i) const { return m_hints[static_cast<size_t>(i)]; }
    [[nodiscard]] const ToolColumn& tools() const { return m_tools; }
    [[nodiscard]] const RubOut& family(Family f) const { return m_dirt[f]; }

private:
    void takeTool(int tool, eng::Vec2 p);
    void dropRubbish();
    void countOnTheMove();
    void familyFinished();
    void rubFamily(Family family);

    Numbers m_numbers{};
    setting_panel* m_panel = nullptr;
    std::span<Hand_Indication* const> m_hints;
    BinCountdown m_bin;
    ToolColumn m_tools;
    std::array<RubOut, kFamilies> m_dirt{};
    SoundWindow m_waterSound;

    bool m_inHand = false;
    int m_toolNumber = 0;
    int m_toolsFinished = 0;
};
