// The sampler the renderer lays turned and skewed pictures out with: maps that move a picture by
// whole pixels, mirror it or turn it by quarter turns give its pixels exactly, pixels whose middle
// falls off the picture are cleared, and smooth sampling mixes neighbours by their distance.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "PictureSampler.h"

using eng::sdl::PictureMap;
using eng::sdl::PixelView;
using eng::sdl::PlaneMap;
using eng::sdl::Sampling;

namespace {

constexpr int kSamplerPicW = 5, kSamplerPicH = 3;

/// A picture whose every pixel differs: its column in red, its row in green, opaque.
std::vector<uint32_t> numberedPicture() {
    std::vector<uint32_t> p(kSamplerPicW * kSamplerPicH);
    for (int y = 0; y < kSamplerPicH; ++y)
        for (int x = 0; x < kSamplerPicW; ++x)
            p[y * kSamplerPicW + x] =
                0xFF000000u | static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 40) << 8;
    return p;
}

uint32_t numbered(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 40) << 8;
}

}  // namespace

TEST(PictureSamplerTest, WholePixelMapsGiveThePicturesOwnPixels) {
    // Target pixel (x, y) shows picture pixel (sourceX, sourceY), or nothing where that is off it.
    struct Case {
        const char* name;
        PlaneMap toTarget;  // picture points to target points
        int boxX, boxY;
        int (*sourceX)(int bx, int by);
        int (*sourceY)(int bx, int by);
    };
    const Case kCases[] = {
        {"as it is", {1, 0, 0, 0, 1, 0}, 0, 0, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"moved",
         {1, 0, 3, 0, 1, 2},
         1,
         0,
         [](int x, int) { return x - 3; },
         [](int, int y) { return y - 2; }},
        {"mirrored",
         {-1, 0, 5, 0, 1, 0},
         0,
         0,
         [](int x, int) { return 4 - x; },
         [](int, int y) { return y; }},
        {"upside down",
         {1, 0, 0, 0, -1, 3},
         0,
         0,
         [](int x, int) { return x; },
         [](int, int y) { return 2 - y; }},
        // A quarter turn clockwise: picture (u, v) lands at (3 - v, u).
        {"a quarter turn",
         {0, -1, 3, 1, 0, 0},
         0,
         0,
         [](int, int y) { return y; },
         [](int x, int) { return 2 - x; }},
    };
    const std::vector<uint32_t> picture = numberedPicture();
    const PixelView view{picture.data(), kSamplerPicW, kSamplerPicH, kSamplerPicW};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PictureMap back;
        ASSERT_TRUE(eng::sdl::pictureMapOf(c.toTarget, c.boxX, c.boxY, back));
        for (Sampling sampling : {Sampling::Nearest, Sampling::Smooth}) {
            constexpr int kW = 9, kH = 7;
            std::vector<uint32_t> out(kW * kH, 0x12345678u);
            eng::sdl::samplePicture(view, back, sampling, kW, kH, out.data(), kW);
            for (int by = 0; by < kH; ++by)
                for (int bx = 0; bx < kW; ++bx) {
                    uint32_t want = 0;
                    const int sx = c.sourceX(bx + c.boxX, by + c.boxY),
                              sy = c.sourceY(bx + c.boxX, by + c.boxY);
                    if (sx >= 0 && sy >= 0 && sx < kSamplerPicW && sy < kSamplerPicH) want = numbered(sx, sy);
                    EXPECT_EQ(out[by * kW + bx], want)
                        << "box pixel " << bx << "," << by << " smooth " << (sampling == Sampling::Smooth);
                }
        }
    }
}

TEST(PictureSamplerTest, SmoothSamplingMixesNeighboursAndKeepsWithinTheEdgeMiddles) {
    // Moved right by half a pixel: each drawn pixel lies halfway between two picture pixels.
    const std::vector<uint32_t> picture = {0xFF000000u, 0xFFFF0000u, 0x00FFFFFFu};
    const PixelView view{picture.data(), 3, 1, 3};
    PictureMap back;
    ASSERT_TRUE(eng::sdl::pictureMapOf({1, 0, 0.5, 0, 1, 0}, 0, 0, back));
    std::vector<uint32_t> out(5, 0x12345678u);
    eng::sdl::samplePicture(view, back, Sampling::Smooth, 5, 1, out.data(), 5);
    // Box pixel 0's middle is at picture x 0 (before the first middle): cleared; pixels 1 and 2
    // mix their two neighbours evenly (rounded down); pixel 3 is past the last middle.
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 0xFF7F0000u);
    EXPECT_EQ(out[2], 0x7FFF7F7Fu);
    EXPECT_EQ(out[3], 0u);
    EXPECT_EQ(out[4], 0u);
    // Nearest, the same map covers every pixel whose middle falls on the picture.
    eng::sdl::samplePicture(view, back, Sampling::Nearest, 5, 1, out.data(), 5);
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF000000u, 0xFFFF0000u, 0x00FFFFFFu, 0, 0}));
}

TEST(PictureSamplerTest, MapsWithoutAnInverseOrOfNoNumberDrawNothing) {
    PictureMap back;
    EXPECT_FALSE(eng::sdl::pictureMapOf({1, 2, 0, 2, 4, 0}, 0, 0, back));  // squeezed to a line
    EXPECT_FALSE(
        eng::sdl::pictureMapOf({std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 1, 0}, 0, 0, back));
    // A map that throws the box far off the picture, and an empty picture, clear the box.
    const std::vector<uint32_t> picture = numberedPicture();
    const PictureMap far{1e15, 1, 0, 0, 0, 1};
    const PictureMap steep{0, 1e9, 0, 0, 0, 1};
    for (const PixelView& view :
         {PixelView{picture.data(), kSamplerPicW, kSamplerPicH, kSamplerPicW}, PixelView{nullptr, 0, 0, 0}})
        for (const PictureMap& m : {far, steep}) {
            std::vector<uint32_t> out(16, 0x12345678u);
            eng::sdl::samplePicture(view, m, Sampling::Smooth, 4, 4, out.data(), 4);
            EXPECT_EQ(out, std::vector<uint32_t>(16, 0u));
        }
}
