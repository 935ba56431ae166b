/*
 * Runs a garden cleaning scene as a fixed chain of jobs: sweep the leaves to a pile, carry them to
 * the bin in the pan, do the same with the dirt, spray the stains away, then water the plants. A
 * touch-down picks a tool and stores the matching Drive, moves are dispatched on that Drive, and
 * the lift puts the tool back unless the job ended first. Progress lives in the tags of the
 * pieces, the panel buttons and the shared tool sprite, and those tags decide which pick is
 * accepted next. Timed actions and callbacks carry the scene over the gaps between jobs, so tags
 * and delays must be changed together.
 */
#include "scenes/garden/GardenView.h"

#include <span>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/SettingsStore.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

setting_panel* setting_Garden = nullptr;
// Indexed by hint layer number; the scene fills it from entry 1, so entry 0 stays null.
Hand_Indication* hnd_Garden[25] = {};

namespace {

using eng::Vec2;
using Drive = GardenView::Drive;

struct Placed {
    const char* file;
    Vec2 place;
};

// A plant, its shadow and how it grows: the counts from which its frames show, and its limit.
struct PlantRow {
    Placed plant;
    Placed shadow;
    std::array<WaterGrowth::Stage, 3> stages;  // unused stages count from 0 and name nothing
    int limit;
    const char* grown;
};
// A row's index ties the scene together: row p is m_plants[p], plant p of the watering, and hint
// layer p + 1. The third row changes its picture at counts 30, 50 and 70, and has its own picture
// for being fully grown at the limit of 90.
constexpr std::array<PlantRow, GardenView::kPlants> kPlantRows = {{
    {{"UP_Gv_Grow1Flowe1.png", {867, 418}},
     {"UP_MGV_FlW1Shadow.png", {873, 370}},
     {{{30, "UP_Gv_Grow1Flowe2.png"}}},
     80,
     "UP_Gv_Grow1Flowe3.png"},
    {{"UP_Gv_Grow2Flowe1.png", {920, 371}},
     {"UP_MGV_FlW2shadow.png", {918, 333}},
     {{{30, "UP_Gv_Grow2Flowe2.png"}}},
     60,
     "UP_Gv_Grow2Flowe3.png"},
    {{"UP_Gv_Grow3Flowe1.png", {91, 422}},
     {"UP_MGV_FlW3Shadow.png", {93, 363}},
     {{{30, "UP_Gv_Grow3Flowe2.png"}, {50, "UP_Gv_Grow3Flowe3.png"}, {70, "UP_Gv_Grow3Flowe4.png"}}},
     90,
     "UP_Gv_Grow3Flowe5.png"},
    {{"UP_Gv_Grow4Flowe1.png", {188, 438}},
     {"UP_MGV_FlW3Shadow.png", {188, 388}},
     {},
     35,
     "UP_Gv_Grow4Flowe2.png"},
}};
// How many stages of each row are real. The stage array has a fixed size of three, so without this
// count the padding entries, with count 0 and no file, would be handed on as stages. The last
// plant has 0: it goes straight from its first picture to the grown one at 35.
constexpr std::array<int, GardenView::kPlants> kStageCounts = {1, 1, 3, 0};

// These points are unscaled and go through ViewScales where they are used. Index k belongs to
// picture k + 1 and hint layer k + 1, so the place, halfway and picture orders must stay in step;
// the leaf tables work the same way.
constexpr std::array<Vec2, GardenView::kPatches> kPatchPlaces = {
    {{593, 443}, {735, 441}, {310, 337}, {442, 206}, {139, 296}, {601, 291}, {886, 335}}};
constexpr std::array<Vec2, GardenView::kPatches> kPatchHalfway = {
    {{653, 273}, {653, 273}, {467, 242}, {566, 142}, {307, 217}, {628, 189}, {728, 251}}};
constexpr std::array<Vec2, GardenView::kLeaves> kLeafPlaces = {
    {{88, 151}, {469, 324}, {129, 346}, {573, 184}, {277, 226}}};
// Leaf 4 has no halfway point: one push takes it to the pile.
constexpr std::array<Vec2, GardenView::kLeaves> kLeafHalfway = {
    {{312, 152}, {554, 225}, {347, 280}, {0, 0}, {485, 154}}};
constexpr size_t kStraightLeaf = 3;
constexpr std::array<Vec2, GardenView::kStains> kStainPlaces = {
    {{529, 497}, {343, 434}, {686, 447}, {414, 433}, {310, 434}}};
constexpr eng::Size kLeafSpot{50, 50};  // raw, from the leaf's centre

// In ToolIndex order. The first and last buttons share one place, because the spray takes over the
// broom's slot once the dirt is in the bin; until then the spray button is hidden.
constexpr std::array<Vec2, 4> kButtonPlaces = {{{121, 562}, {114, 373}, {108, 198}, {121, 562}}};
// These values are also the order in which the buttons are made and added to m_tools, and toolAt()
// results are compared with them. Reordering them means reordering the places, grips and numbered
// button pictures too.
enum ToolIndex { kBroom = 0, kPan = 1, kDirtBroom = 2, kSprayTool = 3 };

// Node tags that hold where each piece stands.
constexpr int kInPlace = 10, kHalfway = 15, kOnPile = 20;
// Tag values repeat across groups, which works because they sit on different nodes: 20 means
// washed on a stain, on the pile for a leaf, and swept on the broom button. Likewise 555 is one
// state on the pan button and another on the tool sprite.
constexpr int kWashed = 20;
constexpr int kSwept = 20, kBroomRetired = 210;
// Tags of the pan button. The first locks it after the leaves are emptied; the second unlocks it
// once the dirt is swept and makes the next pick a dirt scoop.
constexpr int kLeavesEmptied = 110, kPanArmed = 555;
// Tags of the shared tool sprite, in the order it passes through them: 3 while the pan glides to
// the leaves, 6 when it can be carried, 111 when emptied, 222 when the dirt is swept, 3 again, 33
// when the dirt can be carried, and 555 at the end.
constexpr int kPanOnPile = 3, kLeafPanFull = 6, kLeafLoadEmptied = 111, kDirtSwept = 222, kDirtPanFull = 33,
              kDirtLoadEmptied = 555;
constexpr uint8_t kDimmed = 150;

constexpr Vec2 kPile{686, 96};
constexpr Vec2 kBinCorner{876, 250};
constexpr eng::Size kBinSize{100, 100};
constexpr Vec2 kEmptyAt{810, 330};
constexpr Vec2 kPanAway{1300, 330};
constexpr Vec2 kLeafLoadTip{831, 260}, kDirtLoadTip{870, 270}, kLoadInBin{876, 230};
constexpr Vec2 kBinAway{600, 0};  // raw
constexpr float kBinLeaves = 1.5f;
constexpr Vec2 kLeafBurst{686, 116};
constexpr Vec2 kCanHome{914, 392};
constexpr float kCanScale = 0.5f;
constexpr Vec2 kShowerInCan{50, 100};

constexpr float kPushTime = 1;
// Must stay longer than kPushTime: the pan needs 1 second to glide to the pile, and at 1.5 seconds
// it becomes pickable and its ring is placed at wherever it then stands.
constexpr float kLoadReady = 1.5f;
// The sweep burst waits as long as a push takes, since sweepDone() runs when the last piece sets
// off and not when it arrives.
constexpr float kSweepBurstDelay = 1, kCarryBurstDelay = 1, kStainBurstDelay = 0.1f, kWaterBurstDelay = 0.5f;
constexpr float kCompleteAfter = 1, kStarsDelay = 1.5f;

// Raw offsets from the finger.
constexpr ToolColumn::Grip kBroomGrip{.spriteOffset = {0, -90}, .probeOffset = {0, -190}};
constexpr ToolColumn::Grip kDirtBroomGrip{.spriteOffset = {0, -30}, .probeOffset = {0, -90}};
constexpr ToolColumn::Grip kSprayGrip{.probeOffset = {-10, 60}};
constexpr Vec2 kFountainOffset{-30, 75};
constexpr Vec2 kSensorOffset{-80, -80};

// Leaves, patches and plants all take their arrows from layer 1 upwards, one job after another.
// Stain k uses layer 11 + k, so the five stains take 11 to 15.
constexpr int kLeafPanLayer = 6, kLeafRingLayer = 7, kDirtPanLayer = 8, kDirtRingLayer = 9,
              kFirstStainLayer = 11;
constexpr int kArrowRotation = 20;
constexpr float kArrowDelay = 1, kArrowScale = 0.3f, kPanArrowDelay = 0.5f;
constexpr float kCanArrowDelay = 0.2f, kCanArrowScale = 0.4f;
constexpr float kRingAtBin = 0.5f, kRingAtPan = 0.1f;
constexpr float kPanelTime = 1, kPanelFirstIn = 1;
constexpr float kPanelLowered = 40;

void rock(eng::Node* node) {
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(0.2f, -5), eng::RotateTo::create(0.2f, 0),
                               eng::RotateTo::create(0.2f, 5), eng::RotateTo::create(0.2f, 0)})));
}

}  // namespace

eng::Ptr<eng::Scene> GardenView::createScene() {
    return sceneWith(new GardenView());
}

bool GardenView::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();
    how_open = 0;
    buildPanelAndHints();
    buildGarden();
    buildTools();
    buildCan();
    m_sweepClip = SoundWindow(this, {.file = "Web_Clean.mp3", .window = 0.43f});
    after(kPanelFirstIn, [this] { m_tools.comeHome(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void GardenView::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {485, 719}, {630, 719});
    keepInGlobal(setting_Garden, m_panel);
    m_panel->PopUpCome(8);
    // Both spans start at entry 1, so a hint layer's number is its index in m_hints and in the
    // global array alike.
    addHintLayers(std::span(m_hints).subspan(1, kHintLayers), std::span(hnd_Garden).subspan(1, kHintLayers),
                  100);
}

void GardenView::buildGarden() {
    ViewScales s = ViewScales::current();
    createSprite(this, "GV_BackGround.png", windowCentre(), s.sx, s.sy, 0);
    m_bin = createSprite(this, "KC_bin.png", s.scaled(874, 171), s.sx, s.sy, 0);
    m_binFront = createSprite(this, "KC_binFront.png", s.scaled(874, 171), s.sx, s.sy, 0);
    m_binShadow = createSprite(m_bin, "KC_Sedow.png", {82, 17}, 1, 1, -2);
    for (size_t p = 0; p < kPlantRows.size(); ++p) {
        const PlantRow& row = kPlantRows[p];
        createSprite(this, row.shadow.file, s.scaled(row.shadow.place), s.sx, s.sy, 0);
        m_plants[p] = createSprite(this, row.plant.file, s.scaled(row.plant.place), s.sx, s.sy, 0);
    }
    // Drawn interleaved by number, as the garden lays them out.
    for (size_t k = 0; k < kPatchPlaces.size(); ++k) {
        m_patches[k] = createSprite(this, numberedName("Gv_Dirt%d.png", static_cast<int>(k) + 1),
                                    s.scaled(kPatchPlaces[k]), s.sx, s.sy, 0);
        m_patches[k]->setTag(kInPlace);
        // One loop serves seven patches but five leaves and five stains. The guard tests the leaf
        // count alone, so there must be at least as many stains as leaves.
        if (k >= kLeafPlaces.size()) continue;
        m_leaves[k] = createSprite(this, numberedName("Gv_Pan%d.png", static_cast<int>(k) + 1),
                                   s.scaled(kLeafPlaces[k]), s.sx, s.sy, 1);
        m_leaves[k]->setTag(kInPlace);
        m_stains[k] = createSprite(this, numberedName("Gv_Dust%d.png", static_cast<int>(k) + 1),
                                   s.scaled(kStainPlaces[k]), s.sx, s.sy, 0);
    }
}

void GardenView::buildTools() {
    ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    addChild(layer, 5);
    m_toolLayer = layer.get();
    createSprite(m_toolLayer, "Gv_Panel.png", s.scaled(110, 384), s.sx, s.sy, 0);
    for (size_t b = 0; b < m_buttons.size(); ++b)
        m_buttons[b] = createSprite(m_toolLayer, numberedName("Gv_PanelTool%d.png", static_cast<int>(b) + 1),
                                    s.scaled(kButtonPlaces[b]), s.sx, s.sy, 0);
    m_buttons[kSprayTool]->setVisible(false);

    // The tool in use hangs on the scene and not on the panel layer, so it does not move along
    // when that layer slides. Both brooms and the pan share this sprite; its picture is swapped
    // when the pan or the dirt broom is picked, and it starts with the first broom's.
    m_toolSprite = createSprite(this, "Gv_UseTool1.png", s.scaled(110, 384), s.sx, s.sy, 5);
    m_toolSprite->setVisible(false);
    m_tools = ToolColumn({.dimmed = kDimmed, .putBack = ToolColumn::PutBack::Vanish, .offsetsScaled = false});
    m_tools.makeProbe(this, 1.8f, 1.8f, 0);
    m_fountain = createStoppedParticles(this, "fountain.plist", s.scaled(kPile), 1, 1, 1);
    m_leafLoad = createSprite(this, "Gv_DoneDust.png", s.scaled(kPile), s.sx, s.sy, 6);
    m_dirtLoad = createSprite(this, "Gv_DirtDone.png", s.scaled(kPile), s.sx, s.sy, 6);
    m_spray = createSprite(this, "Gv_SpreyAnim1.png", s.scaled(kPile), s.sx, s.sy, 6);
    for (eng::Sprite* hidden : {m_leafLoad, m_dirtLoad, m_spray}) hidden->setVisible(false);

    // The panel is lowered a little from where it is made; it waits a window's width to the left.
    m_panelHome = {0, -kPanelLowered};
    const float width = eng::Director::getInstance()->getWinSize().width;
    m_tools.setPanel(m_toolLayer, {.in = m_panelHome,
                                   .out = m_panelHome - Vec2(width, 0),
                                   .outTime = kPanelTime,
                                   .inTime = kPanelTime,
                                   .eased = false,
                                   .buttonIsTool = false,
                                   .doneTag = kSwept});
    m_toolLayer->setPosition(m_panelHome - Vec2(width, 0));
    const std::array<ToolColumn::Grip, 4> grips = {kBroomGrip, {}, kDirtBroomGrip, kSprayGrip};
    for (size_t b = 0; b < m_buttons.size(); ++b)
        m_tools.add(
            {.button = m_buttons[b], .sprite = b == kSprayTool ? m_spray : m_toolSprite, .grip = grips[b]});

    m_stainWash = RubOut({.step = 2, .threshold = 50});
    for (eng::Sprite* stain : m_stains) m_stainWash.add(stain);
    // The wash reports stains by the order they were added, which is their index in m_stains. The
    // kWashed tag keeps arrowsOn() from pointing at a stain that is gone when the spray is picked
    // up again.
    m_stainWash.setHandlers({.vanished =
                                 [this](int k) {
                                     eng::Sprite* stain = m_stains[static_cast<size_t>(k)];
                                     stain->setTag(kWashed);
                                     hint(kFirstStainLayer + k)->HideArrow();
                                     m_panel->Particle1(stain->getPosition(), kStainBurstDelay, false,
                                                        how_many_coin);
                                 },
                             .finished = [this] { sprayed(); }});
}

void GardenView::buildCan() {
    ViewScales s = ViewScales::current();
    const float width = eng::Director::getInstance()->getWinSize().width;
    // The can's button waits one window width to the right of its home, out of reach, until
    // sprayed() slides it in.
    m_canButton = createSprite(this, "UP_GCV_PanelTool2.png", s.scaled(kCanHome) + Vec2(width, 0), kCanScale,
                               kCanScale, 0);
    // The can that is carried is a second sprite with the same picture, parked until pickCan()
    // hides the button and hands over. The shower is its child and so travels with it.
    eng::Sprite* can = createSprite(this, "UP_GCV_PanelTool2.png", kParkedPosition, kCanScale, kCanScale, 0);
    eng::ParticleSystem* shower =
        createStoppedParticles(can, "shower_view1_particle1.plist", kShowerInCan, 1, 1, 2);
    eng::Sprite* sensor = createSprite(this, "UP_GCV_BackDummy.png", kParkedPosition, 1, 1, 0);
    sensor->setVisible(false);

    m_water = WaterGrowth({.sensorOffset = kSensorOffset, .burstDelay = kWaterBurstDelay});
    m_water.setCan(can, shower, sensor, m_panel);
    for (size_t p = 0; p < kPlantRows.size(); ++p) {
        const PlantRow& row = kPlantRows[p];
        m_water.addPlant(m_plants[p], row.limit, row.grown,
                         std::span(row.stages).first(static_cast<size_t>(kStageCounts[p])));
    }
    m_water.setHandlers(
        {.grown = [this](int p) { hint(p + 1)->HideArrow(); }, .allGrown = [this] { CheckWater(); }});
}

// --- touches ---------------------------------------------------------------------------------

bool GardenView::onTouchBegan(Vec2 p) {
    // The pan on the pile is tried when the panel gives nothing, including when a panel button was
    // hit but its job is not due. The can is tested in either case; its button is off to the side
    // until the stains are gone.
    if (!pickFromPanel(p)) pickFullPan(p);
    pickCan(p);
    return true;
}

bool GardenView::pickFromPanel(Vec2 p) {
    const int tool = m_tools.toolAt(p);
    switch (tool) {
        case kBroom:  // a swept broom is finished and never found
            take(kBroom, Drive::LeafSweep, p);
            m_tools.follow(p);
            rock(m_toolSprite);
            arrowsOn(1, m_leaves, kOnPile);
            return true;
        case kPan: {
            const int panTag = m_buttons[kPan]->getTag();
            // The pan is due twice: after the broom is swept, and again once the dirt is swept. In
            // between its tag is kLeavesEmptied and the pick is refused, so the pan cannot be
            // taken while there is no pile to scoop.
            if (m_buttons[kBroom]->getTag() != kSwept || panTag == kLeavesEmptied) return false;
            const bool dirt = panTag == kPanArmed;
            m_toolSprite->stopAllActions();
            m_toolSprite->setTexture("Gv_UseTool2.png");
            take(kPan, dirt ? Drive::DirtScoop : Drive::LeafScoop, p);
            eng::Sprite* pileMark = dirt ? m_patches[0] : m_leaves[0];
            hint(dirt ? kDirtPanLayer : kLeafPanLayer)
                ->ArrowHint(pileMark->getPosition(), 0, kPanArrowDelay, kArrowScale, -1);
            return true;
        }
        case kDirtBroom:
            // The dirt broom is due after the leaves are in the bin. Once the patches are swept
            // the tag becomes kDirtSwept, so the broom cannot be taken a second time.
            if (m_toolSprite->getTag() != kLeafLoadEmptied) return false;
            m_toolSprite->setTexture("Gv_UseTool3.png");
            take(kDirtBroom, Drive::DirtSweep, p);
            rock(m_toolSprite);
            arrowsOn(1, m_patches, kOnPile);
            return true;
        case kSprayTool:
            take(kSprayTool, Drive::Spray, p);
            m_tools.follow(p);
            m_fountain->resetSystem();
            m_fountain->setPosition(p + kFountainOffset);
            m_spray->runAction(eng::RepeatForever::create(eng::Animate::create(
                eng::Animation::create({"Gv_SpreyAnim2.png", "Gv_SpreyAnim1.png"}, 0.2f))));
            // The clip loops, so its id is kept: both the lift and sprayed() need it to stop the
            // sound.
            m_sprayClip =
                eng::AudioEngine::getInstance()->playEffect("Mouth Spray.mp3", true, 1.0f, 0.0f, 1.0f);
            arrowsOn(kFirstStainLayer, m_stains, kWashed);
            return true;
        default:
            return false;
    }
}

// Starts a drag with a panel tool. m_dragging lets moves and the lift through, and m_drive tells
// them what to do. The settings panel hides for the length of the drag, so each way of ending one
// has to show it again.
void GardenView::take(int tool, Drive drive, Vec2 p) {
    m_tools.take(tool, p);
    m_dragging = true;
    m_drive = drive;
    Tap_Sound();
    m_panel->Hide_Panal();
}

// Picks up the loaded pan from the pile. The tag test refuses it while it is still gliding there,
// when it is kPanOnPile. The tool column had let go of the pan in scoop(), so pan and load are
// positioned directly from here on.
bool GardenView::pickFullPan(Vec2 p) {
    if (!m_toolSprite->isVisible() || !m_toolSprite->getBoundingBox().containsPoint(p)) return false;
    const int tag = m_toolSprite->getTag();
    if (tag != kLeafPanFull && tag != kDirtPanFull) return false;
    const bool leaves = tag == kLeafPanFull;
    m_dragging = true;
    m_drive = leaves ? Drive::LeafCarry : Drive::DirtCarry;
    Tap_Sound();
    m_panel->Hide_Panal();
    m_toolSprite->setPosition(p);
    load()->setPosition(p);
    Hand_Indication* ring = hint(leaves ? kLeafRingLayer : kDirtRingLayer);
    ring->HideRound1();
    ring->Round1Indi1(ViewScales::current().scaled(kBinCorner), kRingAtBin, -1);
    return true;
}

void GardenView::pickCan(Vec2 p) {
    if (!m_canButton->isVisible() || !m_canButton->getBoundingBox().containsPoint(p)) return;
    Tap_Sound();
    m_dragging = true;
    m_canButton->setVisible(false);
    m_drive = Drive::Can;
    m_water.take(p);
    for (int plant = 0; plant < kPlants; ++plant) {
        if (m_water.isGrown(plant)) continue;
        hint(plant + 1)->HideArrow();
        hint(plant + 1)->ArrowHint(m_plants[static_cast<size_t>(plant)]->getPosition(), 0, kCanArrowDelay,
                                   kCanArrowScale, -1);
    }
}

void GardenView::onTouchMoved(Vec2 p) {
    // m_drive keeps its last value after a drag has ended, so m_dragging alone tells whether a
    // drag is running. Jobs that finish in mid-touch clear it, and the rest of that touch is then
    // ignored.
    if (!m_dragging) return;
    switch (m_drive) {
        case Drive::LeafSweep:
        case Drive::DirtSweep:
            sweep(p);
            break;
        case Drive::LeafScoop:
        case Drive::DirtScoop:
            scoop(p);
            break;
        case Drive::LeafCarry:
        case Drive::DirtCarry:
            carry(p);
            break;
        case Drive::Spray:
            m_tools.follow(p);
            m_fountain->setPosition(p + kFountainOffset);
            m_stainWash.rub(m_tools.tip());
            break;
        case Drive::Can:
            m_water.move(p);
            break;
        case Drive::None:
            break;
    }
}

// --- sweeping, scooping, carrying --------------------------------------------------------------

void GardenView::sweep(Vec2 p) {
    m_tools.follow(p);
    const eng::Rect tip = m_tools.tip();
    // A leaf is hit within a small area around its centre, a dirt patch over its whole bounding
    // box.
    if (isLeafDrive()) {
        for (size_t k = 0; k < m_leaves.size(); ++k)
            if (areaFromCentre(m_leaves[k], kLeafSpot).intersectsRect(tip))
                push(m_leaves[k], static_cast<int>(k) + 1, kLeafHalfway[k], k == kStraightLeaf);
    } else {
        for (size_t k = 0; k < m_patches.size(); ++k)
            if (m_patches[k]->getBoundingBox().intersectsRect(tip))
                push(m_patches[k], static_cast<int>(k) + 1, kPatchHalfway[k], false);
    }
    const std::span<eng::Sprite* const> targets =
        isLeafDrive() ? std::span<eng::Sprite* const>(m_leaves) : std::span<eng::Sprite* const>(m_patches);
    // A piece counts as done from the moment it is sent to the pile, so the sweep can end while
    // the last one is still travelling.
    for (const eng::Sprite* target : targets)
        if (target->getTag() != kOnPile) return;
    sweepDone();
}

// Moves a piece one step: from its place to its halfway point, then to the pile. The first leaf
// goes from (88, 151) to (312, 152) and is tagged 15; touched again after that 1-second move, it
// heads for (686, 96) with tag 20. The clip plays even when the piece is still moving and the push
// itself is dropped.
void GardenView::push(eng::Sprite* target, int layer, Vec2 halfway, bool straightToPile) {
    if (target->getTag() == kOnPile) return;
    m_sweepClip.play();
    // A target still on its way is not pushed again.
    if (target->getNumberOfRunningActions() > 0) return;
    ViewScales s = ViewScales::current();
    hint(layer)->HideArrow();
    if (target->getTag() == kInPlace && !straightToPile) {
        target->setTag(kHalfway);
        target->runAction(eng::MoveTo::create(kPushTime, s.scaled(halfway)));
        return;
    }
    target->setTag(kOnPile);
    target->setLocalZOrder(6);
    target->runAction(eng::MoveTo::create(kPushTime, s.scaled(kPile)));
}

void GardenView::sweepDone() {
    const bool leaves = isLeafDrive();
    m_dragging = false;
    m_tools.finish();
    m_panel->Show_Panal();
    m_sweepClip.stop();
    // After the leaves, the pan is unlocked by the broom button's kSwept tag. After the dirt that
    // tag is already set, so the pan button needs a tag of its own, and its full opacity back from
    // the dimming in endOfCarry().
    if (!leaves) {
        m_toolSprite->setTag(kDirtSwept);
        m_buttons[kPan]->setTag(kPanArmed);
        m_buttons[kPan]->setOpacity(255);
    }
    const Vec2 burst = leaves ? kLeafBurst : kPile;
    m_panel->Particle1(ViewScales::current().scaled(burst), kSweepBurstDelay, false, how_many_coin);
}

// Ends the drag as soon as the pan touches the pile: the pan glides on by itself, the loose pieces
// are swapped for one load sprite on arrival, and then the pan becomes pickable. The first leaf or
// patch stands for the whole pile.
void GardenView::scoop(Vec2 p) {
    m_tools.follow(p);
    const bool leaves = m_drive == Drive::LeafScoop;
    const eng::Sprite* pileMark = leaves ? m_leaves[0] : m_patches[0];
    const int tag = m_toolSprite->getTag();
    if (!m_toolSprite->getBoundingBox().intersectsRect(pileMark->getBoundingBox()) || tag == kPanOnPile ||
        tag == kDirtPanFull)
        return;
    // Set at once so that a further move cannot start the scoop again. It also replaces kDirtSwept
    // in the second round.
    m_toolSprite->setTag(kPanOnPile);
    if (leaves)
        hint(kLeafPanLayer)->setVisible(false);
    else
        hint(kDirtPanLayer)->HideArrow();
    m_dragging = false;
    m_panel->Show_Panal();
    m_tools.letGo();
    m_toolSprite->runAction(
        eng::Sequence::create({eng::MoveTo::create(kPushTime, ViewScales::current().scaled(kPile)),
                               eng::CallFunc::create([this, leaves] {
                                   (leaves ? m_leafLoad : m_dirtLoad)->setVisible(true);
                                   if (leaves)
                                       for (eng::Sprite* leaf : m_leaves) leaf->setVisible(false);
                                   else
                                       for (eng::Sprite* patch : m_patches) patch->setVisible(false);
                               })}));
    // The kind of load is captured here instead of being read from m_drive later, because a new
    // touch may change m_drive during the wait.
    after(kLoadReady, [this, leaves] { leaves ? DustReady() : DirtReady(); });
}

void GardenView::DustReady() {
    m_toolSprite->setTag(kLeafPanFull);
    hint(kLeafRingLayer)->Round1Indi1(m_toolSprite->getPosition(), kRingAtPan, -1);
}

void GardenView::DirtReady() {
    m_toolSprite->setTag(kDirtPanFull);
    hint(kDirtRingLayer)->Round1Indi1(m_toolSprite->getPosition(), kRingAtPan, -1);
}

// The load is a separate sprite and not a child of the pan, so both are moved together. Reaching
// the bin ends the drag in mid-touch, and the rest plays out in timed actions.
void GardenView::carry(Vec2 p) {
    m_toolSprite->setPosition(p);
    load()->setPosition(p);
    if (!m_toolSprite->getBoundingBox().intersectsRect(targetSquare(kBinCorner, kBinSize))) return;
    ViewScales s = ViewScales::current();
    const bool leaves = m_drive == Drive::LeafCarry;
    m_toolSprite->setTag(leaves ? kLeafLoadEmptied : kDirtLoadEmptied);
    m_dragging = false;
    hint(leaves ? kLeafRingLayer : kDirtRingLayer)->HideRound1();
    m_panel->Particle1(s.scaled(kEmptyAt), kCarryBurstDelay, false, how_many_coin);
    m_panel->Show_Panal();

    const Vec2 emptyAt = s.scaled(kEmptyAt);
    m_toolSprite->runAction(eng::MoveTo::create(0.2f, emptyAt));
    // The first 0.2 seconds leave room for the move above. The whole run is 0.2 + 0.5 + 1 + 0.5 +
    // 0.8 = 3 seconds before endOfCarry(), as the two actions in the spawn run together and the
    // longer one counts.
    m_toolSprite->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.2f),
         eng::Spawn::create({eng::RotateTo::create(0.5f, 0, 30), eng::MoveTo::create(0.4f, emptyAt)}),
         eng::DelayTime::create(1), eng::MoveTo::create(0.5f, s.scaled(kPanAway)),
         eng::DelayTime::create(0.8f), eng::CallFunc::create([this, leaves] { endOfCarry(leaves); })}));
    eng::Sprite* carried = load();
    carried->runAction(eng::MoveTo::create(0.2f, s.scaled(leaves ? kLeafLoadTip : kDirtLoadTip)));
    carried->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.2f),
         eng::Spawn::create({eng::MoveTo::create(1, s.scaled(kLoadInBin)), eng::ScaleTo::create(1, 0)})}));
}

// Sets up the next job once the pan has left. After the leaves, the pan button returns dimmed and
// locked and the panel comes back for the dirt broom. After the dirt, the sweeping tools give way
// to the spray and the bin slides away.
void GardenView::endOfCarry(bool leaves) {
    m_toolSprite->setVisible(false);
    m_toolSprite->setPosition(kParkedPosition);
    if (leaves) {
        m_buttons[kPan]->setVisible(true);
        m_buttons[kPan]->setTag(kLeavesEmptied);
        m_buttons[kPan]->setOpacity(kDimmed);
        m_tools.comeHome();
        m_binFront->setLocalZOrder(5);
        m_bin->setLocalZOrder(5);
        return;
    }
    m_buttons[kBroom]->setVisible(false);
    m_buttons[kBroom]->setTag(kBroomRetired);
    m_buttons[kPan]->setVisible(false);
    m_buttons[kDirtBroom]->setVisible(false);
    m_buttons[kSprayTool]->setVisible(true);
    m_tools.comeHome();
    for (eng::Node* part : {static_cast<eng::Node*>(m_binFront), static_cast<eng::Node*>(m_bin),
                            static_cast<eng::Node*>(m_binShadow)})
        part->runAction(eng::MoveBy::create(kBinLeaves, kBinAway));
}

// --- the spray and the can ---------------------------------------------------------------------

void GardenView::sprayed() {
    // Runs in mid-drag, from the rub that removes the last stain. Clearing m_dragging makes the
    // coming lift do nothing, so the looped clip, the fountain and the settings panel must be
    // dealt with here.
    m_spray->stopAllActions();
    m_spray->setVisible(false);
    m_dragging = false;
    eng::AudioEngine::getInstance()->stopEffect(m_sprayClip);
    m_fountain->stopSystem();
    m_panel->Show_Panal();
    m_tools.letGo();  // the panel stays out from here on
    m_canButton->runAction(eng::MoveTo::create(1, ViewScales::current().scaled(kCanHome)));
    // The in-memory flag is set before the watering; the stored one follows in ViewComplete().
    isLevel_Done[kRoomGardenView] = true;
}

void GardenView::CheckWater() {
    // m_waterDone makes the ending run once, so the coins and the delayed ViewComplete() are not
    // started twice.
    if (!m_water.allGrown() || m_waterDone) return;
    m_waterDone = true;
    m_dragging = false;
    m_water.putDown();  // the can button stays hidden
    m_panel->Show_Panal();
    m_panel->Particle1(windowCentre(), kWaterBurstDelay, false, how_many_coin);
    after(kCompleteAfter, [this] { ViewComplete(); });
}

void GardenView::ViewComplete() {
    m_panel->OpenSetting_Pannal();
    hint(1)->Particle(windowCentre(), kStarsDelay, true);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setBoolForKey(levelDoneKey(kRoomGardenView), true);
    store->flush();
}

// --- the lift ----------------------------------------------------------------------------------

void GardenView::onTouchEnded(Vec2) {
    if (!m_dragging) return;
    // Cleared before putBack(), which still reads m_drive to know what was being held.
    m_dragging = false;
    m_panel->Show_Panal();
    m_sweepClip.stop();
    eng::AudioEngine::getInstance()->stopEffect(m_sprayClip);
    putBack();
}

// Undoes an unfinished drag so the same job can be picked again. Tools go back and their arrows go
// out; a loaded pan returns to the pile instead, with its full tag untouched, and its ring moves
// back from the bin to the pile.
void GardenView::putBack() {
    switch (m_drive) {
        case Drive::LeafSweep:
            m_tools.putDown();
            arrowsOff(1, kLeaves);
            break;
        case Drive::LeafScoop:
            m_tools.putDown();
            arrowsOff(kLeafPanLayer, kLeafPanLayer);
            break;
        case Drive::DirtSweep:
            m_tools.putDown();
            arrowsOff(1, kPatches);
            break;
        case Drive::DirtScoop:
            m_tools.putDown();
            arrowsOff(kDirtPanLayer, kDirtPanLayer);
            break;
        case Drive::LeafCarry:
        case Drive::DirtCarry: {
            Hand_Indication* ring = hint(m_drive == Drive::LeafCarry ? kLeafRingLayer : kDirtRingLayer);
            ring->HideRound1();
            const Vec2 pile = ViewScales::current().scaled(kPile);
            m_toolSprite->setPosition(pile);
            load()->setPosition(pile);
            ring->Round1Indi1(pile, kRingAtPan, -1);
            break;
        }
        case Drive::Spray:
            m_tools.putDown();
            m_fountain->stopSystem();
            arrowsOff(kFirstStainLayer - 1, kFirstStainLayer + kStains - 1);
            break;
        case Drive::Can:
            m_canButton->setVisible(true);
            m_water.putDown();
            arrowsOff(1, kPlants);
            break;
        case Drive::None:
            break;
    }
}

void GardenView::resetSFX() {
    m_sweepClip.rearm();
}

void GardenView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- helpers -----------------------------------------------------------------------------------

void GardenView::arrowsOn(int firstLayer, std::span<eng::Sprite* const> targets, int doneTag) {
    // Target k gets layer firstLayer + k, and finished ones are skipped by tag. A piece left
    // halfway still gets an arrow, at the spot where it now stands.
    for (size_t k = 0; k < targets.size(); ++k)
        if (targets[k]->getTag() != doneTag)
            hint(firstLayer + static_cast<int>(k))
                ->ArrowHint(targets[k]->getPosition(), kArrowRotation, kArrowDelay, kArrowScale, -1);
}

void GardenView::arrowsOff(int firstLayer, int lastLayer) {
    for (int layer = firstLayer; layer <= lastLayer; ++layer) hint(layer)->HideArrow();
}

bool GardenView::isLeafDrive() const {
    return m_drive == Drive::LeafSweep || m_drive == Drive::LeafScoop || m_drive == Drive::LeafCarry;
}

// The choice rests on m_drive, so this is meaningful during a carry. carry() can still call it
// after clearing m_dragging, because m_drive is left as it was.
eng::Sprite* GardenView::load() const {
    return isLeafDrive() ? m_leafLoad : m_dirtLoad;
}
