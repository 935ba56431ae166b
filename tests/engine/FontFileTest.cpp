// A font is read through a stream of a few blocks kept in memory: what it reads must be the
// file's own bytes wherever the reads fall, and text must come out as SDL_ttf's own reading of
// the file draws it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "SdlBackend.h"
#include "eng/base/FileUtils.h"
#include "eng/testing/Harness.h"

namespace {

using eng::testing::Harness;

class FontFileTest : public ::testing::Test {
protected:
    Harness m_harness;
};

TEST_F(FontFileTest, ReadsGiveTheFilesBytesWhereverTheyFall) {
    const std::string path = eng::FileUtils::getInstance()->getWritablePath() + "stream.bin";
    std::vector<uint8_t> bytes(100000);
    uint32_t x = 12345;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);

    SDL_RWops* in = eng::sdl::openFontFile(path);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(SDL_RWsize(in), static_cast<Sint64>(bytes.size()));
    struct Read {
        Sint64 at;
        size_t size, count, expected;  // items read
    };
    // Within a block, across blocks, far apart (more blocks than are kept), back again, larger
    // than a block, and up to and past the end.
    const Read reads[] = {{0, 1, 16, 16},       {8180, 1, 40, 40},       {99000, 4, 100, 100},
                          {40000, 2, 5000, 5000}, {3, 1, 70000, 70000},   {8191, 1, 2, 2},
                          {99990, 1, 10, 10},     {99990, 4, 5, 2},       {100000, 1, 8, 0}};
    for (const Read& r : reads) {
        SCOPED_TRACE("at " + std::to_string(r.at) + ", " + std::to_string(r.size * r.count) + " bytes");
        ASSERT_EQ(SDL_RWseek(in, r.at, RW_SEEK_SET), r.at);
        std::vector<uint8_t> got(r.size * r.count, 0xEE);
        ASSERT_EQ(SDL_RWread(in, got.data(), r.size, r.count), r.expected);
        const size_t n = r.expected * r.size;
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<ptrdiff_t>(n),
                               bytes.begin() + r.at));
        // As SDL's own streams do, a piece of an item at the end is read past too.
        EXPECT_EQ(SDL_RWtell(in), std::min<Sint64>(r.at + static_cast<Sint64>(r.size * r.count), 100000));
    }
    EXPECT_EQ(SDL_RWseek(in, -10, RW_SEEK_END), 99990);
    EXPECT_EQ(SDL_RWseek(in, 4, RW_SEEK_CUR), 99994);
    EXPECT_LT(SDL_RWseek(in, -1, RW_SEEK_SET), 0);
    EXPECT_EQ(SDL_RWclose(in), 0);

    EXPECT_EQ(eng::sdl::openFontFile(path + ".missing"), nullptr);
    EXPECT_EQ(eng::sdl::openFontFile(eng::FileUtils::getInstance()->getWritablePath()), nullptr);
}

TEST_F(FontFileTest, TextDrawsAsSdlTtfReadingTheFileItself) {
    const std::string path = Harness::defaultResourceRoot() + "/Arial_Rounded_MT_ExtraBold_1.ttf";
    for (int points : {12, 40}) {
        TTF_Font* own = TTF_OpenFont(path.c_str(), points);
        SDL_RWops* stream = eng::sdl::openFontFile(path);
        ASSERT_NE(stream, nullptr);
        TTF_Font* streamed = TTF_OpenFontRW(stream, 1, points);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(streamed, nullptr);
        const char* text = "Ah! Look at my Dining Hall, 0123456789 coins";
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        ASSERT_EQ(TTF_SizeUTF8(own, text, &w1, &h1), 0);
        ASSERT_EQ(TTF_SizeUTF8(streamed, text, &w2, &h2), 0);
        EXPECT_EQ(w1, w2);
        EXPECT_EQ(h1, h2);
        SDL_Surface* a = TTF_RenderUTF8_Blended(own, text, SDL_Color{20, 40, 200, 255});
        SDL_Surface* b = TTF_RenderUTF8_Blended(streamed, text, SDL_Color{20, 40, 200, 255});
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->h * a->pitch)), 0) << points;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        TTF_CloseFont(own);
        TTF_CloseFont(streamed);
    }
}

}  // namespace
