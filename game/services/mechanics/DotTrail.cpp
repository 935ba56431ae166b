/*
 * Places hidden marker sprites and advances a single counter, `m_reached`, as a tool's tip meets
 * them in order.
 */
#include "services/mechanics/DotTrail.h"

#include "eng/Engine.h"

namespace {

constexpr const char* kDotPicture = "dummy_dot.png";

}  // namespace

void DotTrail::build(eng::Node* parent, std::span<const eng::Vec2> points) {
    if (!parent) {
        eng::logf("%s:%d: a dot trail without parent", __FILE__, __LINE__);
        return;
    }
    for (const eng::Vec2& p : points) {
        auto dot = eng::Sprite::create(kDotPicture);
        dot->setScale(m_numbers.scale);
        dot->setPosition(p);
        dot->setVisible(false);
        parent->addChild(dot, m_numbers.z);
        m_dots.push_back(dot.get());
    }
}

int DotTrail::reach(const eng::Rect& tip) {
    if (isDone() || m_dots.empty()) return 0;
    if (m_handlers.busy && m_handlers.busy()) return 0;
    // The count doubles as the index of the next dot: with 2 reached, index 2 is dot 3. The
    // `isDone` test above keeps it in range.
    eng::Sprite* next = m_dots[static_cast<size_t>(m_reached)];
    if (!next->getBoundingBox().intersectsRect(tip)) return 0;
    // Advanced before the handler, so `reachedCount()` called there already includes this dot.
    const int k = ++m_reached;
    if (m_handlers.reached) m_handlers.reached(k);
    return k;
}

eng::Sprite* DotTrail::dot(int k) const {
    return k >= 1 && k <= size() ? m_dots[static_cast<size_t>(k - 1)] : nullptr;
}
