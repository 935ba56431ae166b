// Washing dishes by hand, played as a child would: each plate into the sink, soaped, scrubbed,
// rinsed and put in the basket, and what a plate, the bottle or the sponge dropped short does.
#include "scenes/dining/Hand_Dishwash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/scenes/dining/DiningPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

constexpr const char* kScrubClip = "Toilet Cleaning Brush.mp3";

// The helpers follow the one order the game accepts: plate into the sink, soap, 49 scrubs, blue
// tap, red tap, basket. Each returns false when its step cannot be played, so they chain with &&.
// The tests read progress from opacity: 255 is ready or showing, 250 is waiting or used up, 0 is
// hidden or held by the finger.
class Hand_DishwashTest : public gptest::DiningPlayTest {
protected:
    // With this flag set the game opens without its spoken introduction, so touches are on after 1
    // s. The fresh-run test turns it off again.
    Hand_DishwashTest() { isLevelClean = true; }
    /// The game with touches on (after 1 s).
    Sink openSink() {
        harness->run(Hand_Dishwash::createScene());
        harness->advance(1);
        // Looked up after the scene is running: the pointers in a Sink belong to that scene and
        // must not be used once another has been opened.
        return findSink();
    }
    /// Plate 0 into the sink and soaped: the sponge is next.
    bool readyToScrub(const Sink& sink) { return plateIntoSink(sink, 0) && soapIt(sink); }
    /// Plate 0 clean and rinsed: the plate in the sink goes to the basket next.
    bool readyForTheBasket(const Sink& sink) {
        // The && stops at the first step that fails, so a later step is never tried on a plate
        // that is not ready for it. 49 is the fewest scrubs that clean a plate.
        return readyToScrub(sink) && scrub(sink, 49) && runTheWater(sink);
    }
    // Counts from the start of the test, so most checks compare it with an earlier reading. A
    // thing that is taken or pressed clicks once; one that does not answer leaves the count alone.
    [[nodiscard]] size_t taps() const { return timesPlayed("tap button.mp3"); }
    [[nodiscard]] size_t bursts() const { return timesPlayed("tool_particle.mp3"); }
    /// Where a bubble's picture shows on screen.
    [[nodiscard]] static bool isShowing(const eng::Sprite* bubble) { return bubble->getOpacity() == 255; }
};

TEST_F(Hand_DishwashTest, OnlyThePlateAtFullOpacityCanBeTakenAndOneDroppedShortSlidesHome) {
    Sink sink = openSink();
    ASSERT_NE(sink.plates[7], nullptr);
    EXPECT_EQ(sink.plates[0]->getOpacity(), 255);
    for (int n = 1; n < 8; ++n) EXPECT_EQ(sink.plates[static_cast<size_t>(n)]->getOpacity(), 250) << n;
    for (int n = 0; n < 8; ++n)
        EXPECT_GE(sink.plates[static_cast<size_t>(n)]->getTag(), 1) << "the plate's look is its tag";

    // Plate 5 lies in the lower pile, clear of plate 0: it waits.
    const Vec2 fifthHome = sink.plates[5]->getPosition();
    // Dragged by position, since dragNode is for things that answer and this plate must not.
    harness->drag(harness->centreOf(sink.plates[5]), kSinkPlace);
    EXPECT_EQ(taps(), 0u);
    EXPECT_EQ(sink.plates[5]->getPosition(), fifthHome);

    // Plate 0 dropped with its box away from the sink's centre slides home in 0.2 s.
    const Vec2 home = sink.plates[0]->getPosition();
    ASSERT_TRUE(dragNode(sink.plates[0], Vec2{495, 600}));
    EXPECT_EQ(taps(), 1u);
    // The two waits add up to 0.21 s, just past the 0.2 s slide: still on its way at the first
    // check, home at the second.
    harness->advance(0.1);
    EXPECT_NE(sink.plates[0]->getPosition(), home);
    harness->advance(0.11);
    EXPECT_EQ(sink.plates[0]->getPosition(), home);
    EXPECT_EQ(sink.bottle->getOpacity(), 250) << "the soap waits for a plate in the sink";

    // Taken again, into the sink: it slides there and the sink shows it, grime and all.
    ASSERT_TRUE(plateIntoSink(sink, 0));
    EXPECT_EQ(sink.bottle->getOpacity(), 255);
    harness->advance(0.21);
    // One plate is drawn by two sprites: the pile's sprite hides and the sink's own plate takes
    // over, with its picture chosen by the pile plate's tag. A tag of 3 gives HD_DurtPlate_3.png.
    EXPECT_EQ(sink.plates[0]->getOpacity(), 0);
    EXPECT_EQ(sink.plate->getOpacity(), 255);
    EXPECT_EQ(sink.dirt->getOpacity(), 255);
    EXPECT_EQ(sink.plate->getFileName(), numbered("HD_DurtPlate_%d.png", sink.plates[0]->getTag()));
    EXPECT_EQ(Total_Coin, 0) << "a plate in the sink pays nothing yet";
}

TEST_F(Hand_DishwashTest, TouchesRestForTwoTenthsAfterEveryDrag) {
    Sink sink = openSink();
    ASSERT_TRUE(plateIntoSink(sink, 0));
    EXPECT_FALSE(harness->reach(sink.bottle)) << "right after the drop";
    harness->advance(0.1);
    harness->tap(harness->centreOf(sink.bottle));
    // The one click is from taking the plate; the tap on the bottle 0.1 s after the drop added
    // nothing. At 0.21 s the same tap makes it two.
    EXPECT_EQ(taps(), 1u);
    harness->advance(0.11);
    ASSERT_TRUE(tapNode(sink.bottle));
    EXPECT_EQ(taps(), 2u);
}

TEST_F(Hand_DishwashTest, TheBottleDroppedAwayGoesBackAndOverTheSinkLetsThreeDropsFall) {
    Sink sink = openSink();
    ASSERT_TRUE(plateIntoSink(sink, 0));
    harness->advance(0.21);
    ASSERT_TRUE(dragNode(sink.bottle, Vec2{500, 650}));
    EXPECT_EQ(sink.bottle->getOpacity(), 0) << "the bottle is in the finger's copy";
    // The checks at 0.25 s and 0.31 s stand on either side of the moment the bottle is whole
    // again.
    harness->advance(0.25);
    EXPECT_LT(sink.bottle->getOpacity(), 255);
    harness->advance(0.06);
    EXPECT_EQ(sink.bottle->getOpacity(), 255);
    EXPECT_EQ(sink.film->getOpacity(), 0);

    ASSERT_TRUE(dragNode(sink.bottle, kSinkPlace));
    // The film thickens by 70 with each drop; the third drop's 210 and the whole film (255) come
    // in one frame, as the bottle goes back.
    std::vector<int> films{sink.film->getOpacity()};
    // 120 frames are 2 s at 60 frames a second, enough for all three drops and the bottle's way
    // back.
    for (int frame = 0; frame < 120; ++frame) {
        harness->step();
        if (sink.film->getOpacity() != films.back()) films.push_back(sink.film->getOpacity());
    }
    EXPECT_EQ(films, (std::vector<int>{0, 70, 140, 255}));
    EXPECT_EQ(timesPlayed("Drop.mp3"), 3u);
    EXPECT_EQ(sink.sponge->getOpacity(), 255);
    EXPECT_EQ(sink.bottle->getOpacity(), 250) << "the soap is used";
    const size_t before = taps();
    // At 250 the bottle is locked for this plate, so the tap gives no click.
    harness->tap(harness->centreOf(sink.bottle));
    EXPECT_EQ(taps(), before);
}

TEST_F(Hand_DishwashTest, FortyEightScrubsLeaveTheGrimeAtFifteenAndTheFortyNinthCleansThePlate) {
    Sink sink = openSink();
    ASSERT_TRUE(readyToScrub(sink));
    // Each scrub takes 5 off the grime: 255 - 48 * 5 = 15. The 49th would leave 10, but the plate
    // then counts as clean and the grime goes straight to 0.
    ASSERT_TRUE(scrub(sink, 48));
    EXPECT_EQ(sink.dirt->getOpacity(), 15);
    EXPECT_EQ(sink.film->getOpacity(), 15) << "the soap goes with the grime";
    EXPECT_EQ(sink.blueTap->getOpacity(), 250);
    EXPECT_EQ(Total_Coin, 0);

    // Lifted early, the sponge is back on its panel 0.3 s later and scrubs on from there.
    EXPECT_EQ(sink.sponge->getOpacity(), 0);
    harness->advance(0.25);
    // Either sign will do: at 0.25 s the sponge may be out of reach or still fading in, but it
    // must not be both whole and in reach.
    EXPECT_FALSE(harness->reach(sink.sponge) && sink.sponge->getOpacity() == 255);
    harness->advance(0.06);
    EXPECT_EQ(sink.sponge->getOpacity(), 255);
    // Putting the sponge back does not restore the grime, so scrubs add up over several goes.
    EXPECT_EQ(sink.dirt->getOpacity(), 15);

    const size_t burstsBefore = bursts();
    // The false keeps the finger down after the last scrub, so the results below come from the
    // scrub and not from the lift.
    ASSERT_TRUE(scrub(sink, 1, false));
    EXPECT_EQ(sink.dirt->getOpacity(), 0);
    EXPECT_EQ(sink.film->getOpacity(), 0);
    // Cleaning the plate shows all 65 bubbles at once, whichever of them the sponge has passed
    // over.
    EXPECT_EQ(bubblesShowing(sink), 65u);
    EXPECT_EQ(sink.blueTap->getOpacity(), 255);
    EXPECT_EQ(Total_Coin, 3);
    // The burst's sound is counted only after one more frame.
    harness->step();
    EXPECT_EQ(bursts(), burstsBefore + 1);
    // More moves and the lift with the finger still down do nothing more.
    moreMoves(harness->centreOf(sink.plate), 5);
    harness->touchUp(0, harness->centreOf(sink.plate));
    // The plate pays its 3 coins once: moves made after it is clean must not pay again.
    EXPECT_EQ(Total_Coin, 3);
    harness->advance(0.31);
    EXPECT_EQ(sink.sponge->getOpacity(), 250) << "the sponge is put away for this plate";
    const size_t before = taps();
    harness->tap(harness->centreOf(sink.sponge));
    EXPECT_EQ(taps(), before);
}

// The arrow over the sink comes only for a sponge taken again with the grime at exactly 25 (kept
// as the game has it: a fresh sponge gets the hand, not the arrow).
TEST_F(Hand_DishwashTest, TheSpongeArrowShowsOnlyWhenTheGrimeWasLeftAtTwentyFive) {
    // One scrub apart on purpose: 45 scrubs leave 255 - 225 = 30 and no arrow, 46 leave 255 - 230
    // = 25 and the arrow.
    struct ArrowCase {
        int scrubs;
        bool arrow;
    };
    for (const ArrowCase c : {ArrowCase{45, false}, ArrowCase{46, true}}) {
        SCOPED_TRACE(c.scrubs);
        // Opens a new game in each round, so that the second case starts from a full 255 of grime.
        Sink sink = openSink();
        ASSERT_TRUE(readyToScrub(sink));
        ASSERT_TRUE(scrub(sink, c.scrubs));
        // The sponge needs 0.3 s to return to its panel before it can be taken again.
        harness->advance(0.31);
        Harness::TouchResult r = harness->reach(sink.sponge);
        ASSERT_TRUE(r) << r.problem;
        // Held without moving: a single scrub here would take the grime off 25.
        harness->touchDown(0, r.point);
        harness->advance(0.3);
        EXPECT_EQ(hnd_Hand_Dishwash->arrow()->getOpacity() > 0, c.arrow);
        // Lifts the finger before the next round opens its own game.
        harness->touchUp(0, r.point);
    }
}

TEST_F(Hand_DishwashTest, TheScrubIsHeardAtMostOncePerFourSecondsAndStopsWithTheLiftOrTheCleanPlate) {
    Sink sink = openSink();
    ASSERT_TRUE(readyToScrub(sink));
    Harness::TouchResult r = harness->reach(sink.sponge);
    ASSERT_TRUE(r) << r.problem;
    // Scrubbing beside the plate for 5 s: heard at the first move and again 4.15 s later.
    harness->touchDown(0, r.point);
    const Vec2 beside{850, 300};
    double second = 0;
    // 300 frames are the 5 s of scrubbing, with one move in each frame.
    for (int frame = 0; frame < 300; ++frame) {
        // The finger swings half a point to each side, so that each move goes to a new position
        // while staying beside the plate.
        harness->touchMove(0, beside + Vec2(frame % 2 == 0 ? 0.5f : -0.5f, 0));
        if (frame == 0) {
            EXPECT_EQ(timesPlayed(kScrubClip), 1u);
        }
        // Read before the step, so the time is that of the move which started the sound again.
        if (second == 0 && timesPlayed(kScrubClip) == 2) second = harness->now();
        harness->step();
    }
    EXPECT_EQ(timesPlayed(kScrubClip), 2u);
    // now() - 5 is the moment the loop began. The time of the second sound may be off by one
    // frame, plus a little for rounding.
    EXPECT_NEAR(second - (harness->now() - 5), 4.15, 1.0 / 60 + 1e-6);
    EXPECT_EQ(sink.dirt->getOpacity(), 255) << "nothing scrubbed beside the plate";
    harness->touchUp(0, beside);
    EXPECT_FALSE(harness->isEffectPlaying(kScrubClip));

    // Taken again at once after the lift, the sponge is heard again at once; the clean plate stops it.
    harness->advance(0.31);
    // The finger stays down, so the silence checked below comes from the clean plate and not from
    // a lift.
    ASSERT_TRUE(scrub(sink, 49, false));
    // Two plays beside the plate and one for these 49 scrubs. The lift had reset the wait, or the
    // third would not have been heard at once.
    EXPECT_EQ(timesPlayed(kScrubClip), 3u);
    EXPECT_FALSE(harness->isEffectPlaying(kScrubClip));
    harness->touchUp(0, harness->centreOf(sink.plate));
}

TEST_F(Hand_DishwashTest, ABubbleUnderTheSpongeShowsOnceAndStaysUntilTheWaterRuns) {
    Sink sink = openSink();
    ASSERT_TRUE(readyToScrub(sink));
    EXPECT_EQ(bubblesShowing(sink), 0u);
    // Touches rest for a moment after the bottle's drag, so the sponge is waited for before it is
    // taken.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(sink.sponge)); }, 1));
    // Three scrubs at the plate's left edge.
    Harness::TouchResult r = harness->reach(sink.sponge);
    harness->touchDown(0, r.point);
    const Vec2 left{410, 330};
    moreMoves(left, 3);
    harness->touchUp(0, left);
    // Remembers which bubbles show, so that their places can be checked as well as their number.
    std::set<const eng::Sprite*> shown;
    for (const eng::Sprite* bubble : sink.bubbles)
        if (isShowing(bubble)) shown.insert(bubble);
    EXPECT_GT(shown.size(), 0u);
    EXPECT_LT(shown.size(), 20u);
    // Scrubbing at x = 410 may uncover bubbles only near the finger, here less than 70 points to
    // its right.
    for (const eng::Sprite* bubble : shown) EXPECT_LT(bubble->getPosition().x, 480);
    harness->advance(2);
    EXPECT_EQ(bubblesShowing(sink), shown.size()) << "shown bubbles stay";

    // 3 scrubs at the edge and 46 here make the 49 that clean the plate.
    ASSERT_TRUE(scrub(sink, 46));
    EXPECT_EQ(bubblesShowing(sink), 65u);
    harness->advance(3);
    EXPECT_EQ(bubblesShowing(sink), 65u) << "no fading before the water runs";
    ASSERT_TRUE(tapNode(sink.blueTap));  // the tap came a frame ago
    // With the frame spent by the tap this is about 0.17 s, just short of the 0.2 s at which the
    // washing away begins.
    harness->advance(0.15);
    EXPECT_EQ(bubblesShowing(sink), 65u) << "the water washes them away from 0.2 s on";
    harness->advance(1);
    // About 1.17 s after the tap all the bubbles have begun to fade, so none is at full opacity,
    // yet the first is still part way through its 2 s.
    EXPECT_EQ(bubblesShowing(sink), 0u);
    EXPECT_GT(sink.bubbles[0]->getOpacity(), 0) << "over 2 s";
    // Now about 2.27 s after the tap, past the 0.2 s delay and the 2 s fade together.
    harness->advance(1.1);
    for (const eng::Sprite* bubble : sink.bubbles) EXPECT_EQ(bubble->getOpacity(), 0);
}

TEST_F(Hand_DishwashTest, TheRedTapWorksTwoSecondsAndAFifthAfterTheBlueAndNeitherWorksTwice) {
    Sink sink = openSink();
    harness->tap(harness->centreOf(sink.blueTap));
    EXPECT_EQ(taps(), 0u) << "the blue tap waits for a clean plate";
    ASSERT_TRUE(readyToScrub(sink));
    ASSERT_TRUE(scrub(sink, 49));
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(sink.blueTap)); }, 1));
    harness->tap(harness->centreOf(sink.redTap));
    const size_t before = taps();
    EXPECT_EQ(sink.redTap->getOpacity(), 250);

    ASSERT_TRUE(tapNode(sink.blueTap));
    // tapNode lets one frame pass, so the tap itself came 1/60 s before now.
    const double opened = harness->now() - 1.0 / 60;
    EXPECT_EQ(taps(), before + 1);
    EXPECT_EQ(sink.blueTap->getOpacity(), 250);
    EXPECT_TRUE(harness->isEffectPlaying("Shower.mp3"));
    EXPECT_TRUE(sink.fountain->isActive());
    harness->tap(harness->centreOf(sink.blueTap));
    EXPECT_EQ(taps(), before + 1) << "the blue tap works once";

    // The red tap becoming whole is the sign that it can be used; the check after it allows one
    // frame either way around 2.2 s.
    ASSERT_TRUE(advanceUntil([&] { return sink.redTap->getOpacity() == 255; }, 3));
    EXPECT_NEAR(harness->now() - opened, 2.2, 1.0 / 60 + 1e-6);
    ASSERT_TRUE(tapNode(sink.redTap));
    EXPECT_EQ(taps(), before + 2);
    EXPECT_FALSE(harness->isEffectPlaying("Shower.mp3"));
    EXPECT_FALSE(sink.fountain->isActive());
    EXPECT_EQ(sink.redTap->getOpacity(), 250);
    harness->tap(harness->centreOf(sink.redTap));
    EXPECT_EQ(taps(), before + 2) << "the red tap works once";
    EXPECT_EQ(picture("HD_dirtFloor_01.png")->getOpacity(), 255) << "the floor stays wet";
}

TEST_F(Hand_DishwashTest, APlateDroppedAwayFromItsSlotGoesBackIntoTheSink) {
    Sink sink = openSink();
    ASSERT_TRUE(readyForTheBasket(sink));
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(sink.plate)); }, 1));
    ASSERT_TRUE(dragNode(sink.plate, Vec2{700, 600}));
    EXPECT_EQ(sink.plate->getOpacity(), 0);
    harness->advance(0.21);
    // After the slide the pile's sprite lies hidden at the sink and the sink's own plate shows
    // again, ready for another try.
    EXPECT_EQ(sink.plates[0]->getPosition(), harness->centreOf(sink.plate));
    EXPECT_EQ(sink.plates[0]->getOpacity(), 0);
    EXPECT_EQ(sink.plate->getOpacity(), 255);
    EXPECT_EQ(sink.slots[0]->getOpacity(), 0);
    // Read after the plate was cleaned, so that the 3 coins for the basket are checked apart from
    // the 3 for cleaning.
    const int coins = Total_Coin;

    ASSERT_TRUE(plateIntoBasket(sink, 0));
    harness->advance(0.21);
    EXPECT_EQ(sink.slots[0]->getOpacity(), 255);
    EXPECT_EQ(sink.slots[0]->getFileName(), numbered("HD_Plate_%d.png", sink.plates[0]->getTag()));
    EXPECT_EQ(sink.plates[0]->getOpacity(), 0);
    EXPECT_EQ(sink.plates[1]->getOpacity(), 255) << "the next plate can be taken";
    EXPECT_EQ(Total_Coin, coins + 3);
    // Counted from the start of the game: one praise for the whole way of a plate, and none for
    // the drop that missed.
    EXPECT_EQ(praiseCount(), 1u);
}

TEST_F(Hand_DishwashTest, EightPlatesPayFifteenBurstsAndTheEighthMarksTheRoomDone) {
    Sink sink = openSink();
    const size_t startBursts = bursts();
    for (int n = 0; n < 7; ++n) ASSERT_TRUE(washPlate(sink, n)) << n;
    harness->advance(0.3);
    // Two bursts a plate, one when it is clean and one when it is in the basket: 7 * 2 = 14.
    EXPECT_EQ(bursts(), startBursts + 14);
    EXPECT_FALSE(harness->store().getBoolForKey("isLevelDone4"));
    EXPECT_FALSE(stn_Hand_Dishwash->isFanOpen());

    ASSERT_TRUE(washPlate(sink, 7));
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone4"));
    EXPECT_TRUE(isLevel_Done[kRoomDish_Wash_Popup]);
    EXPECT_TRUE(stn_Hand_Dishwash->isFanOpen());
    // Eight clean plates pay 8 * 3 = 24 and seven basket drops 7 * 3 = 21. The eighth drop ends
    // the level and pays nothing.
    EXPECT_EQ(Total_Coin, 45);
    harness->advance(0.3);
    EXPECT_EQ(bursts(), startBursts + 15) << "the eighth plate's drop pays no burst";
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    EXPECT_EQ(praiseCount(), 8u);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(sink.slots[static_cast<size_t>(n)]->getOpacity(), 255) << n;
    // Where the bursts went off: each clean plate's at the sink, each basket drop's at the slot
    // the next plate takes.
    std::vector<Vec2> places;
    // Bursts are found among the scene's direct children, so the count needs those that have
    // finished to be still there.
    for (const eng::Ptr<eng::Node>& child : stn_Hand_Dishwash->getChildren())
        if (auto* burst = dynamic_cast<eng::ParticleSystem*>(child.get());
            burst && burst->getFileName() == "toolComplete.plist")
            places.push_back(burst->getPosition());
    EXPECT_EQ(std::count(places.begin(), places.end(), kSinkPlace), 8);
    // Plate n's drop bursts at slot n + 1: plate 0 at slot 1, up to plate 6 at slot 7. So slots 1
    // to 7 have one each and slot 0 none.
    for (int n = 1; n < 8; ++n)
        EXPECT_EQ(std::count(places.begin(), places.end(), sink.slots[static_cast<size_t>(n)]->getPosition()),
                  1)
            << n;
    EXPECT_EQ(std::count(places.begin(), places.end(), sink.slots[0]->getPosition()), 0);

    // Touches then do nothing.
    const size_t before = taps();
    harness->drag(harness->centreOf(sink.slots[7]), kSinkPlace);
    EXPECT_EQ(taps(), before);
}

TEST_F(Hand_DishwashTest, OnlyTheFirstPlateGetsHints) {
    Sink sink = openSink();
    eng::Sprite* hand = hnd_Hand_Dishwash->hand();
    harness->advance(0.2);
    EXPECT_GT(hand->getOpacity(), 0) << "the hand points from plate 0 to the sink";
    ASSERT_TRUE(washPlate(sink, 0));
    ASSERT_TRUE(plateIntoSink(sink, 1));
    bool hinted = false;
    // Samples half a second of frames and keeps hinted once it is set. It always returns true, so
    // that it can stand between the steps of the && chain below.
    auto watch = [&] {
        for (int frame = 0; frame < 30; ++frame) {
            harness->step();
            hinted = hinted || hand->getOpacity() > 0 || hnd_Hand_Dishwash->arrow()->getOpacity() > 0;
        }
        return true;
    };
    ASSERT_TRUE(watch() && soapIt(sink) && watch() && scrub(sink, 49) && watch() && runTheWater(sink) &&
                watch() && plateIntoBasket(sink, 1) && watch());
    EXPECT_FALSE(hinted);
}

// Opening the exit popup stops every sound: the running water is not heard again, while the
// fountain runs on until the red tap.
TEST_F(Hand_DishwashTest, TheExitPopupSilencesTheWaterForGoodWhileTheFountainRunsOn) {
    Sink sink = openSink();
    ASSERT_TRUE(readyToScrub(sink));
    ASSERT_TRUE(scrub(sink, 49));
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(sink.blueTap)); }, 1));
    ASSERT_TRUE(tapNode(sink.blueTap));
    ASSERT_TRUE(harness->isEffectPlaying("Shower.mp3"));
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    EXPECT_FALSE(harness->isEffectPlaying("Shower.mp3"));
    EXPECT_TRUE(sink.fountain->isActive());
    harness->advance(0.5);
    // The second press closes the popup and the game goes on, but the stopped sound does not start
    // again.
    harness->back();
    EXPECT_FALSE(isExitPopupVisible);
    // Waits for reach as well as opacity, so that the red tap is both ready and free to take the
    // touch.
    ASSERT_TRUE(
        advanceUntil([&] { return sink.redTap->getOpacity() == 255 && harness->reach(sink.redTap); }, 3));
    EXPECT_FALSE(harness->isEffectPlaying("Shower.mp3"));
    EXPECT_TRUE(sink.fountain->isActive());
    ASSERT_TRUE(tapNode(sink.redTap));
    EXPECT_FALSE(sink.fountain->isActive());
    // The silenced water does not hold the plate up: it still goes on to the basket.
    EXPECT_TRUE(plateIntoBasket(sink, 0));
}

TEST_F(Hand_DishwashTest, OnAFreshRunTheHandWashingSpeaksFirst) {
    // Undoes the constructor's setting before the scene is made, so that the game takes its spoken
    // opening.
    isLevelClean = false;
    const int layout = how_open;
    harness->run(Hand_Dishwash::createScene());
    harness->advance(1.5);
    EXPECT_FALSE(isLevelClean) << "the game leaves it as it was";
    EXPECT_EQ(how_open, layout);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("StartingText6.mp3") == 1; }, 3));
    EXPECT_NE(harness->findByLabel("Let’s wash it off this dirty dishes."), nullptr);
    // openSink is not used here, because it would count on touches after 1 s while the speech
    // still holds them back.
    Sink sink = findSink();
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(sink.plates[0])); }, 8));
}

TEST_F(Hand_DishwashTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Hand_Dishwash::createScene());
}

}  // namespace
