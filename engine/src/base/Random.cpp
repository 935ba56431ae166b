#include "eng/base/Random.h"

#include <utility>

namespace eng {
namespace {

std::mt19937& arc4Engine() {
    static std::mt19937 engine;
    return engine;
}

std::mt19937& randEngine() {
    static std::mt19937 engine;
    return engine;
}

}  // namespace

std::mt19937& Random::engine() {
    static std::mt19937 engine;
    return engine;
}

void Random::seed(uint32_t seed) {
    engine().seed(seed);
}

void Random::seedAll(uint32_t seed) {
    // Different seeds per source, so the three never run in lock step.
    Random::seed(seed);
    seedArc4random(seed ^ 0x9e3779b9u);
    srand(seed ^ 0x7f4a7c15u);
}

int Random::uniformInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}

float Random::uniformReal(float lo, float hi) {
    if (lo > hi) std::swap(lo, hi);
    if (lo == hi) return lo;
    float r = std::uniform_real_distribution<float>(lo, hi)(engine());
    return r < hi ? r : lo;  // the float distribution can round up onto hi
}

uint32_t arc4random() {
    return static_cast<uint32_t>(arc4Engine()());
}

void seedArc4random(uint32_t seed) {
    arc4Engine().seed(seed);
}

int rand() {
    return static_cast<int>(randEngine()() >> 1);
}

void srand(uint32_t seed) {
    randEngine().seed(seed);
}

}  // namespace eng
