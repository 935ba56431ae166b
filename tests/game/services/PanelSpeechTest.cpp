// The panel's speech intro: the line in the bubble, the character who speaks it, and the ten-second
// timeline from the slide in to the slide out, during which no touch reaches the scene.
#include "services/PanelSpeech.h"

#include <gtest/gtest.h>

#include "game/SceneTest.h"
#include "game/services/PlayStage.h"

namespace {

using eng::Vec2;
using gptest::PlayStage;
using gptest::timesPlayed;

// Must match the panel's text character for character, curly apostrophe included, because the
// tests find the label by this string.
constexpr const char* kKitchenLine = "How can one cook in this dirty kitchen. Let’s clean it.";
constexpr const char* kDiningLine = "Ah! Look at my Dining Hall, it is so dirty. Please help me to clean it.";

class PanelSpeechTest : public gptest::SceneTest {
protected:
    // Also sets stage, which the touch test reads, so a test has to call this before using it.
    setting_panel* openPanel() {
        stage = PlayStage::open(*harness);
        return stage->addPanel();
    }
    // The bubble's parent is the node that slides, so the tests read the intro's movement from its
    // position.
    [[nodiscard]] eng::Node* speechLayer() const {
        eng::Sprite* bubble = harness->findByPicture("stn_popup.png");
        return bubble ? bubble->getParent() : nullptr;
    }
    [[nodiscard]] eng::Sprite* bubble() const { return harness->findByPicture("stn_popup.png"); }
    [[nodiscard]] bool blockerShown() const {
        return eng::testing::Harness::isShown(harness->findByPicture("Transfer_Bg.png"));
    }
    [[nodiscard]] eng::SkeletonAnimation* character() const {
        auto all = harness->findByClass("SkeletonAnimation");
        return all.empty() ? nullptr : static_cast<eng::SkeletonAnimation*>(all.front());
    }
    // Track 0 holds the character's animation. An empty name means that nothing has been started
    // on it, but a character must exist.
    [[nodiscard]] std::string playing() const {
        eng::SkeletonAnimation::TrackEntry* e = character()->getCurrent(0);
        return e ? e->getAnimationName() : "";
    }
    /// Runs until `seconds` after the start of the test's scene.
    void until(double seconds) { harness->advance(seconds - harness->now()); }

    PlayStage* stage = nullptr;
};

TEST_F(PanelSpeechTest, EveryCodeHasItsLineAndVoice) {
    struct Case {
        int code, dressup;
        const char* line;
        int voice;
    };
    // The voice number equals the code except for 26, where wichDressup 2 gives 36 and a different
    // line.
    const Case cases[] = {
        {7, 0, kKitchenLine, 7},
        {24, 0, "Letís make some yummy and healthy fruit juices.", 24},
        {26, 1, "Awww! Let's help a cute girl to choose stylish clothes", 26},
        {26, 2, "Awww! Let's help a cute Boy to choose stylish clothes", 36},
        {29, 0, "Comming Soon", 29},
        {13, 0, nullptr, 13},  // no line: the text stays, the voice takes the code's number
    };
    for (const Case& c : cases) {
        // Set before both lookups, which are given just the code and take the dress-up choice from
        // this global.
        wichDressup = c.dressup;
        const char* line = PanelSpeech::lineFor(c.code);
        if (c.line)
            EXPECT_STREQ(line, c.line) << c.code;
        else
            EXPECT_EQ(line, nullptr) << c.code;
        EXPECT_EQ(PanelSpeech::voiceFor(c.code), c.voice) << c.code << " with wichDressup " << c.dressup;
    }
}

TEST_F(PanelSpeechTest, WithTheLevelCleanTheCallOnlyChangesTheLine) {
    isLevelClean = true;
    select_character = 2;
    setting_panel* panel = openPanel();
    EXPECT_NE(harness->findByLabel(kDiningLine), nullptr);  // the line it starts with
    panel->PopUpCome(7);
    EXPECT_NE(harness->findByLabel(kKitchenLine), nullptr);
    // Longer than the whole timeline, so an intro that had started would have left its sound
    // behind and moved the layer from -900.
    harness->advance(11);
    EXPECT_FALSE(blockerShown());
    EXPECT_EQ(speechLayer()->getPosition(), Vec2(-900, 0));
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_EQ(character()->getCurrent(0), nullptr);  // no first pose either
}

TEST_F(PanelSpeechTest, TheIntroSlidesInSpeaksForFiveSecondsAndSlidesOut) {
    select_character = 2;
    // The layer comes to rest at minus this width, so the slide in must end at x = -130.
    i5Width = 130;
    setting_panel* panel = openPanel();
    EXPECT_EQ(playing(), "Animation_0");  // the girl's first pose
    panel->PopUpCome(7);
    EXPECT_TRUE(blockerShown());

    until(1.0);
    EXPECT_EQ(speechLayer()->getPositionX(), -900);
    until(2.0);
    EXPECT_FLOAT_EQ(speechLayer()->getPositionX(), -130);
    // One sixtieth of a second before the voice is due. With the check at 3.3 this pins the start
    // to a single frame.
    until(3.3 - 1.0 / 60);
    EXPECT_EQ(timesPlayed(*harness, "StartingText7.mp3"), 0u);
    EXPECT_EQ(bubble()->getScaleX(), 0);
    until(3.3);
    EXPECT_EQ(timesPlayed(*harness, "StartingText7.mp3"), 1u);
    until(3.8);
    EXPECT_FLOAT_EQ(bubble()->getScaleX(), 1);
    EXPECT_EQ(playing(), "Speech");
    until(8.8);
    EXPECT_FLOAT_EQ(bubble()->getScaleX(), 1);
    EXPECT_TRUE(blockerShown());
    // The blocker and the bubble go together just after 9 s, before the layer has finished sliding
    // out.
    until(9.0 + 1.0 / 60);
    EXPECT_FALSE(blockerShown());
    EXPECT_EQ(bubble()->getScaleX(), 0);
    until(10.1);
    // The layer ends at -700 and does not return to the -900 it started from.
    EXPECT_EQ(speechLayer()->getPosition(), Vec2(-700, 0));
    EXPECT_EQ(playing(), "Idle");
    EXPECT_EQ(timesPlayed(*harness, "StartingText7.mp3"), 1u);
}

TEST_F(PanelSpeechTest, NoTouchReachesTheSceneDuringTheIntro) {
    select_character = 2;
    setting_panel* panel = openPanel();
    panel->PopUpCome(7);
    // The moments cover the wait before the slide, the time after it, the speech, and the last
    // tenth of a second before the blocker goes.
    for (double t : {0.5, 2.5, 5.0, 8.9}) {
        until(t);
        harness->tap(300, 300);
    }
    EXPECT_EQ(stage->touchesSeen, 0);
    until(9.1);
    harness->tap(300, 300);
    EXPECT_EQ(stage->touchesSeen, 1);
}

TEST_F(PanelSpeechTest, TheBoyTakesHisFirstPoseAMomentAfterSetUp) {
    select_character = 1;
    openPanel();
    eng::SkeletonAnimation* boy = character();
    EXPECT_NE(boy->getSkeletonData()->getSource().find("Ms_Boy.json"), std::string::npos);
    EXPECT_FLOAT_EQ(boy->getScaleX(), 0.65f);
    EXPECT_EQ(boy->getPosition(), Vec2(95, 20));
    // His pose comes after a short delay, so right after set-up there is no track yet. The girl
    // with select_character 2 has hers at once.
    EXPECT_EQ(boy->getCurrent(0), nullptr);
    harness->advance(0.3);
    EXPECT_EQ(playing(), "Tap_1");
    EXPECT_FLOAT_EQ(boy->getTimeScale(), 0.7f);
}

TEST_F(PanelSpeechTest, TheBoySpeaksWithOneOfHisThreeTalkingAnimations) {
    select_character = 1;
    setting_panel* panel = openPanel();
    panel->PopUpCome(1);
    until(5);
    std::string talk = playing();
    // Any of the three will do, so the test does not depend on which one is picked.
    EXPECT_TRUE(talk == "Speech_1" || talk == "Speech_2" || talk == "Speech_3") << talk;
    EXPECT_EQ(timesPlayed(*harness, "StartingText1.mp3"), 1u);
}

// With 0 the girl's skeleton is still loaded, but no pose is started on it. She stays without a
// track until the intro makes her speak.
TEST_F(PanelSpeechTest, WithNoCharacterChosenTheGirlSpeaksWithoutAFirstPose) {
    select_character = 0;
    setting_panel* panel = openPanel();
    eng::SkeletonAnimation* girl = character();
    EXPECT_NE(girl->getSkeletonData()->getSource().find("Girl.json"), std::string::npos);
    EXPECT_EQ(girl->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(girl->getScaleX(), 0.5f);
    EXPECT_EQ(girl->getCurrent(0), nullptr);
    panel->PopUpCome(7);
    until(4);
    EXPECT_EQ(playing(), "Speech");
}

TEST_F(PanelSpeechTest, TheDressUpLineFollowsTheDressUpChosen) {
    select_character = 2;
    wichDressup = 2;
    setting_panel* panel = openPanel();
    panel->PopUpCome(26);
    EXPECT_NE(harness->findByLabel("Awww! Let's help a cute Boy to choose stylish clothes"), nullptr);
    // Just past the 3.3 s at which the voice starts, so the right file has played and number 26
    // would have been heard too if it were chosen.
    until(3.4);
    EXPECT_EQ(timesPlayed(*harness, "StartingText36.mp3"), 1u);
    EXPECT_EQ(timesPlayed(*harness, "StartingText26.mp3"), 0u);
}

}  // namespace
