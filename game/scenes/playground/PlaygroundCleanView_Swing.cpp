// The playground's swing popup: the frame tapped sets the seat, the two ropes are dragged into
// place in either order, the done zone calls a five-piece puzzle over the swing's outline, and the
// finished swing goes back into the playground, where the hand then points at the bench.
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

constexpr int kSwingZ = 99;
constexpr Vec2 kBackdropAt{432, 389}, kPanelAt{930, 392}, kFrameAt{421, 500}, kSeatAt{746, 285},
    kDoneZoneAt{746, 257}, kOutlineAt{411, 384};
// Both the starting places and the places a rope returns to when it is let go too early. Index 0
// is the first rope, index 1 the second, as in kAttachedY.
constexpr std::array<Vec2, 2> kRopeHomes = {{{654, 868}, {741, 749}}};
// Entry k is where piece k belongs on the outline, and entry k of kPanelPieces is where it waits
// in the panel, so the two tables must keep the same order.
constexpr std::array<Vec2, PlaygroundCleanView::kSwingPieces> kSlots = {
    {{428, 332}, {501, 273}, {438, 390}, {346, 424}, {433, 345}}};
constexpr std::array<Vec2, PlaygroundCleanView::kSwingPieces> kPanelPieces = {
    {{929, 621}, {931, 514}, {929, 385}, {928, 249}, {931, 154}}};
static_assert(kSlots.size() == 5 && kPanelPieces.size() == 5);
constexpr float kDoneZoneScale = 0.5f;
// One tag with three uses: on the frame it means tapped, on a rope it means in place, and on the
// done zone it means both ropes are in and a tap counts.
constexpr int kAttached = 20;

// The ropes hang from above: each is carried 260 above the finger, the first only while the finger
// is above 400 and onto the small spot under the frame's top, the second onto the seat.
constexpr float kRopeAboveFinger = 260, kFirstRopeFollowsAbove = 400;
constexpr Vec2 kFirstRopeSpot{651, 468};
constexpr eng::Size kFirstRopeSpotSize{2, 2};
// Heights only: a drag changes just a rope's y, so its x is still the one from kRopeHomes when it
// attaches.
constexpr std::array<float, 2> kAttachedY = {790, 480};
constexpr Vec2 kDoneZoneLive{740, 208}, kDoneBlinkAt{735, 208};
constexpr float kDoneZoneLiveScale = 3;  // raw

constexpr SnapFit::Numbers kPuzzleNumbers = {.carryOffset = {0, 60},
                                             .carryScaled = false,
                                             .fit = SnapFit::Fit::CentreSquares,
                                             .putAtFinger = true,
                                             .doneTag = 10,
                                             .square = 25,
                                             .outlineSquare = 25,
                                             .pieceHidesWhileCarried = true};
// kPieceGrowStep is multiplied by the piece's number, so the five pieces take 0.25, 0.5, 0.75, 1
// and 1.25 seconds to grow.
constexpr float kOpen = 0.5f, kClose = 0.5f, kOutlineGrow = 0.5f, kPieceGrowStep = 0.25f;
constexpr float kFrameBurstDelay = 0.2f, kBurstDelay = 0.5f, kCloseBurstDelay = 0.1f;
constexpr float kHidePuzzleAfter = 1, kCloseAfter = 1.5f, kBenchHintAfter = 1.5f;
constexpr Vec2 kFirstRopeHintFrom{657, 608}, kFirstRopeHintTo{651, 449};
constexpr Vec2 kSecondRopeHintFrom{741, 477}, kSecondRopeHintTo{745, 286};
constexpr Vec2 kBenchZoneAt{316, 149};
constexpr float kHintDelay = 1, kDoneBlinkDelay = 0.3f, kBenchBlinkDelay = 1.5f, kHintScale = 0.5f;
constexpr int kRopeHintRotation = -25;

}  // namespace

// Builds the whole popup in its starting state. The outline and the five pieces are made at scale
// 0 and grow when the done zone is tapped; the seat and the slots are hidden and show at their own
// steps.
void PlaygroundCleanView::createSwing() {
    const ViewScales s = ViewScales::current();
    m_swingLayer = addPopupLayer(kSwingZ);
    eng::Node* l = m_swingLayer;
    createSprite(l, "UP_PGV_Popup.png", s.scaled(kBackdropAt), s.sx, s.sy, 0);
    createSprite(l, "UP_PGV_PopPanel.png", s.scaled(kPanelAt), s.sx, s.sy, 0);
    m_swingFrame = createSprite(l, "UP_PGV_BrokeSwimng.png", s.scaled(kFrameAt), s.sx, s.sy, 0);
    for (size_t k = 0; k < m_ropes.size(); ++k)
        m_ropes[k] = createSprite(l, "UP_PGV_SwingRope.png", s.scaled(kRopeHomes[k]), s.sx, s.sy, 0);
    m_seat = createSprite(l, "UP_PGV_Patiyu.png", s.scaled(kSeatAt), s.sx, s.sy, 0);
    m_seat->setVisible(false);
    m_doneZone = createSprite(l, "CloseNormal.png", s.scaled(kDoneZoneAt), kDoneZoneScale * s.sx,
                              kDoneZoneScale * s.sy, 0);
    m_doneZone->setVisible(false);  // a touch area only
    m_swingOutline = createSprite(l, "UP_PGV_ShadowSwing.png", s.scaled(kOutlineAt), 0, 0, 0);
    m_swingPuzzle = SnapFit(kPuzzleNumbers);
    for (size_t k = 0; k < kSlots.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_swingSlots[k] =
            createSprite(l, numberedName("UP_MGV_SPuzzleUse%d.png", n), s.scaled(kSlots[k]), s.sx, s.sy, 0);
        m_swingSlots[k]->setVisible(false);
        eng::Sprite* piece =
            createSprite(l, numberedName("UP_MGV_SPuzzlePnl%d.png", n), s.scaled(kPanelPieces[k]), 0, 0, 0);
        // A piece and its slot go in as a pair, so the index SnapFit returns also fits
        // m_swingSlots and, plus one, the picture number.
        m_swingPuzzle.add(piece, m_swingSlots[k]);
    }
    eng::Sprite* standIn = createSprite(l, "UP_MGV_SPuzzleUse1.png", kParkedPosition, s.sx, s.sy, 0);
    standIn->setVisible(false);
    m_swingPuzzle.setStandIn(standIn);
    // The first rope has a fixed spot to reach, while the second is tested against the seat's own
    // box and needs no entry here.
    m_firstRopeSpot.add(kFirstRopeSpot, kFirstRopeSpotSize);
}

eng::Vec2 PlaygroundCleanView::inSwing(Vec2 p) const {
    return m_swingLayer->convertToNodeSpace(convertToWorldSpace(p));
}

// The popup takes over: the hand in the playground is hidden, the mode and the open flag are set,
// and the layer grows while these already hold.
void PlaygroundCleanView::openSwingPopup() {
    const ViewScales s = ViewScales::current();
    m_mode = Mode::SwingPopup;
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    m_hand->HideHand();
    setIndication();
    m_swingPopupOpen = true;
    m_swingLayer->runAction(eng::ScaleTo::create(kOpen, s.sx, s.sy));
}

// The point is compared directly with boxes of the popup's children, so it must already be in the
// popup's space; swingTouchMoved, by contrast, converts its point itself. The tests run in the
// order of play: frame, ropes, done zone, puzzle pieces. The first that matches uses up the touch.
void PlaygroundCleanView::swingTouchBegan(Vec2 p) {
    const ViewScales s = ViewScales::current();
    // The tag set below keeps this branch from running twice, so later touches on the frame fall
    // through to the ropes and the zone.
    if (m_swingFrame->getTag() != kAttached && m_swingFrame->getBoundingBox().containsPoint(p)) {
        m_frameTapped = true;
        m_hand->HideHand();
        Tap_Sound();
        m_swingFrame->setTag(kAttached);
        m_swingFrame->setTexture("UP_PGV_OrgnSwimng.png");
        m_seat->setVisible(true);
        m_panel->Particle1(windowCentre(), kFrameBurstDelay, false, how_many_coin);
        m_hand->OneWayMove(s.scaled(kFirstRopeHintFrom), s.scaled(kFirstRopeHintTo), kRopeHintRotation,
                           kHintDelay, kHintScale, -1);
        return;
    }
    for (size_t k = 0; k < m_ropes.size(); ++k) {
        eng::Sprite* rope = m_ropes[k];
        if (!m_frameTapped || rope->getTag() == kAttached || !rope->getBoundingBox().containsPoint(p))
            continue;
        // m_ropeDrag says that a rope is held and m_mode says which one. The mode keeps its value
        // after the lift, so it must not be read alone.
        m_ropeDrag = true;
        m_mode = k == 0 ? Mode::FirstRope : Mode::SecondRope;
        Tap_Sound();
        // The rope jumps at once to 260 above the finger, even for the first rope with the finger
        // under 400; that limit holds for moves alone.
        rope->setPositionY(p.y + kRopeAboveFinger);
        return;
    }
    if (m_doneZone->getTag() == kAttached && m_doneZone->getBoundingBox().containsPoint(p)) {
        // Parked and shrunk to nothing, the zone cannot take a second tap and start the puzzle
        // again.
        m_doneZone->setPosition(kParkedPosition);
        m_doneZone->setScale(0);
        m_hand->HideHand();
        m_swingOutline->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kOutlineGrow, 1)));
        ShowPuzzle();
        return;
    }
    const int piece = m_swingPuzzle.pick(p);
    if (piece < 0) return;
    Tap_Sound();
    static_cast<eng::Sprite*>(m_swingPuzzle.standIn())
        ->setTexture(numberedName("UP_MGV_SPuzzleUse%d.png", piece + 1));
}

// Handles one held thing per move: the second rope, the first rope, or a puzzle piece. Attaching a
// rope clears m_ropeDrag, so the following moves of the same finger no longer pull it.
bool PlaygroundCleanView::swingTouchMoved(Vec2 scenePoint) {
    const Vec2 p = inSwing(scenePoint);
    if (m_ropeDrag && m_mode == Mode::SecondRope) {
        m_ropes[1]->setPositionY(p.y + kRopeAboveFinger);
        if (m_ropes[1]->getBoundingBox().intersectsRect(m_seat->getBoundingBox())) ropeAttached(false);
        return true;
    }
    if (m_ropeDrag && m_mode == Mode::FirstRope) {
        // With the finger at 410 the rope stands at 670; at 400 or lower it stays where the last
        // move left it, though the spot is still tested.
        if (p.y > kFirstRopeFollowsAbove) m_ropes[0]->setPositionY(p.y + kRopeAboveFinger);
        if (m_firstRopeSpot.apply(m_ropes[0]->getBoundingBox()) >= 0) ropeAttached(true);
        return true;
    }
    if (m_swingPuzzle.carried() < 0) return false;
    m_swingPuzzle.carry(p);
    if (m_swingPuzzle.fits()) swingPiecePlaced();
    return true;
}

// Fixes the rope and decides what comes next. If the other rope is still loose, the hand shows the
// way for that one; if both are in, the done zone is armed.
void PlaygroundCleanView::ropeAttached(bool first) {
    const ViewScales s = ViewScales::current();
    eng::Sprite* rope = m_ropes[first ? 0 : 1];
    m_ropeDrag = false;
    m_hand->HideHand();
    rope->setTag(kAttached);
    rope->setPositionY(kAttachedY[first ? 0 : 1] * s.sy);
    appriciation();
    // The rope's position is in the popup's space, so it passes through world space into this
    // view's space before the burst is placed there.
    m_panel->Particle1(convertToNodeSpace(m_swingLayer->convertToWorldSpace(rope->getPosition())),
                       kBurstDelay, false, how_many_coin);
    const bool other = m_ropes[first ? 1 : 0]->getTag() == kAttached;
    // The zone is moved and enlarged when the second rope attaches, even if the first is still
    // loose. It does not react yet in that case, because swingTouchBegan also asks for the tag,
    // which is set below once both are in.
    if (!first) {
        m_doneZone->setScale(kDoneZoneLiveScale);
        m_doneZone->setPosition(s.scaled(kDoneZoneLive));
    }
    if (!other) {
        const Vec2 from = first ? kSecondRopeHintFrom : kFirstRopeHintFrom;
        const Vec2 to = first ? kSecondRopeHintTo : kFirstRopeHintTo;
        m_hand->OneWayMove(s.scaled(from), s.scaled(to), kRopeHintRotation, kHintDelay, kHintScale, -1);
        return;
    }
    m_doneZone->setTag(kAttached);
    // Only the second rope coming last shows where to tap.
    if (!first) m_hand->Blink(s.scaled(kDoneBlinkAt), 0, kDoneBlinkDelay, kHintScale, -1);
}

// All five pieces stand in the panel from the start, so landPiece gets no refill step here, unlike
// in the jigsaw.
void PlaygroundCleanView::swingPiecePlaced() {
    landPiece(m_swingPuzzle, m_swingLayer, m_swingSlots);
    if (!m_swingPuzzle.allPlaced()) return;
    appriciation();
    scheduleOnce([this](float) { HidePuzzle(); }, kHidePuzzleAfter, "HidePuzzle");
}

// A lift means the thing held has not reached its place: a piece goes home through SnapFit, a rope
// goes back to its entry in kRopeHomes. A rope that attached has already cleared m_ropeDrag and is
// left alone.
bool PlaygroundCleanView::swingTouchEnded() {
    if (m_swingPuzzle.carried() >= 0) {
        m_swingPuzzle.sendHome();
        return true;
    }
    if (!m_ropeDrag) return false;
    m_ropeDrag = false;
    const ViewScales s = ViewScales::current();
    if (m_mode == Mode::SecondRope) {
        setIndication();
        m_ropes[1]->setPosition(s.scaled(kRopeHomes[1]));
    } else {
        m_ropes[0]->setPosition(s.scaled(kRopeHomes[0]));
        setIndication();
    }
    return true;
}

// Clears the stage for the puzzle. Frame, ropes and seat are hidden, so just the outline and the
// growing pieces are left over the backdrop.
void PlaygroundCleanView::ShowPuzzle() {
    const ViewScales s = ViewScales::current();
    m_swingFrame->setVisible(false);
    for (eng::Sprite* rope : m_ropes) rope->setVisible(false);
    m_seat->setVisible(false);
    // The finished picture is put on while the frame is hidden, so HidePuzzle has only to show it
    // again.
    m_swingFrame->setTexture("UP_PGV_DoneFinalSwing.png");
    for (int i = 0; i < kSwingPieces; ++i)
        m_swingPuzzle.piece(i)->runAction(
            eng::ScaleTo::create(kPieceGrowStep * static_cast<float>(i + 1), s.sx, s.sy));
}

// Swaps the fitted pieces for the finished swing. The seat comes back with the frame, but the
// ropes stay hidden.
void PlaygroundCleanView::HidePuzzle() {
    m_swingOutline->setVisible(false);
    for (eng::Sprite* slot : m_swingSlots) slot->setVisible(false);
    m_seat->setVisible(true);
    m_swingFrame->setVisible(true);
    m_panel->Particle1(windowCentre(), kBurstDelay, false, how_many_coin);
    scheduleOnce([this](float) { closeSwingPopup(); }, kCloseAfter, "closeSwingPopup");
}

void PlaygroundCleanView::closeSwingPopup() {
    eng::AudioEngine::getInstance()->playEffect("Panel Exit.mp3");
    // The playground's swing changes before the shrink begins, so the repaired one is there when
    // the popup uncovers it.
    m_objects[2]->setTexture("UP_PGV_Object3_1.png");
    m_swingPopupOpen = false;
    eng::Sprite* swing = m_objects[2];
    // The hint and the burst hang on the layer's own action, so stopping the layer's actions
    // before the end would lose both.
    m_swingLayer->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kClose, 0), eng::DelayTime::create(kBenchHintAfter),
         eng::CallFunc::create([this, swing] {
             m_hand->Blink(ViewScales::current().scaled(kBenchZoneAt), 0, kBenchBlinkDelay, kHintScale, -1);
             m_panel->Particle1(swing->getPosition(), kCloseBurstDelay, false, how_many_coin);
         })}));
}
