// The flag hunt as a child plays it: the tools in their turn, each spot counting once, a lift over
// nothing, the tour hand, the 2 s pause after each step, the magnet's parts, and the sorting that
// takes the hunt's place above the hub.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/beach_games/BeachPlaygroundPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Tool = flag_metal_detector::Tool;

// Rest position of the detector: it gets here after sliding in and again when lifted over nothing.
// Tests compare it exactly, so any drift in the slide's end point fails them.
constexpr Vec2 kDetectorHome{71, 515};

class flag_metal_detectorTest : public gptest::BeachPlaygroundTest {
protected:
    // Pushes the hunt over a base scene, so the stack holds two scenes. The test for the last hit
    // relies on that when it expects two after the sorting has taken over.
    void openHunt() {
        pushOverABase(flag_metal_detector::createScene());
        findFlagHunt();
    }
    // Other hands may use the same picture, so only the one hanging directly on the hunt's layer
    // counts. Returns null when there is none, which is why the tour test asserts it before
    // reading its visibility.
    [[nodiscard]] eng::Sprite* tourHand() const {
        for (eng::Sprite* s : harness->findAllByPicture("Hand_Indication.png"))
            if (s->getParent() == layer()) return s;
        return nullptr;
    }
    // Counts the magnet's children at exactly full opacity. A part still fading in is left out, so
    // callers must let the fade end first.
    [[nodiscard]] int partsShown() const {
        int n = 0;
        for (const auto& part : huntTool(Tool::kMagnet)->getChildren())
            n += static_cast<const eng::Node*>(part.get())->getOpacity() == 255;
        return n;
    }
};

TEST_F(flag_metal_detectorTest, SetsUpWithLayoutOneAndTheDetectorComingIn) {
    // Both globals start at values the scene must change; otherwise the two checks after opening
    // could pass without set-up having written anything.
    isLevelClean = false;
    how_open = 2;
    openHunt();
    EXPECT_TRUE(isLevelClean);
    EXPECT_EQ(how_open, 1);
    ASSERT_NE(flag_setting, nullptr);
    ASSERT_NE(flag_hand, nullptr);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    harness->advance(0.9);
    EXPECT_EQ(huntTool(Tool::kDetector)->getPosition(), kDetectorHome) << "in 0.2 s and 0.7 s";
    EXPECT_FALSE(harness->reach(huntTool(Tool::kShovel)));
    EXPECT_FALSE(harness->reach(huntTool(Tool::kMagnet)));
}

TEST_F(flag_metal_detectorTest, TheDetectorCannotBePickedOnceItsPhaseIsOverAndTheShovelComes) {
    openHunt();
    ASSERT_TRUE(findFlags());
    // An opacity of 254 looks the same as full but marks the end of the detector's phase, so the
    // tap below lands on a tool that is still visible but spent.
    ASSERT_TRUE(advanceUntil([&] { return huntTool(Tool::kDetector)->getOpacity() == 254; }, 3));
    const size_t taps = timesPlayed("tap button.mp3");
    harness->touchDown(0, harness->centreOf(huntTool(Tool::kDetector)));
    harness->step();
    harness->touchUp(0, harness->centreOf(huntTool(Tool::kDetector)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    ASSERT_TRUE(advanceUntil([&] { return huntTool(Tool::kShovel)->getPosition() == Vec2(784, 623); }, 2));
    EXPECT_FALSE(harness->reach(huntTool(Tool::kDetector)));
    // Five finds at 3 coins each.
    EXPECT_EQ(Total_Coin, 15);
}

struct SpotCase {
    const char* name;
    int tool;
    int spot;  // one the tool reaches from where it rests without passing another
};
class flag_metal_detectorSpotTest : public flag_metal_detectorTest,
                                    public testing::WithParamInterface<SpotCase> {
protected:
    // Picks the finger position that brings the given tool onto spot i; each tool has its own
    // helper for this.
    [[nodiscard]] Vec2 onto(int t, int i) const {
        return t == Tool::kDetector ? detectorOnto(i) : t == Tool::kShovel ? shovelOnto(i) : magnetOnto(i);
    }
};

TEST_P(flag_metal_detectorSpotTest, ASpotCountsOnceAndTheToolStaysBesideIt) {
    const SpotCase c = GetParam();
    openHunt();
    // Relies on the order detector, shovel, magnet in Tool: a later tool only comes once the
    // earlier phases are played, so the magnet case runs both blocks and the detector case
    // neither.
    if (c.tool > Tool::kDetector) {
        ASSERT_TRUE(findFlags());
    }
    if (c.tool > Tool::kShovel) {
        ASSERT_TRUE(digFlags());
    }
    harness->advance(3);
    // Read after the phases above have paid out, so the checks below see only this spot's 3 coins.
    const int coins = Total_Coin;
    ASSERT_TRUE(huntWith(c.tool, onto(c.tool, c.spot)));
    // Just longer than the 2 s during which input is off, so the tool can be taken again.
    harness->advance(2.1);
    EXPECT_EQ(Total_Coin, coins + 3);
    const Vec2 beside = huntTool(c.tool)->getPosition();
    EXPECT_NE(beside, onto(c.tool, c.spot)) << "it moved on beside its spot";
    ASSERT_TRUE(takeHuntTool(c.tool));
    EXPECT_EQ(huntTool(c.tool)->getPosition(), beside) << "taken where it stands";
    // Moves one unit aside and back, so the tool arrives on the spot anew. A spot that had not
    // been marked as counted would pay a second time here.
    moveTo(onto(c.tool, c.spot) + Vec2(1, 0));
    moveTo(onto(c.tool, c.spot));
    lift();
    harness->advance(2.1);
    EXPECT_EQ(Total_Coin, coins + 3) << "never again";
}

INSTANTIATE_TEST_SUITE_P(Tools, flag_metal_detectorSpotTest,
                         testing::Values(SpotCase{"Detector", Tool::kDetector, 1},
                                         SpotCase{"Shovel", Tool::kShovel, 5},
                                         SpotCase{"Magnet", Tool::kMagnet, 1}),
                         [](const testing::TestParamInfo<SpotCase>& info) { return info.param.name; });

TEST_F(flag_metal_detectorTest,
       ALiftOverNothingSendsTheDetectorHomeAtOnceAndTheTourHandOnlyComesBeforeAFind) {
    openHunt();
    ASSERT_TRUE(takeHuntTool(Tool::kDetector));
    ASSERT_NE(tourHand(), nullptr);
    EXPECT_TRUE(tourHand()->isVisible()) << "picked before the first find";
    moveTo({100, 720});
    lift();
    // Read straight after the lift with no advance in between: a lift over nothing has no 2 s
    // pause.
    EXPECT_EQ(huntTool(Tool::kDetector)->getPosition(), kDetectorHome);
    EXPECT_FALSE(tourHand()->isVisible());
    ASSERT_TRUE(huntWith(Tool::kDetector, detectorOnto(1)));
    EXPECT_FALSE(tourHand()->isVisible()) << "stopped at the find";
    ASSERT_TRUE(takeHuntTool(Tool::kDetector));
    EXPECT_FALSE(tourHand()->isVisible()) << "not once a flag is found";
    lift();
}

TEST_F(flag_metal_detectorTest, EachStepSwitchesInputOffForTwoSecondsAndALostLiftLeavesTheNextPickWorking) {
    openHunt();
    harness->advance(2.1);
    ASSERT_TRUE(takeHuntTool(Tool::kDetector));
    moveTo(detectorOnto(1), 1);
    // Taken after the move that finds the flag and before the lift, because the 2 s run from the
    // find.
    const double found = harness->now();
    lift();  // lost
    harness->advance(1);
    harness->back();
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible) << "keys too";
    // By now 1.5 s of the pause have gone: the detector already stands beside its flag, but cannot
    // be reached yet.
    const Vec2 beside = huntTool(Tool::kDetector)->getPosition();
    EXPECT_EQ(beside, flag(1)->getPosition() + Vec2(10, 140));
    EXPECT_FALSE(harness->reach(huntTool(Tool::kDetector)));
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(huntTool(Tool::kDetector))); }, 1));
    // A frame and a half of tolerance, as the wait can only end on a whole frame.
    EXPECT_NEAR(harness->now() - found, 2, 1.5 / 60);
    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(takeHuntTool(Tool::kDetector));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps + 1);
    // If the lost lift had left the old drag half open, the tool would ignore this new finger.
    moveTo({100, 720});
    EXPECT_NEAR(huntTool(Tool::kDetector)->getPositionX(), 100, 1e-3) << "it follows the finger again";
    EXPECT_NEAR(huntTool(Tool::kDetector)->getPositionY(), 720, 1e-3);
    lift();
}

TEST_F(flag_metal_detectorTest, EachHitShowsThreeMorePartsAndTheLastShowsTheSeventhsPicture) {
    openHunt();
    ASSERT_TRUE(findFlags() && digFlags());
    for (int i = 1; i <= flag_metal_detector::kFlags; ++i) {
        // The patch must have come to rest before the magnet goes over it.
        ASSERT_TRUE(advanceUntil([&] { return sandPatch(i)->getNumberOfRunningActions() == 0; }, 3));
        ASSERT_TRUE(huntWith(Tool::kMagnet, magnetOnto(i)));
        // Long enough for the new parts to reach full opacity, which partsShown insists on. After
        // the second hit, for example, it must count 6.
        harness->advance(0.45);
        EXPECT_EQ(partsShown(), 3 * i);
    }
    EXPECT_TRUE(harness->logged("counter value 15"));
    int sevens = 0;
    for (const auto& part : huntTool(Tool::kMagnet)->getChildren())
        sevens += static_cast<const eng::Sprite*>(part.get())->getFileName() == "megnet_part_7.png";
    // Fifteen parts are shown, and the seventh and the last share one picture.
    EXPECT_EQ(sevens, 2);
}

TEST_F(flag_metal_detectorTest,
       TheSortingTakesItsPlaceFiveAndAHalfSecondsAfterTheLastHitAboveWhatWasBeneath) {
    openHunt();
    ASSERT_TRUE(playFlagHunt());
    const double lastHit = harness->now() - 1.0 / 60;  // the lift came a frame after it
    EXPECT_TRUE(harness->logged("Metal 5"));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "metal_detector"; }, 7));
    EXPECT_NEAR(harness->now() - lastHit, 5.5, 1.5 / 60);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 2u) << "a plain replace keeps what is beneath";
    // Three tools over five spots at 3 coins each: 3 x 5 x 3 = 45.
    EXPECT_EQ(Total_Coin, 45);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the stars";
}

TEST_F(flag_metal_detectorTest, TheExitPopupsYesLeavesOneSceneTheBeachMap) {
    WhichSubLevelCall = kAreaBeach;
    openHubFromTheBeachMap();
    // The hunt lies above the hub here. A stack of one at the end proves that both were dropped
    // and the map was not just pushed on top.
    harness->director()->pushScene(flag_metal_detector::createScene());
    harness->advance(2.1);
    ASSERT_TRUE(backKeyAndYes());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

}  // namespace
