/*
 * Runs three repairs in a cabin, one after another: two popups where glue is rubbed over crack
 * spots, then a wall popup worked with two tools. Finishing one repair unlocks the next target,
 * and tapping an unlocked target opens its popup. A touch begins with takeThumb, tapTarget or
 * takeTube, goes on through move and ends in release; m_glueMode and m_wallTool hold what the
 * finger has, with 0 for nothing. The targets and popups must be built before touches arrive,
 * since most handlers use their sprites without a null test. Progress is kept in the sprites
 * themselves, as tags and opacities.
 */
#include "scenes/pool/CabinRepairs.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/ui/ActionProgress.h"
#include "eng/ui/ProgressTimer.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SceneLayer.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// One row per target, indexed by Target. The first two rows also match the entries of m_glue, so
// the order of rows carries meaning.
struct TargetRow {
    const char* picture;
    Vec2 at;
    int z;
    // glueFinished reads this without a null test, so the two glue rows must have a picture; the
    // crack goes through wallFinished, which hides it.
    const char* repaired;   // the picture it takes once repaired (null: it hides)
    // This must name the same layer as restLayer, where unlock puts the waiting hand; otherwise a
    // tap would leave that hand on the screen.
    int tapHides;           // the hint layer whose hand a tap hides
    Vec2 handFrom, handTo;  // the hand that leads from the tool to the work once it opens
    Vec2 rest;              // where a hand rests while it waits to be tapped
    float restDelay, restScale;
    int restRotation;
    int restLayer;
};
// clang-format off
constexpr std::array<TargetRow, 3> kTargets = {{
    {"floor_bucket_break.png", {860, 216}, 1, "floor_bucket_done.png",  1, {772, 182}, {451, 385}, {860, 216}, 0.2f, 0.5f, 20, 1},
    {"sower_break.png",        {519, 738}, 2, "shower_use_complete.png", 2, {772, 182}, {451, 385}, {516, 704}, 1.5f, 1,    45, 2},
    {"floor_crack.png",        {181, 175}, 2, nullptr,                  2, {959, 600}, {183, 335}, {182, 182}, 1.5f, 1,    45, 2},
}};
// clang-format on
constexpr int kLeadRotation = 45;
constexpr float kLeadDelay = 1, kLeadScale = 1;

constexpr int kPopupZ = 30;
constexpr float kOpenTime = 0.5f;
// A glue popup is gone 1 + 0.3 seconds after the last spot, which is when the burst on the
// repaired target starts (kRepairBurstDelay, 1.3).
constexpr float kGlueCloseAfter = 1, kGlueCloseTime = 0.3f;
constexpr float kWallCloseAfter = 0.5f, kWallCloseTime = 0.2f;

constexpr const char* kFrame = "mini_game_popup.png";
constexpr Vec2 kFrameAt{522, 403};
constexpr const char* kTube = "bucket_gum_panel.png";
constexpr const char* kTubeInHand = "gum_with_tube.png";
constexpr Vec2 kTubeAt{754, 181};
constexpr Vec2 kTubeAboveFinger{0, 5};
// Measured from the tube's position, not from the finger. At scale 1 a finger at (500, 300) puts
// the tube at (500, 305) and the probe at (417, 365).
constexpr Vec2 kProbeFromTube{-83, 60};
constexpr float kProbeScale = 0.5f;
constexpr int kHeldZ = 100;
constexpr RubOut::Numbers kGlueRub{.step = 5, .threshold = 10};
constexpr float kRepairBurstDelay = 1.3f;

// Each popup's pictures other than its frame and tube: the bodies, then the crack spots.
constexpr std::array<CabinRepairs::Picture, 2> kBucketBodies = {{
    {"busket_part_1.png", {535, 442}, 1},
    {"busket_part_5.png", {396, 450}, 3},
}};
constexpr std::array<CabinRepairs::Picture, 4> kBucketSpots = {{
    {"busket_part_2.png", {632, 398}, 2},
    {"busket_part_3.png", {544, 584}, 2},
    {"busket_part_4.png", {445, 405}, 2},
    {"busket_part_6.png", {375, 424}, 4},
}};
constexpr std::array<CabinRepairs::Picture, 1> kShowerBodies = {{{"shower_part_toilet.png", {522, 501}, 1}}};
constexpr std::array<CabinRepairs::Picture, 2> kShowerSpots = {{
    {"shower_part_1.png", {511, 373}, 2},
    {"shower_part_2.png", {515, 556}, 2},
}};

// The wall.
constexpr Vec2 kWallCentre{512, 384};
constexpr Vec2 kCrackAt{491, 315};
constexpr Vec2 kBarAt{491, 518};
// Entry 0 is a filler so that the index equals the thumb's number, 1 or 2; m_thumbs is used in the
// same way.
constexpr std::array<Vec2, 3> kThumbHomes = {{{}, {959, 600}, {964, 457}}};
constexpr int kThumbZ = 3, kThumbHeldZ = 1000;
// takeThumb accepts a thumb at opacity 255 alone, so 150 both dims a thumb and puts it out of use.
constexpr uint8_t kThumbSpent = 150;
// The lower-left corner of a 25 by 25 square, so at scale 1 the start area covers x 183 to 208 and
// y 335 to 360.
constexpr Vec2 kStartCorner{183, 335};
constexpr eng::Size kSquare{25, 25};
constexpr Vec2 kTipFromThumb{10, 20};  // from thumb 1's lower-left corner
constexpr Vec2 kToolOneArrow{180, 330}, kToolTwoArrow{535, 312};
constexpr float kBarFullAt = 95;
constexpr std::array<Vec2, 6> kRun = {
    {{253, 400}, {450, 467}, {525, 389}, {649, 340}, {783, 351}, {876, 253}}};
constexpr float kRunLeg = 0.5f;
// Six legs of 0.5 seconds make the 3 seconds in which the bar fills. Thumb 2 wakes at 3 and
// touches return at 3.1, so it is ready before the next touch can come; a change to kRun or
// kRunLeg needs these changed too.
constexpr float kRunTime = 3, kTouchesBackAfter = 3.1f, kToolTwoAfter = 3;
constexpr Vec2 kWallBurst{535, 312};
constexpr Vec2 kToolTwoFrom{963, 464}, kToolTwoTo{493, 330};
constexpr float kToolTwoHintDelay = 4;
// The layers begin at opacity 0 and are worked upwards, one after the other. takeThumb uses the
// same 250 to judge whether the last layer still needs work.
constexpr RubOut::Numbers kLayerRise{.step = 5, .threshold = 250, .rises = true, .inTurn = true};
constexpr float kCrackBurstDelay = 1, kStarsDelay = 1.1f;
constexpr int kStarsLayer = 6;
constexpr int kWallCabin = 2;

constexpr int kArrowRotation = 30;
constexpr float kArrowScale = 0.5f;
constexpr int kHintEntries = 10;

}  // namespace

// --- building --------------------------------------------------------------------------------

void CabinRepairs::buildTargets() {
    // Targets start with both locks on, the tag and the opacity. unlock opens the two together,
    // and tapTarget asks for both.
    const ViewScales s = ViewScales::current();
    for (size_t i = 0; i < kTargets.size(); ++i) {
        const TargetRow& row = kTargets[i];
        eng::Sprite* target = createSprite(m_links.cabin, row.picture, s.scaled(row.at), s.sx, s.sy, row.z);
        target->setTag(kLockedTag);
        target->setOpacity(kSpent);
        m_targets[i] = target;
    }
}

// A popup waits at scale 0 and away from the screen until open moves it in. The cabin holds it as
// a child, which keeps the returned raw pointer valid.
eng::Node* CabinRepairs::makePopup() {
    auto popup = eng::Layer::create();
    popup->setScale(0);
    popup->setPosition(kParkedPosition);
    m_links.cabin->addChild(popup, kPopupZ);
    return popup.get();
}

void CabinRepairs::buildGlue(size_t which, std::span<const Picture> bodies, std::span<const Picture> spots) {
    const ViewScales s = ViewScales::current();
    Glue& glue = m_glue[which];
    glue.popup = makePopup();
    createSprite(glue.popup, kFrame, s.scaled(kFrameAt), s.sx, s.sy, 1);
    for (const Picture& body : bodies)
        createSprite(glue.popup, body.file, s.scaled(body.at), s.sx, s.sy, body.z);
    glue.rubOut = RubOut(kGlueRub);
    // Each spot goes into glue.spots and the rub-out in the same order, so the index j that the
    // handlers receive finds the right sprite.
    for (const Picture& spot : spots) {
        eng::Sprite* sprite = createSprite(glue.popup, spot.file, s.scaled(spot.at), s.sx, s.sy, spot.z);
        glue.spots.push_back(sprite);
        glue.rubOut.add(sprite);
    }
    glue.tube = createSprite(glue.popup, kTube, s.scaled(kTubeAt), s.sx, s.sy, 1);
    RubOut::Handlers handlers;
    // Spot j has its arrow on hint layer j + 1, as takeTube sets it; the first spot's arrow is on
    // layer 1.
    handlers.rubbed = [this](int j) { hint(j + 1)->HideArrow(); };
    // The handlers keep this and the index, not the local reference, and look the popup up again
    // at each call. The object must therefore stay at its address while the popups are in use.
    handlers.vanished = [this, which](int j) {
        m_links.panel->Particle1(m_glue[which].spots[static_cast<size_t>(j)]->getPosition(), 0, false,
                                 how_many_coin);
        BridgeClass::Appriciation();
    };
    handlers.finished = [this, which] { glueFinished(which); };
    glue.rubOut.setHandlers(std::move(handlers));
}

void CabinRepairs::create_bucket_mini_game() {
    buildGlue(kBucket, kBucketBodies, kBucketSpots);
}

void CabinRepairs::create_shower_mini_game() {
    buildGlue(kShower, kShowerBodies, kShowerSpots);
}

void CabinRepairs::create_Wall_mini_game() {
    const ViewScales s = ViewScales::current();
    m_wall = makePopup();
    createSprite(m_wall, "crack_view_zoom_bg.png", s.scaled(kWallCentre), s.sx, s.sy, 1);
    m_crackImage = createSprite(m_wall, "wall_crack_1.png", s.scaled(kCrackAt), s.sx, s.sy, 1);
    auto bar = eng::ProgressTimer::create(eng::Sprite::create("wall_progreass_1.png"));
    bar->setType(eng::ProgressTimer::Type::BAR);
    bar->setAnchorPoint({0.5f, 1});
    // With change along x alone and the midpoint at the left edge, the bar fills from left to
    // right.
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({0, 1});
    bar->setPercentage(0);
    bar->setPosition(s.scaled(kBarAt));
    bar->setScale(s.sx, s.sy);
    m_wall->addChild(bar, 2);
    m_bar = bar.get();
    m_rising = RubOut(kLayerRise);
    // Pictures 3, 4 and 5 become m_layers 0, 1 and 2 and also lend their numbers as z order, which
    // stacks them over the crack picture at 1 and the bar at 2.
    for (int n = 3; n <= 5; ++n) {
        eng::Sprite* layer =
            createSprite(m_wall, numberedName("wall_Crack_%d.png", n), s.scaled(kCrackAt), s.sx, s.sy, n);
        layer->setOpacity(0);
        m_layers[static_cast<size_t>(n - 3)] = layer;
        m_rising.add(layer);
    }
    RubOut::Handlers handlers;
    handlers.rubbed = [this](int) { hint(1)->HideArrow(); };
    // Here a layer is finished when it has come up, not when it has faded. The first crack picture
    // is then covered and can go; hiding it again for a later layer changes nothing.
    handlers.vanished = [this](int) {
        m_crackImage->setVisible(false);
        BridgeClass::Appriciation();
        m_links.panel->Particle1(ViewScales::current().scaled(kWallBurst), 0, false, how_many_coin);
    };
    handlers.finished = [this] { wallFinished(); };
    m_rising.setHandlers(std::move(handlers));
    for (int n = 1; n <= 2; ++n)
        m_thumbs[static_cast<size_t>(n)] =
            createSprite(m_wall, numberedName("wall_tool_thumb_%d.png", n),
                         s.scaled(kThumbHomes[static_cast<size_t>(n)]), s.sx, s.sy, kThumbZ);
    // Tool two is out of use until the run of tool one restores its opacity to 255.
    m_thumbs[2]->setOpacity(kThumbSpent);
    const Vec2 corner = s.scaled(kStartCorner);
    m_start.add(eng::Rect(corner.x, corner.y, kSquare.width * s.sx, kSquare.height * s.sy));
}

// --- opening and closing ---------------------------------------------------------------------

void CabinRepairs::open(eng::Node* popup) {
    // Stops a close still in progress, which would otherwise shrink and park the popup after it
    // had opened. At position 0, 0 and scale 1 the popup's points agree with the cabin's, which
    // lets the glue code compare the two directly.
    popup->stopAllActions();
    popup->setPosition(0, 0);
    popup->runAction(eng::ScaleTo::create(kOpenTime, 1));
}

// Returns at once and leaves the rest to the action. Parking comes last, because an earlier move
// would cut the shrink short on the screen.
void CabinRepairs::close(eng::Node* popup, float after, float time) {
    popup->runAction(eng::Sequence::create(
        {eng::DelayTime::create(after), eng::ScaleTo::create(time, 0), eng::Place::create(kParkedPosition)}));
}

// Makes the target ready for tapTarget and rests a hand on it. The move has the same start and
// end, so the hand stays in place.
void CabinRepairs::unlock(Target target) {
    const TargetRow& row = kTargets[target];
    eng::Sprite* sprite = m_targets[target];
    sprite->setTag(kUnlockedTag);
    sprite->setOpacity(kReady);
    const Vec2 at = ViewScales::current().scaled(row.rest);
    hint(row.restLayer)->OneWayMove(at, at, row.restRotation, row.restDelay, row.restScale, -1);
}

// The entry to the chain: the bucket is unlocked from outside, while the shower and the crack are
// unlocked by glueFinished.
void CabinRepairs::unlockBucket() {
    unlock(kBucket);
}

// --- touches ---------------------------------------------------------------------------------

bool CabinRepairs::takeThumb(Vec2 p) {
    if (!m_wall || m_wall->getScaleX() == 0) return false;
    const Vec2 inWall = m_wall->convertToNodeSpace(m_links.cabin->convertToWorldSpace(p));
    int n = 0;
    for (int k = 1; k <= 2 && n == 0; ++k) {
        eng::Sprite* thumb = m_thumbs[static_cast<size_t>(k)];
        if (thumb->isVisible() && thumb->getOpacity() == 255 && thumb->getBoundingBox().containsPoint(inWall))
            n = k;
    }
    if (n == 0) return false;
    eng::Sprite* thumb = m_thumbs[static_cast<size_t>(n)];
    m_links.cabin->Tap_Sound();
    m_wallTool = n;
    hint(1)->HideHand();
    // m_savedZ serves the thumbs and the glue tubes alike, which works because one thing is held
    // at a time.
    m_savedZ = thumb->getLocalZOrder();
    thumb->setLocalZOrder(kThumbHeldZ);
    thumb->setTexture(numberedName("wall_tool_use_%d.png", n));
    const ViewScales s = ViewScales::current();
    if (n == 1) {
        m_thumbs[2]->setVisible(false);
        if (m_bar->getPercentage() <= kBarFullAt)
            hint(1)->ArrowHint(s.scaled(kToolOneArrow), kArrowRotation, 0, kArrowScale, -1);
    } else {
        m_thumbs[1]->setVisible(false);
        // m_layers[2] is the last to come up, so the arrow is shown as long as the wall still has
        // work left.
        if (m_layers[2]->getOpacity() <= 250)
            hint(1)->ArrowHint(s.scaled(kToolTwoArrow), kArrowRotation, 0, kArrowScale, -1);
    }
    return true;
}

bool CabinRepairs::tapTarget(Vec2 p) {
    for (size_t i = 0; i < kTargets.size(); ++i) {
        eng::Sprite* target = m_targets[i];
        // A repaired target stands at 254 and never opens again.
        if (target->getTag() != kUnlockedTag || target->getOpacity() != kReady ||
            !target->getBoundingBox().containsPoint(p))
            continue;
        const TargetRow& row = kTargets[i];
        m_links.cabin->Tap_Sound();
        open(i == kCrack ? m_wall : m_glue[i].popup);
        // The tag is locked so the target cannot open twice, but the opacity stays at kReady:
        // takeTube reads that as work still to be done in this popup.
        target->setTag(kLockedTag);
        // The waiting hand must go before the leading hand starts, since the bucket row uses layer
        // 1 for both.
        hint(row.tapHides)->HideHand();
        const ViewScales s = ViewScales::current();
        hint(1)->TowWayMove(s.scaled(row.handFrom), s.scaled(row.handTo), kLeadRotation, kLeadDelay,
                            kLeadScale, -1);
        return true;
    }
    return false;
}

// Takes the tube whose target is still at kReady, and so refuses the tube of a finished repair. An
// index equal to m_glue.size() stands for none found.
bool CabinRepairs::takeTube(Vec2 p) {
    // The tube's box is its popup's own; the touch is the cabin's. Where the popup stands is not asked.
    size_t which = m_glue.size();
    for (size_t k = 0; k < m_glue.size() && which == m_glue.size(); ++k)
        if (m_glue[k].tube->getBoundingBox().containsPoint(p) && m_targets[k]->getOpacity() == kReady)
            which = k;
    if (which == m_glue.size()) return false;
    Glue& glue = m_glue[which];
    hint(1)->HideHand();
    m_links.cabin->Tap_Sound();
    // Stored as index plus one, so that 0 can mean no tube is held: 1 is the bucket, 2 the shower.
    m_glueMode = static_cast<int>(which) + 1;
    glue.tube->setTexture(kTubeInHand);
    m_savedZ = glue.tube->getLocalZOrder();
    glue.tube->setLocalZOrder(kHeldZ);
    // Spots already rubbed out get no arrow, so a second pick-up points to what is left. The bound
    // keeps j + 1 at 9 or lower.
    for (size_t j = 0; j < glue.spots.size() && j + 1 < kHintEntries; ++j)
        if (glue.spots[j]->getOpacity() != 0)
            hint(static_cast<int>(j) + 1)
                ->ArrowHint(glue.spots[j]->getPosition(), kArrowRotation, 0, kArrowScale, -1);
    return true;
}

void CabinRepairs::move(Vec2 p) {
    if (m_glueMode != 0) {
        glueMove(p);
        return;
    }
    if (m_wallTool != 0) wallMove(p);
}

// The tube follows the finger, and the probe follows the tube; the probe's box, not the tube's,
// does the rubbing. Its scale is the mean of the two screen scales, which keeps its shape even
// when they differ.
void CabinRepairs::glueMove(Vec2 p) {
    const ViewScales s = ViewScales::current();
    Glue& glue = m_glue[static_cast<size_t>(m_glueMode - 1)];
    glue.tube->setPosition(p + s.scaled(kTubeAboveFinger));
    const float mean = (s.sx + s.sy) / 2;
    m_links.probe->setScale(kProbeScale * mean);
    m_links.probe->setPosition(glue.tube->getPosition() + s.scaled(kProbeFromTube));
    if (m_glueMode == 1)
        crack_check();
    else
        shower_check();
}

// Rubs the bucket's spots; the crack in the wall is worked in wallMove.
void CabinRepairs::crack_check() {
    m_glue[kBucket].rubOut.rub(m_links.probe->getBoundingBox());
}

void CabinRepairs::shower_check() {
    m_glue[kShower].rubOut.rub(m_links.probe->getBoundingBox());
}

// Called by the rub-out when its last spot is gone, so the finger is still down and m_glueMode
// still set; release clears it at the lift.
void CabinRepairs::glueFinished(size_t which) {
    Glue& glue = m_glue[which];
    eng::Sprite* target = m_targets[which];
    target->setTexture(kTargets[which].repaired);
    close(glue.popup, kGlueCloseAfter, kGlueCloseTime);
    eng::AudioEngine::getInstance()->stopAllEffects();
    if (m_links.taskDone) m_links.taskDone();
    m_links.probe->setPosition(kParkedPosition);
    m_links.panel->Particle1(target->getPosition(), kRepairBurstDelay, false, how_many_coin);
    // Must come before the finger is lifted and tries the tube again: kSpent closes both tapTarget
    // and takeTube for this repair.
    target->setOpacity(kSpent);
    // Scale 0 keeps the tube out of sight even after release puts it back at its home position.
    glue.tube->setScale(0);
    glue.tube->setPosition(kParkedPosition);
    unlock(which == kBucket ? kShower : kCrack);
}

// Tool one has to touch the start square with a small tip near its lower-left corner, and the rest
// then runs by itself. Tool two rubs the layers with its whole box until the wall is marked clean.
void CabinRepairs::wallMove(Vec2 p) {
    eng::Sprite* thumb = m_thumbs[static_cast<size_t>(m_wallTool)];
    thumb->setPosition(p);
    if (m_wallTool == 1) {
        const ViewScales s = ViewScales::current();
        const eng::Rect box = m_thumbs[1]->getBoundingBox();
        // At scale 1 a thumb whose box starts at (180, 320) has its tip from (190, 340) to (215,
        // 365), which overlaps the start square.
        const eng::Rect tip(box.getMinX() + kTipFromThumb.x * s.sx, box.getMinY() + kTipFromThumb.y * s.sy,
                            kSquare.width * s.sx, kSquare.height * s.sy);
        if (m_start.apply(tip) >= 0) runToolOne();
        return;
    }
    if (!is_toilet_clean[kWallCabin]) m_rising.rub(thumb->getBoundingBox());
}

// Plays the first tool's work without the finger: the bar fills while the thumb travels along
// kRun. At the end the thumb goes home dimmed, and thumb 2 becomes usable.
void CabinRepairs::runToolOne() {
    const ViewScales s = ViewScales::current();
    SceneLayer* cabin = m_links.cabin;
    hint(1)->HideArrow();
    // Nothing is held across the run: the finger's lift is not heard while input is off.
    m_wallTool = 0;
    cabin->Touch_Disable();
    m_bar->runAction(eng::ProgressFromTo::create(kRunTime, m_bar->getPercentage(), 100));
    eng::Sprite* thumb = m_thumbs[1];
    // Copied because the callback runs 3 seconds later and should not depend on what the shared
    // member holds by then.
    const int savedZ = m_savedZ;
    std::vector<eng::Ptr<eng::FiniteTimeAction>> legs;
    for (Vec2 at : kRun) legs.push_back(eng::MoveTo::create(kRunLeg, s.scaled(at)));
    legs.push_back(eng::Place::create(s.scaled(kThumbHomes[1])));
    legs.push_back(eng::FadeTo::create(0, kThumbSpent));
    legs.push_back(eng::CallFunc::create([thumb, savedZ] {
        thumb->setTexture("wall_tool_thumb_1.png");
        thumb->setLocalZOrder(savedZ);
    }));
    thumb->runAction(eng::Sequence::create(legs));
    cabin->after(kTouchesBackAfter, [cabin] { cabin->Touch_Enable(); });
    eng::Sprite* second = m_thumbs[2];
    second->runAction(
        eng::Sequence::create({eng::DelayTime::create(kToolTwoAfter), eng::CallFunc::create([second] {
                                   // Opacity makes thumb 2 takeable, and visibility undoes the
                                   // hiding done by takeThumb when tool one was picked up.
                                   second->setOpacity(255);
                                   second->setVisible(true);
                               })}));
    m_links.panel->Particle1(s.scaled(kWallBurst), kTouchesBackAfter, false, how_many_coin);
    hint(1)->TowWayMove(s.scaled(kToolTwoFrom), s.scaled(kToolTwoTo), kLeadRotation, kToolTwoHintDelay,
                        kLeadScale, -1);
}

// Called from inside the rub when the last layer is up. It resets the bar, hides the layers and
// puts tool two away while the popup closes in 0.7 seconds; the burst at 1 second and the stars at
// 1.1 follow on the uncovered cabin.
void CabinRepairs::wallFinished() {
    m_bar->stopAllActions();
    m_bar->setPercentage(0);
    for (eng::Sprite* layer : m_layers) layer->setVisible(false);
    m_thumbs[2]->setPosition(kParkedPosition);
    m_thumbs[2]->setOpacity(kThumbSpent);
    close(m_wall, kWallCloseAfter, kWallCloseTime);
    eng::Sprite* crack = m_targets[kCrack];
    crack->setVisible(false);
    m_links.panel->Particle1(crack->getPosition(), kCrackBurstDelay, false, how_many_coin);
    hint(kStarsLayer)->Particle(windowCentre(), kStarsDelay, true);
    // Cleared here so that the coming lift does not bring the parked thumb back to its home place.
    m_wallTool = 0;
    // Stops wallMove from rubbing the layers again. It is set before wallDone, so that callback
    // already sees the wall as clean.
    is_toilet_clean[kWallCabin] = true;
    if (m_links.wallDone) m_links.wallDone();
}

// Puts back whatever the finger held and does nothing when both modes are 0. Finished work has its
// own marks, so a tool returned here may still be unusable.
void CabinRepairs::release() {
    if (m_glueMode != 0) {
        Glue& glue = m_glue[static_cast<size_t>(m_glueMode - 1)];
        glue.tube->setTexture(kTube);
        glue.tube->setPosition(ViewScales::current().scaled(kTubeAt));
        glue.tube->setLocalZOrder(m_savedZ);
        // takeTube may have raised an arrow for each spot, on several layers, so all of them are
        // cleared.
        for (Hand_Indication* h : m_links.hints) h->HideArrow();
        m_glueMode = 0;
    }
    if (m_wallTool != 0) {
        const int n = m_wallTool;
        eng::Sprite* thumb = m_thumbs[static_cast<size_t>(n)];
        thumb->setPosition(ViewScales::current().scaled(kThumbHomes[static_cast<size_t>(n)]));
        thumb->setLocalZOrder(m_savedZ);
        thumb->setTexture(numberedName("wall_tool_thumb_%d.png", n));
        hint(1)->HideArrow();
        // 3 - n is the other thumb: 2 for 1 and 1 for 2. Showing it does not make it usable, as
        // its opacity still decides that.
        m_thumbs[static_cast<size_t>(3 - n)]->setVisible(true);
        m_wallTool = 0;
    }
}
