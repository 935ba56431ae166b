/*
 * Maps a speech code to a text and a voice clip, and animates a character with a bubble that
 * presents them. The nodes are made once by build, which must come before the calls that show,
 * speak or slide, as those use the stored pointers untested. The slide in and the speaking each
 * end in a callback, which is how the caller chains one to the next. The globals select_character
 * and wichDressup are read afresh at each use, so they should not change between build and the end
 * of the speech.
 */
#include "services/PanelSpeech.h"

#include <array>
#include <cstdio>

#include "core/GameState.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "services/ViewScales.h"

namespace {

// One row of the table: find looks it up by code, text goes to the bubble, and voice becomes the
// number in the clip's file name.
struct SpeechLine {
    int code;
    const char* text;
    int voice;
};
// The lines keep their own spelling and apostrophes: the voice clips were recorded from them.
constexpr std::array kLines = {
    SpeechLine{1, "Oh my, this bedroom is so messy, so let’s clean it.", 1},
    SpeechLine{2, "Look at this fish tank it’s so dirty, let’s make it clean.", 2},
    SpeechLine{3, "Eww! So dirty bathroom. Let’s clean it.", 3},
    SpeechLine{4, "Ah! Look at my Dining Hall, it is so dirty. Please help me to clean it.", 4},
    SpeechLine{5, "Let’s wash all dishes with the help of this Dishwasher", 5},
    SpeechLine{6, "Let’s wash it off this dirty dishes.", 6},
    SpeechLine{7, "How can one cook in this dirty kitchen. Let’s clean it.", 7},
    SpeechLine{8, "Oh, this Garden is so messy, so let’s clean it.", 8},
    SpeechLine{9, "Oh my, this Toilet is so messy, so let’s clean it.", 9},
    SpeechLine{10, "Oh my, this Room is so messy, so let’s clean it.", 10},
    SpeechLine{11, "Oh my, this StudyRoom is so messy, so let’s clean it.", 11},
    SpeechLine{12, "Ah! my Room is so messy, so let’s clean it.", 12},
    SpeechLine{21, "Oh no! My water scooter was completely destroyed, let's repair it", 21},
    SpeechLine{22, "Build the most beautiful sand castle using many different designs.", 22},
    SpeechLine{23, "Ah! Look at my boat, it's a very bad situation, help me clean and repair it.", 23},
    SpeechLine{24, "Letís make some yummy and healthy fruit juices.", 24},
    SpeechLine{25, "Prepare and serve all kinds of delicious coffee and milkshakes.", 25},
    SpeechLine{26, "Awww! Let's help a cute girl to choose stylish clothes", 26},
    SpeechLine{27, "Come play this mini-game and kill the fish.", 27},
    SpeechLine{28, "Oh, what is this! The park is in very bad condition, help me clean and repair it.", 28},
    SpeechLine{29, "Comming Soon", 29},
    SpeechLine{30, "Ahh! The chair of my beach lounge is very messy, help me clean it", 30},
    SpeechLine{31, "Ahh! How dirty looks! Let's clean it up!", 31},
    SpeechLine{32, "Do you like popcorn? Let's make and Sell it.", 32},
    SpeechLine{33, "Come make beautiful ornaments from the sand", 33},
    SpeechLine{34, "The aquarium looks very dirty, let's clean the house of all fish.", 34},
    SpeechLine{35, "Are you hungry? Let's make delicious food.", 35},
    SpeechLine{36, "Comming Soon", 36},
};
// The array takes its size from its rows, so adding or dropping a line means changing this number
// too.
static_assert(kLines.size() == 28);

// The dress-up line speaks of the boy unless the girl's dress-up was chosen.
constexpr int kDressupCode = 26;
constexpr const char* kBoyDressupLine = "Awww! Let's help a cute Boy to choose stylish clothes";
constexpr int kBoyDressupVoice = 36;
constexpr int kGirlDressup = 1;

constexpr int kBoy = 1;
constexpr int kGirl = 2;
constexpr int kDefaultLineCode = 4;

// Both places are in the panel's units and are not scaled to the screen. The layer is built at
// -900 but leaves to -700, so a second slide in would set out from -700.
constexpr eng::Vec2 kLayerHidden{-900, 0};
constexpr eng::Vec2 kLayerGone{-700, 0};
constexpr float kCharacterScale = 0.5f;
constexpr float kBoyPoseScale = 0.65f;
constexpr float kCharacterTimeScale = 0.7f;

// Returns a pointer into the constant table, good for the whole run, or null for a gap such as
// codes 13 to 20.
const SpeechLine* find(int code) {
    for (const SpeechLine& line : kLines)
        if (line.code == code) return &line;
    return nullptr;
}

}  // namespace

// The dress-up case is tested before the table, because the table also has a row for code 26 and
// would answer with the girl's line.
const char* PanelSpeech::lineFor(int code) {
    if (code == kDressupCode && wichDressup != kGirlDressup) return kBoyDressupLine;
    const SpeechLine* line = find(code);
    return line ? line->text : nullptr;
}

// Unlike lineFor, an unknown code is not refused: 15 gives 15, so speak would ask for
// StartingText15.mp3.
int PanelSpeech::voiceFor(int code) {
    if (code == kDressupCode && wichDressup != kGirlDressup) return kBoyDressupVoice;
    const SpeechLine* line = find(code);
    return line ? line->voice : code;
}

void PanelSpeech::build(eng::Node* panel) {
    ViewScales s = ViewScales::current();

    auto layer = eng::Layer::create();
    layer->setPosition(kLayerHidden);
    panel->addChild(layer, 122);
    m_layer = layer.get();

    // No callback: while shown it only swallows every touch on the screen.
    auto blocker = eng::MenuItemImage::create("Transfer_Bg.png", "Transfer_Bg.png");
    blocker->setScale(s.sx, s.sy);
    blocker->setVisible(false);
    auto blockerMenu = eng::Menu::create(blocker.get());
    blockerMenu->setPosition(s.scaled(512, 384));
    // The menu hangs on the panel and not on the sliding layer, so it stays in place while the
    // layer moves; z 120 keeps it beneath the character and bubble at 122.
    panel->addChild(blockerMenu, 120);
    m_blocker = blocker.get();

    auto cloud = eng::Sprite::create("stn_cloud.png");
    cloud->setScale(s.sx, s.sy);
    cloud->setPosition(s.scaled(188, 232));
    cloud->setVisible(false);
    m_layer->addChild(cloud);
    m_cloud = cloud.get();

    // Every value other than kBoy gets the girl's skeleton, and speak splits the same way; the
    // animation names used later must exist in the skeleton chosen here.
    auto character = select_character == kBoy
                         ? eng::SkeletonAnimation::createWithFile("Ms_Boy.json", "Ms_Boy.atlas", 1)
                         : eng::SkeletonAnimation::createWithFile("Girl.json", "Girl.atlas", 1);
    character->setToSetupPose();
    character->setTimeScale(kCharacterTimeScale);
    character->setScale(kCharacterScale * s.mean);
    m_layer->addChild(character);
    m_character = character.get();

    auto bubble = eng::Sprite::create("stn_popup.png");
    // Zero width with full height is the bubble's shut state, the one speak and slideOut bring it
    // back to. The anchor at its left edge makes it open to the right.
    bubble->setScale(0, s.sy);
    bubble->setPosition(s.scaled(270, 341));
    bubble->setAnchorPoint({0, 0.7f});
    m_layer->addChild(bubble);
    m_bubble = bubble.get();

    // Only a first text until setLine is called. Code 4 has a row in the table, so the pointer
    // given here is not null.
    auto label =
        eng::Label::createWithTTF(lineFor(kDefaultLineCode), "CarterOne.ttf", 20, eng::Size(250, 100));
    label->setPosition(s.scaled(197, 59));
    label->setTextColor({0, 0, 0, 255});
    m_bubble->addChild(label, 3);
    m_label = label.get();
}

// Acts on the two known characters only; with another value the pose, place and scale from build
// remain.
void PanelSpeech::showFirstPose(eng::Node* panel) {
    ViewScales s = ViewScales::current();
    if (select_character == kGirl) {
        m_character->setScale(kCharacterScale * s.mean);
        m_character->setPosition(s.scaled(10, -20));
        m_character->setAnimation(0, "Animation_0", false);
    } else if (select_character == kBoy) {
        m_character->setScale(kBoyPoseScale * s.mean);
        m_character->setPosition(s.scaled(95, 20));
        // The callback keeps the plain pointer, so the character must still be alive 0.3 s later;
        // the wait is run by the panel it hangs under.
        eng::SkeletonAnimation* boy = m_character;
        panel->after(0.3f, [boy] {
            boy->setAnimation(0, "Tap_1", false);
            boy->addAnimation(0, "Speech_1", false);
        });
    }
}

void PanelSpeech::setLine(int code) {
    if (const char* text = lineFor(code)) m_label->setString(text);
}

// The callback runs 1 + 1 + 1.3 = 3.3 s after the call. The resting place is i5Width to the left
// of the panel's origin, read when the call is made.
void PanelSpeech::slideIn(std::function<void()> then) {
    // Raised at once and not with the slide, so touches are already swallowed during the first
    // second's wait.
    m_blocker->setVisible(true);
    m_layer->runAction(eng::Sequence::create({
        eng::DelayTime::create(1),
        eng::MoveTo::create(1, {static_cast<float>(-i5Width), 0}),
        eng::DelayTime::create(1.3f),
        eng::CallFunc::create(std::move(then)),
    }));
}

void PanelSpeech::speak(int code, std::function<void()> then) {
    // Long enough for every int: 12 letters, at most 11 characters of number, 4 of extension and
    // the final zero make 28.
    char voice[32];
    std::snprintf(voice, sizeof voice, "StartingText%d.mp3", voiceFor(code));
    eng::AudioEngine::getInstance()->playEffect(voice, false, 1.0f, 0.0f, 1.0f);

    if (select_character == kBoy) {
        char talk[16];
        std::snprintf(talk, sizeof talk, "Speech_%d", eng::Random::uniformInt(1, 3));
        // Queued behind the pose already playing instead of cutting it off, then looped until
        // slideOut queues Idle.
        m_character->addAnimation(0, talk, true);
    } else {
        m_character->addAnimation(0, "Speech", true);
    }

    ViewScales s = ViewScales::current();
    // Opens to s.mean on both axes and shuts to width 0 and height s.sy, the shape it was built
    // with. The callback comes after 0.5 + 5 + 0.2 = 5.7 s, whatever the length of the voice clip.
    m_bubble->runAction(eng::Sequence::create({
        eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, s.mean)),
        eng::DelayTime::create(5),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2f, 0, s.sy)),
        eng::DelayTime::create(0),
        eng::CallFunc::create(std::move(then)),
    }));
}

void PanelSpeech::slideOut() {
    m_blocker->setVisible(false);
    m_character->addAnimation(0, "Idle", true);
    // Stopping the bubble's sequence also drops its callback if that has not run yet. The width is
    // then set to 0 by hand, since a sequence cut short may leave the bubble open.
    m_bubble->stopAllActions();
    m_bubble->setScaleX(0);
    m_layer->runAction(eng::MoveTo::create(1, kLayerGone));
}
