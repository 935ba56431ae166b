// The aquarium decoration as a child plays it: each aquarium's start, what each item pays, the
// Done that waits for the four categories, the stones, the fish that comes back (the one on
// screen, whatever chain was left half done before), the end and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "eng/render/Label.h"

#include "core/GameState.h"
#include "game/scenes/aquarium/BeachAquariumPlay.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;

// Plays the decoration scene from its opening to the return to the hub, through simulated touches
// and stepped game time. The stages depend on each other: the panel must be in before an item can
// be chosen, four categories bring Done, Done brings the tool, the tool arms the wheel, and the
// refilled tank brings back the fish and its button. Progress and coins live in globals, so tests
// that open several tanks in a loop reset them on each pass. Aquariums are indexed 0 to 3, as in
// this table of the fish's starting heights, while boards and fish figures are numbered 1 to 4.
constexpr std::array<float, 4> kFishY = {329, 219, 100, 178};
// The animation names accepted for the fourth aquarium's returned fish; they are compared as exact
// strings, so the spelling matters.
const std::set<std::string> kBathIdles = {"Clap",
                                          "Full_Happy",
                                          "Happy",
                                          "Idal",
                                          "Idal_Down",
                                          "Idal_EB",
                                          "Idal_Left",
                                          "Idal_Left_Down_Cross",
                                          "Idal_Right",
                                          "Idal_Right_Down_Cross",
                                          "Idal_Up",
                                          "Idal_Up_Left_Cross",
                                          "Idal_Up_Right_Cross"};

class UP2_Aquarium_F_DecorationTest : public gptest::BeachAquariumTest {
protected:
    // Returns the first level fish found, whichever aquarium it belongs to, and null when there is
    // none. A test that cares which fish it is must compare it with the expected figure.
    [[nodiscard]] eng::SkeletonAnimation* tankFish() const {
        for (int k = 1; k <= 4; ++k)
            if (eng::SkeletonAnimation* f = figure(numbered("UP2_Aquarium_LevelFish%d", k))) return f;
        return nullptr;
    }
    /// The tank ready for its items: the lid lifted on the first aquarium, the panel in.
    bool readyToDecorate(Where where = Where::current()) {
        // The first aquarium opens with its lid on and its panel stays out until the tool is used;
        // the others skip this step.
        if (Aquarium_Selection == 0 && !useTool(where)) return false;
        // The panel is also idle while it waits at x -500, so the first bubble must be reachable
        // as well.
        return advanceUntil([&] { return isIdle(categoryPanel()) && harness->reach(bubble(1)); }, 4, where);
    }
    /// Drags the stone to a point on screen, the finger lifted there.
    bool dragStone(eng::Sprite* stone, Vec2 to, Where where = Where::current()) {
        return dragNode(stone, to, 10, where);
    }
    // The layer is scaled to 0.8 across, so its points are not screen points and have to be
    // converted before a tap or a drag.
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }
    // Compares pointers without following them, so it can be asked about a stone that has already
    // been deleted. The list is held in a local so that both iterators come from the same vector.
    [[nodiscard]] bool hasStone(const eng::Sprite* stone) const {
        const std::vector<eng::Sprite*> all = stones();
        return std::find(all.begin(), all.end(), stone) != all.end();
    }
    /// The number a stone's label shows.
    [[nodiscard]] static std::string stoneNumber(const eng::Sprite* stone) {
        // The first label among the children gives the number; a stone without one gives an empty
        // string.
        for (const auto& child : stone->getChildren())
            if (auto* label = dynamic_cast<const eng::Label*>(child.get())) return label->getString();
        return "";
    }
};

TEST_F(UP2_Aquarium_F_DecorationTest, OnlyTheFirstAquariumStartsWithTheLidAndTheToolTheOthersWithThePanel) {
    for (int aquarium = 0; aquarium < 4; ++aquarium) {
        SCOPED_TRACE(aquarium);
        // Each pass checks exact sound counts, so the state and the sound records of the previous
        // aquarium must be gone before the next opens.
        resetGameStateForTests();
        harness->audio().clearRecords();
        openDecoration(aquarium);
        EXPECT_TRUE(isLevelClean);
        EXPECT_EQ(how_open, 2);
        ASSERT_NE(UP2_Aq_Decoration, nullptr);
        ASSERT_NE(UP2_Aq_Decoration_Indication, nullptr);
        EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
        EXPECT_FLOAT_EQ(layer()->getScaleY(), 1) << "no banner strip";
        EXPECT_EQ(UP2_Aq_Decoration->coinHolder()->getPosition(), Vec2(412, 719));
        EXPECT_EQ(UP2_Aq_Decoration->barBackground()->getPosition(), Vec2(550, 719));
        // Exactly one board may exist: for aquarium 2 that is board 3, and the other three must be
        // missing.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(picture("UP2_Aquarium_InfoBoard%d.png", k) != nullptr, k == aquarium + 1)
                << "board " << k;
        ASSERT_NE(tankFish(), nullptr);
        EXPECT_EQ(tankFish(), figure(numbered("UP2_Aquarium_LevelFish%d", aquarium + 1)));
        EXPECT_EQ(tankFish()->getPosition(), Vec2(-600, kFishY[static_cast<size_t>(aquarium)]));
        EXPECT_FLOAT_EQ(tankFish()->getScaleX(), aquarium == 3 ? 1 : 0.7f);
        EXPECT_EQ(playing(tankFish()), "Idal");
        if (aquarium == 3) {
            // The fourth aquarium's fish starts with these three slots hidden.
            EXPECT_FLOAT_EQ(tankFish()->getSlotAlpha("Shop_1"), 0);
            EXPECT_FLOAT_EQ(tankFish()->getSlotAlpha("Drop_10"), 0);
            EXPECT_FLOAT_EQ(tankFish()->getSlotAlpha("dirt_1/1"), 0);
        }

        if (aquarium > 0) {
            EXPECT_EQ(lid()->getPosition(), Vec2(671, 1130)) << "the lid is off";
            EXPECT_EQ(tool()->getOpacity(), 254);
            // 0.95 s and then 0.1 s bracket the panel's start at 1 s: still at x -500 and silent
            // before it, its sound played after it. Another 0.5 s brings it to rest at x -64.
            harness->advance(0.95);
            EXPECT_EQ(categoryPanel()->getPosition(), Vec2(-500, 388));
            EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 0u);
            harness->advance(0.1);
            EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
            harness->advance(0.5);
            EXPECT_EQ(categoryPanel()->getPosition(), Vec2(66 - 130, 388));
            EXPECT_FALSE(harness->reach(tool())) << "still off screen";
            // Close to (22, 187), where the tool stands when it is in use on the first aquarium.
            harness->tap(screen({30, 190}));
            EXPECT_EQ(timesPlayed("beep_01.mp3"), 0u) << "the tool is not in use";
            continue;
        }
        EXPECT_EQ(lid()->getPosition(), Vec2(671, 401)) << "the lid is on";
        harness->advance(1.55);
        EXPECT_EQ(tool()->getPosition(), Vec2(152 - 130, 187));
        EXPECT_EQ(tool()->getOpacity(), 255);
        // Long past the 1 s at which the panel comes in on the other aquariums.
        harness->advance(3);
        EXPECT_EQ(categoryPanel()->getPosition(), Vec2(-500, 388)) << "the panel waits for the lid";
        ASSERT_TRUE(useTool());
        EXPECT_EQ(timesPlayed("beep_01.mp3"), 1u);
        EXPECT_EQ(tool()->getFileName(), "UP2_Aquarium_Clean_House_UTool4_1.png");
        EXPECT_EQ(lid()->getTag(), 10);
        // Two frames are taken off the 2.3 s to look just before the panel starts; the 0.55 s that
        // follow cover its whole entry.
        harness->advance(2.3 - 2.0 / 60);
        EXPECT_EQ(categoryPanel()->getPosition(), Vec2(-500, 388));
        // Ends at y 1131, one above the 1130 at which the other aquariums have their lid from the
        // start.
        EXPECT_EQ(lid()->getPosition(), Vec2(671, 401 + 730)) << "off the top";
        harness->advance(0.55);
        EXPECT_EQ(categoryPanel()->getPosition(), Vec2(66 - 130, 388)) << "2.3 s after the tool tap";
        EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
        harness->advance(1);
        EXPECT_EQ(tool()->getFileName(), "UP2_Aquarium_Clean_House_UTool4.png");
        EXPECT_EQ(tool()->getPosition(), Vec2(-600, 187));
    }
}

TEST_F(UP2_Aquarium_F_DecorationTest, AnItemPaysOnlyWhenItDiffersFromTheCategorysLastRewardedOne) {
    // bursts is the number of rewards expected from the items, at 3 coins each.
    struct Case {
        const char* what;
        int category;
        std::vector<int> items;
        int bursts;
    };
    // Only the last rewarded item counts, not all the earlier ones. Castles 1, 2, 1 pay three
    // times, because each differs from the one before, which makes 9 coins; objects 4, 4, 1 pay
    // for the first and the last, which makes 6.
    const Case cases[] = {
        {"a castle twice", 1, {2, 2}, 1},
        {"castle 1, 2, 1", 1, {1, 2, 1}, 3},
        {"two stones of one picture", 2, {3, 3}, 1},
        {"two stones of two pictures", 2, {3, 4}, 2},
        {"an object, the same again, another", 3, {4, 4, 1}, 2},
        {"a panel picture, another, the first", 4, {5, 1, 5}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameStateForTests();
        harness->audio().clearRecords();
        // This aquarium has no lid to lift, so the items are the first thing that can pay and the
        // total is theirs alone.
        openDecoration(1);
        ASSERT_TRUE(readyToDecorate());
        ASSERT_TRUE(openCategory(c.category));
        for (int n : c.items) ASSERT_TRUE(choose(c.category, n));
        harness->advance(0.5);
        EXPECT_EQ(Total_Coin, 3 * c.bursts);
        EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 3 * c.bursts);
        // An upper bound, since an item may go without a praise.
        EXPECT_LE(praiseCount(), c.items.size()) << "a praise at most per item";
        const int last = c.items.back();
        switch (c.category) {
            case 1:
                EXPECT_TRUE(castle()->isVisible());
                EXPECT_EQ(castle()->getFileName(), numbered("UP2_Aquarium_Dec_Cstel%d.png", last));
                break;
            case 2:
                // Stones differ from the other categories: a tap adds one even when it pays
                // nothing. Items 3 and 3 leave two stones, the second labelled 2, for a single
                // reward of 3 coins.
                ASSERT_EQ(stones().size(), c.items.size()) << "every tap makes a stone";
                EXPECT_EQ(stones().back()->getFileName(), numbered("UP2_Aquarium_Dec_Ston%d.png", last));
                EXPECT_EQ(stoneNumber(stones().back()), std::to_string(c.items.size())) << "its number";
                break;
            case 3:
                // All five object figures exist from the start, and choosing one shows it and
                // hides the rest.
                for (int k = 1; k <= 5; ++k)
                    EXPECT_EQ(figure(numbered("UP2_Aq_decorate_Obj%d", k))->isVisible(), k == last) << k;
                break;
            default:
                EXPECT_NE(picture("UP2_Aquarium_Dec_Panel%d.png", last), nullptr);
                break;
        }
    }
}

TEST_F(UP2_Aquarium_F_DecorationTest, DoneComesOnlyOnceAllFourCategoriesHaveAnItemAndMoreItemsChangeNothing) {
    openDecoration(2);
    ASSERT_TRUE(readyToDecorate());
    EXPECT_FALSE(harness->reach(done())) << "at scale 0";
    EXPECT_FALSE(harness->reach(fishButton()));
    // Where they wait, a tap finds nothing to press.
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(screen(done()->getPosition()));
    harness->tap(screen(fishButton()->getPosition()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(decorate(k, 2));
        harness->advance(1);
        EXPECT_EQ(done()->getScaleX(), 0) << "after category " << k;
    }
    // The fourth category is opened by hand so that its list stays open for a second item further
    // down.
    ASSERT_TRUE(openCategory(4));
    ASSERT_TRUE(choose(4, 2));
    harness->advance(0.5);
    EXPECT_EQ(done()->getOpacity(), 255);
    EXPECT_NEAR(done()->getScaleX(), 1.1f, 0.01) << "grown in";
    EXPECT_TRUE(harness->reach(done()));
    // Four categories at 3 coins each; the two new items after this add 6 and make 18.
    EXPECT_EQ(Total_Coin, 12);
    ASSERT_TRUE(choose(4, 3));
    ASSERT_TRUE(closeList());
    ASSERT_TRUE(decorate(1, 4));
    EXPECT_EQ(Total_Coin, 18) << "new items still pay";
    EXPECT_EQ(done()->getOpacity(), 255);
    // If a further item brought Done in again, more actions would be running on it.
    EXPECT_EQ(done()->getNumberOfRunningActions(), 1) << "still its one pulse";
    EXPECT_EQ(fishButton()->getScaleX(), 0) << "the fish button waits for the fish";
}

TEST_F(UP2_Aquarium_F_DecorationTest, StonesStopAtTheTanksEdgesTheDeleteTakesTheLastTouchedAndDoneLocksThem) {
    openDecoration(1);
    ASSERT_TRUE(readyToDecorate());
    ASSERT_TRUE(openCategory(2));
    ASSERT_TRUE(choose(2, 1));
    ASSERT_TRUE(choose(2, 2));
    ASSERT_TRUE(choose(2, 3));
    ASSERT_EQ(stones().size(), 3u);
    eng::Sprite* first = stones()[0];
    eng::Sprite* last = stones()[2];
    // The delete button stays parked until a stone is touched, since it acts on the last one
    // touched.
    EXPECT_EQ(deleteButton()->getPosition(), kParkedPosition) << "no stone touched yet";

    struct Edge {
        const char* what;
        Vec2 to;  ///< where the finger goes, in the scene
        Vec2 stops;
    };
    // Each drag passes one edge and leaves the other coordinate inside, which must come through
    // unchanged: a finger at (1100, 300) leaves the stone at (860, 300). Together they give the
    // range x 150 to 860 and y 220 to 680.
    const Edge edges[] = {
        {"left", {60, 300}, {150, 300}},
        {"right", {1100, 300}, {860, 300}},
        {"bottom", {500, 60}, {500, 220}},
        {"top", {500, 760}, {500, 680}},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.what);
        ASSERT_TRUE(dragStone(first, screen(e.to)));
        EXPECT_NEAR(first->getPosition().x, e.stops.x, 0.01);
        EXPECT_NEAR(first->getPosition().y, e.stops.y, 0.01);
    }
    // Back inside the tank, clear of the edges, so the stone can sit at the finger's point.
    ASSERT_TRUE(dragStone(first, screen({400, 300})));
    EXPECT_EQ(deleteButton()->getPosition(), Vec2(245, 697));
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(deleteButton())); }, 1));
    ASSERT_TRUE(tapNode(deleteButton()));
    // The stone is gone after this wait, so its pointer may be compared from here on but not
    // followed.
    harness->advance(0.45);
    ASSERT_EQ(stones().size(), 2u);
    EXPECT_FALSE(hasStone(first)) << "the one touched last goes";
    EXPECT_EQ(deleteButton()->getPosition(), kParkedPosition);

    // Makes this stone the last one touched, so that the new stone made next has a choice to
    // cancel.
    ASSERT_TRUE(dragStone(last, screen({600, 500})));
    ASSERT_TRUE(choose(2, 4));
    EXPECT_EQ(deleteButton()->getPosition(), kParkedPosition) << "a new stone parks it";
    eng::Sprite* newest = stones().back();
    ASSERT_TRUE(dragStone(newest, screen({700, 400})));
    ASSERT_TRUE(tapNode(deleteButton()));
    harness->advance(0.45);
    EXPECT_FALSE(hasStone(newest)) << "the newest, touched since";
    ASSERT_EQ(stones().size(), 2u);
    // Of the four stones made, numbers 1 and 4 were deleted; the remaining two are not renumbered.
    EXPECT_EQ(stoneNumber(stones()[0]), "2") << "a stone keeps the number it was made with";
    EXPECT_EQ(stoneNumber(stones()[1]), "3");

    ASSERT_TRUE(closeList());
    // The stones already count for category 2, so these three are enough to bring Done.
    for (int k : {1, 3, 4}) ASSERT_TRUE(decorate(k, 1));
    eng::Sprite* kept = stones().front();
    // Touching a stone brings the delete button out again, so the check after Done shows that Done
    // removes it.
    ASSERT_TRUE(dragStone(kept, screen({300, 300})));
    ASSERT_TRUE(tapDone());
    // 254 looks like 255 but goes with things that no longer answer, as on the tool while it is
    // not in use.
    for (eng::Sprite* stone : stones()) EXPECT_EQ(stone->getOpacity(), 254);
    EXPECT_EQ(deleteButton()->getScaleX(), 0);
    const Vec2 at = kept->getPosition();
    harness->drag(screen(at), screen({700, 600}), 10);
    EXPECT_EQ(kept->getPosition(), at) << "locked";
}

TEST_F(UP2_Aquarium_F_DecorationTest, DoneBringsTheToolToCloseTheLidAndTheWheelRefillsTheTank) {
    openDecoration(0);
    ASSERT_TRUE(readyToDecorate());
    ASSERT_TRUE(decorateTheTank());
    ASSERT_TRUE(tapDone());
    EXPECT_EQ(done()->getOpacity(), 254);
    harness->advance(1.55);
    // Both panels leave by 600 to the left, to x -663 and x -1100.
    EXPECT_EQ(categoryPanel()->getPosition(), Vec2(67 - 130 - 600, 388));
    EXPECT_EQ(listPanel()->getPosition(), Vec2(-500 - 600, 395));
    EXPECT_EQ(done()->getScaleX(), 0);
    EXPECT_EQ(tool()->getPosition(), Vec2(152 - 130, 187));
    const size_t beeps = timesPlayed("beep_01.mp3");
    // The wheel's tag shows its stage: 10 once the tool has been used and it may be turned, 100
    // once it has been turned.
    EXPECT_NE(refillWheel()->getTag(), 10) << "not armed yet";
    ASSERT_TRUE(useTool());
    EXPECT_EQ(timesPlayed("beep_01.mp3"), beeps + 1);
    EXPECT_EQ(refillWheel()->getTag(), 10);
    harness->advance(2.05);
    EXPECT_EQ(lid()->getPosition(), Vec2(671, 401)) << "back on the tank";
    ASSERT_TRUE(turnTheWheel());
    EXPECT_EQ(refillWheel()->getTag(), 100);
    EXPECT_EQ(timesPlayed("aquarium fill with water.mp3"), 1u);
    ASSERT_TRUE(tapNode(refillWheel()));
    EXPECT_EQ(timesPlayed("aquarium fill with water.mp3"), 1u) << "once";
    // Stops just short of the 6 s the refill takes; the 0.15 s after it pass that moment, and the
    // tank is then recorded as decorated.
    harness->advance(5.9);
    EXPECT_EQ(isDecorateDone[0], 0);
    EXPECT_EQ(fishButton()->getScaleX(), 0);
    harness->advance(0.15);
    EXPECT_EQ(picture("UP2_Aquarium_Clean_House_Water.png")->getPosition(), Vec2(564, 500));
    EXPECT_EQ(isDecorateDone[0], 1);
    harness->advance(3);
    EXPECT_GT(tankFish()->getPosition().x, -600) << "the first aquarium's fish swims back in";
    EXPECT_TRUE(harness->reach(fishButton()));
}

TEST_F(UP2_Aquarium_F_DecorationTest, TheFishBackIsTheOneOnScreenAfterAnEarlierChainWasLeftThroughItsPopup) {
    // The first aquarium's decoration, left early through the exit popup: the way back is the hub.
    WhichSubLevelCall = kAreaBeachAquariums;
    openDecoration(0);
    // The back key is not answered during the first 1.5 s.
    harness->advance(1.6);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.3);
    ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
    const double left = harness->now();
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() == "UP2_Aquarium_Selection" && !isInTransition(); }, 1));
    EXPECT_NEAR(harness->now() - left, 0.5, 0.05);
    // The hub replaced the decoration instead of being pushed on top of it.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(isDecorateDone[0], 0);
    EXPECT_EQ(playing(hubFish(1)), "Happy") << "its house is shown clean";

    // Then the fourth house, as its bath will leave it.
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(page(next()));
    ASSERT_TRUE(tapHouse(4));
    EXPECT_EQ(Aquarium_Selection, 3);
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() == "UP2_Aquarium_BathView" && !isInTransition(); }, 1.6));
    // Opened directly from the bath view, without playing the bath through.
    openDecoration(3);
    ASSERT_TRUE(readyToDecorate());
    ASSERT_TRUE(decorateTheTank());
    ASSERT_TRUE(tapDone());
    ASSERT_TRUE(useTool());
    ASSERT_TRUE(turnTheWheel());
    harness->advance(6 - 2.0 / 60);  // the wheel's tap held its finger down a frame
    EXPECT_EQ(tankFish()->getPosition().x, -600);
    // A single frame takes the fish from x -600 to x 246: the fourth aquarium's fish appears in
    // place, where the first one's swims in.
    harness->step();
    EXPECT_EQ(tankFish()->getPosition().x, 246);
    EXPECT_NEAR(tankFish()->getPosition().y, 178, 0.5) << "and bobs from there";
    EXPECT_EQ(isDecorateDone[3], 1);
    EXPECT_EQ(isDecorateDone[0], 0);
    std::set<std::string> played;
    // 1200 frames are 20 s of play, long enough to collect several animations. At most one may be
    // queued at any frame, so a second chain feeding the same fish would show as a growing queue.
    for (int i = 0; i < 60 * 20; ++i) {
        harness->step();
        played.insert(playing(tankFish()));
        ASSERT_LE(tankFish()->getQueuedCount(0), 1u);
    }
    // The resting animation is taken out first, so the check for an empty set proves that the fish
    // also did something else.
    played.erase("Idal");
    EXPECT_FALSE(played.empty());
    for (const std::string& name : played)
        EXPECT_TRUE(kBathIdles.count(name)) << name << " is the bath fish's";
}

TEST_F(UP2_Aquarium_F_DecorationTest, TheLastDoneOpensTheMenuAndTheHubTwoSecondsLaterTakingAnOpenPopupAlong) {
    WhichSubLevelCall = kAreaBeachAquariums;
    openDecoration(1);
    ASSERT_TRUE(readyToDecorate());
    ASSERT_TRUE(decorateTheTank());
    ASSERT_TRUE(finishTheTank());
    const double end = harness->now() - 1.0 / 60;  // the tap held its finger down a frame
    EXPECT_EQ(Total_Coin, 15);
    ASSERT_TRUE(advanceUntil([] { return UP2_Aq_Decoration->isFanOpen(); }, 1));
    harness->advance(0.7);  // the gear's own turn, which the home button waits for
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1)) << "opened in the last two seconds";
    // The popup is still open here and must not hold up the change, which is due 2 s after the
    // last tap.
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "UP2_Aquarium_Selection"; }, 2));
    EXPECT_NEAR(harness->now() - end, 2, 0.05);
    harness->advance(0.55);
    EXPECT_FALSE(isInTransition()) << "a 0.5 s fade";
    EXPECT_FALSE(isExitPopupVisible) << "the popup went with its scene";
    // The scene's panel pointer is cleared along with the scene, so nothing can reach the old
    // panel through it.
    EXPECT_EQ(UP2_Aq_Decoration, nullptr);
    EXPECT_EQ(playing(hubFish(2)), "Happy");
    EXPECT_TRUE(harness->reach(next())) << "the hub takes touches";
}

TEST_F(UP2_Aquarium_F_DecorationTest, TheBackKeyWaitsASecondAndAHalf) {
    // Set before the scene is created, so that it opens as the third aquarium, which has no lid to
    // lift.
    Aquarium_Selection = 2;
    expectTheBackKeyToOpenAndCloseTheExitPopup(UP2_Aquarium_F_Decoration::createScene(), 1.5);
}

}  // namespace
