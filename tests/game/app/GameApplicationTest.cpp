// Launch, first-run keys, lifecycle and the start-up entry of the game's application object.
#include "app/GameApplication.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "eng/media/AudioEngine.h"
#include "eng/scene/Director.h"
#include "eng/scene/GLView.h"
#include "game/GameTestSupport.h"
#include "host/DesktopHost.h"

namespace {

using eng::testing::Harness;

// Starts the application object inside a harness and compares what it leaves behind: stored keys,
// global layout values, recorded audio and host calls, and the director's state. Most of the tests
// go through launch(), which takes the start-up calls in their order and then runs one frame. The
// store tests launch against an empty store and again against a filled one, and a separate SQLite
// connection proves what has reached the disk. The frame-size and start-up entry tests build their
// own harness instead. Layout and progress live in globals that outlast an application object, so
// tests set or reset them where a leftover value could hide a failure.
class LaunchTest : public gptest::GameTest {
protected:
    void launch() {
        app.initGLContextAttrs();
        // A failed ASSERT leaves only this helper, so the frame below is skipped but the calling
        // test carries on.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        harness->step();
    }

    // As a member of the derived fixture it is destroyed before anything the base fixture holds.
    GameApplication app;
};

// Builds the 260 keys in the exact order a first launch must write them: 11 level flags, 1 coin
// total, 30 toilet items, 100 bedroom and aquarium items, 117 dress-up items and isFirst.
// Reordering the loops changes the expected order, not just the count.
std::vector<std::string> expectedFirstRunKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i <= 10; ++i) keys.push_back("isLevelDone" + std::to_string(i));
    keys.push_back("Total_Coin_Value");
    // Item counts per category, 5 + 5 + 10 + 10 = 30. Categories in the keys start at 1, hence the
    // c - 1 below.
    const int toiletItems[] = {5, 5, 10, 10};
    for (int c = 1; c <= 4; ++c)
        for (int i = 1; i <= toiletItems[c - 1]; ++i)
            keys.push_back("Toilet_Clean_Item_" + std::to_string(c) + "_" + std::to_string(i));
    for (int c = 1; c <= 5; ++c)
        for (int i = 1; i <= 10; ++i) {
            std::string suffix = "_" + std::to_string(c) + "_" + std::to_string(i);
            // The two rooms alternate key by key: Bedroom _1_1, Aquarium _1_1, Bedroom _1_2 and so
            // on.
            keys.push_back("Bedroom_Clean_Item" + suffix);
            keys.push_back("Aquarium_Decoration" + suffix);
        }
    for (int c = 1; c <= 7; ++c)
        for (int i = 1; i <= 9; ++i) {
            std::string suffix = "_" + std::to_string(c) + "_" + std::to_string(i);
            // The boy has six categories and the girl seven, so category 7 adds girl keys only: 6
            // x 9 + 7 x 9 = 117.
            if (c <= 6) keys.push_back("Dressup_Boy_Item" + suffix);
            keys.push_back("Dressup_Girl_Item" + suffix);
        }
    // Comes last, so once it is in the file the other 259 keys have been flushed before it.
    keys.push_back("isFirst");
    return keys;
}

/// The store's file as another program sees it, through a connection of its own.
class StoreFile {
public:
    // Opening read-only never creates the file, so the store must already have it on disk. SQLite
    // can hand back a handle even when opening fails; it is closed here and set to null, which
    // makes has() answer false.
    explicit StoreFile(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    // Closing a null handle does nothing, so a failed open needs no special case.
    ~StoreFile() { sqlite3_close(m_db); }
    // The handle has one owner; a copy would close it a second time.
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Prepares a new query for each call, so it sees what has been committed up to that moment. A
    // missing key, a failed open and a failed prepare, for example when the table does not exist,
    // all give false.
    [[nodiscard]] bool has(const std::string& key) const {
        sqlite3_stmt* s = nullptr;
        bool found = false;
        if (m_db &&
            sqlite3_prepare_v2(m_db, "SELECT 1 FROM settings WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            // SQLITE_STATIC makes SQLite use the key's own bytes without copying them, which holds
            // because key outlives the statement.
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            found = sqlite3_step(s) == SQLITE_ROW;
        }
        // Ends the read as well as freeing the statement; an unfinished SELECT would keep its lock
        // and could block the store's next write. Finalizing null does nothing.
        sqlite3_finalize(s);
        return found;
    }

private:
    sqlite3* m_db = nullptr;
};

TEST_F(LaunchTest, FreshInstallWritesTheDefaultsInOrderEachFlushed) {
    std::vector<std::string> writtenKeys, unflushed;
    StoreFile file(harness->store().getPath());
    // Each key must be in the file by the time the next one is set: flushed one by one.
    harness->store().setObserver([&](const std::string& key, const std::string&) {
        // Looks one key back: when isLevelDone1 is reported, isLevelDone0 must already be readable
        // through the other connection.
        if (!writtenKeys.empty() && !file.has(writtenKeys.back())) unflushed.push_back(writtenKeys.back());
        writtenKeys.push_back(key);
    });

    launch();

    ASSERT_FALSE(writtenKeys.empty());
    // No later write follows the last key, so the observer cannot check it.
    if (!file.has(writtenKeys.back())) unflushed.push_back(writtenKeys.back());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(unflushed.empty()) << unflushed.size() << " keys not flushed before the next write, first "
                                   << unflushed.front();
    std::vector<std::string> expected = expectedFirstRunKeys();
    ASSERT_EQ(expected.size(), 260u);
    EXPECT_EQ(harness->store().keysInFirstWriteOrder(), expected);
    EXPECT_EQ(writtenKeys, expected);  // written once each, nothing else
    EXPECT_TRUE(harness->store().getBoolForKey("isFirst"));
    for (const std::string& key : expected) {
        if (key != "isFirst") {
            EXPECT_FALSE(harness->store().getBoolForKey(key)) << key;
        }
    }
    EXPECT_EQ(Total_Coin, 0);
    for (int i = 0; i < kRoomCount; ++i) EXPECT_FALSE(isLevel_Done[i]) << i;

    // Every default survived as durable: a restart reads them all back.
    harness->reopenStore();
    EXPECT_EQ(harness->store().keysInFirstWriteOrder().size(), 260u);
}

TEST_F(LaunchTest, SecondLaunchRewritesNothingAndReadsTheSavedState) {
    launch();
    harness->store().setIntegerForKey(kKeyTotalCoin, 25);
    harness->store().setBoolForKey(levelDoneKey(kRoomKitchen_Clean), true);
    harness->store().flush();
    harness->reopenStore();
    // The globals survive from the first launch. They are reset so that the values checked below
    // have to come from the second launch reading the store.
    resetGameStateForTests();
    std::vector<std::string> writes;
    // Set only after the two values are saved, so the test's own writes are not counted.
    harness->store().setObserver([&](const std::string& key, const std::string&) { writes.push_back(key); });

    launch();

    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(Total_Coin, 25);
    EXPECT_TRUE(isLevel_Done[kRoomKitchen_Clean]);
    // A room that was not saved as done stays false, which shows that the flags are read one by
    // one.
    EXPECT_FALSE(isLevel_Done[kRoomBath_Clean]);
}

TEST_F(LaunchTest, SetsTheViewLayoutFlagsMusicBannerAndPreloadsInOrder) {
    // As the process starts them, before start-up.
    isIphon5 = false;
    i5Width = 0;
    ScaleXY = 1;
    heightY = 0;
    launch();
    eng::Director* d = eng::Director::getInstance();
    ASSERT_NE(d->getOpenGLView(), nullptr);
    EXPECT_EQ(d->getOpenGLView()->getViewName(), "Glimmerpath");
    EXPECT_EQ(d->getOpenGLView()->getResolutionPolicy(), eng::ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(d->getWinSize().width, 1024);
    EXPECT_EQ(d->getWinSize().height, 768);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(d->isDisplayStats());
    EXPECT_TRUE(isIphon5);
    EXPECT_EQ(i5Width, 130);
    EXPECT_FLOAT_EQ(ScaleXY, 0.85f);
    // This is the height of the frame, as the frame-size test further down shows with other sizes.
    EXPECT_FLOAT_EQ(heightY, 768);
    EXPECT_TRUE(harness->logged("Vantrel(tempScreenSize Height 768.000000)"));
    EXPECT_TRUE(harness->logged("a1....Main Screen Init..."));

    // No sound files here: the call is recorded (silently) rather than playing.
    auto music = std::find_if(harness->audio().getRecords().begin(), harness->audio().getRecords().end(),
                              [](const eng::AudioRecord& r) { return r.kind == eng::AudioCall::PlayMusic; });
    ASSERT_NE(music, harness->audio().getRecords().end());
    EXPECT_EQ(music->file, "LEVEL SCREEN.mp3");
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.4f);
    // Filtered from the same list of records, which keeps the order of the calls; the comparison
    // therefore fails on a changed order too.
    std::vector<std::string> preloads;
    for (const eng::AudioRecord& r : harness->audio().getRecords())
        if (r.kind == eng::AudioCall::PreloadEffect) preloads.push_back(r.file);
    EXPECT_EQ(preloads, (std::vector<std::string>{"DancePlay1.mp3", "DancePlay2.mp3", "DancePlay3.mp3",
                                                  "DancePlay4.mp3", "CarWash.mp3", "steam machine.mp3",
                                                  "Sparkle-sound-effect.mp3", "Shower.mp3", "sponge.mp3",
                                                  "cotton rub.mp3", "Airblow.mp3"}));
    EXPECT_EQ(host.calls(), std::vector<std::string>{"ad Show_Banner_Bottom"});
    ASSERT_NE(harness->runningScene(), nullptr);

    eng::GLContextAttrs attrs = eng::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

// Compares the layout after the test reset with the layout after a real launch, and the test
// host's answers with the desktop host's. Scene tests rely on both, so a changed start-up value
// must be changed in the reset as well.
TEST_F(LaunchTest, TestsStartInTheLayoutAndWithTheHostAnswersOfTheGame) {
    struct Layout {
        bool isIphon5, isIphon4;
        int i5Width;
        float ScaleXY, heightY;
        bool operator==(const Layout&) const = default;
    };
    // Reads the globals at the moment of the call, so one lambda serves before and after the
    // launch.
    auto layout = [] { return Layout{isIphon5, isIphon4, i5Width, ScaleXY, heightY}; };
    const Layout reset = layout();
    launch();
    EXPECT_TRUE(layout() == reset) << "the test reset gives what start-up gives";

    host::DesktopHost desktop;
    for (const char* name : {"CityClubHouse", "Map_VollyBall", "adsFrequency"})
        EXPECT_EQ(host.isLevelOpen(name), desktop.isLevelOpen(name)) << name;
    EXPECT_EQ(host.getBannerHeight(), desktop.getBannerHeight());
    EXPECT_EQ(host.getBannerWidth(), desktop.getBannerWidth());
    EXPECT_EQ(host.getServerSideVersionCode(), desktop.getServerSideVersionCode());
    EXPECT_EQ(host.getCurrentVersionCode(), desktop.getCurrentVersionCode());
}

// One frame size and whether it counts as small, shared by the direct check and the launch test.
struct FrameCase {
    float width, height;
    bool small;
};

// Width and height must match as a pair. 1136 x 960 uses two lengths from the small sizes but is
// not one of them, and neither are the squares.
TEST(SmallPhoneFrameTest, OnlyTheThreeSmallFramesInEitherOrientation) {
    const FrameCase cases[] = {
        {640, 960, true},  {960, 640, true},  {640, 1136, true},  {1136, 640, true},
        {960, 1704, true}, {1704, 960, true}, {1280, 720, false}, {1024, 768, false},
        {640, 640, false}, {960, 960, false}, {1136, 960, false}, {0, 0, false},
    };
    for (const FrameCase& c : cases)
        EXPECT_EQ(isSmallPhoneFrame(c.width, c.height), c.small) << c.width << " x " << c.height;
}

// Does not use the game fixture because the frame size has to be in the options before the harness
// is built.
class LaunchFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(LaunchFrameTest, LaunchSetsIsIphon4ForSmallFramesAndIsIphon5Always) {
    const FrameCase& c = GetParam();
    Harness::Options options;
    options.frameWidth = c.width;
    options.frameHeight = c.height;
    Harness harness(options);
    resetGameStateForTests();
    GameApplication app;
    app.applicationDidFinishLaunching();
    EXPECT_EQ(isIphon4, c.small);
    EXPECT_TRUE(isIphon5);
    EXPECT_FLOAT_EQ(heightY, c.height);
    // No fixture resets the globals here, so without this call a small frame's isIphon4 could
    // reach the next test.
    resetGameStateForTests();
}

INSTANTIATE_TEST_SUITE_P(Frames, LaunchFrameTest,
                         ::testing::Values(FrameCase{1136, 640, true}, FrameCase{1280, 720, false}));

// The parameter is the value of isMusic. WithParamInterface adds it without a second test base
// class, since LaunchTest already brings one.
class LifecycleTest : public LaunchTest, public ::testing::WithParamInterface<int> {};

TEST_P(LifecycleTest, PauseStopsTheLoopAndResumeRestoresMusicOnlyWhenSoundIsOn) {
    launch();
    isMusic = GetParam();
    // 0.1 differs from the 0.4 that launch sets, so a restored volume shows. With sound off, 0
    // must stay 0.
    eng::AudioEngine::getInstance()->setBackgroundMusicVolume(isMusic ? 0.1f : 0.0f);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimationRunning());
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    size_t stops =
        std::count_if(harness->audio().getRecords().begin(), harness->audio().getRecords().end(),
                      [](const eng::AudioRecord& r) { return r.kind == eng::AudioCall::StopMusic; });
    EXPECT_EQ(stops, 0u);  // the game leaves the music to the host
    app.applicationWillEnterForeground();

    EXPECT_TRUE(eng::Director::getInstance()->isAnimationRunning());
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getBackgroundMusicVolume(), isMusic ? 0.4f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(SoundOffAndOn, LifecycleTest, ::testing::Values(0, 1));

// A scene's own pause (the fish game's pause screen) outlasts a trip to the background: only its
// own button resumes the game. Two backgrounds in a row still come back running.
TEST_F(LaunchTest, ComingBackResumesOnlyWhatTheBackgroundPaused) {
    launch();
    eng::Director* director = eng::Director::getInstance();
    // The pause comes before the background call, which therefore finds the director already
    // paused.
    director->pause();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isPaused()) << "the scene's pause stays";
    EXPECT_TRUE(director->isAnimationRunning());

    director->resume();
    app.applicationDidEnterBackground();
    // This call also finds a paused director, but the pause is the background's own from the line
    // before and must not be taken for a scene's.
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
}

TEST(StartupEntryTest, SecondEntryReplacesTheApplicationWithoutADanglingCurrentOne) {
    Harness harness;
    nativeStartupEntry();
    GameApplication* first = heldGameApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(eng::Application::getInstance(), first);

    nativeStartupEntry();
    GameApplication* second = heldGameApplication();
    ASSERT_NE(second, nullptr);
    // The addresses are certain to differ only if the new object is created while the old one
    // still exists. From here on first is only compared, not used.
    EXPECT_NE(second, first);
    // Ending the first application must not clear the current instance, which by now is the
    // second.
    EXPECT_EQ(eng::Application::getInstance(), second);
    EXPECT_TRUE(harness.logged("main: nativeStartupEntry"));

    releaseGameApplication();
    EXPECT_EQ(heldGameApplication(), nullptr);
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

}  // namespace
