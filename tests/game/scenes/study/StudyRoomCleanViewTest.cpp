// The older study room played as a child would: the four tools and their families, the nine
// objects that go away the moment they touch their target square, the two pictures in either order
// and the switch that ends the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/study/StudyCleanPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using namespace gptest;

// Plays the clean study room by touch and simulated time, then reads back opacities, positions,
// tags, sounds and coins. Each test opens the room afresh and has to earn the stage it checks:
// tools 1 and 2 unlock 3 and 4, the four tools unlock the objects, the nine objects unlock the
// pictures, and both pictures unlock the switch. Sounds are counted from a mark taken just before
// the action, while coins are compared with an earlier total or with the sum of the bursts so far.
// Where a test needs the state before the lift, it keeps the finger down and lifts it itself.
class StudyRoomCleanViewTest : public StudyCleanTest {
protected:
    /// Tools 1 and 2 done, so that 3 and 4 can be taken.
    bool firstPair() { return cleanTool(1) && cleanTool(2); }
    // Counts exact matches of the file name among the sounds started after the mark. Take the mark
    // right before the action, or earlier plays of the same clip are counted too.
    [[nodiscard]] size_t playedSince(size_t mark, const std::string& file) const {
        const std::vector<std::string> played = harness->soundsSince(mark);
        return static_cast<size_t>(std::count(played.begin(), played.end(), file));
    }
    /// The finger that puts the tool's probe on the point.
    [[nodiscard]] static Vec2 fingerOn(int tool, Vec2 p) {
        return p - kStudyCleanTools[static_cast<size_t>(tool - 1)].probe;
    }
};

// A stroke takes 20 off the opacity, so ten leave 255 - 10 * 20 = 55. The eleventh sets 0 at once
// instead of stepping to 35.
TEST_F(StudyRoomCleanViewTest, EachToolTakesTenStrokesToBringADirtTo55AndTheEleventhClearsIt) {
    for (int tool = 1; tool <= 4; ++tool) {
        SCOPED_TRACE(testing::Message() << "tool " << tool);
        openRoom();
        // Tools 3 and 4 cannot be taken in a fresh room, so their passes first finish tools 1 and
        // 2.
        if (tool > 2) {
            ASSERT_TRUE(firstPair());
        }
        const RoomToolUnderTest& t = kStudyCleanTools[static_cast<size_t>(tool - 1)];
        const size_t mark = harness->soundMark();
        // The finger stays down after these ten strokes, because the tool has to be seen in hand
        // and the eleventh stroke must belong to the same grip.
        ASSERT_TRUE(stroke(tool, 1, 10, false));
        EXPECT_EQ(dirt(tool, 1)->getOpacity(), 55);
        EXPECT_TRUE(toolSprite(tool)->isVisible());
        // Ten strokes in a row start the clip once: while its window runs, further strokes are
        // silent.
        EXPECT_EQ(playedSince(mark, t.clip), 1u) << "once in its window";
        EXPECT_FALSE(harness->reach(button(tool))) << "the panel is out of view";
        moreStrokes(dirt(tool, 1), t.probe, 1);
        EXPECT_EQ(dirt(tool, 1)->getOpacity(), 0);
        if (tool == 1) {
            EXPECT_EQ(dirt(1, 2)->getOpacity(), 255) << "out of the probe's reach";
        }
        harness->touchUp(0, harness->centreOf(dirt(tool, 1)));
    }
}

TEST_F(StudyRoomCleanViewTest, OneStrokeWipesEveryDirtItsProbeMeetsAndSoundsOverAClearedOne) {
    openRoom();
    // The tall probe between floor dirts 1 and 2 meets both.
    const Vec2 between = (harness->centreOf(dirt(1, 1)) + harness->centreOf(dirt(1, 2))) / 2;
    ASSERT_TRUE(buttonReady(button(1)));
    // One rub at the midpoint must lower both dirts by a full step, 255 - 20 = 235, rather than
    // stop at the first dirt it meets.
    ASSERT_TRUE(rubWith(button(1), between, 1));
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 235);
    EXPECT_EQ(dirt(1, 2)->getOpacity(), 235);

    // Dirt 1 has already had one stroke, so these ten make eleven: nine bring it from 235 to 55
    // and the tenth clears it.
    ASSERT_TRUE(stroke(1, 1, 10));
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 0);
    // Lets the clip's window from the earlier strokes run out. Otherwise the count below could
    // stay 0 for a reason that has nothing to do with the cleared dirt.
    harness->advance(1.5);
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(stroke(1, 1, 3, false));
    EXPECT_EQ(playedSince(mark, "Web_Clean.mp3"), 1u) << "over the cleared dirt too";
    // Dirt 2 still shows only the shared stroke, so the thirteen strokes aimed at dirt 1 never
    // reached it.
    EXPECT_EQ(dirt(1, 2)->getOpacity(), 235);
    harness->touchUp(0, between);
}

TEST_F(StudyRoomCleanViewTest, AToolLetGoBringsThePanelBackAndKeepsWhatItWiped) {
    openRoom();
    eng::Node* panel = button(1)->getParent();
    // Five strokes and a lift leave 255 - 5 * 20 = 155. The next grip goes on from there: five
    // more give 55 and one more clears, eleven in all over two grips.
    ASSERT_TRUE(stroke(2, 1, 5));
    EXPECT_EQ(dirt(2, 1)->getOpacity(), 155);
    EXPECT_FALSE(toolSprite(2)->isVisible());
    EXPECT_FALSE(harness->isEffectPlaying("WaterClean.mp3")) << "the lift stops its clip";
    // The panel needs time to come back after the lift, and button 2 can be reached again only
    // once it has.
    harness->advance(1);
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(harness->reach(button(2)));
    EXPECT_TRUE(handParked(hint(2)));
    ASSERT_TRUE(stroke(2, 1, 5, false));
    EXPECT_EQ(dirt(2, 1)->getOpacity(), 55);
    moreStrokes(dirt(2, 1), kStudyCleanTools[1].probe, 1);
    EXPECT_EQ(dirt(2, 1)->getOpacity(), 0);
    harness->touchUp(0, {500, 400});
}

TEST_F(StudyRoomCleanViewTest, ButtonsThreeAndFourWaitForOneAndTwoAndEachFinishPaysOneBurst) {
    openRoom();
    harness->advance(2.5);
    for (int n : {3, 4}) {
        // Taps the bare position instead of going through the node, since a button at scale 0 has
        // no area on screen to aim at.
        harness->tap(button(n)->getPosition());
        EXPECT_FALSE(toolSprite(n)->isVisible()) << "button " << n << " at scale 0";
    }
    ASSERT_TRUE(cleanTool(1));
    harness->advance(1.5);
    EXPECT_EQ(Total_Coin, 3) << "one burst for the whole family, none per dirt";
    ASSERT_TRUE(cleanTool(2));
    for (int n : {1, 2}) {
        EXPECT_EQ(button(n)->getScaleX(), 0);
        // Tag 10 marks a finished tool's button. The button also shrinks to scale 0, so it can't
        // be picked a second time.
        EXPECT_EQ(button(n)->getTag(), 10);
    }
    for (int n : {3, 4}) EXPECT_EQ(button(n)->getScaleX(), 1);
    // Tool 4 goes before tool 3 on purpose: within the second pair the order is free.
    ASSERT_TRUE(cleanTool(4));
    ASSERT_TRUE(cleanTool(3));
    harness->advance(1.5);
    // Four finished families at three coins a burst make 12.
    EXPECT_EQ(Total_Coin, 12);
    EXPECT_FALSE(harness->reach(button(3))) << "the panel stays out once all four are done";
}

TEST_F(StudyRoomCleanViewTest, AFinishInTheMiddleOfAMoveStartsNoSoundOverTheDirtsAfterIt) {
    openRoom();
    // Everything but floor dirt 1, which one stroke more will clear.
    ASSERT_TRUE(stroke(1, 2, 11));
    // Dirts 2 to 7 get their full eleven strokes, so dirt 1 alone keeps the family unfinished and
    // its next stroke is the finishing one.
    for (int n = 3; n <= 7; ++n) ASSERT_TRUE(stroke(1, n, 11));
    ASSERT_TRUE(stroke(1, 1, 10, false));
    ASSERT_EQ(dirt(1, 1)->getOpacity(), 55);
    harness->advance(0.5);  // the clip's window is shut: a sound over dirt 2 would start at once
    const size_t mark = harness->soundMark();
    // The last stroke also meets the cleared dirt 2, after dirt 1.
    moreMoves((harness->centreOf(dirt(1, 1)) + harness->centreOf(dirt(1, 2))) / 2, 1);
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 0);
    // Dirt 1 starts the clip once as it clears. If the same move went on to dirt 2 after the
    // finish, a second play would be counted here, with no tool left in hand to stop it.
    EXPECT_EQ(playedSince(mark, "Web_Clean.mp3"), 1u) << "the finishing dirt's own clip";
    EXPECT_FALSE(lastPlaying("Web_Clean.mp3")) << "and the finish stopped it";
    EXPECT_EQ(button(1)->getTag(), 10);
    harness->touchUp(0, {500, 400});
}

struct ObjectCase {
    const char* name;
    bool toTarget;  // the finger carries the object onto its target square
};

TEST_F(StudyRoomCleanViewTest, AnObjectGoesAwayTheMomentItMeetsItsSquareAndOtherwiseBackToTheFloor) {
    for (ObjectCase c : {ObjectCase{"onto its target", true}, ObjectCase{"elsewhere", false}}) {
        SCOPED_TRACE(c.name);
        openRoom();
        ASSERT_TRUE(fourTools());
        harness->advance(2);
        // The four tools have already paid their bursts, so the object's reward is measured from
        // this total and not from zero.
        const int coins = Total_Coin;
        const int n = 4;
        const Vec2 to = c.toTarget ? onTarget(n) : Vec2(300, 600);
        ASSERT_TRUE(harness->reach(object(n)));
        const Vec2 from = harness->centreOf(object(n));
        const size_t mark = harness->soundMark();
        harness->touchDown(0, from);
        EXPECT_EQ(object(n)->getLocalZOrder(), 10) << "carried above the room";
        // Ten even moves with a frame after each let the room test the object against its target
        // along the way, as a real drag would.
        for (int i = 1; i <= 10; ++i) {
            harness->touchMove(0, from + (to - from) * (static_cast<float>(i) / 10));
            harness->step();
        }
        // These checks run with the finger still down: the put-away has to happen in a move, not
        // at the lift.
        if (c.toTarget) {
            EXPECT_EQ(object(n)->getTag(), 10) << "before the lift";
            EXPECT_EQ(object(n)->getPosition(), kStudyTargets[n - 1]);
            EXPECT_EQ(object(n)->getLocalZOrder(), 1);
            // More moves leave it there.
            moreMoves({300, 600}, 3);
            EXPECT_EQ(object(n)->getPosition(), kStudyTargets[n - 1]);
        }
        harness->touchUp(0, to);
        if (!c.toTarget) {
            EXPECT_EQ(object(n)->getPosition(), kStudyFloor[n - 1]);
            EXPECT_EQ(object(n)->getLocalZOrder(), 1);
        }
        // The burst at the target plays 0.5 s after the put-away (three moves and the lift ago).
        harness->advance(0.4);
        // The two waits bracket the delay of 0.5 s: after 0.4 s nothing may have played, and 0.2 s
        // more passes it. An object that went back to the floor must stay silent through both.
        EXPECT_EQ(playedSince(mark, "tool_particle.mp3"), 0u);
        harness->advance(0.2);
        EXPECT_EQ(playedSince(mark, "tool_particle.mp3"), c.toTarget ? 1u : 0u);
        harness->advance(1);
        EXPECT_EQ(Total_Coin, coins + (c.toTarget ? 3 : 0));
        if (c.toTarget) {
            // Put away for good: a drag from its place takes nothing.
            harness->drag(kStudyTargets[n - 1], {300, 600}, 5);
            EXPECT_EQ(object(n)->getPosition(), kStudyTargets[n - 1]);
        }
    }
}

TEST_F(StudyRoomCleanViewTest, ObjectsWaitForTheFourToolsAndTheNinthOpensThePictures) {
    openRoom();
    harness->advance(3);
    // The drag ends on the right target, so only the unfinished tools can be what keeps the object
    // on its floor spot.
    harness->drag(harness->centreOf(object(1)), onTarget(1), 10);
    EXPECT_EQ(object(1)->getPosition(), kStudyFloor[0]) << "not before the tools";
    ASSERT_TRUE(fourTools());
    harness->tap(harness->centreOf(leftPicture()));
    EXPECT_FALSE(leftDone()->isVisible()) << "not before the objects";
    ASSERT_TRUE(nineObjects());
    harness->advance(0.2);
    EXPECT_EQ(hint(6)->ringOne()->getPosition(), leftPicture()->getPosition())
        << "the ring on the left picture";
}

TEST_F(StudyRoomCleanViewTest, ThePicturesMendInEitherOrderAndOnlyThenTheSwitchLightsTheRoomOnce) {
    for (bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst ? "left first" : "right first");
        // The flag and the stored key outlive the room. Without this reset the second pass would
        // start with the level already done and its checks for false would fail.
        isLevel_Done[kRoomSTD_UPDATE_MainView] = false;
        harness->store().setBoolForKey("isLevelDone9", false);
        openRoom();
        ASSERT_TRUE(fourTools() && nineObjects());
        harness->advance(1);
        const int coins = Total_Coin;
        eng::Sprite* first = leftFirst ? leftPicture() : rightPicture();
        eng::Sprite* second = leftFirst ? rightPicture() : leftPicture();
        ASSERT_TRUE(tapNode(first));
        EXPECT_FALSE(first->isVisible());
        EXPECT_TRUE((leftFirst ? leftDone() : rightDone())->isVisible());
        // Tapped with one picture mended and the other not, the state in which a switch that asked
        // for just one picture would end the level too early.
        ASSERT_TRUE(tapNode(lightSwitch()));
        EXPECT_FALSE(isLevel_Done[kRoomSTD_UPDATE_MainView]) << "the switch waits for both pictures";
        ASSERT_TRUE(tapNode(second));
        harness->advance(1.5);
        // Two mended pictures pay three coins each, and the early tap on the switch adds nothing.
        EXPECT_EQ(Total_Coin, coins + 6);
        EXPECT_FALSE(harness->store().getBoolForKey("isLevelDone9"));

        ASSERT_TRUE(tapNode(lightSwitch()));
        EXPECT_TRUE(isLevel_Done[kRoomSTD_UPDATE_MainView]);
        EXPECT_TRUE(picture("Sv_LigthOn.png"));
        EXPECT_TRUE(picture("Sv_BgLightOn.png"));
        // Opening the store again shows what was really written out, where the live store could
        // still answer from memory.
        harness->reopenStore();
        EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone9")) << "flushed at once";
        harness->advance(0.6);
        EXPECT_TRUE(setting_studyroomclean->isFanOpen());

        const size_t mark = harness->soundMark();
        ASSERT_TRUE(tapNode(lightSwitch()));
        // The mark was taken after the first lit tap, so any click counted here would come from
        // the second one.
        EXPECT_EQ(playedSince(mark, "tap button.mp3"), 0u) << "the lit switch does nothing";
        harness->advance(2.5);
        EXPECT_EQ(playedSince(mark, "ending particle.mp3"), 1u) << "the stars fall once";
    }
}

TEST_F(StudyRoomCleanViewTest, TheBackKeyOpensAndClosesTheExitPopupAfterTwoSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(StudyRoomCleanView::createScene());
}

}  // namespace
