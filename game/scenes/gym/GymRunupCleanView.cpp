/*
 * Runs one cleaning area of the gym: a table of pictures, places and tools goes to the base class,
 * and the machine's repair popup is played out here. A touch in the popup goes through
 * pickInPopup, moveInPopup and dropInPopup, linked by the mode number 1 to 4 of the item in hand.
 * Item opacity holds the order of the steps: an item can be picked only at 255, and each finished
 * step unlocks what the next one needs. Moves drag an invisible-purpose probe whose box is tested
 * against fillers and parts, and the RubOut handlers or a box contact end the step.
 */
#include "scenes/gym/GymRunupCleanView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

// The base class reaches the panel and the hints through kTable, which carries the addresses of
// both globals; nothing here assigns them directly.
setting_panel* setting_GymRunup = nullptr;
Hand_Indication* hand_GymRunup[15] = {};

namespace {

using eng::Vec2;

constexpr std::array<Vec2, 8> kRubbish = {
    {{844, 350}, {463, 211}, {177, 185}, {549, 362}, {174, 357}, {974, 224}, {28, 351}, {625, 272}}};
// Same order and length as kRubbish, each shadow a few units off its piece: the piece at (844,
// 350) has its shadow at (848, 351).
constexpr std::array<Vec2, 8> kShadows = {
    {{848, 351}, {469, 212}, {194, 185}, {561, 358}, {178, 356}, {978, 224}, {33, 351}, {626, 271}}};
constexpr std::array<Vec2, 5> kSponge = {{{54, 438}, {52, 546}, {983, 612}, {994, 454}, {51, 659}}};
constexpr std::array<Vec2, 4> kTowel = {{{333, 95}, {693, 93}, {377, 482}, {659, 481}}};
constexpr std::array<Vec2, 4> kHand = {{{706, 605}, {321, 614}, {784, 291}, {260, 396}}};
constexpr std::array<Vec2, 6> kFloor = {
    {{876, 274}, {504, 257}, {747, 497}, {244, 157}, {601, 317}, {117, 307}}};
constexpr std::array<Vec2, 10> kDust = {{{527, 261},
                                         {175, 257},
                                         {545, 197},
                                         {71, 189},
                                         {696, 335},
                                         {66, 113},
                                         {898, 200},
                                         {0, 263},
                                         {339, 258},
                                         {968, 338}}};
// 5 + 4 + 4 + 6 + 10 = 29. Adding or removing a place in one of the five tables stops the build
// until this total is changed too.
static_assert(kSponge.size() + kTowel.size() + kHand.size() + kFloor.size() + kDust.size() == 29);
constexpr std::array<GymCleanView::Dirt, 5> kDirt = {{
    {"UP_GymV_SpongD%d.png", kSponge, 0},
    {"UP_GymV_TowelD%d.png", kTowel, 0},
    {"UP_GymV_HandD%d.png", kHand, 0},
    {"UP_GymV_FloorD%d.png", kFloor, 1},
    {"UP_GymV_FlrDust%d.png", kDust, 2},
}};
constexpr std::array<Vec2, 5> kIconPlaces = {{{46, 62}, {46, 69}, {44, 60}, {56, 73}, {53, 69}}};
using Tool = GymCleanView::Tool;
// The offsets differ with the tool: the first three rows have the probe at +80 and the picture at
// +60, while the broom and the water cleaner have them at -240 and -110, on the other side of the
// finger.
constexpr std::array<Tool, 5> kTools = {{
    {.inHand = "KC_Green_Dirt.png",
     .probeOffset = {0, 80},
     .toolOffset = {0, 60},
     .step = 3,
     .sound = {"Spray.mp3", 1.2f, true},
     .mist = "fountain.plist",
     .mistAt = {60, 128}},
    {.inHand = "KC_Wall_spray.png",
     .probeOffset = {0, 80},
     .toolOffset = {0, 60},
     .step = 3,
     .sound = {"Spray.mp3", 1.2f, true},
     .mist = "fountain.plist",
     .mistAt = {95, 154}},
    {.inHand = "KC_Use_dust_tool.png",
     .probeOffset = {0, 80},
     .toolOffset = {0, 60},
     .step = 3,
     .sound = {"Web_Clean.mp3", 0.42f, true},
     .dust = GymCleanView::Dust::AtProbe},
    {.inHand = "KC_Use_broom.png",
     .probeOffset = {0, -240},
     .toolOffset = {0, -110},
     .step = 3,
     .sound = {"Web_Clean.mp3", 0.42f, true},
     .dust = GymCleanView::Dust::AtProbe},
    {.inHand = "KC_Water_cleaner.png",
     .probeOffset = {0, -240},
     .toolOffset = {0, -110},
     .step = 3,
     .sound = {"sponge.mp3", 2.0f, true},
     .hint = GymCleanView::Hint::Hand,
     .hintSwing = 20,
     .hintScale = 0.35f},
}};

// The popup.
struct Item {
    // Number of the picture and index into m_items. Item n must stand in row n - 1, because
    // dropInPopup finds the home place by row and not by this number.
    int n;
    Vec2 at;
};
// Items 2 and 5 work as a pair, 18 units apart at the same height: item 2 is tested for the touch,
// item 5 is hidden while tool 2 is in hand.
constexpr std::array<Item, 5> kItems = {
    {{1, {933, 608}}, {2, {928, 292}}, {3, {928, 449}}, {4, {936, 176}}, {5, {910, 292}}}};
// Crack n is at index n - 1, and filler n uses the same place.
constexpr std::array<Vec2, 3> kCracks = {{{581, 226}, {328, 288}, {445, 334}}};
constexpr Vec2 kTopAt{428, 687}, kPartAt{423, 154};
// Opacity of an item whose turn has not come or is over. It also locks the item, since pickInPopup
// asks for exactly 255.
constexpr uint8_t kWaiting = 150;
constexpr int kDoneTag = 20, kFilledTag = 10;
// Higher than the z values 0 to 2 given to the pictures in createLayerRepair, so a carried part
// stays in front of them.
constexpr int kInHandZ = 20;
// Offsets from the finger in design units. At scale 1 a finger at (500, 300) shows tool 1 at (500,
// 360) but rubs at (410, 330); the other steps have their probe straight above, at (500, 330).
constexpr Vec2 kItemAboveFinger{0, 60}, kFillProbe{-90, 30}, kProbeAboveFinger{0, 30};
// The fillers start at opacity 0 and rise. popupIndication counts exactly 255 as filled, so a
// different risenOpacity would keep the hint on cracks that are finished.
constexpr RubOut::Numbers kFillNumbers{.step = 3, .threshold = 250, .rises = true, .risenOpacity = 255};
constexpr RubOut::Numbers kClearFillerNumbers{.step = 3, .threshold = 49};
constexpr RubOut::Numbers kClearPartNumbers{.step = 3, .threshold = 201, .rises = true, .risenOpacity = 255};
constexpr SoundWindow::Numbers kRubSound{"sponge rub.mp3", 1.29f, true};
constexpr float kBurstDelay = 0.5f;
constexpr float kCloseAfter = 1;
constexpr float kHintDelay = 0.5f, kSwingScale = 0.5f, kArrowScale = 0.3f, kSwing = 10;

// The table and the arrays it names have static lifetime, so they outlive every scene built from
// them.
constexpr GymCleanView::Table kTable = {
    .machine = "UP_MainMachine.png",
    .machineAt = {512, 384},
    .machineBlinkDy = -60,
    .coinAt = {215, 724},
    .barAt = {350, 724},
    .panelGlobal = &setting_GymRunup,
    .hintGlobals = hand_GymRunup,
    .rubbish = "UP_TCV_Garbage%d.png",
    .shadow = "UP_TCV_GarbageS%d.png",
    .rubbishHomes = kRubbish,
    .shadowPlaces = kShadows,
    .binBurstDelay = 0.1f,
    .icon = "KC_ToolObj_%d.png",
    .iconPlaces = kIconPlaces,
    .iconScale = 0.7f,
    .dirt = kDirt,
    .tools = kTools,
    .probeScale = 1.5f,
};

}  // namespace

eng::Ptr<eng::Scene> GymRunupCleanView::createScene() {
    return sceneWith(new GymRunupCleanView());
}

GymRunupCleanView::GymRunupCleanView() : GymCleanView(kTable) {}

// Builds the whole popup in its starting state: item 1 unlocked, the other items waiting, the
// fillers and the finished part at opacity 0, and the fitted part, the top part and the tools for
// the hand hidden. The later steps only change opacity, visibility and position of these sprites.
void GymRunupCleanView::createLayerRepair() {
    m_popup = makePopupLayer();
    auto add = [this](const std::string& picture, Vec2 at, int z = 0) {
        return addToPopup(m_popup, picture, at, z);
    };
    add("UP_GRV_MAchinShdw.png", {402, 338});
    add("UP_GRV_MachinBroken1.png", {425, 397});
    for (const Item& it : kItems) {
        eng::Sprite* sprite = add(numberedName("UP_GRV_ZTool%d.png", it.n), it.at);
        sprite->setOpacity(it.n == 1 ? 255 : kWaiting);
        m_items[static_cast<size_t>(it.n)] = sprite;
    }
    // Local because only the fill handler needs the cracks later; it takes its own copy of the
    // pointers. Index 0 stays empty so that the index equals the crack's number.
    std::array<eng::Sprite*, 4> cracks{};
    for (int n = 3; n >= 1; --n) {
        cracks[static_cast<size_t>(n)] =
            add(numberedName("UP_GRV_ZCrack%d.png", n), kCracks[static_cast<size_t>(n - 1)]);
        eng::Sprite* filler = add(numberedName("UP_GRV_Ztube%d.png", n), kCracks[static_cast<size_t>(n - 1)]);
        filler->setOpacity(0);
        m_fillers[static_cast<size_t>(n)] = filler;
    }
    add("UP_GRV_ShdowPart.png", kTopAt);
    m_topPart = add("UP_GRV_PartSet.png", kTopAt);
    m_topPart->setVisible(false);
    for (int n = 1; n <= 2; ++n) {
        eng::Sprite* tool = add(numberedName("UP_GRV_ZUseTool%d.png", n), {}, n);
        tool->setPosition(kParkedPosition);
        tool->setVisible(false);
        m_toolsInHand[static_cast<size_t>(n)] = tool;
    }
    // Two looks of one part at one place. The fitted one appears in partFitted; the finished one
    // rises over it from opacity 0 while tool 2 rubs, and then replaces it.
    m_fittedPart = add("UP_GRV_ZUseTool3.png", kPartAt, 1);
    m_fittedPart->setVisible(false);
    m_finishedPart = add("UP_GRV_ZUseTool4.png", kPartAt, 1);
    m_finishedPart->setOpacity(0);
    m_probe = makePopupProbe(m_popup);

    // The assignments come before add and setHandlers, because assigning a new object replaces
    // whatever the member held.
    m_rubSound = SoundWindow(this, kRubSound);
    m_fill = RubOut(kFillNumbers);
    m_clearFillers = RubOut(kClearFillerNumbers);
    m_clearPart = RubOut(kClearPartNumbers);
    // The order of adding fixes the index the handlers get: filler 1 is added first and reported
    // as 0, hence the d + 1 below.
    for (int n = 1; n <= 3; ++n) {
        m_fill.add(m_fillers[static_cast<size_t>(n)], cracks[static_cast<size_t>(n)]);
        m_clearFillers.add(m_fillers[static_cast<size_t>(n)]);
    }
    m_clearPart.add(m_finishedPart);
    m_fill.setHandlers({.rubbed = [this](int) { m_rubSound.play(); },
                        .vanished =
                            [this, cracks](int d) {
                                // With d = 1 this is filler 2, and crack 2 is hidden under it. The
                                // array of cracks is captured by value, since the local one is
                                // gone when this runs.
                                eng::Sprite* filler = m_fillers[static_cast<size_t>(d + 1)];
                                cracks[static_cast<size_t>(d + 1)]->setOpacity(0);
                                filler->setTag(kFilledTag);
                                hint(1)->HideHand();
                                panel()->Particle1(filler->getPosition(), kBurstDelay, false, how_many_coin);
                                setIndication();
                            },
                        .finished = [this] { filled(); }});
    m_clearFillers.setHandlers({.rubbed = [this](int) { m_rubSound.play(); },
                                .vanished =
                                    [this](int d) {
                                        eng::Sprite* filler = m_fillers[static_cast<size_t>(d + 1)];
                                        filler->setTag(kDoneTag);
                                        clearedOne(filler);
                                    }});
    m_clearPart.setHandlers({.rubbed = [this](int) { m_rubSound.play(); },
                             .vanished =
                                 [this](int) {
                                     m_fittedPart->setVisible(false);
                                     m_finishedPart->setTag(kDoneTag);
                                     clearedOne(m_finishedPart);
                                 }});
}

void GymRunupCleanView::OpenLayerRepair() {
    openPopup(m_popup);
}

// Picks the first of items 1 to 4 that is unlocked, visible and under the finger, and starts its
// step by setting the mode to its number. Returns false, with nothing changed, when no item
// matches or a drag is already running.
bool GymRunupCleanView::pickInPopup(Vec2 p) {
    if (dragging()) return false;
    const Vec2 q = inPopup(m_popup, p);
    int picked = 0;
    for (int n = 1; n <= 4 && picked == 0; ++n) {
        eng::Sprite* it = item(n);
        if (it->getOpacity() != 255 || !it->isVisible() || !it->getBoundingBox().containsPoint(q)) continue;
        // Item 3 keeps opacity 255 after it has been fitted, so opacity alone would not rule it
        // out; being hidden and carrying this tag does.
        if (n >= 3 && it->getTag() == kDoneTag) continue;
        picked = n;
    }
    if (picked == 0) return false;
    // Items 1 and 2 hand a tool to the finger; items 3 and 4 are carried themselves.
    static constexpr std::array<int, 5> kModes = {0, 1, 2, 3, 4};
    setMode(kModes[static_cast<size_t>(picked)]);
    if (picked == 1) {
        m_toolsInHand[1]->setPosition(q);
        m_toolsInHand[1]->setVisible(true);
        item(1)->setVisible(false);
    } else if (picked == 2) {
        m_toolsInHand[2]->setPosition(q);
        m_toolsInHand[2]->setVisible(true);
        // Item 5 is hidden, not the touched item 2, and dropInPopup and clearedOne bring item 5
        // back accordingly.
        item(5)->setVisible(false);
    } else {
        item(picked)->setPosition(q);
        item(picked)->setLocalZOrder(kInHandZ);
    }
    Tap_Sound();
    setDragging(true);
    m_probe->setPosition(q);
    setIndication();
    return true;
}

// The mode set at the pick decides what the move does: 1 and 2 rub with a tool, 3 and 4 carry a
// part towards its target.
void GymRunupCleanView::moveInPopup(Vec2 p) {
    const Vec2 q = inPopup(m_popup, p);
    switch (mode()) {
        case 1:
            fillMove(q);
            break;
        case 2:
            rubClearMove(q);
            break;
        case 3:
            fitMove(q, m_fittedPart, 3);
            break;
        case 4:
            fitMove(q, m_topPart, 4);
            break;
        default:
            break;
    }
}

// The probe, not the finger or the tool's picture, does the rubbing, so it must be moved before
// its box is passed on.
void GymRunupCleanView::fillMove(Vec2 q) {
    const ViewScales s = ViewScales::current();
    m_toolsInHand[1]->setPosition(q + s.scaled(kItemAboveFinger));
    m_probe->setPosition(q + s.scaled(kFillProbe));
    m_fill.rub(m_probe->getBoundingBox());
}

// Ends step 1 once all the fillers have risen: tool 1 goes back to the panel locked, and item 3 is
// unlocked for step 2.
void GymRunupCleanView::filled() {
    setDragging(false);
    hint(1)->HideHand();
    panel()->Show_Panal();
    m_rubSound.stop();
    m_toolsInHand[1]->setVisible(false);
    item(1)->setVisible(true);
    item(1)->setOpacity(kWaiting);
    parkProbe();
    item(3)->setOpacity(255);
}

// Carries item 3 or 4 and ends its step at the first contact between the probe's box and the
// target's box; the part need not be let go, nor placed exactly.
void GymRunupCleanView::fitMove(Vec2 q, eng::Sprite* target, int step) {
    const ViewScales s = ViewScales::current();
    item(step)->setPosition(q + s.scaled(kItemAboveFinger));
    m_probe->setPosition(q + s.scaled(kProbeAboveFinger));
    // The target's box counts while it is still hidden.
    if (!m_probe->getBoundingBox().intersectsRect(target->getBoundingBox())) return;
    if (step == 3)
        partFitted();
    else
        topPartOn();
}

// Ends step 2. The carried item disappears and the part fixed to the machine shows in its place.
// Items 2 and 5 are unlocked together, since one takes the touch and the other is the one hidden
// during use.
void GymRunupCleanView::partFitted() {
    setDragging(false);
    eng::AudioEngine::getInstance()->playEffect("cooking drop.mp3");
    m_rubSound.stop();
    item(3)->setVisible(false);
    item(3)->setTag(kDoneTag);
    hint(1)->HideArrow();
    m_fittedPart->setVisible(true);
    panel()->Show_Panal();
    item(5)->setOpacity(255);
    item(2)->setOpacity(255);
    panel()->Particle1(m_fittedPart->getPosition(), kBurstDelay, false, how_many_coin);
    parkProbe();
}

// One tool serves two RubOut objects: the fillers fade away while the finished part rises. They
// may be done in any order, as clearedOne counts both alike.
void GymRunupCleanView::rubClearMove(Vec2 q) {
    const ViewScales s = ViewScales::current();
    m_toolsInHand[2]->setPosition(q + s.scaled(kItemAboveFinger));
    m_probe->setPosition(q + s.scaled(kProbeAboveFinger));
    m_clearFillers.rub(m_probe->getBoundingBox());
    // The rub above may have cleared the fourth and last target, which ends the drag and parks the
    // probe; the part must not be rubbed after that.
    if (dragging()) m_clearPart.rub(m_probe->getBoundingBox());
}

// Called for each filler cleared and for the finished part. The first three calls only reward and
// renew the hint; the fourth closes the step.
void GymRunupCleanView::clearedOne(eng::Node* at) {
    panel()->Particle1(at->getPosition(), kBurstDelay, false, how_many_coin);
    hint(1)->HideHand();
    setIndication();
    // Three fillers and one part make 4.
    if (++m_cleared < 4) return;
    setDragging(false);
    panel()->Show_Panal();
    hint(1)->HideHand();
    hint(1)->HideArrow();
    m_rubSound.stop();
    m_toolsInHand[2]->setVisible(false);
    parkProbe();
    for (int n : {2, 5}) {
        item(n)->setVisible(true);
        item(n)->setOpacity(kWaiting);
    }
    item(4)->setOpacity(255);
}

// Ends the last step: the top part shows on the machine, item 4 is locked, and the popup closes
// after kCloseAfter, 1 s, so the whole machine can be seen first.
void GymRunupCleanView::topPartOn() {
    setDragging(false);
    hint(1)->HideArrow();
    panel()->Show_Panal();
    eng::AudioEngine::getInstance()->playEffect("cooking drop.mp3");
    m_rubSound.stop();
    item(4)->setVisible(false);
    item(4)->setTag(kDoneTag);
    item(4)->setOpacity(kWaiting);
    m_finishedPart->setVisible(true);
    m_topPart->setVisible(true);
    parkProbe();
    after(kCloseAfter, [this] { CloseLayerRepair(); });
}

// Puts away whatever was in hand when the finger lifts before the step is done. Rubbing progress
// is kept, since no opacity of a filler or part is touched here, and the same item can be picked
// again.
void GymRunupCleanView::dropInPopup() {
    switch (mode()) {
        case 1:
            hint(1)->HideHand();
            m_toolsInHand[1]->setVisible(false);
            parkProbe();
            item(1)->setVisible(true);
            break;
        case 2:
            hint(1)->HideHand();
            parkProbe();
            item(5)->setVisible(true);
            m_toolsInHand[2]->setVisible(false);
            break;
        case 3:
        case 4: {
            hint(1)->HideArrow();
            eng::Sprite* it = item(mode());
            it->setVisible(true);
            // Mode 3 reads row 2, the home of item 3 at (928, 449). The z goes back to 0 because
            // the pick raised it to kInHandZ.
            it->setPosition(ViewScales::current().scaled(kItems[static_cast<size_t>(mode() - 1)].at));
            it->setLocalZOrder(0);
            parkProbe();
            break;
        }
        default:
            break;
    }
}

void GymRunupCleanView::parkProbe() {
    m_probe->setPosition(kParkedPosition);
}

// Shows the hint for the current mode: a hand swinging 10 units to each side of the first crack or
// filler still to be rubbed, or an arrow at the place where the carried part belongs.
void GymRunupCleanView::popupIndication() {
    const ViewScales s = ViewScales::current();
    const Vec2 swing = s.scaled(kSwing, 0);
    if (mode() == 1 || mode() == 2) {
        for (int n = 1; n <= 3; ++n) {
            eng::Sprite* filler = m_fillers[static_cast<size_t>(n)];
            // Finished means 255 while filling but 0 while clearing, so one loop serves both
            // modes. When all three are finished, no hand is shown.
            if (filler->getOpacity() == (mode() == 1 ? 255 : 0)) continue;
            const Vec2 at = filler->getPosition();
            hint(1)->HideHand();
            hint(1)->TowWayMove(at - swing, at + swing, 0, kHintDelay, kSwingScale, -1);
            return;
        }
        return;
    }
    eng::Sprite* target = mode() == 3 ? m_fittedPart : m_topPart;
    // A visible target means the part is already in place and needs no arrow.
    if (target->isVisible()) return;
    if (mode() == 3)
        hint(1)->HideArrow();
    else
        hint(1)->HideHand();
    hint(1)->ArrowHint(target->getPosition(), 0, kHintDelay, kArrowScale, -1);
}

void GymRunupCleanView::CloseLayerRepair() {
    closePopup(m_popup, "UP_MainMachineDone.png");
}
