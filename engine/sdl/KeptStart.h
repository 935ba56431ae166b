#pragma once
// Whole frames that begin with the very calls a frame drawn lately began with (a map's still
// backdrop, buildings and figures, before the clouds and cars that move over them) put back that
// frame's pixels up to there instead of making those calls again: one plain copy of the target
// for hundreds of see-through shapes and scaled pictures. The pixels are the same, byte for byte:
// what is put back is what the same calls drew into the same target.
//
// The calls are known before the frame is drawn (the window's fingerprint of the frame); a start
// is kept once the same calls, up to a point at the frame's top level that draws nothing into
// pictures of its own (or inside the first picture drawn into from there, drawn into alone: a
// layer zoomed through a picture of its own), came in three frames running, and only when they
// cover the target one and a half times over or more (else a copy of the target costs about what
// drawing them does). A frame whose calls turn out other than its fingerprint said is drawn again
// whole.
#include <cstddef>
#include <cstdint>

#include "eng/render/FrameFingerprint.h"

namespace eng::sdl {

class SdlRenderer;

class KeptStart {
public:
    /// The least cover (in targets' areas) a start must have to be kept.
    static constexpr double kLeastCover = 1.5;

    /// Draws a whole frame of the running scene into `renderer` (into the window when `toWindow`),
    /// `now` holding the calls it is to make and `before` those of the last frame drawn.
    void drawFrame(SdlRenderer& renderer, bool toWindow, const FrameFingerprint& now,
                   const FrameFingerprint& before);

    /// What the frames drawn so far did: put back a kept start, kept one, or had to be drawn again.
    struct Counts {
        long pasted = 0;
        long kept = 0;
        long redrawn = 0;
    };
    [[nodiscard]] const Counts& counts() const { return m_counts; }
    /// Calls the kept start stands in for (0 when none is kept).
    [[nodiscard]] size_t keptCalls() const { return m_calls; }

private:
    size_t m_calls = 0;
    uint64_t m_key = 0;
    size_t m_lastSame = 0;
    Counts m_counts;
};

}  // namespace eng::sdl
