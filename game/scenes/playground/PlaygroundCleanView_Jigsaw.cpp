// The playground's object jigsaw: the pulsing shadow opens it; nine pieces, three at a time in the
// side panel's slots, are fitted into the missing object's outline; the ninth ends the level (the
// hub's per-frame poll opens the end-of-level menu while the popup shrinks away).
#include <array>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "scenes/playground/PlaygroundCleanView.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

constexpr int kJigsawZ = 30;
constexpr Vec2 kFrameAt{432, 389}, kPanelAt{930, 392}, kOutlineAt{439, 405};
// Entry k belongs to piece k and to picture k + 1 of both picture sets, so the order here must
// follow the picture numbers.
constexpr std::array<Vec2, PlaygroundCleanView::kJigsawPieces> kTargets = {{{394, 611},
                                                                            {324, 486},
                                                                            {571, 418},
                                                                            {341, 287},
                                                                            {162, 224},
                                                                            {232, 314},
                                                                            {204, 365},
                                                                            {487, 330},
                                                                            {686, 317}}};
// Piece k starts in slot k % 3: pieces 1, 4 and 7 share the upper slot, 2, 5 and 8 the middle one,
// 3, 6 and 9 the lower one.
constexpr std::array<Vec2, 3> kSlots = {{{930, 582}, {933, 400}, {925, 231}}};  // upper, middle, lower
static_assert(kTargets.size() == 9 && kSlots.size() == 3);
constexpr int kFirstWaiting = 3;  // pieces 4 to 9 wait for a freed slot
constexpr SnapFit::Numbers kJigsawNumbers = {.carryOffset = {0, 60},
                                             .carryScaled = false,
                                             .fit = SnapFit::Fit::CentreSquares,
                                             .putAtFinger = true,
                                             .doneTag = 10,
                                             .square = 25,
                                             .outlineSquare = 25,
                                             .pieceHidesWhileCarried = true};
// The shadow's tag is the latch of the popup: a tap opens it at 50 and leaves 100 behind, so a
// second tap is refused.
constexpr int kShadowArmed = 50, kShadowUsed = 100;
constexpr float kOpen = 0.5f, kGrow = 0.5f, kCloseAfter = 1, kClose = 0.5f;

}  // namespace

void PlaygroundCleanView::createPopupLayer() {
    const ViewScales s = ViewScales::current();
    m_jigsawLayer = addPopupLayer(kJigsawZ);
    eng::Node* l = m_jigsawLayer;
    createSprite(l, "UP_PGV_PopupBG.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(l, "UP_PGV_Popup.png", s.scaled(kFrameAt), s.sx, s.sy, 0);
    createSprite(l, "UP_PGV_PopPanel.png", s.scaled(kPanelAt), s.sx, s.sy, 0);
    createSprite(l, "UP_PGV_Shadow.png", s.scaled(kOutlineAt), s.sx, s.sy, 0);
    for (size_t k = 0; k < kTargets.size(); ++k) {
        m_targets[k] = createSprite(l, numberedName("UP_PGV_PuzzleItem%d.png", static_cast<int>(k) + 1),
                                    s.scaled(kTargets[k]), s.sx, s.sy, 0);
        m_targets[k]->setVisible(false);
    }
    m_jigsaw = SnapFit(kJigsawNumbers);
    // Pieces go in by target order, so the index from pick, the entry in m_targets and the picture
    // number less one stay in step.
    for (size_t k = 0; k < kTargets.size(); ++k)
        m_jigsaw.add(createSprite(l, numberedName("UP_PGV_PanelPopI%d.png", static_cast<int>(k) + 1),
                                  s.scaled(kSlots[k % kSlots.size()]), s.sx, s.sy, 0),
                     m_targets[k]);
    m_jigsaw.setWaiting(kFirstWaiting);
    eng::Sprite* standIn = createSprite(l, "UP_PGV_PanelPopI3.png", kParkedPosition, s.sx, s.sy, 0);
    standIn->setVisible(false);
    m_jigsaw.setStandIn(standIn);
}

// Goes from this view through world space into the popup's own space, which undoes the layer's
// position and scale before the finger is compared with the pieces.
eng::Vec2 PlaygroundCleanView::inJigsaw(Vec2 p) const {
    return m_jigsawLayer->convertToNodeSpace(convertToWorldSpace(p));
}

// Returns true when the tap was used up, and false when the shadow is not armed or the tap missed
// it, so the caller can try something else.
bool PlaygroundCleanView::openJigsaw(Vec2 p) {
    if (m_shadow->getTag() != kShadowArmed || !m_shadow->getBoundingBox().containsPoint(p)) return false;
    const ViewScales s = ViewScales::current();
    Tap_Sound();
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    m_shadow->setTag(kShadowUsed);
    m_shadow->setVisible(false);
    m_jigsawLayer->runAction(eng::ScaleTo::create(kOpen, s.sx, s.sy));
    return true;
}

void PlaygroundCleanView::jigsawPick(Vec2 p) {
    // Shut, the layer is shrunk to nothing and none of its pieces can be reached.
    if (m_jigsawLayer->getScaleX() == 0) return;
    const int i = m_jigsaw.pick(inJigsaw(p));
    if (i < 0) return;
    Tap_Sound();
    static_cast<eng::Sprite*>(m_jigsaw.standIn())->setTexture(numberedName("UP_PGV_PanelPopI%d.png", i + 1));
}

// The fit is tested on every move, so a piece lands while it is still being dragged, without
// waiting for the finger to lift. False means no piece is carried.
bool PlaygroundCleanView::jigsawTouchMoved(Vec2 p) {
    if (m_jigsaw.carried() < 0) return false;
    m_jigsaw.carry(inJigsaw(p));
    if (m_jigsaw.fits()) jigsawPiecePlaced();
    return true;
}

// A piece still carried at the lift has not met its target in any move, so it goes back to its
// place in the panel.
bool PlaygroundCleanView::jigsawTouchEnded() {
    if (m_jigsaw.carried() < 0) return false;
    m_jigsaw.sendHome();
    return true;
}

// Runs once for each piece that fits. landPiece is handed setPanelItem so that the slot this piece
// left can be filled from the waiting ones; the first eight pieces stop at the allPlaced test.
void PlaygroundCleanView::jigsawPiecePlaced() {
    landPiece(m_jigsaw, m_jigsawLayer, m_targets, [this] { setPanelItem(); });
    if (!m_jigsaw.allPlaced()) return;
    appriciation();
    // The flag goes up at once, while the popup still stands for 1 second and then takes 0.5 to
    // shrink. Back at scale 0, the layer is refused by jigsawPick.
    m_puzzleDone = true;
    m_jigsawLayer->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kCloseAfter), eng::EaseBackIn::create(eng::ScaleTo::create(kClose, 0))}));
}

void PlaygroundCleanView::setPanelItem() {
    m_jigsaw.refillTray(kGrow);
}
