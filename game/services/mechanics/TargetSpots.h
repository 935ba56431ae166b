#pragma once
// Target spots: small fixed squares a tool in hand is held to, each taking effect once: the glue
// spots of a broken fan, a valve the gas cylinder is held to, the place a spare part or a cover
// snaps into. A square is given by its lower-left corner in design units (window-scaled) and its
// size in raw units, as the scenes write them. The scene calls apply() with the tool tip's box on
// every move; what a spot does (a piece moves, a refill starts) is its own. Engine thread only.
#include <vector>

#include "eng/base/Types.h"

/// The square with its lower-left corner at `origin` (design units, window-scaled) and `size` in
/// raw units.
[[nodiscard]] eng::Rect targetSquare(eng::Vec2 origin, eng::Size size);

class TargetSpots {
public:
    TargetSpots() = default;
    /// The hold form: a spot takes effect on the n-th move whose tip meets it (a weld held over
    /// its point); each spot counts its own moves, across holds, until then.
    explicit TargetSpots(int movesToApply) : m_movesToApply(movesToApply < 1 ? 1 : movesToApply) {}

    /// Adds the next spot (index = how many were added before it).
    int add(eng::Vec2 origin, eng::Size extent);
    /// Adds the next spot whose square is this box as it stands (a sprite's box, in the tip's space).
    int add(const eng::Rect& square);
    /// The first spot, in adding order, not yet applied whose square meets the tip: it counts as
    /// applied from now on. -1 when the tip meets none. In the hold form every spot not applied
    /// that the tip meets counts the move, and the first to reach its count is returned.
    int apply(const eng::Rect& tip);
    /// The hold form: the moves spot i has counted so far.
    [[nodiscard]] int moves(int i) const;
    /// Spot i takes effect again at the next meeting (a hose pulled off the valve it was held to).
    void reopen(int i);

    [[nodiscard]] int size() const { return static_cast<int>(m_spots.size()); }
    [[nodiscard]] bool isApplied(int i) const;
    [[nodiscard]] int appliedCount() const { return m_applied; }
    [[nodiscard]] bool allApplied() const { return !m_spots.empty() && m_applied == size(); }
    /// The square of spot i (empty for no such spot).
    [[nodiscard]] eng::Rect square(int i) const;

private:
    struct Spot {
        eng::Rect square;
        bool applied = false;
        int moves = 0;
    };
    std::vector<Spot> m_spots;
    int m_movesToApply = 1;
    int m_applied = 0;
};
