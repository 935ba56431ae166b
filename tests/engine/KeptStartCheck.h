#pragma once
// Draws the frames of a scene as the window does (each frame's calls summed up first, then drawn
// with the kept starts) and the plain way, each in a harness of its own from the same start, and
// tells how many frames differ in any byte.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "../../engine/sdl/KeptStart.h"
#include "../../engine/sdl/SdlRenderer.h"
#include "eng/render/FrameFingerprint.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/scene/Director.h"
#include "eng/testing/Harness.h"

namespace gptest {

struct KeptStartRun {
    std::vector<uint64_t> frames;  // a number for each frame's pixels
    eng::sdl::KeptStart::Counts counts;
};

/// `open` builds and runs the scene in the harness it is given; `between(frame)` moves things on
/// before a frame's calls are summed up, `afterSumming(frame)` after (what the window would not
/// foresee).
struct KeptStartPlay {
    std::function<void(eng::testing::Harness&)> open;
    int frames = 60;
    double secondsApart = 1.0 / 60;
    std::function<void(int)> between = [](int) {};
    std::function<void(int)> afterSumming = [](int) {};
};

inline KeptStartRun playKeptStarts(const KeptStartPlay& play, bool keep) {
    eng::testing::Harness h;
    auto* r = dynamic_cast<eng::sdl::SdlRenderer*>(eng::getGraphicsBackend()->offscreenRenderer(1024, 768));
    KeptStartRun run;
    if (!r) return run;
    play.open(h);
    eng::sdl::KeptStart kept;
    eng::FrameFingerprint prints[2];
    const eng::Size design = h.director()->getWinSize();
    for (int f = 0; f < play.frames; ++f) {
        h.advance(play.secondsApart);
        play.between(f);
        eng::FrameFingerprint& now = prints[f % 2];
        now.setTargetMaker(r);
        now.beginFrame(design, {0, 0, 0, 255});
        h.director()->drawScene(now);
        now.endFrame();
        play.afterSumming(f);
        if (keep) {
            kept.drawFrame(*r, false, now, prints[1 - f % 2]);
        } else {
            r->beginFrame(design, {0, 0, 0, 255});
            h.director()->drawScene(*r);
            r->endFrame();
        }
        std::vector<uint8_t> rgba;
        int w = 0, hgt = 0;
        if (!r->readPixels(rgba, w, hgt)) rgba.clear();
        run.frames.push_back(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(rgba.data()), rgba.size())));
    }
    run.counts = kept.counts();
    r->dropKeptFrame();
    return run;
}

/// Frames whose pixels differ between the plain run and the kept one.
inline int keptStartDifferences(const KeptStartRun& plain, const KeptStartRun& kept) {
    int n = 0;
    for (size_t i = 0; i < plain.frames.size(); ++i)
        n += i >= kept.frames.size() || plain.frames[i] != kept.frames[i];
    return n;
}

}  // namespace gptest
