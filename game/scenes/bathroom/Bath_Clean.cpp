/*
 * Runs the room in three stages: cleaning, which CleaningRoom handles from the tables here; a hub
 * of three objects that push scenes of their own; and an ending with wallpaper buttons and an air
 * freshener. Done_AllTool leads from the first stage to the second. CheckZoomView, polled by the
 * scheduler, reads the done flags of the pushed scenes and leads on to the third. Much of the
 * progress is kept on the sprites themselves: tags, opacity and visibility decide what a touch may
 * do. A touch goes to the base class for rubbish and tools first, then to the room's own objects.
 */
#include "scenes/bathroom/Bath_Clean.h"

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/render/Animation.h"
#include "scenes/bathroom/BathTubZoomView.h"
#include "scenes/bathroom/GendiZoomView.h"
#include "scenes/bathroom/ToilateView_New.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_Bath = nullptr;
Hand_Indication* hnd_Bath[Bath_Clean::kHintLayers] = {};

namespace {

using eng::Vec2;

struct RoomPicture {
    const char* file;
    Vec2 place;  // design units
};
// The room, back to front; the background stands at the raw centre.
constexpr std::array<RoomPicture, 11> kRoomPictures = {{
    {"UP_Bv_Background1.png", {512, 384}},
    {"UP_BC_Window.png", {461, 576}},
    {"UP_BC_Object.png", {691, 356}},
    {"UP_BC_Parda.png", {662, 405}},
    {"UP_BC_Toilate.png", {461, 299}},
    {"UP_BC_tub.png", {759, 194}},
    {"UP_BC_Towel.png", {251, 372}},
    {"UP_BC_Mirror.png", {125, 481}},
    {"UP_BC_Soap.png", {159, 354}},
    {"UP_BC_Gandi.png", {161, 200}},
    {"UP_BC_HandAir.png", {54, 356}},
}};
// The hub picks its objects out of this table by index, so a picture inserted or moved here shifts
// them. This check catches a changed count but not a changed order.
static_assert(kRoomPictures.size() == 11);
// buildRoom leaves this entry's place unscaled and keeps its sprite, whose texture setBG swaps
// later.
constexpr size_t kBackground = 0;

constexpr std::array<Vec2, 11> kRubbishHomes = {{
    {543, 69},
    {167, 76},
    {492, 144},
    {403, 110},
    {518, 152},
    {379, 147},
    {270, 117},
    {831, 63},
    {669, 52},
    {367, 199},
    {377, 57},
}};
static_assert(kRubbishHomes.size() == 11);

constexpr std::array<Vec2, 8> kGreen = {
    {{44, 314}, {161, 340}, {471, 564}, {452, 248}, {471, 425}, {251, 363}, {182, 216}, {769, 122}}};
constexpr std::array<Vec2, 3> kWall = {{{658, 382}, {195, 596}, {709, 561}}};
constexpr std::array<Vec2, 3> kWebs = {{{138, 194}, {341, 646}, {891, 684}}};
constexpr std::array<Vec2, 5> kFloor = {{{410, 98}, {205, 137}, {256, 10}, {741, 10}, {779, 131}}};
constexpr std::array<Vec2, 4> kPuddles = {{{316, 68}, {103, 16}, {460, 108}, {841, 33}}};
static_assert(kGreen.size() + kWall.size() + kWebs.size() + kFloor.size() + kPuddles.size() == 23);

// The bin slides along a level line, y 94 at both ends, between x 946 inside the room and x 1500,
// well past the right edge of a picture centred on 512.
constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 50},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::Stays,
    .carriedZ = 10,
    .homeZ = 1,
    .homeTime = 0.2f,
    .binnedOpacity = 250,
    .pulseScale = 1.2f,
    .pulseUp = 0.3f,
    .pulseDown = 0.1f,
    .binIn = {946, 94},
    .binOut = {1500, 94},
    .slideInTime = 0.2f,
    .slideOutTime = 0.5f,
    .slideOutEasesIn = true,
};

// The families stand in one order in the dirt table and in another in dirtOrder, where floor and
// puddles come before wall and webs. Moving a row of the table does not move its turn.
constexpr CleaningRoom::Numbers kRoom = {
    .rubbish = "BC_WestObj_%d.png",
    .rubbishHomes = kRubbishHomes,
    .dirt = {{
        {"BC_GreenDurt_%d.png", kGreen, 30},
        {"BC_WallDurt_%d.png", kWall, 30},
        {"BC_Web_%d.png", kWebs, 30},
        {"KC_FoorDurt_%d.png", kFloor, 30},
        {"BC_WaterDurt_%d.png", kPuddles, 30},
    }},
    .dirtOrder = {CleaningRoom::kGreen, CleaningRoom::kFloor, CleaningRoom::kPuddles, CleaningRoom::kWall,
                  CleaningRoom::kWebs},
    .bin = kBinNumbers,
};

// The hub: tags of the three objects while they wait to be opened, and once opened.
struct CloseUpRow {
    // Counted from zero: 9 is UP_BC_Gandi.png, 4 is UP_BC_Toilate.png and 5 is UP_BC_tub.png.
    size_t picture;  // in kRoomPictures
    // The two tags must differ, because openCloseUp accepts a touch only while the object carries
    // the first one.
    int unlocked, opened;
    // Called at the moment of the touch, so the hub builds a close-up just before pushing it.
    eng::Ptr<eng::Scene> (*closeUp)();
};
constexpr std::array<CloseUpRow, 3> kCloseUps = {{
    {9, 22, 23, &GendiZoomView::createScene},
    {4, 33, 34, &ToilateView_New::createScene},
    {5, 44, 45, &BathTubZoomView::createScene},
}};
static_assert(kCloseUps.size() == 3);
// The values index both kCloseUps and m_objects, and CheckZoomView counts through them, so their
// order is the order of unlocking.
enum CloseUp : size_t { kWashbasin, kToilet, kBathtub };
// One step below full opacity: the eye hardly sees it, but CheckZoomView reads anything other than
// 255 as already opened.
constexpr uint8_t kOpenedOpacity = 254;
constexpr float kPulseTime = 1;
constexpr float kPulseScale = 0.9f;
constexpr float kToolsLeaveAfter = 1.5f;

constexpr Vec2 kNextPlace{938, 725};
constexpr Vec2 kPreviousPlace{860, 725};
constexpr int kButtonZ = 20;
constexpr int kFreshenerMoved = 44;  // the next button's tag once the freshener has been brought in
constexpr float kButtonsDownTime = 1;
constexpr float kButtonPulse = 0.2f;
constexpr int kWallpapers = 4;

constexpr Vec2 kFreshenerPlace{952, 396};
constexpr float kFreshenerScale = 0.7f;
constexpr float kFreshenerInTime = 1;
constexpr Vec2 kSprayAt{40, 256};  // raw, in the freshener
constexpr std::array<const char*, 3> kSprayFrames = {"UP_SpreyAnim1.png", "UP_SpreyAnim2.png",
                                                     "UP_SpreyAnim3.png"};
constexpr float kSprayFrameTime = 0.1f;
// Counted over several drags, since putting the freshener back keeps m_sprayMoves: 100 moves in
// one drag and 40 in the next are enough.
constexpr int kSprayMovesToFinish = 140;
constexpr float kViewCompleteAfter = 1.5f;
constexpr SoundWindow::Numbers kSprayClip = {"Spray.mp3", 1.2f, false};

// Names the scheduled poll so that CheckZoomView can unschedule itself.
constexpr const char* kPollKey = "CheckZoomView";

// Shrinks to 0.9 of the view scale and grows back, 2 s a round. The targets are absolute, so at a
// scale of 0.5 it swings between 0.45 and 0.5. It runs until stopAllActions is called on the node.
void pulseForever(eng::Node* node) {
    ViewScales s = ViewScales::current();
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(kPulseTime, kPulseScale * s.sx, kPulseScale * s.sy),
                               eng::ScaleTo::create(kPulseTime, s.sx, s.sy)})));
}

}  // namespace

eng::Ptr<eng::Scene> Bath_Clean::createScene() {
    return sceneWith(new Bath_Clean());
}

// The order matters. The panel and hints come first because setUpCleaning receives them, and
// setUpCleaning passes on the tables before dirt, rubbish, bin and tools are built. The pictures
// of the room are added before the things that lie on them.
bool Bath_Clean::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();

    buildPanelAndHints();
    setUpCleaning(kRoom, m_panel, m_hints);
    m_sprayClip = SoundWindow(this, kSprayClip);
    buildRoom();
    buildDirt();
    buildRubbish();
    buildBin();
    buildTools();
    buildHub();
    binComesIn();

    scheduleKeyBackOn(2);
    shrinkAboveBanner();
    schedule([this](float) { CheckZoomView(); }, kPollKey);
    listenToSceneTouches();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Bath_Clean::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {210, 719}, {340, 719});
    keepInGlobal(stn_Bath, m_panel);
    m_panel->PopUpCome(3);
    addHintLayers(m_hints, hnd_Bath, 100);
}

void Bath_Clean::buildRoom() {
    ViewScales s = ViewScales::current();
    std::array<eng::Sprite*, kRoomPictures.size()> room{};
    for (size_t i = 0; i < kRoomPictures.size(); ++i) {
        const RoomPicture& picture = kRoomPictures[i];
        const Vec2 at = i == kBackground ? picture.place : s.scaled(picture.place);
        room[i] = createSprite(this, picture.file, at, s.sx, s.sy, 0);
    }
    m_background = room[kBackground];
    // Needs the room pictures built above; m_objects gets the same order as kCloseUps, so one
    // index serves both.
    for (size_t i = 0; i < kCloseUps.size(); ++i) m_objects[i] = room[kCloseUps[i].picture];
}

// Builds the things of the last stage out of sight: the buttons half a window height above their
// places, the freshener a full window width to the right of its own. They later slide to the same
// places without the offset.
void Bath_Clean::buildHub() {
    ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_next = createSprite(this, "UP_Bv_NextButtonBG.png", s.scaled(kNextPlace) + Vec2(0, win.height / 2),
                          s.sx, s.sy, kButtonZ);
    m_previous = createSprite(this, "UP_Bv_PrevButtonBG.png",
                              s.scaled(kPreviousPlace) + Vec2(0, win.height / 2), s.sx, s.sy, kButtonZ);
    // Hiding also disarms them, as tapWallpaperButtons skips a button that is not visible.
    for (eng::Sprite* button : {m_next, m_previous}) button->setVisible(false);

    m_freshener = createSprite(this, "UP_Tv_Tool6.png", s.scaled(kFreshenerPlace) + Vec2(win.width, 0),
                               kFreshenerScale * s.sx, kFreshenerScale * s.sy, 0);
    // A child of the freshener, so it follows the finger with it and takes over its scale; that is
    // why its own scale is 1.
    m_sprayAnimation = createSprite(m_freshener, kSprayFrames[0], kSprayAt, 1, 1, 1);
    m_sprayAnimation->setAnchorPoint({1, 0.4f});
    m_sprayAnimation->setVisible(false);
    // Stands ready but stopped; spray starts it with resetSystem after the last move needed.
    m_freshenerParticles = createStoppedParticles(this, "ToilateParticle.plist", windowCentre(), 1, 1, 100);
}

// --- touches ---------------------------------------------------------------------------------

bool Bath_Clean::onTouchBegan(Vec2 p) {
    // The base class sees the touch whatever the room does with it afterwards. The freshener is
    // tried only when no close-up opened, while the wallpaper buttons are tested in either case.
    takeRubbishOrTool(p);
    if (!openCloseUp(p)) takeFreshener(p);
    tapWallpaperButtons(p);
    return true;
}

// An object opens only while it carries its unlocked tag, so touches during the cleaning stage
// pass through. The toilet is also refused once its done flag is set, even if its tag still says
// unlocked.
bool Bath_Clean::openCloseUp(Vec2 p) {
    for (size_t i = 0; i < kCloseUps.size(); ++i) {
        const CloseUpRow& row = kCloseUps[i];
        eng::Sprite* object = m_objects[i];
        if (!object->getBoundingBox().containsPoint(p) || object->getTag() != row.unlocked) continue;
        if (i == kToilet && isToilateZoomViewDone) continue;
        // The new tag stops a second opening by touch. It would not stop the poll, which unlocks
        // whatever lacks the unlocked tag; the lowered opacity below does that.
        object->setTag(row.opened);
        object->stopAllActions();
        object->setOpacity(kOpenedOpacity);
        BridgeClass::admobFullAd();
        // Pushed, not replaced: the room stays on the scene stack with its state and carries on
        // when the close-up pops.
        eng::Director::getInstance()->pushScene(row.closeUp());
        return true;
    }
    return false;
}

// No stage is checked here: until setBG brings the freshener in, it stands outside the window,
// beyond the finger.
bool Bath_Clean::takeFreshener(Vec2 p) {
    if (!m_freshener->getBoundingBox().containsPoint(p)) return false;
    m_spraying = true;
    m_freshener->stopAllActions();  // taken while it still slides in, it stays in the finger
    m_freshener->setPosition(p);
    m_sprayAnimation->setVisible(true);
    std::vector<std::string> frames(kSprayFrames.begin(), kSprayFrames.end());
    // Three frames of 0.1 s make a loop of 0.3 s. It never ends by itself, so both ways of letting
    // go of the freshener call stopAllActions on it.
    m_sprayAnimation->runAction(
        eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kSprayFrameTime))));
    return true;
}

// The first visible button under the finger takes the tap. The pulse uses absolute scales, so its
// last step ends at the normal size even if the button was tapped in mid-pulse.
void Bath_Clean::tapWallpaperButtons(Vec2 p) {
    for (eng::Sprite* button : {m_next, m_previous}) {
        if (!button->isVisible() || !button->getBoundingBox().containsPoint(p)) continue;
        ViewScales s = ViewScales::current();
        button->runAction(eng::Sequence::create({eng::ScaleTo::create(kButtonPulse, 0.9f * s.sx, 0.9f * s.sy),
                                                 eng::ScaleTo::create(kButtonPulse, s.sx, s.sy)}));
        Tap_Sound();
        setBG(button == m_next ? 1 : 2);
        return;
    }
}

void Bath_Clean::onTouchMoved(Vec2 p) {
    moveInHand(p);
    spray(p);
}

// Each move counts as one unit of spraying, whatever its length. The clip is asked for on each
// move too; its sound window of 1.2 s keeps it from starting over every time.
void Bath_Clean::spray(Vec2 p) {
    if (!m_spraying) return;
    m_freshener->setPosition(p);
    ++m_sprayMoves;
    m_sprayClip.play();
    if (m_sprayMoves < kSprayMovesToFinish) return;
    // Cleared before the finger lifts, so onTouchEnded does not call putFreshenerBack, which would
    // set the freshener back inside the window. Later moves of the same drag return at the top.
    m_spraying = false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_freshener->setPosition(ViewScales::current().scaled(kFreshenerPlace) + Vec2(win.width, 0));
    m_sprayClip.stop();
    m_sprayAnimation->stopAllActions();
    m_freshenerParticles->resetSystem();
    after(kViewCompleteAfter, [this] { ViewComplete(); });
}

// The picture and the clip are stopped whether or not the freshener was held; putting it back
// depends on m_spraying, which is already false when the spraying has been finished.
void Bath_Clean::onTouchEnded(Vec2) {
    m_sprayAnimation->setVisible(false);
    m_sprayClip.stop();
    dropInHand();
    if (m_spraying) putFreshenerBack();
}

// For a drag that ended too early: the freshener returns to its place and can be taken again, with
// the moves so far still counted.
void Bath_Clean::putFreshenerBack() {
    m_sprayAnimation->stopAllActions();
    m_freshener->setPosition(ViewScales::current().scaled(kFreshenerPlace));
    m_spraying = false;
}

void Bath_Clean::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the hub ---------------------------------------------------------------------------------

void Bath_Clean::Done_AllTool() {
    // Below the full number of families this does nothing, so a call after a single finished tool
    // is harmless.
    if (toolsFinished() < kFamilies) return;
    // The washbasin unlocks at once, while the tools stay for another 1.5 s.
    after(kToolsLeaveAfter, [this] { Tool_Out(); });
    unlock(kWashbasin);
}

void Bath_Clean::unlock(size_t object) {
    m_objects[object]->setTag(kCloseUps[object].unlocked);
    pulseForever(m_objects[object]);
}

void Bath_Clean::CheckZoomView() {
    // The next object unlocks once the one before has sent its flag, unless it has been opened.
    const std::array<bool, 2> flagBefore = {isGendiZoomViewDone, isToilateZoomViewDone};
    // With the first flag set, the toilet goes from locked to tag 33 once. On later frames the tag
    // stops a second unlock, and after opening the opacity of 254 does. Without these tests a new
    // endless pulse would be added on each frame.
    for (size_t next = kToilet; next <= kBathtub; ++next) {
        eng::Sprite* object = m_objects[next];
        if (!flagBefore[next - 1] || object->getTag() == kCloseUps[next].unlocked ||
            object->getOpacity() != 255)
            continue;
        m_objects[next - 1]->stopAllActions();
        unlock(next);
    }
    if (!isGendiZoomViewDone || !isToilateZoomViewDone || !isBathTubZoomViewDone) return;
    // Stops the poll before the buttons start, otherwise their slide would be started anew on each
    // frame.
    unschedule(kPollKey);
    for (eng::Sprite* object : m_objects) object->stopAllActions();
    ViewScales s = ViewScales::current();
    for (auto [button, place] : {std::pair{m_next, kNextPlace}, std::pair{m_previous, kPreviousPlace}}) {
        button->setVisible(true);
        button->runAction(eng::MoveTo::create(kButtonsDownTime, s.scaled(place)));
    }
}

// Wallpapers count from 1, so the remainder is taken first and 1 added after. Next: 1 gives 2, and
// 4 gives 4 % 4 + 1 = 1. Previous: 3 gives 5 % 4 + 1 = 2, and 1 gives 3 % 4 + 1 = 4. Adding
// kWallpapers keeps the sum from going negative.
void Bath_Clean::setBG(int direction) {
    if (direction == 1)
        m_wallpaper = m_wallpaper % kWallpapers + 1;
    else
        m_wallpaper = (m_wallpaper + kWallpapers - 2) % kWallpapers + 1;
    m_background->setTexture(numberedName("UP_Bv_Background%d.png", m_wallpaper));
    // The freshener comes in with the first change alone; a later one must not pull it back to its
    // place while the child is holding it.
    if (m_next->getTag() == kFreshenerMoved) return;
    m_next->setTag(kFreshenerMoved);
    m_freshener->runAction(
        eng::MoveTo::create(kFreshenerInTime, ViewScales::current().scaled(kFreshenerPlace)));
}

void Bath_Clean::ViewComplete() {
    markRoomDone(kRoomBath_Clean);
    m_hints[0]->Particle({512, 384}, 0.1f, true);
    m_panel->OpenSetting_Pannal();
}
