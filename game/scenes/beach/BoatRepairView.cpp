/*
 * Runs a drag-and-drop repair as a fixed chain of six tools, where finishing one unlocks the next.
 * Construction hands the rounds, icons and particle systems to a tool column, which from then on
 * moves the one carried sprite and supplies the probe rectangle for hit tests. A touch first tries
 * to turn the page, then to take a tool; each move is sent to the step for the selected tool, and
 * the lift puts the tool back. Tools 1 to 4 share a single progress counter that unlocks the next
 * round when it reaches the tool's target count. The last two tools skip the counter: one touch
 * starts a timed sequence that carries the game on by itself, first through a pushed scene and
 * then to the closing menu.
 */
#include "scenes/beach/BoatRepairView.h"

#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/beach/BoatRepairMatchingPair.h"
#include "services/BeachScenery.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* Boatrepair_setting = nullptr;
Hand_Indication* Hand_Boat_Repair = nullptr;

namespace {

using eng::Vec2;

constexpr int kSpeech = 21;
constexpr Vec2 kCoinCounter{655, 719};  // plain, x gains i5Width
constexpr Vec2 kProgressBar{800, 719};
constexpr int kPanelZ = 50;
constexpr int kHintZ = 1000;
constexpr float kWideScale = 0.8f;

// --- scenery ---------------------------------------------------------------------------------------
constexpr Vec2 kBackground{512, 384};
constexpr Vec2 kHills{504, 539};
constexpr std::array<float, 3> kCloudWaits = {5, 10, 15};
struct FigureRow {
    const char* json;
    const char* atlas;
    Vec2 at;
    const char* track;
    float timeScale;
    float scale;
};
// The track strings are passed on exactly as spelled here, so they have to match the names in the
// skeleton files, odd spellings included.
constexpr std::array<FigureRow, 3> kFigures = {{
    {"BG_2.json", "BG_2.atlas", {-120, 267}, "Animation_1", 0.6f, 1},
    {"fish.json", "fish.atlas", {406, 427}, "Animation", 0.3f, 1},
    {"Octopus.json", "Octopus.atlas", {923, 45}, "Animiation_1", 0.6f, 0.2f},
}};
constexpr Vec2 kLeafOne{120, 1070};  // x loses i5Width
constexpr Vec2 kLeafTwo{958, 800};   // x gains i5Width

// --- the scooter group ---------------------------------------------------------------------------
constexpr Vec2 kScooter{597, 347};
constexpr Vec2 kWaterLine{538, 240};
constexpr Vec2 kDamagedPart{321, 347};
constexpr Vec2 kFlash{304, 357};
// The order matters, because the index decides the picture and the dust. Indexes 0 to 3 get
// BoatRepair_Grass1.png to BoatRepair_Grass4.png, while 4 to 6 share BoatFireDirt.png and raise no
// dust.
constexpr std::array<Vec2, BoatRepairView::kDirts> kDirtPlaces = {{{547.15f, 250.8f},
                                                                   {725.63f, 271.2f},
                                                                   {407.44f, 268.8f},
                                                                   {854.54f, 280.8f},
                                                                   {320.9f, 338.4f},
                                                                   {628.28f, 328.8f},
                                                                   {891.49f, 343.2f}}};
constexpr int kGrassPatches = 4;  // dirts 1 to 4; the rest are soot
constexpr std::array<Vec2, BoatRepairView::kMarks> kScratchPlaces = {
    {{404.73f, 364.8f}, {510.2f, 372}, {806.76f, 379.2f}}};
constexpr std::array<Vec2, BoatRepairView::kMarks> kWeldPlaces = {
    {{423.66f, 340.8f}, {749.07f, 345.6f}, {693.18f, 348}}};
constexpr Vec2 kScrewInjury{708, 398};
constexpr std::array<float, 4> kRockAngles = {-2, 0, 2, 0};
constexpr std::array<Vec2, BoatRepairView::kFires> kFirePlaces = {{{317, 344}, {541, 270}, {746, 380}}};
constexpr int kParticleZ = 2;

// --- the tool panel ------------------------------------------------------------------------------
constexpr Vec2 kPanelAway{-500, 405};  // plain
constexpr Vec2 kPanelIn{106, 405};     // plain, x loses i5Width
constexpr float kPanelSlide = 0.2f;
// Both pages use these places: tool index i sits at place i % 3, so indexes 0 and 3 lie on the
// same spot and scale 0 keeps the page not showing out of sight.
constexpr std::array<Vec2, 3> kRoundPlaces = {{{92, 528}, {92, 327}, {92, 133}}};
constexpr Vec2 kDownArrow{92, 4};  // plain
constexpr Vec2 kUpArrow{92, 661};  // plain
constexpr int kToolsPerPage = 3;
// Opacity of a round that has not been opened yet and of the arrow whose page is already showing;
// the lit value is 255.
constexpr uint8_t kWaiting = 150;
constexpr float kGrowTime = 0.2f;

// What each tool does in hand: its picture, where its probe and its follower go, where the image
// sits, and the rub numbers.
struct ToolRow {
    const char* picture;
    Vec2 probe;
    bool rubsWithImage;
    Vec2 follower;
    SoundWindow::Numbers sound;
    float burstDelay;
};
// Rows are in tool order, so tool k uses row k - 1. Tool 3 has no clip, but its sound row still
// matters, since the same window decides when its dust restarts.
constexpr std::array<ToolRow, BoatRepairView::kTools> kToolRows = {{
    {"BoatRepair_UseTool1.png", {110, 50}, false, {31, 100}, {"Fire Exitinguisher.mp3", 4.43f}, 0},
    {"BoatRepair_UseTool2_1.png", {0, 0}, true, {0, 120}, {"towel RUB.mp3", 0.7f}, 0},
    {"BoatRepair_PanelTool3.png", {0, 100}, false, {0, 100}, {nullptr, 1.02f}, 0.5f},
    {"BoatRepair_PanelTool4.png", {70, 123}, false, {50, 118}, {"Gas Tourch.mp3", 3.02f}, 0.2f},
    {"BoatRepair_PanelTool5.png", {60, 123}, false, {}, {}, 0},
    {"BoatRepair_PanelTool6.png", {0, 0}, true, {}, {}, 3},
}};
constexpr Vec2 kImageAboveFinger{0, 80};
constexpr Vec2 kHammerAnchor{0.5f, 0};
constexpr RubOut::Numbers kTowelNumbers = {.step = 5, .threshold = 5, .keepsAtThreshold = true};
constexpr RubOut::Numbers kMarkNumbers = {.step = 5, .threshold = 5};
constexpr float kPageTurnAfter = 1.2f;

// --- pliers and hammer ---------------------------------------------------------------------------
constexpr float kPushAfter = 0.4f;
constexpr float kContinueAfterPop = 0.1f;
constexpr Vec2 kPliersAt{661.63f, 366.8f};
constexpr Vec2 kHammerAt{250, 270};
// Seconds from the hammer's touch to the closing menu. It has to outlast the three strikes and the
// 0.2 s trip home, which take 3.2 s together.
constexpr float kMenuAfter = 4.2f;
constexpr float kStarsAfter = 5;

// --- hints ---------------------------------------------------------------------------------------
constexpr float kHintScale = 0.4f;
constexpr float kFireHintRise = 30;
constexpr float kMarkHintRise = 20;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

// Draws a whole number from the range and returns it as a float. The clouds use it for coordinates
// as well as for times.
float wholeSeconds(int lo, int hi) {
    return static_cast<float>(eng::Random::uniformInt(lo, hi));
}

// Expects a node at scale 0, which the callers see to beforehand. The sound belongs to the growth,
// so three rounds with three delays give three sounds.
eng::Ptr<eng::ActionInterval> growIn(float delay) {
    return eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::Spawn::create({eng::EaseBackOut::create(eng::ScaleTo::create(kGrowTime, 1)),
                             eng::CallFunc::create([] { play("entry_Sound.mp3"); })})});
}

// Clearing the old actions first keeps a second call from stacking two pulses. The pulse never
// ends by itself, so whoever ends it must stop the actions and also set the scale back to 1, as it
// may be caught anywhere down to 0.9.
void pulseForever(eng::Node* icon) {
    icon->stopAllActions();
    icon->setScale(1);
    icon->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 1)})));
}

/// The first node of the family whose tag is not 10, or null.
template <size_t N>
eng::Node* firstUntreated(const std::array<eng::Node*, N>& nodes) {
    // Tag 10 is the mark for a treated target, set by counted, pliersStep and hammerStep. Array
    // order is therefore the order in which the hints point.
    for (eng::Node* n : nodes)
        if (n->getTag() != 10) return n;
    return nullptr;
}

}  // namespace

eng::Ptr<eng::Scene> BoatRepairView::createScene() {
    return sceneWith(new BoatRepairView());
}

bool BoatRepairView::init() {
    if (!SceneLayer::init()) return false;
    how_open = 2;  // the scene leaves isLevelClean as it is
    // The builders depend on this order: buildTools reads the background, the follower particles,
    // the rounds, the icons and the arrows made by the earlier ones. Most of the sprites share z
    // 0, so the order of adding also decides what covers what.
    buildPanelAndHints();
    buildScenery();
    buildScooter();
    buildFiresAndFollowers();
    buildToolPanel();
    buildTools();
    // The fire sound loops, so its id is kept for finishTool to stop it once the third fire is
    // out.
    m_fireSound = eng::AudioEngine::getInstance()->playEffect("Fire.mp3", true, 1.0f, 0.0f, 1.0f);

    listenToSceneTouches();
    after(1.5f, [this] { EnabledKeyBack(); });
    after(1, [this] { Panal_Entry(); });
    setAnchorPoint({0.5f, 1});
    schedule([this](float) { viewScale(); }, "viewScale");
    // Squeezes the layer to 0.8 of its width and leaves its height alone; the anchor set above
    // makes it shrink towards its middle.
    setScaleX(kWideScale);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void BoatRepairView::buildPanelAndHints() {
    const float inset = static_cast<float>(i5Width);
    m_panel = addPanel(this, kPanelZ, kCoinCounter + Vec2(inset, 0), kProgressBar + Vec2(inset, 0));
    keepInGlobal(Boatrepair_setting, m_panel);
    m_panel->PopUpCome(kSpeech);
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Hand_Boat_Repair, m_hints);
}

void BoatRepairView::buildScenery() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    m_background = createSprite(this, "BoatRepair_Bg.png", s.scaled(kBackground), s.sx, s.sy, 0);
    m_hills = createSprite(this, "TubeBoat_Mount.png", s.scaled(kHills), s.sx, s.sy, 0);
    for (float wait : kCloudWaits) {
        // The start is drawn once and kept because the cloud also comes back to it. It lies 150 to
        // 300 left of x 0, and the waits of 5, 10 and 15 s stop the three clouds from setting off
        // together.
        const Vec2 start(-wholeSeconds(150, 300), wholeSeconds(550, 750));
        eng::Sprite* cloud = createSprite(this, "Castle_View_cloud.png", start, s.sx, s.sy, 0);
        BeachScenery::driftCloud(
            cloud, {.start = start, .wait = wait, .drift = wholeSeconds(20, 30), .back = start});
    }
    for (const FigureRow& row : kFigures) {
        eng::SkeletonAnimation* figure = BeachScenery::addSeaFigure(
            this, row.json, row.atlas, s.scaled(row.at), 0, row.track, row.timeScale);
        // A row scale of 1 means that the scale addSeaFigure gave is kept; of the three rows just
        // the octopus, with 0.2, overrides it.
        if (row.scale != 1) figure->setScale(row.scale);
    }
    eng::Sprite* leafOne =
        createSprite(this, "BoatRepair_Leaf1.png", s.scaled(kLeafOne) - Vec2(inset, 0), s.sx, s.sy, 0);
    // With the anchor in its top right corner the leaf hangs from that corner and turns about it,
    // and the position above places the corner, not the middle.
    leafOne->setAnchorPoint({1, 1});
    leafOne->setRotation(-30);
    BeachScenery::sway(leafOne, -35, wholeSeconds(1, 3), wholeSeconds(1, 3));
    eng::Sprite* leafTwo =
        createSprite(this, "BoatRepair_Leaf1.png", s.scaled(kLeafTwo) + Vec2(inset, 0), s.sx, s.sy, 0);
    BeachScenery::sway(leafTwo, -5, wholeSeconds(1, 2), wholeSeconds(1, 2));
}

void BoatRepairView::buildScooter() {
    const ViewScales s = ViewScales::current();
    auto group = eng::Layer::create();
    // The group stays at its default position, so its children's coordinates serve as scene
    // coordinates: counted, hammerStep and ShowHint pass getPosition() on unconverted, and the hit
    // tests compare bounding boxes directly. Moving the group would shift coins, arrows and hits
    // off their targets.
    addChild(group);
    m_scooter = group.get();
    std::array<float, 4> steps{};
    // One draw for each of the four steps of the rocking, so they can differ in length and the
    // motion looks less even.
    for (float& step : steps) step = wholeSeconds(1, 2);
    BeachScenery::rock(m_scooter, kRockAngles[2], steps);

    createSprite(m_scooter, "BoatRepair_Bike.png", s.scaled(kScooter), s.sx, s.sy, 0);
    createSprite(m_scooter, "BoatRepair_BikeLine.png", s.scaled(kWaterLine), s.sx, s.sy, 0);
    m_damagedPart =
        createSprite(m_scooter, "BoatRepair_Damagepart.png", s.scaled(kDamagedPart), s.sx, s.sy, 0);
    m_flash = createSprite(m_scooter, "HummerParticale.png", s.scaled(kFlash), 0.6f * s.sx, 0.6f * s.sy, 0);
    m_flash->setVisible(false);

    m_dirts = RubOut(kTowelNumbers);
    for (int i = 0; i < kDirts; ++i) {
        const std::string picture = i < kGrassPatches ? numberedName("BoatRepair_Grass%d.png", i + 1)
                                                      : std::string("BoatFireDirt.png");
        m_dirts.add(
            createSprite(m_scooter, picture, s.scaled(kDirtPlaces[static_cast<size_t>(i)]), s.sx, s.sy, 0));
    }
    m_scratches = RubOut(kMarkNumbers);
    for (eng::Sprite* mark :
         createNumberedSprites(m_scooter, "BoatRepair_Scraches%d.png", kScratchPlaces, s.sx, s.sy, 0))
        m_scratches.add(mark);
    m_welds = RubOut(kMarkNumbers);
    for (eng::Sprite* mark :
         createNumberedSprites(m_scooter, "BoatRepair_Welding%d.png", kWeldPlaces, s.sx, s.sy, 0))
        m_welds.add(mark);
    m_screwInjury =
        createSprite(m_scooter, "BoatRepair_ScrowInjury.png", s.scaled(kScrewInjury), s.sx, s.sy, 0);

    // A rub that opens the tool's window sounds (tool 3 restarts its dust instead); the towel's
    // dust comes with its sound over the grass.
    auto counts = [this](int tool, RubOut& family) {
        // The handlers keep a reference to the family they are stored in. That works because the
        // three families are members of this scene, not locals of this function.
        family.setHandlers({.rubbed =
                                [this, tool](int i) {
                                    // When this rub opened no window the dust is left alone too;
                                    // otherwise it would restart with each rub and never get to
                                    // play out.
                                    if (!m_toolSound.play()) return;
                                    if (tool == 3) m_scratchDust->resetSystem();
                                    if (tool == 2 && i < kGrassPatches) m_towelDust->resetSystem();
                                },
                            .vanished =
                                [this, tool, &family](int i) {
                                    // The position is read here so that the coins burst where the
                                    // patch or mark was.
                                    eng::Node* d = family.dirt(i);
                                    counted(tool, d, d->getPosition());
                                }});
    };
    // This has to come after the families are assigned and filled above, since assigning a new
    // RubOut would drop its handlers. The numbers are tool numbers counted from 1, as in
    // m_selectedTool.
    counts(2, m_dirts);
    counts(3, m_scratches);
    counts(4, m_welds);
}

void BoatRepairView::buildFiresAndFollowers() {
    const ViewScales s = ViewScales::current();
    // Fire i and smoke i share a place and an index, so putOutFires can start the right smoke.
    // They are children of the scene and not of the scooter group, so they do not rock with it.
    for (size_t i = 0; i < kFirePlaces.size(); ++i) {
        m_fires[i] =
            createRunningParticles(this, "Fire.plist", s.scaled(kFirePlaces[i]), s.sx, s.sy, kParticleZ);
        m_smokes[i] =
            createStoppedParticles(this, "AfterFire.plist", s.scaled(kFirePlaces[i]), s.sx, s.sy, kParticleZ);
    }
    m_spray = createStoppedParticles(this, "FireStopParticle.plist", kParkedPosition, s.sx, s.sy, kParticleZ);
    // Grouped particles move along with their emitter, so the jet stays attached to the
    // extinguisher while it is dragged.
    m_spray->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    m_towelDust = createStoppedParticles(this, "GrassDust.plist", kParkedPosition, s.sx, s.sy, kParticleZ);
    m_scratchDust = createStoppedParticles(this, "GrassDust.plist", kParkedPosition, s.sx, s.sy, kParticleZ);
    m_scratchDust->setRotation(4);
    // Grass and scratches use the same particle file; equal grey start and end colours set this
    // one apart and keep it from changing hue as it fades.
    m_scratchDust->setStartColor({0.5f, 0.5f, 0.5f, 1});
    m_scratchDust->setEndColor({0.5f, 0.5f, 0.5f, 1});
    m_sparks = createStoppedParticles(this, "Welding.plist", kParkedPosition, s.sx, s.sy, kParticleZ);
}

void BoatRepairView::buildToolPanel() {
    const ViewScales s = ViewScales::current();
    m_toolPanel = createSprite(this, "BoatRepair_Panel.png", kPanelAway, s.sx, s.sy, 0);
    for (int i = 0; i < kTools; ++i) {
        eng::Sprite* round =
            createSprite(m_toolPanel, "BoatView_PanelRound.png",
                         s.scaled(kRoundPlaces[static_cast<size_t>(i % kToolsPerPage)]), 1, 1, 0);
        // Rounds of both pages start at scale 0. Panal_Entry grows the first three, and the others
        // wait for Next_Prev_Action.
        round->setScale(0);
        // The icon is a child centred in its round, so it grows with the round while running its
        // own pulse. As the two scale actions run on different nodes, they do not disturb each
        // other.
        const eng::Size size = round->getContentSize();
        eng::Sprite* icon = createSprite(round, numberedName("BoatRepair_PanelTool%d.png", i + 1),
                                         {size.width / 2, size.height / 2}, 1, 1, 0);
        if (i > 0) {
            round->setOpacity(kWaiting);
            icon->setOpacity(kWaiting);
        }
        m_rounds[static_cast<size_t>(i)] = round;
        m_icons[static_cast<size_t>(i)] = icon;
    }
    m_downArrow = createSprite(m_toolPanel, "BoatRepair_PanelDwon.png", kDownArrow, 1, 1, 0);
    m_upArrow = createSprite(m_toolPanel, "BoatRepair_PanelUp.png", kUpArrow, 1, 1, 0);
    m_upArrow->setOpacity(kWaiting);
}

void BoatRepairView::buildTools() {
    const ViewScales s = ViewScales::current();
    // One sprite stands for all six tools, each of which brings its own carriedPicture. The arrow
    // picture is just a start value while the sprite is parked.
    m_carried = createSprite(this, "BoatRepair_PanelDwon.png", kParkedPosition, s.sx, s.sy, 1000);
    m_column = ToolColumn({.dimmed = kWaiting, .flyTime = 0.2f});
    m_column.makeProbe(this, s.sx, s.sy, -1000);
    // In and out are the same point because the panel stays in view while a tool is carried;
    // Panal_Entry and Panal_Exit do the sliding.
    m_column.setPanel(
        m_toolPanel,
        {.in = kPanelIn, .out = kPanelIn, .buttonIsTool = false, .staysPut = true, .standing = true});
    // Listed by tool index. The pliers and the hammer have no follower, hence the two nulls.
    const std::array<eng::ParticleSystem*, kTools> followers = {m_spray,  m_towelDust, m_scratchDust,
                                                                m_sparks, nullptr,     nullptr};
    for (int i = 0; i < kTools; ++i) {
        const ToolRow& row = kToolRows[static_cast<size_t>(i)];
        // The hammer, the last tool, is held right at the finger with its anchor at the bottom
        // middle, so the strikes in hammerStep swing it about its lower end. The others float 80
        // above the finger, where the child can see them.
        const bool hammer = i == kTools - 1;
        ToolColumn::Tool tool{.button = m_rounds[static_cast<size_t>(i)],
                              .icon = m_icons[static_cast<size_t>(i)],
                              .sprite = m_carried,
                              .grip = {.spriteOffset = hammer ? Vec2() : kImageAboveFinger,
                                       .probeOffset = row.probe,
                                       .rubsWithSprite = row.rubsWithImage},
                              .particle = followers[static_cast<size_t>(i)],
                              .carriedPicture = row.picture,
                              .carriedAnchor = hammer ? kHammerAnchor : Vec2(0.5f, 0.5f),
                              .particleOffset = row.follower,
                              // the dusts start with their rub, not with the take
                              .particleStartsAtTake = i == 0 || i == 3};
        m_column.add(tool);
    }
    m_column.setPages(kToolsPerPage);
    m_column.addPageButton(m_upArrow, 0);
    m_column.addPageButton(m_downArrow, 1);
    // The window starts without numbers; takeTool sets those of the tool being taken.
    m_toolSound = SoundWindow(m_background, {});
}

// --- touches ---------------------------------------------------------------------------------

bool BoatRepairView::onTouchBegan(Vec2 p) {
    // The page arrows are asked first, so a touch that turns the page cannot take a tool as well.
    if (!turnPage(p)) takeTool(p);
    return true;
}

bool BoatRepairView::turnPage(Vec2 p) {
    const int page = m_column.pageButtonAt(p);
    // The arrow of the page already showing does nothing. On page 0 a touch on the down arrow
    // gives page 1 and goes on, while the up arrow gives 0 and returns false.
    if (page < 0 || page == m_page) return false;
    eng::Node* arrow = page > m_page ? m_downArrow : m_upArrow;
    play("tapbutton.mp3");
    m_page = page;
    arrow->runAction(
        eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2f, 1)}));
    Next_Prev_Action();
    return true;
}

void BoatRepairView::takeTool(Vec2 p) {
    // A second take while a tool is in hand is refused, and so is a round that is not ready,
    // either still waiting or already finished.
    if (m_column.inHand() >= 0) return;
    const int i = m_column.toolUnder(p);
    if (i < 0 || !m_column.isReady(i)) return;
    const int k = i + 1;
    // Hides the panel for the length of the drag. onTouchEnded shows it again, or pliersStep when
    // the lift will not arrive.
    m_panel->Hide_Panal();
    play("tapbutton.mp3");
    m_selectedTool = k;
    const ToolRow& row = kToolRows[static_cast<size_t>(i)];
    m_toolSound.setNumbers(row.sound);
    m_column.take(i, p);
    // endDrag and finishTool hide the spray, so it has to be made visible again at each take.
    if (k == 1) m_spray->setVisible(true);
    ShowHint(k);
}

void BoatRepairView::onTouchMoved(Vec2 p) {
    // Once a step has finished or set aside its tool, the finger may still be moving; those moves
    // end here.
    if (m_column.inHand() < 0) return;
    m_column.follow(p);
    switch (m_selectedTool) {
        case 1:
            putOutFires();
            break;
        case 2:
            rub(m_dirts);
            break;
        case 3:
            rub(m_scratches);
            break;
        case 4:
            rub(m_welds);
            break;
        case 5:
            // Tag -1 is a node's untouched default. pliersStep changes it to 10 at once, so
            // further moves over the screw cannot push the popup twice.
            if (m_screwInjury->getTag() == -1 &&
                m_column.tip().intersectsRect(m_screwInjury->getBoundingBox()))
                pliersStep();
            break;
        case 6:
            if (m_damagedPart->getTag() != 10 &&
                m_column.tip().intersectsRect(m_damagedPart->getBoundingBox()))
                hammerStep();
            break;
        default:
            break;
    }
}

void BoatRepairView::putOutFires() {
    // One move can put out several fires. The tool is checked in the loop condition because
    // counted may finish the tool on the third fire and set m_selectedTool to 0.
    for (size_t i = 0; i < m_fires.size() && m_selectedTool == 1; ++i) {
        eng::ParticleSystem* fire = m_fires[i];
        if (fire->getTag() == 10 || !m_column.tip().intersectsRect(fire->getBoundingBox())) continue;
        m_toolSound.play();
        // The place is saved before the fire is parked, or the coins would burst at the parking
        // spot.
        const Vec2 at = fire->getPosition();
        fire->stopSystem();
        fire->setPosition(kParkedPosition);
        m_smokes[i]->resetSystem();
        counted(1, fire, at);
    }
}

void BoatRepairView::rub(RubOut& family) {
    family.rub(m_column.tip());
}

void BoatRepairView::counted(int tool, eng::Node* target, Vec2 at) {
    // The tag must be set before ShowHint runs, because firstUntreated skips tagged fires;
    // otherwise the arrow would return to the fire just put out.
    target->setTag(10);
    m_panel->Particle1(at, kToolRows[static_cast<size_t>(tool - 1)].burstDelay, false, how_many_coin);
    m_hints->HideArrow1();
    ++m_stepCounter;
    ShowHint(tool);
    // Tools 1, 3 and 4 are all measured against kMarks. The fires fit because kFires is 3 as well,
    // so the two have to change together.
    const int needed = tool == 2 ? kDirts : kMarks;
    if (m_stepCounter == needed) finishTool(tool);
}

void BoatRepairView::finishTool(int tool) {
    if (tool == 1) {
        m_spray->resetSystem();
        m_spray->setVisible(false);
        eng::AudioEngine::getInstance()->stopEffect(m_fireSound);
    }
    if (tool == 4) m_sparks->stopSystem();
    m_toolSound.cutKeepingWindow();
    eng::Sprite* icon = m_icons[static_cast<size_t>(tool - 1)];
    // Ends the endless pulse of openRound and undoes whatever scale it stopped at.
    icon->stopAllActions();
    icon->setScale(1);
    m_column.finish();
    // Tool 4 sits on the second page, so the panel turns to it after 1.2 s. If the child has
    // turned the page meanwhile, the same page is shown again and its rounds just grow once more.
    if (tool == 3)
        after(kPageTurnAfter, [this] {
            m_page = 1;
            Next_Prev_Action();
        });
    // Called for tools 1 to 4, so this opens rounds 2 to 5; round 6 is opened by afterThePopup.
    openRound(tool + 1);
    // The next tool counts from zero. This is the one place that clears the counter, so putting a
    // tool down halfway loses no progress.
    m_stepCounter = 0;
    m_selectedTool = 0;
}

void BoatRepairView::openRound(int k) {
    eng::Sprite* round = m_rounds[static_cast<size_t>(k - 1)];
    eng::Sprite* icon = m_icons[static_cast<size_t>(k - 1)];
    // Changes the look alone. Whether the round can be taken is asked of the column in takeTool.
    round->setOpacity(255);
    icon->setOpacity(255);
    pulseForever(icon);
}

void BoatRepairView::pliersStep() {
    play("Pluck.mp3");
    m_screwInjury->setTag(10);
    BridgeClass::admobFullAd();
    // The pushed scene pauses this one with its actions, so the sequence stops right after the
    // push. The last 0.1 s runs when the popup has popped, which is how afterThePopup gets called
    // without any message from the popup.
    m_screwInjury->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPushAfter), eng::CallFunc::create([] {
             eng::Director::getInstance()->pushScene(BoatRepairMatchingPair::createScene());
         }),
         eng::DelayTime::create(kContinueAfterPop), eng::CallFunc::create([this] { afterThePopup(); })}));
    const Vec2 home = m_column.takenAt();
    m_column.setAside(ViewScales::current().scaled(kPliersAt));
    // The twist takes 0.4 s, just as long as the wait before the push. The 1 s trip home is thus
    // barely begun when the popup covers the scene, and afterThePopup replaces it.
    m_carried->runAction(
        eng::Sequence::create({eng::RotateBy::create(0.2f, 10), eng::RotateBy::create(0.2f, -10),
                               eng::MoveTo::create(1, home), eng::Place::create(kParkedPosition)}));
    m_hints->HideArrow1();
    m_selectedTool = 0;
    // The push covers the scene while the finger is usually still down, and its lift never comes.
    m_panel->Show_Panal();
}

void BoatRepairView::afterThePopup() {
    // Coins were earned under the popup's own panel, so this panel has to read the total again.
    m_panel->Set_Coin_Value();
    m_screwInjury->setVisible(false);
    eng::Sprite* icon = m_icons[4];
    icon->stopAllActions();
    icon->setScale(1);
    icon->setVisible(true);
    // The column counts tools from 0 and openRound from 1: 4 here is the pliers, and 6 below is
    // the hammer.
    m_column.markFinished(4);
    // About 0.1 s of the slow trip home has run since the pop. It is stopped first, so that two
    // moves do not pull at the sprite, and a 0.2 s trip takes over.
    m_carried->stopAllActions();
    m_carried->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.2f, m_column.takenAt()), eng::Place::create(kParkedPosition)}));
    m_toolSound.cutKeepingWindow();
    openRound(6);
}

void BoatRepairView::hammerStep() {
    // Set at once, so that later moves over the part cannot start the strikes again.
    m_damagedPart->setTag(10);
    m_hints->HideArrow1();
    const Vec2 home = m_column.takenAt();
    m_column.setAside(ViewScales::current().scaled(kHammerAt));
    // One strike lasts 1 s and ends with its sound, so the blows are heard at 1, 2 and 3 s, and
    // the hammer is home at 3.2 s.
    auto strike = eng::Sequence::create({eng::RotateTo::create(0.5f, 60), eng::RotateTo::create(0.5f, -20),
                                         eng::CallFunc::create([] { play("Hammer 1.mp3"); })});
    m_carried->runAction(
        eng::Sequence::create({eng::Repeat::create(strike, 3), eng::MoveTo::create(0.2f, home),
                               eng::Place::create(kParkedPosition)}));
    m_flash->runAction(
        eng::Repeat::create(eng::Sequence::create({eng::DelayTime::create(1), eng::Show::create(),
                                                   eng::DelayTime::create(0.1f), eng::Hide::create()}),
                            3));
    // One round lasts 0.9 s, so three take 2.7 s before the part is scaled away. The scale is
    // absolute: the first round brings it to 0.5 and the later ones leave it there.
    auto wobble = eng::Sequence::create({eng::DelayTime::create(0.4f), eng::RotateTo::create(0.1f, -5),
                                         eng::RotateTo::create(0.1f, 0), eng::RotateTo::create(0.1f, 5),
                                         eng::RotateTo::create(0.1f, 0), eng::ScaleTo::create(0.1f, 0.5f)});
    m_damagedPart->runAction(
        eng::Sequence::create({eng::Repeat::create(wobble, 3), eng::ScaleTo::create(0, 0)}));

    eng::Sprite* icon = m_icons[5];
    icon->stopAllActions();
    icon->setScale(1);
    // 3.2 s, then 1 s more, add up to the 4.2 s of kMenuAfter. The icon merely carries the timer,
    // so its pulse must be stopped before this starts, not after.
    icon->runAction(eng::Sequence::create({eng::DelayTime::create(kMenuAfter - 1), eng::Show::create(),
                                           eng::DelayTime::create(1), eng::CallFunc::create([this] {
                                               Panal_Exit();
                                               m_panel->OpenSetting_Pannal();
                                           })}));
    m_column.markFinished(5);
    m_selectedTool = 0;
    // The burst delay of 3 in the hammer's row matches the three 1 s strikes, so changing their
    // number or length means changing it too.
    m_panel->Particle1(m_damagedPart->getPosition(), kToolRows[5].burstDelay, false, how_many_coin);
    m_hints->Particle(windowCentre(), kStarsAfter, true);
}

void BoatRepairView::onTouchEnded(Vec2) {
    // Runs even with an empty hand, because a tool finished in mid-drag has already left the hand
    // while the panel is still hidden.
    m_panel->Show_Panal();
    if (m_column.inHand() >= 0) endDrag();
}

void BoatRepairView::endDrag() {
    // Spray and sparks start with the take and not with a rub, so they have to be ended here. Both
    // checks need m_selectedTool, which is cleared further down.
    if (m_selectedTool == 4) m_sparks->stopSystem();
    if (m_selectedTool == 1) m_spray->setVisible(false);
    // Treated targets and m_stepCounter stay as they are, so taking the tool again goes on from
    // there: with two fires out, one more finishes it.
    m_column.putDown();
    m_selectedTool = 0;
    m_hints->HideArrow1();
    m_toolSound.cutKeepingWindow();
}

void BoatRepairView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) guardedPanelBackKey(m_panel, m_hills);
}

// --- named members ---------------------------------------------------------------------------

void BoatRepairView::Panal_Entry() {
    const Vec2 in = kPanelIn - Vec2(static_cast<float>(i5Width), 0);
    m_toolPanel->runAction(eng::MoveTo::create(kPanelSlide, in));
    play("entry_Sound.mp3");
    // The delays are 0.1, 0.2 and 0.3 s, so the rounds pop up one after another.
    for (int i = 0; i < kToolsPerPage; ++i)
        m_rounds[static_cast<size_t>(i)]->runAction(growIn(0.1f * static_cast<float>(i + 1)));
    pulseForever(m_icons[0]);
}

void BoatRepairView::Panal_Exit() {
    m_toolPanel->runAction(eng::MoveTo::create(kPanelSlide, kPanelAway));
    play("entry_Sound.mp3");
}

void BoatRepairView::Next_Prev_Action() {
    m_column.showPage(m_page);
    for (int i = 0; i < kTools; ++i) {
        eng::Sprite* round = m_rounds[static_cast<size_t>(i)];
        round->setVisible(true);
        // All six drop to scale 0 at once, then those of the chosen page grow. For page 1 these
        // are indexes 3 to 5, as i / 3 is 1.
        round->setScale(0);
        if (i / kToolsPerPage == m_page) round->runAction(growIn(0));
    }
    m_upArrow->setOpacity(m_page == 0 ? kWaiting : 255);
    m_downArrow->setOpacity(m_page == 0 ? 255 : kWaiting);
}

void BoatRepairView::ShowHint(int k) {
    // Tools 1 to 4 move the arrow from target to target, so the old one goes first. Hints 5 and 6
    // are asked for once per take, and their steps hide the arrow themselves.
    if (k <= 4) m_hints->HideArrow1();
    eng::Node* target = nullptr;
    Vec2 rise;
    switch (k) {
        case 1:
            target = firstUntreated(std::array<eng::Node*, kFires>{m_fires[0], m_fires[1], m_fires[2]});
            rise = {0, kFireHintRise};
            break;
        case 2: {
            // A negative index means that no patch is left to show. The rise stays zero here, so
            // the arrow points at the patch itself.
            const int i = m_dirts.firstShowing();
            target = i >= 0 ? m_dirts.dirt(i) : nullptr;
            break;
        }
        case 3:
        case 4: {
            const RubOut& family = k == 3 ? m_scratches : m_welds;
            const int i = family.firstShowing();
            target = i >= 0 ? family.dirt(i) : nullptr;
            rise = {0, kMarkHintRise};
            break;
        }
        case 5:
            target = m_screwInjury;
            rise = {0, kMarkHintRise};
            break;
        case 6:
            target = m_damagedPart;
            rise = {0, kMarkHintRise};
            break;
        default:
            break;
    }
    // With nothing left to treat, no new arrow appears, as after the third fire, when counted asks
    // for a hint before finishing the tool.
    if (target) m_hints->Arrow1Indi(target->getPosition() + rise, 0, kHintScale, -1);
}

void BoatRepairView::EnabledKeyBack() {
    KeyBackOn();
}
