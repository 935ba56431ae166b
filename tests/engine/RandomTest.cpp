/*
 * Tests that the engine behind Random, arc4random and rand repeat their draws for a given seed and
 * leave one another alone. The sources are shared state that goes on from the last draw, so each
 * test seeds what it compares. One helper seeds a single source and collects fifty values, while
 * another takes eight rounds from all three, so that two equal lists mean no source has moved.
 */
#include "eng/base/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// Each source, seeded twice with the same number, must give the same sequence.
struct SourceCase {
    const char* name;
    std::function<void(uint32_t)> seed;
    // Gives a draw as a whole number from zero up, so that all sources fit one type: uniformInt's
    // lowest value, -5, is shifted to 0, and uniformReal is multiplied by a million and cut.
    std::function<uint64_t()> next;
};

const SourceCase kSources[] = {
    {"engine", eng::Random::seed, [] { return eng::Random::engine()(); }},
    {"uniformInt", eng::Random::seed,
     [] { return static_cast<uint64_t>(eng::Random::uniformInt(-5, 1000) + 5); }},
    {"uniformReal", eng::Random::seed,
     [] { return static_cast<uint64_t>(eng::Random::uniformReal(0.0f, 1.0f) * 1e6f); }},
    {"arc4random", eng::seedArc4random, [] { return eng::arc4random(); }},
    {"rand", eng::srand, [] { return static_cast<uint64_t>(eng::rand()); }},
};

std::vector<uint64_t> draw(const SourceCase& source, uint32_t seed) {
    source.seed(seed);
    std::vector<uint64_t> values;
    for (int i = 0; i < 50; ++i) values.push_back(source.next());
    return values;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    for (const SourceCase& source : kSources) {
        SCOPED_TRACE(source.name);
        std::vector<uint64_t> first = draw(source, 1234);
        EXPECT_EQ(draw(source, 1234), first);
        EXPECT_NE(draw(source, 1235), first);
    }
}

TEST(Random, SourcesAreIndependent) {
    // Drawing from one source must not shift another: a scene's arc4random calls may not change
    // which praise clip the shared engine picks.
    eng::Random::seed(7);
    uint32_t undisturbed = eng::Random::engine()();
    eng::Random::seed(7);
    (void)eng::arc4random();
    (void)eng::rand();
    // The engine's first value after seed 7 must be the same although the other two sources drew
    // in between.
    EXPECT_EQ(eng::Random::engine()(), undisturbed);
}

// What every source gives next, a few draws of each.
std::vector<uint64_t> drawAll() {
    std::vector<uint64_t> values;
    for (int i = 0; i < 8; ++i) {
        values.push_back(eng::Random::engine()());
        values.push_back(eng::arc4random());
        values.push_back(static_cast<uint64_t>(eng::rand()));
    }
    return values;
}

TEST(Random, AReseedForANameDependsOnTheRunsSeedTheNameAndItsCountAlone) {
    eng::Random::seedAll(3);
    eng::Random::reseedAllFor("Kitchen");
    const std::vector<uint64_t> first = drawAll();
    eng::Random::reseedAllFor("Kitchen");
    const std::vector<uint64_t> second = drawAll();
    EXPECT_NE(second, first) << "the second time draws anew";

    // Seeding the run again also starts the counts over, which is why Kitchen can give its first
    // draws once more below.
    eng::Random::seedAll(3);
    (void)drawAll();  // whatever drew before
    eng::Random::reseedAllFor("Garden");
    EXPECT_NE(drawAll(), first) << "another name";
    eng::Random::reseedAllFor("Kitchen");
    EXPECT_EQ(drawAll(), first) << "the count is the name's own";
    eng::Random::reseedAllFor("Kitchen");
    EXPECT_EQ(drawAll(), second);
    // Clears the counts but not the run's seed, which is still 3.
    eng::Random::forgetReseeds();
    eng::Random::reseedAllFor("Kitchen");
    EXPECT_EQ(drawAll(), first) << "counted afresh";

    eng::Random::seedAll(4);
    eng::Random::reseedAllFor("Kitchen");
    EXPECT_NE(drawAll(), first) << "another run's seed";
}

TEST(Random, DrawsAsideGoOnFromWhereTheReseedFoundTheSourcesAndLeaveThemAlone) {
    eng::Random::seedAll(5);
    // Records what the sources give without a reseed, the sequence that draws aside have to
    // continue.
    const std::vector<uint64_t> undisturbed = drawAll();
    eng::Random::reseedAllFor("Next");
    const std::vector<uint64_t> fresh = drawAll();

    eng::Random::seedAll(5);
    eng::Random::reseedAllFor("Next");
    {
        // While this object lives, draws come from the state the sources had just before the
        // reseed.
        eng::Random::AsideScope aside(true);
        EXPECT_EQ(drawAll(), undisturbed) << "the scene being left draws on as before";
    }
    EXPECT_FALSE(eng::Random::isDrawingAside());
    // Taken after the scope has closed, these must equal the draws made with no scope at all.
    EXPECT_EQ(drawAll(), fresh) << "and the new one's draws do not move";
}

TEST(Random, RangesHoldAndReachBothEnds) {
    eng::Random::seedAll(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = eng::Random::uniformInt(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 8);
        seen.insert(v);
        // Bounds in the wrong order are accepted and cover the same range.
        int swapped = eng::Random::uniformInt(8, 3);
        ASSERT_GE(swapped, 3);
        ASSERT_LE(swapped, 8);
        float r = eng::Random::uniformReal(-1.0f, 1.0f);
        // The lower end can be drawn but the upper cannot, unlike uniformInt, which includes both.
        ASSERT_GE(r, -1.0f);
        ASSERT_LT(r, 1.0f);
        int c = eng::rand();
        ASSERT_GE(c, 0);
        ASSERT_LE(c, eng::kRandMax);
    }
    // With 2000 draws for six values each turns up, and the fixed seed makes the outcome the same
    // on every run.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(eng::Random::uniformInt(4, 4), 4);
    EXPECT_EQ(eng::Random::uniformReal(2.5f, 2.5f), 2.5f);
}

}  // namespace
