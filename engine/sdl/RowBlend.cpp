#include "RowBlend.h"

#include <cstddef>

// On x86-64 the loops are also built for AVX2 (eight pixels at a time, with the 32-bit multiply
// the baseline lacks), picked at load time where the processor has it.
#if defined(__x86_64__) && defined(__linux__) && !defined(__ANDROID__) && \
    (defined(__GNUC__) || defined(__clang__))
#define GP_ROW_BLEND_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GP_ROW_BLEND_CLONES
#endif

namespace eng::sdl {
namespace {

/// Held as ARGB: each of the two products is cut to whole steps apart (so a channel blended with
/// itself can come out a step or two darker), the alpha byte mixed as if the picture's were 255.
inline uint32_t cutProducts(uint32_t picture, uint32_t target, uint32_t alpha) {
    return ((picture * alpha) >> 8) + ((target * (255 - alpha)) >> 8);
}

GP_ROW_BLEND_CLONES void blendArgbRow(const uint32_t* __restrict from, uint32_t* __restrict to, int width) {
    for (int x = 0; x < width; ++x) {
        const uint32_t s = from[x], d = to[x];
        const uint32_t a = s >> 24;
        const uint32_t mixed =
            cutProducts(255, d >> 24, a) << 24 | cutProducts((s >> 16) & 255, (d >> 16) & 255, a) << 16 |
            cutProducts((s >> 8) & 255, (d >> 8) & 255, a) << 8 | cutProducts(s & 255, d & 255, a);
        to[x] = a == 0 ? d : (a == 255 ? s : mixed);
    }
}

/// Held as ABGR: one weighted sum cut once, the target weighted by 256 - alpha; the alpha byte
/// gains the target's share cut on its own.
inline uint32_t weightedSum(uint32_t picture, uint32_t target, uint32_t alpha) {
    return (picture * alpha + target * (256 - alpha)) >> 8;
}

GP_ROW_BLEND_CLONES void blendAbgrRow(const uint32_t* __restrict from, uint32_t* __restrict to, int width) {
    for (int x = 0; x < width; ++x) {
        const uint32_t s = from[x], d = to[x];
        const uint32_t a = s >> 24;
        const uint32_t mixed = (a + (((d >> 24) * (255 - a)) >> 8)) << 24 |
                               weightedSum((s >> 16) & 255, (d >> 16) & 255, a) << 16 |
                               weightedSum((s >> 8) & 255, (d >> 8) & 255, a) << 8 |
                               weightedSum(s & 255, d & 255, a);
        to[x] = a == 0 ? d : (a == 255 ? s : mixed);
    }
}

}  // namespace

void blendRows(const uint32_t* from, int fromPitch, uint32_t* to, int toPitch, int width, int height,
               HeldLayout held) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* source = from + static_cast<ptrdiff_t>(y) * fromPitch;
        uint32_t* target = to + static_cast<ptrdiff_t>(y) * toPitch;
        if (held == HeldLayout::Argb) {
            blendArgbRow(source, target, width);
        } else {
            blendAbgrRow(source, target, width);
        }
    }
}

}  // namespace eng::sdl
