// The in-scene panel: its four button layouts and the gear fan, the sound switch, the reward of a
// counted step (burst, coins, progress) and coin spending, played through a bare scene.
#include "services/setting_panel.h"

#include <gtest/gtest.h>

#include "core/PersistedKeys.h"
#include "eng/media/ParticleSystem.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"

namespace {

using eng::Vec2;
using gptest::PlayStage;
using gptest::timesPlayed;

// Drives a real panel on a bare stage and judges it from outside: what is shown is read from the
// node tree by picture file or class name, what is booked from the game's globals, and what is
// saved from the store. A test sets globals such as how_open, Total_Coin or percentage_value
// before it calls openPanel, because the panel takes its layout, balance and bar from them during
// set-up. After that only the harness moves time, so a delay can be checked to the frame.
class SettingPanelTest : public gptest::SceneTest {
protected:
    // Calling this again in one test replaces the running scene, which is how the tests move on to
    // "the next scene". The stage owns the panel, so a pointer from an earlier call must not be
    // used after that.
    setting_panel* openPanel() {
        stage = PlayStage::open(*harness);
        return stage->addPanel();
    }
    // A missing picture gives (-1, -1), which matches no place the tests expect, so the comparison
    // fails instead of a null sprite being read.
    [[nodiscard]] Vec2 centreOfPicture(const char* file) const {
        eng::Sprite* s = harness->findByPicture(file);
        return s ? eng::testing::Harness::centreOf(s) : Vec2(-1, -1);
    }
    // Finds the counter as the first Label directly under the coin holder's picture, so it reads
    // the number the player sees, which may lag behind Total_Coin. It needs an open panel.
    [[nodiscard]] std::string coinLabel() const {
        auto* holder = harness->findByPicture("GO_Coin.png");
        for (const auto& child : holder->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child.get())) return label->getString();
        return "";
    }
    // Returns -1 when there is no bar at all, which keeps that case apart from an empty bar at 0.
    [[nodiscard]] float bar() const {
        auto timers = harness->findByClass("ProgressTimer");
        return timers.empty() ? -1 : static_cast<eng::ProgressTimer*>(timers.front())->getPercentage();
    }
    // Filters by particle file, so a step's burst and a star shower can be told apart. A burst is
    // listed from the moment it is created, even while it waits inactive for its delay.
    [[nodiscard]] std::vector<eng::ParticleSystem*> bursts(const std::string& file) const {
        std::vector<eng::ParticleSystem*> out;
        for (eng::Node* n : harness->findByClass("ParticleSystem")) {
            auto* ps = static_cast<eng::ParticleSystem*>(n);
            if (ps->getFileName() == file) out.push_back(ps);
        }
        return out;
    }
    // Reads the store rather than Total_Coin, so a test can tell a balance that was saved from one
    // that was only changed in memory.
    [[nodiscard]] int savedCoins() const { return harness->store().getIntegerForKey(kKeyTotalCoin); }
    /// The button (menu item) showing the picture.
    [[nodiscard]] eng::Node* button(const char* picture) const {
        // The picture is a child of the menu item, and the item is what takes the press, so the
        // parent is returned. The lookup goes by the current picture: once the sound is switched
        // off, the sound button is found under its "off" file.
        eng::Sprite* s = harness->findByPicture(picture);
        return s ? s->getParent() : nullptr;
    }
    bool tapGear(Where where = Where::current()) { return tapNode(button("Btn_setting.png"), {}, where); }

    PlayStage* stage = nullptr;
};

// Places reached by moves carry float rounding, so they are compared to within a hundredth of a
// unit.
void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

// --- layouts and the gear fan -----------------------------------------------------------------

struct LayoutCase {
    // The gear's place serves twice: at rest all four buttons sit on it, and once the fan is open
    // only the gear is still there.
    int howOpen;
    Vec2 gear, home, sound, moreGames;
};

TEST_F(SettingPanelTest, EachLayoutStacksTheButtonsUnderTheGearAndFansThemOutToItsPlaces) {
    // Layout 0 fans to the right along y 698, 1 and 2 fan downwards at the left and right side,
    // and 3 fans to the left. In layout 2, for example, home goes from (950, 708) down to (950,
    // 590).
    const LayoutCase cases[] = {
        {0, {60, 698}, {167, 698}, {274, 698}, {379, 698}},
        {1, {60, 708}, {60, 590}, {60, 468}, {60, 348}},
        {2, {950, 708}, {950, 590}, {950, 468}, {950, 348}},
        {3, {924, 698}, {814, 698}, {704, 698}, {590, 698}},
    };
    for (const LayoutCase& c : cases) {
        // The reset has to come before how_open is set, as the layout is itself a global that each
        // row chooses afresh.
        resetGameStateForTests();
        how_open = c.howOpen;
        openPanel();
        std::string row = "how_open " + std::to_string(c.howOpen);
        for (const char* file :
             {"Btn_setting.png", "Btn_Menu.png", "Btn_sound_on.png", "UP_MoreGamesButon.png"})
            expectNear(centreOfPicture(file), c.gear, row + ", at rest: " + file);

        tapGear();
        // After 0.6 s the fan has stopped moving, so end places can be compared; the gear must not
        // have moved at all.
        harness->advance(0.6);
        expectNear(centreOfPicture("Btn_setting.png"), c.gear, row + ": gear");
        expectNear(centreOfPicture("Btn_Menu.png"), c.home, row + ": home");
        expectNear(centreOfPicture("Btn_sound_on.png"), c.sound, row + ": sound");
        expectNear(centreOfPicture("UP_MoreGamesButon.png"), c.moreGames, row + ": more games");
    }
}

// 7 lies outside the four layouts 0 to 3. No place is chosen for it, so the buttons keep the
// default position (0, 0).
TEST_F(SettingPanelTest, AnUnknownLayoutLeavesEveryButtonAtTheOrigin) {
    how_open = 7;
    openPanel();
    expectNear(centreOfPicture("Btn_setting.png"), {0, 0}, "gear");
    expectNear(centreOfPicture("Btn_Menu.png"), {0, 0}, "home");
}

TEST_F(SettingPanelTest, TheGearOpensAndFoldsTheFanAndIgnoresPressesWhileItMoves) {
    how_open = 2;
    setting_panel* panel = openPanel();
    EXPECT_FALSE(panel->isFanOpen());

    tapGear();
    EXPECT_TRUE(panel->isFanOpen());
    // The tap sound counts accepted presses: an ignored press must leave both the fan's state and
    // this count as they were.
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 1u);
    tapGear();  // during its own pulse: ignored
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 1u);
    EXPECT_TRUE(panel->isFanOpen());

    harness->advance(0.6);
    tapGear();  // folds
    EXPECT_FALSE(panel->isFanOpen());
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 2u);
    harness->advance(0.65);  // the gear menu is back on, but the fold still runs on the gear
    tapGear();
    EXPECT_FALSE(panel->isFanOpen());
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 2u);
    // This is 0.65 + 0.1 = 0.75 s after the folding press. The fold is over, home is back at the
    // gear's place, and the next press counts again.
    harness->advance(0.1);
    expectNear(centreOfPicture("Btn_Menu.png"), {950, 708}, "home folded back under the gear");
    tapGear();
    EXPECT_TRUE(panel->isFanOpen());
}

// --- a scene's own button beside the gear ----------------------------------------------------

/// The node's box on screen.
eng::Rect onScreen(const eng::Node* node) {
    // getBoundingBox is in the parent's space. Both corners go through the parent to world space,
    // so a scene scaled to 0.8 across also gives a box 0.8 as wide, and boxes from different
    // parents can be compared.
    const eng::Rect box = node->getBoundingBox();
    const Vec2 a = node->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
    const Vec2 b = node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

struct ClearOfGearCase {
    const char* what;
    Vec2 at;          // a 100 x 60 button's place
    float movedBy;    // to the left, before the wide scale; 0: it stays
    float wideScale;  // the scene's x scale, set after its set-up as the wide scenes do
};

// A button under the right-hand column's gear moves left until its right edge stands one unit left
// of the gear's box (905 to 995 across, 663 to 753 up); a button clear of it stays. Then a tap at its centre
// reaches the scene and the gear still opens its fan.
TEST_F(SettingPanelTest, AScenesButtonTheGearWouldCoverMovesLeftByTheLeastThatClearsIt) {
    // A 100-wide button at x 949 reaches to 999 and must end at 904, so its centre goes to 854, a
    // move of 95. At 855 its right edge is 905, exactly on the gear's edge; touching counts as
    // covering, so it moves by 1. At 854 it already ends at 904 and stays. The button at y 600
    // reaches up to 630, below the gear's lower edge at 663.
    const ClearOfGearCase cases[] = {
        {"under the gear", {949, 710}, 95, 1},
        {"its left part under the gear", {1000, 708}, 146, 1},
        {"its right edge on the gear's edge", {855, 710}, 1, 1},
        {"a unit clear on the left", {854, 710}, 0, 1},
        {"below the gear", {950, 600}, 0, 1},
        {"under the gear of a wide scene", {949, 710}, 95, 0.8f},
    };
    for (const ClearOfGearCase& c : cases) {
        SCOPED_TRACE(c.what);
        how_open = 2;
        setting_panel* panel = openPanel();
        auto made = eng::Sprite::create("Castle_Done_btn.png");
        eng::Sprite* own = made.get();
        own->setPosition(c.at);
        stage->addChild(made, 1);
        // The button already has its place and its parent here, and the stage is not yet scaled.
        // That is why the wide scene expects the same move of 95 as the unscaled one.
        panel->keepClearOfGear(own);
        EXPECT_FLOAT_EQ(own->getPositionX(), c.at.x - c.movedBy);
        EXPECT_FLOAT_EQ(own->getPositionY(), c.at.y);
        stage->setScaleX(c.wideScale);

        EXPECT_FALSE(onScreen(own).intersectsRect(onScreen(button("Btn_setting.png"))));
        // The stage's own listener counts the tap, so a rise by one shows that the touch got past
        // the panel's buttons. The fan staying shut shows that the gear did not take it.
        const int seen = stage->touchesSeen;
        ASSERT_TRUE(tapNode(own));
        EXPECT_EQ(stage->touchesSeen, seen + 1) << "the scene heard the tap";
        EXPECT_FALSE(panel->isFanOpen());
        ASSERT_TRUE(tapGear());
        EXPECT_TRUE(panel->isFanOpen());
    }
}

TEST_F(SettingPanelTest, TheSoundButtonSilencesEverythingAndTheNextPanelStartsSilent) {
    how_open = 2;
    openPanel();
    auto* audio = eng::AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);

    // The sound button lies under the gear until the fan is open, so the fan has to come to rest
    // before the button can be pressed.
    tapGear();
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(button("Btn_sound_on.png")));
    EXPECT_EQ(isMusic, 0);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    // The normal picture changes; the pressed one is the picture the button was made with.
    EXPECT_TRUE(eng::testing::Harness::isShown(harness->findByPicture("Btn_sound_off.png")));

    // The new panel learns of the silence from the global isMusic, which is still 0. It therefore
    // makes its button with the "off" picture and leaves the volumes at zero.
    openPanel();
    EXPECT_NE(harness->findByPicture("Btn_sound_off.png"), nullptr);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);

    tapGear();
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(button("Btn_sound_off.png")));
    EXPECT_EQ(isMusic, 1);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    // Music returns to its own level of 0.4, not to the full volume the effects get.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
}

TEST_F(SettingPanelTest, HiddenButtonsCannotBePressedAndTheCounterStays) {
    setting_panel* panel = openPanel();
    panel->Hide_Panal();
    EXPECT_FALSE(harness->reach(button("Btn_setting.png")));
    // The tap is sent to the gear's place on screen rather than to the gear node, so a real touch
    // arrives there and must still have no effect.
    harness->tap(centreOfPicture("Btn_setting.png"));
    EXPECT_FALSE(panel->isFanOpen());
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 0u);
    EXPECT_TRUE(eng::testing::Harness::isShown(harness->findByPicture("GO_Coin.png")));
    EXPECT_TRUE(eng::testing::Harness::isShown(harness->findByPicture("GUI_Progressbar_Back.png")));

    panel->Show_Panal();
    tapGear();
    EXPECT_TRUE(panel->isFanOpen());
}

// All three values are checked without a single step of time: set-up alone must fill in the label
// and the bar and clear the exit popup flag.
TEST_F(SettingPanelTest, SetUpShowsTheBalanceAndTheSharedBar) {
    Total_Coin = 42;
    percentage_value = 45;
    openPanel();
    EXPECT_EQ(coinLabel(), "42");
    EXPECT_FLOAT_EQ(bar(), 45);
    EXPECT_FALSE(isExitPopupVisible);
}

// --- the reward of a step -------------------------------------------------------------------

TEST_F(SettingPanelTest, ARewardBooksAtOnceAndShowsBurstCoinsAndBarAtTheirTimes) {
    setting_panel* panel = openPanel();
    const Vec2 pos(500, 400);
    // The arguments are the place, the delay in seconds, whether to skip the reward, and the
    // number of coins.
    panel->Particle1(pos, 1.0f, false, 3);

    // Booked at the call.
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(savedCoins(), 3);
    EXPECT_EQ(percentage_value, 3);
    // Shown later.
    ASSERT_EQ(bursts("toolComplete.plist").size(), 1u);
    eng::ParticleSystem* burst = bursts("toolComplete.plist").front();
    EXPECT_EQ(burst->getPosition(), pos);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(coinLabel(), "0");
    EXPECT_FLOAT_EQ(bar(), 0);

    // One frame is 1/60 s, so 59 frames stop just short of the 1.0 s delay and the next step
    // reaches it. This pins the start to the exact frame.
    harness->advance(59.0 / 60);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 0u);
    harness->step();  // 1.0 s
    EXPECT_TRUE(burst->isActive());
    EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 1u);
    EXPECT_FLOAT_EQ(bar(), 3);  // in one jump
    EXPECT_EQ(coinLabel(), "0");

    // Coin k leaves at 1.0 + 0.15 k and lands 0.15 s later.
    const double landings[] = {1.30, 1.45, 1.60};
    for (int k = 0; k < 3; ++k) {
        // Advances to one frame before the landing. For the first coin, at time 1.0, that is 1.30
        // - 1.0 - 1/60, or 17 frames; the step after it is the landing itself.
        harness->advance(landings[k] - harness->now() - 1.0 / 60);
        EXPECT_EQ(coinLabel(), std::to_string(k)) << "before coin " << k + 1 << " lands";
        harness->step();
        EXPECT_EQ(coinLabel(), std::to_string(k + 1)) << "coin " << k + 1 << " landed";
    }
    // The sound plays once for each coin that lands. The balance stays at 3 because landing only
    // changes the label; the coins were booked at the call.
    EXPECT_EQ(timesPlayed(*harness, "Coin collect.mp3"), 3u);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(savedCoins(), 3);
}

// A scene refreshes the panel (after a popup's own coins, say) while one of its bursts still waits.
TEST_F(SettingPanelTest, RefreshingWhileABurstWaitsShowsEachStepOnceWhenItLands) {
    Total_Coin = 10;
    percentage_value = 40;
    setting_panel* panel = openPanel();
    panel->Particle1({500, 400}, 1.0f, false, 3);
    harness->advance(0.5);
    // Total_Coin is already 13 and percentage_value 43 at this point, but the burst has not
    // started. A refresh must leave out what is still on its way, or the label would show 13
    // before any coin had landed.
    panel->Set_Coin_Value();
    EXPECT_EQ(coinLabel(), "10");
    EXPECT_FLOAT_EQ(bar(), 40);
    harness->advance(2.0);
    EXPECT_EQ(coinLabel(), "13");
    EXPECT_FLOAT_EQ(bar(), 43);
    EXPECT_EQ(percentage_value, 43);
    // With nothing left waiting, another refresh must not add the step a second time.
    panel->Set_Coin_Value();
    EXPECT_FLOAT_EQ(bar(), 43);
}

TEST_F(SettingPanelTest, ASkippedRewardDoesNothingAtAll) {
    percentage_value = 20;
    setting_panel* panel = openPanel();
    panel->Particle1({500, 400}, 0.5f, true, 3);
    harness->advance(2);
    EXPECT_TRUE(bursts("toolComplete.plist").empty());
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_EQ(Total_Coin, 0);
    // The missing key proves that nothing was written; a stored 0 would read the same as no entry.
    EXPECT_FALSE(harness->store().hasKey(kKeyTotalCoin));
    EXPECT_EQ(percentage_value, 20);
    EXPECT_FLOAT_EQ(bar(), 20);
    // The coin sprites exist from set-up on, so the check is that none is visible rather than that
    // none is found.
    for (eng::Sprite* coin : harness->findAllByPicture("ballon_coin_img.png"))
        EXPECT_FALSE(coin->isVisible());
}

// A step adds 3, and 98 + 3 passes 100. The shared percentage_value goes to 0 for the next scene,
// while the bar on this panel shows 100.
TEST_F(SettingPanelTest, TheStepThatFillsTheBarHandsAnEmptyBarOnAndKeepsThisOneFull) {
    percentage_value = 98;
    setting_panel* panel = openPanel();
    EXPECT_FLOAT_EQ(bar(), 98);
    panel->Particle1({500, 400}, 0.2f, false, 3);
    EXPECT_EQ(percentage_value, 0);
    harness->advance(0.3);
    EXPECT_FLOAT_EQ(bar(), 100);

    // Once this panel's bar is full, later steps in the same scene must not start filling the next
    // scene's bar, so the shared value stays 0.
    panel->Particle1({500, 400}, 0.2f, false, 3);
    harness->advance(0.3);
    EXPECT_FLOAT_EQ(bar(), 100);
    EXPECT_EQ(percentage_value, 0);

    openPanel();  // the next scene
    EXPECT_FLOAT_EQ(bar(), 0);
}

TEST_F(SettingPanelTest, TwoRewardsInOneFrameEachHaveTheirOwnBurst) {
    setting_panel* panel = openPanel();
    panel->Particle1({200, 300}, 0.5f, false, 3);
    panel->Particle1({700, 500}, 0.5f, false, 3);
    // Both bursts exist as soon as the calls return, listed in the order they were asked for.
    // Sharing one burst would have moved the first to the second place.
    auto all = bursts("toolComplete.plist");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->getPosition(), Vec2(200, 300));
    EXPECT_EQ(all[1]->getPosition(), Vec2(700, 500));
    harness->advance(0.5);
    EXPECT_TRUE(all[0]->isActive());
    EXPECT_TRUE(all[1]->isActive());
    EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 2u);
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 6);
    EXPECT_EQ(coinLabel(), "6");
    EXPECT_EQ(percentage_value, 6);
}

TEST_F(SettingPanelTest, CoinsFlyToTheHolderWhereverTheSceneMovedIt) {
    setting_panel* panel = openPanel();
    // The holder is moved before the coins are sent, so their target must be worked out from where
    // it stands now, not from its place at set-up.
    panel->coinHolder()->setPosition(215, 724);
    panel->barBackground()->setPosition(350, 724);
    panel->Coin_Add({600, 300}, 2);
    // The second coin leaves at 0.30 s and lands at 0.45 s, so both have landed and are hidden
    // again by now.
    harness->advance(0.5);
    auto coins = harness->findAllByPicture("ballon_coin_img.png");
    // The panel keeps 20 coin sprites however few of them fly; the two used here are the first
    // two.
    ASSERT_EQ(coins.size(), 20u);
    // Coins land 35 units to the left of the holder's centre: 215 - 35 = 180.
    EXPECT_EQ(coins[0]->getPosition(), Vec2(180, 724));
    EXPECT_EQ(coins[1]->getPosition(), Vec2(180, 724));
    EXPECT_FALSE(coins[0]->isVisible());
    EXPECT_EQ(coinLabel(), "2");
}

TEST_F(SettingPanelTest, AStarShowerStartsAfterItsDelayWithItsSound) {
    setting_panel* panel = openPanel();
    // As with a step's burst, the shower's node is there at once and only becomes active when the
    // delay is over.
    panel->Full_Particle({512, 600}, 0.5f);
    ASSERT_EQ(bursts("fallingstar.plist").size(), 1u);
    eng::ParticleSystem* stars = bursts("fallingstar.plist").front();
    EXPECT_FALSE(stars->isActive());
    harness->advance(0.5);
    EXPECT_TRUE(stars->isActive());
    EXPECT_EQ(timesPlayed(*harness, "ending particle.mp3"), 1u);
}

// --- coins are never lost or spent twice ------------------------------------------------------

TEST_F(SettingPanelTest, CoinsEarnedJustBeforeTheSceneIsReplacedAreKept) {
    struct Case {
        const char* when;
        double replaceAfter;
    };
    // At 0.5 s no coin has left yet. At 1.35 s the first has landed (1.30) and the other two have
    // not. All three must be kept in both cases, because the booking was done at the call.
    const Case cases[] = {{"during the burst's delay", 0.5}, {"while the coins fly", 1.35}};
    for (const Case& c : cases) {
        // The old harness is destroyed first; assigning the new one directly would build it while
        // the old one still existed.
        harness.reset();
        resetGameStateForTests();
        harness = std::make_unique<eng::testing::Harness>();
        setting_panel* panel = openPanel();
        panel->Particle1({500, 400}, 1.0f, false, how_many_coin);
        harness->advance(c.replaceAfter);
        harness->run(eng::Scene::create());
        // Gives anything left over from the replaced scene time to run, so a late second booking
        // would show up as more than 3.
        harness->advance(2);
        EXPECT_EQ(Total_Coin, 3) << c.when;
        EXPECT_EQ(percentage_value, 3) << c.when;
        // Reopening the store makes the next read come from what was saved, not from values held
        // in memory.
        harness->reopenStore();
        EXPECT_EQ(savedCoins(), 3) << c.when;
    }
}

TEST_F(SettingPanelTest, ASecondPurchaseStraightAfterTheFirstSeesTheLowerBalance) {
    Total_Coin = 15;
    setting_panel* panel = openPanel();
    int bought = 0;
    auto buy = [&] {
        // The decoration scenes' own check before spending.
        if (Total_Coin < Reduce_Coin_Value) return;
        panel->Coin_Reduce({400, 300}, Reduce_Coin_Value);
        ++bought;
    };
    buy();
    // The first purchase took the balance from 15 to 5 at once, so this check fails although no
    // coin has left yet. A balance that was lowered coin by coin would have let it through.
    buy();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Total_Coin, 5);
    EXPECT_EQ(savedCoins(), 5);
    EXPECT_EQ(coinLabel(), "15");  // counts down as the coins leave
    harness->advance(0.3);
    EXPECT_EQ(coinLabel(), "14");
    harness->advance(2);
    EXPECT_EQ(coinLabel(), "5");
    EXPECT_EQ(timesPlayed(*harness, "Coin collect.mp3"), 10u);
}

TEST_F(SettingPanelTest, SpendingMoreThanTheBalanceStopsAtZero) {
    Total_Coin = 4;
    setting_panel* panel = openPanel();
    // The warning is expected here, so it is allowed before the call that logs it.
    allowLog("Coin_Reduce(10) with a balance of");  // a caller that skipped its check
    panel->Coin_Reduce({400, 300}, 10);
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(savedCoins(), 0);
    EXPECT_EQ(harness->countLogged("Coin_Reduce(10) with a balance of 4: spending only 4"), 1u);
    harness->advance(2);
    EXPECT_EQ(coinLabel(), "0");
    // Only the 4 coins really spent fly and sound, not the 10 asked for.
    EXPECT_EQ(timesPlayed(*harness, "Coin collect.mp3"), 4u);

    panel->Coin_Reduce({400, 300}, 10);  // nothing left
    harness->advance(2);
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(timesPlayed(*harness, "Coin collect.mp3"), 4u);
}

TEST_F(SettingPanelTest, MoreThanTwentyCoinsAreAllBookedAndAtMostTwentyFly) {
    setting_panel* panel = openPanel();
    panel->Coin_Add({600, 300}, 25);
    EXPECT_EQ(Total_Coin, 25);
    EXPECT_EQ(savedCoins(), 25);
    // The twentieth coin leaves at 20 * 0.15 = 3.0 s and lands 0.15 s later, so 3.2 s is just past
    // the end. The label must then read 25, although only 20 landings were heard.
    harness->advance(20 * 0.15 + 0.2);
    EXPECT_EQ(coinLabel(), "25");
    EXPECT_EQ(timesPlayed(*harness, "Coin collect.mp3"), 20u);
}

TEST_F(SettingPanelTest, CountsBelowOneMoveNoCoin) {
    Total_Coin = 10;
    setting_panel* panel = openPanel();
    panel->Coin_Add({600, 300}, 0);
    // A negative spend must not turn into a gain: the balance stays at 10 rather than rising to
    // 13.
    panel->Coin_Reduce({600, 300}, -3);
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 10);
    EXPECT_TRUE(harness->soundsPlayed().empty());
}

TEST_F(SettingPanelTest, AFlyingCoinCalledAgainFliesBothTimesAndCountsBoth) {
    setting_panel* panel = openPanel();
    panel->Coin_Add({600, 300}, 1);
    // The first coin leaves at 0.15 s and lands at 0.30 s, so at 0.2 s it is between the two. The
    // second call must not cancel that landing, or the label would end at 1.
    harness->advance(0.2);  // coin 1 is in the air
    panel->Coin_Add({100, 300}, 1);
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 2);
    EXPECT_EQ(coinLabel(), "2");
    EXPECT_EQ(timesPlayed(*harness, "Coin collect.mp3"), 2u);
}

}  // namespace
