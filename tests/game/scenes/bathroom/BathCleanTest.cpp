// The bathroom room played as a child would: the rubbish into the bin, the five tools, then the
// hub's close-ups, wallpaper and freshener up to the end-of-level menu.
#include "scenes/bathroom/Bath_Clean.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

#include "core/GameState.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/bathroom/BathroomPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::kBathroomTools;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Coins, praise and bursts are counted from the sounds and nodes the room leaves behind, so most
// tests take a count first and compare the difference.
class BathCleanTest : public gptest::BathroomTest {
protected:
    /// The coin bursts of the panel standing at p.
    [[nodiscard]] std::vector<eng::ParticleSystem*> burstsAt(Vec2 p) const {
        std::vector<eng::ParticleSystem*> found;
        for (eng::Node* node : harness->findByClass("ParticleSystem")) {
            auto* system = static_cast<eng::ParticleSystem*>(node);
            // Both the file and the exact position have to match, because several bursts can exist
            // at once and only their place tells whose they are.
            if (system->getFileName() == "toolComplete.plist" && system->getPosition() == p)
                found.push_back(system);
        }
        return found;
    }
    // The total includes requests made before the tap under test, so callers keep the earlier
    // value and expect one more.
    [[nodiscard]] size_t adRequests() const { return host.countRequests(host::AdCall::Show_InterstitialAD); }
};

// --- the rubbish -----------------------------------------------------------------------------

struct DropCase {
    // Names the case in a failure message, since all cases run inside one test.
    const char* what;
    int piece;
    std::optional<Vec2> grab;  // where the finger goes down; the piece's centre when not given
    Vec2 finger;               // where the finger lets go; the piece hangs 50 above it
    bool counts;
    int stays = 0;  // a piece also under the finger that must not move
};

// Touching edges count. The bin's left edge is 946 - 75 = 871 and a piece reaches 30 to each side:
// dropped at x 841 its right edge is 871 and it counts, at 840 it is 870 and goes home. The
// finger's y of 44 plus the 50 the piece hangs above it gives 94, the bin's own height.
TEST_F(BathCleanTest, APieceCountsWhereverItsBoxMeetsTheBinsAndGoesHomeElsewhere) {
    // The bin stands at (946, 94), 150 x 180; a piece is 60 x 60. Pieces 3 and 5 overlap at (505, 148).
    const DropCase cases[] = {
        {"over the bin", 1, {}, {946, 44}, true},
        {"its edge on the bin's edge", 2, {}, {841, 44}, true},
        {"a pixel short of the bin", 3, {}, {840, 44}, false},
        {"elsewhere", 4, {}, {300, 550}, false},
        {"two under the finger: the lower number", 3, Vec2{505, 148}, {946, 44}, true, 5},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameStateForTests();
        // With this flag set the room skips its spoken intro, so the cases start on the rubbish
        // directly.
        isLevelClean = true;
        openRoom();
        const Vec2 home = rubbish(c.piece)->getPosition();
        const Vec2 othersHome = c.stays ? rubbish(c.stays)->getPosition() : Vec2();
        const size_t burstSounds = bursts();
        // A given point is dragged raw, because aiming at the piece would pick its centre and miss
        // the spot where 3 and 5 overlap. There the lower number has to win, and piece 5 must not
        // move.
        if (c.grab) {
            harness->drag(*c.grab, c.finger, 10);
        } else {
            ASSERT_TRUE(dragNode(rubbish(c.piece), c.finger));
        }
        if (c.stays) {
            EXPECT_EQ(rubbish(c.stays)->getPosition(), othersHome);
        }
        // A miss leaves the counter at 11 and pays nothing. The piece is home 0.2 seconds later
        // and can be picked again a moment after that, so a failed drop never costs the child a
        // piece.
        if (!c.counts) {
            EXPECT_NE(harness->findByLabel("11"), nullptr);
            EXPECT_EQ(Total_Coin, 0);
            harness->advance(0.2);
            EXPECT_EQ(rubbish(c.piece)->getPosition(), home);
            harness->advance(0.1);
            ASSERT_TRUE(dragNode(rubbish(c.piece), bin())) << "picked again";
            EXPECT_NE(harness->findByLabel("10"), nullptr);
            continue;
        }
        EXPECT_NE(harness->findByLabel("10"), nullptr);
        // The drop itself lowers the counter, pays 3 coins and stores them, so leaving the room
        // straight away loses nothing. The burst and its sound come later.
        EXPECT_EQ(rubbish(c.piece)->getOpacity(), 250);
        EXPECT_EQ(Total_Coin, 3) << "booked at once";
        EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 3);
        ASSERT_EQ(burstsAt({939, 170}).size(), 1u);
        eng::ParticleSystem* burst = burstsAt({939, 170}).front();
        // One frame short of 0.4 seconds the burst is still waiting; the next frame starts it
        // together with its sound. Checking both sides of that frame pins the delay.
        harness->advance(0.4 - 1.0 / 60);
        EXPECT_FALSE(burst->isActive());
        EXPECT_EQ(bursts(), burstSounds);
        harness->step();
        EXPECT_TRUE(burst->isActive());
        EXPECT_EQ(bursts(), burstSounds + 1);
        EXPECT_EQ(praiseCount(), 0u) << "the bathroom's bin gives no praise";
    }
}

TEST_F(BathCleanTest, ABinnedPieceIsNeverTakenAgain) {
    openRoom();
    ASSERT_TRUE(dragNode(rubbish(1), bin()));
    harness->advance(0.5);
    const Vec2 inBin = rubbish(1)->getPosition();
    const size_t taps = timesPlayed("tap button.mp3");
    // The drag is sent to the piece's place on the screen, since a piece in the bin is not
    // expected to answer. No tap sound, no movement and an unchanged counter together show that it
    // was ignored.
    harness->drag(harness->centreOf(rubbish(1)), {300, 550}, 5);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_EQ(rubbish(1)->getPosition(), inBin);
    EXPECT_NE(harness->findByLabel("10"), nullptr);
}

TEST_F(BathCleanTest, TheArrowPointsAtTheBinOnlyWhileTheFirstPieceIsCarriedBeforeAnyDrop) {
    openRoom();
    eng::Sprite* arrow = hnd_Bath[0]->arrow();
    EXPECT_EQ(arrow->getOpacity(), 0);
    // The finger goes down and stays, because the arrow shows only while a piece is carried; a
    // complete drag would pass that state by.
    harness->touchDown(0, harness->centreOf(rubbish(1)));
    harness->advance(0.2);
    EXPECT_EQ(arrow->getPositionX(), 978);
    EXPECT_GE(arrow->getPositionY(), 187);
    EXPECT_GT(arrow->getOpacity(), 0);
    // The piece hangs 50 above the finger, so aiming 50 below the bin's centre puts the piece
    // right on it.
    harness->touchMove(0, harness->centreOf(bin()) - Vec2(0, 50));
    harness->touchUp(0, harness->centreOf(bin()) - Vec2(0, 50));
    ASSERT_NE(harness->findByLabel("10"), nullptr);
    EXPECT_EQ(arrow->getOpacity(), 0) << "hidden at the lift";
    harness->advance(0.3);
    // A second piece is carried in the same way to show that one successful drop ends the arrow's
    // help for good.
    harness->touchDown(0, harness->centreOf(rubbish(2)));
    harness->advance(0.2);
    EXPECT_EQ(arrow->getOpacity(), 0) << "not after the first drop";
    harness->touchUp(0, {300, 550});
}

TEST_F(BathCleanTest, AfterTheEleventhPieceTheBinLeavesAndTheButtonsComeOneByOne) {
    openRoom();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Each piece is waited for, because it may not take a touch at once after the drop before
        // it.
        ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(rubbish(n))); }, 1));
        ASSERT_TRUE(dragNode(rubbish(n), bin()));
        EXPECT_NE(harness->findByLabel(std::to_string(11 - n)), nullptr);
    }
    harness->advance(0.3);
    ASSERT_TRUE(dragNode(rubbish(11), bin()));
    // Everything that follows is timed from this drop, the one that brings the counter to zero.
    const double dropped = harness->now();
    EXPECT_NE(harness->findByLabel("0"), nullptr);
    size_t entries = timesPlayed("entry_Sound.mp3");  // the bin's own, at the start
    for (int tool = 1; tool <= 5; ++tool) {
        ASSERT_TRUE(advanceUntil([&] { return timesPlayed("entry_Sound.mp3") == entries + 1; }, 1.5));
        ++entries;
        // The buttons enter at 1.2, 1.4, 1.6, 1.8 and 2.0 seconds after the last drop. The entry
        // sound is the mark for each, with one frame of tolerance.
        EXPECT_NEAR(harness->now() - dropped, 1.0 + 0.2 * tool, 1.0 / 60 + 1e-6) << "tool " << tool;
        // The bin is gone at 1.5 seconds, between the second button at 1.4 and the third at 1.6,
        // so this is the only turn of the loop in which it can be checked on time.
        if (tool == 2) {
            harness->advance(1.5 - (harness->now() - dropped) + 1e-6);
            EXPECT_EQ(bin()->getPosition(), Vec2(1500, 94)) << "gone at 1.5 s";
        }
    }
    ASSERT_TRUE(waitUntilReady(button(5)));
    for (int tool = 1; tool <= 5; ++tool) EXPECT_TRUE(harness->reach(button(tool))) << tool;
    // Eleven pieces at 3 coins each.
    EXPECT_EQ(Total_Coin, 33);
}

// --- the tools -------------------------------------------------------------------------------

class BathToolTest : public gptest::BathroomTest, public ::testing::WithParamInterface<int> {};

TEST_P(BathToolTest, ADirtGoesOnItsFortyNinthMoveAndOnlyItsOwnToolRubsIt) {
    const int t = GetParam();
    // Picks the next tool, with 5 going round to 1, so every tool is tried on a family that is not
    // its own.
    const int other = t % 5 + 1;
    openRoom();
    ASSERT_TRUE(binAllRubbish());
    // This tool over another family's dirt: nothing.
    ASSERT_TRUE(rubWith(button(t), aimAt(dirt(other, 1)) - tool(t).tip, 49));
    // All of the other family's dirts are checked, not just the one under the tip, so a tool
    // rubbing the wrong family anywhere would show.
    for (int n = 1; n <= tool(other).dirts; ++n) EXPECT_EQ(dirt(other, n)->getOpacity(), 255) << n;
    ASSERT_TRUE(waitUntilReady(button(t)));

    const int coins = Total_Coin;
    const size_t praise = praiseCount(), burstSounds = bursts();
    // Each move takes 5 from the opacity: 255 - 48 x 5 = 15. The last argument keeps the finger
    // down, so the 49th move belongs to the same rub. That move takes the dirt to 0, not to 10,
    // and pays at the same moment.
    ASSERT_TRUE(rubWith(button(t), fingerFor(t, 1), 48, false));
    EXPECT_EQ(dirt(t, 1)->getOpacity(), 15);
    EXPECT_EQ(Total_Coin, coins);
    if (const char* loop = tool(t).loop) {
        EXPECT_TRUE(harness->isEffectPlaying(loop));
    }
    moreMoves(fingerFor(t, 1), 1);
    EXPECT_EQ(dirt(t, 1)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(praiseCount(), praise + 1);
    EXPECT_EQ(bursts(), burstSounds + 1) << "the dirt's burst starts at once";
    // The tip stays over the spot where the dirt was. A dirt at 0 has to be left out of the
    // rubbing, or each further move could pay again.
    moreMoves(fingerFor(t, 1), 10);
    EXPECT_EQ(Total_Coin, coins + 3) << "a vanished dirt is not counted again";

    // Let go unfinished: the icon comes back, the cleared dirt stays cleared.
    harness->touchUp(0, fingerFor(t, 1));
    // Letting go has to silence the tool's loop, and the icon stays hidden until the tool is back
    // in the column.
    EXPECT_TRUE(harness->effectsPlaying().empty());
    EXPECT_EQ(icon(t)->getOpacity(), 0);
    ASSERT_TRUE(waitUntilReady(button(t)));
    EXPECT_EQ(icon(t)->getOpacity(), 255);
    EXPECT_EQ(dirt(t, 1)->getOpacity(), 0);

    // Finished: button and icon at 180, and they take nothing.
    ASSERT_TRUE(finishTool(t));
    harness->advance(0.6);
    EXPECT_EQ(button(t)->getOpacity(), 180);
    EXPECT_EQ(icon(t)->getOpacity(), 180);
    const size_t taps = timesPlayed("tap button.mp3");
    // The finished button is tapped at its place on the screen. If it were still taken, the tap
    // would sound and the column would slide out, so the other button's x is checked as well.
    harness->tap(harness->centreOf(button(t)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_EQ(button(other)->getPositionX(), 960) << "the column did not slide out";
}

// Runs the whole sequence once for each of the five tools.
INSTANTIATE_TEST_SUITE_P(Tools, BathToolTest, ::testing::Values(1, 2, 3, 4, 5));

struct PairCase {
    const char* what;
    int tool, first, second;
};

// A move lowers every dirt of the family that the tip touches, not just the first one found, so
// both end at 255 - 5 = 250 after a single move.
TEST_F(BathCleanTest, OneMoveRubsEveryDirtOfTheFamilyUnderTheTip) {
    const PairCase cases[] = {
        {"green grime 2 and 6, side by side", 1, 2, 6},
        {"floor dirt 4 and 5, one above the other", 4, 4, 5},
        {"puddles 1 and 3", 5, 1, 3},
    };
    openRoom();
    ASSERT_TRUE(binAllRubbish());
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(waitUntilReady(button(c.tool)));
        // The middle of what lies between the two: of their overlap on an axis where they
        // overlap, else of the gap. Floor dirts 4 and 5 lie 61 apart, and the tip is 61.2 tall.
        const eng::Rect a = dirt(c.tool, c.first)->getBoundingBox();
        const eng::Rect b = dirt(c.tool, c.second)->getBoundingBox();
        // The same formula serves both cases. Spans 10 to 70 and 50 to 110 overlap from 50 to 70
        // and give 60; spans 10 to 40 and 60 to 90 leave a gap and give 50. For floor dirts 4 and
        // 5 the tip is only 0.2 taller than the gap, so a small change in their place or in the
        // tip breaks this case.
        const Vec2 between{(std::max(a.getMinX(), b.getMinX()) + std::min(a.getMaxX(), b.getMaxX())) / 2,
                           (std::max(a.getMinY(), b.getMinY()) + std::min(a.getMaxY(), b.getMaxY())) / 2};
        // The finger is placed so that the tool's tip, not the finger, lands on the middle.
        ASSERT_TRUE(rubWith(button(c.tool), between - tool(c.tool).tip, 1));
        EXPECT_EQ(dirt(c.tool, c.first)->getOpacity(), 250);
        EXPECT_EQ(dirt(c.tool, c.second)->getOpacity(), 250);
    }
}

// The sound depends on moving, not on dirt, so the dry floor is enough. The first move opens the
// window and the 204th comes 203 frames later, at 3.38 seconds, still inside it; the next one, at
// 3.40, is past the close and plays again.
TEST_F(BathCleanTest, TheWaterCleanerSoundsAtMostOncePerWindowAndStopsWhenPutDown) {
    openRoom();
    ASSERT_TRUE(binAllRubbish());
    ASSERT_TRUE(rubWith(button(5), {500, 500}, 204, false));  // 3.38 s of moving over dry floor
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u);
    moreMoves({500, 500}, 1);  // the window closed at 3.39 s
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 2u);
    harness->touchUp(0, {500, 500});
    EXPECT_FALSE(harness->isEffectPlaying("WaterClean.mp3"));
    // The second grab starts well within the window just opened, so a third sound can only come
    // from the lift.
    ASSERT_TRUE(waitUntilReady(button(5)));
    ASSERT_TRUE(rubWith(button(5), {500, 500}, 1, false));
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 3u) << "lifting the finger re-arms it";
    harness->touchUp(0, {500, 500});
}

TEST_F(BathCleanTest, TheFifthFamilyUnlocksTheWashbasinAndTheColumnLeavesForGood) {
    openRoom();
    ASSERT_TRUE(binAllRubbish());
    // Four finished families are not enough, whichever they are; the washbasin's tag must still
    // differ from 22.
    for (int t = 1; t <= 4; ++t) ASSERT_TRUE(finishTool(t));
    harness->advance(0.6);
    EXPECT_NE(washbasin()->getTag(), 22);
    ASSERT_TRUE(finishTool(5));
    // The tag changes together with the last dirt, before the column has moved, so the washbasin
    // can be recognised as open at once.
    EXPECT_EQ(washbasin()->getTag(), 22);
    harness->advance(0.6);
    EXPECT_LT(washbasin()->getScale(), 1) << "pulsing";
    EXPECT_EQ(button(1)->getPositionX(), 960) << "the column came back";
    // This makes 1.8 seconds since the last dirt. The column first returns to 960 as after any
    // tool and then leaves for 1500, where the buttons are out of play.
    harness->advance(1.2);
    EXPECT_EQ(button(1)->getPositionX(), 1500) << "and left at 1.5 s";
}

// --- the hub ---------------------------------------------------------------------------------

TEST_F(BathCleanTest, TheToiletAndTheBathtubWaitTheirTurnAndTheWashbasinOpensItsCloseUp) {
    openRoom();
    ASSERT_TRUE(cleanTheRoom());
    harness->advance(0.6);
    const size_t ads = adRequests();
    // Both are tapped by their place on the screen, as neither is open yet. Only the room's own
    // entry may be in the scene changes, and no interstitial may be asked for.
    for (eng::Sprite* object : {toilet(), bathtub()}) harness->tap(harness->centreOf(object));
    harness->step();
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    EXPECT_EQ(adRequests(), ads);

    // The pointer is taken first because a search by name or picture would look in the close-up
    // once that is on top.
    eng::Sprite* basin = washbasin();  // the room's, while the close-up covers it
    ASSERT_TRUE(tapNode(basin));
    EXPECT_EQ(adRequests(), ads + 1);
    ASSERT_EQ(harness->sceneChanges().size(), 2u);
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Push);
    EXPECT_EQ(harness->sceneChanges().back().name, "GendiZoomView");
    // The tag moves from 22, open, to 23 at the tap. The toilet and the bathtub follow the same
    // pattern with 33 to 34 and 44 to 45.
    EXPECT_EQ(basin->getTag(), 23);
    EXPECT_EQ(basin->getOpacity(), 254);
}

TEST_F(BathCleanTest, TheToiletUnlocksOnTheFirstFrameAfterTheWashbasinPopsAndOpensItsCloseUp) {
    ASSERT_TRUE(openTheHub());
    eng::Sprite* theToilet = toilet();  // the room's, while the close-up covers it
    ASSERT_TRUE(tapNode(washbasin()));
    ASSERT_TRUE(cleanTheWashbasin());
    // The flag is raised while the close-up is still showing. The room reads it only when it runs
    // again, so the toilet stays locked through the flag and the pop and opens on the room's next
    // frame.
    ASSERT_TRUE(advanceUntil([&] { return isGendiZoomViewDone; }, 5));
    EXPECT_NE(theToilet->getTag(), 33);
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 3));
    EXPECT_NE(theToilet->getTag(), 33) << "not before the room runs again";
    harness->step();
    EXPECT_EQ(toilet()->getTag(), 33);
    EXPECT_EQ(washbasin()->getNumberOfRunningActions(), 0u) << "the washbasin stopped pulsing";

    harness->advance(0.5);
    const size_t ads = adRequests();
    ASSERT_TRUE(tapNode(toilet()));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Push);
    EXPECT_EQ(harness->sceneChanges().back().name, "ToilateView_New");
    EXPECT_EQ(adRequests(), ads + 1);
    // The room's toilet was fetched before the first close-up and the same node is checked here,
    // so the room was kept and not built again.
    EXPECT_EQ(theToilet->getTag(), 34);
    EXPECT_EQ(theToilet->getOpacity(), 254);
}

TEST_F(BathCleanTest, WithTheToiletsFlagSetTheToiletStaysShutAndTheBathtubUnlocks) {
    // Setting the flags by hand stands in for playing the close-ups; the room looks at them on
    // every frame and not only when it opens.
    isGendiZoomViewDone = true;
    openRoom();
    ASSERT_TRUE(advanceUntil([&] { return toilet()->getTag() == 33; }, 0.1));
    isToilateZoomViewDone = true;
    // The flag alone changes nothing until a frame passes, which is what the step below provides.
    EXPECT_NE(bathtub()->getTag(), 44);
    harness->step();
    EXPECT_EQ(bathtub()->getTag(), 44);
    const size_t ads = adRequests();
    // The toilet still carries its open tag, so the tag is not the only condition: the finished
    // flag has to refuse the tap too.
    ASSERT_TRUE(tapNode(toilet()));
    EXPECT_EQ(harness->sceneChanges().size(), 1u) << "even at tag 33, the toilet opens nothing";
    eng::Sprite* tub = bathtub();
    ASSERT_TRUE(tapNode(tub));
    EXPECT_EQ(harness->sceneChanges().back().name, "BathTubZoomView");
    EXPECT_EQ(adRequests(), ads + 1);
    EXPECT_EQ(tub->getTag(), 45);
}

TEST_F(BathCleanTest, TheWallpaperButtonsComeDownAfterTheThreeCloseUpsAndGoRound) {
    openTheHubAfterTheCloseUps();
    ASSERT_TRUE(waitUntilReady(nextButton()));
    EXPECT_EQ(nextButton()->getPosition(), Vec2(938, 725));
    EXPECT_EQ(previousButton()->getPosition(), Vec2(860, 725));
    EXPECT_EQ(wallpaper(), 1);
    // Before the first wallpaper change the freshener waits to the right of x 1024, out of the
    // child's reach.
    EXPECT_GT(freshener()->getPositionX(), 1024);
    // Next goes 2, 3, 4 and back to 1, and previous from 1 goes to 4, so there is no end at which
    // a button stops.
    for (int expected : {2, 3, 4, 1}) {
        ASSERT_TRUE(tapNode(nextButton()));
        EXPECT_EQ(wallpaper(), expected);
        // The first change brings the freshener in; no later one moves it.
        EXPECT_EQ(freshener()->getNumberOfRunningActions(), expected == 2 ? 1u : 0u);
        // The second lets the freshener's slide finish, so an action counted on a later change
        // could only be a new one.
        harness->advance(1);
    }
    EXPECT_EQ(freshener()->getPosition(), Vec2(952, 396));
    ASSERT_TRUE(tapNode(previousButton()));
    EXPECT_EQ(wallpaper(), 4);
    // Four taps on next and one on previous.
    EXPECT_EQ(timesPlayed("tap button.mp3"), 5u);
}

TEST_F(BathCleanTest, ThePreviousButtonAlsoBringsTheFreshenerOnTheFirstChange) {
    openTheHubAfterTheCloseUps();
    ASSERT_TRUE(waitUntilReady(previousButton()));
    // Starting backwards goes from wallpaper 1 straight to 4. The freshener must come for any
    // first change, whichever button made it.
    ASSERT_TRUE(tapNode(previousButton()));
    EXPECT_EQ(wallpaper(), 4);
    harness->advance(1);
    EXPECT_EQ(freshener()->getPosition(), Vec2(952, 396));
}

// The moves add up over grabs: 50 + 50 + 39 = 139, and one more makes 140. Putting the freshener
// down sends it home and stops its sound but keeps the count.
TEST_F(BathCleanTest, HundredAndFortySprayMovesOverThreeGrabsEndTheLevel) {
    openTheHubAfterTheCloseUps();
    ASSERT_TRUE(waitUntilReady(nextButton()));
    ASSERT_TRUE(tapNode(nextButton()));
    ASSERT_TRUE(waitUntilReady(freshener()));
    const Vec2 spot{500, 400};
    for (int grab = 0; grab < 2; ++grab) {
        ASSERT_TRUE(rubWith(freshener(), spot, 50));
        EXPECT_EQ(freshener()->getPosition(), Vec2(952, 396)) << "put back at the lift";
        EXPECT_FALSE(harness->isEffectPlaying("Spray.mp3"));
    }
    // The finger stays down after the 139th move, so the level has to end in the middle of a grab
    // and not at a lift.
    ASSERT_TRUE(rubWith(freshener(), spot, 39, false));
    EXPECT_EQ(freshener()->getPosition().x, spot.x + 0.5f);
    EXPECT_FALSE(isLevel_Done[kRoomBath_Clean]);
    const double sprayed = harness->now();
    moreMoves(spot, 1);  // the 140th, the finger still down
    EXPECT_GT(freshener()->getPositionX(), 1024) << "gone";
    EXPECT_FALSE(harness->isEffectPlaying("Spray.mp3"));
    moreMoves(spot, 5);
    EXPECT_GT(freshener()->getPositionX(), 1024) << "later moves do nothing";
    // Lifting normally puts the freshener back at (952, 396). After the last move it must not, or
    // it would return to a finished room.
    harness->touchUp(0, spot);
    EXPECT_GT(freshener()->getPositionX(), 1024);

    // The menu is still closed right after the last move; the level's flag, its stored copy and
    // the open menu come together 1.5 seconds later.
    EXPECT_FALSE(stn_Bath->isFanOpen());
    ASSERT_TRUE(advanceUntil([] { return isLevel_Done[kRoomBath_Clean]; }, 2));
    EXPECT_NEAR(harness->now() - sprayed, 1.5, 1e-6);
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone2"));
    EXPECT_TRUE(stn_Bath->isFanOpen()) << "the end-of-level menu";
    harness->advance(0.2);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the stars";

    // The wallpaper buttons keep working.
    ASSERT_TRUE(tapNode(nextButton()));
    EXPECT_EQ(wallpaper(), 3);
}

TEST_F(BathCleanTest, TheSprayPlaysAtMostOncePerWindowAndStopsWhenTheFingerLifts) {
    openTheHubAfterTheCloseUps();
    ASSERT_TRUE(waitUntilReady(nextButton()));
    ASSERT_TRUE(tapNode(nextButton()));
    ASSERT_TRUE(waitUntilReady(freshener()));
    ASSERT_TRUE(rubWith(freshener(), {500, 400}, 10));
    EXPECT_EQ(timesPlayed("Spray.mp3"), 1u);
    EXPECT_FALSE(harness->isEffectPlaying("Spray.mp3")) << "stopped at the lift";
    EXPECT_FALSE(freshener()->getChildren().front()->isVisible()) << "the spray's animation too";

    // At one move a frame the 72nd comes 71 frames after the first, about 1.18 seconds, and plays
    // nothing new. The 73rd, at 1.2 seconds, opens the next window.
    ASSERT_TRUE(rubWith(freshener(), {500, 400}, 72, false));  // the lift re-armed it; 1.2 s
    EXPECT_EQ(timesPlayed("Spray.mp3"), 2u);
    EXPECT_TRUE(freshener()->getChildren().front()->isVisible());
    moreMoves({500, 400}, 1);
    EXPECT_EQ(timesPlayed("Spray.mp3"), 3u);
}

TEST_F(BathCleanTest, TheFreshenerTakenWhileItSlidesInStaysInTheFinger) {
    openTheHubAfterTheCloseUps();
    ASSERT_TRUE(waitUntilReady(nextButton()));
    ASSERT_TRUE(tapNode(nextButton()));
    // Reachable is not the same as arrived: the freshener can be touched while its slide is still
    // running, and that is the moment this test needs.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(freshener())); }, 1));
    const Vec2 finger = harness->reach(freshener()).point;
    harness->touchDown(0, finger);
    // Half a second of holding still gives a slide that was not stopped time to pull the freshener
    // out of the finger. On release it goes to its resting place, though it had never reached it.
    harness->advance(0.5);
    EXPECT_EQ(freshener()->getPosition(), finger);
    harness->touchUp(0, finger);
    EXPECT_EQ(freshener()->getPosition(), Vec2(952, 396));
}

TEST_F(BathCleanTest, TouchesReachTheRoomOneSecondAfterItOpens) {
    // The scene is run directly, so that time is counted from its first moment and no helper's
    // waiting is mixed in.
    harness->run(Bath_Clean::createScene());
    harness->advance(1.0 - 1.0 / 60);
    harness->tap(harness->centreOf(rubbish(1)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u);
    // This frame completes the first second, and the same piece that stayed silent a frame earlier
    // now answers.
    harness->step();
    ASSERT_TRUE(tapNode(rubbish(1)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u);
}

TEST_F(BathCleanTest, TheSpeechIntroPlaysUnlessACloseUpHasRunSinceTheStart) {
    isLevelClean = false;
    harness->run(Bath_Clean::createScene());
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("StartingText3.mp3") == 1; }, 4));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);

    // The room is run again on the same harness, so the sound's count of 1 carries over and must
    // not grow. Four seconds is the same wait that was long enough for the intro to be heard the
    // first time.
    isLevelClean = true;
    harness->run(Bath_Clean::createScene());
    harness->advance(4);
    EXPECT_EQ(timesPlayed("StartingText3.mp3"), 1u);
}

}  // namespace
