/*
 * Animates the fill of a progress timer as a timed action: one kind runs between two given values,
 * the other takes its start from what the timer shows when it begins.
 */
#include "eng/ui/ActionProgress.h"

#include "eng/base/Log.h"
#include "eng/ui/ProgressTimer.h"

namespace eng {

Ptr<ProgressFromTo> ProgressFromTo::create(float duration, float from, float to) {
    Ptr<ProgressFromTo> a(new ProgressFromTo());
    a->m_duration = duration;
    a->m_from = from;
    a->m_to = to;
    return a;
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 gives 50. At t == 1 the end value is used as it is, so rounding
    // cannot leave the timer just short of it.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(t == 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

Ptr<Action> ProgressFromTo::clone() const {
    return create(static_cast<float>(m_duration), m_from, m_to);
}

Ptr<FiniteTimeAction> ProgressFromTo::reverse() const {
    return create(static_cast<float>(m_duration), m_to, m_from);
}

Ptr<ProgressTo> ProgressTo::create(float duration, float percentage) {
    Ptr<ProgressTo> a(new ProgressTo());
    a->m_duration = duration;
    a->m_to = percentage;
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer && target) log("ProgressTo: the target is not a progress timer; nothing changes");
    // Read at the start, not in create, so a later start goes on from the fill of that moment.
    m_from = timer ? timer->getPercentage() : 0;
}

Ptr<Action> ProgressTo::clone() const {
    return create(static_cast<float>(m_duration), m_to);
}

}  // namespace eng
