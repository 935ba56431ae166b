/*
 * Builds a drag-and-drop map of seven pieces and runs it until all are placed. Each piece has a
 * hidden slot with the same picture on the map, and m_fit keeps the two together under one index.
 * A touch first tries the page buttons and then picks up a piece; moves carry it, and the lift
 * ends in drop(), which judges the place and starts the closing timers after the last piece. The
 * result goes out through the global StudyRoomCheckDone just before the scene pops.
 */
#include "scenes/study/SDT_Update_MapView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* STD_UPDATE_MapviewSetting = nullptr;

namespace {

using eng::Vec2;

constexpr const char* kTap = "tap button.mp3";
// In piece order: the first four share page 0 and the last three share page 1, so the two groups
// may overlap on the screen. Entry i here and entry i of kSlotPlaces belong to the same piece.
constexpr std::array<Vec2, SDT_Update_MapView::kPieces> kTrayPlaces = {
    {{238, 714}, {413, 714}, {579, 713}, {737, 713}, {275, 712}, {505, 713}, {760, 714}}};
constexpr std::array<Vec2, SDT_Update_MapView::kPieces> kSlotPlaces = {
    {{524, 304}, {565, 112}, {696, 429}, {749, 207}, {549, 419}, {310, 404}, {394, 244}}};
static_assert(kTrayPlaces.size() == 7 && kSlotPlaces.size() == 7);
constexpr int kFirstPageSize = 4;

constexpr SnapFit::Numbers kFitNumbers = {.carryOffset = {0, 50},
                                          .carryScaled = false,
                                          .fit = SnapFit::Fit::CentreSquares,
                                          .square = 30,
                                          .idleOnly = true,
                                          .carriedZ = 10,
                                          .homeTime = 0,
                                          .outlineSquare = 30,
                                          .squaresScaled = true};
// For the page buttons this opacity is also the state: turnPage() accepts a tap only at exactly
// 255, so changing the look of a button changes whether it works.
constexpr uint8_t kActive = 255;
constexpr uint8_t kInactive = 150;
constexpr uint8_t kPlaced = 150;
constexpr float kPageScaleTime = 0.2f;
// Both delays count from the last drop, so the stars start at 1 s and have one more second before
// the scene pops at 2 s.
constexpr float kPhaseDoneAfter = 1;
constexpr float kPopAfter = 2;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> SDT_Update_MapView::createScene() {
    return sceneWith(new SDT_Update_MapView());
}

bool SDT_Update_MapView::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    m_panel = addPanel(this, 10, {815, 600}, {950, 600});
    keepInGlobal(STD_UPDATE_MapviewSetting, m_panel);
    buildBoardAndTray();
    setScaleX(0.8f);
    finishPlaySceneSetUp();
    return true;
}

// Pieces and slots are added to m_fit in the same order as m_pieces, so index i means one piece
// everywhere; drop() relies on this when it compares the slot met with the piece carried.
void SDT_Update_MapView::buildBoardAndTray() {
    ViewScales s = ViewScales::current();
    createSprite(this, "STD_Update_PuzzleView_BG.png", windowCentre(), 1, 1, 0);
    createSprite(this, "SDT_UPDATE_MapView_Popup.png", s.scaled(509, 319), 1, 1, 0);
    createSprite(this, "STD_Update_PuzzleView_Panel.png", s.scaled(512, 703), 1, 1, 0);
    // The same picture serves both buttons; this one is mirrored to point forward.
    m_next = createSprite(this, "STD_Update_PuzzleView_PrevBtn.png", s.scaled(888, 719), 1, 1, 0);
    m_next->setFlippedX(true);
    m_prev = createSprite(this, "STD_Update_PuzzleView_PrevBtn.png", s.scaled(137, 718), 1, 1, 0);
    // Page 0 is showing, so there is nothing to go back to.
    m_prev->setOpacity(kInactive);

    m_fit = SnapFit(kFitNumbers);
    for (int k = 1; k <= kPieces; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        const std::string picture = numberedName("STD_Update_MapView_Thumb%d.png", k);
        eng::Sprite* slot = createSprite(this, picture, s.scaled(kSlotPlaces[i]), 1, 1, 0);
        slot->setTag(k);
        // The slot is transparent rather than invisible, so that the blink and the final placing
        // need only change its opacity.
        slot->setOpacity(0);
        eng::Sprite* piece = createSprite(this, picture, s.scaled(kTrayPlaces[i]), 1, 1, 0);
        piece->setTag(k);
        if (k > kFirstPageSize) piece->setScale(0);  // the second page, out of reach
        m_pieces[i] = piece;
        m_fit.add(piece, slot);
    }
}

// --- touches ---------------------------------------------------------------------------------

bool SDT_Update_MapView::onTouchBegan(Vec2 p) {
    turnPage(p);
    // A further touch while a piece is held must not pick up a second one.
    if (m_fit.carried() >= 0) return true;
    const int i = m_fit.pick(p);
    if (i < 0) return true;
    eng::Node* slot = m_fit.outline(i);  // a slot runs actions only while its piece is held or placed
    play(kTap);
    Jelly_effect(m_fit.piece(i), 0.09f, 1);
    // One blink lasts 1.2 s: 0.3 s in, 0.6 s held, 0.3 s out. It repeats without end, so drop()
    // has to stop it.
    slot->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::FadeTo::create(0.3f, 150), eng::DelayTime::create(0.6f), eng::FadeTo::create(0.3f, 0)})));
    return true;
}

// Returns true if the tap turned the page. The opacity test also keeps m_page within 0 and 1: on
// page 0 the back button stands at 150 and on page 1 the forward button does, so neither can step
// past the end.
bool SDT_Update_MapView::turnPage(Vec2 p) {
    auto ready = [p](eng::Sprite* button) {
        return button->getBoundingBox().containsPoint(p) && button->getOpacity() == kActive &&
               button->getNumberOfRunningActions() == 0;
    };
    eng::Sprite* button = ready(m_next) ? m_next : ready(m_prev) ? m_prev : nullptr;
    if (!button) return false;
    Scale_In_out(button, 0.2f, 1);
    play(kTap);
    showPage(button == m_next ? m_page + 1 : m_page - 1);
    return true;
}

void SDT_Update_MapView::showPage(int page) {
    m_page = page;
    m_prev->setOpacity(page == 1 ? kActive : kInactive);
    m_next->setOpacity(page == 1 ? kInactive : kActive);
    for (int k = 1; k <= kPieces; ++k) {
        eng::Sprite* piece = m_pieces[static_cast<size_t>(k - 1)];
        // True when the piece's group matches the page. On page 1, piece 5 gives false == false,
        // so it shows; piece 2 gives true == false, so it is hidden.
        const bool onPage = (k <= kFirstPageSize) == (page == 0);
        if (onPage) {
            piece->runAction(eng::ScaleTo::create(kPageScaleTime, 1));
        } else {
            // A squash still running from a drop would grow the piece back on the hidden page.
            piece->stopAllActions();
            piece->setScale(0);  // placed pieces page along, dimmed
        }
    }
}

void SDT_Update_MapView::onTouchMoved(Vec2 p) {
    if (m_fit.carried() < 0) return;
    m_fit.carry(p);
    m_panel->Hide_Panal();
}

void SDT_Update_MapView::onTouchEnded(Vec2) {
    if (m_fit.carried() >= 0) drop();
}

// Settles the carried piece by the slot it met: its own index places it, a negative one means no
// slot and passes without a reply, and another piece's slot brings the wrong-answer reply. The
// index and the slot met are read first, because placing or sending home ends the carry.
void SDT_Update_MapView::drop() {
    const int i = m_fit.carried();
    const int met = m_fit.firstMet();  // judged where the piece was let go
    eng::Node* piece = m_fit.piece(i);
    eng::Node* slot = m_fit.outline(i);
    // The piece is back in the tray at once, whatever the drop.
    if (met == i) {
        m_fit.place();
        // The piece itself does not stay on the map; the slot's own picture is shown there
        // instead.
        piece->setPosition(m_fit.home(i));
    } else {
        m_fit.sendHome();
    }
    // The endless blink must stop before the opacity is set, or it would go on overwriting the
    // value.
    slot->stopAllActions();
    slot->setOpacity(0);
    // Takes the piece down from its carrying height to a fixed order in the tray, 1 for the first
    // and 7 for the last.
    piece->setLocalZOrder(i + 1);
    m_panel->Show_Panal();
    if (met < 0) return;
    if (met != i) {
        wrong_appriciation();
        return;
    }
    slot->setOpacity(255);
    // Shrinks to 0.9, grows back to 1, then hops twice on the spot. The jump has no net movement,
    // so the slot ends exactly where it was.
    slot->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 1),
                                           eng::JumpBy::create(0.2f, {0, 0}, 10, 2)}));
    piece->setOpacity(kPlaced);
    m_panel->Particle1(slot->getPosition(), 0.1f, false, how_many_coin);
    play("Puzzle Put.mp3");
    appriciation();
    if (!m_fit.allPlaced()) return;
    after(kPhaseDoneAfter, [this] { PhaseDone(); });
    after(kPopAfter, [this] { ReplaceScene(); });
}

void SDT_Update_MapView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void SDT_Update_MapView::PhaseDone() {
    m_panel->Full_Particle(windowCentre(), 0);
}

void SDT_Update_MapView::ReplaceScene() {
    // Set before the pop so that the hub finds it on its next check; the hub reads entries 1 to 3,
    // one for each sub-game.
    StudyRoomCheckDone[1] = true;
    popOwnScene();
}
