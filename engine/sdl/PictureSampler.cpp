#include "PictureSampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng::sdl {
namespace {

// Picture points in fixed point: 16 bits of a pixel's fraction. A row's start is computed afresh
// (in floating point), its steps added as whole products, so no error piles up along a row.
constexpr int kFraction = 16;
constexpr int64_t kOne = int64_t{1} << kFraction;
constexpr int64_t kHalf = int64_t{1} << (kFraction - 1);

int64_t floorDiv(int64_t n, int64_t d) {  // d > 0
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

int64_t ceilDiv(int64_t n, int64_t d) {  // d > 0
    return -floorDiv(-n, d);
}

/// Narrows [from, to] to the x where 0 <= start + x * step < limit.
void keepInside(int64_t start, int64_t step, int64_t limit, int64_t& from, int64_t& to) {
    if (step == 0) {
        if (start < 0 || start >= limit) to = from - 1;
        return;
    }
    if (step > 0) {
        from = std::max(from, ceilDiv(-start, step));
        to = std::min(to, floorDiv(limit - 1 - start, step));
    } else {
        from = std::max(from, ceilDiv(start - (limit - 1), -step));
        to = std::min(to, floorDiv(start, -step));
    }
}

/// p + (q - p) * w / 256 for each of the four bytes, rounded down (as SDL mixes when it turns a picture).
inline uint32_t mix(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t k = 256 - w;
    const uint32_t rb = ((p & 0x00FF00FFu) * k + (q & 0x00FF00FFu) * w) >> 8;
    const uint32_t ag = ((p >> 8) & 0x00FF00FFu) * k + ((q >> 8) & 0x00FF00FFu) * w;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

}  // namespace

bool pictureMapOf(const PlaneMap& m, int boxX, int boxY, PictureMap& out) {
    const double det = m.a * m.e - m.b * m.d;
    if (!std::isfinite(det) || det == 0) return false;
    // The inverse: u = ( e (x - c) - b (y - f)) / det, v = (-d (x - c) + a (y - f)) / det.
    const double x0 = boxX + 0.5 - m.c, y0 = boxY + 0.5 - m.f;
    out.ux = m.e / det;
    out.uy = -m.b / det;
    out.vx = -m.d / det;
    out.vy = m.a / det;
    out.u = out.ux * x0 + out.uy * y0;
    out.v = out.vx * x0 + out.vy * y0;
    return std::isfinite(out.u) && std::isfinite(out.v) && std::isfinite(out.ux) && std::isfinite(out.uy) &&
           std::isfinite(out.vx) && std::isfinite(out.vy);
}

void samplePicture(const PixelView& picture, const PictureMap& map, Sampling sampling, int w, int h,
                   uint32_t* out, int outPitch) {
    if (w <= 0 || h <= 0) return;
    const bool empty = !picture.pixels || picture.width <= 0 || picture.height <= 0;
    // Beyond this a fixed-point product could overflow; no picture point so far off lands on it.
    constexpr double kFar = 1e12;
    const auto fixed = [](double v) {
        return static_cast<int64_t>(std::llround(v * static_cast<double>(kOne)));
    };
    const bool sane = std::abs(map.ux) < 1e6 && std::abs(map.vx) < 1e6;
    const int64_t du = sane ? fixed(map.ux) : 0, dv = sane ? fixed(map.vx) : 0;
    const int64_t limitU = static_cast<int64_t>(picture.width) << kFraction;
    const int64_t limitV = static_cast<int64_t>(picture.height) << kFraction;
    const int lastX = picture.width - 1, lastY = picture.height - 1;
    const bool smooth = sampling == Sampling::Smooth;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = out + static_cast<ptrdiff_t>(y) * outPitch;
        const double u = map.u + map.uy * y, v = map.v + map.vy * y;
        int64_t from = 0, to = w - 1;
        if (empty || !sane || !(std::abs(u) < kFar) || !(std::abs(v) < kFar)) {
            to = -1;
        } else if (smooth) {
            // Smoothly, a pixel is drawn where its point lies between the middles of the
            // picture's edge pixels (as SDL turns a picture), so the four it mixes are all there.
            // (A picture one pixel across keeps its whole pixel that way.)
            const auto between = [&](int64_t start, int64_t step, int size) {
                if (size == 1)
                    keepInside(start, step, kOne, from, to);
                else
                    keepInside(start - kHalf, step, (static_cast<int64_t>(size - 1) << kFraction) + 1, from,
                               to);
            };
            between(fixed(u), du, picture.width);
            between(fixed(v), dv, picture.height);
        } else {
            keepInside(fixed(u), du, limitU, from, to);
            keepInside(fixed(v), dv, limitV, from, to);
        }
        if (to < from) {
            std::fill(row, row + w, 0u);
            continue;
        }
        std::fill(row, row + from, 0u);
        std::fill(row + to + 1, row + w, 0u);
        const int64_t u0 = fixed(u), v0 = fixed(v);
        const uint32_t* pixels = picture.pixels;
        const ptrdiff_t pitch = picture.pitch;
        if (!smooth) {
            for (int64_t x = from; x <= to; ++x) {
                const auto i = static_cast<ptrdiff_t>((u0 + x * du) >> kFraction);
                const auto j = static_cast<ptrdiff_t>((v0 + x * dv) >> kFraction);
                row[x] = pixels[j * pitch + i];
            }
            continue;
        }
        for (int64_t x = from; x <= to; ++x) {
            // Between the middles of the pixels about the point; at the picture's edge the edge
            // pixel stands for its missing neighbour.
            const int64_t pu = u0 + x * du - kHalf, pv = v0 + x * dv - kHalf;
            const auto i = static_cast<int>(pu >> kFraction), j = static_cast<int>(pv >> kFraction);
            const auto fu = static_cast<uint32_t>((pu >> (kFraction - 8)) & 0xFF);
            const auto fv = static_cast<uint32_t>((pv >> (kFraction - 8)) & 0xFF);
            const int i0 = std::max(i, 0), i1 = std::min(i + 1, lastX);
            const int j0 = std::max(j, 0), j1 = std::min(j + 1, lastY);
            const uint32_t* r0 = pixels + j0 * pitch;
            const uint32_t* r1 = pixels + j1 * pitch;
            row[x] = mix(mix(r0[i0], r0[i1], fu), mix(r1[i0], r1[i1], fu), fv);
        }
    }
}

}  // namespace eng::sdl
