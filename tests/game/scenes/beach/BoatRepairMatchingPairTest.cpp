// The scooter's parts popup played as a child would: the drawn parts replay from the seed and are
// always three different of eight, a part snaps in only near its own slot and on the move, a part
// let go elsewhere goes home, nothing can be picked after the third, the pop two seconds later, and
// the exit popup's yes leading to the beach map with one scene on the stack.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "eng/base/Random.h"
#include "game/scenes/beach/ScooterPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

class BoatRepairMatchingPairTest : public gptest::ScooterTest {
protected:
    /// The popup pushed over a plain scene, its board grown.
    void openPopup() {
        pushOverABase(BoatRepairMatchingPair::createScene());
        harness->advance(0.6);
    }
    [[nodiscard]] std::vector<std::string> drawnLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : harness->logLines())
            if (line.rfind("random_no ", 0) == 0) lines.push_back(line);
        return lines;
    }
};

TEST_F(BoatRepairMatchingPairTest, SetsUpItsPanelSetsTheSpeechFlagAndGrowsItsBoard) {
    isLevelClean = false;
    pushOverABase(BoatRepairMatchingPair::createScene());
    EXPECT_EQ(how_open, 1);
    EXPECT_TRUE(isLevelClean);
    ASSERT_NE(BoatMatching_setting, nullptr);
    ASSERT_NE(Hand_Boat_Pair, nullptr);
    EXPECT_EQ(BoatMatching_setting->coinHolder()->getPosition(), Vec2(775 + 130, 719));
    EXPECT_EQ(BoatMatching_setting->barBackground()->getPosition(), Vec2(920 + 130, 719));
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    harness->advance(0.6);
    EXPECT_EQ(drawnLines().size(), 8u);
    for (eng::Sprite* slot : slots()) EXPECT_EQ(slot->getOpacity(), 150);
    EXPECT_EQ(timesPlayed("StartingText21.mp3"), 0u) << "no speech";
}

TEST_F(BoatRepairMatchingPairTest, TheDrawReplaysFromOneSeedAndAlwaysWantsThreeDifferentPartsOfEight) {
    std::set<int> everWanted;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::vector<std::vector<std::string>> runs;
        for (int twice = 0; twice < 2; ++twice) {
            harness->clearLog();
            eng::Random::seedAll(seed);
            openPopup();
            runs.push_back(drawnLines());
            const std::vector<int> w = wanted();
            ASSERT_EQ(w.size(), 3u);
            EXPECT_EQ(std::set<int>(w.begin(), w.end()).size(), 3u);
            for (int n : w) {
                EXPECT_GE(n, 1);
                EXPECT_LE(n, 8);
                everWanted.insert(n);
            }
        }
        EXPECT_EQ(runs[0], runs[1]);
        ASSERT_EQ(runs[0].size(), 8u);
    }
    EXPECT_EQ(everWanted.size(), 8u) << "any part can be wanted";
    harness->clearLog();
}

TEST_F(BoatRepairMatchingPairTest, APartSnapsInOnlyNearItsOwnSlotAndAReleaseElsewhereSendsItHome) {
    openPopup();
    const std::vector<int> w = wanted();
    const std::vector<eng::Sprite*> s = slots();
    const Vec2 home = part(w[0])->getPosition();

    // Over the second slot the first wanted part stays under the finger; the closeness is written.
    ASSERT_TRUE(carryPart(w[0], s[1]->getPosition()));
    eng::Sprite* carried = part(w[0]) ? part(w[0]) : nullptr;
    EXPECT_EQ(s[1]->getOpacity(), 150);
    const std::vector<std::string> lines = harness->logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::to_string(w[1])), lines.end());
    takeTagLines();
    lift();
    EXPECT_EQ(Total_Coin, 0);
    for (eng::Node* n : harness->findByClass("Sprite"))
        if (n->getTag() == w[0] && n->getLocalZOrder() == 1) carried = static_cast<eng::Sprite*>(n);
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->getPosition(), home) << "home at once";
    EXPECT_EQ(carried->getFileName(), "BoatRepairPopupItem" + std::to_string(w[0]) + ".png");

    // Taken again, it snaps into its own slot during the move, before the lift.
    ASSERT_TRUE(carryPart(w[0], s[0]->getPosition()));
    EXPECT_EQ(s[0]->getOpacity(), 255);
    EXPECT_EQ(s[0]->getFileName(), "BoatRepairPopupUseItem" + std::to_string(w[0]) + ".png");
    EXPECT_EQ(timesPlayed("put sound.mp3"), 1u);
    lift();
    takeTagLines();
    harness->advance(1.5);
    EXPECT_EQ(Total_Coin, 3);
}

TEST_F(BoatRepairMatchingPairTest, AfterTheThirdPartNothingCanBePickedAndThePopupPopsTwoSecondsLater) {
    openPopup();
    const std::vector<int> w = wanted();
    const std::vector<eng::Sprite*> s = slots();
    double third = 0;
    for (size_t k = 0; k < 3; ++k) {
        // Short of the slot first, then onto it in one move.
        eng::Sprite* p = part(w[k]);
        ASSERT_TRUE(carryPart(w[k], s[k]->getPosition() - Vec2(0, 60)));
        moveFingerTo(onScreen(p, s[k]->getPosition() - Vec2(0, 50)));
        EXPECT_EQ(s[k]->getOpacity(), 255);
        third = harness->now();
        lift();
    }
    takeTagLines();
    int spare = 0;
    for (int n = 1; n <= 8 && !spare; ++n)
        if (std::find(w.begin(), w.end(), n) == w.end()) spare = n;
    eng::Sprite* spareNode = picture("BoatRepairPopupItem%d.png", spare);  // it has no slot
    ASSERT_NE(spareNode, nullptr);
    EXPECT_EQ(spareNode->getTag(), 10);
    const Vec2 at = spareNode->getPosition();
    harness->drag(harness->reach(spareNode).point, harness->reach(spareNode).point + Vec2(100, 0), 5);
    EXPECT_EQ(spareNode->getPosition(), at) << "every part is done";
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getSceneStackSize() == 1; }, 3));
    EXPECT_NEAR(harness->now() - third, 2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(Total_Coin, 9);
}

TEST_F(BoatRepairMatchingPairTest, YesInItsExitPopupLeadsToTheBeachMapWithOneSceneOnTheStack) {
    allowLog("touch");
    allowLog("PosLayer");
    WhichSubLevelCall = kAreaBeach;
    ASSERT_TRUE(openScooterFromTheBeachMap());
    ASSERT_TRUE(firstFourTools());
    ASSERT_TRUE(pliers());
    harness->advance(2);
    ASSERT_TRUE(backKeyAndYes());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

}  // namespace
