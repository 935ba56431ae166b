/*
 * Deals nine shuffled thumbs through a four-slot tray and reveals a hidden piece in the frame for
 * each thumb dropped on its place. Two numberings run side by side: m_pieces follows the picture,
 * while m_thumbs and the SnapFit indices follow the shuffled m_order; the tag, 100 plus the
 * picture index, links them. A touch picks a thumb and notes its slot in m_heldSlot, then drop
 * judges it, marks it placed and has check_position refill the tray from that slot. The last
 * placement starts two timers, one for the stars and one for ReplaceScene.
 */
#include "scenes/study/STD_Update_PuzzleView.h"

#include <algorithm>
#include <utility>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* STD_UPDATE_PUZZLESettig = nullptr;
Hand_Indication* Hand_STD_UPDATE = nullptr;

namespace {

using eng::Vec2;

constexpr const char* kTap = "tap button.mp3";
// May not exceed kMaxPieces, which sizes the arrays that the loops fill up to this count.
constexpr int kPieceCount = 9;
constexpr int kFirstTag = 100;
// Indexed by picture number less one, three to a row from the top row down, so the order has to
// match the numbering of the piece images.
constexpr std::array<Vec2, STD_Update_PuzzleView::kMaxPieces> kFramePlaces = {{{306, 438},
                                                                               {545, 467},
                                                                               {751, 442},
                                                                               {308, 320},
                                                                               {503, 312},
                                                                               {705, 321},
                                                                               {266, 204},
                                                                               {500, 170},
                                                                               {750, 204}}};
constexpr std::array<Vec2, STD_Update_PuzzleView::kTraySlots> kTrayPlaces = {
    {{257, 712}, {441, 712}, {587, 712}, {770, 712}}};
// To the right of the last slot at x 770, so new thumbs enter from that end of the tray.
constexpr Vec2 kSpawnPoint{870, 712};
static_assert(kFramePlaces.size() == 9 && kTrayPlaces.size() == 4);

constexpr SnapFit::Numbers kFitNumbers = {.carryOffset = {0, 100},
                                          .carryScaled = false,
                                          .fit = SnapFit::Fit::CentreSquares,
                                          .square = 60,
                                          .idleOnly = true,
                                          .shownOnly = true,
                                          .carriedZ = 20,
                                          .homeTime = 0.2f,
                                          .outlineSquare = 60,
                                          .squaresScaled = true};
constexpr int kThumbZ = 10;
constexpr float kFirstFillGap = 0.5f;
constexpr float kFirstFillScale = 0.95f;
constexpr float kRefillGap = 0.1f;
constexpr float kTrayMoveTime = 0.25f;
constexpr float kRock = 5, kRockTime = 0.2f;
// Both delays count from the last drop: the stars start at 1 s and have one more second before the
// scene pops.
constexpr float kCheckDoneAfter = 1;
constexpr float kPopAfter = 2;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

// About half of the occasions: bit 0 of a draw of the platform's generator.
bool coinFlip() {
    return (eng::arc4random() & 1u) == 1u;
}

}  // namespace

eng::Ptr<eng::Scene> STD_Update_PuzzleView::createScene() {
    auto* layer = new STD_Update_PuzzleView();
    // The count is 0 by default and init sizes its loops by it, so it is set before the layer is
    // handed on.
    layer->m_pieceCount = kPieceCount;
    return sceneWith(layer);
}

bool STD_Update_PuzzleView::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    how_open = 0;
    m_panel = addPanel(this, 100, {815, 600}, {950, 600});
    keepInGlobal(STD_UPDATE_PUZZLESettig, m_panel);
    m_hints = addHintLayer(200);
    keepInGlobal(Hand_STD_UPDATE, m_hints);
    buildPicture();
    // The tags are shuffled, and the places, slots and spawn point worked out, before buildThumbs,
    // which reads them all.
    for (int k = 0; k < m_pieceCount; ++k) m_order[static_cast<size_t>(k)] = kFirstTag + k;
    randomize(m_order.data(), m_pieceCount);
    Targate_PositionGet();
    buildThumbs();
    setScaleX(0.8f);
    finishPlaySceneSetUp();
    return true;
}

// Walks down from the end, swapping each element with one at or before it. With {100, 101, 102}
// and draws 4 and 3, 4 % 3 = 1 swaps the last two to {100, 102, 101}, then 3 % 2 = 1 swaps the
// middle one with itself. Stopping at i = 1 keeps the divisor above zero, and a count of 0 changes
// nothing.
void STD_Update_PuzzleView::randomize(int* values, int count) {
    for (int i = count; i >= 1; --i) {
        const uint32_t j = eng::arc4random() % static_cast<uint32_t>(i);
        std::swap(values[i - 1], values[j]);
    }
}

void STD_Update_PuzzleView::Targate_PositionGet() {
    ViewScales s = ViewScales::current();
    for (size_t j = 0; j < m_places.size(); ++j) m_places[j] = s.scaled(kFramePlaces[j]);
    for (size_t i = 0; i < m_slots.size(); ++i) m_slots[i] = s.scaled(kTrayPlaces[i]);
    m_spawn = s.scaled(kSpawnPoint);
}

// --- set-up ----------------------------------------------------------------------------------

void STD_Update_PuzzleView::buildPicture() {
    ViewScales s = ViewScales::current();
    const Vec2 frame = s.scaled(509, 319);
    createSprite(this, "STD_Update_PuzzleView_BG.png", windowCentre(), 1, 1, 0);
    createSprite(this, "STD_Update_PuzzleView_Poup.png", frame, 1, 1, 0);
    createSprite(this, "STD_Update_PuzzleView_Shadow.png", frame, 1, 1, 0);
    m_hintPicture = createSprite(this, "STD_Update_PuzzleView_HintBG.png", frame, 1, 1, 0);
    m_hintPicture->setOpacity(0);
    createSprite(this, "STD_Update_PuzzleView_Panel.png", s.scaled(512, 703), 1, 1, 0);
    m_hintButton = createSprite(this, "STD_Update_PuzzleView_Hint.png", s.scaled(967, 712), 1, 1, 0);
}

void STD_Update_PuzzleView::buildThumbs() {
    ViewScales s = ViewScales::current();
    for (int j = 0; j < m_pieceCount; ++j) {
        eng::Sprite* piece = createSprite(this, numberedName("STD_Update_PuzzleViewUseItem%d.png", j + 1),
                                          m_places[static_cast<size_t>(j)], s.sx, s.sy, 0);
        piece->setTag(kFirstTag + j);
        // The piece lies in its final place from the start, unseen; drop only has to fade it in.
        piece->setOpacity(0);
        m_pieces[static_cast<size_t>(j)] = piece;
    }
    m_fit = SnapFit(kFitNumbers);
    for (int k = 0; k < m_pieceCount; ++k) {
        const int tag = m_order[static_cast<size_t>(k)];
        eng::Sprite* thumb =
            createSprite(this, numberedName("STD_Update_PuzzleView_thumb%d.png", tag - kFirstTag + 1),
                         m_spawn, 0, 0, kThumbZ);
        thumb->setTag(tag);
        thumb->setVisible(false);
        m_thumbs[static_cast<size_t>(k)] = thumb;
        // Pairs the thumb with the piece of the same picture, not of the same index. If m_order[0]
        // is 104, thumb 0 shows picture 5 and its outline is m_pieces[4].
        m_fit.add(thumb, m_pieces[static_cast<size_t>(tag - kFirstTag)]);
    }
    for (int k = 0; k < std::min(m_pieceCount, kTraySlots); ++k) {
        eng::Sprite* thumb = m_thumbs[static_cast<size_t>(k)];
        // Thumb 3 sets off at 1.5 s and arrives at 1.75 s; the rocking is a second sequence whose
        // delay covers both times. Its turns of -5, 5, -5 and 5 degrees cancel out, so the thumb
        // ends upright.
        sendToSlot(k, k, static_cast<float>(k) * kFirstFillGap, kFirstFillScale);
        // The first fill rocks in place once it has arrived.
        thumb->runAction(eng::Sequence::create(
            {eng::DelayTime::create(static_cast<float>(k) * kFirstFillGap + kTrayMoveTime),
             eng::RotateBy::create(kRockTime, -kRock), eng::RotateBy::create(kRockTime, kRock),
             eng::RotateBy::create(kRockTime, -kRock), eng::RotateBy::create(kRockTime, kRock)}));
    }
}

// Runs beside whatever the thumb is already doing, so old actions must be stopped first for a
// thumb that may be moving, as check_position does; otherwise two moves would compete for its
// position.
void STD_Update_PuzzleView::sendToSlot(int k, int slot, float delay, float scale) {
    eng::Sprite* thumb = m_thumbs[static_cast<size_t>(k)];
    const Vec2 to = m_slots[static_cast<size_t>(slot)];
    thumb->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::Show::create(),
         eng::Spawn::create({eng::EaseBackOut::create(eng::ScaleTo::create(kTrayMoveTime, scale)),
                             eng::MoveTo::create(kTrayMoveTime, to)})}));
}

// --- touches ---------------------------------------------------------------------------------

bool STD_Update_PuzzleView::onTouchBegan(Vec2 p) {
    showHint(p);
    if (m_fit.carried() >= 0) return true;
    const int k = m_fit.pick(p);
    if (k < 0) return true;
    eng::Node* thumb = m_fit.piece(k);
    play(kTap);
    // The thumb joined m_fit at the spawn point, so its home is renewed at each grab and a miss
    // returns it to the tray.
    m_fit.setHome(k, thumb->getPosition());
    // The slot is found by exact position, which suits a thumb whose move has ended on it. If none
    // matches, -1 stays and check_position leaves the tray as it is.
    m_heldSlot = -1;
    for (size_t s = 0; s < m_slots.size(); ++s)
        if (thumb->getPosition() == m_slots[s]) m_heldSlot = static_cast<int>(s);
    // Thumbs of the first fill rest at 0.95 and reach full size here; later ones already arrive at
    // 1.
    thumb->setScale(1);
    return true;
}

// The fades and the pause take 0.3 + 1 + 0.3 = 1.6 s, and taps on the button during that time are
// ignored, so fades never overlap.
void STD_Update_PuzzleView::showHint(Vec2 p) {
    if (!m_hintButton->getBoundingBox().containsPoint(p) || m_hintPicture->getNumberOfRunningActions() > 0)
        return;
    Scale_In_out(m_hintButton, 0.2f, 1);
    play(kTap);
    m_hintPicture->runAction(eng::Sequence::create(
        {eng::FadeTo::create(0.3f, 255), eng::DelayTime::create(1), eng::FadeTo::create(0.3f, 0)}));
}

void STD_Update_PuzzleView::onTouchMoved(Vec2 p) {
    if (m_fit.carried() < 0) return;
    m_fit.carry(p);
    m_panel->Hide_Panal();
}

void STD_Update_PuzzleView::onTouchEnded(Vec2) {
    if (m_fit.carried() >= 0) drop();
}

void STD_Update_PuzzleView::drop() {
    const int k = m_fit.carried();
    eng::Node* thumb = m_fit.piece(k);
    if (m_fit.fits()) {
        m_panel->Show_Panal();
        // Comes before check_position, whose loop starts at this very thumb and skips it only
        // because it counts as placed.
        m_fit.place();
        play("Puzzle Put.mp3");
        check_position(k, m_heldSlot);
        thumb->stopAllActions();
        thumb->setPosition(kParkedPosition);
        eng::Node* piece = m_fit.outline(k);
        piece->runAction(eng::FadeTo::create(0.1f, 255));
        piece->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2f, 1)}));
        m_panel->Particle1(piece->getPosition(), 0.1f, false, how_many_coin);
        if (coinFlip()) appriciation();
        if (m_fit.allPlaced()) {
            after(kCheckDoneAfter, [this] { check_done(); });
            after(kPopAfter, [this] { ReplaceScene(); });
        }
    } else {
        m_fit.sendHome();  // to where it was grabbed
        if (coinFlip()) wrong_appriciation();
    }
    // Hit or miss, the thumb leaves the carried z of 20 and returns to the level of the others.
    thumb->setLocalZOrder(kThumbZ);
    m_panel->Show_Panal();
}

void STD_Update_PuzzleView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void STD_Update_PuzzleView::check_position(int placed, int slot) {
    if (slot < 0) return;
    // Thumbs ahead of the placed one keep their slots, so the refill starts at the freed slot. If
    // thumb 1 leaves slot 1 of a fresh tray, thumbs 2, 3 and 4 go to slots 1, 2 and 3 after 0.2,
    // 0.3 and 0.4 s, the last from the spawn point. When fewer remain, the loop runs out of thumbs
    // and the right-hand slots stay empty.
    int to = slot;
    for (int i = placed; i < m_pieceCount && to < kTraySlots; ++i) {
        if (m_fit.isPlaced(i)) continue;
        // A thumb may still be on its way from the first fill or an earlier refill: it sets off
        // afresh from where it is, so it ends on its new slot.
        m_thumbs[static_cast<size_t>(i)]->stopAllActions();
        // Stopping a rock halfway would otherwise leave the thumb tilted.
        m_thumbs[static_cast<size_t>(i)]->setRotation(0);
        sendToSlot(i, to, static_cast<float>(i) * kRefillGap, 1);
        ++to;
    }
}

// Tests nothing itself: drop starts its timer only once m_fit reports all pieces placed.
void STD_Update_PuzzleView::check_done() {
    m_hints->Particle(windowCentre(), 0, true);
}

void STD_Update_PuzzleView::ReplaceScene() {
    StudyRoomCheckDone[2] = true;
    popOwnScene();
}
