// The character choice played as a child would: a tap on the boy or the girl saves that a choice
// was made and leads to the world choice, the tick shows only a choice of this run, both figures
// keep moving, and home and the back key lead to the main menu.
#include "app/Character_Selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/RouteCheck.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"

namespace {

using gptest::timesPlayed;
using Harness = eng::testing::Harness;

// Plays the character choice scene in the headless harness and checks what a tap, the clock and
// the back key change. The fixture opens the scene on request, so a test can first set the store
// or `select_character`, then finds icons, ticks and figures by picture or skeleton file. Tests
// clear the route watch after opening, so only later scene changes count. The name sets below
// bound which animations each figure may play.
const std::set<std::string> kBoyMoves = {"Happy_EB", "Down",  "Full_Happy", "Happy", "Idle", "Idle_EB",
                                         "Left",     "Right", "Tap_4",      "Tap_2", "Up"};
// Played once each: the girl's test accepts these names only on an entry that does not loop.
const std::set<std::string> kGirlMoves = {
    "Down",          "Left",           "Tap_5_Dance", "Happy",   "Left_Cross_Down",
    "Left_Cross_Up", "Right_Cross_Up", "Full_Happy",  "Tap_2_Hi"};
// Accepted only while looping, which is how the test tells her rest from a move.
const std::set<std::string> kGirlIdles = {"Idle", "Idle_EB"};

class CharacterSelectionTest : public gptest::SceneTest {
protected:
    // The base fixture fails on unexpected log lines, so the line of a route to an unbuilt scene
    // is allowed here. The layout globals are set before `open()` creates the scene.
    CharacterSelectionTest() {
        allowLog("is not connected yet");
        isIphon5 = true;
        i5Width = 130;
    }

    void open() { harness->run(Character_Selection::createScene()); }
    // Character 1 is the boy; any other number gives the girl's picture.
    [[nodiscard]] eng::Sprite* icon(int character) const {
        return harness->findByPicture(character == 1 ? "Character_LevelSelect_Round1.png"
                                                     : "Character_LevelSelect_Round2.png");
    }
    // The tick is a child of its icon and is there even when not shown, at scale 0, so tests read
    // its scale and not its presence.
    [[nodiscard]] eng::Node* tick(int character) const {
        for (eng::Node* child : icon(character)->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(child);
                s && s->getFileName() == "Castle_Shadow_Right_sign.png")
                return s;
        return nullptr;
    }
    // Matches part of the skeleton's source path and returns the first hit, or null, which callers
    // assert against before use.
    [[nodiscard]] eng::SkeletonAnimation* figure(const std::string& file) const {
        for (eng::Node* n : harness->findByClass("SkeletonAnimation")) {
            auto* f = static_cast<eng::SkeletonAnimation*>(n);
            if (f->getSkeletonData()->getSource().find(file) != std::string::npos) return f;
        }
        return nullptr;
    }

    gptest::RouteWatch watch{*harness};
};

// The saved flag tells that a choice was made but not which one, so it cannot put a tick on either
// icon.
TEST_F(CharacterSelectionTest, NoTickIsShownUntilACharacterIsChosenInThisRun) {
    harness->store().setBoolForKey(kKeyCharacterSelected, true);  // chosen in an earlier run
    open();
    EXPECT_EQ(tick(1)->getScale(), 0);
    EXPECT_EQ(tick(2)->getScale(), 0);
}

TEST_F(CharacterSelectionTest, TheCharacterChosenEarlierInThisRunWearsTheTick) {
    select_character = 2;
    open();
    EXPECT_EQ(tick(1)->getScale(), 0);
    EXPECT_EQ(tick(2)->getScale(), 1);
}

class CharacterChoice : public CharacterSelectionTest, public ::testing::WithParamInterface<int> {};

TEST_P(CharacterChoice, ATapSavesTheChoiceSpinsTheTickAndOpensTheWorldChoice) {
    const int chosen = GetParam();
    // 3 - 1 = 2 and 3 - 2 = 1. Starting with the other character selected makes the tick have to
    // move, not merely appear.
    const int other = 3 - chosen;
    select_character = other;
    open();
    const double tappedAt = harness->now();
    watch.clear();
    ASSERT_TRUE(tapNode(icon(chosen)));
    EXPECT_EQ(select_character, chosen);
    EXPECT_TRUE(ischaracter_selected);
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{"tap button.mp3", "Sparkle 4.mp3"}));
    // Saved at once: a restart right now still finds it.
    harness->reopenStore();
    EXPECT_TRUE(harness->store().getBoolForKey(kKeyCharacterSelected));

    // Checked before more time passes: the old tick goes at once, while the new one gets half a
    // second to grow to full size and make one whole turn.
    EXPECT_EQ(tick(other)->getScale(), 0);
    harness->advance(0.5);
    EXPECT_NEAR(tick(chosen)->getScale(), 1, 1e-4);
    EXPECT_NEAR(tick(chosen)->getRotation(), 360, 1e-3);

    // Stops just short of the second to show that nothing changed early; the single step after it
    // must then bring the change.
    harness->advance(0.5 - 2 * Harness::kFrameStep);
    EXPECT_EQ(watch.changes(), 0u);
    harness->step();
    watch.expectRouteTo(Place::WorldChoice, {1.0f}, "the choice");
    EXPECT_NEAR(harness->sceneChanges().back().time - tappedAt, 1.0, 1e-6);
}

// The parameter is the value `select_character` takes; the generator turns 1 into "Boy" and 2 into
// "Girl" in the test names.
INSTANTIATE_TEST_SUITE_P(BoyAndGirl, CharacterChoice, ::testing::Values(1, 2),
                         [](const auto& info) { return std::string(info.param == 1 ? "Boy" : "Girl"); });

// The second tap comes half a second after the first, before the scene leaves at one second. One
// sparkle and an unmoved tick show that the choice did not start over.
TEST_F(CharacterSelectionTest, ASecondTapWithinTwoSecondsChangesNothing) {
    open();
    ASSERT_TRUE(tapNode(icon(1)));
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(icon(2)));
    EXPECT_EQ(select_character, 1);
    EXPECT_EQ(timesPlayed(*harness, "Sparkle 4.mp3"), 1u);
    EXPECT_NEAR(tick(1)->getScale(), 1, 1e-4);
    EXPECT_EQ(tick(2)->getScale(), 0);
}

// Pushed over the main menu, the choice leaves for the world choice for good: nothing stays below.
TEST_F(CharacterSelectionTest, PushedOverAnotherSceneItLeavesForTheWorldChoiceWithAStackOfOne) {
    gptest::PlayStage::open(*harness);
    harness->director()->pushScene(Character_Selection::createScene());
    // The push needs a step to take effect before the stack is counted.
    harness->step();
    ASSERT_EQ(harness->director()->getSceneStackSize(), 2u);
    watch.clear();
    ASSERT_TRUE(tapNode(icon(2)));
    harness->advance(1.0);
    watch.expectRouteTo(Place::WorldChoice, {1.0f}, "the choice");
    harness->advance(1.5);
    // Replacing only the top scene would leave the count at 2.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

TEST_F(CharacterSelectionTest, TheBoyChainsRandomMovesForAsLongAsTheSceneLives) {
    open();
    eng::SkeletonAnimation* boy = figure("Ms_Boy");
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(boy->getCurrent(0), nullptr);
    std::set<std::string> seen;
    int stillFrames = 0;
    int longestStill = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        harness->step();
        // The boy's track is empty at first, so the opening second is skipped; the small margin
        // absorbs rounding in the clock.
        if (harness->now() <= 1.0 + 1e-6) continue;
        const eng::SkeletonAnimation::TrackEntry* entry = boy->getCurrent(0);
        ASSERT_NE(entry, nullptr) << "at " << harness->now();
        EXPECT_EQ(kBoyMoves.count(entry->getAnimationName()), 1u) << entry->getAnimationName();
        seen.insert(entry->getAnimationName());
        // A move that has played out is followed by the next one within a frame.
        stillFrames = entry->isComplete() ? stillFrames + 1 : 0;
        longestStill = std::max(longestStill, stillFrames);
    }
    EXPECT_GE(seen.size(), 8u);
    // One frame may still show a finished move; a second in a row, counted as 2, means the chain
    // stalled.
    EXPECT_LE(longestStill, 1);
}

TEST_F(CharacterSelectionTest, TheBoysFileKeepsHisMovesFirstSoEachWaitMatchesItsMove) {
    open();
    eng::SkeletonAnimation* boy = figure("Ms_Boy");
    ASSERT_NE(boy, nullptr);
    // Repeats the names in `kBoyMoves` as a vector because a set would lose their order. The file
    // may hold further animations, but only after these.
    const std::vector<std::string> drawOrder = {"Happy_EB", "Down",  "Full_Happy", "Happy", "Idle", "Idle_EB",
                                                "Left",     "Right", "Tap_4",      "Tap_2", "Up"};
    const auto& animations = boy->getSkeletonData()->getAnimations();
    ASSERT_GE(animations.size(), drawOrder.size());
    for (size_t i = 0; i < drawOrder.size(); ++i) EXPECT_EQ(animations[i].name, drawOrder[i]) << i;
}

TEST_F(CharacterSelectionTest, TheGirlStartsANewMoveEveryThreeOrFourSeconds) {
    open();
    eng::SkeletonAnimation* girl = figure("Foorball_Girl");
    ASSERT_NE(girl, nullptr);
    std::vector<double> moveStarts;
    std::string last;
    for (int frame = 0; frame <= 60 * 40; ++frame) {
        const eng::SkeletonAnimation::TrackEntry* entry = girl->getCurrent(0);
        ASSERT_NE(entry, nullptr);
        const std::string& name = entry->getAnimationName();
        const bool isMove = kGirlMoves.count(name) != 0 && !entry->getLoop();
        EXPECT_TRUE(isMove || (kGirlIdles.count(name) != 0 && entry->getLoop())) << name;
        // A move starts when the name changes or, for the same move drawn twice running, when its
        // track time is back near zero. The one-second guard keeps one start from counting twice:
        // after a start at 3.00 s, a match at 3.02 s is dropped.
        if (isMove && (name != last || entry->getTrackTime() < Harness::kFrameStep))
            if (moveStarts.empty() || harness->now() - moveStarts.back() > 1)
                moveStarts.push_back(harness->now());
        last = name;
        harness->step();
    }
    ASSERT_GE(moveStarts.size(), 10u);
    // The first gap settles whether this run uses three or four seconds, and later gaps must equal
    // it, so a mix of both fails.
    const double interval = moveStarts[1] - moveStarts[0];
    EXPECT_TRUE(std::abs(interval - 3) < 0.02 || std::abs(interval - 4) < 0.02) << interval;
    // Her moves keep pace with the schedule: none is left waiting behind the ones before it.
    for (size_t i = 2; i < moveStarts.size(); ++i)
        EXPECT_NEAR(moveStarts[i] - moveStarts[i - 1], interval, 0.02) << i;
}

TEST_F(CharacterSelectionTest, HomeLeadsToTheMainMenu) {
    open();
    watch.clear();
    ASSERT_TRUE(tapNode(harness->findByPicture("Home.png")));
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 1u);
    harness->advance(1.0);
    watch.expectRouteTo(Place::MainMenu, {1.0f}, "home");
    harness->clearLog();  // that scene's own set-up is for its own tests
}

TEST_F(CharacterSelectionTest, TheBackKeyAnswersFromTwoSecondsOn) {
    open();
    harness->advance(1.9);
    watch.clear();
    harness->back();
    harness->step();
    EXPECT_EQ(watch.changes(), 0u);
    // An unconnected route changes no scene either, so the log must also show that the early press
    // was ignored.
    EXPECT_FALSE(harness->logged("route to Main_Screen"));
    // The step above already used a frame, so 1.9 s plus that frame plus 0.1 s lands just past two
    // seconds.
    harness->advance(0.1);
    harness->back();
    harness->step();
    watch.expectRouteTo(Place::MainMenu, {1.0f}, "the back key");
    harness->clearLog();  // that scene's own set-up is for its own tests
}

}  // namespace
