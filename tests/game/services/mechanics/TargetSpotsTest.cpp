// Target spots on their own: a tip box held to small squares; in the hold form a spot takes effect
// on the n-th move that meets it, counting across holds, and never again after.
#include "services/mechanics/TargetSpots.h"

#include <gtest/gtest.h>

namespace {

eng::Rect tipAt(float x, float y) {
    return {x - 20, y - 20, 40, 40};
}

TEST(TargetSpotsTest, ASpotTakesEffectOnceOnTheFirstMoveThatMeetsIt) {
    TargetSpots spots;
    spots.add(eng::Rect(100, 100, 20, 20));
    spots.add(eng::Rect(300, 100, 20, 20));
    EXPECT_EQ(spots.apply(tipAt(500, 500)), -1);
    EXPECT_EQ(spots.apply(tipAt(110, 110)), 0);
    EXPECT_EQ(spots.apply(tipAt(110, 110)), -1) << "once";
    EXPECT_EQ(spots.apply(tipAt(310, 110)), 1);
    EXPECT_TRUE(spots.allApplied());
}

TEST(TargetSpotsTest, HeldSpotsTakeEffectOnTheirOwnNthMoveAcrossHolds) {
    TargetSpots spots(30);
    spots.add(eng::Rect(100, 100, 20, 20));
    spots.add(eng::Rect(300, 100, 20, 20));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(spots.apply(tipAt(110, 110)), -1);
    // A lift between holds keeps the count; a move beside the square counts nothing.
    EXPECT_EQ(spots.apply(tipAt(200, 300)), -1);
    EXPECT_EQ(spots.moves(0), 20);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(spots.apply(tipAt(310, 110)), -1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(spots.apply(tipAt(110, 110)), -1);
    EXPECT_EQ(spots.moves(0), 29);
    EXPECT_FALSE(spots.isApplied(0)) << "29 moves do not";
    EXPECT_EQ(spots.apply(tipAt(110, 110)), 0) << "the 30th does";
    EXPECT_TRUE(spots.isApplied(0));
    EXPECT_EQ(spots.apply(tipAt(110, 110)), -1);
    EXPECT_EQ(spots.moves(0), 30) << "a spot that took effect counts no more";
    EXPECT_EQ(spots.moves(1), 5);
    EXPECT_EQ(spots.appliedCount(), 1);
}

}  // namespace
