/*
 * Runs a boat repair as a chain of stages: cut the weeds, pull the thorns and patch their holes,
 * wipe the stains, then pump the boat up. A touch reaches pick, which sets m_dragging with either
 * m_currentTool or m_thornNumber, and onTouchMoved acts on that choice. The first three stages
 * share m_stepCounter, so each sets it back to zero when it ends. The last item of a stage starts
 * the next: the last weed brings the bucket, the last Done calls the towel, and the last stain
 * lets the pump tool follow.
 */
#include "scenes/beach/TubeBoatView.h"

#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/render/Animation.h"
#include "services/BeachScenery.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

// Both globals are set in init through keepInGlobal; the methods here work through m_panel and
// m_hints instead.
setting_panel* TubeBoat_setting = nullptr;
Hand_Indication* Hand_Tube_Boat = nullptr;

namespace {

using eng::Vec2;

constexpr int kSpeech = 23;
constexpr Vec2 kCoinCounter{755, 719};  // plain, x gains i5Width
constexpr Vec2 kProgressBar{900, 719};
constexpr int kPanelZ = 112;
constexpr int kHintZ = 111;
constexpr int kBoatLayerZ = 11;
constexpr int kPopupZ = 40;
constexpr Vec2 kPopupParked{0, 1500};
constexpr float kWideScale = 0.8f;
// Has two meanings: on a weed or a stain it says finished, to be skipped; on a thorn it says ready
// to be picked.
constexpr int kDoneTag = 10;
// Given to the bucket as the tag of a binned thorn. It has to differ from kDoneTag, or pick and
// the hand hint would take a binned thorn for one still in the boat.
constexpr int kBinnedTag = 50;

// --- scenery ---------------------------------------------------------------------------------------
constexpr Vec2 kSky{512, 683};
constexpr Vec2 kMountains{547, 634};
constexpr Vec2 kBeach{512, 384};
constexpr std::array<float, 2> kCloudWaits = {5, 10};
constexpr Vec2 kBackFigure{-20, 445};  // x loses i5Width
constexpr Vec2 kFish{406, 530};
constexpr Vec2 kLeafOne{120, 1070};  // x loses i5Width
constexpr Vec2 kLeafTwo{958, 800};   // x gains i5Width

// --- the boat layer --------------------------------------------------------------------------------
constexpr Vec2 kBoat{483, 303};
constexpr std::array<Vec2, TubeBoatView::kStains> kStainPlaces = {{{402, 202}, {549, 184}, {475, 303}}};
// One index stands for the same hole in the marks, thorns, patches and air spots, so these tables
// must keep the same order.
constexpr std::array<Vec2, TubeBoatView::kThorns> kMarkPlaces = {
    {{513.8f, 224.4f}, {253.3f, 337.2f}, {672.45f, 340.8f}, {216.34f, 423.6f}}};
constexpr std::array<Vec2, TubeBoatView::kThorns> kThornPlaces = {
    {{529.13f, 211.2f}, {221.75f, 334.8f}, {695.89f, 342}, {240.68f, 423.6f}}};
struct PatchRow {
    Vec2 at;
    float scale;
    float rotation;
};
constexpr std::array<PatchRow, TubeBoatView::kThorns> kPatchRows = {{{{513.8f, 214.8f}, 0.4f, -50},
                                                                     {{254.2f, 334.8f}, 0.6f, -90},
                                                                     {{689.58f, 342}, 0.6f, -120},
                                                                     {{217.24f, 422.4f}, 0.4f, -90}}};
constexpr std::array<Vec2, TubeBoatView::kWeeds> kWeedPlaces = {
    {{295, 317}, {512, 247}, {429, 453}, {704, 311}, {713, 251}, {586, 350}}};
constexpr Vec2 kRope{599, 113};
constexpr std::array<Vec2, TubeBoatView::kThorns> kAirSpots = {
    {{486.76f, 217.2f}, {225.35f, 322.8f}, {646.31f, 328.8f}, {194.7f, 418.8f}}};
constexpr Vec2 kBucketAway{1600, 135};
constexpr Vec2 kBucketIn{912, 135};
constexpr float kBucketScale = 0.9f;
// Fits the bucket at kBucketIn and does not move with it: x 864 to 964, y 190 to 210. If the
// bucket's resting place changes, this has to change as well.
constexpr eng::Rect kBucketRim{864, 190, 100, 20};  // plain, in the boat layer
constexpr Vec2 kRimBurst{907.72f, 197};
constexpr Vec2 kIntoBucket{914.93f, 210};
constexpr Vec2 kThornCarry{0, 20};
constexpr float kAirWait = 3;
constexpr Vec2 kPump{275, 207};
constexpr Vec2 kLeafBits{70, 180};

// --- tools -----------------------------------------------------------------------------------------
// The three tools take turns at one slot (its rest point and exit gain i5Width at set-up): they
// bounce in and out with the entry sound, stand at their grip at the take, are raised while held
// and cannot be taken while they move or settle; each has a picture in hand and one at the slot.
constexpr Vec2 kSlot{863, 525};
// Used in two ways: as the x where a tool waits, and as a distance added to the slot for its exit,
// 863 + 1500 = 2363.
constexpr float kStationAway = 1500;
constexpr ToolColumn::Move kBounce = {.easing = ToolColumn::Easing::BounceOut};
constexpr ToolColumn::Slide kAtSlot = {.waits = {kStationAway, kSlot.y},
                                       .rest = kSlot,
                                       .exit = kSlot + Vec2(kStationAway, 0),
                                       .in = kBounce,
                                       .out = kBounce,
                                       .sound = "entry_Sound.mp3",
                                       .taken = ToolColumn::Taken::AtGrip,
                                       .refusedWhileBusy = true,
                                       .settle = 0.1f,
                                       .heldZ = 100,
                                       .restZ = 1};
// Copies the common slide and fills in what differs between the tools. With an empty nextAfter the
// following tool has to be called by hand, which tapDone does.
constexpr ToolColumn::Slide toolSlide(const char* held, const char* rest, float leavesAfter,
                                      std::optional<float> nextAfter) {
    ToolColumn::Slide slide = kAtSlot;
    slide.heldPicture = held;
    slide.restPicture = rest;
    slide.leavesAfter = leavesAfter;
    slide.nextAfter = nextAfter;
    return slide;
}
// The scissors leave 1 s after the last weed and the towel waits for the patches; the towel leaves
// 0.5 s after the last stain and the pump comes 1.5 s after it.
constexpr std::array<ToolColumn::Slide, 3> kSlides = {{
    toolSlide("TubeBoat_UseTool1.png", "TubeBoat_PanelTool1.png", 1, std::nullopt),
    toolSlide("TubeBoat_UseTool2.png", "TubeBoat_PanelTool2.png", 0.5f, 1.5f),
    toolSlide("TubeBoat_UseTool3.png", "TubeBoat_PanelTool3.png", 0, 0),
}};
constexpr Vec2 kToolAboveFinger{0, 50};
constexpr Vec2 kSnipProbe{-80, 100};
constexpr eng::Size kTipSquare{40, 40};
constexpr float kTowelIn = 1;
constexpr float kSnipLock = 0.5f;
constexpr float kRubWindow = 0.79f;
constexpr RubOut::Numbers kTowelNumbers = {.step = 5, .threshold = 5};

// --- the patch popup ------------------------------------------------------------------------------
constexpr Vec2 kPopupBack{512, 384};
constexpr Vec2 kPopupFrame{512, 390};
constexpr std::array<float, 4> kChoiceColumns = {322, 452, 588, 720};
constexpr std::array<float, 3> kChoiceRows = {548, 380, 220};
constexpr Vec2 kDoneButton{784.23f, 662.4f};
// The opacity doubles as the button's state: tapDone accepts 255 and nothing else, so this value
// both dims the button and locks it until tapChoice sets 255 again.
constexpr uint8_t kDoneWaiting = 150;
constexpr float kPopupDelay = 0.7f, kPopupSlide = 0.3f;

// --- hints and the end -----------------------------------------------------------------------------
struct HandRow {
    Vec2 from;
    float delay;
    float scale;
};
// One row for each hint step. The fourth has no start of its own, since Show_Hand_Inication takes
// it from the thorn it finds.
constexpr std::array<HandRow, 4> kHandRows = {{{{799.55f, 537.6f}, 0, 0.5f},
                                               {{734.65f, 478.8f}, 0.1f, 0.6f},
                                               {{707.61f, 524.4f}, 0.1f, 0.6f},
                                               {{}, 0, 0.6f}}};
constexpr Vec2 kBucketHint{930, 194};
constexpr int kHintForEver = -2;
constexpr float kArrowScale = 0.5f;
constexpr float kPumpFrameTime = 0.1f;
constexpr int kPumpFrames = 12;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

float whole(int lo, int hi) {
    return static_cast<float>(eng::Random::uniformInt(lo, hi));
}

eng::Ptr<eng::ActionInterval> backOutTo(float time, Vec2 to) {
    return eng::EaseBackOut::create(eng::MoveTo::create(time, to));
}

}  // namespace

eng::Ptr<eng::Scene> TubeBoatView::createScene() {
    return sceneWith(new TubeBoatView());
}

bool TubeBoatView::init() {
    if (!SceneLayer::init()) return false;
    how_open = 0;  // the scene leaves isLevelClean as it is
    m_popupOpenings = 0;
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Hand_Tube_Boat, m_hints);
    const float inset = static_cast<float>(i5Width);
    m_panel = addPanel(this, kPanelZ, kCoinCounter + Vec2(inset, 0), kProgressBar + Vec2(inset, 0));
    keepInGlobal(TubeBoat_setting, m_panel);
    m_panel->PopUpCome(kSpeech);

    // The order matters. buildTools hangs the rub sound on m_mountains from the scenery and gives
    // handlers to m_stains, which buildBoat replaces with a new RubOut; the other way round the
    // handlers would be lost.
    buildScenery();
    buildBoat();
    buildTools();
    tool_enter(1, 1);
    // Has to come before touches are listened to, as onTouchBegan reads m_popup and m_done without
    // a null check.
    Create_Bandage_Popup();

    listenToSceneTouches();
    after(1.5f, [this] { EnabledKeyBack(); });
    // With the anchor at half the width, the scale below squeezes the scene to 80 % evenly from
    // both sides.
    setAnchorPoint({0.5f, 1});
    setScaleX(kWideScale);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void TubeBoatView::buildScenery() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    // The sky is also the scissors' timer: snip cuts nothing while an action runs on it, so do not
    // animate it for show.
    m_sky = createSprite(this, "TubeBoat_Sky.png", s.scaled(kSky), s.sx, s.sy, 0);
    m_mountains = createSprite(this, "TubeBoat_Mount.png", s.scaled(kMountains), s.sx, s.sy, 0);
    createSprite(this, "TubeBoat_BG.png", s.scaled(kBeach), s.sx, s.sy, 0);
    for (float wait : kCloudWaits) {
        // Start and return points lie 150 to 300 left of the edge and 550 to 850 high, drawn anew
        // for each cloud so that the two do not move alike.
        const Vec2 start(-whole(150, 300), whole(550, 850));
        const float drift = whole(20, 30);
        const Vec2 back(-whole(150, 300), whole(550, 850));
        eng::Sprite* cloud = createSprite(this, "Castle_View_cloud.png", start, s.sx, s.sy, 0);
        BeachScenery::driftCloud(cloud, {.start = start, .wait = wait, .drift = drift, .back = back});
    }
    eng::SkeletonAnimation* back = BeachScenery::addSeaFigure(
        this, "BG_2.json", "BG_2.atlas", s.scaled(kBackFigure) - Vec2(inset, 0), 0, "Animation_1", 0.6f);
    if (back) back->setScale(s.sx, 0.8f * s.sy);
    BeachScenery::addSeaFigure(this, "fish.json", "fish.atlas", s.scaled(kFish), 0, "Animation", 0.3f);
    eng::Sprite* leafOne =
        createSprite(this, "BoatRepair_Leaf1.png", s.scaled(kLeafOne) - Vec2(inset, 0), s.sx, s.sy, 0);
    // Rotation turns a sprite about its anchor, so this leaf swings from its top right corner and
    // not about its middle.
    leafOne->setAnchorPoint({1, 1});
    leafOne->setRotation(-30);
    BeachScenery::sway(leafOne, -35, whole(1, 3), whole(1, 3));
    eng::Sprite* leafTwo =
        createSprite(this, "BoatRepair_Leaf1.png", s.scaled(kLeafTwo) + Vec2(inset, 0), s.sx, s.sy, 0);
    BeachScenery::sway(leafTwo, -5, whole(1, 2), whole(1, 2));
}

// The layer is left at the origin, so the boxes of its children can be compared directly with
// touch points and with the tools, which belong to the scene. Moving it would put pick, snip and
// the towel's rubbing out of step with the picture.
void TubeBoatView::buildBoat() {
    const ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    addChild(layer, kBoatLayerZ);
    m_boatLayer = layer.get();
    eng::Node* b = m_boatLayer;
    m_boat = createSprite(b, "TubeBoat_Boat1.png", s.scaled(kBoat), s.sx, s.sy, 0);

    m_stains = RubOut(kTowelNumbers);
    // Added in the order of kStainPlaces, because Show_Arrow_Indication uses one index for both.
    for (eng::Sprite* stain :
         createNumberedSprites(b, "TubeBoat_GrassDirt%d.png", kStainPlaces, s.sx, s.sy, 1))
        m_stains.add(stain);
    const std::vector<eng::Sprite*> marks =
        createNumberedSprites(b, "TubeBoat_tweezersBack%d.png", kMarkPlaces, s.sx, s.sy, 1);
    const std::vector<eng::Sprite*> thorns =
        createNumberedSprites(b, "TubeBoat_tweezers%d.png", kThornPlaces, s.sx, s.sy, 2);
    for (size_t i = 0; i < kThorns; ++i) {
        m_marks[i] = marks[i];
        m_thorns[i] = thorns[i];
        const PatchRow& row = kPatchRows[i];
        // The patches lie ready but hidden: tapChoice changes the picture and tapDone shows it.
        // Their places follow the screen factors, their scales do not.
        m_patches[i] = createSprite(b, numberedName("CubeBoatBandage_Use%d.png", static_cast<int>(i) + 1),
                                    s.scaled(row.at), row.scale, row.scale, 1);
        m_patches[i]->setRotation(row.rotation);
        m_patches[i]->setVisible(false);
    }
    const std::vector<eng::Sprite*> weeds =
        createNumberedSprites(b, "TubeBoat_root%d.png", kWeedPlaces, s.sx, s.sy, 1);
    for (size_t i = 0; i < kWeeds; ++i) m_weeds[i] = weeds[i];
    createSprite(b, "TubeBoat_BoatRope.png", s.scaled(kRope), s.sx, s.sy, 0);
    m_air = BeachScenery::addSeaFigure(b, "Air.json", "Air.atlas", {}, 0, "Animation", 0.6f);
    if (m_air) {
        m_air->setScale(s.sx, 0.8f * s.sy);
        m_air->setVisible(false);
    }

    // The bucket: the thorns' bin, its rim the drop area; no label.
    eng::Sprite* bucket = createSprite(b, "JwellaryBucketuse.png", s.scaled(kBucketAway), kBucketScale * s.sx,
                                       kBucketScale * s.sy, 8);
    // Body at 8 and front at 10 leave 9 free for a binned thorn, which then sinks between the two.
    eng::Sprite* front = createSprite(b, "JwellarySandView_BucketFront.png", s.scaled(kBucketAway),
                                      kBucketScale * s.sx, kBucketScale * s.sy, 10);
    m_bucket = BinCountdown({.carryOffset = kThornCarry,
                             .carriedZ = 60,
                             .binnedTag = kBinnedTag,
                             .binIn = kBucketIn,
                             .binOut = kBucketAway,
                             .slideInTime = 0.3f,
                             .slideOutTime = 0.3f});
    m_bucket.addBin({.body = bucket, .count = kThorns, .dropArea = kBucketRim, .parts = {front}});
    // Added in the order of m_thorns, so that an index from the bucket's pick also fits m_thorns,
    // m_patches and kAirSpots.
    for (eng::Sprite* thorn : m_thorns) m_bucket.addObject(thorn);

    // Hidden, but already in use: pumpCheck takes this place as its target and the full opacity of
    // 255 as the sign that nothing was pumped yet.
    m_pump = createSprite(this, "VollyBall_View_AirPimp_Anim_1.png", s.scaled(kPump), 0.9f * s.sx,
                          0.9f * s.sy, 60);
    m_pump->setVisible(false);
}

void TubeBoatView::buildTools() {
    const ViewScales s = ViewScales::current();
    const Vec2 wider{static_cast<float>(i5Width), 0};
    m_column = ToolColumn({.probePicture = "dummy_dot.png"});
    m_column.makeProbe(this, s.sx, s.sy, -2000);
    for (int k = 1; k <= 3; ++k) {
        ToolColumn::Slide slide = kSlides[static_cast<size_t>(k - 1)];
        slide.rest = slide.rest + wider;
        slide.exit = slide.exit + wider;
        eng::Sprite* tool = createSprite(this, numberedName("TubeBoat_PanelTool%d.png", k),
                                         s.scaled(slide.waits), s.sx, s.sy, 0);
        m_tools[static_cast<size_t>(k - 1)] = tool;
        // Snip tests the column's tip, so the scissors get a probe offset; the towel and the pump
        // tool are tested by their own sprites.
        m_column.add({.button = tool,
                      .sprite = tool,
                      .grip = {.spriteOffset = kToolAboveFinger,
                               .probeOffset = k == 1 ? kSnipProbe : Vec2(),
                               .rubsWithSprite = k != 1}},
                     slide);
    }
    // Tools count from 0 and hint steps from 1: the towel, index 1, asks for step 2.
    m_column.setArrived([this](int i) { Show_Hand_Inication(i + 1); });
    m_leafBits = createStoppedParticles(this, "LeafCutting.plist", s.scaled(kLeafBits), s.sx, s.sy, 500);
    m_leafBits->setDuration(1);

    m_stains.setHandlers({.rubbed =
                              [this](int i) {
                                  m_hints->HideArrow1();
                                  eng::logf("Opacity----%d", m_stains.dirt(i)->getOpacity());
                                  m_rubSound.play();
                              },
                          .vanished = [this](int i) { stainWiped(i); }});
    m_rubSound = SoundWindow(m_mountains, {"towel RUB.mp3", kRubWindow});
}

void TubeBoatView::Create_Bandage_Popup() {
    const ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    layer->setPosition(kPopupParked);
    addChild(layer, kPopupZ);
    m_popup = layer.get();
    createSprite(m_popup, "CubeBoatBandage_BG.png", s.scaled(kPopupBack), s.sx, s.sy, 10);
    createSprite(m_popup, "CubeBoatBandage_Popup.png", s.scaled(kPopupFrame), s.sx, s.sy, 10);
    // The remainder picks the column and the quotient the row: n = 5 gives column 1, row 1, so
    // (452, 380) before scaling, with picture 6. The tables hold 4 columns and 3 rows, so kChoices
    // must not pass 12.
    for (int n = 0; n < kChoices; ++n)
        m_choices[static_cast<size_t>(n)] = createSprite(
            m_popup, numberedName("CubeBoatBandage_Use%d.png", n + 1),
            s.scaled(kChoiceColumns[static_cast<size_t>(n % 4)], kChoiceRows[static_cast<size_t>(n / 4)]),
            s.sx, s.sy, 10);
    m_done = createSprite(m_popup, "Rv_DonePanel.png", s.scaled(kDoneButton), s.sx, s.sy, 10);
}

// --- touches ---------------------------------------------------------------------------------

bool TubeBoatView::onTouchBegan(Vec2 p) {
    // The touch is offered to all three and their results are not used; each has guards of its own
    // that decide whether the touch concerns it.
    tapDone(p);
    tapChoice(p);
    pick(p);
    return true;
}

// Closes the patch popup and counts one hole as mended. The touch is first turned into the popup's
// coordinates; with the popup parked at y 1500 the button stands near y 2162, out of reach.
// m_thornNumber still names the thorn pulled last and so tells which patch to show.
bool TubeBoatView::tapDone(Vec2 p) {
    const Vec2 q = p - m_popup->getPosition();
    if (m_done->getOpacity() != 255 || !m_done->getBoundingBox().containsPoint(q)) return false;
    m_done->stopAllActions();
    play("tapbutton.mp3");
    m_popupOpen = false;
    m_done->setOpacity(kDoneWaiting);
    m_popup->runAction(backOutTo(kPopupSlide, kPopupParked));
    if (m_thornNumber >= 1 && m_thornNumber <= kThorns) {
        eng::Sprite* patch = m_patches[static_cast<size_t>(m_thornNumber - 1)];
        patch->setVisible(true);
        m_panel->Particle1(patch->getPosition(), 0.6f, false, how_many_coin);
    }
    Show_Hand_Inication(4);
    // Up to the third hole the work ends here and the next thorn can be pulled. The fourth goes
    // on: patches and marks wait 1 s and fade together in 0.5 s, the bucket leaves and the towel
    // is called.
    if (++m_stepCounter < kThorns) return true;
    m_hints->HideHand();
    for (size_t i = 0; i < kThorns; ++i)
        for (eng::Sprite* faded : {m_patches[i], m_marks[i]})
            faded->runAction(
                eng::Sequence::create({eng::DelayTime::create(1), eng::FadeTo::create(0.5f, 0)}));
    m_bucket.slideOut(0);
    tool_enter(2, kTowelIn);
    m_dragging = false;
    m_stepCounter = 0;
    m_thornNumber = 0;
    return true;
}

// Compares the touch without converting it, which is right just while the popup is at the origin.
// The height alone is not enough: the back-out easing overshoots and so passes y 0 before it
// settles, hence the test for running actions.
bool TubeBoatView::tapChoice(Vec2 p) {
    if (m_popup->getPositionY() != 0 || m_popup->getNumberOfRunningActions() > 0) return false;
    for (int n = 1; n <= kChoices; ++n) {
        eng::Sprite* choice = m_choices[static_cast<size_t>(n - 1)];
        if (!choice->getBoundingBox().containsPoint(p)) continue;
        play("tapbutton.mp3");
        choice->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1)}));
        // Changes the picture of the still hidden patch and leaves its place, size and turn alone.
        // Another choice before Done replaces this one.
        if (m_thornNumber >= 1 && m_thornNumber <= kThorns)
            m_patches[static_cast<size_t>(m_thornNumber - 1)]->setTexture(
                numberedName("CubeBoatBandage_Use%d.png", n));
        // Without this check, each further choice would put another endless pulse on top of the
        // first.
        if (m_done->getNumberOfRunningActions() == 0) {
            m_done->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1)})));
            m_done->setOpacity(255);
        }
        if (m_air) m_air->setVisible(false);
        return true;
    }
    return false;
}

// Starts a drag. A tool is refused while something else is dragged; a thorn also while the popup
// is open or its tag is not set. The loop finds out that a thorn was hit, but the bucket's own
// pick says which, and m_thornNumber follows that answer. It counts from 1, so that 0 can mean
// none.
void TubeBoatView::pick(Vec2 p) {
    // Tool 1, thorn 1, tool 2, thorn 2, tool 3, thorns 3 and 4: the first hit wins.
    for (int k = 1; k <= kThorns; ++k) {
        if (k <= 3 && !m_dragging) {
            const int tool = m_column.toolAt(p);
            if (tool == k - 1) {
                m_panel->Hide_Panal();
                play("tapbutton.mp3");
                m_currentTool = k;
                m_dragging = true;
                m_column.take(tool, p);
                m_hints->HideHand();
                Show_Arrow_Indication();
                return;
            }
        }
        eng::Sprite* thorn = m_thorns[static_cast<size_t>(k - 1)];
        if (m_dragging || m_popupOpen || thorn->getTag() != kDoneTag ||
            !thorn->getBoundingBox().containsPoint(p))
            continue;
        const int picked = m_bucket.pick(p);
        if (picked < 0) continue;
        m_panel->Hide_Panal();
        play("tapbutton.mp3");
        m_thornNumber = picked + 1;
        m_dragging = true;
        return;
    }
}

// m_dragging decides whether a move counts at all. m_thornNumber cannot do that, as it stays set
// for the popup after the thorn has gone.
void TubeBoatView::onTouchMoved(Vec2 p) {
    if (!m_dragging) return;
    if (m_currentTool != 0) {
        m_column.follow(p);
        if (m_currentTool == 1) {
            m_leafBits->setPosition(m_column.probe()->getPosition());
            snip();
        } else if (m_currentTool == 2) {
            m_stains.rub(areaFromCentre(m_tools[1], kTipSquare));
        } else {
            pumpCheck();
        }
        return;
    }
    if (m_thornNumber >= 1) moveThorn(p);
}

void TubeBoatView::snip() {
    for (eng::Sprite* weed : m_weeds) {
        // cutWeed puts the scissors away in the middle of this loop when the last weed falls, so
        // the tool is checked again for each weed.
        if (m_currentTool != 1) return;
        if (weed->getTag() == kDoneTag || m_sky->getNumberOfRunningActions() > 0 ||
            !weed->getBoundingBox().intersectsRect(m_column.tip()))
            continue;
        cutWeed(weed);
    }
}

void TubeBoatView::cutWeed(eng::Sprite* weed) {
    // Tagged before the arrow is moved on, so that Show_Arrow_Indication finds the next weed and
    // snip cannot count this one again while it falls.
    weed->setTag(kDoneTag);
    Scissor_Animation();
    m_hints->HideArrow1();
    Show_Arrow_Indication();
    m_leafBits->resetSystem();
    // Waits 0.1 s, turns 2 degrees and back in 0.2 s, then drops by 800 in 0.1 s: gone 0.4 s after
    // the cut.
    weed->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.1f), eng::RotateBy::create(0.1f, 2),
                               eng::RotateBy::create(0.1f, -2), eng::MoveBy::create(0.1f, {0, -800})}));
    if (++m_stepCounter < kWeeds) return;
    // Ends the drag while the finger may still be down. With m_dragging false, the later moves and
    // the lift of the same touch leave the scissors alone.
    m_column.finish();
    m_currentTool = 0;
    m_stepCounter = 0;
    m_dragging = false;
    m_leafBits->stopSystem();
    m_panel->Particle1(m_boat->getPosition(), 0.3f, false, how_many_coin);
    // From here on Show_Arrow_Indication points at stains instead of weeds.
    m_weedsDone = true;
    m_hints->HideArrow1();
    // The thorns get their tag in the slide's callback and not at once, so none can be pulled
    // while there is no bucket to carry it to.
    m_bucket.slideIn(2, 0, [this] {
        for (eng::Sprite* thorn : m_thorns) thorn->setTag(kDoneTag);
        Show_Hand_Inication(4);
    });
}

void TubeBoatView::moveThorn(Vec2 p) {
    const size_t i = static_cast<size_t>(m_thornNumber - 1);
    m_bucket.carry(p);
    // A drag brings many moves, so a flag for each thorn keeps its sound to one playing.
    if (!m_thornSoundPlayed[i]) {
        m_thornSoundPlayed[i] = true;
        play("Air out of ball.mp3");
    }
    // Tells onTouchEnded that the thorn has left its hole, so that letting go counts as pulled
    // wherever that happens.
    m_moved = true;
    if (m_air) {
        m_air->setVisible(true);
        // The sequence starts afresh with each move and puts the air at this thorn's hole. It does
        // not hide the figure at its end; that happens in tapChoice.
        m_air->stopAllActions();
        m_air->runAction(
            eng::Sequence::create({eng::Place::create(ViewScales::current().scaled(kAirSpots[i])),
                                   eng::DelayTime::create(kAirWait)}));
    }
    if (m_thorns[i]->getTag() == kDoneTag && m_bucket.isOverBin()) thornIntoBucket();
}

// m_thornNumber is kept, because the popup needs it to find the patch. Clearing m_dragging makes
// the lift that follows pass over the thorn; otherwise onTouchEnded could handle it a second time.
void TubeBoatView::thornIntoBucket() {
    eng::Sprite* thorn = m_thorns[static_cast<size_t>(m_thornNumber - 1)];
    m_hints->HideHand();
    m_hints->Particle(ViewScales::current().scaled(kRimBurst), 0.3f, false);
    m_bucket.bin();
    // Above the bucket's body at 8 and below its front at 10.
    thorn->setLocalZOrder(9);
    thorn->runAction(eng::Sequence::create(
        {eng::Place::create(ViewScales::current().scaled(kIntoBucket)), eng::MoveBy::create(0.2f, {0, -20}),
         eng::ScaleTo::create(0.1f, 0), eng::Place::create(kParkedPosition)}));
    m_dragging = false;
    m_moved = false;
    Bandage_Layer_Open();
}

// Reached through the vanished handler while the towel is still held. The tag sends the arrow to
// the next stain. After the last one the towel is taken from under the finger, as the scissors
// were, and the column brings the pump tool by its own nextAfter.
void TubeBoatView::stainWiped(int i) {
    eng::Node* stain = m_stains.dirt(i);
    stain->setTag(kDoneTag);
    m_panel->Particle1(stain->getPosition(), 0.1f, false, how_many_coin);
    ++m_stepCounter;
    eng::logf("counter %d", m_stepCounter);
    Show_Arrow_Indication();
    m_rubSound.cutKeepingWindow();
    if (m_stepCounter < kStains) return;
    m_stepCounter = 0;
    m_column.finish();
    m_dragging = false;
    m_currentTool = 0;
}

// Compares a 40 by 40 square around the hidden pump with the whole box of the held tool. Lowering
// the opacity from 255 to 254 makes no visible difference but stops this from passing a second
// time.
void TubeBoatView::pumpCheck() {
    if (m_pump->getOpacity() != 255 ||
        !areaFromCentre(m_pump, kTipSquare).intersectsRect(m_tools[2]->getBoundingBox()))
        return;
    play("put sound.mp3");
    m_hints->HideArrow1();
    m_pump->setOpacity(254);
    m_pump->setVisible(true);
    m_dragging = false;
    m_currentTool = 0;
    // The animated pump now stands in for the held tool, so the tool is parked out of view instead
    // of being put down.
    m_column.setAside(kParkedPosition);
    scheduleOnce([this](float) { AirAnimation(); }, 0.1f, "AirAnimation");
}

void TubeBoatView::onTouchEnded(Vec2 p) {
    m_panel->Show_Panal();
    if (m_dragging && m_currentTool != 0) {
        m_rubSound.cutKeepingWindow();
        m_hints->HideArrow1();
        if (m_currentTool == 1) m_leafBits->stopSystem();
        m_column.putDown();
        m_currentTool = 0;
    } else if (m_dragging && m_thornNumber >= 1) {
        // A thorn dropped outside the bucket falls to 800 below the finger in 0.5 s and counts
        // like one that went in: it is binned and the popup opens. One that was picked but not
        // moved is let go and opens nothing.
        if (m_moved) {
            m_bucket.bin();
            m_thorns[static_cast<size_t>(m_thornNumber - 1)]->runAction(
                eng::MoveTo::create(0.5f, p + Vec2(0, -800)));
            Bandage_Layer_Open();
            m_moved = false;
        } else {
            m_bucket.letGo();
        }
        m_hints->HideHand();
    }
    m_dragging = false;
}

void TubeBoatView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void TubeBoatView::tool_enter(int t, float delay) {
    (void)t;  // the tools come in their order
    m_column.callToStation(delay);
}

// Steps 1 to 3 go with the tools, step 4 with the thorns. Step 4 may find no thorn left, as after
// the last Done; then the hand is hidden and no new hint starts.
void TubeBoatView::Show_Hand_Inication(int step) {
    if (step < 1 || step > 4) return;
    const HandRow& row = kHandRows[static_cast<size_t>(step - 1)];
    const ViewScales s = ViewScales::current();
    Vec2 from = s.scaled(row.from), to;
    switch (step) {
        case 1:
            to = m_weeds[2]->getPosition();
            break;
        case 2:
            to = m_stains.dirt(0)->getPosition();
            break;
        case 3:
            to = s.scaled(kPump);
            break;
        default: {
            m_hints->HideHand();
            int first = -1;
            for (int k = 0; k < kThorns && first < 0; ++k)
                if (m_thorns[static_cast<size_t>(k)]->getTag() == kDoneTag) first = k;
            if (first < 0) return;
            from = m_bucket.home(first);
            to = s.scaled(kBucketHint);
            break;
        }
    }
    m_hints->OneWayMove(from, to, 0, row.delay, row.scale, kHintForEver);
}

// Points at the first weed, or later stain, that lacks its tag, so the tag must be set before the
// call. When none is left it returns without touching the old arrow, which the callers hide for
// themselves.
void TubeBoatView::Show_Arrow_Indication() {
    const ViewScales s = ViewScales::current();
    if (!m_weedsDone) {
        for (size_t i = 0; i < kWeeds; ++i)
            if (m_weeds[i]->getTag() != kDoneTag) {
                m_hints->Arrow1Indi(s.scaled(kWeedPlaces[i]), 0, kArrowScale, -1);
                return;
            }
        return;
    }
    for (size_t i = 0; i < kStains; ++i)
        if (m_stains.dirt(static_cast<int>(i))->getTag() != kDoneTag) {
            m_hints->Arrow1Indi(s.scaled(kStainPlaces[i]), 0, kArrowScale, -1);
            return;
        }
}

// The 0.5 s delay on the sky outlasts the four frames of 0.1 s. While it runs snip skips the
// weeds, so a tip that touches two of them cuts one now and the other later.
void TubeBoatView::Scissor_Animation() {
    if (m_sky->getNumberOfRunningActions() > 0) return;
    m_tools[0]->runAction(
        eng::Animate::create(eng::Animation::create({"TubeBoat_UseTool1.png", "TubeBoat_UseTool1_1.png",
                                                     "TubeBoat_UseTool1.png", "TubeBoat_UseTool1_1.png"},
                                                    0.1f)));
    play("Scissors.mp3");
    m_sky->runAction(eng::DelayTime::create(kSnipLock));
}

void TubeBoatView::Bandage_Layer_Open() {
    // Set 0.7 s before the slide begins, so that no second thorn can be picked in the meantime and
    // change m_thornNumber under the popup. m_popupOpenings asks for the advert at the first
    // opening and not at later ones.
    m_popupOpen = true;
    if (m_popupOpenings == 0) BridgeClass::admobFullAd();
    ++m_popupOpenings;
    m_popup->runAction(
        eng::Sequence::create({eng::DelayTime::create(kPopupDelay), backOutTo(kPopupSlide, {0, 0})}));
}

void TubeBoatView::AirAnimation() {
    // The sound loops, so its id is kept for the callback that stops it.
    m_pumpSound = eng::AudioEngine::getInstance()->playEffect("Air Pump.mp3", true);
    std::vector<std::string> frames;
    for (int n = 1; n <= kPumpFrames; ++n)
        frames.push_back(numberedName("VollyBall_View_AirPimp_Anim_%d.png", n));
    // Twelve frames of 0.1 s, a wait of 1.2 s and a slide of 0.5 s: the sound stops and the
    // closing panel opens after 2.9 s.
    m_pump->runAction(eng::Sequence::create(
        {eng::Animate::create(eng::Animation::create(frames, kPumpFrameTime)), eng::DelayTime::create(1.2f),
         eng::MoveBy::create(0.5f, {-800, 0}), eng::CallFunc::create([this] {
             eng::AudioEngine::getInstance()->stopEffect(m_pumpSound);
             m_hints->Particle(windowCentre(), 0.5f, true);
             m_panel->OpenSetting_Pannal();
         })}));
    m_panel->Particle1(m_pump->getPosition(), 1.1f, false, how_many_coin);
    // The boat changes at 0.4 s and again at 1.2 s, so it has its last shape just as the twelve
    // pump frames end.
    m_boat->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.4f),
                               eng::CallFunc::create([this] { m_boat->setTexture("TubeBoat_Boat2.png"); }),
                               eng::DelayTime::create(0.8f),
                               eng::CallFunc::create([this] { m_boat->setTexture("TubeBoat_Boat3.png"); })}));
}

void TubeBoatView::EnabledKeyBack() {
    KeyBackOn();
}
