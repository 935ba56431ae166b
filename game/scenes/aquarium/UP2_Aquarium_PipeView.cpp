/*
 * Runs a drag-and-fit puzzle in which a SnapFit holds the drag state and this class supplies the
 * pictures, sounds, rewards and ending. init() lays everything out at rest, and a timer then
 * starts Panal_Entry(), which slides the parts in. A touch goes through pick, carry and then
 * either sendHome or place; a placed piece goes on to fitted(), and the last one to allFitted(),
 * whose timer pops the scene. Pieces are numbered 1 to 6 in the picture names, pipeButton() and
 * fitted(), but 0 to 5 in the arrays and in SnapFit, so each crossing adds or takes away one. The
 * tables' positions are design units and pass through ViewScales before a node gets them.
 */
#include "scenes/aquarium/UP2_Aquarium_PipeView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/AdBridge.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* UP2_Auq_PipeSetting = nullptr;
Hand_Indication* UP2_Aqu_PipeHint = nullptr;

namespace {

using eng::Vec2;

// A carried button rises to 100, over the drawing and the piece panel, yet stays under the
// settings panel at 112.
constexpr int kPanelZ = 112, kHintZ = 100, kPiecePanelZ = 1, kButtonZ = 1, kCarriedZ = 100;
constexpr float kWideScale = 0.8f, kKeyBackAfter = 1.5f, kEntryAfter = 1;

// The coin counter and the bar stand right of the middle here: the panel's buttons take the left.
[[nodiscard]] Vec2 coinCounter() {
    // i5Width is read at each call. The same shift is added to the bar, so the two stay 145 apart.
    return {805 + static_cast<float>(i5Width), 719};
}
[[nodiscard]] Vec2 progressBar() {
    return {950 + static_cast<float>(i5Width), 719};
}

// --- the pipe drawing, bottom to top --------------------------------------------------------------
struct Picture {
    const char* file;
    Vec2 at;
};
// All of these share z 0, so the order of creation stacks them: a row moved up in the table is
// drawn further back.
constexpr auto kDrawing = std::to_array<Picture>({
    {"UP2_Aquarium_PipeView_Sedow.png", {506, 479}},
    {"UP2_Aquarium_PipeView_Line.png", {504, 481}},
    {"UP2_Aquarium_PipeView_Plug.png", {911, 386}},
    {"UP2_Aquarium_PipeView_Main.png", {503, 479}},
});
constexpr Picture kWheel{"UP2_Aquarium_PipeView_round.png", {126, 580}};

// --- the pieces ------------------------------------------------------------------------------------
constexpr Picture kPiecePanel{"UP2_Aquarium_PipeView_Panel.png", {512, -300}};
constexpr Vec2 kPiecePanelIn{512, 80};
struct PieceRow {
    Vec2 slot;   // the button's home on the panel
    Vec2 place;  // where its pipe piece belongs in the drawing
};
// Row k - 1 belongs to the pictures numbered k. Button 1, for example, rests at (157, 71) and its
// piece sits at (325, 290). Reordering the rows would pair pictures with the wrong places.
constexpr auto kPieceRows = std::to_array<PieceRow>({
    {{157, 71}, {325, 290}},
    {{367, 71}, {474, 393}},
    {{500, 75}, {339, 589}},
    {{664, 67}, {278, 689}},
    {{798, 72}, {595, 657}},
    {{923, 77}, {863, 590}},
});
static_assert(kPieceRows.size() == UP2_Aquarium_PipeView::kPieces);
// In design units, taken off before scaling: button 1, with its slot at y 71, starts at y -429,
// below the screen.
constexpr float kButtonsWaitBelow = 500;

// A button carried 50 above the finger fits when its box meets its own piece's box, judged at the
// lift; the fitted piece shows in the button's stead, and a miss is back in its slot at once.
constexpr SnapFit::Numbers kFitNumbers = {.carryOffset = {0, 50},
                                          .carryScaled = false,
                                          .fit = SnapFit::Fit::BoxMeetsOutline,
                                          .placed = SnapFit::Placed::OutlineStandsIn,
                                          .carriedZ = kCarriedZ,
                                          .homeZ = kButtonZ,
                                          .homeTime = 0};

// --- the entry, the fits and the end ---------------------------------------------------------------
constexpr float kPanelSlide = 0.5f, kButtonsAfter = 0.5f, kButtonStep = 0.3f;
constexpr int kHintTurn = 160;
constexpr float kHintAfter = 1, kHintScale = 0.7f;
constexpr int kEndless = -1;
constexpr float kPop = 1.1f, kPopHalf = 0.2f, kBurstAfter = 0.4f;
constexpr Vec2 kStarsAt{512, 384};
// Four turns of 1.3 s last 5.2 s, longer than the 3 s before the pop, so the wheel is still
// turning when the scene leaves.
constexpr float kStarsAfter = 1, kWheelTurn = -360, kWheelTurnTime = 1.3f, kPopSceneAfter = 3;
constexpr uint32_t kWheelTurns = 4;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> UP2_Aquarium_PipeView::createScene() {
    return sceneWith(new UP2_Aquarium_PipeView());
}

bool UP2_Aquarium_PipeView::init() {
    if (!SceneLayer::init()) return false;
    schedule([this](float) { hideads(); }, 1, "hideads");
    how_open = 1;
    buildPanelAndHints();
    buildPipeDrawing();
    buildPieces();

    // Touches are listened for only after the three build steps, because the handlers use m_panel,
    // m_hints and m_fit without checking them.
    listenToSceneTouches();
    scheduleKeyBackOn(kKeyBackAfter);
    after(kEntryAfter, [this] { Panal_Entry(); });
    setAnchorPoint({0.5f, 1});
    // With the anchor at 0.5 across, the narrowing to 0.8 happens evenly about the layer's middle.
    setScaleX(kWideScale);
    return true;
}

void UP2_Aquarium_PipeView::hideads() {
    AdBridge::Hide_Banner();
}

// --- set-up ----------------------------------------------------------------------------------

void UP2_Aquarium_PipeView::buildPanelAndHints() {
    m_panel = addPanel(this, kPanelZ, coinCounter(), progressBar());
    keepInGlobal(UP2_Auq_PipeSetting, m_panel);
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(UP2_Aqu_PipeHint, m_hints);
}

void UP2_Aquarium_PipeView::buildPipeDrawing() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "UP2_Aquarium_PipeView_BG.png", windowCentre(), s.sx, s.sy, 0);
    for (const Picture& picture : kDrawing)
        createSprite(this, picture.file, s.scaled(picture.at), s.sx, s.sy, 0);
    m_wheel = createSprite(this, kWheel.file, s.scaled(kWheel.at), s.sx, s.sy, 0);
}

void UP2_Aquarium_PipeView::buildPieces() {
    const ViewScales s = ViewScales::current();
    m_piecePanel = createSprite(this, kPiecePanel.file, s.scaled(kPiecePanel.at), s.sx, s.sy, kPiecePanelZ);
    m_fit = SnapFit(kFitNumbers);
    for (int k = 1; k <= kPieces; ++k) {
        const PieceRow& row = kPieceRows[static_cast<size_t>(k - 1)];
        eng::Sprite* button =
            createSprite(this, numberedName("UP2_Aquarium_PipeView_PipeThumb%d.png", k),
                         s.scaled(row.slot - Vec2(0, kButtonsWaitBelow)), s.sx, s.sy, kButtonZ);
        // The piece is created in its final place but hidden; SnapFit holds it as the button's
        // outline and lets it stand in once the button fits.
        eng::Sprite* piece = createSprite(this, numberedName("UP2_Aquarium_PipeView_PipeU%d.png", k),
                                          s.scaled(row.place), s.sx, s.sy, 0);
        piece->setVisible(false);
        m_buttons[static_cast<size_t>(k - 1)] = button;
        // The home is the slot itself, not the waiting place below the screen, so Panal_Entry()
        // can use it as the target of the slide.
        m_fit.setHome(m_fit.add(button, piece), s.scaled(row.slot));
    }
}

void UP2_Aquarium_PipeView::Panal_Entry() {
    const ViewScales s = ViewScales::current();
    m_piecePanel->runAction(eng::MoveTo::create(kPanelSlide, s.scaled(kPiecePanelIn)));
    play("entry_Sound.mp3");
    for (int k = 1; k <= kPieces; ++k) {
        // Higher numbers slide for longer, so the buttons settle one after another: button 1 takes
        // 0.3 s and button 6 takes 1.8 s, which with the 0.5 s wait is 2.3 s after the entry
        // began.
        const float slide = kButtonStep * static_cast<float>(k);
        pipeButton(k)->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kButtonsAfter), eng::CallFunc::create([] { play("entry_Sound.mp3"); }),
             eng::EaseBackOut::create(eng::MoveTo::create(slide, m_fit.home(k - 1)))}));
    }
    // Button 1 is home 0.5 + 0.3 = 0.8 s into the entry, before the hint's 1 s is up, so the hand
    // points at a filled slot. It blinks until the first pick hides it.
    m_hints->Blink(s.scaled(kPieceRows[0].slot), kHintTurn, kHintAfter, kHintScale, kEndless);
}

// --- touches ---------------------------------------------------------------------------------

bool UP2_Aquarium_PipeView::onTouchBegan(Vec2 p) {
    // A touch that picks no button is declined here, before the hint, the sound or the panel is
    // affected.
    if (m_fit.pick(p) < 0) return false;
    m_hints->HideHand();
    play("tapbutton.mp3");
    m_panel->Hide_Panal();
    return true;
}

void UP2_Aquarium_PipeView::onTouchMoved(Vec2 p) {
    m_fit.carry(p);
}

void UP2_Aquarium_PipeView::onTouchEnded(Vec2) {
    // Comes before the early return, so the panel hidden at the pick is back however the touch
    // ends.
    m_panel->Show_Panal();
    if (m_fit.carried() < 0) return;
    if (!m_fit.fits()) {
        m_fit.sendHome();
        return;
    }
    // place() gives the index counted from 0, and fitted() wants the number counted from 1.
    fitted(m_fit.place() + 1);
}

void UP2_Aquarium_PipeView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the fits and the end ------------------------------------------------------------------------

void UP2_Aquarium_PipeView::fitted(int k) {
    const ViewScales s = ViewScales::current();
    eng::Node* piece = m_fit.outline(k - 1);
    piece->runAction(eng::Sequence::create({eng::ScaleTo::create(kPopHalf, s.sx * kPop, s.sy * kPop),
                                            eng::ScaleTo::create(kPopHalf, s.sx, s.sy)}));
    // The burst's delay of 0.4 s equals the two 0.2 s halves of the pop, so it follows the piece's
    // return to normal size.
    m_panel->Particle1(piece->getPosition(), kBurstAfter, false, how_many_coin);
    if (m_fit.allPlaced()) allFitted();
}

void UP2_Aquarium_PipeView::allFitted() {
    m_hints->Particle(ViewScales::current().scaled(kStarsAt), kStarsAfter, true);
    m_wheel->runAction(eng::Repeat::create(eng::RotateBy::create(kWheelTurnTime, kWheelTurn), kWheelTurns));
    after(kPopSceneAfter, [this] { ReplaceScene(); });
}

// Pops this scene and puts no new one in its place, so it relies on having been pushed over
// another.
void UP2_Aquarium_PipeView::ReplaceScene() {
    popOwnScene();
}
