/*
 * Draws text with SDL_ttf, turns picture files into SDL surfaces and textures, and runs a frame of
 * the scene through the renderer. One installed SdlGraphics holds the opened fonts and the
 * renderer; sharedRenderer and attachWindow install it if need be and reach the renderer through
 * it. Text is laid out into lines first, then blitted line by line onto a canvas that becomes a
 * texture. Pictures go one of two ways: decodeIntoTexture unpacks 8-bit RGBA PNGs itself and
 * returns null for the rest, while decodePicture goes through SDL_image and falls back to a
 * flat-coloured surface.
 */
#include "SdlBackend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <libdeflate.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"

#ifndef GP_SYSTEM_FONT_DIR
#define GP_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace eng::sdl {
namespace {

const std::string kSystemFont = std::string(GP_SYSTEM_FONT_DIR) + "/DejaVuSans.ttf";
const std::string kSystemBoldFont = std::string(GP_SYSTEM_FONT_DIR) + "/DejaVuSans-Bold.ttf";

// Worked out by layout() for both measuring and drawing, so the two agree on the size. The font is
// borrowed from the font cache; when none could be opened it is null and the sizes stay 0. widths
// runs parallel to lines.
struct TextLayout {
    TTF_Font* font = nullptr;
    std::vector<std::string> lines;
    std::vector<int> widths;
    int lineSkip = 0;
    int fontHeight = 0;
    int width = 0, height = 0;  // the box
    int textHeight = 0;         // the lines alone
};

// A font file read through a few blocks kept in memory: a font reads its glyphs a few bytes
// at a time, here and there, and through a plain file each of those reads would cost a seek and a
// read of the file.
struct FontFile {
    static constexpr Sint64 kBlock = 8 << 10;
    int fd = -1;
    // `at` may lie past `size` after a seek; a read from there gives nothing.
    Sint64 size = 0, at = 0;
    struct Block {
        Sint64 start = -1;
        // The value of `uses` when the block was last asked for; 0 marks one that holds nothing,
        // so empty blocks are filled before a held one is dropped.
        uint64_t used = 0;
        std::vector<uint8_t> bytes;
    };
    std::array<Block, 4> blocks;
    uint64_t uses = 0;

    // The block holding `offset`, read in if it is not held (the one used longest ago makes room).
    const Block* blockAt(Sint64 offset) {
        // Rounds down to a block's start: offset 20000 gives 20000 / 8192 = 2, so 16384.
        const Sint64 start = offset / kBlock * kBlock;
        Block* pick = &blocks[0];
        for (Block& b : blocks) {
            if (b.start == start) {
                b.used = ++uses;
                return &b;
            }
            if (b.used < pick->used) pick = &b;
        }
        // The file's last block is cut to what is there: in a file of 20000 bytes the block at
        // 16384 holds 3616.
        pick->bytes.resize(static_cast<size_t>(std::min(kBlock, size - start)));
        if (FileUtils::readAt(fd, pick->bytes.data(), pick->bytes.size(), static_cast<uint64_t>(start)) <
            pick->bytes.size()) {
            // The failed read may have overwritten part of the buffer, so the block must forget
            // its old start, or a later call would find it and hand out the wrong bytes.
            pick->start = -1;
            pick->used = 0;
            return nullptr;
        }
        pick->start = start;
        pick->used = ++uses;
        return pick;
    }

    static FontFile* of(SDL_RWops* rw) { return static_cast<FontFile*>(rw->hidden.unknown.data1); }
    static Sint64 sizeOf(SDL_RWops* rw) { return of(rw)->size; }
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        FontFile& f = *of(rw);
        const Sint64 to = whence == RW_SEEK_SET ? offset : whence == RW_SEEK_CUR ? f.at + offset : f.size + offset;
        // SDL_SetError returns -1, which is also how a seek reports failure.
        if (to < 0) return SDL_SetError("seek before the start of a font file");
        f.at = to;
        return to;
    }
    static size_t read(SDL_RWops* rw, void* out, size_t size, size_t count) {
        FontFile& f = *of(rw);
        // The test for a size of 0 also guards the division at the end.
        if (size == 0 || count == 0 || f.at >= f.size) return 0;
        const size_t want = static_cast<size_t>(std::min<Sint64>(static_cast<Sint64>(size * count), f.size - f.at));
        size_t done = 0;
        // A read may run over several blocks: 100 bytes from offset 8150 take 42 from the first
        // block and 58 from the next.
        while (done < want) {
            const Block* b = f.blockAt(f.at);
            if (!b) break;
            const size_t from = static_cast<size_t>(f.at - b->start);
            const size_t n = std::min(want - done, b->bytes.size() - from);
            std::memcpy(static_cast<uint8_t*>(out) + done, b->bytes.data() + from, n);
            done += n;
            f.at += static_cast<Sint64>(n);
        }
        // Counts whole items, as fread does; after a failed block this is what was copied before
        // it.
        return done / size;
    }
    static size_t write(SDL_RWops*, const void*, size_t, size_t) { return 0; }
    // Gives up all three things openFontFile made: the descriptor, the FontFile and the SDL_RWops
    // itself.
    static int close(SDL_RWops* rw) {
        FontFile* f = of(rw);
        ::close(f->fd);
        delete f;
        SDL_FreeRW(rw);
        return 0;
    }
};

// Owns the fonts and at most one renderer. The drawing settings are kept here as well as passed
// on, because they can be set before a renderer exists and must outlive a change of renderer.
class SdlGraphics : public GraphicsBackend {
public:
    SdlGraphics() {
        if (!TTF_WasInit() && TTF_Init() != 0) logf("fonts: cannot start SDL_ttf (%s)", TTF_GetError());
    }
    // The order matters: fonts must be closed while SDL_ttf still runs, and the renderer must go
    // before SDL shuts down.
    ~SdlGraphics() override {
        for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
        m_renderer.reset();
        // SDL keeps per-thread error buffers and the like until it is shut down.
        TTF_Quit();
        SDL_Quit();
    }

    Size measureText(const std::string& text, const TextStyle& style) override {
        TextLayout l = layout(text, style);
        return {static_cast<float>(l.width), static_cast<float>(l.height)};
    }

    Ptr<Texture> renderText(const std::string& text, const TextStyle& style) override {
        TextLayout l = layout(text, style);
        // Text that measures nothing still gets a canvas of one pixel.
        int w = std::max(l.width, 1), h = std::max(l.height, 1);
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas && l.font) {
            SDL_FillRect(canvas, nullptr, 0);
            // The top turns negative when the lines are taller than the box: 80 pixels of text
            // centred in 50 start at -15, and the blit clips what sticks out on both sides.
            int top = 0;
            if (style.vAlign == TextVAlignment::CENTER) top = (l.height - l.textHeight) / 2;
            if (style.vAlign == TextVAlignment::BOTTOM) top = l.height - l.textHeight;
            for (size_t i = 0; i < l.lines.size(); ++i) {
                // An empty line has nothing to render but keeps its place, as y is counted from
                // its index.
                if (l.lines[i].empty()) continue;
                int x = 0;
                if (style.hAlign == TextHAlignment::CENTER) x = (l.width - l.widths[i]) / 2;
                if (style.hAlign == TextHAlignment::RIGHT) x = l.width - l.widths[i];
                int y = top + static_cast<int>(i) * l.lineSkip;
                if (style.outline > 0) {
                    TTF_SetFontOutline(l.font, style.outline);
                    // Outlined glyphs grow by the outline's width on each side, so they start that
                    // much further up and left to stay centred behind the fill.
                    blitLine(l.font, l.lines[i], style.outlineColour, canvas, x - style.outline,
                             y - style.outline, SDL_BLENDMODE_NONE);
                    // The outline is a setting of the cached font, not of one call: left on, it
                    // would widen the fill below and every later measurement with this font.
                    TTF_SetFontOutline(l.font, 0);
                }
                // Over an outline the fill has to blend, or the clear pixels around its glyphs
                // would wipe the outline out. On a bare canvas a plain copy keeps the glyphs'
                // colour and alpha, where blending with clear black would darken their edges.
                blitLine(l.font, l.lines[i], style.colour, canvas, x, y,
                         style.outline > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            }
        }
        Ptr<Texture> t = sharedRenderer().textureFromSurface(text, canvas);
        if (canvas) SDL_FreeSurface(canvas);
        return t;
    }

    std::string systemFontPath(const std::string& fontName) override {
        // A font file of that name among the game's files wins over the system's faces.
        if (FileUtils::getInstance()->isFileExist(fontName + ".ttf"))
            return FileUtils::getInstance()->fullPathForFilename(fontName + ".ttf");
        // The search minds case: "Some-Bold" gets the bold face, "some-bold" the plain one.
        return fontName.find("Bold") != std::string::npos ? kSystemBoldFont : kSystemFont;
    }

    // This is the same renderer that draws the window when one is attached, so setting its size
    // here changes it for every user. The pointer is borrowed and dies with the next attach().
    Renderer* offscreenRenderer(int width, int height) override {
        SdlRenderer& r = renderer();
        r.setMainSize(width, height);
        return &r;
    }

    void setDrawingShortcuts(bool on) override {
        m_shortcuts = on;
        if (m_renderer) m_renderer->setShortcuts(on);
    }
    void stepEnded() override {
        if (m_renderer) m_renderer->dropSpares();
    }
    void setScaledCopies(bool on) override {
        m_copies = on;
        if (m_renderer) m_renderer->setScaledCopies(on);
    }
    void setSampledPictures(bool on) override {
        m_sampled = on;
        if (m_renderer) m_renderer->setSampledPictures(on);
    }

    // Makes a renderer without a window on first use. Any setting added to this class has to be
    // handed on here and in attach() alike, or a new renderer would start without it.
    SdlRenderer& renderer() {
        if (!m_renderer) {
            m_renderer = std::make_unique<SdlRenderer>();
            m_renderer->setShortcuts(m_shortcuts);
            m_renderer->setScaledCopies(m_copies);
            m_renderer->setSampledPictures(m_sampled);
        }
        return *m_renderer;
    }

    void attach(SDL_Window* window) {
        // The old renderer goes before the new one is made, as SDL allows a window only one at a
        // time. References handed out by renderer() end here; with a null window the next call to
        // renderer() makes a windowless one.
        m_renderer.reset();
        if (window) {
            m_renderer = std::make_unique<SdlRenderer>(window);
            m_renderer->setShortcuts(m_shortcuts);
            m_renderer->setScaledCopies(m_copies);
            m_renderer->setSampledPictures(m_sampled);
        }
    }

private:
    static void blitLine(TTF_Font* font, const std::string& line, Color4B c, SDL_Surface* canvas, int x,
                         int y, SDL_BlendMode mode) {
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
        if (!glyphs) return;
        SDL_SetSurfaceBlendMode(glyphs, mode);
        SDL_Rect at{x, y, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, canvas, &at);
        SDL_FreeSurface(glyphs);
    }

    TTF_Font* font(const std::string& path, float size) {
        // Sizes are rounded to whole points, at least 1, so 11.6 and 12.4 share one opened font of
        // 12.
        int points = std::max(1, static_cast<int>(std::lround(size)));
        auto key = std::make_pair(path, points);
        if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
        TTF_Font* f = path.empty() ? nullptr : openFont(path, points);
        if (!f) {
            // The set keeps the message to one per path, however many sizes of it are asked for.
            if (m_reported.insert(path).second)
                logf("font \"%s\" cannot be opened: using %s", path.c_str(), kSystemFont.c_str());
            f = openFont(kSystemFont, points);
        }
        // The fallback is kept under the path that was asked for, so the bad file is not tried
        // again at this size. Each entry is a font of its own, even when several are the system
        // font, which lets the destructor close each exactly once. A failure is not kept and is
        // tried again next time.
        if (f) m_fonts[key] = f;
        return f;
    }

    static TTF_Font* openFont(const std::string& path, int points) {
        SDL_RWops* in = openFontFile(path);
        // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails;
        // it must not be closed here too.
        return in ? TTF_OpenFontRW(in, 1, points) : nullptr;
    }

    int lineWidth(TTF_Font* f, const std::string& s) {
        int w = 0, h = 0;
        if (!s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w;
    }

    // Splits the text into lines, wraps them if the style has a width, then measures each one. A
    // width or height above 0 in the style fixes that side of the box; otherwise the lines decide
    // it.
    TextLayout layout(const std::string& text, const TextStyle& style) {
        TextLayout l;
        l.font = font(style.fontPath, style.fontSize);
        if (!l.font) return l;
        l.lineSkip = TTF_FontLineSkip(l.font);
        l.fontHeight = TTF_FontHeight(l.font);
        // Rounded down while the box is rounded up, so a width of 100.7 wraps at 100 in a box of
        // 101 and no wrapped line of several words outgrows it. At 0 or less nothing is wrapped.
        int wrap = static_cast<int>(std::floor(style.width));
        std::istringstream paragraphs(text);
        std::string paragraph;
        // A blank line in the middle counts as a line, but a line break at the very end adds none:
        // "a\n\nb" gives three lines, "a\n" one.
        while (std::getline(paragraphs, paragraph)) {
            if (wrap <= 0) {
                l.lines.push_back(paragraph);
                continue;
            }
            // Greedy word wrap; a word wider than the box keeps a line of its own.
            std::istringstream words(paragraph);
            std::string word, line;
            // Reading by words drops runs of spaces and leading ones in wrapped text; unwrapped
            // lines keep them.
            while (words >> word) {
                std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && lineWidth(l.font, candidate) > wrap) {
                    l.lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
            }
            l.lines.push_back(line);
        }
        int widest = 0;
        for (const std::string& s : l.lines) {
            l.widths.push_back(lineWidth(l.font, s));
            widest = std::max(widest, l.widths.back());
        }
        // The last line counts with its full height, not the skip to a next one: three lines with
        // a skip of 20 and a height of 18 make 2 * 20 + 18 = 58.
        l.textHeight = l.lines.empty() ? 0 : static_cast<int>(l.lines.size() - 1) * l.lineSkip + l.fontHeight;
        if (text.empty()) widest = 0;
        l.width = style.width > 0 ? static_cast<int>(std::ceil(style.width)) : widest;
        l.height = style.height > 0 ? static_cast<int>(std::ceil(style.height)) : l.textHeight;
        return l;
    }

    // By path and whole point size. The fonts are owned here and stay open until the destructor,
    // so layouts can hold plain pointers to them.
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::set<std::string> m_reported;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_shortcuts = true;
    bool m_copies = true;
    bool m_sampled = true;
};

// Null when no back end, or one of another kind, is installed; callers install ours first.
SdlGraphics* installedGraphics() {
    return dynamic_cast<SdlGraphics*>(getGraphicsBackend());
}

}  // namespace

// Opens a font file as a stream that reads through FontFile's blocks. Null when the file cannot be
// opened, is not a regular file or is empty; otherwise closing the stream frees everything.
SDL_RWops* openFontFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    SDL_RWops* rw = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? SDL_AllocRW() : nullptr;
    // SDL_AllocRW comes last in the chain above, so on any failure the descriptor is all there is
    // to give back.
    if (!rw) {
        ::close(fd);
        return nullptr;
    }
    auto* file = new FontFile;
    file->fd = fd;
    file->size = static_cast<Sint64>(st.st_size);
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = file;
    rw->size = FontFile::sizeOf;
    rw->seek = FontFile::seek;
    rw->read = FontFile::read;
    rw->write = FontFile::write;
    rw->close = FontFile::close;
    return rw;
}


SdlRenderer& sharedRenderer() {
    installSdlBackend();
    return installedGraphics()->renderer();
}

void attachWindow(SDL_Window* window) {
    installSdlBackend();
    installedGraphics()->attach(window);
}

namespace {

// Bounds the memory one file can take, and keeps the size within the int that SDL_RWFromConstMem
// takes.
constexpr uint64_t kMaxPictureFileBytes = uint64_t{512} << 20;

// SDL_image's decoders, loaded the first time a picture needs one: the game's own pictures never
// do, and loading it and the libraries it needs would cost every run's start.
struct ImageDecoders {
    decltype(&IMG_LoadPNG_RW) png = nullptr;
    decltype(&IMG_LoadJPG_RW) jpeg = nullptr;
    std::string fault;  // why they could not be loaded
};

const ImageDecoders& imageDecoders() {
    // Run once, on first use; a failure to load is remembered too and not tried again.
    static const ImageDecoders decoders = [] {
        ImageDecoders d;
        void* library = SDL_LoadObject("libSDL2_image-2.0.so.0");
        if (library) {
            d.png = reinterpret_cast<decltype(&IMG_LoadPNG_RW)>(SDL_LoadFunction(library, "IMG_LoadPNG_RW"));
            d.jpeg = reinterpret_cast<decltype(&IMG_LoadJPG_RW)>(SDL_LoadFunction(library, "IMG_LoadJPG_RW"));
        }
        // Both or neither: with one missing the other is dropped as well, so callers need to look
        // only at `fault`.
        if (!d.png || !d.jpeg) {
            d.fault = std::string("SDL_image cannot be loaded: ") + SDL_GetError();
            d.png = nullptr;
            d.jpeg = nullptr;
        }
        return d;  // kept loaded for the rest of the run
    }();
    return decoders;
}

// On failure `bytes` may already be resized or partly filled, so it must not be used. An empty
// file counts as read and is left to the header check.
bool readPictureFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = size >= 0 && static_cast<uint64_t>(size) <= kMaxPictureFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    return ok;
}

// Sides are raised to at least 1 pixel. Null only when SDL cannot make the surface.
SDL_Surface* flatSurface(const Texture& texture) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(texture.getPixelsWide(), 1),
                                       std::max(texture.getPixelsHigh(), 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    Color4B c = texture.getStandInColour();
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    return surface;
}

}  // namespace

SDL_Surface* decodePicture(const Texture& texture) {
    if (texture.isStandIn() || texture.getPath().empty()) return flatSurface(texture);
    std::vector<uint8_t> bytes;
    std::string fault;
    if (!readPictureFile(texture.getPath(), bytes)) {
        fault = "cannot be read";
    } else {
        PictureHeader header = inspectPicture(bytes.data(), bytes.size(), bytes.size());
        if (!header.fault.empty()) {
            fault = header.fault;
        } else if (header.width != texture.getPixelsWide() || header.height != texture.getPixelsHigh()) {
            fault = "changed its size since it was first read";
        }
    }
    if (fault.empty()) {
        // Only the decoder of the format its header names: letting SDL_image guess would hand a
        // file that merely mentions "<svg" (or looks like a TGA, an XCF, ...) to a parser the
        // game never needs.
        const bool png =
            bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
        const ImageDecoders& decoders = imageDecoders();
        // The stream only points into `bytes`, so decoding has to finish and the stream be closed
        // while the vector lives.
        SDL_RWops* in = decoders.fault.empty() ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                                               : nullptr;
        SDL_Surface* surface = nullptr;
        if (in) {
            surface = png ? decoders.png(in) : decoders.jpeg(in);
            SDL_RWclose(in);
        }
        if (surface) return surface;
        fault = std::string("cannot be decoded (") + (decoders.fault.empty() ? IMG_GetError() : decoders.fault) + ")";
    }
    logf("picture \"%s\" %s: drawing a magenta stand-in of its size", texture.getName().c_str(),
         fault.c_str());
    return flatSurface(texture);
}

namespace {

// Reads four bytes unchecked; the caller must know they are there.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// A PNG of the game's own kind, as its chunks hold it: the size, and the pixels' compressed stream.
struct RgbaPng {
    int width = 0, height = 0;
    std::vector<uint8_t> packed;  // the image data chunks, one after the other
};

// Reads the chunks of an 8-bit RGBA PNG without interlacing; false for any other kind, and for a
// critical chunk that is not whole or fails its checksum (an ancillary one is skipped unread, as
// libpng skips one that fails).
bool readRgbaPng(const std::vector<uint8_t>& bytes, RgbaPng& png) {
    size_t at = 8;  // past the signature
    bool header = false, dataEnded = false;
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, so 12 bytes are the
    // least one can take.
    while (at + 12 <= bytes.size()) {
        const uint32_t length = bigEndian32(&bytes[at]);
        // The loop's condition keeps this subtraction from going below 0, and no sum with the
        // file's own length is formed that could wrap.
        if (length > bytes.size() - at - 12) return false;
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* data = type + 4;
        // The case of the type's first letter says it: 'I' (0x49) lacks the bit 0x20 and is
        // critical, 't' (0x74) has it and may be skipped.
        const bool critical = (type[0] & 0x20) == 0;
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes from the type on.
        if (critical && libdeflate_crc32(0, type, length + 4) != bigEndian32(data + length)) return false;
        const auto is = [&](const char* name) { return std::memcmp(type, name, 4) == 0; };
        if (!header) {
            // The header first, of an 8-bit RGBA picture: compression 0, filters 0, no interlacing.
            if (!is("IHDR") || length != 13 || data[8] != 8 || data[9] != 6 || data[10] != 0 ||
                data[11] != 0 || data[12] != 0)
                return false;
            png.width = static_cast<int>(bigEndian32(data));
            png.height = static_cast<int>(bigEndian32(data + 4));
            header = true;
        } else if (is("IDAT")) {
            if (dataEnded) return false;  // the image data must come in one run of chunks
            png.packed.insert(png.packed.end(), data, data + length);
        } else if (is("IEND")) {
            break;
        } else if (critical && !is("PLTE")) {
            return false;  // a kind of picture this does not know
        }
        // Turns true at the first other chunk after image data: with IDAT, tEXt, IDAT it is set at
        // tEXt, and the second IDAT is then refused.
        dataEnded = !png.packed.empty() && !is("IDAT");
        at += 12 + length;
    }
    // Running out of chunks without an IEND is let through; whether the pixels are complete shows
    // when the stream is inflated.
    return header && !png.packed.empty();
}

// Undoes a row's filter into `out`; `prior` is the row above (null for the first). False for a
// filter that is none of the five.
bool unfilterRow(uint8_t filter, const uint8_t* __restrict in, const uint8_t* __restrict prior,
                 uint8_t* __restrict out, size_t size) {
    // "Left" in the filters means the same channel of the pixel before, four bytes back; a row's
    // first pixel has 0 there.
    constexpr size_t kPixel = 4;
    switch (filter) {
        case 0:
            std::memcpy(out, in, size);
            return true;
        case 1:
            // Each byte builds on output written four bytes earlier, so the loop must run
            // forwards.
            for (size_t i = 0; i < size; ++i)
                out[i] = static_cast<uint8_t>(in[i] + (i >= kPixel ? out[i - kPixel] : 0));
            return true;
        case 2:
            if (!prior) {
                std::memcpy(out, in, size);
                return true;
            }
            for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(in[i] + prior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < size; ++i) {
                // Held as int so the sum does not wrap at 8 bits: 200 and 101 average to 150,
                // rounded down.
                const int left = i >= kPixel ? out[i - kPixel] : 0, up = prior ? prior[i] : 0;
                out[i] = static_cast<uint8_t>(in[i] + (left + up) / 2);
            }
            return true;
        case 4:
            for (size_t i = 0; i < size; ++i) {
                const int a = i >= kPixel ? out[i - kPixel] : 0, b = prior ? prior[i] : 0;
                const int c = prior && i >= kPixel ? prior[i - kPixel] : 0;
                // The Paeth filter: the neighbour nearest to a + b - c predicts the byte. With a =
                // 100, b = 120, c = 110 the estimate is 110, the distances are 10, 10 and 0, and c
                // is taken. Ties go to a, then b, and that order is part of the format.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                const int predicted = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
                out[i] = static_cast<uint8_t>(in[i] + predicted);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

// Null, without a message, for anything but a sound 8-bit RGBA PNG of the expected size, or when
// SDL cannot make or lock the texture. `seeThrough` is written only on success, and the caller
// then owns the texture.
SDL_Texture* decodeIntoTexture(SDL_Renderer* renderer, const Texture& texture, SeeThrough& seeThrough) {
    if (!renderer || texture.isStandIn() || texture.getPath().empty()) return nullptr;
    std::vector<uint8_t> bytes;
    if (!readPictureFile(texture.getPath(), bytes)) return nullptr;
    const PictureHeader header = inspectPicture(bytes.data(), bytes.size(), bytes.size());
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    RgbaPng png;
    if (!header.fault.empty() || header.width != w || header.height != h || bytes.size() < 8 ||
        std::memcmp(bytes.data(), kSignature, 8) != 0 || !readRgbaPng(bytes, png) || png.width != w ||
        png.height != h)
        return nullptr;
    // Frees the file's bytes before the larger buffer is made; `png.packed` has its own copy of
    // what is needed.
    bytes = {};
    // The whole stream at once (the zlib stream's own checksum checked): each row is its filter's
    // type and then its bytes.
    // Left uncleared, as every byte is written: clearing would cost a pass over all of it.
    const size_t stride = static_cast<size_t>(w) * 4, size = static_cast<size_t>(h) * (stride + 1);
    // Each row takes one byte more than its pixels, for the filter: 100 x 50 pixels need 50 * 401
    // = 20050 bytes.
    const std::unique_ptr<uint8_t[]> filtered(new (std::nothrow) uint8_t[size]);
    if (!filtered) return nullptr;
    bool whole = false;
    const auto inflate = [&] {
        libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
        size_t unpacked = 0;
        // Given a place for the count, libdeflate reports success for a stream shorter than the
        // buffer too, so the count is compared; otherwise the last rows could be uninitialised
        // memory.
        whole = inflater &&
                libdeflate_zlib_decompress(inflater, png.packed.data(), png.packed.size(), filtered.get(), size,
                                           &unpacked) == LIBDEFLATE_SUCCESS &&
                unpacked == size;
        libdeflate_free_decompressor(inflater);
    };
    // A large picture is inflated on a thread of its own while SDL makes (and clears) its texture:
    // each of the two fills memory of the picture's size, which costs more than the thread.
    constexpr size_t kInflateAsideBytes = size_t{1} << 20;
    std::thread aside;
    if (size >= kInflateAsideBytes) {
        // If no thread can be started, `aside` stays unjoinable and the inflating is done on this
        // thread below.
        try {
            aside = std::thread(inflate);
        } catch (const std::system_error&) {
        }
    }
    if (!aside.joinable()) inflate();
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the order of a PNG's
    // bytes, so rows are written without swapping channels.
    SDL_Texture* device =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // Joined before `whole` is read and before any return: the thread writes to `whole` and
    // `filtered`, and destroying a running std::thread ends the program.
    if (aside.joinable()) aside.join();
    void* locked = nullptr;
    int pitch = 0;
    if (!whole || !device || SDL_LockTexture(device, nullptr, &locked, &pitch) != 0) {
        if (device) SDL_DestroyTexture(device);
        return nullptr;
    }
    auto* pixels = static_cast<uint8_t*>(locked);
    bool read = true;
    // Rows go from the top down, as each is unfiltered against the finished row above it in the
    // texture's own memory.
    for (int y = 0; y < h && read; ++y) {
        const uint8_t* in = filtered.get() + static_cast<size_t>(y) * (stride + 1);
        uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        read = unfilterRow(in[0], in + 1, y > 0 ? row - pitch : nullptr, row, stride);
    }
    // The texture's words are ABGR8888: alpha is the top byte of each.
    if (read) seeThrough = seeThroughOf(static_cast<const uint32_t*>(locked), w, h, pitch / 4, 0xFF000000u);
    SDL_UnlockTexture(device);
    if (!read) {
        SDL_DestroyTexture(device);
        return nullptr;
    }
    return device;
}

// Draws the current scene as one frame over opaque black, limited to `within` when that is given.
void renderFrame(SdlRenderer& renderer, bool toWindow, const SDL_Rect* within) {
    Director* d = Director::getInstance();
    renderer.setDrawToWindow(toWindow);
    if (within) {
        renderer.beginFrameWithin(d->getWinSize(), {0, 0, 0, 255}, within->x, within->y, within->w,
                                  within->h);
    } else {
        renderer.beginFrame(d->getWinSize(), {0, 0, 0, 255});
    }
    // The flag is up only while the frame is begun, so a frame begun later does not inherit it.
    renderer.setDrawToWindow(false);
    d->drawScene(renderer);
    renderer.endFrame();
}

}  // namespace eng::sdl

namespace eng {

// Does nothing when ours is already in place, which keeps its fonts and renderer; a back end of
// another kind is replaced.
void installSdlBackend() {
    if (dynamic_cast<sdl::SdlGraphics*>(getGraphicsBackend())) return;
    setGraphicsBackend(std::make_unique<sdl::SdlGraphics>());
}

}  // namespace eng
