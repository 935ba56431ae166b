// The ways into the menus from the rest of the game: a scene opened from a menu leaves through its
// panel's exit popup and lands on that menu again, because the menu (or the map before it) wrote
// the area code the way back reads; and the shared table of places opens every menu.
#include <functional>
#include <string>

#include "game/services/PlayStage.h"
#include "game/world/WorldTest.h"
#include "services/setting_panel.h"
#include "world/Christmas_Level_Screen.h"
#include "world/GymLevelScreen.h"
#include "world/Level_Screen.h"
#include "world/MapBeach.h"
#include "world/ParkingLevelScreen.h"
#include "world/Swiming_Level_Popup.h"
#include "world/Theator_Level_Popup.h"
#include "world/clubhouse_levelscreen.h"

namespace {

struct WayBack {
    const char* what;
    std::function<void()> townMap;  // what the town map writes before it opens the menu
    eng::Ptr<eng::Scene> (*menu)();
    const char* entry;              // the picture the child taps on the menu
    double ready;                   // when the menu takes taps
    std::function<void()> inScene;  // what the opened scene writes itself
    const char* backTo;
};

void townArea(int code) {
    WhichSubLevelCall = code;
    isLevelScreen = false;
}

const WayBack kWaysBack[] = {
    {"first house",
     [] { townArea(kAreaFirstHouse); },
     &Level_Screen::createScene,
     "LS_Icon_Dirt_6.png",
     1.6,
     {},
     "Level_Screen"},
    {"clubhouse",
     [] { townArea(kAreaClubhouse); },
     &clubhouse_levelscreen::createScene,
     "Level_club_house_thumb_2.png",
     0.6,
     {},
     "clubhouse_levelscreen"},
    {"theatre", [] { townArea(kAreaTown); }, &Theator_Level_Popup::createScene, "UP_TL_ThertorMain.png", 1.05,
     [] { isTherterOpen = true; }, "Theator_Level_Popup"},
    {"swimming",
     [] { townArea(kAreaSwimming); },
     &Swiming_Level_Popup::createScene,
     "UP_SC_Popup1.png",
     1.05,
     {},
     "Swiming_Level_Popup"},
    {"gym",
     [] { townArea(kAreaTown); },
     &GymLevelScreen::createScene,
     "UP_Gym_Level1.png",
     0.05,
     {},
     "GymLevelScreen"},
    {"Christmas house",
     [] { townArea(kAreaChristmasHouse); },
     &Christmas_Level_Screen::createScene,
     "Christmas_Level_ItemBG2.png",
     1.6,
     {},
     "Christmas_Level_Screen"},
    {"car park",
     [] { townArea(kAreaTown); },
     &ParkingLevelScreen::createScene,
     "UP_ParkingBike.png",
     0.05,
     {},
     "Map_Level"},
    {"beach", [] { townArea(kAreaTown); }, &MapBeach::createScene, "MapB_Level1.png", 2.05, {}, "MapBeach"},
};

class WorldRoutesTest : public gptest::WorldTest {
protected:
    WorldRoutesTest() {
        allowLog("ParkingLevelScreen: back to the town map");
        setFailOnUnexpectedLog(
            false);  // the scenes on the way (the town map, once built) log their own lines
    }
};

TEST_F(WorldRoutesTest, TheExitPopupOfASceneOpenedFromAMenuLeadsBackToThatMenu) {
    for (const WayBack& way : kWaysBack) {
        SCOPED_TRACE(way.what);
        resetGameStateForTests();
        i5Width = 0;
        WhichHouseCall = kAreaFirstHouse;
        way.townMap();
        open(way.menu);
        harness->advance(way.ready);
        ASSERT_TRUE(tapNode(harness->findByPicture(way.entry)));
        harness->advance(1.2);

        // The scene the entry opens, as every play scene is: its panel on top.
        gptest::PlayStage* stage = gptest::PlayStage::open(*harness);
        setting_panel* panel = stage->addPanel();
        if (way.inScene) way.inScene();
        panel->levelAction();
        harness->advance(0.5);
        ASSERT_TRUE(tapNode(harness->findByPicture("UP_ExitYes.png")->getParent()));
        harness->advance(1.2);
        if (placeFactory(Place::TownMap) || std::string(way.backTo) != "Map_Level") {
            EXPECT_EQ(shown(), way.backTo);
            EXPECT_TRUE(inputOn());
        } else {
            EXPECT_TRUE(harness->logged("route to Map_Level is not connected yet"));
        }
    }
}

TEST_F(WorldRoutesTest, TheSharedPlacesOpenEveryMenu) {
    struct Case {
        Place place;
        const char* scene;
    };
    for (const Case c :
         {Case{Place::HouseMenu, "Level_Screen"}, Case{Place::ClubhouseMenu, "clubhouse_levelscreen"},
          Case{Place::TheatreMenu, "Theator_Level_Popup"}, Case{Place::SwimmingMenu, "Swiming_Level_Popup"},
          Case{Place::GymMenu, "GymLevelScreen"}, Case{Place::ChristmasMenu, "Christmas_Level_Screen"},
          Case{Place::CarParkMenu, "ParkingLevelScreen"}, Case{Place::BeachMap, "MapBeach"}}) {
        eng::Ptr<eng::Scene> scene = createPlace(c.place);
        ASSERT_TRUE(scene) << c.scene;
        EXPECT_EQ(sceneDisplayName(scene.get()), c.scene);
        EXPECT_STREQ(placeName(c.place), c.scene);
    }
}

}  // namespace
