/*
 * Runs a cleaning level as a chain of stages held in m_stage, which decides what a touch may do
 * and what is hinted. A touch is offered first to m_tools, then to the switch, the loose objects
 * and the wall pictures; the callbacks passed to m_tools report when a dirt or a whole family is
 * gone. checkIndication reads the stage and what is still open to aim the next hint, so state has
 * to be updated before it is called. Sprite places in the tables are raw and are scaled when the
 * sprites are created.
 */
#include "scenes/study/StudyRoomCleanView.h"

#include <span>
#include <string>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_studyroomclean = nullptr;
// Entry 0 is left out when buildPanelAndHints fills the array, so the hint numbers below serve as
// indices directly, with no subtracting of one.
Hand_Indication* hand_StudyRoomClean[21] = {};

namespace {

using eng::Vec2;

constexpr int kHintLayers = 20;
constexpr int kObjectHint = 3, kPictureRing = 6, kSwitchRing = 7;
// Indexed by tool from 0 and giving the entry in hand_StudyRoomClean: tool 2 uses entry 8. Entries
// 3, 6 and 7 belong to the object hint and the two rings, so no two tasks share a layer for their
// hints.
constexpr std::array<int, StudyRoomCleanView::kTools> kToolHints = {1, 2, 8, 9};

// The order of a list fixes the picture numbers: the first place gets Sv_FloorDirt1.png, the
// second Sv_FloorDirt2.png. Swapping two rows therefore swaps where the pictures lie.
constexpr std::array<Vec2, 7> kFloorDirt = {
    {{683, 197}, {680, 271}, {215, 65}, {921, 82}, {581, 67}, {589, 112}, {351, 157}}};
constexpr std::array<Vec2, 6> kFloorDust = {
    {{575, 50}, {843, 132}, {953, 40}, {264, 83}, {348, 128}, {861, 237}}};
constexpr std::array<Vec2, 10> kWallDirt = {{{697, 439},
                                             {520, 371},
                                             {799, 578},
                                             {694, 579},
                                             {505, 513},
                                             {171, 495},
                                             {675, 344},
                                             {420, 305},
                                             {902, 307},
                                             {157, 404}}};
constexpr std::array<Vec2, 5> kCobwebs = {{{190, 653}, {442, 591}, {962, 674}, {586, 603}, {217, 388}}};
struct FamilyRow {
    const char* picture;  // %d: the dirt's number, from 1
    std::span<const Vec2> places;
};
// A row's index is the tool's index, as in kToolRows and kToolHints; reordering one of the three
// tables means reordering them all.
const std::array<FamilyRow, StudyRoomCleanView::kTools> kFamilies = {{
    {"Sv_FloorDirt%d.png", kFloorDirt},
    {"Sv_FloorDust%d.png", kFloorDust},
    {"Sv_WallDirt%d.png", kWallDirt},
    {"Sv_webDust%d.png", kCobwebs},
}};
// buildRoom counts its dirt loop up to this, so it must be the length of the longest list. Ten
// wall places cover the lists of seven, six and five; if another list grew to eleven, its last
// dirt would not be created.
constexpr size_t kMostDirts = kWallDirt.size();

struct ObjectRow {
    Vec2 floor, target;
};
constexpr std::array<ObjectRow, StudyRoomCleanView::kObjects> kObjectRows = {{
    {{929, 176}, {797, 327}},
    {{712, 73}, {724, 249}},
    {{474, 137}, {608, 267}},
    {{811, 262}, {576, 527}},
    {{254, 186}, {456, 459}},
    {{175, 185}, {511, 531}},
    {{863, 92}, {702, 301}},
    {{340, 214}, {521, 468}},
    {{403, 47}, {528, 272}},
}};
static_assert(kObjectRows.size() == 9);
constexpr int kObjectZ = 1, kCarriedZ = 10;
constexpr float kTargetSquare = 30;  // raw, its lower-left corner on the target place

// The mended picture has its own place because it does not sit on the same point: the left one
// goes from (800, 578) to (811, 580).
struct PictureRow {
    const char* picture;
    Vec2 place;
    const char* finished;
    Vec2 finishedPlace;
};
// The left picture hangs right of the right one; the room keeps them so.
constexpr std::array<PictureRow, 2> kPictureRows = {{
    {"Sv_WallPhotoLeft.png", {800, 578}, "Sv_WallPhotoLeftDone.png", {811, 580}},
    {"Sv_WallPhotoRight.png", {691, 578}, "Sv_WallPhotoRightDone.png", {690, 580}},
}};

// Rows 0 and 1 are the pair that starts, rows 2 and 3 the pair that follows near the same two
// spots. Fields left out keep the defaults of SidePanelTools::Tool, and C++ requires the named
// ones to stay in the order in which that struct declares them.
constexpr std::array<SidePanelTools::Tool, StudyRoomCleanView::kTools> kToolRows = {{
    {.button = {96, 493}, .clip = {"Web_Clean.mp3", 0.43f}, .wiggles = true},
    {.button = {97, 208}, .probeOffset = {0, -160}, .clip = {"WaterClean.mp3", 3.38f}},
    {.button = {92, 461},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 50},
     .clip = {"Mouth Spray.mp3", 8},
     .fountain = true,
     .stopsAllSounds = true},
    {.button = {92, 207},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 50},
     .clip = {"Web_Clean.mp3", 0.43f},
     .fountain = true},
}};
constexpr SidePanelTools::Numbers kToolNumbers = {.side = SidePanelTools::Side::Left,
                                                  .panelPicture = "Rv_LeftPanel.png",
                                                  .panelAt = {93, 345},
                                                  .buttonPicture = "Rv_PanelTool%d.png",
                                                  .toolPicture = "Rv_UsedTool%d.png",
                                                  .panelZ = 100,
                                                  .panelStartsOut = true,
                                                  .toolZ = 20,
                                                  .later = SidePanelTools::Later::Shrunk,
                                                  .rubStep = 20,
                                                  .snapAt = 50,
                                                  .probeScale = {1.9f, 2},
                                                  .probeZ = 100,
                                                  .fountainOn = 2};
constexpr float kPanelInAfter = 1.5f;

constexpr Vec2 kBackground{512, 384}, kSwitch{572, 643};
// A tag on the switch that says its ring has been started. It must differ from
// SidePanelTools::kDoneTag, or tapSwitch would refuse the very tap the ring asks for.
constexpr int kSwitchHinted = 111;

constexpr float kToolHintDelay = 0.2f, kObjectHintDelay = 0.5f, kRingDelay = 0.1f, kSwitchRingDelay = 1;
constexpr float kHintScale = 0.5f, kHintSwing = 30;
constexpr int kToolHintRotation = -25, kObjectHintRotation = 20;
constexpr float kToolBurstDelay = 1, kObjectBurstDelay = 0.5f, kPictureBurstDelay = 0.5f;
constexpr float kStarsDelay = 2;

}  // namespace

eng::Ptr<eng::Scene> StudyRoomCleanView::createScene() {
    return sceneWith(new StudyRoomCleanView());
}

// The order matters: createPanel needs m_panel from buildPanelAndHints and the dirt sprites that
// buildRoom collects in m_families. The callbacks it hands over use the hint layers, which exist
// by then too.
bool StudyRoomCleanView::init() {
    if (!SceneLayer::init()) return false;
    how_open = 0;
    buildPanelAndHints();
    buildRoom();
    buildObjects();
    createPanel();
    m_tools.makeProbeAndFountain();

    after(kPanelInAfter, [this] { panelIn(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void StudyRoomCleanView::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {485, 719}, {640, 719});
    keepInGlobal(setting_studyroomclean, m_panel);
    m_panel->PopUpCome(11);
    // This array is local and goes away on return; later code reaches the layers through the
    // global array. Leaving out the first of its 21 entries gives exactly the 20 slots needed.
    std::array<Hand_Indication*, kHintLayers> layers{};
    addHintLayers(layers, std::span(hand_StudyRoomClean).subspan(1), 100);
}

void StudyRoomCleanView::buildRoom() {
    const ViewScales s = ViewScales::current();
    auto add = [&](const std::string& picture, Vec2 place, int z = 0) {
        return createSprite(this, picture, s.scaled(place), s.sx, s.sy, z);
    };
    m_background = add("Sv_BgLightOff.png", kBackground);
    m_switch = add("Sv_LigthOff.png", kSwitch);
    for (size_t i = 0; i < kPictureRows.size(); ++i) {
        m_pictures[i] = add(kPictureRows[i].picture, kPictureRows[i].place);
        m_finished[i] = add(kPictureRows[i].finished, kPictureRows[i].finishedPlace);
        // Whether this sprite shows is the only record that the picture is mended: tapSwitch,
        // tapPicture and checkIndication all read it, so hiding it for another reason would undo
        // progress.
        m_finished[i]->setVisible(false);
    }
    // Sprites are created by number first and by tool second. At k = 5 the floor dirt, floor dust
    // and wall families each get their sixth dirt, while the cobwebs, with five places, are
    // skipped. Within each family the order still follows the table.
    for (size_t k = 0; k < kMostDirts; ++k)
        for (size_t tool = 0; tool < kFamilies.size(); ++tool) {
            const FamilyRow& family = kFamilies[tool];
            if (k < family.places.size())
                m_families[tool].push_back(
                    add(numberedName(family.picture, static_cast<int>(k) + 1), family.places[k]));
        }
}

void StudyRoomCleanView::buildObjects() {
    const ViewScales s = ViewScales::current();
    m_objects = SnapFit({.fit = SnapFit::Fit::BoxMeetsSquare,
                         .placed = SnapFit::Placed::OnOutline,
                         .placedZ = kObjectZ,
                         .doneTag = SidePanelTools::kDoneTag,
                         .square = kTargetSquare,
                         .carriedZ = kCarriedZ,
                         .homeZ = kObjectZ,
                         .homeTime = 0});
    for (size_t i = 0; i < kObjectRows.size(); ++i) {
        eng::Sprite* object = createSprite(this, numberedName("Sv_ObjectSet%d.png", static_cast<int>(i) + 1),
                                           s.scaled(kObjectRows[i].floor), s.sx, s.sy, kObjectZ);
        // The target is a bare marker: the object goes away when its box meets the square there.
        auto marker = eng::Node::create();
        marker->setPosition(s.scaled(kObjectRows[i].target));
        // The marker must become a child of the layer here, since m_objects is handed only a plain
        // pointer and the local Ptr ends with this pass of the loop.
        addChild(marker, kObjectZ);
        m_objects.add(object, marker.get());
    }
}

void StudyRoomCleanView::createPanel() {
    // The callbacks keep the hints in step with the tools. A vanished dirt hides the hand and
    // checkIndication moves it to the next one; putting a tool down only hides it, so the hint
    // returns when a tool is taken again. Capturing this is sound because m_tools is a member and
    // ends with the scene.
    m_tools.build(this, m_panel, kToolNumbers, kToolRows,
                  {.taken = [this](int) { checkIndication(); },
                   .vanished =
                       [this](int tool, int) {
                           hint(kToolHints[static_cast<size_t>(tool)])->HideHand();
                           checkIndication();
                       },
                   .finished = [this](int tool) { toolDone(tool); },
                   .putDown = [this](int tool) { hint(kToolHints[static_cast<size_t>(tool)])->HideHand(); }});
    for (int tool = 0; tool < kTools; ++tool) m_tools.addFamily(tool, m_families[static_cast<size_t>(tool)]);
}

// --- touches ---------------------------------------------------------------------------------

bool StudyRoomCleanView::onTouchBegan(Vec2 p) {
    // A tool or the switch uses up the touch, so the same tap cannot also pick an object or mend a
    // picture lying under it.
    if (m_tools.take(p) || tapSwitch(p)) return true;
    if (m_tools.allDone() && m_stage != Stage::Pictures && pickObject(p)) return true;
    if (m_stage == Stage::Pictures) tapPicture(p);
    return true;
}

// Answers only once both pictures are mended, and only once in all: lightOn sets the done tag,
// which makes later taps return false here.
bool StudyRoomCleanView::tapSwitch(Vec2 p) {
    if (!m_finished[kLeft]->isVisible() || !m_finished[kRight]->isVisible()) return false;
    if (m_switch->getTag() == SidePanelTools::kDoneTag || !m_switch->getBoundingBox().containsPoint(p))
        return false;
    lightOn();
    return true;
}

bool StudyRoomCleanView::pickObject(Vec2 p) {
    // The carried test comes first because pick takes hold of what it finds; without it a second
    // finger could start another object while one is still being carried.
    if (m_objects.carried() >= 0 || m_objects.pick(p) < 0) return false;
    Tap_Sound();
    hint(kObjectHint)->HideHand();
    checkIndication();
    return true;
}

// One tap mends at most one picture, with the left tested first. The check after the loop runs in
// the same tap, so mending the second picture moves straight on to the switch without a further
// touch.
void StudyRoomCleanView::tapPicture(Vec2 p) {
    for (Picture which : {kLeft, kRight})
        if (m_pictures[which]->isVisible() && m_pictures[which]->getBoundingBox().containsPoint(p)) {
            fixPicture(which);
            break;
        }
    if (m_finished[kLeft]->isVisible() && m_finished[kRight]->isVisible() &&
        m_switch->getTag() != kSwitchHinted) {
        m_stage = Stage::Switch;
        m_switch->setTag(kSwitchHinted);
        hint(kSwitchRing)->Round1Indi1(m_switch->getPosition(), kSwitchRingDelay, -1);
    }
}

// A held tool takes the move before any object. An object is tested after each step, so it is put
// away as soon as it fits, with no need to lift the finger.
void StudyRoomCleanView::onTouchMoved(Vec2 p) {
    if (m_tools.isHeld()) {
        m_tools.move(p);
        return;
    }
    if (m_objects.carried() < 0) return;
    m_objects.carry(p);
    if (m_objects.fits()) putAway();
}

void StudyRoomCleanView::onTouchEnded(Vec2) {
    if (m_tools.isHeld()) {
        m_tools.release();
        return;
    }
    // putAway may already have placed the object during a move; then nothing is carried and the
    // lift must not send anything home.
    if (m_objects.carried() < 0) return;
    m_objects.sendHome();
    checkIndication();
}

void StudyRoomCleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the stages --------------------------------------------------------------------------------

void StudyRoomCleanView::toolDone(int tool) {
    m_panel->Particle1(windowCentre(), kToolBurstDelay, false, how_many_coin);
    // checkView comes before the hint because it may change the stage. When the fourth tool
    // finishes, the stage becomes Objects and checkIndication then points at the first object
    // instead of looking for dirt.
    checkView();
    if (tool > 0) checkIndication();
    m_panel->Show_Panal();
}

// The first checkIndication still runs in the Objects stage and leads to the next open object;
// after the ninth, firstOpen is negative and it shows nothing. The second call, made with the
// stage on Pictures, rings the left picture.
void StudyRoomCleanView::putAway() {
    const int i = m_objects.place();
    hint(kObjectHint)->HideHand();
    m_panel->Particle1(m_objects.outline(i)->getPosition(), kObjectBurstDelay, false, how_many_coin);
    checkIndication();
    if (!m_objects.allPlaced()) return;
    m_stage = Stage::Pictures;
    checkIndication();
}

// The sprites are swapped before checkIndication, which looks for the first picture not yet
// mended. If the right one is tapped first, the ring moves to the left one; after both, no ring is
// left.
void StudyRoomCleanView::fixPicture(Picture which) {
    Tap_Sound();
    m_pictures[which]->setVisible(false);
    m_finished[which]->setVisible(true);
    hint(kPictureRing)->HideRound1();
    m_panel->Particle1(m_finished[which]->getPosition(), kPictureBurstDelay, false, how_many_coin);
    checkIndication();
}

// Swapping textures keeps the place, scale and order of the sprites. The Lit stage silences
// checkIndication, and the stars can use the picture ring's layer because its ring was hidden when
// the last picture was mended.
void StudyRoomCleanView::lightOn() {
    Tap_Sound();
    markRoomDone(kRoomSTD_UPDATE_MainView);
    m_stage = Stage::Lit;
    m_switch->setTag(SidePanelTools::kDoneTag);
    m_switch->setTexture("Sv_LigthOn.png");
    m_background->setTexture("Sv_BgLightOn.png");
    hint(kSwitchRing)->HideRound1();
    m_panel->OpenSetting_Pannal();
    hint(kPictureRing)->Particle(windowCentre(), kStarsDelay, true);
}

// --- named members ---------------------------------------------------------------------------

void StudyRoomCleanView::panelIn() {
    m_tools.panelIn();
}

void StudyRoomCleanView::checkView() {
    m_tools.showLaterTools();
    // Call this only when a tool has just finished: with all tools done it sets the stage to
    // Objects whatever it was before, so a later call would take the level back from the pictures
    // or the switch.
    if (m_tools.allDone()) m_stage = Stage::Objects;
}

void StudyRoomCleanView::checkIndication() {
    if (m_stage == Stage::Tools) {
        const int tool = m_tools.current();
        eng::Node* dirt = m_tools.firstDirtLeft(tool);
        // No dirt left means no hint. The test also comes before kToolHints is indexed with the
        // tool's number.
        if (!dirt) return;
        const Vec2 at = dirt->getPosition();
        // The swing is not scaled: a dirt standing at x = 683 on screen is hinted from 653 to 713.
        hint(kToolHints[static_cast<size_t>(tool)])
            ->OneWayMove(at - Vec2(kHintSwing, 0), at + Vec2(kHintSwing, 0), kToolHintRotation,
                         kToolHintDelay, kHintScale, -1);
        return;
    }
    if (m_stage == Stage::Objects) {
        const int i = m_objects.firstOpen();
        if (i < 0) return;
        hint(kObjectHint)
            ->OneWayMove(m_objects.home(i), m_objects.outline(i)->getPosition(), kObjectHintRotation,
                         kObjectHintDelay, kHintScale, -1);
        return;
    }
    // Switch and Lit end here: the ring on the switch is started by tapPicture and hidden by
    // lightOn.
    if (m_stage != Stage::Pictures) return;
    for (Picture which : {kLeft, kRight})
        if (!m_finished[which]->isVisible()) {
            hint(kPictureRing)->Round1Indi1(m_pictures[which]->getPosition(), kRingDelay, -1);
            return;
        }
}

void StudyRoomCleanView::resetSFX() {
    m_tools.resetSFX();
}
