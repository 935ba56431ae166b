/*
 * Drives a wave effect on a NodeGrid by handing it the settings and the current progress on each
 * update. On a target of another type only the base action runs.
 */
#include "eng/render/Waves.h"

#include "eng/render/NodeGrid.h"

namespace eng {

Ptr<Waves> Waves::create(float duration, const Size& gridSize, unsigned int waves, float amplitude,
                         bool horizontal, bool vertical) {
    Ptr<Waves> w(new Waves());
    w->setDuration(duration);
    w->m_gridSize = gridSize;
    w->m_waves = waves;
    w->m_amplitude = amplitude;
    w->m_horizontal = horizontal;
    w->m_vertical = vertical;
    return w;
}

void Waves::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Shows the wave state at progress 0 at once, before the first step.
    update(0);
}

void Waves::update(float t) {
    auto* grid = dynamic_cast<NodeGrid*>(m_target);
    if (!grid) return;
    grid->setWaveState({true, m_gridSize, m_waves, m_amplitude, m_horizontal, m_vertical, t});
}

void Waves::stop() {
    // An empty state ends the effect, sent before the base class handles the stop.
    if (auto* grid = dynamic_cast<NodeGrid*>(m_target)) grid->setWaveState({});
    ActionInterval::stop();
}

Ptr<Action> Waves::clone() const {
    return create(static_cast<float>(m_duration), m_gridSize, m_waves, m_amplitude, m_horizontal, m_vertical);
}

}  // namespace eng
