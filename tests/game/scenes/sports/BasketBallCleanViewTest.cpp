// The basketball ground's clean-up as a child plays it: the litter into the bin from the left,
// the two tools from the sliding popup, and the done button that hands over to the play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/sports/BasketBallPlay.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;

// Drives the basketball ground's clean-up through touches and stepped time, and checks what the
// child sees, hears and earns. The fixture adds lookups for the bin's label, the hint hand, the
// coin bursts and the tool popup to the steps inherited from BasketBallTest. The scene runs one
// way: seven pieces of litter send the bin out and the popup in, two finished tools bring the done
// button, and that button leads to the play. Tests of the later stages therefore go through
// toTheTools first. Coins are read from the global Total_Coin, three for each piece binned or
// patch cleared.
class BasketBallCleanViewTest : public gptest::BasketBallTest {
protected:
    [[nodiscard]] std::string binLabel() const {
        return harness->findByClass("Label").empty() ? "" : labelInBin();
    }
    // Takes the first Label among the bin's direct children, which shows how many pieces are still
    // to be binned; empty when the bin has no label.
    [[nodiscard]] std::string labelInBin() const {
        for (eng::Node* n : bin()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(n)) return label->getString();
        return "";
    }
    // The exact comparison works because a resting hand is put at kParkedPosition itself; a hand
    // on its way to a hint is anywhere else.
    [[nodiscard]] bool handParked() const {
        return hand_BasketBallClean->hand()->getPosition() == kParkedPosition;
    }
    // Matches the position exactly and ignores whether the burst is running, so it also finds one
    // that is placed but still waiting for its delay. Null when there is none at that point.
    [[nodiscard]] eng::ParticleSystem* burstAt(Vec2 p) const {
        for (eng::Node* n : harness->findByClass("ParticleSystem")) {
            auto* ps = static_cast<eng::ParticleSystem*>(n);
            if (ps->getFileName() == "toolComplete.plist" && ps->getPosition() == p) return ps;
        }
        return nullptr;
    }
    // The popup is reached through a tool button that hangs directly under it, so moving that
    // button to another parent would break the position checks.
    [[nodiscard]] eng::Node* popup() const { return webCleaner()->getParent(); }
    /// The litter binned and the popup in.
    bool toTheTools() {
        openCleanUp();
        if (!binAllLitter()) return false;
        return advanceUntil([&] { return popup()->getPosition() == Vec2(0, 0); }, 3);
    }
};

TEST_F(BasketBallCleanViewTest, ADropTouchingTheBinCountsAndPaysAtOnceWithItsBurstAtTheBinHalfASecondLater) {
    openCleanUp();
    harness->advance(1.0);
    EXPECT_LT(bin()->getPositionX(), 0) << "the bin waits on the left";
    ASSERT_TRUE(binLitter(5));  // from the far right: the burst is at the bin whatever the start
    // The label counts down from seven, so one piece binned leaves 6.
    EXPECT_EQ(labelInBin(), "6");
    EXPECT_EQ(Total_Coin, 3) << "booked at once";
    EXPECT_EQ(litter(5)->getTag(), 10);
    EXPECT_EQ(timesPlayed("seed put in aquarium.mp3"), 1u);
    eng::ParticleSystem* burst = burstAt({91, 123});
    ASSERT_NE(burst, nullptr);
    // The burst node exists from the drop on but starts only after its delay, which is why the
    // coins are checked before it and the sound after it.
    EXPECT_FALSE(burst->isActive());
    const size_t sounds = harness->soundMark();
    harness->advance(0.5);
    EXPECT_TRUE(burst->isActive());
    const std::vector<std::string> since = harness->soundsSince(sounds);
    EXPECT_NE(std::find(since.begin(), since.end(), "tool_particle.mp3"), since.end());
    harness->advance(0.4);
    EXPECT_EQ(litter(5)->getScaleX(), 0) << "dropped into the bin";

    // A binned piece is not picked again.
    const size_t before = harness->soundMark();
    // The tap lands where the piece went in. Without the pick being refused, the pick sound would
    // play again and the label could fall a second time.
    harness->tap({91, 100});
    const std::vector<std::string> after = harness->soundsSince(before);
    EXPECT_EQ(std::find(after.begin(), after.end(), "tap button.mp3"), after.end());
    EXPECT_EQ(labelInBin(), "6");
}

TEST_F(BasketBallCleanViewTest, ADropElsewhereGoesHomeAtOnceAndTheHandWaitsForTheNextLanding) {
    openCleanUp();
    harness->advance(2.5);
    EXPECT_FALSE(handParked()) << "the first hint runs from litter 1 to the bin";
    // Read before the drag, because the piece must return to this very point with no frames of
    // movement in between.
    const Vec2 home = litter(2)->getPosition();
    ASSERT_TRUE(dragNode(litter(2), Vec2(600, 600)));
    EXPECT_EQ(litter(2)->getPosition(), home);
    EXPECT_EQ(litter(2)->getLocalZOrder(), 1);
    EXPECT_EQ(labelInBin(), "7");
    // A failed drop does not bring the hint back: three seconds pass and the hand is still parked.
    // Only the landing below starts it again.
    harness->advance(3);
    EXPECT_TRUE(handParked());
    ASSERT_TRUE(binLitter(2));
    harness->advance(1.05);
    EXPECT_FALSE(handParked()) << "after the landing it points at the next piece";
    EXPECT_LT(hand_BasketBallClean->hand()->getPosition().distance(litter(1)->getPosition()), 60)
        << "on its way from litter 1";
}

TEST_F(BasketBallCleanViewTest, TheSeventhSendsTheBinOutASecondLaterAndThePopupInWhoseButtonsWaitTillThen) {
    openCleanUp();
    // Bins pieces 1 to 6 and leaves the seventh, so that the popup can be checked just before and
    // just after the piece that triggers it.
    for (int n = 1; n < gptest::kBasketLitter; ++n) ASSERT_TRUE(binLitter(n));
    EXPECT_FALSE(harness->reach(webCleaner())) << "the popup lies a window to the right";
    ASSERT_TRUE(binLitter(7));
    EXPECT_EQ(labelInBin(), "0");
    const Vec2 binIn = bin()->getPosition();
    // The checks stand at about 0.95, 1.25 and 1.55 s after the seventh piece: nothing has moved
    // at the first, the bin is gone and the popup under way at the second, and the popup is home
    // at the third.
    harness->advance(0.95);
    EXPECT_EQ(bin()->getPosition(), binIn);
    EXPECT_FALSE(harness->reach(webCleaner()));
    harness->advance(0.3);
    EXPECT_EQ(bin()->getPosition(), Vec2(-1500, 94));
    EXPECT_LT(popup()->getPositionX(), 1024) << "sliding in from 1 s";
    harness->advance(0.3);
    EXPECT_EQ(popup()->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(harness->reach(webCleaner()));
    EXPECT_GE(timesPlayed("Panel Entry.mp3"), 1u);
}

// One tool with its dirt and its sound. The button number and the dirt pattern are filled into
// picture names, and under is where the finger stands relative to a patch so that the tool's
// probe, not the finger, meets it.
struct ToolCase {
    const char* name;
    int button;  // 2: the web cleaner, 4: the floor cleaner
    const char* dirt;
    Vec2 under;
    const char* clip;
    // Seconds the clip may sound before it is cut, counted from its start.
    float window;
};
const ToolCase kToolCases[] = {
    {"WebCleaner", 2, "Tv_webDirt%d.png", gptest::kUnderAWeb, "Web_Clean.mp3", 0.43f},
    {"FloorCleaner", 4, "UP_GymP_FlrDust%d.png", gptest::kUnderADust, "WaterClean.mp3", 3.38f},
};

// Runs the same rules over both tools; the two lookups turn the case's number and pattern into the
// sprites of the current scene.
class BasketBallTool : public BasketBallCleanViewTest, public ::testing::WithParamInterface<ToolCase> {
protected:
    [[nodiscard]] eng::Sprite* toolButton() const { return picture("Tv_PanelTool%d.png", GetParam().button); }
    [[nodiscard]] eng::Sprite* patch(int n) const { return picture(GetParam().dirt, n); }
};

// The order matters here: the finger goes down once and stays down over patch 1 and then patch 2,
// so the clip and the opacities are followed through one single pick until the lift.
TEST_P(BasketBallTool, A103rdMoveClearsAPatchWithABurstAndTheClipKeepsItsWindow) {
    const ToolCase& c = GetParam();
    ASSERT_TRUE(toTheTools());
    const int coins = Total_Coin;
    ASSERT_TRUE(rubPatch(toolButton(), patch(1), c.under, gptest::kMovesToClearAPatch - 1, false));
    // Each move takes 2 off the opacity: 255 - 102 * 2 = 51. The 103rd would leave 49, but the
    // patch is cleared to 0 outright and pays its coins.
    EXPECT_EQ(patch(1)->getOpacity(), 51);
    EXPECT_EQ(toolButton()->isVisible(), false) << "hidden while in hand";
    EXPECT_EQ(Total_Coin, coins);
    moreMoves(patch(1)->getPosition() + c.under, 1);
    EXPECT_EQ(patch(1)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_NE(burstAt(patch(1)->getPosition()), nullptr);

    // Over the clean patch: the web cleaner is silent, the water sounds on once its window closes.
    harness->advance(c.window + 0.05);
    EXPECT_FALSE(lastPlaying(c.clip)) << "cut at the window's end";
    // Counted after the window has closed, so that a new start of the clip shows up as one more
    // play.
    const size_t clips = timesPlayed(c.clip);
    moreMoves(patch(1)->getPosition() + c.under, 2);
    EXPECT_EQ(timesPlayed(c.clip), clips + (c.button == 4 ? 1 : 0));
    // Over a dirty one it sounds, and the lift stops it; the tool goes back with its patches kept.
    moreMoves(patch(2)->getPosition() + c.under, 2);
    EXPECT_TRUE(lastPlaying(c.clip));
    harness->touchUp(0, patch(2)->getPosition() + c.under);
    EXPECT_FALSE(lastPlaying(c.clip));
    // Two moves over patch 2 cost 4, so 255 becomes 251, and the lift does not restore it.
    EXPECT_EQ(patch(2)->getOpacity(), c.button == 4 ? 251 : 251);
    EXPECT_TRUE(toolButton()->isVisible());
    // Full opacity, as patches 2 and 3 are still dirty; only a finished tool is dimmed.
    EXPECT_EQ(toolButton()->getOpacity(), 255);
    harness->advance(0.5);
    EXPECT_EQ(popup()->getPosition(), Vec2(0, 0)) << "home in 0.5 s";
}

TEST_P(BasketBallTool, AFinishedToolStaysDimmedAndRefusesAPick) {
    const ToolCase& c = GetParam();
    ASSERT_TRUE(toTheTools());
    // Each patch is a pick of its own. rubPatch waits until the button is in reach and the popup
    // has stopped moving, so the popup's way out and back between picks needs no extra wait here.
    for (int n = 1; n <= gptest::kBasketPatches; ++n)
        ASSERT_TRUE(rubPatch(toolButton(), patch(n), c.under, gptest::kMovesToClearAPatch));
    harness->advance(0.6);
    EXPECT_EQ(toolButton()->getOpacity(), 150);
    EXPECT_EQ(popup()->getPosition(), Vec2(0, 0)) << "back for the other tool";
    // Marked after the last patch's sounds, so anything heard from here on could only come from
    // the refused pick.
    const size_t sounds = harness->soundMark();
    harness->tap(harness->centreOf(toolButton()));
    EXPECT_TRUE(harness->soundsSince(sounds).empty());
    EXPECT_EQ(popup()->getPosition(), Vec2(0, 0));
    // One finished tool is not enough; the done button needs the other one as well.
    EXPECT_FALSE(doneButton()->isVisible());
}

// The case's name becomes the end of the test's name. GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(BothTools, BasketBallTool, ::testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BasketBallCleanViewTest, AfterTheSecondToolThePopupStaysOutAndTwoFingersOnTheDoneButtonLeadOnOnce) {
    ASSERT_TRUE(toTheTools());
    ASSERT_TRUE(cleanWebs());
    ASSERT_TRUE(cleanDust());
    harness->advance(1);
    EXPECT_GE(popup()->getPositionX(), 1024) << "stays out";
    ASSERT_TRUE(harness->reach(doneButton()));
    EXPECT_GT(doneButton()->getNumberOfRunningActions(), 0u) << "pulsing";
    // Seven pieces of litter and two times three patches make 13 rewards of 3 coins, 39 in all.
    EXPECT_EQ(Total_Coin, 13 * 3);

    const size_t requests = host.countRequests(host::AdCall::Show_InterstitialAD);
    const size_t changes = harness->sceneChanges().size();
    const Vec2 at = harness->centreOf(doneButton());
    // Both fingers go down before a frame is stepped, so the button gets the second touch while
    // the first is still held. A button without a guard would ask for two ads and change the scene
    // twice.
    harness->touchDown(1, at);
    harness->touchDown(2, at);
    harness->step();
    harness->touchUp(1, at);
    harness->touchUp(2, at);
    harness->step();
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD) - requests, 1u);
    ASSERT_EQ(harness->sceneChanges().size(), changes + 1);
    EXPECT_EQ(harness->sceneChanges().back().name, "BasketBall_PlayView");
    EXPECT_FALSE(isInTransition());
}

TEST_F(BasketBallCleanViewTest, TheDoneButtonTappedBeforeTheLastBurstKeepsItsCoins) {
    ASSERT_TRUE(toTheTools());
    ASSERT_TRUE(cleanWebs());
    ASSERT_TRUE(cleanDust());
    harness->step();  // the last patch went during the lift's frame: its coins fly 0.5 s later
    ASSERT_TRUE(tapNode(doneButton()));
    harness->advance(1);
    EXPECT_EQ(shownScene(), "BasketBall_PlayView");
    // The 39 coins are complete although the scene was left before the last burst, and the stored
    // value agrees with the one in memory.
    EXPECT_EQ(Total_Coin, 13 * 3);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 13 * 3);
}

TEST_F(BasketBallCleanViewTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    // The scene is handed over unopened, so openCleanUp is not called first.
    expectTheBackKeyToOpenAndCloseTheExitPopup(BasketBallCleanView::createScene());
}

}  // namespace
