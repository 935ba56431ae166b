#pragma once
// The game's random sources, all seedable so a seeded run repeats exactly:
// - Random: one shared Mersenne Twister and uniform helpers drawn from it;
// - arc4random(): a stand-in for the platform call, with a generator of its own;
// - rand() / srand(): a stand-in for the C pair, with a generator of its own and the range
//   0 .. kRandMax (2^31 - 1) whatever the C library says.
// Unseeded, each source starts from a fixed default seed. Thread rules: engine thread only.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    [[nodiscard]] static std::mt19937& engine();
    static void seed(uint32_t seed);
    /// Seeds the shared engine, arc4random and rand from one number (the harness's --seed).
    static void seedAll(uint32_t seed);

    /// Uniform in lo..hi, both included (the bounds may come in either order).
    [[nodiscard]] static int uniformInt(int lo, int hi);
    /// Uniform in [lo, hi) (the bounds may come in either order; lo == hi gives lo).
    [[nodiscard]] static float uniformReal(float lo, float hi);
};

/// Any 32-bit value.
[[nodiscard]] uint32_t arc4random();
void seedArc4random(uint32_t seed);

inline constexpr int kRandMax = 0x7fffffff;
/// 0 .. kRandMax, both included.
[[nodiscard]] int rand();
void srand(uint32_t seed);

}  // namespace eng
