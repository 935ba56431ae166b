// The car wash's two popups, layers of the scene shrunk to nothing until they open: the bike's
// torn seat, stitched six times with a needle before the panel comes, and the van's broken
// window, mended from a tray of four glass pieces after the polish.
#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "scenes/playground/CarWashTables.h"
#include "scenes/playground/CarWash_View.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

using namespace carwash;

namespace {

constexpr Vec2 kSeatAt{507, 372}, kStitchAt{511, 425}, kNeedleButtonAt{898, 195};
constexpr float kNeedleHeld = -45;
// The needle's places for stitches 1 to 7: x scaled, y scaled and then raised by 180 raw.
constexpr float kStitchX = 699, kStitchRaise = 180;
// The raise is added after scaling, so it keeps its size at any screen scale: with sy 1 the first
// point is at y 397 and the last at 352, with sy 2 they are at 614 and 524.
constexpr std::array<float, 7> kStitchY = {217, 210, 203, 196, 182, 180, 172};
constexpr eng::Size kStitchSquare{150, 150};  // raw, from the needle and from the stitch picture
constexpr NeedleStitch::Numbers kStitchNumbers = {.picture = "UP_Crw_SticthAnim%d.png",
                                                  .buttonWaitsAtNextPoint = true};
// Tag put on the needle button when the seat popup closes; openSeat reads it there and refuses to
// open the seat again.
constexpr int kSeatDone = 10;
constexpr float kPopupOpen = 0.5f, kPopupClose = 0.5f;
// Both kCloseAfter and kNeedleAwayAfter count from the last stitch, so the needle is swapped for
// its button 0.4 s before the popup starts to close. kPanelAfterClose counts from the start of
// closing, which leaves 1 s between the popup being gone and the panel coming in.
constexpr float kCloseAfter = 1.2f, kNeedleAwayAfter = 0.8f, kSeatBurstDelay = 1, kPanelAfterClose = 1.5f;
constexpr float kHintDelay = 0.4f, kHintScale = 0.5f;

constexpr Vec2 kGlassFrameAt{432, 389}, kGlassTrayAt{930, 392};
constexpr std::array<Vec2, CarWash_View::kGlassPieces> kGlassPlaces = {
    {{566, 216}, {630, 499}, {422, 543}, {225, 572}}};
// Slots 1 and 4 share one place: the tray shows three pieces, and the fourth lies where the first
// one was.
constexpr std::array<Vec2, CarWash_View::kGlassPieces> kGlassSlots = {
    {{930, 552}, {933, 370}, {925, 211}, {930, 552}}};
static_assert(kGlassPlaces.size() == 4 && kGlassSlots.size() == 4, "four glass pieces");
// A zero-based index, so 3 means the fourth piece added.
constexpr int kGlassWaiting = 3;  // piece 4 waits in reserve
constexpr SnapFit::Numbers kGlassNumbers = {.carryOffset = {0, 60},
                                            .carryScaled = false,
                                            .fit = SnapFit::Fit::CentreSquares,
                                            .putAtFinger = true,
                                            .doneTag = 10,
                                            .square = 25,
                                            .outlineSquare = 25,
                                            .pieceHidesWhileCarried = true};
// After the last piece the popup waits 1 s and shrinks for 0.5 s, so the level ends at 2 s, half a
// second after the popup has gone.
constexpr float kPopIn = 0.5f, kGlassBurstDelay = 0.5f, kGlassCloseWait = 1, kLevelAfterGlass = 2;

// The returned pointer is the caller's local one, so the layer must be added to the scene before
// that pointer goes out of scope; the members keep just a raw pointer to it.
eng::Ptr<eng::Layer> shrunkPopup() {
    auto layer = eng::Layer::create();
    layer->setScale(0);
    return layer;
}

}  // namespace

// --- the seat ----------------------------------------------------------------------------------

void CarWash_View::createSticth() {
    // The stitch picture has to exist before the needle parts are made, since makeParts takes it
    // and the hit test below reads its position. The popup is built once at scale 0 and grown
    // later by OpenLayerSticth.
    const ViewScales s = ViewScales::current();
    auto layer = shrunkPopup();
    addChild(layer, kPopupZ);
    m_stitchPopup = layer.get();
    eng::Node* l = m_stitchPopup;
    createSprite(l, "UP_PGV_Popup.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(l, "UP_Crw_Scooterseat.png", s.scaled(kSeatAt), s.sx, s.sy, 0);
    m_stitchImage = createSprite(l, "UP_Crw_SticthAnim0.png", s.scaled(kStitchAt), s.sx, s.sy, 0);
    NeedleStitch::Parts parts = NeedleStitch::makeParts(l, kNeedleButtonAt, m_stitchImage, kNeedleHeld);
    // Seven points are pushed for six stitches, all on one x, so the needle still has a place to
    // stand after the sixth.
    for (float y : kStitchY) parts.points.push_back({kStitchX * s.sx, y * s.sy + kStitchRaise});
    m_stitch = NeedleStitch(
        kStitchNumbers, std::move(parts),
        {.hits =
             [this](const eng::Node* n) {
                 // Both squares have the same size and start at the sprites' positions, so they
                 // overlap when the two positions differ by less than 150 on each axis: 140 right
                 // and 140 up is a hit, 160 right is not.
                 const Vec2 a = n->getPosition(), b = m_stitchImage->getPosition();
                 return eng::Rect(a.x, a.y, kStitchSquare.width, kStitchSquare.height)
                     .intersectsRect(eng::Rect(b.x, b.y, kStitchSquare.width, kStitchSquare.height));
             },
         .pauseInput = [this](float seconds) { pauseTouchesFor(seconds); },
         .stitched =
             [this](int count) {
                 // Praise comes at stitches 2 and 4; the one for the finished seat is given by
                 // CloseSticth.
                 m_panel->Show_Panal();
                 if (count == 2 || count == 4) appriciation();
             },
         .pulled = [this](int) { m_hand->HideHand(); },
         .done =
             [this] {
                 // Dragging ends at once, while the two delayed steps run in order of their
                 // delays, not of their lines: the needle goes at 0.8 s, the popup closes at 1.2
                 // s.
                 m_isDragging = false;
                 after(kCloseAfter, [this] { CloseSticth(); });
                 after(kNeedleAwayAfter, [this] {
                     m_stitch.needle()->setVisible(false);
                     m_stitch.button()->setVisible(true);
                 });
             }});
}

// Returns true when the tap opened the popup. Three things must hold: the seat is not done yet,
// the tear is still shown, and the tap falls in its box. Hiding the tear below makes a second tap
// fail while the popup is open.
bool CarWash_View::openSeat(Vec2 p) {
    if (m_stitch.button()->getTag() == kSeatDone || !m_seatTear->isVisible() ||
        !m_seatTear->getBoundingBox().containsPoint(p))
        return false;
    m_seatTear->setVisible(false);
    m_hand->HideHand();
    m_hand->OneWayMove(m_stitch.button()->getPosition(), m_stitchImage->getPosition(), 0, kHintDelay,
                       kHintScale, -1);
    OpenLayerSticth();
    return true;
}

void CarWash_View::OpenLayerSticth() {
    const ViewScales s = ViewScales::current();
    // The flag goes up before the growing starts, so the popup counts as open during the whole
    // half second of its animation.
    m_isStitchOpen = true;
    BridgeClass::admobFullAd();
    m_stitchPopup->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopupOpen, s.sx, s.sy)));
}

// A refused take returns false before any state changes, so the caller can offer the same touch to
// something else.
bool CarWash_View::takeNeedle(Vec2 p) {
    if (!m_stitch.take(p)) return false;
    Tap_Sound();
    m_isDragging = true;
    m_whichTool = kNeedle;
    m_hand->HideHand();
    return true;
}

void CarWash_View::putNeedleBack() {
    m_stitch.putBack();
    m_isDragging = false;
    m_hand->HideHand();
}

// Run by the timer that the last stitch starts. The tear is hidden by now, but its position still
// serves as the place of the coin burst.
void CarWash_View::CloseSticth() {
    appriciation();
    m_hand->HideHand();
    m_isStitchOpen = false;
    m_stitchPopup->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(kPopupClose, 0)));
    m_panel->Particle1(m_seatTear->getPosition(), kSeatBurstDelay, false, how_many_coin);
    m_stitch.button()->setTag(kSeatDone);
    after(kPanelAfterClose, [this] { PanelIn(); });
}

// --- the glass ---------------------------------------------------------------------------------

void CarWash_View::createPopupGlass() {
    // Index k ties everything together: piece k, its place in the frame and the number k + 1 in
    // both picture names. Keep both loops in the same order, or a piece would fit in another's
    // place.
    const ViewScales s = ViewScales::current();
    auto layer = shrunkPopup();
    addChild(layer, kPopupZ);
    m_glassPopup = layer.get();
    eng::Node* l = m_glassPopup;
    createSprite(l, "Tv_BlackBG.png", windowCentre(), 2 * s.sx, 2 * s.sy, 0);
    createSprite(l, "UP_CwvPopupGlass.png", s.scaled(kGlassFrameAt), s.sx, s.sy, 0);
    createSprite(l, "UP_PGV_PopPanel.png", s.scaled(kGlassTrayAt), s.sx, s.sy, 0);
    for (size_t k = 0; k < kGlassPlaces.size(); ++k) {
        m_glassPlaces[k] =
            createSprite(l, numberedName("UP_CWv_PuzzleUsePart%d.png", static_cast<int>(k) + 1),
                         s.scaled(kGlassPlaces[k]), s.sx, s.sy, 0);
        // The place is the mended look of the piece, kept hidden until fitGlass pops it in.
        m_glassPlaces[k]->setVisible(false);
    }
    // A fresh SnapFit comes before the adding, so its indices start at 0 and match m_glassPlaces.
    m_glass = SnapFit(kGlassNumbers);
    for (size_t k = 0; k < kGlassSlots.size(); ++k) {
        eng::Sprite* piece =
            createSprite(l, numberedName("UP_CWv_PuzzlePanlePart%d.png", static_cast<int>(k) + 1),
                         s.scaled(kGlassSlots[k]), s.sx, s.sy, 0);
        m_glass.add(piece, m_glassPlaces[k]);
    }
    m_glass.setWaiting(kGlassWaiting);
    // The tray piece hides while it is carried and this sprite stands in for it. Its first picture
    // does not matter much, as takeGlass sets a new one at each pick.
    m_glassStandIn = createSprite(l, "UP_CWv_PuzzlePanlePart1.png", kParkedPosition, s.sx, s.sy, 0);
    m_glassStandIn->setVisible(false);
    m_glass.setStandIn(m_glassStandIn);
}

// Visibility is not tested here, so it is the lowered opacity that keeps a later tap on the same
// spot from opening the popup again.
bool CarWash_View::openGlass(Vec2 p) {
    // The polish makes the window fully opaque; once tapped it is never quite so again.
    if (m_brokenWindow->getOpacity() != 255 || !m_brokenWindow->getBoundingBox().containsPoint(p))
        return false;
    const ViewScales s = ViewScales::current();
    m_brokenWindow->setOpacity(253);
    Tap_Sound();
    m_isGlassOpen = true;
    m_hand->HideHand();
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    m_brokenWindow->setVisible(false);
    m_glassPopup->runAction(eng::ScaleTo::create(kPopupOpen, s.sx, s.sy));
    return true;
}

bool CarWash_View::takeGlass(Vec2 p) {
    // Scale 0 means the popup has not begun to grow or has shrunk away; without this test its
    // pieces could be picked while unseen.
    if (m_glassPopup->getScaleX() == 0) return false;
    const int i = m_glass.pick(p);
    if (i < 0) return false;
    Tap_Sound();
    m_glassStandIn->setTexture(numberedName("UP_CWv_PuzzleUsePart%d.png", i + 1));
    return true;
}

void CarWash_View::glassStep(Vec2 p) {
    // Carry first, so that the fit is judged at this move's finger and not at the previous one.
    m_glass.carry(p);
    if (m_glass.fits()) fitGlass();
}

void CarWash_View::fitGlass() {
    const ViewScales s = ViewScales::current();
    // The fitted piece leaves the tray and the place sprite with the same index grows from 0 in
    // its stead. The tray is refilled when that growth ends, half a second later.
    const int i = m_glass.place();
    eng::Node* piece = m_glass.piece(i);
    piece->setVisible(false);
    piece->setScale(0);
    eng::AudioEngine::getInstance()->playEffect("Put Sound.mp3");
    eng::Sprite* place = m_glassPlaces[static_cast<size_t>(i)];
    place->setScale(0);
    place->setVisible(true);
    place->runAction(
        eng::Sequence::create({eng::EaseBackOut::create(eng::ScaleTo::create(kPopIn, s.sx, s.sy)),
                               eng::CallFunc::create([this] { setPanelItem(); })}));
    appriciation();
    m_panel->Particle1(place->getPosition(), kGlassBurstDelay, false, how_many_coin);
    // The first three pieces stop here. The fourth clears the open flag at once, though the popup
    // stays in view for another second so the whole window can be seen.
    if (m_glass.placedCount() < kGlassPieces) return;
    m_isGlassOpen = false;
    m_glassPopup->runAction(
        eng::Sequence::create({eng::DelayTime::create(kGlassCloseWait),
                               eng::EaseBackIn::create(eng::ScaleTo::create(kPopupClose, 0)),
                               eng::DelayTime::create(kGlassCloseWait)}));
    after(kLevelAfterGlass, [this] { levelComplete(); });
}

void CarWash_View::dropGlass() {
    m_glass.sendHome();
}

void CarWash_View::setPanelItem() {
    // A negative index means there was nothing to report; otherwise the log counts from 1, so
    // index 3 reads "Check 4".
    const int i = m_glass.refillTray(kPopIn);
    if (i >= 0) eng::logf("Check %d", i + 1);
}
