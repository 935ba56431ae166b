/*
 * Runs a three-stage play scene on one layer: rubbish into a bin, toys into the same bin dressed
 * as a toy box, then four tools taken to broken items. init builds all the stages up front and
 * keeps the later ones out of sight, by scale zero or a place off to the side. The stage is not
 * stored: it follows from how many objects m_objects has counted, and dropped() starts the next
 * one at 8 and at 15. Touches pick up an object or a tool, moves test it against its target, and
 * the end of a touch sends home whatever missed. The opacity of objects and buttons doubles as
 * their state, so those values must stay distinct.
 */
#include "scenes/beach_games/PlayGround.h"

#include <array>

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "scenes/beach_games/Shadow_Popup.h"
#include "scenes/beach_games/Slide_View.h"
#include "services/BeachScenery.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SoundAction.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* PlayGround_setting = nullptr;
Hand_Indication* PlayGround_Hint = nullptr;

namespace {

using eng::Vec2;

constexpr int kSpeech = 28;
// A dropped object lies at 2, between the bin's body at 1 and its front at 3, so it seems to fall
// inside. The tool panel at 5 covers them all.
constexpr int kHintZ = 100, kPanelZ = 102, kToolPanelZ = 5, kBinZ = 1, kBinFrontZ = 3, kDroppedZ = 2;
constexpr float kPanelLeft = 20;
constexpr Vec2 kCoinCounter{485, 719}, kProgressBar{630, 719};  // raw
constexpr float kStartScale = 1.3f, kZoomTime = 0.5f, kZoomRate = 0.5f;
// The opacity of a tool button is its state: 255 can be taken, 254 is at work, 150 is finished.
// 254 looks the same as 255 to the eye but fails the equality test in the touch methods.
constexpr uint8_t kReady = 255, kRepairing = 254, kDone = 150;

// --- the items and their tools ---------------------------------------------------------------------
struct ItemRow {
    Vec2 at;
    Vec2 entranceBy;     // where the item waits for the entrance, from its place
    float entranceTime;  // its ease-back-in move in
    Vec2 buttonHome;
    Vec2 buttonAnchor;
    Vec2 toolAt;  // from the item's place, where the tool works
    const char* stroke;
    float strokeTime;
    const char* pushes;  // the sub-scene
    SceneFactory factory;
};
// The swing repair's and the flag hunt's scenes are not built yet: their pushes log that and the hub
// goes on as after a pop.
constexpr auto kItems = std::to_array<ItemRow>({
    {{686, 124},
     {0, -150},
     0.5f,
     {47, 570},
     {0, 0},
     {-120, -40},
     "Hammer 1.mp3",
     0.17f,
     "Shadow_Popup",
     &Shadow_Popup::createScene},
    {{282, 416},
     {-500, 0},
     1,
     {77, 476},
     {0.5f, 0.5f},
     {15, -40},
     "sponge.mp3",
     0.17f,
     "Slide_View",
     &Slide_View::createScene},
    {{794, 397},
     {500, 0},
     1.5f,
     {127, 392},
     {1, 1},
     {0, -70},
     "screwdriver.mp3",
     0.39f,
     "SwingRepairView",
     nullptr},
    {{226, 113},
     {},
     0,
     {68, 179},
     {0.5f, 0.5f},
     {0, 90},
     "Paint Brush.mp3",
     1,
     "flag_metal_detector",
     nullptr},
});
// The tables are indexed by tool number less one, so a row too few would be read past its end. The
// check stops the build instead.
static_assert(kItems.size() == PlayGround::kTools);
constexpr int kEnteringItems = 3;  // item 4 keeps its place and its plain look
constexpr float kEntranceWait = 0.3f, kCrackAfter = 0.5f;
constexpr float kButtonShift = 0.8f;  // times i5Width, left, once scaled
constexpr Vec2 kPanelBackAt{70, 400};
constexpr float kPanelAwayX = -500;

// Where each tool has to touch its item: from the item box's middle (or, for the hammer, from its
// middle across and its bottom up), a rectangle of raw size.
struct TargetRow {
    // The offset gives the lower-left corner of the rectangle, not its middle. For the hammer it
    // runs from 100 left of the item's middle to 60 right of it, and from 50 to 100 above the
    // item's bottom.
    Vec2 from;
    bool fromBottom;
    eng::Size size;
};
constexpr auto kTargets = std::to_array<TargetRow>({
    {{-100, 50}, true, {160, 50}},
    {{0, 0}, false, {50, 70}},
    {{-120, -120}, false, {100, 70}},
    {{-50, -30}, false, {130, 110}},
});
static_assert(kTargets.size() == PlayGround::kTools);

struct LookRow {
    const char* picture;
    Vec2 at;
    Vec2 anchor;
};
// The middle row is the moving piece: buildScenery rocks index 1 of this table and of kSwingLooks.
// The anchor is the pivot, so the slide's piece rocks about its middle and the swing, with anchor
// {0.5, 1}, about its top. Reordering the rows would rock the wrong picture.
constexpr auto kSlideLooks = std::to_array<LookRow>({
    {"Panel_Object_4.png", {656, 138}, {0.5f, 0.5f}},
    {"Slide_Rotate.png", {682, 124}, {0.5f, 0.5f}},
    {"Panel_Object_3.png", {693, 106}, {0.5f, 0.5f}},
});
static_assert(kSlideLooks.size() == 3);
constexpr auto kSwingLooks = std::to_array<LookRow>({
    {"Stand_Base.png", {744, 410}, {0.5f, 0.5f}},
    {"Swing_Move.png", {739, 571}, {0.5f, 1}},
    {"Swing_Stand.png", {794, 398.5f}, {0.5f, 0.5f}},
});
static_assert(kSwingLooks.size() == 3);
constexpr float kRock = 6, kRockHalf = 1;

// --- the rubbish, the toys and the bin -----------------------------------------------------------
constexpr auto kRubbishHomes = std::to_array<Vec2>(
    {{271, 133}, {105, 136}, {49, 240}, {521, 204}, {682, 224}, {531, 346}, {215, 279}, {913, 261}});
static_assert(kRubbishHomes.size() == PlayGround::kRubbish);
constexpr auto kToyHomes =
    std::to_array<Vec2>({{143, 323}, {666, 314}, {177, 83}, {404, 206}, {633, 57}, {785, 280}, {545, 285}});
static_assert(kToyHomes.size() == PlayGround::kToys);
constexpr float kToysGrowAfter = 0.8f, kToysGrow = 1;

constexpr Vec2 kBinAt{858, 135};
constexpr float kBinAway = 500;
// binnedOpacity has to differ from 255, because Trash_Toy_Hint_Function takes an object at 255 for
// one still to be binned. The bin waits outside at x 858 + 500 = 1358.
constexpr BinCountdown::Numbers kBinNumbers = {.carryOffset = {0, 70},
                                               .carryScaled = false,
                                               .carriedZ = 5,
                                               .homeZ = 0,
                                               .homeTime = 0.2f,
                                               .binnedOpacity = 254,
                                               .binIn = kBinAt,
                                               .binOut = {kBinAt.x + kBinAway, kBinAt.y},
                                               .slideInTime = 0.5f,
                                               .slideOutTime = 0.5f,
                                               .idleOnly = true};
// The swap waits until the bin is out of view: the slide out starts at 1.7 s and takes 0.5 s,
// which gives 2.2 s. Change one of the three times and the others have to follow, or the bin turns
// into the toy box in plain sight.
constexpr float kBinInAfter = 1, kBinOutAfter = 1.7f, kBoxSwapAfter = 2.2f;
constexpr float kCornerSquare = 50;  // at the carried object's lower-left corner
constexpr BinCountdown::ToolDrop kBinOpening = {.from = {0, 0}, .size = {80, 150}};
constexpr float kSquashAfter = 1, kSquashHalf = 0.1f, kBurstAfter = 1.3f;
constexpr Vec2 kSquash{1.1f, 0.9f};
constexpr BinCountdown::JumpLanding kRubbishLanding = {.start = {898, 230},
                                                       .end = {898, 100},
                                                       .time = 1,
                                                       .height = 150,
                                                       .jumps = 1,
                                                       .turn = 360,
                                                       .turnTime = 0.2f,
                                                       .shrinkTime = 1.5f,
                                                       .turnRepeats = 4};
// The end point is left out here because dropped() fills it in for each toy. Toys keep their size,
// since they stay in the box and leave with it.
constexpr BinCountdown::JumpLanding kToyLanding = {.start = {898, 230},
                                                   .time = 0.8f,
                                                   .height = 80,
                                                   .jumps = 1,
                                                   .turn = 360,
                                                   .turnTime = 0.2f,
                                                   .turnRepeats = 4,
                                                   .keepsSize = true};
constexpr Vec2 kToyRestMin{800, 156};
// The remainders run from 0 to 100 and from 0 to 24, so a toy comes to rest at x 800 to 900 and y
// 156 to 180.
constexpr uint32_t kToyRestSpanX = 101, kToyRestSpanY = 25;
constexpr uint8_t kToyAtRest = 250;

// --- hints, the tools' work and the end ----------------------------------------------------------
constexpr float kHintScale = 0.7f, kObjectHintDelay = 0.1f, kToolHintDelay = 0.2f, kFirstToolHintDelay = 2.2f;
constexpr Vec2 kBinHintAbove{0, 60};
constexpr float kHeldAbove = 70;
constexpr float kWobble = 20, kWobbleHalf = 0.2f;
constexpr float kStrokeWait = 0.2f, kAfterPush = 0.3f, kBrushPushAfter = 1.5f, kBrushStrokeAfter = 0.12f;
constexpr float kDisplayAfter = 1.5f;
constexpr float kStarsAfter = 1.8f, kPanelOutTime = 0.3f;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> PlayGround::createScene() {
    return sceneWith(new PlayGround());
}

// Enter_Effect comes last because it moves items, toys and the bin that the build steps create.
// The start scale of 1.3 is set before anything is shown, so that the zoom has somewhere to come
// from.
bool PlayGround::init() {
    if (!SceneLayer::init()) return false;
    how_open = 2;
    setScale(kStartScale);
    buildPanelAndHint();
    buildScenery();
    buildRubbishAndToys();
    buildToolPanel();
    finishPlaySceneSetUp();
    Enter_Effect();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void PlayGround::buildPanelAndHint() {
    m_hint = addHintLayer(kHintZ);
    keepInGlobal(PlayGround_Hint, m_hint);
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    m_panel->setPositionX(m_panel->getPositionX() - kPanelLeft);
    keepInGlobal(PlayGround_setting, m_panel);
    m_panel->PopUpCome(kSpeech);
}

// The mended looks are made here, hidden and with their rocking already started, so repairDisplay
// only has to make them visible.
void PlayGround::buildScenery() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "playarea_bg.png", windowCentre(), s.sx, s.sy, 0);
    auto looks = [&](const std::array<LookRow, 3>& rows, std::array<eng::Sprite*, 3>& sprites) {
        for (size_t i = 0; i < rows.size(); ++i) {
            sprites[i] = createSprite(this, rows[i].picture, s.scaled(rows[i].at), s.sx, s.sy, 0);
            sprites[i]->setAnchorPoint(rows[i].anchor);
            sprites[i]->setVisible(false);
        }
    };
    looks(kSlideLooks, m_slideLooks);
    looks(kSwingLooks, m_swingLooks);
    BeachScenery::swing(m_slideLooks[1], kRock, kRockHalf);
    BeachScenery::swing(m_swingLooks[1], kRock, kRockHalf);
    for (int t = 1; t <= kTools; ++t) {
        // An item is built at its waiting place, its own plus entranceBy: item 1 at y 124 - 150 =
        // -26, item 2 at x 282 - 500 = -218. Item 4 has a zero offset and so stands in place from
        // the start.
        const ItemRow& row = kItems[static_cast<size_t>(t - 1)];
        m_items[static_cast<size_t>(t - 1)] = createSprite(this, numberedName("playarea_Tool_%d.png", t),
                                                           s.scaled(row.at + row.entranceBy), s.sx, s.sy, 0);
    }
}

// Rubbish must be added before the toys. It then takes indices 0 to 7 and the toys 8 to 14, which
// isToy, the hints and the picture numbers rely on.
void PlayGround::buildRubbishAndToys() {
    const ViewScales s = ViewScales::current();
    m_objects = BinCountdown(kBinNumbers);
    const Vec2 away = s.scaled(kBinNumbers.binOut);
    m_bin = createSprite(this, "VollyBall_View_Trash.png", away, 1, 1, kBinZ);
    m_binFront = createSprite(this, "VollyBall_View_Trash_Front.png", away, 1, 1, kBinFrontZ);
    // One bin takes both groups, so its count runs on from 8 to 15 when it turns into the toy box.
    // The front is passed as a part of the bin.
    m_objects.addBin({.body = m_bin, .count = kRubbish + kToys, .parts = {m_binFront}});
    for (eng::Sprite* piece :
         createNumberedSprites(this, "VollyBall_View_Trash_%d.png", kRubbishHomes, 1, 1, 0))
        m_objects.addObject(piece, 0, 0);
    // Scale zero keeps the toys unseen until Enter_Effect grows them.
    for (eng::Sprite* toy : createNumberedSprites(this, "Palyarea_Toy_%d.png", kToyHomes, 0, 0, 0))
        m_objects.addObject(toy, 0, 1);
}

// The buttons are children of a layer that starts 500 to the left, so their positions are in the
// panel's coordinates. They match the scene's coordinates only once the layer stands at the
// origin, where dropped() moves it.
void PlayGround::buildToolPanel() {
    const ViewScales s = ViewScales::current();
    const float shift = kButtonShift * static_cast<float>(i5Width);
    auto layer = eng::Layer::create();
    layer->setPositionX(kPanelAwayX);
    addChild(layer, kToolPanelZ);
    m_toolPanel = layer.get();
    createSprite(m_toolPanel, "Vollyball_Panel.png", s.scaled(kPanelBackAt) - Vec2(shift, 0), s.sx, s.sy, 0);
    // The dimmed value must be the kDone that onTouchBegan looks for when it refuses a finished
    // tool.
    m_column = ToolColumn({.dimmed = kDone, .offsetsScaled = false});
    m_column.setPanel(m_toolPanel, {.in = {0, 0},
                                    .out = {0, 0},
                                    .buttonIsTool = true,
                                    .homeTime = 0.2f,
                                    .staysPut = true,
                                    .staysAtTake = true});
    for (int t = 1; t <= kTools; ++t) {
        const ItemRow& row = kItems[static_cast<size_t>(t - 1)];
        eng::Sprite* b = createSprite(m_toolPanel, numberedName("Panel_Tool_Playground_%d.png", t),
                                      s.scaled(row.buttonHome) - Vec2(shift, 0), s.sx, s.sy, 1);
        b->setAnchorPoint(row.buttonAnchor);
        m_buttons[static_cast<size_t>(t - 1)] = b;
        // Kept apart because the button itself follows the finger. The hints need the place it
        // came from, not where it is now.
        m_buttonHomes[static_cast<size_t>(t - 1)] = b->getPosition();
        m_column.add(
            {.button = b, .sprite = b, .grip = {.rubsWithSprite = true, .buttonOffset = {0, kHeldAbove}}});
    }
}

// --- the entrance and the hints --------------------------------------------------------------------

void PlayGround::Enter_Effect() {
    const ViewScales s = ViewScales::current();
    runAction(eng::EaseIn::create(eng::ScaleTo::create(kZoomTime, ScaleXY, 1), kZoomRate));
    // The crack shows once an item has arrived: 0.3 s wait, its own move, then 0.5 s, so at 1.3,
    // 1.8 and 2.3 s for items 1 to 3. The burst uses the row's place rather than the sprite's
    // position.
    for (int t = 1; t <= kEnteringItems; ++t) {
        const ItemRow& row = kItems[static_cast<size_t>(t - 1)];
        eng::Sprite* it = item(t);
        const Vec2 at = s.scaled(row.at);
        it->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kEntranceWait),
             eng::EaseBackIn::create(eng::MoveTo::create(row.entranceTime, at)),
             eng::DelayTime::create(kCrackAfter), eng::CallFunc::create([this, it, at, t] {
                 Particle_Use(this, "First_Time_Particle.plist", 0, at, 1, 0);
                 it->setTexture(numberedName("playarea_Tool_crack_%d.png", t));
             })}));
    }
    for (int i = kRubbish; i < m_objects.objectCount(); ++i)
        m_objects.object(i)->runAction(
            eng::Sequence::create({eng::DelayTime::create(kToysGrowAfter),
                                   eng::EaseBounceOut::create(eng::ScaleTo::create(kToysGrow, s.sx, s.sy))}));
    // The hint is handed to the slide as its callback instead of being started here, because it
    // reads the bin's position at the moment it runs.
    m_objects.slideIn(kBinInAfter, 0, [this] { Trash_Toy_Hint_Function(); });
}

void PlayGround::Trash_Toy_Hint_Function() {
    // From the eighth counted object on the hand points at toys. With 3 counted it searches
    // indices 0 to 7, with 9 counted 8 to 14, and takes the first still at opacity 255. If none is
    // left, no hand starts.
    const bool toys = m_objects.counted() >= kRubbish;
    const int from = toys ? kRubbish : 0, to = toys ? m_objects.objectCount() : kRubbish;
    for (int i = from; i < to; ++i) {
        if (m_objects.object(i)->getOpacity() != 255) continue;
        const Vec2 bin = m_bin->getPosition() + (toys ? Vec2() : kBinHintAbove);
        m_hint->OneWayMove(m_objects.home(i), bin, 0, kObjectHintDelay, kHintScale, -1);
        return;
    }
}

// --- touches ---------------------------------------------------------------------------------

bool PlayGround::onTouchBegan(Vec2 p) {
    // While an action runs on the bin the whole touch is declined, for tools as well as objects. A
    // piece could otherwise be carried to a bin that is moving away.
    if (m_bin->getNumberOfRunningActions() > 0) return false;
    const int object = m_objects.pick(p);
    // There is no return after a pick, so the same touch also goes through the tool test below.
    // Until the last toy is in, the tool panel stands off to the left.
    if (object >= 0) {
        eng::Node* o = m_objects.object(object);
        m_hint->HideHand();
        play("tap.mp3");
        Jelly_effect(o, 0, 1);
        // Only rubbish has a second picture, without its shadow, for the time it is in the hand.
        // onTouchEnded puts the first one back on a piece that missed.
        if (!isToy(object))
            static_cast<eng::Sprite*>(o)->setTexture(
                numberedName("VollyBall_View_Trash_without_shadow_%d.png", object + 1));
        o->setLocalZOrder(Top_Z);
        m_panel->Hide_Panal();
    }
    const int i = m_column.toolUnder(p);
    // The column counts tools from 0, while Held_Tool counts from 1 and uses 0 for an empty hand.
    // A second tool is not taken while one is held, nor a button that is still moving.
    if (i < 0 || Held_Tool != 0 || button(i + 1)->getNumberOfRunningActions() > 0) return true;
    eng::Sprite* b = button(i + 1);
    if (b->getOpacity() == kDone) {
        play("wrong_item.mp3");
        refusalShake(b);
        return true;
    }
    // This stops a tool at work. Its wobble ends after 0.8 s but the mending comes at 1.5 s, so
    // the test for running actions alone would let it be taken again in between.
    if (b->getOpacity() != kReady) return true;
    m_hint->HideHand();
    play("tap.mp3");
    // Worked out anew at each take, because the rectangles hang on the items' bounding boxes at
    // that moment, and the items have moved and changed picture since they were built.
    Rect_For_Tool();
    Held_Tool = i + 1;
    b->setLocalZOrder(Top_Z);
    b->setTexture(numberedName("Panel_Tool_Plaground_Use_%d.png", Held_Tool));
    m_panel->Hide_Panal();
    m_column.take(i, p);
    return true;
}

void PlayGround::onTouchMoved(Vec2 p) {
    if (m_objects.carried() >= 0) {
        m_objects.carry(p);
        Object_Touch_Box();
    }
    // toolActs clears Held_Tool, so a tool that has reached its item ends here on further moves
    // and acts once for each take.
    if (Held_Tool == 0 || button(Held_Tool)->getOpacity() != kReady) return;
    m_column.follow(p);
    // The tip is in the panel's coordinates and the targets are in this layer's, hence the shift
    // by the panel's position. It comes to nothing while the panel stands at the origin.
    eng::Rect box = m_column.tip();
    box.origin = box.origin + m_toolPanel->getPosition();  // the panel layer is not scaled
    if (box.intersectsRect(m_toolTargets[static_cast<size_t>(Held_Tool - 1)])) toolActs(Held_Tool);
}

void PlayGround::onTouchEnded(Vec2) {
    m_panel->Show_Panal();
    // Raised after each touch, so the next thing picked up is drawn above those picked up before
    // it.
    ++Top_Z;
    const int object = m_objects.carried();
    if (object >= 0) {
        if (!isToy(object))
            for (int i = 0; i < kRubbish; ++i) m_objects.object(i)->setLocalZOrder(0);
        if (!isToy(object))
            static_cast<eng::Sprite*>(m_objects.object(object))
                ->setTexture(numberedName("VollyBall_View_Trash_%d.png", object + 1));
        m_objects.sendHome();
        Trash_Toy_Hint_Function();
    }
    // A tool that hit its item has already cleared Held_Tool, so lifting the finger leaves it at
    // work there. Only a tool that missed goes home from here.
    if (Held_Tool == 0) return;
    Tool_End(Held_Tool);
    Held_Tool = 0;
}

void PlayGround::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) guardedPanelBackKey(m_panel, m_background);
}

// --- the bin and the toy box -------------------------------------------------------------------

void PlayGround::Object_Touch_Box() {
    const eng::Rect box = m_objects.object(m_objects.carried())->getBoundingBox();
    const eng::Rect corner(box.getMinX(), box.getMinY(), kCornerSquare, kCornerSquare);
    if (!m_objects.isTipOverBin(corner, kBinOpening)) return;
    dropped(m_objects.bin());
}

void PlayGround::dropped(int object) {
    eng::Node* o = m_objects.object(object);
    o->setLocalZOrder(kDroppedZ);
    m_panel->Show_Panal();
    m_objects.squash(kSquashAfter, kSquash, kSquashHalf);
    play("Dustbin.mp3");
    appriciation();
    m_panel->Particle1(m_bin->getPosition(), kBurstAfter, false, how_many_coin);
    if (isToy(object)) {
        BinCountdown::JumpLanding landing = kToyLanding;
        // A random resting point for each toy, so they do not pile up on one spot.
        const float x = kToyRestMin.x + static_cast<float>(eng::arc4random() % kToyRestSpanX);
        const float y = kToyRestMin.y + static_cast<float>(eng::arc4random() % kToyRestSpanY);
        landing.end = {x, y};
        m_objects.jumpIn(object, landing, [o] { o->setOpacity(kToyAtRest); });
    } else {
        m_objects.jumpIn(object, kRubbishLanding);
    }
    // The count includes the object just dropped. From 1 to 7 and from 9 to 14 only the next hint
    // follows. At 8 the hint is left to Toy_Box_Enter, since the bin is about to leave and its
    // position would be wrong.
    const int count = m_objects.counted();
    if (count != kRubbish) Trash_Toy_Hint_Function();
    if (count != kRubbish && count != kRubbish + kToys) return;
    m_objects.slideOut(kBinOutAfter);
    if (count == kRubbish) {
        after(kBoxSwapAfter, [this] { Toy_Box_Enter(); });
        return;
    }
    // The toys are not parts of the bin, so each gets its own move with the same delay and slide
    // time, to leave together with the box.
    for (int i = kRubbish; i < m_objects.objectCount(); ++i)
        m_objects.object(i)->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBinOutAfter),
             eng::EaseBackOut::create(eng::MoveBy::create(kBinNumbers.slideOutTime, {kBinAway, 0}))}));
    // The tool panel comes in while the box goes out, over the same half second.
    m_toolPanel->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBinOutAfter),
         eng::EaseBackOut::create(eng::MoveTo::create(kBinNumbers.slideOutTime, {0, 0}))}));
    m_hint->OneWayMove(buttonHome(1), item(1)->getPosition(), 0, kFirstToolHintDelay, kHintScale, -1);
}

// The same two sprites return with new pictures, so the bin keeps its place and its count in
// m_objects. Call it only once the slide out is over.
void PlayGround::Toy_Box_Enter() {
    m_bin->setTexture("VollyBall_View_Toy_Trash.png");
    m_binFront->setTexture("VollyBall_View_Toy_Trash_Front.png");
    m_objects.slideIn(kBinInAfter, 0, [this] { Trash_Toy_Hint_Function(); });
}

// --- the tools ---------------------------------------------------------------------------------

void PlayGround::Rect_For_Tool() {
    for (size_t i = 0; i < kTargets.size(); ++i) {
        const eng::Rect box = m_items[i]->getBoundingBox();
        const TargetRow& row = kTargets[i];
        const Vec2 from{box.getMidX() + row.from.x,
                        (row.fromBottom ? box.getMinY() : box.getMidY()) + row.from.y};
        m_toolTargets[i] = eng::Rect(from.x, from.y, row.size.width, row.size.height);
    }
}

void PlayGround::toolActs(int t) {
    const ItemRow& row = kItems[static_cast<size_t>(t - 1)];
    eng::Sprite* b = button(t);
    // The tool is a child of the panel and the item a child of this layer, so the working point
    // goes through world space to reach the panel's coordinates.
    const Vec2 at = m_toolPanel->convertToNodeSpace(convertToWorldSpace(item(t)->getPosition() + row.toolAt));
    m_column.setAside(at);
    // Turns by 20 and back, so the tool ends at the angle it began with. Two rounds of 0.4 s make
    // 0.8 s.
    const auto wobble = eng::Sequence::create(
        {eng::RotateBy::create(kWobbleHalf, kWobble), eng::RotateBy::create(kWobbleHalf, -kWobble)});
    b->runAction(eng::Repeat::create(wobble, 2));
    m_panel->Show_Panal();
    // The row is copied into the callback, which needs nothing else from this method by the time
    // it runs.
    auto push = eng::CallFunc::create([row] {
        BridgeClass::admobFullAd();
        pushForScene(row.pushes, row.factory);
    });
    // For tools 1 to 3 the push is a step of the sequence, after two strokes. The waits and stroke
    // times add up to 0.74 s for the hammer and 1.18 s for the screwdriver, both short of the 1.5
    // s at which the item shows mended.
    if (t < kTools) {
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kStrokeWait), SoundAction::create(row.stroke, row.strokeTime),
             eng::DelayTime::create(kStrokeWait), SoundAction::create(row.stroke, row.strokeTime), push,
             eng::DelayTime::create(kAfterPush),
             eng::CallFunc::create([this] { m_panel->Sound_Texture_Change(); })}));
    } else {
        // The brush has one long stroke, run as an action of its own so that its length does not
        // delay the push.
        runAction(eng::Sequence::create({eng::DelayTime::create(kBrushPushAfter), push}));
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBrushStrokeAfter), SoundAction::create(row.stroke, row.strokeTime)}));
    }
    // Locks the button until repairDisplay marks the tool finished.
    b->setOpacity(kRepairing);
    // The tool travels with the wait, so a tool picked meanwhile does not change which item shows mended.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kDisplayAfter), eng::CallFunc::create([this, t] { repairDisplay(t); })}));
    // The hand is free from here on: another tool can be taken while this one works, which is why
    // Tool_End has to cope with two at once.
    Held_Tool = 0;
}

// Items 1 and 3 are hidden and replaced by their three-piece looks, while 2 and 4 go on showing
// their own sprite. A hidden item still serves as the place for the coin burst and the hints.
void PlayGround::repairDisplay(int t) {
    m_panel->Sound_Texture_Change();
    if (t == 1 || t == 3) {
        for (eng::Sprite* look : t == 1 ? m_slideLooks : m_swingLooks) look->setVisible(true);
        item(t)->setVisible(false);
    }
    item(t)->setTexture(numberedName("playarea_Tool_%d.png", t));
    m_panel->Particle1(item(t)->getPosition(), kBurstAfter, false, how_many_coin);
    appriciation();
    // Has to come before View_Complition, which asks whether all tools are finished; the fourth
    // mark is the one that ends the level.
    m_column.markFinished(t - 1);
    Tool_End(t);
    View_Complition();
}

void PlayGround::Tool_End(int t) {
    m_panel->Show_Panal();
    button(t)->setTexture(numberedName("Panel_Tool_Playground_%d.png", t));
    // A tool given back from the finger, or one that did its work at its item while another may be in
    // hand now: that one stays there.
    const int held = m_column.inHand();
    // Say tool 1 is done while tool 2 is held: held is 1, so index 0 is made current, put down,
    // and index 1 made current again. If the tool to return is the one in hand, both tests fail
    // and only putDown runs.
    if (held != t - 1) m_column.backInHand(t - 1);
    m_column.putDown();
    if (held >= 0 && held != t - 1) m_column.backInHand(held);
    // The hint goes to the lowest-numbered tool still at 255, so tools at work or finished are
    // passed over. With none left no hand is started.
    for (int k = 1; k <= kTools; ++k) {
        if (button(k)->getOpacity() != kReady) continue;
        m_hint->OneWayMove(buttonHome(k), item(k)->getPosition(), 0, kToolHintDelay, kHintScale, -1);
        return;
    }
}

// Called after each mending and does nothing until the last. The panel then goes back to where it
// waited at the start.
void PlayGround::View_Complition() {
    if (!m_column.allFinished()) return;
    Particle_Use(this, "fallingstar.plist", kStarsAfter, windowCentre(), Top_Z, 1);
    m_panel->OpenSetting_Pannal();
    m_toolPanel->runAction(eng::EaseBackIn::create(eng::MoveTo::create(kPanelOutTime, {kPanelAwayX, 0})));
}
