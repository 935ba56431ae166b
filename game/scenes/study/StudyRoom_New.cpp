/*
 * Runs a level whose progress lives in a few flags: the darkness sprite bars everything but the
 * switch, m_floorDone opens the crooked objects, and m_objectsDone is followed by calling the
 * first tool. A touch sets m_mode and m_dragging in pick or takeTool; moves then go to m_items or
 * to the tool's RubOut family, whose handlers come back through rubbed, wiped and toolFinished.
 * Completing an item or a tool clears m_dragging, so the rest of that touch does nothing.
 * startIndication chooses the hint from m_mode and what is still open.
 */
#include "scenes/study/StudyRoom_New.h"

#include <span>
#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_StudyRoom = nullptr;
Hand_Indication* hand_StudyRoom = nullptr;

namespace {

using eng::Vec2;

// Marks finished things of three kinds: placed items, straightened objects and the light, whose
// tag sits on m_lightOff.
constexpr int kDoneTag = 10;
constexpr uint8_t kPlaceShown = 150;

struct ItemRow {
    Vec2 home, place;
};
// The row's index plus one is the number in both pictures: row 0 joins UP_SRC_FlorItm1.png at its
// home with UP_SRC_UseTool1.png at its place.
constexpr std::array<ItemRow, StudyRoom_New::kItems> kItemRows = {{
    {{406, 197}, {237, 368}},
    {{500, 155}, {526, 491}},
    {{267, 78}, {693, 502}},
    {{96, 84}, {274, 342}},
    {{965, 186}, {486, 576}},
    {{506, 352}, {920, 471}},
}};
static_assert(kItemRows.size() == 6);
constexpr Vec2 kCarry{0, 50};  // raw, finger to a carried item
constexpr int kCarriedZ = 10, kItemZ = 0;

constexpr std::array<Vec2, 7> kWipeDirt = {
    {{990, 276}, {70, 450}, {496, 63}, {182, 43}, {919, 32}, {206, 141}, {731, 153}}};
constexpr std::array<Vec2, 8> kSpongeDirt = {
    {{891, 390}, {549, 228}, {472, 515}, {625, 362}, {715, 611}, {179, 270}, {787, 277}, {339, 402}}};
constexpr std::array<Vec2, 6> kDust = {
    {{890, 210}, {798, 178}, {221, 194}, {869, 89}, {49, 114}, {412, 115}}};
static_assert(kWipeDirt.size() + kSpongeDirt.size() + kDust.size() == 21);

struct ObjectRow {
    Vec2 place, anchor;
    float rotation;
};
// Objects 1 and 2 hang crooked until tapped; 3 and 4 stay as they are.
constexpr std::array<ObjectRow, 4> kObjects = {{
    {{811, 588}, {0.5f, 1}, 25},
    {{830, 334}, {0.8f, 0}, -70},
    {{915, 618}, {0.5f, 0.5f}, 0},
    {{920, 545}, {0.5f, 0.5f}, 0},
}};
constexpr float kSecondDrops = 16;  // raw, object 2's fall as it straightens

struct ToolRow {
    Vec2 sprite, probe;  // raw, from the finger
    SoundWindow::Numbers clip;
};
// The index is the tool's, and it also picks the family in m_dirts and m_families: row 0 wipes
// kWipeDirt, row 1 kSpongeDirt, row 2 kDust.
constexpr std::array<ToolRow, StudyRoom_New::kTools> kToolRows = {{
    {{0, -70}, {0, -200}, {"Web_Clean.mp3", 0.43f}},
    {{0, 30}, {0, 20}, {"sponge.mp3", 2}},
    {{0, -80}, {0, -160}, {"sponge.mp3", 2}},
}};
// Raw like the tool offsets: with the finger at (500, 400) the dust rises at (500, 230), while
// tool 1's probe is at (500, 200).
constexpr Vec2 kDustFromFinger{0, -170};
// The tools take turns at one station; tool 1 wiggles while held and keeps its tilt when let go.
constexpr ToolColumn::Slide kAtStation = {.waits = {1942, 311}, .rest = {918, 311}, .exit = {1500, 311}};
// The three points are taken from kAtStation, so moving the station moves all the tools; only the
// wobble differs.
constexpr ToolColumn::Slide kWiggling = {.waits = kAtStation.waits,
                                         .rest = kAtStation.rest,
                                         .exit = kAtStation.exit,
                                         .wobble = ToolColumn::Wobble::rocking(5, 0.2f, false)};
constexpr std::array<ToolColumn::Slide, StudyRoom_New::kTools> kSlides = {
    {kWiggling, kAtStation, kAtStation}};
constexpr Vec2 kProbeAt{513, 536};
constexpr float kProbeScale = 1.2f;
constexpr int kRubStep = 5, kWipedAt = 29;

constexpr Vec2 kSwitch{563, 644};
constexpr float kSwitchHintDelay = 1.5f, kHintDelay = 1, kHintScale = 0.5f, kHintSwing = 30;
constexpr int kDirtHintRotation = -25;
constexpr float kFirstHintAfter = 1;
constexpr float kItemBurstDelay = 0.2f, kDirtBurstDelay = 0.5f;
constexpr float kCompleteAfter = 1, kStarsDelay = 0.5f;

}  // namespace

eng::Ptr<eng::Scene> StudyRoom_New::createScene() {
    return sceneWith(new StudyRoom_New());
}

// buildTools comes after buildRoom because it fills the rubbing families from m_dirts. The first
// hint blinks on the switch, the one thing that answers in the dark.
bool StudyRoom_New::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndHint();
    buildRoom();
    buildTools();
    m_hint->Blink(ViewScales::current().scaled(kSwitch), 0, kSwitchHintDelay, kHintScale, -1);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void StudyRoom_New::buildPanelAndHint() {
    m_hint = addHintLayer(100);
    keepInGlobal(hand_StudyRoom, m_hint);
    m_panel = addPanel(this, 110, {210, 719}, {340, 719});
    keepInGlobal(setting_StudyRoom, m_panel);
    m_panel->PopUpCome(11);
}

void StudyRoom_New::buildRoom() {
    const ViewScales s = ViewScales::current();
    auto add = [&](const std::string& picture, Vec2 place, int z = 0) {
        return createSprite(this, picture, s.scaled(place), s.sx, s.sy, z);
    };
    add("UP_SRC_Background.png", {512, 384});
    m_lightOff = add("UP_SRC_LightOff.png", {573, 395});
    m_lightOn = add("UP_SRC_LightOn.png", {573, 395});
    m_lightOn->setVisible(false);
    // At z 20 it covers the room's sprites at 0 and a carried item at 10. Its visibility is also
    // the lock that onTouchBegan reads, so hiding it opens the room to touches.
    m_dark = createSprite(this, "Tv_BlackBG.png", windowCentre(), s.sx, s.sy, 20);

    m_items = SnapFit({.carryOffset = kCarry,
                       .carryScaled = false,
                       .fit = SnapFit::Fit::BoxMeetsOutline,
                       .putAtFinger = true,
                       .placed = SnapFit::Placed::OutlineStandsIn,
                       .doneTag = kDoneTag,
                       .carriedZ = kCarriedZ,
                       .homeZ = kItemZ,
                       .homeTime = 0});
    // Counts from 1 to match the picture numbers and steps back by one for the table. Each place
    // starts hidden and is shown by setHint while an item is being carried.
    for (int k = 1; k <= kItems; ++k) {
        const ItemRow& row = kItemRows[static_cast<size_t>(k - 1)];
        eng::Sprite* place = add(numberedName("UP_SRC_UseTool%d.png", k), row.place);
        place->setOpacity(kPlaceShown);
        place->setVisible(false);
        m_items.add(add(numberedName("UP_SRC_FlorItm%d.png", k), row.home), place);
    }
    // Wipe dirt and dust are created in turn, one of each per pass. The loop runs to the seven
    // wipe dirts, so the six dusts fit and the last pass adds none; a dust list longer than the
    // wipe list would lose its tail.
    for (size_t k = 0; k < kWipeDirt.size(); ++k) {
        m_dirts[0].push_back(
            add(numberedName("UP_SRC_DirtItem%d.png", static_cast<int>(k) + 1), kWipeDirt[k]));
        if (k < kDust.size())
            m_dirts[2].push_back(add(numberedName("UP_SRC_Dust%d.png", static_cast<int>(k) + 1), kDust[k]));
    }
    m_dirts[1] = createNumberedSprites(this, "UP_SRC_SpongeDirt%d.png", kSpongeDirt, s.sx, s.sy, 0);
    for (size_t i = 0; i < kObjects.size(); ++i) {
        eng::Sprite* object =
            add(numberedName("UP_SRC_Object%d.png", static_cast<int>(i) + 1), kObjects[i].place);
        object->setAnchorPoint(kObjects[i].anchor);
        object->setRotation(kObjects[i].rotation);
        // Only the first two objects are kept for straighten; the others need no pointer because
        // nothing touches them again.
        if (i < m_crooked.size()) m_crooked[i] = object;
    }
}

void StudyRoom_New::buildTools() {
    const ViewScales s = ViewScales::current();
    // Offsets stay unscaled here to agree with onTouchMoved, which adds kDustFromFinger to the
    // finger unscaled as well.
    m_tools = ToolColumn({.offsetsScaled = false});
    for (size_t i = 0; i < kToolRows.size(); ++i)
        m_toolSprites[i] = createSprite(this, numberedName("UP_SRC_PanelTool%d.png", static_cast<int>(i) + 1),
                                        s.scaled(kSlides[i].waits), s.sx, s.sy, 0);
    m_tools.makeProbe(this, kProbeScale * s.sx, kProbeScale * s.sy, 100);
    m_tools.probe()->setPosition(s.scaled(kProbeAt));
    m_dust = createStoppedParticles(this, "dust_particles_big.plist", {}, 1, 1, 0);
    m_bubbles = createStoppedParticles(this, "bubblesSoap.plist", {}, 1, 1, 10);
    // A second loop, because the bubbles must exist before tool 1 of this index, the sponge, is
    // added with them. The same sprite serves as button and as held tool, so it is gripped where
    // it rests at the station.
    for (size_t i = 0; i < kToolRows.size(); ++i)
        m_tools.add({.button = m_toolSprites[i],
                     .sprite = m_toolSprites[i],
                     .grip = {.spriteOffset = kToolRows[i].sprite, .probeOffset = kToolRows[i].probe},
                     // The bubbles come with the sponge and follow it at its probe.
                     .particle = i == 1 ? m_bubbles : nullptr},
                    kSlides[i]);
    m_switch = createSprite(this, "UP_SRC_LightTap.png", s.scaled(kSwitch), s.sx, s.sy, 0);
    // The sprite serves only as a touch area: tapSwitch tests its box and not its visibility.
    m_switch->setVisible(false);

    m_sound = SoundWindow(this, kToolRows[0].clip);
    for (size_t i = 0; i < m_families.size(); ++i) {
        const int tool = static_cast<int>(i);
        // The assignment replaces the whole RubOut, so dirts and handlers have to be given after
        // it. Each handler captures its own copy of the tool's index, as the loop's variables are
        // gone when it runs.
        m_families[i] = RubOut({.step = kRubStep, .threshold = kWipedAt});
        for (eng::Sprite* dirt : m_dirts[i]) m_families[i].add(dirt);
        m_families[i].setHandlers({.rubbed = [this, tool](int) { rubbed(tool); },
                                   .vanished = [this, tool](int dirt) { wiped(tool, dirt); },
                                   .finished = [this, tool] { toolFinished(tool); }});
    }
}

// --- touches ---------------------------------------------------------------------------------

bool StudyRoom_New::onTouchBegan(Vec2 p) {
    // The switch is asked before the darkness is tested, since it has to work in the dark. The tap
    // that lights the room ends here and cannot also pick up an item.
    if (tapSwitch(p) || m_dark->isVisible()) return true;
    // A second finger takes nothing while the first holds something.
    if (m_dragging) return true;
    (void)pick(p);
    if (m_floorDone && !m_objectsDone) straighten(p);
    return true;
}

bool StudyRoom_New::tapSwitch(Vec2 p) {
    // The tag makes the switch work once; afterwards a tap on the same spot falls through to the
    // items and tools.
    if (m_lightOff->getTag() == kDoneTag || !m_switch->getBoundingBox().containsPoint(p)) return false;
    Tap_Sound();
    m_lightOff->setTag(kDoneTag);
    m_lightOn->setVisible(true);
    m_hint->HideHand();
    m_dark->setVisible(false);
    after(kFirstHintAfter, [this] { startIndication(); });
    return true;
}

bool StudyRoom_New::pick(Vec2 p) {
    // Tools come before items. Until callToStation they wait at x = 1942, far right of the room,
    // whose background is centred on 512, so early touches reach the items.
    if (const int tool = m_tools.toolAt(p); tool >= 0) {
        takeTool(tool, p);
        return true;
    }
    if (m_items.pick(p) < 0) return false;
    m_dragging = true;
    m_mode = Mode::Item;
    setHint();
    Tap_Sound();
    m_hint->HideHand();
    return true;
}

// m_mode and m_tool are set before startIndication, which reads both to find the first dirt of
// this tool's family. The sound numbers are changed here because one m_sound serves all three
// tools.
void StudyRoom_New::takeTool(int tool, Vec2 p) {
    m_dragging = true;
    m_mode = Mode::Tool;
    m_tool = tool;
    Tap_Sound();
    m_tools.take(tool, p);
    m_sound.setNumbers(kToolRows[static_cast<size_t>(tool)].clip);
    startIndication();
}

// Handles one object per tap; the other gets the blinking hint unless it is already straight.
// Tapping object 2 first turns it from -70 to 0, lowers it by 16 and moves the hint to object 1.
void StudyRoom_New::straighten(Vec2 p) {
    for (size_t i = 0; i < m_crooked.size(); ++i) {
        eng::Sprite* object = m_crooked[i];
        if (object->getTag() == kDoneTag || !object->getBoundingBox().containsPoint(p)) continue;
        Tap_Sound();
        object->setRotation(0);
        object->setTag(kDoneTag);
        if (i == 1) object->setPositionY(object->getPositionY() - kSecondDrops);
        m_hint->HideHand();
        // With exactly two objects, 1 - i gives the other one: 0 for 1 and 1 for 0. A third
        // crooked object would need another way to find the next.
        eng::Sprite* other = m_crooked[1 - i];
        if (other->getTag() != kDoneTag) m_hint->Blink(other->getPosition(), 0, kHintDelay, kHintScale, -1);
        break;
    }
    // Reached on every tap in this phase, also on a miss, so it returns until both tags are set.
    // m_objectsDone then stops onTouchBegan from coming here, and the tools are called only once.
    if (m_crooked[0]->getTag() != kDoneTag || m_crooked[1]->getTag() != kDoneTag) return;
    m_objectsDone = true;
    startTools();
}

void StudyRoom_New::onTouchMoved(Vec2 p) {
    // A move counts only while something is in the finger: a placed item or a finished tool stays
    // where it went, whatever the finger does next.
    if (!m_dragging) return;
    m_panel->Hide_Panal();
    if (m_mode == Mode::Item) {
        m_items.carry(p);
        if (m_items.fits()) placeItem();
        return;
    }
    // The tool must follow the finger before tip() is read below, or the rubbing would work from
    // the place of the previous move.
    m_tools.follow(p);
    if (m_tool == 0) m_dust->setPosition(p + kDustFromFinger);
    m_families[static_cast<size_t>(m_tool)].rub(m_tools.tip());
}

void StudyRoom_New::onTouchEnded(Vec2) {
    // placeItem and toolFinished clear m_dragging themselves, so a lift after either ends here: a
    // placed item is not sent home and a finished tool is not put down while it leaves.
    if (!m_dragging) return;
    m_dragging = false;
    m_sound.cutKeepingWindow();
    m_panel->Show_Panal();
    if (m_mode == Mode::Item) {
        hideHint();
        startIndication();
        m_items.sendHome();
        return;
    }
    m_hint->HideHand();
    m_tools.putDown();
}

void StudyRoom_New::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the stages --------------------------------------------------------------------------------

void StudyRoom_New::placeItem() {
    m_dragging = false;
    // The item is placed first, so that hideHint hides only the places still open and
    // startIndication finds the next item. After the sixth nothing is open, and the hint moves on
    // to the first crooked object below.
    const int i = m_items.place();
    hideHint();
    startIndication();
    appriciation();
    m_panel->Particle1(m_items.outline(i)->getPosition(), kItemBurstDelay, false, how_many_coin);
    if (!m_items.allPlaced()) return;
    // The sixth item is praised twice.
    appriciation();
    m_floorDone = true;
    m_panel->Show_Panal();
    m_hint->HideHand();
    m_hint->Blink(m_crooked[0]->getPosition(), 0, kHintDelay, kHintScale, -1);
}

void StudyRoom_New::rubbed(int tool) {
    // play() stands first so that each tool sounds; the dust restarts only for tool 0, and only
    // when play() returns true.
    if (m_sound.play() && tool == 0) m_dust->resetSystem();
}

void StudyRoom_New::wiped(int tool, int dirt) {
    m_panel->Particle1(m_families[static_cast<size_t>(tool)].dirt(dirt)->getPosition(), kDirtBurstDelay,
                       false, how_many_coin);
    m_hint->HideHand();
    startIndication();
}

// Stopping the sound and showing the panel cannot wait for the lift, since onTouchEnded returns at
// once when m_dragging is false.
void StudyRoom_New::toolFinished(int tool) {
    appriciation();
    m_dragging = false;
    m_panel->Show_Panal();
    m_sound.cutKeepingWindow();
    m_hint->HideHand();
    // It leaves for the exit while the next one comes in.
    m_tools.finish();
    // The last index is 2. The member function after() lets a second pass, giving the final praise
    // time before the stars and the menu.
    if (tool == kTools - 1) after(kCompleteAfter, [this] { ViewComplete(); });
}

// --- named members ---------------------------------------------------------------------------

void StudyRoom_New::startIndication() {
    // Hiding comes first, so the early returns below leave no old hint running when nothing is
    // open.
    m_hint->HideHand();
    if (m_mode == Mode::Tool) {
        const RubOut& family = m_families[static_cast<size_t>(m_tool)];
        eng::Node* dirt = family.dirt(family.firstShowing());
        // Null once the family has no dirt showing. m_mode stays on Tool after a lift, so this
        // also covers a call made when the tool has just finished its last dirt.
        if (!dirt) return;
        const Vec2 at = dirt->getPosition();
        m_hint->OneWayMove(at - Vec2(kHintSwing, 0), at + Vec2(kHintSwing, 0), kDirtHintRotation, kHintDelay,
                           kHintScale, -1);
        return;
    }
    const int i = m_items.firstOpen();
    if (i < 0) return;
    m_hint->OneWayMove(m_items.piece(i)->getPosition(), m_items.outline(i)->getPosition(), 0, kHintDelay,
                       kHintScale, -1);
}

void StudyRoom_New::setHint() {
    m_items.showOpenOutlines(true);
}

void StudyRoom_New::hideHint() {
    m_items.showOpenOutlines(false);
}

void StudyRoom_New::startTools() {
    m_tools.callToStation();
}

void StudyRoom_New::ViewComplete() {
    // Set before the menu opens, so the flag already holds when the menu appears. The stars use
    // the hint layer, whose hand toolFinished has hidden.
    isLevel_Done[kRoomSTD_UPDATE_MainView] = true;
    m_hint->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}

void StudyRoom_New::resetSFX() {
    m_sound.rearm();
}
