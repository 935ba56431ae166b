/*
 * Walks a list of steps with one index, m_next, which only moves forward, and only on a tap inside
 * the current step's box. start() and hold() switch the answering on and off without touching that
 * index.
 */
#include "services/mechanics/TapSequence.h"

#include "eng/base/Log.h"
#include "eng/scene/Node.h"

void TapSequence::add(eng::Node* node, std::function<void()> step) {
    if (!node) {
        eng::logf("%s:%d: a tap sequence step without a node", __FILE__, __LINE__);
        return;
    }
    // isDone() compares m_next with the list's size, so a step added after the last one ran makes
    // the sequence unfinished again.
    m_steps.push_back({node, std::move(step)});
}

void TapSequence::start() {
    m_started = true;
}

void TapSequence::hold() {
    m_started = false;
}

bool TapSequence::tap(eng::Vec2 p) {
    if (!m_started || isDone()) return false;
    Step& step = m_steps[static_cast<size_t>(m_next)];
    if (!step.node->getBoundingBox().containsPoint(p)) return false;
    ++m_next;  // first, so a step may look at what comes next
    if (step.run) step.run();
    return true;
}
