/*
 * Runs the repair of a volleyball court as a fixed chain: the drill removes the broken tiles, the
 * shovel rubs the rubble away, and the brush paints five lines and then three arcs. A touch picks
 * up the tool whose turn it is, moves are passed to that tool's work by m_held, and a lift or the
 * end of the work runs the tool's end step. That end step either puts the tool back or finishes
 * it, which lets the next tool in. Progress is kept in the pictures themselves: bar percentages
 * and sprite opacities decide what the brush may paint next. After the last dot the scene pops
 * itself.
 */
#include "scenes/beach_games/Tiles_Repair.h"

#include <vector>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

// Both globals are null until buildPanelAndHints hands them this scene's hint layer and panel.
Hand_Indication* Tiles_repair = nullptr;
setting_panel* Tiles_Setting = nullptr;

namespace {

using eng::Vec2;

// The scene's own pictures use z from -1 to 1, so hints lie above them and the panel above the
// hints.
constexpr int kHintZ = 10, kPanelZ = 100;
constexpr Vec2 kCoinCounter{100, 719}, kProgressBar{230, 719};  // raw
constexpr float kWideScale = 0.8f;

// --- the court -------------------------------------------------------------------------------------
constexpr Vec2 kCentre{512, 384}, kCourtAt{504, 389};
// The colour multiplies the picture, so the backdrop shows at 120/255, about 47% of its
// brightness, and the court stands out.
constexpr eng::Color3B kDimmed{120, 120, 120};
// The order matters: m_tiles and m_tileSpots are both filled from this table, so a spot's index is
// also its tile's index.
constexpr std::array<Vec2, Tiles_Repair::kTiles> kTilesAt = {
    {{370, 563}, {626, 506}, {383, 320}, {631, 232}}};
// A tile is hit where the drill's tip meets the square from its centre; a shrunk one never again.
constexpr eng::Size kTileTarget{40, 40};
// The burst comes 0.1 s after the shrink ends, when the tile is already gone.
constexpr float kShrinkTime = 2, kTileBurstAfter = 2.1f, kJitterStep = 0.1f;
// The two steps do not cancel out: each pair shifts the tile by (-2, -2). A pair takes 0.2 s, so
// over the 2 s shrink the tile drifts about (-20, -20).
constexpr Vec2 kJitter{-10, -10}, kJitterBack{8, 8};

// --- the rubble --------------------------------------------------------------------------------------
constexpr CanvasRubOut::Numbers kRubbleNumbers = {
    .size = {1024, 768},
    .place = kCentre,
    .grid = {.columns = Tiles_Repair::kColumns,
             .rows = Tiles_Repair::kRows,
             .first = {242 + 33, 150},
             .spacing = {33, 40},
             .rule = CanvasRubOut::Rule::LowestPerColumn},
};
// Fails the build if either count in the header changes the number of grid points, since the
// clearing threshold is set against that number.
static_assert(kRubbleNumbers.grid.columns * kRubbleNumbers.grid.rows == 195);
constexpr CanvasRubOut::Tool kShovelBlade = {.stampScale = {6, 1},
                                             .stampRotation = 45,
                                             .offset = {-135, 130},
                                             .threshold = Tiles_Repair::kClearedEnough};
// The guides wait 1.2 s and fade in for 1 s, so they are full at 2.2 s, the same time as
// kFirstLineHintAfter. Keep the two in step.
constexpr float kClearedBurstAfter = 0.1f, kFadeTime = 1, kGuidesAfter = 1.2f;

// --- the tools -----------------------------------------------------------------------------------
constexpr ToolColumn::Move kQuick = {.time = 0.3f, .easing = ToolColumn::Easing::In, .rate = 0.3f};
// The brush leaves with this move, and kPopAfter counts on its 1 s; a longer time here eats into
// the wait before the pop.
constexpr ToolColumn::Move kSlow = {.time = 1, .easing = ToolColumn::Easing::In, .rate = 0.3f};
// The drill waits off the left edge, at x = -410, and slides in to 83; the shovel and the brush
// come from the right.
constexpr ToolColumn::Slide kDrillSlide = {.waits = {90 - 500, 512},
                                           .rest = {83, 512},
                                           .exit = {-417, 512},
                                           .in = {.time = 1, .easing = ToolColumn::Easing::BackOut},
                                           .home = kQuick,
                                           .out = kQuick,
                                           .taken = ToolColumn::Taken::Stays,
                                           .refusedWhileBusy = true};
// Its rest lies the inset further right (added at set-up).
constexpr ToolColumn::Slide kShovelSlide = {.waits = {1024 + 500, 300},
                                            .rest = {1024, 300},
                                            .exit = {1524, 300},
                                            .in = kQuick,
                                            .home = kQuick,
                                            .out = kSlow,
                                            .taken = ToolColumn::Taken::Stays,
                                            .refusedWhileBusy = true,
                                            .wobble = {.turns = {{{5, 0.25f}, {-5, 0.2f}}}}};
constexpr ToolColumn::Slide kBrushSlide = {.waits = {1000 + 500, 500},
                                           .rest = {1000, 500},
                                           .exit = {1524, 300},
                                           .in = kSlow,
                                           .home = kQuick,
                                           .out = kSlow,
                                           .taken = ToolColumn::Taken::Stays,
                                           .refusedWhileBusy = true,
                                           .wobble = {.turns = {{{2, 0.25f}, {-2, 0.25f}}}}};
// Must match the order of the add calls in buildTools, as pickTool compares the column's index
// with these. The order is also the order of work: tool i needs tool i - 1 finished.
constexpr int kDrill = 0, kShovel = 1, kBrush = 2;
constexpr float kDrillScale = 0.9f, kShovelScale = 0.8f;
// The brush hangs by its top right corner, 60 above the finger, while the point that paints lies
// 60 to the left of the finger and 70 below it.
constexpr Vec2 kDrillFromFinger{0, 150}, kBrushFromFinger{0, 60}, kPaintTipFromFinger{-60, -70};
constexpr eng::Size kDrillTip{50, 50};
constexpr Vec2 kDrillParked{20, 280};  // from the tile it drills
// An absolute scale, not a factor of kDrillScale: the shake swings the height between 1 and 0.85,
// so Tool_End has to set the drill's own scale again.
constexpr float kShake = 0.85f, kShakeHalf = 0.1f;
constexpr Vec2 kDrillDustAt{70, 25}, kBrushPaintAt{40, 15};
constexpr float kBrushPaintTurn = 25;
constexpr Vec2 kPaintTipScale{2.5f, 1.7f};
constexpr SoundWindow::Numbers kScrapeSound = {.file = "sponge.mp3", .window = 1.59f};
constexpr SoundWindow::Numbers kPaintSound = {.file = "Paint Brush.mp3", .window = 1.58f};

// --- the lines -----------------------------------------------------------------------------------
struct LineRow {
    Vec2 at;
    float rotation;
    Vec2 paintFrom, guideFrom;  // the bars' midpoints: which end each grows from
    Vec2 markerStep;
};
constexpr std::array<LineRow, Tiles_Repair::kLines + 1> kLineRows = {{
    {kParkedPosition, 0, {0, 0}, {0, 1}, {}},  // the stand-in, full from the start
    {{253, 387}, 0, {0, 0}, {0, 1}, {0, 25}},
    {{503, 640}, 90, {0, 0}, {0, 1}, {25, 0}},
    {{753, 387}, 0, {0, 1}, {0, 0}, {0, -25}},
    {{503, 137}, 90, {0, 1}, {0, 0}, {-25, 0}},
    {{503, 397}, 90, {0, 0}, {0, 1}, {25, 0}},
}};
// The marker goes round the court by itself. Each line takes 20 steps of 5%, and 20 steps of 25
// make 500: from (250, 132) up to (250, 632), right to (750, 632), down to (750, 132) and left to
// the start again. The centre line does not begin there, so it needs its own start.
constexpr Vec2 kMarkerStart{250, 132}, kCentreLineStart{254, 398};
constexpr eng::Size kMarkerTarget{1.2f, 1.2f};
// Multiples of 5 are exact in a float, so 20 steps give exactly 100 and the tests against 0 and
// kFull can be trusted to hit.
constexpr float kLineStep = 5, kFull = 100;
// The hand along the next line once line k (1 to 4) is painted.
struct HandWay {
    Vec2 from, to;
};
constexpr std::array<HandWay, 4> kNextLineHints = {
    {{{259, 633}, {753, 637}}, {{759, 637}, {755, 139}}, {{752, 137}, {258, 139}}, {{259, 391}, {754, 391}}}};
constexpr HandWay kFirstLineHint = {{255, 124}, {259, 635}};
constexpr float kFirstLineHintAfter = 2.2f;
constexpr Vec2 kArcsHintAt{422, 400};

// --- the arcs ------------------------------------------------------------------------------------
struct ArcRow {
    Vec2 at;
    const char* guide;
    bool flipped;  // the guide, and the bar's fill the other way round
    int lastDot;   // its dots run up to this one
    float full;    // its bar at the last dot
    Vec2 nextTap;  // where the hand taps next (none after the last arc)
    int tapTurn;
};
// The steps of 3.5 fall short of each bar's end, so the last dot sets it: 28 dots give 98 and are
// set to 100, 14 give 49 and 13 give 45.5, both set to 50, a half circle. Each nextTap lies near
// the start of the following arc.
constexpr std::array<ArcRow, Tiles_Repair::kArcs> kArcRows = {{
    {{514, 399}, "VollyBall_Circle_Half_again.png", false, 28, 100, {421, 143}, 0},
    {{511, 135}, "VollyBall_Circle_Half.png", false, 42, 50, {430, 629}, 180},
    {{524, 645}, "VollyBall_Circle_Half.png", true, 55, 50, {}, 0},
}};
constexpr float kArcTurn = -90, kArcStep = 3.5f;
// Dots 1 to 28 round the centre circle clockwise from its left, 29 to 42 along the bottom arc and
// 43 to 55 along the top arc, from left to right, evenly along each between the fixed ones.
constexpr std::array<Vec2, Tiles_Repair::kDots> kDotsAt = {{
    {419, 403},       {425.7f, 419.4f}, {435.3f, 433.6f}, {448.2f, 444.9f}, {463.2f, 453.4f},
    {479.3f, 459.3f}, {496, 464},       {514.3f, 464},    {532.3f, 462.7f}, {550, 458.9f},
    {566.9f, 452.5f}, {582.4f, 443},    {595.4f, 430.5f}, {605, 415},       {607, 397.9f},
    {603.4f, 381.2f}, {594.5f, 366.5f}, {582.1f, 354.7f}, {567.4f, 345.8f}, {551.5f, 339.5f},
    {535, 334},       {515.7f, 334},    {496.7f, 335.1f}, {478, 339.1f},    {460.2f, 346},
    {444.1f, 356.1f}, {430.9f, 369.8f}, {419, 386},       {411, 131},       {417.3f, 144.9f},
    {425.6f, 157.6f}, {435.9f, 169},    {447.7f, 178.6f}, {460.9f, 186.2f}, {475.1f, 191.7f},
    {490, 195},       {511.8f, 195.6f}, {533.1f, 191.4f}, {553, 182.6f},    {570.5f, 169.7f},
    {584.7f, 153.2f}, {595, 134},       {418, 655},       {427.4f, 638.3f}, {439.8f, 623.7f},
    {454.7f, 611.6f}, {471.6f, 602.7f}, {489.9f, 597.1f}, {509, 595},       {527.2f, 596.4f},
    {544.9f, 601.1f}, {561.4f, 608.9f}, {576.2f, 619.6f}, {588.9f, 632.8f}, {599, 648},
}};
// dotPainted searches kArcRows without a bound; this keeps the highest dot number inside the last
// row, so the search ends within the table.
static_assert(kArcRows.back().lastDot == Tiles_Repair::kDots);
constexpr float kPopAfter = 3;  // the brush's 1 s away and a 2 s wait

// --- hints -----------------------------------------------------------------------------------------
constexpr Vec2 kFirstHintFrom{83, 512}, kFirstHintTo{354, 253};
// Longer than the drill's 1 s slide in, so the hand sets out from a drill that is already at its
// place.
constexpr float kFirstHintAfter = 1.2f;
// Longer than the 0.3 s the shovel needs to slide in; likewise the brush's hint waits out its 1 s
// slide.
constexpr float kShovelHintY = 300, kShovelHintInset = 0.6f, kShovelHintAfter = 0.4f;
constexpr Vec2 kShovelHintTo{521, 412};
constexpr Vec2 kBrushHintFrom{1000, 500}, kBrushHintTo{244, 117};
constexpr float kBrushHintAfter = 1, kTapAfter = 1;
constexpr float kHintScale = 0.7f, kTapLift = 20;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

// The parent keeps the bar alive after the local pointer goes, so the returned pointer is good for
// as long as the bar stays the parent's child.
eng::ProgressTimer* addBar(eng::Node* parent, const char* picture, eng::ProgressTimer::Type type, Vec2 at,
                           float rotation, int z) {
    auto bar = eng::ProgressTimer::create(eng::Sprite::create(picture));
    bar->setType(type);
    bar->setPosition(at);
    bar->setRotation(rotation);
    parent->addChild(bar, z);
    return bar.get();
}

}  // namespace

// Dots are numbered from 1, so dot 1 is entry 0. A number outside 1 to kDots gives the parked
// position instead of reading past the table.
eng::Vec2 Tiles_Repair::arcDot(int k) {
    return k >= 1 && k <= kDots ? kDotsAt[static_cast<size_t>(k - 1)] : kParkedPosition;
}

eng::Ptr<eng::Scene> Tiles_Repair::createScene() {
    return sceneWith(new Tiles_Repair());
}

// The hint layer and the panel come first, as later steps use them. The tools must have been added
// before the station is called and the first hint shown.
bool Tiles_Repair::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;  // no speech intro here or later, until the beach map opens again
    buildPanelAndHints();
    buildCourt();
    buildRubble();
    buildTools();
    buildLines();
    buildArcs();
    finishPlaySceneSetUp();
    if (isIphon5) setScaleX(kWideScale);
    m_tools.callToStation();
    handMoves(kFirstHintFrom, kFirstHintTo, kFirstHintAfter);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Tiles_Repair::buildPanelAndHints() {
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Tiles_repair, m_hints);
    how_open = 3;
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(Tiles_Setting, m_panel);
}

void Tiles_Repair::buildCourt() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "VollyBall_Popup_bg.png", s.scaled(kCentre), s.sx, s.sy, 0)->setColor(kDimmed);
    m_courtBase = createSprite(this, "VollyBall_Ground_Popup.png", s.scaled(kCourtAt), s.sx, s.sy, 0);
    createSprite(this, "VollyBall_Render_part.png", s.scaled(kCourtAt), s.sx, s.sy, 0);
    // The sound window is tied to the court's sprite, so that has to exist first. The shovel and
    // the brush share this one window; pickTool swaps its file and length.
    m_sound = SoundWindow(m_courtBase, kScrapeSound);
}

void Tiles_Repair::buildRubble() {
    const ViewScales s = ViewScales::current();
    m_rubble = CanvasRubOut(kRubbleNumbers);
    m_rubble.build(this);
    m_rubble.addTool(kShovelBlade);
    // Drawn into the canvas once, never shown itself.
    auto rubble = eng::Sprite::create("Tiles_Ground_Breaker.png");
    rubble->setPosition(s.scaled(kCourtAt));
    rubble->setScale(s.sx, s.sy);
    m_rubble.bake({rubble.get()});
    // The finished handler leads to rubbleCleared, so a single move of the shovel can end its turn
    // from inside count().
    m_rubble.setHandlers(
        {.counted = [this] { m_sound.play(); }, .finished = [this](int) { rubbleCleared(); }});

    const std::vector<eng::Sprite*> tiles =
        createNumberedSprites(this, "Tiles_Broken_%d.png", kTilesAt, s.sx, s.sy, 0);
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i] = tiles[i];
        m_tileSpots.add(s.scaled(kTilesAt[i]), kTileTarget);
    }
    m_newTiles = createSprite(this, "Tiles_Popup_Up_Tiles.png", s.scaled(kCourtAt), s.sx, s.sy, 0);
    // More than a look: onTouchMoved lets the brush paint lines only once this opacity has reached
    // 255.
    m_newTiles->setOpacity(0);
}

// Builds the three tools at their waiting places off screen and adds them to the column in their
// order of use. Each tool's sprite is also its own button, so the tool is picked up by touching it
// directly.
void Tiles_Repair::buildTools() {
    const ViewScales s = ViewScales::current();
    m_tools = ToolColumn({.offsetsScaled = false, .probePicture = "dummy_dot.png"});

    m_drill = createSprite(this, "Vollyball_Panel_Use_Tool_3.png", s.scaled(kDrillSlide.waits),
                           kDrillScale * s.sx, kDrillScale * s.sy, 0);
    m_drill->setAnchorPoint({0.5f, 1});
    m_drillDust = createStoppedParticles(m_drill, "Drill_Dust_For_Tiles.plist", kDrillDustAt, 1, 1, 1);
    m_drillDust->setPositionType(eng::ParticleSystem::PositionType::GROUPED);

    m_shovel = createSprite(this, "Shovel_Panel.png", s.scaled(kShovelSlide.waits), kShovelScale * s.sx,
                            kShovelScale * s.sy, 0);
    m_shovel->setAnchorPoint({1, 0});

    m_brush = createSprite(this, "Tiles_Popup_Brush.png", s.scaled(kBrushSlide.waits), s.sx, s.sy, 1);
    m_brush->setAnchorPoint({1, 1});
    m_brushPaint = createRunningParticles(m_brush, "Brush_Particle.plist", kBrushPaintAt, 1, 1, -1);
    m_brushPaint->setRotation(kBrushPaintTurn);
    m_brushPaint->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    m_brushPaint->setVisible(false);

    m_tools.makeProbe(this, kPaintTipScale.x, kPaintTipScale.y, -1);
    m_tools.add({.button = m_drill,
                 .sprite = m_drill,
                 .grip = {.spriteOffset = kDrillFromFinger, .rubsWithSprite = true}},
                kDrillSlide);
    // A copy, because the inset is known only at run time and the table is constexpr.
    ToolColumn::Slide shovel = kShovelSlide;
    shovel.rest.x += static_cast<float>(i5Width);
    m_tools.add({.button = m_shovel, .sprite = m_shovel, .grip = {.rubsWithSprite = true}}, shovel);
    m_tools.add({.button = m_brush,
                 .sprite = m_brush,
                 .grip = {.spriteOffset = kBrushFromFinger, .probeOffset = kPaintTipFromFinger}},
                kBrushSlide);
}

void Tiles_Repair::buildLines() {
    const ViewScales s = ViewScales::current();
    m_marker = createSprite(this, "dummy_dot.png", s.scaled(kMarkerStart), 1, 1, -1);
    // Hidden but still in use: its position and box tell paintLines where the next step of paint
    // is due.
    m_marker->setVisible(false);
    for (size_t k = 0; k < kLineRows.size(); ++k) {
        const LineRow& row = kLineRows[k];
        // The parked position is used unscaled, as it is not a place on the court.
        const Vec2 at = k == 0 ? row.at : s.scaled(row.at);
        LineSlot& slot = m_lines[k];
        slot.guide = addBar(this, "Tiles_Popup_Line.png", eng::ProgressTimer::Type::BAR, at, row.rotation, 1);
        slot.guide->setMidpoint(row.guideFrom);
        slot.guide->setBarChangeRate({0, 1});
        slot.guide->setPercentage(kFull);
        slot.guide->setOpacity(0);
        slot.paint =
            addBar(this, "Tiles_Popup_Line_Upper.png", eng::ProgressTimer::Type::BAR, at, row.rotation, 1);
        slot.paint->setMidpoint(row.paintFrom);
        slot.paint->setBarChangeRate({0, 1});
        slot.paint->setPercentage(k == 0 ? kFull : 0);
    }
}

void Tiles_Repair::buildArcs() {
    const ViewScales s = ViewScales::current();
    for (size_t a = 0; a < kArcRows.size(); ++a) {
        const ArcRow& row = kArcRows[a];
        m_arcs[a] = addBar(this, "VollyBall_Circle.png", eng::ProgressTimer::Type::RADIAL, s.scaled(row.at),
                           kArcTurn, 1);
        m_arcs[a]->setReverseDirection(row.flipped);
        m_arcs[a]->setPercentage(0);
        m_arcGuides[a] = createSprite(this, row.guide, s.scaled(row.at), s.sx, s.sy, 0);
        m_arcGuides[a]->setFlippedY(row.flipped);
        // Arc guide 0's opacity is also the switch between lines and arcs: 0 while lines are
        // painted, 255 once arcs may be.
        m_arcGuides[a]->setOpacity(0);
    }
    m_dots = DotTrail({.z = -1});
    m_dots.build(this, kDotsAt);
    m_dots.setHandlers({.reached = [this](int dot) { dotPainted(dot); }});
}

// --- touches ---------------------------------------------------------------------------------

bool Tiles_Repair::onTouchBegan(Vec2 p) {
    // Setting both points makes the first stroke start under the finger; otherwise it would run
    // from where the last touch left off and clear a stripe across the rubble.
    m_touch = m_previousTouch = p;
    if (m_held == Held::None) pickTool(p);
    return true;
}

// Takes the tool under p into the finger if the one before it is finished, and hides the hint and
// the panel; the tool's end step shows the panel again. The drill needs no sound numbers, as it
// plays its own clip.
void Tiles_Repair::pickTool(Vec2 p) {
    const int i = m_tools.toolAt(p);
    // Only the tool whose turn it is; the others wait off screen or have left.
    if (i < 0 || (i > 0 && !m_tools.isFinished(i - 1))) return;
    play("tap.mp3");
    m_hints->HideHand();
    m_panel->Hide_Panal();
    m_tools.take(i, p);
    if (i == kDrill) {
        Scale_In_out(m_drill, 0, 1);
        m_held = Held::Drill;
        return;
    }
    if (i == kShovel) {
        m_sound.setNumbers(kScrapeSound);
        m_held = Held::Shovel;
        return;
    }
    m_sound.setNumbers(kPaintSound);
    m_held = Held::Brush;
    m_brushPaint->setVisible(false);
    if (linePaint(1) == 0) handMoves(kFirstLineHint.from, kFirstLineHint.to, kFirstLineHintAfter);
}

// Moves the held tool first, so that the work below tests its new position. A handler may set
// m_held to None during that work, which is why nothing after the switch relies on it.
void Tiles_Repair::onTouchMoved(Vec2 p) {
    m_previousTouch = m_touch;
    m_touch = p;
    if (m_held == Held::None) return;
    m_tools.follow(p);
    switch (m_held) {
        case Held::Drill:
            drill();
            break;
        case Held::Shovel:
            Render_Move();
            m_rubble.count();
            break;
        case Held::Brush:
            // While the arc guides fade in, their opacity is between 0 and 255 and neither branch
            // runs, so the brush paints nothing for that second.
            if (m_arcGuides[0]->getOpacity() == 255)
                paintArcs();
            else if (m_newTiles->getOpacity() == 255 && m_arcGuides[0]->getOpacity() == 0)
                paintLines();
            break;
        case Held::None:
            break;
    }
}

void Tiles_Repair::onTouchEnded(Vec2) {
    m_brushPaint->setVisible(false);
    m_sound.cutKeepingWindow();
    // m_held is cleared before the end steps. It is already None if the drill is at work on a tile
    // or a tool has just finished, so the lift does not run the end step and take the drill off a
    // tile that is still shrinking.
    const Held held = m_held;
    m_held = Held::None;
    if (held == Held::Drill) Tool_End();
    if (held == Held::Shovel) Tool_Shovel_End();
    if (held == Held::Brush) Tool_Color_Brush_End();
}

void Tiles_Repair::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the drill -------------------------------------------------------------------------------

void Tiles_Repair::drill() {
    // The tip is a 50 by 50 square at the lower left corner of the drill's box, not the whole
    // picture, so the drill's body does not set off a tile.
    const eng::Rect box = m_drill->getBoundingBox();
    const int tile = m_tileSpots.apply({box.getMinX(), box.getMinY(), kDrillTip.width, kDrillTip.height});
    if (tile >= 0) drilled(tile);
}

// Parks the drill on the tile and lets it run without the finger. m_held becomes None so that
// further moves no longer drag it; the end of the 2 s shrink calls Tool_End, which frees the drill
// for the next tile.
void Tiles_Repair::drilled(int tile) {
    eng::Sprite* broken = m_tiles[static_cast<size_t>(tile)];
    const Vec2 at = broken->getPosition();
    play("Drill Long.mp3");  // rings on after a lift: it is never stopped
    m_panel->Show_Panal();
    m_drillDust->resetSystem();
    m_held = Held::None;
    m_tools.setAside(at + kDrillParked);
    m_drill->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kShakeHalf, 1, kShake), eng::ScaleTo::create(kShakeHalf, 1, 1)})));
    broken->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kJitterStep, kJitter), eng::MoveBy::create(kJitterStep, kJitterBack)})));
    broken->runAction(
        eng::Sequence::create({eng::ScaleTo::create(kShrinkTime, 0), eng::CallFunc::create([this] {
                                   appriciation();
                                   Tool_End();
                               })}));
    Particle_Use(this, "toolComplete.plist", kTileBurstAfter, at, 1, 1);
}

// Runs at a lift with the drill in hand and at the end of each tile's shrink. It first undoes the
// shake, which repeats until stopped and leaves another scale behind. With fewer than kTiles tiles
// drilled the drill goes back to its place; with all drilled it leaves for good and the hint for
// the shovel follows.
void Tiles_Repair::Tool_End() {
    m_panel->Show_Panal();
    m_drill->stopAllActions();
    m_drill->setScale(kDrillScale * ViewScales::current().sx, kDrillScale * ViewScales::current().sy);
    if (m_tools.isFinished(kDrill)) return;
    // A drill set down on a tile counts as in hand until it is given back here.
    m_tools.backInHand(kDrill);
    if (m_tileSpots.appliedCount() < kTiles) {
        m_tools.putDown();
        return;
    }
    m_tools.finish();  // the shovel comes in meanwhile
    m_hints->OneWayMove(
        ViewScales::current().scaled({1024 + kShovelHintInset * static_cast<float>(i5Width), kShovelHintY}),
        ViewScales::current().scaled(kShovelHintTo), 0, kShovelHintAfter, kHintScale, -1);
}

// --- the shovel ------------------------------------------------------------------------------

void Tiles_Repair::Render_Move() {
    // Rubs along the whole way since the last move, so a fast finger leaves no gaps between two
    // points.
    m_rubble.stroke(m_previousTouch, m_touch);
}

// Runs when enough grid points are clear: removes what is left of the rubble, sends the shovel
// away and fades in the new tiles, then the line guides. Setting m_held to None keeps the finger's
// further moves and its lift from working the shovel again.
void Tiles_Repair::rubbleCleared() {
    m_rubble.clear();
    Tool_Shovel_End();
    m_held = Held::None;
    Particle_Use(this, "toolComplete.plist", kClearedBurstAfter, kCentre, 1, 1);
    m_newTiles->runAction(eng::FadeTo::create(kFadeTime, 255));
    for (const LineSlot& slot : m_lines)
        slot.guide->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kGuidesAfter), eng::FadeTo::create(kFadeTime, 255)}));
}

// Called at a lift and from rubbleCleared. The rotation is reset because stopping the actions
// midway can leave the shovel tilted.
void Tiles_Repair::Tool_Shovel_End() {
    m_panel->Show_Panal();
    m_shovel->stopAllActions();
    m_shovel->setRotation(0);
    if (m_tools.isFinished(kShovel)) return;
    m_tools.backInHand(kShovel);
    if (!m_rubble.isFinished()) {
        m_tools.putDown();
        return;
    }
    m_tools.finish();  // the brush comes in meanwhile
    m_hints->HideHand();
    handMoves(ViewScales::current().scaled(kBrushHintFrom), ViewScales::current().scaled(kBrushHintTo),
              kBrushHintAfter);
}

// --- the brush on the lines ------------------------------------------------------------------

float Tiles_Repair::linePaint(int slot) const {
    return m_lines[static_cast<size_t>(slot)].paint->getPercentage();
}

bool Tiles_Repair::lineFull(int slot) const {
    return linePaint(slot) >= kFull;
}

// Two tests of different strictness: the brush's whole box over the marker gives paint drops and
// sound, but only the tip on the small area round the marker adds paint. The line painted is the
// first that is not full and follows a full one, and a move adds at most one step, since the
// marker then jumps on.
void Tiles_Repair::paintLines() {
    if (m_brush->getBoundingBox().intersectsRect(m_marker->getBoundingBox())) {
        m_brushPaint->setVisible(true);
        m_sound.play();
    } else {
        m_brushPaint->setVisible(false);
    }
    if (!m_tools.tip().intersectsRect(areaFromCentre(m_marker, kMarkerTarget))) return;
    for (int line = 1; line <= kLines; ++line)
        if (!lineFull(line) && lineFull(line - 1)) {
            paintLineStep(line);
            return;
        }
}

// Moves the marker and shifts 5% from the guide to the paint, so the two always add up to 100.
void Tiles_Repair::paintLineStep(int line) {
    const LineSlot& slot = m_lines[static_cast<size_t>(line)];
    m_marker->setPosition(m_marker->getPosition() + kLineRows[static_cast<size_t>(line)].markerStep);
    slot.guide->setPercentage(slot.guide->getPercentage() - kLineStep);
    slot.paint->setPercentage(slot.paint->getPercentage() + kLineStep);
    if (lineFull(4) && linePaint(5) == 0)
        m_marker->setPosition(ViewScales::current().scaled(kCentreLineStart));
    Hand_Indication_Func();
    if (line != kLines || !lineFull(kLines)) return;
    for (eng::Sprite* guide : m_arcGuides) guide->runAction(eng::FadeTo::create(kFadeTime, 255));
    m_hints->HideHand();
    handTaps(ViewScales::current().scaled(kArcsHintAt), 180);
}

void Tiles_Repair::Hand_Indication_Func() {
    const ViewScales s = ViewScales::current();
    m_hints->HideHand();
    if (linePaint(1) == 0) handMoves(kFirstLineHint.from, kFirstLineHint.to, kFirstLineHintAfter);
    for (int line = 1; line < kLines; ++line) {
        if (!lineFull(line) || linePaint(line + 1) != 0) continue;
        const HandWay& way = kNextLineHints[static_cast<size_t>(line - 1)];
        handMoves(s.scaled(way.from), s.scaled(way.to));
        appriciation();
        burstAt(s.scaled(kLineRows[static_cast<size_t>(line)].at));
    }
    // The last line's praise once: its paint's opacity marks it given.
    eng::ProgressTimer* last = m_lines[kLines].paint;
    if (lineFull(kLines) && last->getOpacity() == 255) {
        last->setOpacity(254);
        appriciation();
        burstAt(s.scaled(kLineRows[kLines].at));
    }
}

// --- the brush on the arcs -------------------------------------------------------------------

void Tiles_Repair::paintArcs() {
    m_brushPaint->setVisible(m_dots.reach(m_tools.tip()) > 0);
}

void Tiles_Repair::dotPainted(int dot) {
    m_sound.play();
    m_hints->HideHand();
    m_brushPaint->setVisible(true);
    size_t a = 0;
    while (dot > kArcRows[a].lastDot) ++a;
    eng::ProgressTimer* arc = m_arcs[a];
    arc->setPercentage(arc->getPercentage() + kArcStep);
    const ArcRow& row = kArcRows[a];
    if (dot != row.lastDot) return;
    arc->setPercentage(row.full);
    if (dot == kDots) {
        // Only the very last dot ends the brush's turn; the other arcs' last dots lead the hand to
        // the next arc.
        Tool_Color_Brush_End();
        m_held = Held::None;
    } else {
        m_hints->HideHand();
        handTaps(ViewScales::current().scaled(row.nextTap), row.tapTurn);
    }
    appriciation();
    burstAt(ViewScales::current().scaled(row.at));
}

// Called at a lift and after the last dot. The isFinished test keeps a second call from starting
// another pop, since the pop is set going right after finish().
void Tiles_Repair::Tool_Color_Brush_End() {
    m_panel->Show_Panal();
    m_brush->stopAllActions();
    m_brush->setRotation(0);
    if (m_tools.isFinished(kBrush)) return;
    m_tools.backInHand(kBrush);
    if (!m_dots.isDone()) {
        m_tools.putDown();
        return;
    }
    m_tools.finish();
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPopAfter), eng::CallFunc::create([this] { popOwnScene(); })}));
    Particle_Use(this, "fallingstar.plist", 0, kCentre, 1, 1);
}

// --- helpers ---------------------------------------------------------------------------------

void Tiles_Repair::handMoves(Vec2 from, Vec2 to, float delay, int rotation) {
    m_hints->OneWayMove(from, to, rotation, delay, kHintScale, -1);
}

void Tiles_Repair::handTaps(Vec2 at, int rotation) {
    m_hints->Tap_Effect(at, rotation, kTapAfter, kHintScale, -1, 0, kTapLift);
}

void Tiles_Repair::burstAt(Vec2 at) {
    Particle_Use(this, "toolComplete.plist", 0, at, 1, 1);
}
