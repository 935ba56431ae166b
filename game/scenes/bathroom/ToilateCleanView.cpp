/*
 * Runs the inside-toilet cleaning as a chain of four drag tools and a final flush. A touch on a
 * button leads to take, drags go through onTouchMoved to rubbing, placeSpots or spray, and done
 * closes the tool and hints at what comes next. Progress lives in sprite tags: a tagged button
 * means its tool is finished, and that tag unlocks the next tool and, after the spray, the flush.
 * m_tool is the tool in hand, kNone otherwise, so both done and onTouchEnded clear it. The flush
 * then runs on timers through cleanAll and removeClass, which report to ToilateView through
 * isToilateClean.
 */
#include "scenes/bathroom/ToilateCleanView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/render/Animation.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_Tclean = nullptr;
Hand_Indication* hand_ToilateClean[21] = {};

namespace {

using eng::Vec2;

struct Picture {
    const char* file;
    Vec2 place;
};
// All six go on layer 0, where later sprites cover earlier ones, so the order of this list is the
// drawing order.
constexpr std::array<Picture, 6> kBackdrop = {{
    {"Tv_Background.png", {512, 384}},
    {"Tv_BlackBG.png", {512, 384}},
    {"Tv_In_MainPanel.png", {512, 384}},
    {"Tv_In_LeftPanel.png", {226, 505}},
    {"Tv_In_RightPanel.png", {805, 504}},
    {"Tv_In_Toilate.png", {512, 397}},
}};
static_assert(kBackdrop.size() == 6);

// By button number 1 to 4.
constexpr std::array<Vec2, 4> kShadowPlaces = {{{257, 467}, {184, 566}, {769, 448}, {852, 571}}};
constexpr std::array<Vec2, 4> kButtonPlaces = {{{260, 472}, {187, 568}, {762, 446}, {848, 576}}};
// The index ties the tables to pictures and hints: entry k uses picture k + 1 and arrow layer k +
// 1. Stain 0 is Tv_In_CrabDirt1.png with its arrow on layer 1, stain 7 is number 8 on layer 8.
// Spots and patches follow the same rule.
constexpr std::array<Vec2, ToilateCleanView::kStains> kStainPlaces = {
    {{504, 131}, {637, 260}, {374, 283}, {609, 452}, {418, 454}, {507, 449}, {427, 575}, {604, 580}}};
constexpr std::array<Vec2, ToilateCleanView::kSpots> kSpotPlaces = {
    {{570, 412}, {597, 260}, {524, 186}, {427, 271}, {430, 382}}};
constexpr std::array<Vec2, ToilateCleanView::kPatches> kPatchPlaces = {{{523, 181}, {602, 287}, {423, 275}}};
static_assert(kStainPlaces.size() == 8 && kSpotPlaces.size() == 5 && kPatchPlaces.size() == 3);

// The tools in the order of use. Offsets are raw, from the finger; a tool and its tip are first put
// at the pick's offsets, then follow at the drag's.
struct ToolRow {
    int button;  // 1 to 4
    int handLayer;
    Vec2 handTo;  // design units: where the hand hint points from the button
    Vec2 tipAtPick, spriteAtPick;
    Vec2 tip, sprite;
    SoundWindow::Numbers sound;
};
// The row index is the Tool value, while button, less one, is the index into m_buttons, m_shadows
// and m_held. The sponge is tool 0 with button 3, so its sprites are at index 2 and its button
// stands at (762, 446).
constexpr std::array<ToolRow, ToilateCleanView::kTools> kToolRows = {{
    {3, 11, {515, 513}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {"sponge rub.mp3", 1.29f, false}},
    {1,
     12,
     {433, 340},
     {-80, -160},
     {-30, -60},
     {-80, -160},
     {-30, -60},
     {"Toilet Cleaning Brush.mp3", 4.13f, false}},
    {2, 13, {442, 262}, {130, 0}, {60, 0}, {140, 0}, {60, 0}, {"Drop.mp3", 0.37f, false}},
    {4, 14, {538, 309}, {-80, -160}, {-30, -60}, {-240, 40}, {-70, 40}, {"SpryMove.mp3", 2.3f, false}},
}};
static_assert(kToolRows.size() == 4);
// From the first drag on, the cloud stands 24 units to the right of the spray's tip: with the
// finger at (600, 300) the tip is at (360, 340) and the cloud at (384, 340).
constexpr Vec2 kCloudOffset{-216, 40};
constexpr std::array<const char*, 2> kCloudFrames = {"Tv_In_UseSpery1.png", "Tv_In_UseSpery.png"};
constexpr float kCloudFrameTime = 0.2f;

constexpr RubOut::Numbers kRub = {.step = 10, .threshold = 40};
// Tags serve as state here: 10 marks a finished tool's button and the pressed flush button, 22 a
// spot that already has its liquid.
constexpr int kDoneTag = 10, kReachedTag = 22;
constexpr float kProbeScale = 1.2f;
constexpr float kBurstDelay = 0.5f;
constexpr float kHintDelay = 1, kHintScale = 0.5f;
constexpr float kArrowDelay = 0.5f, kArrowScale = 0.3f;
// Layer 8 also holds the arrow of the last stain. The two can share it because the spray cannot be
// taken until the sponge is done.
constexpr int kSprayArrowLayer = 8, kFlushLayer = 9;
constexpr float kSpotGrows = 0.5f;
constexpr double kBowlStep = 0.01;

constexpr std::array<const char*, 5> kSwirlFrames = {"Tv_InWaterAnim1.png", "Tv_InWaterAnim2.png",
                                                     "Tv_InWaterAnim3.png", "Tv_InWaterAnim4.png",
                                                     "Tv_InWaterAnim5.png"};
constexpr float kSwirlFrameTime = 0.2f;
// Five frames of 0.2 s, played 3 times, last 3 s; that is how long flush waits before it calls
// cleanAll.
constexpr unsigned int kSwirls = 3;
constexpr float kFlushGrows = 0.5f, kSpotsFade = 0.5f;
constexpr float kSadFades = 0.2f, kCleanFades = 0.5f;
constexpr float kStarsDelay = 1.5f;
constexpr float kRemoveAfter = 3;

// Valid for kSponge to kSpray only: kNone is 4, one past the last row.
const ToolRow& row(int tool) {
    return kToolRows[static_cast<size_t>(tool)];
}

}  // namespace

eng::Ptr<eng::Scene> ToilateCleanView::createScene() {
    return sceneWith(new ToilateCleanView());
}

// Both RubOut members get their numbers before buildDirt, because assigning them afterwards would
// drop the targets and handlers it adds. The first hand hint comes last of the building steps,
// since it needs a hint layer and the position of the sponge's button.
bool ToilateCleanView::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    m_stains = RubOut(kRub);
    m_patches = RubOut(kRub);
    buildPanelAndHints();
    buildToilet();
    buildDirt();
    showHandHint(kSponge);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void ToilateCleanView::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {190, 719}, {330, 719});
    keepInGlobal(setting_Tclean, m_panel);
    // Both spans skip entry 0, so that layer numbers and array indices agree from 1 to 20.
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_ToilateClean).subspan(1), 100);
}

void ToilateCleanView::buildToilet() {
    ViewScales s = ViewScales::current();
    for (const Picture& p : kBackdrop) createSprite(this, p.file, s.scaled(p.place), s.sx, s.sy, 0);
    m_flushButton = createSprite(this, "Tv_In_PushBtn.png", s.scaled(519, 659), s.sx, s.sy, 0);
    for (size_t k = 0; k < kButtonPlaces.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_shadows[k] = createSprite(this, numberedName("Tv_In_ToolShadow%d.png", n),
                                    s.scaled(kShadowPlaces[k]), s.sx, s.sy, 0);
        m_buttons[k] = createSprite(this, numberedName("Tv_In_PanelTool%d.png", n),
                                    s.scaled(kButtonPlaces[k]), s.sx, s.sy, 0);
        // Held pictures wait hidden on layer 50, above the liquid and the bowl water on layer 10,
        // until take puts them at the finger.
        m_held[k] =
            createSprite(this, numberedName("Tv_In_UseTool%d.png", n), kParkedPosition, s.sx, s.sy, 50);
        m_held[k]->setVisible(false);
    }
    m_sad = createSprite(this, "Tv_In_sad.png", s.scaled(515, 300), s.sx, s.sy, 0);
}

void ToilateCleanView::buildDirt() {
    ViewScales s = ViewScales::current();
    for (size_t k = 0; k < kStainPlaces.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_stains.add(createSprite(this, numberedName("Tv_In_CrabDirt%d.png", n), s.scaled(kStainPlaces[k]),
                                  s.sx, s.sy, 0));
        if (k < kSpotPlaces.size()) {
            m_spots[k] = createSprite(this, numberedName("Tv_In_harpic%d.png", n), s.scaled(kSpotPlaces[k]),
                                      s.sx, s.sy, 10);
            // Scale 0 keeps the spot out of sight while its position is already in place for
            // placeSpots to test.
            m_spots[k]->setScale(0);
        }
    }
    for (eng::Sprite* patch : createNumberedSprites(this, "Tv_In_Dirt%d.png", kPatchPlaces, s.sx, s.sy, 0))
        m_patches.add(patch);
    // One probe serves all four tools. It stays invisible, and only its bounding box counts: that
    // box is the tip that rubs, places liquid and sprays, so its scale sets the tool's reach.
    m_probe =
        createSprite(this, "CloseNormal.png", kParkedPosition, kProbeScale * s.sx, kProbeScale * s.sy, 100);
    m_probe->setVisible(false);
    m_clean = createSprite(this, "Tv_In_clean.png", s.scaled(514, 451), s.sx, s.sy, 0);
    m_clean->setAnchorPoint({0.5f, 1});
    // Invisible until cleanAll fades it in, but its box is already used by spray as the area to
    // aim at.
    m_clean->setOpacity(0);
    // Its scale, starting at 0, is the only record of how full the bowl is.
    m_bowlWater = createSprite(this, "Tv_In_Water.png", s.scaled(516, 298), 0, 0, 10);
    m_cloud = createSprite(this, kCloudFrames[1], kParkedPosition, s.sx, s.sy, 10);
    m_cloud->setVisible(false);
    m_flushWater = createSprite(this, kSwirlFrames[0], s.scaled(513, 315), 0, 0, 0);

    for (RubOut* family : {&m_stains, &m_patches}) {
        const Tool tool = family == &m_stains ? kSponge : kBrush;
        RubOut::Handlers handlers;
        // Any target the tip meets starts the sound, cleared or not.
        handlers.met = [this, tool](int) { m_sounds[tool].play(); };
        // Target i has its arrow on layer i + 1, where take put it. The burst is placed at the
        // dirt's own position, so the sprite must still exist at this point.
        handlers.vanished = [this, family](int i) {
            m_hints[static_cast<size_t>(i + 1)]->HideArrow();
            m_panel->Particle1(family->dirt(i)->getPosition(), kBurstDelay, false, how_many_coin);
        };
        family->setHandlers(std::move(handlers));
    }
    for (size_t t = 0; t < kToolRows.size(); ++t) m_sounds[t] = SoundWindow(this, kToolRows[t].sound);
}

// --- touches ---------------------------------------------------------------------------------

eng::Sprite* ToilateCleanView::button(Tool tool) const {
    return m_buttons[static_cast<size_t>(row(tool).button - 1)];
}

bool ToilateCleanView::isDone(Tool tool) const {
    return button(tool)->getTag() == kDoneTag;
}

// Tools are tried in order of use and finished ones are skipped, so one button at most can answer:
// with the sponge done and the brush not, that is button 1. A touch while a tool is in hand
// changes nothing. The flush button opens with the spray's tag and closes with its own.
bool ToilateCleanView::onTouchBegan(Vec2 p) {
    if (m_tool != kNone) return true;
    for (int t = kSponge; t <= kSpray; ++t) {
        const Tool tool = static_cast<Tool>(t);
        // Each tool waits for the one before it.
        if (button(tool)->getBoundingBox().containsPoint(p) && !isDone(tool) &&
            (tool == kSponge || isDone(static_cast<Tool>(t - 1)))) {
            take(tool, p);
            return true;
        }
    }
    if (m_flushButton->getBoundingBox().containsPoint(p) && isDone(kSpray) &&
        m_flushButton->getTag() != kDoneTag)
        flush();
    return true;
}

// The button and its shadow disappear while the tool is in hand; done or onTouchEnded brings them
// back. Arrows go only to targets that are still left, so a tool picked up again after a release
// carries on with the remaining work.
void ToilateCleanView::take(Tool tool, Vec2 p) {
    const ToolRow& r = row(tool);
    const size_t b = static_cast<size_t>(r.button - 1);
    m_tool = tool;
    Tap_Sound();
    m_buttons[b]->setVisible(false);
    m_shadows[b]->setVisible(false);
    m_hints[static_cast<size_t>(r.handLayer)]->HideHand();
    m_held[b]->setVisible(true);
    m_held[b]->setPosition(p + r.spriteAtPick);
    m_probe->setPosition(p + r.tipAtPick);
    auto arrow = [this](int layer, Vec2 at) {
        m_hints[static_cast<size_t>(layer)]->ArrowHint(at, 0, kArrowDelay, kArrowScale, -1);
    };
    if (tool == kSponge || tool == kBrush) {
        const RubOut& family = tool == kSponge ? m_stains : m_patches;
        for (int i = 0; i < family.size(); ++i)
            if (family.isShowing(i)) arrow(i + 1, family.dirt(i)->getPosition());
    } else if (tool == kBottle) {
        for (size_t i = 0; i < m_spots.size(); ++i)
            if (m_spots[i]->getTag() != kReachedTag)
                arrow(static_cast<int>(i) + 1, m_spots[i]->getPosition());
    } else {
        arrow(kSprayArrowLayer, windowCentre());
        m_cloud->setVisible(true);
        // The cloud starts at the finger itself and takes its drag offset on the first move. Its
        // two-frame animation has no end of its own, so done and onTouchEnded both have to stop
        // it.
        m_cloud->setPosition(p);
        std::vector<std::string> frames(kCloudFrames.begin(), kCloudFrames.end());
        m_cloud->runAction(eng::RepeatForever::create(
            eng::Animate::create(eng::Animation::create(frames, kCloudFrameTime))));
    }
}

// The tip is moved before it is tested, so the test uses the finger's present place. The last
// target can lead to done in the middle of a drag; m_tool is then kNone and the remaining moves of
// that drag stop at the first line.
void ToilateCleanView::onTouchMoved(Vec2 p) {
    if (m_tool == kNone) return;
    const Tool tool = m_tool;
    const ToolRow& r = row(tool);
    m_panel->Hide_Panal();
    m_probe->setPosition(p + r.tip);
    m_held[static_cast<size_t>(r.button - 1)]->setPosition(p + r.sprite);
    if (tool == kSpray) m_cloud->setPosition(p + kCloudOffset);
    switch (tool) {
        case kSponge:
        case kBrush: {
            RubOut& family = tool == kSponge ? m_stains : m_patches;
            family.rub(m_probe->getBoundingBox());
            if (family.isFinished()) done(tool);
            break;
        }
        case kBottle:
            placeSpots();
            break;
        default:
            spray();
            break;
    }
}

void ToilateCleanView::placeSpots() {
    ViewScales s = ViewScales::current();
    const eng::Rect tip = m_probe->getBoundingBox();
    int reached = 0;
    for (size_t i = 0; i < m_spots.size(); ++i) {
        eng::Sprite* spot = m_spots[i];
        // A spot still at scale 0 has no area: the tip must cover the point where it stands.
        if (spot->getTag() != kReachedTag && tip.containsPoint(spot->getPosition())) {
            m_sounds[kBottle].play();
            spot->runAction(eng::ScaleTo::create(kSpotGrows, s.sx, s.sy));
            // Tagged at once, not when the growth ends, so that further moves over the spot in
            // that half second neither restart the growth nor give another burst.
            spot->setTag(kReachedTag);
            m_hints[i + 1]->HideArrow();
            m_panel->Particle1(spot->getPosition(), kBurstDelay, false, how_many_coin);
        }
        // The count is rebuilt from the tags on each move, so spots reached before the bottle was
        // put down still count.
        reached += spot->getTag() == kReachedTag;
    }
    if (reached == kSpots) done(kBottle);
}

// The bowl fills by moves, not by time: a move adds 0.01 when the tip's box overlaps the clean
// toilet's, and a finger held still adds nothing. Fifty such moves fill about half; the 101st goes
// past 1 and is set back to exactly 1 before done is called. Putting the spray down keeps the
// level reached.
void ToilateCleanView::spray() {
    if (!m_probe->getBoundingBox().intersectsRect(m_clean->getBoundingBox())) return;
    m_sounds[kSpray].play();
    // The scale is kept in single precision: a hundred steps of 0.01 stay just short of 1.
    if (m_bowlWater->getScale() != 1)
        m_bowlWater->setScale(static_cast<float>(m_bowlWater->getScale() + kBowlStep));
    if (m_bowlWater->getScale() < 1) return;
    m_bowlWater->setScale(1);
    m_panel->Particle1(windowCentre(), kBurstDelay, false, how_many_coin);
    done(kSpray);
}

// Finishes a tool while the finger is still down. Since m_tool is cleared here, the later
// onTouchEnded returns early and does not bring back this tool's hint. The spray leaves before the
// last line because tool + 1 would be kNone, which has no row; it hints at the flush button
// instead.
void ToilateCleanView::done(Tool tool) {
    if (isDone(tool)) return;
    const size_t b = static_cast<size_t>(row(tool).button - 1);
    m_tool = kNone;
    m_panel->Show_Panal();
    m_sounds[tool].stop();
    m_buttons[b]->setVisible(true);
    m_shadows[b]->setVisible(true);
    m_held[b]->setVisible(false);
    m_buttons[b]->setTag(kDoneTag);
    if (tool == kSpray) {
        m_cloud->setVisible(false);
        m_cloud->stopAllActions();
        m_hints[kSprayArrowLayer]->HideArrow();
        m_hints[kFlushLayer]->Round1Indi1(m_flushButton->getPosition(), 0.5f, -1);
        return;
    }
    showHandHint(static_cast<Tool>(tool + 1));
}

// Only handTo needs scaling here: the button's position was already scaled when buildToilet
// created it.
void ToilateCleanView::showHandHint(Tool tool) {
    const ToolRow& r = row(tool);
    m_hints[static_cast<size_t>(r.handLayer)]->OneWayMove(
        button(tool)->getPosition(), ViewScales::current().scaled(r.handTo), 0, kHintDelay, kHintScale, -1);
}

// Handles a tool released before its work is complete. The exchange clears m_tool but keeps the
// old value for the clean-up. Cleared dirt and reached spots stay as they are; arrows are hidden
// from layer 1 up to the number of targets, for example 1 to 3 for the patches.
void ToilateCleanView::onTouchEnded(Vec2) {
    if (m_tool == kNone) return;
    const Tool tool = std::exchange(m_tool, kNone);
    const size_t b = static_cast<size_t>(row(tool).button - 1);
    m_panel->Show_Panal();
    m_sounds[tool].stop();
    m_buttons[b]->setVisible(true);
    m_shadows[b]->setVisible(true);
    m_held[b]->setVisible(false);
    auto hideArrows = [this](int layers) {
        for (int i = 1; i <= layers; ++i) m_hints[static_cast<size_t>(i)]->HideArrow();
    };
    switch (tool) {
        case kSponge:
            showHandHint(kSponge);
            hideArrows(kStains);
            break;
        case kBrush:
            showHandHint(kBrush);
            hideArrows(kPatches);
            break;
        case kBottle:
            hideArrows(kSpots);
            break;
        default:
            m_cloud->setVisible(false);
            m_cloud->stopAllActions();
            m_hints[kSprayArrowLayer]->HideArrow();
            showHandHint(kSpray);
            break;
    }
}

void ToilateCleanView::resetSFX() {
    for (SoundWindow& sound : m_sounds) sound.rearm();
}

void ToilateCleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the flush -------------------------------------------------------------------------------

void ToilateCleanView::flush() {
    // The tag is set first so that another tap cannot start the flush again. Growth and swirl run
    // on the same sprite at once: the water is full size after 0.5 s, well before the 3 s sequence
    // reaches cleanAll.
    m_flushButton->setTag(kDoneTag);
    m_flushWater->runAction(eng::ScaleTo::create(kFlushGrows, 1));
    m_hints[kFlushLayer]->HideRound1();
    Tap_Sound();
    for (eng::Sprite* spot : m_spots) spot->runAction(eng::FadeOut::create(kSpotsFade));
    std::vector<std::string> frames(kSwirlFrames.begin(), kSwirlFrames.end());
    m_flushWater->runAction(
        eng::Sequence::create({eng::Animate::create(eng::Animation::create(frames, kSwirlFrameTime, kSwirls)),
                               eng::CallFunc::create([this] { cleanAll(); })}));
}

void ToilateCleanView::cleanAll() {
    m_sad->runAction(eng::FadeOut::create(kSadFades));
    m_flushWater->runAction(eng::ScaleTo::create(kFlushGrows, 0));
    m_clean->runAction(eng::FadeIn::create(kCleanFades));
    m_bowlWater->runAction(eng::FadeOut::create(kCleanFades));
    m_hints[kFlushLayer]->Particle(windowCentre(), kStarsDelay, true);
    // This delay has to stay longer than kStarsDelay: the stars are due at 1.5 s, which leaves
    // them 1.5 s before the scene goes.
    after(kRemoveAfter, [this] { removeClass(); });
}

void ToilateCleanView::removeClass() {
    // Set before the pop, so that ToilateView's checkView finds it when it next runs.
    isToilateClean = true;
    popOwnScene();
}
