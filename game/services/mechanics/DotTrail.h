#pragma once
// A trail of dots a tool's tip follows strictly in order, one dot at a time: the seam a needle sews
// stitch by stitch, the circle arcs a brush paints. The dots are invisible "dummy_dot.png" markers
// numbered from 1; the trail's start (dot 0) counts as reached from the beginning. On each move
// only the next dot can be reached, where its box meets the tip's, so a tip that jumps ahead reaches
// nothing until it comes back, and a move reaches at most one dot; while the scene's busy test
// holds (a needle still wobbling from the last stitch) none is reached at all. What a dot is worth
// (a sound, a bar growing, praise) the scene says in its `reached` handler. Engine thread only.
#include <functional>
#include <span>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class DotTrail {
public:
    struct Numbers {
        float scale = 1;  ///< the markers' scale
        int z = 0;
    };
    struct Handlers {
        std::function<bool()> busy{};            ///< while true no dot is reached
        std::function<void(int dot)> reached{};  ///< dot 1, 2, ... was reached
    };

    DotTrail() = default;
    explicit DotTrail(const Numbers& numbers) : m_numbers(numbers) {}
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    /// Makes dots 1, 2, ... at the points (raw units, in parent's space), invisible, in parent.
    void build(eng::Node* parent, std::span<const eng::Vec2> points);
    /// One move of a tip with this box (in the dots' parent's space): the next dot, where the tip
    /// meets it and the scene is not busy, is reached. The dot reached (from 1), or 0.
    int reach(const eng::Rect& tip);

    [[nodiscard]] int size() const { return static_cast<int>(m_dots.size()); }
    /// Dots reached so far; the next one is this plus 1.
    [[nodiscard]] int reachedCount() const { return m_reached; }
    [[nodiscard]] bool isDone() const { return !m_dots.empty() && m_reached == size(); }
    /// Dot k (from 1), or null.
    [[nodiscard]] eng::Sprite* dot(int k) const;

private:
    Numbers m_numbers;
    Handlers m_handlers;
    std::vector<eng::Sprite*> m_dots;
    int m_reached = 0;
};
