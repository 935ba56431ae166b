// The swing repair as a child plays it: the three tools only in their order, the full pliers, the
// pull's pause with the finger held or lifted, one new screw and one turn a drag, and the pop 2 s
// after the fourth turn with every coin.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/beach_games/BeachPlaygroundPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Tool = SwingRepairView::Tool;

// Fixture for the swing repair. Most tests use helpers such as pullAndBin() to get through the
// early stages, then drive the step under test by hand so that its exact moment can be read from
// the clock.
class SwingRepairViewTest : public gptest::BeachPlaygroundTest {
protected:
    void openSwing() {
        pushOverABase(SwingRepairView::createScene());
        findSwing();
    }
    // The ring must be both visible and not transparent to count as shown.
    [[nodiscard]] bool ringShown() const {
        const eng::Sprite* ring = SwingRepair_Indication->ringOne();
        return ring->isVisible() && ring->getOpacity() > 0;
    }
    // Tag 1 is a new screw that has been set and tag 2 one that has been turned in, so turned
    // screws are not counted here.
    [[nodiscard]] int setScrews() const {
        int n = 0;
        for (int i = 1; i <= SwingRepairView::kScrews; ++i) n += newScrew(i)->getTag() == 1;
        return n;
    }
};

TEST_F(SwingRepairViewTest, SetsUpWithoutSpeechOrHintAndKeepsTheLayoutTheSceneBeforeLeft) {
    isLevelClean = false;
    // The match and the slide put 2 here. The swing leaves the value alone, so a 1 set beforehand
    // has to survive the opening.
    how_open = 1;  // the flag hunt's
    openSwing();
    EXPECT_TRUE(isLevelClean);
    EXPECT_EQ(how_open, 1);
    ASSERT_NE(SwingReapir_Setting, nullptr);
    ASSERT_NE(SwingRepair_Indication, nullptr);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    harness->advance(4);
    EXPECT_EQ(timesPlayed("StartingText28.mp3"), 0u);
    EXPECT_FALSE(ringShown());
    EXPECT_FALSE(SwingRepair_Indication->hand()->isVisible() &&
                 SwingRepair_Indication->hand()->getOpacity() > 0);
}

TEST_F(SwingRepairViewTest, TheToolsComeOnlyInTheirOrder) {
    openSwing();
    EXPECT_FALSE(harness->reach(swingTool(Tool::kNewScrews))) << "waiting off screen";
    EXPECT_FALSE(harness->reach(swingTool(Tool::kScrewdriver)));
    // Three screws go through the helper. The fourth is pulled by hand below, because the pliers
    // leave and the new screws arrive after that one.
    for (int i = 1; i < SwingRepairView::kScrews; ++i) ASSERT_TRUE(pullAndBin(i));
    ASSERT_TRUE(takeSwingTool(Tool::kPliers));
    moveTo(pliersOnto(4));
    // Just past the three-second pause after a pull, in which touches are not delivered.
    harness->advance(3.05);
    // Reaching the bin's mouth is what bins the screw, with the finger still down, so the clock is
    // read before the lift.
    moveTo(pliersOverTheBin(), 1);
    const double binned = harness->now();
    lift();
    ASSERT_TRUE(
        advanceUntil([&] { return swingTool(Tool::kNewScrews)->getPosition() == gptest::kSwingRest; }, 2));
    EXPECT_NEAR(harness->now() - binned, 1.2, 1.5 / 60) << "after a 1 s wait, in 0.2 s";
    EXPECT_FALSE(harness->reach(swingTool(Tool::kPliers))) << "gone";
    EXPECT_FALSE(harness->reach(picture("VollyBall_View_Trash.png"))) << "the bin with it";
    EXPECT_FALSE(harness->reach(swingTool(Tool::kScrewdriver)));
    // Again three by helper and the last by hand, to time the screwdriver's arrival from the
    // moment the fourth screw is set.
    for (int i = 1; i < SwingRepairView::kScrews; ++i) ASSERT_TRUE(setNewScrew(i));
    ASSERT_TRUE(takeSwingTool(Tool::kNewScrews));
    moveTo(newScrewOnto(4), 1);
    const double set = harness->now();
    lift();
    ASSERT_TRUE(
        advanceUntil([&] { return swingTool(Tool::kScrewdriver)->getPosition() == gptest::kSwingRest; }, 1));
    EXPECT_NEAR(harness->now() - set, 0.2, 1.5 / 60) << "at once, in 0.2 s";
    EXPECT_FALSE(harness->reach(swingTool(Tool::kNewScrews)));
    // Four screws binned and four set, at 3 coins a step, make 24.
    EXPECT_EQ(Total_Coin, 8 * 3);
}

TEST_F(SwingRepairViewTest, FullPliersTakeNoSecondScrewAndShowNoRing) {
    openSwing();
    ASSERT_TRUE(takeSwingTool(Tool::kPliers));
    EXPECT_TRUE(ringShown()) << "on the first screw";
    moveTo(pliersOnto(1));
    // 254 marks a pulled screw and 255 one still in place.
    EXPECT_EQ(oldScrew(1)->getOpacity(), 254);
    EXPECT_FALSE(ringShown());
    // The pause has to be over before the second screw is tried; otherwise the screw would stay
    // simply because the move was never heard.
    harness->advance(3.05);
    moveTo(pliersOnto(2));
    EXPECT_EQ(oldScrew(2)->getOpacity(), 255) << "the pliers hold one already";
    lift();
    ASSERT_TRUE(takeSwingTool(Tool::kPliers));
    EXPECT_FALSE(ringShown());
    lift();
    // The picture ending in _1 is the pliers with a screw in them, the one without it the empty
    // pliers.
    EXPECT_EQ(swingTool(Tool::kPliers)->getFileName(), "SwingRepair_UseTool1_1.png") << "with its screw";
}

// The two ways through the pause. A finger that stays down can go straight on to the bin, while a
// lift during the pause is not heard and has to be made up for by the next touch.
struct PullCase {
    const char* name;
    bool held;  // the finger stays down through the pause
};
class SwingRepairViewPullTest : public SwingRepairViewTest, public testing::WithParamInterface<PullCase> {};

TEST_P(SwingRepairViewPullTest, ThePullStopsTouchesAndKeysForThreeSecondsAndTheScrewStillGoesToTheBin) {
    const PullCase c = GetParam();
    openSwing();
    harness->advance(2.1);  // the back key is on
    ASSERT_TRUE(takeSwingTool(Tool::kPliers));
    moveTo(pliersOnto(1));
    const double pulled = harness->now();
    ASSERT_EQ(oldScrew(1)->getOpacity(), 254);
    if (!c.held) lift();  // lost: input is off
    // The count before the pause's touches, so that the tap of a second finger on the pliers'
    // place would show as one more.
    const size_t taps = timesPlayed("tap button.mp3");
    harness->back();
    harness->touchDown(1, screen(gptest::kSwingRest));
    harness->step();
    harness->touchUp(1, screen(gptest::kSwingRest));
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "nothing heard the touch";
    // The small margin keeps rounding in the summed frame times from ending the wait a hair before
    // 3 s, and the step after it lets input come back on.
    ASSERT_TRUE(advanceUntil([&] { return harness->now() - pulled > 3 + 1e-6; }, 4));
    harness->step();

    if (c.held) {
        moveTo(pliersOverTheBin());
        EXPECT_EQ(Total_Coin, 3) << "binned in the same drag";
        lift();
        return;
    }
    // The next touch gives the pliers back first: a finger elsewhere moves nothing.
    harness->touchDown(0, screen({500, 500}));
    harness->step();
    EXPECT_EQ(swingTool(Tool::kPliers)->getFileName(), "SwingRepair_UseTool1_1.png");
    EXPECT_TRUE(swingTool(Tool::kPliers)->isVisible());
    EXPECT_TRUE(gearShown());
    // This touch went down straight through the harness, so the fixture's finger is set to the
    // same point before moveTo() and lift() carry it on.
    m_finger = screen({500, 500});
    moveTo({600, 300});
    EXPECT_FALSE(swingHeld(Tool::kPliers)->isVisible());
    lift();
    // Let go elsewhere it keeps the screw; a drag to the bin's mouth bins it.
    ASSERT_TRUE(takeSwingTool(Tool::kPliers));
    moveTo({600, 300});
    lift();
    EXPECT_EQ(swingTool(Tool::kPliers)->getFileName(), "SwingRepair_UseTool1_1.png");
    EXPECT_EQ(Total_Coin, 0);
    ASSERT_TRUE(takeSwingTool(Tool::kPliers));
    moveTo(pliersOverTheBin());
    lift();
    EXPECT_EQ(Total_Coin, 3);
    // The plain picture is back, so the pliers are empty and can take the next screw.
    EXPECT_EQ(swingTool(Tool::kPliers)->getFileName(), "SwingRepair_UseTool1.png");
}

INSTANTIATE_TEST_SUITE_P(Finger, SwingRepairViewPullTest,
                         testing::Values(PullCase{"HeldOnToTheBin", true},
                                         PullCase{"LiftedInThePause", false}),
                         [](const testing::TestParamInfo<PullCase>& info) { return info.param.name; });

TEST_F(SwingRepairViewTest, OneNewScrewAndOneTurnADragAndTheScrewdriverOnlyTurnsASetScrew) {
    openSwing();
    ASSERT_TRUE(pullAll());
    ASSERT_TRUE(takeSwingTool(Tool::kNewScrews));
    moveTo(newScrewOnto(1));
    // Same drag, next hole: the finger passes over it but nothing is set, as the drag has used up
    // its one screw.
    moveTo(newScrewOnto(2));
    lift();
    EXPECT_EQ(setScrews(), 1);
    EXPECT_TRUE(newScrew(1)->isVisible());
    EXPECT_FALSE(newScrew(2)->isVisible());
    for (int i = 2; i <= SwingRepairView::kScrews; ++i) ASSERT_TRUE(setNewScrew(i));

    ASSERT_TRUE(takeSwingTool(Tool::kScrewdriver));
    moveTo(driverOnto(1));
    // The tag goes from 1 to 2 at contact, not when the turn ends. That is what stops a second
    // turn of the same screw further down.
    EXPECT_EQ(newScrew(1)->getTag(), 2);
    moveTo(driverOnto(2));
    lift();
    EXPECT_EQ(newScrew(2)->getTag(), 1) << "one turn a drag";
    // A turn's pass lasts 1.2 s. Waiting it out books its coins before the total is noted, so late
    // coins are not mistaken for pay from the second try.
    harness->advance(1.3);
    const int coins = Total_Coin;
    ASSERT_TRUE(takeSwingTool(Tool::kScrewdriver));
    const size_t turns = timesPlayed("Screw.mp3");
    moveTo(driverOnto(1));
    EXPECT_EQ(timesPlayed("Screw.mp3"), turns) << "turned in already";
    EXPECT_TRUE(swingHeld(Tool::kScrewdriver)->isVisible()) << "still in the finger";
    lift();
    // Longer than a whole pass, so a wrongly started turn would have had time to pay.
    harness->advance(1.5);
    EXPECT_EQ(Total_Coin, coins);
}

TEST_F(SwingRepairViewTest, TheScrewdriverTakenAgainDuringATurnHidesWhenThePassEnds) {
    openSwing();
    ASSERT_TRUE(pullAll() && setAll());
    ASSERT_TRUE(takeSwingTool(Tool::kScrewdriver));
    moveTo(driverOnto(1), 1);
    const double contact = harness->now();
    lift();
    EXPECT_FALSE(swingTool(Tool::kScrewdriver)->isVisible()) << "its place is empty while it turns";
    // The screwdriver's own picture is hidden during the turn, so the finger goes down on its
    // resting place directly.
    harness->touchDown(0, screen(gptest::kSwingRest));
    harness->step();
    m_finger = screen(gptest::kSwingRest);
    moveTo({500, 300});
    EXPECT_TRUE(swingHeld(Tool::kScrewdriver)->isVisible());
    EXPECT_EQ(swingHeld(Tool::kScrewdriver)->getPositionX(), 500) << "50 above the finger, dropping on";
    // The finger is at y 300 and the tool starts 50 above it, at 350. The running turn still
    // lowers it, and 335 with a tolerance of 15.1 accepts the 30 units from 350 down to 320.
    EXPECT_NEAR(swingHeld(Tool::kScrewdriver)->getPositionY(), 335, 15.1);
    // The end of the first turn hides the tool even though it has been taken again. The time is
    // therefore measured from the first contact, not from the second touch.
    ASSERT_TRUE(advanceUntil([&] { return !swingHeld(Tool::kScrewdriver)->isVisible(); }, 2));
    EXPECT_NEAR(harness->now() - contact, 1.2, 1.5 / 60);
    // Four pulls, four sets and one turn at 3 coins each make 27.
    EXPECT_EQ(Total_Coin, 9 * 3) << "eight steps and this pass's burst";
    moveTo({520, 300});
    EXPECT_TRUE(swingHeld(Tool::kScrewdriver)->isVisible()) << "the next move takes it again";
    lift();
}

TEST_F(SwingRepairViewTest, PopsTwoSecondsAfterTheFourthTurnWithoutStarsAndKeepsTwelveBursts) {
    openSwing();
    ASSERT_TRUE(pullAll() && setAll());
    // Three turned by the helper and the fourth by hand, as the pop is timed from the fourth
    // contact.
    for (int i = 1; i < SwingRepairView::kScrews; ++i) ASSERT_TRUE(turnIn(i));
    ASSERT_TRUE(takeSwingTool(Tool::kScrewdriver));
    moveTo(driverOnto(4), 1);
    const double contact = harness->now();
    lift();
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getSceneStackSize() == 1; }, 3));
    EXPECT_NEAR(harness->now() - contact, 2, 1.5 / 60);
    // Four pulls, four sets and four turns are twelve bursts, and at 3 coins each they make 36.
    // The stored value has to match, so nothing is lost with the scene.
    EXPECT_EQ(Total_Coin, 36);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 36);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), 12u);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 0u) << "no stars";
}

TEST_F(SwingRepairViewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(SwingRepairView::createScene());
}

}  // namespace
