// A scene draws from the random sources as they stand when it is made, and every making seeds them
// afresh from the run's seed, the scene's name and how often that scene was made before: so the
// fish game swims the same fish whether it is opened straight or from the beach map after other
// scenes drew, a second visit swims others, and the same seed plays the same again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Main_Screen.h"
#include "eng/base/Random.h"
#include "game/scenes/beach/BoatFishPlay.h"

namespace {

class SceneFactoryTest : public gptest::BoatFishTest {
protected:
    SceneFactoryTest() { allowLog("Level isOpen"); }  // the main menu's
    /// What the fish game drew: its target kind, then the kinds of the first fish, in the order they
    /// came (the set-up draws the target and the first fish; a fish follows every 1.5 s).
    std::vector<std::string> fishDrawn(int fish = 12) {
        std::map<int, std::string> seen;  // by the fish's serial number
        EXPECT_TRUE(advanceUntil(
            [&] {
                for (eng::Sprite* f : fishes()) seen.emplace(f->getTag(), f->getName());
                return seen.size() >= static_cast<size_t>(fish);
            },
            30));
        std::vector<std::string> drawn = {targetName()};
        for (const auto& [serial, name] : seen)
            if (drawn.size() <= static_cast<size_t>(fish)) drawn.push_back(name);
        return drawn;
    }
    /// A new run of `seed`, as the game starts one.
    void startRun(uint32_t seed) {
        resetGameStateForTests();
        isLevelClean = true;
        eng::Random::seedAll(seed);
    }
    void openTheFishGame() {
        harness->run(Fish_Minigame::createScene());
        harness->step();
    }
    std::vector<std::string> straight(uint32_t seed) {
        startRun(seed);
        openTheFishGame();
        return fishDrawn();
    }
};

TEST_F(SceneFactoryTest, TheFishGameDrawsTheSameStraightOrFromTheBeachMapAfterOtherScenesDrew) {
    const std::vector<std::string> first = straight(1);

    startRun(1);
    harness->run(Main_Screen::createScene());
    harness->advance(6);                     // the main menu's idle moves draw meanwhile
    ASSERT_TRUE(openFishFromTheBeachMap());  // the map draws while it shows and fades out
    EXPECT_EQ(fishDrawn(), first);
}

TEST_F(SceneFactoryTest, TheSameSeedDrawsTheSameAndAnotherSeedOthers) {
    const std::vector<std::string> one = straight(4);
    EXPECT_EQ(straight(4), one);
    EXPECT_NE(straight(5), one);
}

TEST_F(SceneFactoryTest, ASecondVisitInTheRunDrawsAnewAndTheSameSecondVisitEachRun) {
    auto twoVisits = [&] {
        startRun(2);
        openTheFishGame();
        std::vector<std::vector<std::string>> visits = {fishDrawn()};
        harness->run(MapBeach::createScene());
        harness->advance(1);
        openTheFishGame();
        visits.push_back(fishDrawn());
        return visits;
    };
    const std::vector<std::vector<std::string>> visits = twoVisits();
    EXPECT_NE(visits[1], visits[0]);
    EXPECT_EQ(twoVisits(), visits) << "the test reset starts the count again";
}

}  // namespace
