// The fish bath, played as a child would: the fish comes into the tub, the shampoo foams the water,
// the sponge lathers the fish, the shower rinses it, the towel dries it, the toys float in the tub
// and Done hands the aquarium to the decoration.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameState.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/aquarium/AquariumBathPlay.h"

namespace {

using gptest::kBathPourAt;
using gptest::kBathShampooReach;
using gptest::kBathSpongeReach;
using gptest::kBathSprayReach;
using Vec2 = eng::Vec2;

// The constructor opens the bath, so a test body begins at time zero with the fish still unseen.
// Tests then move a simulated clock with advance() and step() and read the scene's nodes through
// the base class. Helpers such as washTheFish() and openTheToys() return whether their stage was
// reached, so a test can ASSERT on a stage it does not examine itself.
class UP2_Aquarium_BathViewTest : public gptest::AquariumBathTest {
protected:
    UP2_Aquarium_BathViewTest() { openBath(); }

    /// The washing done and the toy panel in.
    void toTheToys() {
        ASSERT_TRUE(washTheFish());
        ASSERT_TRUE(openTheToys());
        // Being idle is not enough: the toy panel is just as idle while parked at x = -666. The
        // position test tells the two rests apart, since the panel's place on screen is 66 - 130 =
        // -64, which is above -100.
        ASSERT_TRUE(
            advanceUntil([&] { return isIdle(toyPanel()) && toyPanel()->getPositionX() > -100; }, 1.2));
    }
    // Finds the marker that stands where the tool in hand works. Other nodes may carry the same
    // picture, so the search accepts a direct child of the layer and gives null when there is
    // none.
    [[nodiscard]] eng::Sprite* probe() const {
        for (eng::Sprite* s : harness->findAllByPicture("dummy_dot.png"))
            if (s->getParent() == layer()) return s;
        return nullptr;
    }
    // Counts how often a scene of this name was entered over the whole test, not whether it is up
    // now. A hand-over that ran twice therefore shows as 2 even though the screen looks right.
    [[nodiscard]] size_t sceneShown(const std::string& name) const {
        size_t n = 0;
        for (const auto& change : harness->sceneChanges()) n += change.name == name;
        return n;
    }
};

// Follows the opening along one clock. The waits add up to the sampled moments: 2.15 s for the
// fish, 4.75 s for the tool panel, 7.65 s for the shower and 10.15 s for the end of the bubbles.
// Changing one wait shifts the later samples too.
TEST_F(UP2_Aquarium_BathViewTest, TheFishComesInThenThePanelWithOnlyTheShampooReadyThenTheShowerAndBubbles) {
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_EQ(how_open, 2);
    EXPECT_EQ(bathFish()->getOpacity(), 0);
    EXPECT_FALSE(harness->reach(done())) << "Done waits at scale 0";
    harness->advance(2.15);
    EXPECT_EQ(bathFish()->getPosition(), Vec2(251, 85));
    EXPECT_EQ(bathFish()->getOpacity(), 255);
    EXPECT_EQ(playingOn(bathFish()), "Tap_1_up_to_Down");
    for (int n : {1, 24}) EXPECT_EQ(slotAlpha("Shop_%d", n), 0);
    EXPECT_EQ(slotAlpha("Drop_%d", 10), 0);
    EXPECT_EQ(slotAlpha("dirt_1/%d", 1), 1) << "the dirt keeps the skeleton's own";

    harness->advance(2.6);
    // The first arrival rests at 61 - 130 = -69, while the return after the toys rests at 66 - 130
    // = -64. The two places differ by 5 and are compared exactly, so they must not be merged into
    // one constant.
    EXPECT_EQ(bathToolPanel()->getPosition(), Vec2(61 - 130, 388));
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
    EXPECT_EQ(bathButton(1)->getOpacity(), 255);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(bathButton(k)->getOpacity(), 150) << "tool " << k << " waits";
    // The pulse is caught by a scale below 1 at this very moment, so the check depends on the 4.75
    // s sample and not just on the pulse existing.
    EXPECT_LT(bathButton(1)->getScaleX(), 1) << "the shampoo pulses";

    // The list is taken once and asked again later, so it has to be gathered when the bubble
    // systems already exist. At this point they do but are inactive, which is why running() gives
    // 0 first and 2 afterwards from the same nodes.
    const auto bubbles = harness->findByClass("ParticleSystem");
    const auto running = [&] {
        int n = 0;
        // The cast relies on findByClass having matched the class name. The file name then leaves
        // out particle systems that draw something else.
        for (eng::Node* p : bubbles)
            n += static_cast<eng::ParticleSystem*>(p)->getFileName() == "BathBubbleMove.plist" &&
                 static_cast<eng::ParticleSystem*>(p)->isActive();
        return n;
    };
    EXPECT_EQ(running(), 0);
    harness->advance(2.9);  // 7.65 s
    EXPECT_EQ(running(), 2);
    EXPECT_EQ(shower()->getPosition(), Vec2(512, 900));
    EXPECT_EQ(shower()->getOpacity(), 150);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 2u);
    // This is 10.15 s. Bubbles that last three seconds and were not running at 4.75 s but were at
    // 7.65 s must be over by now.
    harness->advance(2.5);
    EXPECT_EQ(running(), 0) << "three seconds of bubbles";
}

TEST_F(UP2_Aquarium_BathViewTest, TheShampooIsPouredOnceAndTheShowerWaitsForTheWholeLather) {
    harness->advance(8);
    // A successful tapNode says that the touch landed, not that the shower took it. The missing
    // sound on the next line is what proves the tap was ignored.
    ASSERT_TRUE(tapNode(shower()));
    EXPECT_EQ(timesPlayed("Shower.mp3"), 0u) << "the shower waits at 150";

    ASSERT_TRUE(takeBathTool(1));
    EXPECT_FALSE(bathButton(1)->isVisible()) << "the button goes with its bottle";
    EXPECT_EQ(bathToolPanel()->getPosition(), Vec2(61 - 130, 388)) << "the panel stays";
    // moveTo places the finger, while the tool works at the finger plus its reach. Subtracting the
    // reach from the target puts the working point on it, and the same arithmetic serves the
    // sponge, the spray and the stains.
    moveTo(kBathPourAt - kBathShampooReach);
    EXPECT_EQ(timesPlayed("put sound.mp3"), 1u);
    // A second move inside the pouring area, made while the pour is already running, must not
    // start another pour or another sound.
    moveTo(kBathPourAt - kBathShampooReach + Vec2(5, 5));
    lift();
    EXPECT_EQ(timesPlayed("put sound.mp3"), 1u);
    // Right after the lift the button is already dimmed but still hidden. It returns when the pour
    // is over, so opacity and visibility have to be checked separately here and again after the
    // 3.25 s.
    EXPECT_EQ(bathButton(1)->getOpacity(), 150);
    EXPECT_FALSE(bathButton(1)->isVisible());
    harness->advance(3.25);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_TRUE(bathButton(1)->isVisible());
    for (const char* foam : {"UP2_Aquarium_Btth_Foam1.png", "UP2_Aquarium_Btth_Foam2.png"})
        EXPECT_EQ(picture(foam)->getOpacity(), 255) << foam;
    EXPECT_EQ(timesPlayed("Drop.mp3"), 3u);
    EXPECT_EQ(bathButton(2)->getOpacity(), 255);

    // The dimmed button can still be touched, so the tap lands. That it does nothing shows in the
    // hidden copy and the unchanged 3 coins.
    ASSERT_TRUE(tapNode(bathButton(1)));
    harness->advance(0.5);
    EXPECT_FALSE(bathCopy(1)->isVisible()) << "poured once";
    EXPECT_EQ(Total_Coin, 3);

    // Reads the lather from the fish's slots instead of from a counter in the scene, which gives
    // the loop below an independent answer to compare the shower with.
    const auto allLathered = [&] {
        for (int n = 1; n <= UP2_Aquarium_BathView::kPatches; ++n)
            if (slotAlpha("Shop_%d", n) < 1) return false;
        return true;
    };
    ASSERT_TRUE(takeBathTool(2));
    for (int n = 1; n <= UP2_Aquarium_BathView::kPatches; ++n)
        for (int i = 0; i < 10; ++i) {
            dab(n, 1);
            // Comparing two truth values catches both errors: a shower that wakes before the last
            // patch is full and one that stays dim after it. ASSERT stops at the first mismatch,
            // since a wrong state would otherwise fail again on the dabs that follow.
            ASSERT_EQ(shower()->getOpacity() == 255, allLathered()) << "patch " << n << ", dab " << i;
        }
    lift();
    // Three coins for the pour and three for the whole lather. The single patches pay nothing on
    // their own.
    EXPECT_EQ(Total_Coin, 6);
    ASSERT_TRUE(takeTheShower());
    EXPECT_TRUE(lastPlaying("Shower.mp3"));
}

TEST_F(UP2_Aquarium_BathViewTest, TenDabsLatherAPatchALatheredOneTakesNoMoreAndALiftKeepsTheLather) {
    ASSERT_TRUE(pourTheShampoo());
    ASSERT_TRUE(takeBathTool(2));
    dab(1, 1);
    // Two animations count as calm, so the check accepts either name and does not depend on which
    // one the scene picked.
    EXPECT_TRUE(playingOn(bathFish()) == "CloseEye" || playingOn(bathFish()) == "CloseEye_2")
        << "the first touch calms the fish: " << playingOn(bathFish());
    dab(1, 8);
    // One dab and eight more make nine tenths. The comparison is a near one because repeated float
    // steps of a tenth do not land exactly on 0.9.
    EXPECT_NEAR(slotAlpha("Shop_%d", 1), 0.9f, 1e-5f);
    EXPECT_EQ(timesPlayed("sponge.mp3"), 1u) << "one clip a window";
    lift();
    EXPECT_TRUE(bathButton(2)->isVisible()) << "put back";
    EXPECT_FALSE(lastPlaying("sponge.mp3")) << "the lift stops the clip";

    ASSERT_TRUE(takeBathTool(2));
    dab(1, 1);
    // The nine dabs from before the lift must still count for this one to be the tenth. The test
    // is "at least 1" because ten float steps of a tenth can end a hair above 1, and the exact
    // value is kept below to show that later dabs leave it alone.
    EXPECT_GE(slotAlpha("Shop_%d", 1), 1) << "ten dabs, the lift between them";
    const float lathered = slotAlpha("Shop_%d", 1);
    dab(1, 5);
    EXPECT_EQ(slotAlpha("Shop_%d", 1), lathered) << "a lathered patch takes no more";
    lift();
    // Twenty seconds is longer than the fifteen after which an untouched fish sulks, so a mood
    // timer that was still running would have shown itself.
    harness->advance(20);
    EXPECT_TRUE(playingOn(bathFish()) == "CloseEye" || playingOn(bathFish()) == "CloseEye_2")
        << "no idle and no sulk while being washed";
}

TEST_F(UP2_Aquarium_BathViewTest, TheShowerDraggedLowStopsAt500WhileItsSprayFollowsAndRinsesAtTheFirstTouch) {
    ASSERT_TRUE(pourTheShampoo());
    ASSERT_TRUE(latherTheFish());
    ASSERT_TRUE(takeTheShower());
    moveTo({300, 100});
    // The finger is at y = 100, but the shower head stops at 500. The probe is measured from the
    // finger and not from the head, so the spray can still reach patches that lie far below the
    // head.
    EXPECT_EQ(shower()->getPosition(), Vec2(300, 500));
    EXPECT_EQ(probe()->getPosition(), Vec2(300, 100) + kBathSprayReach);
    moveTo(onFish("Shop_%d", 1) - kBathSprayReach);
    // Lather needs ten dabs to build up but goes from full to 0 at one touch of the spray, so
    // there is no half-rinsed state to expect.
    EXPECT_EQ(slotAlpha("Shop_%d", 1), 0) << "rinsed at once";
    lift();
    EXPECT_EQ(shower()->getPosition(), Vec2(512, 900)) << "back on its hook";
    EXPECT_FALSE(lastPlaying("Shower.mp3"));
    // Patch 24 stands for the rest. Had the first touch rinsed the whole fish, the rinse below
    // would have nothing left to show.
    EXPECT_GE(slotAlpha("Shop_%d", 24), 1) << "the others stay lathered";

    // The baseline is taken after patch 1 is rinsed, so the later sums hold what finishing the
    // rinse and the drying pay: 3 and then 3 more.
    const int coins = Total_Coin;
    ASSERT_TRUE(rinseTheFish());
    EXPECT_EQ(Total_Coin, coins + 3);
    for (int n : {1, 10}) EXPECT_EQ(slotAlpha("Drop_%d", n), 1);
    EXPECT_EQ(shower()->getPosition(), Vec2(512, 900));
    EXPECT_EQ(shower()->getOpacity(), 150);
    EXPECT_FALSE(lastPlaying("Shower.mp3"));
    harness->advance(3);
    // rfind with position 0 can match at the very start alone, so it works as a prefix test and
    // covers both CloseEye and CloseEye_2.
    EXPECT_NE(playingOn(bathFish()).rfind("CloseEye", 0), 0u) << "the idles come back";

    ASSERT_TRUE(dryTheFish());
    EXPECT_EQ(Total_Coin, coins + 6);
    for (int n : {1, 10}) EXPECT_EQ(slotAlpha("Drop_%d", n), 0);
    EXPECT_EQ(bathButton(3)->getOpacity(), 150);
}

TEST_F(UP2_Aquarium_BathViewTest, TheToyButtonAndTheCloseButtonSwapThePanelsWithASoundForEachMove) {
    ASSERT_TRUE(washTheFish());
    // The opening has already played this sound twice. Clearing the records lets the counts below
    // run 1, 2 and 4 for the four panel moves alone.
    harness->audio().clearRecords();
    ASSERT_TRUE(openTheToys());
    // The checkpoints at 0.1, 0.6 and 1.1 s keep the order visible: first the tools leave, then
    // the toys come, then both rest. One long wait would also accept panels that moved together.
    harness->advance(0.1);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u) << "the tools leave";
    harness->advance(0.5);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 2u) << "the toys come";
    harness->advance(0.5);
    EXPECT_EQ(bathToolPanel()->getPosition(), Vec2(-666, 388));
    EXPECT_EQ(toyPanel()->getPosition(), Vec2(66 - 130, 388));
    ASSERT_TRUE(tapNode(closeToys()));
    harness->advance(1.1);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 4u);
    EXPECT_EQ(bathToolPanel()->getPosition(), Vec2(66 - 130, 388));
    EXPECT_EQ(toyPanel()->getPosition(), Vec2(-666, 388));
    EXPECT_EQ(bathButton(4)->getOpacity(), 255) << "and can bring the toys again";
    ASSERT_TRUE(openTheToys());
    ASSERT_TRUE(tapToy(3));
}

TEST_F(UP2_Aquarium_BathViewTest, EveryToyTapPaysAFloatingToysTooAndTheFirstReactionEndsTheMoodsForGood) {
    toTheToys();
    const int coins = Total_Coin;
    const std::set<std::string> reactions = {"Animation_1", "Animation_2", "Animation_3"};
    struct Tap {
        int toy;
        const char* floats;
    };
    // Toy 1 is listed twice on purpose: tapping the toy that already floats has to pay again and
    // leave the same picture floating.
    const Tap taps[] = {{1, "UP2_Aquarium_Bath_Toy1.png"},
                        {1, "UP2_Aquarium_Bath_Toy1.png"},
                        {4, "UP2_Aquarium_Bath_Toy4.png"},
                        {5, "UP2_Aquarium_Bath_Toy5.png"}};
    int paid = 0;
    for (const Tap& t : taps) {
        ASSERT_TRUE(tapToy(t.toy));
        harness->advance(0.25);
        // The expected sum grows with each tap, so the third one expects coins + 9. The increment
        // can sit in the macro because its arguments are evaluated once.
        EXPECT_EQ(Total_Coin, coins + 3 * ++paid) << "toy " << t.toy;
        EXPECT_TRUE(floatingToy()->isVisible());
        EXPECT_EQ(floatingToy()->getFileName(), t.floats);
    }
    // The reaction waits for the running idle to finish, so it is awaited for up to 4 s instead of
    // being checked straight after the tap.
    ASSERT_TRUE(advanceUntil([&] { return reactions.count(playingOn(bathFish())) == 1; }, 4))
        << "after the idle playing";
    // Twenty-five samples a second apart reach well past the fifteen-second sulk, so a mood that
    // came back would be met here.
    for (int second = 0; second < 25; ++second) {
        harness->advance(1);
        ASSERT_EQ(reactions.count(playingOn(bathFish())), 1u) << "no idle and no sulk after a reaction";
    }
}

TEST_F(UP2_Aquarium_BathViewTest, DoneWaitsForAToyAndIsPressedOnceForOneInterstitialAndOneDecoration) {
    toTheToys();
    EXPECT_FALSE(harness->reach(done())) << "no toy yet";
    ASSERT_TRUE(tapToy(2));
    const int ads = adCounter;
    ASSERT_TRUE(tapBathDone());
    EXPECT_EQ(done()->getScaleX(), 0) << "gone at once";
    EXPECT_TRUE(isOpenAquarium[3]);
    // Done is now at scale 0 and cannot be reached as a node, so the second press is aimed at the
    // screen point where it stood.
    const Vec2 doneAt = screen(done()->getPosition());
    harness->tap(doneAt);
    harness->advance(1.5);
    EXPECT_EQ(toyPanel()->getPosition(), Vec2(-666, 388));
    EXPECT_EQ(bathToolPanel()->getPosition(), Vec2(-666, 388));
    EXPECT_EQ(adCounter, ads) << "not before two seconds";
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() == "UP2_Aquarium_F_Decoration" && !isInTransition(); }, 1.2));
    // Two more seconds give a second hand-over, started by the second press, time to appear before
    // the ad and the scene are counted.
    harness->advance(2);
    EXPECT_EQ(adCounter, ads + 1);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    EXPECT_EQ(sceneShown("UP2_Aquarium_F_Decoration"), 1u);
}

TEST_F(UP2_Aquarium_BathViewTest, DonePressedWhileThePanelsSwapSendsBothAwayForGood) {
    toTheToys();
    ASSERT_TRUE(tapToy(1));
    harness->advance(0.7);
    ASSERT_TRUE(tapNode(closeToys()));
    // A tenth of a second into the swap the toys are leaving and the tools have not yet started
    // back. Done therefore has to stop a rise that is still to come, not just move two resting
    // panels.
    harness->advance(0.1);
    ASSERT_TRUE(tapNode(done()));
    harness->advance(1.5);
    EXPECT_EQ(bathToolPanel()->getPosition(), Vec2(-666, 388)) << "the swap's rise does not bring it back";
    EXPECT_EQ(toyPanel()->getPosition(), Vec2(-666, 388));
}

TEST_F(UP2_Aquarium_BathViewTest, TheFishIdlesFromItsListAndSulksWhenNothingHappensForFifteenSeconds) {
    const std::set<std::string> idles = {"Idal_EB", "Idal_Left",  "Idal_Right", "Oh",  "Happy",
                                         "Speech",  "Full_Happy", "Idal_Down",  "Clap"};
    std::set<std::string> seen;
    harness->advance(4.1);
    // 60 * 22 = 1320 steps, or 22 s at sixty steps a second, which is longer than the fifteen
    // quiet seconds a sulk needs. Going step by step catches short animations that a coarser
    // sample would miss.
    for (int i = 0; i < 60 * 22; ++i) {
        harness->step();
        seen.insert(playingOn(bathFish()));
        // One animation may wait behind the playing one. More than that would mean that idles pile
        // up and delay the fish's answer to a touch.
        ASSERT_LE(bathFish()->getQueuedCount(0), 1u);
    }
    int idlesSeen = 0;
    for (const std::string& name : seen) idlesSeen += static_cast<int>(idles.count(name));
    // Two different names show that the fish varies its idles, without tying the test to which
    // ones were picked.
    EXPECT_GE(idlesSeen, 2);
    EXPECT_TRUE(seen.count("Sad") + seen.count("Sad_2") > 0) << "a sulk after 15 s";
}

TEST_F(UP2_Aquarium_BathViewTest, TheBackKeyIsAskedForAtOneAndAHalfSecondsAndOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(UP2_Aquarium_BathView::createScene(), 1.5);
}

TEST_F(UP2_Aquarium_BathViewTest, LeftThroughTheExitPopupWithTheShowerInHandTheShowerFallsSilent) {
    ASSERT_TRUE(pourTheShampoo());
    ASSERT_TRUE(latherTheFish());
    ASSERT_TRUE(takeTheShower());
    moveTo(onFish("Shop_%d", 1) - kBathSprayReach);
    ASSERT_TRUE(lastPlaying("Shower.mp3"));
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.3);
    // A second finger says yes while the first still holds the shower.
    const Harness::TouchResult yes = harness->reach(picture("UP_ExitYes.png")->getParent());
    ASSERT_TRUE(yes) << yes.problem;
    // Finger 1 goes down, lives for one step and goes up while finger 0 is still on the shower.
    // The scene is thus left without a lift, and the sound has to be stopped by the leaving
    // itself.
    harness->touchDown(1, yes.point);
    harness->step();
    harness->touchUp(1, yes.point);
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() != "UP2_Aquarium_BathView" && !isInTransition(); }, 2));
    EXPECT_FALSE(lastPlaying("Shower.mp3")) << "in " << shownScene();
    // The first finger is lifted after the sound check; lifting it earlier would let the ordinary
    // lift silence the shower and hide what is tested.
    harness->touchUp(0, m_finger);
}

}  // namespace
