/*
 * Drives the cabin by filling tables for CleaningRoom, which handles rubbish, stains and tools,
 * and by leaving the repairs to m_repairs. init makes the panel and the hint layers first, because
 * both parts are handed the same ones. Touches are passed to both parts, with whatever is in hand
 * taking the moves first. The base class reports back through rubbishCounted and Done_AllTool; the
 * latter unlocks the bucket once four families are finished, and the wallDone callback given to
 * m_repairs finally leads to back_to_mainview.
 */
#include "scenes/pool/ladies_toilet_floor_clean.h"

#include <span>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

setting_panel* setting_toilet_floor_clean = nullptr;
Hand_Indication* hand_toilet_floor_clean[15] = {};

namespace {

using eng::Vec2;

constexpr std::array<Vec2, ladies_toilet_floor_clean::kRubbish> kRubbishHomes = {
    {{604, 194}, {712, 67}, {421, 70}, {306, 146}, {697, 178}}};
constexpr std::array<const char*, ladies_toilet_floor_clean::kRubbish> kRubbishPictures = {
    "Grc_DustbinObject3.png", "swimmingpool_dustbin_obj_4.png", "swimmingpool_dustbin_obj_6.png",
    "KC_WestObj_15.png", "swimmingpool_dustbin_obj_1.png"};

constexpr std::array<Vec2, 4> kWallStains = {{{370, 631}, {643, 430}, {21, 626}, {935, 495}}};
constexpr std::array<const char*, 4> kWallPictures = {"Rv_WallDirt2.png", "Rv_WallDirt6.png",
                                                      "Tv_StracerDirt5.png", "BC_WallDurt_1.png"};
constexpr std::array<Vec2, 3> kCobwebs = {{{160, 676}, {965, 728}, {828, 657}}};
constexpr std::array<Vec2, 4> kFloorStains = {{{22, 61}, {786, 45}, {505, 178}, {564, 52}}};
constexpr std::array<const char*, 4> kFloorPictures = {"KC_FoorDurt_1.png", "KC_FoorDurt_2.png",
                                                       "KC_FoorDurt_3.png", "Grc_FloorDirt2.png"};
constexpr std::array<Vec2, 4> kWaterStains = {{{190, 103}, {753, 132}, {707, 248}, {339, 210}}};
constexpr std::array<const char*, 4> kWaterPictures = {"Tv_WaterDirt9.png", "Tv_WaterDirt8.png",
                                                       "UP_BZV_Dirt11.png", "BC_WaterDurt_4.png"};
// 4 wall stains, 3 cobwebs, 4 floor stains and 4 water stains make the 15; adding or removing a
// place in one table stops the build until this sum is looked at again.
static_assert(kWallStains.size() + kCobwebs.size() + kFloorStains.size() + kWaterStains.size() == 15);

constexpr int kArrowRotation = 30;
constexpr int kDirtZ = 0;

constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 50},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToCarryPoint,
    .carriedZ = 100,
    .homeZ = 2,
    .homeTime = 0,
    .binnedTag = 10,
    .slideOutTime = 1.5f,
    .slideOutBy = Vec2{800, 0},
};

// The first dirt entry has no places because withoutFirstTool leaves that tool out, so four
// families remain to be finished. A family gets its pictures either from a numbered pattern, as
// the cobwebs do, or from a list running parallel to its places, so a list and its places must
// keep the same order. The landing ends on the same point as dropCorner, (939, 147); move the two
// together with the bin.
const CleaningRoom::Numbers kRoom = {
    .rubbish = nullptr,
    .rubbishHomes = kRubbishHomes,
    .dirt = {{
        {nullptr, {}, kArrowRotation},
        {nullptr, kWallStains, kArrowRotation, kDirtZ, kWallPictures, 3},  // the fourth stain gets no arrow
        {"BC_Web_%d.png", kCobwebs, kArrowRotation, kDirtZ},
        {nullptr, kFloorStains, kArrowRotation, kDirtZ, kFloorPictures},
        {nullptr, kWaterStains, kArrowRotation, kDirtZ, kWaterPictures},
    }},
    .dirtOrder = {CleaningRoom::kWebs, CleaningRoom::kPuddles, CleaningRoom::kFloor, CleaningRoom::kWall,
                  CleaningRoom::kGreen},
    .bin = kBinNumbers,
    .binOutAfter = 1.5f,
    .toolButtonZ = 2,
    .withoutFirstTool = true,
    .hidesPanelWhileHeld = false,
    .rubbishPictures = kRubbishPictures,
    .rubbishZ = 2,
    .rubbishHint = 4,
    .standingBin = CleaningRoom::Numbers::StandingBin{.at = {936, 107},
                                                      .z = 3,
                                                      .dropCorner = {939, 147},
                                                      .dropSize = {50, 20},
                                                      .landing = {.end = {939, 147},
                                                                  .time = 0.8f,
                                                                  .height = 80,
                                                                  .jumps = 1,
                                                                  .turn = 720,
                                                                  .turnTime = 0.7f,
                                                                  .shrinkTime = 0.7f,
                                                                  .fromWhereItIs = true}},
};

// Indexes into m_hints: one layer leads the rubbish to the bin, the other is a hand that
// rubbishCounted also hides after the last piece.
constexpr int kRubbishHint = 4, kRepairHand = 1;
constexpr Vec2 kBinHint{934, 161};
constexpr int kHintRotation = 20;
constexpr float kHintDelay = 0.2f, kHintScale = 0.5f;
constexpr float kToolsLeaveAfter = 2;
constexpr float kPopAfter = 2;
// Must equal the number of dirt entries in kRoom that have places. Done_AllTool compares for
// equality, so with a larger number here the bucket would never unlock.
constexpr int kFamiliesHere = 4;

}  // namespace

eng::Ptr<eng::Scene> ladies_toilet_floor_clean::createScene() {
    return sceneWith(new ladies_toilet_floor_clean());
}

bool ladies_toilet_floor_clean::init() {
    if (!SceneLayer::init()) return false;
    how_open = 0;
    isLevelClean = true;
    m_panel = addPanel(this, 500, {785, 719}, {930, 719});
    keepInGlobal(setting_toilet_floor_clean, m_panel);
    addHintLayers(m_hints, std::span(hand_toilet_floor_clean).first(kHintLayers), 100);
    // The base class takes its tables, panel and hints here, before the build calls below that
    // work from them.
    setUpCleaning(kRoom, m_panel, m_hints);

    const ViewScales s = ViewScales::current();
    createSprite(this, "ladies_wall_BG.png", s.scaled(512, 384), s.sx, s.sy, 0);
    buildRubbish();
    buildDirt();
    buildBin();
    buildTools();
    // The repairs borrow the panel, the hints and the tool column's probe, so this follows the
    // steps that make them, and buildTargets follows this. The wallDone callback is the cabin's
    // only way out in this code: it waits 2 s, then pops.
    m_repairs.setUp({.cabin = this,
                     .panel = m_panel,
                     .hints = m_hints,
                     .probe = tools().probe(),
                     .taskDone = {},
                     .wallDone = [this] { after(kPopAfter, [this] { back_to_mainview(); }); }});
    m_repairs.buildTargets();

    // The cabin never hears the back key, and keeps its full height above the banner strip.
    setKeypadEnabled(false);
    setAnchorPoint({0.5f, 1});
    // Asks the bin for the first piece left, so it has to come after buildRubbish and buildBin.
    checkIndication();
    listenToSceneTouches();
    m_repairs.create_bucket_mini_game();
    m_repairs.create_shower_mini_game();
    m_repairs.create_Wall_mini_game();
    return true;
}

// --- touches ---------------------------------------------------------------------------------

bool ladies_toilet_floor_clean::onTouchBegan(Vec2 p) {
    m_repairs.takeThumb(p);
    takeRubbishOrTool(p);
    // A tube is tried only when the touch hit no repair target, so one touch cannot do both.
    if (!m_repairs.tapTarget(p)) m_repairs.takeTube(p);
    return true;
}

void ladies_toilet_floor_clean::onTouchMoved(Vec2 p) {
    // Something in hand takes the whole move; the repairs see the finger only when the hand is
    // empty.
    if (isInHand()) {
        moveInHand(p);
        return;
    }
    m_repairs.move(p);
}

void ladies_toilet_floor_clean::onTouchEnded(Vec2) {
    // Read before dropInHand, which may empty the hand and lose the answer. Tool number 0 with
    // something in hand means a piece of rubbish rather than a tool.
    const bool rubbish = isInHand() && toolNumber() == 0;
    dropInHand();
    // A piece let go outside the bin is still out, so the hint is pointed again; once all are
    // binned the call returns at its first test.
    if (rubbish) checkIndication();
    m_repairs.release();
}

// --- the stages ------------------------------------------------------------------------------

void ladies_toilet_floor_clean::checkIndication() {
    if (m_rubbishDone) return;
    const int piece = bin().firstLeft();
    // A negative index means no piece is left, and it must not reach bin().home().
    if (piece < 0) return;
    m_hints[kRubbishHint]->OneWayMove(bin().home(piece), ViewScales::current().scaled(kBinHint),
                                      kHintRotation, kHintDelay, kHintScale, -1);
}

void ladies_toilet_floor_clean::rubbishCounted(bool last) {
    // Moves the hint on to the next piece still out. On the last piece the code below then hides
    // it and sets m_rubbishDone, which keeps later calls, such as the one in onTouchEnded, from
    // bringing the hand back.
    checkIndication();
    if (!last) return;
    m_rubbishDone = true;
    m_hints[kRubbishHint]->HideHand();
    m_hints[kRepairHand]->HideHand();
}

void ladies_toilet_floor_clean::Done_AllTool() {
    // Returns for one to three finished families. m_toolsLeft lets the fourth through once, so a
    // repeated call cannot send the column out twice.
    if (toolsFinished() != kFamiliesHere || m_toolsLeft) return;
    m_toolsLeft = true;
    // Only the column's leaving waits 2 s; the bucket is unlocked at once, while the tools are
    // still on screen.
    after(kToolsLeaveAfter, [this] { Tool_Out(); });
    m_repairs.unlockBucket();
}

void ladies_toilet_floor_clean::back_to_mainview() {
    // The hall sets this flag when it pushes a cabin and ignores touches while it is set; popping
    // without clearing it would leave the hall dead to the finger.
    touch_manage = false;
    popOwnScene();
}
