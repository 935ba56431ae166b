// The oven front assembly played as a child would: two spare parts from the side panel into the
// oven, then the door, the cable, the wall switch and the oven switch, strictly in turn.
#include "scenes/kitchen/OvenFrontView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/kitchen/Repairs.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;
using gptest::kPartTarget;
using gptest::kPartTwoCarry;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Ten off the target on both axes, so the parts have to fit without being dropped exactly on it.
constexpr Vec2 kOnTarget = kPartTarget + Vec2(10, 10);

// The oven's pieces change pictures as they are worked, so each is found through the list of
// pictures it can show, and the picture's name then tells its state. fitBoth takes a test past the
// two parts, after which the door, cable, wall switch and oven switch follow in turn.
class OvenFrontViewTest : public gptest::RepairTest {
protected:
    void openFront() {
        harness->run(OvenFrontView::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* part(int n) const { return picture("UP_Oven_Tool%d.png", n); }
    // The same part has two sprites: part(n) lies in the panel, and this one is carried and then
    // stays in the oven.
    [[nodiscard]] eng::Sprite* inHand(int n) const { return picture("UP_OvenUseItem%d.png", n); }
    // Reached through the first part, its child. The panel is in at x 0 and away at x 1024.
    [[nodiscard]] eng::Node* sidePanel() const { return part(1)->getParent(); }
    [[nodiscard]] eng::Sprite* door() const {
        return showing({"UP_Oven_DoorOpenB.png", "UP_Oven_DoorOpen.png", "UP_Oven_Door.png"});
    }
    [[nodiscard]] eng::Sprite* cable() const {
        return showing({"UP_Oven_CableOff.png", "UP_Oven_CableOn.png"});
    }
    [[nodiscard]] eng::Sprite* wallSwitch() const {
        return showing({"UP_Oven_SwichtOn.png", "UP_Oven_SwichtOff.png"});
    }
    [[nodiscard]] eng::Sprite* ovenSwitch() const {
        return showing({"UP_Oven_SwitchOff.png", "UP_Oven_SwitchOn.png"});
    }
    // Part two rides beside the finger, so the finger has to stop short of the target by that
    // offset; part one sits right under it. The panel leaves while a part is carried, so each part
    // is waited for before it is taken.
    bool fitBoth(Where where = Where::current()) {
        if (!waitUntilReady(part(2), 3, where)) return false;
        if (!dragNode(part(2), kOnTarget - kPartTwoCarry, 10, where)) return false;
        if (!waitUntilReady(part(1), 3, where)) return false;
        return dragNode(part(1), kOnTarget, 10, where);
    }
};

TEST_F(OvenFrontViewTest, TheSidePanelComesInAfterOneAndAHalfSecondsWithBothParts) {
    openFront();
    EXPECT_EQ(sidePanel()->getPosition(), Vec2(1024, 0));
    EXPECT_FALSE(harness->reach(part(1)));
    harness->advance(1.45);
    // Still away at 1.45 s, and fully in by 2 s.
    EXPECT_EQ(sidePanel()->getPosition(), Vec2(1024, 0));
    harness->advance(0.55);
    EXPECT_EQ(sidePanel()->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(harness->reach(part(1)));
    EXPECT_TRUE(harness->reach(part(2)));
}

TEST_F(OvenFrontViewTest, APartDroppedShortGoesBackToThePanelAndPartTwoRidesRightOfTheFinger) {
    openFront();
    ASSERT_TRUE(waitUntilReady(part(2)));
    harness->touchDown(0, harness->centreOf(part(2)));
    harness->step();
    harness->touchMove(0, {600, 200});
    harness->step();
    EXPECT_EQ(inHand(2)->getPosition(), Vec2(600, 200) + kPartTwoCarry);
    // The panel's own sprite hides while its twin is carried, and comes back if the part is
    // dropped short.
    EXPECT_FALSE(part(2)->isVisible());
    EXPECT_EQ(hand_FrontOven->ringOne()->getPosition(), Vec2(143, 436));  // where part two goes
    harness->advance(0.5);
    // The panel makes room while the part is carried and returns after the drop.
    EXPECT_EQ(sidePanel()->getPosition(), Vec2(1024, 0));
    harness->touchUp(0, {600, 200});
    EXPECT_FALSE(inHand(2)->isVisible());
    EXPECT_TRUE(part(2)->isVisible());
    harness->advance(0.5);
    EXPECT_EQ(sidePanel()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(Total_Coin, 0);

    // Part one rides under the finger: over the target it fits, the finger still down.
    ASSERT_TRUE(dragNode(part(1), kOnTarget));
    // Released from about ten off, the part settles on its own exact place.
    EXPECT_EQ(inHand(1)->getPosition(), Vec2(385, 432));
    EXPECT_EQ(Total_Coin, 3);
}

// Fits the parts in the other order from fitBoth, part one first, so either may begin.
TEST_F(OvenFrontViewTest, EachFitPaysAndBringsThePanelBackUntilBothAreInAndAFittedPartStaysPut) {
    openFront();
    ASSERT_TRUE(waitUntilReady(part(1)));
    ASSERT_TRUE(dragNode(part(1), kOnTarget));
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(waitUntilReady(part(2)));
    EXPECT_FALSE(harness->reach(part(1))) << "a fitted part is not in the panel any more";
    // Tries to pull the fitted part out again; it must not follow the finger.
    harness->drag(inHand(1)->getPosition(), {600, 600}, 5);
    EXPECT_EQ(inHand(1)->getPosition(), Vec2(385, 432));

    ASSERT_TRUE(dragNode(part(2), kOnTarget - kPartTwoCarry));
    EXPECT_EQ(Total_Coin, 6);
    // The second fit changes the door's picture, and from then on the door can be tapped.
    EXPECT_EQ(door()->getFileName(), "UP_Oven_DoorOpen.png");
    EXPECT_FALSE(inHand(2)->isVisible());
    harness->advance(0.6);
    EXPECT_EQ(sidePanel()->getPosition(), Vec2(1024, 0)) << "with both in, the panel stays away";
    EXPECT_EQ(hand_FrontOven->hand()->getPosition(), Vec2(125, 438));
}

// For each step, all later ones are tapped first and must keep their picture, and only then the
// one whose turn it is. With four steps that makes 3 + 2 + 1 = 6 taps out of turn.
TEST_F(OvenFrontViewTest, TheDoorCableWallSwitchAndOvenAnswerOnlyInTurn) {
    openFront();
    // Before both parts are in, the door does nothing.
    harness->advance(2);
    ASSERT_TRUE(tapNode(door()));
    EXPECT_EQ(door()->getFileName(), "UP_Oven_DoorOpenB.png");
    ASSERT_TRUE(fitBoth());
    const int coins = Total_Coin;

    struct Step {
        // A function and not a pointer, so the piece is looked up afresh each time by the picture
        // it shows at that moment.
        std::function<eng::Sprite*()> node;
        const char* shows;  // what it shows once it took its turn
    };
    const std::vector<Step> steps = {
        {[&] { return door(); }, "UP_Oven_Door.png"},
        {[&] { return cable(); }, "UP_Oven_CableOn.png"},
        {[&] { return wallSwitch(); }, "UP_Oven_SwichtOff.png"},
        {[&] { return ovenSwitch(); }, "UP_Oven_SwitchOn.png"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Every later one out of turn first: nothing changes.
        for (size_t later = i + 1; later < steps.size(); ++later) {
            eng::Sprite* early = steps[later].node();
            // A copy of the name, to compare with after the tap.
            const std::string before = early->getFileName();
            ASSERT_TRUE(tapNode(early));
            EXPECT_EQ(early->getFileName(), before) << "step " << later << " before step " << i;
        }
        ASSERT_TRUE(tapNode(steps[i].node()));
        EXPECT_EQ(steps[i].node()->getFileName(), steps[i].shows) << "step " << i;
    }
    // Plugging the cable in moves it as well as changing its picture.
    EXPECT_EQ(cable()->getPosition(), Vec2(882, 527));
    EXPECT_EQ(Total_Coin, coins + 3 * 3) << "the door, the cable and the wall switch pay; the oven does not";
    EXPECT_NE(picture("UP_Oven_MachineOn.png"), nullptr);
    EXPECT_NE(picture("UP_Oven_BtnOn.png"), nullptr);
}

// Once on, the oven runs for a while and refuses to be switched off. Afterwards a tap turns it
// off, and about a second later the scene sets isOvenViewDone and leaves for the hub.
TEST_F(OvenFrontViewTest, WhileTheOvenRunsTouchesDoNothingButTheBackKeyWorks) {
    openFront();
    ASSERT_TRUE(fitBoth());
    // All three are looked up before the first tap, and the loop then taps them in the order the
    // scene asks for.
    for (auto* node : {door(), cable(), wallSwitch()}) ASSERT_TRUE(tapNode(node));
    const size_t taps = timesPlayed("tap button.mp3");
    const int coins = Total_Coin;
    ASSERT_TRUE(tapNode(ovenSwitch()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "the oven's switch makes no tap sound";
    EXPECT_EQ(Total_Coin, coins);

    // Just short of the end of the run, so the tap below must still be refused.
    harness->advance(3.8);
    ASSERT_TRUE(tapNode(ovenSwitch()));
    EXPECT_EQ(ovenSwitch()->getFileName(), "UP_Oven_SwitchOn.png") << "still running";
    harness->back();
    EXPECT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->back();  // closes it again
    // Together with the 3.8 s before and the popup's time, this takes the oven past its run.
    harness->advance(0.5);

    ASSERT_TRUE(tapNode(ovenSwitch()));
    EXPECT_EQ(ovenSwitch()->getFileName(), "UP_Oven_SwitchOff.png");
    EXPECT_NE(picture("UP_Oven_MachineOff.png"), nullptr);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps + 1) << "only the popup's tap";
    EXPECT_EQ(Total_Coin, coins);
    // Switching off alone doesn't finish the scene; the flag comes with the change to the hub.
    EXPECT_FALSE(isOvenViewDone);
    // 0.95 s and 0.1 s close in on the one-second wait from both sides.
    harness->advance(0.95);
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    harness->advance(0.1);
    EXPECT_TRUE(isOvenViewDone);
    EXPECT_EQ(harness->sceneChanges().back().name, "Kitchen_Complete");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
}

// The five are the two parts, the door, the cable and the wall switch, at three coins each;
// switching the oven on and off adds none.
TEST_F(OvenFrontViewTest, TheWholeAssemblyPaysFiveStepsAndLeavesForTheHub) {
    openFront();
    ASSERT_TRUE(playOvenFront());
    EXPECT_EQ(Total_Coin, 15);
    // A little more than the second that passes between switching off and leaving.
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().size() == 2; }, 1.1));
    EXPECT_EQ(harness->sceneChanges().back().name, "Kitchen_Complete");
}

}  // namespace
