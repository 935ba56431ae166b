#pragma once
// A child's play of the cricket ground, shared by its scene tests and its journey: the litter into
// the bin, the roller across the pitch, the stump repair popup, the done button and the batting.
#include <string>

#include "core/GameState.h"
#include "game/scenes/sports/GroundPlay.h"
#include "scenes/sports/CricketCleanView.h"
#include "scenes/sports/Cricket_View.h"
#include "services/setting_panel.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace cricket {
inline constexpr int kCricketLitter = 10;
inline constexpr int kCricketCracks = 5;
inline constexpr int kCricketMovesPerCrack = 49;
inline constexpr int kCricketMovesPerStrip = 25;
// Where the finger takes the roller so that its probe, 100 left of and 50 below it, meets the pitch.
inline constexpr eng::Vec2 kCricketOntoThePitch{600, 320};
// The roller's probe is 100 left of the finger.
inline constexpr float kCricketRollerProbeLeft = 100;
// The tube's probe is 80 left of and 20 below the finger; the brush's 80 above it.
inline constexpr eng::Vec2 kCricketTubeProbe{-80, -20};
inline constexpr float kCricketBrushAbove = 80;
inline constexpr eng::Vec2 kCricketJoints[] = {{332, 324}, {439, 301}, {543, 300}};
}  // namespace cricket
using namespace cricket;

class CricketTest : public GroundTest {
protected:
    CricketTest() : GroundTest(kCricketLitter) {
        ScaleXY = 0.85f;
        i5Width = 0;  // as the town side leaves it
    }

    [[nodiscard]] eng::Sprite* roller() const { return picture("Up_Cr_Roller.png"); }
    [[nodiscard]] eng::Sprite* crack(int n) const { return picture("UP_Cr_CrackItm%d.png", n); }
    [[nodiscard]] eng::Sprite* crackedStumps() const { return picture("UP_CRV_CrackStamp.png"); }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Rv_DonePanel.png"); }
    [[nodiscard]] eng::Sprite* panelObject(int n) const { return picture("UP_Crv_PanelObject%d.png", n); }
    /// Broken stump n of the popup (not the held item, which takes pictures 3, 4 and 6).
    [[nodiscard]] eng::Sprite* brokenStump(int n) const { return inPopup("UP_Crv_BrokenStmp%d.png", n, 0); }
    [[nodiscard]] eng::Sprite* bail(int n) const {
        const std::vector<eng::Sprite*> all = harness->findAllByPicture("UP_Crv_BrokenStmp6.png");
        int seen = 0;
        for (eng::Sprite* s : all)
            if (s->getLocalZOrder() == 3 && ++seen == n) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* strip(int n) const { return picture("UP_Crv_TubeOnStamp%d.png", n); }
    [[nodiscard]] eng::Sprite* wholeStump(int n) const {
        return harness->findAllByPicture("UP_Cr_StampDone.png").at(static_cast<size_t>(n - 1));
    }
    [[nodiscard]] eng::Node* popup() const { return panelObject(1)->getParent(); }

    void openCleanUp() {
        harness->run(CricketCleanView::createScene());
        harness->step();
    }
    void openBatting() {
        harness->run(Cricket_View::createScene());
        harness->step();
    }

    /// The roller taken at its station once it stands there, and brought onto the pitch; the
    /// finger stays down.
    bool rollerOntoThePitch(Where where = Where::current()) {
        if (!waitUntilReady(roller(), 3, where)) return false;
        return rubWith(roller(), kCricketOntoThePitch, 1, false, where);
    }
    /// With the roller on the pitch and the finger down: `moves` moves across crack n.
    void rollOver(int n, int moves) {
        moreMoves({crack(n)->getPositionX() + kCricketRollerProbeLeft, 300}, moves);
    }
    /// From the roller at its station to the fifth crack gone, the finger lifted.
    bool rollThePitch(Where where = Where::current()) {
        if (!rollerOntoThePitch(where)) return false;
        for (int n = 1; n <= kCricketCracks; ++n) rollOver(n, kCricketMovesPerCrack);
        harness->touchUp(0, {700, 300});
        return true;
    }
    bool openThePopup(Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(crackedStumps())); }, 2, where)) return false;
        if (!tapNode(crackedStumps(), {}, where)) return false;
        harness->advance(0.6);
        return true;
    }
    /// Panel object n carried onto the place, landing there with one move.
    bool fitPiece(int n, const eng::Node* place, Where where = Where::current()) {
        if (!waitUntilReady(panelObject(n), 3, where)) return false;
        return rubWith(panelObject(n), aimAt(place), 1, true, where);
    }
    bool fitPiecesAndBails(Where where = Where::current()) {
        return fitPiece(1, brokenStump(3), where) && fitPiece(2, brokenStump(4), where) &&
               fitPiece(3, bail(1), where) && fitPiece(3, bail(2), where);
    }
    /// The tube from the panel to joint n (1 to 3).
    bool glueJoint(int n, Where where = Where::current()) {
        if (!waitUntilReady(panelObject(4), 3, where)) return false;
        const Vec2 finger = kCricketJoints[n - 1] + Vec2(12, 12) - kCricketTubeProbe;
        return rubWith(panelObject(4), finger, 1, true, where);
    }
    bool glueAllJoints(Where where = Where::current()) {
        for (int n = 1; n <= 3; ++n)
            if (!glueJoint(n, where)) return false;
        return true;
    }
    [[nodiscard]] Vec2 underStrip(int n) const { return aimAt(strip(n)) - Vec2(0, kCricketBrushAbove); }
    /// The brush from the panel over strip n for `moves` moves.
    bool brushStrip(int n, int moves, bool lift = true, Where where = Where::current()) {
        if (!advanceUntil(
                [&] { return harness->reach(panelObject(5)) && strip(n)->getNumberOfRunningActions() == 0; },
                3, where))
            return false;
        return rubWith(panelObject(5), underStrip(n), moves, lift, where);
    }
    bool brushAllStrips(Where where = Where::current()) {
        for (int n = 1; n <= 3; ++n)
            if (!brushStrip(n, kCricketMovesPerStrip, true, where)) return false;
        return true;
    }
    /// From the scene's start to the pulsing done button.
    bool cleanTheGround(Where where = Where::current()) {
        return binAllLitter(where) && rollThePitch(where) && openThePopup(where) &&
               fitPiecesAndBails(where) && glueAllJoints(where) && brushAllStrips(where) &&
               advanceUntil([&] { return bool(harness->reach(doneButton())); }, 3, where);
    }

    // --- the batting game ---------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* ground() const { return picture("UP_CRV_Ground.png"); }
    [[nodiscard]] eng::Sprite* ball() const { return picture("UP_CRV_BallComing.png"); }
    [[nodiscard]] eng::Sprite* banner(const char* file) const { return picture(file); }
    [[nodiscard]] eng::Label* scoreLabel(int k) const {  // 0 balls left, 1 target, 2 runs
        const eng::Node* board = picture("UP_CRV_CricketBoard.png");
        int seen = 0;
        for (eng::Node* n : board->getParent()->getChildren())
            if (auto* l = dynamic_cast<eng::Label*>(n); l && seen++ == k) return l;
        return nullptr;
    }
    /// A tap on the batting area (the tap area itself is invisible; the child taps the pitch there).
    bool tapTheBat(Where where = Where::current()) {
        const eng::Node* area = picture("Tv_BlackBGDummy.png");
        const Vec2 at =
            ground()->convertToNodeSpace(area->getParent()->convertToWorldSpace(area->getPosition()));
        return tapNode(ground(), {.at = at}, where);
    }
    /// Waits for the next ball to reach the bat, then taps 0.1 s later, inside its window.
    bool hitTheNextBall(double seconds = 6, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    eng::Sprite* b = ball();
                    if (!b || !b->isVisible()) return false;
                    const Vec2 p = b->getPosition();
                    return p.y == 190 && (p.x == 545 || p.x == 595);
                },
                seconds, where))
            return false;
        harness->advance(0.1);
        return tapTheBat(where);
    }
    [[nodiscard]] Cricket_View* batting() const {
        return dynamic_cast<Cricket_View*>(picture("UP_CRV_Sky.png")->getParent());
    }
    /// Every ball hit until the target is reached; the hits it took, or -1.
    int hitUntilTheWin(Where where = Where::current()) {
        int hits = 0;
        while (batting()->runs() < batting()->target()) {
            if (hits >= Cricket_View::kBalls || !hitTheNextBall(12, where)) return -1;
            ++hits;
        }
        return hits;
    }

private:
    [[nodiscard]] eng::Sprite* inPopup(const char* pattern, int n, int z) const {
        for (eng::Sprite* s : harness->findAllByPicture(numbered(pattern, n)))
            if (s->getLocalZOrder() == z) return s;
        return nullptr;
    }
};

}  // namespace gptest
