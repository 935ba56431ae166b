// The dishwasher played as a child would: eight dishes in, the door, the wash, eight clean dishes
// out, and what a dish dropped short does.
#include "scenes/dining/Machine_Dishwash.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/scenes/dining/DiningPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Eight dishes go from basket to machine and back, with the door in between. The door's opacity
// tells its state: 250 takes no tap, 255 is full and ready to close, 245 is washed and ready to
// open. Each dish has one sprite in the basket and one in the machine, and a moving copy while it
// is carried.
class Machine_DishwashTest : public gptest::DiningPlayTest {
protected:
    Machine_DishwashTest() { isLevelClean = true; }
    /// The game with touches on (after 1 s).
    void openMachine() {
        harness->run(Machine_Dishwash::createScene());
        harness->advance(1);
    }
    /// Copies in the finger or on their way back, and the basket dish itself, of dish k's dirty picture.
    [[nodiscard]] size_t dirtyPictures(int k) const {
        // Dishes count from 0 and pictures from 1, so dish 2 is MD_BasketDirt_Items_3.png. A
        // result of 1 is the basket's own sprite alone; 2 means a copy is still about.
        return harness->findAllByPicture(numbered("MD_BasketDirt_Items_%d.png", k + 1)).size();
    }
    /// A tap on the door where a child sees it (the door's part that shows).
    void tapDoor() { harness->tap(harness->centreOf(door())); }
};

TEST_F(Machine_DishwashTest, TheDoorAnswersOnlyWhenFullAndWhenWashed) {
    openMachine();
    // Lives outside the table because one row writes it and a later row's check reads it.
    double closedAt = 0;
    // The rows share one game and must run in order: each before() carries on from where the last
    // tap left the machine. The door is checked before the tap (shows) and after it (pictureAfter,
    // after).
    struct DoorStep {
        const char* what;
        std::function<bool()> before;  // plays up to the moment of the tap
        uint8_t shows;
        bool answers;
        const char* pictureAfter;
        uint8_t after;
    };
    // In the order a child meets them.
    const DoorStep steps[] = {
        {"loading", [&] { return carryDish(basketDish(0), harness->centreOf(doorTarget())); }, 250, false,
         "MD_Door_Opan.png", 250},
        {"all eight inside", [&] { return loadAll(); }, 255, true, "MD_Door_Close.png", 250},
        {"washing", [&] { return closedAt = harness->now() - 1.0 / 60, harness->advance(1.5), true; }, 250,
         false, "MD_Door_Close.png", 250},
        {"washed", [&] { return advanceUntil([&] { return door()->getOpacity() == 245; }, 2); }, 245, true,
         "MD_Door_Opan.png", 250},
    };
    for (const DoorStep& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.before());
        if (std::string(step.what) == "washed") {
            // closedAt is one frame before the washing row begins, since the closing tap let a
            // frame pass. The difference may be one frame off.
            EXPECT_NEAR(harness->now() - closedAt, 2.7, 1.0 / 60 + 1e-6)
                << "the wash ends 2.7 s after the tap";
        }
        harness->advance(0.25);  // touches are back after a drag
        EXPECT_EQ(door()->getOpacity(), step.shows);
        const size_t taps = timesPlayed("tap button.mp3");
        tapDoor();
        // A tap that is answered clicks once more; an ignored one must leave the count as it was.
        EXPECT_EQ(timesPlayed("tap button.mp3"), taps + (step.answers ? 1 : 0));
        EXPECT_EQ(door()->getFileName(), step.pictureAfter);
        EXPECT_EQ(door()->getOpacity(), step.after);
    }
    // Open: the clean dishes can come out.
    EXPECT_EQ(machineDish(0)->getFileName(), "MD_MachineClean_Items_1.png");
    ASSERT_TRUE(carryDish(machineDish(0), harness->centreOf(dishBasket())));
    EXPECT_EQ(basketDish(0)->getFileName(), "MD_BasketClean_Items_1.png");
    // A clean dish back in the basket rests at 254, apart from the 255 of a dirty one that can be
    // taken.
    EXPECT_EQ(basketDish(0)->getOpacity(), 254);
}

TEST_F(Machine_DishwashTest, DuringTheWashTheDoorTakesNoTap) {
    openMachine();
    ASSERT_TRUE(loadAll());
    harness->advance(0.25);
    tapDoor();
    // The waits add up to about 0.3, 1.3 and 2.3 s after the closing tap, all within the 2.7 s
    // wash.
    for (double wait : {0.3, 1.0, 1.0}) {
        harness->advance(wait);
        const size_t taps = timesPlayed("tap button.mp3");
        tapDoor();
        EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "at " << harness->now();
        EXPECT_EQ(door()->getFileName(), "MD_Door_Close.png");
    }
}

TEST_F(Machine_DishwashTest, ADishDroppedShortSlidesBackAndCanBeTakenAgainAfterThreeTenths) {
    openMachine();
    const Vec2 home = basketDish(2)->getPosition();
    for (int k : {0, 1}) ASSERT_TRUE(carryDish(basketDish(k), harness->centreOf(doorTarget())));
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(basketDish(2))); }, 1));
    const size_t praise = praiseCount();
    ASSERT_TRUE(dragNode(basketDish(2), Vec2{500, 600}));
    // Two dishes loaded at 3 coins each; the miss adds nothing and takes nothing away.
    EXPECT_EQ(Total_Coin, 6);
    EXPECT_EQ(praiseCount(), praise) << "a miss never praises";
    // The basket's own dish stays hidden while its copy slides back, so that the dish is not seen
    // twice.
    EXPECT_EQ(basketDish(2)->getOpacity(), 0);
    harness->advance(0.25);  // touches are back, the dish is still fading in
    EXPECT_LT(basketDish(2)->getOpacity(), 255);
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(home);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    // 0.35 s in all, past the 0.3 s after which the dish is whole and can be taken again.
    harness->advance(0.1);
    EXPECT_EQ(basketDish(2)->getOpacity(), 255);
    EXPECT_EQ(dirtyPictures(2), 1u) << "the copy has gone";
    ASSERT_TRUE(carryDish(basketDish(2), harness->centreOf(doorTarget())));
    EXPECT_EQ(machineDish(2)->getOpacity(), 255);
    EXPECT_EQ(Total_Coin, 9);
}

TEST_F(Machine_DishwashTest, TheSameDishTakenAgainAtTheBoundaryFollowsTheFingerAndNoCopyStays) {
    openMachine();
    const Vec2 home = basketDish(0)->getPosition();
    ASSERT_TRUE(dragNode(basketDish(0), Vec2{500, 600}));
    // The first frame the dish is whole again is the frame its copy finishes going back.
    ASSERT_TRUE(advanceUntil([&] { return basketDish(0)->getOpacity() == 255; }, 1));
    // Pressed in that very frame, with no step between, so that the old copy's end and the new
    // copy's start meet.
    harness->touchDown(0, home);
    for (int i = 1; i <= 10; ++i) {
        harness->touchMove(0, home + (Vec2{700, 500} - home) * (static_cast<float>(i) / 10));
        harness->step();
    }
    // Long enough for anything left of the first slide to pull the held copy home or remove it.
    harness->advance(0.5);
    const std::vector<eng::Sprite*> copies = harness->findAllByPicture("MD_BasketDirt_Items_1.png");
    ASSERT_EQ(copies.size(), 2u);  // the basket's dish and the one in the finger
    // The copy in the finger is the last one found, and it must still be where the finger left it.
    EXPECT_EQ(copies.back()->getPosition(), Vec2(700, 500));
    harness->touchMove(0, harness->centreOf(doorTarget()));
    harness->touchUp(0, harness->centreOf(doorTarget()));
    harness->advance(0.5);
    EXPECT_EQ(dirtyPictures(0), 1u);
    EXPECT_EQ(machineDish(0)->getOpacity(), 255);
    EXPECT_EQ(Total_Coin, 3);
}

TEST_F(Machine_DishwashTest, ADishInsideCannotBeTakenBeforeTheDoorIsOpened) {
    openMachine();
    ASSERT_TRUE(carryDish(basketDish(0), harness->centreOf(doorTarget())));
    harness->advance(0.3);
    const size_t taps = timesPlayed("tap button.mp3");
    // Dragged by position, since a dish behind the rules of the door is not expected to answer.
    harness->drag(harness->centreOf(machineDish(0)), harness->centreOf(dishBasket()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_EQ(machineDish(0)->getOpacity(), 255);
    for (int k = 1; k < 8; ++k) ASSERT_TRUE(carryDish(basketDish(k), harness->centreOf(doorTarget())));
    harness->advance(0.25);
    tapDoor();
    ASSERT_TRUE(advanceUntil([&] { return door()->getOpacity() == 245; }, 3));
    harness->drag(harness->centreOf(machineDish(0)), harness->centreOf(dishBasket()));  // washed, still shut
    EXPECT_EQ(machineDish(0)->getOpacity(), 255);
    // All eight loaded at 3 coins each make 24; neither try at taking a dish out has paid.
    EXPECT_EQ(Total_Coin, 24);
}

TEST_F(Machine_DishwashTest, SixteenMovesSixteenBurstsAndTheSixteenthEndsTheLevel) {
    openMachine();
    // Taken as a starting point, so that only the bursts of the sixteen moves are counted.
    const size_t bursts = timesPlayed("tool_particle.mp3");
    ASSERT_TRUE(loadAll());
    harness->advance(0.2);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 8);
    ASSERT_TRUE(washAndOpen());
    // The eighth dish is held back to show that fifteen moves do not yet end the level.
    for (int k = 0; k < 7; ++k) ASSERT_TRUE(carryDish(machineDish(k), harness->centreOf(dishBasket())));
    EXPECT_FALSE(harness->store().getBoolForKey("isLevelDone4"));
    EXPECT_FALSE(stn_MachineDish->isFanOpen());
    ASSERT_TRUE(carryDish(machineDish(7), harness->centreOf(dishBasket())));
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone4"));
    EXPECT_TRUE(isLevel_Done[kRoomDish_Wash_Popup]);
    EXPECT_TRUE(stn_MachineDish->isFanOpen());
    // 16 moves at 3 coins each: here the last move pays like the others.
    EXPECT_EQ(Total_Coin, 48);
    harness->advance(0.3);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 16);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    // About every other move praises.
    EXPECT_GT(praiseCount(), 2u);
    EXPECT_LT(praiseCount(), 14u);
}

TEST_F(Machine_DishwashTest, OnAFreshRunTheDishwasherSpeaksFirst) {
    isLevelClean = false;
    harness->run(Machine_Dishwash::createScene());
    harness->advance(1.5);
    // At 1.5 s a dish would already answer in the other tests; here the speech still holds touches
    // back.
    EXPECT_FALSE(harness->reach(basketDish(0)));
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("StartingText5.mp3") == 1; }, 3));
    EXPECT_NE(harness->findByLabel("Let’s wash all dishes with the help of this Dishwasher"), nullptr);
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(basketDish(0))); }, 8));
}

TEST_F(Machine_DishwashTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Machine_Dishwash::createScene());
}

}  // namespace
