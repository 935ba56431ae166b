#pragma once
// The window scale factors every scene applies to its design-space numbers, and the far-away spot
// where scenes park sprites they are not using. The window size is the size the director reports
// for the design space, so in landscape both factors are 1; in a window taller than wide the two
// divisors swap. Engine thread only.
#include "eng/base/Types.h"

struct ViewScales {
    float sx = 1;    ///< window width / 1024 (/ 768 when the window is taller than wide)
    float sy = 1;    ///< window height / 768 (/ 1024 likewise)
    float mean = 1;  ///< (sx + sy) / 2

    /// The factors for the director's current window size.
    [[nodiscard]] static ViewScales current();
    /// (x * sx, y * sy).
    [[nodiscard]] eng::Vec2 scaled(float x, float y) const { return {x * sx, y * sy}; }
    [[nodiscard]] eng::Vec2 scaled(eng::Vec2 p) const { return scaled(p.x, p.y); }
};

/// The middle of the window: where backgrounds, centre bursts and the end-of-level stars go.
[[nodiscard]] eng::Vec2 windowCentre();

/// A sprite not in use is moved here rather than removed, and moved back when needed.
inline constexpr eng::Vec2 kParkedPosition{100000000, 100000000};
