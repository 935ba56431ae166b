// The study room's hub played as a child would: the rubbish into the bin, the paged tools, the
// globe, frame and table in turn, the end seen by the poll, and a second visit of the same run.
#include "scenes/study/STD_UPDATE_MainView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/GameState.h"
#include "game/scenes/study/StudyPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::kStudyTools;

// Plays the hub through a harness that feeds touches and advances time, then reads the result from
// sprite positions, opacities, coin totals and clip counts. The stages build on one another: the
// waste has to be binned before the tool panel comes in, the five tool families cleaned before the
// globe lights, and globe, frame and table are then opened in turn. Opacity doubles as state: 255
// marks a piece or item that can be used, 254 one that is locked, used or already binned. The
// level's end depends on the cleaning and on three shared flags, which the tests set by hand
// because no sub-game is solved here.
constexpr Vec2 kBinIn{888, 80};
// A binned piece ends its flight here, 8 units left of the bin's resting position.
constexpr Vec2 kLanding{880, 80};

class STD_UPDATE_MainViewTest : public gptest::StudyTest {
protected:
    // Tools count from 1 while the table counts from 0, so tool 0 would index before its start.
    [[nodiscard]] eng::Sprite* dirt(int tool, int n) const { return picture(kStudyTools[tool - 1].dirt, n); }
    // The result is already in screen space, so it goes to the harness without another screen()
    // call.
    [[nodiscard]] Vec2 fingerOn(int tool, int n) const {
        return fingerOver(kStudyTools, tool, dirt(tool, n));
    }
    // A running total that is not cleared between taps, which is why the expected value climbs
    // from 1 to 4 in the item test.
    [[nodiscard]] size_t interstitials() const {
        return host.countRequests(host::AdCall::Show_InterstitialAD);
    }
    // False means the binning failed, so callers wrap it in ASSERT_TRUE. The place is handed on
    // because a default argument left out here would be made anew on this line instead of the
    // test's.
    bool openToTheTools(Where where = Where::current()) {
        openHub();
        return binAllWaste(where);
    }
    /// The hub open, clean, with its globe lit.
    bool openClean(Where where = Where::current()) { return openToTheTools(where) && cleanTheStudy(where); }
};

// --- set-up ----------------------------------------------------------------------------------

TEST_F(STD_UPDATE_MainViewTest, SetUpSqueezesTheRoomLocksItsItemsAndAsksForOneInterstitial) {
    // The first and third globals start at values that set-up has to overwrite, while how_open
    // starts at the value it has to leave alone; otherwise a set-up that did nothing could pass.
    i5Width = 0;  // as the house menu leaves it
    how_open = 1;
    ScaleXY = 1;
    openHub();
    EXPECT_EQ(i5Width, 130);
    EXPECT_FLOAT_EQ(ScaleXY, 0.85f);
    EXPECT_TRUE(isIphon5);
    EXPECT_EQ(how_open, 1) << "the layout the house menu chose";
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_EQ(interstitials(), 1u);
    ASSERT_NE(STD_Main_Setting, nullptr);
    ASSERT_NE(STD_Main_Indication, nullptr);
    EXPECT_EQ(STD_Main_Setting->coinHolder()->getPosition(), Vec2(485, 719));
    EXPECT_EQ(STD_Main_Setting->barBackground()->getPosition(), Vec2(630, 719));
    // One step below full opacity cannot be seen by eye, but lets a locked item be told from a lit
    // one.
    for (eng::Sprite* item : {globe(), frame(), computer(), table()}) EXPECT_EQ(item->getOpacity(), 254);
    EXPECT_FLOAT_EQ(waste(7)->getScale(), 0.8f);
    EXPECT_EQ(counter()->getString(), "7");
    // The tool panel waits 500 units to the right; at (0, 0) it is in.
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(500, 0));
    // Page one holds tools 1 to 3, so the thumbs of 4 and 5 start hidden.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(thumbs[static_cast<size_t>(n - 1)]->isVisible(), n <= 3) << n;
    harness->advance(1.5);
    EXPECT_EQ(bin()->getPosition(), kBinIn) << "in after 1 s and a 0.5 s slide";

    // Putting another scene in the hub's place must clear both global pointers, or later code
    // could reach services of a scene that is gone. The step lets the switch take effect.
    harness->run(eng::Scene::create());
    harness->step();
    EXPECT_EQ(STD_Main_Setting, nullptr);
    EXPECT_EQ(STD_Main_Indication, nullptr);
}

// --- the bin ---------------------------------------------------------------------------------

struct BinCase {
    // Shown in the trace, so a failure tells which row it came from.
    const char* what;
    bool firstBinned;            // waste 1 binned first; the drag then starts where it landed
    std::optional<Vec2> centre;  // where waste 1's centre is taken (the room's space); over the bin if not
    // True when the drag must pay 3 coins, mark the piece 254 and bring the counter from 7 to 6.
    bool counts;
};

// Waste 1 is dragged once per row, with the state reset and the hub reopened so that an earlier
// row's binned piece cannot affect the next.
TEST_F(STD_UPDATE_MainViewTest, WasteCountsWhenItsCornerSquareMeetsTheSquareInsideTheBinsRim) {
    const BinCase cases[] = {
        {"squares meet", false, {}, true},
        // On the bin's lower half: the boxes overlap, the squares do not.
        {"boxes overlap, squares apart", false, Vec2(888, 40), false},
        {"a binned piece is not taken again", true, {}, false},
    };
    for (const BinCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameStateForTests();
        isLevelClean = true;
        openHub();
        // The bin rests after 1.5 s; aiming earlier would use a target that is still sliding.
        harness->advance(1.6);
        Vec2 from = screen(waste(1)->getPosition());
        if (c.firstBinned) {
            ASSERT_TRUE(binWaste(1));
            // Gives the flight time to end, so that the second drag really starts on the piece at
            // its landing point.
            harness->advance(0.5);
            from = screen(kLanding);
        }
        // Taken after the optional first binning, which has already paid its coins and played its
        // tap.
        const int coins = Total_Coin;
        const size_t taps = timesPlayed("tap button.mp3");
        const Vec2 home = waste(1)->getPosition();
        const Vec2 to = c.centre ? *c.centre : overTheBin(1);
        harness->touchDown(0, from);
        harness->step();
        // Ten moves, one per frame, each covering a tenth of the way, so the hit is found during
        // the drag and not by one jump.
        for (int i = 1; i <= 10; ++i) {
            harness->touchMove(0, from + (screen(to) - from) * (static_cast<float>(i) / 10));
            harness->step();
        }
        // Counted during the drag, before the lift, and paid at once.
        EXPECT_EQ(Total_Coin - coins, c.counts ? 3 : 0);
        // The tap clip belongs to taking a piece, not to binning it: a miss still plays it once, a
        // piece already binned not at all.
        EXPECT_EQ(timesPlayed("tap button.mp3") - taps, c.firstBinned ? 0u : 1u);
        harness->touchUp(0, screen(to));
        // The already binned piece is left out, since it stays at the bin with opacity 254 and has
        // no way home.
        if (!c.counts && !c.firstBinned) {
            harness->advance(0.2);
            EXPECT_EQ(waste(1)->getPosition(), home) << "home in 0.2 s";
            EXPECT_EQ(waste(1)->getOpacity(), 255);
        }
        // Coins are paid at the hit but the label lags behind: it still reads 7 here and turns to
        // 6 later.
        if (c.counts) {
            EXPECT_EQ(waste(1)->getOpacity(), 254);
            EXPECT_EQ(counter()->getString(), "7");
            ASSERT_TRUE(advanceUntil([&] { return counter()->getString() == "6"; }, 1));
        }
    }
}

TEST_F(STD_UPDATE_MainViewTest, ABinnedPieceFliesFromAboveTheBinAndTheLabelFollowsItsFourTurns) {
    openHub();
    harness->advance(1.6);
    const Vec2 from = screen(waste(3)->getPosition());
    harness->touchDown(0, from);
    harness->step();
    // The clock is read before the move that scores, because the move is handled at once, without
    // waiting for a frame.
    const double hit = harness->now();
    harness->touchMove(0, screen(overTheBin(3)));
    EXPECT_EQ(waste(3)->getPosition(), Vec2(920, 170)) << "put above the bin at once";
    EXPECT_EQ(waste(3)->getLocalZOrder(), 1);
    EXPECT_EQ(timesPlayed("Dustbin.mp3"), 1u);
    harness->touchUp(0, screen(overTheBin(3)));
    ASSERT_TRUE(advanceUntil([&] { return counter()->getString() == "6"; }, 1));
    // The label is looked at once per frame, so the change may be seen up to 1/60 s late; the tiny
    // extra absorbs rounding.
    EXPECT_NEAR(harness->now() - hit, 0.8, 1.0 / 60 + 1e-6) << "after four 0.2 s turns";
    // About 1.5 s after the hit the flight is over and the piece has shrunk to nothing.
    harness->advance(0.7);
    EXPECT_EQ(waste(3)->getPosition(), kLanding);
    EXPECT_EQ(waste(3)->getScale(), 0);
}

TEST_F(STD_UPDATE_MainViewTest, TheTakenPieceKeepsItsOffsetFromTheFinger) {
    openHub();
    harness->advance(1.6);
    const Vec2 home = waste(2)->getPosition();
    // The grip is deliberately off centre: a piece that snapped its centre to the finger would
    // move by the grip offset as well and miss the expected -80, 40.
    const Vec2 grip = screen(home + Vec2(25, -12));
    harness->touchDown(0, grip);
    harness->step();
    harness->touchMove(0, grip + Vec2(-80, 40));
    harness->step();
    // Both positions are converted first, because the finger moves in screen units while the
    // piece's position is in the room's scaled ones.
    const Vec2 moved = screen(waste(2)->getPosition()) - screen(home);
    EXPECT_NEAR(moved.x, -80, 1e-3);
    EXPECT_NEAR(moved.y, 40, 1e-3);
    harness->touchUp(0, grip + Vec2(-80, 40));
    harness->advance(0.2);
    EXPECT_EQ(waste(2)->getPosition(), home);
}

TEST_F(STD_UPDATE_MainViewTest, TheSeventhPieceSendsTheBinAwayAndBringsTheToolPanelIn) {
    openHub();
    ASSERT_TRUE(binAllWaste());
    // Seven pieces at 3 coins.
    EXPECT_EQ(Total_Coin, 21);
    EXPECT_EQ(counter()->getString(), "0");
    // The left edge of the box is tested, so no part of the bin may still show.
    EXPECT_GT(screen(bin()->getBoundingBox().origin).x, 1024) << "out of sight to the right";
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(0, 0));
}

// --- the tools -------------------------------------------------------------------------------

TEST_F(STD_UPDATE_MainViewTest, FiftyMovesLeaveFiveTheFiftyFirstCleansAndWaterIsWipedWithoutPraise) {
    ASSERT_TRUE(openToTheTools());
    int coins = Total_Coin;
    size_t praise = praiseCount();
    // The last argument false keeps the finger down, so that the next moves continue the same
    // touch. Each move takes 5 off the opacity: 255 - 50 * 5 = 5.
    ASSERT_TRUE(useThumb(1, fingerOn(1, 1), 50, false));
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 5);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 8u) << "seven pieces and the sponge";
    // The 51st move takes the last 5, and with it come the coins and the praise.
    moreMoves(fingerOn(1, 1), 1);
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(praiseCount(), praise + 1);
    moreMoves(fingerOn(1, 1), 3);  // a clean dirt takes no more
    harness->touchUp(0, fingerOn(1, 1));
    // The neighbouring dirt of the same tool is untouched, as cleaning works on the dirt under the
    // tool.
    EXPECT_EQ(dirt(1, 2)->getOpacity(), 255);

    ASSERT_TRUE(secondPage());
    // Fresh baselines, so that the sponge's coins and praise do not count for the water.
    coins = Total_Coin;
    praise = praiseCount();
    ASSERT_TRUE(useThumb(5, fingerOn(5, 2), 51));
    EXPECT_EQ(dirt(5, 2)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(praiseCount(), praise) << "water is wiped without a praise clip";
}

TEST_F(STD_UPDATE_MainViewTest, AFamilyFinishedMidDragIgnoresTheRestOfThatTouchAndItsThumbRefuses) {
    ASSERT_TRUE(openToTheTools());
    EXPECT_FALSE(harness->reach(thumbs[3])) << "tools 4 and 5 wait on the other page";
    ASSERT_TRUE(useThumb(1, fingerOn(1, 1), 51));
    ASSERT_TRUE(useThumb(1, fingerOn(1, 2), 51));
    // The third dirt ends the family while the finger is still down, which is the state the rest
    // of this test needs.
    ASSERT_TRUE(useThumb(1, fingerOn(1, 3), 51, false));
    EXPECT_EQ(thumbs[0]->getOpacity(), 150);
    // The thumb's slot is shifted by 130, the value i5Width holds after set-up.
    const Vec2 home(913 + 130, 586);
    harness->advance(0.2);
    EXPECT_EQ(thumbs[0]->getPosition(), home);
    const size_t sponges = timesPlayed("sponge.mp3");
    moreMoves(fingerOn(2, 1), 5);  // over a scribble, with the finger still down
    EXPECT_EQ(thumbs[0]->getPosition(), home);
    EXPECT_EQ(dirt(2, 1)->getOpacity(), 255);
    EXPECT_EQ(timesPlayed("sponge.mp3"), sponges);
    harness->touchUp(0, fingerOn(2, 1));
    // The panel must be back before a thumb can be tapped.
    ASSERT_TRUE(waitForPanel());

    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(thumbs[0]));
    EXPECT_EQ(timesPlayed("wrong_item.mp3"), 1u);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    // The refusal turns the thumb; after 0.25 s it must stand straight again.
    harness->advance(0.25);
    EXPECT_EQ(thumbs[0]->getRotation(), 0);
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(0, 0)) << "nothing was taken";
}

TEST_F(STD_UPDATE_MainViewTest, TheGlobeLightsAfterTheLastFamilyInEitherOrder) {
    // The first order ends on the second page, the other starts there and ends on the first, so
    // the globe cannot depend on which family comes last.
    const std::array<std::array<int, 5>, 2> orders = {{{1, 2, 3, 4, 5}, {5, 4, 2, 1, 3}}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << "first tool " << order[0]);
        resetGameStateForTests();
        isLevelClean = true;
        ASSERT_TRUE(openToTheTools());
        for (size_t i = 0; i < order.size(); ++i) {
            const int t = order[i];
            // Thumb 1 belongs to page one, so its being hidden tells that page two is showing.
            const bool secondPageShown = !thumbs[0]->isVisible();
            // Turns the page only when the tool is on the other one. In the second order tool 5
            // turns it, 4 does not, 2 turns it back, and 1 and 3 stay.
            if ((t >= 4) != secondPageShown) {
                ASSERT_TRUE(waitForPanel());
                ASSERT_TRUE(tapNode(t >= 4 ? downButton() : upButton()));
            }
            ASSERT_TRUE(finishTool(kStudyTools, t));
            // Locked after the first four families, lit with the fifth.
            EXPECT_EQ(globe()->getOpacity(), i + 1 < order.size() ? 254 : 255);
        }
        EXPECT_EQ(computer()->getOpacity(), 255);
        harness->advance(1.1);
        EXPECT_EQ(panelLayer()->getPosition(), Vec2(500, 0)) << "the panel has left";
        harness->advance(0.5);
        const Vec2 arrow = STD_Main_Indication->arrow()->getPosition();
        EXPECT_EQ(arrow.x, globe()->getPositionX());
        // The arrow is moving, so its height gets a tolerance of 5 while its x must match exactly.
        EXPECT_NEAR(arrow.y, globe()->getPositionY(), 5) << "hopping on the globe";
        // A clean room alone does not end the level; the sub-game flags are still unset.
        EXPECT_FALSE(isLevel_Done[kRoomSTD_UPDATE_MainView]);
    }
}

// --- globe, frame and table --------------------------------------------------------------------

struct ItemRow {
    const char* what;
    // The picture's file name is how the sprite is found in the scene.
    const char* item;
    const char* subGame;
    const char* next;  // lit by the tap; null for the table
};

TEST_F(STD_UPDATE_MainViewTest, EachItemInTurnOpensItsSubGameAndLightsTheNext) {
    ASSERT_TRUE(openClean());
    const ItemRow rows[] = {
        {"globe", "STD_UPDATE_Main_Earth.png", "SDT_Update_MapView", "STD_UPDATE_Main_frame.png"},
        {"frame", "STD_UPDATE_Main_frame.png", "STD_Update_PuzzleView", "STD_UPDATE_Main_CrackTable.png"},
        {"table", "STD_UPDATE_Main_CrackTable.png", "STD_UPDATE_ShadowMatch", nullptr},
    };
    // Locked items and the computer answer nothing.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(globe())); }, 2));
    for (eng::Sprite* locked : {frame(), table(), computer()}) {
        harness->tap(screen(locked->getPosition()));
        harness->step();
        // A stack of 1 means the hub is alone and the tap pushed nothing.
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << harness->describe(locked);
    }
    // Still the one request from set-up: refused taps ask for none.
    EXPECT_EQ(interstitials(), 1u);
    for (size_t r = 0; r < std::size(rows); ++r) {
        const ItemRow& row = rows[r];
        SCOPED_TRACE(row.what);
        eng::Sprite* item = picture(row.item);
        eng::Sprite* next = row.next ? picture(row.next) : nullptr;
        const Vec2 nextAt = next ? screen(next->getPosition()) : Vec2();
        ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(item)); }, 3));
        const Vec2 at = harness->reach(item).point;
        harness->touchDown(0, at);
        harness->step();  // the fade starts and switches input off: the lift is lost
        EXPECT_EQ(item->getOpacity(), 254);
        // Set-up asked for the first, so the globe's tap makes 2, the frame's 3 and the table's 4.
        EXPECT_EQ(interstitials(), 2u + r);
        if (next) {
            EXPECT_EQ(next->getOpacity(), 255) << "lit at the tap itself";
        }
        harness->touchUp(0, at);
        // A quick second tap while the fade runs pushes nothing.
        if (next) harness->tap(nextAt);
        ASSERT_TRUE(shown(row.subGame, 2));
        // Hub and sub-game only; a push from the quick second tap would make 3.
        EXPECT_EQ(harness->director()->getSceneStackSize(), 2u);
        EXPECT_EQ(interstitials(), 2u + r);
        // Leaves without solving, so the flags stay unset while the chain of items still goes on.
        harness->director()->popScene();
        ASSERT_TRUE(shown("STD_UPDATE_MainView", 1));
    }
    EXPECT_FALSE(table()->isVisible()) << "hidden a second after its tap";
    EXPECT_EQ(globe()->getOpacity(), 254);
    EXPECT_EQ(frame()->getOpacity(), 254);
    EXPECT_FALSE(isLevel_Done[kRoomSTD_UPDATE_MainView]) << "no sub-game was solved";
}

TEST_F(STD_UPDATE_MainViewTest, ThePollEndsTheLevelWithinHalfASecondOfTheThirdFlag) {
    // Read before the hub opens, because the poll times below are reckoned from here.
    const double opened = harness->now();
    ASSERT_TRUE(openClean());
    // Two flags of three in a clean room: the second that follows spans at least one poll and must
    // not end the level.
    StudyRoomCheckDone[1] = StudyRoomCheckDone[2] = true;
    harness->advance(1);
    EXPECT_FALSE(isLevel_Done[kRoomSTD_UPDATE_MainView]);
    const size_t cheers = timesPlayed("cheer sound.mp3");
    // The hub polls every 0.5 s from its set-up: the third flag set a frame after one poll is seen
    // by the next, 29 frames on, and not before.
    const double frame = 1.0 / 60;
    // The next poll at or after now. At 7.3 s after opening, 7.3 / 0.5 = 14.6 rounds up to 15,
    // giving 7.5 s. Taking off 1e-6 keeps a time already on a poll from being pushed to the
    // following one by rounding.
    const double poll = opened + 0.5 * std::ceil((harness->now() - opened) / 0.5 - 1e-6);
    harness->advance(poll + frame - harness->now());
    StudyRoomCheckDone[3] = true;
    const double set = harness->now();
    // Stops one frame short of the next poll.
    harness->advance(0.5 - 2 * frame);
    EXPECT_FALSE(isLevel_Done[kRoomSTD_UPDATE_MainView]) << "no poll in between";
    ASSERT_TRUE(advanceUntil([] { return isLevel_Done[kRoomSTD_UPDATE_MainView]; }, 1));
    EXPECT_NEAR(harness->now() - set, 0.5 - frame, 1e-6);
    harness->step();
    EXPECT_EQ(timesPlayed("cheer sound.mp3"), cheers + 1) << "the stars' cheer";
    EXPECT_TRUE(STD_Main_Setting->isFanOpen()) << "the end-of-level menu";
    EXPECT_FALSE(harness->store().hasKey("isLevelDone9"));
    // Several more polls pass while the end condition still holds, so a missing once-only guard
    // would cheer again.
    harness->advance(2);
    EXPECT_EQ(timesPlayed("cheer sound.mp3"), cheers + 1) << "once";
}

TEST_F(STD_UPDATE_MainViewTest, ASecondVisitEndsWithTheFifthFamilyAndTheGlobeStillOpensTheMap) {
    for (int game = 1; game <= 3; ++game) StudyRoomCheckDone[game] = true;  // solved on a first visit
    ASSERT_TRUE(openToTheTools());
    for (int t = 1; t <= 4; ++t) {
        if (t == 4) {
            ASSERT_TRUE(secondPage());
        }
        ASSERT_TRUE(finishTool(kStudyTools, t));
    }
    // Two poll intervals with all three flags set: the uncleaned fifth family alone must hold the
    // end back.
    harness->advance(1);
    EXPECT_FALSE(isLevel_Done[kRoomSTD_UPDATE_MainView]);
    ASSERT_TRUE(finishTool(kStudyTools, 5));
    const double last = harness->now();
    ASSERT_TRUE(advanceUntil([] { return isLevel_Done[kRoomSTD_UPDATE_MainView]; }, 1));
    EXPECT_LE(harness->now() - last, 0.5 + 1e-6);
    EXPECT_EQ(globe()->getOpacity(), 255);
    // The globe keeps working after the level is done.
    ASSERT_TRUE(openSubGame(globe(), "SDT_Update_MapView"));
}

}  // namespace
