#include "eng/base/Random.h"

#include <map>
#include <string>
#include <utility>

namespace eng {
namespace {

// The three sources, each with its generator for draws aside.
struct Sources {
    std::mt19937 shared, arc4, rand;
};

Sources& mainSources() {
    static Sources sources;
    return sources;
}

Sources& asideSources() {
    static Sources sources;
    return sources;
}

bool& drawingAside() {
    static bool aside = false;
    return aside;
}

Sources& drawn() {
    return drawingAside() ? asideSources() : mainSources();
}

std::mt19937& arc4Engine() {
    return drawn().arc4;
}

std::mt19937& randEngine() {
    return drawn().rand;
}

uint32_t& runSeed() {
    static uint32_t seed = std::mt19937::default_seed;
    return seed;
}

std::map<std::string, uint32_t, std::less<>>& reseedCounts() {
    static std::map<std::string, uint32_t, std::less<>> counts;
    return counts;
}

// FNV-1a: fixed by its definition, so a name gives the same number on every platform.
uint32_t hashName(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

void seedFromWords(std::mt19937& engine, uint32_t source, uint32_t seed, uint32_t name, uint32_t count) {
    std::seed_seq words{source, seed, name, count};
    engine.seed(words);
}

}  // namespace

std::mt19937& Random::engine() {
    return drawn().shared;
}

void Random::seed(uint32_t seed) {
    engine().seed(seed);
}

void Random::seedAll(uint32_t seed) {
    // Different seeds per source, so the three never run in lock step.
    Sources& s = mainSources();
    s.shared.seed(seed);
    s.arc4.seed(seed ^ 0x9e3779b9u);
    s.rand.seed(seed ^ 0x7f4a7c15u);
    asideSources() = s;
    runSeed() = seed;
    forgetReseeds();
}

void Random::reseedAllFor(std::string_view name) {
    auto it = reseedCounts().find(name);
    if (it == reseedCounts().end()) it = reseedCounts().emplace(std::string(name), 0u).first;
    const uint32_t count = it->second++;
    const uint32_t h = hashName(name);
    Sources& s = mainSources();
    asideSources() = s;
    // A word of its own per source, so the three never run in lock step.
    seedFromWords(s.shared, 0, runSeed(), h, count);
    seedFromWords(s.arc4, 1, runSeed(), h, count);
    seedFromWords(s.rand, 2, runSeed(), h, count);
}

void Random::forgetReseeds() {
    reseedCounts().clear();
}

void Random::setDrawingAside(bool aside) {
    drawingAside() = aside;
}

bool Random::isDrawingAside() {
    return drawingAside();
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
