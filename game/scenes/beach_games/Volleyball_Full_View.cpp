/*
 * Runs the volleyball court clean-up in a fixed order: rubbish into the bin, then broom, sponge,
 * drill and ball from a side panel. A touch first looks for a rubbish piece, then for a tool;
 * moves carry the piece or work the tool, and lifting the finger sends it home. Held_Tool says
 * which tool is in use and Tool_Done unlocks the next one, so each finishing step sets its flag
 * before calling Tool_End. The drill and the ball end by pushing another scene, and their action
 * sequences go on here once it has popped.
 */
#include "scenes/beach_games/Volleyball_Full_View.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/beach_games/Tiles_Repair.h"
#include "scenes/beach_games/Volleyball_Popup.h"
#include "services/BeachScenery.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

Hand_Indication* Vollyball_View = nullptr;
setting_panel* Vollyball_View_setting = nullptr;

namespace {

using eng::Vec2;

constexpr int kSpeech = 31;
constexpr int kHintZ = 10, kPanelZ = 100;
constexpr Vec2 kCoinCounter{485, 719}, kProgressBar{630, 719};  // raw
constexpr float kWideScale = 0.8f, kCourtWide = 1.2f;

// --- scenery ---------------------------------------------------------------------------------------
constexpr Vec2 kSkyAt{514, 722}, kSoundGateAt{512, 384}, kGrassAt{524, 559}, kCourtAt{487, 245},
    kNetAt{513, 431}, kWaterAt{-5, 465};
constexpr std::array<float, 3> kCloudWaits = {5, 10, 15};
struct TreeRow {
    Vec2 at;
    float inset;  // how many insets the x moves by
    bool front;   // drawn after the back of the court and the grass
};
// The inset factor multiplies i5Width and is added to the scaled x. With an inset of 50, the
// factor 1.2 moves a tree 60 to the right and -1 moves one 50 to the left.
constexpr std::array<TreeRow, 4> kTrees = {
    {{{90, 338}, -1, false}, {{819, 315}, 1.2f, false}, {{1024, 398}, 1, true}, {{95, 409}, -1, true}}};
constexpr float kTreeSway = -5;
constexpr std::array<Vec2, Volleyball_Full_View::kCracks> kCracksAt = {{{350, 256}, {767, 375}}};
constexpr std::array<Vec2, Volleyball_Full_View::kCracks> kCrackTopsAt = {{{351, 244}, {782, 372}}};
constexpr int kCrackTopZ = 3;

// --- the dust on the court -------------------------------------------------------------------------
constexpr Vec2 kDustAt{470, 205};
// The grid starts at (200, 30). With 20 columns 33 apart it ends at x = 200 + 19 * 33 = 827, and
// with 10 rows 40 apart at y = 30 + 9 * 40 = 390.
constexpr CanvasRubOut::Numbers kCanvasNumbers = {
    .size = {1024, 512},
    .place = {486, 260},
    .grid = {.columns = 20,
             .rows = 10,
             .first = {200, 30},
             .spacing = {33, 40},
             .rule = CanvasRubOut::Rule::LowestPerColumn},
};
// A change to columns or rows stops the build here, as the broom's threshold of 180 below is a
// number chosen for a grid of 200 points.
static_assert(kCanvasNumbers.grid.columns * kCanvasNumbers.grid.rows == 200);
constexpr CanvasRubOut::Tool kBroom = {.stampScale = {6, 1}, .offset = {15, -170}, .threshold = 180};

// --- puddles and rubbish -----------------------------------------------------------------------------
constexpr std::array<Vec2, Volleyball_Full_View::kPuddles> kPuddlesAt = {
    {{730, 242}, {579, 133}, {232, 84}, {291, 373}}};
constexpr RubOut::Numbers kSponge = {.step = 15, .threshold = 30, .firstOnly = true};
constexpr float kPuddlePush = 3;
// Limits for a pushed puddle, applied in Water_Move. The four places in kPuddlesAt lie inside
// them, with x from 232 to 730 and y from 84 to 373, so the first push makes no jump.
constexpr float kPuddleMinX = 230, kPuddleMaxX = 760, kPuddleMinY = 80, kPuddleMaxY = 400;
constexpr std::array<Vec2, Volleyball_Full_View::kRubbish> kRubbishAt = {
    {{563, 96}, {691, 303}, {173, 89}, {485, 345}, {209, 215}, {226, 395}, {382, 221}, {123, 309}}};
constexpr const char* kRubbishPicture = "VollyBall_View_Trash_%d.png";
constexpr const char* kCarriedPicture = "VollyBall_View_Trash_without_shadow_%d.png";

// --- the bin -------------------------------------------------------------------------------------
constexpr Vec2 kBinAt{858, 135};
constexpr float kBinAway = 500;  // raw
constexpr int kBinFrontZ = 2;
constexpr BinCountdown::Numbers kBinNumbers = {.carryOffset = {0, 50},
                                               .carryScaled = false,
                                               .homeTime = 0.2f,
                                               .binIn = kBinAt,
                                               .binOut = {kBinAt.x + kBinAway, kBinAt.y},
                                               .slideInTime = 0.5f,
                                               .slideOutTime = 0.5f,
                                               .idleOnly = true};
// A piece's 50 x 50 corner square against 80 x 100 from the bin's centre.
constexpr float kDropSquare = 50;
constexpr BinCountdown::ToolDrop kBinDrop = {.from = {0, 0}, .size = {80, 100}};
constexpr BinCountdown::JumpLanding kLanding = {.start = {898, 230},
                                                .end = {898, 100},
                                                .time = 1,
                                                .height = 150,
                                                .jumps = 1,
                                                .turn = 360,
                                                .turnTime = 0.2f,
                                                .shrinkTime = 1.5f,
                                                .turnRepeats = 8};
// These delays count from the moment of the drop. The jump in kLanding takes 1 s, so the squash at
// 1 s meets the landing and the burst follows at 1.3 s.
constexpr float kBinInAfter = 0.3f, kSquashAfter = 1, kSquashHalf = 0.1f, kBinBurstAfter = 1.3f;
constexpr Vec2 kSquash{1.1f, 0.9f};
constexpr float kBinOutAfter = 1.7f, kPanelInAfter = 1.7f, kBroomHintAfter = 1.8f;
constexpr Vec2 kFirstHintTo{858, 230};

// --- the tool panel ------------------------------------------------------------------------------
constexpr float kPanelAway = -500;  // plain, less the inset
constexpr Vec2 kPanelPictureAt{70, 400};
constexpr std::array<Vec2, Volleyball_Full_View::kTools> kToolHomes = {
    {{89, 625}, {83, 479}, {68, 388}, {80, 177}}};
constexpr std::array<float, Volleyball_Full_View::kTools> kJellyDelays = {0.1f, 0.35f, 0.6f, 0.85f};
// Opacity of a tool that is not yet unlocked, and of the drill once it is done. It is a look and
// no lock: pickTool decides by the Tool_Done flags.
constexpr uint8_t kWaiting = 150;
constexpr float kPanelSlide = 0.5f, kToolHome = 0.2f;
constexpr Vec2 kSpongeProbe{-10, -220};
constexpr float kSpongeProbeWide = 7;
constexpr float kWobble = 5, kWobbleHalf = 0.3f, kVibrate = 0.85f, kVibrateHalf = 0.1f;
constexpr SoundWindow::Numbers kBroomSound = {.file = "Web_Clean.mp3", .window = 0.42f};
constexpr SoundWindow::Numbers kSpongeSound = {.file = "WaterClean.mp3", .window = 3.37f};
constexpr Vec2 kDustParticlesAt{70, 25}, kWaterParticlesAt{120, 25}, kDrillParticlesAt{55, 53};

// --- drill and ball --------------------------------------------------------------------------------
constexpr float kDrillTipSide = 20, kDrillTipDrop = 85;
// Given in panel space while the panel is out at x = -500 less the inset. At scale 1, x = 1024
// therefore shows at 524 less the inset in the scene. A change to kPanelAway moves both points.
constexpr std::array<Vec2, Volleyball_Full_View::kCracks> kDrillAt = {{{1024, 618}, {1444, 710}}};  // panel
constexpr int kDrillZ = 2;
constexpr float kDrillDown = 20, kDrillDownTime = 1;
constexpr int kDrillShakes = 3;
constexpr float kPushAfter = 1, kAfterPop = 0.02f;
constexpr Vec2 kDrillBurstAt{485, 274};
// The ball jumps while the panel is still in, unlike the drill, so this point needs no allowance
// for kPanelAway.
constexpr Vec2 kBallAt{512, 384};  // panel
constexpr float kBallJump = 0.5f, kBallJumpHeight = 250, kBallFrame = 0.2f, kBallAfterPop = 0.2f;
constexpr std::array kFlatBall = {4, 3, 2, 1};
constexpr Vec2 kCentre{512, 384};
constexpr float kBurstAfter = 0.2f, kStarsAfter = 0.2f, kPanelOutAtEnd = 0.5f;

// --- hints -----------------------------------------------------------------------------------------
constexpr int kHintTurn = 180;
constexpr float kHintScale = 0.7f, kHintAfterTool = 0.3f, kBallHintAfter = 0.2f, kInsetShare = 0.3f;
constexpr float kBallTap = 20;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

float drawBetween(int lo, int hi) {
    return static_cast<float>(eng::Random::uniformInt(lo, hi));
}

// A random point left of the screen, with x between -300 and -201 and y between 700 and 765. It is
// used as it is, without ViewScales.
Vec2 cloudStart() {
    return {drawBetween(-300, -201), 700 + drawBetween(0, 65)};
}

// Goes there and back without end until the node's actions are stopped, as Tool_End and drilled
// do.
eng::Ptr<eng::RepeatForever> forever(eng::Ptr<eng::ActionInterval> there,
                                     eng::Ptr<eng::ActionInterval> back) {
    return eng::RepeatForever::create(eng::Sequence::create({std::move(there), std::move(back)}));
}

}  // namespace

eng::Ptr<eng::Scene> Volleyball_Full_View::createScene() {
    return sceneWith(new Volleyball_Full_View());
}

// The order of the build calls matters. The panel and hints come first as later steps use them,
// the scenery makes the node that m_wipeSound needs, buildBin adds to the m_rubbish that
// buildPuddlesAndRubbish has just replaced, and buildParticles hangs its effects on the tools made
// by buildToolPanel.
bool Volleyball_Full_View::init() {
    if (!SceneLayer::init()) return false;
    Top_Z = 5;  // isLevelClean is left as it is: the beach map has cleared it
    buildPanelAndHints();
    buildScenery();
    buildDust();
    buildPuddlesAndRubbish();
    buildBin();
    buildToolPanel();
    buildParticles();
    finishPlaySceneSetUp();
    // The whole layer is narrowed to 0.8, and the court picture inside it is set to 1.2, so the
    // court ends at 0.8 * 1.2 = 0.96 of its plain width. This replaces the x scale that
    // buildScenery gave the court.
    if (isIphon5) {
        setScaleX(kWideScale);
        m_court->setScaleX(kCourtWide);
    }
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Volleyball_Full_View::buildPanelAndHints() {
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Vollyball_View, m_hints);
    how_open = 2;
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(Vollyball_View_setting, m_panel);
    m_panel->PopUpCome(kSpeech);
}

// The sprites here share z-order 0, so the order of creation is the order of drawing. Moving a
// line changes what covers what, for example the net over the court.
void Volleyball_Full_View::buildScenery() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    createSprite(this, "VollyBall_Sky.png", s.scaled(kSkyAt), s.sx, s.sy, 0);
    for (float wait : kCloudWaits) {
        // Start and return are two separate draws, so a cloud comes back at a different height
        // than it first had. The drift figure lies between 20 and 30.
        const Vec2 start = cloudStart();
        const float drift = 20 + drawBetween(0, 10);
        const Vec2 back = cloudStart();
        eng::Sprite* cloud = createSprite(this, "Castle_View_cloud.png", start, s.sx, s.sy, 0);
        BeachScenery::driftCloud(cloud, {.start = start, .wait = wait, .drift = drift, .back = back});
    }
    BeachScenery::addSeaFigure(this, "Castle_water.json", "Castle_water.atlas", s.scaled(kWaterAt), 0,
                               "Animation_1", 1);
    // Called twice, with the back picture and the grass created in between, so that the two rows
    // of trees end up behind and in front of them.
    auto addTrees = [&](bool front) {
        for (const TreeRow& row : kTrees) {
            if (row.front != front) continue;
            eng::Sprite* tree = createSprite(this, "Vollyball_back_Tree.png",
                                             s.scaled(row.at) + Vec2(row.inset * inset, 0), s.sx, s.sy, 0);
            // The anchor is the foot of the picture, so a tree sways about its base, and the
            // places in kTrees are foot points. Random times from 3 to 5 keep the trees out of
            // step.
            tree->setAnchorPoint({0.5f, 0});
            BeachScenery::sway(tree, kTreeSway, 3 + drawBetween(0, 2), 3 + drawBetween(0, 2));
        }
    };
    addTrees(false);
    m_soundGate = createSprite(this, "Vollyball_back_bg.png", s.scaled(kSoundGateAt), s.sx, s.sy, 0);
    createSprite(this, "VollyBall_Grass.png", s.scaled(kGrassAt), s.sx, s.sy, 0);
    addTrees(true);
    m_court = createSprite(this, "Vollyball_back_bg_Crack.png", s.scaled(kCourtAt), s.sx, s.sy, 0);
    createSprite(this, "Vollyball_bg_Net.png", s.scaled(kNetAt), s.sx, s.sy, 0);
    for (size_t i = 0; i < kCracksAt.size(); ++i) {
        m_cracks[i] = createSprite(this, "VollyBall_View_Crack_2.png", s.scaled(kCracksAt[i]), s.sx, s.sy, 0);
        m_crackTops[i] =
            createSprite(this, numberedName("VollyBall_Crack_Up_%d.png", static_cast<int>(i + 1)),
                         s.scaled(kCrackTopsAt[i]), s.sx, s.sy, 0);
        // Spots are added in the order of m_cracks, so the index that m_crackSpots gives back in
        // drill() also picks the crack sprite. The box is taken once, at the crack's place on
        // set-up.
        m_crackSpots.add(m_cracks[i]->getBoundingBox());
    }
}

void Volleyball_Full_View::buildDust() {
    const ViewScales s = ViewScales::current();
    // Behind the court: it shows only through the canvas it is baked into.
    m_dust = createSprite(this, "VollyBall_Dirt.png", s.scaled(kDustAt), s.sx, s.sy, -1);
    m_canvas = CanvasRubOut(kCanvasNumbers);
    m_canvas.build(this);
    m_canvas.addTool(kBroom);
    m_canvas.bake({m_dust});
    m_canvas.setHandlers({.finished = [this](int) { broomDone(); }});
}

void Volleyball_Full_View::buildPuddlesAndRubbish() {
    const ViewScales s = ViewScales::current();
    // Replaces the whole object, so this has to come before the puddles and handlers are added.
    m_puddles = RubOut(kSponge);
    for (eng::Sprite* puddle :
         createNumberedSprites(this, "VollyBall_Water_anim_%d.png", kPuddlesAt, s.sx, s.sy, 0))
        m_puddles.add(puddle);
    // The water particles do not exist yet at this point. The handler reaches them through this
    // when a puddle is rubbed, by which time buildParticles has run.
    m_puddles.setHandlers({.rubbed =
                               [this](int i) {
                                   Water_Move(i);
                                   m_waterParticles->setVisible(true);
                               },
                           .vanished =
                               [this](int i) {
                                   // The position is read when the puddle vanishes, so the burst
                                   // appears where the sponge has pushed it and not at its first
                                   // place.
                                   m_panel->Particle1(m_puddles.dirt(i)->getPosition(), kBurstAfter, false,
                                                      how_many_coin);
                               }});
    m_rubbish = BinCountdown(kBinNumbers);
    for (eng::Sprite* piece : createNumberedSprites(this, kRubbishPicture, kRubbishAt, s.sx, s.sy, 0))
        m_rubbish.addObject(piece);
}

void Volleyball_Full_View::buildBin() {
    const ViewScales s = ViewScales::current();
    const Vec2 waiting = s.scaled(kBinAt) + Vec2(kBinAway, 0);
    m_binBody = createSprite(this, "VollyBall_View_Trash.png", waiting, s.sx, s.sy, 0);
    // The bin is drawn in two layers, body at 0 and front at 2. dropped() puts a falling piece at
    // 1, so it sinks between them.
    eng::Sprite* front =
        createSprite(this, "VollyBall_View_Trash_Front.png", waiting, s.sx, s.sy, kBinFrontZ);
    m_rubbish.addBin({.body = m_binBody, .count = kRubbish, .parts = {front}});
    // The first hint waits until the bin has arrived, then runs from the first piece to a point
    // above the bin.
    m_rubbish.slideIn(kBinInAfter, 0, [this] {
        m_hints->OneWayMove(m_rubbish.home(0), ViewScales::current().scaled(kFirstHintTo), kHintTurn, 0,
                            kHintScale, -1);
    });
}

void Volleyball_Full_View::buildToolPanel() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    auto panel = eng::Layer::create();
    // The panel starts out of view, at the same place as its out position below, and first comes
    // in when the last piece of rubbish is dropped.
    panel->setPosition(kPanelAway - inset, 0);
    addChild(panel);
    // A plain pointer. The layer is kept alive by addChild above and not by the local panel, which
    // goes at the end of this method.
    m_toolPanel = panel.get();
    createSprite(m_toolPanel, "Vollyball_Panel.png", s.scaled(kPanelPictureAt), s.sx, s.sy, 0);
    m_column = ToolColumn({.dimmed = kWaiting, .probePicture = "dummy_dot.png"});
    m_column.makeProbe(this, kSpongeProbeWide, 1, 0);
    // With an out time of 0 the panel is gone at once when a tool is taken, while it needs 0.5 s
    // to slide back and the tool 0.2 s to get home.
    m_column.setPanel(m_toolPanel, {.in = {-inset, 0},
                                    .out = {kPanelAway - inset, 0},
                                    .outTime = 0,
                                    .inTime = kPanelSlide,
                                    .homeTime = kToolHome});
    // Tools count from 1 in Held_Tool, tool(), done() and the picture names, but from 0 in
    // m_column, kToolHomes and Tool_Done. Tool 3 is therefore index 2.
    for (int t = 1; t <= kTools; ++t) {
        const auto i = static_cast<size_t>(t - 1);
        eng::Sprite* button = createSprite(m_toolPanel, numberedName("Vollyball_Panel_Tool_%d.png", t),
                                           s.scaled(kToolHomes[i]), s.sx, s.sy, 0);
        // The drill hangs from its top edge, so the pulse of its y scale moves the lower end.
        // drill() also measures the tip downwards from this point.
        if (t == 3) button->setAnchorPoint({0.5f, 1});
        Jelly_effect(button, kJellyDelays[i], 1);
        button->setOpacity(t == 1 ? 255 : kWaiting);
        m_tools[i] = button;
        m_column.add({.button = button,
                      .home = kToolHomes[i],
                      .sprite = button,
                      .grip = {.probeOffset = t == 2 ? kSpongeProbe : Vec2()}});
    }
    m_wipeSound = SoundWindow(m_soundGate, kBroomSound);
}

void Volleyball_Full_View::buildParticles() {
    const ViewScales s = ViewScales::current();
    // The particles are children of the tool and grouped, so the whole cloud moves along with it.
    // They run from the start but stay hidden until the tool works. A z of -1 puts them behind the
    // tool's picture and 1 in front.
    auto onTool = [&](int t, const char* plist, Vec2 at, int z) {
        eng::ParticleSystem* p = createRunningParticles(tool(t), plist, at, s.sx, s.sy, z);
        p->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
        p->setVisible(false);
        return p;
    };
    m_dustParticles = onTool(1, "dust_particle.plist", kDustParticlesAt, -1);
    m_waterParticles = onTool(2, "WaterParticle.plist", kWaterParticlesAt, -1);
    m_drillParticles = onTool(3, "Drill_Machine.plist", kDrillParticlesAt, 1);
}

// --- touches ---------------------------------------------------------------------------------

bool Volleyball_Full_View::onTouchBegan(Vec2 p) {
    // Both points start equal, so the first stroke begins under this finger and not where the last
    // touch ended.
    m_touch = m_previousTouch = p;
    if (m_toolPanel->getNumberOfRunningActions() > 0) return true;  // the panel slides
    // Rubbish comes before tools, so a touch never holds both. onTouchMoved and onTouchEnded rely
    // on that when they return after handling the piece.
    if (!pickRubbish(p)) pickTool(p);
    return true;
}

bool Volleyball_Full_View::pickRubbish(Vec2 p) {
    const int i = m_rubbish.pick(p);
    if (i < 0) return false;
    play("tap.mp3");
    m_hints->HideHand();
    auto* piece = static_cast<eng::Sprite*>(m_rubbish.object(i));
    // The carried picture has no shadow. onTouchEnded puts the shadowed one back if the piece goes
    // home; a piece dropped in the bin keeps this one.
    piece->setTexture(numberedName(kCarriedPicture, i + 1));
    piece->setLocalZOrder(Top_Z);
    m_panel->Hide_Panal();
    return true;
}

void Volleyball_Full_View::pickTool(Vec2 p) {
    const int i = m_column.toolUnder(p);
    const int t = i + 1;
    // A tool is refused while it is moving, once it is done, or before the tool ahead of it is
    // done: the drill (3) needs the sponge (2). The test for i < 0 has to stay first, as tool(0)
    // does not exist.
    if (i < 0 || tool(t)->getNumberOfRunningActions() > 0 || done(t) || (t > 1 && !done(t - 1))) return;
    play("tap.mp3");
    Held_Tool = t;
    m_panel->Hide_Panal();
    m_hints->HideHand();
    eng::Sprite* held = tool(t);
    held->stopAllActions();
    held->setLocalZOrder(Top_Z);
    // The ball is tapped and not dragged, so it is never taken by m_column and the panel stays in.
    // Held_Tool stays 4 through its whole run, which the move and end handlers ignore.
    if (t == 4) {
        Jelly_effect(held, 0, 1);
        Panel_Ball_Action();
        return;
    }
    m_column.take(i, p);  // the panel jumps out and the tool stays under the finger
    if (t == 3)
        held->runAction(forever(eng::ScaleTo::create(kVibrateHalf, 1, kVibrate),
                                eng::ScaleTo::create(kVibrateHalf, 1, 1)));
    else
        held->runAction(forever(eng::RotateTo::create(kWobbleHalf, kWobble),
                                eng::RotateTo::create(kWobbleHalf, -kWobble)));
    held->setTexture(numberedName("Vollyball_Panel_Use_Tool_%d.png", t));
    // One sound window serves broom and sponge, so its numbers are changed on each pick. The drill
    // plays its clips directly.
    m_wipeSound.setNumbers(t == 1 ? kBroomSound : kSpongeSound);
}

void Volleyball_Full_View::onTouchMoved(Vec2 p) {
    m_previousTouch = m_touch;
    m_touch = p;
    if (m_rubbish.carried() >= 0) {
        carryRubbish(p);
        return;
    }
    // Also stops the drill from following the finger once drilled() has set Held_Tool to 0.
    if (Held_Tool < 1 || Held_Tool > 3) return;
    m_column.follow(p);
    // Held_Tool is read afresh for each test. When sweep() or wipe() finishes its tool, Tool_End
    // sets it to 0 and the later tests fail, so one move never works two tools.
    if (Held_Tool == 1) sweep();
    if (Held_Tool == 2) wipe();
    if (Held_Tool == 3) drill();
}

void Volleyball_Full_View::carryRubbish(Vec2 p) {
    m_rubbish.carry(p);
    // The box is read after carry(), so it belongs to the new place. The lower left corner of the
    // piece counts for the drop, not the finger.
    const eng::Rect box = m_rubbish.object(m_rubbish.carried())->getBoundingBox();
    if (!m_rubbish.isTipOverBin({box.getMinX(), box.getMinY(), kDropSquare, kDropSquare}, kBinDrop)) return;
    dropped(m_rubbish.bin());
}

void Volleyball_Full_View::dropped(int piece) {
    m_rubbish.squash(kSquashAfter, kSquash, kSquashHalf);
    play("Dustbin.mp3");
    appriciation();
    m_panel->Particle1(m_binBody->getPosition(), kBinBurstAfter, false, how_many_coin);
    m_rubbish.object(piece)->setLocalZOrder(1);
    m_rubbish.jumpIn(piece, kLanding);
    m_panel->Show_Panal();
    // Up to here each piece is handled alike. The rest runs once, when the count reaches kRubbish,
    // and brings the broom into play.
    if (m_rubbish.counted() < kRubbish) return;
    m_rubbish.slideOut(kBinOutAfter);
    Panel_Enter(kPanelInAfter);
    hintFromTool(1, kCentre, kBroomHintAfter);
}

void Volleyball_Full_View::sweep() {
    Render_Move();
    // Tested against the whole dust picture, so sound and particles go on over parts that are
    // already swept.
    if (m_canvas.probe()->getBoundingBox().intersectsRect(m_dust->getBoundingBox())) {
        m_dustParticles->setVisible(true);
        m_wipeSound.play();
    } else {
        m_dustParticles->setVisible(false);
    }
    m_canvas.count();
}

void Volleyball_Full_View::broomDone() {
    // The whole dust goes at once, also where it was never swept.
    m_canvas.clear();
    // The canvas is cleared in any case, but the reward and the next tool need the broom still in
    // hand.
    if (Held_Tool != 1) return;
    // Set before Tool_End, which reads it to choose between finishing the tool and putting it back
    // for further use.
    Tool_Done[0] = true;
    appriciation();
    m_panel->Particle1(kCentre, kBurstAfter, false, how_many_coin);
    tool(2)->setOpacity(255);
    Tool_End();
    m_dustParticles->setVisible(false);
    hintFromTool(2, kPuddlesAt[0], kHintAfterTool);
}

void Volleyball_Full_View::wipe() {
    // The last puddle's end is seen on the move after it went, as the sponge finds nothing left.
    if (m_puddles.isFinished()) {
        m_waterParticles->setVisible(false);
        // If the finger lifts before that last move, the sponge goes home not done. It can be
        // picked up again, and its next move ends the step.
        if (!done(2)) spongeDone();
        return;
    }
    if (m_puddles.rub(m_column.tip()) == 0) m_waterParticles->setVisible(false);
}

void Volleyball_Full_View::spongeDone() {
    Tool_Done[1] = true;
    tool(3)->setOpacity(255);
    appriciation();
    Tool_End();
    m_waterParticles->setVisible(false);
    hintFromTool(3, kCracksAt[0], kHintAfterTool);
}

void Volleyball_Full_View::drill() {
    eng::Sprite* drill = tool(3);
    // The drill's position is in panel space and the panel is away, so it is turned into the
    // scene's space before it is compared with the cracks.
    const Vec2 at = convertToNodeSpace(m_toolPanel->convertToWorldSpace(drill->getPosition()));
    const eng::Size size = drill->getContentSize();
    // A square of 20 by 20 near the drill's lower left. For a drill 100 wide and 200 high it spans
    // x from at.x - 50 to at.x - 30 and y from at.y - 185 to at.y - 165.
    const eng::Rect tip(at.x - size.width / 2, at.y - size.height / 2 - kDrillTipDrop, kDrillTipSide,
                        kDrillTipSide);
    const int crack = m_crackSpots.apply(tip);
    if (crack >= 0) drilled(crack);
}

void Volleyball_Full_View::drilled(int crack) {
    const auto c = static_cast<size_t>(crack);
    // With this at 0, lifting the finger no longer calls Tool_End, which would pull the drill home
    // in the middle of its work.
    Held_Tool = 0;  // the finger no longer steers the drill
    m_column.letGo();
    m_cracks[c]->setOpacity(254);
    eng::Sprite* drill = tool(3);
    drill->stopAllActions();
    // The crack tops rise above the tool panel that holds the drill, so the drill seems to sink
    // into the crack. kDrillZ below orders the drill among the panel's own children.
    for (size_t k = 0; k < m_cracks.size(); ++k) {
        m_cracks[k]->setLocalZOrder(0);
        m_crackTops[k]->setLocalZOrder(kCrackTopZ);
    }
    play("Drill small.mp3");
    drill->setLocalZOrder(kDrillZ);
    drill->setPosition(ViewScales::current().scaled(kDrillAt[c]));
    auto shake = eng::Sequence::create(
        {eng::ScaleTo::create(kVibrateHalf, 1, kVibrate), eng::ScaleTo::create(kVibrateHalf, 1, 1)});
    // The drill sinks for 1 s and then shakes three times for 0.2 s each. Panel_Drill_Action waits
    // 1 s more, so the tiles repair opens about 2.6 s after the hit.
    drill->runAction(eng::Sequence::create(
        {eng::MoveBy::create(kDrillDownTime, {0, -kDrillDown}), eng::CallFunc::create([this] {
             m_drillParticles->setVisible(true);
             m_drillParticles->resetSystem();
             play("Drill small.mp3");
         }),
         eng::Repeat::create(shake, kDrillShakes), eng::CallFunc::create([this] { Panel_Drill_Action(); })}));
}

void Volleyball_Full_View::onTouchEnded(Vec2) {
    m_wipeSound.cutKeepingWindow();
    m_dustParticles->setVisible(false);
    m_waterParticles->setVisible(false);
    m_panel->Show_Panal();
    // Whatever is picked next is drawn above what was held before, as Top_Z is read at each pick.
    ++Top_Z;
    if (const int i = m_rubbish.carried(); i >= 0) {
        static_cast<eng::Sprite*>(m_rubbish.object(i))->setTexture(numberedName(kRubbishPicture, i + 1));
        m_rubbish.sendHome();
        return;
    }
    // The ball (4) is left out, as lifting the finger must not call it home during its jump.
    if (Held_Tool >= 1 && Held_Tool <= 3) Tool_End();
}

void Volleyball_Full_View::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void Volleyball_Full_View::Panel_Enter(float delay) {
    // The delay counts as a running action, so onTouchBegan picks nothing until the panel is in.
    // After the last piece of rubbish that is 1.7 + 0.5 = 2.2 s.
    m_toolPanel->stopAllActions();
    m_toolPanel->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::EaseBackOut::create(eng::MoveTo::create(kPanelSlide, {-static_cast<float>(i5Width), 0}))}));
}

void Volleyball_Full_View::Panel_Exit(float delay) {
    // The move has no length, so the panel jumps out when the delay is over. Nothing is stopped
    // first: at the end of the scene the slide started by Tool_End still runs during that delay.
    m_toolPanel->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::EaseBackOut::create(eng::MoveTo::create(0, {kPanelAway - static_cast<float>(i5Width), 0}))}));
}

void Volleyball_Full_View::Tool_End() {
    m_panel->Show_Panal();
    // With no tool in hand nothing more happens, so the lift of the finger after broomDone or
    // spongeDone has already ended the tool does no harm.
    if (Held_Tool < 1 || Held_Tool > kTools) return;
    const int t = Held_Tool;
    eng::Sprite* held = tool(t);
    held->stopAllActions();
    // The wobble or shake may stop at any point, so rotation and scale are set back by hand.
    held->setRotation(0);
    held->setScale(1);
    held->setTexture(numberedName("Vollyball_Panel_Tool_%d.png", t));
    // Home in 0.2 s while the panel slides back in; a finished tool (the ball aside) stays dimmed.
    if (done(t) && t < kTools)
        m_column.finish();
    else
        m_column.putDown();
    Held_Tool = 0;
    // Hides the hand, so a hint for the next tool has to be started after Tool_End, as the
    // finishing methods do.
    m_hints->HideHand();
}

void Volleyball_Full_View::hintFromTool(int t, Vec2 to, float delay) {
    // From near the tool's home, by a share of the inset on both axes, as the panel stands in.
    const float share = kInsetShare * static_cast<float>(i5Width);
    m_hints->OneWayMove(
        ViewScales::current().scaled(kToolHomes[static_cast<size_t>(t - 1)]) - Vec2(share, share), to,
        kHintTurn, delay, kHintScale, -1);
}

void Volleyball_Full_View::Render_Move() {
    m_canvas.stroke(m_previousTouch, m_touch);
}

void Volleyball_Full_View::Water_Move(int puddle) {
    m_wipeSound.play();
    eng::Node* p = m_puddles.dirt(puddle);
    // The sponge where it stands in the court's space, its panel being away.
    const Vec2 sponge = convertToNodeSpace(m_toolPanel->convertToWorldSpace(tool(2)->getPosition()));
    Vec2 at = p->getPosition();
    // Each rub pushes the puddle 3 away from the sponge on both axes. With the sponge at x = 500
    // and the puddle at 400 it goes to 397; when both are equal it moves up the axis.
    at.x += sponge.x > at.x ? -kPuddlePush : kPuddlePush;
    at.y += sponge.y > at.y ? -kPuddlePush : kPuddlePush;
    // A puddle at x = 231 pushed left would reach 228 and is held at 230, so it stays within the
    // court.
    p->setPosition(std::clamp(at.x, kPuddleMinX, kPuddleMaxX), std::clamp(at.y, kPuddleMinY, kPuddleMaxY));
}

void Volleyball_Full_View::Panel_Drill_Action() {
    eng::Sprite* drill = tool(3);
    // This runs as the last step of the drill's own sequence in drilled(), so stopping the actions
    // cuts nothing off.
    drill->stopAllActions();
    drill->setScaleX(1);
    drill->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPushAfter), eng::CallFunc::create([this] {
             BridgeClass::admobFullAd();
             pushForScene("Tiles_Repair", &Tiles_Repair::createScene);
             m_panel->Particle1(kDrillBurstAt, kBurstAfter, false, how_many_coin);
         }),
         // Passes once the tiles repair has popped.
         eng::DelayTime::create(kAfterPop), eng::CallFunc::create([this] { drillDone(); })}));
}

void Volleyball_Full_View::drillDone() {
    m_panel->Sound_Texture_Change();
    Tool_Done[2] = true;
    tool(3)->setOpacity(kWaiting);
    tool(4)->setOpacity(255);
    appriciation();
    // drilled() had let the drill go. It is put back in hand here, as Tool_End returns early
    // without a held tool and the drill would stay at the crack.
    Held_Tool = 3;
    m_column.backInHand(2);
    Tool_End();
    for (size_t k = 0; k < m_cracks.size(); ++k) {
        m_cracks[k]->setOpacity(0);
        m_crackTops[k]->setOpacity(0);
    }
    m_court->setTexture("Vollyball_back_bg_clean.png");
    // The hint is placed in the scene's space, and the panel stands at minus the inset when it is
    // in, so the ball's x is moved by the same amount.
    const Vec2 ball = ViewScales::current().scaled(kToolHomes[3]);
    m_hints->Tap_Effect({ball.x - static_cast<float>(i5Width), ball.y}, kHintTurn, kBallHintAfter, kHintScale,
                        -1, 0, kBallTap);
}

void Volleyball_Full_View::Panel_Ball_Action() {
    eng::Sprite* ball = tool(4);
    std::vector<std::string> frames;
    for (int n : kFlatBall) frames.push_back(numberedName("VollyBall_View_ball_Anim_%d.png", n));
    // The jump takes 0.5 s, the four frames 0.8 s and the wait 1 s, so the ball's own scene opens
    // about 2.3 s after the tap. The ball runs these actions itself, so the captured pointer holds
    // while they run.
    ball->runAction(eng::Sequence::create(
        {eng::CallFunc::create([ball] {
             play("ohono.mp3");
             ball->setTexture("VollyBall_View_ball_Anim_4.png");
         }),
         eng::JumpTo::create(kBallJump, ViewScales::current().scaled(kBallAt), kBallJumpHeight, 1),
         eng::CallFunc::create([] { play("Air out of ball.mp3"); }),
         eng::Animate::create(eng::Animation::create(frames, kBallFrame)), eng::DelayTime::create(kPushAfter),
         eng::CallFunc::create([this, ball] {
             BridgeClass::admobFullAd();
             pushForScene("Volleyball_Popup", &Volleyball_Popup::createScene);
             m_panel->Particle1(kCentre, kBurstAfter, false, how_many_coin);
             // The animation ended on picture 1. This sets picture 4 again, and Tool_End later
             // changes it to the panel picture.
             ball->setTexture("VollyBall_View_ball_Anim_4.png");
         }),
         // Passes once the ball repair has popped.
         eng::DelayTime::create(kBallAfterPop), eng::CallFunc::create([this] { ballRepaired(); })}));
}

void Volleyball_Full_View::ballRepaired() {
    m_panel->Sound_Texture_Change();
    Tool_Done[3] = true;
    appriciation();
    // Held_Tool is still 4 from the tap, so unlike drillDone this needs to tell only m_column.
    // Tool_End then puts the ball down at full opacity.
    m_column.backInHand(3);
    Tool_End();
    Particle_Use(this, "fallingstar.plist", kStarsAfter, kCentre, Top_Z, 2);
    m_panel->OpenSetting_Pannal();
    // Comes after Tool_End, which brings the ball home and the panel in. The panel leaves 0.5 s
    // later.
    Panel_Exit(kPanelOutAtEnd);
}
