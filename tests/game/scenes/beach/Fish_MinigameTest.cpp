// The fish game and its popup played as a child would, with arc4random seeded: the clock (first
// tick at 6 s, red at 00:10, the loss on the first frame after 00:00), the firing band, the newer
// of two fish, the other kinds, a tap while the shot flies, the pause and its refusals, the back
// key on the pause screen, no shots once the game is over, and replay and menu taking touches again
// once their 0 s fade has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/beach/BoatFishPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// The tests count plays of these clips as one group, so they need not know which of the four the
// game picks for a wrong fish.
constexpr const char* kErrorClips[] = {"No.mp3", "ohono.mp3", "wrong_ans123.mp3", "girl-oops-try-again.mp3"};

// Adds to the fish fixture the few readings these tests share. They look at the game from outside:
// the sounds played, the shot's running actions, the popup's title and the global pause flag.
class Fish_MinigameTest : public gptest::BoatFishTest {
protected:
    // Totals over the whole test so far, so callers take a count before the shot and compare
    // afterwards. Each comparison adds 0 or 1, and as the four names differ, one play counts once
    // at most.
    [[nodiscard]] size_t errorCount() const {
        size_t n = 0;
        for (const std::string& played : harness->soundsPlayed())
            for (const char* clip : kErrorClips) n += played == clip;
        return n;
    }
    // The shot counts as flying for as long as its node runs an action.
    [[nodiscard]] bool shotFlies() const { return shot()->getNumberOfRunningActions() > 0; }
    /// Taps the fish where it swims now and says whether the shot went.
    bool fires(eng::Sprite* f) {
        // The answer is also true if an earlier shot is still in the air, so that one must have
        // landed before the call.
        harness->tap(at(f));
        return shotFlies();
    }
    // The leading :: reaches the global popup pointer, whatever else is called screen in a nearer
    // scope.
    [[nodiscard]] std::string title() const { return ::screen->title()->getString(); }
    bool pause(Where where = Where::current()) {
        // False means either that the button could not be tapped or that the flag did not rise
        // within half a second. Tests that expect a refusal use tapPause and look at the flag
        // themselves.
        if (!tapNode(pauseButton(), {}, where)) return false;
        return advanceUntil([] { return isFishPauseOpen; }, 0.5, where);
    }
};

TEST_F(Fish_MinigameTest, SetsUpItsPanelItsParkedPopupTheTargetAndTheWideLayerAboveTheBanner) {
    isLevelClean = false;
    openFish();
    EXPECT_EQ(how_open, 2);
    EXPECT_FALSE(isLevelClean);
    ASSERT_NE(Fish_Setting, nullptr);
    EXPECT_EQ(Fish_Setting->getLocalZOrder(), 110);
    EXPECT_EQ(Fish_Setting->coinHolder()->getPosition(), Vec2(85, 719));
    EXPECT_EQ(Fish_Setting->barBackground()->getPosition(), Vec2(210, 719));
    ASSERT_NE(::screen, nullptr);
    EXPECT_EQ(::screen->getLocalZOrder(), 111);
    // The popup exists from the start and is only moved: far to the right when hidden, at (0, 0)
    // when shown. That is why other tests wait for its x to become 0.
    EXPECT_GT(::screen->getPositionX(), 1e7) << "parked";
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_GE(Fish_Image, 1);
    EXPECT_LE(Fish_Image, 3);
    EXPECT_EQ(fishes().size(), 1u) << "one fish at once";
    EXPECT_EQ(Fish_count, 0);
    EXPECT_EQ(Fish_Timer, 120);
    harness->advance(3.5);
    EXPECT_EQ(timesPlayed("StartingText27.mp3"), 1u);
}

TEST_F(Fish_MinigameTest, TheClockTicksFirstAtSixSecondsTurnsRedAtTenAndTheLossComesTheFrameAfterZero) {
    openFish();
    harness->advance(5.95);
    EXPECT_EQ(clock(), "02:00");
    // The extra microsecond keeps rounding in 5.95 + 0.05 from falling just short of the frame at
    // 6 s.
    harness->advance(0.05 + 1e-6);
    EXPECT_EQ(clock(), "01:59");
    size_t most = 0;
    // 00:10 is the 110th tick, due at 6 + 109 = 115 s, so 109 s from here; the limit of 120 leaves
    // some slack.
    ASSERT_TRUE(advanceUntil(
        [&] {
            // Sampled inside the condition, so the peak covers the whole wait and not just its
            // end.
            most = std::max(most, fishes().size());
            return clock() == "00:10";
        },
        120));
    EXPECT_LE(most, 6u) << "never more than six fish on screen";
    // The label is found by its present text, so this has to happen before the next tick changes
    // it.
    auto* label = harness->findByLabel("00:10");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTextColor().r, 255);
    EXPECT_EQ(label->getTextColor().g, 0);
    ASSERT_TRUE(advanceUntil([&] { return clock() == "00:00"; }, 11));
    // Tick n falls at 6 + (n - 1) s, which puts the 120th at 125 s; one frame of a sixtieth is
    // allowed for.
    EXPECT_NEAR(harness->now(), 125, 1.0 / 60 + 1e-6) << "the 120th tick of a clock first ticking at 6 s";
    EXPECT_GT(::screen->getPositionX(), 1e7) << "not yet in the frame of the last tick";
    harness->step();
    EXPECT_EQ(::screen->getPosition(), Vec2(0, 0));
    EXPECT_EQ(title(), "LEVEL FAILED");
    // The popup's buttons go by index: 0 is replay, 1 play, 2 menu and 3 share.
    EXPECT_FALSE(harness->reach(::screen->button(3))) << "no share button on the lose screen";
    EXPECT_TRUE(harness->reach(::screen->button(0)));
}

TEST_F(Fish_MinigameTest, TapsOutsideTheBandDoNotFireAndOfTwoOverlappingFishTheNewerIsHit) {
    openFish();
    harness->advance(0.3);
    std::vector<eng::Sprite*> now = fishes();
    ASSERT_EQ(now.size(), 1u);
    // Makes sure the fish really is beyond the band's right edge, or the missing shot below would
    // prove nothing.
    ASSERT_GT(now[0]->getPositionX(), 840);
    EXPECT_FALSE(fires(now[0])) << "right of 840";
    harness->advance(1.5);
    now = fishes();
    // Fetched again because a second fish has joined. The test relies on the list running from
    // oldest to newest.
    ASSERT_EQ(now.size(), 2u);
    // The older fish swims in the band; the newer one is put over it.
    eng::Sprite* older = now[0];
    eng::Sprite* newer = now[1];
    // Fish swim towards smaller x, and 700 lies well inside the band from 170 to 840.
    ASSERT_TRUE(advanceUntil([&] { return older->getPositionX() < 700; }, 3));
    newer->setPosition(older->getPosition());
    harness->tap(at(older));
    EXPECT_TRUE(shotFlies());
    // A hit fish drops to opacity 254 at once, and 255 means untouched. The difference can't be
    // seen on screen but tells the two apart here.
    EXPECT_EQ(newer->getOpacity(), 254) << "the newest under the finger";
    EXPECT_EQ(older->getOpacity(), 255);
    EXPECT_EQ(timesPlayed("Canon Fish.mp3"), 1u);
    // With the first shot still in the air, fires() below would take it for a new one. The older
    // fish was not hit, so its pointer can still be used.
    ASSERT_TRUE(advanceUntil([&] { return !shotFlies(); }, 2));
    // A fish left of 170.
    ASSERT_TRUE(advanceUntil([&] { return older->getPositionX() < 160; }, 8));
    EXPECT_FALSE(fires(older)) << "left of 170";
}

TEST_F(Fish_MinigameTest, AnotherKindDrawsTheErrorClipAndNoCoinWhileTheTargetKindCounts) {
    openFish();
    eng::Sprite* other = waitForFish(false, 20);
    ASSERT_NE(other, nullptr);
    const int coins = Total_Coin;
    const size_t errors = errorCount();
    // The tag is kept because the fish is gone after the shot lands; its pointer must not be used
    // then, so the later check looks for the tag instead.
    const int tag = other->getTag();
    ASSERT_TRUE(fires(other));
    // The error clip is due with the tap itself, before the shot has had its time to land.
    EXPECT_EQ(errorCount(), errors + 1);
    EXPECT_EQ(Fish_count, 0);
    harness->advance(1.5);
    EXPECT_EQ(Total_Coin, coins);
    EXPECT_EQ(layer()->getChildByTag(tag), nullptr) << "removed like a right one";
    ASSERT_TRUE(shootTarget());
    EXPECT_EQ(Fish_count, 1);
    EXPECT_NE(harness->findByLabel("1/20"), nullptr);
    harness->advance(1);
    // Three coins for one right fish. The sum starts from the count before the wrong one, so it
    // also shows again that the wrong one paid nothing.
    EXPECT_EQ(Total_Coin, coins + 3);
}

TEST_F(Fish_MinigameTest, ATapWhileTheShotFliesDoesNothingNotEvenOnThePauseButton) {
    openFish();
    eng::Sprite* first = waitForFish(true, 20);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(fires(first));
    tapPause();
    harness->advance(0.2);
    EXPECT_FALSE(isFishPauseOpen);
    EXPECT_FALSE(harness->director()->isPaused());
    // Only untouched fish well inside the band are tried, as these would answer a tap if no shot
    // were flying.
    for (eng::Sprite* f : fishes())
        if (f->getOpacity() == 255 && f->getPositionX() > 200 && f->getPositionX() < 800) {
            harness->tap(at(f));
            EXPECT_EQ(f->getOpacity(), 255) << "no second shot in flight";
        }
}

TEST_F(Fish_MinigameTest, PausedNothingMovesTheBackKeyResumesAndOnceInputIsBackASecondOneOpensTheExitPopup) {
    openFish();
    // Half a second past the first tick, so the clock shows 01:59 and the next tick would be due
    // at 7 s.
    harness->advance(6.5);
    ASSERT_TRUE(pause());
    EXPECT_TRUE(harness->director()->isPaused());
    EXPECT_EQ(::screen->getPosition(), Vec2(0, 0));
    EXPECT_EQ(title(), "LEVEL PAUSED");
    EXPECT_NE(harness->findByLabel("01:59"), nullptr) << "the pause screen's copy of the clock";
    const std::vector<eng::Sprite*> before = fishes();
    std::vector<Vec2> places;
    // Places are stored in the order of the fish, so the two lists can be compared index by index
    // after the wait.
    for (eng::Sprite* f : before) places.push_back(f->getPosition());
    harness->advance(2);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i]->getPosition(), places[i]);
    EXPECT_EQ(clock(), "01:59");

    harness->back();
    harness->step();
    EXPECT_FALSE(harness->director()->isPaused());
    EXPECT_FALSE(isFishPauseOpen);
    const double resumed = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return clock() == "01:58"; }, 3));
    // A clock that simply went on would tick within half a second, as it was paused after 6.5 s
    // with a tick due at 7 s.
    EXPECT_NEAR(harness->now() - resumed, 1.9, 2.0 / 60 + 1e-6) << "the clock re-armed with its 2 s delay";
    harness->back();  // still inside the popup's 1 s input rest... already over: 1.9 s
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1)) << "the panel's rule";
}

// At the game's layout the pause stands clear of the gear: a tap at its centre pauses, the pause
// screen's share and play (50 apart) each answer a tap at their own centres, and the gear still
// opens its fan.
TEST_F(Fish_MinigameTest, ThePauseAndThePauseScreensButtonsAnswerTapsAtTheirCentresBesideTheGear) {
    openFish();
    harness->advance(3);
    ASSERT_TRUE(gearOpensAndFoldsTheFan(Fish_Setting));
    harness->advance(0.7);
    ASSERT_TRUE(pause());
    ASSERT_TRUE(tapNode(popupButton(3)));
    harness->step();
    EXPECT_EQ(harness->countLogged("Share Image Android JNI"), 1u);
    EXPECT_TRUE(isFishPauseOpen);
    ASSERT_TRUE(tapNode(popupButton(1)));
    harness->step();
    EXPECT_FALSE(isFishPauseOpen) << "play resumed the game";
    EXPECT_FALSE(harness->director()->isPaused());
    // Still one: the tap on play did not also reach share beside it.
    EXPECT_EQ(harness->countLogged("Share Image Android JNI"), 1u);
}

// The exit popup open, the pause is refused, so a second finger on the popup's yes (the first
// one resting on the popup) leaves for a beach map that runs and takes taps.
TEST_F(Fish_MinigameTest, UnderTheExitPopupThePauseIsRefusedAndItsYesLeavesTheGameRunning) {
    setFailOnUnexpectedLog(false);  // the beach map's own lines
    WhichSubLevelCall = kAreaBeach;
    openFish();
    harness->advance(10);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(1);
    tapPause();
    harness->advance(0.5);
    EXPECT_FALSE(isFishPauseOpen);
    EXPECT_FALSE(harness->director()->isPaused());

    // Only the point is worked out here, because the touches below need finger numbers of their
    // own.
    const Harness::TouchResult yes = harness->reach(picture("UP_ExitYes.png")->getParent());
    ASSERT_TRUE(yes) << yes.problem;
    // Finger 0 stays down while finger 1 presses and lifts, with a frame between the steps so that
    // each is handled by itself.
    harness->touchDown(0, {300, 300});
    harness->step();
    harness->touchDown(1, yes.point);
    harness->step();
    harness->touchUp(1, yes.point);
    harness->step();
    harness->touchUp(0, {300, 300});
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    EXPECT_FALSE(harness->director()->isPaused());
    harness->advance(2.05);
    ASSERT_TRUE(tapNode(picture("MapB_Level7.png")));
    EXPECT_TRUE(advanceUntil([&] { return shownScene() == "Fish_Minigame" && !isInTransition(); }, 3))
        << "the map runs: its level opens";
}

TEST_F(Fish_MinigameTest, AGameThatGoesWhilePausedLeavesTheDirectorRunningAndThePauseClosed) {
    setFailOnUnexpectedLog(false);  // the beach map's own lines
    openFish();
    harness->advance(3);
    ASSERT_TRUE(pause());
    ASSERT_TRUE(harness->director()->isPaused());
    // The scene is replaced with the pause still open. The director and the flag outlive the
    // scene, so the game has to put both right as it goes.
    harness->run(MapBeach::createScene());
    EXPECT_FALSE(harness->director()->isPaused());
    EXPECT_FALSE(isFishPauseOpen);
}

TEST_F(Fish_MinigameTest, ABackKeyDuringThePopupsInputRestIsLost) {
    openFish();
    harness->advance(3);
    ASSERT_TRUE(pause());
    harness->back();
    harness->advance(0.5);
    // Half a second after the first press, so inside the rest. The check comes at 1 s, which shows
    // the press was dropped and not kept for later.
    harness->back();
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible) << "input rests for a second after the popup hides";
    // Now 1.1 s after the popup closed, just past the rest, so the same key works.
    harness->advance(0.1);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
}

TEST_F(Fish_MinigameTest, ThePauseIsRefusedInTheLastTwoSeconds) {
    openFish();
    // 00:02 is the 118th tick, at 6 + 117 = 123 s, inside the limit of 130.
    ASSERT_TRUE(advanceUntil([&] { return clock() == "00:02"; }, 130));
    tapPause();
    harness->advance(0.2);
    EXPECT_FALSE(isFishPauseOpen);
    EXPECT_FALSE(harness->director()->isPaused());
}

TEST_F(Fish_MinigameTest,
       TheTwentiethWinsWithInputOffForThreeSecondsAndThenTheCompletedScreenAndNoMoreShots) {
    openFish();
    while (Fish_count < Fish_Minigame::kToWin - 1) ASSERT_TRUE(shootTarget());
    eng::Sprite* last = waitForFish(true);
    ASSERT_NE(last, nullptr);
    // The last fish is shot with a bare touch because the count rises on the press; the frame
    // after it is the moment from which the 3 s are measured.
    harness->touchDown(0, at(last));
    harness->step();
    ASSERT_EQ(Fish_count, 20);
    const double won = harness->now();
    harness->touchUp(0, at(last));
    harness->step();
    EXPECT_FALSE(harness->director()->getEventDispatcher()->isEnabled()) << "input off at once";
    ASSERT_TRUE(advanceUntil([&] { return ::screen->getPositionX() == 0; }, 4));
    EXPECT_NEAR(harness->now() - won, 3, 1.0 / 60 + 1e-6) << "3 s after the win";
    EXPECT_TRUE(harness->director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(title(), "LEVEL COMPLETED");
    EXPECT_FALSE(harness->reach(::screen->button(0))) << "no replay on the win screen";
    EXPECT_TRUE(harness->reach(::screen->button(2)));
    EXPECT_EQ(timesPlayed("cheer sound.mp3"), 1u);
    // A fish still swimming behind the dimmer pays nothing.
    const int coins = Total_Coin;
    for (eng::Sprite* f : fishes())
        if (f->getPositionX() > 200 && f->getPositionX() < 800) {
            harness->tap(at(f));
            EXPECT_FALSE(shotFlies());
        }
    // A second is as long as the coins of a right fish are given elsewhere, so a late payment
    // would show.
    harness->advance(1);
    EXPECT_EQ(Total_Coin, coins);
    // And the pause is refused after the twentieth.
    tapPause();
    harness->advance(0.2);
    EXPECT_FALSE(isFishPauseOpen);
    // The back key opens no exit popup: the panel's lies below this screen, where nobody sees it.
    harness->back();
    harness->advance(1);
    EXPECT_FALSE(isExitPopupVisible);
}

TEST_F(Fish_MinigameTest, AfterTheLossATapOnAFishFiresNothingAndTheBackKeyOpensNoHiddenPopup) {
    openFish();
    ASSERT_TRUE(advanceUntil([&] { return ::screen->getPositionX() == 0; }, 130));
    // Fish are tapped wherever they are. Those outside the band would not fire in any case, so the
    // ones inside it are the real check.
    for (eng::Sprite* f : fishes()) {
        harness->tap(at(f));
        EXPECT_FALSE(shotFlies());
    }
    harness->back();
    harness->advance(1);
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_EQ(title(), "LEVEL FAILED");
    EXPECT_TRUE(harness->reach(::screen->button(0))) << "replay is still there to tap";
}

TEST_F(Fish_MinigameTest, ReplayBuildsANewGameThatTakesTouchesOnceItsFadeEnds) {
    openFish();
    harness->advance(3);
    ASSERT_TRUE(pause());
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(::screen->button(0)));
    EXPECT_FALSE(harness->director()->isPaused());
    ASSERT_TRUE(advanceUntil(
        [&] {
            // The scene's name can't tell the new game from the old, nor can 120, since the old
            // clock had not ticked by 3.5 s. The second scene change is what shows the replay.
            return harness->sceneChanges().size() >= 2 && !isInTransition() &&
                   shownScene() == "Fish_Minigame" && Fish_Timer == 120 &&
                   harness->director()->getEventDispatcher()->isEnabled();
        },
        2));
    // The wait above allows 2 s, but this holds the total under 4.1 s, of which 3.5 s were spent
    // before the tap.
    EXPECT_LT(harness->now(), 3 + 0.5 + 0.1 + 0.3 + 0.2) << "input back with the fade's end";
    EXPECT_FALSE(isFishPauseOpen);
    harness->advance(2.1);
    ASSERT_TRUE(tapNode(pauseButton())) << "the new game takes touches";
    ASSERT_TRUE(advanceUntil([] { return isFishPauseOpen; }, 0.5));
    // The test ends with the pause open, so the director is set running again by hand.
    harness->director()->resume();
}

TEST_F(Fish_MinigameTest, TheMenuButtonLeadsToTheBeachMapThroughANoughtSecondFadeWhichThenTakesTouches) {
    openFish();
    harness->advance(3);
    ASSERT_TRUE(pause());
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(::screen->button(2)));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 1));
    EXPECT_TRUE(harness->director()->getEventDispatcher()->isEnabled()) << "the fade's end switched input on";
    // One scene on the stack means the map took the game's place and was not pushed on top of it.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_FALSE(harness->director()->isPaused());
}

TEST_F(Fish_MinigameTest, ShareOnTheWinScreenOnlyCallsTheStub) {
    openFish();
    ASSERT_TRUE(winTheFish());
    ASSERT_TRUE(advanceUntil([&] { return ::screen->getPositionX() == 0; }, 4));
    harness->advance(0.1);
    // Counted just before the tap, so a scene change caused by share would show as a higher
    // number.
    const size_t scenes = harness->sceneChanges().size();
    ASSERT_TRUE(tapNode(::screen->button(3)));
    harness->advance(0.5);
    EXPECT_EQ(harness->sceneChanges().size(), scenes);
    EXPECT_EQ(shownScene(), "Fish_Minigame");
}

}  // namespace
