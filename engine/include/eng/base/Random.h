#pragma once
// The game's random sources, all seedable so a seeded run repeats exactly:
// - Random: one shared Mersenne Twister and uniform helpers drawn from it;
// - arc4random(): a stand-in for the platform call, with a generator of its own;
// - rand() / srand(): a stand-in for the C pair, with a generator of its own and the range
//   0 .. kRandMax (2^31 - 1) whatever the C library says.
// Unseeded, each source starts from a fixed default seed. Thread rules: engine thread only.
//
// Each source has a second generator beside it for draws made "aside": while a scene that is being
// left (or covered) still runs beside the one just asked for, its draws go there, so that they
// cannot shift what the new scene draws (the director and the nodes' steps see to it).
#include <cstdint>
#include <random>
#include <string_view>

namespace eng {

class Random {
public:
    [[nodiscard]] static std::mt19937& engine();
    static void seed(uint32_t seed);
    /// Seeds the shared engine, arc4random and rand from one number (the harness's --seed): the
    /// run's seed. The counts of reseedAllFor start afresh.
    static void seedAll(uint32_t seed);
    /// Seeds the three sources afresh from the run's seed, `name` and how many times `name` was
    /// asked for before (0 the first time), so what is drawn next depends on those alone and not
    /// on whatever drew before it.
    static void reseedAllFor(std::string_view name);
    /// Starts the counts of reseedAllFor afresh, keeping the run's seed.
    static void forgetReseeds();

    /// While set, every source draws from its second generator. reseedAllFor hands the second
    /// generators the sequences the first had reached, so a scene being left draws on as it would
    /// have.
    static void setDrawingAside(bool aside);
    [[nodiscard]] static bool isDrawingAside();
    /// Draws aside (or not) for its lifetime, then as before.
    class AsideScope {
    public:
        explicit AsideScope(bool aside) : m_before(isDrawingAside()) { setDrawingAside(aside); }
        ~AsideScope() { setDrawingAside(m_before); }
        AsideScope(const AsideScope&) = delete;
        AsideScope& operator=(const AsideScope&) = delete;

    private:
        bool m_before;
    };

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
