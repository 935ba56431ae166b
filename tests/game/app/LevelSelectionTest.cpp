// The world choice played as a child would: the town and the beach lead to their maps, the second
// page only answers "coming soon", the arrows slide the pages, and home and the back key lead to the
// main menu.
#include "app/LevelSelection.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "eng/input/EventDispatcher.h"
#include "eng/render/Label.h"
#include "game/RouteCheck.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "services/coin_panal.h"

namespace {

using gptest::timesPlayed;
using Harness = eng::testing::Harness;

// Drives the world choice with taps, arrows and the back key, and checks which map, menu or
// message follows. Most tests call open(), which runs the scene and waits until touches count, and
// then tap nodes found by picture. Leaving the scene takes time after a tap, so tests advance the
// clock before they ask the route watch where it led. The chosen world, the area and the layout
// values are globals, and several tests give them other values first so that a change is visible.
constexpr const char* kComingSoonMessage = "Keep updating for new levels.";
constexpr const char* kComingSoonTitle = "Coming Soon!";

class LevelSelectionTest : public gptest::SceneTest {
protected:
    LevelSelectionTest() {
        allowLog("is not connected yet");
        // As the launch leaves them.
        isIphon5 = true;
        i5Width = 130;
        ScaleXY = 0.85f;
    }

    void open() {
        harness->run(LevelSelection::createScene());
        harness->advance(1.0);  // touches come on after 1 s
    }
    [[nodiscard]] eng::Sprite* picture(const std::string& file) const { return harness->findByPicture(file); }
    [[nodiscard]] eng::Sprite* town() const { return picture("LevelSelect_Round1.png"); }
    [[nodiscard]] eng::Sprite* beach() const { return picture("LevelSelect_Round2.png"); }
    // A value other than 1 gives the second picture.
    [[nodiscard]] eng::Sprite* comingSoon(int n) const {
        return picture(n == 1 ? "LevelSelect_Round2_1.png" : "LevelSelect_Round2_2.png");
    }
    // Both arrows use the same picture and differ only in being flipped; the flipped one points
    // left. Gives null when none matches.
    [[nodiscard]] eng::Sprite* arrow(bool left) const {
        for (eng::Sprite* s : harness->findAllByPicture("LevelSelect_Btn.png"))
            if (s->isFlippedX() == left) return s;
        return nullptr;
    }
    // The layer that the arrows move: x is 0 on the first page and -1200 on the second. It is
    // found through the town, so the town must be on it.
    [[nodiscard]] eng::Node* pageLayer() const { return town()->getParent(); }
    // This is the switch for the whole scene's input, not for a single node.
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }

    // Bound to the harness while the fixture is constructed, so the harness must exist by then.
    // Tests clear it after opening the scene, so that only later changes count.
    gptest::RouteWatch watch{*harness};
};

TEST_F(LevelSelectionTest, SetUpClearsTheDressupChoicesAndTheAreaAndPlacesTheCoinCounter) {
    // Fills the entries with values other than 0, so cleared and untouched ones can be told apart.
    for (int i = 0; i < 20; ++i) {
        Dressup_Maintain[i] = 7;
        Even_Odd[i] = 1;
    }
    WhichSubLevelCall = kAreaChristmasHouse;
    Total_Coin = 42;
    harness->run(LevelSelection::createScene());

    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // Only entries 1 to 10 are cleared; entry 0 and entries 11 to 19 keep their 7 and 1.
        const bool cleared = i >= 1 && i <= 10;
        EXPECT_EQ(Dressup_Maintain[i], cleared ? 0 : 7);
        EXPECT_EQ(Even_Odd[i], cleared ? 0 : 1);
    }
    EXPECT_EQ(WhichSubLevelCall, kAreaTown);
    EXPECT_EQ(i5Width, 130);
    ASSERT_NE(coin_level_selection, nullptr);
    EXPECT_EQ(coin_level_selection->coinHolder()->getPosition(), eng::Vec2(485, 719));
    EXPECT_EQ(coin_level_selection->barBackground()->getPosition(), eng::Vec2(630, 719));
    EXPECT_NE(harness->findByLabel("42"), nullptr);

    // The counter's global goes with the scene.
    gptest::PlayStage::open(*harness);
    harness->step();
    EXPECT_EQ(coin_level_selection, nullptr);
}

TEST_F(LevelSelectionTest, TouchesWaitOneSecondAndTheBackKeyTwo) {
    harness->run(LevelSelection::createScene());
    harness->advance(0.9);
    EXPECT_FALSE(harness->reach(town()));
    // 0.9 + 0.1 brings the clock to exactly one second, where touches must already work.
    harness->advance(0.1);
    EXPECT_TRUE(harness->reach(town()));

    watch.clear();
    harness->back();  // at 1 s: not yet
    harness->step();
    EXPECT_EQ(watch.changes(), 0u);
    // A back key that comes too early must not even start a route, so the log is checked as well
    // as the scene.
    EXPECT_FALSE(harness->logged("route to Main_Screen"));
    harness->advance(1.0);
    harness->back();
    harness->step();
    watch.expectRouteTo(Place::MainMenu, {1.0f}, "the back key");
    harness->clearLog();  // that scene's own set-up is for its own tests
}

TEST_F(LevelSelectionTest, TheTownOpensTheTownMapOneSecondAfterTheTap) {
    open();
    // Set again after opening, so the 0 at the end can only come from choosing the town.
    i5Width = 130;
    watch.clear();
    ASSERT_TRUE(tapNode(town()));
    EXPECT_EQ(SelectedMap, 1);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{"tap button.mp3", "Sparkle 4.mp3"}));

    // One frame went into the tap and one more is held back, so this stops a single frame short of
    // the full second. The next step completes it.
    harness->advance(1.0 - 2 * Harness::kFrameStep);  // the tap itself held one frame
    EXPECT_EQ(watch.changes(), 0u);
    harness->step();
    watch.expectRouteTo(Place::TownMap, {1.0f}, "the town");
    EXPECT_EQ(i5Width, 0);
}

TEST_F(LevelSelectionTest, TheBeachSetsTheBeachLayoutAndLeadsToTheBeachMap) {
    open();
    // Both values start different from the beach layout, so 0.85 and 130 at the end show that the
    // tap set them.
    ScaleXY = 1;
    i5Width = 0;
    watch.clear();
    ASSERT_TRUE(tapNode(beach()));
    EXPECT_EQ(SelectedMap, 2);
    harness->advance(1.0);
    watch.expectRouteTo(Place::BeachMap, {1.0f}, "the beach");
    // While no factory exists for the beach map the scene stays, and input must come back on or
    // the child would be stuck. Once there is one, this check is skipped.
    if (!placeFactory(Place::BeachMap)) {
        EXPECT_TRUE(inputOn()) << "the choice stays usable while the beach map is not built";
    }
    harness->clearLog();  // that scene's own set-up is for its own tests
    EXPECT_FLOAT_EQ(ScaleXY, 0.85f);
    EXPECT_EQ(i5Width, 130);
}

TEST_F(LevelSelectionTest, AfterAWorldTapNothingElseAnswersBeforeTheMapOpens) {
    open();
    ASSERT_TRUE(tapNode(town()));
    EXPECT_FALSE(harness->reach(beach()));
    EXPECT_FALSE(harness->reach(arrow(false)));
    // Even with input back on, the busy background keeps a second world from counting.
    harness->director()->getEventDispatcher()->setEnabled(true);
    harness->tap(harness->centreOf(beach()));
    EXPECT_EQ(SelectedMap, 1);
    EXPECT_EQ(timesPlayed(*harness, "Sparkle 4.mp3"), 1u);
}

// Opacity 255 marks the arrow that answers and 150 the dimmed one. They swap at the tap, not at
// the end of the slide.
TEST_F(LevelSelectionTest, TheArrowsSlideBetweenThePagesAndOnlyTheLitOneAnswers) {
    open();
    eng::Sprite* right = arrow(false);
    eng::Sprite* left = arrow(true);
    EXPECT_EQ(right->getOpacity(), 255);
    EXPECT_EQ(left->getOpacity(), 150);

    // The tap reaches the arrow, so tapNode is true; that the arrow ignores it shows in the
    // missing slide and sound.
    ASSERT_TRUE(tapNode(left));  // dimmed: nothing
    EXPECT_EQ(pageLayer()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 0u);

    ASSERT_TRUE(tapNode(right));
    EXPECT_EQ(right->getOpacity(), 150);
    EXPECT_EQ(left->getOpacity(), 255);
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 1u);
    harness->advance(1.0);
    ASSERT_TRUE(tapNode(left));  // while sliding: nothing
    EXPECT_EQ(left->getOpacity(), 255);
    // One second has passed and at most 1.1 s may follow, so the whole slide takes about two. The
    // later slide is timed from its start and gets 2.1 s.
    ASSERT_TRUE(advanceUntil([&] { return pageLayer()->getNumberOfRunningActions() == 0; }, 1.1));
    EXPECT_EQ(pageLayer()->getPositionX(), -1200);

    ASSERT_TRUE(tapNode(left));
    ASSERT_TRUE(advanceUntil([&] { return pageLayer()->getNumberOfRunningActions() == 0; }, 2.1));
    EXPECT_EQ(pageLayer()->getPositionX(), 0);
    EXPECT_EQ(right->getOpacity(), 255);
    EXPECT_EQ(left->getOpacity(), 150);

    // Back on the first page, exactly at x = 0, the town answers again.
    ASSERT_TRUE(tapNode(town()));
    EXPECT_EQ(SelectedMap, 1);
}

TEST_F(LevelSelectionTest, WorldsDoNotAnswerWhileThePagesSlide) {
    open();
    ASSERT_TRUE(tapNode(arrow(false)));
    // Early in the slide the beach can still be hit, so the tap arrives and has to be refused by
    // the scene. SelectedMap stays 0, meaning that no world was chosen.
    harness->advance(0.2);
    ASSERT_TRUE(tapNode(beach()));
    EXPECT_EQ(SelectedMap, 0);
    EXPECT_EQ(timesPlayed(*harness, "Sparkle 4.mp3"), 0u);
}

// Unlike the town and the beach, these two answer during the slide: the first is tapped one second
// in, the second after another second.
TEST_F(LevelSelectionTest, TheComingSoonWorldsAnswerWithAMessageBoxAlsoWhileSliding) {
    open();
    ASSERT_TRUE(tapNode(arrow(false)));
    harness->advance(1.0);  // half way
    ASSERT_TRUE(tapNode(comingSoon(1)));
    ASSERT_EQ(harness->messages().size(), 1u);
    EXPECT_EQ(harness->messages()[0].message, kComingSoonMessage);
    EXPECT_EQ(harness->messages()[0].title, kComingSoonTitle);

    harness->advance(1.0);
    ASSERT_TRUE(tapNode(comingSoon(2)));
    ASSERT_EQ(harness->messages().size(), 2u);
    EXPECT_EQ(harness->messages()[1].message, kComingSoonMessage);
    EXPECT_EQ(harness->messages()[1].title, kComingSoonTitle);
    EXPECT_EQ(SelectedMap, 0);
    EXPECT_TRUE(inputOn());
    // Only the opening run is counted; the message box leaves the scene in place.
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
}

TEST_F(LevelSelectionTest, HomeBouncesThenLeadsToTheMainMenu) {
    open();
    eng::Sprite* home = picture("Home.png");
    watch.clear();
    ASSERT_TRUE(tapNode(home));
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 1u);
    // The tap already used one frame, so the scale is read half a second after it. The next 0.5 s
    // completes the second before the route.
    harness->advance(0.5 - Harness::kFrameStep);
    EXPECT_NEAR(home->getScale(), 0.8f, 1e-4);
    harness->advance(0.5);
    watch.expectRouteTo(Place::MainMenu, {1.0f}, "home");
    harness->clearLog();  // that scene's own set-up is for its own tests
}

}  // namespace
