// The water-scooter repair played as a child would: its set-up, the paged rounds (only the one at
// 255 can be taken, the arrows and their bounce, a page's rounds hidden on the other page), the
// extinguisher's fires, the towel's seven dirts left at 5, the scratches and welds, a lift that
// keeps what was done, the page that turns by itself, the tool sounds' windows, the pliers' popup
// held through with a finger down, and the hammer's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/beach/ScooterPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Drives the water-scooter scene through taps, carried tools and simulated time, then reads the
// result from opacities, tags, sounds and coins. Each test opens its own scene and has to earn the
// later rounds: a tool can be taken only while its round stands at 255, so a test of a later tool
// first plays the ones before it. Within a round the order is takeTool, holdOver for a number of
// moves, then lift, and the finger stays down between holds.
class BoatRepairViewTest : public gptest::ScooterTest {
protected:
    /// The scooter with its panel in and its first rounds grown.
    void openReady() {
        openScooter();
        // 1.6 s is when the first page's rounds have reached full scale; at 0.9 s the panel is
        // still off screen and a tap would find nothing.
        harness->advance(1.6);
    }
    // The first sprite lying directly on the layer at z-order 1000 is taken as the carried tool,
    // and it alone decides the answer; with none there the result is false.
    [[nodiscard]] bool carriedShows() const {
        for (eng::Node* s : harness->findByClass("Sprite"))
            if (s->getLocalZOrder() == 1000 && s->getParent() == layer()) return harness->reach(s).ok;
        return false;
    }
    // Reads the first Label under the coin holder. Without one it gives an empty string, which
    // cannot equal a printed total, so a comparison fails instead of crashing.
    [[nodiscard]] std::string coinLabel() const {
        for (const auto& child : Boatrepair_setting->coinHolder()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child.get())) return label->getString();
        return "";
    }
    // The settings button stands for the panel's buttons as a group: they hide while a tool is
    // carried and show again afterwards.
    [[nodiscard]] bool panelButtonsShow() const {
        return eng::testing::Harness::isShown(picture("Btn_setting.png"));
    }
};

TEST_F(BoatRepairViewTest, SetsUpItsPanelItsSoundAndItsWideLayerAndLeavesTheSpeechFlagAlone) {
    // Cleared before the scene opens, because the speech plays only while the flag is clear and
    // the fixture's usual setting would silence it.
    isLevelClean = false;
    openScooter();
    EXPECT_EQ(how_open, 2);
    EXPECT_FALSE(isLevelClean) << "the scene does not touch it";
    ASSERT_NE(Boatrepair_setting, nullptr);
    ASSERT_NE(Hand_Boat_Repair, nullptr);
    EXPECT_EQ(Boatrepair_setting->getLocalZOrder(), 50);
    EXPECT_EQ(Boatrepair_setting->coinHolder()->getPosition(), Vec2(655 + 130, 719));
    EXPECT_EQ(Boatrepair_setting->barBackground()->getPosition(), Vec2(800 + 130, 719));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1) << "no banner strip";
    EXPECT_TRUE(lastPlaying("Fire.mp3"));
    harness->advance(3.5);
    const std::vector<std::string> played = harness->soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "StartingText21.mp3"), 1)
        << "the speech plays while isLevelClean is clear";
}

TEST_F(BoatRepairViewTest, ThePanelComesInAfterASecondWithTheFirstPagesRoundsAndOnlyRoundOneAtFull) {
    openScooter();
    harness->advance(0.9);
    EXPECT_FALSE(harness->reach(round(1))) << "the panel still waits off screen";
    // Brings the total to 1.6 s, the same wait openReady uses.
    harness->advance(0.7);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(round(k)->getScale(), 1) << k;
        EXPECT_EQ(round(k)->getOpacity(), k == 1 ? 255 : 150) << k;
    }
    for (int k = 4; k <= 6; ++k) EXPECT_FALSE(harness->reach(round(k))) << k << " is on the other page";
    EXPECT_EQ(upArrow()->getOpacity(), 150);
    EXPECT_EQ(downArrow()->getOpacity(), 255);
}

TEST_F(BoatRepairViewTest, OnlyTheRoundAtFullOpacityCanBeTakenAndTheArrowsKeepThePageInRange) {
    openReady();
    // A round at 150 is refused: nothing comes into the finger.
    harness->tap(harness->reach(round(2)).point);
    harness->step();
    // A taken tool would hide its icon and the panel's buttons, so both still showing proves the
    // refusal.
    EXPECT_TRUE(icon(2)->isVisible());
    EXPECT_TRUE(panelButtonsShow());

    struct ArrowCase {
        const char* what;
        bool down;
        int pageAfter;
    };
    // Page 0: up refuses (150); down turns to page 1, where down refuses and up turns back.
    const ArrowCase cases[] = {{"up on page 0", false, 0},
                               {"down on page 0", true, 1},
                               {"down on page 1", true, 1},
                               {"up on page 1", false, 0}};
    // The cases run in this order on one scene, and each starts from the page the last one left;
    // reordering them changes what is expected.
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Sprite* arrow = c.down ? downArrow() : upArrow();
        // A turn is recognised by its sound: anything played after this mark means the arrow
        // answered, silence means it refused.
        const size_t mark = harness->soundMark();
        harness->tap(harness->reach(arrow).point);
        const bool turned = !harness->soundsSince(mark).empty();
        // One side is made a std::string so that the text is compared, not the addresses of two
        // literals.
        EXPECT_EQ(turned, c.what == std::string("down on page 0") || c.what == std::string("up on page 1"));
        if (turned) {
            // During its bounce the arrow, now dimmed anyway, and its partner answer nothing more.
            EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
        }
        // Half a second lets the bounce finish; an arrow still bouncing would ignore the next
        // case's tap.
        harness->advance(0.5);
        // Integer division gives a round's page: rounds 1 to 3 give 0 and 4 to 6 give 1, for
        // example (4 - 1) / 3 = 1.
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(bool(harness->reach(round(k))), (k - 1) / 3 == c.pageAfter) << "round " << k;
    }
    EXPECT_EQ(upArrow()->getOpacity(), 150);
    EXPECT_EQ(downArrow()->getOpacity(), 255);
}

TEST_F(BoatRepairViewTest, AnArrowTappedDuringItsBounceDoesNothing) {
    openReady();
    harness->tap(harness->reach(downArrow()).point);
    harness->advance(0.25);  // page 1 shows; its up arrow is at full
    harness->tap(harness->reach(upArrow()).point);
    harness->step();
    // The mark is set after the first tap, so that tap's own sound is not counted against the
    // second.
    const size_t mark = harness->soundMark();
    harness->tap(harness->reach(upArrow()).point);  // still bouncing
    EXPECT_TRUE(harness->soundsSince(mark).empty());
    harness->advance(0.5);
    EXPECT_TRUE(harness->reach(round(1))) << "page 0 from the first tap only";
}

TEST_F(BoatRepairViewTest, TheExtinguisherPutsOutAFireOnlyWhenItsProbeCoversTheFiresPoint) {
    openReady();
    const std::vector<eng::ParticleSystem*> fire = fires();
    const std::vector<eng::ParticleSystem*> smoke = particles("AfterFire.plist");
    ASSERT_EQ(fire.size(), 3u);
    ASSERT_TRUE(takeTool(1));
    EXPECT_TRUE(carriedShows());
    // Half of the 40-wide box is 20, so an offset of 25 misses the point by 5, and 15 further down
    // covers it with 5 to spare.
    holdOver(1, fire[0]->getPosition() + Vec2(25, 0), 3);  // the probe's box (40 wide) beside it
    EXPECT_TRUE(fire[0]->isActive());
    EXPECT_EQ(Total_Coin, 0);
    holdOver(1, fire[0]->getPosition() + Vec2(15, 0), 1);  // its edge over the point
    EXPECT_FALSE(fire[0]->isActive());
    EXPECT_TRUE(smoke[0]->isActive());
    EXPECT_EQ(timesPlayed("Fire Exitinguisher.mp3"), 1u);
    holdOver(1, gptest::kFirePlaces[1], 1);
    EXPECT_EQ(timesPlayed("Fire Exitinguisher.mp3"), 1u) << "once in its 4.43 s window";
    EXPECT_TRUE(lastPlaying("Fire.mp3"));
    holdOver(1, gptest::kFirePlaces[2], 1);
    EXPECT_FALSE(lastPlaying("Fire.mp3")) << "the third fire stops the loop";
    lift();
    harness->advance(2);
    // Three fires at three coins each.
    EXPECT_EQ(Total_Coin, 9);
    EXPECT_EQ(round(1)->getOpacity(), 150);
    EXPECT_EQ(round(2)->getOpacity(), 255);
}

TEST_F(BoatRepairViewTest, TheTowelCountsADirtOnItsFiftiethMoveAndLeavesItAtFive) {
    openReady();
    // The fires must be out first, since the towel's round comes to full only when the
    // extinguisher's is finished.
    ASSERT_TRUE(treatAll(1, {fires()[0], fires()[1], fires()[2]}, 1));
    ASSERT_TRUE(takeTool(2));
    // Each move takes 5 off the opacity: 255 - 49 * 5 = 10, and the fiftieth leaves 5.
    holdOver(2, dirt(1)->getPosition(), 49);
    EXPECT_EQ(dirt(1)->getOpacity(), 10);
    const int before = Total_Coin;
    holdOver(2, dirt(1)->getPosition(), 1);
    EXPECT_EQ(dirt(1)->getOpacity(), 5);
    EXPECT_EQ(dirt(1)->getTag(), 10);
    holdOver(2, dirt(1)->getPosition(), 20);
    EXPECT_EQ(dirt(1)->getOpacity(), 5) << "counted once and kept";
    harness->advance(1);
    EXPECT_EQ(Total_Coin, before + 3);

    // A lift keeps the counter and a half-wiped dirt; taken again, the towel goes on from there.
    holdOver(2, dirt(2)->getPosition(), 20);
    lift();
    harness->advance(0.3);
    // Twenty moves: 255 - 20 * 5 = 155. The thirty after the lift take off the other 150 and end
    // at 5, which shows that nothing was reset.
    EXPECT_EQ(dirt(2)->getOpacity(), 155);
    EXPECT_TRUE(icon(2)->isVisible());
    ASSERT_TRUE(takeTool(2));
    holdOver(2, dirt(2)->getPosition(), 30);
    EXPECT_EQ(dirt(2)->getOpacity(), 5);
    for (int n = 3; n <= 7; ++n) holdOver(2, dirt(n)->getPosition(), gptest::kClearingMoves);
    EXPECT_EQ(round(2)->getOpacity(), 150) << "seven dirts finish the towel";
    EXPECT_EQ(round(3)->getOpacity(), 255);
    lift();
}

TEST_F(BoatRepairViewTest, ScratchesAndWeldsClearAtFiftyMovesAndThePageTurnsAfterTheThirdScratch) {
    openReady();
    ASSERT_TRUE(treatAll(1, {fires()[0], fires()[1], fires()[2]}, 1));
    ASSERT_TRUE(treatAll(2, dirts(), gptest::kClearingMoves));
    ASSERT_TRUE(takeTool(3));
    holdOver(3, scratch(1)->getPosition(), 49);
    EXPECT_EQ(scratch(1)->getOpacity(), 10);
    holdOver(3, scratch(1)->getPosition(), 1);
    // Unlike a dirt, which stays at 5, a scratch goes from 10 straight to 0 on its fiftieth move.
    EXPECT_EQ(scratch(1)->getOpacity(), 0);
    holdOver(3, scratch(2)->getPosition(), gptest::kClearingMoves);
    holdOver(3, scratch(3)->getPosition(), gptest::kClearingMoves);
    lift();
    // 1.15 s and then 0.3 s more bracket the 1.2 s delay, so a page turning too early fails as
    // surely as one turning too late.
    harness->advance(1.15);
    EXPECT_FALSE(harness->reach(round(4)));
    harness->advance(0.3);
    EXPECT_TRUE(harness->reach(round(4))) << "1.2 s after the last scratch";
    EXPECT_EQ(round(4)->getOpacity(), 255);

    ASSERT_TRUE(takeTool(4));
    holdOver(4, weld(1)->getPosition(), gptest::kClearingMoves);
    EXPECT_EQ(weld(1)->getOpacity(), 0);
    EXPECT_EQ(timesPlayed("Gas Tourch.mp3"), 1u) << "once in its 3.02 s window";
    lift();
}

TEST_F(BoatRepairViewTest, ThePliersPushThePopupHeldThroughAndTheScooterGoesOnOnlyAfterThePop) {
    openReady();
    ASSERT_TRUE(firstFourTools());
    harness->advance(1);
    const int ads = adCounter;
    // The pointer is kept from now because the injury is checked again below while the popup is
    // the shown scene.
    eng::Sprite* injury = screwInjury();
    ASSERT_TRUE(takeTool(5));
    EXPECT_FALSE(panelButtonsShow());
    holdOver(5, screwInjury()->getPosition(), 1);
    EXPECT_EQ(timesPlayed("Pluck.mp3"), 1u);
    EXPECT_EQ(adCounter, ads + 1);
    // Still the scooter at 0.35 s, and the popup within the next 0.1 s, which pins the push to
    // about 0.4 s.
    harness->advance(0.35);
    EXPECT_EQ(shownScene(), "BoatRepairView");
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BoatRepairMatchingPair"; }, 0.1)) << "0.4 s after";
    lift();  // the lift lands on the popup

    ASSERT_TRUE(fitAllParts());
    EXPECT_TRUE(injury->isVisible()) << "the scooter's actions wait while the popup covers it";
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BoatRepairView"; }, 3));
    EXPECT_TRUE(panelButtonsShow()) << "shown again though the finger's lift never came";
    // The injury's remaining delay runs only once the scooter is back: still visible at 0.05 s,
    // gone by 0.15 s.
    harness->advance(0.05);
    EXPECT_TRUE(injury->isVisible());
    harness->advance(0.1);
    EXPECT_FALSE(injury->isVisible());
    EXPECT_EQ(coinLabel(), std::to_string(Total_Coin)) << "the popup's coins";
    // Sixteen targets on the scooter at three coins each, plus nine for the popup's three parts:
    // 48 + 9 = 57.
    EXPECT_EQ(Total_Coin, 3 * 16 + 9);
    EXPECT_EQ(round(5)->getOpacity(), 150);
    EXPECT_EQ(round(6)->getOpacity(), 255);
}

TEST_F(BoatRepairViewTest, TheHammersBlowOpensTheEndOfLevelMenuAfterFourPointTwoSecondsAndStarsAtFive) {
    openReady();
    ASSERT_TRUE(firstFourTools());
    ASSERT_TRUE(pliers());
    ASSERT_TRUE(fitAllParts());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BoatRepairView"; }, 3));
    // Gives the pliers' round time to finish after the pop, so that the hammer's round is at full.
    harness->advance(0.2);
    ASSERT_TRUE(takeTool(6));
    holdOver(6, damagedPart()->getPosition(), 1);
    // Both delays below are measured from this blow, not from the lift. The tolerance is one 60th
    // of a second because the conditions are checked frame by frame.
    const double blow = harness->now();
    lift();
    EXPECT_EQ(damagedPart()->getTag(), 10);
    ASSERT_TRUE(advanceUntil([&] { return Boatrepair_setting->isFanOpen(); }, 5));
    EXPECT_NEAR(harness->now() - blow, 4.2, 1.0 / 60 + 1e-6);
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("ending particle.mp3") == 1; }, 2));
    EXPECT_NEAR(harness->now() - blow, 5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(timesPlayed("Hammer 1.mp3"), 3u);
    harness->advance(1);
    // The 57 coins held after the popup plus three for the hammer's part make 60.
    EXPECT_EQ(Total_Coin, 3 * 20);
    EXPECT_FLOAT_EQ(damagedPart()->getScale(), 0);
}

TEST_F(BoatRepairViewTest, TheBackKeyWaitsOneAndAHalfSecondsAndRestsTwoAndAHalfAfterClosingThePopup) {
    // Opened without openReady, whose 1.6 s would already use up the 1.5 s in which the back key
    // has to be refused.
    openScooter();
    expectGuardedBackKey(1.5, 2.5);
}

}  // namespace
