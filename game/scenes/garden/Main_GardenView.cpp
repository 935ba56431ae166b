/*
 * Drives the garden as a chain of gates: the last litter binned unlocks the benches, both repairs
 * unlock the pot, and the pot's tap slides in the can for the plants. A touch goes to an open
 * popup first, then to bench, pot, can and litter in that order, and the first taker ends the
 * search. m_step and m_dragging carry what the finger holds from the start of a touch to its end.
 * BinCountdown and WaterGrowth keep the state of the pieces and plants, and the methods here
 * answer their results with hints, sounds, praise and the next gate.
 */
#include "scenes/garden/Main_GardenView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/garden/BenchPopup.h"
#include "scenes/garden/GardenView_New.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_BigGarden = nullptr;
// buildPanelAndHints fills this from entry 1, so hint(n) needs n from 1 to kHintLayers. Both bench
// popups receive the same array.
Hand_Indication* hand_BigGarden[15] = {};

namespace {

using eng::Vec2;

constexpr int kHintLayers = 9;
constexpr int kPopupZ = 99, kToolPanelZ = 10;

struct Picture {
    const char* file;
    Vec2 at;
};
constexpr Vec2 kLeftBenchAt{425, 532}, kRightBenchAt{735, 532}, kPotAt{58, 382};
// The garden's pictures all get z 0, so their overlap follows the order of creation. These two go
// in before the pot and kAfterPot goes in after it, which is why the tables are separate.
constexpr Picture kBeforePot[] = {
    {"UP_MGV_PShadow.png", {65, 348}},
    {"UP_MGV_SidePort.png", {944, 431}},
};
constexpr Picture kAfterPot[] = {
    {"UP_MGV_Port1.png", {1001, 279}},
    {"UP_MGV_Port2.png", {981, 185}},
};

struct PlantRow {
    const char* shadow;
    Vec2 shadowAt;
    const char* plant;
    Vec2 at;
    int limit;
    const char* grown;
    std::array<WaterGrowth::Stage, 3> stages;
    // How many of the three stages are real. The first plant has 2, so buildGarden passes a span
    // of 2 and the blank third entry stays out of WaterGrowth; the third plant has 0, so its span
    // is empty and no picture comes between its first and its grown one.
    int stageCount;
};
constexpr std::array<PlantRow, Main_GardenView::kPlants> kPlantRows = {{
    {"UP_MGV_FlW1Shadow.png",
     {188, 457},
     "UP_MGV_FlW1Anim1.png",
     {187, 512},
     100,
     "UP_MGV_FlW1Anim4.png",
     {{{35, "UP_MGV_FlW1Anim2.png"}, {70, "UP_MGV_FlW1Anim3.png"}}},
     2},
    {"UP_MGV_FlW2shadow.png",
     {581, 468},
     "UP_MGV_FlW2Anim1.png",
     {580, 520},
     100,
     "UP_MGV_FlW2Anim5.png",
     {{{40, "UP_MGV_FlW2Anim2.png"}, {60, "UP_MGV_FlW2Anim3.png"}, {80, "UP_MGV_FlW2Anim4.png"}}},
     3},
    {"UP_MGV_FlW3Shadow.png",
     {268, 467},
     "UP_MGV_FlW3Anim1.png",
     {267, 500},
     50,
     "UP_MGV_FlW3Anim2.png",
     {},
     0},
}};
constexpr Picture kFourthPlant{"UP_MGV_FlW4Anim2.png", {977, 438}};

constexpr std::array<Vec2, Main_GardenView::kLitter> kLitterAt = {{
    {561, 126}, {130, 274}, {466, 447}, {884, 416}, {674, 423}, {793, 343}, {701, 183},
    {365, 200}, {273, 352}, {397, 353}, {530, 304}, {657, 275}, {263, 253}, {789, 263},
    {311, 440}, {486, 209}, {532, 392}, {894, 194}, {81, 388},
}};
// The table takes its size from kLitter, so a larger kLitter alone would leave default positions
// at its end and ask for pictures past number 19. This stops the build instead.
static_assert(kLitterAt.size() == 19);

// Start and rest share y 115, so the bin slides in level over 1637 design units. kBinStart is also
// its way out, so it leaves where it came from.
constexpr Vec2 kBinStart{-1500, 115}, kBinIn{137, 115}, kBinMouth{135, 172};
constexpr BinCountdown::Numbers kLitterNumbers = {
    .carryOffset = {0, 60},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToFinger,
    .carriedZ = 20,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = kBinIn,
    .binOut = kBinStart,
    .idleOnly = true,
};
// The jump begins at the mouth and ends 17 units lower (172 to 155). The turn takes 0.7 s of the
// 0.8 s, so the piece has stopped turning when it lands.
constexpr BinCountdown::JumpLanding kLanding = {
    .start = kBinMouth, .end = {135, 155}, .time = 0.8f, .height = 100, .turn = 720, .turnTime = 0.7f};
constexpr float kBinInAfter = 1.5f, kBinOutAfter = 1;
constexpr int kBinFrontZ = 21;

constexpr Vec2 kToolPanelBack{914, 392}, kCanButton{914, 392};
constexpr WaterGrowth::Numbers kWaterNumbers = {.sensorOffset = {-140, -150}, .everyPlantMet = true};
constexpr Vec2 kShowerInCan{50, 100};
constexpr float kToolPanelSlide = 0.5f;

constexpr float kHintScale = 0.5f, kArrowDelay = 0.5f, kFirstHintDelay = 2, kLitterHintDelay = 1;
constexpr Vec2 kPlantHintAbove{0, 50};
constexpr float kBurstDelay = 0.5f, kStarsDelay = 1.5f;
constexpr int kForever = -1;

}  // namespace

eng::Ptr<eng::Scene> Main_GardenView::createScene() {
    return sceneWith(new Main_GardenView());
}

// The order matters. The popups and the can take m_panel, so the panel is built first; the popups
// also take the bench sprites from buildGarden. buildGarden assigns a fresh m_water, so a can set
// before it would be lost.
bool Main_GardenView::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndHints();
    buildGarden();
    buildLitterAndBin();
    m_litter.slideIn(kBinInAfter);
    createLeftBench();
    createRightBench();
    buildToolPanel();
    buildCan();
    // Leads from the first piece to the bin's mouth, so the litter must already have been added
    // for home(0) to exist.
    hint(1)->OneWayMove(m_litter.home(0), ViewScales::current().scaled(kBinMouth), 0, kFirstHintDelay,
                        kHintScale, kForever);
    finishPlaySceneSetUp();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Main_GardenView::buildPanelAndHints() {
    for (int i = 1; i <= kHintLayers; ++i) keepInGlobal(hand_BigGarden[i], addHintLayer(100));
    isLevelClean = true;
    m_panel = addPanel(this, 110, {485, 719}, {630, 719});
    keepInGlobal(setting_BigGarden, m_panel);
}

void Main_GardenView::buildGarden() {
    const ViewScales s = ViewScales::current();
    auto add = [&](const char* file, Vec2 at) {
        return createSprite(this, file, s.scaled(at), s.sx, s.sy, 0);
    };
    createSprite(this, "UP_MGV_Background.png", windowCentre(), s.sx, s.sy, 0);
    m_benches[kLeft] = add("UP_MGV_BenchLeft.png", kLeftBenchAt);
    m_benches[kRight] = add("UP_MGV_BenchRigt.png", kRightBenchAt);
    for (const Picture& p : kBeforePot) add(p.file, p.at);
    m_pot = add("UP_MGV_FlowerPort.png", kPotAt);
    for (const Picture& p : kAfterPot) add(p.file, p.at);
    m_water = WaterGrowth(kWaterNumbers);
    for (size_t k = 0; k < kPlantRows.size(); ++k) {
        const PlantRow& row = kPlantRows[k];
        add(row.shadow, row.shadowAt);
        m_plants[k] = add(row.plant, row.at);
        m_water.addPlant(m_plants[k], row.limit, row.grown,
                         std::span(row.stages.data(), static_cast<size_t>(row.stageCount)));
    }
    add(kFourthPlant.file, kFourthPlant.at);
}

void Main_GardenView::buildLitterAndBin() {
    const ViewScales s = ViewScales::current();
    m_litter = BinCountdown(kLitterNumbers);
    // The table counts from 0 and the picture names from 1: index 0 loads UP_MGV_DustObject1.png.
    for (size_t k = 0; k < kLitterAt.size(); ++k)
        m_litter.addObject(createSprite(this,
                                        numberedName("UP_MGV_DustObject%d.png", static_cast<int>(k) + 1),
                                        s.scaled(kLitterAt[k]), s.sx, s.sy, 0));
    m_litter.addBin(BinCountdown::buildStandardBin(this, kBinStart, 1, kBinFrontZ, kLitter));
}

void Main_GardenView::buildToolPanel() {
    const ViewScales s = ViewScales::current();
    eng::Ptr<eng::Layer> panel = eng::Layer::create();
    m_toolPanel = panel.get();
    addChild(panel, kToolPanelZ);
    // The home is read before the panel is shifted one layer width to the right. Later slides run
    // between these two points.
    m_toolPanelHome = m_toolPanel->getPosition();
    m_toolPanel->setPosition(m_toolPanelHome + Vec2(getContentSize().width, 0));
    createSprite(m_toolPanel, "UP_PGV_PopPanel.png", s.scaled(kToolPanelBack), s.sx, s.sy / 2, 0);
    m_canButton =
        createSprite(m_toolPanel, "UP_GCV_PanelTool2.png", s.scaled(kCanButton), s.sx / 2, s.sy / 2, 0);
}

void Main_GardenView::buildCan() {
    const ViewScales s = ViewScales::current();
    eng::Sprite* can = createSprite(this, "UP_GCV_PanelTool2.png", kParkedPosition, s.sx, s.sy, 0);
    eng::Sprite* sensor = createSprite(this, "UP_GCV_BackDummy.png", kParkedPosition, s.sx, s.sy, 0);
    sensor->setVisible(false);
    eng::ParticleSystem* shower =
        createStoppedParticles(can, "shower_view1_particle1.plist", kShowerInCan, 1, 1, 2);
    m_water.setCan(can, shower, sensor, m_panel);
    m_water.setHandlers(
        {.grown = [this](int plant) { plantGrown(plant); }, .allGrown = [this] { CheckWater(); }});
}

void Main_GardenView::createLeftBench() {
    addBench(kLeft);
}

void Main_GardenView::createRightBench() {
    addBench(kRight);
}

// m_popups holds bare pointers, and addChild keeps the popup alive once the local Ptr is gone.
// Both popups must exist before the first touch, because the touch methods call isOpen on each
// entry directly.
void Main_GardenView::addBench(Bench bench) {
    auto popup = BenchPopup::create(
        bench == kLeft ? kLeftBench : kRightBench,
        {.panel = m_panel,
         .hints = hand_BigGarden,
         .bench = m_benches[bench],
         .praise = [this] { appriciation(); },
         .painted = [this, bench] { bench == kLeft ? CloseLayerLeft() : CloseLayerRight(); }});
    m_popups[bench] = popup.get();
    addChild(popup, kPopupZ);
}

// --- touches ---------------------------------------------------------------------------------

eng::Vec2 Main_GardenView::inside(const eng::Node* node, Vec2 p) const {
    // p is in this layer's space. Passing through world space allows for the node's current
    // offset, so the answer also holds while the tool panel is sliding.
    return node->convertToNodeSpace(convertToWorldSpace(p));
}

// Returns true even when nothing was hit, so the moves and the lift of the touch are delivered
// too. Litter is tried last, once bench, pot and can have all declined.
bool Main_GardenView::onTouchBegan(Vec2 p) {
    // An open popup takes every touch.
    for (BenchPopup* popup : m_popups)
        if (popup->isOpen()) {
            popup->touchBegan(inside(popup, p));
            return true;
        }
    // A locked bench or pot lets the touch through to the litter under it.
    if (benchTapped(p) || potTapped(p) || canTaken(p)) return true;
    litterTaken(p);
    return true;
}

bool Main_GardenView::benchTapped(Vec2 p) {
    for (Bench bench : {kLeft, kRight}) {
        // A bench answers only after the last piece is binned and before its own repair; otherwise
        // the tap falls through to the next test.
        if (!m_benches[bench]->getBoundingBox().containsPoint(p) || !m_litterDone || m_benchDone[bench])
            continue;
        Tap_Sound();
        hint(1)->HideArrow();
        hint(2)->HideArrow();
        BridgeClass::admobFullAd();
        bench == kLeft ? OpenLayerLeft() : OpenLayerRight();
        return true;
    }
    return false;
}

bool Main_GardenView::potTapped(Vec2 p) {
    // Needs both repairs. m_potDone is set before the close-up is pushed, so a second tap cannot
    // push another one.
    if (!m_pot->getBoundingBox().containsPoint(p) || !m_benchDone[kLeft] || !m_benchDone[kRight] || m_potDone)
        return false;
    Tap_Sound();
    m_potDone = true;
    hint(1)->HideArrow();
    m_pot->setTexture("UP_MGV_FlowerPortDone.png");
    // The side panel with the can is in by the time the planting pops; nothing is read back.
    toolPanelTo(m_toolPanelHome);
    BridgeClass::admobFullAd();
    eng::Director::getInstance()->pushScene(GardenView_New::createScene());
    return true;
}

// No flag guards the can; the panel's position does. With the panel still one width out, a touch
// at 500 in a layer 1024 wide becomes -524 in panel space and misses the button. Only once
// potTapped has called the panel in can the button be hit.
bool Main_GardenView::canTaken(Vec2 p) {
    if (!m_canButton->getBoundingBox().containsPoint(inside(m_toolPanel, p))) return false;
    Tap_Sound();
    m_dragging = true;
    m_canButton->setVisible(false);
    toolPanelTo(m_toolPanelHome + Vec2(getContentSize().width, 0));
    m_step = Step::Can;
    m_water.take(p);
    setIndication();
    return true;
}

void Main_GardenView::litterTaken(Vec2 p) {
    // pick gives a negative index when no piece is under the finger. m_dragging is tested first so
    // that pick is not called while something is already held.
    if (m_dragging || m_litter.pick(p) < 0) return;
    m_dragging = true;
    m_step = Step::Litter;
    hint(1)->HideHand();
    Tap_Sound();
}

void Main_GardenView::onTouchMoved(Vec2 p) {
    for (BenchPopup* popup : m_popups)
        if (popup->isOpen()) {
            popup->touchMoved(inside(popup, p));
            return;
        }
    if (!m_dragging) return;
    m_panel->Hide_Panal();
    if (m_step == Step::Litter) {
        m_litter.carry(p);
        // The piece is binned as soon as it is over the bin, with the finger still down.
        if (m_litter.isOverBin()) litterBinned();
    } else if (m_step == Step::Can) {
        m_water.move(p);
    }
}

// Clearing m_dragging makes onTouchMoved and onTouchEnded ignore the rest of this touch, so the
// binned piece is not sent home at the lift. bin() must run before setIndication, which looks for
// the first piece still left.
void Main_GardenView::litterBinned() {
    m_dragging = false;
    const int i = m_litter.bin();
    eng::AudioEngine::getInstance()->playEffect("seed put in aquarium.mp3");
    m_litter.jumpIn(i, kLanding);
    m_panel->Show_Panal();
    setIndication();
    m_panel->Particle1(ViewScales::current().scaled(kBinMouth), kBurstDelay, false, how_many_coin);
    // Counts 1 to 18 leave here and the 19th opens the benches. Either bench may come first, so
    // each gets an arrow on a hint layer of its own.
    if (m_litter.counted() < kLitter) return;
    appriciation();
    m_litterDone = true;
    m_litter.slideOut(kBinOutAfter);
    hint(1)->HideHand();
    hint(2)->HideHand();
    hint(1)->ArrowHint(m_benches[kLeft]->getPosition(), 0, kArrowDelay, kHintScale, kForever);
    hint(2)->ArrowHint(m_benches[kRight]->getPosition(), 0, kArrowDelay, kHintScale, kForever);
}

void Main_GardenView::onTouchEnded(Vec2 p) {
    for (BenchPopup* popup : m_popups)
        if (popup->isOpen()) {
            popup->touchEnded(inside(popup, p));
            return;
        }
    if (!m_dragging) return;
    m_dragging = false;
    m_panel->Show_Panal();
    if (m_step == Step::Litter) {
        // Only a piece let go away from the bin arrives here, since litterBinned ends the drag for
        // the others.
        m_litter.sendHome();
        hint(1)->HideHand();
        setIndication();
    } else if (m_step == Step::Can) {
        // Undoes canTaken, so the can may be taken again for plants not yet grown. The arrows come
        // back with the next take.
        m_water.putDown();
        m_canButton->setVisible(true);
        toolPanelTo(m_toolPanelHome);
        for (int k = 1; k <= kPlants; ++k) hint(k)->HideArrow();
    }
}

void Main_GardenView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the benches -------------------------------------------------------------------------------

void Main_GardenView::OpenLayerLeft() {
    openBench(kLeft);
}

void Main_GardenView::OpenLayerRight() {
    openBench(kRight);
}

void Main_GardenView::CloseLayerLeft() {
    closeBench(kLeft);
}

void Main_GardenView::CloseLayerRight() {
    closeBench(kRight);
}

void Main_GardenView::openBench(Bench bench) {
    m_popups[bench]->open();
}

// Runs when a popup reports its bench painted. After the first repair both arrows go and one
// returns for the other bench, on the layer its BenchSide names. After the second the arrow moves
// to the pot, which potTapped now accepts.
void Main_GardenView::closeBench(Bench bench) {
    m_benchDone[bench] = true;
    m_popups[bench]->close();
    const BenchSide& side = bench == kLeft ? kLeftBench : kRightBench;
    const Bench other = bench == kLeft ? kRight : kLeft;
    if (!m_benchDone[other]) {
        hint(1)->HideArrow();
        hint(2)->HideArrow();
        hint(side.otherBenchHint)
            ->ArrowHint(ViewScales::current().scaled(side.otherBench), 0, kArrowDelay, kHintScale, kForever);
        return;
    }
    hint(1)->HideArrow();
    hint(1)->ArrowHint(ViewScales::current().scaled(kPotAt), 0, kArrowDelay, kHintScale, kForever);
}

// --- the watering ----------------------------------------------------------------------------

void Main_GardenView::plantGrown(int plant) {
    // Plants count from 0 and hint layers from 1, matching setIndication: plant 2 has its arrow on
    // layer 3.
    hint(plant + 1)->HideArrow();
    appriciation();
}

void Main_GardenView::CheckWater() {
    // m_complete lets the ending run once, however often this is called.
    if (!m_water.allGrown() || m_complete) return;
    appriciation();
    m_complete = true;
    // The finger's lift finds no drag: the side panel stays out and the can button hidden.
    m_dragging = false;
    m_panel->Show_Panal();
    // The can must be put down here, because onTouchEnded returns early once m_dragging is false.
    m_water.putDown();
    m_panel->OpenSetting_Pannal();
    m_panel->Particle1(windowCentre(), kBurstDelay, false, how_many_coin);
    hint(1)->Particle(windowCentre(), kStarsDelay, true);
}

void Main_GardenView::toolPanelTo(Vec2 at) {
    // A slide may still be running, for instance when the can is taken while the panel is coming
    // in. Stopping it keeps two moves from competing, and the absolute target gives the right end
    // from any point between.
    m_toolPanel->stopAllActions();
    m_toolPanel->runAction(eng::MoveTo::create(kToolPanelSlide, at));
}

// --- hints -----------------------------------------------------------------------------------

void Main_GardenView::setIndication() {
    // m_step stays Litter after a piece is dropped or binned, so the hint can be renewed between
    // drags. Before the first pick it is Nothing and no branch runs.
    if (m_step == Step::Litter) {
        const int i = m_litter.firstLeft();
        // After the last piece there is nothing to point at, and litterBinned puts up the bench
        // arrows instead.
        if (i < 0) return;
        hint(1)->HideHand();
        hint(1)->OneWayMove(m_litter.home(i), ViewScales::current().scaled(kBinMouth), 0, kLitterHintDelay,
                            kHintScale, kForever);
    } else if (m_step == Step::Can) {
        for (int k = 0; k < kPlants; ++k) {
            if (m_water.isGrown(k)) continue;
            hint(k + 1)->HideArrow();
            hint(k + 1)->ArrowHint(m_plants[static_cast<size_t>(k)]->getPosition() + kPlantHintAbove, 0,
                                   kArrowDelay, kHintScale, kForever);
        }
    }
}
