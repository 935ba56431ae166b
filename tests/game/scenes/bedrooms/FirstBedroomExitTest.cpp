// The second between the first bedroom's end and the decoration: the end-of-level menu is open, so
// a child may open the exit popup then. Its state must not follow into the decoration, and yes in
// it leads home only, never also into the decoration.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameState.h"
#include "game/scenes/bedrooms/FirstBedroomPlay.h"

namespace {

using host::AdCall;

class FirstBedroomExitTest : public gptest::FirstBedroomTest {
protected:
    /// The room played to its end, the lamp tapped last; true at the frame of that tap.
    bool playToTheEnd(Where where = Where::current()) {
        openRoom();
        if (!tidyUp(where) || !finishAllTools(where) || !tapNode(frame(), {}, where)) return false;
        harness->step();
        return tapNode(lamp(), {}, where) && isLevel_Done[0];
    }
    [[nodiscard]] bool decorationCame() const {
        const auto& changes = harness->sceneChanges();
        return std::any_of(changes.begin(), changes.end(),
                           [](const auto& c) { return c.name == "BedroomDecoration"; });
    }
};

TEST_F(FirstBedroomExitTest, AnExitPopupOpenedInTheLastSecondStaysBehindWithTheRoom) {
    ASSERT_TRUE(playToTheEnd());
    harness->advance(0.25);
    const size_t hidden = host.countRequests(AdCall::Hide_Banner);
    const size_t boxes = host.countRequests(AdCall::Show_BoxAD_Landscape_Right);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.5)) << "the gear's pulse is over: it opens";
    EXPECT_GT(host.countRequests(AdCall::Hide_Banner), hidden);
    EXPECT_EQ(host.countRequests(AdCall::Show_BoxAD_Landscape_Right), boxes + 1);
    const size_t banners = host.countRequests(AdCall::Show_Banner_Bottom);
    const size_t boxesHidden = host.countRequests(AdCall::Hide_BoxAD);

    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BedroomDecoration" && !isInTransition(); }, 1.5));
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_GT(host.countRequests(AdCall::Show_Banner_Bottom), banners) << "the banner is back";
    EXPECT_GT(host.countRequests(AdCall::Hide_BoxAD), boxesHidden) << "the box advertisement is gone";
    harness->advance(2);
    harness->back();
    EXPECT_FALSE(isExitPopupVisible) << "and the decoration's back key opens nothing";
}

TEST_F(FirstBedroomExitTest, YesInTheLastSecondLeadsHomeOnlyAndNeverIntoTheDecoration) {
    WhichSubLevelCall = kAreaFirstHouse;
    WhichHouseCall = 1;
    ASSERT_TRUE(playToTheEnd());
    const double ended = harness->now();
    harness->advance(0.25);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.5));
    harness->advance(0.8 - (harness->now() - ended) - 1.0 / 60);
    ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 1));
    harness->advance(1.5);
    EXPECT_EQ(shownScene(), "Level_Screen");
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    EXPECT_FALSE(decorationCame());
}

}  // namespace
