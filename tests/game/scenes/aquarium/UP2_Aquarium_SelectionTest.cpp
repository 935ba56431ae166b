// The aquarium hub as a child plays it: the four houses on their strip, the paging buttons, a
// house tapped, the houses that come back clean with their fish's idles, home and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "core/GameState.h"
#include "eng/media/ParticleSystem.h"
#include "eng/render/NodeGrid.h"
#include "game/scenes/aquarium/BeachAquariumPlay.h"

namespace {

using eng::Vec2;
using gptest::kAquariumHouseShift;

// House k, numbered from 1, is entry k - 1 here and in the flags below. The same string is matched
// against the shown scene's name and built into the expected log text, so it has to equal the
// scene's name to the letter.
constexpr std::array<const char*, 4> kHouseScenes = {"UP2_Aquarium_CleanView", "UP2_Aquarium_CleanView_2",
                                                     "UP2_Aquarium_CleanView2", "UP2_Aquarium_BathView"};
/// The houses whose cleaning scenes are built; the others' taps say so and the hub stays.
constexpr std::array<bool, 4> kHouseBuilt = {true, true, true, true};
// Fish 1 spells one idle Right_Cross_UP where fish 2 and 3 have Right_Cross_Up, and it has no
// Full_Happy. Names are compared exactly, so one merged set would accept either spelling for
// either fish.
const std::set<std::string> kFirstFishIdles = {
    "Idal_EB", "Left", "Right", "UP", "Happy", "Idal", "Right_Cross_Down", "Right_Cross_UP"};
// Happy is in all three sets and is also what a cleaned fish starts on, so seeing it proves no
// pick; the idle test drops it before counting.
const std::set<std::string> kOtherFishIdles = {
    "Idal_EB", "Left", "Right", "UP", "Happy", "Idal", "Right_Cross_Down", "Right_Cross_Up", "Full_Happy"};
const std::set<std::string> kBathFishIdles = {"Idal_EB", "Idal_Left",  "Idal_Right", "Oh",  "Happy",
                                              "Speech",  "Full_Happy", "Idal_Down",  "Clap"};

class UP2_Aquarium_SelectionTest : public gptest::BeachAquariumTest {
protected:
    // This is the tail of the message a dirty house logs when its scene is not connected. It
    // leaves out the route's name, so one entry covers the four houses.
    UP2_Aquarium_SelectionTest() { allowLog("is not connected yet: staying on this scene (0.5 s fade)"); }

    /// What house k (from 1) shows of its dirt: the pictures its cleaning scene takes away.
    [[nodiscard]] std::vector<eng::Sprite*> dirtOf(int k) const {
        // House 4 falls to the default and gives an empty list, so a loop over its dirt checks
        // nothing. A new dirt picture has to be added here before the tests below can notice it.
        switch (k) {
            case 1:
                return {picture("UP2_Aquarium_Clean_House_GlassD.png")};
            case 2:
                // Houses 2 and 3 share the VacD1 picture, so only its place in the search result
                // tells them apart: index 0 is house 2's and index 1 is house 3's. Adding another
                // sprite with that picture, or changing the order in which the hub adds these two,
                // would mix the houses up.
                return {picture("UP2_Aquarium_Clean_House_PluckD%d.png", 3),
                        harness->findAllByPicture("UP2_Aquarium_Clean_House_VacD1.png").at(0)};
            case 3:
                return {picture("UP2_Aquarium_Clean2_Grass%d.png", 8),
                        picture("UP2_Aquarium_clean2_WaterD%d.png", 2),
                        harness->findAllByPicture("UP2_Aquarium_Clean_House_VacD1.png").at(1),
                        picture("UP2_Aquarium_Clean_House_PipeCrack.png")};
            default:
                return {};
        }
    }
    // Takes the first grid found, or null when there is none. The opening test asserts it is there
    // before using it; a second NodeGrid in the hub would make this choice depend on search order.
    [[nodiscard]] eng::NodeGrid* wavingWater() const {
        auto grids = harness->findByClass("NodeGrid");
        return grids.empty() ? nullptr : static_cast<eng::NodeGrid*>(grids.front());
    }
    [[nodiscard]] std::vector<eng::ParticleSystem*> particlesOf(int k) const {
        std::vector<eng::ParticleSystem*> found;
        // Positions are relative to the strip, so paging does not change the result. House k owns
        // the 950 units from its left edge, the right end excluded: house 1 takes x from 0 up to
        // but not including 950, and house 2 the same span one house shift further on. Only direct
        // children of the strip at z order 0 count, which keeps other effects out.
        const float left = kAquariumHouseShift * static_cast<float>(k - 1);
        for (eng::Node* n : harness->findByClass("ParticleSystem"))
            if (n->getParent() == strip() && n->getPosition().x >= left && n->getPosition().x < left + 950 &&
                n->getLocalZOrder() == 0)
                found.push_back(static_cast<eng::ParticleSystem*>(n));
        return found;
    }
};

TEST_F(UP2_Aquarium_SelectionTest, AFreshStateOpensOnPageZeroWithEveryHouseDirtyAndEveryFishOnItsMood) {
    openHub();
    EXPECT_EQ(WhichSubLevelCall, kAreaBeachAquariums);
    // The size is asserted before the first two calls are cut out, since the range would run past
    // the end of a shorter list. Only the order of these two is fixed; later calls may follow.
    const std::vector<std::string> calls = host.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 2),
              (std::vector<std::string>{"ad Show_Banner_Bottom", "ad Hide_Box"}))
        << "then the banner's height, for the strip it leaves";
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_EQ(strip()->getPosition(), Vec2(0, 0));
    // An opacity of 150 marks a paging button that has nowhere to go, and 255 one that works. On
    // page 0 only the previous button is dimmed.
    EXPECT_EQ(previous()->getOpacity(), 150);
    EXPECT_EQ(next()->getOpacity(), 255);
    for (int k = 1; k <= 3; ++k)
        for (eng::Sprite* dirt : dirtOf(k)) EXPECT_TRUE(dirt->isVisible()) << k << " " << dirt->getFileName();
    ASSERT_NE(wavingWater(), nullptr);
    EXPECT_TRUE(wavingWater()->isVisible());
    EXPECT_GT(wavingWater()->getNumberOfRunningActions(), 0) << "its waves";

    // Fish 1 plays Idal even in a dirty house, while the other three are Sad. This is why the
    // tests treat a fish's mood per house and not as one value for dirt.
    EXPECT_EQ(playing(hubFish(1)), "Idal");
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(playing(hubFish(k)), "Sad") << k;
    EXPECT_FLOAT_EQ(hubFish(4)->getSlotAlpha("Shop_24"), 0);
    EXPECT_FLOAT_EQ(hubFish(4)->getSlotAlpha("Drop_10"), 0);
    EXPECT_FLOAT_EQ(hubFish(4)->getSlotAlpha("dirt_1/5"), 0);
    // Positions are taken before three seconds pass, so each check is on movement and not on a
    // fixed place. Fish 4 is compared for equality, because even a small drift would mean it
    // moves.
    std::array<Vec2, 4> before{};
    for (int k = 1; k <= 4; ++k) before[static_cast<size_t>(k - 1)] = hubFish(k)->getPosition();
    harness->advance(3);
    EXPECT_GT(hubFish(1)->getPosition().x, before[0].x) << "fish 1 swims";
    EXPECT_GT(hubFish(2)->getPosition().y, before[1].y) << "fish 2 bobs";
    EXPECT_GT(hubFish(3)->getPosition().y, before[2].y) << "fish 3 bobs";
    EXPECT_EQ(hubFish(4)->getPosition(), before[3]) << "fish 4 stays in its bath";
    // Three seconds is longer than the two-second beat on which cleaned fish get their picks, so
    // an idle wrongly given to a dirty house's fish would have been queued or playing by now.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(hubFish(k)->getQueuedCount(0), 0u) << "no idle while dirty";
}

// Pages run from 0 to 3 and page n shows house n + 1. The counter changes at the tap while the
// strip needs about a second to arrive, so the two are checked at different moments.
TEST_F(UP2_Aquarium_SelectionTest, PagingStopsAtBothEndsAndIgnoresTapsWhileTheStripMoves) {
    openHub();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(page(next()));
        EXPECT_EQ(Counter_Aq_Screen, n);
        EXPECT_EQ(previous()->getOpacity(), 255);
        EXPECT_EQ(next()->getOpacity(), n == 3 ? 150 : 255);
        // The move is given 1.05 seconds, a little more than its length, so that the strip is
        // compared at rest. After the third step it stands at minus three house shifts.
        harness->advance(1.05);
        EXPECT_EQ(strip()->getPosition(), Vec2(-kAquariumHouseShift * static_cast<float>(n), 0));
    }
    // The count is taken after the three good taps, so that the tap on the dimmed button can be
    // shown to add nothing, neither a sound nor a page.
    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(next()));
    harness->advance(1.05);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "a dimmed button says nothing";
    EXPECT_EQ(Counter_Aq_Screen, 3);
    EXPECT_EQ(strip()->getPosition(), Vec2(-3 * kAquariumHouseShift, 0));

    ASSERT_TRUE(page(previous()));
    // At 0.3 seconds the strip is still on its way from page 3 to page 2. The second tap would
    // lead to page 1 if it were taken, and house 3 is the one sliding in; both have to be dropped,
    // not held until the strip stops.
    harness->advance(0.3);
    ASSERT_TRUE(tapNode(previous())) << "on the move";
    ASSERT_TRUE(tapNode(water(3))) << "a house on its way in";
    harness->advance(1);
    EXPECT_EQ(Counter_Aq_Screen, 2) << "one step only";
    EXPECT_EQ(strip()->getPosition(), Vec2(-2 * kAquariumHouseShift, 0));
    EXPECT_EQ(timesPlayed("Sparkle 4.mp3"), 0u) << "the house is refused while the strip moves";
    // A taken tap leaves the water at 254, so a full 255 shows that the house did not react at
    // all.
    EXPECT_EQ(water(3)->getOpacity(), 255);

    ASSERT_TRUE(page(previous()));
    ASSERT_TRUE(page(previous()));
    harness->advance(1.05);
    EXPECT_EQ(Counter_Aq_Screen, 0);
    EXPECT_EQ(previous()->getOpacity(), 150);
    EXPECT_EQ(next()->getOpacity(), 255);
    EXPECT_EQ(strip()->getPosition(), Vec2(0, 0));
}

TEST_F(UP2_Aquarium_SelectionTest, ADirtyHouseAsksForItsSceneASecondLaterACleanedOneRefusesTheTap) {
    for (int k = 1; k <= 4; ++k) {
        for (bool cleaned : {false, true}) {
            SCOPED_TRACE(testing::Message() << "house " << k << (cleaned ? ", cleaned" : ", dirty"));
            // All eight rounds share one harness, so state, sound records and log are emptied each
            // time; without that, a request or message from an earlier house could satisfy a later
            // check.
            resetGameStateForTests();
            harness->audio().clearRecords();
            harness->clearLog();
            isOpenAquarium[k - 1] = cleaned;
            // The page and the strip's position are stored separately and have to agree. For house
            // 3 that is page 2 with the strip at minus two house shifts, which puts the house
            // within reach of the tap.
            Counter_Aq_Screen = k - 1;
            AquariumLevelMaintain = Vec2(-kAquariumHouseShift * static_cast<float>(k - 1), 0);
            // Taps write 0 to 3 here, so 7 can only remain when the tap was refused.
            Aquarium_Selection = 7;
            openHub();
            const size_t sparkles = timesPlayed("Sparkle 4.mp3");
            ASSERT_TRUE(tapHouse(k));
            if (cleaned) {
                // Waiting past the one-second delay matters: a request that was merely late would
                // otherwise look like a refusal.
                harness->advance(1.5);
                EXPECT_EQ(timesPlayed("Sparkle 4.mp3"), sparkles);
                EXPECT_EQ(Aquarium_Selection, 7);
                EXPECT_EQ(adCounter, 0);
                EXPECT_TRUE(harness->reach(water(k))) << "input stays on";
                continue;
            }
            EXPECT_EQ(timesPlayed("Sparkle 4.mp3"), sparkles + 1);
            // The choice and the strip's place are stored at the tap, before the scene changes, so
            // that the hub can later reopen on the same page.
            EXPECT_EQ(Aquarium_Selection, k - 1);
            EXPECT_EQ(AquariumLevelMaintain, strip()->getPosition());
            EXPECT_EQ(water(k)->getOpacity(), 254);
            EXPECT_FALSE(harness->reach(next())) << "input off";
            // 0.95 and then 0.1 seconds put the two checks on either side of the one-second mark:
            // nothing at 0.95, exactly one request at 1.05.
            harness->advance(0.95);
            EXPECT_EQ(adCounter, 0) << "not before the second";
            harness->advance(0.1);
            EXPECT_EQ(adCounter, 1) << "one interstitial request";
            EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
            const char* scene = kHouseScenes[static_cast<size_t>(k - 1)];
            host.clearCalls();
            if (kHouseBuilt[static_cast<size_t>(k - 1)]) {
                EXPECT_TRUE(advanceUntil([&] { return shownScene() == scene && !isInTransition(); }, 0.6))
                    << "through a 0.5 s fade";
                continue;
            }
            EXPECT_TRUE(harness->logged(std::string("route to ") + scene +
                                        " is not connected yet: staying on this scene (0.5 s fade)"));
            // Until its scene is built, the hub listens again.
            EXPECT_TRUE(harness->reach(k == 1 ? next() : previous()));
            ASSERT_TRUE(tapNode(home()));
            EXPECT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach"; }, 1));
        }
    }
}

TEST_F(UP2_Aquarium_SelectionTest, ComingBackShowsTheLastPageWithThatHouseCleanAndItsFishHappy) {
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        resetGameStateForTests();
        harness->audio().clearRecords();
        isOpenAquarium[k - 1] = true;
        Counter_Aq_Screen = k - 1;
        // This sets up by hand what a finished cleaning scene leaves behind: the house's flag, the
        // page and the strip's position. The hub has only these to rebuild its view from.
        AquariumLevelMaintain = Vec2(-kAquariumHouseShift * static_cast<float>(k - 1), 0);
        openHub();
        EXPECT_EQ(strip()->getPosition(), AquariumLevelMaintain);
        EXPECT_EQ(previous()->getOpacity(), k == 1 ? 150 : 255);
        EXPECT_EQ(next()->getOpacity(), k == 4 ? 150 : 255);
        for (eng::Sprite* dirt : dirtOf(k)) EXPECT_FALSE(dirt->isVisible()) << dirt->getFileName();
        for (int other = 1; other <= 3; ++other) {
            if (other == k) continue;
            for (eng::Sprite* dirt : dirtOf(other)) EXPECT_TRUE(dirt->isVisible()) << dirt->getFileName();
        }
        // The waving water belongs to house 3's dirt, so it disappears for that house alone.
        EXPECT_EQ(wavingWater()->isVisible(), k != 3);
        EXPECT_EQ(hubFish(2)->getNumberOfRunningActions(), 1) << "fish 2 bobs once, whichever house is clean";
        // House 4 is left out because neither the dirt list nor this particle count describes it;
        // its fish is still checked below.
        if (k < 4) {
            const std::vector<eng::ParticleSystem*> particles = particlesOf(k);
            ASSERT_EQ(particles.size(), 2u) << "its waves and bubbles";
            for (eng::ParticleSystem* p : particles) EXPECT_TRUE(p->isActive());
        }
        EXPECT_EQ(playing(hubFish(k)), "Happy");
        for (int other = 1; other <= 4; ++other) {
            if (other != k) {
                EXPECT_NE(playing(hubFish(other)), "Happy") << other;
            }
        }
        ASSERT_TRUE(tapNode(water(k)));
        harness->advance(1.1);
        EXPECT_EQ(timesPlayed("Sparkle 4.mp3"), 0u) << "a cleaned house refuses taps";
        EXPECT_EQ(adCounter, 0);
    }
}

TEST_F(UP2_Aquarium_SelectionTest, EachCleanedFishGetsANewIdleEveryTwoSecondsAndNoneWaitsBehindAnother) {
    isOpenAquarium[2] = true;
    isOpenAquarium[3] = true;
    openHub();
    const std::array<const std::set<std::string>*, 4> idles = {&kFirstFishIdles, &kOtherFishIdles,
                                                               &kOtherFishIdles, &kBathFishIdles};
    std::array<std::set<std::string>, 4> seen{};
    // Stopping one frame short lets the next single step land on the beat, so the picks can be
    // compared directly before and after it.
    harness->advance(2 - 2.0 / 60);  // a frame before the first beat
    for (int beat = 1; beat <= 15; ++beat) {
        // The track's current entry is remembered by address. A changed address means a new
        // animation started at once; if it is the same, the pick has to be waiting in the queue.
        std::array<const void*, 4> before{};
        for (int k = 3; k <= 4; ++k) before[static_cast<size_t>(k - 1)] = hubFish(k)->getCurrent(0);
        harness->step();
        for (int k = 3; k <= 4; ++k) {
            // The new pick waits behind the one playing, or plays at once after one that has ended.
            EXPECT_TRUE(hubFish(k)->getQueuedCount(0) == 1 ||
                        hubFish(k)->getCurrent(0) != before[static_cast<size_t>(k - 1)])
                << "fish " << k << " has a new pick at beat " << beat;
            seen[static_cast<size_t>(k - 1)].insert(playing(hubFish(k)));
        }
        for (int k = 1; k <= 2; ++k)
            EXPECT_EQ(hubFish(k)->getQueuedCount(0), 0u) << "a dirty house's fish, " << k;
        // The step above and these 119 make 120 frames, two seconds at 60 a second, so every turn
        // of the outer loop begins on a beat. The queue is checked on each frame because a backlog
        // could appear and clear between beats.
        for (int frame = 1; frame < 120; ++frame) {
            harness->step();
            for (int k = 1; k <= 4; ++k)
                ASSERT_LE(hubFish(k)->getQueuedCount(0), 1u) << "fish " << k << ", beat " << beat;
        }
    }
    for (int k = 3; k <= 4; ++k) {
        SCOPED_TRACE(k);
        seen[static_cast<size_t>(k - 1)].erase("Happy");
        // Fifteen beats are thirty seconds of picks. At least three names besides Happy have to
        // turn up, which a fish stuck on one animation would not manage.
        EXPECT_GE(seen[static_cast<size_t>(k - 1)].size(), 3u) << "it plays its picks";
        for (const std::string& name : seen[static_cast<size_t>(k - 1)])
            EXPECT_TRUE(idles[static_cast<size_t>(k - 1)]->count(name)) << name;
    }
    EXPECT_EQ(playing(hubFish(1)), "Idal");
    EXPECT_EQ(playing(hubFish(2)), "Sad");
}

TEST_F(UP2_Aquarium_SelectionTest, HomeLeavesForTheBeachMapInHalfASecondAndTheMapListens) {
    isOpenAquarium[0] = true;
    // The stored page and position start away from zero, and a house is marked clean, so that the
    // resets checked after the map opens are real changes.
    AquariumLevelMaintain = Vec2(-1300, 0);
    Counter_Aq_Screen = 1;
    openHub();
    eng::Sprite* button = home();  // the map's own comes in with the fade
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(button->getOpacity(), 254);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u);
    const size_t sounds = timesPlayed("tap button.mp3");
    ASSERT_FALSE(harness->reach(button)) << "input off";
    // The button can no longer be reached, so the tap goes to its place on the screen instead. It
    // has to stay silent.
    harness->tap(harness->centreOf(button));
    EXPECT_EQ(timesPlayed("tap button.mp3"), sounds) << "once";
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 0.6));
    // A stack of one shows that the map replaced the hub; a pushed map would leave the hub
    // underneath.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_FALSE(isOpenAquarium[0]) << "the map starts the aquariums afresh";
    EXPECT_EQ(Counter_Aq_Screen, 0);
    EXPECT_EQ(AquariumLevelMaintain, Vec2(0, 0));
    EXPECT_TRUE(advanceUntil([&] { return bool(harness->reach(picture("MapB_Level2.png"))); }, 3))
        << "the map takes touches";
}

TEST_F(UP2_Aquarium_SelectionTest, TheBackKeyWaitsTwoSecondsThenLeavesForTheBeachMapInASecond) {
    openHub();
    // The first press comes at 1.9 seconds and the scene is looked at again at 2.1. It is still
    // the hub, so an early press is dropped and not kept until the key starts working.
    harness->advance(1.9);
    harness->back();
    harness->advance(0.2);
    EXPECT_EQ(shownScene(), "UP2_Aquarium_Selection");
    harness->back();
    // Another press during the fade has to do nothing. Counting the changes to MapBeach shows
    // this, since a second change to the same scene would look the same on the screen.
    harness->advance(0.9);
    EXPECT_TRUE(isInTransition()) << "a 1 s fade";
    harness->back();
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 0.2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(std::count_if(harness->sceneChanges().begin(), harness->sceneChanges().end(),
                            [](const auto& c) { return c.name == "MapBeach"; }),
              1)
        << "a second back key was not heard";
}

}  // namespace
