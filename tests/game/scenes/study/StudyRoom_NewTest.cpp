// The dark study room played as a child would: the dark that only the switch answers, the floor
// items carried onto their places, the crooked objects, and the three tools that take turns at the
// station, with their strokes, their clips' windows and the level's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/study/StudyDarkPlay.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using namespace gptest;

// Plays the dark study room by touch and simulated time through its fixed order of stages: the
// switch, the six floor items, the two crooked objects, then three tools that take turns at one
// station. Tests about a later stage run the earlier ones through helpers whose results are
// asserted, so a broken early stage stops the test there. Outcomes are read from the nodes'
// positions, opacities and tags, from the sounds started after a mark, and from the coin total.
// Several tests go on moving or tapping after a step is done, to show that it is neither undone
// nor paid twice.
class StudyRoom_NewTest : public StudyDarkTest {
protected:
    // Matches whole file names among the sounds started since the mark. A clip that was cut short
    // still counts, because starts are counted and not what is playing now.
    [[nodiscard]] size_t playedSince(size_t mark, const std::string& file) const {
        const std::vector<std::string> played = harness->soundsSince(mark);
        return static_cast<size_t>(std::count(played.begin(), played.end(), file));
    }
    /// The room up to its tools: the light, the six items and both objects straight.
    bool upToTheTools() { return lightUp() && sixItems() && straightenBoth(); }
};

TEST_F(StudyRoom_NewTest, WhileTheRoomIsDarkOnlyTheSwitchAnswersAndOnlyOnce) {
    openRoom();
    harness->advance(2);
    const size_t mark = harness->soundMark();
    harness->drag(harness->centreOf(item(1)), over(1), 10);
    harness->tap(harness->centreOf(crooked(1)));
    // The drag ended over the item's own place, where a lit room would have taken it. Only the
    // dark explains why it still lies at its start.
    EXPECT_EQ(item(1)->getPosition(), Vec2(406, 197)) << "no item moves in the dark";
    EXPECT_NE(place(1)->getTag(), 10);
    EXPECT_EQ(playedSince(mark, "tap button.mp3"), 0u);
    EXPECT_EQ(hint()->hand()->getPosition(), Vec2(563, 644)) << "the hint blinks on the switch";

    ASSERT_TRUE(lightUp());
    EXPECT_TRUE(picture("UP_SRC_LightOn.png")->isVisible());
    EXPECT_EQ(playedSince(mark, "tap button.mp3"), 1u);
    EXPECT_GT(hint()->hand()->getNumberOfRunningActions(), 0u) << "the item hint";

    // The same spot is tapped once more in the lit room; the click count must stay at the one from
    // the first tap.
    harness->tap(kDarkSwitch);
    EXPECT_EQ(playedSince(mark, "tap button.mp3"), 1u) << "a second tap does nothing";
    EXPECT_FALSE(darkness()->isVisible());
}

// Three ends for one drag of item 2: its own place, a place that belongs to item 6, and open
// floor.
struct ItemCase {
    const char* name;
    int to;  // the place the finger carries item 2 to; 0: short of any place
    bool placed;
};

TEST_F(StudyRoom_NewTest, AnItemIsPlacedOnlyWhereItMeetsItsOwnPlaceAndOtherwiseGoesHomeAtZZero) {
    for (ItemCase c : {ItemCase{"its own place", 2, true}, ItemCase{"another item's place", 6, false},
                       ItemCase{"short of its place", 0, false}}) {
        SCOPED_TRACE(c.name);
        openRoom();
        ASSERT_TRUE(lightUp());
        const int coins = Total_Coin;
        const Vec2 from = harness->centreOf(item(2));
        // A target of 0 stands for no place at all and sends the finger to (700, 250), short of
        // the item's own place.
        const Vec2 to = c.to ? over(c.to) : Vec2(700, 250);
        harness->touchDown(0, from);
        EXPECT_EQ(item(2)->getPosition(), from) << "put at the touch";
        EXPECT_EQ(item(2)->getLocalZOrder(), 10);
        // Picking up one item shows all the places at opacity 150, not just the one it belongs to.
        // A filled place changes to 255.
        for (int n = 1; n <= kDarkItems; ++n) {
            EXPECT_TRUE(place(n)->isVisible()) << "the places show while an item is carried";
            EXPECT_EQ(place(n)->getOpacity(), 150);
        }
        for (int i = 1; i <= 10; ++i) {
            harness->touchMove(0, from + (to - from) * (static_cast<float>(i) / 10));
            harness->step();
        }
        // The finger is still down here, so a placement must already have happened during the
        // moves.
        if (c.placed) {
            EXPECT_FALSE(item(2)->isVisible()) << "placed before the lift";
            EXPECT_EQ(item(2)->getPosition(), kParkedPosition);
            EXPECT_EQ(place(2)->getOpacity(), 255);
            EXPECT_EQ(place(2)->getTag(), 10);
            EXPECT_FALSE(place(1)->isVisible()) << "the other places hide again";
        } else {
            // At the touch the item sat exactly on the finger; from the first move on it is drawn
            // at the carry offset from it.
            EXPECT_EQ(item(2)->getPosition(), to + kItemCarry) << "carried above the finger";
        }
        harness->touchUp(0, to);
        if (!c.placed) {
            // A miss sends the item back to its own start, at z order 0 and not the 10 it had
            // while carried, and its place hides untagged.
            EXPECT_EQ(item(2)->getPosition(), Vec2(500, 155));
            EXPECT_EQ(item(2)->getLocalZOrder(), 0);
            EXPECT_FALSE(place(2)->isVisible());
            EXPECT_NE(place(2)->getTag(), 10);
        }
        harness->advance(1.5);
        EXPECT_EQ(Total_Coin, coins + (c.placed ? 3 : 0));
    }
}

TEST_F(StudyRoom_NewTest, MovesAfterAPlacementCountNothingWhateverTheFingerDoes) {
    openRoom();
    ASSERT_TRUE(lightUp());
    const Vec2 from = harness->centreOf(item(3));
    harness->touchDown(0, from);
    for (int i = 1; i <= 10; ++i) {
        harness->touchMove(0, from + (over(3) - from) * (static_cast<float>(i) / 10));
        harness->step();
    }
    ASSERT_EQ(place(3)->getTag(), 10);
    // The same finger goes on moving over the place, and a later touch drags across it.
    moreMoves(over(3), 5);
    harness->touchUp(0, over(3));
    // This drag starts away from the item and crosses a place that is already filled. It must not
    // count as another placement.
    harness->drag({100, 600}, over(3), 10);
    harness->advance(1.5);
    EXPECT_EQ(item(3)->getPosition(), kParkedPosition);
    // One burst of three coins, although the place was crossed again by the same touch and by a
    // later one.
    EXPECT_EQ(Total_Coin, 3) << "paid once";
}

TEST_F(StudyRoom_NewTest, TheCrookedObjectsAnswerOnlyBetweenTheSixthItemAndBothStraight) {
    openRoom();
    ASSERT_TRUE(lightUp());
    ASSERT_TRUE(tapNode(crooked(1)));
    EXPECT_EQ(crooked(1)->getRotation(), 25) << "not before the items";
    // Five of the six items is the closest state that must still leave the objects crooked.
    for (int n = 1; n <= 5; ++n) ASSERT_TRUE(carryItem(n, n));
    ASSERT_TRUE(tapNode(crooked(2)));
    EXPECT_EQ(crooked(2)->getRotation(), -70);
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(carryItem(6, 6));
    const std::vector<std::string> played = harness->soundsSince(mark);
    // Counts clips from the whole praise list and not one file name, so the check holds whichever
    // of them was played.
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const std::string& f) {
                                return std::find(std::begin(kPraiseClips), std::end(kPraiseClips), f) !=
                                       std::end(kPraiseClips);
                            }),
              2)
        << "the sixth item is praised twice";

    const float y2 = crooked(2)->getPositionY();
    ASSERT_TRUE(tapNode(crooked(2)));
    EXPECT_EQ(crooked(2)->getRotation(), 0);
    // The height is compared with the value read just before the tap, so the test depends on the
    // drop of 16 and not on where the object hangs.
    EXPECT_EQ(crooked(2)->getPositionY(), y2 - 16) << "it drops as it straightens";
    EXPECT_EQ(tool(1)->getNumberOfRunningActions(), 0) << "no tool before both";
    ASSERT_TRUE(tapNode(crooked(1)));
    EXPECT_EQ(crooked(1)->getRotation(), 0);
    ASSERT_TRUE(toolAtStation(1)) << "tool 1 comes in";
    EXPECT_EQ(tool(2)->getPosition(), Vec2(1942, 311)) << "the others wait";

    // Straight for good: taps no longer turn them.
    crooked(1)->setRotation(5);
    ASSERT_TRUE(tapNode(crooked(1)));
    EXPECT_EQ(crooked(1)->getRotation(), 5);
}

TEST_F(StudyRoom_NewTest, FortyFiveMovesLeaveAMarkAt30AndTheFortySixthClearsItForABurst) {
    openRoom();
    ASSERT_TRUE(upToTheTools());
    harness->advance(2);
    const int coins = Total_Coin;
    // Each move takes 5 off the opacity: 255 - 45 * 5 = 30. The next one clears the mark to 0
    // instead of leaving it at 25.
    ASSERT_TRUE(wipe(1, 3, 45, false));
    EXPECT_EQ(dirt(1, 3)->getOpacity(), 30);
    EXPECT_EQ(tool(1)->getPosition(), fingerFor(1, 3) + Vec2(0.5f, -70)) << "the tool rides above its probe";
    const size_t mark = harness->soundMark();
    moreMoves(fingerFor(1, 3), 1);
    EXPECT_EQ(dirt(1, 3)->getOpacity(), 0);
    harness->advance(0.4);
    // The mark is cleared but its burst is due only after 0.5 s. The checks at 0.4 s and 0.6 s
    // stand on either side of that.
    EXPECT_EQ(playedSince(mark, "tool_particle.mp3"), 0u);
    harness->advance(0.2);
    EXPECT_EQ(playedSince(mark, "tool_particle.mp3"), 1u) << "a burst per mark, after 0.5 s";
    harness->touchUp(0, fingerFor(1, 3));
    harness->advance(1);
    EXPECT_EQ(Total_Coin, coins + 3);
}

TEST_F(StudyRoom_NewTest, AToolLiftedEarlyGoesBackToTheStationAndItsClipStaysCutForItsWindow) {
    openRoom();
    ASSERT_TRUE(upToTheTools());
    const size_t mark = harness->soundMark();
    // Five moves take the mark from 255 to 230 before the lift. The ten after the next pick bring
    // it to 180, since progress stays with the mark and not with the grip.
    ASSERT_TRUE(wipe(1, 2, 5));
    EXPECT_EQ(dirt(1, 2)->getOpacity(), 230);
    EXPECT_EQ(tool(1)->getPosition(), kStation);
    EXPECT_EQ(tool(1)->getNumberOfRunningActions(), 0) << "its wiggle stopped";
    EXPECT_FALSE(lastPlaying("Web_Clean.mp3")) << "the lift cuts the clip";
    ASSERT_EQ(playedSince(mark, "Web_Clean.mp3"), 1u);

    // Taken again at once: the clip's window, opened 5 frames ago, still runs.
    ASSERT_TRUE(wipe(1, 2, 10, false));
    // The lift cut the sound but did not shut its window, so taking the tool again at once cannot
    // restart the clip.
    EXPECT_EQ(playedSince(mark, "Web_Clean.mp3"), 1u) << "not again before its window ends";
    EXPECT_EQ(dirt(1, 2)->getOpacity(), 180) << "the count kept";
    // The window ends somewhere within these fifteen moves, and the next move over the mark starts
    // the clip again. A count of exactly 2 also shows that it opened a fresh window.
    moreMoves(fingerFor(1, 2), 15);
    EXPECT_EQ(playedSince(mark, "Web_Clean.mp3"), 2u) << "once the window is over";
    harness->touchUp(0, fingerFor(1, 2));
}

TEST_F(StudyRoom_NewTest, AFinishedToolLeavesOutOfReachAndTheNextCanBeTakenAsItSlidesIn) {
    openRoom();
    ASSERT_TRUE(upToTheTools());
    // Six of tool 1's seven marks are wiped here, so that the finish falls inside the next wipe,
    // which has four moves to spare.
    for (int n = 1; n < 7; ++n) ASSERT_TRUE(wipe(1, n, kMovesToWipe));
    // The finger goes on moving after the last mark: the finished tool is no longer its to drag.
    ASSERT_TRUE(wipe(1, 7, kMovesToWipe + 4));
    EXPECT_EQ(dirt(1, 7)->getOpacity(), 0);
    // Tool 1 leaves for (1500, 311); a tap on it on its way is no pick.
    harness->advance(0.2);
    const size_t mark = harness->soundMark();
    harness->tap(harness->centreOf(tool(1)));
    EXPECT_EQ(playedSince(mark, "tap button.mp3"), 0u);

    // Tool 2 comes in meanwhile; taken on its way it follows the finger, and no slide pulls it away.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(tool(2))); }, 1));
    ASSERT_GT(tool(2)->getNumberOfRunningActions(), 0u) << "still sliding in";
    const Vec2 finger{600, 400};
    harness->touchDown(0, harness->centreOf(tool(2)));
    harness->touchMove(0, finger);
    harness->step();
    // One second is time enough for a slide left running to drag the tool off the finger, so the
    // position below would give it away.
    harness->advance(1);
    EXPECT_EQ(tool(2)->getPosition(), finger + Vec2(0, 30)) << "the slide stopped at the pick";
    EXPECT_EQ(tool(1)->getPosition(), Vec2(1500, 311));
    harness->touchUp(0, finger);
    // Dropped before its work is done, tool 2 goes to the station and not to the spot where it was
    // caught.
    EXPECT_EQ(tool(2)->getPosition(), kStation);
}

TEST_F(StudyRoom_NewTest, TheLevelEndsOneSecondAfterTheLastDustWithTheFlagButNoKey) {
    openRoom();
    ASSERT_TRUE(upToTheTools());
    ASSERT_TRUE(cleanTool(1) && cleanTool(2) && cleanTool(3));
    // The end comes one second after the last mark: at 0.9 s the flag must still be down, and 0.15
    // s more takes the clock past it.
    harness->advance(0.9);
    EXPECT_FALSE(isLevel_Done[kRoomSTD_UPDATE_MainView]);
    harness->advance(0.15);
    EXPECT_TRUE(isLevel_Done[kRoomSTD_UPDATE_MainView]);
    harness->advance(0.6);
    EXPECT_TRUE(setting_StudyRoom->isFanOpen());
    // The level's flag is set for this run of the game, but nothing is stored under the key.
    EXPECT_FALSE(harness->store().getBoolForKey("isLevelDone9"));
    harness->advance(2);
    // 27 bursts at three coins make 81. The six items account for 6 of them and the later stages
    // for the other 21.
    EXPECT_EQ(Total_Coin, 3 * 27);
}

TEST_F(StudyRoom_NewTest, TheBackKeyOpensAndClosesTheExitPopupAfterTwoSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(StudyRoom_New::createScene());
}

}  // namespace
