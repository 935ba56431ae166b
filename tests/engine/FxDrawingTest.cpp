// The effect nodes draw: a waving grid moves pixels, within a pixel of the exact wave, and a scene
// holding a skeleton, particles, a tile map and a grid renders to a screenshot without complaint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "eng/actions/Actions.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/media/TMXTiledMap.h"
#include "eng/render/FrameFingerprint.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/NodeGrid.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Renderer.h"
#include "eng/render/Screenshot.h"
#include "eng/render/Sprite.h"
#include "eng/render/Waves.h"
#include "eng/scene/Scene.h"
#include "eng/testing/Harness.h"
#include "engine/TestSupport.h"

using namespace eng;
using eng::testing::Harness;

namespace {

int alphaAt(RenderTexture& rt, int x, int y) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!rt.readPixels(rgba, w, h)) return -1;
    return rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3];
}

TEST(FxDrawing, WavingGridMovesThePicture) {
    Harness harness;
    auto scene = Scene::create();
    harness.run(scene);
    auto grid = NodeGrid::create();
    auto band = Sprite::createWithSize("band", Size(1024, 100));
    band->setAnchorPoint({0, 0});
    band->setPosition(0, 300);
    grid->addChild(band);
    scene->addChild(grid);
    auto rt = RenderTexture::create(1024, 768);
    auto paint = [&] {
        rt->clear(0, 0, 0, 0);
        rt->begin();
        rt->drawNode(grid);
        rt->end();
    };
    paint();
    EXPECT_EQ(alphaAt(*rt, 2, 410), 0);
    grid->runAction(Waves::create(1.0f, Size(32, 32), 1, 20, true, false));
    harness.advance(0.25);  // a quarter wave: the left edge moves by the whole amplitude
    paint();
    // Painted into a render texture the picture is stored upside down, so the band moves down here.
    bool movedUp = alphaAt(*rt, 2, 410) == 255 && alphaAt(*rt, 2, 305) == 0;
    bool movedDown = alphaAt(*rt, 2, 290) == 255 && alphaAt(*rt, 2, 395) == 0;
    EXPECT_TRUE(movedUp || movedDown);
    EXPECT_EQ(alphaAt(*rt, 2, 350), 255);
}

/// The running scene drawn into a 1024 x 768 frame, RGBA, top row first.
std::vector<uint8_t> frame(Harness& harness) {
    Renderer* r = getGraphicsBackend()->offscreenRenderer(1024, 768);
    r->beginFrame({1024, 768}, {0, 0, 0, 255});
    harness.director()->drawScene(*r);
    r->endFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(r->readPixels(rgba, w, h));
    return rgba;
}

// The strips and bands of a grid are drawn as copies; against the exact sheared quads through the
// grid's corners, a pixel that differs is the other picture's pixel one pixel away: nothing moves
// by a pixel or more. Two tiles far apart in one grid both wave; nothing else is drawn.
TEST(FxDrawing, AWavingGridsCopiesStayWithinAPixelOfTheExactWave) {
    struct Wave {
        const char* what;
        bool horizontal, vertical;
        Size grid;
        float amplitude;
    };
    for (const Wave& wave : {Wave{"up and down along x", true, false, {50, 50}, 4},
                             Wave{"left and right along y", false, true, {40, 30}, 6},
                             Wave{"both ways", true, true, {10, 10}, 4}}) {
        SCOPED_TRACE(wave.what);
        Harness harness;
        auto scene = Scene::create();
        harness.run(scene);
        auto grid = NodeGrid::create();
        for (int k = 0; k < 12; ++k) {  // a row of striped tiles at the left, one tile at the right
            auto tile = Sprite::createWithSize("tile", Size(k < 11 ? 9 : 120, 200 - 10 * k));
            tile->setAnchorPoint({0, 0});
            tile->setPosition(k < 11 ? 40 + 12 * k : 860, 200 + 13 * k);
            tile->setColor({static_cast<uint8_t>(40 * k % 256), 200, static_cast<uint8_t>(255 - 20 * k)});
            grid->addChild(tile);
        }
        scene->addChild(grid);
        const std::vector<uint8_t> still = frame(harness);
        grid->runAction(RepeatForever::create(
            Waves::create(3, wave.grid, 2, wave.amplitude, wave.horizontal, wave.vertical)));
        size_t moved = 0, beyond = 0;
        for (int moment = 0; moment < 6; ++moment) {
            harness.advance(0.37);
            NodeGrid::setExactWaves(true);
            const std::vector<uint8_t> exact = frame(harness);
            NodeGrid::setExactWaves(false);
            const std::vector<uint8_t> copies = frame(harness);
            auto apart = [&](const std::vector<uint8_t>& a, int x, int y, const std::vector<uint8_t>& b,
                             int u, int v) {
                const size_t i = (static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)) * 4;
                const size_t j = (static_cast<size_t>(v) * 1024 + static_cast<size_t>(u)) * 4;
                int step = 0;
                for (int c = 0; c < 3; ++c) step = std::max(step, std::abs(int(a[i + c]) - int(b[j + c])));
                return step;
            };
            for (int y = 1; y < 767; ++y)
                for (int x = 1; x < 1023; ++x) {
                    if (apart(copies, x, y, still, x, y) > 0) ++moved;
                    if (apart(copies, x, y, exact, x, y) <= 2) continue;
                    int nearest = 255;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            nearest = std::min({nearest, apart(copies, x, y, exact, x + dx, y + dy),
                                                apart(exact, x, y, copies, x + dx, y + dy)});
                    if (nearest > 2) ++beyond;
                }
            // Nothing is drawn beyond the tiles' reach.
            for (auto [x, y] :
                 {std::pair{20, 400}, {400, 400}, {840, 400}, {1000, 400}, {100, 100}, {900, 650}})
                EXPECT_EQ(apart(copies, x, y, still, x, y), 0) << x << " " << y;
        }
        EXPECT_GT(moved, 1000u) << "the wave moves the picture";
        EXPECT_EQ(beyond, 0u);
    }
}

// A grid draws its subtree into its picture once while the subtree's calls stay the same (and
// the renderer's kept copies of what it holds are made): frame by frame, before and after any
// change, the frames are byte for byte those of grids that draw their picture every frame, also
// while a renderer that only sums the frame up (the window's, before it draws) visits in between.
TEST(FxDrawing, AWavingGridsKeptPictureFollowsEveryChangeOfItsSubtree) {
    struct Change {
        const char* what;
        void (*apply)(Sprite& tile, RenderTexture& painted, Node& grid);
    };
    const Change changes[] = {
        {"nothing", [](Sprite&, RenderTexture&, Node&) {}},
        {"moved by a pixel",
         [](Sprite& t, RenderTexture&, Node&) { t.setPosition(t.getPosition() + Vec2(1, 0)); }},
        {"recoloured",
         [](Sprite& t, RenderTexture&, Node&) {
             t.setColor({90, 200, 30});
         }},
        {"faded", [](Sprite& t, RenderTexture&, Node&) { t.setOpacity(128); }},
        {"hidden", [](Sprite& t, RenderTexture&, Node&) { t.setVisible(false); }},
        {"another part shown",
         [](Sprite& t, RenderTexture&, Node&) { t.setTextureRect(Rect(0, 0, 60, 50)); }},
        {"a picture painted anew", [](Sprite&, RenderTexture& p, Node&) { p.clear(0.2f, 0.9f, 0.4f, 1); }},
        {"the grid itself faded",
         [](Sprite&, RenderTexture&, Node& g) {
             g.setCascadeOpacityEnabled(true);
             g.setOpacity(100);
         }},
    };
    struct Wave {
        const char* what;
        bool horizontal, vertical;
    };
    for (const Wave& wave : {Wave{"strips", true, false}, Wave{"bands", true, true}}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(wave.what) + ", " + change.what);
            // Six frames of a grid holding a scaled tile and a painted picture, changed after the
            // third; the wave moves on every frame.
            auto frames = [&](bool kept) {
                NodeGrid::setKeptPictures(kept);
                Harness harness;
                auto scene = Scene::create();
                harness.run(scene);
                auto grid = NodeGrid::create();
                auto tile = Sprite::createWithSize("tile", Size(120, 90));
                tile->setAnchorPoint({0, 0});
                tile->setPosition(300, 240);
                tile->setScale(0.95f, 1);  // drawn from a kept scaled copy once that is made
                grid->addChild(tile);
                auto painted = RenderTexture::create(80, 60);
                painted->clear(0.8f, 0.1f, 0.5f, 1);
                painted->setPosition(520, 300);
                grid->addChild(painted);
                scene->addChild(grid);
                Renderer* real = getGraphicsBackend()->offscreenRenderer(1024, 768);
                std::vector<std::vector<uint8_t>> drawn;
                for (int k = 0; k < 6; ++k) {
                    if (k == 3) change.apply(*tile, *painted, *grid);
                    grid->setWaveState({.active = true,
                                        .gridSize = Size(10, 10),
                                        .waves = 2,
                                        .amplitude = 4,
                                        .horizontal = wave.horizontal,
                                        .vertical = wave.vertical,
                                        .progress = 0.1f * static_cast<float>(k)});
                    FrameFingerprint print;
                    print.setTargetMaker(real);
                    print.beginFrame({1024, 768}, {0, 0, 0, 255});
                    harness.director()->drawScene(print);
                    drawn.push_back(frame(harness));
                }
                NodeGrid::setKeptPictures(true);
                return drawn;
            };
            const auto kept = frames(true), redrawn = frames(false);
            for (size_t k = 0; k < kept.size(); ++k) EXPECT_TRUE(kept[k] == redrawn[k]) << "frame " << k;
        }
    }
}

TEST(FxDrawing, SceneWithEveryEffectRenders) {
    gptest::TempDir dir;
    std::ofstream(dir.file("hero.json"))
        << R"({"slots": [{"name": "hat", "bone": "root"}], "bones": [{"name": "root"}], "animations": [{"name": "Idle", "duration": 1}]})";
    std::ofstream(dir.file("hero.atlas")) << "page hero.png\n";
    std::ofstream(dir.file("map.tmx"))
        << R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8"><layer name="a" width="2" height="1"><data encoding="csv">0,0</data></layer></map>)";
    std::ofstream(dir.file("puff.plist"))
        << R"(<plist><dict><key>maxParticles</key><integer>20</integer><key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>10</real><key>startColorAlpha</key><real>1</real><key>startColorRed</key><real>1</real></dict></plist>)";
    Harness::Options options;
    options.resourceRoot = dir.path();
    Harness harness(options);
    auto scene = Scene::create();
    harness.run(scene);
    auto hero = SkeletonAnimation::createWithFile("hero.json", "hero.atlas");
    hero->setPosition(200, 200);
    hero->setAnimation(0, "Idle", true);
    scene->addChild(hero);
    auto puff = ParticleSystem::create("puff.plist");
    puff->setPosition(500, 400);
    scene->addChild(puff);
    scene->addChild(TMXTiledMap::create("map.tmx"));
    auto grid = NodeGrid::create();
    grid->addChild(Sprite::createWithSize("water", Size(200, 100)));
    grid->runAction(RepeatForever::create(Waves::create(15, Size(50, 50), 5, 4, true, false)));
    scene->addChild(grid);
    harness.advance(0.5);
    ASSERT_TRUE(saveScreenshot(dir.file("shot.png")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("shot.png")));
    EXPECT_TRUE(harness.logLines().empty());
}

}  // namespace
