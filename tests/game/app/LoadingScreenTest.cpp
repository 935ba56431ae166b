// The loading scene: the first entry's bar, caches and main menu; every later entry's routing hop
// by the routing globals, rule by rule.
#include "app/loadingScreen.h"

#include <gtest/gtest.h>

#include "core/PersistedKeys.h"
#include "game/RouteCheck.h"
#include "game/SceneTest.h"

namespace {

// Runs the loading scene frame by frame at 60 frames a second and checks what it does at its set
// times. isFirstTimeLoad picks the path: false gives the first entry, with the bar, the caches at
// 3 s and the main menu at 7 s; true gives a later entry, which routes after 2 s by the routing
// globals. Tests set those globals before running the scene, clear the route watch after it so
// that the scene's own start is not counted, then advance to the expected moment. The log lines
// allowed in the constructor are those that normal routing writes.
class LoadingScreenTest : public gptest::SceneTest {
protected:
    LoadingScreenTest() {
        allowLog("Tec L");
        allowLog("Replace View");
        allowLog("WhichSubLevelCall");
        allowLog("TEst Case");
        allowLog("Orvik setting0");
        allowLog("is not connected yet");
        allowLog("Level isOpen");  // the main menu's host question
    }
    // Returns -1 when no timer is on screen, so a missing bar cannot pass for an empty one, which
    // reads 0.
    [[nodiscard]] float bar() const {
        auto timers = harness->findByClass("ProgressTimer");
        return timers.empty() ? -1 : static_cast<eng::ProgressTimer*>(timers.front())->getPercentage();
    }
    [[nodiscard]] size_t interstitials() const {
        return host.countRequests(host::AdCall::Show_InterstitialAD);
    }
    gptest::RouteWatch watch{*harness};
};

// Sums the sizes of the eight caches, so a total of 8 fits one skeleton in each. The sum alone
// does not show which cache holds what, which is why the tests also look up single keys.
size_t cachedSkeletons() {
    size_t n = 0;
    for (SkeletonCache* cache :
         {&FootBallRendererCache, &TreeSkeleRendererCache, &skeleRendererFish1, &skeleRendererFish2,
          &skeleRendererFish3, &skeleRendererFish4, &skeleRendererFish5, &Tree1SkeleRendererCache})
        n += cache->size();
    return n;
}

TEST_F(LoadingScreenTest, TheFirstEntryFillsTheBarAndTheCachesThenOpensTheMainMenu) {
    harness->run(loadingScreen::createScene());
    EXPECT_TRUE(isFirstTimeLoad);
    EXPECT_FLOAT_EQ(bar(), 0);
    // Stops one frame short of 3 s, so the next step alone must fill the caches. Together the two
    // checks pin the moment to a single frame.
    harness->advance(3 - 1.0 / 60);
    EXPECT_EQ(cachedSkeletons(), 0u);
    harness->step();
    // The bar runs evenly over 7 s, so at 3 s it stands at 3/7 of 100, about 42.86. The half point
    // of tolerance leaves room for the frame's rounding.
    EXPECT_NEAR(bar(), 300.0f / 7, 0.5f);
    EXPECT_EQ(cachedSkeletons(), 8u);
    ASSERT_EQ(skeleRendererFish4.count("fish_4"), 1u);
    // The key and the file differ here: fish_4 is made from fish_3.json and fish_5 from
    // fish_2.json. Looking up the key alone would not notice a changed source.
    EXPECT_EQ(skeleRendererFish4["fish_4"]->getSkeletonData()->getSource(), "fish_3.json");
    EXPECT_EQ(skeleRendererFish5["fish_5"]->getSkeletonData()->getSource(), "fish_2.json");
    EXPECT_EQ(Tree1SkeleRendererCache["Tree_3"]->getSkeletonData()->getSource(), "Tree_3.json");

    // Held by a counted pointer because its percentage is read after the step that replaces the
    // scene, when the running scene can no longer be searched for it.
    eng::Ptr<eng::Node> timer = harness->findByClass("ProgressTimer").front();
    // With the 3 s already played this ends one frame before 7 s, where the loading scene must
    // still be running.
    harness->advance(4 - 1.0 / 60);
    EXPECT_EQ(sceneDisplayName(harness->runningScene()), "loadingScreen");
    watch.clear();
    harness->step();
    EXPECT_FLOAT_EQ(static_cast<eng::ProgressTimer*>(timer.get())->getPercentage(), 100);
    watch.expectRouteTo(Place::MainMenu, {}, "at 7 s");
    EXPECT_NEAR(harness->sceneChanges().back().time, 7.0, 1e-9);
}

TEST_F(LoadingScreenTest, CachesAlreadyFilledAreKept) {
    // The flag is false until the first entry has run, and the scene then sets it, so false here
    // asks for the path that fills the caches.
    isFirstTimeLoad = false;
    auto kept = eng::SkeletonAnimation::createWithFile("fish_1.json", "fish_1.atlas");
    skeleRendererFish1["fish_1"] = kept;
    harness->run(loadingScreen::createScene());
    harness->advance(3);
    // Compares the pointers, since a skeleton loaded again under the same key would leave the
    // count at 8 and go unnoticed.
    EXPECT_EQ(skeleRendererFish1["fish_1"].get(), kept.get());
    EXPECT_EQ(cachedSkeletons(), 8u);
}

TEST_F(LoadingScreenTest, ALaterEntryHidesTheBarAndRoutesAfterTwoSeconds) {
    // True means the first load is already done, so this run takes the later entry's path.
    isFirstTimeLoad = true;
    isMainScreen = true;
    harness->run(loadingScreen::createScene());
    auto* barFrame = harness->findByPicture("loadingProgressBar.png");
    ASSERT_NE(barFrame, nullptr);
    EXPECT_FALSE(barFrame->isVisible());
    EXPECT_FALSE(eng::testing::Harness::isShown(harness->findByClass("ProgressTimer").front()));
    harness->step();
    EXPECT_EQ(isFullAdShow, 1);
    // One frame has already run, so this reaches 2 s less one frame, when nothing may have been
    // routed. The two steps below pass the 2 s mark by one frame.
    harness->advance(2 - 2.0 / 60);
    EXPECT_FALSE(harness->logged("Replace View"));
    watch.clear();
    harness->steps(2);
    EXPECT_TRUE(harness->logged("Replace View"));
    EXPECT_TRUE(harness->logged("TEst Case 2"));
    watch.expectRouteTo(Place::MainMenu, {}, "isMainScreen");
    EXPECT_EQ(interstitials(), 0u);
}

TEST_F(LoadingScreenTest, TheBackKeyChangesNothingOnEitherEntry) {
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "later entry" : "first entry");
        resetGameStateForTests();
        isFirstTimeLoad = later;
        isMainScreen = true;
        harness->run(loadingScreen::createScene());
        // Taken after the run, so the change that started the loading scene is part of the
        // baseline.
        const size_t changes = harness->sceneChanges().size();
        const double due = harness->now() + (later ? 2 : 7);
        // A pass lasts 0.25 s and starts only with more than 0.3 s left, so the presses end before
        // the scene's own time. The 0.5 s below then carries the run across it, whichever entry is
        // played.
        while (harness->now() + 0.3 < due) {
            harness->back();
            harness->advance(0.25);
        }
        EXPECT_EQ(harness->sceneChanges().size(), changes) << "nothing before the scene's own time";
        harness->advance(0.5);
        EXPECT_EQ(harness->sceneChanges().size(), changes + 1) << "the scene's own change";
    }
}

// One row of the routing table: the globals set before the scene runs, then the place, handover,
// interstitial count and house call expected after it.
struct HopCase {
    const char* what;
    bool levelScreen, mainScreen;
    // Goes into WhichSubLevelCall, and decides the place only when neither screen flag is set.
    int code;
    bool dishPopup, theatre, characterChosen;
    Place place;
    Handover handover;
    size_t interstitials;
    int houseCall;  ///< WhichHouseCall afterwards
};

// The world level flag is asked first, then the main menu flag, then the code. Rows set flags that
// must not matter as well: the dish popup counts for code 1 but not for 2, the theatre for code 3
// but not for 5, and the main menu row carries code 1 with the popup open yet still opens the
// menu. Codes 7 to 10, 0 and -1 end at the town map.
TEST_F(LoadingScreenTest, TheHopTakesTheFirstRuleThatApplies) {
    // The places are other areas' scenes once connected; what they log is for their own tests.
    setFailOnUnexpectedLog(false);
    // clang-format off
    const HopCase cases[] = {
        // what                                   level  main  code dish   theatre chosen place
        {"world level, no character yet",          true,  false, 0, false, false, false, Place::CharacterChoice, {0.2f}, 1, 1},
        {"world level, character chosen",          true,  false, 0, false, false, true,  Place::WorldChoice,     {0.2f}, 1, 1},
        {"both screen flags: the world level wins", true, true,  4, false, false, true,  Place::WorldChoice,     {0.2f}, 1, 1},
        {"main menu",                              false, true,  1, true,  false, false, Place::MainMenu,        {},     0, 1},
        {"town",                                   false, false, 0, false, false, false, Place::TownMap,         {},     0, 1},
        {"first house, dish-wash chooser",         false, false, 1, true,  false, false, Place::DishWashChooser, {},     1, 1},
        {"first house",                            false, false, 1, false, false, false, Place::HouseMenu,       {0.2f}, 1, 1},
        {"second house",                           false, false, 2, true,  false, false, Place::HouseMenu,       {0.2f}, 1, 2},
        {"clubhouse, theatre open",                false, false, 3, false, true,  false, Place::TheatreMenu,     {},     1, 1},
        {"clubhouse",                              false, false, 3, false, false, false, Place::ClubhouseMenu,   {},     1, 1},
        {"swimming",                               false, false, 4, false, false, false, Place::SwimmingMenu,    {},     1, 1},
        {"gym",                                    false, false, 5, false, true,  false, Place::GymMenu,         {},     1, 1},
        {"Christmas house",                        false, false, 6, false, false, false, Place::ChristmasMenu,   {},     1, 1},
        {"beach",                                  false, false, 7, false, false, false, Place::TownMap,         {},     0, 1},
        {"beach aquariums",                        false, false, 8, false, false, false, Place::TownMap,         {},     0, 1},
        {"dress-up",                               false, false, 9, false, false, false, Place::TownMap,         {},     0, 1},
        {"car park",                               false, false, 10, false, false, false, Place::TownMap,        {},     0, 1},
        {"below 0",                                false, false, -1, true, true,  false, Place::TownMap,         {},     0, 1},
    };
    // clang-format on
    for (const HopCase& c : cases) {
        // The rows share one harness and one set of globals, so each starts from reset state, an
        // empty log and no host calls. Otherwise the interstitial counts would add up from row to
        // row.
        resetGameStateForTests();
        harness->clearLog();
        host.clearCalls();
        harness->store().setBoolForKey(kKeyCharacterSelected, c.characterChosen);
        isFirstTimeLoad = true;
        isLevelScreen = c.levelScreen;
        isMainScreen = c.mainScreen;
        WhichSubLevelCall = c.code;
        isDishPopupOpen = c.dishPopup;
        isTherterOpen = c.theatre;
        harness->run(loadingScreen::createScene());
        watch.clear();
        harness->advance(2 + 1.0 / 60);
        watch.expectRouteTo(c.place, c.handover, c.what);
        EXPECT_EQ(interstitials(), c.interstitials) << c.what;
        // Stays 1 in every row but the second house, where code 2 makes it 2.
        EXPECT_EQ(WhichHouseCall, c.houseCall) << c.what;
        EXPECT_EQ(isFirstTimeOpen_character, c.place == Place::CharacterChoice ? 1 : 0) << c.what;
        // The code is logged even when a screen flag decides the route, as in the row with both
        // flags set and code 4.
        EXPECT_TRUE(harness->logged("WhichSubLevelCall " + std::to_string(c.code))) << c.what;
    }
}

TEST_F(LoadingScreenTest, TheTownCodeAndTheWorldLevelWriteTheirNotes) {
    // Played to its end so that the runs below are later entries, which route after 2 s instead of
    // 7.
    harness->run(loadingScreen::createScene());  // the first entry
    harness->advance(7.1);
    harness->clearLog();
    // A visit to the main menu sets this flag, and left on it would win over the town code.
    isMainScreen = false;
    harness->run(loadingScreen::createScene());
    harness->advance(2.1);
    EXPECT_TRUE(harness->logged("TEst Case 1"));

    harness->clearLog();
    isLevelScreen = true;
    harness->run(loadingScreen::createScene());
    harness->advance(2.1);
    EXPECT_TRUE(harness->logged("TEst Case 0"));
    EXPECT_TRUE(harness->logged("Orvik setting0 0"));
}

}  // namespace
