/*
 * Runs one table-driven jigsaw from the first hint to the exit. The crack's opacity decides
 * whether the board may open, and one SnapFit decides what is carried and whether it fits. A touch
 * on the crack opens the board, a touch on a thumbnail starts a carry, and moves feed the drag
 * point to the fit until it reports a match. The index SnapFit returns also selects picture,
 * thumbnail and piece, so those lists must stay in step. The last match leads to complete(), which
 * starts the ending and the timed exit.
 */
#include "scenes/pool/JigsawCabin.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// The crack keeps its state in its opacity: 255 still opens the board, 254 looks the same but no
// longer answers. A fade on the crack would upset this exact comparison.
constexpr uint8_t kCrackReady = 255, kCrackUsed = 254;
constexpr int kBoardZ = 30;
constexpr const char* kSidePanel = "Tile_Puzzle_side_Panel.png";
constexpr Vec2 kSidePanelAt{935, 397};
constexpr const char* kDragPicture = "UP_PGV_PanelPopI3.png";
constexpr int kHintLayer = 1, kStarsLayer = 3;
constexpr int kHintRotation = 90;
constexpr float kFirstHintDelay = 0.5f, kBoardHintDelay = 1.5f, kHintScale = 1;
constexpr float kBoardInTime = 0.5f, kBoardOutAfter = 1, kBoardOutTime = 0.5f;
constexpr float kSecondSetTime = 0.2f;
constexpr float kEndBurstDelay = 1.6f, kStarsDelay = 2, kPopAfter = 3;
constexpr float kHitSquare = 25;

}  // namespace

bool JigsawCabin::init() {
    if (!SceneLayer::init()) return false;
    how_open = 0;
    isLevelClean = true;
    m_panel = addPanel(this, m_table.panelZ, {485, 719}, {630, 719});
    keepInGlobal(*m_table.panelGlobal, m_panel);
    addHintLayers(std::span(m_hints).subspan(1), m_table.hintGlobals.subspan(1, kHintLayers), 100);
    const ViewScales s = ViewScales::current();
    createSprite(this, m_table.background, s.scaled(512, 384), s.sx, s.sy, 1);
    m_crack = createSprite(this, m_table.crack, s.scaled(m_table.crackAt), s.sx, s.sy, 2);
    m_crack->setOpacity(kCrackReady);
    createPopupLayer();
    // The cabin never hears the back key, and keeps its full height above the banner strip.
    setKeypadEnabled(false);
    setAnchorPoint({0.5f, 1});
    listenToSceneTouches();
    const Vec2 at = s.scaled(m_table.firstHint);
    m_hints[kHintLayer]->OneWayMove(at, at, kHintRotation, kFirstHintDelay, kHintScale, -1);
    return true;
}

// Must run before the first touch, since the handlers use the board and its sprites without null
// checks. The table may hold at most kMaxPieces (7) targets, the fixed size of the sprite arrays,
// and needs a slot for each.
void JigsawCabin::createPopupLayer() {
    const ViewScales s = ViewScales::current();
    auto board = eng::Layer::create();
    board->setScale(0);
    addChild(board, kBoardZ);
    m_board = board.get();
    createSprite(m_board, m_table.board, s.scaled(440, 371), s.sx, s.sy, 0);
    createSprite(m_board, kSidePanel, s.scaled(kSidePanelAt), s.sx, s.sy, 0);
    m_fit = SnapFit({.carryOffset = {0, m_table.carryAbove},
                     .carryScaled = false,
                     .fit = SnapFit::Fit::CentreSquares,
                     .placed = SnapFit::Placed::OutlineStandsIn,
                     .square = kHitSquare,
                     .homeTime = 0,
                     .outlineSquare = kHitSquare,
                     .pieceHidesWhileCarried = true});
    for (int i = 0; i < pieces(); ++i) {
        m_pieces[static_cast<size_t>(i)] =
            createSprite(m_board, numberedName(m_table.piece, i + 1),
                         s.scaled(m_table.targets[static_cast<size_t>(i)]), s.sx, s.sy, 0);
        m_pieces[static_cast<size_t>(i)]->setVisible(false);
    }
    for (int i = 0; i < pieces(); ++i) {
        eng::Sprite* thumbnail = createSprite(m_board, numberedName(m_table.thumbnail, i + 1),
                                              s.scaled(m_table.slots[static_cast<size_t>(i)]), s.sx, s.sy, 0);
        // With a firstSet of 3 and five pieces, thumbnails 0 to 2 show at once, while 3 and 4 wait
        // at scale 0 until placed() grows them.
        if (i >= m_table.firstSet) thumbnail->setScale(0);
        m_thumbnails[static_cast<size_t>(i)] = thumbnail;
        // Added in index order, so the number that pick() and place() return is also the index
        // into m_pieces and m_thumbnails.
        m_fit.add(thumbnail, m_pieces[static_cast<size_t>(i)]);
    }
    eng::Sprite* drag = createSprite(m_board, kDragPicture, kParkedPosition, s.sx, s.sy, 0);
    drag->setVisible(false);
    m_fit.setStandIn(drag);
    m_drag = drag;
}

// --- touches ---------------------------------------------------------------------------------

bool JigsawCabin::onTouchBegan(Vec2 p) {
    if (m_crack->getBoundingBox().containsPoint(p) && m_crack->getOpacity() == kCrackReady) openBoard();
    // The thumbnails and pieces are children of the board, so the touch goes through world space
    // into the board's own space before it is compared with them.
    const Vec2 onBoard = m_board->convertToNodeSpace(convertToWorldSpace(p));
    const int i = m_fit.pick(onBoard);
    if (i < 0) return true;
    // The drag sprite shows the whole piece the thumbnail stands for.
    m_drag->setTexture(numberedName(m_table.piece, i + 1));
    m_hints[kHintLayer]->HideHand();
    Tap_Sound();
    return true;
}

void JigsawCabin::openBoard() {
    const ViewScales s = ViewScales::current();
    // Spent before the animation starts, so a second tap during the 0.5 s of opening cannot start
    // it again.
    m_crack->setOpacity(kCrackUsed);
    Tap_Sound();
    m_board->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kBoardInTime, s.sx, s.sy)));
    m_hints[kHintLayer]->HideHand();
    m_hints[kHintLayer]->OneWayMove(m_thumbnails[0]->getPosition(), m_pieces[0]->getPosition(), kHintRotation,
                                    kBoardHintDelay, kHintScale, -1);
}

void JigsawCabin::onTouchMoved(Vec2 p) {
    if (m_fit.carried() < 0) return;
    m_fit.carry(m_board->convertToNodeSpace(convertToWorldSpace(p)));
    if (m_fit.fits()) placed();
}

void JigsawCabin::placed() {
    const int i = m_fit.place();
    eng::Sprite* thumbnail = m_thumbnails[static_cast<size_t>(i)];
    thumbnail->setTag(10);
    thumbnail->setScale(0);
    m_panel->Particle1(m_pieces[static_cast<size_t>(i)]->getPosition(), 0, false, how_many_coin);
    eng::AudioEngine::getInstance()->playEffect("Put Sound.mp3");
    if (eng::arc4random() & 1u) appriciation();
    // The count rises by one per placement and equals firstSet just once, so the second set grows
    // once. With a firstSet of 3 and five pieces, the third placement grows thumbnails 3 and 4; a
    // firstSet that covers all the pieces skips this.
    if (m_fit.placedCount() == m_table.firstSet && m_table.firstSet < pieces()) {
        const ViewScales s = ViewScales::current();
        for (int k = m_table.firstSet; k < pieces(); ++k)
            m_thumbnails[static_cast<size_t>(k)]->runAction(eng::ScaleTo::create(kSecondSetTime, s.sx, s.sy));
    }
    if (m_fit.allPlaced()) complete();
}

void JigsawCabin::onTouchEnded(Vec2) {
    m_fit.sendHome();
}

// --- the end ---------------------------------------------------------------------------------

void JigsawCabin::complete() {
    // The ending is a row of delays counted from the last placement: the board starts to shrink at
    // 1 s and is gone at 1.5 s, the burst follows at 1.6 s, the stars at 2 s and the pop at 3 s. A
    // longer step means checking those after it.
    m_board->runAction(
        eng::Sequence::create({eng::DelayTime::create(kBoardOutAfter),
                               eng::EaseBackIn::create(eng::ScaleTo::create(kBoardOutTime, 0))}));
    m_crack->setVisible(false);
    m_panel->Particle1(m_crack->getPosition(), kEndBurstDelay, false, how_many_coin);
    m_hints[kStarsLayer]->Particle(windowCentre(), kStarsDelay, true);
    is_toilet_clean[m_table.cabin] = true;
    after(kPopAfter, [this] { back_to_mainview(); });
}

void JigsawCabin::back_to_mainview() {
    touch_manage = false;
    popOwnScene();
}
