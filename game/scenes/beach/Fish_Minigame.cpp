/*
 * Runs a timed shooting game: fish swim across a window, a tap on one fires the cannon, and enough
 * hits on the wanted kind win before the clock runs out. After init has built the scene, three
 * named timers drive it: one spawns fish, one counts seconds, and the per-frame one moves the tide
 * and looks for the end. Taps pass through onTouchBegan to fire and shoot, which raises
 * Fish_count. The frame timer reads that count and m_secondsLeft, then either ending stops the
 * timers and brings the parked popup into view.
 */
#include "scenes/beach/Fish_Minigame.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/render/Animation.h"
#include "eng/render/NodeGrid.h"
#include "eng/render/Waves.h"
#include "scenes/beach/Screen_popup.h"
#include "services/BeachScenery.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

int Fish_count = 0;
int Fish_Image = 1;
int Fish_Timer = Fish_Minigame::kSeconds;
bool isFishPauseOpen = false;
setting_panel* Fish_Setting = nullptr;
Screen_popup* screen = nullptr;

namespace {

using eng::Vec2;

constexpr int kSpeech = 27;
constexpr Vec2 kCoinCounter{85, 719};  // plain
constexpr Vec2 kProgressBar{210, 719};
constexpr int kPanelZ = 110;
constexpr int kPopupZ = 111;
constexpr float kWideScale = 0.8f;
constexpr float kSpawnEvery = 1.5f;
// Delay before the clock starts counting in a new game; fish already swim and can be shot during
// it.
constexpr float kFirstTick = 6;
constexpr float kTickAfterPause = 2;
constexpr int kRedAt = 10;
// With 2 seconds or fewer left the pause button does nothing, so the clock is not stopped and
// restarted at the very end.
constexpr int kPauseFloor = 3;
// Looks the same as 255 but marks a fish as already hit: fire takes only fish at full opacity.
constexpr uint8_t kHit = 254;

// --- scenery ---------------------------------------------------------------------------------------
constexpr std::array<float, 3> kCloudWaits = {5, 10, 15};
struct TreeRow {
    int picture;
    bool mirrored;
    Vec2 at;  // x gains i5Width times insetShare
    // The sign sets the direction. With an inset of 40, a share of -1 moves a tree 40 to the left
    // and 1.3 moves one 52 to the right, so the trees spread outwards from the centre.
    float insetShare;
};
constexpr std::array<TreeRow, 4> kTrees = {{{1, false, {90, 338}, -1},
                                            {2, false, {206, 306}, -1},
                                            {1, true, {922, 347}, 1.3f},
                                            {2, true, {819, 315}, 1.2f}}};
// Each depth has two strips placed 1024 apart that move together; frame sends a strip back to the
// other end when it has gone far enough. The sign of step is the direction.
struct TideRow {
    Vec2 at;  // plain
    int z;
    bool mirrored;
    float step;  // per frame
};
constexpr std::array<TideRow, 6> kTideRows = {{{{0, 364}, 0, false, 2},
                                               {{1024, 364}, 0, false, 2},
                                               {{0, 316}, 4, true, -2},
                                               {{1024, 316}, 4, true, -2},
                                               {{0, 248}, 6, false, 2},
                                               {{1024, 248}, 6, false, 2}}};
constexpr float kTideFar = 1536;
struct CurtainRow {
    Vec2 at;
    bool mirrored;
};
constexpr std::array<CurtainRow, 2> kCurtains = {{{{155, 392}, false}, {{880, 393}, true}}};

// --- fish and the shot -----------------------------------------------------------------------------
constexpr Vec2 kEvenLane{975, 385};
constexpr Vec2 kOddLane{975, 330};
constexpr int kEvenZ = 2, kOddZ = 4;
constexpr float kSwimTime = 8, kSwimToX = 100;
constexpr float kBandLeft = 170, kBandRight = 840;
// Below the window's lower edge. Shot and cannon share this point and a bottom-centre anchor, so
// giving both the same rotation lines them up.
constexpr Vec2 kShotHome{512, -90};
constexpr int kShotZ = 7;
constexpr float kDegrees = 57.29578f;

// --- counters --------------------------------------------------------------------------------------
constexpr Vec2 kCountHolder{150, 43};   // x loses i5Width
constexpr Vec2 kTimeHolder{852, 43};    // x gains i5Width
constexpr Vec2 kPauseButton{839, 716};  // x gains i5Width
constexpr const char* kFont = "BD_Cartoon_Shout.ttf";

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

// Gives 0 to span - 1: arc(3) is 0, 1 or 2. The remainder is taken unsigned, so it cannot be
// negative; span must be above zero.
int arc(int span) {
    return static_cast<int>(eng::arc4random() % static_cast<uint32_t>(span));
}

// A random point beyond the left edge: x from -300 to -200, y a whole number from 700 to 765.
// Dividing by 2 to the power 32 turns the random number into a fraction from 0 to 1.
Vec2 cloudStart() {
    const float fraction = static_cast<float>(eng::arc4random()) / 4294967296.0f;
    return {-300 + 100 * fraction, static_cast<float>(700 + arc(66))};
}

// Minutes and seconds with two digits each: 120 gives "02:00", 9 gives "00:09".
std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

eng::Ptr<eng::Scene> Fish_Minigame::createScene() {
    return sceneWith(new Fish_Minigame());
}

bool Fish_Minigame::init() {
    if (!SceneLayer::init()) return false;
    // The globals outlive the scene. A winning Fish_count left from an earlier game would end this
    // one on its first frame, so both counters are reset before any timer starts.
    m_secondsLeft = kSeconds;
    Fish_Timer = kSeconds;
    Fish_count = 0;
    how_open = 2;  // the scene leaves isLevelClean as it is
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(Fish_Setting, m_panel);
    m_panel->PopUpCome(kSpeech);

    // The local pointer owns the popup until addChild hands it to the scene; m_popup is a plain
    // pointer after that. The popup waits at the parked position, and the pause and both endings
    // show it by moving it to (0, 0).
    eng::Ptr<Screen_popup> popup = Screen_popup::create();
    popup->setPosition(kParkedPosition);
    addChild(popup, kPopupZ);
    m_popup = popup.get();
    keepInGlobal(screen, m_popup);

    // Picks the wanted kind, 1 to 3. It must come before buildCounters, which builds the icon and
    // the marker's name from it.
    Fish_Image = 1 + arc(3);
    buildScenery();
    buildFrameAndCannon();
    buildCounters();

    scheduleKeyBackOn(2);
    shrinkAboveBanner();
    schedule([this](float) { frame(); }, "update");
    // Called directly so that the first fish appears at once, without waiting for the repeating
    // timer.
    Random_Fish_Generate();
    schedule([this](float) { Random_Fish_Generate(); }, kSpawnEvery, "Random_Fish_Generate");
    startClock(kFirstTick);
    listenToSceneTouches();
    setScaleX(kWideScale);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Fish_Minigame::buildScenery() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    createSprite(this, "Fish_minigame_bg.png", s.scaled(512, 384), s.sx, s.sy, 0);
    for (float wait : kCloudWaits) {
        const Vec2 start = cloudStart();
        const float drift = static_cast<float>(20 + arc(11));
        const Vec2 back = cloudStart();
        eng::Sprite* cloud = createSprite(this, "Castle_View_cloud.png", start, s.sx, s.sy, 0);
        BeachScenery::driftCloud(cloud, {.start = start, .wait = wait, .drift = drift, .back = back});
    }
    for (const TreeRow& row : kTrees) {
        eng::Sprite* tree = createSprite(this, numberedName("Castle_tree_%d.png", row.picture),
                                         s.scaled(row.at) + Vec2(row.insetShare * inset, 0), s.sx, s.sy, 0);
        // Anchored at the foot, so the base stays in place while the tree sways. Each tree draws
        // its own step of 3 to 5 s, so they need not move in time with each other.
        tree->setAnchorPoint({0.5f, 0});
        tree->setFlippedX(row.mirrored);
        const float step = static_cast<float>(3 + arc(3));
        BeachScenery::sway(tree, -5, step, step);
    }
    createSprite(this, "FishFrame_BG.png", s.scaled(506, 414), s.sx, s.sy, 0);
    // The figure can be null, here and for the splash below; the game goes on without it, which is
    // why each use is tested.
    if (eng::SkeletonAnimation* water = BeachScenery::addSeaFigure(
            this, "Castle_water.json", "Castle_water.atlas", s.scaled(66, 258), 0, "Animation_1", 1))
        water->setScaleX(0.7f);
    for (size_t i = 0; i < kTideRows.size(); ++i) {
        const TideRow& row = kTideRows[i];
        // The index ties the sprite to its row: frame looks up the step in kTideRows by the same
        // number, so m_tides and the table must keep the same length and order.
        m_tides[i] = createSprite(this, "FishFrame_Tide.png", row.at, s.sx, s.sy, row.z);
        m_tides[i]->setFlippedX(row.mirrored);
    }
    // A grid of its own for each curtain: a grid's picture covers what it holds, and the two stand
    // at either side of the window.
    for (const CurtainRow& row : kCurtains) {
        auto grid = eng::NodeGrid::create();
        addChild(grid, 6);
        createSprite(grid.get(), "Fish_minigame_Curtain.png", s.scaled(row.at), s.sx, s.sy, 0)
            ->setFlippedX(row.mirrored);
        grid->runAction(eng::RepeatForever::create(eng::Waves::create(5, {10, 10}, 4, 4, true, true)));
    }
}

void Fish_Minigame::buildFrameAndCannon() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "Fish_minigame_Frame.png", s.scaled(512, 384), s.sx, s.sy, 6);
    createSprite(this, "FishFrame_Table.png", s.scaled(512, 115), s.sx, s.sy, 6);
    createSprite(this, "FishFrame_Panel.png", s.scaled(512, 68), s.sx, s.sy, 6);
    // Depth 7 puts the waiting shot in front of the table and panel at 6 and behind the cut-out
    // picture and the cannon at 8. The splash is its child, so it moves, turns and shrinks with
    // it.
    m_shot = createSprite(this, "Fish_View_Stone.png", s.scaled(kShotHome), s.sx, s.sy, kShotZ);
    m_shot->setAnchorPoint({0.5f, 0});
    m_splash = createSprite(m_shot, "FishView_Water_Anim_6.png", s.scaled(96, 281), 1, 1, 7);
    m_splash->setVisible(false);
    createSprite(this, "Fish_minigame_bg_cut.png", s.scaled(512, 384), s.sx, s.sy, 8);
    m_cannon = createSprite(this, "Fish_Minigame_Top.png", s.scaled(kShotHome), s.sx, s.sy, 8);
    m_cannon->setAnchorPoint({0.5f, 0});
    m_cannon->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(1, 1.05f * s.sx, 0.95f * s.sy), eng::ScaleTo::create(1, s.sx, s.sy)})));
    m_splashFigure = BeachScenery::addSeaFigure(this, "Fish_Water.json", "Fish_Water.atlas", kParkedPosition,
                                                0, "Animation", 1);
    // Without a track the figure stays still until a shot lands and plays the animation once.
    if (m_splashFigure) m_splashFigure->clearTracks();
}

void Fish_Minigame::buildCounters() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    eng::Sprite* count =
        createSprite(this, "Fish_Minigame_Label.png", s.scaled(kCountHolder) - Vec2(inset, 0), s.sx, s.sy, 6);
    eng::Sprite* time =
        createSprite(this, "Fish_Minigame_Label.png", s.scaled(kTimeHolder) + Vec2(inset, 0), s.sx, s.sy, 6);
    // Stays parked out of view: the code uses it for its name, such as "Fish_2", which shoot
    // compares with the name of the fish that was hit.
    m_marker =
        createSprite(this, numberedName("Fish_Progress_%d.png", Fish_Image), kParkedPosition, s.sx, s.sy, 1);
    m_marker->setName(numberedName("Fish_%d", Fish_Image));
    eng::Sprite* icon = createSprite(count, numberedName("Fish_View_Fish_%d.png", Fish_Image), {45, 31},
                                     0.5f * s.sx, 0.5f * s.sy, 1);
    Scale_In_out(icon, 0, -1);
    // The 20 is plain text, here and in shoot, while the win is decided by kToWin; a change to one
    // needs the others changed too.
    auto countLabel = eng::Label::createWithTTF(numberedName("%d/20", Fish_count), kFont, 35);
    countLabel->setPosition(130, 31);
    count->addChild(countLabel, 1);
    m_countLabel = countLabel.get();
    // Fixed text that stands until the first tick writes the real time, so it has to be kept in
    // step with kSeconds.
    auto timeLabel = eng::Label::createWithTTF("02:00", kFont, 35);
    timeLabel->setPosition(110, 31);
    time->addChild(timeLabel, 1);
    m_timeLabel = timeLabel.get();
    Rotation_of_Sprite(createSprite(time, "Fish_Minigame_clock.png", {30, 31}, 1, 1, 1), 0, -1);
    m_pause =
        createSprite(this, "Setting_pause.png", s.scaled(kPauseButton) + Vec2(inset, 0), s.sx, s.sy, 20);
    m_panel->keepClearOfGear(m_pause);
}

// Used for the start and again after a pause. The remaining time lives in m_secondsLeft, not in
// the timer, so a restart carries on from the same second.
void Fish_Minigame::startClock(float delay) {
    schedule([this](float) { TimerMethod(); }, 1, eng::kRepeatForever, delay, "TimerMethod");
}

// --- the game --------------------------------------------------------------------------------

void Fish_Minigame::Random_Fish_Generate() {
    const ViewScales s = ViewScales::current();
    // Serials start at 1 and serve as tags, so fire can find each fish still in the scene by
    // counting down from the newest.
    ++m_serial;
    const int kind = 1 + arc(3);
    const bool even = m_serial % 2 == 0;
    const Vec2 start = s.scaled(even ? kEvenLane : kOddLane);
    eng::Sprite* fish = createSprite(this, numberedName("Fish_View_Fish_%d.png", kind), start, s.sx, s.sy,
                                     even ? kEvenZ : kOddZ);
    fish->setTag(m_serial);
    fish->setName(numberedName("Fish_%d", kind));
    // The kind also sets the pause between leaps. Turns and leaps both last this wait plus 1.5 s,
    // so they stay together: kind 1 repeats every 2.5 s, kind 3 every 4.5 s.
    const float wait = static_cast<float>(kind);
    auto turns = eng::Sequence::create({eng::DelayTime::create(wait), eng::RotateTo::create(0.5f, 75),
                                        eng::RotateTo::create(0.5f, -50), eng::RotateTo::create(0.5f, 0)});
    // Up 80, down 100, up 20: the sum is zero, so a fish ends each leap at its lane's height and
    // does not drift over repeated leaps.
    auto leaps = eng::Sequence::create(
        {eng::DelayTime::create(wait), eng::EaseOut::create(eng::MoveBy::create(0.5f, {0, 80 * s.sy}), 0.5f),
         eng::EaseIn::create(eng::MoveBy::create(0.5f, {0, -100 * s.sy}), 0.5f),
         eng::EaseIn::create(eng::MoveBy::create(0.5f, {0, 20 * s.sy}), 0.5f)});
    fish->runAction(eng::RepeatForever::create(eng::Spawn::create({turns, leaps})));
    // The target keeps start.y, so the swim itself asks for no change of height. A fish nobody
    // hits removes itself after 8 s; with one new fish every 1.5 s, about five or six swim at
    // once.
    fish->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSwimTime, {kSwimToX * s.sx, start.y}), eng::RemoveSelf::create()}));
}

void Fish_Minigame::TimerMethod() {
    --m_secondsLeft;
    // The count drops by one at a time, so it meets this value exactly and the colour is set once.
    if (m_secondsLeft == kRedAt) m_timeLabel->setTextColor({255, 0, 0, 255});
    if (m_secondsLeft <= 0) {
        // The timer stops itself at zero; the loss is declared by frame, which sees the zero on
        // its next run.
        m_secondsLeft = 0;
        unschedule("TimerMethod");
    }
    Fish_Timer = m_secondsLeft;
    m_timeLabel->setString(clockText(m_secondsLeft));
}

void Fish_Minigame::frame() {
    for (size_t i = 0; i < m_tides.size(); ++i) {
        eng::Sprite* tide = m_tides[i];
        const float step = kTideRows[i].step;
        // With no inset this is -508.7. The jump from 1536 is then about 2045, close to twice the
        // 1024 between the two strips of a row, so they stay about evenly spaced after each wrap.
        const float back = -509 - (0.01f * static_cast<float>(i5Width) - 0.3f);
        float x = tide->getPositionX() + step;
        if (step > 0 && x >= kTideFar) x = back;
        if (step < 0 && x <= back) x = kTideFar;
        tide->setPositionX(x);
    }
    // The win is tested first, so a last hit made just as the time runs out still counts as a win.
    // Both branches unschedule "update", which makes the ending run once.
    if (Fish_count == kToWin) {
        Level_Complete();
        Particle_Use(this, "fallingstar.plist", 0.6f, windowCentre(), 10, 2);
    } else if (m_secondsLeft == 0) {
        lose();
    }
}

void Fish_Minigame::lose() {
    m_over = true;
    unschedule("Random_Fish_Generate");
    unschedule("TimerMethod");
    unschedule("update");
    m_popup->setPosition(0, 0);
    // The number selects the popup's layout for the occasion: 1 when paused, 2 after a win, 3
    // after a loss.
    m_popup->Set_btn_position(3);
}

void Fish_Minigame::Level_Complete() {
    m_over = true;
    // Touches stay off for the 3 s in which the falling stars play, then come back along with the
    // popup.
    Touch_Disable();
    unschedule("update");
    unschedule("Random_Fish_Generate");
    unschedule("TimerMethod");
    after(3, [this] {
        m_popup->setPosition(0, 0);
        Touch_Enable();
        m_popup->Set_btn_position(2);
    });
}

// --- touches ---------------------------------------------------------------------------------

bool Fish_Minigame::onTouchBegan(Vec2 p) {
    // One shot at a time: its actions last about 1 s (0.7 s of flight, 0.3 s of rest), and taps in
    // that time are dropped, the pause button included. The cannon could not serve as this test,
    // because its swelling never ends.
    if (m_shot->getNumberOfRunningActions() > 0) return true;
    tapPause(p);
    // A game that is over takes no more shots: a fish still swimming behind the popup's dimmer
    // must not pay coins behind the end screen.
    if (!m_over) fire(p);
    return true;
}

bool Fish_Minigame::tapPause(Vec2 p) {
    // Paused under the panel's exit popup, its yes would leave the whole game paused.
    if (!m_pause->getBoundingBox().containsPoint(p) || m_pause->getNumberOfRunningActions() > 0 ||
        m_secondsLeft < kPauseFloor || Fish_count == kToWin || isExitPopupVisible)
        return false;
    play("tap button.mp3");
    Scale_In_out(m_pause, 0, 1);
    unschedule("TimerMethod");
    // The 0.1 s lets the tap be seen before the director stops everything. The last 0.3 s can run
    // only after the game resumes and keeps the button busy until then.
    m_pause->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::CallFunc::create([this] {
                                                  eng::Director::getInstance()->pause();
                                                  m_popup->setPosition(0, 0);
                                                  m_popup->Set_btn_position(1);
                                                  isFishPauseOpen = true;
                                              }),
                                              eng::DelayTime::create(0.3f)}));
    // Started before the director stops, so most of its 2 s delay is still to come on resume and
    // gives the child a moment before the seconds run again.
    startClock(kTickAfterPause);
    return true;
}

void Fish_Minigame::cleanup() {
    // The pause stops the whole director: a game that goes while paused must not take it along.
    if (isFishPauseOpen) {
        isFishPauseOpen = false;
        eng::Director::getInstance()->resume();
    }
    SceneLayer::cleanup();
}

// Searches from the newest fish to the oldest, so where two overlap the later one is hit. Serials
// of fish already gone give null and are skipped. A tap outside the band or on no fish fires
// nothing.
void Fish_Minigame::fire(Vec2 p) {
    if (p.x < kBandLeft || p.x > kBandRight) return;
    for (int serial = m_serial; serial >= 1; --serial) {
        auto* fish = dynamic_cast<eng::Sprite*>(getChildByTag(serial));
        if (!fish || fish->getOpacity() != 255 || !fish->getBoundingBox().containsPoint(p)) continue;
        shoot(fish, p);
        return;
    }
}

void Fish_Minigame::shoot(eng::Sprite* fish, Vec2 p) {
    const ViewScales s = ViewScales::current();
    const Vec2 cannon = m_cannon->getPosition();
    // With x given first, the angle is measured from straight up and grows clockwise, as the
    // rotation does. From a cannon at (512, -90), a tap at (712, 310) gives 200 across and 400 up,
    // about 26.6 degrees.
    m_cannon->setRotation(std::atan2(p.x - cannon.x, p.y - cannon.y) * kDegrees);
    Scale_In_out(m_cannon, 0, 1);
    m_splash->setVisible(true);
    play("Canon Fish.mp3");
    m_shot->stopAllActions();
    m_shot->setRotation(m_cannon->getRotation());
    // Stopping the swim holds the fish where the shot is aimed and also drops the removal at the
    // swim's end, so the fish cannot vanish before the shot arrives.
    fish->stopAllActions();
    fish->setOpacity(kHit);
    const int z = fish->getLocalZOrder();
    // Taken from the lane, not the fish, because a leaping fish may be up to 80 above its lane or
    // 20 below, and the splash belongs at the water.
    const float laneY = (fish->getTag() % 2 == 0 ? kEvenLane : kOddLane).y * s.sy;
    if (m_splashFigure) {
        m_splashFigure->setLocalZOrder(z + 1);
        m_splashFigure->setPosition(fish->getPositionX(), laneY - 200 * s.sy);
    }
    const eng::Rect box = fish->getBoundingBox();
    // The angle in degrees is used directly as a sideways shift. A box centred at 700 with its
    // bottom at 300 and a rotation of 26 gives the target (674, 295).
    const Vec2 target(box.getMidX() - m_shot->getRotation(), box.getMinY() - 5);
    // Scored when the shot is fired, not when it lands, so the winning shot can still be in flight
    // when frame ends the game. A wrong kind is shot as well but leaves the count alone.
    if (fish->getName() == m_marker->getName()) {
        appriciation();
        ++Fish_count;
        m_countLabel->setString(numberedName("%d/20", Fish_count));
        m_panel->Particle1(fish->getPosition(), 0.2f, false, how_many_coin);
    } else {
        wrong_appriciation();
    }
    std::vector<std::string> frames;
    // Seven pictures from 6 down to 0 at 0.1 s each take 0.7 s, the same as the flight.
    for (int n = 6; n >= 0; --n) frames.push_back(numberedName("FishView_Water_Anim_%d.png", n));
    m_splash->runAction(eng::Animate::create(eng::Animation::create(frames, 0.1f)));
    eng::Ptr<eng::Node> hit(fish);  // kept until the shot lands
    m_shot->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(0.7f, target), eng::ScaleTo::create(0.3f, 0.55f)}),
         eng::CallFunc::create([this, hit, z] {
             hit->runAction(eng::Sequence::create(
                 {eng::Spawn::create({eng::ScaleTo::create(0.5f, 0), eng::MoveBy::create(0.5f, {0, -80})}),
                  eng::RemoveSelf::create()}));
             // On landing the shot moves just in front of its fish: depth 3 in the upper lane,
             // which is behind the tide at 4, and depth 5 in the lower one. It returns to 7 once
             // it is home.
             m_shot->setLocalZOrder(z + 1);
             if (m_splashFigure) m_splashFigure->setAnimation(0, "Animation", false);
         }),
         eng::DelayTime::create(0.3f), eng::Place::create(s.scaled(kShotHome)), eng::CallFunc::create([this] {
             // The animation ends on picture 0, so the first picture is put back for the next
             // shot.
             m_splash->setTexture("FishView_Water_Anim_6.png");
             m_shot->setLocalZOrder(kShotZ);
         })}));
}

void Fish_Minigame::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    // The panel's exit popup lies below the end screen: opened now, it would hide there. (In the
    // 3 s between the win and its screen, input is off.)
    if (m_over) return;
    // During a pause the back key goes to the pause popup, which lies above the panel, and the
    // panel's own handling is skipped.
    if (isFishPauseOpen) {
        isFishPauseOpen = false;
        m_popup->play_action();
        return;
    }
    panelBackKey(m_panel);
}
