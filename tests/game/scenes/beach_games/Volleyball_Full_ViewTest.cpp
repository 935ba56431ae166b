// The volleyball court as a child plays it: its set-up, the rubbish into the bin, the tools strictly
// in turn from the sliding panel, the broom's dust, the sponge's drifting puddles, the drill's crack,
// the ball and its repair pushed with the finger still down, the end-of-level menu only after the
// repair has popped, and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/beach_games/VolleyballPlay.h"
#include "host/HostPort.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

class Volleyball_Full_ViewTest : public gptest::VolleyballTest {
protected:
    /// The court with its rubbish in the bin and the tool panel in.
    bool openWithTheToolsIn(Where where = Where::current()) {
        openCourt();
        if (!dropAllRubbish(where)) return false;
        return advanceUntil([&] { return panelIn(); }, 4, where);
    }
    [[nodiscard]] size_t interstitials() const {
        const std::vector<std::string> calls = host.calls();
        return static_cast<size_t>(
            std::count(calls.begin(), calls.end(), host::requestLine(host::AdCall::Show_InterstitialAD)));
    }
    [[nodiscard]] bool handHints() const { return Vollyball_View->hand()->getNumberOfRunningActions() > 0; }
};

TEST_F(Volleyball_Full_ViewTest, SetsUpItsPanelTheWideLayerAndTheBinAndLeavesTheSpeechFlagAlone) {
    isLevelClean = false;
    openCourt();
    EXPECT_FALSE(isLevelClean) << "the beach map clears it; the court leaves it";
    EXPECT_EQ(how_open, 2);
    ASSERT_NE(Vollyball_View_setting, nullptr);
    ASSERT_NE(Vollyball_View, nullptr);
    EXPECT_EQ(Vollyball_View_setting->getLocalZOrder(), 100);
    EXPECT_EQ(Vollyball_View->getLocalZOrder(), 10);
    EXPECT_EQ(Vollyball_View_setting->coinHolder()->getPosition(), Vec2(485, 719));
    EXPECT_EQ(Vollyball_View_setting->barBackground()->getPosition(), Vec2(630, 719));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(picture("Vollyball_back_bg_Crack.png")->getScaleX(), 1.2f);
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(-500 - 130, 0)) << "out of sight until the rubbish is in";

    harness->advance(0.25);
    EXPECT_EQ(bin()->getPosition(), Vec2(858 + 500, 135)) << "the bin waits 0.3 s";
    EXPECT_FALSE(handHints());
    ASSERT_TRUE(advanceUntil([&] { return bin()->getNumberOfRunningActions() == 0; }, 1));
    EXPECT_NEAR(harness->now(), 0.8, 0.05) << "in 0.5 s";
    EXPECT_EQ(bin()->getPosition(), Vec2(858, 135));
    harness->step();
    EXPECT_TRUE(handHints()) << "from the first piece to the bin";
    harness->advance(3.5);
    EXPECT_EQ(timesPlayed("StartingText31.mp3"), 1u);
}

// A piece follows the finger 50 above it and counts on the move that brings its corner square over
// the bin's drop area, before any lift; let go elsewhere it flies home in 0.2 s and cannot be
// taken on its way.
TEST_F(Volleyball_Full_ViewTest, RubbishCountsOnTheMoveOverTheBinAndGoesHomeOtherwise) {
    struct Case {
        const char* what;
        Vec2 finger;  // where the drag ends, in the layer's space
        bool counts;
    };
    const Case cases[] = {
        {"onto the bin's middle", {858, 135}, true},
        {"onto the bin's upper right", {930, 210}, true},
        {"left of the bin", {760, 135}, false},
        {"above the bin", {858, 320}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openCourt();
        harness->advance(0.9);
        const int coins = Total_Coin;
        const size_t mark = harness->soundMark();
        eng::Sprite* piece = rubbish(2);
        const Vec2 home = piece->getPosition();
        finger = harness->reach(piece).point;
        harness->touchDown(0, finger);
        EXPECT_EQ(piece->getFileName(), "VollyBall_View_Trash_without_shadow_2.png");
        moveTo(c.finger);
        const std::vector<std::string> sounds = harness->soundsSince(mark);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Dustbin.mp3"), c.counts ? 1 : 0)
            << "before the lift";
        EXPECT_EQ(Total_Coin, coins + (c.counts ? 3 : 0)) << "booked at once";
        if (c.counts) {
            lift();
            harness->advance(1.6);
            EXPECT_FLOAT_EQ(piece->getScale(), 0) << "shrunk in the bin";
            continue;
        }
        EXPECT_NEAR(piece->getPositionX(), c.finger.x, 1e-3) << "on the finger";
        EXPECT_NEAR(piece->getPositionY(), c.finger.y + 50, 1e-3) << "50 above it";
        lift();
        EXPECT_EQ(piece->getFileName(), "VollyBall_View_Trash_2.png");
        const size_t taps = timesPlayed("tap.mp3");
        harness->tap(screen(piece->getPosition()));  // on its way home
        EXPECT_EQ(timesPlayed("tap.mp3"), taps) << "not taken while flying home";
        harness->advance(0.2);
        EXPECT_EQ(piece->getPosition(), home);
        ASSERT_TRUE(tapNode(piece));
        EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1) << "home, it can be taken again";
    }
}

TEST_F(Volleyball_Full_ViewTest, TheEighthPieceSendsTheBinAwayAndBringsThePanelWithTheBroomsHint) {
    openCourt();
    ASSERT_TRUE(dropAllRubbish());
    EXPECT_EQ(Total_Coin, 24);
    const double last = harness->now();
    EXPECT_FALSE(panelIn());
    ASSERT_TRUE(advanceUntil([&] { return panelIn(); }, 3));
    EXPECT_NEAR(harness->now() - last, 1.7 + 0.5, 0.1) << "the panel waits 1.7 s and slides in 0.5 s";
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(-130, 0));
    EXPECT_EQ(bin()->getPosition(), Vec2(858 + 500, 135)) << "the bin has gone";
    EXPECT_TRUE(handHints());
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(tool(t)->getOpacity(), t == 1 ? 255 : 150) << t;
}

// A tool whose predecessor is not done, or any tool while the panel slides, does nothing.
TEST_F(Volleyball_Full_ViewTest, AToolIsTakenOnlyAfterTheOneBeforeItAndNeverWhileThePanelSlides) {
    openCourt();
    ASSERT_TRUE(dropAllRubbish());
    ASSERT_TRUE(advanceUntil([&] { return toolPanel()->getPositionX() > -140; }, 3));
    ASSERT_FALSE(panelIn()) << "still sliding";
    const size_t taps = timesPlayed("tap.mp3");
    harness->tap(harness->centreOf(tool(1)));
    EXPECT_EQ(timesPlayed("tap.mp3"), taps) << "the broom while the panel slides";
    ASSERT_TRUE(advanceUntil([&] { return panelIn(); }, 1));
    for (int t = 2; t <= 4; ++t) {
        ASSERT_TRUE(tapNode(tool(t)));
        EXPECT_EQ(timesPlayed("tap.mp3"), taps) << "tool " << t << " before the broom is done";
        EXPECT_EQ(toolPanel()->getPosition(), Vec2(-130, 0));
    }
    ASSERT_TRUE(takeTool(1));
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    EXPECT_EQ(tool(1)->getFileName(), "Vollyball_Panel_Use_Tool_1.png");
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(-630, 0)) << "the panel jumps out of sight";
    moveTo({600, 500});
    const Vec2 broom = toolPanel()->convertToWorldSpace(tool(1)->getPosition());
    EXPECT_NEAR(broom.x, finger.x, 0.01) << "the broom under the finger";
    EXPECT_NEAR(broom.y, finger.y, 0.01);
    lift();
    EXPECT_EQ(tool(1)->getFileName(), "Vollyball_Panel_Tool_1.png");
    EXPECT_EQ(tool(1)->getRotation(), 0);
    harness->advance(0.5);
    EXPECT_TRUE(panelIn()) << "back in 0.5 s";
    EXPECT_EQ(tool(1)->getPosition(), Vec2(89, 625)) << "home in 0.2 s";
    EXPECT_EQ(tool(1)->getOpacity(), 255) << "put down unfinished";
}

// Rows of the broom from the bottom up: a move counts at most one cell a column (of 20); the move
// that takes the count from below 180 to above it clears the whole dust at once, swept or not, pays
// once, and hands over to the sponge.
TEST_F(Volleyball_Full_ViewTest,
       TheBroomCountsAtMostACellAColumnAMoveAndThePassOverOneHundredAndEightyClearsIt) {
    ASSERT_TRUE(openWithTheToolsIn());
    ASSERT_TRUE(takeTool(1));
    const int coins = Total_Coin;
    const size_t nodes = harness->findAll([](eng::Node*) { return true; }).size();
    std::vector<int> counts;
    auto sweep = [&](Vec2 stamp) {
        const int was = dustCellsCounted();
        moveTo(stamp - gptest::kBroomReach);
        counts.push_back(dustCellsCounted() - was);
    };
    int was = 0;
    ASSERT_FALSE(sweepRows(4, [&] {
        counts.push_back(dustCellsCounted() - was);
        was = dustCellsCounted();
    }));
    EXPECT_EQ(dustCellsCounted(), 160) << "the eight bottom rows";
    // The top row from the left, up to a few cells short of 180.
    for (float x = 260; dustCellsCounted() < 174; x += 24) sweep({x, 350});
    // A long move leaves the probe near where the finger was; the next, short one puts it over
    // seven columns not swept yet.
    sweep({767, 350});
    const int before = dustCellsCounted();
    const float dustBefore = dustCanvas()->opaqueFraction();
    ASSERT_LT(before, 180);
    EXPECT_EQ(harness->findAll([](eng::Node*) { return true; }).size(), nodes)
        << "no stamp is kept, however long the scrub";
    sweep({768.5f, 350});
    const int after = dustCellsCounted();
    ASSERT_TRUE(broomDone());
    std::string seen;
    for (int c : counts) seen += std::to_string(c) + " ";
    EXPECT_LE(*std::max_element(counts.begin(), counts.end()), 20) << seen;
    EXPECT_GT(*std::max_element(counts.begin(), counts.end()), 1) << seen;
    EXPECT_GT(after, 180) << "jumped past it: " << seen;
    EXPECT_GT(dustBefore, 0.05f) << "dust was left where the broom never went";
    EXPECT_EQ(dustCanvas()->opaqueFraction(), 0) << "all of it went at once";
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(tool(1)->getOpacity(), 150);
    EXPECT_EQ(tool(2)->getOpacity(), 255);
    harness->advance(0.6);
    EXPECT_TRUE(panelIn()) << "the broom given back, the panel in";
    EXPECT_EQ(tool(1)->getPosition(), Vec2(89, 625));
    EXPECT_TRUE(handHints()) << "the sponge's hint";
    moveTo({500, 300});
    EXPECT_EQ(tool(1)->getPosition(), Vec2(89, 625)) << "the finger no longer holds the broom";
    lift();
    ASSERT_TRUE(tapNode(tool(1)));
    EXPECT_EQ(tool(1)->getFileName(), "Vollyball_Panel_Tool_1.png") << "a done broom is not taken again";
}

// Fifteen wipes clear a puddle (255 less 15 a wipe, gone at 30), one puddle a move; each wipe pushes
// it 3 away from the sponge on both axes, never beyond x 230 to 760 or below y 80 (the sponge stands
// above its puddle, so they only drift down); the sponge is done on the move after the last puddle.
TEST_F(Volleyball_Full_ViewTest,
       FifteenWipesClearAPuddleThatDriftsAwayWithinItsBoundsAndTheSpongeEndsAMoveLater) {
    ASSERT_TRUE(openWithTheToolsIn());
    ASSERT_TRUE(sweepTheDust());
    ASSERT_TRUE(takeTool(2));
    const int coins = Total_Coin;

    // Puddle 1 at (730, 242), the finger left of it and above: pushed right and down.
    for (int i = 0; i < 14; ++i) moveTo(puddle(1)->getPosition() - gptest::kSpongeReach + Vec2(-100, 0));
    EXPECT_EQ(puddle(1)->getOpacity(), 45);
    EXPECT_EQ(puddle(1)->getPosition(), Vec2(760, 242 - 14 * 3)) << "stopped at x 760";
    EXPECT_EQ(Total_Coin, coins);
    moveTo(puddle(1)->getPosition() - gptest::kSpongeReach + Vec2(-100, 0));
    EXPECT_EQ(puddle(1)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);

    // Puddle 3 at (232, 84), the finger right of it: pushed left and down, to the corner.
    gptest::VolleyballTest::wipePuddle(3, 2);
    EXPECT_EQ(puddle(3)->getPosition(), Vec2(230, 80));
    gptest::VolleyballTest::wipePuddle(3, 13);
    EXPECT_EQ(puddle(3)->getPosition(), Vec2(230, 80)) << "held in the corner";
    EXPECT_EQ(puddle(3)->getOpacity(), 0);

    wipePuddle(2, 15);
    wipePuddle(4, 15);
    EXPECT_EQ(Total_Coin, coins + 12);
    EXPECT_EQ(tool(3)->getOpacity(), 150) << "not yet: the sponge's end comes with the next move";
    EXPECT_EQ(tool(2)->getFileName(), "Vollyball_Panel_Use_Tool_2.png");
    moveTo({500, 600});
    EXPECT_EQ(tool(3)->getOpacity(), 255);
    EXPECT_EQ(tool(2)->getOpacity(), 150);
    EXPECT_EQ(tool(2)->getFileName(), "Vollyball_Panel_Tool_2.png") << "given back";
    EXPECT_EQ(Total_Coin, coins + 12) << "the sponge's end pays nothing more";
    lift();
}

// The wiping clips start at most once a window (the broom's 0.42 s, the sponge's 3.37 s); a lift
// stops the clip but keeps its window, so the sponge taken again at once stays quiet.
TEST_F(Volleyball_Full_ViewTest, AWipingClipStartsOnceAWindowAndALiftCutsItButKeepsTheWindow) {
    ASSERT_TRUE(openWithTheToolsIn());
    ASSERT_TRUE(takeTool(1));
    for (int i = 0; i < 10; ++i) moveTo(Vec2(300 + 2 * static_cast<float>(i), 200) - gptest::kBroomReach);
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 1u) << "ten moves within 0.42 s";
    EXPECT_TRUE(lastPlaying("Web_Clean.mp3"));
    lift();
    EXPECT_FALSE(lastPlaying("Web_Clean.mp3")) << "cut at the lift";
    ASSERT_TRUE(sweepTheDust());

    ASSERT_TRUE(takeTool(2));
    wipePuddle(1, 2);
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u);
    lift();
    EXPECT_FALSE(lastPlaying("WaterClean.mp3")) << "cut at the lift";
    ASSERT_TRUE(takeTool(2));  // 0.5 s later, when the panel is back
    wipePuddle(1, 2);
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u) << "the window of 3.37 s still runs";
    lift();
    harness->advance(3);
    ASSERT_TRUE(takeTool(2));
    wipePuddle(1, 1);
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 2u) << "a new window";
    lift();
}

// Either crack is enough: the drill settles on it and drills, and a second later the tiles repair
// is pushed, with the drill's burst and an interstitial request; once it has popped both cracks go,
// the court looks clean, and the ball is next.
TEST_F(Volleyball_Full_ViewTest, EitherCrackIsEnoughForTheDrillAndTheCourtGoesOnOnceTheTilesRepairHasPopped) {
    struct Case {
        int crack;
        Vec2 drillSettles;  // the drill's top, in the layer's space, once it has gone down
    };
    const Case cases[] = {{1, {1024 - 630, 618 - 20}}, {2, {1444 - 630, 710 - 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crack);
        ASSERT_TRUE(openWithTheToolsIn());
        ASSERT_TRUE(sweepTheDust());
        ASSERT_TRUE(wipeAllPuddles());
        const int coins = Total_Coin;
        const size_t ads = interstitials();
        ASSERT_TRUE(takeTool(3));
        moveTo(gptest::kVolleyballCracks[static_cast<size_t>(c.crack - 1)] - gptest::kDrillTipCentre +
               Vec2(0, 60));
        EXPECT_EQ(crack(c.crack)->getOpacity(), 255) << "the tip 60 above the crack";
        const size_t drills = timesPlayed("Drill small.mp3");
        moveTo(gptest::kVolleyballCracks[static_cast<size_t>(c.crack - 1)] - gptest::kDrillTipCentre);
        EXPECT_EQ(crack(c.crack)->getOpacity(), 254) << "drilled";
        EXPECT_EQ(timesPlayed("Drill small.mp3"), drills + 1);
        moveTo({500, 600});
        lift();
        harness->advance(1);
        const Vec2 drill =
            layer()->convertToNodeSpace(toolPanel()->convertToWorldSpace(tool(3)->getPosition()));
        EXPECT_NEAR(drill.x, c.drillSettles.x, 0.01) << "the finger let go of the drill at the crack";
        EXPECT_NEAR(drill.y, c.drillSettles.y, 0.01);
        EXPECT_EQ(timesPlayed("Drill small.mp3"), drills + 2) << "drilling";
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Tiles_Repair"; }, 2));
        EXPECT_EQ(interstitials(), ads + 1);
        EXPECT_EQ(Total_Coin, coins + 3);
        keepTilesNodes();
        ASSERT_TRUE(repairTheTiles());
        EXPECT_EQ(tool(4)->getOpacity(), 150) << "the court waits for the pop";
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Volleyball_Full_View"; }, 4));
        EXPECT_EQ(Total_Coin, coins + 3) << "the tiles repair gives no coins";
        harness->step();
        harness->step();
        EXPECT_EQ(tool(3)->getOpacity(), 150);
        EXPECT_EQ(tool(4)->getOpacity(), 255);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(crack(k)->getOpacity(), 0) << k;
            EXPECT_EQ(picture("VollyBall_Crack_Up_%d.png", k)->getOpacity(), 0) << k;
        }
        EXPECT_NE(picture("Vollyball_back_bg_clean.png"), nullptr);
        EXPECT_EQ(picture("Vollyball_back_bg_Crack.png"), nullptr);
        ASSERT_TRUE(advanceUntil([&] { return panelIn(); }, 1));
        EXPECT_EQ(tool(3)->getPosition(), Vec2(68, 388)) << "home";
        EXPECT_EQ(shownScene(), "Volleyball_Full_View");
    }
}

// The ball is not carried: touched, it goes flat in the middle and its repair is pushed while the
// finger is usually still down. That finger is lost with the covered court; lifted in the repair it
// leaves nothing in hand. Only once the repair has popped do the stars fall and the court's menu open.
TEST_F(Volleyball_Full_ViewTest,
       TheBallsRepairIsPushedWithTheFingerDownAndTheCourtsMenuOpensOnlyAfterItsPop) {
    ASSERT_TRUE(openWithTheToolsIn());
    ASSERT_TRUE(sweepTheDust());
    ASSERT_TRUE(wipeAllPuddles());
    ASSERT_TRUE(drillAndRepairTheTiles());
    ASSERT_TRUE(advanceUntil([&] { return tool(4)->getOpacity() == 255; }, 4));
    const int coins = Total_Coin;
    const size_t ads = interstitials();

    ASSERT_TRUE(takeTool(4));
    const double picked = harness->now();
    EXPECT_EQ(timesPlayed("ohono.mp3"), 1u);
    EXPECT_EQ(tool(4)->getFileName(), "VollyBall_View_ball_Anim_4.png");
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(-130, 0)) << "the panel stays";
    moveTo({300, 300});
    harness->step();
    EXPECT_NE(layer()->convertToNodeSpace(toolPanel()->convertToWorldSpace(tool(4)->getPosition())),
              Vec2(300, 300))
        << "the ball does not follow the finger";
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Volleyball_Popup"; }, 3));
    EXPECT_NEAR(harness->now() - picked, 0.5 + 0.8 + 1, 0.05);
    EXPECT_EQ(timesPlayed("Air out of ball.mp3"), 1u);
    EXPECT_EQ(interstitials(), ads + 1);
    EXPECT_EQ(Total_Coin, coins + 3) << "the push's burst";
    lift();  // in the repair, which never heard that finger

    keepPopupNodes();
    EXPECT_FALSE(Vollyball_View_setting->isFanOpen());
    ASSERT_TRUE(repairTheBall());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Volleyball_Full_View"; }, 4));
    EXPECT_EQ(Total_Coin, coins + 3 + 21) << "five stitches' bursts and two pumps'";
    EXPECT_FALSE(Vollyball_View_setting->isFanOpen()) << "not before the court's 0.2 s after the pop";
    const size_t cheers = timesPlayed("cheer sound.mp3");
    harness->advance(0.25);
    EXPECT_TRUE(Vollyball_View_setting->isFanOpen());
    EXPECT_EQ(tool(4)->getFileName(), "Vollyball_Panel_Tool_4.png");
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("cheer sound.mp3") > cheers; }, 0.5)) << "the stars";
    harness->advance(0.5);
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(-630, 0)) << "the panel leaves 0.5 s after";
    EXPECT_EQ(tool(4)->getPosition(), Vec2(80, 177)) << "the ball home";

    // Nothing is in hand: a drag across the court moves no tool.
    harness->drag(screen({300, 300}), screen({700, 400}), 10);
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(tool(t)->getFileName(), gptest::ScenePlayTest::numbered("Vollyball_Panel_Tool_%d.png", t))
            << t;
    EXPECT_EQ(tool(4)->getPosition(), Vec2(80, 177));
}

// The repair's own end-of-level menu opens 0.5 s before it pops; an exit popup opened from it then
// (the back key asks the panel for it) goes with the repair, and the court's own menu, opening
// after the pop, leads home.
TEST_F(Volleyball_Full_ViewTest,
       AnExitPopupOpenedInTheRepairsLastHalfSecondGoesWithItAndTheCourtsMenuLeadsHome) {
    WhichSubLevelCall = kAreaBeach;  // as the beach map leaves it
    ASSERT_TRUE(openWithTheToolsIn());
    ASSERT_TRUE(sweepTheDust());
    ASSERT_TRUE(wipeAllPuddles());
    ASSERT_TRUE(drillAndRepairTheTiles());
    ASSERT_TRUE(takeTool(4));
    lift();
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Volleyball_Popup"; }, 3));
    keepPopupNodes();
    ASSERT_TRUE(repairTheBall());
    ASSERT_TRUE(advanceUntil([&] { return Vollyball_setting->isFanOpen(); }, 3)) << "the repair's own menu";
    harness->advance(0.22);  // the gear's pulse as the menu opens holds the back key that long
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.3));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Volleyball_Full_View"; }, 0.5));
    EXPECT_FALSE(isExitPopupVisible) << "gone with the repair";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    ASSERT_TRUE(advanceUntil([&] { return Vollyball_View_setting->isFanOpen(); }, 0.5));
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

TEST_F(Volleyball_Full_ViewTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Volleyball_Full_View::createScene());
}

}  // namespace
