/*
 * Repairs one garden bench in a popup: two patches go over the cracks, four nails are placed and
 * hammered one after another, and a brush paints the patches. One class serves both benches, with
 * their differences held in a BenchSide table. The touch methods choose a tool and pass moves on
 * to it; a tool that reaches its target ends the drag itself, and an early release puts it back.
 * Scale 0 marks a piece not yet on offer, and tags record how far a nail has come. The caller's
 * Garden supplies the panel, the praise, the bench sprite and the callback at the end.
 */
#include "scenes/garden/BenchPopup.h"

#include <utility>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Where both benches' popups keep their pieces (the popup's own design units).
constexpr Vec2 kBackground{432, 389}, kSidePanel{930, 392}, kBench{429, 394};
constexpr std::array<Vec2, 4> kMarkers = {{{162, 450}, {162, 420}, {705, 532}, {705, 501}}};
// The numbers count from 1. On the left bench the first patch covers the crack at (701, 521), so
// it gets markers 3 and 4 at x 705 and not the first two.
constexpr std::array<int, 2> kMarkersUnder[2] = {{3, 4}, {1, 2}};  // patch 1's, patch 2's
constexpr Vec2 kPatchHome[2] = {{933, 522}, {933, 251}};
// The nails share this place with the first patch. They do not meet there, because the first nail
// grows only after both patches have been placed.
constexpr Vec2 kIconHome{933, 522};
constexpr Vec2 kHammerHome{932, 241};
constexpr Vec2 kProbeHome{513, 536};
constexpr Vec2 kColourBox{947, 379}, kBrush{924, 385}, kMovingBrush{500, 171};
constexpr float kHalf = 0.5f, kMovingBrushScale = 0.8f;
constexpr int kProbeZ = 100;

// These offsets are added to the finger's position as they are, without the window's scale.
constexpr Vec2 kPatchCarry{0, 50}, kNailCarry{0, 60}, kHammerCarry{0, 50}, kBrushProbe{0, -40};
// A place's tag goes from 10 when its nail is set, to 20 when the hammer arrives, to 333 when the
// first tap lands. An icon keeps 10 once its nail is used, and the hammer gets 33 when it first
// reaches a nail.
constexpr int kDoneTag = 10, kNailedTag = 10, kHammerSetTag = 20, kTappedTag = 333, kHammerReadyTag = 33;
constexpr int kLastTap = 4;

// doneTag has to stay the tag that touchBegan tests, or a placed patch could be picked up again.
constexpr SnapFit::Numbers kPatchNumbers = {
    .carryOffset = kPatchCarry,
    .carryScaled = false,
    .fit = SnapFit::Fit::BoxMeetsOutline,
    .doneTag = kDoneTag,
    .homeTime = 0,
    .pieceHidesWhileCarried = true,
};
constexpr RubOut::Numbers kPaintNumbers = {.step = 3, .threshold = 39};
constexpr float kSpongeWindow = 1.29f;

constexpr float kOpenTime = 0.5f, kPatchesWait = 1, kGrowTime = 0.5f, kFirstNailGrow = 1;
// A swing and the delay before its sound both last 0.5 s, so the tap is heard as the hammer comes
// down. A change to one needs the same change to the other.
constexpr float kHammerToSpot = 0.5f, kHammerSettles = 1, kSwing = 0.5f, kSwingAngle = 25;
constexpr float kTapSounds = 0.5f, kSparkShows = 0.1f, kSparkWaits = 0.45f, kSparkBlink = 0.15f;
constexpr float kHammerHidesAfter = 1.5f, kPaintToolsAfter = 1, kPaintToolsShrink = 0.5f;
constexpr float kCloseAfter = 1.5f, kCloseTime = 0.5f, kBurstDelay = 0.5f, kCloseBurstDelay = 1;
constexpr float kHintDelay = 0.5f, kToolHintDelay = 0.3f, kHintScale = 0.5f, kNailHintScale = 0.3f;
constexpr Vec2 kPaintHintAbove{0, 20};
constexpr int kForever = -1;

}  // namespace

const BenchSide kLeftBench = {
    .bench = "UP_MGV_MainBench.png",
    .cracks = {"UP_MGV_CrackL.png", "UP_MGV_CrackR.png"},
    .crackAt = {{701, 521}, {161, 437}},
    .crackShadows = {"UP_MGV_CrackShadowL.png", "UP_MGV_CrackShadowR.png"},
    .crackShadowAt = {{701, 521}, {161, 437}},
    .patches = {"UP_MGV_KillPartL1.png", "UP_MGV_KillPartL1.png"},
    .patchIn = {{701, 521}, {161, 437}},
    .dragTakesPatchPicture = false,
    .place = "UP_KillSetOnBenchAnim1.png",
    .placeFrame = "UP_KillSetOnBenchAnim%d.png",
    .places = {{{712, 539}, {712, 501}, {172, 455}, {172, 416}}},
    .nailHints = {{701, 535}, {161, 450}},
    .placesUnder = {{1, 2}, {3, 4}},
    .doneMarkers = true,
    .hammer = "UP_MGV_HammerUseBench.png",
    .hammerAnchor = {1, 0},
    .hammerProbe = {-120, 150},
    .hammerSpots = {{{867, 387}, {865, 342}, {324, 303}, {322, 261}}},
    .sparkAt = {40, 160},
    .sparkZ = -1,
    .sparkBlinksAtTap = false,
    .tapDrop = 0,
    .tapRest = 0,
    .doneBenchAtTheEnd = false,
    .otherBenchHint = 1,
    .otherBench = {735, 532},
    .gardenBench = {425, 532},
};

const BenchSide kRightBench = {
    .bench = "UP_MGV_MainBenchRight.png",
    .cracks = {"UP_MGV_RCrackL.png", "UP_MGV_RCrackR.png"},
    .crackAt = {{134, 345}, {715, 344}},
    .crackShadows = {"UP_MGV_RCrackShowL.png", "UP_MGV_RCrackShowR.png"},
    .crackShadowAt = {{130, 343}, {719, 344}},
    .patches = {"UP_MGV_RkillPartL.png", "UP_MGV_RkillPartR.png"},
    .patchIn = {{122, 343}, {727, 343}},
    .dragTakesPatchPicture = true,
    .place = "UP_KillSetOnBenchAnimR1.png",
    .placeFrame = "UP_KillSetOnBenchAnimR%d.png",
    .places = {{{723, 398}, {748, 367}, {130, 399}, {106, 368}}},
    .nailHints = {{715, 394}, {134, 395}},
    .placesUnder = {{3, 4}, {1, 2}},
    .doneMarkers = false,
    .hammer = "UP_MGV_HammerUseRi.png",
    .hammerAnchor = {1, 0.5f},
    .hammerProbe = {-190, -10},
    .hammerSpots = {{{934, 479}, {957, 445}, {340, 474}, {317, 441}}},
    .sparkAt = {10, 21},
    .sparkZ = 0,
    .sparkBlinksAtTap = true,
    .tapDrop = 20,
    .tapRest = 0.1f,
    .doneBenchAtTheEnd = true,
    .otherBenchHint = 2,
    .otherBench = {425, 532},
    .gardenBench = {735, 532},
};

eng::Ptr<BenchPopup> BenchPopup::create(const BenchSide& side, Garden garden) {
    eng::Ptr<BenchPopup> popup(new BenchPopup(side, std::move(garden)));
    popup->init();
    return popup;
}

bool BenchPopup::init() {
    if (!eng::Layer::init()) return false;
    // The popup starts at scale 0 and stays unseen until open() grows it.
    setScale(0);
    // The patch and paint helpers have to be in place before build(), which registers the patches
    // with both of them.
    m_patches = SnapFit(kPatchNumbers);
    m_paint = RubOut(kPaintNumbers);
    m_sponge = SoundWindow(this, {.file = "sponge rub.mp3", .window = kSpongeWindow});
    build();
    return true;
}

// The normal size of a piece in this window. Pieces set to scale 0 in build() have lost theirs, so
// the actions that bring them out need it as their target.
eng::Vec2 BenchPopup::full() const {
    const ViewScales s = ViewScales::current();
    return {s.sx, s.sy};
}

// scale multiplies the window's factors instead of replacing them: 0.5 gives half the normal size
// on both axes.
eng::Sprite* BenchPopup::add(const char* picture, Vec2 at, float scale, int z) {
    const ViewScales s = ViewScales::current();
    return createSprite(this, picture, s.scaled(at), s.sx * scale, s.sy * scale, z);
}

void BenchPopup::build() {
    add("UP_PGV_Popup.png", kBackground);
    add("UP_PGV_PopPanel.png", kSidePanel);
    add(m_side.bench, kBench);
    if (m_side.doneMarkers)
        for (size_t k = 0; k < kMarkers.size(); ++k) {
            m_markers[k] = add("UP_DoneKillOnBench.png", kMarkers[k]);
            m_markers[k]->setVisible(false);
        }
    for (int c = 0; c < 2; ++c) m_crack[c] = add(m_side.cracks[c], m_side.crackAt[c]);
    for (int c = 0; c < 2; ++c) m_crackShadow[c] = add(m_side.crackShadows[c], m_side.crackShadowAt[c]);
    for (int c = 0; c < 2; ++c) {
        m_patch[c] = add(m_side.patches[c], kPatchHome[c]);
        m_patch[c]->setScale(0);
        // Patch c is registered with crack c as its target, so the index that m_patches returns
        // serves for m_patch, m_crack and patchIn alike.
        m_patches.add(m_patch[c], m_crack[c]);
    }
    m_drag = add(m_side.patches[0], kParkedPosition);
    m_drag->setPosition(kParkedPosition);
    m_drag->setVisible(false);
    m_patches.setStandIn(m_drag);
    // The four nail icons lie on top of one another at the same place. SetKillOnBench grows the
    // next one only after the last nail is hammered in, so the child is offered one at a time.
    for (size_t k = 0; k < m_icons.size(); ++k) {
        m_icons[k] = add("UP_MGV_KillFAnim1.png", kIconHome);
        m_icons[k]->setScale(0);
        m_places[k] = add(m_side.place, m_side.places[k]);
        m_places[k]->setVisible(false);
    }
    m_hammerIcon = add("UP_MGV_HammerPanelBench.png", kHammerHome);
    m_hammerIcon->setScale(0);
    m_hammer = add(m_side.hammer, kHammerHome);
    m_hammer->setAnchorPoint(m_side.hammerAnchor);
    m_hammer->setVisible(false);
    // As a child of the hammer the spark moves and hides with it, and its place is in the hammer's
    // own units.
    m_spark = createSprite(m_hammer, "UP_PGV_NailSpark.png", m_side.sparkAt, 1, 1, m_side.sparkZ);
    m_spark->setVisible(false);
    m_probe = add("CloseNormal.png", kProbeHome, 1, kProbeZ);
    m_probe->setVisible(false);
    m_colourBox = add("UP_PGV_ColorBox.png", kColourBox, kHalf);
    m_colourBox->setScale(0);
    m_brush = add("UP_PGV_ColorBrush.png", kBrush, kHalf);
    m_brush->setScale(0);
    m_movingBrush = add("UP_PGV_ColorBrushMove.png", kMovingBrush, kMovingBrushScale);
    m_movingBrush->setVisible(false);

    // The patches are added in order, so the index passed to the vanished handler is the patch's
    // own.
    for (eng::Sprite* patch : m_patch) m_paint.add(patch);
    m_paint.setHandlers({.met = [this](int) { m_sponge.play(); },
                         .vanished = [this](int patch) { patchPainted(patch); },
                         .finished = [this] { paintingDone(); }});
}

// --- opening and closing -----------------------------------------------------------------------

void BenchPopup::open() {
    m_open = true;
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    const Vec2 f = full();
    for (eng::Sprite* patch : m_patch)
        patch->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kPatchesWait), eng::ScaleTo::create(kGrowTime, f.x, f.y)}));
    runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kOpenTime, 1)));
}

// Shrinks the popup but does not remove it. The reward bursts after 1 s at the bench in the
// garden, when the popup's 0.5 s of closing is over.
void BenchPopup::close() {
    m_open = false;
    eng::AudioEngine::getInstance()->playEffect("Panel Exit.mp3");
    runAction(eng::EaseBackIn::create(eng::ScaleTo::create(kCloseTime, 0)));
    m_garden.panel->Particle1(ViewScales::current().scaled(m_side.gardenBench), kCloseBurstDelay, false,
                              how_many_coin);
}

// --- touches -------------------------------------------------------------------------------------

void BenchPopup::touchBegan(Vec2 p) {
    // An unplaced patch uses up the touch even if the pick gives no match, so nothing lying
    // beneath it reacts.
    for (int c = 0; c < 2; ++c)
        if (m_patch[c]->getBoundingBox().containsPoint(p) && m_patch[c]->getTag() != kDoneTag) {
            if (m_patches.pick(p) == c) pickPatch(c);
            return;
        }
    // Scale 0 means the hammer is not on offer yet, and hidden means that it is already in use;
    // either one refuses the pick.
    if (m_hammerIcon->getBoundingBox().containsPoint(p) && m_hammerIcon->getScaleX() != 0 &&
        m_hammerIcon->isVisible()) {
        pickHammer(p);
        return;
    }
    // A running action blocks the tap. That covers the 0.5 s flight to the nail with the 1 s of
    // rest after it, each swing, and the 1.5 s wait before the hammer hides, so a nail normally
    // gets no fifth tap.
    if (m_hammer->getBoundingBox().containsPoint(p) && m_hammer->isVisible() &&
        m_hammer->getTag() == kHammerReadyTag && m_hammer->getNumberOfRunningActions() == 0) {
        tapHammer();
        return;
    }
    if (m_brush->getBoundingBox().containsPoint(p) && m_colourBox->getScaleX() != 0) {
        pickBrush(p);
        return;
    }
    for (size_t k = 0; k < m_icons.size(); ++k)
        if (m_icons[k]->getBoundingBox().containsPoint(p) && m_icons[k]->getScaleX() != 0) {
            pickNail(static_cast<int>(k) + 1, p);
            return;
        }
}

void BenchPopup::touchMoved(Vec2 p) {
    if (!m_dragging) return;
    m_garden.panel->Hide_Panal();
    switch (m_tool) {
        case Tool::Patch:
            movePatch(p);
            break;
        case Tool::Nail:
            moveNail(p);
            break;
        case Tool::Hammer:
            moveHammer(p);
            break;
        case Tool::Brush:
            moveBrush(p);
            break;
        case Tool::None:
            break;
    }
}

void BenchPopup::touchEnded(Vec2) {
    // A patch, nail or hammer that found its target has already cleared m_dragging, as has the
    // brush when the painting is complete. What follows is therefore the early release: the piece
    // goes back and its hints are hidden.
    if (!m_dragging) return;
    m_garden.panel->Show_Panal();
    m_sponge.cutKeepingWindow();
    switch (m_tool) {
        case Tool::Patch:
            hint(1)->HideRound1();
            m_patches.sendHome();
            break;
        case Tool::Nail:
            hint(1)->HideArrow();
            hint(2)->HideArrow();
            m_icons[static_cast<size_t>(m_pickedIcon - 1)]->setPosition(
                ViewScales::current().scaled(kIconHome));
            break;
        case Tool::Hammer:
            hint(m_lastPlaced)->HideRound1();
            hint(m_pickedIcon)->HideRound1();
            m_hammerIcon->setVisible(true);
            m_hammer->setVisible(false);
            m_hammer->setPosition(kParkedPosition);
            break;
        case Tool::Brush:
            hint(1)->HideArrow();
            hint(2)->HideArrow();
            m_movingBrush->setVisible(false);
            m_brush->setVisible(true);
            break;
        case Tool::None:
            break;
    }
    m_dragging = false;
}

// --- the patches ---------------------------------------------------------------------------------

void BenchPopup::pickPatch(int patch) {
    eng::AudioEngine::getInstance()->playEffect("tap button.mp3");
    m_dragging = true;
    m_tool = Tool::Patch;
    if (m_side.dragTakesPatchPicture) m_drag->setTexture(m_side.patches[patch]);
    hint(1)->Round1Indi1(m_crack[static_cast<size_t>(patch)]->getPosition(), kHintDelay, kForever);
}

// carry() has to come before fits(), which judges the place the patch has just been moved to.
// Clearing m_dragging after a fit keeps the release from sending the patch home again.
void BenchPopup::movePatch(Vec2 p) {
    m_patches.carry(p);
    if (!m_patches.fits()) return;
    const int patch = m_patches.place();
    m_dragging = false;
    hint(1)->HideRound1();
    eng::AudioEngine::getInstance()->playEffect("cooking drop.mp3");
    eng::Sprite* piece = m_patch[static_cast<size_t>(patch)];
    // The final place comes from the table and can differ from the crack's: on the right bench the
    // first crack is at (134, 345) and its patch settles at (122, 343).
    piece->setPosition(ViewScales::current().scaled(m_side.patchIn[patch]));
    m_garden.panel->Particle1(m_crack[static_cast<size_t>(patch)]->getPosition(), kBurstDelay, false,
                              how_many_coin);
    m_garden.panel->Show_Panal();
    if (!m_patches.allPlaced()) return;
    m_garden.praise();
    for (int c = 0; c < 2; ++c) {
        m_crack[c]->setVisible(false);
        m_crackShadow[c]->setVisible(false);
    }
    const Vec2 f = full();
    // With both patches in, the first nail comes on offer; the later ones come through
    // SetKillOnBench.
    m_icons[0]->runAction(eng::ScaleTo::create(kFirstNailGrow, f.x, f.y));
}

// --- the nails and the hammer ----------------------------------------------------------------

void BenchPopup::pickNail(int icon, Vec2 p) {
    eng::AudioEngine::getInstance()->playEffect("tap button.mp3");
    m_dragging = true;
    m_tool = Tool::Nail;
    m_pickedIcon = icon;
    m_icons[static_cast<size_t>(icon - 1)]->setPosition(p);
    // m_tool has to be set before this call, because the hints are chosen by it.
    setIndication();
}

void BenchPopup::moveNail(Vec2 p) {
    eng::Sprite* icon = m_icons[static_cast<size_t>(m_pickedIcon - 1)];
    icon->setPosition(p + kNailCarry);
    // The lowest free number wins when the icon touches two places at once. On the left bench
    // places 1 and 2 are just 38 units apart, and a nail that touches both goes to place 1.
    for (int n = 1; n <= 4; ++n) {
        eng::Sprite* at = place(n);
        // Any free place takes the nail: the snap fit's own-outline rule does not fit this.
        if (at->isVisible() || at->getTag() == kNailedTag ||
            !at->getBoundingBox().intersectsRect(icon->getBoundingBox()))
            continue;
        m_dragging = false;
        hint(1)->HideArrow();
        hint(2)->HideArrow();
        m_garden.panel->Show_Panal();
        m_lastPlaced = n;
        eng::AudioEngine::getInstance()->playEffect("cooking drop.mp3");
        at->setVisible(true);
        icon->setVisible(false);
        icon->setScale(0);
        at->setTag(kNailedTag);
        icon->setTag(kNailedTag);
        // The last use of the hammer hid the icon on pick-up and set its scale to 0 on the fourth
        // tap. Both have to be undone, or the hammer could not be taken for this nail.
        m_hammerIcon->setVisible(true);
        const Vec2 f = full();
        m_hammerIcon->runAction(eng::ScaleTo::create(kGrowTime, f.x, f.y));
        return;
    }
}

void BenchPopup::pickHammer(Vec2 p) {
    eng::AudioEngine::getInstance()->playEffect("tap button.mp3");
    m_dragging = true;
    m_tool = Tool::Hammer;
    m_hammerIcon->setVisible(false);
    // A hammer taken again before the last nail's hammer has hidden would hide in the child's hand
    // and leave no way on: what it still had to do (the swing, the hide) goes.
    m_hammer->stopAllActions();
    // A swing that was cut off halfway would otherwise leave the hammer tilted, and later swings
    // turn it relative to that angle.
    m_hammer->setRotation(0);
    m_hammer->setVisible(true);
    m_hammer->setPosition(p + kHammerCarry);
    m_probe->setPosition(p);
    setIndication();
}

void BenchPopup::moveHammer(Vec2 p) {
    m_probe->setPosition(p + m_side.hammerProbe);
    m_hammer->setPosition(p);
    for (int n = 1; n <= 4; ++n) {
        eng::Sprite* at = place(n);
        // Skips nails that have had their hammer and places that have no nail yet.
        if (m_hammered[static_cast<size_t>(n - 1)] || !at->isVisible() ||
            !at->getBoundingBox().intersectsRect(m_probe->getBoundingBox()))
            continue;
        // The drag ends while the finger may still be down. The release then does nothing, and the
        // hammer stays at the nail to be tapped.
        m_dragging = false;
        m_hammeredPlace = n;
        hint(m_lastPlaced)->HideRound1();
        hint(m_pickedIcon)->HideRound1();
        hint(m_pickedIcon)->Blink(at->getPosition(), 0, kToolHintDelay, kHintScale, kForever);
        m_hammered[static_cast<size_t>(n - 1)] = true;
        m_garden.panel->Show_Panal();
        m_probe->setPosition(kParkedPosition);
        at->setTag(kHammerSetTag);
        m_hammer->setTag(kHammerReadyTag);
        m_hammer->runAction(eng::Sequence::create(
            {eng::MoveTo::create(
                 kHammerToSpot, ViewScales::current().scaled(m_side.hammerSpots[static_cast<size_t>(n - 1)])),
             eng::DelayTime::create(kHammerSettles)}));
        return;
    }
}

void BenchPopup::tapHammer() {
    m_dragging = false;
    // The ready tag tested in touchBegan guarantees that moveHammer has set m_hammeredPlace, which
    // counts from 1.
    int& taps = m_taps[static_cast<size_t>(m_hammeredPlace - 1)];
    ++taps;
    std::vector<eng::Ptr<eng::FiniteTimeAction>> swing;
    // The drop is not taken back after the swing, so it adds up: on the right bench four taps
    // leave the hammer 80 lower, until the next pick-up moves it. The left bench has no drop.
    if (m_side.tapDrop != 0) swing.push_back(eng::MoveBy::create(0, {0, -m_side.tapDrop}));
    swing.push_back(eng::RotateBy::create(kSwing, kSwingAngle));
    // Turns back in no time what the swing turned in 0.5 s, so a tap leaves the angle unchanged.
    swing.push_back(eng::RotateBy::create(0, -kSwingAngle));
    if (m_side.tapRest > 0) swing.push_back(eng::DelayTime::create(m_side.tapRest));
    m_hammer->runAction(eng::Sequence::create(swing));
    if (m_side.sparkBlinksAtTap) {
        m_spark->stopAllActions();
        m_spark->runAction(
            eng::Sequence::create({eng::DelayTime::create(kSparkWaits), eng::Blink::create(kSparkBlink, 1)}));
    }
    // The count also chooses the nail's picture in tapLanded, so it must not go past the last one.
    if (taps > kLastTap) taps = kLastTap;
    // Copied for the callback, which runs 0.5 s later, when the member may already name another
    // place. The delay runs on the place and not on the hammer, so stopping the hammer's actions
    // does not cancel the landing.
    const int at = m_hammeredPlace;
    place(at)->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kTapSounds), eng::CallFunc::create([this, at] { tapLanded(at); })}));
    // The fourth tap finishes a nail: the hammer hides after 1.5 s, its icon goes until a new nail
    // is set, and the next nail is offered.
    if (taps == kLastTap) {
        hint(m_pickedIcon)->HideHand();
        m_hammer->runAction(
            eng::Sequence::create({eng::DelayTime::create(kHammerHidesAfter), eng::Hide::create()}));
        m_hammerIcon->setScale(0);
        SetKillOnBench();
    }
    for (eng::Sprite* p : m_places)
        if (p->getTag() != kTappedTag) return;
    // Each place is marked in its callback, half a second after its first tap, so the paint tools
    // come once after the fourth nail's second tap and once more after its third.
    const Vec2 half = full() * kHalf;
    for (eng::Sprite* tool : {m_colourBox, m_brush})
        tool->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kPaintToolsAfter), eng::ScaleTo::create(kGrowTime, half.x, half.y)}));
}

void BenchPopup::tapLanded(int n) {
    if (!m_side.sparkBlinksAtTap)
        m_spark->runAction(eng::Sequence::create(
            {eng::Show::create(), eng::DelayTime::create(kSparkShows), eng::Hide::create()}));
    eng::AudioEngine::getInstance()->playEffect("HammerTap.mp3");
    place(n)->setTag(kTappedTag);
    place(n)->setTexture(numberedName(m_side.placeFrame, m_taps[static_cast<size_t>(n - 1)]));
}

// Grows the first icon without a nailed tag and stops there: after nail 1 that is icon 2. After
// the fourth nail no icon is left and nothing happens.
void BenchPopup::SetKillOnBench() {
    for (eng::Sprite* icon : m_icons) {
        if (icon->getTag() == kNailedTag) continue;
        const Vec2 f = full();
        icon->runAction(eng::ScaleTo::create(kGrowTime, f.x, f.y));
        return;
    }
}

// --- the paint ---------------------------------------------------------------------------------

void BenchPopup::pickBrush(Vec2 p) {
    eng::AudioEngine::getInstance()->playEffect("tap button.mp3");
    m_dragging = true;
    m_tool = Tool::Brush;
    m_brush->setVisible(false);
    m_probe->setPosition(p);
    m_movingBrush->setPosition(p);
    m_movingBrush->setVisible(true);
    m_garden.bench->setTexture("UP_MGV_DoneBench.png");
    setIndication();
}

// The probe sits 40 below the finger, at the bristles. The sound, a finished patch and the end of
// the painting all come from the handlers that build() gave m_paint.
void BenchPopup::moveBrush(Vec2 p) {
    m_movingBrush->setPosition(p);
    m_probe->setPosition(p + kBrushProbe);
    m_paint.rub(m_probe->getBoundingBox());
}

// patch counts from 0, but the place and marker tables hold numbers from 1. On the left bench
// patch 0 makes nails 1 and 2 transparent and shows markers 3 and 4; the right bench has no
// markers to show.
void BenchPopup::patchPainted(int patch) {
    m_garden.panel->Particle1(m_patch[static_cast<size_t>(patch)]->getPosition(), kBurstDelay, false,
                              how_many_coin);
    for (int n : m_side.placesUnder[patch]) place(n)->setOpacity(0);
    if (m_side.doneMarkers)
        for (int n : kMarkersUnder[patch]) m_markers[static_cast<size_t>(n - 1)]->setVisible(true);
    hint(patch + 1)->HideArrow();
}

void BenchPopup::paintingDone() {
    m_garden.praise();
    hint(1)->HideArrow();
    hint(2)->HideArrow();
    m_dragging = false;
    m_garden.panel->Show_Panal();
    m_movingBrush->setVisible(false);
    m_brush->setVisible(true);
    for (eng::Sprite* tool : {m_colourBox, m_brush})
        tool->runAction(eng::ScaleTo::create(kPaintToolsShrink, 0));
    if (m_side.doneBenchAtTheEnd) m_garden.bench->setTexture("UP_MGV_DoneBench.png");
    // The popup does not close itself. It leaves 1.5 s to look at the result and then calls
    // painted, which may be empty.
    after(kCloseAfter, [this] {
        if (m_garden.painted) m_garden.painted();
    });
}

// --- hints -----------------------------------------------------------------------------------------

void BenchPopup::setIndication() {
    switch (m_tool) {
        case Tool::Nail:
            // Pair 0 is places 1 and 2 with hint 1, pair 1 is places 3 and 4 with hint 2. A pair
            // gets its arrow as long as one of its places is free.
            for (int pair = 0; pair < 2; ++pair) {
                if (place(2 * pair + 1)->isVisible() && place(2 * pair + 2)->isVisible()) continue;
                hint(pair + 1)->HideArrow();
                hint(pair + 1)->ArrowHint(ViewScales::current().scaled(m_side.nailHints[pair]), 0, kHintDelay,
                                          kNailHintScale, kForever);
            }
            break;
        case Tool::Hammer:
            hint(m_lastPlaced)->HideHand();
            hint(m_lastPlaced)->Round1Indi1(place(m_lastPlaced)->getPosition(), kToolHintDelay, kForever);
            break;
        case Tool::Brush:
            for (int c = 0; c < 2; ++c) {
                // A patch at opacity 0 is already painted and needs no arrow, so a brush picked up
                // again points at what is left.
                if (m_patch[c]->getOpacity() == 0) continue;
                hint(c + 1)->HideArrow();
                hint(c + 1)->ArrowHint(m_patch[c]->getPosition() + kPaintHintAbove, 0, kToolHintDelay,
                                       kHintScale, kForever);
            }
            break;
        // pickPatch shows its own ring on the matching crack, so there is nothing to add here.
        case Tool::Patch:
        case Tool::None:
            break;
    }
}
