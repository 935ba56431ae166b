// A sub-game of the study left early through its exit popup, and one that pops itself while its
// exit popup is open: what the hub and the house menu find afterwards.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/study/StudyPlay.h"
#include "services/setting_panel.h"

namespace {

class StudySubGameExitTest : public gptest::StudyTest {
protected:
    /// The hub, as the house menu leaves the area state, with the map pushed over it.
    void mapOverTheHub() {
        WhichSubLevelCall = kAreaSecondHouse;
        WhichHouseCall = 2;
        openHub();
        harness->director()->pushScene(SDT_Update_MapView::createScene());
        harness->step();
    }
    bool openTheExitPopup(Where where = Where::current()) {
        harness->back();
        return advanceUntil([] { return isExitPopupVisible; }, 1, where);
    }
};

TEST_F(StudySubGameExitTest, LeftThroughItsExitPopupTheMapMarksNothingAndOnlyTheMenuIsLeft) {
    mapOverTheHub();
    ASSERT_TRUE(dropMapPiece(1, gptest::kMapSlots[0]));
    harness->advance(2);
    ASSERT_TRUE(openTheExitPopup());
    harness->advance(0.3);
    ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen"; }, 1));
    harness->advance(3);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "the hub went too";
    EXPECT_FALSE(StudyRoomCheckDone[1]);
}

TEST_F(StudySubGameExitTest, TheMapPoppingWithItsExitPopupOpenTakesThePopupAlong) {
    mapOverTheHub();
    ASSERT_TRUE(solveTheMap());
    harness->advance(2.1 - harness->now());  // the map's back key is on after 2 s
    ASSERT_FALSE(StudyRoomCheckDone[1]);
    ASSERT_TRUE(openTheExitPopup());
    ASSERT_TRUE(advanceUntil([] { return StudyRoomCheckDone[1]; }, 2.1));
    ASSERT_TRUE(shown("STD_UPDATE_MainView", 1));
    EXPECT_FALSE(isExitPopupVisible) << "the map's popup went with the map";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    // The hub's own back key opens the hub's popup, and closes it again.
    harness->advance(3);
    ASSERT_TRUE(openTheExitPopup());
    harness->advance(0.5);
    harness->back();
    EXPECT_TRUE(advanceUntil([] { return !isExitPopupVisible; }, 1));
}

}  // namespace
