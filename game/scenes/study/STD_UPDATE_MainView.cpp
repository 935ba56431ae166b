/*
 * Runs the study room hub in three phases: rubbish into a sliding bin, five rubbing tools against
 * five kinds of dirt, then three items that each open a sub-game. m_rubbish, m_tools and m_items
 * each handle one phase, and the touch methods pass the finger on to them. The rubbish part holds
 * a callback that brings the tool panel in, and endTouch() moves from the tools to the items. The
 * sub-games are pushed over this scene and report through StudyRoomCheckDone, which a timer polls
 * to open the closing menu.
 */
#include "scenes/study/STD_UPDATE_MainView.h"

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/study/SDT_Update_MapView.h"
#include "scenes/study/STD_UPDATE_ShadowMatch.h"
#include "scenes/study/STD_Update_PuzzleView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/PanelToolRows.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* STD_Main_Setting = nullptr;
Hand_Indication* STD_Main_Indication = nullptr;

namespace {

using eng::Vec2;

constexpr const char* kTap = "tap button.mp3";

// Unscaled places in picture order: piece n stands at entry n - 1.
constexpr std::array<Vec2, STD_UPDATE_MainView::kPieces> kRubbishHomes = {
    {{70, 200}, {567, 119}, {286, 244}, {292, 96}, {221, 180}, {86, 49}, {682, 174}}};
static_assert(kRubbishHomes.size() == 7);
constexpr float kSeventhPieceScale = 0.8f;

constexpr Vec2 kBinPlace{858, 110};
constexpr Vec2 kBinIn{888, 80};
constexpr float kBinAway = 500;  // raw, to the right of its place while it waits and once it has left
// The countdown part starts from the numbers rimSquares() works out of the bin's places; the
// lambda then overrides the four fields that differ here, which keeps the whole table a
// compile-time constant.
constexpr SlidingBin::Numbers kBinNumbers = {
    .countdown =
        [] {
            BinCountdown::Numbers n = SlidingBin::rimSquares(kBinIn, kBinPlace, kBinAway);
            n.carriedZ = 5;
            n.homeZ = 0;
            n.squareRight = 30;        // the bin's square stands in from its left edge
            n.keepsGrabOffset = true;  // the piece moves by the finger's moves
            return n;
        }(),
    .landing = SlidingBin::overTheRim({920, 170}, {880, 80}),
    .waitingAt = kBinPlace,
    .away = kBinAway,
    .takeSound = kTap,
};

constexpr Vec2 kGlobePlace{266, 550};
constexpr Vec2 kFramePlace{535, 582};
constexpr Vec2 kComputerPlace{744, 363};
constexpr Vec2 kTablePlace{1044, 326};
// One step below kOpen, a difference the eye can't see: the value marks an item's state and does
// not dim it.
constexpr uint8_t kLocked = 254;
constexpr uint8_t kOpen = 255;

// The tool panel: its layer waits 500 to the right; x positions gain i5Width after scaling.
constexpr std::array<Vec2, STD_UPDATE_MainView::kTools> kThumbHomes = {
    {{913, 586}, {920, 419}, {933, 252}, {912, 587}, {924, 431}}};
static_assert(kThumbHomes.size() == 5);
constexpr int kToolsPerPage = 3;
constexpr ToolColumn::Panel kPanelMoves = {.in = {0, 0}, .out = {500, 0}, .outTime = 1, .inTime = 1};

// The values are indexes into kDirt and m_dirt, and they must follow the order of kRubbingTools,
// kSparks and the thumbs. Tool i is given dirt family i, so the sponge gets the wall dirt and the
// mop the water; moving one entry alone would pair a tool with the wrong dirt.
enum Family : size_t { kWallFamily, kPencilFamily, kWebFamily, kFloorFamily, kWaterFamily };
// The span only points at the places, so the arrays behind it must outlive the row; here they are
// constants of the whole program.
struct DirtRow {
    const char* picture;
    std::span<const Vec2> places;
};
constexpr std::array<Vec2, 3> kWallDirt = {{{77, 706}, {991, 590}, {306, 655}}};
constexpr std::array<Vec2, 7> kPencilDirt = {
    {{731, 558}, {241, 654}, {925, 618}, {815, 650}, {596, 673}, {203, 744}, {493, 748}}};
constexpr std::array<Vec2, 4> kWebs = {{{431, 663}, {53, 712}, {948, 551}, {782, 768}}};
constexpr std::array<Vec2, 4> kFloorDirt = {{{335, 27}, {243, 199}, {56, 44}, {984, 131}}};
constexpr std::array<Vec2, 3> kWaterDirt = {{{922, 45}, {642, 28}, {140, 136}}};
static_assert(kWallDirt.size() + kPencilDirt.size() + kWebs.size() + kFloorDirt.size() + kWaterDirt.size() ==
              21);
// By family, in the order of the tools.
constexpr std::array<DirtRow, 5> kDirt = {{
    {"STD_UPDATE_Main_WallDirt%d.png", kWallDirt},
    {"STD_UPDATE_Main_PencilDirt%d.png", kPencilDirt},
    {"BD_Web_%d.png", kWebs},
    {"STD_UPDATE_Main_FlorDirt%d.png", kFloorDirt},
    {"STD_UPDATE_Main_WaterDirt%d.png", kWaterDirt},
}};
// The scribbles lie over the rest.
constexpr std::array<Family, 5> kDirtBuildOrder = {kWallFamily, kWebFamily, kFloorFamily, kWaterFamily,
                                                   kPencilFamily};

// The second bedroom's five tools; the sponge's hand swings lower and the mop's upside down here.
constexpr std::array<PanelTools::Tool, STD_UPDATE_MainView::kTools> kRubbingTools = {{
    PanelToolRows::withHint(PanelToolRows::kSponge, {{20, 50}, {0, 50}, 0}),
    PanelToolRows::kSpray,
    PanelToolRows::kDuster,
    PanelToolRows::kFloorBrush,
    PanelToolRows::withHint(PanelToolRows::kWaterMop, {{-20, 0}, {0, 0}, 180}),
}};
constexpr const auto& kSparks = PanelToolRows::kSparks;
static_assert(kSparks.size() == kRubbingTools.size());

// The most the closing menu can lag behind the last condition while this scene is running, in
// seconds.
constexpr float kPollEvery = 0.5f;
constexpr Vec2 kStars{512, 384};
constexpr float kSubGameFade = 1;
constexpr float kTableHiddenAfter = 1;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> STD_UPDATE_MainView::createScene() {
    return sceneWith(new STD_UPDATE_MainView());
}

// The order matters. The layout globals come before everything that is placed, the panel and hints
// before the rubbish and tools that are handed them, and the room, dirt and thumbs before
// buildToolsAndItems(), which ties them together.
bool STD_UPDATE_MainView::init() {
    if (!SceneLayer::init()) return false;
    isIphon5 = true;
    ScaleXY = 0.85f;
    i5Width = 130;  // the house menu had set it to 0
    BridgeClass::admobFullAd();
    buildPanelAndHints();
    buildRoom();
    buildToolPanel();
    buildBin();
    buildToolsAndItems();
    Next_Prev_Func(0);

    PhaseCompleteCall();
    // Polling is needed because a sub-game just sets its flag and pops; it makes no call back into
    // this scene.
    schedule([this](float) { PhaseCompleteCall(); }, kPollEvery, "PhaseCompleteCall");
    // The wide layout squeezes the whole room, its tool panel included, for the scene's life.
    setScaleX(0.8f);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void STD_UPDATE_MainView::buildPanelAndHints() {
    m_hints = addHintLayer(50);
    keepInGlobal(STD_Main_Indication, m_hints);
    m_panel = addPanel(this, 50, {485, 719}, {630, 719});  // with the layout the house menu chose
    keepInGlobal(STD_Main_Setting, m_panel);
    m_panel->PopUpCome(11);
}

void STD_UPDATE_MainView::buildRoom() {
    ViewScales s = ViewScales::current();
    m_room = createSprite(this, "STD_UPDATE_Main_BG.png", windowCentre(), 1, 1, 0);
    m_globe = createSprite(this, "STD_UPDATE_Main_Earth.png", s.scaled(kGlobePlace), 1, 1, 0);
    m_frame = createSprite(this, "STD_UPDATE_Main_frame.png", s.scaled(kFramePlace), 1, 1, 0);
    m_computer = createSprite(this, "STD_UPDATE_Main_pc.png", s.scaled(kComputerPlace), 1, 1, 0);
    for (eng::Sprite* item : {m_globe, m_frame, m_computer}) item->setOpacity(kLocked);
    // Sprites at the same depth are drawn in the order they are added, so the build order decides
    // what lies on top. Each group is still stored under its own family number, so the pairing
    // with the tools does not depend on this order.
    for (Family f : kDirtBuildOrder)
        m_dirt[f] = createNumberedSprites(this, kDirt[f].picture, kDirt[f].places, 1, 1, 0);

    // The last argument is the link to the next phase: it slides the tool panel in.
    m_rubbish.setUp(this, m_panel, m_hints, kBinNumbers, [this] { Panel_Entry_Exit(1); });
    for (int n = 1; n <= kPieces; ++n) {
        eng::Sprite* piece = createSprite(this, numberedName("BD_WestObj_%d.png", n),
                                          s.scaled(kRubbishHomes[static_cast<size_t>(n - 1)]), 1, 1, 0);
        if (n == kPieces) piece->setScale(kSeventhPieceScale);
        m_rubbish.addPiece(piece);
    }
}

// The ended callback leads to endTouch(), so a touch that m_tools ends goes through the same steps
// as a lifted finger, including the check for the end of the phase.
void STD_UPDATE_MainView::buildToolPanel() {
    m_tools.setUp(this, m_panel, m_hints, {.panel = kPanelMoves, .takeSound = kTap},
                  {.ended = [this] { endTouch(); }});
    const std::vector<eng::Sprite*> thumbs =
        m_tools.buildPagedPanel(this, 1, {.thumbs = kThumbHomes, .toolsPerPage = kToolsPerPage});
    // Kept in tool order, since buildToolsAndItems() looks up each tool's thumb by the same index
    // as its dirt and sparks.
    std::copy(thumbs.begin(), thumbs.end(), m_thumbs.begin());
}

void STD_UPDATE_MainView::buildBin() {
    m_rubbish.buildBin(kPieces);
    m_rubbish.comeIn();
}

void STD_UPDATE_MainView::buildToolsAndItems() {
    m_table = createSprite(this, "STD_UPDATE_Main_CrackTable.png", ViewScales::current().scaled(kTablePlace),
                           1, 1, 0);
    m_table->setOpacity(kLocked);
    for (size_t i = 0; i < kRubbingTools.size(); ++i) {
        eng::ParticleSystem* sparks = PanelTools::addParticles(m_thumbs[i], kSparks[i]);
        m_tools.addRubbing(kRubbingTools[i], m_thumbs[i], sparks, m_room, m_dirt[i]);
    }
    m_tools.makeProbe(this, 0);

    // Each item, tapped in its turn, opens its sub-game and lights the next item at once.
    m_items.add(m_globe, [this] {
        m_globe->setOpacity(kLocked);
        play(kTap);
        Jelly_effect(m_globe, 0.1f, 1);
        pushSubGame(&SDT_Update_MapView::createScene);
        m_hints->ArrowHint(m_frame->getPosition(), 0, 2, 0.5f, -2);
        m_frame->setOpacity(kOpen);
    });
    m_items.add(m_frame, [this] {
        m_frame->setOpacity(kLocked);
        play(kTap);
        Jelly_effect(m_frame, 0.1f, 1);
        pushSubGame(&STD_Update_PuzzleView::createScene);
        m_table->setOpacity(kOpen);
        m_hints->ArrowHint(m_table->getPosition(), -80, 2, 0.5f, -2);
    });
    m_items.add(m_table, [this] {
        m_table->setOpacity(kLocked);
        play(kTap);
        // The table is the last item, so there is no next place for the arrow.
        m_hints->HideArrow();
        Jelly_effect(m_table, 0.1f, 1);
        pushSubGame(&STD_UPDATE_ShadowMatch::createScene);
        // A local copy lets the delayed call hold just the sprite instead of the whole scene.
        eng::Sprite* table = m_table;
        runAction(eng::Sequence::create({eng::DelayTime::create(kTableHiddenAfter),
                                         eng::CallFunc::create([table] { table->setVisible(false); })}));
    });
}

// Takes the function rather than a finished scene, so the sub-game is built at the moment of the
// tap. Pushing keeps this scene alive underneath, with its cleaned room and item progress, and the
// sub-game's pop returns to it.
void STD_UPDATE_MainView::pushSubGame(eng::Ptr<eng::Scene> (*createScene)()) {
    BridgeClass::admobFullAd();
    eng::Director::getInstance()->pushScene(eng::TransitionFade::create(kSubGameFade, createScene()));
}

// --- touches ---------------------------------------------------------------------------------

bool STD_UPDATE_MainView::onTouchBegan(Vec2 p) {
    // A tap that turns the page must not also pick up a tool lying under the button.
    if (!m_tools.turnPage(p)) m_tools.take(p, m_nextZ);
    m_rubbish.take(p, m_nextZ);
    m_items.tap(p);  // the computer answers nothing
    return true;
}

void STD_UPDATE_MainView::onTouchMoved(Vec2 p) {
    m_rubbish.move(p);
    m_tools.move(p);
}

void STD_UPDATE_MainView::onTouchEnded(Vec2) {
    endTouch();
}

// The common end of a touch, for a lifted finger and for one ended by m_tools. Both helpers are
// released before the check, so the phase is judged with nothing left in the hand.
void STD_UPDATE_MainView::endTouch() {
    // Rises with each touch, so what is taken next gets a higher number than what was taken
    // before.
    m_nextZ += 2;
    m_panel->Show_Panal();
    m_tools.release();
    m_rubbish.release();
    // The tools stay finished from here on and every later touch passes this line again;
    // isStarted() keeps the item phase from being started twice.
    if (m_tools.allFinished() && !m_items.isStarted() && !m_finished) toolPhaseOver();
}

// Sends the tool panel away and opens the globe, the first item in the chain. Until start() is
// called, endTouch() still regards the item phase as not begun.
void STD_UPDATE_MainView::toolPhaseOver() {
    Panel_Entry_Exit(0);
    m_globe->setOpacity(kOpen);
    m_computer->setOpacity(kOpen);  // lit, but it answers nothing
    m_hints->ArrowHint(m_globe->getPosition(), 0, 0.5f, 0.5f, -2);
    m_items.start();
}

void STD_UPDATE_MainView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void STD_UPDATE_MainView::PhaseCompleteCall() {
    if (!m_tools.allFinished() || m_finished) return;
    for (int game = 1; game <= 3; ++game)
        if (!StudyRoomCheckDone[game]) return;
    // The timer goes on running, so without this latch the stars and the menu would come again at
    // every poll.
    m_finished = true;
    Panel_Entry_Exit(0);
    isLevel_Done[kRoomSTD_UPDATE_MainView] = true;  // this run only: nothing is saved for this room
    Particle_Use(this, "fallingstar.plist", 0, ViewScales::current().scaled(kStars), 2, 2);
    m_panel->OpenSetting_Pannal();
}

// Pages count from 0; init() calls this with 0 to show the first three tools.
void STD_UPDATE_MainView::Next_Prev_Func(int page) {
    m_tools.showPage(page);
}

void STD_UPDATE_MainView::Panel_Tool_Hint_Func() {
    m_tools.indicate();
}

void STD_UPDATE_MainView::Trash_Hint_Function() {
    m_rubbish.hint();
}

// Tools count from 1 here but from 0 in m_tools, so tool 1 becomes index 0. Any nonzero inUse
// selects the in-use picture.
void STD_UPDATE_MainView::Tool_Image_Change(int tool, int inUse) {
    m_tools.showPicture(tool - 1, inUse != 0);
}

// Only 1 brings the panel in; every other value sends it out.
void STD_UPDATE_MainView::Panel_Entry_Exit(int in) {
    if (in == 1)
        m_tools.comeHome();
    else
        m_tools.out();
}
