#include "eng/actions/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
    m_cancelled = false;
}

void Action::stop() {
    m_target = nullptr;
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
        update(1.0f);
        m_done = true;
        return std::max(0.0, m_elapsed - std::max(0.0, m_duration));
    }
    update(static_cast<float>(m_elapsed / m_duration));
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
