#pragma once
// What Node::after() hands back: a way to cancel that one-shot before it fires. Copies refer to
// the same call. Cancelling is a no-op once the call has fired, was cancelled, or went with its
// node's cleanup; a handle may outlive its node and even the director safely. A default-made
// handle refers to nothing.
#include <memory>

namespace eng {

class TimerHandle {
public:
    TimerHandle() = default;
    /// The call will not happen (and what it captured is released now).
    void cancel();
    /// True until the call fires or is cancelled, either way.
    [[nodiscard]] bool isPending() const;

private:
    friend class Scheduler;
    explicit TimerHandle(std::weak_ptr<void> timer) : m_timer(std::move(timer)) {}
    std::weak_ptr<void> m_timer;
};

}  // namespace eng
