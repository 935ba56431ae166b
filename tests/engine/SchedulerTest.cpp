// Timers fire on the first frame that reaches their time; a pending one-shot is restarted, not
// doubled; the engine-thread queue takes calls from other threads.
#include <gtest/gtest.h>

#include <thread>

#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

TEST(Scheduler, OneShotFiresOnTheFrameThatReachesItsDelay) {
    Harness h;
    auto scene = Scene::create();
    h.run(scene);
    int frameFired = -1, frame = 0;
    scene->scheduleOnce([&](float) { frameFired = frame; }, 2.0f, "once");
    for (frame = 1; frame <= 130; ++frame) h.step();
    EXPECT_EQ(frameFired, 120);
}

TEST(Scheduler, RescheduledOneShotRestartsItsDelayAndFiresOnce) {
    Harness h;
    auto scene = Scene::create();
    h.run(scene);
    int calls = 0;
    scene->scheduleOnce([&](float) { ++calls; }, 1.0f, "k");
    h.advance(0.5);
    scene->scheduleOnce([&](float) { ++calls; }, 1.0f, "k");
    h.advance(0.9);
    EXPECT_EQ(calls, 0);
    h.advance(0.2);
    EXPECT_EQ(calls, 1);
    h.advance(2);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, IntervalAndPerFrameCallbacks) {
    Harness h;
    auto scene = Scene::create();
    int every = 0, frames = 0, limited = 0;
    scene->schedule([&](float) { ++every; }, 0.5f, "every");
    scene->schedule([&](float) { ++frames; }, "frame");
    scene->schedule([&](float) { ++limited; }, 0.1f, 2, 0.0f, "limited");
    h.run(scene);
    h.advance(2.0);
    EXPECT_EQ(every, 4);
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(limited, 3);
    scene->unschedule("every");
    h.advance(1.0);
    EXPECT_EQ(every, 4);
}

TEST(Scheduler, QueueRunsOtherThreadsCallsOnTheEngineThread) {
    Harness h;
    h.run(Scene::create());
    std::thread::id ran;
    std::thread t([&] {
        h.director()->getScheduler()->performFunctionInEngineThread(
            [&] { ran = std::this_thread::get_id(); });
    });
    t.join();
    EXPECT_EQ(ran, std::thread::id());
    h.step();
    EXPECT_EQ(ran, std::this_thread::get_id());
}
