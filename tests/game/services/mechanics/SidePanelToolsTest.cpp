// The sliding side tool panel on its own, once for each way its scenes set it up: the side it
// slides out to, how the later tool waits for the first two, and the rub step that clears a dirt.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/mechanics/SidePanelTools.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;
using Side = SidePanelTools::Side;
using Later = SidePanelTools::Later;

// One way of setting the panel up, with the number of moves its rub step needs. movesToClear must
// agree with rubStep and the snap of 50 that open() passes: with step 20, ten moves leave 55 and
// the eleventh 35; with step 10, twenty leave 55 and the twenty-first 45. Change one and the other
// has to follow.
struct PanelCase {
    const char* name;
    Side side;
    Later later;
    int rubStep;
    int movesToClear;  // from 255, the move that takes a dirt to 50 or less
};
constexpr std::array<PanelCase, 2> kCases = {{
    {"LeftShrunkStep20", Side::Left, Later::Shrunk, 20, 11},
    {"RightHiddenStep10", Side::Right, Later::Hidden, 10, 21},
}};

// The index is the tool's number throughout: kTools[t] is cleaned with on kDirt[t]. The button
// places are in the panel's own space, not the screen's.
constexpr std::array<SidePanelTools::Tool, 3> kTools = {{
    {.button = {100, 500}, .clip = {"Web_Clean.mp3", 0.43f}},
    {.button = {100, 200}, .clip = {"Web_Clean.mp3", 0.43f}},
    {.button = {100, 350}, .clip = {"Web_Clean.mp3", 0.43f}},
}};
constexpr std::array<Vec2, 3> kDirt = {{{400, 400}, {600, 400}, {800, 400}}};
// How far to either side the panel's layer stands when out; the tests compare it exactly.
constexpr float kWinWidth = 1024;

// Drives the panel through touches alone, apart from panelIn() and showLaterTools(), which a test
// calls itself. The handlers only record, so the three lists tell what was reported and in which
// order. A test opens, brings the panel in and lets it arrive before it touches a button.
class SidePanelToolsTest : public gptest::SceneTest, public testing::WithParamInterface<PanelCase> {
protected:
    /// Three tools, one dirt each, the panel waiting out of view; a touch that begins on a ready
    /// button takes its tool, moves rub, a lift puts it down. The first `firstTools` are ready.
    void open(int firstTools = SidePanelTools::kFirstTools) {
        const PanelCase& c = GetParam();
        stage = MechanicStage::open(*harness);
        auto settings = setting_panel::create();
        stage->addChild(settings, 110);
        std::array<eng::Sprite*, 3> dirt{};
        for (size_t i = 0; i < kDirt.size(); ++i) dirt[i] = stage->sprite("Tv_webDirt1.png", kDirt[i]);
        tools.build(stage, settings.get(),
                    {.side = c.side,
                     .panelPicture = "Tv_Panel.png",
                     .panelAt = {100, 384},
                     .buttonPicture = "Tv_PanelTool%d.png",
                     .toolPicture = "Tv_UseTool%d.png",
                     .panelStartsOut = true,
                     .later = c.later,
                     .rubStep = c.rubStep,
                     .snapAt = 50,
                     .firstTools = firstTools},
                    kTools,
                    {.vanished = [this](int tool, int d) { vanished.emplace_back(tool, d); },
                     .finished = [this](int tool) { finished.push_back(tool); },
                     .putDown = [this](int tool) { putDown.push_back(tool); }});
        // Gives each tool a family of one dirt, so clearing that dirt also finishes the tool.
        for (int t = 0; t < 3; ++t) tools.addFamily(t, std::span(&dirt[static_cast<size_t>(t)], 1));
        tools.makeProbeAndFountain();
        stage->began = [this](Vec2 p) {
            tools.take(p);
            return true;
        };
        stage->moved = [this](Vec2 p) { tools.move(p); };
        stage->ended = [this](Vec2) { tools.release(); };
    }
    [[nodiscard]] float outX() const { return GetParam().side == Side::Left ? -kWinWidth : kWinWidth; }
    // Goes through the panel's layer, so the point follows the slide. Asked while the panel is out
    // it lies a window's width away; let the panel come home first.
    [[nodiscard]] Vec2 buttonOnScreen(int t) const {
        return tools.panelLayer()->convertToWorldSpace(tools.button(t)->getPosition());
    }
    /// Takes the tool at its button and rubs its dirt `moves` moves, the finger still down.
    void takeAndRub(int t, int moves) {
        // The button's place is read before the panel starts to leave; the rubbing then happens on
        // the stage.
        harness->touchDown(0, buttonOnScreen(t));
        const Vec2 at = kDirt[static_cast<size_t>(t)];
        // Each move is one rub step. The finger shifts between the dirt's centre and one unit to
        // its right, so successive moves differ but stay on the dirt.
        for (int m = 0; m < moves; ++m) harness->touchMove(0, at + Vec2(static_cast<float>(m % 2), 0));
    }
    void clean(int t) {
        takeAndRub(t, GetParam().movesToClear);
        harness->touchUp(0, kDirt[static_cast<size_t>(t)]);
        // Gives the panel time to slide home, or the next button's place would be read with the
        // panel still away.
        harness->advance(1);
    }
    // The two forms hide a button differently: Hidden makes it invisible at full scale, Shrunk
    // leaves it visible at scale 0. Both properties are checked, so one form can't pass for the
    // other.
    [[nodiscard]] bool waits(int t) const {
        const eng::Sprite* button = tools.button(t);
        return GetParam().later == Later::Hidden ? !button->isVisible() && button->getScaleX() == 1
                                                 : button->isVisible() && button->getScaleX() == 0;
    }

    MechanicStage* stage = nullptr;
    SidePanelTools tools;
    std::vector<std::pair<int, int>> vanished;
    std::vector<int> finished, putDown;
};

TEST_P(SidePanelToolsTest, ThePanelLeavesToItsSideAndADirtGoesOnTheMoveThatTakesItToTheSnap) {
    open();
    EXPECT_EQ(tools.panelLayer()->getPositionX(), outX()) << "waiting out of view";
    tools.panelIn();
    harness->advance(1);
    ASSERT_EQ(tools.panelLayer()->getPositionX(), 0);

    const int moves = GetParam().movesToClear;
    // One move short in both cases leaves the dirt at 55: 255 - 20 x 10, or 255 - 10 x 20.
    takeAndRub(0, moves - 1);
    ASSERT_TRUE(tools.isHeld());
    harness->advance(1);
    EXPECT_EQ(tools.panelLayer()->getPositionX(), outX()) << "out while the tool is in hand";
    const eng::Node* dirt = tools.family(0).dirt(0);
    EXPECT_EQ(dirt->getOpacity(), 255 - GetParam().rubStep * (moves - 1));
    EXPECT_TRUE(vanished.empty());

    // Takes the dirt to 35 or 45, at or under 50, so it drops straight to 0.
    harness->touchMove(0, kDirt[0]);
    EXPECT_EQ(dirt->getOpacity(), 0);
    EXPECT_EQ(vanished, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(finished, std::vector<int>{0});
    EXPECT_FALSE(tools.isHeld()) << "finished with the finger still down";
    EXPECT_EQ(tools.button(0)->getTag(), SidePanelTools::kDoneTag);
    EXPECT_EQ(tools.button(0)->getOpacity(), SidePanelTools::kDoneOpacity);
    // The tool was already out of hand when it finished, so this lift reports no put-down.
    harness->touchUp(0, kDirt[0]);
    EXPECT_TRUE(putDown.empty());
    harness->advance(1);
    EXPECT_EQ(tools.panelLayer()->getPositionX(), 0) << "home again: two tools are left";
}

TEST_P(SidePanelToolsTest, TheLaterToolWaitsUntilTheFirstTwoAreDoneAndThePanelStaysOutAtTheEnd) {
    open();
    tools.panelIn();
    harness->advance(1);
    ASSERT_TRUE(waits(2));
    harness->tap(buttonOnScreen(2));
    EXPECT_EQ(tools.current(), -1) << "not its turn";

    // showLaterTools() is asked after one tool and again after two; only the second call may
    // change which buttons wait.
    clean(0);
    tools.showLaterTools();
    EXPECT_TRUE(waits(2)) << "one of the first two is left";
    // A take and a lift with no rub between reports a put-down and leaves the tool undone, to be
    // taken again.
    harness->touchDown(0, buttonOnScreen(1));
    harness->touchUp(0, buttonOnScreen(1));
    EXPECT_EQ(putDown, std::vector<int>{1});
    // The panel may have started out when the tool was taken; clean() needs it home to find the
    // button.
    harness->advance(1);
    clean(1);
    tools.showLaterTools();
    // The places are exchanged: the two done buttons now wait in the same form the third did, and
    // the third is out.
    EXPECT_TRUE(waits(0));
    EXPECT_TRUE(waits(1));
    EXPECT_FALSE(waits(2));

    clean(2);
    EXPECT_EQ(finished, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(tools.allDone());
    // clean() has already waited the second in which the panel came home after the earlier tools.
    EXPECT_EQ(tools.panelLayer()->getPositionX(), outX()) << "every tool done: it stays out";
}

TEST_P(SidePanelToolsTest, WithThreeFirstToolsNoneWaitsAndTheThirdIsTakenAtOnce) {
    open(3);
    tools.panelIn();
    harness->advance(1);
    for (int t = 0; t < 3; ++t) EXPECT_FALSE(waits(t)) << t;
    takeAndRub(2, GetParam().movesToClear);
    // The finished tool's number stays current while the finger is down, though the tool is no
    // longer held.
    EXPECT_EQ(tools.current(), 2);
    EXPECT_EQ(finished, std::vector<int>{2});
    harness->touchUp(0, kDirt[2]);
    // With no later tool to bring in, this call must leave the buttons as they are, the done one
    // included.
    tools.showLaterTools();
    for (int t = 0; t < 3; ++t) EXPECT_FALSE(waits(t)) << "nothing waits for the others: " << t;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(TwoSetUps, SidePanelToolsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

}  // namespace
