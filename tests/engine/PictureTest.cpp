// Pictures and text from the generated placeholder assets: sizes drive bounding boxes, missing
// or damaged files give a logged stand-in, labels measure their text, and the asset-table check.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TestSupport.h"
#include "eng/Engine.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/render/Screenshot.h"
#include "eng/testing/Harness.h"

using eng::Size;
using eng::Sprite;
using eng::testing::Harness;

namespace {

// Pairs a picture's name, as handed to Sprite::create, with the size the sprite should then
// report.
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
        // Scaling goes outwards from the middle, where the sprite's position lies: at scale 2 half
        // the drawn height equals the picture's own height, so the 100x50 picture at y 100 has its
        // bottom edge at 50.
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
    // Two sprites asked for the same missing name, yet only the first request logs; a scene that
    // makes many such sprites does not flood the log.
    ASSERT_EQ(h.logLines().size(), 1u);
    EXPECT_NE(h.logLines()[0].find("\"no/such picture.png\""), std::string::npos);
    EXPECT_NE(h.logLines()[0].find("Sprite"), std::string::npos);
    EXPECT_NE(h.logLines()[0].find("64x64"), std::string::npos);
    // Exact names: case matters.
    Sprite::create("engine_test/RED_100x50.png");
    // The name in other capitals counts as a missing file of its own, so it adds a second line.
    EXPECT_EQ(h.logLines().size(), 2u);
}

TEST(PictureTest, DamagedPictureGivesTheStandIn) {
    gptest::TempDir root;
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // sprite looks for it.
    std::ofstream(root.file("broken.png")) << "not a picture";
    Harness::Options o;
    o.resourceRoot = root.path();
    // The harness takes its resource root when it is built, so the options must be filled in
    // first. The folder is declared before the harness and therefore outlives it.
    Harness h(o);
    auto s = Sprite::create("broken.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
    ASSERT_EQ(h.logLines().size(), 1u);
    EXPECT_NE(h.logLines()[0].find("damaged"), std::string::npos);
}

// --- damaged pictures ---------------------------------------------------------------------------

using Bytes = std::vector<uint8_t>;

// Appends the number with its highest byte first, the order PNG uses: 100 becomes 00 00 00 64.
void put32(Bytes& b, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(v >> shift));
}

/// A PNG of signature, header chunk and end chunk: 45 bytes that claim a size and hold no pixels.
Bytes pngClaiming(uint32_t w, uint32_t h, uint8_t depth = 8, uint8_t colourType = 6, size_t extra = 0) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The header chunk's data length: four bytes each for width and height and five single bytes.
    // With length, name and checksum the chunk takes 25 bytes, which with the 8-byte signature and
    // the 12-byte end chunk makes 45.
    put32(b, 13);
    for (char c : {'I', 'H', 'D', 'R'}) b.push_back(static_cast<uint8_t>(c));
    put32(b, w);
    put32(b, h);
    for (uint8_t v : {depth, colourType, uint8_t{0}, uint8_t{0}, uint8_t{0}}) b.push_back(v);
    put32(b, 0);  // the checksum is not checked before decoding
    // These filler bytes sit between the two chunks without a length or name of their own. They
    // make the file longer, so that it can pass a check on length and still hold nothing a decoder
    // can use.
    b.insert(b.end(), extra, 0x5a);
    put32(b, 0);
    for (char c : {'I', 'E', 'N', 'D'}) b.push_back(static_cast<uint8_t>(c));
    put32(b, 0xAE426082);
    return b;
}

/// A JPEG start and a baseline frame header claiming a size, then nothing.
Bytes jpegClaiming(uint16_t w, uint16_t h, size_t length = 39) {
    // JPEG stores the height before the width, each as two bytes with the high one first, hence
    // the order of the last four entries.
    Bytes b = {0xFF,
               0xD8,
               0xFF,
               0xC0,
               0x00,
               0x11,
               0x08,
               static_cast<uint8_t>(h >> 8),
               static_cast<uint8_t>(h),
               static_cast<uint8_t>(w >> 8),
               static_cast<uint8_t>(w)};
    // Pads with zeros up to the wanted length. Taking the larger of the two sizes keeps a small
    // length from cutting into the 11 header bytes.
    b.resize(std::max(b.size(), length), 0);
    return b;
}

struct DamagedPicture {
    // Serves as the trace text and, with .png added, as the file's name, so it has to be unique
    // and free of slashes.
    const char* name;
    Bytes bytes;
    const char* fault;  ///< what the one line says is wrong
};

// The header's size is never taken on trust: a side above the cap, or more pixels than the file
// could encode, is damage. Each such file gives one line and a 64 x 64 stand-in, also when drawn,
// instead of a stand-in (or a decoder buffer) of the claimed size: 20 GB for the first row.
TEST(PictureTest, DamagedHeadersGiveOneLineAndASmallStandIn) {
    const DamagedPicture cases[] = {
        {"12-byte JPEG claiming 50629 x 50466", jpegClaiming(50629, 50466, 12),
         "claims 50629x50466 pixels, more than 8192 a side"},
        {"45-byte PNG claiming 27000 x 27000", pngClaiming(27000, 27000),
         "claims 27000x27000 pixels, more than 8192 a side"},
        {"45-byte PNG claiming 8000 x 8000", pngClaiming(8000, 8000),
         "is too short for the 8000x8000 pixels"},
        {"39-byte JPEG claiming 8000 x 8000", jpegClaiming(8000, 8000),
         "is too short for the 8000x8000 pixels"},
        {"PNG 4 billion wide", pngClaiming(0xFFFFFFFFu, 10), "claims 4294967295x10 pixels"},
        {"PNG of no width", pngClaiming(0, 10), "claims 0x10 pixels"},
        {"PNG of an unknown pixel format", pngClaiming(10, 10, 8, 7), "has an unknown PNG pixel format"},
        {"PNG of a bad depth", pngClaiming(10, 10, 3, 6), "has an unknown PNG pixel format"},
        {"PNG cut short",
         [] {
             Bytes b = pngClaiming(10, 10);
             // Twenty bytes are the signature, the chunk's length and name and the width; the cut
             // falls just before the height.
             b.resize(20);
             return b;
         }(),
         "is cut short"},
        {"JPEG with a broken marker", Bytes{0xFF, 0xD8, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0},
         "has a damaged JPEG marker"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "is not a PNG or JPEG picture"},
    };
    gptest::TempDir root;
    Harness::Options o;
    o.resourceRoot = root.path();
    Harness h(o);
    auto scene = eng::Scene::create();
    // The scene has to be running before the loop, since each screenshot below draws the running
    // scene with the row's sprite in it.
    h.run(scene);
    for (const DamagedPicture& c : cases) {
        SCOPED_TRACE(c.name);
        // JPEG rows are written under a .png name as well, so the faults that speak of JPEG can
        // only come from looking at the bytes.
        const std::string file = std::string(c.name) + ".png";
        std::ofstream(root.file(file), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        // Clears what earlier rows logged, so the counts below belong to this file alone.
        h.clearLog();
        auto s = Sprite::create(file);
        EXPECT_EQ(s->getContentSize(), Size(64, 64));
        ASSERT_EQ(h.logLines().size(), 1u);
        EXPECT_NE(h.logLines()[0].find("picture \"" + file + "\" is damaged (it " + c.fault),
                  std::string::npos)
            << h.logLines()[0];
        s->setPosition(512, 384);
        scene->addChild(s);
        EXPECT_TRUE(eng::saveScreenshot(root.file("shot.png")));
        EXPECT_EQ(h.logLines().size(), 1u);  // drawing the stand-in says nothing more
        // Takes the sprite out again, so that the next row's screenshot draws only its own
        // picture.
        scene->removeChild(s);
    }
}

TEST(PictureTest, AJpegSizeBehindLargeMetadataIsFound) {
    gptest::TempDir dir;
    Bytes b = {0xFF, 0xD8};
    for (uint8_t app : {0xE1, 0xE2}) {  // two full metadata segments, 128 KB before the frame
        b.insert(b.end(), {0xFF, app, 0xFF, 0xFF});
        // A segment's length field counts its own two bytes, so 0xFFFF leaves 65533 bytes of
        // content. With its marker each segment fills 65537 bytes, and the frame header starts at
        // byte 131076.
        b.insert(b.end(), 0xFFFF - 2, 0);
    }
    Bytes frame = jpegClaiming(30, 60);
    // Skips the helper's own two start bytes, because the file already opens with them and a
    // second start marker does not belong in the middle.
    b.insert(b.end(), frame.begin() + 2, frame.end());
    std::ofstream(dir.file("meta.jpg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    int w = 0, h = 0;
    ASSERT_TRUE(eng::readImageSize(dir.file("meta.jpg"), w, h));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 60);
}

// A header that holds up but pixels that do not decode, or a file changed into a damaged one after
// its size was read: one line when drawn, and a flat stand-in of the size the sprite already has.
TEST(PictureTest, PicturesThatFailToDecodeDrawAFlatStandInOfTheirSize) {
    gptest::TempDir root;
    Harness::Options o;
    o.resourceRoot = root.path();
    // A sprite placed at (512, 384) must come out in the middle of this 512x384 frame, because the
    // middle pixel is the one read back below.
    o.frameWidth = 512;
    o.frameHeight = 384;
    Harness h(o);
    auto write = [&](const std::string& name, const Bytes& b) {
        std::ofstream(root.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    };
    // The header is sound and claims 100x50. The 4096 filler bytes get the file past the length
    // check, so the fault only shows when the pixels are decoded.
    write("garbage.png", pngClaiming(100, 50, 8, 6, 4096));
    // Starts as a sound picture of the same 100x50 size, so the sprite can read a true size before
    // the file is replaced.
    std::filesystem::copy_file(Harness::defaultResourceRoot() + "/engine_test/red_100x50.png",
                               root.file("changed.png"));
    struct Case {
        const char* file;
        const char* fault;
    };
    for (Case c :
         {Case{"garbage.png", "cannot be decoded"}, Case{"changed.png", "is too short for the 8000x8000"}}) {
        SCOPED_TRACE(c.file);
        auto scene = eng::Scene::create();
        auto s = Sprite::create(c.file);
        EXPECT_EQ(s->getContentSize(), Size(100, 50));
        s->setPosition(512, 384);
        scene->addChild(s);
        h.run(scene);
        if (std::string(c.file) == "changed.png") write("changed.png", pngClaiming(8000, 8000));
        // From here on only the drawing can log, so the single line expected below comes from the
        // screenshot.
        h.clearLog();
        ASSERT_TRUE(eng::saveScreenshot(root.file("shot.png")));
        ASSERT_EQ(h.logLines().size(), 1u);
        EXPECT_NE(h.logLines()[0].find(std::string("picture \"") + c.file + "\" " + c.fault),
                  std::string::npos)
            << h.logLines()[0];
        EXPECT_NE(h.logLines()[0].find("drawing a magenta stand-in of its size"), std::string::npos);
        std::vector<uint8_t> rgba;
        int w = 0, ht = 0;
        // Asks for the same size as the frame set in the options and reads what the screenshot has
        // just drawn.
        ASSERT_TRUE(eng::getGraphicsBackend()->offscreenRenderer(512, 384)->readPixels(rgba, w, ht));
        // Rows above the middle times the row's width, plus half a row, at four bytes a pixel: for
        // 512x384 that is (192 * 512 + 256) * 4 = 394240.
        const size_t centre =
            (static_cast<size_t>(ht / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
        EXPECT_EQ(rgba[centre], 255);  // magenta where the picture is
        EXPECT_EQ(rgba[centre + 1], 0);
        EXPECT_EQ(rgba[centre + 2], 255);
        // Empties the cache so that no picture of this case is carried into the next.
        eng::TextureCache::getInstance()->removeAllTextures();
    }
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
    // The picture to restore is the one shown when the action starts, here the green one set by
    // the swap and not the red one the sprite was created with.
    anim->setRestoreOriginalFrame(true);
    s->runAction(eng::Animate::create(anim));
    // One frame starts the animation and shows its first picture. Each advance of 0.5 after it
    // then lands just past a change of picture instead of right on it.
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
    // The sprite is not kept, but its picture stays in the cache and still counts until unused
    // ones are removed.
    Sprite::create("engine_test/green_40x40.png");
    EXPECT_EQ(cache->getTextureCount(), 2u);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_NE(cache->getTextureForKey("engine_test/red_100x50.png"), nullptr);
    // Unlike removeUnusedTextures this also drops pictures that sprites still hold, so the count
    // reaches zero while the red sprite lives on.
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
    // A fixed width makes the text wrap: the label reports exactly 120 however long its lines are,
    // and its height grows with the number of lines.
    longText->setWidth(120);
    EXPECT_FLOAT_EQ(longText->getContentSize().width, 120);
    EXPECT_GT(longText->getContentSize().height, oneLine * 1.5f);

    longText->setString("Hi");
    // Zero lifts the fixed width again. Without this the label would go on reporting 120 and could
    // not match the one that measured the same text freely.
    longText->setDimensions(0, 0);
    EXPECT_EQ(longText->getContentSize(), shortText->getContentSize());
    EXPECT_TRUE(h.logLines().empty());
}

TEST(LabelTest, MissingFontLogsAndFallsBack) {
    Harness h;
    auto l = eng::Label::createWithTTF("Score", "NoSuchFont.ttf", 24);
    EXPECT_GT(l->getContentSize().width, 0);
    // The fallback still gives a measurable label, and the one line names the font that was asked
    // for.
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
    // The search goes by the text a label has now, so the old text no longer finds it.
    EXPECT_EQ(h.findByLabel("10"), nullptr);
    EXPECT_EQ(h.findByLabel("9"), l.get());
}

// --- the asset-table check --------------------------------------------------------------------

struct CheckRun {
    // Holds what pclose returns, which is a wait status and not the plain exit code; compare it
    // only with zero. It stays -1 when the command could not be started, so that never passes for
    // success.
    int status;
    std::string output;
};

CheckRun runCheck(const std::string& table, const std::string& dir) {
    // The single quotes keep a path with spaces in one piece for the shell.
    std::string cmd =
        std::string(GP_TEST_BINARY_DIR) + "/tools/gp_assets check --table '" + table + "' '" + dir + "'";
    CheckRun r{-1, ""};
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) r.output += buf;
        // The output is read to its end before this call, which waits for the tool to finish and
        // gives its status.
        r.status = pclose(p);
    }
    return r;
}

TEST(AssetCheckTest, NamesEveryPictureMissingFromTheTable) {
    gptest::TempDir dir;
    std::filesystem::create_directories(dir.file("src"));
    // Each line tries one rule: a name in a comment, a listed name, a missing name with a space, a
    // name built from a format, and a quote character that must not be taken for the start of a
    // string, or the name after it would be lost.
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

    // Appending keeps the row for known.png. The comment and the format string stay in the source
    // unlisted, so a zero status also shows that they are not counted as missing.
    std::ofstream(dir.file("images.tsv"), std::ios::app) << "lost picture.jpg\t1\t1\t#000000\n"
                                                         << "also_lost.png\t1\t1\t#000000\n";
    EXPECT_EQ(runCheck(dir.file("images.tsv"), dir.file("src")).status, 0);
}

}  // namespace

namespace {

TEST(PictureTest, ADimmerFromTheTableLetsTheSceneShowThroughIt) {
    Harness h;
    gptest::TempDir dir;
    auto scene = eng::Scene::create();
    // Added before the dimmer so that it lies underneath and has something white to show through.
    scene->addChild(eng::LayerColor::create({255, 255, 255, 255}));
    auto dimmer = Sprite::create("Transfer_Bg.png");  // "#000000a0" in the table
    dimmer->setPosition(512, 384);
    scene->addChild(dimmer);
    h.run(scene);
    ASSERT_TRUE(eng::saveScreenshot(dir.file("shot.png")));
    std::vector<uint8_t> rgba;
    int w = 0, ht = 0;
    ASSERT_TRUE(eng::getGraphicsBackend()->offscreenRenderer(1024, 768)->readPixels(rgba, w, ht));
    // Row 100, column 100, at four bytes a pixel: with a width of 1024 this is byte 410000.
    const size_t at = (100 * static_cast<size_t>(w) + 100) * 4;  // away from the picture's name
    for (int c = 0; c < 3; ++c) {
        // An alpha of a0 is 160 of 255, so black over white leaves about 95. An opaque dimmer
        // would give 0 and a missing one 255, both outside the limits.
        EXPECT_GT(rgba[at + static_cast<size_t>(c)], 60) << "white shows through, dimmed";
        EXPECT_LT(rgba[at + static_cast<size_t>(c)], 160);
    }
}

}  // namespace
