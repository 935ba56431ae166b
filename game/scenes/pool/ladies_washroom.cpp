/*
 * Runs the washroom hall, where rubbish and two tools come first and four doors to separate cabin
 * scenes follow. PoolCleaning calls rubbishDone and toolDone as the cleaning advances; the second
 * finished tool makes check_done point arrows at the doors and lets tapDoor open them. Hall and
 * cabins talk through globals: tapDoor sets `touch_manage` and the cabin clears it on leaving,
 * while `is_toilet_clean` holds one flag per cabin. A scheduled check of those flags starts the
 * ending once all four are set.
 */
#include "scenes/pool/ladies_washroom.h"

#include <span>

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Platform.h"
#include "scenes/pool/ladies_toilet_clean.h"
#include "scenes/pool/ladies_toilet_floor_clean.h"
#include "scenes/pool/ladies_toilet_pipe_jigso.h"
#include "scenes/pool/ladies_toilet_wall_jigso.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_ladies_washroom = nullptr;
Hand_Indication* hand_ladies_washroom[15] = {};

namespace {

using eng::Vec2;

constexpr std::array<Vec2, ladies_washroom::kRubbish> kRubbishHomes = {
    {{616, 135}, {721, 59}, {339, 220}, {699, 189}, {412, 150}, {734, 255}}};
constexpr std::array<const char*, ladies_washroom::kRubbish> kRubbishPictures = {
    "Grc_DustbinObject3.png", "swimmingpool_dustbin_obj_1.png",
    "UP_Cr_DustbinItm7.png",  "Tv_FloorDirt7.png",
    "Tv_FloorDirt8.png",      "Tv_FloorDirt9.png"};
constexpr std::array<Vec2, 9> kFloorDirt = {{{478, 72},
                                             {610, 254},
                                             {542, 358},
                                             {724, 113},
                                             {533, 309},
                                             {467, 199},
                                             {377, 344},
                                             {273, 279},
                                             {204, 92}}};
constexpr std::array<const char*, 9> kFloorPictures = {"UP_GymV_FlrDust8.png",
                                                       "Sv_FloorDust1.png",
                                                       "Sv_FloorDust4.png",
                                                       "Sv_FloorDust5.png",
                                                       "swimmingpool_floor_obj_2.png",
                                                       "Tv_FloorDirt1.png",
                                                       "Rv_WallDirt4.png",
                                                       "Rv_WallDirt4.png",
                                                       "Rv_FloorDirt6.png"};
constexpr std::array<Vec2, 14> kWallDirt = {{{629, 578},
                                             {325, 588},
                                             {788, 728},
                                             {161, 710},
                                             {862, 245},
                                             {30, 593},
                                             {65, 274},
                                             {141, 364},
                                             {133, 476},
                                             {139, 554},
                                             {171, 653},
                                             {988, 188},
                                             {463, 534},
                                             {877, 473}}};
constexpr std::array<const char*, 14> kWallPictures = {"Rv_WebDirt1.png",   "Rv_WebDirt2.png",
                                                       "Rv_WebDirt3.png",   "Rv_WebDirt4.png",
                                                       "clean_dirt_1.png",  "clean_dirt_2.png",
                                                       "clean_dirt_3.png",  "clean_dirt_4.png",
                                                       "clean_dirt_5.png",  "clean_dirt_6.png",
                                                       "clean_dirt_7.png",  "clean_dirt_8.png",
                                                       "Grc_WallDirt5.png", "swimmingpool_webdust_obj_6.png"};
// 6 pieces of rubbish, 9 floor stains and 14 wall stains; changing a table means changing this sum
// too.
static_assert(kRubbishHomes.size() + kFloorDirt.size() + kWallDirt.size() == 29);

const PoolCleaning::Numbers kNumbers = {
    .rubbish = {.pictures = kRubbishPictures, .places = kRubbishHomes, .z = 1},
    .stains = {.pictures = kFloorPictures, .places = kFloorDirt, .z = 0},
    .webs = {.pictures = kWallPictures, .places = kWallDirt, .z = 3},
    .rubbishHintRotation = 180,
    .binZ = 3,
};

struct DoorRow {
    Vec2 door, arrow;
    SceneFactory cabin;
};
// Row order is the cabin numbering: row k is cabin k + 1, and that number picks the door picture,
// the arrow's hint layer and the entry in `is_toilet_clean`. The first row is thus cabin 1, with
// its door at (303, 414) and its arrow at (325, 440). Swapping rows would check one cabin's flag
// and open another.
constexpr std::array<DoorRow, ladies_washroom::kCabins> kDoors = {{
    {{303, 414}, {325, 440}, &ladies_toilet_pipe_jigso::createScene},
    {{245, 389}, {275, 412}, &ladies_toilet_floor_clean::createScene},
    {{149, 345}, {197, 379}, &ladies_toilet_wall_jigso::createScene},
    {{10, 283}, {76, 335}, &ladies_toilet_clean::createScene},
}};
constexpr int kDoorZ = 2;
constexpr float kArrowDelay = 0, kArrowScale = 0.5f;
constexpr int kArrowRotation = 30;
constexpr const char* kCleanMessage = "Please clean other washroom,it is already clean";
constexpr const char* kCleanTitle = "washroom";
constexpr const char* kDoneKey = "isAllViewDone";
constexpr float kEndMenuAfter = 3, kEndStarsDelay = 0.5f, kEndBurstDelay = 5;
constexpr int kEndHint = 1;

}  // namespace

eng::Ptr<eng::Scene> ladies_washroom::createScene() {
    return sceneWith(new ladies_washroom());
}

bool ladies_washroom::init() {
    if (!SceneLayer::init()) return false;
    how_open = 0;
    isLevelClean = true;
    m_panel = addPanel(this, 1010, {485, 719}, {630, 719});
    m_panel->setTag(kPanelTag);
    keepInGlobal(setting_ladies_washroom, m_panel);
    // Entry 0 is skipped in both arrays, so hint layers count from 1 and a cabin's number can
    // serve directly as its layer.
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_ladies_washroom).subspan(1, kHintLayers),
                  100);
    setUpCleaning(kNumbers, m_panel, m_hints);
    buildHall();
    buildTools();
    finishPlaySceneSetUp();
    // The flags are set while a cabin's scene is running, so the hall polls for them instead of
    // being told. The key is what isAllViewDone later uses to stop the polling.
    schedule([this](float) { isAllViewDone(); }, kDoneKey);
    checkIndication();
    return true;
}

void ladies_washroom::buildHall() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "ladies_toilet_bg.png", s.scaled(512, 384), s.sx, s.sy, 0);
    // Doors lie at z 2, over the floor stains at 0 and the rubbish at 1 but under the wall dirt
    // and the bin at 3.
    for (size_t k = 0; k < kDoors.size(); ++k)
        m_doors[k] = createSprite(this, numberedName("toilet_use_%d.png", static_cast<int>(k) + 1),
                                  s.scaled(kDoors[k].door), s.sx, s.sy, kDoorZ);
    buildDirt();
    buildRubbishAndBin();
}

// --- touches ---------------------------------------------------------------------------------

bool ladies_washroom::onTouchBegan(Vec2 p) {
    // Set from the moment a cabin is pushed until it pops itself, so a further tap cannot push a
    // second one.
    if (touch_manage) return true;
    // Tools and rubbish come before doors: a piece lying over a door is picked up and the door
    // stays shut.
    if (takeToolOrRubbish(p)) return true;
    tapDoor(p);
    return true;
}

bool ladies_washroom::tapDoor(Vec2 p) {
    // Both tools must be finished first, the same condition under which check_done shows the
    // arrows.
    if (m_toolsFinished < 2) return false;
    bool onADoor = false;
    for (size_t k = 0; k < kDoors.size(); ++k) {
        if (!m_doors[k]->getBoundingBox().containsPoint(p)) continue;
        onADoor = true;
        const int cabin = static_cast<int>(k) + 1;
        m_currentCabin = cabin;
        // A clean door does not end the search, because the boxes of neighbouring doors may
        // overlap. If a touch lies in doors 1 and 2 and only cabin 1 is clean, cabin 2 opens; if
        // both are clean, the loop runs out with m_currentCabin at 2.
        if (is_toilet_clean[cabin]) continue;
        hint(cabin)->HideArrow();
        BridgeClass::admobFullAd();
        eng::Director::getInstance()->pushScene(kDoors[k].cabin());
        // Handed over to the cabin, whose back_to_mainview clears it just before popping.
        touch_manage = true;
        return true;
    }
    // Reached only when no uncleaned door was hit. m_currentCabin keeps its value between touches,
    // so onADoor is needed to keep a tap on bare wall from showing the message for an earlier
    // door.
    if (onADoor && m_currentCabin > 0 && is_toilet_clean[m_currentCabin])
        eng::messageBox(kCleanMessage, kCleanTitle);
    return false;
}

void ladies_washroom::onTouchMoved(Vec2 p) {
    moveInHand(p);
}

void ladies_washroom::onTouchEnded(Vec2) {
    dropInHand();
}

void ladies_washroom::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the stages ------------------------------------------------------------------------------

void ladies_washroom::rubbishDone() {
    checkIndication();
    tools().panelIn();
    hint(kSpongeHint)->HideHand();
}

void ladies_washroom::toolDone(int tool) {
    // Counted before check_done, which tests the new total: the first tool gives 1 and nothing
    // happens, the second gives 2 and the arrows appear.
    ++m_toolsFinished;
    check_done();
    if (tool == kBrush) checkIndication();
    m_panel->Show_Panal();
}

void ladies_washroom::check_done() {
    if (m_toolsFinished != 2) return;
    for (size_t k = 0; k < kDoors.size(); ++k)
        hint(static_cast<int>(k) + 1)
            ->ArrowHint(ViewScales::current().scaled(kDoors[k].arrow), kArrowRotation, kArrowDelay,
                        kArrowScale, -1);
}

void ladies_washroom::isAllViewDone() {
    for (int cabin = 1; cabin <= kCabins; ++cabin)
        if (!is_toilet_clean[cabin]) return;
    // The menu opens 3 s from now and its stars are requested only then, with a 0.5 s delay of
    // their own. The panel's burst below is requested immediately with a delay of 5 s, so the two
    // timings do not add up.
    m_background->runAction(
        eng::Sequence::create({eng::DelayTime::create(kEndMenuAfter), eng::CallFunc::create([this] {
                                   m_panel->OpenSetting_Pannal();
                                   hint(kEndHint)->Particle(windowCentre(), kEndStarsDelay, true);
                               })}));
    m_panel->Particle1(windowCentre(), kEndBurstDelay, false, how_many_coin);
    // Without this the next poll would find the flags still set and queue the menu and the bursts
    // again. The sequence already started belongs to m_background and carries on.
    unschedule(kDoneKey);
}
