/*
 * Keeps a list of squares and tests the tool tip's box against those not yet applied, on each
 * apply(). m_applied follows the applied flags, so apply() and reopen() change both together.
 */
#include "services/mechanics/TargetSpots.h"

#include "services/ViewScales.h"

eng::Rect targetSquare(eng::Vec2 origin, eng::Size size) {
    const eng::Vec2 corner = ViewScales::current().scaled(origin);
    return {corner.x, corner.y, size.width, size.height};
}

int TargetSpots::add(eng::Vec2 origin, eng::Size extent) {
    m_spots.push_back({targetSquare(origin, extent)});
    return size() - 1;
}

int TargetSpots::add(const eng::Rect& square) {
    m_spots.push_back({square});
    return size() - 1;
}

int TargetSpots::apply(const eng::Rect& tip) {
    int first = -1;
    for (int i = 0; i < size(); ++i) {
        Spot& spot = m_spots[static_cast<size_t>(i)];
        if (spot.applied || !spot.square.intersectsRect(tip)) continue;
        // With m_movesToApply 3, the first two meetings only count and the third applies the spot.
        if (++spot.moves < m_movesToApply) continue;
        spot.applied = true;
        ++m_applied;
        // Without a hold, one call applies one spot at most. In the hold form the loop runs on so
        // that later spots count this move too; several may become applied, though only the first
        // is returned.
        if (m_movesToApply == 1) return i;
        if (first < 0) first = i;
    }
    return first;
}

int TargetSpots::moves(int i) const {
    return i >= 0 && i < size() ? m_spots[static_cast<size_t>(i)].moves : 0;
}

void TargetSpots::reopen(int i) {
    if (i < 0 || i >= size() || !m_spots[static_cast<size_t>(i)].applied) return;
    // The move count stays, so in the hold form a reopened spot applies at its very next meeting.
    m_spots[static_cast<size_t>(i)].applied = false;
    --m_applied;
}

bool TargetSpots::isApplied(int i) const {
    return i >= 0 && i < size() && m_spots[static_cast<size_t>(i)].applied;
}

eng::Rect TargetSpots::square(int i) const {
    return i >= 0 && i < size() ? m_spots[static_cast<size_t>(i)].square : eng::Rect{};
}
