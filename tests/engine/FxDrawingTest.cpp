// The effect nodes draw: a waving grid moves pixels, and a scene holding a skeleton, particles, a
// tile map and a grid renders to a screenshot without complaint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "eng/actions/Actions.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/media/TMXTiledMap.h"
#include "eng/render/NodeGrid.h"
#include "eng/render/RenderTexture.h"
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
