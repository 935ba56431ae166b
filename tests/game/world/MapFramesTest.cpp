// The maps' frames drawn as the window draws them, putting back the still start they share with
// the frames before (the backdrop, buildings and figures under the moving clouds and cars), are
// byte for byte the frames drawn whole: through the town map's opening clouds and its zoom (the
// start put back into the map's own picture), its later showings
// with trees swaying, and the beach map's rocking icons over its backdrop.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameState.h"
#include "engine/KeptStartCheck.h"
#include "world/MapBeach.h"
#include "world/Map_Level.h"

namespace {

using eng::testing::Harness;

TEST(MapFramesTest, MapsDrawnOverTheirKeptStartHoldThePixelsOfDrawingThemWhole) {
    struct Case {
        const char* name;
        std::function<void(Harness&)> open;
        int frames;
        double secondsApart;
        long leastPasted;  // frames that put back the start
    };
    const Case cases[] = {
        {"the town map's first showing, its clouds drifting off",
         [](Harness& h) {
             isFirstTimeCallMap = false;
             h.run(Map_Level::createScene());
         },
         90, 1.0 / 15, 30},
        {"the town map's first zoom out, drawn through a picture of the map, frame by frame",
         [](Harness& h) {
             isFirstTimeCallMap = false;
             h.run(Map_Level::createScene());
         },
         150, 1.0 / 60, 120},
        {"the town map shown again, trees swaying",
         [](Harness& h) {
             isFirstTimeCallMap = true;
             h.run(Map_Level::createScene());
         },
         120, 1.0 / 30, 90},
        {"the beach map", [](Harness& h) { h.run(MapBeach::createScene()); }, 60, 1.0 / 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gptest::KeptStartPlay play;
        play.open = [&](Harness& h) {
            resetGameStateForTests();
            c.open(h);
        };
        play.frames = c.frames;
        play.secondsApart = c.secondsApart;
        const gptest::KeptStartRun plain = gptest::playKeptStarts(play, false);
        const gptest::KeptStartRun kept = gptest::playKeptStarts(play, true);
        ASSERT_EQ(plain.frames.size(), static_cast<size_t>(c.frames));
        EXPECT_EQ(gptest::keptStartDifferences(plain, kept), 0);
        EXPECT_EQ(kept.counts.redrawn, 0);
        EXPECT_GE(kept.counts.pasted, c.leastPasted);
    }
    resetGameStateForTests();
}

}  // namespace
