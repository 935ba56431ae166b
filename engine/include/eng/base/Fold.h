#pragma once
// Summing up a list of values as one number: equal lists give equal numbers, and lists that differ
// almost surely do not. Drawing calls are summed up this way to tell whether a frame, or a mask,
// repeats an earlier one.
#include <cstdint>
#include <cstring>

namespace eng {

/// Folds a word into a running value (a 64-bit multiply-xorshift mix).
inline void fold(uint64_t& h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
}

/// A float's bits as a word to fold.
[[nodiscard]] inline uint64_t bitsOf(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace eng
