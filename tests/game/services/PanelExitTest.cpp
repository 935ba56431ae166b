// The panel's ways out of a play scene: the exit popup with its back-key rules, ad calls and
// lock, the way back by area code, the more-app layer, and the end-of-level menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SceneFactory.h"
#include "eng/render/TextureCache.h"
#include "game/RouteCheck.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "host/HostPort.h"
#include "services/Effects.h"
#include "services/SceneLayer.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::timesPlayed;
using host::AdCall;

/// A play scene as the game's are: its panel on top, the back key handed to the panel.
class ExitStage : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene() { return sceneWith(new ExitStage()); }
    bool init() override {
        if (!SceneLayer::init()) return false;
        createSprite(this, "GO_Coin.png", {500, 300}, 1, 1, 0);
        auto made = setting_panel::create();
        addChild(made, 110);
        // The local pointer ends with init, so this raw pointer relies on the scene keeping the
        // panel as its child. It must not be used once the stage is gone.
        panel = made.get();
        // The back key is switched on last because onKeyReleased hands panel on, and by now it is
        // set.
        KeyBackOn();
        return true;
    }
    [[nodiscard]] const char* getClassName() const override { return "ExitStage"; }
    void onKeyReleased(eng::KeyCode code, eng::Event*) override {
        if (code == eng::KeyCode::KEY_BACK) panelBackKey(panel);
    }
    setting_panel* panel = nullptr;

private:
    ExitStage() = default;
};

class PanelExitTest : public gptest::SceneTest {
protected:
    // Saying yes may lead to a place that has no scene factory so far. The way back then logs this
    // line, which must not fail the test.
    PanelExitTest() { allowLog("is not connected yet"); }

    // Replaces the running scene with a new stage. A panel pointer from an earlier call belongs to
    // the earlier stage and must be fetched again.
    setting_panel* openStage() {
        harness->run(ExitStage::createScene());
        return stage()->panel;
    }
    [[nodiscard]] ExitStage* stage() const {
        auto found = harness->findByClass("ExitStage");
        return found.empty() ? nullptr : static_cast<ExitStage*>(found.front());
    }
    // The picture is a sprite inside the button, so the parent is the node to tap and to measure.
    // Gives null when no sprite shows that picture.
    [[nodiscard]] eng::Node* button(const char* picture) const {
        eng::Sprite* s = harness->findByPicture(picture);
        return s ? s->getParent() : nullptr;
    }
    // Reaches the layer through one of its own buttons, as the layer has no picture to search for.
    // There is no null check, so a panel must be on the stage first.
    [[nodiscard]] eng::Node* popupLayer() const { return button("UP_ExitYes.png")->getParent(); }
    [[nodiscard]] eng::Node* moreAppLayer() const { return button("MA_close.png")->getParent(); }
    // The host keeps one growing list of calls. A test notes its size as the mark, acts, then
    // reads what was added: with a mark of 3 and 5 calls in the list, entries 3 and 4 are looked
    // at and those starting with "ad " are kept, in order.
    [[nodiscard]] std::vector<std::string> adCallsSince(size_t mark) const {
        std::vector<std::string> calls = host.calls();
        std::vector<std::string> out;
        for (size_t i = mark; i < calls.size(); ++i)
            if (calls[i].rfind("ad ", 0) == 0) out.push_back(calls[i]);
        return out;
    }
    // Builds the expected text with the host's own formatter, so the tests compare whole lists,
    // order and repeats included, without spelling out the line format.
    static std::vector<std::string> lines(std::initializer_list<AdCall> calls) {
        std::vector<std::string> out;
        for (AdCall c : calls) out.push_back(host::requestLine(c));
        return out;
    }
    bool openFan(Where where = Where::current()) {
        if (!tapNode(button("Btn_setting.png"), {}, where)) return false;
        // Gives the buttons time to travel out, so that a tap on one afterwards meets it at its
        // final place.
        harness->advance(0.65);
        return true;
    }
    /// The exit popup open, the way a child opens it: the back key, and the home press plays out.
    void openPopupByBackKey() {
        harness->back();
        harness->advance(0.45);
    }

    // Built from the base fixture's harness. Tests clear it just before the tap on yes, so the
    // route it checks is the one that tap caused.
    gptest::RouteWatch watch{*harness};
};

TEST_F(PanelExitTest, TheBackKeyOpensThenClosesThenIsLockedForTwoAndAHalfSeconds) {
    openStage();
    harness->back();
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 1u);
    // The wait for the popup is split in two: 0.15 s falls within the press animation, and the
    // further 0.3 s brings the total to the 0.45 s that openPopupByBackKey also waits.
    harness->advance(0.15);
    EXPECT_FALSE(isExitPopupVisible) << "the home button's press comes first";
    harness->advance(0.3);
    EXPECT_TRUE(isExitPopupVisible);
    EXPECT_FLOAT_EQ(popupLayer()->getScale(), 1);

    harness->back();  // closes
    // The lock is measured from this moment, so the later waits are worked out from closedAt and
    // not from one another.
    const double closedAt = harness->now();
    EXPECT_FALSE(isExitPopupVisible);
    // The flag drops at once, while the layer needs a moment to shrink to nothing.
    harness->advance(0.25);
    EXPECT_FLOAT_EQ(popupLayer()->getScale(), 0);

    for (double since : {0.25, 2.3}) {  // within the lock, at its start and near its far end: nothing
        // Moves the clock to closedAt + since, whatever time has already gone by. The first round
        // is already at 0.25 s and moves by about nothing. It ends at 0.35 s, so the second
        // advances 2.3 - 0.35 = 1.95 s.
        harness->advance(since - harness->now() + closedAt);
        harness->back();
        harness->advance(0.1);
        EXPECT_FALSE(isExitPopupVisible) << since << " s after it closed";
        // The count is still 1 from the opening press: neither the closing back key nor one
        // pressed during the lock makes the tap sound.
        EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 1u) << since << " s after it closed";
    }

    // The last round ended at 2.4 s, so this advances 0.15 s to land just past the 2.5 s lock.
    harness->advance(2.55 - harness->now() + closedAt);
    harness->back();
    harness->advance(0.45);
    EXPECT_TRUE(isExitPopupVisible);
}

TEST_F(PanelExitTest, OpeningAndClosingThePopupMakeTheirAdCalls) {
    openStage();
    size_t mark = host.calls().size();
    openPopupByBackKey();
    EXPECT_EQ(adCallsSince(mark),
              lines({AdCall::Hide_Banner, AdCall::Hide_Banner, AdCall::Show_BoxAD_Landscape_Right}));

    mark = host.calls().size();
    ASSERT_TRUE(tapNode(button("UP_ExitNo.png")));
    EXPECT_FALSE(isExitPopupVisible);
    // Checked before the clock moves: the ad calls go out with the tap, not when the shrinking has
    // finished.
    EXPECT_EQ(adCallsSince(mark), lines({AdCall::Show_Banner_Bottom, AdCall::Hide_BoxAD}));
    harness->advance(0.3);
    EXPECT_FLOAT_EQ(popupLayer()->getScale(), 0);
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 2u);  // the home press and no
}

TEST_F(PanelExitTest, WhileThePopupIsOpenTheSoundAndMoreGamesButtonsDoNothing) {
    openStage();
    // The sound and more-games buttons sit in the fan, so it has to be open for the taps below to
    // land where those buttons are.
    ASSERT_TRUE(openFan());
    ASSERT_TRUE(tapNode(button("Btn_Menu.png")));
    harness->advance(0.45);
    ASSERT_TRUE(isExitPopupVisible);
    // A plain tap at the button's centre is used here because the press is expected to have no
    // effect.
    harness->tap(eng::testing::Harness::centreOf(button("Btn_sound_on.png")));
    harness->tap(eng::testing::Harness::centreOf(button("UP_MoreGamesButon.png")));
    harness->advance(0.5);
    // Still at its starting value, so the tap did not switch the music off.
    EXPECT_EQ(isMusic, 1);
    EXPECT_FALSE(stage()->panel->isMoreAppOpen());
    EXPECT_FLOAT_EQ(moreAppLayer()->getScale(), 0);
}

TEST_F(PanelExitTest, TheHomeButtonAlsoOpensThePopupAndStopsTheScenesSounds) {
    openStage();
    ASSERT_TRUE(openFan());
    // Looped, so it cannot run out by itself and the check after the tap proves that the tap
    // stopped it.
    eng::AudioEngine::getInstance()->playEffect("cheer sound.mp3", true);
    ASSERT_TRUE(tapNode(button("Btn_Menu.png")));
    EXPECT_FALSE(harness->isEffectPlaying("cheer sound.mp3"));
    harness->advance(0.45);
    EXPECT_TRUE(isExitPopupVisible);
}

// One row gives the globals that steer the way back and what must come of them: the place reached,
// how the scenes change over, and the house code left behind.
struct BackCase {
    const char* what;
    bool levelScreen;
    int code;
    // These matter for certain codes and are also set in rows where they must be ignored: the
    // second house has dishPopup on and still leads to its house menu.
    bool dishPopup, theatre;
    Place place;
    Handover handover;
    int houseCall;  ///< WhichHouseCall afterwards
};

TEST_F(PanelExitTest, YesGoesBackToTheMenuOfTheAreaTheChildCameFrom) {
    // The places are other areas' scenes once connected; what they log is for their own tests.
    setFailOnUnexpectedLog(false);
    // clang-format off
    const BackCase cases[] = {
        {"world level, whatever the code", true,  5,  true,  true,  Place::TownMap,           {0.2f, true},     1},
        {"town",                           false, 0,  false, false, Place::TownMap,           {kNoFade, true},  1},
        {"first house, dish-wash chooser", false, 1,  true,  false, Place::DishWashChooser,   {},               1},
        {"first house",                    false, 1,  false, true,  Place::HouseMenu,         {0.2f},           1},
        {"second house",                   false, 2,  true,  false, Place::HouseMenu,         {0.2f},           2},
        {"clubhouse, theatre open",        false, 3,  false, true,  Place::TheatreMenu,       {},               1},
        {"clubhouse",                      false, 3,  true,  false, Place::ClubhouseMenu,     {},               1},
        {"swimming",                       false, 4,  false, false, Place::SwimmingMenu,      {},               1},
        {"gym",                            false, 5,  false, false, Place::GymMenu,           {},               1},
        {"Christmas house",                false, 6,  false, false, Place::ChristmasMenu,     {},               1},
        {"beach",                          false, 7,  false, false, Place::BeachMap,          {0.5f, true},     1},
        {"beach aquariums",                false, 8,  false, false, Place::AquariumSelection, {0.5f},           1},
        {"dress-up",                       false, 9,  false, false, Place::DressupPicker,     {0.5f},           1},
        {"car park",                       false, 10, false, false, Place::TownMap,           {kNoFade, true},  1},
        {"below 0",                        false, -3, false, false, Place::TownMap,           {kNoFade, true},  1},
    };
    // clang-format on
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The routing state lives in globals, so without this a row would inherit the flags of the
        // one before.
        resetGameStateForTests();
        harness->clearLog();
        openStage();
        isLevelScreen = c.levelScreen;
        // Set to true so that the false expected below can only come from saying yes.
        isMainScreen = true;
        WhichSubLevelCall = c.code;
        isDishPopupOpen = c.dishPopup;
        isTherterOpen = c.theatre;
        openPopupByBackKey();
        // Started after the popup has opened, because the home button's press stops sounds as
        // well. Played earlier, it would be silent before yes is tapped.
        eng::AudioEngine::getInstance()->playEffect("cheer sound.mp3", true);
        eng::TextureCache::getInstance()->addImage("MS_BG.png");  // a picture no node holds

        size_t mark = host.calls().size();
        // Drops what the watch noted while the stage was opened, leaving the route of the tap
        // below.
        watch.clear();
        ASSERT_TRUE(tapNode(button("UP_ExitYes.png")));
        EXPECT_FALSE(isMainScreen);
        EXPECT_FALSE(harness->isEffectPlaying("cheer sound.mp3"));
        // As no node uses the picture, a purge of unused textures removes it. It must stay cached
        // in the rows whose handover asks for no purge.
        EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey("MS_BG.png") == nullptr,
                  c.handover.purgeTextures);
        EXPECT_EQ(WhichHouseCall, c.houseCall);
        // What the menu reached asks of the host in its own set-up comes after these.
        const std::vector<std::string> ads = adCallsSince(mark);
        // The closing pair appears twice, and the comparison is exact over these four lines, so an
        // interstitial slipped in between them would show up.
        const std::vector<std::string> wayBack = lines(
            {AdCall::Show_Banner_Bottom, AdCall::Hide_BoxAD, AdCall::Show_Banner_Bottom, AdCall::Hide_BoxAD});
        // Stops the row here if there are too few calls, since the range built below would
        // otherwise run past the end of the list.
        ASSERT_GE(ads.size(), wayBack.size());
        EXPECT_EQ(std::vector<std::string>(ads.begin(), ads.begin() + static_cast<long>(wayBack.size())),
                  wayBack)
            << "no interstitial on the way back";
        // The director changes scenes at a step, so the route can be checked only after one.
        harness->step();
        watch.expectRouteTo(c.place, c.handover, c.what);
    }
}

TEST_F(PanelExitTest, YesFromAPushedSceneLeavesOnlyTheMenu) {
    setFailOnUnexpectedLog(false);  // the town map's own lines, once it is connected
    harness->run(ExitStage::createScene());
    harness->director()->pushScene(ExitStage::createScene());
    // The push takes effect at this step. Until then the lower stage is still the running one, and
    // the back key would go to its panel.
    harness->step();
    ASSERT_EQ(harness->director()->getSceneStackSize(), 2u);
    WhichSubLevelCall = kAreaTown;
    openPopupByBackKey();
    watch.clear();
    ASSERT_TRUE(tapNode(button("UP_ExitYes.png")));
    harness->advance(0.5);
    watch.expectRouteTo(Place::TownMap, {kNoFade, true}, "from a pushed scene");
    // With the town map connected, the two stages give way to a single scene. Without a factory
    // for it nothing is replaced, and both stay on the stack.
    EXPECT_EQ(harness->director()->getSceneStackSize(), placeFactory(Place::TownMap) ? 1u : 2u);
}

// A close-up that pops itself on a timer, or a scene replaced by its own code, can go while the
// child has its exit popup open: the popup's state goes with it.
struct GoneCase {
    const char* what;
    bool pushed;     ///< the stage runs above another stage, and pops; else it is replaced
    bool popupOpen;  ///< the popup is open when the stage goes
};

// Crosses two ways of going, pop and replace, with the popup open or closed. Each row then uses
// the back key on the stage that is left, to show that neither the flag nor the lock was carried
// over.
TEST_F(PanelExitTest, AScenesExitPopupGoesWithTheScene) {
    const GoneCase cases[] = {
        {"popped with its popup open", true, true},
        {"replaced with its popup open", false, true},
        {"popped with its popup closed", true, false},
        {"replaced with its popup closed", false, false},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameStateForTests();
        openStage();
        if (c.pushed) {
            harness->director()->pushScene(ExitStage::createScene());
            harness->step();
        }
        // Kept for comparison only. The stage may be destroyed by the time the scenes have
        // changed, so this must not be followed afterwards.
        ExitStage* going = stage();
        openPopupByBackKey();
        ASSERT_TRUE(isExitPopupVisible);
        if (!c.popupOpen) {
            harness->back();
            harness->advance(2.6);  // past the lock, so only the going decides what follows
            ASSERT_FALSE(isExitPopupVisible);
        }
        // Taken after the optional close above, so the ad calls of that close are not counted as
        // the scene's.
        const size_t mark = host.calls().size();
        if (c.pushed)
            harness->director()->popScene();
        else
            harness->director()->replaceScene(ExitStage::createScene());
        harness->step();
        ASSERT_NE(stage(), going);
        EXPECT_FALSE(isExitPopupVisible);
        // A stage that goes with its popup open makes the same two calls as the "no" button,
        // bringing the banner back and hiding the box ad. With the popup already closed there is
        // nothing to undo, and it makes none.
        if (c.popupOpen)
            EXPECT_EQ(adCallsSince(mark), lines({AdCall::Show_Banner_Bottom, AdCall::Hide_BoxAD}));
        else
            EXPECT_TRUE(adCallsSince(mark).empty());

        // The scene shown now: its first back key opens its own popup at once, no lock to wait out.
        harness->back();
        harness->advance(0.45);
        EXPECT_TRUE(isExitPopupVisible);
        EXPECT_FLOAT_EQ(popupLayer()->getScale(), 1);
        harness->back();
        harness->advance(0.3);
    }
}

TEST_F(PanelExitTest, YesLeavesTheWayBackToItsOwnBannerCalls) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    WhichSubLevelCall = kAreaFirstHouse;
    openStage();
    openPopupByBackKey();
    const size_t mark = host.calls().size();
    ASSERT_TRUE(tapNode(button("UP_ExitYes.png")));
    // Outlasts the 0.2 s fade to the house menu, so the old stage has really gone and anything its
    // going would add is in the list.
    harness->advance(0.5);
    ASSERT_EQ(harness->sceneChanges().back().name, "Level_Screen");
    const std::vector<std::string> ads = adCallsSince(mark);
    // Both come from the tap on yes. A third would mean that the stage still took its popup for
    // open when it went.
    EXPECT_EQ(std::count(ads.begin(), ads.end(), host::requestLine(AdCall::Hide_BoxAD)), 2)
        << "the scene's going adds none";
}

TEST_F(PanelExitTest, AfterYesTheHomeButtonAndTheGearWaitTwoAndAHalfSeconds) {
    openStage();  // the town map is not there yet or is: either way the panel locks itself
    openPopupByBackKey();
    ASSERT_TRUE(tapNode(button("UP_ExitYes.png")));
    // With the town map connected, the stage and its panel are gone and there is no lock left to
    // look at. The rest applies when the way back led nowhere.
    if (placeFactory(Place::TownMap)) return;  // the scene has gone
    harness->advance(1.0);
    size_t taps = timesPlayed(*harness, "tap button.mp3");
    harness->tap(eng::testing::Harness::centreOf(button("Btn_setting.png")));
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), taps);
    // Together with the 1.0 s above this makes 2.6 s since yes, just past the lock.
    harness->advance(1.6);
    ASSERT_TRUE(tapNode(button("Btn_setting.png")));
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), taps + 1);
}

TEST_F(PanelExitTest, TheMoreAppLayerOpensFromTheFanAndTheHomeButtonClosesIt) {
    setting_panel* panel = openStage();
    ASSERT_TRUE(openFan());
    size_t mark = host.calls().size();
    ASSERT_TRUE(tapNode(button("UP_MoreGamesButon.png")));
    harness->advance(0.35);
    EXPECT_TRUE(panel->isMoreAppOpen());
    // Opened, the layer takes the mean view scale of the current screen rather than a fixed 1, as
    // the exit popup has.
    EXPECT_FLOAT_EQ(moreAppLayer()->getScale(), ViewScales::current().mean);
    EXPECT_EQ(adCallsSince(mark), lines({AdCall::Hide_Banner}));

    // While it is open the home button (and the back key) close it instead of opening the popup.
    mark = host.calls().size();
    harness->back();
    harness->advance(0.15);
    EXPECT_FALSE(panel->isMoreAppOpen());
    EXPECT_FLOAT_EQ(moreAppLayer()->getScale(), 0);
    EXPECT_EQ(adCallsSince(mark), lines({AdCall::Show_Banner_Bottom}));
    // Now 0.65 s after the back key, longer than the popup needs to appear, so a press that had
    // also asked for it would be seen.
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible);
}

TEST_F(PanelExitTest, WhileTheMoreAppLayerIsOpenTheGearAndSoundDoNothingAndItsBannersOpenStorePages) {
    setting_panel* panel = openStage();
    ASSERT_TRUE(openFan());
    ASSERT_TRUE(tapNode(button("UP_MoreGamesButon.png")));
    harness->advance(0.35);
    harness->tap(eng::testing::Harness::centreOf(button("Btn_setting.png")));
    // A gear that still worked would have folded the fan.
    EXPECT_TRUE(panel->isFanOpen());
    panel->MoreGames();  // already open: nothing new
    for (const char* banner : {"MA_Banner_1.png", "MA_Banner_2.png", "MA_Banner_3.png"})
        ASSERT_TRUE(tapNode(button(banner))) << banner;
    ASSERT_EQ(harness->urls().size(), 3u);
    // Neighbouring banners must not share a page, which would point to a banner wired to the wrong
    // number.
    EXPECT_NE(harness->urls()[0], harness->urls()[1]);
    EXPECT_NE(harness->urls()[1], harness->urls()[2]);
    // The numbers on either side of the three banners open nothing, so the count of pages stays at
    // 3.
    panel->MoreAppCall(4);
    panel->MoreAppCall(0);
    EXPECT_EQ(harness->urls().size(), 3u);

    size_t taps = timesPlayed(*harness, "tap button.mp3");
    ASSERT_TRUE(tapNode(button("MA_close.png")));
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), taps + 1);
    EXPECT_FALSE(panel->isMoreAppOpen());
    harness->advance(0.2);
    EXPECT_FALSE(harness->reach(button("MA_Banner_1.png")));
}

TEST_F(PanelExitTest, TheEndOfLevelMenuFansTheButtonsOutAndMakesHomePulse) {
    // Set before the stage is built. In this layout home ends at the right, at (950, 590), while
    // layout 1 puts the buttons in a column at x = 60.
    how_open = 2;
    setting_panel* panel = openStage();
    panel->OpenSetting_Pannal();
    EXPECT_TRUE(panel->isFanOpen());
    // The fan was opened by a call and not by a finger, so there is no tap sound.
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 0u);
    harness->advance(0.6);
    eng::Node* home = button("Btn_Menu.png");
    EXPECT_EQ(eng::testing::Harness::centreOf(home), Vec2(950, 590));
    float smallest = 1, largest = 0;
    // Samples the scale at each step to catch both ends of the pulse. Starting from 1 and 0 lets
    // the first reading replace largest and any dip replace smallest.
    for (int i = 0; i < 240; ++i) {
        harness->step();
        smallest = std::min(smallest, home->getScale());
        largest = std::max(largest, home->getScale());
    }
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_NEAR(largest, 1.0f, 0.01f);

    // The child leaves with the home button.
    ASSERT_TRUE(tapNode(home));
    harness->advance(0.45);
    EXPECT_TRUE(isExitPopupVisible);
}

TEST_F(PanelExitTest, TheEndOfLevelMenuOnAnOpenFanOnlyStartsThePulse) {
    setting_panel* panel = openStage();
    ASSERT_TRUE(openFan());
    eng::Node* gear = button("Btn_setting.png");
    panel->OpenSetting_Pannal();
    EXPECT_EQ(gear->getNumberOfRunningActions(), 0u) << "the gear does not pulse again";
    // One second after the call the pulse is at its low point, so a scale of 0.9 shows that it has
    // begun.
    harness->advance(1.0);
    EXPECT_NEAR(button("Btn_Menu.png")->getScale(), 0.9f, 0.01f);
    ASSERT_TRUE(tapNode(gear));  // and the fan still folds as usual
    EXPECT_FALSE(panel->isFanOpen());
}

TEST_F(PanelExitTest, TheOtherEndOfLevelOpeningsFanTheButtonsOutTooInTheirOwnTime) {
    how_open = 1;
    setting_panel* panel = openStage();
    panel->Phase_Done();
    // The fan counts as open from the call on, while its buttons are still on their way.
    EXPECT_TRUE(panel->isFanOpen());
    harness->advance(1.8);
    EXPECT_EQ(eng::testing::Harness::centreOf(button("UP_MoreGamesButon.png")), Vec2(60, 590));
    EXPECT_EQ(eng::testing::Harness::centreOf(button("Btn_Menu.png")), Vec2(60, 468));
    EXPECT_EQ(eng::testing::Harness::centreOf(button("Btn_sound_on.png")), Vec2(60, 348));
    ASSERT_TRUE(tapNode(button("Btn_Menu.png")));
    harness->advance(0.45);
    EXPECT_TRUE(isExitPopupVisible);

    // The stage before this one goes with its popup open, so a new panel is needed and the old
    // pointer is dropped.
    panel = openStage();
    panel->levelComplete();
    // levelComplete waits before it opens the fan: still closed at 1.4 s, open by 1.6 s. That
    // differs from Phase_Done, which opens it at once.
    harness->advance(1.4);
    EXPECT_FALSE(panel->isFanOpen());
    harness->advance(0.2);
    EXPECT_TRUE(panel->isFanOpen());
    harness->advance(0.7);
    // Home takes the top place of the column here, at 590, whereas after Phase_Done it stands
    // second, at 468.
    EXPECT_EQ(eng::testing::Harness::centreOf(button("Btn_Menu.png")), Vec2(60, 590));
}

}  // namespace
