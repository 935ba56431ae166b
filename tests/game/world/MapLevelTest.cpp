// The town map played as a child would: each of the eleven buildings, open or closed by the host,
// zooms in and leads to its area or shows its maintenance bubble; the touch gate of the first and of
// later showings; the menu button and the back key; and a playground that closes while the map
// zooms in on it.
#include "world/Map_Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "app/SceneRegistry.h"
#include "core/GameState.h"
#include "eng/input/EventDispatcher.h"
#include "game/RouteCheck.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "host/HostPort.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::timesPlayed;
using Harness = eng::testing::Harness;

// Plays the town map on a test harness with a scripted host, then reads the results back from
// sprites, game-wide flags, sounds, scene changes and the host's recorded calls. The usual path is
// to set flags and host answers, create the scene, wait until the map takes taps, clear the
// records, tap, and advance the clock to a known moment of the zoom or bubble. Flags the map reads
// at set-up must be written before the scene is created. The building table drives one
// parameterised test, and the single tests after it cover timing, the shared bubble and the ways
// out. The value below marks a row whose tap must leave the area code alone.
constexpr int kUnchanged = -1;

// One row holds what a tap on a building must ask, write and show. The fields up to the zoom
// target matter when the host says open, the remaining ones when it says closed; the picture and
// host name serve both.
struct BuildingCase {
    int number;
    const char* picture;
    const char* hostName;
    int areaCode;  // kUnchanged: the code is left as it was
    // The test sets this flag and the next to true before the tap, so a row's true means the tap
    // must clear the flag and false means it must stay set.
    bool leavesLevelScreen;
    bool leavesMainScreen;
    // Counted once the zoom is over, without the requests the destination's own set-up makes.
    int interstitials;  // requests the map itself makes
    // Serves twice: as the key that looks up the destination's entry, and as the name the route is
    // checked against.
    const char* leadsTo;
    // Where the map layer stands at the end of the zoom, when its scale is 2.
    Vec2 zoomTarget;
    Vec2 bubblePoint;
    bool bubbleFlippedX;
    bool bubbleFlippedY;
    // Added to the bubble's y to place the text: for the first house 494 - 15 puts it at 479.
    float textOffset;
};

const BuildingCase kCases[] = {
    {1,
     "Map_House1.png",
     "CityHouseCleaningView",
     1,
     true,
     true,
     0,
     "loadingScreen",
     {300, -360},
     {223, 494},
     false,
     true,
     -15},
    {2,
     "Map_House2.png",
     "CityHouseCleaningView2",
     2,
     true,
     true,
     0,
     "loadingScreen",
     {-300, -360},
     {656, 520},
     false,
     true,
     -15},
    {3,
     "Map_Garden.png",
     "GardenView",
     kUnchanged,
     false,
     false,
     1,
     "Main_GardenView",
     {-400, -200},
     {770, 583},
     false,
     false,
     15},
    {4,
     "Map_playground.png",
     "CityPlayGroundView",
     kUnchanged,
     false,
     false,
     1,
     "PlaygroundCleanView",
     {-400, 100},
     {770, 414},
     false,
     false,
     15},
    {5,
     "Map_ClubHouse.png",
     "CityClubHouse",
     3,
     true,
     false,
     1,
     "clubhouse_levelscreen",
     {-1, -360},
     {438, 534},
     false,
     true,
     -15},
    {6,
     "Map_Pool.png",
     "CitySwimingClean",
     4,
     true,
     true,
     0,
     "loadingScreen",
     {400, -90},
     {266, 287},
     true,
     true,
     0},
    {7,
     "Map_Cricket.png",
     "CityCricketView",
     kUnchanged,
     false,
     false,
     1,
     "CricketCleanView",
     {10, -10},
     {425, 514},
     false,
     false,
     15},
    {8,
     "Map_Football.png",
     "CityFootballGroundClean",
     kUnchanged,
     false,
     false,
     1,
     "FootBallCleanView",
     {-400, 350},
     {749, 305},
     false,
     false,
     20},
    {9,
     "Map_CarParking.png",
     "CityCarWashView",
     kUnchanged,
     false,
     false,
     0,
     "ParkingLevelScreen",
     {10, 350},
     {499, 302},
     false,
     false,
     20},
    {10,
     "Map_VollyBall.png",
     "CityBasketBallGroundCleanView",
     kUnchanged,
     false,
     false,
     1,
     "BasketBallCleanView",
     {410, 350},
     {217, 293},
     false,
     false,
     20},
    {11,
     "Christmas_Map_House.png",
     "ChristmasHouse",
     6,
     false,
     false,
     1,
     "Christmas_Level_Screen",
     {500, -360},
     {221, 475},
     true,
     true,
     -15},
};
// Stops the build when a row is added or lost, so the count in the suite's name stays true.
static_assert(std::size(kCases) == 11);

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BuildingCase& c, std::ostream* os) {
    *os << "building " << c.number << " (" << c.picture << ")";
}

class MapLevelTest : public gptest::SceneTest {
protected:
    // Runs before each test body, so a test that wants the first showing sets the flag back to
    // false before it opens the map.
    MapLevelTest() {
        allowLog("Level isOpen");
        allowLog("is not connected yet");
        isIphon5 = true;
        i5Width = 0;
        isFirstTimeCallMap = true;  // a later showing: 2 s gate, no intro
    }

    void open() { harness->run(Map_Level::createScene()); }
    // Stops right at the moment taps begin to count: a tap at 1.9 s is still ignored.
    void openAndWaitForTheGate() {
        open();
        harness->advance(2.0);
    }
    [[nodiscard]] eng::Sprite* building(const char* picture) const { return harness->findByPicture(picture); }
    // The buildings are direct children of the layer that the zoom scales and moves, so any one of
    // them leads to it; the layer's own parent is the scene.
    [[nodiscard]] eng::Node* mapLayer() const { return building("Map_House1.png")->getParent(); }
    // The switch is global to the director. The map turns it off when it accepts an open building
    // or the menu button, so it also tells whether a tap was taken.
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    [[nodiscard]] size_t questionsAbout(const std::string& name) const {
        const std::vector<std::string> calls = host.calls();
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            // Matches from the start of the line, and the arrow ends the name. Without the arrow,
            // a question about CityHouseCleaningView2 would also count for CityHouseCleaningView.
            return c.rfind("host isLevelOpen " + name + " ->", 0) == 0;
        }));
    }
    /// Host questions and ad requests, leaving out the banner height every frame asks for.
    [[nodiscard]] std::vector<std::string> hostTraffic() const {
        std::vector<std::string> traffic;
        for (const std::string& c : host.calls())
            if (c.find("Get_Banner_Height") == std::string::npos) traffic.push_back(c);
        return traffic;
    }
    [[nodiscard]] size_t interstitials() const {
        return host.countRequests(host::AdCall::Show_InterstitialAD);
    }
    // Checks that the map is usable again: full size, in place, taking input, and still the last
    // scene shown.
    void expectMapAsItWas() {
        EXPECT_EQ(mapLayer()->getScale(), 1);
        EXPECT_EQ(mapLayer()->getPosition(), Vec2(0, 0));
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(harness->sceneChanges().back().name, "Map_Level");
    }

    // Needs the harness of the base fixture, which exists by now because bases are built before
    // members. Tests clear it before the step they watch, so that opening the map is not taken for
    // a route.
    gptest::RouteWatch watch{*harness};
};

// Both flags are spoiled before the scene is created, otherwise the reset could not be seen.
TEST_F(MapLevelTest, SetUpResetsThePanelModeAndTheDishPopupAndShowsTheBanner) {
    how_open = 2;
    isDishPopupOpen = true;
    open();
    EXPECT_EQ(how_open, 0);
    EXPECT_FALSE(isDishPopupOpen);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_Banner_Bottom), 1u);
}

TEST_F(MapLevelTest, TheSceneLeavesTheBannerStripFree) {
    heightY = 768;
    host.setBannerHeight("96");
    open();
    eng::Node* scene = mapLayer()->getParent();
    // A banner of 96 on a height of 768 leaves 1 - 96 / 768 = 0.875 of the scene.
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.875f);
    host.setBannerHeight("0");
    // One frame is enough, because the banner height is asked for again on each frame.
    harness->step();
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
}

class MapBuilding : public MapLevelTest,
                    public ::testing::WithParamInterface<std::tuple<BuildingCase, bool /*open*/>> {};

TEST_P(MapBuilding, ATapAsksTheHostAndLeadsOnOrShowsTheBubble) {
    const auto& [c, isOpen] = GetParam();
    // What the destination's own set-up asks for, so that only the map's requests are counted.
    size_t destinationRequests = 0;
    // With no entry for the destination the count stays 0, and further down the test expects the
    // map to be given back instead of a scene change.
    if (const SceneEntry* entry = findScene(c.leadsTo)) {
        const size_t before = interstitials();
        (void)entry->create();
        destinationRequests = interstitials() - before;
        // A menu's set-up switches input off for its first second; this one never runs.
        harness->director()->getEventDispatcher()->setEnabled(true);
        harness->clearLog();  // that scene's own set-up is for its own tests
        // Creating the destination may have written game-wide flags. The reset also undoes the
        // fixture's choice of a later showing, so that is set again before the map opens.
        resetGameStateForTests();
        isFirstTimeCallMap = true;
    }
    host.setDefaultAnswer(isOpen ? 1 : 0);
    // Known starting values, so that both a change and the lack of one can be seen after the tap.
    WhichSubLevelCall = kAreaBeach;
    isLevelScreen = true;
    isMainScreen = true;
    openAndWaitForTheGate();
    // Drops what the map's set-up asked for; the counts below start at the tap.
    host.clearCalls();
    const size_t sounds = harness->soundMark();
    watch.clear();

    ASSERT_TRUE(tapNode(building(c.picture)));
    EXPECT_EQ(questionsAbout(c.hostName), 1u);
    EXPECT_EQ(hostTraffic().size(), 1u) << "one question and nothing else";

    if (!isOpen) {
        eng::Sprite* bubble = harness->findByPicture("MaintainPopup1.png");
        eng::Sprite* text = harness->findByPicture("MaintainPopuptext.png");
        EXPECT_EQ(bubble->getPosition(), c.bubblePoint);
        EXPECT_EQ(bubble->isFlippedX(), c.bubbleFlippedX);
        EXPECT_EQ(bubble->isFlippedY(), c.bubbleFlippedY);
        EXPECT_EQ(text->getPosition(), c.bubblePoint + Vec2(0, c.textOffset));
        // The bubble is fully shown at 0.5 s and gone at 3.0 s.
        harness->advance(0.5);
        EXPECT_EQ(bubble->getOpacity(), 255);
        EXPECT_EQ(text->getOpacity(), 255);
        harness->advance(2.5);
        EXPECT_EQ(bubble->getOpacity(), 0);
        EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
        EXPECT_TRUE(isLevelScreen);
        EXPECT_TRUE(isMainScreen);
        EXPECT_EQ(interstitials(), 0u);
        EXPECT_TRUE(harness->soundsSince(sounds).empty());
        // Goes on to 4 s after the tap, past the 3.1 s at which an open building would have
        // changed the scene. The one scene change on record is the map's own opening.
        harness->advance(1.0);
        EXPECT_EQ(harness->sceneChanges().size(), 1u);
        expectMapAsItWas();
        return;
    }

    EXPECT_EQ(harness->soundsSince(sounds),
              (std::vector<std::string>{"tool_particle.mp3", "tap button.mp3"}));
    EXPECT_FALSE(inputOn());
    // The area code and both flags are written at the tap itself, before the zoom has run.
    EXPECT_EQ(WhichSubLevelCall, c.areaCode == kUnchanged ? kAreaBeach : c.areaCode);
    EXPECT_EQ(isLevelScreen, !c.leavesLevelScreen);
    EXPECT_EQ(isMainScreen, !c.leavesMainScreen);

    // The frame of the tap plus this wait make exactly 3.0 s: the zoom has arrived, but neither
    // the ad request nor the scene change has happened.
    harness->advance(3.0 - Harness::kFrameStep);  // the tap held one frame
    EXPECT_FLOAT_EQ(mapLayer()->getScale(), 2);
    EXPECT_EQ(mapLayer()->getPosition(), c.zoomTarget);
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    EXPECT_EQ(interstitials(), 0u);

    EXPECT_EQ(watch.changes(), 0u);
    harness->advance(0.1);  // 3.1 s after the tap
    watch.expectRouteTo(std::string(c.leadsTo), {1.0f}, c.picture);
    // False when the route ends without a scene change; the map must then be back to normal, which
    // is checked below.
    const bool left = watch.changes() > 0;
    if (left) {
        // The harness clock started with the map: 2.0 s of waiting plus 3.1 s after the tap is 5.1
        // s.
        EXPECT_NEAR(harness->sceneChanges().back().time, 2.0 + 3.1, 1e-6);
    }
    // The destination's set-up requests are added only if it was really opened. The garden, for
    // instance, expects 1 plus whatever its scene asks for.
    EXPECT_EQ(interstitials(), static_cast<size_t>(c.interstitials) + (left ? destinationRequests : 0));
    if (c.number == 4) {
        EXPECT_EQ(questionsAbout(c.hostName), 2u);  // asked again when the zoom ends
    }
    if (!left) {
        expectMapAsItWas();
    }
    harness->clearLog();  // what the next area's own set-up logs is its own tests' business
}

INSTANTIATE_TEST_SUITE_P(ElevenBuildings, MapBuilding,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             const BuildingCase& c = std::get<0>(info.param);
                             std::string name = c.picture;
                             // Test names may not hold a dot, so the extension is cut:
                             // Map_House1.png gives Map_House1_Open and Map_House1_Closed.
                             name = name.substr(0, name.find('.'));
                             return name + (std::get<1>(info.param) ? "_Open" : "_Closed");
                         });

TEST_F(MapLevelTest, ATapOnNoBuildingDoesNothing) {
    // Every building is open, so a tap that hit one by mistake would zoom and change the scene
    // within the 4 s below.
    host.setDefaultAnswer(1);
    openAndWaitForTheGate();
    host.clearCalls();
    harness->tap(40, 40);
    harness->advance(4);
    EXPECT_TRUE(hostTraffic().empty());
    EXPECT_TRUE(harness->soundsPlayed().empty());
    expectMapAsItWas();
}

TEST_F(MapLevelTest, TheFirstShowingZoomsOutPartsTheCloudsAndWaitsFiveSeconds) {
    isFirstTimeCallMap = false;
    host.setDefaultAnswer(0);
    open();
    // Opening the map sets the flag itself, which makes the next opening a later showing.
    EXPECT_TRUE(isFirstTimeCallMap);
    EXPECT_EQ(mapLayer()->getScale(), 2);
    EXPECT_EQ(harness->findAllByPicture("Map_StartCloud.png").size(), 13u);
    harness->advance(2.3);
    EXPECT_EQ(mapLayer()->getScale(), 1);

    // Brings the clock to 4.9 s, just short of the five second gate.
    harness->advance(4.9 - 2.3);
    harness->tap(harness->centreOf(building("Map_Garden.png")));
    harness->tap(harness->centreOf(harness->findByPicture("Btn_Menu.png")));
    EXPECT_EQ(questionsAbout("GardenView"), 0u);
    // An accepted menu button would have switched input off, so this shows that the second tap was
    // ignored too.
    EXPECT_TRUE(inputOn());
    harness->advance(0.1);
    ASSERT_TRUE(tapNode(building("Map_Garden.png")));
    EXPECT_EQ(questionsAbout("GardenView"), 1u);
    harness->advance(1);
    EXPECT_TRUE(harness->findAllByPicture("Map_StartCloud.png").empty());  // gone once they faded
}

TEST_F(MapLevelTest, LaterShowingsWaitTwoSecondsWithNoIntro) {
    host.setDefaultAnswer(0);
    open();
    EXPECT_EQ(mapLayer()->getScale(), 1);
    EXPECT_TRUE(harness->findAllByPicture("Map_StartCloud.png").empty());
    harness->advance(1.9);
    harness->tap(harness->centreOf(building("Map_Garden.png")));
    EXPECT_EQ(questionsAbout("GardenView"), 0u);
    harness->advance(0.1);
    ASSERT_TRUE(tapNode(building("Map_Garden.png")));
    EXPECT_EQ(questionsAbout("GardenView"), 1u);
}

// All buildings share one bubble sprite, busy for 3 s after it is shown. A second closed building
// is still asked about in that time but cannot move the bubble, while an open one starts its zoom
// at once.
TEST_F(MapLevelTest, AFadingBubbleBlocksOtherBubblesButNotOpenBuildings) {
    host.setAnswer("GardenView", 0);
    host.setAnswer("CityCricketView", 0);
    host.setAnswer("CityCarWashView", 1);
    openAndWaitForTheGate();
    eng::Sprite* bubble = harness->findByPicture("MaintainPopup1.png");

    ASSERT_TRUE(tapNode(building("Map_Garden.png")));
    harness->advance(1);
    ASSERT_TRUE(tapNode(building("Map_Cricket.png")));
    EXPECT_EQ(questionsAbout("CityCricketView"), 1u);
    EXPECT_EQ(bubble->getPosition(), Vec2(770, 583));  // still the garden's
    // Completes the 3 s since the garden's tap, so the bubble is free again.
    harness->advance(2);
    ASSERT_TRUE(tapNode(building("Map_Cricket.png")));
    EXPECT_EQ(bubble->getPosition(), Vec2(425, 514));

    harness->advance(1);
    ASSERT_TRUE(tapNode(building("Map_CarParking.png")));
    EXPECT_FALSE(inputOn());
    // Just one pair of sounds for four taps: closed buildings stay silent.
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{"tool_particle.mp3", "tap button.mp3"}));
    harness->clearLog();
}

TEST_F(MapLevelTest, APlaygroundClosedOnTheSecondCheckSaysSoAndGivesTheMapBack) {
    int questions = 0;
    host.setDefaultAnswer(1);
    openAndWaitForTheGate();
    ASSERT_TRUE(tapNode(building("Map_playground.png")));
    ++questions;
    // The first answer was taken at the tap; this one is read when the zoom ends, before any ad
    // request or scene change.
    host.setAnswer("CityPlayGroundView", 0);  // closes during the zoom
    harness->advance(3.1);
    ++questions;
    EXPECT_EQ(questionsAbout("CityPlayGroundView"), static_cast<size_t>(questions));
    ASSERT_EQ(harness->messages().size(), 1u);
    EXPECT_EQ(harness->messages()[0].message, "This level is Under Maintenance.");
    EXPECT_EQ(harness->messages()[0].title, "Wait.");
    EXPECT_EQ(interstitials(), 0u);
    expectMapAsItWas();

    // The building is forgotten: nothing opens later, and the map plays on.
    harness->advance(5);
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    EXPECT_EQ(harness->messages().size(), 1u);
    // A closed building shows its bubble and leaves input on, so the back key can still be tried
    // from the map.
    host.setAnswer("CityCricketView", 0);
    ASSERT_TRUE(tapNode(building("Map_Cricket.png")));
    EXPECT_EQ(questionsAbout("CityCricketView"), 1u);
    watch.clear();
    harness->back();
    harness->step();
    watch.expectRouteTo(Place::WorldChoice, {1.0f}, "the back key");
}

TEST_F(MapLevelTest, TheMenuButtonBouncesThenLeadsToTheWorldChoice) {
    isLevelScreen = true;
    openAndWaitForTheGate();
    eng::Sprite* menu = harness->findByPicture("Btn_Menu.png");
    EXPECT_EQ(menu->getPositionX(), 970);
    EXPECT_NEAR(menu->getPositionY(), 700, 5.01);  // it hops
    watch.clear();
    ASSERT_TRUE(tapNode(menu));
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 1u);
    // The tap took one frame, so this stops one frame short of 0.4 s and the single step below
    // lands on it.
    harness->advance(0.4 - 2 * Harness::kFrameStep);
    EXPECT_EQ(watch.changes(), 0u);
    harness->step();
    watch.expectRouteTo(Place::WorldChoice, {1.0f}, "the menu button");
    EXPECT_TRUE(isMainScreen);
    EXPECT_FALSE(isLevelScreen);
}

TEST_F(MapLevelTest, TheBackKeyLeadsToTheWorldChoiceFromTwoSecondsOn) {
    isLevelScreen = true;
    open();
    watch.clear();
    harness->advance(1.9);
    // Too early, so it must be dropped: neither the scene nor the flag may change, and the key has
    // to be pressed again after the gate.
    harness->back();
    harness->step();
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    EXPECT_FALSE(isMainScreen);
    harness->advance(0.1);
    harness->back();
    harness->step();
    watch.expectRouteTo(Place::WorldChoice, {1.0f}, "the back key");
    EXPECT_TRUE(isMainScreen);
    EXPECT_FALSE(isLevelScreen);
}

}  // namespace
