/*
 * Runs the toilet room, where four side-panel tools clear forty pieces of dirt before the toilet
 * itself can be opened. buildRoom creates the dirt sprites in one family per tool, and createPanel
 * hands them to m_tools, which does the dragging and rubbing and calls back here for arrows,
 * bursts and panel moves. When tools 2 and 3 are both done, a ring appears on the toilet, and
 * tapping it pushes ToilateCleanView. That scene answers only through the global isToilateClean,
 * which checkView polls to mark the room done.
 */
#include "scenes/bathroom/ToilateView.h"

#include <span>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "scenes/bathroom/ToilateCleanView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_Toilate = nullptr;
Hand_Indication* hand_Toilate[20] = {};

namespace {

using eng::Vec2;

// Entry k uses picture k + 1 and, while its tool is held, arrow layer k + 1. This is the longest
// family, so the arrows need layers 1 to 12.
constexpr std::array<Vec2, 12> kCobwebs = {{{623, 682},
                                            {335, 657},
                                            {131, 341},
                                            {88, 735},
                                            {76, 573},
                                            {579, 655},
                                            {152, 348},
                                            {578, 496},
                                            {551, 316},
                                            {113, 307},
                                            {482, 696},
                                            {216, 709}}};
constexpr std::array<Vec2, 10> kFloorDirt = {{{284, 102},
                                              {358, 46},
                                              {913, 56},
                                              {93, 55},
                                              {647, 69},
                                              {827, 205},
                                              {324, 291},
                                              {422, 270},
                                              {379, 277},
                                              {386, 427}}};
constexpr std::array<Vec2, 9> kStains = {{{797, 475},
                                          {429, 536},
                                          {322, 382},
                                          {284, 545},
                                          {189, 648},
                                          {44, 220},
                                          {977, 386},
                                          {985, 626},
                                          {29, 366}}};
constexpr std::array<Vec2, 9> kWaterMarks = {{{126, 193},
                                              {227, 294},
                                              {96, 140},
                                              {119, 129},
                                              {133, 150},
                                              {252, 197},
                                              {547, 164},
                                              {379, 220},
                                              {714, 267}}};
// These pieces belong to no tool: tapToilet hides them all together when the toilet is opened.
constexpr std::array<Vec2, ToilateView::kInsideDirt> kInsidePlaces = {
    {{530, 370}, {612, 369}, {569, 377}, {627, 362}, {496, 364}, {564, 308}, {522, 501}, {647, 503}}};
static_assert(kCobwebs.size() + kFloorDirt.size() + kStains.size() + kWaterMarks.size() == 40);
constexpr int kInsideAboveToilet = 3;  // inside dirt from number 4 on is drawn above the toilet

// The index is the tool number used in the code, 0 to 3. Tools 2 and 3 have almost the same button
// places as 0 and 1, which works because the second pair stays hidden while the first is in use.
constexpr std::array<SidePanelTools::Tool, ToilateView::kTools> kToolRows = {{
    {.button = {920, 490}, .spriteOffset = {0, 50}, .probeOffset = {0, 30}, .clip = {"Web_Clean.mp3", 0.43f}},
    {.button = {921, 208}, .probeOffset = {-30, -100}, .clip = {"Web_Clean.mp3", 0.43f}},
    {.button = {930, 498}, .probeOffset = {-10, 50}, .clip = {"WaterClean.mp3", 3.38f}},
    {.button = {927, 243}, .probeOffset = {-15, -160}, .clip = {"WaterClean.mp3", 3.38f}},
}};
static_assert(kToolRows.size() == 4);
struct DirtRow {
    const char* picture;
    std::span<const Vec2> places;
};
// The index is the tool that clears the row: 0 cobwebs, 1 floor dirt, 2 stains, 3 water marks.
// buildRoom and createPanel both depend on this match with kToolRows.
constexpr std::array<DirtRow, ToilateView::kTools> kDirtRows = {{
    {"Tv_webDirt%d.png", kCobwebs},
    {"Tv_FloorDirt%d.png", kFloorDirt},
    {"Tv_StracerDirt%d.png", kStains},
    {"Tv_WaterDirt%d.png", kWaterMarks},
}};
static_assert(kDirtRows.size() == 4);
// The panel waits one window width to the right and slides in from there; tools 1 and 2 come
// first, then 3 and 4, hidden until then.
constexpr SidePanelTools::Numbers kToolNumbers = {.side = SidePanelTools::Side::Right,
                                                  .panelPicture = "Tv_Panel.png",
                                                  .panelAt = {923, 366},
                                                  .buttonPicture = "Tv_PanelTool%d.png",
                                                  .toolPicture = "Tv_UseTool%d.png",
                                                  .panelZ = 0,
                                                  .panelStartsOut = true,
                                                  .toolZ = 20,
                                                  .later = SidePanelTools::Later::Hidden,
                                                  .rubStep = 10,
                                                  .snapAt = 50,
                                                  .probeScale = {1.2f, 1.2f},
                                                  .probeZ = -10,
                                                  .fountainOn = -1};
constexpr float kBurstDelay = 0.5f;
constexpr float kArrowDelay = 0.1f, kArrowScale = 0.3f;
// These layers are shared with the dirt arrows. Layer 11 also serves cobweb number 11, but the
// ring comes only once tools 2 and 3 are done, and their nine targets each use layers 1 to 9.
constexpr int kRingLayer = 11, kStarsLayer = 5;
constexpr Vec2 kRingAt{562, 379};
constexpr float kRingDelay = 1;
constexpr int kTappedTag = 1111;
constexpr float kPanelInAfter = 1;
constexpr float kStarsDelay = 1;
constexpr const char* kCheckKey = "checkView";

}  // namespace

eng::Ptr<eng::Scene> ToilateView::createScene() {
    return sceneWith(new ToilateView());
}

bool ToilateView::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();
    // A flag left from a visit that ended in the same frame as the inside's pop must not end this one.
    isToilateClean = false;
    // The order matters: createPanel, called from buildTools, passes on m_panel from the first
    // step and the sprite families filled by the second.
    buildPanelAndHints();
    buildRoom();
    buildTools();
    after(kPanelInAfter, [this] { panelIn(); });
    // The inside scene makes no call back to this one, so the flag is polled until checkView
    // removes itself from the scheduler.
    schedule([this](float) { checkView(); }, kCheckKey);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void ToilateView::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {485, 719}, {630, 719});
    keepInGlobal(setting_Toilate, m_panel);
    m_panel->PopUpCome(9);
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_Toilate).subspan(1), 100);
}

void ToilateView::buildRoom() {
    ViewScales s = ViewScales::current();
    createSprite(this, "Tv_Background.png", s.scaled(512, 384), s.sx, s.sy, 0);
    // Drawn interleaved by number, as the room lays them out.
    for (size_t k = 0; k < kFloorDirt.size(); ++k) {
        // The loop follows the floor dirt, the longest of the three families, so the size test is
        // needed: at k = 9 only floor dirt number 10 is left, as the others have nine. Appending
        // in number order keeps a sprite's index in its family equal to its number less one, which
        // the arrows rely on.
        auto add = [&](size_t tool) {
            const DirtRow& row = kDirtRows[tool];
            if (k >= row.places.size()) return;
            m_families[tool].push_back(createSprite(this, numberedName(row.picture, static_cast<int>(k) + 1),
                                                    s.scaled(row.places[k]), s.sx, s.sy, 0));
        };
        // Within a round, later sprites cover earlier ones on the shared layer 0: floor dirt
        // lowest, then the water mark, then the stain.
        add(1);
        add(3);
        add(2);
        if (k < kInsidePlaces.size())
            m_insideDirt[k] =
                createSprite(this, numberedName("Tv_insideDirt%d.png", static_cast<int>(k) + 1),
                             s.scaled(kInsidePlaces[k]), s.sx, s.sy, k < kInsideAboveToilet ? 0 : 1);
    }
    m_families[0] = createNumberedSprites(this, kDirtRows[0].picture, kCobwebs, s.sx, s.sy, 0);
    // Created last on layer 0, so it covers the first three inside pieces there, while pieces 4 to
    // 8 stay visible on layer 1. Creating it earlier would bring the first three out in front.
    m_toilet = createSprite(this, "Tv_ToilatePart.png", s.scaled(566, 292), s.sx, s.sy, 0);
}

void ToilateView::buildTools() {
    createPanel();
    m_tools.makeProbeAndFountain();
}

// Connects the tools to this scene. Taking a tool shows its arrows, each cleared piece hides its
// own arrow, and putting the tool down hides those that remain. Both a put-down and a finished
// tool bring the panel back, the latter through toolDone. The families must already be filled when
// they are added at the end.
void ToilateView::createPanel() {
    m_tools.build(this, m_panel, kToolNumbers, kToolRows,
                  {.taken = [this](int tool) { showArrows(tool); },
                   .vanished = [this](int tool, int dirt) { dirtCleared(tool, dirt); },
                   .finished = [this](int tool) { toolDone(tool); },
                   .putDown =
                       [this](int tool) {
                           panelIn();
                           hideArrows(tool);
                       }});
    for (int tool = 0; tool < kTools; ++tool) m_tools.addFamily(tool, m_families[static_cast<size_t>(tool)]);
}

// --- the panel -------------------------------------------------------------------------------

void ToilateView::panelIn() {
    // Runs one second after the start, after each put-down and after each finished tool, so
    // showLaterTools is also called while the first pair still has work left.
    m_tools.panelIn();
    m_tools.showLaterTools();
}

// --- touches ---------------------------------------------------------------------------------

bool ToilateView::onTouchBegan(Vec2 p) {
    if (m_tools.isHeld()) return true;
    // The tools get the touch first; the toilet is tried only when no tool was taken.
    if (!m_tools.take(p)) tapToilet(p);
    return true;
}

// Only pieces still showing get an arrow, so a tool taken up for the second time points at what is
// left. Piece i uses layer i + 1 because the layers are numbered from 1.
void ToilateView::showArrows(int t) {
    const RubOut& family = m_tools.family(t);
    for (int i = 0; i < family.size(); ++i)
        if (family.isShowing(i))
            m_hints[static_cast<size_t>(i + 1)]->ArrowHint(family.dirt(i)->getPosition(), 0, kArrowDelay,
                                                           kArrowScale, -1);
}

// The ring's box alone is not enough, as the layer exists from the start; tools 2 and 3 must be
// done as well. The tag lets the toilet open once only, so a second tap cannot push another inside
// scene.
bool ToilateView::tapToilet(Vec2 p) {
    if (!m_hints[kRingLayer]->ringOne()->getBoundingBox().containsPoint(p) || !m_tools.isDone(2) ||
        !m_tools.isDone(3) || m_toilet->getTag() == kTappedTag)
        return false;
    Tap_Sound();
    m_toilet->setTag(kTappedTag);
    // Hidden before the push, so the toilet is already clear of them when this room is seen again.
    for (eng::Sprite* dirt : m_insideDirt) dirt->setVisible(false);
    m_hints[kRingLayer]->HideRound1();
    BridgeClass::admobFullAd();
    eng::Director::getInstance()->pushScene(ToilateCleanView::createScene());
    return true;
}

void ToilateView::onTouchMoved(Vec2 p) {
    m_tools.move(p);
}

// Hides the layer that showArrows used for this piece, dirt + 1, and reads the position from the
// same family, so t and dirt must be the pair the tools reported.
void ToilateView::dirtCleared(int t, int dirt) {
    m_hints[static_cast<size_t>(dirt + 1)]->HideArrow();
    m_panel->Particle1(m_tools.family(t).dirt(dirt)->getPosition(), kBurstDelay, false, how_many_coin);
}

// Runs for all four tools, but the ring waits for both of the second pair, in either order: if
// tool 3 finishes first, nothing shows until tool 2 is done too.
void ToilateView::toolDone(int t) {
    panelIn();
    m_panel->Show_Panal();
    if (t >= SidePanelTools::kFirstTools && m_tools.isDone(2) && m_tools.isDone(3))
        m_hints[kRingLayer]->Round1Indi1(ViewScales::current().scaled(kRingAt), kRingDelay, -1);
}

void ToilateView::onTouchEnded(Vec2) {
    m_tools.release();
}

// Covers the whole family, including pieces already cleared, for example layers 1 to 10 for the
// floor dirt.
void ToilateView::hideArrows(int t) {
    for (int i = 1; i <= m_tools.family(t).size(); ++i) m_hints[static_cast<size_t>(i)]->HideArrow();
}

void ToilateView::resetSFX() {
    m_tools.resetSFX();
}

void ToilateView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the end ---------------------------------------------------------------------------------

void ToilateView::checkView() {
    // Does nothing until removeClass in the inside scene has set the flag.
    if (!isToilateClean) return;
    markRoomDone(kRoomToilateView);
    // The flag is global and outlives this scene, so it is cleared as soon as it has been used.
    isToilateClean = false;
    m_panel->OpenSetting_Pannal();
    m_hints[kStarsLayer]->Particle(windowCentre(), kStarsDelay, true);
    // Ends the polling, so the room is marked done and the stars are started once per visit.
    unschedule(kCheckKey);
}
