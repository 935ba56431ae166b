/*
 * Runs a room in three stages, each opened by the one before: three side-panel tools clear the
 * dirt, nine pieces of rubbish go into a bin, and seven messy things are tapped tidy. Every
 * touch-down is offered to all three stages, and the tools' allDone with m_binDone and m_levelDone
 * decides which one reacts. The tools report back through the callbacks given in createPanel.
 * checkIndication reads the same state to place the hint, so it is called again after each step
 * that changes it. The last tidied thing marks the room done and opens the end menu.
 */
#include "scenes/bedrooms/GirlRoomCleaning.h"

#include <span>
#include <vector>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

setting_panel* setting_girlroomclean = nullptr;
// Slots are used by hint number, starting at 1; buildPanelAndHints fills 1 to 20 and leaves slot 0
// and those above 20 null.
Hand_Indication* hand_GirlRoomClean[25] = {};

namespace {

using eng::Vec2;

constexpr int kHintLayers = 20;
// Hints 1 to 3 belong to the tools (tool index plus 1), so the later stages use other numbers and
// can be hidden without touching a tool's hand.
constexpr int kRubbishHint = 4, kTidyRing = 6, kStarsHint = 8;

struct TidyRow {
    Vec2 tidy, messy;
};
constexpr std::array<TidyRow, GirlRoomCleaning::kTidy> kTidyRows = {{
    {{973, 293}, {973, 293}},
    {{565, 704}, {576, 694}},
    {{659, 530}, {647, 534}},
    {{546, 531}, {549, 526}},
    {{415, 531}, {428, 526}},
    {{322, 583}, {337, 580}},
    {{745, 581}, {727, 585}},
}};
static_assert(kTidyRows.size() == 7);

constexpr std::array<Vec2, 4> kFloorDirt = {{{424, 236}, {433, 136}, {809, 106}, {614, 157}}};
// Has to stay the longest of the four lists: buildDirtAndRubbish loops over this one and picks
// from the others by the same index, so entries beyond its length would not be created.
constexpr std::array<Vec2, 12> kWallDirt = {{{210, 405},
                                             {420, 527},
                                             {547, 527},
                                             {651, 538},
                                             {60, 424},
                                             {954, 384},
                                             {274, 176},
                                             {124, 222},
                                             {55, 273},
                                             {499, 270},
                                             {877, 422},
                                             {717, 424}}};
constexpr std::array<Vec2, 5> kWebDust = {{{955, 452}, {155, 640}, {69, 562}, {577, 658}, {895, 643}}};
static_assert(kFloorDirt.size() + kWallDirt.size() + kWebDust.size() == 21);

constexpr std::array<Vec2, GirlRoomCleaning::kRubbish> kRubbishHomes = {{{236, 28},
                                                                         {383, 74},
                                                                         {157, 183},
                                                                         {624, 155},
                                                                         {515, 125},
                                                                         {457, 167},
                                                                         {372, 146},
                                                                         {676, 188},
                                                                         {942, 86}}};
static_assert(kRubbishHomes.size() == 9);
constexpr float kFirstStartsAbove = 30;  // raw: object 1 starts above its home

constexpr Vec2 kBinPlace{783, 98};
constexpr Vec2 kShadowPlace{783, 20};
// Before any scaling, the 50 by 50 square reaches from (764, 159) to (814, 209), which is much
// smaller than a test against the whole bin picture.
constexpr Vec2 kBinTarget{764, 159};  // lower-left corner of the drop square, and the hint's end
constexpr eng::Size kBinTargetSize{50, 50};
// The bin's body is at 1 and its front at 5. A carried piece at 6 passes over both, and a binned
// one at 4 drops between them, so it seems to fall inside.
constexpr int kCarriedZ = 6, kBinnedZ = 4;
constexpr BinCountdown::Numbers kRubbishNumbers = {
    .carryOffset = {0, 20},
    .carryScaled = false,
    .carriedZ = kCarriedZ,
    .homeZ = kCarriedZ,  // a missed drop keeps it above the bin's front
    .homeTime = 0,
    .binnedTag = SidePanelTools::kDoneTag,
};
// 720 degrees is two full turns; they end after 0.7 s, 0.1 s before the piece lands.
constexpr BinCountdown::JumpLanding kLanding = {
    .end = {764, 142}, .time = 0.8f, .height = 100, .turn = 720, .turnTime = 0.7f, .fromWhereItIs = true};
// The wait is longer than the 0.8 s jump, so the last piece has landed before the bin moves; the
// bin is gone 3 s after the ninth piece.
constexpr float kBinLeavesAfter = 1.5f, kBinLeaveTime = 1.5f;
constexpr Vec2 kBinLeavesBy{800, 0};  // raw

// The row's index is the tool number used throughout: 0 rubs the floor dirt, 1 the wall dirt and 2
// the web dust, as m_families is ordered. Moving a row means moving its family too.
constexpr std::array<SidePanelTools::Tool, GirlRoomCleaning::kTools> kToolRows = {{
    {.button = {96, 493}, .clip = {"Web_Clean.mp3", 0.43f}, .wiggles = true},
    {.button = {97, 208},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 50},
     .clip = {"Mouth Spray.mp3", 8},
     .fountain = true,
     .stopsAllSounds = true},
    {.button = {92, 461},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 50},
     .clip = {"Web_Clean.mp3", 0.43f},
     .stopsAllSounds = true},
}};
static_assert(kToolRows.size() == 3);
// fountainOn = 1 is the index of the one row with .fountain set, so the two have to change
// together.
constexpr SidePanelTools::Numbers kToolNumbers = {.side = SidePanelTools::Side::Left,
                                                  .panelPicture = "Rv_LeftPanel.png",
                                                  .panelAt = {93, 345},
                                                  .buttonPicture = "Grc_PanelTool%d.png",
                                                  .toolPicture = "Grc_UsedTool%d.png",
                                                  .panelZ = 100,
                                                  .panelStartsOut = false,
                                                  .toolZ = 20,
                                                  .later = SidePanelTools::Later::Shrunk,
                                                  .rubStep = 20,
                                                  .snapAt = 50,
                                                  .probeScale = {1.2f, 2},
                                                  .probeZ = 100,
                                                  .fountainOn = 1};
constexpr float kPanelInAfter = 1.5f;

constexpr float kHintDelay = 0.2f, kHintScale = 0.5f, kHintSwing = 30;
constexpr int kRubbishHintRotation = 20, kDirtHintRotation = -25;
constexpr float kDirtBurstDelay = 0.1f, kTidyBurstDelay = 0.5f, kBinBurstDelay = 0.5f;
constexpr float kStarsDelay = 1.5f;

}  // namespace

eng::Ptr<eng::Scene> GirlRoomCleaning::createScene() {
    return sceneWith(new GirlRoomCleaning());
}

// The order matters: createPanel hands out the dirt lists that buildDirtAndRubbish fills, and
// buildBin adds its bin to the countdown made there.
bool GirlRoomCleaning::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();
    how_open = 0;
    buildPanelAndHints();
    buildRoom();
    buildDirtAndRubbish();
    buildBin();
    createPanel();
    m_tools.makeProbeAndFountain();

    after(kPanelInAfter, [this] { panelIn(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void GirlRoomCleaning::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {185, 719}, {330, 719});
    keepInGlobal(setting_girlroomclean, m_panel);
    m_panel->PopUpCome(12);
    for (int i = 1; i <= kHintLayers; ++i) keepInGlobal(hand_GirlRoomClean[i], addHintLayer(100));
}

void GirlRoomCleaning::buildRoom() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "Grc_BG.png", s.scaled(512, 384), s.sx, s.sy, 0);
    // Both pictures of a thing are made up front and a tap just swaps which one shows. A visible
    // tidy picture is therefore also the record that the thing is done, which checkIndication
    // reads.
    for (size_t k = 0; k < kTidyRows.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_tidy[k] = createSprite(this, numberedName("Grc_ObjectDone%d.png", n), s.scaled(kTidyRows[k].tidy),
                                 s.sx, s.sy, 0);
        m_tidy[k]->setVisible(false);
        m_messy[k] = createSprite(this, numberedName("Grc_Object%d.png", n), s.scaled(kTidyRows[k].messy),
                                  s.sx, s.sy, 0);
    }
    // Transparent but shown: the child still taps it where it lies.
    m_messy[0]->setOpacity(0);
}

void GirlRoomCleaning::buildDirtAndRubbish() {
    const ViewScales s = ViewScales::current();
    std::vector<eng::Sprite*> floor, wall, web;
    // Assigned before the loop, because replacing the countdown later would throw away the pieces
    // already added.
    m_rubbish = BinCountdown(kRubbishNumbers);
    auto add = [&](const char* pattern, Vec2 place, int n, int z) {
        return createSprite(this, numberedName(pattern, n), s.scaled(place), s.sx, s.sy, z);
    };
    // One pass serves all four lists. At k = 4 it makes wall dirt 5, web dust 5 and rubbish 5 but
    // no floor dirt, which ends at 4; from k = 9 on only wall dirt is left.
    for (size_t k = 0; k < kWallDirt.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        wall.push_back(add("Grc_WallDirt%d.png", kWallDirt[k], n, 0));
        if (k < kWebDust.size()) web.push_back(add("Grc_WebDust%d.png", kWebDust[k], n, 0));
        if (k < kFloorDirt.size()) floor.push_back(add("Grc_FloorDirt%d.png", kFloorDirt[k], n, 0));
        if (k < kRubbishHomes.size()) {
            eng::Sprite* object = add("Grc_DustbinObject%d.png", kRubbishHomes[k], n, 1);
            m_rubbish.addObject(object);
            // Moved only after addObject, so the home on record is the place in the table and not
            // the raised start.
            if (k == 0) object->setPositionY(object->getPositionY() + kFirstStartsAbove);
        }
    }
    // The order is that of the tools: createPanel gives family i to tool i.
    m_families = {floor, wall, web};
}

void GirlRoomCleaning::buildBin() {
    const ViewScales s = ViewScales::current();
    m_bin[0] = createSprite(this, "KC_Sedow.png", s.scaled(kShadowPlace), s.sx, s.sy, 0);
    m_bin[1] = createSprite(this, "KC_bin.png", s.scaled(kBinPlace), s.sx, s.sy, 1);
    m_bin[2] = createSprite(this, "KC_binFront.png", s.scaled(kBinPlace), s.sx, s.sy, 5);
    m_rubbish.addBin(
        {.body = m_bin[1], .count = kRubbish, .dropArea = targetSquare(kBinTarget, kBinTargetSize)});
}

// The callbacks carry tool numbers from 0, while the hints count from 1, hence tool + 1. The
// families can be added only after build has made the tools.
void GirlRoomCleaning::createPanel() {
    m_tools.build(
        this, m_panel, kToolNumbers, kToolRows,
        {.taken = [this](int) { checkIndication(); },
         .vanished = [this](int tool, int dirt) { dirtCleared(tool, m_tools.family(tool).dirt(dirt)); },
         .finished = [this](int tool) { toolDone(tool); },
         .putDown = [this](int tool) { hint(tool + 1)->HideHand(); }});
    for (int tool = 0; tool < kTools; ++tool) m_tools.addFamily(tool, m_families[static_cast<size_t>(tool)]);
}

// --- touches ---------------------------------------------------------------------------------

bool GirlRoomCleaning::onTouchBegan(Vec2 p) {
    m_tools.take(p);
    takeRubbish(p);
    tidyAt(p);
    return true;
}

void GirlRoomCleaning::takeRubbish(Vec2 p) {
    if (!m_tools.allDone() || m_binDone) return;
    if (m_rubbish.pick(p) < 0) return;
    Tap_Sound();
    hint(kRubbishHint)->HideHand();
}

void GirlRoomCleaning::tidyAt(Vec2 p) {
    if (!m_binDone || m_levelDone) return;
    for (size_t k = 0; k < m_messy.size(); ++k) {
        eng::Sprite* messy = m_messy[k];
        // Things already tidied are skipped, so each counts once. Where two messy pictures
        // overlap, the lower index wins, and the return keeps one tap to one thing.
        if (!messy->isVisible() || !messy->getBoundingBox().containsPoint(p)) continue;
        Tap_Sound();
        messy->setVisible(false);
        m_tidy[k]->setVisible(true);
        hint(kTidyRing)->HideRound1();
        m_panel->Particle1(m_tidy[k]->getPosition(), kTidyBurstDelay, false, how_many_coin);
        // Runs before the count goes up. After the seventh tap m_levelDone is still false here,
        // but every tidy picture is visible, so no new ring is drawn before levelEnd.
        checkIndication();
        if (++m_tidyCount == kTidy) levelEnd();
        return;
    }
}

void GirlRoomCleaning::onTouchMoved(Vec2 p) {
    // A held tool takes the whole move, so rubbish is not dragged along with it.
    if (m_tools.isHeld()) {
        m_tools.move(p);
        return;
    }
    if (m_rubbish.carried() < 0) return;
    m_panel->Hide_Panal();
    m_rubbish.carry(p);
    // The drop is tested on every move, so a piece goes in as soon as it is over the square,
    // without the finger being lifted.
    if (m_rubbish.isOverBin()) binCarried();
}

void GirlRoomCleaning::binCarried() {
    const int i = m_rubbish.bin();
    m_rubbish.object(i)->setLocalZOrder(kBinnedZ);
    m_rubbish.jumpIn(i, kLanding);
    hint(kRubbishHint)->HideHand();
    checkIndication();
    m_panel->Show_Panal();
    // Pieces one to eight stop here; the rest is for the ninth.
    if (m_rubbish.counted() < kRubbish) return;
    // Only the full bin pays; then it leaves to the right.
    m_binDone = true;
    hint(kRubbishHint)->HideHand();
    m_panel->Particle1(windowCentre(), kBinBurstDelay, false, how_many_coin);
    // The three parts get the same wait and the same move, so shadow, body and front leave
    // together as one bin.
    for (eng::Sprite* part : m_bin)
        part->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBinLeavesAfter), eng::MoveBy::create(kBinLeaveTime, kBinLeavesBy)}));
    // The call above still saw m_binDone false, and with no rubbish left it had nothing to point
    // at. Now that the flag is set, this one puts the ring on the first messy thing.
    checkIndication();
}

void GirlRoomCleaning::onTouchEnded(Vec2) {
    m_tools.release();
    if (m_rubbish.carried() < 0) return;
    m_panel->Show_Panal();
    // Reached only with a piece still carried, which means it missed the bin; it goes back and the
    // hand is shown again.
    m_rubbish.sendHome();
    checkIndication();
}

void GirlRoomCleaning::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the stages --------------------------------------------------------------------------------

void GirlRoomCleaning::dirtCleared(int tool, eng::Node* dirt) {
    hint(tool + 1)->HideHand();
    checkIndication();
    m_panel->Particle1(dirt->getPosition(), kDirtBurstDelay, false, how_many_coin);
}

void GirlRoomCleaning::toolDone(int tool) {
    if (tool == 2) hint(3)->HideHand();
    checkView();
    // After tool 1 or 2 this can start the rubbish hint, provided all three tools are done; after
    // tool 0 no new hint is asked for.
    if (tool != 0) checkIndication();
    m_panel->Show_Panal();
}

void GirlRoomCleaning::levelEnd() {
    // Set first, since it closes tidyAt and the ring branch of checkIndication.
    m_levelDone = true;
    markRoomDone(kRoomGirlRoomCleaning);
    hint(kTidyRing)->HideRound1();
    hint(kStarsHint)->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}

// --- named members ---------------------------------------------------------------------------

void GirlRoomCleaning::panelIn() {
    m_tools.panelIn();
}

void GirlRoomCleaning::checkView() {
    m_tools.showLaterTools();
}

// Works in two independent parts: the first shows the hint of the rubbish or tidying stage, the
// second the rubbing hand of the current tool, if that tool still has dirt.
void GirlRoomCleaning::checkIndication() {
    if (m_tools.allDone() && !m_binDone) {
        const int i = m_rubbish.firstLeft();
        // Negative when no piece is left, as in the first call after the ninth piece went in.
        if (i >= 0)
            hint(kRubbishHint)
                ->OneWayMove(m_rubbish.home(i), ViewScales::current().scaled(kBinTarget),
                             kRubbishHintRotation, kHintDelay, kHintScale, -1);
    } else if (m_tools.allDone() && m_binDone && !m_levelDone) {
        for (size_t k = 0; k < m_tidy.size(); ++k) {
            if (m_tidy[k]->isVisible()) continue;
            // The ring goes on the messy picture, because that is the one tidyAt tests the tap
            // against; the two places can differ by several units.
            hint(kTidyRing)->Round1Indi1(m_messy[k]->getPosition(), kHintDelay, -1);
            break;
        }
    }
    const int tool = m_tools.current();
    eng::Node* dirt = m_tools.firstDirtLeft(tool);
    if (!dirt) return;
    Hand_Indication* hand = hint(tool + 1);
    if (tool == 0) hand->HideHand();
    const Vec2 at = dirt->getPosition();
    // The hand sweeps 30 to each side of the dirt: for dirt at x = 424 it moves from 394 to 454.
    // The 30 is not scaled, so the sweep is equally wide at any view scale.
    hand->OneWayMove(at - Vec2(kHintSwing, 0), at + Vec2(kHintSwing, 0), kDirtHintRotation, kHintDelay,
                     kHintScale, -1);
}

void GirlRoomCleaning::resetSFX() {
    m_tools.resetSFX();
}
