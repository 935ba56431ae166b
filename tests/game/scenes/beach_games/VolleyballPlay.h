#pragma once
// A child's play of the volleyball court and its ball repair, shared by their scene tests and the
// journey. Both scenes draw at 0.8 of their width about the middle: points are read in the scene
// layer's space and touched where they show on screen. The court's tools are taken from the panel
// on the left and held so that their working ends lie over the dirt: the broom's dust 170 below the
// finger (and 15 right), the sponge's probe 220 below (10 left), the drill's tip 250 below its top
// and 45 left; the needle's point 90 below and 95 left of the finger. In the tiles repair the drill
// hangs 150 above the finger, its tip the 50 x 50 corner at its lower left; the shovel's blade scrapes
// 135 left of and 130 above the finger, and the brush paints 60 left of and 70 below it.
#include <array>
#include <functional>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/render/RenderTexture.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/beach_games/Tiles_Repair.h"
#include "scenes/beach_games/Volleyball_Full_View.h"
#include "scenes/beach_games/Volleyball_Popup.h"
#include "services/setting_panel.h"
#include "world/MapBeach.h"

namespace gptest {

inline constexpr std::array<eng::Vec2, 4> kVolleyballPuddles = {
    {{730, 242}, {579, 133}, {232, 84}, {291, 373}}};
inline constexpr std::array<eng::Vec2, 2> kVolleyballCracks = {{{350, 256}, {767, 375}}};
/// Finger to the broom's dust stamp, the sponge's probe, the needle's point.
inline constexpr eng::Vec2 kBroomReach{15, -170}, kSpongeReach{-10, -220}, kNeedleReach{-95, -90};
/// The finger that puts the drill's tip (20 x 20, its lower-left 45 left and 250 below the finger)
/// on the point.
inline constexpr eng::Vec2 kDrillTipCentre{-35, -240};
inline constexpr int kDustCells = 200;
inline constexpr int kSeamDotsToSew = 25;
inline constexpr std::array<eng::Vec2, 4> kBrokenTiles = {{{370, 563}, {626, 506}, {383, 320}, {631, 232}}};
/// Finger to the middle of the drill's tip, and to the shovel's blade and the brush's tip.
inline constexpr eng::Vec2 kDrillTipMiddle{-15.5f, -122}, kShovelReach{-135, 130}, kBrushReach{-60, -70};
inline constexpr int kRubbleCells = 195;
inline constexpr int kLineSteps = 20;

class VolleyballTest : public ScenePlayTest {
protected:
    VolleyballTest() {
        isLevelClean = true;  // no speech intro unless a test asks for it
    }

    [[nodiscard]] eng::Node* layer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }

    // --- the court ------------------------------------------------------------------------------
    void openCourt() {
        harness->run(Volleyball_Full_View::createScene());
        harness->step();
        keepCourtNodes();
    }
    /// The beach map, and its level 11 a second after the tap, through its 1 s fade.
    bool openCourtFromTheBeachMap(Where where = Where::current()) {
        harness->run(MapBeach::createScene());
        harness->advance(2.05);
        if (!tapNode(picture("MapB_Level11.png"), {}, where)) return false;
        if (!advanceUntil([&] { return shownScene() == "Volleyball_Full_View" && !isInTransition(); }, 3,
                          where))
            return false;
        keepCourtNodes();
        return true;
    }
    /// The rubbish and the tools change their pictures while in hand: they are kept as they were made.
    void keepCourtNodes() {
        for (int n = 1; n <= Volleyball_Full_View::kRubbish; ++n)
            m_rubbish[static_cast<size_t>(n - 1)] = picture("VollyBall_View_Trash_%d.png", n);
        for (int t = 1; t <= Volleyball_Full_View::kTools; ++t)
            m_tools[static_cast<size_t>(t - 1)] = picture("Vollyball_Panel_Tool_%d.png", t);
    }
    [[nodiscard]] eng::Sprite* rubbish(int n) const { return m_rubbish.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* tool(int t) const { return m_tools.at(static_cast<size_t>(t - 1)); }
    [[nodiscard]] eng::Sprite* bin() const { return picture("VollyBall_View_Trash.png"); }
    [[nodiscard]] eng::Node* toolPanel() const { return tool(1)->getParent(); }
    [[nodiscard]] eng::Sprite* puddle(int n) const { return picture("VollyBall_Water_anim_%d.png", n); }
    [[nodiscard]] eng::Sprite* crack(int n) const {
        return harness->findAllByPicture("VollyBall_View_Crack_2.png").at(static_cast<size_t>(n - 1));
    }
    [[nodiscard]] eng::RenderTexture* dustCanvas() const {
        return static_cast<eng::RenderTexture*>(harness->findByClass("RenderTexture").at(0));
    }
    /// Cells of the dust's grid counted so far (a counted cell's opacity is 0).
    [[nodiscard]] int dustCellsCounted() const {
        int n = 0;
        for (eng::Sprite* s : harness->findAllByPicture("dummy_dot.png")) n += s->getOpacity() == 0;
        return n;
    }
    /// The panel is in, still and its tools touchable.
    [[nodiscard]] bool panelIn() const {
        return toolPanel()->getNumberOfRunningActions() == 0 && toolPanel()->getPositionX() > -200 &&
               harness->reach(tool(1));
    }

    /// Every piece of rubbish dragged onto the bin, each once the last has flown in.
    bool dropAllRubbish(Where where = Where::current()) {
        if (!advanceUntil([&] { return bin()->getNumberOfRunningActions() == 0; }, 2, where)) return false;
        for (int n = 1; n <= Volleyball_Full_View::kRubbish; ++n)
            if (!dropInto(rubbish(n), bin(), where)) return false;
        return true;
    }

    /// Down on tool t once the panel is in; the finger stays down.
    bool takeTool(int t, Where where = Where::current()) {
        if (!advanceUntil([&] { return panelIn() && tool(t)->getNumberOfRunningActions() == 0; }, 4, where))
            return false;
        return pressAndHold(tool(t), finger, where);
    }
    /// The finger to p (the layer's space) and a frame.
    void moveTo(Vec2 p) {
        finger = screen(p);
        harness->touchMove(0, finger);
        harness->step();
    }
    void lift() {
        harness->touchUp(0, finger);
        harness->step();
    }

    /// The broom's dust stamp along `rows` rows up the grid, to and fro (each row meets two new rows
    /// of cells; five sweep it all), or until the broom is done; `eachMove` hears every move. The
    /// finger stays down. Whether the broom is done.
    bool sweepRows(int rows = 5, const std::function<void()>& eachMove = {}) {
        for (int row = 0; row < rows && !broomDone(); ++row) {
            const float y = 30 + 80 * static_cast<float>(row);
            for (int i = 0; i <= 21 && !broomDone(); ++i) {
                const float x = 260 + 24 * static_cast<float>(row % 2 == 0 ? i : 21 - i);
                moveTo(Vec2(x, y) - kBroomReach);
                if (eachMove) eachMove();
            }
        }
        return broomDone();
    }
    /// The broom taken, the dust swept, the finger lifted.
    bool sweepTheDust(Where where = Where::current()) {
        if (!takeTool(1, where)) return false;
        const bool swept = sweepRows();
        lift();
        if (!swept)
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "the dust is still there: " << dustCellsCounted() << " cells";
        return swept;
    }
    [[nodiscard]] bool broomDone() const { return tool(2)->getOpacity() == 255; }

    /// The sponge on puddle n, following it as it drifts, `moves` wiping moves; the finger stays down.
    void wipePuddle(int n, int moves) {
        for (int i = 0; i < moves; ++i)
            moveTo(puddle(n)->getPosition() - kSpongeReach + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    }
    /// The sponge over the four puddles, then one move more, and lifted.
    bool wipeAllPuddles(Where where = Where::current()) {
        if (!takeTool(2, where)) return false;
        for (int n = 1; n <= 4; ++n) wipePuddle(n, 15);
        moveTo(Vec2(500, 600));
        lift();
        return true;
    }
    /// The drill onto crack n; lifted at once.
    bool drillCrack(int n, Where where = Where::current()) {
        if (!takeTool(3, where)) return false;
        const Vec2 at = kVolleyballCracks[static_cast<size_t>(n - 1)] - kDrillTipCentre;
        moveTo(at + Vec2(0, 60));
        moveTo(at);
        lift();
        return true;
    }

    // --- the ball repair ------------------------------------------------------------------------
    void openPopup() {
        pushOverABase(Volleyball_Popup::createScene());
        keepPopupNodes();
    }
    void keepPopupNodes() {
        m_needle = picture("VollyBall_View_niddle.png");
        m_pump = picture("VollyBall_View_AirPimp_Anim_1.png");
    }
    [[nodiscard]] eng::Sprite* needle() const { return m_needle; }
    [[nodiscard]] eng::Sprite* pump() const { return m_pump; }
    [[nodiscard]] eng::ProgressTimer* seamBar(bool sewn) const {
        for (eng::Node* n : harness->findByClass("ProgressTimer")) {
            auto* bar = static_cast<eng::ProgressTimer*>(n);
            if (bar->getSprite() &&
                bar->getSprite()->getFileName() ==
                    (sewn ? "VollyBall_View_ball_part_2.png" : "VollyBall_View_ball_part_1.png"))
                return bar;
        }
        return nullptr;
    }
    [[nodiscard]] float sewn() const { return seamBar(true)->getPercentage(); }
    /// Where dot k (1 to 26) of the seam lies.
    [[nodiscard]] static Vec2 seamDot(int k) {
        static constexpr std::array<Vec2, 26> kDots = {
            {{444, 219}, {458, 226}, {469, 240}, {481, 252}, {493, 262}, {504, 272}, {517, 284},
             {530, 294}, {541, 302}, {553, 310}, {564, 319}, {575, 326}, {588, 333}, {600, 338},
             {611, 342}, {624, 352}, {636, 360}, {650, 365}, {662, 370}, {673, 378}, {686, 382},
             {697, 386}, {708, 393}, {721, 397}, {732, 402}, {743, 410}}};
        return kDots.at(static_cast<size_t>(k - 1));
    }
    /// Down on the needle once it has come in; the finger stays down.
    bool takeNeedle(Where where = Where::current()) {
        return waitUntilReady(needle(), 3, where) && pressAndHold(needle(), finger, where);
    }
    /// The needle's point held on dot k until it is sewn (a move a frame).
    bool sewDot(int k, Where where = Where::current()) {
        const float before = sewn();
        for (int frame = 0; frame < 60; ++frame) {
            moveTo(seamDot(k) - kNeedleReach + Vec2(frame % 2 == 0 ? 0.5f : -0.5f, 0));
            if (sewn() > before) return true;
        }
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "dot " << k << " not sewn";
        return false;
    }
    /// The seam sewn dot by dot (25 dots are enough); the finger stays down.
    bool sewTheSeam(Where where = Where::current()) {
        if (!takeNeedle(where)) return false;
        for (int k = 1; k <= kSeamDotsToSew; ++k)
            if (!sewDot(k, where)) return false;
        return true;
    }
    /// Where the hand shows the pump's tap: inside its tap area, left of the pump.
    [[nodiscard]] Vec2 pumpTap() const { return screen({237, 398}); }
    /// A tap on the pump once it has come in and is still.
    bool tapPump(Where where = Where::current()) {
        if (!advanceUntil(
                [&] { return pump()->getNumberOfRunningActions() == 0 && pump()->getPositionX() > 0; }, 4,
                where))
            return false;
        harness->tap(pumpTap());
        return true;
    }
    /// The whole repair from the needle's entry: the seam, the finger lifted, the two pumps.
    bool repairTheBall(Where where = Where::current()) {
        if (!sewTheSeam(where)) return false;
        lift();
        return tapPump(where) && tapPump(where);
    }

    // --- the tiles repair -----------------------------------------------------------------------
    void openTiles() {
        pushOverABase(Tiles_Repair::createScene());
        keepTilesNodes();
    }
    void keepTilesNodes() {
        m_drill = picture("Vollyball_Panel_Use_Tool_3.png");
        m_shovel = picture("Shovel_Panel.png");
        m_brush = picture("Tiles_Popup_Brush.png");
        for (int n = 1; n <= Tiles_Repair::kTiles; ++n)
            m_brokenTiles[static_cast<size_t>(n - 1)] = picture("Tiles_Broken_%d.png", n);
    }
    [[nodiscard]] eng::Sprite* drill() const { return m_drill; }
    [[nodiscard]] eng::Sprite* shovel() const { return m_shovel; }
    [[nodiscard]] eng::Sprite* brush() const { return m_brush; }
    [[nodiscard]] eng::Sprite* brokenTile(int n) const {
        return m_brokenTiles.at(static_cast<size_t>(n - 1));
    }
    [[nodiscard]] eng::Sprite* newTiles() const { return picture("Tiles_Popup_Up_Tiles.png"); }
    [[nodiscard]] eng::Sprite* centreGuide() const { return picture("VollyBall_Circle_Half_again.png"); }
    [[nodiscard]] eng::ProgressTimer* bar(const char* picture, size_t i) const {
        size_t seen = 0;
        for (eng::Node* n : harness->findByClass("ProgressTimer")) {
            auto* bar = static_cast<eng::ProgressTimer*>(n);
            if (bar->getSprite() && bar->getSprite()->getFileName() == picture && seen++ == i) return bar;
        }
        return nullptr;
    }
    /// Line k's paint and guide (0 the stand-in, 1 to 5 the lines).
    [[nodiscard]] eng::ProgressTimer* linePaint(int k) const {
        return bar("Tiles_Popup_Line_Upper.png", static_cast<size_t>(k));
    }
    [[nodiscard]] eng::ProgressTimer* lineGuide(int k) const {
        return bar("Tiles_Popup_Line.png", static_cast<size_t>(k));
    }
    /// Arc a: 0 the centre circle, 1 the bottom arc, 2 the top arc.
    [[nodiscard]] eng::ProgressTimer* arc(int a) const {
        return bar("VollyBall_Circle.png", static_cast<size_t>(a));
    }
    [[nodiscard]] float arcsPainted() const {
        return arc(0)->getPercentage() + arc(1)->getPercentage() + arc(2)->getPercentage();
    }
    /// Cells of the rubble's grid cleared so far (until the arcs are painted, the only invisible
    /// markers at opacity 0).
    [[nodiscard]] int rubbleCleared() const { return dustCellsCounted(); }
    [[nodiscard]] bool shovelDone() const { return rubbleCleared() >= Tiles_Repair::kClearedEnough; }

    /// Down on the tool once it is in reach and still; the finger stays down.
    bool takeTilesTool(const eng::Node* tool, Where where = Where::current()) {
        return waitUntilReady(tool, 5, where) && pressAndHold(tool, finger, where);
    }
    /// Where the finger puts the drill's tip on broken tile n.
    [[nodiscard]] static Vec2 onTile(int n) {
        return kBrokenTiles.at(static_cast<size_t>(n - 1)) + Vec2(20, 20) - kDrillTipMiddle;
    }
    /// The drill taken, onto tile n, lifted at once.
    bool drillTile(int n, Where where = Where::current()) {
        if (!takeTilesTool(drill(), where)) return false;
        moveTo(onTile(n));
        lift();
        return true;
    }
    bool drillAllTiles(Where where = Where::current()) {
        for (int n = 1; n <= Tiles_Repair::kTiles; ++n)
            if (!drillTile(n, where)) return false;
        return true;
    }
    /// The shovel's blade along one band of the grid (its middle at y), left to right, 6 a move, until
    /// the rubble is cleared; the finger stays down. `eachMove` hears every move.
    void scrapeBand(float y, const std::function<void()>& eachMove = {}) {
        for (float x = 150; x <= 850 && !shovelDone(); x += 6) {
            moveTo(Vec2(x, y) - kShovelReach);
            if (eachMove) eachMove();
        }
    }
    /// The shovel taken, three bands scraped (the blade meets five or six rows at a time), lifted.
    bool scrapeTheRubble(Where where = Where::current()) {
        if (!takeTilesTool(shovel(), where)) return false;
        for (float y : {210.0f, 410.0f, 610.0f}) scrapeBand(y);
        lift();
        if (!shovelDone())
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "rubble left: " << rubbleCleared() << " cells cleared";
        return shovelDone();
    }
    /// Where the paint marker stands before step s (0 to 19) of line k (1 to 5).
    [[nodiscard]] static Vec2 markerBefore(int k, int s) {
        struct Way {
            Vec2 start, step;
        };
        static constexpr std::array<Way, 5> kWays = {{{{250, 132}, {0, 25}},
                                                      {{250, 632}, {25, 0}},
                                                      {{750, 632}, {0, -25}},
                                                      {{750, 132}, {-25, 0}},
                                                      {{254, 398}, {25, 0}}}};
        const Way& way = kWays.at(static_cast<size_t>(k - 1));
        return way.start + way.step * static_cast<float>(s);
    }
    /// The finger whose brush tip meets the marker's point before step s of line k.
    [[nodiscard]] static Vec2 onMarker(int k, int s) {
        return markerBefore(k, s) + Vec2(0.6f, 0.6f) - kBrushReach;
    }
    /// Line k painted step by step, a move a step; the finger stays down.
    bool paintLine(int k, Where where = Where::current()) {
        for (int s = 0; s < kLineSteps; ++s) {
            moveTo(onMarker(k, s));
            if (linePaint(k)->getPercentage() != 5.0f * static_cast<float>(s + 1)) {
                ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                    << "line " << k << " step " << s;
                return false;
            }
        }
        return true;
    }
    /// The brush taken once it has come in and the five lines painted; the finger stays down.
    bool paintTheLines(Where where = Where::current()) {
        if (!takeTilesTool(brush(), where)) return false;
        for (int k = 1; k <= Tiles_Repair::kLines; ++k)
            if (!paintLine(k, where)) return false;
        return true;
    }
    /// The finger whose brush tip lies on arc dot k, a half unit aside by k.
    [[nodiscard]] static Vec2 onDot(int k) {
        return Tiles_Repair::arcDot(k) - kBrushReach + Vec2(k % 2 == 0 ? 0.5f : -0.5f, 0);
    }
    /// Dots from..to painted, a move a dot, once the arcs' guides are in; the finger stays down.
    bool paintDots(int from, int to, Where where = Where::current()) {
        if (!advanceUntil([&] { return centreGuide()->getOpacity() == 255; }, 2, where)) return false;
        for (int k = from; k <= to; ++k) {
            const float before = arcsPainted();
            moveTo(onDot(k));
            if (arcsPainted() <= before) {
                ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                    << "dot " << k << " not painted";
                return false;
            }
        }
        return true;
    }
    /// The whole repair from its start: four tiles, the rubble, the lines and the arcs, lifted.
    bool repairTheTiles(Where where = Where::current()) {
        if (!drillAllTiles(where) || !scrapeTheRubble(where) || !paintTheLines(where)) return false;
        const bool painted = paintDots(1, Tiles_Repair::kDots, where);
        lift();
        return painted;
    }
    /// The court's drill into crack n, and its tiles repair from the push to the pop.
    bool drillAndRepairTheTiles(int n = 1, Where where = Where::current()) {
        if (!drillCrack(n, where) ||
            !advanceUntil([&] { return shownScene() == "Tiles_Repair" && !isInTransition(); }, 3, where))
            return false;
        keepTilesNodes();
        return repairTheTiles(where) &&
               advanceUntil([&] { return shownScene() == "Volleyball_Full_View"; }, 4, where);
    }

    Vec2 finger{};  // where finger 0 was last put, on screen

private:
    eng::Sprite* m_drill = nullptr;
    eng::Sprite* m_shovel = nullptr;
    eng::Sprite* m_brush = nullptr;
    std::array<eng::Sprite*, Tiles_Repair::kTiles> m_brokenTiles{};
    std::array<eng::Sprite*, Volleyball_Full_View::kRubbish> m_rubbish{};
    std::array<eng::Sprite*, Volleyball_Full_View::kTools> m_tools{};
    eng::Sprite* m_needle = nullptr;
    eng::Sprite* m_pump = nullptr;
};

}  // namespace gptest
