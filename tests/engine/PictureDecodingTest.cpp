// Pictures of the game's own kind (8-bit RGBA PNGs) are decoded straight into their textures; every
// other kind goes through SDL_image as before. Either way a picture must draw the very pixels it
// drew through SDL_image: each kind of PNG is drawn both ways (the drawing short cuts on and off)
// at whole pixels over what lies beneath (where its see-through part must be found exactly),
// scaled, turned, faded and into a render texture, and compared byte for byte.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "eng/base/FileUtils.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Renderer.h"
#include "eng/render/Sprite.h"
#include "eng/render/TextureCache.h"
#include "eng/testing/Harness.h"
#include "SdlBackend.h"

namespace {

struct PngKind {
    const char* name;
    int colourType;  // PNG_COLOR_TYPE_...
    int depth;
    bool interlaced;
    int filters;  // the rows' filters libpng may choose from (PNG_ALL_FILTERS: its own choice)
    long cut;     // bytes cut off the file's end: a third of it (-1), its end chunk (12), none (0)
    // Alpha (0-255) of the pixel at x, y, for kinds with an alpha channel or transparent entries.
    std::function<int(int x, int y)> alpha;
    int width = 61, height = 37;
};

// Writes a picture of the given kind (61 x 37 unless it says) whose colours change from pixel to pixel.
bool writePng(const std::string& path, const PngKind& kind) {
    const int width = kind.width, height = kind.height;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, kind.depth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const bool palette = kind.colourType == PNG_COLOR_TYPE_PALETTE;
    if (palette) {
        std::vector<png_color> colours(16);
        std::vector<png_byte> alphas(16);
        for (int i = 0; i < 16; ++i) {
            colours[static_cast<size_t>(i)] = {static_cast<png_byte>(i * 16),
                                               static_cast<png_byte>(255 - i * 9),
                                               static_cast<png_byte>(i * 5)};
            alphas[static_cast<size_t>(i)] = static_cast<png_byte>(kind.alpha(i, 0));
        }
        png_set_PLTE(png, info, colours.data(), 16);
        png_set_tRNS(png, info, alphas.data(), 16, nullptr);
    }
    png_set_filter(png, 0, kind.filters);
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const int bytes = kind.depth / 8;
    std::vector<std::vector<png_byte>> rows(
        height, std::vector<png_byte>(static_cast<size_t>(width * channels * bytes)));
    const bool withAlpha = kind.colourType & PNG_COLOR_MASK_ALPHA;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                // Colours without a pattern, from a few levels (so the filters' ties come up often).
                const unsigned mixed =
                    (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y * 4 + c) * 40503u);
                int v = palette ? (x + y) % 16 : static_cast<int>((mixed >> 11) % 5 * 60);
                if (withAlpha && c == channels - 1) v = kind.alpha(x, y);
                for (int b = 0; b < bytes; ++b)
                    rows[static_cast<size_t>(y)][static_cast<size_t>(((x * channels) + c) * bytes + b)] =
                        static_cast<png_byte>(b == 0 ? v : v ^ 0x5a);
            }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    const auto size = static_cast<long>(std::filesystem::file_size(path));
    if (kind.cut != 0)
        std::filesystem::resize_file(path,
                                     static_cast<uintmax_t>(kind.cut < 0 ? size * 2 / 3 : size - kind.cut));
    return true;
}

// The picture drawn every way over a backdrop, as one frame's pixels and a render texture's.
std::vector<uint8_t> drawn(const std::string& path) {
    eng::TextureCache::getInstance()->removeAllTextures();  // decoded afresh each time
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(240, 160);
    auto backdrop = eng::Sprite::create("engine_test/backdrop_1024x768.png");
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(-300, -200);
    struct Place {
        eng::Vec2 at;
        float scale, turn;
        uint8_t opacity;
    };
    const Place places[] = {{{10, 10}, 1, 0, 255},
                            {{90, 5}, 1, 0, 130},
                            {{150, 60}, 1.5f, 0, 255},
                            {{40, 70}, 1, 33, 255},
                            {{5, 110}, 0.6f, 0, 255}};
    r->beginFrame(eng::Size(240, 160), {30, 60, 90, 255});
    backdrop->visit(*r, eng::Affine::identity());
    for (const Place& p : places) {
        auto s = eng::Sprite::create(path);
        s->setAnchorPoint({0, 0});
        s->setPosition(p.at);
        s->setScale(p.scale);
        s->setRotation(p.turn);
        s->setOpacity(p.opacity);
        s->visit(*r, eng::Affine::identity());
    }
    r->endFrame();
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(r->readPixels(pixels, w, h));

    auto target = eng::RenderTexture::create(100, 60);
    target->beginWithClear(0.1f, 0.5f, 0.3f, 0.6f);
    auto s = eng::Sprite::create(path);
    s->setAnchorPoint({0, 0});
    s->setPosition(7, 9);
    target->drawNode(s.get());
    target->end();
    std::vector<uint8_t> painted;
    EXPECT_TRUE(target->readPixels(painted, w, h));
    pixels.insert(pixels.end(), painted.begin(), painted.end());
    return pixels;
}

TEST(PictureDecodingTest, EveryKindOfPngDrawsThePixelsSdlImageGives) {
    const auto opaque = [](int, int) { return 255; };
    const auto holes = [](int x, int y) {
        return (x > 20 && x < 40 && y > 8 && y < 30) ? (x * 13 + y) % 256 : 255;
    };
    const auto lastPixel = [](int x, int y) { return x == 60 && y == 36 ? 0 : 255; };
    const auto firstRow = [](int x, int y) { return y == 0 && x < 3 ? 128 : 255; };
    const auto everywhere = [](int x, int y) { return (x * 7 + y * 29) % 256; };
    constexpr int kAll = PNG_ALL_FILTERS;
    const PngKind kKinds[] = {
        {"RGBA, holes in the middle", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, kAll, 0, holes},
        {"RGBA, opaque", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, kAll, 0, opaque},
        {"RGBA, the last pixel clear", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, kAll, 0, lastPixel},
        {"RGBA, the first row's start faint", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, kAll, 0, firstRow},
        {"RGBA, see-through everywhere", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, kAll, 0, everywhere},
        {"RGBA, rows unfiltered", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PNG_FILTER_NONE, 0, everywhere},
        {"RGBA, rows after the left", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PNG_FILTER_SUB, 0, everywhere},
        {"RGBA, rows after the one above", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PNG_FILTER_UP, 0, everywhere},
        {"RGBA, rows after the average", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PNG_FILTER_AVG, 0, everywhere},
        {"RGBA, rows after the nearest", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PNG_FILTER_PAETH, 0, everywhere},
        {"RGBA, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, kAll, 0, holes},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, kAll, 0, holes},
        {"RGBA, cut short", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, kAll, -1, holes},
        {"RGBA, without its end chunk", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, kAll, 12, holes},
        // Large enough to be inflated on a thread of its own while its texture is made.
        {"RGBA, large", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, kAll, 0, everywhere, 640, 480},
        {"RGBA, large, cut short", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, kAll, -1, everywhere, 640, 480},
        {"RGB", PNG_COLOR_TYPE_RGB, 8, false, kAll, 0, opaque},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, kAll, 0, holes},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, kAll, 0, opaque},
        {"palette with see-through entries", PNG_COLOR_TYPE_PALETTE, 8, false, kAll, 0,
         [](int i, int) { return i * 17; }},
    };
    eng::testing::Harness h;
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    int n = 0;
    for (const PngKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = dir + "kind" + std::to_string(n++) + ".png";
        ASSERT_TRUE(writePng(path, kind));
        const std::vector<uint8_t> straight = drawn(path);
        std::vector<uint8_t> plain;
        eng::getGraphicsBackend()->setDrawingShortcuts(false);
        plain = drawn(path);
        eng::getGraphicsBackend()->setDrawingShortcuts(true);
        ASSERT_EQ(straight.size(), plain.size());
        size_t differing = 0;
        for (size_t i = 0; i < straight.size(); ++i) differing += straight[i] != plain[i];
        EXPECT_EQ(differing, 0u);
    }
}

// The kinds only SDL_image decodes (a JPEG, a PNG other than 8-bit RGBA) are decoded by the
// library the game loads the first time a picture needs it: their own colours, not stand-ins.
TEST(PictureDecodingTest, PicturesOnlySdlImageDecodesAreDecodedByTheLibraryLoadedWhenNeeded) {
    eng::testing::Harness h;
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(photo, nullptr);
    SDL_FillRect(photo, nullptr, SDL_MapRGB(photo->format, 40, 120, 200));
    ASSERT_EQ(IMG_SaveJPG(photo, (dir + "photo.jpg").c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(photo);
    ASSERT_TRUE(writePng(dir + "grey.png", {"grey", PNG_COLOR_TYPE_GRAY, 8, false, PNG_ALL_FILTERS, 0,
                                            [](int, int) { return 255; }}));
    struct Case {
        const char* file;
        int r, g, b;  // the first pixel's colour
    };
    // The grey picture's first pixel: writePng's colour at 0, 0.
    for (const Case& c : {Case{"photo.jpg", 40, 120, 200}, Case{"grey.png", -1, -1, -1}}) {
        SCOPED_TRACE(c.file);
        eng::Texture* texture = eng::TextureCache::getInstance()->addImage(dir + c.file);
        ASSERT_NE(texture, nullptr);
        ASSERT_FALSE(texture->isStandIn());
        SDL_Surface* s = eng::sdl::decodePicture(*texture);
        ASSERT_NE(s, nullptr);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(argb, nullptr);
        const uint32_t first = *static_cast<const uint32_t*>(argb->pixels);
        const int r = static_cast<int>(first >> 16 & 0xFF), g = static_cast<int>(first >> 8 & 0xFF),
                  b = static_cast<int>(first & 0xFF);
        SDL_FreeSurface(argb);
        EXPECT_FALSE(r == 255 && g == 0 && b == 255) << "a magenta stand-in";
        if (c.r >= 0) {
            EXPECT_NEAR(r, c.r, 6);
            EXPECT_NEAR(g, c.g, 6);
            EXPECT_NEAR(b, c.b, 6);
        } else {
            EXPECT_TRUE(r == g && g == b) << r << " " << g << " " << b;
        }
    }
}

}  // namespace
