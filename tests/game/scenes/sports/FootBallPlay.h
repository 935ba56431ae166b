#pragma once
// A child's play of the football ground, shared by its scene tests and its journey: the litter into
// the bin, the net tool and the cutter over their patches, the ball pumped up, the done button and
// the penalties.
#include "core/GameState.h"
#include "game/scenes/sports/GroundPlay.h"
#include "scenes/sports/FootBallCleanView.h"
#include "scenes/sports/FootBall_PlayView.h"
#include "services/setting_panel.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace football {
inline constexpr int kFootBallMovesToClearAPatch = 49;
// The tools and their probe are carried 80 above the finger (raw).
inline constexpr eng::Vec2 kFootBallToolAbove{0, 80};
inline constexpr eng::Vec2 kFootBallSpot{512, 100};
// The keeper saves what is aimed strictly between these (design x).
inline constexpr float kFootBallSaveFrom = 490, kFootBallSaveTo = 600;
}  // namespace football
using namespace football;

class FootBallTest : public GroundTest {
protected:
    FootBallTest() : GroundTest(FootBallCleanView::kLitter) {
        allowLog("Current Pos");
        ScaleXY = 0.85f;
        i5Width = 0;  // as the town side leaves it
    }

    [[nodiscard]] eng::Sprite* netPatch(int n) const { return picture("UP_Fv_NetDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* grassPatch(int n) const { return picture("UP_Fv_Grass%d.png", n); }
    [[nodiscard]] eng::Sprite* netTool() const { return picture("Grc_UsedTool3.png"); }
    [[nodiscard]] eng::Sprite* cutter() const {
        eng::Sprite* c = picture("UP_Fv_Cutter.png");
        return c ? c : picture("UP_Fv_Cutter1.png");
    }
    [[nodiscard]] eng::Sprite* flatBall() const { return picture("Up_Fv_DefaulBall.png"); }
    [[nodiscard]] eng::Sprite* handle() const { return picture("UP_Fv_UsePumpLowerup.png"); }
    [[nodiscard]] eng::Sprite* needle() const { return picture("UP_Fv_MeterClock.png"); }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Rv_DonePanel.png"); }
    [[nodiscard]] eng::Sprite* aim() const { return picture("UP_Hint_FootBall.png"); }
    [[nodiscard]] eng::Sprite* pitch() const { return picture("UP_Fv_Background.png"); }
    /// The ball resting on the spot, or null.
    [[nodiscard]] eng::Sprite* ballOnSpot() const {
        for (eng::Sprite* s : harness->findAllByPicture("Up_FootBall.png"))
            if (s->getPosition() == kFootBallSpot && s->getNumberOfRunningActions() == 0) return s;
        return nullptr;
    }

    void openCleanUp() {
        harness->run(FootBallCleanView::createScene());
        harness->step();
    }
    void openPlay() {
        harness->run(FootBall_PlayView::createScene());
        harness->step();
    }

    /// The tool over the patch for `moves` moves, lifted unless told not to.
    bool rubPatch(eng::Sprite* tool, const eng::Node* patch, int moves, bool lift = true,
                  Where where = Where::current()) {
        if (!waitUntilReady(tool, 3, where)) return false;
        return rubWith(tool, patch->getPosition() - kFootBallToolAbove, moves, lift, where);
    }
    bool cleanNets(Where where = Where::current()) {
        for (int n = 1; n <= FootBallCleanView::kPatches; ++n)
            if (!rubPatch(netTool(), netPatch(n), kFootBallMovesToClearAPatch, true, where)) return false;
        return true;
    }
    bool cutGrass(Where where = Where::current()) {
        for (int n = 1; n <= FootBallCleanView::kPatches; ++n)
            if (!rubPatch(cutter(), grassPatch(n), kFootBallMovesToClearAPatch, true, where)) return false;
        return true;
    }
    bool openThePump(Where where = Where::current()) {
        if (!tapNode(flatBall(), {}, where)) return false;
        harness->advance(0.5);
        return true;
    }
    /// The handle grabbed and pushed down `step` window units in one move, then let go.
    bool pushHandle(float step = 30, Where where = Where::current()) {
        eng::testing::Harness::TouchResult r = harness->reach(handle());
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        harness->touchMove(0, r.point - Vec2(0, step));
        harness->step();
        harness->touchUp(0, r.point - Vec2(0, step));
        return true;
    }
    bool pumpTheBall(Where where = Where::current()) {
        for (int stroke = 0; stroke < FootBallCleanView::kStrokes; ++stroke) {
            if (!advanceUntil([&] { return pitch()->getNumberOfRunningActions() == 0; }, 2, where))
                return false;
            if (!pushHandle(30, where)) return false;
        }
        return true;
    }
    /// From the scene's start to the pulsing done button.
    bool cleanTheGround(Where where = Where::current()) {
        return binAllLitter(where) && cleanNets(where) && cutGrass(where) && openThePump(where) &&
               pumpTheBall(where) &&
               advanceUntil([&] { return bool(harness->reach(doneButton())); }, 2.5, where);
    }

    /// Waits for a ball on the spot that can be kicked while the marker is outside the save window,
    /// then taps it.
    bool scoreAGoal(double seconds = 14, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    eng::Sprite* ball = ballOnSpot();
                    const float x = aim()->getPositionX();
                    return ball && harness->reach(ball) && pitch()->getNumberOfRunningActions() == 0 &&
                           (x < kFootBallSaveFrom - 10 || x > kFootBallSaveTo + 10);
                },
                seconds, where))
            return false;
        return tapNode(ballOnSpot(), {}, where);
    }
    bool winThePenalties(Where where = Where::current()) {
        for (int goal = 0; goal < FootBall_PlayView::kGoalsToWin; ++goal)
            if (!scoreAGoal(14, where)) return false;
        return true;
    }
};

}  // namespace gptest
