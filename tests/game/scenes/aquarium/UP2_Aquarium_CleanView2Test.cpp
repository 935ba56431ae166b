// The third aquarium's cleaning, played as a child would: the fish swims out, the wheel drains the
// tank (for nothing), the crack opens the pipe fitting, and once that has popped the cloth wipes
// three water stains, tool 2 calls the machine that lifts the glass, the scissors cut thirteen
// blades one a second and the suction fades five stains before the decoration takes over.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/aquarium/AquariumCleanPlay.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

using gptest::kSuctionReach;
using gptest::kThirdAquariumBlades;
using gptest::kThirdAquariumScissorsReach;
using host::AdCall;
using Vec2 = eng::Vec2;
constexpr const char* kThirdSuctionLoop = "suction machine move down.mp3";

// The constructor opens the third aquarium afresh for a test, and the helpers below play it
// forward in stages, each building on the one before: cloth, scissors, suction. Coins, sounds, ads
// and banner calls pile up along the way, so tests that start at a later stage take a baseline
// first and compare differences.
class UP2_Aquarium_CleanView2Test : public gptest::AquariumCleanTest {
protected:
    UP2_Aquarium_CleanView2Test() { openThirdAquarium(); }

    [[nodiscard]] size_t bannerHides() const { return host.countRequests(AdCall::Hide_Banner); }
    [[nodiscard]] eng::Sprite* hand() const { return picture("Hand_Indication.png"); }
    // Takes the marker that hangs directly on the layer. The cast drops nodes that are not sprites
    // before their picture is asked for, and the parent test drops the same picture used
    // elsewhere.
    [[nodiscard]] eng::Node* probe() const {
        return harness->find([&](eng::Node* n) {
            auto* s = dynamic_cast<eng::Sprite*>(n);
            return s && s->getParent() == layer() && s->getFileName() == "dummy_dot.png";
        });
    }
    // A cut blade is known by its tag, 10, where an uncut one carries -1. The blade stays in the
    // scene and falls, so counting nodes or visibility would not tell how many were cut.
    [[nodiscard]] int bladesCut() const {
        int n = 0;
        for (int k = 1; k <= UP2_Aquarium_CleanView2::kBlades; ++k) n += blade(k)->getTag() == 10;
        return n;
    }
    /// From the start to the cloth ready in the panel.
    void toTheCloth() {
        // An ASSERT ends just the function it stands in, so a failure here returns to the caller,
        // which goes on. Callers wrap these helpers in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(drain());
        ASSERT_TRUE(mendThePipe());
    }
    void toTheScissors() {
        ASSERT_NO_FATAL_FAILURE(toTheCloth());
        ASSERT_TRUE(wipeTheWaterStains());
        ASSERT_TRUE(callTheMachine());
        ASSERT_TRUE(liftTheGlass());
    }
    void toTheSuction() {
        ASSERT_NO_FATAL_FAILURE(toTheScissors());
        ASSERT_TRUE(cutTheGrass());
    }
};

TEST_F(UP2_Aquarium_CleanView2Test, SetsUpAtFullHeightWithItsPanelWaitingAndHidesTheBannerEverySecond) {
    EXPECT_EQ(how_open, 3);
    EXPECT_TRUE(isFullAdShouldShow);
    ASSERT_NE(UP2_Aqua_Clean2Setting, nullptr);
    ASSERT_NE(UP2_Aqua_clean2_Indication, nullptr);
    EXPECT_EQ(UP2_Aqua_Clean2Setting->getLocalZOrder(), 1000);
    EXPECT_EQ(UP2_Aqua_clean2_Indication->getLocalZOrder(), 500);
    EXPECT_EQ(UP2_Aqua_Clean2Setting->coinHolder()->getPosition(), Vec2(240, 719));
    EXPECT_EQ(UP2_Aqua_Clean2Setting->barBackground()->getPosition(), Vec2(380, 719));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    // Width is scaled to 0.8 but height stays at 1, the opposite of what a layer making room for a
    // banner would show. This goes together with the scene hiding the banner again and again.
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1) << "no banner strip";
    EXPECT_EQ(playingOn(figure("UP2_Aquarium_LevelFish3")), "Sad");
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(-500, 388));
    EXPECT_EQ(bubble(1)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(picture("UP2_Aquarium_Clean_House_Cl_Tool1.png")->getScale(), 0.9f);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(bubble(k)->getOpacity(), 150) << "tool " << k << " waits";
    // One step below full opacity is invisible to the eye, but it marks the crack as not yet
    // answering. It turns to 255 when the water is out, and tests wait for that exact value.
    EXPECT_EQ(crack()->getOpacity(), 254);

    const size_t opened = bannerHides();
    // Three one-second ticks fit into 3.05 s, and the extra 0.05 keeps the third one from falling
    // on the edge of the wait.
    harness->advance(3.05);
    EXPECT_EQ(bannerHides() - opened, 3u);
    EXPECT_EQ(figure("UP2_Aquarium_LevelFish3")->getPosition(), Vec2(1500, 108)) << "the fish is out";
    EXPECT_EQ(wheel()->getOpacity(), 255);
    for (const std::string& clip : harness->soundsPlayed())
        EXPECT_EQ(clip.rfind("StartingText", 0), std::string::npos) << "no speech";

    // Closing the exit popup shows the banner; the scene hides it again within a second.
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.3);
    harness->back();
    // The hide count is read again after the popup has closed, so the one hide expected next must
    // come from the scene's own repeating tick and not from the popup.
    const size_t shown = host.countRequests(AdCall::Show_Banner_Bottom), closed = bannerHides();
    harness->advance(1.05);
    EXPECT_GE(shown, 1u);
    EXPECT_EQ(bannerHides() - closed, 1u);
}

TEST_F(UP2_Aquarium_CleanView2Test, TheBackKeyOpensAndClosesTheExitPopupAfterOneAndAHalfSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(UP2_Aquarium_CleanView2::createScene(), 1.5);
}

TEST_F(UP2_Aquarium_CleanView2Test, TheCrackAnswersOnlyOnceTheWaterIsOutAndPushesThePipeFittingThroughAFade) {
    const int ads = adCounter;
    ASSERT_TRUE(tapNode(crack()));
    harness->advance(0.5);
    // A stack of one scene means nothing was pushed. The tap itself landed, so this checks that
    // the crack refused it.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "the tank is still full";
    ASSERT_TRUE(drain());
    const double drained = harness->now();
    EXPECT_EQ(timesPlayed("aquarium fill with water.mp3"), 1u);
    // Two seconds is halfway through the four the water needs, so this tap meets a drain that has
    // begun but not finished.
    harness->advance(2);
    ASSERT_TRUE(tapNode(crack()));
    harness->advance(0.5);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "the water is still going";
    EXPECT_EQ(Total_Coin, 0) << "draining this tank pays nothing";

    ASSERT_TRUE(advanceUntil([&] { return crack()->getOpacity() == 255; }, 2));
    // The margin of 1.5 / 60 is one and a half frames: enough for rounding to a step, too little
    // to hide a changed delay.
    EXPECT_NEAR(harness->now() - drained, 4, 1.5 / 60);
    EXPECT_EQ(picture(gptest::kAquariumWater)->getPosition(), Vec2(564, -600));
    ASSERT_TRUE(advanceUntil([&] { return hand()->getOpacity() > 0; }, 1));
    EXPECT_EQ(hand()->getPosition(), Vec2(994.25f, 646)) << "the hand blinks at the crack";
    EXPECT_EQ(adCounter, ads);
    const size_t taps = timesPlayed("tapbutton.mp3");
    ASSERT_TRUE(tapNode(crack()));
    EXPECT_EQ(adCounter, ads + 1);
    EXPECT_EQ(timesPlayed("tapbutton.mp3"), taps + 1);
    // Two scenes on the stack show that the fitting was pushed over the aquarium and not put in
    // its place. The ad and the push both happen within the tap, while the fade ends half a second
    // later.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 2u);
    const double tapped = harness->now();
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() == "UP2_Aquarium_PipeView" && !isInTransition(); }, 1));
    EXPECT_NEAR(harness->now() - tapped, 0.5, 1.5 / 60) << "through its fade";
}

TEST_F(UP2_Aquarium_CleanView2Test, ThePanelNeverArrivesWhileThePipeFittingIsUpAndComesOnceItHasPopped) {
    ASSERT_TRUE(drain());
    // The pointer is taken while the aquarium is on top and used while the fitting covers it. That
    // works because a pushed scene keeps the one below alive.
    const eng::Node* panel = toolPanel();
    ASSERT_TRUE(openThePipe());
    // Ten seconds is far longer than the panel needs to come in, so an arrival that was merely
    // timed from the drain would show here.
    harness->advance(10);
    EXPECT_EQ(panel->getPosition(), Vec2(-500, 388));
    EXPECT_TRUE(crack()->isVisible());
    ASSERT_TRUE(fitAllPipes());
    // The aquarium counts as the shown scene a little before the crack goes. The panel and the
    // crack are checked in that gap to prove that the arrival waits for the pop itself.
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "UP2_Aquarium_CleanView2"; }, 4));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(panel->getPosition(), Vec2(-500, 388)) << "not before the pop";
    EXPECT_TRUE(crack()->isVisible());
    const size_t entries = timesPlayed("entry_Sound.mp3");

    ASSERT_TRUE(advanceUntil([&] { return !crack()->isVisible(); }, 1));
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), entries + 1);
    ASSERT_TRUE(advanceUntil([&] { return isIdle(toolPanel()); }, 0.6));
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(66 - 130, 388));
    eng::Sprite* icon = picture("UP2_Aquarium_Clean_House_Cl_Tool1.png");
    // The icon rests while the panel slides in and starts to move roughly a second after the crack
    // has gone. Checking both states shows that the call comes late and not together with the
    // panel.
    EXPECT_TRUE(isIdle(icon));
    harness->advance(0.6);
    EXPECT_FALSE(isIdle(icon)) << "tool 1 called up a second after the crack went";
    // Six pipes at 3 coins. The drain adds nothing in this aquarium.
    EXPECT_EQ(Total_Coin, 18) << "the six pipes";
    ASSERT_TRUE(takeTool(1));
}

// Left through the pipe fitting's exit popup from the aquarium the hub opened, the way back is the
// hub alone: the aquarium below goes with its banner hiding.
TEST_F(UP2_Aquarium_CleanView2Test,
       LeftThroughThePipeFittingsExitPopupOnlyTheHubStaysAndNothingHidesTheBannerAfter) {
    openHub();
    ASSERT_TRUE(page(next()));
    ASSERT_TRUE(page(next()));
    ASSERT_TRUE(tapHouse(3));
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() == "UP2_Aquarium_CleanView2" && !isInTransition(); }, 2));
    // The hub has opened an aquarium of its own, so the nodes remembered from the one opened by
    // the fixture belong to another scene and have to be looked up again before the helpers use
    // them.
    keepThirdAquariumNodes();
    ASSERT_TRUE(drain());
    ASSERT_TRUE(openThePipe());
    harness->advance(2);
    expectThePopupToLeaveTheHubAloneWithTheBannerShown();
    // The cleared global shows that the covered aquarium was really torn down, and with it the
    // tick that hides the banner. The open flag stays false because the cleaning was left
    // unfinished.
    EXPECT_EQ(UP2_Aqua_Clean2Setting, nullptr);
    EXPECT_FALSE(isOpenAquarium[2]);
}

TEST_F(UP2_Aquarium_CleanView2Test, TheClothSoundsOnAnyMoveAndAWaterStainTakesFiftyMovesAndNothingAfter) {
    ASSERT_NO_FATAL_FAILURE(toTheCloth());
    const int coins = Total_Coin;
    ASSERT_TRUE(takeTool(1));
    moveTo({600, 600});
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u) << "over no stain";
    wipeWaterStain(1, 49);
    // The boundary is tested from both sides: 49 moves leave 10 and pay nothing, the fiftieth
    // brings 0 and the 3 coins.
    EXPECT_EQ(waterStain(1)->getOpacity(), 10);
    EXPECT_EQ(Total_Coin, coins);
    wipeWaterStain(1, 1);
    EXPECT_EQ(waterStain(1)->getOpacity(), 0);
    harness->advance(0.1);
    EXPECT_EQ(Total_Coin, coins + 3);
    // The finger shifts by one unit a time, so these are real moves over the wiped stain and not
    // repeats of one position.
    for (int i = 0; i < 10; ++i)
        moveTo(waterStain(1)->getPosition() - gptest::kThirdAquariumClothReach + Vec2(i, 0));
    harness->advance(0.1);
    EXPECT_EQ(Total_Coin, coins + 3) << "a wiped stain takes nothing and pays nothing";
    lift();
    EXPECT_FALSE(harness->isEffectPlaying("WaterClean.mp3")) << "cut at the lift";
    ASSERT_TRUE(takeTool(1));
    moveTo({600, 600});
    // The lift cut the sound, but the time window opened by its first play goes on. The count
    // therefore stays at 1 although the cloth moves again.
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u) << "its window still runs";

    wipeWaterStain(2);
    wipeWaterStain(3);
    // The third stain changes the tools over at once, with the finger still down. The lift further
    // below is not what triggers it.
    EXPECT_EQ(bubble(1)->getOpacity(), 150);
    EXPECT_EQ(bubble(2)->getOpacity(), 255);
    EXPECT_FALSE(harness->isEffectPlaying("WaterClean.mp3"));
    EXPECT_FALSE(isIdle(toolPanel())) << "coming home";
    const size_t taps = timesPlayed("tapbutton.mp3");
    // The tool's place is given in the panel's coordinates, so it is turned into world and then
    // screen coordinates at the moment of the tap, while the panel is still travelling.
    harness->tap(screen(toolPanel()->convertToWorldSpace(bubble(2)->getPosition())));
    harness->step();
    EXPECT_EQ(timesPlayed("tapbutton.mp3"), taps) << "no pick while the panel moves";
    lift();
    harness->advance(0.3);
    // Three stains at 3 coins.
    EXPECT_EQ(Total_Coin, coins + 9);
}

TEST_F(UP2_Aquarium_CleanView2Test, ToolTwoCallsTheMachineOnceAndItsTapLiftsTheGlass) {
    ASSERT_NO_FATAL_FAILURE(toTheCloth());
    ASSERT_TRUE(wipeTheWaterStains());
    const int coins = Total_Coin;
    ASSERT_TRUE(takeTool(2));
    EXPECT_EQ(bubble(2)->getOpacity(), 150) << "dimmed at once";
    // The same picture can hang in the panel as well, so the check looks at the copy on the layer.
    // Its staying parked shows that tool 2 acts as a button and puts nothing under the finger.
    for (eng::Sprite* s : harness->findAllByPicture("UP2_Aquarium_Clean_House_PTool4.png")) {
        if (s->getParent() == layer()) {
            EXPECT_EQ(s->getPosition(), kParkedPosition) << "nothing in the finger";
        }
    }
    lift();
    const double called = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return machine()->getOpacity() == 255; }, 1));
    EXPECT_NEAR(harness->now() - called, 0.5, 2.5 / 60);
    ASSERT_TRUE(advanceUntil([&] { return hand()->getOpacity() > 0; }, 2));
    EXPECT_EQ(hand()->getPosition(), Vec2(132 - 130, 178));
    EXPECT_EQ(machine()->getPosition(), Vec2(152 - 130, 187));
    EXPECT_EQ(toolPanel()->getPositionX(), -600 - 130) << "the panel waits out";

    const float glassY = glass()->getPositionY();
    ASSERT_TRUE(liftTheGlass());
    harness->advance(0.1);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(timesPlayed("beep_01.mp3"), 1u);
    // The panel is also idle at its outside place, x = -730, so its position has to be tested
    // along with its rest.
    ASSERT_TRUE(advanceUntil([&] { return isIdle(toolPanel()) && toolPanel()->getPositionX() > -200; }, 3));
    EXPECT_FLOAT_EQ(glass()->getPositionY(), glassY + 730);
    EXPECT_EQ(machine()->getPosition(), Vec2(152 - 130 - 500, 187));
    EXPECT_EQ(bubble(3)->getOpacity(), 255);

    const size_t taps = timesPlayed("tapbutton.mp3");
    ASSERT_TRUE(tapNode(bubble(2)));
    harness->advance(1);
    EXPECT_EQ(timesPlayed("tapbutton.mp3"), taps) << "tool 2 is taken once";
    EXPECT_TRUE(isIdle(machine()));
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(66 - 130, 388));
    // The machine has moved 500 to the left, so the tap goes to the place where it stood, x = 62 -
    // 130 + 50 = -18, to show that no touch area was left behind.
    harness->tap(screen({62 - 130 + 50, 134 + 50}));  // where it stood
    harness->advance(0.5);
    EXPECT_EQ(Total_Coin, coins + 3) << "the machine answers once";
}

// A blade the scissors meet while the last cut's second runs is cut on a later move, and a fast
// sweep across a row of blades cuts one a second.
TEST_F(UP2_Aquarium_CleanView2Test, ScissorsCutOneBladeASecondHoweverFastTheyAreDragged) {
    ASSERT_NO_FATAL_FAILURE(toTheScissors());
    const int coins = Total_Coin;
    ASSERT_TRUE(takeTool(3));
    // Blades 6 and 9 both lie under the probe here.
    const Vec2 between =
        (kThirdAquariumBlades[5] + kThirdAquariumBlades[8]) / 2 - kThirdAquariumScissorsReach;
    // The point lies midway between two blades, less the reach, so the probe covers both. The
    // array counts from 0, which makes blades 6 and 9 its entries 5 and 8. One move may cut one of
    // them, and blade 6 goes first.
    moveTo(between);
    EXPECT_EQ(blade(6)->getTag(), 10);
    EXPECT_EQ(blade(9)->getTag(), -1);
    EXPECT_EQ(timesPlayed("Scissors.mp3"), 1u);
    // Fifty moves at one frame apiece take about 0.83 s, still inside the second. The half-unit
    // shifts keep both blades under the probe while making each move a real one.
    for (int i = 0; i < 50; ++i) moveTo(between + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    EXPECT_EQ(blade(9)->getTag(), -1) << "within the second";
    harness->advance(0.5);
    // The second is over by now, yet time alone cuts nothing. A cut needs a move with a blade
    // under the probe.
    EXPECT_EQ(blade(9)->getTag(), -1) << "waits for a move";
    moveTo(between);
    EXPECT_EQ(blade(9)->getTag(), 10);
    EXPECT_EQ(bladesCut(), 2);

    harness->advance(1.1);
    // Eleven moves carry the probe from x = 100 to 900 in under a fifth of a second, so one cut
    // fits however many blades are crossed.
    for (int i = 0; i <= 10; ++i)
        moveTo(Vec2(100 + 80 * static_cast<float>(i), 710) - kThirdAquariumScissorsReach);
    EXPECT_EQ(bladesCut(), 3) << "a fast sweep cuts one";
    // The modulo repeats the same sweep. 150 frames are 2.5 s, which leaves room for two more cuts
    // and takes the count from 3 to 5.
    for (int i = 0; i < 150; ++i)
        moveTo(Vec2(100 + 80 * static_cast<float>(i % 11), 710) - kThirdAquariumScissorsReach);
    EXPECT_EQ(bladesCut(), 5) << "and one a second after it";
    EXPECT_EQ(timesPlayed("Scissors.mp3"), 5u);
    harness->advance(0.4);
    EXPECT_EQ(Total_Coin, coins + 15);
    EXPECT_LT(blade(6)->getPositionY(), kThirdAquariumBlades[5].y - 500) << "it falls away";
}

TEST_F(UP2_Aquarium_CleanView2Test,
       TheSuctionFollowsOnlyAcrossUpHighAndAStainAtZeroTakesNothingAndPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(toTheSuction());
    const int coins = Total_Coin;
    ASSERT_TRUE(takeTool(4));
    EXPECT_EQ(bubble(3)->getOpacity(), 150) << "the scissors done";
    EXPECT_TRUE(harness->isEffectPlaying(kThirdSuctionLoop));
    eng::Sprite* head = picture("UP2_Aquarium_Clean_House_UTool6.png");
    moveTo({400, 500});
    // With the finger at y = 500 the head stays at its starting place. With the finger at 650 its
    // x follows, to 450 + 200, while its y remains 300.
    EXPECT_EQ(head->getPosition(), Vec2(630, 300));
    moveTo({450, 650});
    EXPECT_EQ(head->getPosition(), Vec2(650, 300));
    // The point that meets the stains is taken from the finger, here by (-260, 10), and not from
    // the drawn head. That lets it reach stains at different heights although the head moves only
    // sideways.
    EXPECT_EQ(probe()->getPosition(), Vec2(190, 660));

    suck(1, 49);
    EXPECT_EQ(stain(1)->getOpacity(), 10);
    EXPECT_EQ(Total_Coin, coins);
    suck(1, 1);
    EXPECT_EQ(stain(1)->getOpacity(), 0);
    harness->advance(0.1);
    EXPECT_EQ(Total_Coin, coins + 3);
    for (int i = 0; i < 10; ++i) moveTo(stain(1)->getPosition() - kSuctionReach + Vec2(i, 0));
    harness->advance(0.1);
    EXPECT_EQ(Total_Coin, coins + 3) << "a cleared stain takes nothing and pays nothing";
    lift();
    EXPECT_FALSE(harness->isEffectPlaying(kThirdSuctionLoop)) << "stopped at the lift";
}

TEST_F(UP2_Aquarium_CleanView2Test, TheFifthStainHandsOverThroughAFadeAndTheSuctionIsSilentInTheDecoration) {
    ASSERT_NO_FATAL_FAILURE(toTheSuction());
    // Six pipes give 18, three water stains 9, the machine 3 and thirteen blades 39, which makes
    // 69. The five suction stains add 15 for the final 84.
    EXPECT_EQ(Total_Coin, 18 + 9 + 3 + 39) << "pipes, water stains, machine and blades";
    const int ads = adCounter;
    const size_t stars = timesPlayed("ending particle.mp3");
    ASSERT_TRUE(takeTool(4));
    for (int n = 1; n <= UP2_Aquarium_CleanView2::kStains; ++n) suck(n);
    // Both later delays are measured from the fifth stain: about one second to the stars and two
    // to the transition.
    const double last = harness->now();
    EXPECT_TRUE(isOpenAquarium[2]);
    EXPECT_FALSE(harness->isEffectPlaying(kThirdSuctionLoop)) << "stopped at the fifth";
    EXPECT_FALSE(picture("UP2_Aquarium_Clean_House_UTool6.png")->isVisible());
    EXPECT_EQ(bubble(4)->getOpacity(), 255) << "left ready, on the panel that stays out";
    EXPECT_FALSE(harness->reach(bubble(4))) << "so it cannot be taken again";
    // The finger stays down through the hand-over.
    moveTo(stain(5)->getPosition() - kSuctionReach + Vec2(3, 0));
    harness->advance(1.05);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), stars + 1) << "the stars a second later";
    ASSERT_TRUE(advanceUntil([&] { return isInTransition(); }, 1.5));
    EXPECT_NEAR(harness->now() - last, 2, 1.5 / 60);
    EXPECT_EQ(adCounter, ads + 1);
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() == "UP2_Aquarium_F_Decoration" && !isInTransition(); }, 1));
    // One step inside the new scene lets it run with the finger still held, so a loop restarted by
    // the old touch would be heard.
    harness->step();
    EXPECT_TRUE(harness->isFingerDown(0));
    EXPECT_FALSE(harness->isEffectPlaying(kThirdSuctionLoop)) << "no suction in the decoration";
    EXPECT_EQ(Total_Coin, 84);
    // The stored value is compared as well as the global, because a sum that was right only in
    // memory would be lost at the next start.
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 84);
    EXPECT_EQ(UP2_Aqua_Clean2Setting, nullptr);
    harness->touchUp(0, m_finger);
}

}  // namespace

// The hub's third house, played through to its decoration as the journey plays it.
TEST_F(UP2_Aquarium_CleanView2Test, TheHubsThirdHouseIsCleanedThroughToItsDecorationFor84Coins) {
    openHub();
    ASSERT_TRUE(page(next()));
    ASSERT_TRUE(page(next()));
    ASSERT_TRUE(tapHouse(3));
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() == "UP2_Aquarium_CleanView2" && !isInTransition(); }, 2));
    // Ads are counted from here so that whatever the hub asked for on the way in stays out of the
    // sum.
    const int ads = adCounter;
    // Houses are counted from 1 on screen and from 0 in the globals, so house 3 is selection 2 and
    // sets isOpenAquarium[2].
    EXPECT_EQ(Aquarium_Selection, 2);
    keepThirdAquariumNodes();
    ASSERT_TRUE(cleanTheThirdAquarium());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "UP2_Aquarium_F_Decoration"; }, 2.6));
    EXPECT_EQ(adCounter, ads + 2) << "the crack and the hand-over";
    EXPECT_EQ(Total_Coin, 84);
    EXPECT_TRUE(isOpenAquarium[2]);
}
