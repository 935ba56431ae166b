#include "eng/actions/Action.h"

#include <algorithm>

namespace eng {
namespace {
// The largest float below 1.
constexpr float kLastBeforeOne = 1.0f - 0x1p-24f;
}  // namespace

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
    ++m_runStamp;
}

void Action::stop() {
    m_target = nullptr;
    ++m_runStamp;
}

bool Action::startChild(Action& child, bool& running) {
    const uint32_t stamp = m_runStamp;
    running = true;
    child.startWithTarget(m_target);
    return stamp == m_runStamp;
}

bool Action::stepChild(Action& child, bool& running, double& dt) {
    const uint32_t stamp = m_runStamp;
    Ptr<Action> keep(&child);  // a callback in the child may drop the last other reference
    dt = child.step(dt);
    if (stamp != m_runStamp) return false;
    if (!child.isDone()) return true;
    stopChild(child, running);
    return stamp == m_runStamp;
}

void Action::stopChild(Action& child, bool& running) {
    if (!running) return;
    running = false;  // first, so a stop that comes back here cannot stop the child twice
    child.stop();
}

Ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    Ptr<Action> c = clone();
    return Ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(c.get()));
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

double ActionInterval::step(double dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    if (m_duration <= 0 || m_elapsed + kTimeEpsilon >= m_duration) {
        // Done before the final update, so a callback in it that restarts this action keeps
        // the new run.
        m_done = true;
        update(1.0f);
        return std::max(0.0, m_elapsed - std::max(0.0, m_duration));
    }
    // Short of the end: never let rounding to float turn an inner step into the final one.
    update(std::min(static_cast<float>(m_elapsed / m_duration), kLastBeforeOne));
    return 0;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

double ActionInstant::step(double dt) {
    if (!m_done) {
        m_done = true;
        update(1.0f);
    }
    return dt;
}

}  // namespace eng
