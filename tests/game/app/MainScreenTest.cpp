// The main menu as a child meets it: the rooms marked dirty on every visit, the buttons as they
// arrive, the exit popup and the back key's rules, the more-games panel and its rhythm.
#include "app/Main_Screen.h"

#include <gtest/gtest.h>

#include <set>

#include "app/More_Game.h"
#include "core/PersistedKeys.h"
#include "eng/media/AudioEngine.h"
#include "game/RouteCheck.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "services/BridgeClass.h"

namespace {

using gptest::timesPlayed;

// Plays the main menu through taps, back key presses and measured waits, and checks the globals,
// store, sounds, host calls and scene changes that follow. A test opens the menu with visit, or
// with visitAndSettle when buttons and back key must be ready, then acts and advances past the
// animation or lock it is about. The helpers find the popup, the shade and the more-games panel in
// the running scene at each call, so they follow a new visit. The waits matter: input, the back
// key and the panel each have their own delays.
class MainScreenTest : public gptest::SceneTest {
protected:
    MainScreenTest() {
        for (const char* line :
             {"Level isOpen", "KeybackMain", "is not connected yet", "Tec L", "Replace View",
              "WhichSubLevelCall", "TEst Case", "Orvik setting0", "Button clicked ENDED"})
            allowLog(line);
        // Switches interstitials on by default, so a test that expects none has to change the
        // answer before its visit.
        host.setAnswer("adsFrequency", 1);
    }
    void visit() { harness->run(Main_Screen::createScene()); }
    /// A visit with everything arrived and the back key on.
    void visitAndSettle() {
        visit();
        harness->advance(3.1);
    }
    [[nodiscard]] eng::Sprite* picture(const char* file) const { return harness->findByPicture(file); }
    // Returns the picture's parent, because that node is the one scaled to show and hide the
    // popup. It is null when the picture is not in the scene.
    [[nodiscard]] eng::Node* exitPopup() const {
        eng::Sprite* p = picture("Main_ExitPopup.png");
        return p ? p->getParent() : nullptr;
    }
    // Shown and gone are not opposites: while the popup grows or shrinks, or when it is missing,
    // both are false. Tests should therefore wait for the animation and ask for the state they
    // expect.
    [[nodiscard]] bool exitPopupShown() const { return exitPopup() && exitPopup()->getScale() > 0.99f; }
    [[nodiscard]] bool exitPopupGone() const { return exitPopup() && exitPopup()->getScale() == 0; }
    [[nodiscard]] uint8_t shade() const { return picture("Transfer_Bg.png")->getOpacity(); }
    [[nodiscard]] More_Game* moreGames() const {
        auto found = harness->findByClass("More_Game");
        return found.empty() ? nullptr : static_cast<More_Game*>(found.front());
    }
    // Needs a panel in the scene, as the pointer is not checked. Both conditions are asked because
    // the panel's place and its global could fall out of step.
    [[nodiscard]] bool moreGamesClosed() const {
        return moreGames()->container()->getPosition() == eng::Vec2(0, -1200) && MoreApp_Open == 0;
    }
    // Returns false both when the tap does not reach the button and when the panel has not started
    // to open afterwards. The default argument is evaluated at the call, so it stands for the
    // calling test's line and not this one.
    bool openMoreGames(Where where = Where::current()) {
        if (!tapNode(picture("UP_BNK_MoreGames.png"), {}, where)) return false;
        harness->advance(0.4 + 1.0 / 60);  // the press, then the panel starts to open
        return MoreApp_Open == 1;
    }

    gptest::RouteWatch watch{*harness};
};

TEST_F(MainScreenTest, EveryVisitMarksAllElevenRoomsDirtyAgain) {
    // Sets both the stored key and the global to done, so that the visit has something to undo in
    // each.
    for (int room = 0; room < kRoomCount; ++room) {
        harness->store().setBoolForKey(levelDoneKey(room), true);
        isLevel_Done[room] = true;
    }
    visit();
    EXPECT_TRUE(isMainScreen);
    for (int room = 0; room < kRoomCount; ++room) {
        // The default is true, so a key that is missing counts as done and fails. The check passes
        // only if the visit really wrote false.
        EXPECT_FALSE(harness->store().getBoolForKey(levelDoneKey(room), true)) << room;
        EXPECT_FALSE(isLevel_Done[room]) << room;
    }
    harness->reopenStore();  // flushed: a restart reads them dirty too
    for (int room = 0; room < kRoomCount; ++room)
        EXPECT_FALSE(harness->store().getBoolForKey(levelDoneKey(room), true)) << room;
}

TEST_F(MainScreenTest, TheHostsAdsAnswerSwitchesInterstitialsUntilTheNextVisit) {
    host.setAnswer("adsFrequency", 0);
    visit();
    EXPECT_EQ(adFrequency, 0);
    // Both calls are counted in adCounter although no request goes out while the frequency is 0.
    BridgeClass::admobFullAd();
    BridgeClass::admobFullAd();
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);
    EXPECT_EQ(adCounter, 2);

    host.setAnswer("adsFrequency", 3);
    visit();
    // An answer of 3 is kept as 1, so the very next call asks for an interstitial.
    EXPECT_EQ(adFrequency, 1);
    BridgeClass::admobFullAd();
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
}

TEST_F(MainScreenTest, PlayLeadsOnceThroughTheLoadingHopToTheWorldLevel) {
    isFirstTimeLoad = true;  // the menu comes after the loading scene's first entry
    visit();
    harness->advance(1.6);  // touches on at 1 s, the play button grown by 1.5 s
    watch.clear();
    ASSERT_TRUE(tapNode(picture("MS_Play_Button.png")));
    EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 1u);
    // A plain tap at the button's place, since no reaction is expected. The sound count staying at
    // 1 shows that the second press started nothing.
    harness->tap(eng::testing::Harness::centreOf(picture("MS_Play_Button.png")));  // input is off
    EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 1u);
    harness->advance(0.4);
    EXPECT_TRUE(isLevelScreen);
    EXPECT_FALSE(isMainScreen);
    watch.expectRouteTo(Place::Loading, {0}, "play");
    EXPECT_EQ(watch.changes(), 2u) << "the 0 s fade and its end, nothing more";

    // No character chosen yet: the hop goes to the character choice.
    watch.clear();
    // The later entry of the loading scene hops after 2 s. With isFirstTimeLoad left false it
    // would fill its bar for 7 s and return to the main menu instead.
    harness->advance(2.1);
    watch.expectRouteTo(Place::CharacterChoice, {0.2f}, "the hop");
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
}

TEST_F(MainScreenTest, TheSoundButtonSwitchesMusicAndEffectsOffAndOn) {
    visitAndSettle();
    auto* audio = eng::AudioEngine::getInstance();
    ASSERT_TRUE(tapNode(picture("MS_Btn_sound_on.png")));
    EXPECT_EQ(isMusic, 0);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0);
    EXPECT_EQ(audio->getEffectsVolume(), 0);
    ASSERT_NE(picture("MS_Btn_sound_off.png"), nullptr);
    ASSERT_TRUE(tapNode(picture("MS_Btn_sound_off.png")));  // no press lock on this one
    EXPECT_EQ(isMusic, 1);
    // Music comes back at 0.4 and effects at full volume, so switching on restores two different
    // levels.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 2u);

    isMusic = 0;
    visit();
    EXPECT_NE(picture("MS_Btn_sound_off.png"), nullptr) << "a visit shows the switch as it stands";
}

TEST_F(MainScreenTest, TheCharacterButtonComesOnlyOnceACharacterWasChosen) {
    visitAndSettle();
    // The button is in the scene even without a chosen character, so the test asks whether it can
    // be reached, not whether it exists.
    eng::Sprite* button = picture("btn_character.png");
    EXPECT_FALSE(harness->reach(button)) << "parked out of reach";

    harness->store().setBoolForKey(kKeyCharacterSelected, true);
    visitAndSettle();
    button = picture("btn_character.png");
    EXPECT_EQ(button->getPosition(), eng::Vec2(502, 211));
    watch.clear();
    ASSERT_TRUE(tapNode(button));
    harness->advance(0.45);
    // The expected result depends on whether a factory is registered for the place: with one the
    // scene is pushed and the menu stays beneath it, without one only the log line tells that the
    // tap was taken.
    if (placeFactory(Place::CharacterChoice)) {
        EXPECT_EQ(harness->director()->getSceneStackSize(), 2u) << "pushed over the menu";
        EXPECT_EQ(sceneDisplayName(harness->runningScene()), "Character_Selection");
    } else {
        EXPECT_TRUE(harness->logged("route to Character_Selection is not connected yet"));
    }
}

TEST_F(MainScreenTest, TheBackKeyTwiceWithinTheLockOpensThePopupOnce) {
    visitAndSettle();
    harness->back();
    harness->advance(1.2);  // the popup's wobble takes 1.1 s
    EXPECT_TRUE(exitPopupShown());
    EXPECT_EQ(shade(), 255);
    harness->back();  // within 1.5 s: ignored, the popup stays
    harness->advance(1.0);
    EXPECT_TRUE(exitPopupShown());

    // This press comes 2.2 s after the first and 1 s after the ignored one. It works only because
    // an ignored press does not start the 1.5 s lock again, which would otherwise last until 2.7
    // s.
    harness->back();  // after the lock: closes it
    harness->advance(0.3);
    EXPECT_TRUE(exitPopupGone());
    EXPECT_EQ(shade(), 0);
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 0u);
}

TEST_F(MainScreenTest, YesEndsTheGameAndNoClosesThePopup) {
    visitAndSettle();
    harness->back();
    harness->advance(1.0);
    ASSERT_TRUE(tapNode(picture("Main_ExitPopupNo.png")));
    harness->advance(0.3);
    EXPECT_TRUE(exitPopupGone());
    EXPECT_EQ(shade(), 0);
    EXPECT_FALSE(harness->director()->isEnded());

    // Brings the time since the first back key to 2.3 s, past its 1.5 s lock, so the popup can
    // open again.
    harness->advance(1.0);
    harness->back();
    harness->advance(1.0);
    ASSERT_TRUE(tapNode(picture("Main_ExitPopupYes.png")));
    harness->step();
    EXPECT_TRUE(harness->director()->isEnded());
}

TEST_F(MainScreenTest, NoTappedWhileTheShadeStillFadesInLeavesNoShadeBehind) {
    visitAndSettle();
    harness->back();
    harness->advance(0.15);  // the popup is up, the shade still fading in
    ASSERT_TRUE(tapNode(picture("Main_ExitPopupNo.png")));
    // Long enough for both fades to end. A fade-in left running beside the fade-out would bring
    // the shade back up and show here.
    harness->advance(1.0);
    EXPECT_TRUE(exitPopupGone());
    EXPECT_EQ(shade(), 0);
}

TEST_F(MainScreenTest, WhileThePopupIsOpenOnlyYesAndNoReact) {
    visitAndSettle();
    harness->back();
    harness->advance(1.0);
    // Plain taps where the covered buttons lie, as tapNode is for nodes that should react.
    harness->tap(eng::testing::Harness::centreOf(picture("MS_Play_Button.png")));
    harness->tap(eng::testing::Harness::centreOf(picture("MS_Btn_sound_on.png")));
    harness->advance(0.5);
    EXPECT_EQ(isMusic, 1);
    EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 0u);
    EXPECT_EQ(sceneDisplayName(harness->runningScene()), "Main_Screen");
}

TEST_F(MainScreenTest, TheBackKeyClosesAnOpenMoreGamesPanelAndNotMore) {
    visitAndSettle();
    ASSERT_TRUE(openMoreGames());
    harness->advance(0.5);
    EXPECT_EQ(host.countRequests(host::AdCall::Hide_Banner), 1u);
    harness->back();
    harness->step();
    EXPECT_TRUE(moreGamesClosed());
    EXPECT_EQ(timesPlayed(*harness, "general_click.mp3"), 0u) << "closed without a sound";
    EXPECT_EQ(host.countRequests(host::AdCall::Show_Banner_Top), 1u);
    harness->advance(0.5);
    // The back key that closed the panel must not open the popup as well, so one press does one
    // thing.
    EXPECT_TRUE(exitPopupGone());

    harness->advance(1.0);  // the lock is over: the next back key opens the popup
    harness->back();
    harness->advance(1.2);
    EXPECT_TRUE(exitPopupShown());
}

TEST_F(MainScreenTest, ClosingTheMoreGamesPanelWhileItOpensLeavesTheBackKeyWorking) {
    visitAndSettle();
    ASSERT_TRUE(openMoreGames());
    harness->advance(0.1);  // still growing
    harness->back();
    // Outlasts both the opening that was cut short and the back key's lock, so the press below is
    // judged on its own.
    harness->advance(1.5);
    EXPECT_TRUE(moreGamesClosed());
    // A completed opening leaves the opacity at 254, so 255 shows that no part of it went on after
    // the close.
    EXPECT_EQ(moreGames()->container()->getOpacity(), 255);
    harness->back();
    harness->advance(1.2);
    EXPECT_TRUE(exitPopupShown());
}

TEST_F(MainScreenTest, TheOpenMoreGamesPanelKeepsTouchesFromTheMenu) {
    visitAndSettle();
    ASSERT_TRUE(openMoreGames());
    harness->advance(0.5);
    EXPECT_FALSE(harness->reach(picture("MS_Play_Button.png"))) << "covered by the panel";
    harness->tap(eng::testing::Harness::centreOf(picture("MS_Play_Button.png")));
    harness->tap(eng::testing::Harness::centreOf(picture("MS_Btn_sound_on.png")));
    harness->advance(0.5);
    EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 0u);
    EXPECT_EQ(isMusic, 1);
    EXPECT_EQ(sceneDisplayName(harness->runningScene()), "Main_Screen");
}

TEST_F(MainScreenTest, TheMoreGamesRhythmOnAFreshInstallAndInALaterProcess) {
    // Marks the sound list before the visit, so only clicks from this visit are counted. The
    // title's sound and others are passed over by name.
    auto clicksOfAVisit = [&] {
        size_t mark = harness->soundMark();
        visit();
        harness->advance(2.1);
        size_t clicks = 0;
        for (const std::string& s : harness->soundsSince(mark)) clicks += s == "general_click.mp3";
        return clicks;
    };
    // Fresh install: the first visit only marks the key; then every second visit clicks.
    const size_t fresh[] = {0, 0, 1, 0, 1};
    for (size_t i = 0; i < std::size(fresh); ++i) {
        EXPECT_EQ(clicksOfAVisit(), fresh[i]) << "visit " << i + 1;
        // Asked right after the first visit, the one that clicks nothing and only leaves the key
        // behind.
        if (i == 0) {
            EXPECT_TRUE(harness->store().getBoolForKey(kKeyMoreGamesLaunch));
        }
    }
    EXPECT_EQ(MoreApp_Open, 0) << "the rhythm never opens the panel";

    resetGameStateForTests();  // a later process: the key stays, the count starts again
    // With the key already stored the first visit counts at once, so the clicks fall on visits 2
    // and 4, not on 3 and 5 as after a fresh install.
    const size_t later[] = {0, 1, 0, 1};
    for (size_t i = 0; i < std::size(later); ++i)
        EXPECT_EQ(clicksOfAVisit(), later[i]) << "later visit " << i + 1;
}

TEST_F(MainScreenTest, TheTitleStretchesOnceAtATime) {
    visitAndSettle();
    eng::Sprite* title = picture("title_image_1.png");
    ASSERT_TRUE(tapNode(title));
    EXPECT_EQ(timesPlayed(*harness, "Tital_Sound_VRM.mp3"), 2u);  // once on arrival, once now
    harness->advance(1.0);
    // One second into the stretch the second picture takes the touch, but the sound count stays at
    // 2 because a stretch is still running.
    ASSERT_TRUE(tapNode(picture("title_image_2.png")));
    EXPECT_EQ(timesPlayed(*harness, "Tital_Sound_VRM.mp3"), 2u);
    // Together with the second above this makes 3.1 s since the tap, by when the first picture is
    // fully visible and can start a new stretch.
    harness->advance(2.1);
    EXPECT_EQ(title->getOpacity(), 255);
    ASSERT_TRUE(tapNode(title));
    EXPECT_EQ(timesPlayed(*harness, "Tital_Sound_VRM.mp3"), 3u);
}

TEST_F(MainScreenTest, TheFiguresPlayRandomIdleMovesOneAfterAnother) {
    visit();
    auto figures = harness->findByClass("SkeletonAnimation");
    ASSERT_EQ(figures.size(), 2u);
    // Relies on the order in which the figures are found, the girl first. The start animation and
    // the hidden boy checked below would show a changed order.
    auto* girl = static_cast<eng::SkeletonAnimation*>(figures[0]);
    auto* boy = static_cast<eng::SkeletonAnimation*>(figures[1]);
    EXPECT_EQ(girl->getCurrent(0)->getAnimationName(), "Tap_1");
    EXPECT_FALSE(boy->isVisible());
    harness->advance(2.1);
    EXPECT_TRUE(boy->isVisible());
    std::set<std::string> seen;
    // Looks every half second for 30 s. A move that starts and ends between two looks can be
    // missed, so the set holds only what was seen.
    for (int i = 0; i < 60; ++i) {
        harness->advance(0.5);
        seen.insert(girl->getCurrent(0)->getAnimationName());
        seen.insert(boy->getCurrent(0)->getAnimationName());
    }
    const std::set<std::string> idle = {"Happy_EB", "Down",  "Full_Happy", "Happy", "Idle", "Idle_EB",
                                        "Left",     "Right", "Tap_4",      "Tap_2", "Up",   "Tap_1"};
    for (const std::string& name : seen) EXPECT_EQ(idle.count(name), 1u) << name;
    // The choice is random, so the test asks for 5 of the 12 names and not for all of them.
    EXPECT_GE(seen.size(), 5u) << "the moves change";
}

}  // namespace
