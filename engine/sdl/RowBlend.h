#pragma once
// Ordinary transparency computed on our side: an upright, unscaled, untinted picture blended over
// 32-bit pixels whose alpha byte is unused, giving the very bytes SDL's software renderer writes
// for such a copy (measured against it channel by channel, alpha byte included), at a fraction of
// its cost: the loops are ones the compiler turns into vector code.
#include <cstdint>

namespace eng::sdl {

/// The layout SDL holds a picture in, which decides the arithmetic of its blend: our ARGB, or
/// the byte order of the pictures the PNG decoder gives (ABGR in a 32-bit word).
enum class HeldLayout { Argb, Abgr };

/// Blends `width` x `height` pixels of `from` (ARGB whatever the layout SDL holds them in,
/// `fromPitch` pixels from one row to the next) over `to` (ARGB with the alpha byte unused,
/// `toPitch` pixels a row), as SDL blends a picture it holds in `held`. Either way a clear pixel
/// leaves the target as it was and an opaque one replaces it whole (alpha byte too).
void blendRows(const uint32_t* from, int fromPitch, uint32_t* to, int toPitch, int width, int height,
               HeldLayout held);

}  // namespace eng::sdl
