// The shadow match and table repair played as a child would, pushed over a plain scene as the hub
// pushes it: the tray's four orders, objects onto shadows, the crack, the repair popup with its
// paged and closing-up tray, the inert back key, and the end: the flag and the pop.
#include "scenes/study/STD_UPDATE_ShadowMatch.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/GameState.h"
#include "eng/base/Random.h"
#include "game/scenes/study/StudyPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::kShadows;
using gptest::kTableParts;

// Drives the two halves of the scene in order: four objects go onto their shadows, which wakes the
// crack, and tapping it brings down a popup where six thumbnails are dropped onto the table's
// parts. Opacity 254 marks an object placed, a part fitted or the crack used, and the tests read
// it as state. The scene is pushed over a base, so a finished game shows as the stack falling back
// to 1. One of these clips plays on a wrong match, so the tests count them together.
constexpr const char* kErrorClips[] = {"No.mp3", "girl-oops-try-again.mp3", "ohono.mp3", "wrong_ans123.mp3"};
// Indexed by tray place, not by object; the draw decides which object stands where.
constexpr std::array<Vec2, 4> kTray = {{{231, 681}, {427, 677}, {622, 681}, {792, 677}}};
// Slots 0 to 3 form the first page and 4 and 5 the second, laid over much the same spots as 0 and
// 1. The slot, not the thumbnail's number, decides the page.
constexpr std::array<Vec2, 6> kThumbSlots = {
    {{247, 689}, {432, 680}, {618, 696}, {800, 685}, {239, 681}, {435, 691}}};

class STD_UPDATE_ShadowMatchTest : public gptest::StudyTest {
protected:
    void openShadows() {
        pushOverABase(STD_UPDATE_ShadowMatch::createScene());
        harness->step();
    }
    // Summed over all four clips, so the result does not depend on which one was chosen.
    [[nodiscard]] size_t errorClips() const {
        size_t n = 0;
        for (const char* clip : kErrorClips) n += timesPlayed(clip);
        return n;
    }
    // Both arrows use the same picture and Prev is the mirrored one, so the flip is what tells
    // them apart. Null if no such arrow is found.
    [[nodiscard]] eng::Sprite* next() const {
        for (eng::Sprite* a : harness->findAllByPicture("STD_UPDATE_ShadowMatchNext.png"))
            if (!a->isFlippedX()) return a;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* prev() const {
        for (eng::Sprite* a : harness->findAllByPicture("STD_UPDATE_ShadowMatchNext.png"))
            if (a->isFlippedX()) return a;
        return nullptr;
    }
    // Listed by thumbnail number, not by slot, and leaves out thumbnails that are hidden or not
    // fully opaque.
    [[nodiscard]] std::vector<int> shownThumbs() const {
        std::vector<int> shown;
        for (int k = 0; k < 6; ++k)
            if (tableThumb(k)->isVisible() && tableThumb(k)->getOpacity() == 255) shown.push_back(k);
        return shown;
    }
    // Stops at the first stage that fails, so the popup is not tried with objects still unplaced.
    bool toTheRepair(Where where = Where::current()) { return matchTheShadows(where) && openThePopup(where); }
};

TEST_F(STD_UPDATE_ShadowMatchTest, EachDrawOfTheTrayPutsTheObjectsInItsOrder) {
    // The tray place (P1 to P4) of objects 1 to 4 for arc4random() % 4 = 0 to 3.
    const std::array<std::array<int, 4>, 4> orders = {
        {{0, 1, 2, 3}, {3, 2, 1, 0}, {0, 1, 3, 2}, {1, 3, 0, 2}}};
    std::array<bool, 4> seen{};
    // Walks through seeds until the four outcomes have come up; a seed whose outcome was already
    // played is skipped.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        gptest::drawAsFirstMade(seed, "STD_UPDATE_ShadowMatch");
        // Predicts the scene's own draw by making it here first, from the same seed.
        const uint32_t r = eng::arc4random() % 4;
        if (seen[r]) continue;
        seen[r] = true;
        SCOPED_TRACE(testing::Message() << "r = " << r);
        resetGameStateForTests();
        // Seeds again because the prediction used up a draw; without it the scene would get the
        // next number and another order.
        eng::Random::seedAll(seed);
        openShadows();
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(object(n)->getPosition(),
                      kTray[static_cast<size_t>(orders[r][static_cast<size_t>(n - 1)])])
                << "object " << n;
        harness->director()->popScene();
        harness->step();
    }
    // Guards the loop itself: an outcome that never came up would otherwise go untested unnoticed.
    EXPECT_EQ(seen, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(STD_UPDATE_ShadowMatchTest, SetUpDarkensTheShadowsAndHidesThePopupAboveTheRoom) {
    // Starts at another value, so the 2 below must come from set-up.
    how_open = 1;
    openShadows();
    EXPECT_EQ(how_open, 2);
    EXPECT_TRUE(isLevelClean);
    ASSERT_NE(STD_UPDATE_Shadow, nullptr);
    ASSERT_NE(STD_ShadowMatch_hint, nullptr);
    EXPECT_EQ(STD_UPDATE_Shadow->coinHolder()->getPosition(), Vec2(95, 580));
    EXPECT_EQ(STD_UPDATE_Shadow->barBackground()->getPosition(), Vec2(930, 580));
    for (int n = 1; n <= 4; ++n) {
        eng::Sprite* shadow = harness->findAllByPicture(numbered("STD_UPDATE_ShadowMatchUse%d.png", n)).at(0);
        EXPECT_EQ(shadow->getPosition(), kShadows[static_cast<size_t>(n - 1)]);
        EXPECT_EQ(shadow->getColor(), eng::Color3B::BLACK);
        EXPECT_EQ(shadow->getOpacity(), 150);
    }
    // The popup waits 1500 units up and is at (0, 0) when in use.
    EXPECT_EQ(popup()->getPosition(), Vec2(0, 1500));
    EXPECT_EQ(shownThumbs(), (std::vector<int>{0, 1, 2, 3}));
    // The back key does nothing here, also after the 2 s it waits.
    harness->advance(2.5);
    harness->back();
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible);
}

TEST_F(STD_UPDATE_ShadowMatchTest, AnObjectOnAnotherShadowGoesHomeWithAnErrorClipAndOnItsOwnStaysThere) {
    openShadows();
    const Vec2 home = object(2)->getPosition();
    // The places count from 0, so kShadows[2] belongs to object 3 and is a wrong match for object
    // 2.
    ASSERT_TRUE(dropObject(2, kShadows[2]));
    EXPECT_EQ(errorClips(), 1u);
    EXPECT_EQ(object(2)->getPosition(), home);
    EXPECT_EQ(object(2)->getOpacity(), 255);
    EXPECT_EQ(object(2)->getLocalZOrder(), 2);
    ASSERT_TRUE(dropObject(2, {500, 300}));
    EXPECT_EQ(errorClips(), 1u) << "beside every shadow: silently home";

    // Squares that only touch at an edge meet: the object's square ends where the shadow's starts.
    const eng::Rect shadow =
        harness->findAllByPicture("STD_UPDATE_ShadowMatchUse2.png").at(0)->getBoundingBox();
    // Squares of side 30 reach 15 from their centres, so centres 30 apart on both axes touch at a
    // corner, and that still counts.
    ASSERT_TRUE(dropObject(2, Vec2(shadow.getMidX() - 30, shadow.getMidY() - 30)));
    EXPECT_EQ(object(2)->getOpacity(), 254);
    // The object is moved onto the shadow's exact place, not left where it was dropped.
    EXPECT_EQ(object(2)->getPosition(), kShadows[1]);
    EXPECT_EQ(Total_Coin, 3);
    harness->drag(screen(kShadows[1]), screen({500, 300}), 5);
    EXPECT_EQ(object(2)->getPosition(), kShadows[1]) << "placed for good";
}

TEST_F(STD_UPDATE_ShadowMatchTest, ObjectsMeetTheirShadowsWithin30AndThumbnailsTheirParts50BelowTo70Above) {
    openShadows();
    // Each object or thumbnail just beyond its target's edge one way, then just within: an
    // object's 30 x 30 square against its shadow's, a thumbnail's 50 x 50 against its part's 70 x 70.
    for (const gptest::SquareEdge& r : gptest::squareEdges(1, 30, 30)) {
        SCOPED_TRACE(::testing::Message() << "object " << r.k);
        const Vec2 home = object(r.k)->getPosition();
        const Vec2 shadow = kShadows[static_cast<size_t>(r.k - 1)];
        ASSERT_TRUE(dropObject(r.k, shadow + r.beyond));
        EXPECT_EQ(object(r.k)->getPosition(), home) << "beyond: home";
        ASSERT_TRUE(dropObject(r.k, shadow + r.within));
        EXPECT_EQ(object(r.k)->getPosition(), shadow) << "within: on its shadow";
    }
    EXPECT_EQ(errorClips(), 0u) << "no drop met another shadow";
    ASSERT_TRUE(openThePopup());
    harness->advance(1.5);
    // Here the half sides are 35 and 25, a reach of 60; the 50 below and 70 above are that same
    // range moved up by 10.
    for (const gptest::SquareEdge& r : gptest::squareEdges(0, 70, 50)) {
        SCOPED_TRACE(::testing::Message() << "thumbnail " << r.k);
        const Vec2 part = kTableParts[static_cast<size_t>(r.k)];
        // A missed thumbnail has to be back and answering before it can be taken again.
        ASSERT_TRUE(waitUntilReady(tableThumb(r.k)));
        ASSERT_TRUE(dropTableThumb(r.k, part + r.beyond));
        EXPECT_NE(tablePart(r.k)->getOpacity(), 254) << "beyond: not fitted";
        ASSERT_TRUE(waitUntilReady(tableThumb(r.k)));
        ASSERT_TRUE(dropTableThumb(r.k, part + r.within));
        EXPECT_EQ(tablePart(r.k)->getOpacity(), 254) << "within: fitted";
    }
    EXPECT_EQ(errorClips(), 0u) << "no drop met another part";
}

TEST_F(STD_UPDATE_ShadowMatchTest, TheCrackAnswersOnceAfterTheFourthObjectAndBringsThePopupDown) {
    openShadows();
    harness->tap(screen({284, 152}));
    // Longer than the popup's 0.5 s slide, so a wrongly woken crack would show.
    harness->advance(0.6);
    EXPECT_EQ(popup()->getPosition(), Vec2(0, 1500)) << "inert before the fourth object";
    // Where Next will stand: the arrows wait with the popup above the room, out of reach.
    harness->tap(screen({892, 693}));
    harness->step();
    // Next dims when used, so full opacity proves the tap did not reach it.
    EXPECT_EQ(next()->getOpacity(), 255);
    ASSERT_TRUE(matchTheShadows());
    EXPECT_EQ(crack()->getOpacity(), 255);
    // Four objects at 3 coins.
    EXPECT_EQ(Total_Coin, 12);
    ASSERT_TRUE(tapNode(crack()));
    EXPECT_EQ(crack()->getOpacity(), 254);
    // Half of the 0.5 s slide.
    harness->advance(0.25);
    // Halfway down the thumbnails do not answer yet.
    harness->drag(harness->centreOf(tableThumb(1)), screen(kTableParts[1] - Vec2(0, 30)), 5);
    EXPECT_FALSE(tablePart(1)->isVisible());
    ASSERT_TRUE(advanceUntil([&] { return popup()->getPositionY() == 0; }, 0.5));
    harness->advance(1.5);
    // The early drag left no trace: the thumbnail is in its own slot.
    EXPECT_EQ(tableThumb(1)->getPosition(), kThumbSlots[1]);
    EXPECT_EQ(shownThumbs(), (std::vector<int>{0, 1, 2, 3}));
    harness->tap(screen({284, 152}));
    harness->advance(1);
    EXPECT_EQ(popup()->getPosition(), Vec2(0, 0)) << "a second tap changes nothing";
}

TEST_F(STD_UPDATE_ShadowMatchTest, NextShowsTheLastTwoAndTheArrowsLeaveWithTheSecondPart) {
    openShadows();
    ASSERT_TRUE(toTheRepair());
    ASSERT_TRUE(tapNode(next()));
    EXPECT_EQ(shownThumbs(), (std::vector<int>{4, 5}));
    harness->tap(harness->centreOf(next()));
    EXPECT_EQ(shownThumbs(), (std::vector<int>{4, 5})) << "Next is dimmed now";
    // Fitting thumbnail 4 frees slot 4, and thumbnail 5 moves there from slot 5.
    ASSERT_TRUE(dropTableThumb(4, kTableParts[4]));
    EXPECT_EQ(tablePart(4)->getOpacity(), 254);
    EXPECT_EQ(shownThumbs(), (std::vector<int>{5})) << "thumbnail 5 closes up into slot 4";
    EXPECT_EQ(tableThumb(5)->getPosition(), kThumbSlots[4]);
    // A wrong part plays a clip and sends the thumbnail back to the slot it now holds, not to its
    // first one.
    ASSERT_TRUE(dropTableThumb(5, kTableParts[1]));
    EXPECT_EQ(errorClips(), 1u) << "another part";
    EXPECT_EQ(tableThumb(5)->getPosition(), kThumbSlots[4]);

    ASSERT_TRUE(waitUntilReady(prev()));
    ASSERT_TRUE(tapNode(prev()));
    EXPECT_EQ(shownThumbs(), (std::vector<int>{0, 1, 2, 3}));
    // The thumbnail in slot 0: every other moves down a slot, and the fifth shows on this page.
    ASSERT_TRUE(dropTableThumb(0, kTableParts[0]));
    EXPECT_EQ(shownThumbs(), (std::vector<int>{1, 2, 3, 5}));
    for (int k : {1, 2, 3})
        EXPECT_EQ(tableThumb(k)->getPosition(), kThumbSlots[static_cast<size_t>(k - 1)]) << k;
    // Thumbnail 5 goes from slot 4 to slot 3, which is on page one. Four are left and fit on one
    // page, so the arrows are no longer needed.
    EXPECT_EQ(tableThumb(5)->getPosition(), kThumbSlots[3]);
    EXPECT_FALSE(harness->reach(next())) << "the arrows have left with the second part";
    EXPECT_FALSE(harness->reach(prev()));
    // Thumbnail 2 stood in slot 1, so 1 stays in slot 0 while 3 and 5 behind it move down by one.
    ASSERT_TRUE(dropTableThumb(2, kTableParts[2]));
    EXPECT_EQ(shownThumbs(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(tableThumb(3)->getPosition(), kThumbSlots[1]);
    EXPECT_EQ(tableThumb(5)->getPosition(), kThumbSlots[2]);
}

TEST_F(STD_UPDATE_ShadowMatchTest, TheSixthPartRepairsTheTableAndPopsTwoSecondsLater) {
    openShadows();
    ASSERT_TRUE(toTheRepair());
    ASSERT_TRUE(repairTheTable());
    const double last = harness->now();
    EXPECT_TRUE(picture("STD_UPDATE_repair_Table.png")->isVisible());
    EXPECT_FALSE(crack()->isVisible());
    // Four objects and six parts at 3 coins: 12 + 18.
    EXPECT_EQ(Total_Coin, 30);
    harness->advance(1.5);
    EXPECT_EQ(popup()->getPosition(), Vec2(0, 1500)) << "away after 1 s and 0.5 s";
    EXPECT_GE(timesPlayed("ending particle.mp3"), 1u);
    // At 1.5 s the popup has gone but the flag must still wait for the 2 s mark.
    EXPECT_FALSE(StudyRoomCheckDone[3]);
    ASSERT_TRUE(advanceUntil([] { return StudyRoomCheckDone[3]; }, 0.6));
    // The flag is checked once per frame, hence one frame of tolerance.
    EXPECT_NEAR(harness->now() - last, 2, 1.0 / 60 + 1e-6);
    // Lets the pop take effect; the base scene is then alone on the stack.
    harness->step();
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

}  // namespace
