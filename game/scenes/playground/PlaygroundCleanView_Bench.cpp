// The playground's bench popup: a new plank laid over the crack, four nails put in their places,
// the hammer set on the first nail and three blows for each nail in turn, then the plank painted.
// Its close arms the object shadow for the jigsaw.
#include <array>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "scenes/playground/PlaygroundCleanView.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

constexpr int kBenchZ = 99;
constexpr Vec2 kBenchAt{507, 376}, kCrackAt{585, 381}, kPlankOutlineAt{590, 393}, kPlankHome{431, 154},
    kPlankLaidAt{583, 413}, kFittedPlankAt{599, 378};
// Design places, indexed like m_nails. All four nail sprites are created here hidden and are shown
// as the loose nail reaches them.
constexpr std::array<Vec2, PlaygroundCleanView::kNails> kNailPlaces = {
    {{522, 493}, {587, 493}, {581, 389}, {628, 389}}};
// Where the hammer's anchor rests for the nail of the same index, about 180 to the right of it and
// 41 to 43 higher in y: nail {522, 493} pairs with {702, 536}. If a nail's place changes, its
// entry here has to move with it.
constexpr std::array<Vec2, PlaygroundCleanView::kNails> kHammeringPlaces = {
    {{702, 536}, {767, 534}, {761, 431}, {809, 430}}};
// Both arrays take their size from kNails, so raising that count would silently leave default
// places at the end. The assert stops the build instead; blow() also names the four nails one by
// one.
static_assert(kNailPlaces.size() == 4 && kHammeringPlaces.size() == 4);
// The second place is where a nail dropped short of its target is left, 17 higher than where the
// nail first slides in.
constexpr Vec2 kLooseNailAt{583, 143}, kLooseNailMissed{584, 160};
constexpr Vec2 kHammerButtonAt{540, 171}, kColourBoxAt{540, 171}, kBrushAt{500, 171}, kPaintGoneTo{500, 400};
constexpr Vec2 kSparkInHammer{20, 10};
constexpr float kHammerScale = 0.5f;
// The bottom right corner is the pivot, so the hammer turns about that corner and its position
// gives the corner, not the centre.
constexpr Vec2 kHammerAnchor{1, 0};
// Node tags used as state: the first marks nail 0 once the hammer has been set down, the second
// marks the hammer as ready for blows.
constexpr int kNailStarted = 10, kHammerOnNail = 20;
constexpr eng::Size kCrackSpot{10, 10};
constexpr float kNailAboveFingerAtPick = 60, kNailAboveFinger = 50, kHammerAboveFinger = 50;

// These two belong together: a nail starts at stage 1 and three blows take it through 2 and 3 to
// 4, the last picture.
constexpr int kLastStage = 4, kBlowsPerNail = 3;
// The order of these times matters. The tap lands at 0.5 s, the current nail advances at 0.8 s and
// the hammer moves at 1 s. Advancing before the tap would put the last picture on the wrong nail;
// advancing after the move would let a quick tap count for the old one.
constexpr float kSparkAfter = 0.45f, kSparkBlink = 0.2f, kSwing = 0.5f, kSwingAngle = 90, kBlowDrop = 15,
                kHammerTapAfter = 0.5f, kNextNailMove = 1, kNextNailAfter = 0.8f, kAfterHammering = 1;

constexpr RubOut::Numbers kPaintNumbers = {.step = 2, .threshold = 40, .hitFromCentre = {40, 40}};
constexpr SoundWindow::Numbers kPaintClip = {"sponge rub.mp3", 1.29f};

constexpr float kOpen = 0.5f, kClose = 0.5f, kShadowAfter = 1.5f, kCloseAfter = 1.2f, kHintAfterOpen = 0.5f,
                kMoveIn = 1, kBurstDelay = 0.5f, kStarsDelay = 0.5f;
constexpr float kShadowPulse = 0.95f, kShadowPulseHalf = 0.5f;
constexpr int kShadowArmed = 50;
constexpr Vec2 kNailHintFrom{584, 160}, kHintTo{587, 400}, kHammerHintFrom{435, 180};
constexpr float kHintDelay = 1.5f, kHintScale = 0.5f;
constexpr int kHintRotation = -25;

/// Off screen: one window width to the right of a design place.
Vec2 aWindowRightOf(Vec2 design) {
    return ViewScales::current().scaled(design) + Vec2(eng::Director::getInstance()->getWinSize().width, 0);
}

}  // namespace

// Builds the whole popup at once. The tools of later steps wait one window width to the right, and
// that distance, more than any flag, keeps them out of reach until their step slides them in.
void PlaygroundCleanView::createBench() {
    const ViewScales s = ViewScales::current();
    m_benchLayer = addPopupLayer(kBenchZ);
    eng::Node* l = m_benchLayer;
    createSprite(l, "UP_PGV_Popup.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(l, "UP_PGV_Bench.png", s.scaled(kBenchAt), s.sx, s.sy, 0);
    m_crack = createSprite(l, "UP_PGV_CrackBench.png", s.scaled(kCrackAt), s.sx, s.sy, 0);
    m_plankOutline = createSprite(l, "UP_PGV_WoodShadow.png", s.scaled(kPlankOutlineAt), s.sx, s.sy, 0);
    m_plank = createSprite(l, "UP_PGV_WoodSet.png", s.scaled(kPlankHome), s.sx, s.sy, 0);
    for (size_t k = 0; k < m_nails.size(); ++k) {
        m_nails[k] = createSprite(l, "Up_PGV_Nail1.png", s.scaled(kNailPlaces[k]), s.sx, s.sy, 0);
        m_nails[k]->setVisible(false);
    }
    m_looseNail = createSprite(l, "Up_PGV_Nail1.png", aWindowRightOf(kLooseNailAt), s.sx, s.sy, 0);
    m_hammerButton =
        createSprite(l, "UP_PGV_HammerButton.png", aWindowRightOf(kHammerButtonAt), s.sx, s.sy, 0);
    m_hammer = createSprite(l, "UP_PGV_HammerUse.png", aWindowRightOf(kHammerButtonAt), kHammerScale * s.sx,
                            kHammerScale * s.sy, 0);
    m_hammer->setAnchorPoint(kHammerAnchor);
    // A child of the hammer, so it follows the hammer's moves and turns; its place is in the
    // hammer's own space and needs no view scale.
    m_spark = createSprite(m_hammer, "UP_PGV_NailSpark.png", kSparkInHammer, 1, 1, -1);
    m_spark->setVisible(false);
    m_fittedPlank = createSprite(l, "UP_PGV_SetOnWood.png", s.scaled(kFittedPlankAt), s.sx, s.sy, 0);
    m_fittedPlank->setVisible(false);
    m_colourBox = createSprite(l, "UP_PGV_ColorBox.png", aWindowRightOf(kColourBoxAt), s.sx, s.sy, 0);
    m_brush = createSprite(l, "UP_PGV_ColorBrush.png", aWindowRightOf(kBrushAt), s.sx, s.sy, 0);
    m_brushInUse = createSprite(l, "UP_PGV_ColorBrushMove.png", aWindowRightOf(kBrushAt), s.sx, s.sy, 0);
    m_brushInUse->setVisible(false);

    m_crackSpot.add(kCrackAt, kCrackSpot);
    m_paint = RubOut(kPaintNumbers);
    // Painting works by rubbing this sprite out. It is the sole target of m_paint, and paintDone()
    // ends by making it fully transparent, so the bench picture beneath is what remains.
    m_paint.add(m_fittedPlank);
    // The handlers reach m_paintSound through this when a rub happens, so it can be assigned after
    // them.
    m_paint.setHandlers(
        {.rubbed = [this](int) { m_paintSound.play(); }, .finished = [this] { paintDone(); }});
    m_paintSound = SoundWindow(this, kPaintClip);
}

// Goes through world space because the layer has its own scale. The sprites' bounding boxes are in
// the layer's space, so a touch must be converted before it is tested against them.
eng::Vec2 PlaygroundCleanView::inBench(Vec2 p) const {
    return m_benchLayer->convertToNodeSpace(convertToWorldSpace(p));
}

void PlaygroundCleanView::openBenchPopup() {
    const ViewScales s = ViewScales::current();
    m_mode = Mode::BenchPlank;
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    m_hand->HideHand();
    // Waits as long as the popup takes to open, so the hint comes when the layer has reached its
    // full size.
    scheduleOnce([this](float) { setIndication(); }, kHintAfterOpen, "setIndication");
    m_benchPopupOpen = true;
    m_benchLayer->runAction(eng::ScaleTo::create(kOpen, s.sx, s.sy));
}

void PlaygroundCleanView::closeBenchPopup() {
    const ViewScales s = ViewScales::current();
    m_benchPopupOpen = false;
    eng::AudioEngine::getInstance()->playEffect("Panel Exit.mp3");
    eng::Sprite* shadow = m_shadow;
    // The layer goes on running its actions at scale 0, so the shadow is armed 2 s after the close
    // begins: 0.5 s of shrinking and 1.5 s of delay.
    m_benchLayer->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kClose, 0), eng::DelayTime::create(kShadowAfter),
         eng::CallFunc::create([shadow, s] {
             shadow->setTag(kShadowArmed);
             // One pulse takes a second: half a second down to 0.95 of the view scale and half a
             // second back.
             shadow->runAction(eng::RepeatForever::create(eng::Sequence::create(
                 {eng::ScaleTo::create(kShadowPulseHalf, kShadowPulse * s.sx, kShadowPulse * s.sy),
                  eng::ScaleTo::create(kShadowPulseHalf, s.sx, s.sy)})));
         })}));
}

// --- touches, in the bench layer's space ------------------------------------------------------

void PlaygroundCleanView::benchTouchBegan(Vec2 p) {
    if (!m_plankLaid && m_plank->getBoundingBox().containsPoint(p)) {
        Tap_Sound();
        m_plank->setPosition(p);
        m_dragging = true;
        m_mode = Mode::BenchPlank;
        m_hand->HideHand();
        return;
    }
    if (m_plankLaid && m_looseNail->getBoundingBox().containsPoint(p)) {
        Tap_Sound();
        m_dragging = true;
        m_mode = Mode::BenchNails;
        m_looseNail->stopAllActions();  // taken while it still slides in
        m_looseNail->setPosition(p + Vec2(0, kNailAboveFingerAtPick));
        m_hand->HideHand();
        return;
    }
    // The button is hidden while the hammer is carried, and a hidden sprite still has a bounding
    // box, hence the visibility test.
    if (m_hammerButton->isVisible() && m_hammerButton->getBoundingBox().containsPoint(p)) {
        Tap_Sound();
        m_dragging = true;
        m_hammerButton->setVisible(false);
        m_hammer->setVisible(true);
        m_hammer->setPosition(p);
        m_hand->HideHand();
        m_mode = Mode::BenchHammer;
        return;
    }
    // A blow needs a hammer at rest. The 0.5 s swing blocks further taps, and after a nail's third
    // blow the 1 s wait for the next place does too, so taps in that gap are not counted.
    if (m_hammer->getTag() == kHammerOnNail && m_hammer->getNumberOfRunningActions() == 0 &&
        m_hammer->isVisible() && m_hammer->getBoundingBox().containsPoint(p)) {
        blow();
        return;
    }
    // There is no test of the step here: the brush stays off screen until the last nail has been
    // hammered.
    if (m_brush->getBoundingBox().containsPoint(p)) {
        Tap_Sound();
        m_dragging = true;
        m_brush->setVisible(false);
        m_mode = Mode::BenchBrush;
        m_brushInUse->setVisible(true);
        m_brushInUse->setPosition(p);
    }
}

void PlaygroundCleanView::benchTouchMoved(Vec2 p) {
    switch (m_mode) {
        case Mode::BenchPlank:
            m_plank->setPosition(p);
            // A negative result means the crack has not been reached; the plank is laid during the
            // move, without waiting for the finger to lift.
            if (m_crackSpot.apply(m_plank->getBoundingBox()) >= 0) plankLaid();
            return;
        case Mode::BenchNails:
            m_looseNail->setPosition(p + Vec2(0, kNailAboveFinger));
            for (size_t k = 0; k < m_nails.size(); ++k) {
                // A visible nail is a filled place and is skipped. If the loose nail touches
                // several free places at once, the lowest index wins.
                if (m_nails[k]->isVisible() ||
                    !m_nails[k]->getBoundingBox().intersectsRect(m_looseNail->getBoundingBox()))
                    continue;
                nailPlaced(static_cast<int>(k));
                return;
            }
            return;
        case Mode::BenchHammer:
            m_hammer->setPosition(p + Vec2(0, kHammerAboveFinger));
            // The mode stays BenchHammer after the hammer is placed, so this tag is what prevents
            // a second placement, which would set the current nail back to the first.
            if (m_nails[0]->getTag() == kNailStarted) return;
            for (eng::Sprite* nail : m_nails)
                if (nail->getBoundingBox().intersectsRect(m_hammer->getBoundingBox())) {
                    hammerPlaced();
                    return;
                }
            return;
        case Mode::BenchBrush:
            m_brushInUse->setPosition(p);
            m_paint.rub(m_brushInUse->getBoundingBox());
            return;
        default:
            return;
    }
}

// Puts back a tool let go before it reached its goal. Successful drops are handled in
// benchTouchMoved().
void PlaygroundCleanView::benchTouchEnded() {
    const ViewScales s = ViewScales::current();
    switch (m_mode) {
        case Mode::BenchPlank:
            setIndication();
            m_plank->setPosition(s.scaled(kPlankHome));
            return;
        case Mode::BenchNails:
            m_looseNail->setPosition(s.scaled(kLooseNailMissed));
            return;
        case Mode::BenchHammer:
            m_hammer->setVisible(false);
            m_hammerButton->setVisible(true);
            return;
        case Mode::BenchBrush:
            m_brushInUse->setVisible(false);
            m_brush->setVisible(true);
            m_brush->setPosition(s.scaled(kBrushAt));
            return;
        default:
            return;
    }
}

// --- the steps -------------------------------------------------------------------------------

void PlaygroundCleanView::plankLaid() {
    const ViewScales s = ViewScales::current();
    m_plankLaid = true;
    m_dragging = false;
    eng::AudioEngine::getInstance()->playEffect("cooking drop.mp3");
    m_plank->setPosition(s.scaled(kPlankLaidAt));
    m_panel->Particle1(windowCentre(), kBurstDelay, false, how_many_coin);
    m_panel->Show_Panal();
    m_looseNail->runAction(eng::MoveTo::create(kMoveIn, s.scaled(kLooseNailAt)));
    m_hand->OneWayMove(s.scaled(kNailHintFrom), s.scaled(kHintTo), kHintRotation, kHintDelay, kHintScale, -1);
}

void PlaygroundCleanView::nailPlaced(int nail) {
    const ViewScales s = ViewScales::current();
    m_dragging = false;
    m_nails[static_cast<size_t>(nail)]->setVisible(true);
    // The places can be filled in any order, so the step ends on this count and not on an index.
    ++m_nailsPlaced;
    eng::AudioEngine::getInstance()->playEffect("cooking drop.mp3");
    m_panel->Show_Panal();
    if (m_nailsPlaced < kNails) {
        // One loose sprite stands for all four nails: it goes back to its start to be dragged
        // again, and leaves the screen after the fourth.
        m_looseNail->setPosition(s.scaled(kLooseNailAt));
        return;
    }
    m_panel->Particle1(windowCentre(), kBurstDelay, false, how_many_coin);
    m_looseNail->setPosition(aWindowRightOf(kLooseNailAt));
    m_hammerButton->runAction(eng::MoveTo::create(kMoveIn, s.scaled(kHammerButtonAt)));
    m_hand->OneWayMove(s.scaled(kHammerHintFrom), s.scaled(kHintTo), kHintRotation, kHintDelay, kHintScale,
                       -1);
}

void PlaygroundCleanView::hammerPlaced() {
    // Whichever nail it touches, the hammering starts at the first.
    m_currentNail = 1;
    m_nails[0]->setTag(kNailStarted);
    m_dragging = false;
    m_hammer->setPosition(ViewScales::current().scaled(kHammeringPlaces[0]));
    m_hammer->setTag(kHammerOnNail);
    m_panel->Show_Panal();
}

void PlaygroundCleanView::blow() {
    const ViewScales s = ViewScales::current();
    Tap_Sound();
    // m_currentNail counts from 1, the arrays from 0. The reference makes the increment below
    // change the stored stage, which the delayed callback reads later.
    int& stage = m_nailStages[static_cast<size_t>(m_currentNail - 1)];
    ++stage;
    if (stage > kLastStage) return;
    ++m_blows;
    m_spark->runAction(
        eng::Sequence::create({eng::DelayTime::create(kSparkAfter), eng::Blink::create(kSparkBlink, 1)}));
    // The hammer takes 0.5 s to turn to 90 degrees and snaps back in no time, at the moment the
    // tap sounds; the spark starts 0.05 s earlier.
    m_hammer->runAction(
        eng::Sequence::create({eng::RotateTo::create(kSwing, kSwingAngle), eng::RotateTo::create(0, 0)}));
    // The hammer sinks with the nail, 45 design units over three blows. The move to the next nail
    // sets an absolute place, so the drops do not add up from nail to nail.
    m_hammer->setPositionY(m_hammer->getPositionY() - kBlowDrop * s.sy);
    // The nail that is current when the blow lands takes its stage's picture.
    m_nails[static_cast<size_t>(m_currentNail - 1)]->runAction(
        eng::Sequence::create({eng::DelayTime::create(kHammerTapAfter), eng::CallFunc::create([this] {
                                   eng::AudioEngine::getInstance()->playEffect("HammerTap.mp3");
                                   const size_t k = static_cast<size_t>(m_currentNail - 1);
                                   m_nails[k]->setTexture(numberedName("Up_PGV_Nail%d.png", m_nailStages[k]));
                               })}));
    if (m_blows < kBlowsPerNail) return;
    m_blows = 0;
    ++m_nailsHammered;
    // Also counts from 1: after the first nail it is 2 and picks kHammeringPlaces[1]. After the
    // fourth it is 5, past the table, so it is read only while nails remain.
    ++m_hammerPositionIndex;
    if (m_nailsHammered < kNails) {
        m_hammer->runAction(
            eng::Sequence::create({eng::DelayTime::create(kNextNailMove),
                                   eng::Place::create(s.scaled(
                                       kHammeringPlaces[static_cast<size_t>(m_hammerPositionIndex - 1)]))}));
        after(kNextNailAfter, [this] { ++m_currentNail; });
        return;
    }
    // The fitted plank appears after the same 1 s delay that hides the nails, the old plank and
    // the hammer, so they change over together, once the last 0.5 s swing has finished.
    m_fittedPlank->runAction(
        eng::Sequence::create({eng::DelayTime::create(kAfterHammering), eng::Show::create()}));
    m_crack->setVisible(false);
    m_plankOutline->setVisible(false);
    for (eng::Sprite* gone : {m_nails[0], m_nails[1], m_nails[2], m_nails[3], m_plank, m_hammer})
        gone->runAction(
            eng::Sequence::create({eng::DelayTime::create(kAfterHammering), eng::Hide::create()}));
    m_colourBox->runAction(eng::MoveTo::create(kMoveIn, s.scaled(kColourBoxAt)));
    m_brush->runAction(eng::MoveTo::create(kMoveIn, s.scaled(kBrushAt)));
    m_hand->Particle(windowCentre(), kStarsDelay, false);  // no coins for the hammering
}

void PlaygroundCleanView::paintDone() {
    appriciation();
    m_panel->Show_Panal();
    m_brushInUse->setVisible(false);
    m_fittedPlank->setOpacity(0);
    m_dragging = false;
    m_paintSound.cutKeepingWindow();
    m_panel->Particle1(windowCentre(), kBurstDelay, false, how_many_coin);
    m_brush->runAction(eng::MoveTo::create(kMoveIn, aWindowRightOf(kPaintGoneTo)));
    m_colourBox->runAction(eng::MoveTo::create(kMoveIn, aWindowRightOf(kPaintGoneTo)));
    // The close waits 1.2 s, a little longer than the 1 s the colour box takes to slide out.
    scheduleOnce([this](float) { closeBenchPopup(); }, kCloseAfter, "closeBenchPopup");
}
