/*
 * Runs a four-step cleaning scene as a chain in which finishing one tool enables the next. A touch
 * on the drain wheel starts the chain. After that a touch-down picks a tool through takeTool,
 * moves go either to spray, which tests the eight spots, or to the canvas, which rubs out a baked
 * copy of the dirt, and a lift puts the tool back. sprayed and wiped see a tool finished and pass
 * through toolDone, which clears m_current and m_inHand, the state the touch handlers share. The
 * build order in init matters, because later steps use sprites made by earlier ones.
 */
#include "scenes/aquarium/UP2_Aquarium_CleanView.h"

#include <utility>

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "scenes/aquarium/UP2_Aquarium_F_Decoration.h"
#include "services/AquariumTank.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* UP2Aquarium_setting = nullptr;
Hand_Indication* Indication_UP2AqClean = nullptr;

namespace {

using eng::Vec2;
using Self = UP2_Aquarium_CleanView;

constexpr int kPanelZ = 112, kHintZ = 10, kSpeech = 34;
constexpr Vec2 kCoinCounter{240, 719}, kProgressBar{380, 719};  // raw
constexpr int kFront = 1, kHandZ = 100;

// The tank, in the order it is built.
constexpr Vec2 kFishAt{250, 304};  // raw
constexpr float kFishWait = 1, kFishSwim = 2;
constexpr Vec2 kBackWallAt{519, 456}, kHouseAt{515, 445}, kFoamAt{522, 451};
// The order here is also the order of the hints, since ShowHint looks for a dry spot from index 0
// upwards.
constexpr std::array<Vec2, Self::kSpots> kSpotsAt = {
    {{194, 654}, {380, 638}, {555, 648}, {735, 601}, {864, 605}, {797, 305}, {336, 299}, {573, 394}}};
constexpr Vec2 kWaterAt{564, 501}, kGlassDirtAt{523, 474}, kGlassAt{671, 401};
constexpr Vec2 kRipplesAt{780, 700}, kBubblesAt{800, 500};
constexpr Vec2 kRoomAt{512, 384}, kBoardAt{509, 121}, kPipeAt{1019, 491};
constexpr Vec2 kWheelAt{983, 543}, kSecondWheelAt{983, 452}, kInfoBoardAt{931, 224};

// The tool panel and the tools.
constexpr std::array<Vec2, Self::kTools> kBubblesOnPanel = {{{94, 560}, {98, 406}, {94, 259}, {99, 105}}};
constexpr float kClothTurn = 60;
constexpr Vec2 kNozzleAt{49, 218}, kSprayAt{43, 238}, kSoapAt{80, 50};  // raw, on their hand tools
constexpr float kNozzleTurn = 22, kPuffTurn = -17, kPuffHalf = 0.25f;
constexpr Vec2 kProbeScale{5, 3};
// The fourth entry is empty because takeTool returns for that tool before it reaches
// m_column.take; its entry in kToolSounds is empty for the same reason.
constexpr std::array<ToolColumn::Grip, Self::kTools> kGrips = {{
    {.spriteOffset = {0, 70}, .probeOffset = {-50, 180}},
    {.spriteOffset = {0, 70}, .probeOffset = {-20, 60}},
    {.spriteOffset = {0, 110}, .probeOffset = {-20, 160}},
    {},
}};
constexpr std::array<SoundWindow::Numbers, Self::kTools> kToolSounds = {{
    {.file = "cleaningSpray.mp3", .window = 0.5f},
    {.file = "sponge.mp3", .window = 1.59f},
    {.file = "cotton rub.mp3", .window = 0.63f},
    {},
}};
// Tool numbers count from 1, while the arrays and m_column count from 0, hence the k - 1
// throughout. The canvas knows just the sponge and the cloth, as 0 and 1, hence k - kSponge.
constexpr int kSpray = 1, kSponge = 2, kCloth = 3, kLastTool = 4;

// The spots and the canvas.
constexpr eng::Size kSpotSquare{30, 30};  // design units
// kUnbaked and kBaked are a once-only latch kept in sprite tags. The foam's tag records the
// sponge's bake and the glass picture's tag the cloth's, so neither tells whether that sprite
// itself has been baked.
constexpr int kSprayedTag = 10, kUnbaked = -1, kBaked = 10;
constexpr float kSpotFade = 0.5f, kSpotBurstAfter = 0.5f;
// Counted from the eighth spot: the column comes home at 0.8 s, and at 1 s, kSprayDoneDelay, the
// spray dims and the sponge becomes ready.
constexpr float kPanelBackAfterSpray = 0.8f;
constexpr int kSprayDoneDelay = 1;
constexpr CanvasRubOut::Numbers kCanvasNumbers = {.size = {1024, 768},
                                                  .place = {512, 384},
                                                  .z = 0,
                                                  .grid = {.columns = 13,
                                                           .rows = 10,
                                                           .first = {80 + 65, 172 + 70},
                                                           .spacing = {65, 70},
                                                           .rule = CanvasRubOut::Rule::Every,
                                                           .z = 10}};
// 13 columns by 10 rows give 130 grid points; changing either number alone stops the build here.
static_assert(kCanvasNumbers.grid.columns * kCanvasNumbers.grid.rows == 130);
// The offsets of both stamps repeat the probeOffset kGrips gives the same tool, (-20, 60) for the
// sponge and (-20, 160) for the cloth, so a change in one table leaves the other behind.
constexpr CanvasRubOut::Tool kSpongeStamp = {.stampScale = {5, 3},
                                             .stampRotation = 45,
                                             .probeScale = kProbeScale,
                                             .probeRotation = 0,
                                             .offset = {-20, 60},
                                             .threshold = 95};
constexpr CanvasRubOut::Tool kClothStamp = {.stampScale = {7, 3},
                                            .stampRotation = 45,
                                            .probeScale = kProbeScale,
                                            .probeRotation = 0,
                                            .offset = {-20, 160},
                                            .threshold = 100};
constexpr Vec2 kWipedBurstAt{518, 460};

// Hints and the end.
constexpr float kArrowScale = 0.5f, kHandScale = 0.7f;
constexpr Vec2 kWipeHintFrom{116, 566}, kWipeHintTo{923, 536};
constexpr float kWheelBurstAfter = 0.2f, kPanelInAfterDrain = 4, kReplaceAfter = 1;
constexpr float kWideScale = 0.8f, kKeyBackAfter = 2;

}  // namespace

eng::Ptr<eng::Scene> UP2_Aquarium_CleanView::createScene() {
    return sceneWith(new UP2_Aquarium_CleanView());
}

bool UP2_Aquarium_CleanView::init() {
    if (!SceneLayer::init()) return false;
    isFullAdShouldShow = true;
    how_open = 2;
    // The tank comes before the tools because buildTools hands m_backWall to the sound window.
    buildTank();
    buildTools();
    buildCanvas();
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(UP2Aquarium_setting, m_panel);
    m_panel->PopUpCome(kSpeech);
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Indication_UP2AqClean, m_hints);
    // Takes both the wheel and the hint layer, so it has to follow buildTank and addHintLayer.
    AquariumTank::fishLeaves(m_fish, kFishWait, kFishSwim, m_wheel, m_hints);
    // The whole layer is narrowed to 0.8, which is why visitMethod has to undo the scale around a
    // bake.
    if (isIphon5) setScaleX(kWideScale);
    listenToSceneTouches();
    after(kKeyBackAfter, [this] { EnabledKeyBack(); });
    setAnchorPoint({0.5f, 1});
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void UP2_Aquarium_CleanView::buildTank() {
    const ViewScales s = ViewScales::current();
    m_fish = AquariumTank::addFish(this, "UP2_Aquarium_LevelFish1", kFishAt, "Idal");
    m_backWall = createSprite(this, "UP2_Aquarium_Clean_House_BG1.png", s.scaled(kBackWallAt), 1, 1, 0);
    m_glassPicture = createSprite(this, "UP2_Aquarium_Clean_House_BG2.png", s.scaled(kHouseAt), 1, 1, 0);
    m_glassPicture->setTag(kUnbaked);
    m_frontPicture = createSprite(this, "UP2_Aquarium_Clean_House_up.png", s.scaled(kHouseAt), 1, 1, 0);
    m_foam = createSprite(this, "UP2_Aquarium_Clean_Foam.png", s.scaled(kFoamAt), 1, 1, 0);
    m_foam->setTag(kUnbaked);
    // Stays in sight until the sponge is first taken, when visitMethod copies it into the canvas
    // and hides it.
    m_dirty = createSprite(this, "Temp_UP2_Aquarium_Clean_House_BG1.png", s.scaled(kBackWallAt), 1, 1, 0);
    for (size_t i = 0; i < kSpots; ++i) {
        eng::Sprite* spot =
            createSprite(this, "UP2_Aquarium_Clean_House_SpraySplsh.png", s.scaled(kSpotsAt[i]), 1, 1, 0);
        // A spot is invisible until it is sprayed; sprayed fades it in to 255.
        spot->setOpacity(0);
        // Targets are added in the same order as m_spots is filled, so the index apply returns can
        // be used directly on m_spots. The 30 by 30 square is scaled by the view's two factors
        // separately.
        m_spotTargets.add(areaFromCentre(spot, {kSpotSquare.width * s.sx, kSpotSquare.height * s.sy}));
        m_spots[i] = spot;
    }
    m_water = createSprite(this, "UP2_Aquarium_Clean_House_Water.png", s.scaled(kWaterAt), 1, 1, kFront);
    m_glassDirt =
        createSprite(this, "UP2_Aquarium_Clean_House_GlassD.png", s.scaled(kGlassDirtAt), 1, 1, kFront);
    createSprite(this, "UP2_Aquarium_Clean_Glass.png", s.scaled(kGlassAt), 1, 1, kFront);
    m_ripples = createRunningParticles(this, "WawParticle.plist", s.scaled(kRipplesAt), 1, 1, kFront);
    m_bubbles = createRunningParticles(this, "bubble.plist", s.scaled(kBubblesAt), 1, 1, kFront);
    createSprite(this, "UP2_Aquarium_Clean_BG.png", s.scaled(kRoomAt), 1, 1, kFront);
    createSprite(this, "UP2_Aquarium_Clean_Panel.png", s.scaled(kBoardAt), 1, 1, kFront);
    createSprite(this, "UP2_Aquarium_Clean_House_Pipe.png", s.scaled(kPipeAt), 1, 1, kFront);
    m_wheel = createSprite(this, "UP2_Aquarium_Clean_House_PipeWheel.png", s.scaled(kWheelAt), 1, 1, kFront);
    m_wheel->setOpacity(254);
    // A second wheel stands on the pipe; it never turns.
    createSprite(this, "UP2_Aquarium_Clean_House_PipeWheel.png", s.scaled(kSecondWheelAt), 1, 1, kFront)
        ->setOpacity(254);
    createSprite(this, "UP2_Aquarium_InfoBoard1.png", s.scaled(kInfoBoardAt), 1, 1, kFront);
}

// Builds the panel's buttons and, apart from them, the hand tools, which wait at kParkedPosition
// as children of the layer. The column then ties button, icon, hand sprite and grip together under
// one index, so the four arrays must keep the same order.
void UP2_Aquarium_CleanView::buildTools() {
    const AquariumTank::ToolPanel panel = AquariumTank::buildToolPanel(
        this, "UP2_Aquarium_Dec_Panel.png", kBubblesOnPanel, "UP2_Aquarium_Clean_House_PTool%d.png", 1);
    m_toolPanel = panel.panel;
    for (int k = 1; k <= kTools; ++k) {
        eng::Sprite* tool = createSprite(this, numberedName("UP2_Aquarium_Clean_House_UTool%d.png", k),
                                         kParkedPosition, 1, 1, kHandZ);
        m_handTools[static_cast<size_t>(k - 1)] = tool;
    }
    m_handTools[kCloth - 1]->setRotation(kClothTurn);
    eng::Sprite* sprayBottle = m_handTools[kSpray - 1];
    // The nozzle and the spray are children of the bottle, so they travel with it and their places
    // are in its own coordinates, not scaled with the view.
    m_nozzle = createSprite(sprayBottle, "UP2_Aquarium_Clean_House_UTool1_1.png", kNozzleAt, 1, 1, -1);
    m_nozzle->setRotation(kNozzleTurn);
    m_spray = createRunningParticles(sprayBottle, "Aquarium_Spray.plist", kSprayAt, 1, 1, -1);
    createRunningParticles(m_handTools[kSponge - 1], "bubblesSoap.plist", kSoapAt, 1, 1, -1);

    m_column = ToolColumn({.dimmed = 150, .flyTime = 0, .probePicture = "dummy_dot.png"});
    m_column.setPanel(m_toolPanel, AquariumTank::panelMoves());
    for (size_t i = 0; i < kTools; ++i)
        m_column.add({.button = panel.bubbles[i],
                      .icon = panel.icons[i],
                      .sprite = m_handTools[i],
                      .grip = kGrips[i]});
    m_column.makeProbe(this, kProbeScale.x, kProbeScale.y, kHandZ);
    // The numbers are left empty here; takeTool sets those of the tool taken before it can play.
    m_toolSound = SoundWindow(m_backWall, {});
}

// The order of the addTool calls fixes the canvas indices: sponge 0, cloth 1. The finished handler
// adds kSponge to get back to tool numbers, so 0 becomes 2 and 1 becomes 3. The rubbing clip is
// asked for from the counted handler, not on every move.
void UP2_Aquarium_CleanView::buildCanvas() {
    m_canvas = CanvasRubOut(kCanvasNumbers);
    m_canvas.addTool(kSpongeStamp);
    m_canvas.addTool(kClothStamp);
    m_canvas.build(this);
    m_canvas.setHandlers(
        {.counted = [this] { m_toolSound.play(); }, .finished = [this](int tool) { wiped(tool + kSponge); }});
}

// --- touches ---------------------------------------------------------------------------------

bool UP2_Aquarium_CleanView::onTouchBegan(Vec2 p) {
    // Starts the stroke at the finger, so the first move does not rub a line from where the last
    // touch ended.
    m_previous = p;
    if (AquariumTank::turnWheel({m_wheel, m_water, m_ripples, m_bubbles}, p, m_hints)) {
        m_panel->Particle1(m_wheel->getPosition(), kWheelBurstAfter, false, how_many_coin);
        appriciation();
        AquariumTank::panelIn(m_toolPanel, kPanelInAfterDrain);
        // Only the spray is enabled here; toolDone calls up each of the others.
        m_column.enable(kSpray - 1, 0);
    }
    // The same touch may take a tool.
    if (const int i = AquariumTank::toolToTake(m_column, m_frontPicture, m_inHand, p); i >= 0) takeTool(i, p);
    return true;
}

void UP2_Aquarium_CleanView::takeTool(int i, Vec2 p) {
    const int k = i + 1;
    Tap_Sound();
    // Set before visitMethod is called below, which reads it to choose what to bake.
    m_current = k;
    ShowHint(k);
    // The cooldown runs on the same sprite that onTouchBegan hands to toolToTake.
    AquariumTank::startCooldown(m_frontPicture);
    if (k == kLastTool) {
        // Taken once: a second take before the decoration comes would ask for it twice.
        m_column.disable(i, 0);
        isOpenAquarium[0] = true;
        after(kReplaceAfter, [this] { ReplaceScene(); });
        return;
    }
    m_inHand = true;
    m_panel->Hide_Panal();
    m_toolSound.setNumbers(kToolSounds[static_cast<size_t>(i)]);
    m_column.take(i, p);
    // A sponge put down and taken up again must not bake a second time, or dirt already rubbed
    // away would be drawn back. The cloth below follows the same rule.
    if (k == kSponge && m_foam->getTag() == kUnbaked) {
        m_foam->setTag(kBaked);
        visitMethod();
    }
    if (k == kCloth && m_glassPicture->getTag() == kUnbaked) {
        m_glassPicture->setTag(kBaked);
        visitMethod();
    }
    // Points the canvas at the tool in hand: 2 - 2 = 0 for the sponge, 3 - 2 = 1 for the cloth.
    // The spray has no canvas tool.
    if (k != kSpray) m_canvas.use(k - kSponge);
}

void UP2_Aquarium_CleanView::onTouchMoved(Vec2 p) {
    // The last position is updated even with nothing in hand, and the old one is kept for the rub,
    // which needs both ends of the stroke.
    const Vec2 previous = std::exchange(m_previous, p);
    if (!m_inHand) return;
    // Has to come before spray, which reads the tip of the tool at its new place.
    m_column.follow(p);
    if (m_current == kSpray)
        spray();
    else if (m_current == kSponge || m_current == kCloth)
        m_canvas.rub(previous, p);
}

void UP2_Aquarium_CleanView::spray() {
    // The puff and the particles restart only when the clip is let through. The two nozzle turns
    // of 0.25 s add up to 0.5 s, the same as the spray's sound window.
    if (m_toolSound.play()) {
        m_nozzle->stopAllActions();
        m_nozzle->runAction(eng::Sequence::create(
            {eng::RotateTo::create(kPuffHalf, kPuffTurn), eng::RotateTo::create(kPuffHalf, 0)}));
        m_spray->resetSystem();
    }
    // One move can reach more than one spot, so the tip is tested again until apply returns a
    // negative number. The m_inHand test ends the loop after the eighth spot, when sprayed has
    // already let the bottle go.
    for (int spot = m_spotTargets.apply(m_column.tip()); spot >= 0 && m_inHand;
         spot = m_spotTargets.apply(m_column.tip()))
        sprayed(spot);
}

void UP2_Aquarium_CleanView::sprayed(int spot) {
    eng::Sprite* s = m_spots[static_cast<size_t>(spot)];
    m_hints->HideArrow1();
    s->setTag(kSprayedTag);
    s->runAction(eng::FadeTo::create(kSpotFade, 255));
    m_panel->Particle1(s->getPosition(), kSpotBurstAfter, false, how_many_coin);
    appriciation();
    ++m_sprayed;
    // Moves the arrow to the next dry spot. After the eighth there is none, so the arrow hidden
    // above stays hidden.
    ShowHint(kSpray);
    if (m_sprayed < kSpots) return;
    // The hand is emptied at once, but the sponge is ready only 1 s later. The last spot's 0.5 s
    // fade is over by then, so the bake takes it fully opaque.
    toolDone(kSpray, kSprayDoneDelay);
    m_sprayed = 0;
    after(kPanelBackAfterSpray, [this] { m_column.comeHome(); });
}

// Called by the canvas when the sponge or the cloth has finished. Both are let go, sent home and
// rewarded alike; the sponge alone goes on to prepare the canvas for the cloth.
void UP2_Aquarium_CleanView::wiped(int tool) {
    m_hints->HideHand();
    m_canvas.probe()->setPosition(kParkedPosition);
    toolDone(tool, 0);
    m_column.comeHome();
    m_panel->Particle1(ViewScales::current().scaled(kWipedBurstAt), 0, false, how_many_coin);
    appriciation();
    // Drops what the strokes left behind, so that the foam is later baked onto an empty canvas.
    m_canvas.clear();
    if (tool != kSponge) return;
    m_glassDirt->setVisible(false);
    for (eng::Sprite* spot : m_spots) spot->setVisible(false);
    // The sponge's count must not carry over into the cloth's.
    m_canvas.uncount();
}

// Called for tools 1 to 3 only, so k + 1 never goes past the fourth. The state is cleared
// immediately and just the dimming and enabling wait for the delay; the lift that follows then
// finds nothing in hand and does not put the tool back again.
void UP2_Aquarium_CleanView::toolDone(int k, int delay) {
    m_inHand = false;
    m_current = 0;
    m_column.letGo();
    Disable_Tool(delay, k);
    Enble_Tool(delay, k + 1);
}

void UP2_Aquarium_CleanView::onTouchEnded(Vec2) {
    // Comes before the early return because a tool finished in mid-touch has already emptied the
    // hand, and the panel that takeTool hid would otherwise stay hidden.
    m_panel->Show_Panal();
    if (!m_inHand || m_current <= 0) return;
    // The sponge's and the cloth's clips stop with the finger; the spray's is left to play out.
    if (m_current != kSpray) m_toolSound.cutKeepingWindow();
    AquariumTank::putBack(m_column, m_hints);
    m_current = 0;
    m_inHand = false;
}

void UP2_Aquarium_CleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void UP2_Aquarium_CleanView::ShowHint(int k) {
    if (k == kSpray) {
        // Picks the first dry spot by index, not the nearest: with spots 0 and 1 wet, the arrow
        // goes to spot 2, whatever the bottle's position.
        for (int i = 0; i < kSpots; ++i) {
            if (m_spotTargets.isApplied(i)) continue;
            m_hints->HideArrow1();
            m_hints->Arrow1Indi(m_spots[static_cast<size_t>(i)]->getPosition(), 0, kArrowScale, -1);
            return;
        }
        return;
    }
    if (k == kSponge || k == kCloth) {
        const ViewScales s = ViewScales::current();
        m_hints->OneWayMove(s.scaled(kWipeHintFrom), s.scaled(kWipeHintTo), 0, 0, kHandScale, -2);
    }
}

// Takes a tool number from 1 and whole seconds, and turns them into the column's index from 0 and
// a float; Enble_Tool does the same.
void UP2_Aquarium_CleanView::Disable_Tool(int delay, int k) {
    m_column.disable(k - 1, static_cast<float>(delay));
}

void UP2_Aquarium_CleanView::Enble_Tool(int delay, int k) {
    m_column.enable(k - 1, static_cast<float>(delay));
}

void UP2_Aquarium_CleanView::visitMethod() {
    // The canvas takes the pictures at the layer's own width.
    const float wide = getScaleX();
    // At 0.8 the pictures would go into the canvas already narrowed, and the layer would then
    // narrow them once more.
    setScaleX(1);
    if (m_current == kSponge) {
        // The pictures are shown for the bake and hidden right after it. The canvas copy then
        // stands in for them; were the originals left visible, rubbing the copy out would not
        // uncover the tank.
        m_dirty->setVisible(true);
        m_canvas.bake({m_dirty, m_glassDirt, m_spots[0], m_spots[1], m_spots[2], m_spots[3], m_spots[4],
                       m_spots[5], m_spots[6], m_spots[7]});
        m_dirty->setVisible(false);
        m_glassDirt->setVisible(false);
        for (eng::Sprite* spot : m_spots) spot->setVisible(false);
    } else if (m_current == kCloth) {
        // The foam sprite itself is left in place until the cloth is first taken; from here on its
        // copy in the canvas is what gets wiped.
        m_canvas.bake({m_foam});
        m_foam->setVisible(false);
    }
    setScaleX(wide);
}

void UP2_Aquarium_CleanView::ReplaceScene() {
    BridgeClass::admobFullAd();
    leaveForScene("UP2_Aquarium_F_Decoration", &UP2_Aquarium_F_Decoration::createScene);
}

// Run by the timer that init starts, 2 s after set-up.
void UP2_Aquarium_CleanView::EnabledKeyBack() {
    KeyBackOn();
}
