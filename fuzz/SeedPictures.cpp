// Writes a few small pictures of the kinds the game may meet (RGBA and palette PNG, JPEG, and
// damaged ones fuzzing found) into a folder, as seeds for the picture fuzz target. The repository
// holds no binary files, so they are made at build time.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

namespace {

SDL_Surface* gradient(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Rect px{x, y, 1, 1};
            SDL_FillRect(s, &px,
                         SDL_MapRGBA(s->format, Uint8(x * 16), Uint8(y * 32), Uint8(x * y), Uint8(255 - x)));
        }
    return s;
}

// Found by fuzzing: a JPEG start with "<svg" inside. Left to guess the format, the decoder took it
// for SVG and its parser leaked; pictures are now decoded only as the format their header names.
constexpr unsigned char kSvgInJpeg[] = {0xff, 0xd8, 0xff, 0xca, 0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05,
                                        0x04, 0x16, 0x14, 0x3c, 0x73, 0x76, 0x67, 0x18, 0x12, 0x14, 0x15,
                                        0x14, 0xff, 0xb3, 0x00, 0x43, 0x01, 0x03, 0x04, 0x04, 0x05, 0x04,
                                        0xf8, 0xf8, 0xf8, 0xf8, 0x27, 0xf8, 0xf8, 0xf8, 0xf8, 0xf8, 0xf8,
                                        0xf8, 0x10, 0x3b, 0xe0, 0xfc, 0x2d, 0x74, 0x52, 0x4e, 0x53};

bool writeBytes(const std::string& path, const unsigned char* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_pictures FOLDER\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = true;
    if (SDL_Surface* rgba = gradient(16, 8, SDL_PIXELFORMAT_RGBA32)) {
        ok &= IMG_SavePNG(rgba, (dir + "rgba.png").c_str()) == 0;
        ok &= IMG_SaveJPG(rgba, (dir + "photo.jpg").c_str(), 90) == 0;
        if (SDL_Surface* indexed = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_INDEX8, 0)) {
            ok &= IMG_SavePNG(indexed, (dir + "palette.png").c_str()) == 0;
            SDL_FreeSurface(indexed);
        }
        SDL_FreeSurface(rgba);
    }
    if (SDL_Surface* tall = gradient(8, 64, SDL_PIXELFORMAT_RGBA32)) {
        ok &= IMG_SaveJPG(tall, (dir + "tall.jpg").c_str(), 40) == 0;
        SDL_FreeSurface(tall);
    }
    ok &= writeBytes(dir + "svg_in_jpeg.jpg", kSvgInJpeg, sizeof kSvgInJpeg);
    IMG_Quit();
    SDL_Quit();
    if (!ok)
        std::fprintf(stderr, "fuzz_seed_pictures: some pictures could not be written: %s\n", SDL_GetError());
    return ok ? 0 : 1;
}
