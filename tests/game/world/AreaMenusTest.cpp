// The six area menus (clubhouse, gym, theatre, swimming pool, car park, Christmas house): one table
// of what each writes when it opens, where each entry and the home button lead, and when taps are
// answered; then what is particular to each menu.
#include <functional>
#include <string>
#include <vector>

#include "game/services/PlayStage.h"
#include "game/world/WorldTest.h"
#include "services/coin_panal.h"
#include "world/Christmas_Level_Screen.h"
#include "world/GymLevelScreen.h"
#include "world/ParkingLevelScreen.h"
#include "world/Swiming_Level_Popup.h"
#include "world/Theator_Level_Popup.h"
#include "world/clubhouse_levelscreen.h"

namespace {

using eng::Vec2;
using gptest::timesPlayed;

// One entry of a menu and what a tap on it must lead to.
struct EntryCase {
    const char* picture;
    const char* leadsTo;
    int number;         // what the menu stores for it
    double opensAfter;  // seconds from the tap
    bool changesScene;  // a built scene shows at once (no transition) when it opens
};

// One menu as a row of the table. The before step spoils the globals, or sets what an earlier
// scene would have written, and the check step runs right after the menu has opened; without the
// first, the second could pass on values that were right already.
struct MenuCase {
    const char* name;
    eng::Ptr<eng::Scene> (*create)();
    std::function<void()> before;  // globals as an earlier scene might have left them
    std::function<void()> check;   // what the menu's set-up must have written
    // The address of the global and not its value: the counter exists only once the menu has
    // opened, so the pointer is read at that time.
    coin_panal** counter;
    Vec2 badge, bar;
    double ready;  // seconds until the entries answer
    std::vector<EntryCase> entries;
    const char* home;
    bool homeSetsLevelScreen;
};

// Shared by the clubhouse and the theatre, which both have to reset the café's progress.
void dirtyCafe() {
    isJuiceViewDone = isJuiceRepairViewDone = isPopcornViewDone = true;
}
bool cafeClean() {
    return !isJuiceViewDone && !isJuiceRepairViewDone && !isPopcornViewDone;
}

// The rows are built at the first call and kept. Tests further down pick a menu by its place: 0
// clubhouse, 1 gym, 2 theatre, 3 swimming pool, 4 car park, 5 Christmas house. A new row belongs
// at the end, or those numbers have to change.
const std::vector<MenuCase>& menus() {
    static const std::vector<MenuCase> cases = {
        {"clubhouse_levelscreen",
         &clubhouse_levelscreen::createScene,
         dirtyCafe,
         [] { EXPECT_TRUE(cafeClean()); },
         &coin_clubhouse_Level,
         {485, 719},
         {630, 719},
         0.5,
         {{"Level_club_house_thumb_1.png", "Theator_Level_Popup", 1, 0.4, true},
          {"Level_club_house_thumb_2.png", "dance_view", 2, 0.4, true},
          {"Level_club_house_thumb_3.png", "GymLevelScreen", 3, 0.4, true}},
         "Map_Level",
         true},
        {"GymLevelScreen",
         &GymLevelScreen::createScene,
         [] { WhichSubLevelCall = kAreaTown; },
         [] { EXPECT_EQ(WhichSubLevelCall, kAreaGym); },
         &coin_gym_Level,
         {485, 719},
         {630, 719},
         0,
         {{"UP_Gym_Level1.png", "GymRunupCleanView", 1, 0.4, false},
          {"UP_Gym_Level2.png", "GymPushupCleanView", 2, 0.4, false},
          {"UP_Gym_Level3.png", "BoxingView", 3, 0.4, true}},
         "clubhouse_levelscreen",
         false},
        {"Theator_Level_Popup",
         &Theator_Level_Popup::createScene,
         [] {
             dirtyCafe();
             isTherterOpen = true;
             // Different from the 1 that the menu must write, so an untouched value fails the
             // check.
             WhichJuiceFlavor = 5;
             WhichSubLevelCall = kAreaTown;
         },
         [] {
             EXPECT_TRUE(cafeClean());
             EXPECT_FALSE(isTherterOpen);
             EXPECT_EQ(WhichJuiceFlavor, 1);
             EXPECT_EQ(WhichSubLevelCall, kAreaClubhouse);
         },
         &coin_Theator,
         {600, 719},
         {730, 719},
         1.0,
         {{"UP_TL_ThertorMain.png", "TheaterCleanView", 1, 0.4, false},
          {"UP_TL_ThertoCaffe.png", "CaffeMainView", 2, 0.4, false}},
         "clubhouse_levelscreen",
         false},
        {"Swiming_Level_Popup",
         &Swiming_Level_Popup::createScene,
         [] {
             // All entries are set, number 0 too, so the check can show that the menu clears 1 to
             // 4 and leaves 0 alone.
             for (bool& cabin : is_toilet_clean) cabin = true;
             touch_manage = true;
             // Set beforehand because this menu does not write the area itself; the check makes
             // sure it keeps what it finds.
             WhichSubLevelCall = kAreaSwimming;
         },
         [] {
             EXPECT_TRUE(is_toilet_clean[0]) << "entry 0 is no cabin";
             for (int cabin = 1; cabin <= 4; ++cabin) EXPECT_FALSE(is_toilet_clean[cabin]) << cabin;
             EXPECT_FALSE(touch_manage);
             EXPECT_EQ(WhichSubLevelCall, kAreaSwimming) << "the town map wrote it";
         },
         &coin_Swiming,
         {600, 719},
         {730, 719},
         1.0,
         {{"UP_SC_Popup1.png", "swimmingpool_view", 1, 0.4, false},
          {"UP_SC_Popup2.png", "ladies_washroom", 2, 0.4, false}},
         "Map_Level",
         true},
        {"ParkingLevelScreen",
         &ParkingLevelScreen::createScene,
         [] {
             // Both flags start at the opposite of what the menu must leave behind.
             isLevelScreen = true;
             isLevelClean = false;
         },
         [] {
             EXPECT_EQ(WhichSubLevelCall, kAreaCarPark);
             EXPECT_FALSE(isLevelScreen);
             EXPECT_TRUE(isLevelClean);
         },
         &coin_parking,
         {380, 719},
         {630, 719},
         0,
         {{"UP_ParkingBike.png", "CarWash_View", 1, 0, false},
          {"UP_ParkingCar.png", "CarWash_View", 2, 3, false},
          {"UP_ParkingVan.png", "CarWash_View", 3, 0, false}},
         "Map_Level",
         true},
        {"Christmas_Level_Screen",
         &Christmas_Level_Screen::createScene,
         [] { WhichSubLevelCall = kAreaChristmasHouse; },
         [] { EXPECT_EQ(WhichSubLevelCall, kAreaChristmasHouse) << "the town map wrote it"; },
         &coin_Christmas_Level,
         {485, 719},
         {630, 719},
         1.5,
         {{"Christmas_Level_ItemBG2.png", "Christmas_Bedroom_Clean", 2, 0.4, false},
          {"Christmas_Level_ItemBG3.png", "Christmas_GiftView", 3, 0.4, false},
          {"Christmas_Level_ItemBG4.png", "Christmas_SnowManDecoreView", 4, 0.4, false},
          {"Christmas_Level_ItemBG5.png", "Christmas_SnowTreeDecoreView", 5, 0.4, false},
          {"Christmas_Level_ItemBG6.png", "Christmas_CardView", 6, 0.4, false}},
         "Map_Level",
         true},
    };
    return cases;
}

// Shared helpers for the six menus. Each test opens its menus afresh, since a tap can leave a menu
// busy, without input or replaced by another scene.
class AreaMenusTest : public gptest::WorldTest {
protected:
    // The car park writes this line on its way home, which happens in the shared test of the home
    // buttons as well as in its own.
    AreaMenusTest() { allowLog("ParkingLevelScreen: back to the town map"); }
    void openMenu(const MenuCase& menu) {
        i5Width = 0;  // as the town map leaves it
        open(menu.create);
    }
    eng::Sprite* picture(const char* file) const { return harness->findByPicture(file); }
    eng::Sprite* home() const { return picture("Btn_Menu.png"); }
};

TEST_F(AreaMenusTest, EachMenuWritesItsGlobalsAndShowsItsCounter) {
    for (const MenuCase& menu : menus()) {
        SCOPED_TRACE(menu.name);
        menu.before();
        // Set before the menu opens, because the label is looked up straight after opening and has
        // to show this amount.
        Total_Coin = 42;
        openMenu(menu);
        menu.check();
        // The next line reads through the pointer, so a missing counter has to end the test here.
        ASSERT_NE(*menu.counter, nullptr);
        // The global must point at the counter that is in the open scene and not at one left from
        // the previous menu of the loop.
        EXPECT_EQ(*menu.counter, harness->findByClass("coin_panal").front());
        EXPECT_EQ(picture("GO_Coin.png")->getPosition(), menu.badge);
        EXPECT_EQ(picture("GUI_Progressbar_Back.png")->getPosition(), menu.bar);
        EXPECT_NE(harness->findByLabel("42"), nullptr);
        EXPECT_EQ(shown(), menu.name);
    }
}

TEST_F(AreaMenusTest, EveryEntryLeadsToItsScene) {
    for (const MenuCase& menu : menus()) {
        for (const EntryCase& entry : menu.entries) {
            SCOPED_TRACE(std::string(menu.name) + " -> " + entry.leadsTo);
            // Opened again for each entry, so that no tap meets a menu still busy with the one
            // before.
            openMenu(menu);
            harness->advance(menu.ready + 0.05);
            // Sounds are looked at from here on, which leaves out what the menu played while it
            // was coming in.
            const size_t mark = harness->soundMark();
            ASSERT_TRUE(tapNode(picture(entry.picture)));
            const std::vector<std::string> sounds = harness->soundsSince(mark);
            ASSERT_FALSE(sounds.empty());
            // Only the last sound is compared, so a tap may play others before it.
            EXPECT_EQ(sounds.back(), "tool_particle.mp3");
            // Brackets the moment of opening. For 0.4 s nothing may have happened at 0.3 s and the
            // scene must be on its way at 0.45 s; for the car's 3 s the two looks are at 2.9 and
            // 3.05 s. Entries that open at once have no early side to test.
            if (entry.opensAfter > 0.1) {
                harness->advance(entry.opensAfter - 0.1);
                EXPECT_FALSE(ledAnywhere()) << "too early";
            }
            harness->advance(0.15);
            EXPECT_TRUE(ledAnywhere() && ledTo(entry.leadsTo));
            // Marked entries must have replaced the scene by now; with a transition the new scene
            // would not be the one shown yet.
            if (entry.changesScene) {
                EXPECT_EQ(shown(), entry.leadsTo) << "with no transition";
            }
        }
    }
}

TEST_F(AreaMenusTest, HomeAndBackLeadWhereEachMenuBelongs) {
    for (const MenuCase& menu : menus()) {
        for (bool useBackKey : {false, true}) {
            SCOPED_TRACE(std::string(menu.name) + (useBackKey ? " back key" : " home button"));
            // Cleared first, so that a true value at the end comes from the way home. For the gym
            // and the theatre, which lead back to the clubhouse, it has to stay false.
            isLevelScreen = false;
            openMenu(menu);
            harness->advance(2.05);  // the back key listens from 2 s on, the home button has arrived
            if (useBackKey) {
                // The back key acts within one frame, while the home button first plays out its
                // press of about 0.4 s.
                harness->back();
                harness->step();
            } else {
                const size_t mark = harness->soundMark();
                ASSERT_TRUE(tapNode(home()));
                // The whole list is compared: the home button plays this one sound and not the one
                // of the entries.
                EXPECT_EQ(harness->soundsSince(mark), std::vector<std::string>{"tap button.mp3"});
                harness->advance(0.45);
            }
            EXPECT_TRUE(ledAnywhere() && ledTo(menu.home));
            EXPECT_EQ(isLevelScreen, menu.homeSetsLevelScreen);
        }
    }
}

TEST_F(AreaMenusTest, NoEntryAnswersBeforeTheMenuIsReady) {
    for (const MenuCase& menu : menus()) {
        // The gym and the car park answer from the first frame, so they have no time before they
        // are ready.
        if (menu.ready == 0) continue;
        SCOPED_TRACE(menu.name);
        openMenu(menu);
        // A quarter of a second early: at 0.25 s for the clubhouse, 0.75 s for the theatre and the
        // pool, and 1.25 s for the Christmas house.
        harness->advance(menu.ready - 0.25);
        for (const EntryCase& entry : menu.entries) {
            // Where the entry is going to be, whether it is there yet or not.
            harness->tap(harness->centreOf(picture(entry.picture)));
            harness->step();
        }
        // Longer than the 0.4 s these entries take to open, so a tap that was taken early and
        // acted on late would show as well.
        harness->advance(1);
        EXPECT_FALSE(ledAnywhere());
        EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 0u);
    }
}

// --- clubhouse -------------------------------------------------------------------------------

TEST_F(AreaMenusTest, ClubhouseOpensThePlaceOfTheIconTappedLast) {
    openMenu(menus()[0]);
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(picture("Level_club_house_thumb_1.png")));
    harness->advance(0.2);
    // The second icon can be tapped while the first one is still waiting to open.
    EXPECT_TRUE(inputOn()) << "the clubhouse keeps taking taps";
    ASSERT_TRUE(tapNode(picture("Level_club_house_thumb_3.png")));
    // This is 0.45 s after the first tap and 0.25 s after the second. The first tap's wait has run
    // out, and it opens the place stored last, the gym, before the second tap's own 0.4 s are
    // over.
    harness->advance(0.25);
    EXPECT_EQ(shown(), "GymLevelScreen");
}

TEST_F(AreaMenusTest, ClubhouseIconStaysBusyThroughItsBounceAndWait) {
    openMenu(menus()[0]);
    harness->advance(0.6);
    eng::Sprite* dance = picture("Level_club_house_thumb_2.png");
    ASSERT_TRUE(tapNode(dance));
    harness->advance(0.2);
    ASSERT_TRUE(tapNode(dance));  // still in its bounce
    // Well past the end of both taps' waits, so a second opening would be in the list of scene
    // changes by now.
    harness->advance(2);
    size_t opened = 0;
    for (const auto& change : harness->sceneChanges()) opened += change.name == "dance_view" ? 1 : 0;
    EXPECT_EQ(opened, 1u) << "the second tap opened nothing more";
    // The dance scene took the menu's place and was not laid on top of it.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

// --- gym ---------------------------------------------------------------------------------------

TEST_F(AreaMenusTest, GymTakesNoTouchAfterAnAcceptedTapAndIgnoresItsCaptions) {
    openMenu(menus()[1]);
    // All that slides in has long arrived, so a caption that does nothing is ignored for what it
    // is and not because it came too early.
    harness->advance(3);
    tapAt(picture("UP_Gym_LevelText2.png"));
    harness->advance(1);
    EXPECT_FALSE(ledAnywhere());
    ASSERT_TRUE(tapNode(picture("UP_Gym_Level2.png")));
    // The gym switches input off altogether at the accepted tap, where the clubhouse leaves it on.
    EXPECT_FALSE(inputOn());
    harness->advance(0.45);
    EXPECT_TRUE(ledTo("GymPushupCleanView"));
    // Nothing opened, so the menu listens again.
    EXPECT_TRUE(inputOn());
}

// --- theatre and swimming ---------------------------------------------------------------------

TEST_F(AreaMenusTest, TheatreEntriesAnswerOnlyOnceAndOpenTheirScenesThroughAFade) {
    adFrequency = 1;
    for (const EntryCase& entry : menus()[2].entries) {
        SCOPED_TRACE(entry.leadsTo);
        openMenu(menus()[2]);
        harness->advance(1.05);
        // Read after the menu has opened, so that only requests caused by the tap are counted.
        const int asked = adCounter;
        eng::Sprite* tapped = picture(entry.picture);
        ASSERT_TRUE(tapNode(tapped));
        EXPECT_FALSE(inputOn());
        // A slight fade from 255 marks the entry that was tapped.
        EXPECT_EQ(tapped->getOpacity(), 250);
        harness->tap(harness->centreOf(tapped));  // input is off: a second tap does nothing
        harness->step();
        ASSERT_TRUE(advanceUntil([&] { return shown() == entry.leadsTo; }, 3));
        // Input is off from the tap on and has to be back once the new scene is there, or that
        // scene could not be played.
        ASSERT_TRUE(advanceUntil([&] { return inputOn(); }, 2));
        // Together with the stack of one scene this shows that the second tap neither asked again
        // nor opened the scene twice.
        EXPECT_EQ(adCounter, asked + 1) << "one interstitial request";
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
        EXPECT_FALSE(harness->logged("route to"));
    }
}

TEST_F(AreaMenusTest, SwimmingEntriesOpenTheirScenesOnceThroughAFade) {
    adFrequency = 1;
    for (const EntryCase& entry : menus()[3].entries) {
        SCOPED_TRACE(entry.leadsTo);
        openMenu(menus()[3]);
        harness->advance(1.05);
        const int asked = adCounter;
        eng::Sprite* tapped = picture(entry.picture);
        ASSERT_TRUE(tapNode(tapped));
        harness->tap(harness->centreOf(tapped));  // input is off: a second tap does nothing
        harness->step();
        ASSERT_TRUE(advanceUntil([&] { return shown() == entry.leadsTo; }, 2));
        ASSERT_TRUE(advanceUntil([&] { return inputOn(); }, 2));
        EXPECT_EQ(adCounter, asked + 1) << "one interstitial request";
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
        // A second opening set off by the extra tap would have come through by now.
        harness->advance(1);
        EXPECT_EQ(shown(), entry.leadsTo);
    }
}

TEST_F(AreaMenusTest, TheatreHomeShowsTheClubhouseMenuAgain) {
    openMenu(menus()[2]);
    harness->advance(1.05);
    ASSERT_TRUE(tapNode(home()));
    harness->advance(0.45);
    // At 0.45 s the press has ended and the fade has just begun, so the style can be read from the
    // running transition. The next advance of 1.05 s sees it out.
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->getStyle(), eng::TransitionScene::Style::Fade);
    harness->advance(1.05);
    EXPECT_EQ(shown(), "clubhouse_levelscreen");
    EXPECT_TRUE(inputOn());
}

// --- car park ----------------------------------------------------------------------------------

TEST_F(AreaMenusTest, CarParkAsksForAnInterstitialAsItOpens) {
    adFrequency = 1;
    // Read before opening, unlike in the tests above, because this request comes from the menu
    // itself and not from a tap.
    const int before = adCounter;
    openMenu(menus()[4]);
    EXPECT_EQ(adCounter, before + 1);
}

TEST_F(AreaMenusTest, CarParkIgnoresEveryTouchAfterATapAndTheCarDrivesOffToTheCarWash) {
    openMenu(menus()[4]);
    // No waiting needed: the car park answers as soon as it is open.
    ASSERT_TRUE(tapNode(picture("UP_ParkingCar.png")));
    EXPECT_EQ(WhichVehicalSelect, 2);
    EXPECT_TRUE(inputOn()) << "a busy mark, not the input switch";
    harness->advance(1);
    // The van and the home button are still hit by the taps, but the menu ignores them. A van that
    // was taken would have turned the stored 2 into 3.
    ASSERT_TRUE(tapNode(picture("UP_ParkingVan.png")));
    ASSERT_TRUE(tapNode(home()));
    EXPECT_EQ(WhichVehicalSelect, 2);
    EXPECT_FALSE(harness->logged("back to the town map"));
    // 2.9 s after the tap, just before the car's 3 s are over; the fade has to start within the
    // next 0.3 s.
    harness->advance(1.9);
    EXPECT_EQ(transition(), nullptr) << "the car still drives off";
    ASSERT_TRUE(advanceUntil([&] { return transition() != nullptr; }, 0.3));
    EXPECT_EQ(transition()->getStyle(), eng::TransitionScene::Style::Fade);
    // Waits for the fade to end as well as for the scene, so the checks below see the car wash
    // settled.
    ASSERT_TRUE(advanceUntil([&] { return shown() == "CarWash_View" && !transition(); }, 1.1));
    EXPECT_FALSE(harness->logged("route to"));
    EXPECT_EQ(WhichVehicalSelect, 2) << "the car is washed";
}

TEST_F(AreaMenusTest, CarParkHomeLogsItsLineAndClearsTheMainScreen) {
    // Set so that the way home has something to clear; opening the menu is not what this test is
    // about.
    isMainScreen = true;
    openMenu(menus()[4]);
    ASSERT_TRUE(tapNode(home()));
    harness->advance(0.45);
    EXPECT_TRUE(ledTo("Map_Level"));
    EXPECT_FALSE(isMainScreen);
    EXPECT_TRUE(harness->logged("ParkingLevelScreen: back to the town map"));
}

// --- Christmas house ---------------------------------------------------------------------------

TEST_F(AreaMenusTest, ChristmasHoldsTapsOffForThreeSecondsAfterAChoice) {
    // Three values the choice must overwrite: how_open becomes 1 and both screen flags become
    // false.
    how_open = 3;
    isMainScreen = isLevelScreen = true;
    openMenu(menus()[5]);
    harness->advance(1.55);
    // The menu opens the level it finds in selectedLevel when the press ends; with no level of that
    // number it stays, and the hold of the choice shows.
    eng::Sprite* card = picture("Christmas_Level_ItemBG6.png");
    ASSERT_TRUE(tapNode(card));
    EXPECT_EQ(selectedLevel, 6);
    EXPECT_TRUE(inputOn()) << "a busy mark, not the input switch";
    // The card's press is still running. Number 7 has no level in this menu, so when the press
    // ends nothing opens and the menu stays to be tapped again.
    selectedLevel = 7;
    harness->advance(0.45);
    EXPECT_FALSE(ledAnywhere());
    EXPECT_EQ(how_open, 1);
    EXPECT_FALSE(isLevelScreen);
    EXPECT_FALSE(isMainScreen);
    // Back to 0, so that a card tap that is accepted would be seen by the 6 it writes.
    selectedLevel = 0;
    harness->advance(2.4);  // 4.4 s: 2.85 s after the choice
    // The hold began at 1.55 s and lasts until 4.55 s. This tap at 4.4 s reaches the card, but the
    // menu drops it.
    ASSERT_TRUE(tapNode(card));
    harness->advance(0.5);
    EXPECT_EQ(selectedLevel, 0);
    EXPECT_FALSE(ledAnywhere());
    // At 4.9 s the hold is over. The dropped tap did not start a new one, or the card would refuse
    // until 7.4 s.
    ASSERT_TRUE(tapNode(card));
    EXPECT_EQ(selectedLevel, 6);
    ASSERT_TRUE(advanceUntil([&] { return ledTo("Christmas_CardView"); }, 1.5));
}

TEST_F(AreaMenusTest, ChristmasOpensTheGiftsTheSnowmanTheTreeAndTheCardThroughACrossFade) {
    for (const auto& [entry, scene] :
         {std::pair{"Christmas_Level_ItemBG3.png", "Christmas_GiftView"},
          std::pair{"Christmas_Level_ItemBG4.png", "Christmas_SnowManDecoreView"},
          std::pair{"Christmas_Level_ItemBG5.png", "Christmas_SnowTreeDecoreView"},
          std::pair{"Christmas_Level_ItemBG6.png", "Christmas_CardView"}}) {
        SCOPED_TRACE(scene);
        openMenu(menus()[5]);
        harness->advance(1.55);
        // Read once the menu is open, so that the difference below belongs to the chosen entry.
        const int asked = adCounter;
        ASSERT_TRUE(tapNode(picture(entry)));
        ASSERT_TRUE(advanceUntil([&] { return transition() != nullptr; }, 1));
        // Both conditions are needed: the scene counts as arrived when the transition has ended
        // and input is on again.
        ASSERT_TRUE(advanceUntil([&] { return inputOn() && !transition(); }, 1.5));
        EXPECT_EQ(harness->sceneChanges().back().name, scene);
        EXPECT_EQ(adCounter, asked + 1) << "the menu's interstitial request";
        EXPECT_FALSE(harness->logged("is not connected yet"));
    }
}

TEST_F(AreaMenusTest, ChristmasNeverTestsItsHiddenFirstEntry) {
    openMenu(menus()[5]);
    harness->advance(2);
    // The first picture is in the scene, so it can be found and its place worked out, but it is no
    // entry of the table. The point tapped is a little up and to the right of its centre.
    harness->tap(harness->centreOf(picture("Christmas_Level_ItemBG1.png")) + Vec2(60, 40));
    harness->advance(1);
    EXPECT_FALSE(ledAnywhere());
    // Silence as well as no scene change: the tap must not be answered in any way that can be
    // heard.
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 0u);
}

}  // namespace
