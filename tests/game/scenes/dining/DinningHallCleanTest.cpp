// The dining hall played as a child would: the 24 objects into the bin and the basket, the spray
// and the towel over the ten stains, and the hall giving way to the decoration.
#include "scenes/dining/DinningHall_Clean.h"

#include <gtest/gtest.h>

#include "game/scenes/dining/DiningPlay.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;

// Plays the dining hall in the order it demands: 24 objects sorted into bin and basket, ten stains
// sprayed, then the same stains wiped with the towel, after which the decoration replaces the
// hall. Each stage unlocks the next, so the tool tests first run sortAll(), and the towel tests
// sprayAll() as well. Progress is read from opacities: 250 for a landed object, 255 for an
// untouched stain, 254 for a sprayed one, 0 for a wiped one, and 180 for a button that cannot be
// used. Landings and wipes pay 3 coins each, spraying pays nothing.
class DinningHallCleanTest : public gptest::DiningPlayTest {
protected:
    // As after any earlier scene of the run: no speech intro holds the touches.
    DinningHallCleanTest() { isLevelClean = true; }

    /// What the container's label shows.
    [[nodiscard]] std::string countOn(const eng::Node* container) const {
        // Only a label that is a direct child of the container is taken. Without one the result is
        // an empty string, which fails a comparison with any count.
        eng::Node* label = harness->find([&](eng::Node* n) {
            return n->getParent() == container && dynamic_cast<eng::Label*>(n) != nullptr;
        });
        return label ? static_cast<eng::Label*>(label)->getString() : "";
    }
    // Read from the global on each call, as a test may open the hall more than once.
    [[nodiscard]] eng::Sprite* arrow() const { return hnd_DinningHall[0]->arrow(); }
};

// Object 0 is a basket object, object 12 a bin object; neither lies under a lower-numbered one.
struct DropCase {
    const char* what;
    int object;
    bool ontoBin;
    bool counts;
    // The labels count down what is still to come: 13 for the bin (objects 11 to 23) and 11 for
    // the basket (objects 0 to 10). A landing lowers its own container's number by one and leaves
    // the other alone.
    const char* binShows;
    const char* basketShows;
};
constexpr DropCase kDropCases[] = {
    {"a basket object on the bin", 0, true, false, "13", "11"},
    {"a basket object on the basket", 0, false, true, "13", "10"},
    {"a bin object on the bin", 12, true, true, "12", "11"},
    {"a bin object on the basket", 12, false, false, "13", "11"},
};

TEST_F(DinningHallCleanTest, AnObjectCountsOnlyInItsOwnContainerTheOtherIsFloor) {
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(c.what);
        // Opening the hall again brings fresh objects and labels, but the coins are a global and
        // have to be set back by hand.
        Total_Coin = 0;
        openHall();
        eng::Sprite* piece = object(c.object);
        const Vec2 home = piece->getPosition();
        eng::Node* onto = c.ontoBin ? bin() : basket();
        ASSERT_TRUE(dragNode(piece, onto));
        EXPECT_EQ(countOn(bin()), c.binShows);
        EXPECT_EQ(countOn(basket()), c.basketShows);
        if (c.counts) {
            EXPECT_EQ(piece->getOpacity(), 250);
            EXPECT_EQ(piece->getParent(), onto);
            EXPECT_EQ(Total_Coin, 3);
            continue;
        }
        harness->advance(0.2);
        EXPECT_EQ(piece->getPosition(), home);
        // At rest an object's z-order is its index, so flying home must restore the order as well
        // as the place, or the object would overlap its neighbours differently.
        EXPECT_EQ(piece->getLocalZOrder(), c.object);
        EXPECT_EQ(Total_Coin, 0);
        ASSERT_TRUE(dragNode(piece, c.ontoBin ? basket() : bin()));  // taken again, into its own
        EXPECT_EQ(piece->getOpacity(), 250);
    }
}

TEST_F(DinningHallCleanTest, TheArrowOverEachContainerShowsOnlyUntilItsFirstLanding) {
    openHall();
    // Picks an object up, reads the arrow and lets go away from both containers, so the pick
    // itself lands nothing. The result is the arrow's x, or -1 when it is hidden, which cannot be
    // mistaken for the two real places, 117 and 962.
    auto arrowOnPick = [&](int index) {
        harness->advance(0.3);  // touches come back 0.2 s after a drag
        harness->touchDown(0, harness->centreOf(object(index)));
        harness->advance(0.2);
        const bool shown = arrow()->getOpacity() > 0;
        const float x = arrow()->getPositionX();
        harness->touchUp(0, {500, 600});
        return shown ? x : -1.0f;
    };
    EXPECT_EQ(arrowOnPick(0), 117);   // over the basket
    EXPECT_EQ(arrowOnPick(12), 962);  // over the bin
    ASSERT_TRUE(sortInto(0, basket()));
    EXPECT_EQ(arrowOnPick(12), 962);  // the bin has had nothing yet
    EXPECT_EQ(arrowOnPick(1), -1);
    ASSERT_TRUE(sortInto(12, bin()));
    EXPECT_EQ(arrowOnPick(13), -1);
}

class DinningHallLastObjectTest : public DinningHallCleanTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DinningHallLastObjectTest, AfterTheTwentyFourthTheContainersLeaveAndTheTwoButtonsCome) {
    // When false, the loop runs from 0 to 23 and ends with object 23, which belongs to the bin.
    // When true, it starts at 1 and object 0 goes into the basket afterwards.
    const bool lastIntoBasket = GetParam();
    openHall();
    // Object 0, a basket object, lies apart from all the others, so it can wait until last.
    for (int i = lastIntoBasket ? 1 : 0; i < 24; ++i)
        ASSERT_TRUE(sortInto(i, i < 11 ? basket() : bin())) << i;
    if (lastIntoBasket) {
        ASSERT_TRUE(sortInto(0, basket()));
    }
    EXPECT_EQ(Total_Coin, 72);
    EXPECT_EQ(countOn(bin()), "0");
    EXPECT_EQ(countOn(basket()), "0");

    const double landed = harness->now();
    size_t entries = timesPlayed("entry_Sound.mp3");
    for (int tool = 1; tool <= 2; ++tool) {
        EXPECT_FALSE(harness->reach(button(tool)));
        ASSERT_TRUE(advanceUntil([&] { return timesPlayed("entry_Sound.mp3") == entries + 1; }, 1.5));
        ++entries;
        // The entry sounds are due 1.2 s and 1.4 s after the last landing, give or take one frame
        // of 1/60 s. Each button is also checked to be out of reach before its own sound.
        EXPECT_NEAR(harness->now() - landed, 1.0 + 0.2 * tool, 1.0 / 60 + 1e-6) << "tool " << tool;
    }
    ASSERT_TRUE(waitUntilReady(button(2)));
    // The height at which the bin ends up depends on the last landing: 94 when the bin took the
    // object, 38 when the basket did.
    EXPECT_EQ(bin()->getPosition(), lastIntoBasket ? Vec2(1500, 38) : Vec2(1500, 94));
    EXPECT_EQ(basket()->getPosition(), Vec2(-500, 60));
    EXPECT_EQ(button(1)->getPosition(), Vec2(960, 646));
    EXPECT_EQ(button(2)->getPosition(), Vec2(960, 525));
}

INSTANTIATE_TEST_SUITE_P(LastInto, DinningHallLastObjectTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TheBasket" : "TheBin"; });

TEST_F(DinningHallCleanTest, TouchesWaitASecondAfterTheHallOpens) {
    harness->run(DinningHall_Clean::createScene());
    harness->advance(0.5);
    // A drag half a second after opening must change nothing, so the label keeps its 11; the same
    // drag after the full second brings it to 10.
    harness->drag(harness->centreOf(object(0)), harness->centreOf(basket()));
    EXPECT_EQ(countOn(basket()), "11");
    harness->advance(0.5);
    ASSERT_TRUE(sortInto(0, basket()));
    EXPECT_EQ(countOn(basket()), "10");
}

// --- the tools -------------------------------------------------------------------------------

TEST_F(DinningHallCleanTest, TheSprayMarksEachStainOnceForNothingAndOnlyThenTheTowelCanBeTaken) {
    openHall();
    ASSERT_TRUE(sortAll());
    const int coins = Total_Coin;
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(button(2)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "the towel waits for the spray";
    EXPECT_EQ(button(1)->getPositionX(), 960);

    // Stain 2 sprayed for a long while, then again: it stays at 254 and counts once.
    ASSERT_TRUE(rubWith(button(1), sprayFingerFor(2), 30));
    EXPECT_EQ(stain(2)->getOpacity(), 254);
    EXPECT_TRUE(harness->findAllByPicture("DH_Bubbls.png")[1]->isVisible());
    ASSERT_TRUE(waitUntilReady(button(1)));
    // Spraying the same stain again must not move the count. Were it counted twice, the eight
    // stains below would make ten and free the towel too early, but its button is still at 180
    // after them.
    ASSERT_TRUE(rubWith(button(1), sprayFingerFor(2), 30));
    EXPECT_EQ(stain(2)->getOpacity(), 254);
    for (int n : {1, 3, 4, 5, 6, 7, 8, 9}) {
        ASSERT_TRUE(waitUntilReady(button(1)));
        ASSERT_TRUE(rubWith(button(1), sprayFingerFor(n), 3));
    }
    ASSERT_TRUE(waitUntilReady(button(1)));
    EXPECT_EQ(button(2)->getOpacity(), 180);
    EXPECT_EQ(praiseCount(), 0u);

    // The tenth: praise that is still heard, the spray done for good and the towel ready.
    ASSERT_TRUE(rubWith(button(1), sprayFingerFor(10), 3, false));
    EXPECT_EQ(praiseCount(), 1u);
    bool praiseHeard = false;
    for (const std::string& clip : harness->effectsPlaying())
        for (const char* praise : gptest::kPraiseClips) praiseHeard = praiseHeard || clip == praise;
    EXPECT_TRUE(praiseHeard);
    // The finger is still down here, so it is the tenth stain that stops the spray's sound, not
    // the release.
    EXPECT_FALSE(harness->isEffectPlaying("Mouth Spray.mp3"));
    harness->touchUp(0, sprayFingerFor(10));
    EXPECT_EQ(Total_Coin, coins);
    ASSERT_TRUE(waitUntilReady(button(2)));
    EXPECT_EQ(button(1)->getOpacity(), 180);
    EXPECT_EQ(icon(1)->getOpacity(), 180);
    EXPECT_EQ(button(2)->getOpacity(), 255);
    EXPECT_EQ(icon(2)->getOpacity(), 255);
    const size_t tapsNow = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(button(1)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), tapsNow) << "the spray is finished";
}

TEST_F(DinningHallCleanTest, TheTowelWipesAStainOnItsFortyNinthMoveWithPraiseAndABurst) {
    openHall();
    ASSERT_TRUE(sortAll());
    ASSERT_TRUE(sprayAll());
    const int coins = Total_Coin;
    const size_t praise = praiseCount();
    const size_t bursts = timesPlayed("tool_particle.mp3");

    ASSERT_TRUE(rubWith(button(2), aimAt(stain(3)), 48, false));
    // Each move takes 5 off: 254 - 48 * 5 = 14 for the stain and 255 - 48 * 5 = 15 for its
    // bubbles. The 49th move sets both straight to 0, though another 5 off would leave 9 and 10.
    EXPECT_EQ(stain(3)->getOpacity(), 14);
    EXPECT_EQ(harness->findAllByPicture("DH_Bubbls.png")[2]->getOpacity(), 15);
    EXPECT_EQ(Total_Coin, coins);
    EXPECT_TRUE(harness->isEffectPlaying("towel RUB.mp3"));
    for (int n : {1, 2, 4, 5}) EXPECT_EQ(stain(n)->getOpacity(), 254) << "stain " << n;

    moreMoves(aimAt(stain(3)), 1);
    EXPECT_EQ(stain(3)->getOpacity(), 0);
    EXPECT_EQ(harness->findAllByPicture("DH_Bubbls.png")[2]->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(praiseCount(), praise + 1);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 1);
    moreMoves(aimAt(stain(3)), 10);  // a wiped stain pays once
    EXPECT_EQ(Total_Coin, coins + 3);
    harness->touchUp(0, aimAt(stain(3)));
    EXPECT_FALSE(harness->isEffectPlaying("towel RUB.mp3"));
}

TEST_F(DinningHallCleanTest, TheTowelsRubSoundStartsAtMostOnceInEachWindow) {
    openHall();
    ASSERT_TRUE(sortAll());
    ASSERT_TRUE(sprayAll());
    // Over a second of towelling the clip starts at once and again after 0.79 s.
    ASSERT_TRUE(rubWith(button(2), {700, 600}, 60, false));
    // With starts at 0 s and 0.79 s, a third would not be due before 1.58 s, so 60 moves give two.
    // A start on every move would give far more.
    EXPECT_EQ(timesPlayed("towel RUB.mp3"), 2u);
    harness->touchUp(0, {700, 600});
    EXPECT_FALSE(harness->isEffectPlaying("towel RUB.mp3"));
}

TEST_F(DinningHallCleanTest, AToolLetGoEarlyFliesBackAndTheStainsKeepWhatWasDone) {
    openHall();
    ASSERT_TRUE(sortAll());
    struct Case {
        int tool;
        const char* sprite;
    };
    // The spray has to come first, since the towel cannot be taken until all ten stains are
    // sprayed. In the second round sprayAll() skips stain 1, which the first round left at 254.
    for (Case c : {Case{1, "DH_Use_spray.png"}, Case{2, "DH_UseTowel.png"}}) {
        SCOPED_TRACE(c.sprite);
        if (c.tool == 1) {
            ASSERT_TRUE(rubWith(button(1), sprayFingerFor(1), 3));
            EXPECT_EQ(stain(1)->getOpacity(), 254);
        } else {
            ASSERT_TRUE(sprayAll());
            ASSERT_TRUE(rubWith(button(2), aimAt(stain(4)), 10));
            EXPECT_EQ(stain(4)->getOpacity(), 204);
        }
        // Read straight after the release, while the tool is still on its way back: the icon stays
        // hidden until the button is ready again.
        EXPECT_EQ(icon(c.tool)->getOpacity(), 0);
        ASSERT_TRUE(waitUntilReady(button(c.tool)));
        EXPECT_EQ(picture(c.sprite)->getOpacity(), 0);
        EXPECT_EQ(icon(c.tool)->getOpacity(), 255);
        EXPECT_EQ(button(c.tool)->getOpacity(), 255);
        EXPECT_EQ(button(c.tool)->getPosition(), c.tool == 1 ? Vec2(960, 646) : Vec2(960, 525));
    }
    EXPECT_EQ(stain(1)->getOpacity(), 254);
    // The 10 moves before the release left 254 - 50 = 204. Another 39 make 49 in all, so the stain
    // goes only if the earlier moves still count.
    ASSERT_TRUE(rubWith(button(2), aimAt(stain(4)), 39));
    EXPECT_EQ(stain(4)->getOpacity(), 0);
}

TEST_F(DinningHallCleanTest, TheTenthWipeGivesWayToTheDecorationAtOnceWithItsCoinsKept) {
    openHall();
    ASSERT_TRUE(sortAll());
    ASSERT_TRUE(sprayAll());
    ASSERT_TRUE(wipe(1, 9));
    ASSERT_TRUE(waitUntilReady(button(2)));
    // Worked out beforehand, because the last move takes the hall and its stains away and the
    // point is still needed for the release.
    const Vec2 finger = aimAt(stain(10));
    ASSERT_TRUE(rubWith(button(2), finger, 48, false));
    EXPECT_EQ(Total_Coin, 3 * (24 + 9));
    const size_t changes = harness->sceneChanges().size();

    moreMoves(finger, 1);
    // Compared right after the move, with no time let pass: the hall is replaced on the wiping
    // move itself and without a transition.
    ASSERT_EQ(harness->sceneChanges().size(), changes + 1);
    EXPECT_EQ(shownScene(), "dininghall_decoration");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    EXPECT_FALSE(isInTransition());
    // The last stain's burst was asked for as the hall went: its coins are in all the same.
    EXPECT_EQ(Total_Coin, 3 * (24 + 10));
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 3 * (24 + 10));
    // Finishing the hall is only half of the level; the done flags stay unset until the decoration
    // has a choice in every category.
    EXPECT_FALSE(harness->store().getBoolForKey("isLevelDone3"));
    EXPECT_FALSE(isLevel_Done[kRoomDinningHall_Clean]);
    harness->touchUp(0, finger);
    // Leaves a second for a late payment from the hall, which would show as more than the 102
    // coins already counted.
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3 * (24 + 10));
}

TEST_F(DinningHallCleanTest, OnAFreshRunTheHallsSpeechIntroHoldsTheTouchesUntilItEnds) {
    // Undoes what the fixture's constructor set, so the speech plays. At 1.5 s the touches would
    // otherwise have been on for half a second.
    isLevelClean = false;
    harness->run(DinningHall_Clean::createScene());
    harness->advance(1.5);
    EXPECT_FALSE(harness->reach(object(0)));
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("StartingText4.mp3") == 1; }, 3));
    EXPECT_NE(harness->findByLabel("Ah! Look at my Dining Hall, it is so dirty. Please help me to clean it."),
              nullptr);
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(object(0))); }, 8));
    ASSERT_TRUE(sortInto(0, basket()));
    EXPECT_FALSE(isLevelClean) << "the hall leaves the speech switch as it found it";
}

TEST_F(DinningHallCleanTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(DinningHall_Clean::createScene());
}

}  // namespace
