// Pictures and text from the generated placeholder assets: sizes drive bounding boxes, missing
// or damaged files give a logged stand-in, labels measure their text, and the asset-table check.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "TestSupport.h"
#include "eng/Engine.h"
#include "eng/testing/Harness.h"

using eng::Size;
using eng::Sprite;
using eng::testing::Harness;

namespace {

struct PictureCase {
    const char* file;
    Size size;
};

TEST(PictureTest, SizesComeFromTheGeneratedFiles) {
    Harness h;
    const PictureCase cases[] = {
        {"engine_test/red_100x50.png", {100, 50}},
        {"engine_test/blue_30x60.jpg", {30, 60}},  // PNG data under a .jpg name
        {"engine_test/backdrop_1024x768.png", {1024, 768}},
    };
    for (const auto& c : cases) {
        auto s = Sprite::create(c.file);
        EXPECT_EQ(s->getContentSize(), c.size) << c.file;
        s->setPosition(200, 100);
        s->setScale(2);
        eng::Rect box = s->getBoundingBox();
        EXPECT_FLOAT_EQ(box.size.width, c.size.width * 2) << c.file;
        EXPECT_FLOAT_EQ(box.getMinY(), 100 - c.size.height) << c.file;
    }
    EXPECT_TRUE(h.logLines().empty());
}

TEST(PictureTest, MissingPictureLogsOneLineAndGivesTheStandIn) {
    Harness h;
    auto a = Sprite::create("no/such picture.png");
    auto b = Sprite::create("no/such picture.png");
    EXPECT_EQ(a->getContentSize(), Size(64, 64));
    EXPECT_EQ(b->getContentSize(), Size(64, 64));
    ASSERT_EQ(h.logLines().size(), 1u);
    EXPECT_NE(h.logLines()[0].find("\"no/such picture.png\""), std::string::npos);
    EXPECT_NE(h.logLines()[0].find("Sprite"), std::string::npos);
    EXPECT_NE(h.logLines()[0].find("64x64"), std::string::npos);
    // Exact names: case matters.
    Sprite::create("engine_test/RED_100x50.png");
    EXPECT_EQ(h.logLines().size(), 2u);
}

TEST(PictureTest, DamagedPictureGivesTheStandIn) {
    gptest::TempDir root;
    std::ofstream(root.file("broken.png")) << "not a picture";
    Harness::Options o;
    o.resourceRoot = root.path();
    Harness h(o);
    auto s = Sprite::create("broken.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
    ASSERT_EQ(h.logLines().size(), 1u);
    EXPECT_NE(h.logLines()[0].find("damaged"), std::string::npos);
}

TEST(PictureTest, SwapAndFrameAnimationResizeTheSprite) {
    Harness h;
    auto scene = eng::Scene::create();
    auto s = Sprite::create("engine_test/red_100x50.png");
    scene->addChild(s);
    h.run(scene);
    s->setTexture("engine_test/green_40x40.png");
    EXPECT_EQ(s->getContentSize(), Size(40, 40));

    auto anim = eng::Animation::create(
        {"engine_test/frame_a.png", "engine_test/frame_b.png", "engine_test/frame_c.png"}, 0.5f);
    anim->setRestoreOriginalFrame(true);
    s->runAction(eng::Animate::create(anim));
    h.step();
    EXPECT_EQ(s->getFileName(), "engine_test/frame_a.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    h.advance(0.5);
    EXPECT_EQ(s->getContentSize(), Size(30, 15));
    h.advance(0.5);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    h.advance(0.5);
    EXPECT_EQ(s->getFileName(), "engine_test/green_40x40.png");  // restored at the end
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST(PictureTest, TextureCacheDropsOnlyUnusedPictures) {
    Harness h;
    auto* cache = eng::TextureCache::getInstance();
    auto kept = Sprite::create("engine_test/red_100x50.png");
    Sprite::create("engine_test/green_40x40.png");
    EXPECT_EQ(cache->getTextureCount(), 2u);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_NE(cache->getTextureForKey("engine_test/red_100x50.png"), nullptr);
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(kept->getContentSize(), Size(100, 50));  // a held picture stays alive
}

TEST(LabelTest, MeasuresItsText) {
    Harness h;
    auto shortText = eng::Label::createWithTTF("Hi", "CarterOne.ttf", 30);
    auto longText = eng::Label::createWithTTF("Hello there, friend", "CarterOne.ttf", 30);
    EXPECT_GT(shortText->getContentSize().width, 0);
    EXPECT_GT(longText->getContentSize().width, shortText->getContentSize().width);
    EXPECT_GT(shortText->getContentSize().height, 20);

    auto bigger = eng::Label::createWithSystemFont("Hi", "Arial", 60);
    EXPECT_GT(bigger->getContentSize().height, shortText->getContentSize().height);

    float oneLine = longText->getContentSize().height;
    longText->setWidth(120);
    EXPECT_FLOAT_EQ(longText->getContentSize().width, 120);
    EXPECT_GT(longText->getContentSize().height, oneLine * 1.5f);

    longText->setString("Hi");
    longText->setDimensions(0, 0);
    EXPECT_EQ(longText->getContentSize(), shortText->getContentSize());
    EXPECT_TRUE(h.logLines().empty());
}

TEST(LabelTest, MissingFontLogsAndFallsBack) {
    Harness h;
    auto l = eng::Label::createWithTTF("Score", "NoSuchFont.ttf", 24);
    EXPECT_GT(l->getContentSize().width, 0);
    EXPECT_EQ(h.countLogged("NoSuchFont.ttf"), 1u);
}

TEST(LabelTest, HarnessFindsLabelsByText) {
    Harness h;
    auto scene = eng::Scene::create();
    auto l = eng::Label::createWithSystemFont("10", "Arial", 20);
    scene->addChild(l);
    h.run(scene);
    EXPECT_EQ(h.findByLabel("10"), l.get());
    l->setString("9");
    EXPECT_EQ(h.findByLabel("10"), nullptr);
    EXPECT_EQ(h.findByLabel("9"), l.get());
}

// --- the asset-table check --------------------------------------------------------------------

struct CheckRun {
    int status;
    std::string output;
};

CheckRun runCheck(const std::string& table, const std::string& dir) {
    std::string cmd =
        std::string(GP_TEST_BINARY_DIR) + "/tools/gp_assets check --table '" + table + "' '" + dir + "'";
    CheckRun r{-1, ""};
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) r.output += buf;
        r.status = pclose(p);
    }
    return r;
}

TEST(AssetCheckTest, NamesEveryPictureMissingFromTheTable) {
    gptest::TempDir dir;
    std::filesystem::create_directories(dir.file("src"));
    std::ofstream(dir.file("src/Scene.cpp"))
        << "// \"in_a_comment.png\"\n"
           "auto a = Sprite::create(\"known.png\");\n"
           "auto b = Sprite::create(\"lost picture.jpg\");\n"
           "auto c = format(\"frame_%d.png\", 3);\n"
           "char q = '\"'; auto d = Sprite::create(\"also_lost.png\");\n";
    std::ofstream(dir.file("images.tsv")) << "# file\twidth\theight\tcolour\nknown.png\t10\t10\t#ffffff\n";
    CheckRun r = runCheck(dir.file("images.tsv"), dir.file("src"));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("\"lost picture.jpg\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"also_lost.png\""), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("known.png"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("in_a_comment"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("frame_%d"), std::string::npos) << r.output;

    std::ofstream(dir.file("images.tsv"), std::ios::app) << "lost picture.jpg\t1\t1\t#000000\n"
                                                         << "also_lost.png\t1\t1\t#000000\n";
    EXPECT_EQ(runCheck(dir.file("images.tsv"), dir.file("src")).status, 0);
}

}  // namespace
