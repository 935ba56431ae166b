// The shared routes: leaving for good takes the whole stack along, a place not built yet says so
// and stays, the picture cache is purged on request, and area tables pick their first matching row.
#include "core/Routes.h"
#include "services/AreaRoutes.h"

#include <gtest/gtest.h>

#include "app/Routes.h"
#include "core/SceneFactory.h"
#include "eng/render/TextureCache.h"
#include "game/RouteCheck.h"
#include "game/SceneTest.h"
#include "services/Effects.h"
#include "services/SceneLayer.h"

namespace {

// The smallest scene these tests need: its class name tells it from the loading scene by display
// name, and its one sprite puts GO_Coin.png into the picture cache, which the purge test relies
// on.
class Stage : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene() { return sceneWith(new Stage()); }
    bool init() override {
        if (!SceneLayer::init()) return false;
        createSprite(this, "GO_Coin.png", {300, 300}, 1, 1, 0);
        return true;
    }
    [[nodiscard]] const char* getClassName() const override { return "Stage"; }

private:
    Stage() = default;
};

/// While it lives no place is built: the game connects every place it has, so a place not built
/// yet is the test's own.
struct NoPlaceBuilt {
    // The replacement lookup answers null for each place, so createPlace and leaveFor meet the
    // same gap for as long as this object is in scope.
    NoPlaceBuilt() {
        setPlaceFactoryLookup([](Place) -> SceneFactory { return nullptr; });
    }
    // Runs even when an assertion returns from the test early; otherwise later tests in the same
    // process would still find no place built.
    ~NoPlaceBuilt() { connectPlaces(); }
    // A copy's destructor would connect the places again while the original still counts on their
    // absence.
    NoPlaceBuilt(const NoPlaceBuilt&) = delete;
    NoPlaceBuilt& operator=(const NoPlaceBuilt&) = delete;
};

class RoutesTest : public gptest::SceneTest {
protected:
    RoutesTest() {
        allowLog("Tec L");  // the loading scene, the connected place these tests go to
        allowLog("is not connected yet");
    }
    // Built from the base fixture's harness, which exists by the time members of this class are
    // initialised.
    gptest::RouteWatch watch{*harness};
};

TEST_F(RoutesTest, LeavingForGoodFromAPushedSceneLeavesThePlaceAlone) {
    harness->run(Stage::createScene());
    harness->director()->pushScene(Stage::createScene());
    harness->step();
    // Two scenes must be stacked here, or the later count of one would prove nothing about the
    // lower scene being dropped.
    ASSERT_EQ(harness->director()->getSceneStackSize(), 2u);

    // Cleared after the set-up, so the expectation below concerns what leaveFor itself does.
    watch.clear();
    EXPECT_TRUE(leaveFor(Place::Loading, {0.2f}));
    harness->step();
    watch.expectRouteTo(Place::Loading, {0.2f}, "from the pushed stage");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    // Half a second outlasts the 0.2 s fade, so the running scene is the loading scene itself and
    // no longer a transition.
    harness->advance(0.5);
    EXPECT_EQ(sceneDisplayName(harness->runningScene()), "loadingScreen");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    harness->director()->popScene();  // nothing below: the game would end
    harness->step();
    EXPECT_TRUE(harness->director()->isEnded());
}

TEST_F(RoutesTest, APlaceNotBuiltYetSaysSoAndTheSceneStays) {
    const NoPlaceBuilt notBuilt;
    const Place place = Place::DishWashChooser;
    harness->run(Stage::createScene());
    harness->director()->pushScene(Stage::createScene());
    harness->step();
    // Kept as a pointer because both stages share one display name; only identity shows that the
    // pushed one stayed.
    eng::Scene* shown = harness->runningScene();

    watch.clear();
    EXPECT_FALSE(leaveFor(place, {0.5f, true}));
    harness->step();
    // The route is still reported with its fade and purge options although leaveFor returned
    // false.
    watch.expectRouteTo(place, {0.5f, true}, placeName(place));
    EXPECT_EQ(harness->runningScene(), shown);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 2u);
    EXPECT_EQ(createPlace(place), nullptr);
}

TEST_F(RoutesTest, APushLeavesTheSceneBeneathAndANullFactoryPushesNothing) {
    struct Case {
        const char* name;
        float fade;
        double shownAfter;  // when the pushed stage runs on its own
    };
    for (const Case& c : {Case{"no transition", kNoFade, 1.0 / 60}, Case{"a 0.5 s fade", 0.5f, 0.5}}) {
        SCOPED_TRACE(c.name);
        harness->run(Stage::createScene());
        harness->step();
        eng::Scene* below = harness->runningScene();

        // A null factory is refused with false and leaves the stack at one, with a fade or
        // without.
        EXPECT_FALSE(pushForScene("Nowhere", nullptr, {c.fade}));
        harness->step();
        EXPECT_EQ(harness->runningScene(), below);
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

        EXPECT_TRUE(pushForScene("Stage", &Stage::createScene, {c.fade}));
        // The extra millisecond keeps rounding from stopping just short of the end: with the 0.5 s
        // fade the check falls at 0.501 s, once the transition is over.
        harness->advance(c.shownAfter + 1e-3);
        EXPECT_EQ(sceneDisplayName(harness->runningScene()), "Stage");
        EXPECT_NE(harness->runningScene(), below);
        EXPECT_EQ(harness->director()->getSceneStackSize(), 2u);
        harness->director()->popScene();
        harness->step();
        // The same object comes back, so the scene beneath was kept alive during the push and not
        // built anew.
        EXPECT_EQ(harness->runningScene(), below);
    }
}

TEST_F(RoutesTest, APurgeDropsEveryCachedPictureBeforeThePlaceIsBuilt) {
    for (bool purge : {false, true}) {
        SCOPED_TRACE(purge ? "purge" : "no purge");
        harness->run(Stage::createScene());  // shows GO_Coin.png
        harness->step();
        eng::TextureCache* cache = eng::TextureCache::getInstance();
        // Together the two pictures cover both cases: GO_Coin.png is used by the running stage's
        // sprite, this one by nothing, and a purge must drop both.
        cache->addImage("Btn_Menu.png");  // held by no node
        ASSERT_NE(cache->getTextureForKey("GO_Coin.png"), nullptr);

        EXPECT_TRUE(leaveFor(Place::Loading, {kNoFade, purge}));
        // The loading scene uses neither picture, so what is cached now survived the purge or not.
        EXPECT_EQ(cache->getTextureForKey("GO_Coin.png") != nullptr, !purge);
        // With purge false both lookups must find a texture; with purge true both must return
        // null.
        EXPECT_EQ(cache->getTextureForKey("Btn_Menu.png") != nullptr, !purge);
        // Gives the requested change a frame before the next round runs a fresh stage.
        harness->step();
    }
}

TEST_F(RoutesTest, AnAreaTablePicksTheFirstRowOfTheCodeWhoseFlagIsSet) {
    // Row order matters: a row with AreaFlag::None matches whatever the flags are, so it must
    // follow the flagged row of its code. Code 1 with the dish flag set gives DishWashChooser;
    // with it clear, the search moves on to HouseMenu.
    constexpr AreaRoute table[] = {
        {1, AreaFlag::DishPopupOpen, Place::DishWashChooser, {}},
        {1, AreaFlag::None, Place::HouseMenu, {0.2f}, false, 1},
        {3, AreaFlag::TheatreOpen, Place::TheatreMenu, {}},
        {3, AreaFlag::None, Place::ClubhouseMenu, {}},
    };
    // Taken when no row has the code, as for 2 and -4 below, even with both flags set.
    constexpr AreaRoute fallback{-1, AreaFlag::None, Place::TownMap, {}};
    struct Case {
        int code;
        bool dish, theatre;
        Place expected;
    };
    const Case cases[] = {
        {1, false, false, Place::HouseMenu},  {1, true, false, Place::DishWashChooser},
        {1, false, true, Place::HouseMenu},   {3, false, false, Place::ClubhouseMenu},
        {3, false, true, Place::TheatreMenu}, {3, true, false, Place::ClubhouseMenu},
        {2, true, true, Place::TownMap},      {-4, false, false, Place::TownMap},
    };
    for (const Case& c : cases) {
        // The flags are globals, so both are set in each round and nothing carries over from the
        // case before.
        isDishPopupOpen = c.dish;
        isTherterOpen = c.theatre;
        EXPECT_EQ(routeForArea(table, fallback, c.code).place, c.expected)
            << "code " << c.code << ", dish " << c.dish << ", theatre " << c.theatre;
    }
}

TEST_F(RoutesTest, TakingARowSetsTheHouseAsksForOneInterstitialAndWritesItsNote) {
    harness->run(Stage::createScene());
    allowLog("a note");
    constexpr AreaRoute row{2, AreaFlag::None, Place::Loading, {}, true, 2, "a note"};
    // Starts at a value other than the row's 2, so the check below shows that takeRoute wrote it.
    WhichHouseCall = 1;
    EXPECT_TRUE(takeRoute(row));
    EXPECT_EQ(WhichHouseCall, 2);
    EXPECT_EQ(adCounter, 1);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    EXPECT_TRUE(harness->logged("a note"));

    // The trailing fields keep their defaults, so this row requests no interstitial and the
    // counter stays at 1 from the row before.
    constexpr AreaRoute quiet{0, AreaFlag::None, Place::Loading, {}};
    EXPECT_TRUE(takeRoute(quiet));
    EXPECT_EQ(WhichHouseCall, 2);  // 0 leaves it
    EXPECT_EQ(adCounter, 1);
}

}  // namespace
