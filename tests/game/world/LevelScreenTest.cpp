// The house menu: what opening it resets, the room icons of both houses, the 1.5 s tap gate, the
// way into each room and the way home.
#include "world/Level_Screen.h"

#include <string>

#include "game/services/PlayStage.h"
#include "game/world/WorldTest.h"
#include "services/coin_panal.h"

namespace {

using gptest::timesPlayed;

// One row per room, matched by its number field and not by its place in the array; howOpen is the
// value how_open must hold once the room has been opened.
struct Room {
    int number;
    const char* scene;
    int howOpen;  ///< once the room is made: the girl's room sets its own layout, 0; the garden too
};
constexpr Room kRooms[] = {
    {0, "Bedroom_Clean", 1},       {1, "Aquarium_Clean", 0},    {2, "Bath_Clean", 1},
    {3, "DinningHall_Clean", 1},   {4, "Dish_Wash_Popup", 1},   {5, "Kitchen_Clean", 1},
    {6, "Bedroom_View", 1},        {7, "GardenView", 0},        {8, "ToilateView", 1},
    {9, "STD_UPDATE_MainView", 1}, {10, "GirlRoomCleaning", 0},
};
// Adding a room without a row here stops the build, so the room test cannot silently skip it.
static_assert(std::size(kRooms) == kRoomCount);

// Rooms count from 0 but the pictures count from 1: room 2 is LS_Icon_Dirt_3.png.
std::string dirtyIcon(int room) {
    return "LS_Icon_Dirt_" + std::to_string(room + 1) + ".png";
}
std::string cleanIcon(int room) {
    return "LS_Icon_Clean_" + std::to_string(room + 1) + ".png";
}

class LevelScreenTest : public gptest::WorldTest {
protected:
    // The house goes in through a global, so it has to be set before the scene is created.
    void openHouse(int house) {
        WhichHouseCall = house;
        open(&Level_Screen::createScene);
    }
    /// The menu once it takes taps: input is back after 1 s, the sky's gate opens at 1.5 s.
    void openHouseReady(int house) {
        openHouse(house);
        harness->advance(1.6);
    }
    // Tries the dirty picture first and falls back to the clean one, so callers get the room's
    // icon whatever its isLevel_Done flag says.
    eng::Sprite* icon(int room) const {
        eng::Sprite* dirty = harness->findByPicture(dirtyIcon(room));
        return dirty ? dirty : harness->findByPicture(cleanIcon(room));
    }
};

TEST_F(LevelScreenTest, OpeningResetsTheHouseStateEvenWhenNoRoomIsOpened) {
    // Everything the menu resets is first given the opposite of its expected value, otherwise the
    // checks would pass on untouched globals.
    i5Width = 130;
    isDishPopupOpen = true;
    isLevelScreen = false;
    for (bool* flag : {&isOvenViewDone, &isStoveViewDone, &isFridgeViewDone, &isToilateZoomViewDone,
                       &isGendiZoomViewDone, &isBathTubZoomViewDone})
        *flag = true;
    openHouse(1);
    EXPECT_EQ(i5Width, 0);
    EXPECT_FALSE(isDishPopupOpen);
    EXPECT_TRUE(isLevelScreen);
    for (bool flag : {isOvenViewDone, isStoveViewDone, isFridgeViewDone, isToilateZoomViewDone,
                      isGendiZoomViewDone, isBathTubZoomViewDone})
        EXPECT_FALSE(flag);
    EXPECT_EQ(coin_Level, harness->findByClass("coin_panal").front());
    EXPECT_EQ(harness->findByPicture("GO_Coin.png")->getPosition(), eng::Vec2(485, 719));
    EXPECT_EQ(harness->findByPicture("GUI_Progressbar_Back.png")->getPosition(), eng::Vec2(630, 719));
}

TEST_F(LevelScreenTest, TheCounterGlobalGoesWithTheMenu) {
    openHouse(1);
    ASSERT_NE(coin_Level, nullptr);
    // Running an empty scene replaces the menu; the step after it lets the swap take place before
    // the global is read.
    harness->run(eng::Scene::create());
    harness->step();
    EXPECT_EQ(coin_Level, nullptr);
}

TEST_F(LevelScreenTest, DoneRoomsShowTheirCleanIconAndOpenLikeTheOthers) {
    // Set before opening, because the menu picks its icons from these flags. One room of each
    // house is marked, so both sets of icons are covered.
    isLevel_Done[kRoomBath_Clean] = true;
    isLevel_Done[kRoomToilateView] = true;
    openHouseReady(1);
    for (int room = 0; room < kRoomCount; ++room) {
        const bool done = room == kRoomBath_Clean || room == kRoomToilateView;
        EXPECT_EQ(harness->findByPicture(cleanIcon(room)) != nullptr, done) << room;
        EXPECT_EQ(harness->findByPicture(dirtyIcon(room)) != nullptr, !done) << room;
    }
    ASSERT_TRUE(tapNode(icon(kRoomBath_Clean)));
    harness->advance(0.5);
    EXPECT_TRUE(ledTo("Bath_Clean"));
    EXPECT_EQ(selectedLevel, kRoomBath_Clean);
}

TEST_F(LevelScreenTest, EachHouseShowsItsOwnRooms) {
    struct Case {
        int house;
        int firstShown, lastShown;
    };
    // House numbers other than 1 and 2, here 0 and 7, fall back to the rooms of the first house.
    for (const Case c : {Case{1, 0, 5}, Case{2, 6, 10}, Case{0, 0, 5}, Case{7, 0, 5}}) {
        SCOPED_TRACE(c.house);
        openHouseReady(c.house);
        for (int room = 0; room < kRoomCount; ++room) {
            const bool shown = room >= c.firstShown && room <= c.lastShown;
            // Asks whether the icon can be reached, not whether it exists: the icons of both
            // houses can be found whichever one is open.
            EXPECT_EQ(static_cast<bool>(harness->reach(icon(room))), shown) << room;
        }
    }
}

TEST_F(LevelScreenTest, TapsDuringTheFirstOneAndAHalfSecondsDoNothing) {
    openHouse(1);
    harness->advance(0.5);
    EXPECT_FALSE(inputOn());  // switched off for the first second
    harness->advance(0.6);
    ASSERT_TRUE(inputOn());
    // The clock stands at 1.1 s: input came back at 1 s, but the gate stays shut until 1.5 s.
    tapAt(icon(kRoomKitchen_Clean));  // the sky's gate is still shut
    // Outlasts the icon's bounce, so a late reaction would show. It also brings the clock to 2.1
    // s, past the gate, so the next tap counts.
    harness->advance(1);
    EXPECT_FALSE(ledAnywhere());
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 0u);
    ASSERT_TRUE(tapNode(icon(kRoomKitchen_Clean)));
    harness->advance(0.5);
    EXPECT_TRUE(ledTo("Kitchen_Clean"));
}

TEST_F(LevelScreenTest, EveryRoomOpensItsLevelWithItsPanelLayout) {
    for (const Room& room : kRooms) {
        SCOPED_TRACE(room.scene);
        isLevelScreen = true;
        isMainScreen = true;
        // No row expects 3, so a matching value afterwards must have been set by opening the room.
        how_open = 3;
        // Rooms 0 to 5 belong to house 1 and 6 to 10 to house 2; an icon of the other house could
        // not be tapped.
        openHouseReady(room.number < 6 ? 1 : 2);
        // Marked after the menu is up, so sounds from opening it stay out of the comparison.
        const size_t sounds = harness->soundMark();
        ASSERT_TRUE(tapNode(icon(room.number)));
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(selectedLevel, room.number);
        EXPECT_EQ(harness->soundsSince(sounds),
                  (std::vector<std::string>{"tap button.mp3", "tool_particle.mp3"}));
        // Brackets the delay: nothing at 0.35 s after the tap, the room by 0.45 s.
        harness->advance(0.35);
        EXPECT_FALSE(ledAnywhere()) << "the icon bounces first";
        harness->advance(0.1);
        EXPECT_TRUE(ledTo(room.scene));
        EXPECT_EQ(how_open, room.howOpen);
        EXPECT_FALSE(isLevelScreen);
        EXPECT_FALSE(isMainScreen);
        if (eng::TransitionScene* t = transition()) {
            EXPECT_EQ(t->getStyle(), eng::TransitionScene::Style::CrossFade);
            EXPECT_DOUBLE_EQ(t->getDuration(), 1.0);
        } else {
            // A room not built yet opens nothing: the menu takes taps again.
            EXPECT_TRUE(inputOn());
            EXPECT_EQ(shown(), "Level_Screen");
        }
    }
}

TEST_F(LevelScreenTest, HomeAndBackLeadToTheTownMap) {
    for (bool useBackKey : {false, true}) {
        SCOPED_TRACE(useBackKey ? "back key" : "home button");
        isMainScreen = true;
        openHouseReady(2);
        // 1.6 s from openHouseReady plus 0.5 s makes 2.1 s.
        harness->advance(0.5);  // the back key listens from 2 s on
        if (useBackKey) {
            // The key acts within one step, while the button needs its 0.45 s below.
            harness->back();
            harness->step();
        } else {
            ASSERT_TRUE(tapNode(harness->findByPicture("Btn_Menu.png")));
            EXPECT_FALSE(inputOn());
            harness->advance(0.45);
        }
        // The room test expects ledTo to hold even where no scene opens, so ledAnywhere is asked
        // as well to prove that the menu was left.
        EXPECT_TRUE(ledAnywhere() && ledTo("Map_Level"));
        // Going home keeps this flag set, unlike entering a room, which clears it.
        EXPECT_TRUE(isLevelScreen);
        EXPECT_FALSE(isMainScreen);
    }
}

TEST_F(LevelScreenTest, TheBackKeyWaitsTwoSeconds) {
    // At 1.6 s icons already take taps but the back key is still ignored; the second press comes
    // at 2.1 s.
    openHouseReady(1);
    harness->back();
    harness->step();
    EXPECT_FALSE(ledAnywhere());
    harness->advance(0.5);
    harness->back();
    harness->step();
    EXPECT_TRUE(ledTo("Map_Level"));
}

}  // namespace
