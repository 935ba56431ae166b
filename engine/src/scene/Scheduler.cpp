/*
 * Fires timers on each update, and brings functions from other threads and the follow-ups of
 * background work to the thread that calls it. Cancelling only marks a timer as removed; update
 * walks a copy of the list and sweeps out marked ones at its end, so callbacks may schedule and
 * cancel freely. Targets are bare pointers used as keys, so an owner must unschedule its timers
 * before it dies.
 */
#include "eng/scene/Scheduler.h"

#include <algorithm>

#include "eng/actions/Action.h"
#include "eng/scene/Node.h"

namespace eng {

std::shared_ptr<Scheduler::Timer>* Scheduler::find(const void* target, const std::string& key) {
    for (auto& t : m_timers)
        if (!t->removed && !t->anonymous && t->target == target && t->key == key) return &t;
    return nullptr;
}

const std::shared_ptr<Scheduler::Timer>* Scheduler::find(const void* target, const std::string& key) const {
    for (auto& t : m_timers)
        if (!t->removed && !t->anonymous && t->target == target && t->key == key) return &t;
    return nullptr;
}

void Scheduler::schedule(Callback fn, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    // One live timer per target and key: the old one is marked, and find skips it from then on.
    if (auto* existing = find(target, key)) (*existing)->removed = true;
    auto t = std::make_shared<Timer>();
    t->fn = std::move(fn);
    t->target = target;
    t->key = key;
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    // A delay replaces the interval for the first firing only: delay 2 with interval 0.5 falls due
    // at 2, 2.5 and 3.
    t->useDelay = delay > 0;
    t->repeat = repeat;
    t->paused = paused || isTargetPaused(target);
    t->fresh = m_updating;
    m_timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (auto* t = find(target, key)) (*t)->removed = true;
}

size_t Scheduler::unscheduleAllForTarget(void* target) {
    size_t cancelled = 0;
    for (auto& t : m_timers)
        if (t->target == target && !t->removed) {
            t->removed = true;
            ++cancelled;
        }
    // A later object at the same address would otherwise start out paused.
    std::erase(m_pausedTargets, target);
    return cancelled;
}

void Scheduler::unscheduleAll() {
    for (auto& t : m_timers) t->removed = true;
    m_pausedTargets.clear();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(target, key) != nullptr;
}

// --- anonymous one-shots ----------------------------------------------------------------------

TimerHandle Scheduler::after(std::function<void()> fn, void* target, float delay, bool paused) {
    auto t = std::make_shared<Timer>();
    if (fn) t->fn = [call = std::move(fn)](float) { call(); };
    t->target = target;
    t->anonymous = true;
    t->delay = std::max(0.0f, delay);
    t->useDelay = delay > 0;
    t->paused = paused || isTargetPaused(target);
    t->fresh = m_updating;
    // Held weakly, so a handle does not keep a finished timer alive and does nothing once it is
    // gone.
    TimerHandle handle{std::weak_ptr<void>(t)};
    m_timers.push_back(std::move(t));
    return handle;
}

void TimerHandle::cancel() {
    auto t = std::static_pointer_cast<Scheduler::Timer>(m_timer.lock());
    if (!t) return;
    t->removed = true;
    t->fn = nullptr;  // a copy is kept while it runs, so cancelling from inside the call is safe
}

bool TimerHandle::isPending() const {
    auto t = std::static_pointer_cast<Scheduler::Timer>(m_timer.lock());
    return t && !t->removed;
}

void Scheduler::pauseTarget(void* target) {
    // Remembered apart from the timers, so one scheduled while the target is paused starts paused
    // too.
    if (!isTargetPaused(target)) m_pausedTargets.push_back(target);
    for (auto& t : m_timers)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    std::erase(m_pausedTargets, target);
    for (auto& t : m_timers)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

void Scheduler::performFunctionInEngineThread(std::function<void()> fn) {
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back(std::move(fn));
}

void Scheduler::runQueuedFunctions() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(m_queueMutex);
        // Taken under the lock but run outside it, so a function may queue another without
        // deadlock; that one waits for the next run.
        batch.swap(m_queue);
    }
    for (auto& fn : batch)
        if (fn) fn();
}

struct Scheduler::Work {
    std::thread thread;
    std::mutex mutex;
    bool done = false;
    std::function<void()> then;
};

Scheduler::~Scheduler() {
    // Waits for running threads, but their follow-ups are not called.
    for (auto& w : m_work)
        if (w->thread.joinable()) w->thread.join();
}

void Scheduler::runInBackground(std::function<std::function<void()>()> work) {
    auto w = std::make_shared<Work>();
    w->thread = std::thread([w, work = std::move(work)] {
        // The slow part runs without the lock, so runFinishedWork can look at done without being
        // held up.
        std::function<void()> then = work();
        std::lock_guard lock(w->mutex);
        w->then = std::move(then);
        w->done = true;
    });
    m_work.push_back(std::move(w));
}

void Scheduler::runFinishedWork(bool wait) {
    wait = wait || m_waitsForWork;
    // In order: the first still running holds back those after it.
    while (!m_work.empty()) {
        std::shared_ptr<Work> w = m_work.front();
        {
            std::lock_guard lock(w->mutex);
            if (!w->done && !wait) return;
        }
        // The lock is released before joining, because the worker needs it to store its result.
        w->thread.join();
        // Removed before the follow-up runs, so that may start new work or come back in here.
        m_work.erase(m_work.begin());
        if (w->then) w->then();
    }
}

void Scheduler::finishBackgroundWork() {
    runFinishedWork(true);
}

void Scheduler::update(double dt) {
    dt *= m_timeScale;
    m_updating = true;
    std::vector<std::shared_ptr<Timer>> timers = m_timers;
    for (auto& t : timers) {
        if (t->removed || t->paused) continue;
        if (t->fresh) continue;
        t->elapsed += dt;
        double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed + kTimeEpsilon < due) continue;
        double passed = t->elapsed;
        // The surplus is carried over: interval 1 with steps of 0.4 fires at 1.2 and keeps 0.2. A
        // timer fires at most once per update, however long the step, and the callback gets the
        // whole 1.2.
        t->elapsed = std::max(0.0, t->elapsed - due);
        if (due <= 0) t->elapsed = 0;
        t->useDelay = false;
        ++t->fired;
        // repeat counts the firings after the first, so 2 gives three in all.
        bool last = t->repeat != kRepeatForever && t->fired > t->repeat;
        if (last) t->removed = true;
        Callback fn = t->fn;
        if (fn) fn(static_cast<float>(passed));
    }
    m_updating = false;
    for (auto& t : m_timers) t->fresh = false;
    std::erase_if(m_timers, [](const std::shared_ptr<Timer>& t) { return t->removed; });
}

}  // namespace eng
