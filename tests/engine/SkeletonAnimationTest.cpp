// Skeleton figures: queued entries, slots and bones by name, shared data, and the authored files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "eng/base/FileUtils.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/media/SkeletonDataCache.h"
#include "eng/render/Screenshot.h"
#include "eng/scene/Scene.h"
#include "eng/testing/Harness.h"
#include "engine/TestSupport.h"

using namespace eng;
using eng::testing::Harness;

namespace {

// The figure the fixture tests are built on; their expected numbers are worked out from it. Bone
// offsets are relative to the parent, so hand stands at (0 + 40, 100 + 20) = (40, 120) in figure
// space. The order of the animations matters too, since they can be looked up by index: Idle is 0,
// Tap_1 is 1, Speech_1 is 2. Changing a duration, an offset or the list shifts expectations in
// several tests.
constexpr const char* kHero = R"({
  "bounds": {"x": -50, "y": 0, "width": 100, "height": 200},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 100},
            {"name": "hand", "parent": "body", "x": 40, "y": 20}],
  "slots": [{"name": "hat", "bone": "body", "color": [1, 0.5, 0.5, 1]}, {"name": "cape", "bone": "body"}],
  "animations": [{"name": "Idle", "duration": 2}, {"name": "Tap_1", "duration": 1}, {"name": "Speech_1", "duration": 1.5}]
})";

// Gives each test its own directory with the hero files, an empty data cache and a running scene.
// Time passes only when a test calls advance or step on the harness, so the moments at which
// entries change can be checked to the frame.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(m_dir.file("hero.json")) << kHero;
        std::ofstream(m_dir.file("hero.atlas")) << "page hero.png\n";
        // The cache is a singleton that outlives a test, and every test uses the same file names.
        // Clearing it keeps data from an earlier test out of this one and lets a test count the
        // entries from zero.
        SkeletonDataCache::getInstance()->clear();
        Harness::Options options;
        // Lets the tests load by bare names such as "hero.json", which are looked up in the
        // temporary directory.
        options.resourceRoot = m_dir.path();
        m_harness = std::make_unique<Harness>(options);
        m_scene = Scene::create();
        m_harness->run(m_scene);
    }
    void TearDown() override { SkeletonDataCache::getInstance()->clear(); }

    // Builds a full-size figure and puts it into the running scene, so that advancing the harness
    // moves its tracks on. Tests that need another scale or no scene create their figure
    // themselves.
    Ptr<SkeletonAnimation> hero() {
        auto figure = SkeletonAnimation::createWithFile("hero.json", "hero.atlas", 1.0f);
        m_scene->addChild(figure);
        return figure;
    }

    // Members are destroyed in reverse order: the scene reference goes first, then the harness,
    // and the directory last, so the files are still there while the harness shuts down.
    gptest::TempDir m_dir;
    std::unique_ptr<Harness> m_harness;
    Ptr<Scene> m_scene;
};

// Follows one queued entry frame by frame. Tap_1 lasts 1 s and the delay is 0.5 s, so Speech_1
// takes over at 1.5 s and completes 1.5 s later, at 3 s.
TEST_F(SkeletonAnimationTest, QueuedEntryEndsAtTheSumOfDurationsAndDelay) {
    auto figure = hero();
    figure->setAnimation(0, "Tap_1", false);
    auto* queued = figure->addAnimation(0, "Speech_1", false, 0.5f);
    // The end time is the entry's own 1.5 s duration; the 0.5 s delay is not part of it.
    EXPECT_FLOAT_EQ(queued->getEndTime(), 1.5f);

    // One frame short of the 1.5 s switch: Tap_1 has run out by now, yet it stays current through
    // the delay.
    m_harness->advance(1.0 + 0.5 - 1.0 / 60);
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Tap_1");
    m_harness->advance(1.0 / 60);  // 1 s of Tap_1 and the 0.5 s delay
    // Compares pointers, not names: the entry handed out by addAnimation is the very object that
    // later becomes current, so a caller may keep it to watch its progress.
    ASSERT_EQ(figure->getCurrent(0), queued);
    // Again one frame short of the end, to catch an entry that reports completion too early.
    m_harness->advance(1.5 - 1.0 / 60);
    EXPECT_FALSE(queued->isComplete());
    m_harness->advance(1.0 / 60);
    EXPECT_TRUE(queued->isComplete());
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Speech_1");  // the last pose holds
}

// The playing entry is not counted, so setAnimation on an empty track leaves the count at 0. Each
// track has its own queue: the two entries on track 0 do not show on track 1.
TEST_F(SkeletonAnimationTest, QueuedCountIsWhatWaitsBehindThePlayingEntry) {
    auto figure = hero();
    EXPECT_EQ(figure->getQueuedCount(0), 0u);
    figure->setAnimation(0, "Tap_1", false);
    EXPECT_EQ(figure->getQueuedCount(0), 0u);
    figure->addAnimation(0, "Speech_1", false);
    figure->addAnimation(0, "Idle", true);
    EXPECT_EQ(figure->getQueuedCount(0), 2u);
    EXPECT_EQ(figure->getQueuedCount(1), 0u);
    m_harness->advance(1.0);  // Tap_1 ends, Speech_1 plays
    EXPECT_EQ(figure->getQueuedCount(0), 1u);
    m_harness->advance(1.5);
    EXPECT_EQ(figure->getQueuedCount(0), 0u);
}

// replaceQueued drops what waits on a track and puts one entry in its place, leaving the playing
// one alone. With Speech_1 and Idle waiting, the call brings the count from 2 to 1.
TEST_F(SkeletonAnimationTest, AReplacedQueueKeepsThePlayingEntryAndOnlyTheNewestWaiting) {
    auto figure = hero();
    auto* first = figure->replaceQueued(0, "Tap_1", false, 0.5f);
    ASSERT_EQ(figure->getCurrent(0), first) << "an empty track plays it, as addAnimation would";
    EXPECT_FLOAT_EQ(first->getDelay(), 0.5f);
    m_harness->advance(0.6);
    figure->addAnimation(0, "Speech_1", false);
    figure->addAnimation(0, "Idle", false);
    ASSERT_EQ(figure->getQueuedCount(0), 2u);
    auto* last = figure->replaceQueued(0, "Speech_1", false);
    EXPECT_EQ(figure->getCurrent(0), first) << "the one playing plays on";
    EXPECT_EQ(figure->getQueuedCount(0), 1u);
    // The result can be used without a null check even for an unknown name: it is an entry with an
    // empty name that never joins the track. The name has to be checked before the queue is
    // dropped, or a typo would lose the waiting entry.
    EXPECT_EQ(figure->replaceQueued(0, "Nothing", false)->getAnimationName(), "") << "an unknown name: inert";
    EXPECT_EQ(figure->getQueuedCount(0), 1u) << "and the queue as it was";
    // Even with the 0.5 s delay counted in full before Tap_1's 1 s, the switch is due by 1.5 s;
    // 0.6 + 1.0 = 1.6 s is past it.
    m_harness->advance(1.0);
    EXPECT_EQ(figure->getCurrent(0), last);
    EXPECT_EQ(figure->getQueuedCount(0), 0u);
}

TEST_F(SkeletonAnimationTest, TimeScaleAndLoopsDecideWhenTheQueueMovesOn) {
    auto figure = hero();
    figure->setTimeScale(0.5f);
    figure->setAnimation(0, "Tap_1", true);
    figure->addAnimation(0, "Idle", true);
    m_harness->advance(1.9);
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Tap_1");
    m_harness->advance(0.1);
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Idle");
    m_harness->advance(10);  // a looping last entry stays
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Idle");
    figure->clearTracks();
    EXPECT_EQ(figure->getCurrent(0), nullptr);
}

// Slot alpha is the fourth channel of the slot's colour: setting it leaves the red of hat at 1 and
// does not touch cape.
TEST_F(SkeletonAnimationTest, SlotAlphaByNameAndSetupPose) {
    auto figure = hero();
    figure->setSlotAlpha("hat", 0);
    EXPECT_FLOAT_EQ(figure->getSlotAlpha("hat"), 0);
    EXPECT_FLOAT_EQ(figure->findSlot("hat")->color.r, 1);
    EXPECT_FLOAT_EQ(figure->findSlot("cape")->color.a, 1);
    figure->findSlot("cape")->color.a += 0.1f;  // may pass 1; scenes count on it
    // Goes back to the colours in the file whichever way they were changed: hat rises from 0 to 1,
    // cape falls from 1.1 to 1.
    figure->setToSetupPose();
    EXPECT_FLOAT_EQ(figure->getSlotAlpha("hat"), 1);
    EXPECT_FLOAT_EQ(figure->getSlotAlpha("cape"), 1);
    // A colour pushed past 1 at run time is accepted silently, unlike one read from a file, which
    // is logged as a fault.
    EXPECT_TRUE(m_harness->logLines().empty());
}

// Loads at half scale to show that the scale reaches bones and bounds but not durations. The
// figure is in no scene, so these queries need neither a parent nor a frame.
TEST_F(SkeletonAnimationTest, BonesDurationsAndBoxComeFromTheFile) {
    auto figure = SkeletonAnimation::createWithFile("hero.json", "hero.atlas", 0.5f);
    // Hand is at (40, 120) in the file's units, halved to (20, 60). The result is in the figure's
    // own space and ignores its position.
    EXPECT_EQ(figure->getBonePosition("hand"), Vec2(20, 60));
    // Indexes count from zero in file order, so 1 is Tap_1.
    EXPECT_FLOAT_EQ(figure->getAnimationDuration(1), 1);
    EXPECT_FLOAT_EQ(figure->getAnimationDuration("Speech_1"), 1.5f);
    figure->setPosition(300, 100);
    // The bounds halve to x -25, y 0, 50 by 100, and the position (300, 100) is added: 300 - 25 =
    // 275.
    EXPECT_EQ(figure->getBoundingBox(), Rect(275, 100, 50, 100));
    // Body is at (0, 50) after scaling; adding the figure's position gives (300, 150).
    EXPECT_EQ(figure->convertToWorldSpaceAR(figure->getBonePosition("body")), Vec2(300, 150));
    ASSERT_EQ(figure->getSkeletonData()->getAtlasPages().size(), 1u);
    EXPECT_EQ(figure->getSkeletonData()->getAtlasPages()[0], "hero.png");
}

TEST_F(SkeletonAnimationTest, MissingThingsLogOneLineAndChangeNothing) {
    auto figure = hero();
    // Something must be playing, so that the end of the test can tell whether a failed call
    // disturbed the track.
    figure->setAnimation(0, "Idle", true);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // Each call misses in one way and checks the harmless value it gets back: an entry with end
    // time 0, a zero duration, a null slot or a zero position. Index 3 is the first one past the
    // three animations.
    const Case cases[] = {
        {"set", [&] { EXPECT_EQ(figure->setAnimation(0, "Dance", false)->getEndTime(), 0); }},
        {"add", [&] { EXPECT_EQ(figure->addAnimation(0, "Dance", false, 1)->getEndTime(), 0); }},
        {"duration by name", [&] { EXPECT_EQ(figure->getAnimationDuration("Dance"), 0); }},
        {"duration by index", [&] { EXPECT_EQ(figure->getAnimationDuration(3), 0); }},
        {"negative index", [&] { EXPECT_EQ(figure->getAnimationDuration(-1), 0); }},
        {"slot", [&] { figure->setSlotAlpha("crown", 1); }},
        {"find slot", [&] { EXPECT_EQ(figure->findSlot("crown"), nullptr); }},
        {"bone", [&] { EXPECT_EQ(figure->getBonePosition("tail"), Vec2()); }},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count of one belongs to that call alone.
        m_harness->clearLog();
        c.call();
        EXPECT_EQ(m_harness->logLines().size(), 1u) << c.what;
    }
    // Long enough to expose a Dance that was queued after all: Idle's first pass ends at 2 s and
    // the 1 s delay would bring it in at 3 s.
    m_harness->advance(3);
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Idle");
}

// Loading never yields a null figure here. Both files are missing but a single line is logged, and
// the figure can still be added, told to play and advanced; its track just stays empty.
TEST_F(SkeletonAnimationTest, MissingFileGivesAnEmptyFigure) {
    auto figure = SkeletonAnimation::createWithFile("ghost.json", "ghost.atlas", 1.0f);
    // Counted before setAnimation is called, because an unknown animation name logs a line of its
    // own.
    EXPECT_EQ(m_harness->logLines().size(), 1u);
    m_scene->addChild(figure);
    figure->setAnimation(0, "Idle", true);
    m_harness->advance(0.5);
    EXPECT_EQ(figure->getCurrent(0), nullptr);
    EXPECT_EQ(figure->getSkeletonData()->getAnimations().size(), 0u);
}

// Figures loaded from the same files at the same scale, or created from another's data, point to
// one SkeletonData, and the cache holds a single entry for all three. Slot colours and tracks
// belong to the figure, so hiding first's hat leaves third's at 1.
TEST_F(SkeletonAnimationTest, FiguresShareDataButNotState) {
    auto first = hero();
    auto second = hero();
    auto third = SkeletonAnimation::createWithData(first->getSkeletonData());
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    EXPECT_EQ(first->getSkeletonData(), third->getSkeletonData());
    EXPECT_EQ(SkeletonDataCache::getInstance()->size(), 1u);
    first->setSlotAlpha("hat", 0);
    first->setAnimation(0, "Idle", true);
    EXPECT_FLOAT_EQ(third->getSlotAlpha("hat"), 1);
    EXPECT_EQ(third->getCurrent(0), nullptr);
}

// Joins count copies with the separator between them only: "a", 3 and "," give "a,a,a". A trailing
// comma would make the JSON lists built with it invalid. A count of 0 gives an empty string.
std::string repeated(const std::string& text, int count, const std::string& separator) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? separator : "") + text;
    return out;
}

// One row of the table below: the two files to write, a piece of the expected log line, and a
// check on what was loaded. Rows are filled in by position, so the order of the members matters.
struct BadSkeleton {
    const char* name;
    std::string json, atlas;
    const char* line;  ///< what the one log line names
    std::function<void(const SkeletonData&)> check;
};

// Colours past 0..1, numbers out of any range and lists beyond reason: one line naming the file
// and the faults, each number held to its bound before a byte or an int is made of it. The
// sanitizer build reads these too.
TEST_F(SkeletonAnimationTest, OutOfRangeNumbersAreHeldToBoundsWithOneLine) {
    // A valid list shared by the rows whose fault lies elsewhere, so that it adds nothing to their
    // log line.
    const std::string animations = R"("animations": [{"name": "Idle", "duration": 1}])";
    // Rows match only part of the line, enough to show which file and faults it names. In the row
    // about counting, three slots with four bad channels each make 12 faults: five are spelled out
    // and the rest become "and 7 more".
    const BadSkeleton cases[] = {
        {"slot colour outside 0..1",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "hat", "bone": "root", "color": [2, -1, 0.5, 7]}], )" +
             animations + "}",
         "page hero.png\n", "skeleton \"bad.json\" has faults (slot \"hat\" color out of range",
         [](const SkeletonData& d) {
             // The file says [2, -1, 0.5, 7]. Each channel is held on its own, so the 0.5 comes
             // through unchanged.
             const Color4F& c = d.getSlots().at(0).color;
             EXPECT_EQ(c.r, 1);
             EXPECT_EQ(c.g, 0);
             EXPECT_EQ(c.b, 0.5f);
             EXPECT_EQ(c.a, 1);
         }},
        {"bone beyond any screen",
         R"({"bones": [{"name": "b", "x": 1e300, "y": -1e300}], )" + animations + "}", "page hero.png\n",
         "bone \"b\" x out of range, bone \"b\" y out of range",
         [](const SkeletonData& d) { EXPECT_EQ(d.getBones().at(0).world, Vec2(1e6f, -1e6f)); }},
        {"negative and endless durations",
         R"({"animations": [{"name": "Back", "duration": -5}, {"name": "Long", "duration": 1e300}]})",
         "page hero.png\n",
         "animation \"Back\" duration out of range, animation \"Long\" duration out of range",
         [](const SkeletonData& d) {
             // Too low goes to the lower bound and too high to the upper, and both animations stay
             // in the list: -5 becomes 0 and 1e300 becomes 1e6.
             EXPECT_EQ(d.findAnimation("Back")->duration, 0);
             EXPECT_EQ(d.findAnimation("Long")->duration, 1e6f);
         }},
        {"negative box", R"({"bounds": {"x": 0, "y": 0, "width": -100, "height": 50}, )" + animations + "}",
         "page hero.png\n", "bounds width out of range",
         [](const SkeletonData& d) { EXPECT_EQ(d.getBounds().size, Size(0, 50)); }},
        {"twenty thousand bones",
         R"({"bones": [)" + repeated(R"({"name": "b"})", 20000, ",") + "], " + animations + "}",
         "page hero.png\n", "more than 10000 bones",
         [](const SkeletonData& d) { EXPECT_EQ(d.getBones().size(), 10000u); }},
        {"faults beyond the first five are counted",
         R"({"slots": [)" + repeated(R"({"name": "s", "color": [9, 9, 9, 9]})", 3, ",") + "], " + animations +
             "}",
         "page hero.png\n", "slot \"s\" color out of range and 7 more",
         [](const SkeletonData& d) { EXPECT_EQ(d.getSlots().size(), 3u); }},
        {"an atlas of twenty thousand pages", "{" + animations + "}", repeated("page p.png", 20000, "\n"),
         "skeleton \"bad.atlas\" has faults (more than 10000 atlas pages)",
         [](const SkeletonData& d) { EXPECT_EQ(d.getAtlasPages().size(), 10000u); }},
        {"atlas pages without a name", "{" + animations + "}", "page \npage hero.png\npage \t\r\n",
         "skeleton \"bad.atlas\" has faults (a page without a name, a page without a name)",
         [](const SkeletonData& d) { EXPECT_EQ(d.getAtlasPages(), std::vector<std::string>{"hero.png"}); }},
    };
    for (const BadSkeleton& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two names are overwritten for every row.
        std::ofstream(m_dir.file("bad.json")) << c.json;
        std::ofstream(m_dir.file("bad.atlas")) << c.atlas;
        m_harness->clearLog();
        // Calls load directly and not through a figure's file names, as each row must see the
        // files just written and not an earlier row's data.
        auto data = SkeletonData::load("bad.json", "bad.atlas", 1.0f);
        ASSERT_TRUE(data);
        // Asserted, not expected, because the next line reads the first entry.
        ASSERT_EQ(m_harness->logLines().size(), 1u);
        EXPECT_NE(m_harness->logLines()[0].find(c.line), std::string::npos) << m_harness->logLines()[0];
        c.check(*data);
        // The figure draws: every colour becomes bytes without a cast out of range.
        auto figure = SkeletonAnimation::createWithData(data.get());
        m_scene->addChild(figure);
        figure->setPosition(512, 384);
        // Runs a frame with the figure in the scene before the picture is taken.
        m_harness->step();
        EXPECT_TRUE(saveScreenshot(m_dir.file("figure.png")));
        // Taken out again so the next row draws its own figure only.
        m_scene->removeChild(figure);
    }
}

// Loading holds file colours to their range, but scenes write to slots directly afterwards, so
// drawing has to cope with any value by itself.
TEST_F(SkeletonAnimationTest, ColoursSetPastOneByAScenesDrawHeldToFull) {
    auto figure = hero();
    figure->setPosition(512, 384);
    SkeletonAnimation::Slot* hat = figure->findSlot("hat");
    ASSERT_NE(hat, nullptr);
    // Covers too high, negative, not a number and slightly over. NaN is the awkward one: every
    // ordering comparison with it is false, so a clamp made of plain comparisons can let it
    // through to the byte conversion.
    hat->color = {5, -3, std::nanf(""), 1.5f};
    m_harness->step();
    EXPECT_TRUE(saveScreenshot(m_dir.file("figure.png")));
    EXPECT_TRUE(m_harness->logLines().empty());
}

// Reading by "\n" alone would leave a "\r" at the end of the page name, which would then no longer
// match the image file.
TEST_F(SkeletonAnimationTest, AtlasLinesMayEndWithACarriageReturn) {
    std::ofstream(m_dir.file("crlf.atlas")) << "page hero.png\r\n";
    auto data = SkeletonData::load("hero.json", "crlf.atlas", 1.0f);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->getAtlasPages().size(), 1u);
    EXPECT_EQ(data->getAtlasPages()[0], "hero.png");
}

// Runs without the fixture, on the skeletons in the source tree, and checks that every listed
// animation exists and has a length. A renamed or dropped animation thus fails here and not as a
// logged miss while a scene plays.
TEST(AuthoredSkeletons, HoldTheAnimationsTheScenesPlay) {
    // The aquarium hub's and the decoration's three fish: swims, idles and moods.
    const std::vector<std::string> kAquariumFishMoves = {"Idal_EB",
                                                         "Left",
                                                         "Right",
                                                         "UP",
                                                         "Happy",
                                                         "Idal",
                                                         "Right_Cross_Down",
                                                         "Right_Cross_UP",
                                                         "Right_Cross_Up",
                                                         "Full_Happy",
                                                         "Down",
                                                         "Left_Cross_Down",
                                                         "Left_Cross_UP",
                                                         "Sad"};
    // Takes the place of the harness log used by the other tests.
    gptest::LogCapture log;
    FileUtils* files = FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the previous root is kept to be put back after
    // the loop.
    const std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(std::string(GP_SOURCE_DIR) + "/assets/skeletons");
    struct Case {
        const char* file;
        std::vector<std::string> animations;
    };
    // The names are lookup keys and must match the files as they stand, odd spellings included.
    // Right_Cross_UP and Right_Cross_Up are separate entries for that reason, and the fish lists
    // do not all use the same set.
    const Case cases[] = {
        {"Tree_1", {"animation"}},
        {"Tree_3", {"animation"}},
        {"Tree_2", {"animation"}},
        {"Fountane", {"animation"}},
        {"Ms_Boy",
         {"Happy_EB", "Down", "Full_Happy", "Happy", "Idle", "Idle_EB", "Left", "Right", "Tap_4", "Tap_2",
          "Up", "Tap_1", "Speech_1", "Speech_2", "Speech_3"}},
        {"fish_1", {"Idle_EB"}},
        {"fish_2", {"Idle_EB"}},
        {"fish_3", {"Idle_EB"}},
        {"Foorball_Girl",
         {"Idle_Land",
          "Idle",
          "Idle_EB",
          "Down",
          "Left",
          "Tap_5_Dance",
          "Happy",
          "Left_Cross_Down",
          "Left_Cross_Up",
          "Right_Cross_Up",
          "Full_Happy",
          "Tap_2_Hi",
          "Tap_12_Foot_Ball_Left2",
          "Tap_13_Foot_Ball_Right2",
          "Tap_1_jump",
          "Tap_11_Clap",
          "Tap_15_Foot_Ball_Left",
          "Tap_15_Foot_Ball_Right",
          "Tap_3_No",
          "Sad"}},
        {"UP2_Aquarium_LevelFish1", kAquariumFishMoves},
        {"UP2_Aquarium_LevelFish2", kAquariumFishMoves},
        {"UP2_Aquarium_LevelFish3", kAquariumFishMoves},
        {"UP2_Aquarium_LevelFish4",
         {"Idal_EB",
          "Idal_Left",
          "Idal_Right",
          "Oh",
          "Happy",
          "Speech",
          "Full_Happy",
          "Idal_Down",
          "Clap",
          "Idal",
          "Idal_Left_Down_Cross",
          "Idal_Right_Down_Cross",
          "Idal_Up",
          "Idal_Up_Left_Cross",
          "Idal_Up_Right_Cross",
          "Sad",
          "Sad_2",
          "CloseEye",
          "CloseEye_2",
          "Animation_1",
          "Animation_2",
          "Animation_3",
          "Tap_1_up_to_Down"}},
        {"UP2_Aq_decorate_Obj1", {"Animation"}},
        {"UP2_Aq_decorate_Obj2", {"Animation"}},
        {"UP2_Aq_decorate_Obj3", {"Animation"}},
        {"UP2_Aq_decorate_Obj4", {"Animation"}},
        {"UP2_Aq_decorate_Obj5", {"Animation"}},
    };
    for (const Case& c : cases) {
        auto data = SkeletonData::load(std::string(c.file) + ".json", std::string(c.file) + ".atlas", 1.0f);
        ASSERT_TRUE(data) << c.file;
        EXPECT_EQ(data->getAtlasPages().size(), 1u) << c.file;
        for (const auto& name : c.animations) {
            const SkeletonAnimationData* anim = data->findAnimation(name);
            ASSERT_NE(anim, nullptr) << c.file << " " << name;
            // A duration of 0 is also what a negative one is held to on loading, so finding the
            // name alone would not prove there is something to play.
            EXPECT_GT(anim->duration, 0) << c.file << " " << name;
        }
    }
    files->setResourceRoot(oldRoot);
    // Missing files and out-of-range values each log a line, so an empty log means all of these
    // loaded without a fault.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
