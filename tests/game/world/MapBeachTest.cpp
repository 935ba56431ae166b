// The beach map: what opening it resets, the table of its sixteen levels (open ones lead on, closed
// ones show their bubble), the tap-versus-pan rule, the two-finger zoom, the way back to the world
// choice, and the scenery that must not run away (the fish's idle queue, the ball's shadow).
#include "world/MapBeach.h"

#include <optional>
#include <string>

#include "eng/media/SkeletonAnimation.h"
#include "game/services/PlayStage.h"
#include "game/world/WorldTest.h"
#include "services/PanZoomLayer.h"

namespace {

using eng::Vec2;

// A row fills either leadsTo or bubbleAt. The table test branches on leadsTo and reads bubbleAt
// unchecked when it is null, so a row with neither would dereference an empty optional.
struct LevelCase {
    int number;
    const char* leadsTo;           // open levels
    std::optional<Vec2> bubbleAt;  // levels coming soon
};
const LevelCase kLevels[] = {
    {1, "BoatRepairView", {}},        {2, "Castle_Shadow_Popup", {}},
    {3, "TubeBoatView", {}},          {4, "Juice_View", {}},
    {5, nullptr, Vec2{150, 384}},     {6, nullptr, Vec2{209, 200}},
    {7, "Fish_Minigame", {}},         {8, "PlayGround", {}},
    {9, nullptr, Vec2{935, 673}},     {10, nullptr, Vec2{899, 423}},
    {11, "Volleyball_Full_View", {}}, {12, "popcorn_view", {}},
    {13, nullptr, Vec2{420, 180}},    {14, nullptr, Vec2{940, 380}},
    {15, "Food_Counter", {}},         {16, nullptr, Vec2{973, 166}},
};
// Keeps the table as long as the map's own level count, so a new level cannot go untested.
static_assert(std::size(kLevels) == MapBeach::kLevels);

class MapBeachTest : public gptest::WorldTest {
protected:
    MapBeachTest() {
        for (const char* line : {"touch1", "touch2", "curPosLayer", "prevPosLayer", "setScale"})
            allowLog(line);
    }
    void openMap() { open(&MapBeach::createScene); }
    // Just past the 2 s wait of the back key, so taps and the key both work from here.
    void openMapReady() {
        openMap();
        harness->advance(2.05);
    }
    // Level numbers start at 1 and go into the picture name unchanged.
    eng::Sprite* icon(int number) const {
        return harness->findByPicture("MapB_Level" + std::to_string(number) + ".png");
    }
    // Finds the label that shows the number and takes its parent, the board. The label must exist,
    // since the result is used without a null check.
    eng::Node* board(int number) const { return harness->findByLabel(std::to_string(number))->getParent(); }
    eng::Sprite* bubble() const { return harness->findByPicture("coming soon Popup.png"); }
    // The downcast relies on the class name searched for, and front() needs at least one such
    // layer, so the map has to be open.
    PanZoomLayer* pan() const {
        return static_cast<PanZoomLayer*>(harness->findByClass("PanZoomLayer").front());
    }
    // Matches on part of the skeleton's source path and returns the first hit, or null when no
    // figure uses that file.
    eng::SkeletonAnimation* figure(const std::string& file) const {
        for (eng::Node* n : harness->findByClass("SkeletonAnimation")) {
            auto* f = static_cast<eng::SkeletonAnimation*>(n);
            if (f->getSkeletonData()->getSource().find(file) != std::string::npos) return f;
        }
        return nullptr;
    }
};

TEST_F(MapBeachTest, OpeningResetsWhatTheBeachScenesKeep) {
    isLevelClean = true;
    customer = 3;
    ShowAdsOnes = true;
    for (int i = 0; i < 4; ++i) {
        isOpenAquarium[i] = true;
        isDecorateDone[i] = 1;
    }
    // Lies just outside the range that gets reset, so it shows that the loop in the map stops at
    // four.
    isOpenAquarium[4] = true;
    Counter_Aq_Screen = 2;
    AquariumLevelMaintain = {-300, 12};
    openMap();
    EXPECT_FALSE(isLevelClean);
    EXPECT_EQ(customer, 0);
    EXPECT_FALSE(ShowAdsOnes);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(isOpenAquarium[i]) << i;
        EXPECT_EQ(isDecorateDone[i], 0) << i;
    }
    EXPECT_TRUE(isOpenAquarium[4]) << "only the four aquariums of the strip";
    EXPECT_EQ(Counter_Aq_Screen, 0);
    EXPECT_EQ(AquariumLevelMaintain, Vec2(0, 0));
    EXPECT_FLOAT_EQ(pan()->getScale(), 1) << "the map starts unzoomed";
    EXPECT_EQ(pan()->getPosition(), Vec2(0, 0));
}

TEST_F(MapBeachTest, OpenLevelsLeadOnAndClosedOnesShowTheirBubble) {
    // The map is opened afresh for each row, so a faded bubble or a started transition does not
    // carry over to the next level.
    for (const LevelCase& level : kLevels) {
        SCOPED_TRACE(level.number);
        // Starts in another area, so that kAreaBeach after the tap proves the tap itself wrote it.
        WhichSubLevelCall = kAreaTown;
        isLevelScreen = true;
        adFrequency = 1;
        // The counter grows from one open level to the next within this loop, so the checks
        // compare with its value before the tap.
        const int ads = adCounter;
        openMapReady();
        const size_t sounds = harness->soundMark();
        // Level 13 has no icon to show; its board takes the tap.
        ASSERT_TRUE(tapNode(level.number == 13 ? board(13) : icon(level.number)));
        EXPECT_EQ(which_level, level.number);
        EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
        EXPECT_FALSE(isLevelScreen);
        // Holds for level 13 too: its icon sprite exists and is changed, although the board takes
        // the tap.
        EXPECT_EQ(icon(level.number)->getOpacity(), 254);
        EXPECT_EQ(harness->soundsSince(sounds),
                  (std::vector<std::string>{"tap button.mp3", "Sparkle 4.mp3"}));
        EXPECT_FALSE(inputOn());
        // The reaction falls between 0.9 s and 1.05 s after the tap, for the scene change and the
        // bubble alike.
        harness->advance(0.9);
        EXPECT_FALSE(ledAnywhere());
        harness->advance(0.15);
        if (level.leadsTo) {
            EXPECT_TRUE(ledAnywhere() && ledTo(level.leadsTo));
            if (eng::TransitionScene* t = transition()) {
                EXPECT_EQ(t->getStyle(), eng::TransitionScene::Style::Fade);
                // The counter moves when a scene change really starts; closed levels leave it
                // alone, as checked at the end of the loop.
                EXPECT_EQ(adCounter, ads + 1);
            } else {
                EXPECT_TRUE(inputOn()) << "a level not built yet leaves the map listening";
            }
            continue;
        }
        EXPECT_EQ(bubble()->getPosition(), *level.bubbleAt);
        // From here the clock runs 1.55 s with the bubble fully shown, 2.95 s with input still
        // off, and 3.05 s with the bubble gone and input back.
        harness->advance(0.5);
        EXPECT_EQ(bubble()->getOpacity(), 255);
        harness->advance(1.4);
        EXPECT_FALSE(inputOn());
        harness->advance(0.1);
        EXPECT_EQ(bubble()->getOpacity(), 0);
        EXPECT_TRUE(inputOn()) << "3 s after the tap";
        EXPECT_EQ(adCounter, ads);
        EXPECT_FALSE(ledAnywhere());
    }
}

TEST_F(MapBeachTest, AClosedLevelShowsItsBubbleAgainAfterItFaded) {
    openMapReady();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(tapNode(icon(9)));
        // 1.6 s catches the bubble at full opacity. The 1.5 s after it bring the round to 3.1 s,
        // past the 3 s lock, without which the second tap would be lost.
        harness->advance(1.6);
        EXPECT_EQ(bubble()->getOpacity(), 255) << round;
        harness->advance(1.5);
    }
}

TEST_F(MapBeachTest, WhereTwoLevelsOverlapTheLowerNumberWins) {
    openMapReady();
    const eng::Rect ten = icon(10)->getBoundingBox();
    const eng::Rect eleven = icon(11)->getBoundingBox();
    // If the pictures stopped overlapping, the point computed below would lie outside at least one
    // icon and the test would prove nothing.
    ASSERT_TRUE(ten.intersectsRect(eleven)) << "the picture sizes make them overlap";
    // The middle of the shared area: halfway between the larger minimum and the smaller maximum on
    // each axis. Spans of 100 to 200 and 160 to 260 share 160 to 200, which gives 180.
    const Vec2 both(
        (std::max(ten.getMinX(), eleven.getMinX()) + std::min(ten.getMaxX(), eleven.getMaxX())) / 2,
        (std::max(ten.getMinY(), eleven.getMinY()) + std::min(ten.getMaxY(), eleven.getMaxY())) / 2);
    // Bounding boxes are in the parent's coordinates, so the point goes through the pan layer to
    // become a screen position.
    harness->tap(pan()->convertToWorldSpace(both));
    EXPECT_EQ(which_level, 10);
}

TEST_F(MapBeachTest, AFingerThatTravelsMoreThanTwentyFiveAcrossIsAPan) {
    struct Case {
        Vec2 from, to;  // from the centre of level 8's icon
        int taken;      // 0: none
    };
    // A distance of exactly 25 still counts as a tap and 26 does not, in both directions. The last
    // case travels 380 upright and 0 across, so height plays no part in the rule.
    const Case cases[] = {
        {{0, 0}, {26, 0}, 0},  {{0, 0}, {-26, 0}, 0}, {{0, 0}, {25, 0}, 8},
        {{0, 0}, {-25, 0}, 8}, {{0, 380}, {0, 0}, 8},  // a long vertical drag that ends on level 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x - c.from.x) + " across");
        // Cleared for each case, since a level taken by the case before would otherwise look like
        // a hit.
        which_level = 0;
        openMapReady();
        const Vec2 eight = eng::testing::Harness::centreOf(icon(8));
        harness->drag(eight + c.from, eight + c.to, 8);
        EXPECT_EQ(which_level, c.taken);
        // Taking a level switches input off, while a pan leaves it on.
        EXPECT_EQ(inputOn(), c.taken == 0);
    }
}

TEST_F(MapBeachTest, TwoFingersZoomTheMapAndTakeNoLevel) {
    openMapReady();
    // The fingers start 200 apart. Ten moves of 5 outwards on both sides make it 300, and 300 /
    // 200 gives the scale of 1.5.
    harness->touchDown(1, {400, 300});
    harness->touchDown(2, {600, 300});
    for (int i = 1; i <= 10; ++i) {
        harness->touchMoveTogether({{1, {400.0f - 5 * i, 300}}, {2, {600.0f + 5 * i, 300}}});
        harness->step();
    }
    EXPECT_NEAR(pan()->getScale(), 1.5f, 1e-4);
    // Goes on from 350 and 650, where the first loop ended. The gap grows from 300 to 600, which
    // would take the scale from 1.5 to 3 if it were not capped at 2.
    for (int i = 1; i <= 10; ++i) {
        harness->touchMoveTogether({{1, {350.0f - 15 * i, 300}}, {2, {650.0f + 15 * i, 300}}});
        harness->step();
    }
    EXPECT_FLOAT_EQ(pan()->getScale(), 2) << "the map's maximum";
    const Vec2 p = pan()->getPosition();
    // At scale 2 a map of 1024 by 768 measures 2048 by 1536, so it may shift by at most one screen
    // to the left and one down before an edge shows.
    EXPECT_TRUE(p.x <= 0 && p.x >= -1024 && p.y <= 0 && p.y >= -768) << "the beach still covers the screen";
    harness->touchUp(1, {200, 300});
    harness->touchUp(2, {800, 300});
    // Longer than the 1 s between a tap and its effect, so a level taken by lifting the fingers
    // would have shown itself.
    harness->advance(2);
    EXPECT_EQ(which_level, 0);
    EXPECT_TRUE(inputOn());
}

TEST_F(MapBeachTest, TheMenuButtonLeadsToTheWorldChoiceAtOnce) {
    openMapReady();
    ASSERT_TRUE(tapNode(harness->findByPicture("Btn_Menu.png")));
    // One step is enough: the button has no delay, unlike the levels, which lead on after about 1
    // s.
    harness->step();
    EXPECT_TRUE(ledTo("LevelSelection"));
    EXPECT_EQ(which_level, 0);
}

TEST_F(MapBeachTest, TheBackKeyWaitsTwoSecondsAndForATapToBeHandled) {
    openMap();
    harness->advance(1.9);
    harness->back();
    harness->step();
    EXPECT_FALSE(ledAnywhere());
    harness->advance(0.2);
    // A closed level is needed here, as an open one would leave the map after 1 s and hide what
    // the key does.
    ASSERT_TRUE(tapNode(icon(16)));  // closed: input stays off for 3 s
    // Pressed at once and again 2.5 s after the tap, both inside the 3 s lock; neither press may
    // be remembered. The last one comes at 3.1 s and works.
    harness->back();
    harness->advance(2.5);
    harness->back();
    harness->step();
    EXPECT_FALSE(ledAnywhere());
    harness->advance(0.6);
    harness->back();
    harness->step();
    EXPECT_TRUE(ledTo("LevelSelection"));
}

TEST_F(MapBeachTest, TheFishNeverQueueMoreThanOneIdleAnimation) {
    openMap();
    eng::SkeletonAnimation* first = figure("UP2_Aquarium_LevelFish1");
    eng::SkeletonAnimation* fourth = figure("UP2_Aquarium_LevelFish4");
    ASSERT_TRUE(first && fourth);
    EXPECT_FLOAT_EQ(fourth->getSlotAlpha("Shop_24"), 0);
    EXPECT_FLOAT_EQ(fourth->getSlotAlpha("Drop_1"), 0);
    // Looks once a second for a minute and a half, long enough for a queue that gains entries
    // faster than it plays them to grow past one.
    for (int second = 0; second < 90; ++second) {
        harness->advance(1);
        ASSERT_LE(first->getQueuedCount(0), 1u) << second;
        ASSERT_LE(fourth->getQueuedCount(0), 1u) << second;
    }
    // By now the track must have moved on from its first animation, so a short queue cannot simply
    // mean that nothing was ever added.
    EXPECT_NE(first->getCurrent(0)->getAnimationName(), "Animiation_1") << "the idle loop runs";
}

TEST_F(MapBeachTest, TheBallsShadowShrinksInStepWithItsBounce) {
    openMap();
    eng::Sprite* shadow = harness->findByPicture("MapBeach_BallSedow.png");
    // As a child of the ball the shadow follows its movement, while the scale read below is the
    // shadow's own.
    ASSERT_EQ(shadow->getParent(), harness->findByPicture("MapBeach_Ball.png"));
    struct Moment {
        double at;
        float scale;
    };
    double now = 0;
    // The moments are counted from opening the map, so the loop advances by the difference to the
    // last one: 0.5 s, then 2 s, then 1 s and so on.
    for (const Moment m : {Moment{0.5, 1}, Moment{2.5, 0}, Moment{3.5, 0.5f}, Moment{5.5, 0}, Moment{7.5, 1},
                           Moment{9.5, 0}}) {
        harness->advance(m.at - now);
        now = m.at;
        EXPECT_NEAR(shadow->getScaleX(), m.scale, 0.05) << m.at;
    }
}

}  // namespace
