// What the renderer's short cuts and the scenes' own savings must not change: the pixels of the
// test card and the town map drawn the short way and the plain way (the second bedroom's scaled
// copies within three steps of 255), and the town map's first background, hidden only while the
// map's own copy covers it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/render/Sprite.h"
#include "eng/render/TextureCache.h"
#include "game/GameTestSupport.h"

namespace {

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

/// How far two frames are apart: the largest difference of a colour channel, and where.
struct Difference {
    int largest = 0;
    size_t pixels = 0;  // pixels that differ at all
    size_t at = 0;
};

Difference compare(const Frame& a, const Frame& b) {
    Difference d;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
        int diff = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
        if (diff == 0) continue;
        if (i % 4 == 0 || d.pixels == 0) ++d.pixels;
        if (diff > d.largest) {
            d.largest = diff;
            d.at = i / 4;
        }
    }
    return d;
}

class SceneDrawingTest : public gptest::GameTest {
protected:
    ~SceneDrawingTest() override {
        eng::getGraphicsBackend()->setDrawingShortcuts(true);
        eng::getGraphicsBackend()->setScaledCopies(true);
    }

    /// The running scene drawn with boxes filled as boxes or not, and with scaled copies or not.
    Frame draw(bool boxes, bool copies) {
        eng::getGraphicsBackend()->setDrawingShortcuts(boxes);
        eng::getGraphicsBackend()->setScaledCopies(copies);
        eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
        r->beginFrame({1024, 768}, {0, 0, 0, 255});
        harness->director()->drawScene(*r);
        r->endFrame();
        Frame f;
        EXPECT_TRUE(r->readPixels(f.rgba, f.width, f.height));
        return f;
    }

    void open(const std::string& scene, double settle) {
        const SceneEntry* entry = findScene(scene);
        ASSERT_NE(entry, nullptr) << scene;
        harness->run(entry->create());
        harness->advance(settle);
    }
};

TEST_F(SceneDrawingTest, BoxesFilledAsBoxesKeepTheTestCardAndTheTownMapPixelForPixel) {
    for (const char* scene : {"TestCard", "Map_Level"}) {
        open(scene, 8);
        Frame fast = draw(true, false), plain = draw(false, false);
        Difference d = compare(fast, plain);
        EXPECT_EQ(d.pixels, 0u) << scene << ": " << d.largest << " off at pixel " << d.at;
    }
}

// Opaque pictures, and the opaque parts of others, drawn with ordinary transparency are copied
// without blending: the scenes with the most of them, the waving grids' and the colouring's among
// them, keep every pixel (scaled copies on, as the game draws).
TEST_F(SceneDrawingTest, OpaquePicturesCopiedWithoutBlendingKeepEveryScenesPixels) {
    for (const char* scene : {"Bedroom_View", "Fish_Minigame", "Chair_Clean", "swimmingpool_view",
                              "Christmas_Card_Color_Draw", "dance_decoration", "MapBeach"}) {
        open(scene, 3);
        draw(true, true);  // the scaled copies are made
        Frame fast = draw(true, true), plain = draw(false, true);
        Difference d = compare(fast, plain);
        EXPECT_EQ(d.pixels, 0u) << scene << ": " << d.largest << " off at pixel " << d.at;
    }
}

TEST_F(SceneDrawingTest, ScaledCopiesStayWithinThreeStepsOfScalingAfresh) {
    // The chair's backdrop, wider than the window, keeps a copy of the part that shows.
    for (const char* scene :
         {"Bedroom_View", "Map_Level", "TestCard", "MapBeach", "Chair_Clean", "Fish_Minigame"}) {
        open(scene, 3);
        // Twice the short way: a picture held at a scale is copied on its second frame.
        draw(true, true);
        Frame fast = draw(true, true);
        const size_t kept = eng::TextureCache::getInstance()->getCopyBytes();
        Frame plain = draw(true, false);
        Difference d = compare(fast, plain);
        EXPECT_LE(d.largest, 3) << scene << " at pixel " << d.at << " (" << d.pixels << " differ)";
        if (std::string(scene) == "Bedroom_View") {
            // Its two backgrounds, squeezed to 0.8 across, are among the copies, and counted.
            EXPECT_GE(kept, size_t{2} * 819 * 768 * 4);
            EXPECT_NE(eng::TextureCache::getInstance()->getCachedTextureInfo().find("scaled copies"),
                      std::string::npos);
        }
        // Turned off, the copies are let go of.
        EXPECT_EQ(eng::TextureCache::getInstance()->getCopyBytes(), 0u) << scene;
    }
}

TEST_F(SceneDrawingTest, TheTownMapHidesItsFirstBackgroundOnlyWhereTheMapCoversIt) {
    isFirstTimeCallMap = false;  // the first showing: the map zooms out from twice its size
    open("Map_Level", 0.1);
    std::vector<eng::Sprite*> backgrounds = harness->findAllByPicture("Map_Background.png");
    ASSERT_EQ(backgrounds.size(), 2u);
    eng::Sprite* first = backgrounds[0]->getParent() == backgrounds[1]->getParent()->getParent()
                             ? backgrounds[0]
                             : backgrounds[1];
    for (double settle : {0.0, 1.0, 3.0}) {  // zoomed in, zooming out, at rest
        harness->advance(settle);
        EXPECT_FALSE(first->isVisible()) << "after " << settle << " s more";
        Frame hidden = draw(true, false);
        first->setVisible(true);
        Frame shown = draw(true, false);
        // The placeholder's lettering is 254/255 opaque, so there the first shows through by a step.
        EXPECT_LE(compare(hidden, shown).largest, 1) << "after " << settle << " s more";
    }
    // Shrunk below the window (as a zoom out past the rest would), the map no longer covers it.
    eng::Node* map = backgrounds[0] == first ? backgrounds[1]->getParent() : backgrounds[0]->getParent();
    map->setScale(0.5f);
    harness->step();
    EXPECT_TRUE(first->isVisible());
}

}  // namespace
