#pragma once
// Frame callbacks and timers keyed by (target, key), a thread-safe queue of functions to run on
// the engine thread, and work run off it whose results come back to it. A timer fires on the first frame
// whose elapsed time reaches its delay or interval (within kTimeEpsilon); leftover time is kept for the next
// interval.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "eng/scene/TimerHandle.h"

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler() = default;
    /// Waits for work still running off the engine thread; what it returned is dropped.
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules fn for target under key. interval 0 means every frame; `repeat` extra calls after
    /// the first (kRepeatForever for ever); the first call comes after `delay` when it is positive,
    /// else after `interval`. Scheduling an existing (target, key) replaces it and restarts its time.
    void schedule(Callback fn, void* target, float interval, unsigned int repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    /// Returns how many schedules it cancelled.
    size_t unscheduleAllForTarget(void* target);
    void unscheduleAll();
    [[nodiscard]] bool isScheduled(const std::string& key, const void* target) const;
    // --- anonymous one-shots ------------------------------------------------------------------
    /// Calls fn once for target after `delay` seconds (0: next frame). Unlike a keyed schedule it
    /// never replaces another call: two in one frame make two calls. It pauses, resumes and is
    /// cancelled with its target like every schedule (unscheduleAllForTarget), but unschedule by
    /// key never reaches it.
    TimerHandle after(std::function<void()> fn, void* target, float delay, bool paused);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    /// Runs fn on the engine thread at the end of the next frame. Callable from any thread.
    void performFunctionInEngineThread(std::function<void()> fn);
    /// Runs what other threads queued (the director does this each frame).
    void runQueuedFunctions();

    // --- work off the engine thread -----------------------------------------------------------
    /// Runs `work` on a thread of its own (it must touch nothing the engine thread uses); what it
    /// returns then runs on the engine thread, in the order the work was asked for. While the
    /// scheduler waits for such work (the default: headless runs and tests), the end of each
    /// frame waits for all work asked for so far, so a run never depends on the threads' timing;
    /// otherwise (the window) it runs at the end of the frame in which its work is done.
    void runInBackground(std::function<std::function<void()>()> work);
    void setWaitsForBackgroundWork(bool waits) { m_waitsForWork = waits; }
    [[nodiscard]] bool waitsForBackgroundWork() const { return m_waitsForWork; }
    /// Waits for all work asked for so far and runs what it returned (engine thread only).
    void finishBackgroundWork();
    /// Runs what finished work returned, in order; waits for all of it first when asked to or
    /// while the scheduler waits for such work (the director does this at the end of each frame).
    void runFinishedWork(bool wait);

    /// Opens a frame's update: timers added from here on (by an action's callback as well as by a
    /// timer's) start counting from the next frame, so none fires a frame early. The director
    /// calls it before it steps the actions.
    void beginFrame() { m_updating = true; }
    /// Fires due timers and closes the frame's update. Timers added since beginFrame() (or during
    /// this call) start counting next frame.
    void update(double dt);

    /// Speeds up or slows down all timers (1 = real time).
    void setTimeScale(float s) { m_timeScale = s; }
    [[nodiscard]] float getTimeScale() const { return m_timeScale; }

private:
    friend class TimerHandle;
    struct Timer {
        Callback fn;
        void* target = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        unsigned int repeat = 0;
        unsigned int fired = 0;
        double elapsed = 0;
        bool useDelay = false;
        bool paused = false;
        bool removed = false;
        bool fresh = true;       // added during this update; counts from the next frame
        bool anonymous = false;  // made by after(): has no key to be found or replaced by
    };
    std::shared_ptr<Timer>* find(const void* target, const std::string& key);
    [[nodiscard]] const std::shared_ptr<Timer>* find(const void* target, const std::string& key) const;

    std::vector<std::shared_ptr<Timer>> m_timers;
    std::vector<const void*> m_pausedTargets;
    bool m_updating = false;
    float m_timeScale = 1;

    std::mutex m_queueMutex;
    std::deque<std::function<void()>> m_queue;

    struct Work;
    std::vector<std::shared_ptr<Work>> m_work;  // in the order asked for
    bool m_waitsForWork = true;
};

}  // namespace eng
