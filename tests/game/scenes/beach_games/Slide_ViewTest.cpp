// The slide repair as a child plays it: the sponge's and the spray's exact strokes, the stroke
// sound's window, the pick lock, the hammer's one part a pick, the pop after the last tool is home
// with every coin kept, and the ways out through the exit popup.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/beach_games/BeachPlaygroundPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Fixture for the slide repair. findSlide() has to run once the scene is up and before the slide
// helpers are used; openSlide() and the hub fixture below both keep that order.
class Slide_ViewTest : public gptest::BeachPlaygroundTest {
protected:
    void openSlide() {
        pushOverABase(Slide_View::createScene());
        findSlide();
    }
};

TEST_F(Slide_ViewTest, SetsUpWithoutSpeechItsPanelInAndNoHintUntilAPick) {
    isLevelClean = false;
    openSlide();
    EXPECT_TRUE(isLevelClean);
    EXPECT_EQ(how_open, 2);
    ASSERT_NE(Slide_setting, nullptr);
    ASSERT_NE(Slide_Hint, nullptr);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    harness->advance(0.4);
    EXPECT_EQ(slideTool(1)->getParent()->getPositionX(), -130);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
    harness->advance(4);
    EXPECT_EQ(timesPlayed("StartingText28.mp3"), 0u);
    // The hand counts as hidden when it is either invisible or fully transparent, so one of the
    // two is enough.
    EXPECT_FALSE(Slide_Hint->hand()->isVisible() && Slide_Hint->hand()->getOpacity() > 0);
}

// One tool on one dirt. The stroke counts divide 255 evenly: 51 strokes take 5 of opacity each and
// 17 strokes take 15, so the last stroke lands on exactly 0.
struct StrokeCase {
    const char* name;
    int tool;
    int dirt;
    int moves;  // the one that clears it
};
class Slide_ViewStrokeTest : public Slide_ViewTest, public testing::WithParamInterface<StrokeCase> {};

TEST_P(Slide_ViewStrokeTest, TheDirtClearsOnTheExactStrokeAndPaysOnce) {
    const StrokeCase c = GetParam();
    openSlide();
    ASSERT_TRUE(takeSlideTool(c.tool));
    // Each tool has its own finger offset, so the aim comes from a different helper. The sponge
    // goes to one fixed spot and does not look at the dirt number.
    const Vec2 at = c.tool == 1   ? slideFingerFor(1, spongeSpot())
                    : c.tool == 3 ? scraperFingerFor(c.dirt)
                                  : sprayFingerFor(c.dirt);
    moveTo(at, 1);
    // The move onto the dirt was already the first stroke, so this leaves one to go. For the
    // sponge, 1 + 49 = 50 strokes bring 255 down to 5; for the spray, 1 + 15 = 16 strokes bring it
    // down to 15. Both equal one step.
    rubHere(c.moves - 2);
    const int step = 255 / c.moves;
    EXPECT_EQ(slideDirt(c.dirt)->getOpacity(), step) << "one stroke short";
    EXPECT_EQ(Total_Coin, 0);
    rubHere(1);
    EXPECT_EQ(slideDirt(c.dirt)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, 3);
    // Rubbing on over cleared dirt must not pay a second time.
    rubHere(5);
    EXPECT_EQ(Total_Coin, 3);
    lift();
}

INSTANTIATE_TEST_SUITE_P(Tools, Slide_ViewStrokeTest,
                         testing::Values(StrokeCase{"Sponge", 1, 1, 51}, StrokeCase{"Scraper", 3, 2, 51},
                                         StrokeCase{"Spray", 4, 5, 17}),
                         [](const testing::TestParamInfo<StrokeCase>& info) { return info.param.name; });

TEST_F(Slide_ViewTest, TheFinishedSpongeEndsTheTouchAndTurnsGrey) {
    openSlide();
    ASSERT_TRUE(takeSlideTool(1));
    moveTo(slideFingerFor(1, spongeSpot()), 1);
    // With the move before it this makes 25 strokes, one a frame, or about 0.42 s. The five
    // strokes after it reach 0.5 s, by which time the sound may play again.
    rubHere(24);
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 1u) << "one stroke sound in 0.42 s";
    rubHere(5);
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 2u);
    // 1 + 24 + 5 + 21 = 51 strokes, the one that clears the sponge's dirt.
    rubHere(21);
    EXPECT_TRUE(slideToolDone(1));
    // Taken while the sponge is still where the finger left it. A changed position after more
    // rubbing shows that it no longer follows the finger.
    const Vec2 at = slideTool(1)->getPosition();
    rubHere(3);
    harness->advance(0.2);
    EXPECT_NE(slideTool(1)->getPosition(), at) << "home, though the finger is still down";
    EXPECT_EQ(slideTool(1)->getFileName(), "SV_Panel_Tool_1.png");
    lift();
    harness->advance(1);
    const size_t refusals = timesPlayed("wrong_item.mp3");
    ASSERT_TRUE(tapNode(slideTool(1)));
    EXPECT_EQ(timesPlayed("wrong_item.mp3"), refusals + 1);
}

TEST_F(Slide_ViewTest, NoSecondPickWithinASecondNorWhileTheHammerStrikes) {
    openSlide();
    ASSERT_TRUE(takeSlideTool(1));
    lift();
    harness->advance(0.5);
    // A scraper that is picked up plays this sound, so silence is the sign that the pick was
    // refused.
    ASSERT_TRUE(tapNode(slideTool(3)));
    EXPECT_EQ(timesPlayed("Scratch Remove.mp3"), 0u) << "within a second of the last pick";
    // Brings the time since the sponge's pick to 1.1 s, so its lock cannot be what decides the
    // hammer's pick.
    harness->advance(0.6);

    ASSERT_TRUE(takeSlideTool(2));
    harness->advance(1.1);  // the pick's lock has run out, the finger still down
    const eng::Rect part3 = slidePart(3)->getBoundingBox();
    moveTo(slideFingerFor(2, {part3.getMidX(), part3.getMidY()}));
    // An opacity of 254 marks a mended part, a difference too small to see. At contact it is still
    // 255, and the tests wait for the change to know that the stroke is over.
    EXPECT_EQ(slidePart(3)->getOpacity(), 255) << "fixed only after the wobble";
    lift();
    harness->advance(0.3);
    // The scraper is first shown to be reachable, so that a silent tap means the pick was refused
    // and not that the touch missed.
    ASSERT_TRUE(harness->reach(slideTool(3)));
    harness->tap(harness->reach(slideTool(3)).point);
    EXPECT_EQ(timesPlayed("Scratch Remove.mp3"), 0u) << "the hammer's stroke still runs";
    ASSERT_TRUE(advanceUntil([&] { return slidePart(3)->getOpacity() == 254; }, 1));
    EXPECT_EQ(slidePart(3)->getFileName(), "SV_Slide_Part_Move_3.png");
}

TEST_F(Slide_ViewTest, TheHammerMendsOnePartAPick) {
    openSlide();
    ASSERT_TRUE(takeSlideTool(2));
    const eng::Rect part3 = slidePart(3)->getBoundingBox();
    moveTo(slideFingerFor(2, {part3.getMidX(), part3.getMidY()}));
    const eng::Rect part4 = slidePart(4)->getBoundingBox();
    // Noted after the first contact. The finger then goes on to part 4, and an unchanged position
    // shows that the hammer has let go of it.
    const Vec2 struckAt = slideTool(2)->getPosition();
    moveTo(slideFingerFor(2, {part4.getMidX(), part4.getMidY()}));
    EXPECT_EQ(slideTool(2)->getPosition(), struckAt) << "out of the finger with its stroke";
    lift();
    ASSERT_TRUE(advanceUntil([&] { return slidePart(3)->getOpacity() == 254; }, 1));
    EXPECT_EQ(slidePart(4)->getOpacity(), 255);
    // The hammer is done when both parts, 3 and 4, are mended, not after the first.
    EXPECT_FALSE(slideToolDone(2));
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(hammer(4));
    ASSERT_TRUE(advanceUntil([&] { return slidePart(4)->getOpacity() == 254; }, 2));
    EXPECT_TRUE(slideToolDone(2));
    // Time for part 4 to finish swinging to its tilt of 35 degrees and for its coins to be
    // counted: two parts at 3 coins make 6.
    harness->advance(0.6);
    EXPECT_FLOAT_EQ(slidePart(4)->getRotation(), 35);
    EXPECT_EQ(Total_Coin, 6);
}

// The sponge last: its burst is still on its way when the scene pops, and its coins are kept.
TEST_F(Slide_ViewTest, ThePopComesWhenTheLastToolIsHomeAndKeepsItsCoins) {
    openSlide();
    // The other three tools are finished first, so that the sponge's last stroke completes the
    // repair and starts the way to the pop.
    ASSERT_TRUE(hammer(3) && hammer(4) && scrape() && spray());
    ASSERT_TRUE(takeSlideTool(1));
    moveTo(slideFingerFor(1, spongeSpot()), 1);
    // 50 strokes after the first move make the 51 that clear the dirt, so the clock below is read
    // on the finishing frame.
    rubHere(50);
    const double done = harness->now();
    ASSERT_TRUE(slideToolDone(1));
    lift();
    // The hammer's two parts give 6 and the sponge 3; the scraper and the spray bring the
    // remaining 15. All of it is counted before the pop.
    EXPECT_EQ(Total_Coin, 24);
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getSceneStackSize() == 1; }, 2));
    EXPECT_NEAR(harness->now() - done, 0.5, 1.5 / 60) << "home in 0.2 s, then 0.3 s";
    EXPECT_EQ(timesPlayed("cheer sound.mp3"), 1u) << "the stars 0.07 s before the pop";
    EXPECT_EQ(Total_Coin, 24);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 24);
}

// Pushed by the hub's sponge: the exit popup's yes leaves both for the beach map, and a popup
// opened in the slide's last moments goes with it.
class Slide_ViewOverTheHubTest : public Slide_ViewTest {
protected:
    // Returns false at the first step that fails, as gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers wrap it in ASSERT_TRUE to stop there.
    bool openSlideFromTheHub() {
        WhichSubLevelCall = kAreaBeach;
        openHub();
        if (!clearRubbishAndToys() || !toolToItem(2)) return false;
        lift();
        // The slide is looked up only once it is the scene shown, since the hub needs some time to
        // bring it up.
        if (!advanceUntil([&] { return subSceneShown("Slide_View"); }, 2)) return false;
        findSlide();
        return true;
    }
};

TEST_F(Slide_ViewOverTheHubTest, TheExitPopupsYesLeavesOneSceneTheBeachMap) {
    ASSERT_TRUE(openSlideFromTheHub());
    harness->advance(2.1);
    ASSERT_TRUE(backKeyAndYes());
    // The end of the transition is awaited as well, so that the stack and the panel pointers are
    // read after the change of scene has settled. Both pointers being null shows that the slide
    // and the hub are gone.
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(Slide_setting, nullptr);
    EXPECT_EQ(PlayGround_setting, nullptr);
}

TEST_F(Slide_ViewOverTheHubTest, APopupOpenedInTheLastMomentsGoesWithThePop) {
    ASSERT_TRUE(openSlideFromTheHub());
    ASSERT_TRUE(hammer(3) && hammer(4) && scrape() && spray());
    ASSERT_TRUE(takeSlideTool(1));
    moveTo(slideFingerFor(1, spongeSpot()), 1);
    rubHere(50);
    lift();
    // The back key is pressed in the half second between the last stroke and the pop, so the popup
    // is open when its scene goes.
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1)) << "opened before the pop";
    ASSERT_TRUE(advanceUntil([&] { return hubShown(); }, 1));
    // The flag is shared by both scenes. If it stayed set after the pop, the hub's popup check at
    // the end would pass without any popup.
    EXPECT_FALSE(isExitPopupVisible) << "gone with the slide";
    ASSERT_TRUE(advanceUntil([&] { return toolButton(2)->getOpacity() == 150; }, 2));
    // 24 is the slide's full pay, as in the pop test above; the other 48 are earned in the hub.
    EXPECT_EQ(Total_Coin, 45 + 24 + 3);
    harness->advance(2.6);
    harness->back();
    EXPECT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1)) << "the hub's own popup opens";
}

TEST_F(Slide_ViewTest, TheBackKeyWaitsWhileTheLayerIsBusy) {
    openSlide();
    expectGuardedBackKey(2, 2.5);
}

}  // namespace
