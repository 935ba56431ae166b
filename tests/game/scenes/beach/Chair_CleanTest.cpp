// The beach chair cleaning as a child plays it: taking the tools from the panel that stays put, the
// pickers' grip and the basket, the rubbing tools, the end and the hand-over, the banner and the
// back key.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "game/scenes/beach/ChairPlay.h"
#include "host/HostPort.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// The tests play the cleaning scene frame by frame on the harness clock: a tool is taken from the
// panel, moved, and lifted again, and the result is read from node positions, opacities and
// pictures. Coins are read from the global Total_Coin, banner requests from the host's call list,
// and scene changes from the shown scene's name. Order matters, because a tool can be taken only
// while the basket is idle, and a picker grips again only some time after a drop. So the tests
// wait on the basket or on the probe's opacity before the next step, and let time pass before they
// read the coins.
class Chair_CleanTest : public gptest::ChairTest {
protected:
    /// The centre of the node's box in the scene layer's space.
    [[nodiscard]] Vec2 inLayer(const eng::Node* n) const {
        // The bounding box is in the parent's space, so its centre goes through the parent to
        // world space and from there into the layer. This also holds for a node under a moving or
        // scaled parent, such as a towel that has become a child of the basket.
        const eng::Rect box = n->getBoundingBox();
        return layer()->convertToNodeSpace(
            n->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    }
    // Counts the recorded host lines equal to the request line of this call, starting at index
    // from. A test keeps host.calls().size() as a mark and passes it here, so that requests made
    // earlier do not count.
    [[nodiscard]] size_t adCalls(host::AdCall call, size_t from = 0) const {
        const std::vector<std::string> calls = host.calls();
        size_t n = 0;
        for (size_t i = from; i < calls.size(); ++i) n += calls[i] == host::requestLine(call);
        return n;
    }
    // Valid for k from 1 to 4, as the array is read at k - 1 without a check. The tests compare
    // these places exactly, so an icon that is even slightly off its place counts as taken.
    [[nodiscard]] Vec2 iconHome(int k) const {
        static constexpr Vec2 homes[] = {
            {111.42f, 559.8f}, {114.13f, 413.4f}, {106.01f, 256.2f}, {111.42f, 108.6f}};
        return homes[k - 1];
    }
};

TEST_F(Chair_CleanTest, SetsUpItsPanelItsWideLayerAndLeavesTheSpeechFlagAlone) {
    // Set to false before opening, so that the check below fails if opening the scene raises the
    // flag. The decoration scene does raise it.
    isLevelClean = false;
    openCleaning();
    EXPECT_FALSE(isLevelClean);
    EXPECT_EQ(how_open, 2);
    ASSERT_NE(CC_Setting, nullptr);
    ASSERT_NE(Hand_Chair_Clean, nullptr);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1) << "no banner strip";
    // One second of waiting and 0.5 s of sliding end at 1.5 s; the extra 0.1 s keeps the check
    // clear of the last frame.
    harness->advance(1.6);
    EXPECT_EQ(icon(1)->getParent()->getPosition(), Vec2(61 - 130, 393)) << "the panel in at 1 s, in 0.5 s";
    harness->advance(3);
    EXPECT_EQ(timesPlayed("StartingText30.mp3"), 1u);
}

TEST_F(Chair_CleanTest, NoToolCanBeTakenWhileTheBasketSlidesOrBounces) {
    openCleaning();
    ASSERT_TRUE(take(1));
    lift();  // the basket slides away again for 0.5 s
    ASSERT_FALSE(basketIdle());
    // The tap's own result is not asserted, since what counts is that the icon has not left its
    // place.
    tapNode(icon(2));
    EXPECT_EQ(icon(2)->getPosition(), iconHome(2)) << "not taken while the basket slides";
    ASSERT_TRUE(advanceUntil([&] { return basketIdle(); }, 1));

    ASSERT_TRUE(take(1));
    // The second argument picks the target: false for rubbish, true for towels. It has to match
    // the tool in hand.
    ASSERT_TRUE(carry(rubbish(1), false));
    lift();  // the drop's bounce is under way; the use ends at once
    harness->advance(0.1);
    EXPECT_FALSE(basketIdle());
    tapNode(icon(3));
    EXPECT_EQ(icon(3)->getPosition(), iconHome(3)) << "not taken while the basket is busy";
}

TEST_F(Chair_CleanTest, ACarriedObjectLetGoElsewhereGoesHomeAndTheBasketLeaves) {
    openCleaning();
    ASSERT_TRUE(take(2));
    const Vec2 home = towel(3)->getPosition();
    moveTo(pickerFingerFor(gripPoint(towel(1))));
    // The probe's opacity doubles as the grip's state: 254 while the picker holds something or
    // still rests after a drop, 255 when it can grip again.
    ASSERT_EQ(probe()->getOpacity(), 254);
    EXPECT_EQ(towel(1)->getOpacity(), 0) << "shown in the tool instead";
    // The lookup goes by picture name, so getting icon 2 back shows that the icon itself has
    // changed to the carrying picture. After the lift the same check is made with the thumbnail's
    // name.
    EXPECT_EQ(picture("CC_Panel_Use_2_2.png"), icon(2));
    moveTo({500, 600});
    lift();
    EXPECT_EQ(towel(1)->getOpacity(), 255);
    EXPECT_EQ(towel(3)->getPosition(), home);
    EXPECT_EQ(icon(2)->getPosition(), iconHome(2));
    EXPECT_EQ(picture("CC_Panel_Thumb_2.png"), icon(2));
    // Longer than the basket's slide of 0.5 s, so its place is read after it has stopped.
    harness->advance(0.6);
    EXPECT_EQ(basket()->getPosition(), Vec2(1600, 110));
    EXPECT_EQ(Total_Coin, 0);
}

TEST_F(Chair_CleanTest, TheGripHoldsForOnePointTwoSecondsAfterADrop) {
    openCleaning();
    ASSERT_TRUE(take(1));
    moveTo(pickerFingerFor(gripPoint(rubbish(1))));
    harness->advance(0.6);
    // The 1 makes the finger arrive in a single move, so the time read on the next line is close
    // to the moment of the drop.
    moveTo(pickerFingerFor(dropPoint(false)), 1);
    const double dropped = harness->now();
    EXPECT_EQ(rubbish(1)->getOpacity(), 254);
    EXPECT_EQ(icon(1)->getPosition(), Vec2(1378, 400)) << "the drop ends the visible carry";
    ASSERT_TRUE(advanceUntil([&] { return probe()->getOpacity() == 255; }, 2));
    // The tolerance is two frames at 60 a second, about 0.033 s, so the grip may come free between
    // about 1.167 and 1.233 s after the drop.
    EXPECT_NEAR(harness->now() - dropped, 1.2, 2.0 / 60);
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3);
}

// One case of the regrip test. The name becomes the end of the test's name, so it must be unique
// and hold no spaces. The flag chooses tool, object and drop place together: true gives tool 2
// with towel 1, false gives tool 1 with rubbish 1.
struct Regrip {
    const char* name;
    bool towels;
};
class Chair_CleanRegripTest : public Chair_CleanTest, public testing::WithParamInterface<Regrip> {};

TEST_P(Chair_CleanRegripTest, ADroppedObjectIsNeverGrippedOrPaidAgain) {
    const bool towels = GetParam().towels;
    openCleaning();
    ASSERT_TRUE(take(towels ? 2 : 1));
    eng::Sprite* first = towels ? towel(1) : rubbish(1);
    ASSERT_TRUE(carry(first, towels));
    // Both conditions are needed. While the grip still rests or the object still moves, a failed
    // grip would not show that the dropped object is out of play.
    ASSERT_TRUE(advanceUntil(
        [&] { return probe()->getOpacity() == 255 && first->getNumberOfRunningActions() == 0; }, 2));
    harness->advance(1.5);
    ASSERT_EQ(Total_Coin, 3);
    // Where the dropped one lies now: hidden at (850, 80), or in the basket.
    const Vec2 at = towels ? inLayer(first) + Vec2(5, 5) : Vec2(855, 85);
    moveTo(pickerFingerFor(at));
    // A second move, one unit further on, gives the picker another chance to grip at the same
    // place.
    moveTo(pickerFingerFor(at + Vec2(1, 1)));
    EXPECT_EQ(probe()->getOpacity(), 255) << "nothing taken";
    // Carries the empty picker over the drop place as well, where a wrongly gripped object would
    // be dropped and paid. The two seconds after it leave time for such coins to be added.
    moveTo(pickerFingerFor(dropPoint(towels)));
    harness->advance(2);
    EXPECT_EQ(Total_Coin, 3) << "nothing paid";
    lift();
}

INSTANTIATE_TEST_SUITE_P(Objects, Chair_CleanRegripTest,
                         testing::Values(Regrip{"RubbishAtItsLanding", false},
                                         Regrip{"TowelInTheBasket", true}),
                         [](const testing::TestParamInfo<Regrip>& info) { return info.param.name; });

TEST_F(Chair_CleanTest, ATowelShowsInTheBasketInTheLaundryLookAndNotInTheBins) {
    openCleaning();
    ASSERT_TRUE(take(2));
    EXPECT_EQ(basket()->getFileName(), "CC_Cloth_Basket_Back.png");
    ASSERT_TRUE(carry(towel(1), true));
    // The drop runs as actions on the towel, so parent and scale are read after these have ended.
    ASSERT_TRUE(advanceUntil([&] { return towel(1)->getNumberOfRunningActions() == 0; }, 1));
    EXPECT_EQ(towel(1)->getParent(), basket());
    EXPECT_NEAR(towel(1)->getScale(), 0.9f, 1e-4);
    lift();
    ASSERT_TRUE(take(1));
    EXPECT_EQ(basket()->getFileName(), "VollyBall_View_Trash.png");
    EXPECT_EQ(towel(1)->getScale(), 0) << "the bin look hides it";
    lift();
    ASSERT_TRUE(take(2));
    // The towel comes back at full scale, not at the 0.9 it had right after its drop.
    EXPECT_EQ(towel(1)->getScale(), 1);
    lift();
}

TEST_F(Chair_CleanTest, FortyNineSpongeMovesLeaveTenAndTheFiftiethClears) {
    openCleaning();
    ASSERT_TRUE(take(3));
    // The sponge works at a point above the finger, so the finger has to go that far below the
    // patch's centre.
    const Vec2 at = patch(1)->getPosition() - Vec2(0, gptest::kChairSpongeProbeAbove);
    moveTo(at, 1);
    // The arrival counts as the first move, so 48 more make 49. The numbers fit a loss of 5 a move
    // from 255: 255 - 49 * 5 = 10. The fiftieth move then clears the patch to 0 and does not stop
    // at 5.
    moreMoves(screen(at), 48);
    EXPECT_EQ(patch(1)->getOpacity(), 10);
    EXPECT_EQ(Total_Coin, 0);
    moreMoves(screen(at), 1);
    EXPECT_EQ(patch(1)->getOpacity(), 0);
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3);
    lift();
}

TEST_F(Chair_CleanTest, TheSpongeSoundStartsAtMostOncePerWindow) {
    openCleaning();
    ASSERT_TRUE(take(3));
    const Vec2 at = patch(1)->getPosition() - Vec2(0, gptest::kChairSpongeProbeAbove);
    moveTo(at, 1);
    // With the arrival this makes 50 moves, just enough to clear patch 1. The next patch is needed
    // to go on rubbing within the same sound window.
    moreMoves(screen(at), 49);  // patch 1 gone after about 0.83 s
    const Vec2 next = patch(2)->getPosition() - Vec2(0, gptest::kChairSpongeProbeAbove);
    moveTo(next, 1);
    moreMoves(screen(next), 24);  // 75 frames from the first: within 1.28 s
    EXPECT_EQ(timesPlayed("sponge rub.mp3"), 1u);
    // These four bring the count from 75 to 79 frames, about 1.3 s at 60 a second and so past the
    // window of 1.28 s. The sound may now start a second time.
    moreMoves(screen(next), 4);
    EXPECT_EQ(timesPlayed("sponge rub.mp3"), 2u);
    lift();
}

TEST_F(Chair_CleanTest, AToolTakenAfterTheLastTowelStaysInHandWhenTheTowelsEndComes) {
    openCleaning();
    ASSERT_TRUE(take(2));
    for (int i = 1; i <= Chair_Clean::kTowels; ++i) {
        if (i > 1) {
            // From the second towel on, the grip first has to recover from the drop before, or the
            // next towel would not be picked up.
            ASSERT_TRUE(advanceUntil([&] { return probe()->getOpacity() == 255; }, 2));
        }
        ASSERT_TRUE(carry(firstLying(2), true));
    }
    const double last = harness->now();
    lift();
    // The sponge has to be in hand before the towels' end comes at about 1.5 s after the last
    // drop. The two checks below keep the test inside that gap: after 1.15 s, when the basket is
    // free, and before 1.5 s.
    ASSERT_TRUE(take(3));
    EXPECT_LT(harness->now() - last, 1.5);
    EXPECT_GT(harness->now() - last, 1.15) << "the basket was busy till then";
    const Vec2 at = patch(1)->getPosition() - Vec2(0, gptest::kChairSpongeProbeAbove);
    moveTo(at, 1);
    // Waits just past the towels' end while the sponge is held, so the checks below see what that
    // end did to both icons.
    ASSERT_TRUE(advanceUntil([&] { return harness->now() - last > 1.55; }, 2));
    EXPECT_EQ(icon(2)->getPosition(), iconHome(2)) << "the towel icon is home";
    EXPECT_EQ(icon(2)->getOpacity(), 150);
    EXPECT_EQ(picture("CC_Panel_Thumb_2.png"), icon(2));
    EXPECT_NE(icon(3)->getPosition(), iconHome(3)) << "the sponge is still in hand";
    const uint8_t before = patch(1)->getOpacity();
    moreMoves(screen(at), 3);
    EXPECT_LT(patch(1)->getOpacity(), before) << "and still rubs";
    lift();
    EXPECT_EQ(icon(3)->getPosition(), iconHome(3));
}

TEST_F(Chair_CleanTest, TheEndComesOnceWhicheverToolIsLastAndHandsOverWithOneRequest) {
    openCleaning();
    const int ads = adCounter;
    // The tools are used in the order 4, 1, 2, 3, so the last one finished is not the last in the
    // panel. No stars may fall until tool 3 is done as well.
    ASSERT_TRUE(rubAllWith(4));
    ASSERT_TRUE(pickAll(1));
    ASSERT_TRUE(pickAll(2));
    EXPECT_EQ(harness->findAllByPicture("fallingstar.plist").size(), 0u);
    ASSERT_TRUE(rubAllWith(3));
    const double end = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Chair_Decoration"; }, 4));
    EXPECT_NEAR(harness->now() - end, 3, 0.1);
    EXPECT_EQ(adCounter, ads + 1);
    // Two more seconds would show a second hand-over, if the end were started again.
    harness->advance(2);
    EXPECT_EQ(shownScene(), "Chair_Decoration");
    EXPECT_EQ(Total_Coin, 45);
}

TEST_F(Chair_CleanTest, TheBannerIsHiddenEverySecondWhileTheSceneLivesAndNeverAfter) {
    openCleaning();
    const size_t mark = host.calls().size();
    // The requests fall at 1, 2 and 3 s; the extra 0.05 s takes in the third without coming near a
    // fourth.
    harness->advance(3.05);
    EXPECT_EQ(adCalls(host::AdCall::Hide_Banner, mark), 3u);
    // An empty scene replaces the cleaning. The mark is taken 0.1 s later, so a last request made
    // during the change is not counted as one from a scene already gone.
    harness->run(eng::Scene::create());
    harness->advance(0.1);
    const size_t gone = host.calls().size();
    harness->advance(3);
    EXPECT_EQ(adCalls(host::AdCall::Hide_Banner, gone), 0u);
}

TEST_F(Chair_CleanTest, TheBackKeyWaitsOneAndAHalfSecondsAndRestsTwoAndAHalfAfterClosingThePopup) {
    openCleaning();
    expectGuardedBackKey(1.5, 2.5);
}

TEST_F(Chair_CleanTest, AnExitPopupOpenAtTheHandOverIsClosedWithTheBannerBackAndTheBoxHidden) {
    openCleaning();
    ASSERT_TRUE(cleanAll());
    harness->advance(1.35);  // the stars fell a moment ago
    ASSERT_TRUE(tapNode(picture("Btn_setting.png")->getParent()));
    // With the wait before it this makes 2 s of the 3 s between the end and the hand-over. The
    // popup has to open in the second that is left.
    harness->advance(0.65);
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")->getParent()));
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    // Marked with the popup already open, so the requests counted below come from its closing and
    // the hand-over. At least one of each is asked for, as others may follow.
    const size_t mark = host.calls().size();
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Chair_Decoration" && !isInTransition(); }, 3));
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_GE(adCalls(host::AdCall::Show_Banner_Bottom, mark), 1u);
    EXPECT_GE(adCalls(host::AdCall::Hide_BoxAD, mark), 1u);
}

}  // namespace
