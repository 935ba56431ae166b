/*
 * Supplies the fan step of the chain to the shared back repair: kLayout describes cover, screws
 * and glue tube, and kSpots what each glue spot sets moving. The base reports a met spot to
 * spotApplied, which tags a piece, starts the moves of a piece and of the tube, and asks
 * isFanGlueDone whether all pieces are tagged. When they are, isCableDone hands control back to
 * the base for the cover and screws, and the done button ends in leave. The sprite tags are this
 * class's record of progress, so they must not be used for anything else.
 */
#include "scenes/kitchen/FridgeFanRepairView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "scenes/kitchen/FridgeGasView.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_FridgeFan = nullptr;
Hand_Indication* hand_FridgeFan[FridgeBackRepair::kHintLayers + 1] = {};

namespace {

using eng::Vec2;

constexpr std::array<Vec2, FridgeFanRepairView::kPieces> kPiecePlaces = {
    {{595, 403}, {791, 337}, {731, 486}, {641, 302}}};
static_assert(kPiecePlaces.size() == 4);

// Spot k sends one piece to its place and the glue tube along its path; piece k marks spot k done.
struct SpotRow {
    Vec2 origin;  // of its 20 x 20 (raw) square, and where its arrow points
    int piece;    // the piece that moves (1 to 4)
    Vec2 pieceTo;
    Vec2 path1, path2;
};
// The moved piece and the marked one can differ. Row 1 moves piece 3 (index 2 in m_pieces) but
// tags index 1, and row 2 does the reverse. Each number from 1 to 4 must appear once in the piece
// column, or some piece would never move.
constexpr std::array<SpotRow, FridgeFanRepairView::kPieces> kSpots = {{
    {{597, 387}, 1, {600, 398}, {656, 315}, {682, 359}},
    {{709, 470}, 3, {731, 481}, {753, 408}, {818, 405}},
    {{761, 361}, 2, {784, 340}, {836, 326}, {825, 291}},
    {{671, 315}, 4, {645, 307}, {722, 276}, {757, 241}},
}};
static_assert(kSpots.size() == 4);
constexpr eng::Size kSpotSquare{20, 20};
constexpr int kGlued = 22;  // a piece's tag once its spot is done
// The wait equals the tube's two path legs, 0.5 + 1.0 = 1.5 s, so a piece starts moving just as
// the tube finishes and is in place at 2.0 s. Change these times together.
constexpr float kPieceWaits = 1.5f, kPieceMoves = 0.5f;
constexpr float kToPath1 = 0.5f, kToPath2 = 1.0f;
constexpr Vec2 kGlueBurst{716, 391};  // raw
constexpr float kGlueBurstDelay = 1.5f;

// seat repeats coverPlace, so the cover returns exactly where it began. Once it is seated the
// screws get z 1 and the cover z 0, which keeps the screws in front.
constexpr FridgeBackRepair::Layout kLayout = {
    .cover = "UP_FCV_FridgePart.png",
    .coverPlace = {707, 380},
    .screws = {{{476, 557}, {925, 558}, {476, 226}, {925, 226}}},
    .driverStops = {{{404, 627}, {852, 629}, {406, 296}, {850, 298}}},
    .seat = {707, 380},
    .liftedZ = 30,
    .seatedZ = 0,
    .droppedZ = 1,
    .screwsSeatedZ = 1,
    .driverLight = FridgeBackRepair::DriverLight::OnToolComeOnceSeated,
    .ownTool =
        {
            .icon = "UP_FCV_GlueUse.png",
            .iconPlace = {46, 62},
            .iconScale = 0.5f,
            .sprite = "UP_FCV_GlueUse.png",
            .gate = FridgeBackRepair::Gate::Button,
            .tipOffset = {-30, 60},
            .spriteOffset = {30, 30},
            .arrowDelay = 0.2f,
            .arrowScale = 0.4f,
        },
};

}  // namespace

eng::Ptr<eng::Scene> FridgeFanRepairView::createScene() {
    return sceneWith(new FridgeFanRepairView());
}

bool FridgeFanRepairView::init() {
    if (!SceneLayer::init()) return false;
    startRepair({&setting_FridgeFan, hand_FridgeFan, {215, 710}, {350, 710}});
    buildFan();
    buildRepair(kLayout);
    // Added in table order, because spotApplied uses the reported number as an index into both
    // kSpots and m_pieces.
    for (const SpotRow& spot : kSpots) m_spots.add(spot.origin, kSpotSquare);
    finishSetUp();
    return true;
}

void FridgeFanRepairView::buildFan() {
    ViewScales s = ViewScales::current();
    createSprite(this, "UP_FCV_BG.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_FCV_Door.png", s.scaled(312, 306), s.sx, s.sy, 0);
    createSprite(this, "UP_FBC_NewFridge.png", s.scaled(711, 356), s.sx, s.sy, 0);
    createSprite(this, "UP_FCV_Panel.png", s.scaled(706, 380), s.sx, s.sy, 0);
    createSprite(this, "UP_FCV_FanCenter.png", s.scaled(708, 379), s.sx, s.sy, 0);
    createSprite(this, "UP_FCV_FanBroken.png", s.scaled(706, 380), s.sx, s.sy, 0);
    std::vector<eng::Sprite*> pieces =
        createNumberedSprites(this, "UP_FCV_FanBrokePart%d.png", kPiecePlaces, s.sx, s.sy, 0);
    for (size_t i = 0; i < pieces.size(); ++i) m_pieces[i] = pieces[i];
}

void FridgeFanRepairView::spotApplied(int spot) {
    ViewScales s = ViewScales::current();
    const SpotRow& row = kSpots[static_cast<size_t>(spot)];
    m_pieces[static_cast<size_t>(spot)]->setTag(kGlued);
    m_pieces[static_cast<size_t>(row.piece - 1)]->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPieceWaits), eng::MoveTo::create(kPieceMoves, s.scaled(row.pieceTo))}));
    // The tube is parked before Tool_Come runs, so the buttons return only after the whole path,
    // 1.5 s after the spot was met.
    m_ownTool->runAction(eng::Sequence::create({eng::MoveTo::create(kToPath1, s.scaled(row.path1)),
                                                eng::MoveTo::create(kToPath2, s.scaled(row.path2)),
                                                eng::Place::create(kParkedPosition),
                                                eng::CallFunc::create([this] { Tool_Come(); })}));
    // Checked at once, while the moves are still running; tags, not positions, decide whether the
    // fan is done.
    isFanGlueDone();
}

void FridgeFanRepairView::isFanGlueDone() {
    for (eng::Sprite* piece : m_pieces)
        if (piece->getTag() != kGlued) return;
    lightOwnTool(false);
    // The last spot gets here before its piece has moved, so the burst is delayed by 1.5 s, the
    // length of the tube's path.
    m_panel->Particle1(kGlueBurst, kGlueBurstDelay, false, how_many_coin);
    isCableDone();
}

void FridgeFanRepairView::leave() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFadeUp::create(0.5f, FridgeGasView::createScene()));
}
