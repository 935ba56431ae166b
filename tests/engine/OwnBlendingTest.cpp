// Translucent pictures blended into the window's surface by our own loop give SDL's very bytes:
// the loop against SDL's software renderer for every picture channel, target channel and alpha
// (and the target's alpha byte), and the renderer with its own blending on against off for parts
// of pictures, clips, frames drawn within a box and pictures reaching past the window's edges.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../../engine/sdl/RowBlend.h"
#include "../../engine/sdl/SdlRenderer.h"
#include "TestSupport.h"
#include "eng/render/Texture.h"

namespace {

using eng::sdl::HeldLayout;

/// What SDL's software renderer writes copying `picture` (ARGB, w x h, held by SDL in `held`)
/// with ordinary transparency over `target` (32-bit, alpha byte unused, the same size), as the
/// window's renderer copies.
std::vector<uint32_t> sdlBlend(const std::vector<uint32_t>& picture, const std::vector<uint32_t>& target,
                               int w, int h, HeldLayout held) {
    std::vector<uint32_t> out = target;
    std::vector<uint32_t> pixels = picture;
    const Uint32 format = held == HeldLayout::Argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, picture.data(), w * 4, format, pixels.data(), w * 4);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, format);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* t = r && from ? SDL_CreateTextureFromSurface(r, from) : nullptr;
    EXPECT_NE(t, nullptr) << SDL_GetError();
    Uint32 madeIn = 0;
    if (t) SDL_QueryTexture(t, &madeIn, nullptr, nullptr, nullptr);
    EXPECT_EQ(madeIn, format) << "SDL holds the picture in another layout";
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderFlush(r);
    }
    if (r) SDL_DestroyRenderer(r);
    SDL_FreeSurface(from);
    SDL_FreeSurface(surface);
    return out;
}

size_t firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? std::string::npos : std::min(a.size(), b.size());
}

const char* layoutName(HeldLayout held) {
    return held == HeldLayout::Argb ? "held as ARGB" : "held as ABGR";
}

TEST(OwnBlendingTest, TheLoopGivesSdlsBytesForEveryChannelAlphaAndTargetAlphaByte) {
    // For each alpha, one pixel for every pair of a picture channel and a target channel (red and
    // blue as (x, y), green as (y, x)); the target's alpha byte runs through every value.
    constexpr int kSide = 256;
    std::vector<uint32_t> picture(kSide * kSide), target(kSide * kSide);
    for (HeldLayout held : {HeldLayout::Argb, HeldLayout::Abgr}) {
        for (uint32_t a = 0; a < 256; ++a) {
            for (uint32_t y = 0; y < kSide; ++y) {
                for (uint32_t x = 0; x < kSide; ++x) {
                    picture[y * kSide + x] = a << 24 | x << 16 | y << 8 | x;
                    target[y * kSide + x] = ((x + 7 * y) & 255) << 24 | y << 16 | x << 8 | y;
                }
            }
            const std::vector<uint32_t> sdl = sdlBlend(picture, target, kSide, kSide, held);
            std::vector<uint32_t> ours = target;
            eng::sdl::blendRows(picture.data(), kSide, ours.data(), kSide, kSide, kSide, held);
            const size_t at = firstDifference(ours, sdl);
            ASSERT_EQ(at, std::string::npos)
                << layoutName(held) << ", alpha " << a << ": picture " << std::hex << picture[at] << " over "
                << target[at] << " gives " << ours[at] << ", SDL " << sdl[at];
        }
    }
}

TEST(OwnBlendingTest, TheLoopGivesSdlsBytesForRowsOfEveryShortWidthAndOffset) {
    // SDL and the compiler both treat pixels in groups: every short width, at every offset of the
    // rows, over random pixels (a quarter clear, a quarter opaque).
    std::mt19937 random(59);
    auto pixel = [&] {
        const uint32_t v = random();
        const uint32_t kind = random() % 4;
        return kind == 0 ? v & 0x00FFFFFFu : kind == 1 ? v | 0xFF000000u : v;
    };
    constexpr int kRows = 64;
    for (HeldLayout held : {HeldLayout::Argb, HeldLayout::Abgr}) {
        for (int width = 1; width <= 40; ++width) {
            for (int offset = 0; offset < 4; ++offset) {
                const int pitch = width + 4;
                std::vector<uint32_t> picture(static_cast<size_t>(pitch) * kRows), target(picture.size());
                for (uint32_t& p : picture) p = pixel();
                for (uint32_t& p : target) p = random();
                // SDL blends the whole rows; ours only the columns from `offset` on, the rest kept.
                std::vector<uint32_t> sdl = sdlBlend(picture, target, pitch, kRows, held);
                for (int y = 0; y < kRows; ++y)
                    for (int x = 0; x < pitch; ++x)
                        if (x < offset || x >= offset + width) sdl[y * pitch + x] = target[y * pitch + x];
                std::vector<uint32_t> ours = target;
                eng::sdl::blendRows(picture.data() + offset, pitch, ours.data() + offset, pitch, width, kRows,
                                    held);
                EXPECT_EQ(firstDifference(ours, sdl), std::string::npos)
                    << layoutName(held) << ", width " << width << " offset " << offset;
            }
        }
    }
}

/// A window of the dummy video driver (its surface is the layout of a real window's).
class DummyWindow {
public:
    DummyWindow(int w, int h) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            m_started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            EXPECT_TRUE(m_started) << SDL_GetError();
        }
        m_window = SDL_CreateWindow("own blending", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (m_window) SDL_ShowWindow(m_window);
    }
    ~DummyWindow() {
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    DummyWindow(const DummyWindow&) = delete;
    DummyWindow& operator=(const DummyWindow&) = delete;
    [[nodiscard]] SDL_Window* get() const { return m_window; }

private:
    bool m_started = false;
    SDL_Window* m_window = nullptr;
};

constexpr int kOwnBlendWindowW = 400, kOwnBlendWindowH = 300;
constexpr int kOwnBlendPictureW = 300, kOwnBlendPictureH = 240;
constexpr int kOwnBlendSmallH = 200;  // a picture of fewer see-through pixels than are worth keeping

/// A picture of random colours: its top rows opaque, below them a quarter of the pixels clear, a
/// quarter opaque, the rest of any alpha.
std::string writeOwnBlendPicture(const gptest::TempDir& dir, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kOwnBlendPictureW, height, 32,
                                                    SDL_PIXELFORMAT_RGBA32);  // as the decoder gives
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kOwnBlendPictureW; ++x) {
            const uint32_t kind = random() % 4;
            for (int c = 0; c < 3; ++c) row[x * 4 + c] = static_cast<uint8_t>(random());
            row[x * 4 + 3] = y < 16 || kind == 1 ? 255 : kind == 0 ? 0 : static_cast<uint8_t>(random());
        }
    }
    const std::string path = dir.file("translucent" + std::to_string(height) + ".png");
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
}

struct OwnBlendCase {
    const char* name;
    float x, y;       // the picture's top left corner (pixels of the window, y down)
    eng::Rect part;   // of the picture (pixels, y down); empty: all of it
    eng::Rect clip;   // pixels of the window, y up (empty: none)
    SDL_Rect within;  // a frame drawn within this box (empty: a whole frame)
    eng::Color4B colour;
    int height;  // of the picture
    bool ours;   // blended on our side
    float scale = 1;
    /// Drawn from a render texture the picture is painted into (before the first frame, and
    /// moved a little before the last one: `repainted`).
    bool renderTexture = false, repainted = false;
    bool flat = false;  // a picture of one colour (a blocker), kept as one row
};

/// Paints the picture into a render texture of its size, moved `shift` pixels to the right.
void paintOwnBlendTexture(eng::sdl::SdlRenderer& r, eng::Texture& into, eng::Texture& picture, float shift) {
    r.pushTarget(into);
    r.clear({0, 0, 0, 0});
    eng::Renderer::TextureQuad quad;
    quad.texture = &picture;
    quad.size = picture.getContentSize();
    quad.blend = eng::BlendFunc::DISABLE;
    r.drawTexture(quad, {1, 0, 0, 1, shift, 0});
    r.popTarget();
}

/// The window's bytes after three frames of `c` (the picture drawn twice, the second over the
/// first, over stripes), and how many pixels were blended on our side.
std::vector<uint32_t> drawOwnBlendCase(const OwnBlendCase& c, const gptest::TempDir& dir, bool own,
                                       uint64_t& blended) {
    const std::string path = dir.file("translucent" + std::to_string(c.height) + ".png");
    DummyWindow window(kOwnBlendWindowW, kOwnBlendWindowH);
    EXPECT_NE(window.get(), nullptr) << SDL_GetError();
    if (!window.get()) return {};
    std::vector<uint32_t> out;
    {
        eng::sdl::SdlRenderer r(window.get());
        EXPECT_TRUE(r.drawsToWindow());
        r.setOwnBlending(own);
        auto picture =
            c.flat ? eng::Texture::createStandIn("flat", kOwnBlendPictureW, c.height, {40, 200, 90, 160})
                   : eng::Texture::create("translucent", path, kOwnBlendPictureW, c.height);
        auto painted = r.createTargetTexture(kOwnBlendPictureW, c.height, "painted");
        if (c.renderTexture) paintOwnBlendTexture(r, *painted, *picture, 0);
        const eng::Size design{static_cast<float>(kOwnBlendWindowW), static_cast<float>(kOwnBlendWindowH)};
        for (int frame = 0; frame < 3; ++frame) {
            if (frame == 2 && c.repainted) paintOwnBlendTexture(r, *painted, *picture, 9);
            r.setDrawToWindow(true);
            if (frame > 0 && c.within.w > 0) {
                r.beginFrameWithin(design, {10, 20, 30, 255}, c.within.x, c.within.y, c.within.w, c.within.h);
            } else {
                r.beginFrame(design, {10, 20, 30, 255});
            }
            r.setDrawToWindow(false);
            for (int i = 0; i < 8; ++i)
                r.drawSolidRect({static_cast<float>(i * 50), 0, 50, design.height},
                                {static_cast<uint8_t>(i * 32), static_cast<uint8_t>(255 - i * 30), 120, 255},
                                eng::Affine::identity(), eng::BlendFunc::DISABLE);
            if (c.clip.size.width > 0) r.pushClipRect(c.clip, eng::Affine::identity());
            eng::Renderer::TextureQuad quad;
            quad.texture = c.renderTexture ? painted.get() : picture.get();
            quad.source = c.part;
            quad.colour = c.colour;
            const float w = c.part.size.width > 0 ? c.part.size.width : kOwnBlendPictureW;
            const float h = c.part.size.height > 0 ? c.part.size.height : static_cast<float>(c.height);
            quad.size = {w * c.scale, h * c.scale};
            for (float shift : {0.0f, 37.0f}) {
                eng::Affine world;
                world.tx = c.x + shift;
                world.ty = design.height - (c.y + shift / 2) - quad.size.height;
                r.drawTexture(quad, world);
            }
            if (c.clip.size.width > 0) r.popClip();
            r.endFrame();
        }
        blended = r.ownBlendedPixels();
        SDL_Surface* s = SDL_GetWindowSurface(window.get());
        EXPECT_NE(s, nullptr);
        if (s)
            for (int y = 0; y < s->h; ++y) {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                out.insert(out.end(), row, row + s->w);
            }
    }
    return out;
}

TEST(OwnBlendingTest, TranslucentPicturesInTheWindowDrawSdlsBytes) {
    gptest::TempDir dir;
    writeOwnBlendPicture(dir, kOwnBlendPictureH);
    writeOwnBlendPicture(dir, kOwnBlendSmallH);
    constexpr int kH = kOwnBlendPictureH;
    const eng::Color4B plain{255, 255, 255, 255};
    const OwnBlendCase cases[] = {
        {"inside the window", 20, 10, {}, {}, {}, plain, kH, true},
        {"at a fraction of a pixel", 20.5f, 10.75f, {}, {}, {}, plain, kH, true},
        {"past the right and bottom edges", 250, 150, {}, {}, {}, plain, kH, true},
        {"past the left and top edges", -40, -30, {}, {}, {}, plain, kH, true},
        {"past the left edge at a fraction", -3.5f, -2.25f, {}, {}, {}, plain, kH, true},
        {"a part of the picture", 30, 20, {13, 9, 270, 220}, {}, {}, plain, kH, true},
        {"a part past the edges", -11, 120, {40, 5, 259, 230}, {}, {}, plain, kH, true},
        {"clipped", 20, 10, {}, {60, 70, 150, 90}, {}, plain, kH, true},
        {"its second frame drawn within a box", 20, 10, {}, {}, {100, 40, 120, 200}, plain, kH, true},
        {"wholly outside the window", 500, 10, {}, {}, {}, plain, kH, false},
        {"tinted", 20, 10, {}, {}, {}, {200, 255, 255, 255}, kH, false},
        {"faded (from its faded copy)", 20, 10, {}, {}, {}, {255, 255, 255, 128}, kH, true},
        {"a small part of a kept picture", 20, 10, {0, 0, 300, 60}, {}, {}, plain, kH, true},
        {"a picture too small to keep", 20, 10, {}, {}, {}, plain, kOwnBlendSmallH, false},
        {"scaled (from its scaled copy)", 10, 5, {}, {}, {}, plain, kH, true, 1.2f},
        {"scaled past the edges", 60, 40, {}, {}, {}, plain, kH, true, 1.2f},
        {"scaled down too far to keep its copy's pixels", 10, 5, {}, {}, {}, plain, kH, false, 0.5f},
        {"a render texture", 20, 10, {}, {}, {}, plain, kH, true, 1, true},
        {"a part of a render texture past the edges",
         -20,
         100,
         {5, 7, 280, 230},
         {},
         {},
         plain,
         kH,
         true,
         1,
         true},
        {"a render texture painted anew", 20, 10, {}, {}, {}, plain, kH, true, 1, true, true},
        {"a picture of one colour", -7, 30, {}, {}, {}, plain, kH, true, 1, false, false, true},
        {"a part of a picture of one colour",
         15,
         12,
         {3, 50, 250, 150},
         {60, 70, 150, 90},
         {},
         plain,
         kH,
         true,
         1,
         false,
         false,
         true},
        {"a render texture of one colour", 25, 12, {}, {}, {}, plain, kH, true, 1, true, false, true},
    };
    for (const OwnBlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t ours = 0, sdls = 0;
        const std::vector<uint32_t> fast = drawOwnBlendCase(c, dir, true, ours);
        const std::vector<uint32_t> exact = drawOwnBlendCase(c, dir, false, sdls);
        ASSERT_EQ(fast.size(), static_cast<size_t>(kOwnBlendWindowW * kOwnBlendWindowH));
        ASSERT_EQ(fast.size(), exact.size());
        const size_t at = firstDifference(fast, exact);
        EXPECT_EQ(at, std::string::npos)
            << "first at (" << at % kOwnBlendWindowW << ", " << at / kOwnBlendWindowW << "): " << std::hex
            << fast[at] << " against " << exact[at];
        EXPECT_EQ(sdls, 0u);
        EXPECT_EQ(ours > 0, c.ours);
    }
}

}  // namespace
