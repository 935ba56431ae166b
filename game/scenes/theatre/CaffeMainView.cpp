/*
 * Runs the cafe level as one chain: rubbish, cleaning tools, two machines, served tray. A touch
 * goes to the first prop or helper that accepts it, and the helpers report back through callbacks
 * or return values that start the next step. Node tags hold the state of the middle part: a tap
 * sets a machine's tag and pushes a scene, and checkView later compares that tag with global done
 * flags to move on. The drink machine's tag goes 0, 33, 34, 1212, 35, 1213, and a tap on it is
 * answered at 33 and 1212 alone.
 */
#include "scenes/theatre/CaffeMainView.h"

#include <array>

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/ui/ProgressTimer.h"
#include "scenes/theatre/DrinkBackView.h"
#include "scenes/theatre/DrinkFrontView.h"
#include "scenes/theatre/PopcornMakingView.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_CaffeMain = nullptr;
Hand_Indication* hand_CaffeMain = nullptr;

namespace {

using eng::Vec2;

struct PieceRow {
    Vec2 home;
    const char* picture;  // null: the pattern's own, "UP_Cr_DustbinItm%d.png" with the piece's number
};
// The position in the table is the piece's index, and its picture number is that index plus one.
// The null rows at indexes 5 and 6 therefore draw UP_Cr_DustbinItm6.png and UP_Cr_DustbinItm7.png,
// so moving a null row changes its picture.
constexpr std::array<PieceRow, CaffeMainView::kPieces> kPieceRows = {{
    {{528, 84}, nullptr},
    {{897, 103}, "Rv_FloorDirt5.png"},
    {{306, 429}, "swimmingpool_dustbin_obj_16.png"},
    {{739, 347}, "UP_TCV_Garbage1.png"},
    {{298, 324}, "UP_MGV_DustObject13.png"},
    {{709, 124}, nullptr},
    {{401, 79}, nullptr},
    {{323, 140}, "UP_MGV_DustObject1.png"},
}};
static_assert(kPieceRows.size() == 8);

struct DirtRow {
    Vec2 place;
    const char* picture;  // null: the family's pattern with the dirt's number
};
// The number for a null picture counts within the family from 1: the first row becomes
// Rv_FloorDust1.png and the fifth Rv_FloorDust5.png.
constexpr std::array<DirtRow, 5> kFloorRows = {{{{758, 74}, nullptr},
                                                {{353, 46}, "Sv_FloorDust2.png"},
                                                {{512, 47}, "swimmingpool_floor_obj_3.png"},
                                                {{270, 109}, "UP_GymP_FlrDust1.png"},
                                                {{83, 109}, nullptr}}};
constexpr std::array<DirtRow, 3> kWallRows = {{{{623, 301}, "UP_Gv_InsideDirt6.png"},
                                               {{517, 439}, "UP_Gv_InsideDirt8.png"},
                                               {{209, 329}, "UP_Gv_InsideDirt5.png"}}};
constexpr std::array<DirtRow, 3> kWebRows = {
    {{{940, 735}, nullptr}, {{522, 739}, nullptr}, {{124, 735}, nullptr}}};
static_assert(kFloorRows.size() == 5 && kWallRows.size() == 3 && kWebRows.size() == 3);

constexpr Vec2 kTrayHome{146, 376};
constexpr Vec2 kCupInTray{80, 90};
constexpr Vec2 kGlassInTray{195, 90};
constexpr float kGlassScale = 0.8f;
constexpr Vec2 kJuiceInGlass{0, -2};
constexpr Vec2 kTrayCarry{0, 60};  // raw, from the finger
constexpr int kTrayCarriedZ = 30;
constexpr Vec2 kServingSpot{146, 535};
constexpr eng::Size kServingSquare{20, 20};
constexpr float kTrayShrink = 0.5f, kCustomerWaits = 0.5f, kCustomerLeaves = 3;
constexpr Vec2 kDrinkMachineAt{533, 488};
constexpr Vec2 kPopcornMachineAt{905, 444};
constexpr float kCustomerX = 132, kCustomerY = -60, kCustomerScale = 0.5f, kCustomerWalkIn = 1;

constexpr Vec2 kBinWaiting{-1500, 98};
constexpr Vec2 kBinIn{94, 98};
constexpr float kBinScale = 0.7f, kBinInAfter = 1.5f, kBinOutAfter = 1, kPanelAfter = 1;
constexpr int kBinFrontZ = 21;
constexpr BinCountdown::Numbers kRubbishNumbers = {
    .carryOffset = {0, 60},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToFinger,
    .carriedZ = 20,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = kBinIn,
    .binOut = {-1500, 94},
};
constexpr Vec2 kLandingStart{102, 115};
constexpr BinCountdown::JumpLanding kLanding = {
    .start = kLandingStart, .end = {102, 95}, .time = 0.8f, .height = 100, .turn = 720, .turnTime = 0.7f};
constexpr float kPieceBurstDelay = 0.1f;
constexpr float kDirtBurstDelay = 1;
constexpr float kMachineBurstDelay = 0.5f;
constexpr float kStarsDelay = 0.5f;

// The values index kToolRows and name the families given to m_tools, so the enum and the table
// must keep the same order.
enum Tool { kFloorTool = 0, kWallTool = 1, kWebTool = 2 };
// Rows stand in Tool order: floor, wall, web. The picture numbers run 2, 3, 4 and so are two ahead
// of the tool index. The floor tool's probe sits 140 below its picture, while the other two keep
// probe and picture on the same spot.
constexpr std::array<SidePanelTools::Tool, 3> kToolRows = {{
    {.button = {97, 208},
     .spriteOffset = {0, 0},
     .probeOffset = {0, -140},
     .clip = {"WaterClean.mp3", 3.38f, true},
     .picture = 2,
     .clipOverShowingOnly = true,
     .liftKeepsWindow = true},
    {.button = {92, 461},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 50},
     .clip = {"Mouth Spray.mp3", 8, true},
     .fountain = true,
     .stopsAllSounds = true,
     .picture = 3,
     .clipOverShowingOnly = true},
    {.button = {92, 384},
     .spriteOffset = {0, 50},
     .probeOffset = {0, 50},
     .clip = {"Web_Clean.mp3", 0.43f, true},
     .wiggles = true,
     .picture = 4,
     .clipOverShowingOnly = true,
     .liftKeepsWindow = true},
}};
constexpr SidePanelTools::Numbers kToolNumbers = {.side = SidePanelTools::Side::Left,
                                                  .panelPicture = "Rv_LeftPanel.png",
                                                  .panelAt = {93, 345},
                                                  .buttonPicture = "Rv_PanelTool%d.png",
                                                  .toolPicture = "Rv_UsedTool%d.png",
                                                  .panelZ = 30,
                                                  .panelStartsOut = true,
                                                  .toolZ = 30,
                                                  .later = SidePanelTools::Later::Shrunk,
                                                  .rubStep = 10,
                                                  .snapAt = 10,
                                                  .probeScale = {1, 1},
                                                  .probeZ = 0,
                                                  .fountainOn = kWallTool};

constexpr Vec2 kHandTarget{106, 94};
constexpr float kHintDelay = 1, kFirstHintDelay = 2, kHintScale = 0.5f;
constexpr float kRubHintDelay = 0.1f, kRubSwing = 30;
constexpr int kPieceHintRotation = 180, kFloorHintRotation = 180, kWallHintRotation = -25;
constexpr float kOpenBlinkDelay = 0.2f, kMachineBlinkDelay = 0.5f;
constexpr Vec2 kTrayWayFrom{144, 381}, kTrayWayTo{159, 522};
constexpr float kTrayWayDelay = 0.5f;

/// The pattern's picture with the number, unless the row names its own.
std::string pictureOf(const char* own, const char* pattern, int n) {
    return own ? std::string(own) : numberedName(pattern, n);
}

}  // namespace

eng::Ptr<eng::Scene> CaffeMainView::createScene() {
    return sceneWith(new CaffeMainView());
}

// The order matters: the panel exists before createPanel() hands it to m_tools, buildDirt() fills
// the dirt vectors before createPanel() registers them as families, and buildRubbish() places the
// pieces before the first hint asks for the home of piece 0.
bool CaffeMainView::init() {
    if (!SceneLayer::init()) return false;
    isTherterOpen = true;
    how_open = 1;
    isLevelClean = true;
    buildPanelAndHint();
    buildRoom();
    buildTray();
    buildRubbish();
    buildDirt();
    createPanel();
    m_tools.makeProbeAndFountain();
    m_rubbish.slideIn(kBinInAfter);
    m_hand->OneWayMove(m_rubbish.home(0), ViewScales::current().scaled(kHandTarget), kPieceHintRotation,
                       kFirstHintDelay, kHintScale, -1);
    schedule([this](float) { checkView(); }, "checkView");
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void CaffeMainView::buildPanelAndHint() {
    m_panel = addPanel(this, 110, {185, 719}, {320, 719});
    keepInGlobal(setting_CaffeMain, m_panel);
    m_hand = addHintLayer(100);
    keepInGlobal(hand_CaffeMain, m_hand);
}

void CaffeMainView::buildRoom() {
    const ViewScales s = ViewScales::current();
    const float width = eng::Director::getInstance()->getWinSize().width;
    createSprite(this, "UP_CCV_BG.png", windowCentre(), s.sx, s.sy, 0);
    auto customer = eng::SkeletonAnimation::createWithFile("Mom.json", "Mom.atlas", 1);
    // She waits one window width to the left of her place: with sx 1 and a width of 1024 that is
    // 132 - 1024 = -892. repaired() moves her to 132 and serve() moves her back by the same width.
    customer->setPosition({kCustomerX * s.sx - width, kCustomerY});
    customer->setScale(kCustomerScale);
    customer->setAnimation(0, "Idle", true);
    addChild(customer, 0);
    m_customer = customer.get();
    // Added after the customer at the same z order, so the table is drawn over her where they
    // overlap.
    createSprite(this, "UP_CCV_Table.png", windowCentre(), s.sx, s.sy, 0);
}

// Cup and glass are children of the tray, so they move, shrink and vanish with it; their places
// are in the tray picture's own units and take no view scale.
void CaffeMainView::buildTray() {
    const ViewScales s = ViewScales::current();
    m_tray = createSprite(this, "UP_DMV_Plate.png", s.scaled(kTrayHome), s.sx, s.sy, 0);
    m_cup = createSprite(m_tray, "UP_DMV_BlankCup.png", kCupInTray, 1, 1, 0);
    createSprite(m_tray, "UP_DJV_GlassBack.png", kGlassInTray, kGlassScale, kGlassScale, 0);
    eng::Sprite* front =
        createSprite(m_tray, "UP_DJV_GlassFront.png", kGlassInTray, kGlassScale, kGlassScale, 0);
    // UP_DMV_Juice3.png only gives the timer a sprite to start with: at 0 percent nothing shows,
    // and juiceFilled() swaps the texture for the chosen flavour when it fills the glass.
    auto juice = eng::ProgressTimer::create(eng::Sprite::create("UP_DMV_Juice3.png"));
    juice->setType(eng::ProgressTimer::Type::BAR);
    juice->setAnchorPoint({0, 0});
    juice->setPosition(kJuiceInGlass);
    // A change rate of {0, 1} with the midpoint at y 0 lets the bar vary in height alone, growing
    // from the bottom of the glass.
    juice->setBarChangeRate({0, 1});
    juice->setMidpoint({1, 0});
    juice->setPercentage(0);
    // Z order -1 under the front picture puts the juice behind the glass front but still over the
    // glass back, which was added to the tray earlier.
    front->addChild(juice, -1);
    m_juice = juice.get();
    m_servingSpot.add(kServingSpot, kServingSquare);

    m_drinkMachine = createSprite(this, "UP_CCV_DrinkMachine.png", s.scaled(kDrinkMachineAt), s.sx, s.sy, 0);
    // The popcorn machine gets no tag here; it stays closed to taps until the tap that pushes the
    // juice scene sets it to kMachineOpen.
    m_drinkMachine->setTag(kMachineShut);
    m_popcornMachine =
        createSprite(this, "UP_CCV_PopcornMachin.png", s.scaled(kPopcornMachineAt), s.sx, s.sy, 0);
}

void CaffeMainView::buildRubbish() {
    const ViewScales s = ViewScales::current();
    // Assigning replaces the whole counter, so it has to come before any piece or bin is added.
    m_rubbish = BinCountdown(kRubbishNumbers);
    for (size_t i = 0; i < kPieceRows.size(); ++i) {
        const PieceRow& row = kPieceRows[i];
        m_rubbish.addObject(
            createSprite(this, pictureOf(row.picture, "UP_Cr_DustbinItm%d.png", static_cast<int>(i) + 1),
                         s.scaled(row.home), s.sx, s.sy, 0));
    }
    m_rubbish.addBin(BinCountdown::buildStandardBin(this, kBinWaiting, kBinScale, kBinFrontZ, kPieces));
}

void CaffeMainView::buildDirt() {
    const ViewScales s = ViewScales::current();
    auto add = [&](std::vector<eng::Sprite*>& family, const DirtRow& row, const char* pattern) {
        // The number comes from the family's size before the push, so the first member gets 1
        // whatever the drawing order between families.
        const int n = static_cast<int>(family.size()) + 1;
        family.push_back(
            createSprite(this, pictureOf(row.picture, pattern, n), s.scaled(row.place), s.sx, s.sy, 0));
    };
    // Floor, wall and web by turns, then the last two floor dusts: the order they are drawn in.
    for (size_t k = 0; k < 3; ++k) {
        add(m_floorDust, kFloorRows[k], "Rv_FloorDust%d.png");
        add(m_wallDirt, kWallRows[k], "Rv_WallDirt%d.png");
        add(m_webs, kWebRows[k], "Rv_WebDirt%d.png");
    }
    for (size_t k = 3; k < kFloorRows.size(); ++k) add(m_floorDust, kFloorRows[k], "Rv_FloorDust%d.png");
}

// m_tools reports by tool and dirt index. Taking a tool sets the mode before asking for the hint,
// since setIndication() chooses its target by mode. Each family is registered under its tool's
// index, with dirt indexes following the vectors filled in buildDirt().
void CaffeMainView::createPanel() {
    m_tools.build(this, m_panel, kToolNumbers, kToolRows,
                  {.taken =
                       [this](int tool) {
                           m_mode = tool == kFloorTool  ? Mode::FloorTool
                                    : tool == kWallTool ? Mode::WallTool
                                                        : Mode::WebTool;
                           setIndication();
                       },
                   .vanished = [this](int tool, int dirt) { dirtCleared(tool, dirt); },
                   .finished = [this](int tool) { toolFinished(tool); },
                   .putDown = [this](int) { m_hand->HideHand(); }});
    m_tools.addFamily(kFloorTool, m_floorDust);
    m_tools.addFamily(kWallTool, m_wallDirt);
    m_tools.addFamily(kWebTool, m_webs);
}

// --- touches ---------------------------------------------------------------------------------

bool CaffeMainView::onTouchBegan(Vec2 p) {
    // One thing in hand at a time: a second finger is accepted and ignored while a tool, a piece
    // or the tray is held.
    if (m_tools.isHeld() || m_rubbish.carried() >= 0 || m_trayHeld) return true;
    // The tray can be lifted once juice and popcorn are both done and it has not been served;
    // appliedCount() turns nonzero with the serving, so a served tray cannot be taken again.
    const bool servable = isJuiceViewDone && isPopcornViewDone && m_servingSpot.appliedCount() == 0;
    if (servable && m_tray->getBoundingBox().containsPoint(p)) {
        m_mode = Mode::Tray;
        m_trayHeld = true;
        Tap_Sound();
        m_tray->setPosition(p);
        m_tray->setLocalZOrder(kTrayCarriedZ);
        m_hand->HideHand();
        return true;
    }
    const bool onDrinkMachine = m_drinkMachine->getBoundingBox().containsPoint(p);
    if (onDrinkMachine && !isJuiceViewDone && m_drinkMachine->getTag() == kMachineOpen) {
        Tap_Sound();
        m_hand->HideHand();
        // Set before the push: a second tap no longer matches kMachineOpen, and checkView() waits
        // for just this tag before it pays the repair.
        m_drinkMachine->setTag(kRepairPushed);
        eng::Director::getInstance()->pushScene(DrinkBackView::createScene());
        return true;
    }
    if (onDrinkMachine && !isJuiceViewDone && m_drinkMachine->getTag() == kRepaired) {
        Tap_Sound();
        m_hand->HideHand();
        m_drinkMachine->setTag(kJuicePushed);
        // Opened here and not in juiceFilled(), so the popcorn machine already answers when the
        // child comes back to the cafe.
        m_popcornMachine->setTag(kMachineOpen);
        pushForScene("DrinkFrontView", &DrinkFrontView::createScene);
        return true;
    }
    if (m_popcornMachine->getBoundingBox().containsPoint(p) && !isPopcornViewDone &&
        m_popcornMachine->getTag() == kMachineOpen) {
        Tap_Sound();
        m_hand->HideHand();
        m_popcornMachine->setTag(kRepairPushed);
        pushForScene("PopcornMakingView", &PopcornMakingView::createScene);
        return true;
    }
    if (m_tools.take(p)) return true;
    if (m_rubbish.pick(p) < 0) return true;
    m_mode = Mode::Piece;
    m_hand->HideHand();
    Tap_Sound();
    return true;
}

void CaffeMainView::onTouchMoved(Vec2 p) {
    if (m_tools.isHeld()) {
        m_tools.move(p);
        return;
    }
    if (m_trayHeld) {
        m_panel->Hide_Panal();
        m_tray->setPosition(p + kTrayCarry);
        // A hit ends the drag inside the move itself: serve() clears m_trayHeld, and the later
        // lift finds no tray to send home.
        if (m_servingSpot.apply(m_tray->getBoundingBox()) >= 0) serve();
        return;
    }
    if (m_rubbish.carried() < 0) return;
    m_panel->Hide_Panal();
    m_rubbish.carry(p);
    if (m_rubbish.isOverBin()) pieceBinned();
}

void CaffeMainView::onTouchEnded(Vec2) {
    if (m_tools.isHeld()) {
        m_tools.release();
        return;
    }
    if (m_trayHeld) {
        m_trayHeld = false;
        m_panel->Show_Panal();
        m_tray->setPosition(ViewScales::current().scaled(kTrayHome));
        showTrayWay();
        return;
    }
    if (m_rubbish.carried() < 0) return;
    m_panel->Show_Panal();
    m_rubbish.sendHome();
    m_hand->HideHand();
    setIndication();
}

void CaffeMainView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the cleaning ----------------------------------------------------------------------------

void CaffeMainView::pieceBinned() {
    const int i = m_rubbish.bin();
    m_panel->Show_Panal();
    eng::AudioEngine::getInstance()->playEffect("seed put in aquarium.mp3");
    m_rubbish.jumpIn(i, kLanding);
    m_panel->Particle1(ViewScales::current().scaled(kLandingStart), kPieceBurstDelay, false, how_many_coin);
    setIndication();
    // The count is reached at the eighth piece; before that only the burst and the next hint
    // follow. Then the bin leaves and the panel arrives, both after 1 s.
    if (m_rubbish.counted() < kPieces) return;
    m_binDone = true;
    appriciation();
    m_rubbish.slideOut(kBinOutAfter);
    after(kPanelAfter, [this] { panelIn(); });
}

void CaffeMainView::dirtCleared(int tool, int dirt) {
    m_panel->Particle1(m_tools.family(tool).dirt(dirt)->getPosition(), kDirtBurstDelay, false, how_many_coin);
    m_hand->HideHand();
    setIndication();
}

void CaffeMainView::toolFinished(int) {
    m_hand->HideHand();
    // checkView() runs first so that, when floor and wall are now both done, the web tool is
    // already shown when the panel slides back in.
    checkView();
    panelIn();
    m_panel->Show_Panal();
}

// --- named members ---------------------------------------------------------------------------

void CaffeMainView::panelIn() {
    // Both parts of the cleaning must be over before the drink machine opens; until then the call
    // just brings the tool panel back.
    if (!m_binDone || !m_tools.allDone()) {
        m_tools.panelIn();
        return;
    }
    // Keeps a later call from pulling a machine that is further along the chain, say at kRepaired,
    // back to kMachineOpen.
    if (m_drinkMachine->getTag() != kMachineShut) return;
    m_drinkMachine->setTag(kMachineOpen);
    m_hand->Blink(m_drinkMachine->getPosition(), 0, kOpenBlinkDelay, kHintScale, -1);
}

void CaffeMainView::checkView() {
    if (!m_webToolShown && m_tools.isDone(kFloorTool) && m_tools.isDone(kWallTool)) {
        m_webToolShown = true;
        m_tools.showLaterTools();
    }
    // The cup's tag works as a latch for the popcorn: popcornMade() sets it, so the done flag is
    // acted on once.
    if (isPopcornViewDone && m_cup->getTag() != kCupWithPopcorn) popcornMade();
    // Each step runs once, on the first frame after its close-up's pop: the juice scene's pop
    // must not pay the repair a second time.
    if (isJuiceRepairViewDone && m_drinkMachine->getTag() == kRepairPushed)
        repaired();
    else if (isJuiceViewDone && m_drinkMachine->getTag() == kJuicePushed)
        juiceFilled();
}

void CaffeMainView::setIndication() {
    const ViewScales s = ViewScales::current();
    // A piece's hint runs from the first one left to the bin; a tool's hint swings across the
    // first dirt left. In the modes None and Tray no hint comes from here.
    if (m_mode == Mode::Piece) {
        const int i = m_rubbish.firstLeft();
        if (i < 0) return;
        m_hand->HideHand();
        m_hand->OneWayMove(m_rubbish.object(i)->getPosition(), s.scaled(kHandTarget), kPieceHintRotation,
                           kHintDelay, kHintScale, -1);
        return;
    }
    if (m_mode != Mode::FloorTool && m_mode != Mode::WallTool && m_mode != Mode::WebTool) return;
    const int tool = m_mode == Mode::FloorTool ? kFloorTool : m_mode == Mode::WallTool ? kWallTool : kWebTool;
    eng::Node* dirt = m_tools.firstDirtLeft(tool);
    if (!dirt) return;
    const Vec2 at = dirt->getPosition();
    // The hand rubs 30 units to each side: dirt at x 200 gives a path from 170 to 230. The web
    // tool shares the wall's rotation.
    m_hand->OneWayMove(at - Vec2(kRubSwing, 0), at + Vec2(kRubSwing, 0),
                       tool == kFloorTool ? kFloorHintRotation : kWallHintRotation, kRubHintDelay, kHintScale,
                       -1);
}

void CaffeMainView::ViewComplete() {
    m_panel->OpenSetting_Pannal();
    m_hand->Particle(windowCentre(), kStarsDelay, true);
}

// --- the machines and the customer -----------------------------------------------------------

void CaffeMainView::repaired() {
    const ViewScales s = ViewScales::current();
    // Moves the tag on from kRepairPushed, so checkView() does not pay again next frame and the
    // next tap leads to the juice scene.
    m_drinkMachine->setTag(kRepaired);
    m_panel->Particle1(m_drinkMachine->getPosition(), kMachineBurstDelay, false, how_many_coin);
    m_customer->runAction(eng::MoveTo::create(kCustomerWalkIn, {kCustomerX * s.sx, kCustomerY}));
    m_hand->HideHand();
    m_hand->Blink(m_drinkMachine->getPosition(), 0, kMachineBlinkDelay, kHintScale, -1);
}

void CaffeMainView::juiceFilled() {
    // No tap branch matches kJuiceDone, so the drink machine is finished for this level.
    m_drinkMachine->setTag(kJuiceDone);
    m_juice->setPercentage(100);
    m_juice->getSprite()->setTexture(numberedName("UP_DMV_Juice%d.png", WhichJuiceFlavor));
    m_panel->Particle1(m_drinkMachine->getPosition(), kMachineBurstDelay, false, how_many_coin);
    m_hand->HideHand();
    m_hand->Blink(m_popcornMachine->getPosition(), 0, kMachineBlinkDelay, kHintScale, -1);
}

void CaffeMainView::popcornMade() {
    m_cup->setTag(kCupWithPopcorn);
    m_cup->setTexture("UP_PMV_DonePopcorn.png");
    m_hand->HideHand();
    showTrayWay();
}

void CaffeMainView::showTrayWay() {
    const ViewScales s = ViewScales::current();
    m_hand->HideHand();
    m_hand->OneWayMove(s.scaled(kTrayWayFrom), s.scaled(kTrayWayTo), 0, kTrayWayDelay, kHintScale, -1);
}

void CaffeMainView::serve() {
    const float width = eng::Director::getInstance()->getWinSize().width;
    // Cleared here because the finger is still down; the lift that follows would otherwise put the
    // tray back home and show the way again.
    m_trayHeld = false;
    m_panel->Show_Panal();
    m_hand->HideHand();
    m_tray->runAction(eng::ScaleTo::create(kTrayShrink, 0));
    // Her wait equals the tray's shrinking time, so she sets off as the tray is gone. With 0.5 s
    // of waiting and 3 s of walking, ViewComplete() runs 3.5 s after the serving.
    m_customer->runAction(eng::Sequence::create({eng::DelayTime::create(kCustomerWaits),
                                                 eng::MoveBy::create(kCustomerLeaves, {-width, 0}),
                                                 eng::CallFunc::create([this] { ViewComplete(); })}));
}
