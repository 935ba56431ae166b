// Timers fire on the first frame that reaches their time; a pending one-shot is restarted, not
// doubled; the engine-thread queue takes calls from other threads; work off the engine thread
// comes back to it.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// A timer made during a frame's update (by an action's callback or by another timer) counts from
// the next frame, like one made by a touch between frames: 0.5 s of sequence then 0.5 s of timer
// ends on frame 60, not a frame early.
TEST(Scheduler, TimersMadeDuringAFrameCountFromTheNextFrame) {
    struct Case {
        const char* maker;
        bool byAction;
    };
    for (const Case c : {Case{"a CallFunc", true}, Case{"a timer", false}}) {
        SCOPED_TRACE(c.maker);
        Harness h;
        auto scene = Scene::create();
        h.run(scene);
        int frameFired = -1, frame = 0;
        auto second = [&] { scene->after(0.5f, [&] { frameFired = frame; }); };
        if (c.byAction)
            scene->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create(second)}));
        else
            scene->scheduleOnce([&](float) { second(); }, 0.5f, "first");
        for (frame = 1; frame <= 70; ++frame) h.step();
        EXPECT_EQ(frameFired, 60);
    }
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

// --- work off the engine thread -------------------------------------------------------------

// Work runs on a thread of its own and what it returns on the engine thread, in the order asked
// for. Waiting (headless), a frame's end waits for it, so the frame it comes back in is fixed
// however slow the thread; not waiting (the window), frames go on until it is done, and the frame
// that finds it done runs it. Finishing waits for it at once; the director's end does too.
TEST(Scheduler, BackgroundWorkComesBackOnTheEngineThreadInOrder) {
    for (bool waits : {true, false}) {
        SCOPED_TRACE(waits ? "waiting" : "not waiting");
        Harness h;
        h.run(Scene::create());
        Scheduler* s = h.director()->getScheduler();
        s->setWaitsForBackgroundWork(waits);
        std::mutex gate;
        std::unique_lock held(gate);  // the first work waits until let go
        std::vector<std::string> back;
        std::thread::id engine = std::this_thread::get_id(), worked;
        s->runInBackground([&]() -> std::function<void()> {
            std::lock_guard wait(gate);
            worked = std::this_thread::get_id();
            return [&] {
                EXPECT_EQ(std::this_thread::get_id(), engine);
                back.push_back("first");
            };
        });
        s->runInBackground([&]() -> std::function<void()> { return [&] { back.push_back("second"); }; });
        if (waits) {
            std::thread release([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                held.unlock();
            });
            h.step();
            release.join();
            EXPECT_EQ(back, (std::vector<std::string>{"first", "second"})) << "at the end of the frame";
        } else {
            for (int frame = 0; frame < 5; ++frame) h.step();
            EXPECT_TRUE(back.empty()) << "the second waits for the first";
            held.unlock();
            while (back.size() < 2) h.step();
            EXPECT_EQ(back, (std::vector<std::string>{"first", "second"}));
        }
        EXPECT_NE(worked, engine);

        s->runInBackground([&]() -> std::function<void()> { return [&] { back.push_back("finished"); }; });
        s->finishBackgroundWork();
        EXPECT_EQ(back.back(), "finished") << "at once";
        s->runInBackground([&]() -> std::function<void()> { return [&] { back.push_back("at the end"); }; });
        h.director()->end();
        h.step();
        EXPECT_EQ(back.back(), "at the end");
    }
}

// --- anonymous one-shots --------------------------------------------------------------------

namespace {
class SchedulerAfter : public ::testing::Test {
protected:
    SchedulerAfter() { h.run(scene); }
    Harness h;
    Ptr<Scene> scene = Scene::create();
};
}  // namespace

TEST_F(SchedulerAfter, FiresOnceOnTheFrameThatReachesItsDelay) {
    struct Case {
        float delay;
        uint64_t frame;  // frames after the one that made it
    };
    constexpr Case kCases[] = {{2.0f, 120}, {0.5f, 30}, {0.0f, 1}, {0.001f, 1}};
    std::vector<std::vector<uint64_t>> fired(std::size(kCases));
    uint64_t start = h.director()->getTotalFrames();
    for (size_t i = 0; i < std::size(kCases); ++i)
        scene->after(kCases[i].delay, [&, i] { fired[i].push_back(h.director()->getTotalFrames() - start); });
    h.steps(150);
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(fired[i], std::vector<uint64_t>{kCases[i].frame}) << "delay " << kCases[i].delay;
}

TEST_F(SchedulerAfter, EachCallIsItsOwnAndKeyedSchedulesStillReplaceTheirKey) {
    int anonymous = 0, keyed = 0;
    scene->scheduleOnce([&](float) { ++keyed; }, 0.5f, "k");
    scene->after(0.5f, [&] { ++anonymous; });
    scene->after(0.5f, [&] { ++anonymous; });
    scene->scheduleOnce([&](float) { keyed += 10; }, 0.5f, "k");  // replaces the first "k" silently
    scene->unschedule("");                                        // no key reaches an anonymous one-shot
    EXPECT_FALSE(scene->isScheduled(""));
    h.advance(1);
    EXPECT_EQ(anonymous, 2);
    EXPECT_EQ(keyed, 10);
}

TEST_F(SchedulerAfter, HandleCancelsAndReportsWhetherTheCallIsPending) {
    int calls = 0;
    TimerHandle cancelled = scene->after(0.5f, [&] { ++calls; });
    TimerHandle kept = scene->after(0.5f, [&] { ++calls; });
    TimerHandle copy = cancelled;
    EXPECT_TRUE(cancelled.isPending());
    copy.cancel();
    EXPECT_FALSE(cancelled.isPending());
    EXPECT_TRUE(kept.isPending());
    h.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(kept.isPending());
    kept.cancel();  // after it fired: nothing happens
    TimerHandle none;
    none.cancel();
    EXPECT_FALSE(none.isPending());
}

TEST_F(SchedulerAfter, CancellingItselfOrAnotherFromInsideACallIsSafe) {
    int calls = 0;
    TimerHandle second;
    TimerHandle first = scene->after(0.1f, [&] {
        ++calls;
        first.cancel();
        second.cancel();
    });
    second = scene->after(0.1f, [&] { calls += 10; });
    h.advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerAfter, GoesWithItsNodesCleanupAndPausesWithIt) {
    auto removed = Node::create();
    auto moved = Node::create();
    auto paused = Node::create();
    auto newParent = Node::create();
    for (Node* n : {removed.get(), moved.get(), paused.get(), newParent.get()}) scene->addChild(n);
    std::vector<std::string> fired;
    TimerHandle gone = removed->after(0.5f, [&] { fired.push_back("removed"); });
    moved->after(0.5f, [&] { fired.push_back("moved"); });
    paused->after(0.5f, [&] { fired.push_back("paused"); });
    removed->removeFromParent();  // with cleanup
    moved->reparentTo(newParent.get(), 0);
    paused->pause();
    EXPECT_FALSE(gone.isPending());
    h.advance(1);
    EXPECT_EQ(fired, std::vector<std::string>{"moved"});
    paused->resume();
    h.advance(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"moved", "paused"}));
}

TEST(SchedulerAfterOutsideAScene, MadeBeforeItsNodeEntersItWaitsForTheScene) {
    Harness h;
    auto scene = Scene::create();
    int calls = 0;
    scene->after(0.5f, [&] { ++calls; });
    h.advance(1);  // not running yet
    EXPECT_EQ(calls, 0);
    h.run(scene);
    h.advance(0.4);
    EXPECT_EQ(calls, 0);
    h.advance(0.2);
    EXPECT_EQ(calls, 1);
}

TEST(SchedulerAfterOutsideAScene, HandleOutlivesItsNodeAndTheDirector) {
    TimerHandle handle;
    {
        Harness h;
        auto scene = Scene::create();
        h.run(scene);
        auto node = Node::create();
        scene->addChild(node);
        handle = node->after(5, [] {});
        node->removeFromParent();
        node = nullptr;
        h.step();
    }
    EXPECT_FALSE(handle.isPending());
    handle.cancel();
}
