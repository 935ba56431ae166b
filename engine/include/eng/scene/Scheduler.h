#pragma once
// Frame callbacks and timers keyed by (target, key), and a thread-safe queue of functions to run
// on the engine thread. A timer fires on the first frame whose elapsed time reaches its delay or
// interval (within kTimeEpsilon); leftover time is kept for the next interval.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "eng/scene/TimerHandle.h"

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler() = default;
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
};

}  // namespace eng
