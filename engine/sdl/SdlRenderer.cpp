#include "SdlRenderer.h"

#include "SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/base/Fold.h"
#include "eng/base/Log.h"

namespace eng::sdl {

SeeThrough seeThroughOf(const uint32_t* pixels, int width, int height, int pitchPixels, uint32_t alphaMask) {
    SeeThrough st;
    st.known = true;
    if (alphaMask == 0) return st;
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitchPixels);
        // A row's opaque pixels are skipped from either end: only its first and last clear pixels
        // widen the box.
        int first = 0;
        while (first < width && (row[first] & alphaMask) == alphaMask) ++first;
        if (first == width) continue;
        int last = width - 1;
        while ((row[last] & alphaMask) == alphaMask) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 >= 0) st.box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return st;
}

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Color sdlColour(Color4B c, uint8_t alpha) {
    return {c.r, c.g, c.b, alpha};
}

/// The SDL blend mode that matches a blend function exactly enough, if there is one.
bool nativeMode(BlendFunc f, SDL_BlendMode& mode) {
    using F = BlendFactor;
    if (f == BlendFunc::ALPHA_NON_PREMULTIPLIED || f == BlendFunc::ALPHA_PREMULTIPLIED) {
        mode = SDL_BLENDMODE_BLEND;  // our pictures carry straight alpha
    } else if (f == BlendFunc::ADDITIVE || f == BlendFunc{F::One, F::One}) {
        mode = SDL_BLENDMODE_ADD;
    } else if (f == BlendFunc::DISABLE) {
        mode = SDL_BLENDMODE_NONE;
    } else if (f == BlendFunc{F::DstColor, F::Zero} || f == BlendFunc{F::Zero, F::SrcColor}) {
        mode = SDL_BLENDMODE_MOD;
    } else {
        return false;
    }
    return true;
}

float factor(BlendFactor f, float src, float srcA, float dst, float dstA) {
    switch (f) {
        case BlendFactor::Zero:
            return 0;
        case BlendFactor::One:
            return 1;
        case BlendFactor::SrcColor:
            return src;
        case BlendFactor::OneMinusSrcColor:
            return 1 - src;
        case BlendFactor::SrcAlpha:
            return srcA;
        case BlendFactor::OneMinusSrcAlpha:
            return 1 - srcA;
        case BlendFactor::DstColor:
            return dst;
        case BlendFactor::OneMinusDstColor:
            return 1 - dst;
        case BlendFactor::DstAlpha:
            return dstA;
        case BlendFactor::OneMinusDstAlpha:
            return 1 - dstA;
    }
    return 0;
}

float channel(uint32_t px, int shift) {
    return static_cast<float>((px >> shift) & 0xFF) / 255.0f;
}

uint32_t pack(float a, float r, float g, float b) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

uint32_t blendPixel(uint32_t s, uint32_t d, BlendFunc f) {
    float sa = channel(s, 24), da = channel(d, 24);
    float out[4];
    for (int i = 0; i < 4; ++i) {
        int shift = 24 - 8 * i;  // a, r, g, b
        float sc = channel(s, shift), dc = channel(d, shift);
        out[i] = sc * factor(f.src, sc, sa, dc, da) + dc * factor(f.dst, sc, sa, dc, da);
    }
    return pack(out[0], out[1], out[2], out[3]);
}

/// Each channel of a picture times the alpha beneath, or of what lies beneath times the drawn
/// alpha: how a mask cuts a picture out, drawn under it or over it.
constexpr BlendFunc kCutOut{BlendFactor::DstAlpha, BlendFactor::Zero};
constexpr BlendFunc kCutOutBeneath{BlendFactor::Zero, BlendFactor::SrcAlpha};

/// `blendPixel` with either for a run of pixels: each channel depends only on that channel and
/// the other's alpha (the zero factor adds nothing), and is their product rounded to the nearest
/// step, (c a + 127) / 255, two channels at a time (DrawShortcutsTest holds it to blendPixel for
/// every channel and alpha).
uint32_t cutPixel(uint32_t px, uint32_t a) {
    const auto two = [a](uint32_t cc) {
        uint32_t x = cc * a + 0x007F007Fu;
        return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    return two(px & 0x00FF00FFu) | two((px >> 8) & 0x00FF00FFu) << 8;
}

void cutOutRun(const uint32_t* __restrict src, uint32_t* __restrict dst, size_t count, bool srcCut) {
    if (srcCut) {
        for (size_t i = 0; i < count; ++i) dst[i] = cutPixel(src[i], dst[i] >> 24);
    } else {
        for (size_t i = 0; i < count; ++i) dst[i] = cutPixel(dst[i], src[i] >> 24);
    }
}

/// A layer's pixel (colour already multiplied by alpha: that is how SDL blends onto clear pixels)
/// over another: c + d (1 - ca) for each channel, alpha included, rounded to the nearest step.
/// Two channels at a time: x / 255 rounds as (x + 128 + ((x + 128) >> 8)) >> 8 for every product
/// of two bytes, and a sum past 255 saturates.
// Pixels computed on the CPU (blends SDL has no mode for, stencils) are read, combined and written
// back this many rows at a time.
constexpr int kBandRows = 64;

uint32_t over(uint32_t c, uint32_t d) {
    const uint32_t keep = 255 - (c >> 24);
    const auto two = [keep](uint32_t cc, uint32_t dc) {
        uint32_t x = dc * keep + 0x00800080u;
        x = ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        const uint32_t sum = cc + x;
        const uint32_t past = sum & 0x01000100u;
        return (sum | (past - (past >> 8))) & 0x00FF00FFu;
    };
    return two(c & 0x00FF00FFu, d & 0x00FF00FFu) | two((c >> 8) & 0x00FF00FFu, (d >> 8) & 0x00FF00FFu) << 8;
}

/// `over` for a run of pixels, written so the compiler can take several at a time.
void overRun(const uint32_t* __restrict content, uint32_t* __restrict dst, size_t count) {
    for (size_t i = 0; i < count; ++i) dst[i] = over(content[i], dst[i]);
}

/// Shapes are cut to a band around the target, one target size wide on each side. SDL's software
/// rasteriser works in fixed point and overflows on corners millions of pixels out, its turned
/// copies allocate a picture the size of their destination, and the computed blends size their
/// scratch box from the corners: so nothing reaches any of them far beyond what can be seen.
struct Band {
    float x0, y0, x1, y1;
    explicit Band(int width, int height) {
        float margin = static_cast<float>(std::max(width, height));
        x0 = -margin;
        y0 = -margin;
        x1 = static_cast<float>(width) + margin;
        y1 = static_cast<float>(height) + margin;
    }
    [[nodiscard]] bool holds(SDL_FPoint p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    /// How far inside edge 0 (left), 1 (right), 2 (top) or 3 (bottom) the point lies.
    [[nodiscard]] float inside(int edge, SDL_FPoint p) const {
        switch (edge) {
            case 0:
                return p.x - x0;
            case 1:
                return x1 - p.x;
            case 2:
                return p.y - y0;
            default:
                return y1 - p.y;
        }
    }
    [[nodiscard]] float clampX(float x) const { return std::isnan(x) ? x0 : std::clamp(x, x0, x1); }
    [[nodiscard]] float clampY(float y) const { return std::isnan(y) ? y0 : std::clamp(y, y0, y1); }
};

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    auto mixByte = [&](Uint8 p, Uint8 q) { return static_cast<Uint8>(std::lround(mix(p, q))); };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
             mixByte(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

/// The triangles as they lie inside the band: those wholly inside are kept as they are, those
/// reaching out are cut (colours and picture coordinates follow the cut, being linear across a
/// triangle), and those with a corner that is not a number are dropped.
std::vector<SDL_Vertex> cutToBand(const std::vector<SDL_Vertex>& in, const Band& band) {
    std::vector<SDL_Vertex> out;
    out.reserve(in.size());
    for (size_t i = 0; i + 2 < in.size(); i += 3) {
        const SDL_Vertex* tri = &in[i];
        bool finite = true, inside = true;
        for (int k = 0; k < 3; ++k) {
            finite = finite && std::isfinite(tri[k].position.x) && std::isfinite(tri[k].position.y);
            inside = inside && band.holds(tri[k].position);
        }
        if (!finite) continue;
        if (inside) {
            out.insert(out.end(), tri, tri + 3);
            continue;
        }
        // One edge of the band at a time, by each corner's distance inside it.
        std::vector<SDL_Vertex> poly(tri, tri + 3), next;
        for (int edge = 0; edge < 4; ++edge) {
            next.clear();
            for (size_t k = 0; k < poly.size(); ++k) {
                const SDL_Vertex& a = poly[k];
                const SDL_Vertex& b = poly[(k + 1) % poly.size()];
                float da = band.inside(edge, a.position), db = band.inside(edge, b.position);
                if (da >= 0) next.push_back(a);
                if ((da >= 0) != (db >= 0)) next.push_back(between(a, b, da / (da - db)));
            }
            poly.swap(next);
            if (poly.size() < 3) break;
        }
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            out.push_back(poly[0]);
            out.push_back(poly[k]);
            out.push_back(poly[k + 1]);
        }
    }
    return out;
}

/// Whether six vertices (two triangles) make an upright box of whole pixels, and which.
bool uprightBox(const SDL_Vertex* six, const Band& band, SDL_Rect& box) {
    // Only corners on whole pixels: a box of such corners split along a diagonal covers exactly
    // the pixels from its low corner up to, not including, its high one. Between pixels, which
    // pixels SDL's triangles cover depends on the slope of the diagonal too.
    int xs[6], ys[6];
    for (int k = 0; k < 6; ++k) {
        const SDL_FPoint p = six[k].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !band.holds(p)) return false;
        const float rx = std::round(p.x), ry = std::round(p.y);
        if (p.x != rx || p.y != ry) return false;
        xs[k] = static_cast<int>(rx);
        ys[k] = static_cast<int>(ry);
    }
    const int x0 = *std::min_element(xs, xs + 6), x1 = *std::max_element(xs, xs + 6);
    const int y0 = *std::min_element(ys, ys + 6), y1 = *std::max_element(ys, ys + 6);
    if (x0 == x1 || y0 == y1) return false;
    // Corners numbered 0 (x0, y0), 1 (x1, y0), 2 (x1, y1), 3 (x0, y1); each triangle must hold
    // three different corners, and the two must leave out opposite ones.
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 3 * t; k < 3 * t + 3; ++k) {
            if ((xs[k] != x0 && xs[k] != x1) || (ys[k] != y0 && ys[k] != y1)) return false;
            int corner = ys[k] == y0 ? (xs[k] == x0 ? 0 : 1) : (xs[k] == x1 ? 2 : 3);
            if (seen & (1 << corner)) return false;
            seen |= 1 << corner;
        }
        missing[t] = 0;
        while (seen & (1 << missing[t])) ++missing[t];
    }
    if ((missing[0] + 2) % 4 != missing[1]) return false;
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

/// The smallest upright box holding the vertices' corners (pixels, not rounded).
struct Extent {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    explicit Extent(const std::vector<SDL_Vertex>& vertices) {
        for (const SDL_Vertex& v : vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
    }
};

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
    return r;
}

SeeThrough seeThroughOf(SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return {};
    return sdl::seeThroughOf(static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4,
                             s->format->Amask);
}

/// Puts `pixels` (rows of `width`) into `own`, only their first row when every row is the same.
void setOwnPixels(OwnPixels& own, std::vector<uint32_t>& pixels, int width) {
    const auto w = static_cast<size_t>(width);
    bool same = w > 0 && pixels.size() % w == 0;
    for (size_t at = w; same && at < pixels.size(); at += w)
        same = std::equal(pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(w),
                          pixels.begin() + static_cast<ptrdiff_t>(at));
    own.oneRow = same;
    if (same) {
        pixels.resize(w);
        pixels.shrink_to_fit();
    }
    own.pixels = std::move(pixels);
    own.width = width;
}

/// Keeps the pixels of a copy the renderer made (in our layout, read back from it) when its
/// see-through part is large enough for blending it on our side to pay.
void keepOwnPixels(OwnPixels& own, std::vector<uint32_t>& pixels, int width, const SeeThrough& seeThrough) {
    if (!seeThrough.known || seeThrough.box.w * seeThrough.box.h < SdlRenderer::kOwnBlendingPixels) return;
    setOwnPixels(own, pixels, width);
    own.held = HeldLayout::Argb;
}

/// Whether a decoded picture's pixels are worth keeping on our side (its see-through part is
/// large enough to pay) and SDL holds them in a layout whose blend is known (which `held` gets).
bool worthOwnPixels(SDL_Texture* device, const SeeThrough& seeThrough, HeldLayout& held) {
    Uint32 format = 0;
    if (!device || !seeThrough.known || SDL_QueryTexture(device, &format, nullptr, nullptr, nullptr) != 0 ||
        (format != kFormat && format != SDL_PIXELFORMAT_ABGR8888) ||
        seeThrough.box.w * seeThrough.box.h < SdlRenderer::kOwnBlendingPixels)
        return false;
    held = format == kFormat ? HeldLayout::Argb : HeldLayout::Abgr;
    return true;
}

}  // namespace

void RendererState::release(ScaledCopy& c) {
    if (!c.copy) return;
    SDL_DestroyTexture(c.copy);
    c.copy = nullptr;
    bytes -= static_cast<size_t>(c.part.w) * static_cast<size_t>(c.part.h) * 4 + c.own.pixels.size() * 4;
    c.own = {};
}

void RendererState::dropAll(const SdlTexture* owner) {
    for (auto it = copies.begin(); it != copies.end();) {
        if (it->first == owner) {
            release(it->second);
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
    dropSampled(owner);
}

void RendererState::keepSpare(SDL_Texture* target) {
    constexpr size_t kMostSpares = 4;
    spares.push_back(target);
    if (spares.size() > kMostSpares) {
        SDL_DestroyTexture(spares.front());
        spares.erase(spares.begin());
    }
}

void RendererState::dropSpares() {
    for (SDL_Texture* t : spares) SDL_DestroyTexture(t);
    spares.clear();
}

SdlTexture::~SdlTexture() {
    std::shared_ptr<RendererState> state = life.lock();
    if (!state) return;
    state->dropAll(this);
    if (texture) SDL_DestroyTexture(texture);
}

size_t SdlTexture::copyBytes() const {
    std::shared_ptr<RendererState> state = life.lock();
    size_t n = own.pixels.size() * 4;
    if (state)
        for (const auto& [owner, c] : state->copies)
            if (owner == this && c.copy)
                n += static_cast<size_t>(c.part.w) * static_cast<size_t>(c.part.h) * 4 +
                     c.own.pixels.size() * 4;
    if (state)
        for (const auto& [owner, c] : state->sampled)
            if (owner == this) n += c.bytes();
    return n;
}

void SdlTexture::dropCopies() {
    if (std::shared_ptr<RendererState> state = life.lock()) state->dropAll(this);
    own.pixels = {};
    ownAsked = 0;
}

namespace {

/// True when the window's surface holds 32-bit pixels laid out as our ARGB (the alpha byte
/// unused): then frames drawn into it have the same colours, bit for bit, as frames drawn into a
/// target texture.
bool surfaceLikeOurs(SDL_Window* window) {
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!s || s->format->BytesPerPixel != 4) return false;
    return s->format->Rmask == 0x00FF0000 && s->format->Gmask == 0x0000FF00 && s->format->Bmask == 0x000000FF;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window) : m_life(std::make_shared<RendererState>()) {
    if (window) {
        // The window's surface is asked for only once the renderer owns it: asking first may make
        // SDL put a renderer of its own behind the surface.
        m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (m_renderer && surfaceLikeOurs(window)) {
            m_window = window;
        } else if (m_renderer) {
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
        }
    }
    if (!m_renderer) {
        m_dummy = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kFormat);
        m_renderer = m_dummy ? SDL_CreateSoftwareRenderer(m_dummy) : nullptr;
    }
    if (!m_renderer)
        logf("renderer: cannot create a software renderer (%s); nothing will be drawn", SDL_GetError());
}

SdlRenderer::~SdlRenderer() {
    for (auto& entry : m_life->copies) m_life->release(entry.second);
    m_life->dropSampled(nullptr);
    m_life->dropSpares();
    m_life.reset();
    if (m_renderer) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        for (SDL_Texture* t : m_freeLayers) SDL_DestroyTexture(t);
        if (m_main) SDL_DestroyTexture(m_main);
        SDL_DestroyRenderer(m_renderer);  // frees the textures still made with it
    }                                     // frees every texture made with it
    if (m_dummy) SDL_FreeSurface(m_dummy);
}

void SdlRenderer::setMainSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_mainWidth && height == m_mainHeight) return;
    if (!m_renderer) return;
    // Made when a frame is first drawn into it: a run that only paints render textures never
    // needs one.
    if (m_main) SDL_DestroyTexture(m_main);
    m_main = nullptr;
    m_mainWidth = width;
    m_mainHeight = height;
}

Ptr<Texture> SdlRenderer::textureFromSurface(const std::string& name, SDL_Surface* surface) {
    Ptr<Texture> t = Texture::create(name, "", surface ? surface->w : 1, surface ? surface->h : 1);
    SDL_Texture* device =
        (m_renderer && surface) ? SDL_CreateTextureFromSurface(m_renderer, surface) : nullptr;
    if (device) SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    t->setHandle(std::make_unique<SdlTexture>(m_life, device));
    return t;
}

void SdlRenderer::presentWindow() {
    if (m_window) SDL_RenderPresent(m_renderer);
}

void SdlRenderer::presentWindowBox(const SDL_Rect& box) {
    if (!m_window) return;
    // What SDL's present does for a renderer on the window's surface, for one box of it.
    SDL_RenderFlush(m_renderer);
    SDL_UpdateWindowSurfaceRects(m_window, &box, 1);
}

void SdlRenderer::fillWindowRect(const SDL_Rect& box, Color4B c) {
    if (!m_window) return;
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(m_renderer, &box);
    activate();
}

bool SdlRenderer::copyMainFrameTo(SDL_Surface* surface) {
    if (!m_main || !surface || surface->w != m_mainWidth || surface->h != m_mainHeight) return false;
    SDL_SetRenderTarget(m_renderer, m_main);
    bool ok = SDL_RenderReadPixels(m_renderer, nullptr, surface->format->format, surface->pixels,
                                   surface->pitch) == 0;
    activate();
    return ok;
}

SDL_Surface* SdlRenderer::mainFrameSurface() {
    if (!m_main) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, m_mainWidth, m_mainHeight, 32, kFormat);
    if (!out) return nullptr;
    SDL_SetRenderTarget(m_renderer, m_main);
    SDL_RenderReadPixels(m_renderer, nullptr, kFormat, out->pixels, out->pitch);
    activate();
    return out;
}

// --- frames and targets -----------------------------------------------------------------------

void SdlRenderer::setScaledCopies(bool on) {
    m_scaledCopies = on;
    if (on) return;
    for (auto& entry : m_life->copies) m_life->release(entry.second);
    m_life->copies.clear();
}

void SdlRenderer::beginFrame(Size designSize, Color4B clearColour) {
    startFrame(designSize, clearColour, nullptr);
}

void SdlRenderer::beginFrameWithin(Size designSize, Color4B clearColour, int x, int y, int width,
                                   int height) {
    const SDL_Rect box{x, y, width, height};
    startFrame(designSize, clearColour, &box);
}

void SdlRenderer::startFrame(Size designSize, Color4B clearColour, const SDL_Rect* within) {
    ++m_frame;
    sweepCopies();
    sweepSampled();
    m_targets.clear();
    m_stencils.clear();
    m_inFrame = true;
    // Shapes of masks not drawn in the frame before are let go of.
    std::erase_if(m_shapes, [&](const MaskShape& m) { return m.lastFrame + 1 < m_frame; });
    m_heldWithin = true;
    setGlobalOpacity(1);
    if (m_toWindow) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
        m_targets.push_back({nullptr, w, h, designSize, {}, nullptr});
    } else {
        if (m_mainWidth == 0)
            setMainSize(static_cast<int>(designSize.width), static_cast<int>(designSize.height));
        if (!m_main && m_renderer)
            m_main =
                SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_TARGET, m_mainWidth, m_mainHeight);
        if (!m_main) return;
        m_targets.push_back({m_main, m_mainWidth, m_mainHeight, designSize, {}, nullptr});
    }
    if (within) {
        m_within = intersect(*within, SDL_Rect{0, 0, m_targets.back().width, m_targets.back().height});
        m_targets.back().within = true;
    }
    activate();
    clear(clearColour);
}

void SdlRenderer::endFrame() {
    m_inFrame = false;
    // Stencils left open by a faulty node are dropped rather than left to corrupt the next frame.
    for (Stencil& s : m_stencils) {
        releaseLayer(s.mask);
        releaseLayer(s.content);
    }
    m_stencils.clear();
    if (m_renderer) SDL_RenderFlush(m_renderer);
}

Size SdlRenderer::getTargetSize() const {
    if (m_targets.empty()) return {};
    return {static_cast<float>(m_targets.back().width), static_cast<float>(m_targets.back().height)};
}

Ptr<Texture> SdlRenderer::createTargetTexture(int width, int height, const std::string& name) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Ptr<Texture> t = Texture::create(name, "", width, height);
    SDL_Texture* device = m_renderer ? newTarget(width, height) : nullptr;
    if (device) {
        SDL_SetRenderTarget(m_renderer, device);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_renderer);
        activate();
    }
    auto made = std::make_unique<SdlTexture>(m_life, device);
    made->ownWorth = width * height >= kOwnBlendingPixels;
    t->setHandle(std::move(made));
    return t;
}

void SdlRenderer::pushTarget(Texture& target) {
    if (noting()) drawNotedMask(false);
    SDL_Texture* device = deviceTexture(target);
    if (!device) return;
    Size units = target.getContentSize();
    m_targets.push_back({device, target.getPixelsWide(), target.getPixelsHigh(), units, {}, &target, false});
    activate();
}

void SdlRenderer::popTarget() {
    if (noting()) drawNotedMask(false);
    if (m_targets.empty()) return;
    if (m_targets.back().owner) m_targets.back().owner->markChanged();
    m_targets.pop_back();
    activate();
    if (m_targets.empty()) dropBands();  // a painting between frames is over
}

void SdlRenderer::activate() {
    if (!m_renderer) return;
    if (m_targets.empty()) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        return;
    }
    const Target& t = m_targets.back();
    SDL_SetRenderTarget(m_renderer, t.texture);
    if (t.within) {
        const SDL_Rect box = drawBox();
        SDL_RenderSetClipRect(m_renderer, &box);
    } else if (t.clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
    } else {
        SDL_RenderSetClipRect(m_renderer, &t.clips.back());
    }
}

SDL_Rect SdlRenderer::clipOrFull() const {
    const Target& t = m_targets.back();
    return t.clips.empty() ? SDL_Rect{0, 0, t.width, t.height} : t.clips.back();
}

SDL_Rect SdlRenderer::drawBox() const {
    const SDL_Rect clip = clipOrFull();
    return m_targets.back().within ? intersect(clip, m_within) : clip;
}

void SdlRenderer::noteCutDraw(const SDL_Rect& reach) {
    if (m_targets.empty() || !m_targets.back().within || !m_heldWithin) return;
    SDL_Rect inside;
    if (!SDL_IntersectRect(&reach, &m_within, &inside)) return;  // wholly outside: not drawn at all
    if (inside.w == reach.w && inside.h == reach.h) return;  // wholly inside: drawn as a whole frame draws it
    m_heldWithin = false;
}

void SdlRenderer::clear(Color4B c) {
    if (m_targets.empty()) return;
    if (noting()) {
        noteKey(uint64_t{5} | uint64_t{c.r} << 8 | uint64_t{c.g} << 16 | uint64_t{c.b} << 24 |
                uint64_t{c.a} << 32);
        m_stencils.back().calls.push_back([this, c] { clear(c); });
        return;
    }
    SDL_Rect r = drawBox();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(m_renderer, &r);
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (noting()) drawNotedMask(false);
    if (m_targets.empty()) return false;
    width = m_targets.back().width;
    height = m_targets.back().height;
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    SDL_Rect all{0, 0, width, height};
    return SDL_RenderReadPixels(m_renderer, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool SdlRenderer::readRect(SDL_Renderer* r, const SDL_Rect& rect, std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));  // every pixel is read
    return SDL_RenderReadPixels(r, &rect, kFormat, out.data(), rect.w * 4) == 0;
}

void SdlRenderer::writeRect(const Target& target, const SDL_Rect& rect, const std::vector<uint32_t>& pixels) {
    if (target.texture) {
        SDL_UpdateTexture(target.texture, &rect, pixels.data(), rect.w * 4);
        return;
    }
    // The window's surface: every queued draw must have reached it first.
    SDL_RenderFlush(m_renderer);
    SDL_Surface* s = m_window ? SDL_GetWindowSurface(m_window) : nullptr;
    if (!s || rect.x < 0 || rect.y < 0 || rect.x + rect.w > s->w || rect.y + rect.h > s->h) return;
    auto* at = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(rect.y) * s->pitch + rect.x * 4;
    SDL_ConvertPixels(rect.w, rect.h, kFormat, pixels.data(), rect.w * 4, s->format->format, at, s->pitch);
}

// --- drawing ----------------------------------------------------------------------------------

SDL_Vertex SdlRenderer::vertex(const Affine& world, Vec2 p, SDL_Color c) const {
    const Target& t = m_targets.back();
    Vec2 q = world.apply(p);
    float sx = t.units.width > 0 ? static_cast<float>(t.width) / t.units.width : 1;
    float sy = t.units.height > 0 ? static_cast<float>(t.height) / t.units.height : 1;
    return {{q.x * sx, (t.units.height - q.y) * sy}, c, {0, 0}};
}

SDL_Texture* SdlRenderer::deviceTexture(const Texture& texture) {
    auto* handle = dynamic_cast<SdlTexture*>(texture.getHandle());
    if (handle && handle->life.lock() == m_life) return handle->texture;
    if (!m_renderer) return nullptr;
    // Pixels are decoded on first draw, so runs that never draw never pay for them.
    SeeThrough seeThrough;
    SDL_Texture* device = m_shortcuts ? decodeIntoTexture(m_renderer, texture, seeThrough) : nullptr;
    if (!device) {
        SDL_Surface* surface = decodePicture(texture);
        if (!surface) return nullptr;
        device = SDL_CreateTextureFromSurface(m_renderer, surface);
        if (device) seeThrough = seeThroughOf(surface);
        SDL_FreeSurface(surface);
    }
    if (!device) return nullptr;
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(device, texture.isAliased() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    auto made = std::make_unique<SdlTexture>(m_life, device);
    made->seeThrough = seeThrough;
    made->ownWorth = worthOwnPixels(device, seeThrough, made->own.held);
    const_cast<Texture&>(texture).setHandle(std::move(made));
    return device;
}

void SdlRenderer::drawTexture(const TextureQuad& quad, const Affine& world) {
    if (m_targets.empty() || !quad.texture) return;
    if (noting()) {
        noteKey(uint64_t{1});
        noteKey(quad.texture->getSerial());
        noteKey(uint64_t{quad.texture->getVersion()});
        for (float v : {quad.source.origin.x, quad.source.origin.y, quad.source.size.width,
                        quad.source.size.height, quad.size.width, quad.size.height, getGlobalOpacity()})
            noteKey(v);
        noteKey(uint64_t{quad.colour.r} | uint64_t{quad.colour.g} << 8 | uint64_t{quad.colour.b} << 16 |
                uint64_t{quad.colour.a} << 24 | uint64_t{quad.flipX} << 32 | uint64_t{quad.flipY} << 33 |
                uint64_t{static_cast<uint8_t>(quad.blend.src)} << 40 |
                uint64_t{static_cast<uint8_t>(quad.blend.dst)} << 48);
        noteKey(world);
        m_stencils.back().calls.push_back([this, quad, world, opacity = getGlobalOpacity()] {
            const float now = getGlobalOpacity();
            setGlobalOpacity(opacity);
            drawTexture(quad, world);
            setGlobalOpacity(now);
        });
        return;
    }
    {
        // A picture that lies wholly off what this draw can change (parked far away, past the
        // edge), is shrunk to nothing (a popup waiting at scale 0) or is drawn wholly transparent
        // draws no pixel: it is not even decoded.
        if (applyGlobalOpacity(quad.colour.a) == 0 && quad.blend != BlendFunc::DISABLE) return;
        if (world.determinant() == 0 || quad.size.width == 0 || quad.size.height == 0) return;
        const SDL_Color none{0, 0, 0, 0};
        const SDL_Vertex corners[] = {vertex(world, {0, 0}, none), vertex(world, {quad.size.width, 0}, none),
                                      vertex(world, {quad.size.width, quad.size.height}, none),
                                      vertex(world, {0, quad.size.height}, none)};
        float x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : corners) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        const SDL_Rect where = drawBox();
        if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1) &&
            (x1 + 2 < static_cast<float>(where.x) || x0 - 2 > static_cast<float>(where.x + where.w) ||
             y1 + 2 < static_cast<float>(where.y) || y0 - 2 > static_cast<float>(where.y + where.h)))
            return;
    }
    SDL_Texture* device = deviceTexture(*quad.texture);
    if (!device) return;
    if (m_targets.back().texture == device) return;  // a texture cannot be drawn into itself
    float tw = static_cast<float>(quad.texture->getPixelsWide());
    float th = static_cast<float>(quad.texture->getPixelsHigh());
    Rect src = quad.source.size.width > 0 && quad.source.size.height > 0 ? quad.source : Rect(0, 0, tw, th);
    SDL_Color c = sdlColour(quad.colour, applyGlobalOpacity(quad.colour.a));
    if (c.a == 0 && quad.blend != BlendFunc::DISABLE) return;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    CopyPlacement place;
    const bool native = nativeMode(quad.blend, mode);
    if (copyPlacement(world, quad.size, place)) {
        // A quad that is only moved, scaled, mirrored or turned is one copy, which SDL blits far
        // faster than two textured triangles (and SDL's triangles may read past the end of a
        // large picture); skewed quads take triangles. A computed blend copies the quad alone
        // into a scratch layer and combines it by hand.
        SDL_Rect from{static_cast<int>(src.getMinX()), static_cast<int>(src.getMinY()),
                      static_cast<int>(src.size.width), static_cast<int>(src.size.height)};
        bool fx = quad.flipX != place.mirrorX, fy = quad.flipY != place.mirrorY;
        auto flip =
            static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0));
        // SDL scales the part to the size it cuts the box to (whole pixels). A turned or flipped
        // copy it scales whole and then turns, which a kept copy repeats to the bit; an upright
        // one it scales and blends in one go, with other rounding (within a step or two of 255)
        // and only what the clip leaves of it, so that one is kept only while it lies wholly
        // inside the clip.
        // A computed blend draws into its scratch layer, where no scaled copy may be made (making
        // one switches the target back), so it copies the plain way.
        auto copy = [&](SDL_BlendMode with, bool keptCopies) {
            const int width = static_cast<int>(place.to.w), height = static_cast<int>(place.to.h);
            const bool turned = place.angle != 0 || flip != SDL_FLIP_NONE;
            const SDL_Rect box{static_cast<int>(place.to.x), static_cast<int>(place.to.y), width, height};
            SDL_Rect clip = clipOrFull(), inside;
            const bool unclipped =
                SDL_IntersectRect(&box, &clip, &inside) && inside.w == width && inside.h == height;
            // Upright and reaching past the clip (a backdrop wider than the window), only the part
            // that shows is kept.
            SDL_Rect part{0, 0, width, height};
            if (!turned && !unclipped && SDL_IntersectRect(&box, &clip, &inside))
                part = {inside.x - box.x, inside.y - box.y, inside.w, inside.h};
            // Turned (not by quarter turns) and drawn with ordinary or adding blending, SDL turns
            // the picture afresh and only then tints, fades and blends it: a picture held at one
            // turn is turned once, and its copy blended as SDL blends what it turned.
            const bool turnedOnce = keptCopies && place.angle != 0 && std::fmod(place.angle, 90) != 0 &&
                                    (with == SDL_BLENDMODE_BLEND || with == SDL_BLENDMODE_ADD);
            const SeeThrough* seeThrough = nullptr;
            SDL_Texture* scaled =
                !turnedOnce && keptCopies && (width != from.w || height != from.h) &&
                        (turned || unclipped || part.w < width || part.h < height)
                    ? scaledCopy(*quad.texture, device, from, width, height, turned, part, &seeThrough)
                    : nullptr;
            SDL_Texture* drawn = scaled ? scaled : device;
            if (!scaled && width == from.w && height == from.h)
                if (auto* handle = dynamic_cast<SdlTexture*>(quad.texture->getHandle()))
                    seeThrough = &handle->seeThrough;
            if (keptCopies) {
                // Nothing of it shows (off the target, outside the clip, outside the box of a frame
                // drawn within one): SDL would still flip or turn the whole picture for it.
                SDL_Rect reach = box;  // where SDL puts an upright copy, cut to whole pixels as SDL cuts it
                if (place.angle != 0) {
                    const double r = std::hypot(place.to.w, place.to.h) / 2 + 2;
                    const double cx = place.to.x + place.to.w / 2.0, cy = place.to.y + place.to.h / 2.0;
                    reach = {static_cast<int>(std::floor(cx - r)), static_cast<int>(std::floor(cy - r)),
                             static_cast<int>(std::ceil(2 * r)) + 1, static_cast<int>(std::ceil(2 * r)) + 1};
                }
                const SDL_Rect where = drawBox();
                SDL_Rect shown;
                if (!SDL_IntersectRect(&reach, &where, &shown)) return;
            }
            // Cut to a box, SDL blits an unscaled copy pixel for pixel, and it scales and turns a
            // turned or flipped one whole before it blits it; an upright one it scales from the
            // part the cut keeps, with other rounding. (Into a computed blend's layer nothing is
            // cut.)
            if (keptCopies && !turned && !scaled && (width != from.w || height != from.h)) noteCutDraw(box);
            if (turnedOnce && m_sampledPictures &&
                drawSampled(*quad.texture, device, from, turnPlane(place, flip, from), true, c, with))
                return;
            if (turnedOnce) {
                SDL_Rect at{};
                if (SDL_Texture* t = turnedCopy(*quad.texture, device, from, place.to.w, place.to.h,
                                                place.angle, flip, at)) {
                    // SDL cuts the box's corner to whole pixels as it places a turned picture.
                    at.x += static_cast<int>(place.to.x);
                    at.y += static_cast<int>(place.to.y);
                    SDL_SetTextureBlendMode(t, with);
                    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(t, c.a);
                    SDL_RenderCopy(m_renderer, t, nullptr, &at);
                    return;
                }
            }
            SDL_Rect whole{0, 0, part.w, part.h};
            SDL_FRect to = place.to;
            if (scaled && (part.w != width || part.h != height))
                to = {place.to.x + static_cast<float>(part.x), place.to.y + static_cast<float>(part.y),
                      static_cast<float>(part.w), static_cast<float>(part.h)};
            // An opaque picture (or the opaque part of one) drawn as it is, with ordinary
            // transparency, is a plain copy: the same pixels without blending.
            if (m_shortcuts && keptCopies && with == SDL_BLENDMODE_BLEND && !turned && seeThrough &&
                seeThrough->known && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && to.x >= 0 &&
                to.y >= 0) {
                copyOpaqueParts(drawn, *seeThrough, scaled ? whole : from, to,
                                ownPixelsOf(*quad.texture, drawn));
                return;
            }
            if (keptCopies && with == SDL_BLENDMODE_BLEND && !turned && !scaled && width == from.w &&
                height == from.h && c.r == 255 && c.g == 255 && c.b == 255 && c.a < 255)
                if (SDL_Texture* faded = fadedCopy(*quad.texture, device, from, c.a)) {
                    if (!blendOnOurSide(ownPixelsOf(*quad.texture, faded), faded, {0, 0, from.w, from.h}, to))
                        SDL_RenderCopyF(m_renderer, faded, nullptr, &to);
                    return;
                }
            if (keptCopies && with == SDL_BLENDMODE_BLEND && !turned &&
                (scaled || (width == from.w && height == from.h)) && c.r == 255 && c.g == 255 && c.b == 255 &&
                c.a == 255 &&
                blendOnOurSide(ownPixelsOf(*quad.texture, drawn), drawn, scaled ? whole : from, to))
                return;
            SDL_SetTextureBlendMode(drawn, with);
            SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(drawn, c.a);
            // Every picture drawn into a render texture is mirrored top to bottom on the way.
            const SDL_Rect target{0, 0, m_targets.back().width, m_targets.back().height};
            if (!(m_shortcuts && !scaled && place.angle == 0 && flip == SDL_FLIP_VERTICAL &&
                  width == from.w && height == from.h &&
                  copyRowsMirrored(drawn, from, to, keptCopies ? drawBox() : target)))
                SDL_RenderCopyExF(m_renderer, drawn, scaled ? &whole : &from, &to, place.angle, nullptr,
                                  flip);
            SDL_SetTextureColorMod(drawn, 255, 255, 255);
            SDL_SetTextureAlphaMod(drawn, 255);
            SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
        };
        if (native) {
            copy(mode, true);
            return;
        }
        const float w = quad.size.width, h = quad.size.height;
        const std::vector<SDL_Vertex> corners = {vertex(world, {0, 0}, c), vertex(world, {w, 0}, c),
                                                 vertex(world, {w, h}, c), vertex(world, {0, h}, c)};
        Band band(m_targets.back().width, m_targets.back().height);
        if (std::all_of(corners.begin(), corners.end(),
                        [&](const SDL_Vertex& v) { return band.holds(v.position); })) {
            drawComputed(
                corners, [&] { copy(SDL_BLENDMODE_NONE, false); }, quad.blend);
            return;
        }
    }
    float u0 = src.getMinX() / tw, u1 = src.getMaxX() / tw;
    float v0 = src.getMinY() / th, v1 = src.getMaxY() / th;  // v0 is the top edge
    if (quad.flipX) std::swap(u0, u1);
    if (quad.flipY) std::swap(v0, v1);
    float w = quad.size.width, h = quad.size.height;
    std::vector<SDL_Vertex> v = {vertex(world, {0, h}, c), vertex(world, {w, h}, c), vertex(world, {w, 0}, c),
                                 vertex(world, {0, 0}, c)};
    v[0].tex_coord = {u0, v0};
    v[1].tex_coord = {u1, v0};
    v[2].tex_coord = {u1, v1};
    v[3].tex_coord = {u0, v1};
    const SDL_Rect part{static_cast<int>(src.getMinX()), static_cast<int>(src.getMinY()),
                        static_cast<int>(src.size.width), static_cast<int>(src.size.height)};
    if (m_sampledPictures && native && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) &&
        drawSampled(*quad.texture, device, part, quadPlane(quad, world, part), false, c, mode))
        return;
    draw(device, {v[0], v[1], v[2], v[0], v[2], v[3]}, quad.blend);
}

void SdlRenderer::copyOpaqueParts(SDL_Texture* picture, const SeeThrough& seeThrough, const SDL_Rect& from,
                                  const SDL_FRect& to, const OwnPixels* own) {
    // The see-through part (if it is not most of it) blended, the rest around it copied: the
    // bands above and below it and the pieces left and right of it.
    SDL_Rect blended = intersect(seeThrough.box, from);
    if (blended.w * 2 > from.w && blended.h * 2 > from.h) blended = from;  // hardly any to gain
    auto blit = [&](const SDL_Rect& part, SDL_BlendMode mode) {
        if (part.w <= 0 || part.h <= 0) return;
        // Where SDL puts the whole, moved by whole pixels: it cuts each the same way.
        const SDL_FRect at{to.x + static_cast<float>(part.x - from.x),
                           to.y + static_cast<float>(part.y - from.y), static_cast<float>(part.w),
                           static_cast<float>(part.h)};
        if (mode == SDL_BLENDMODE_BLEND && blendOnOurSide(own, picture, part, at)) return;
        SDL_SetTextureBlendMode(picture, mode);
        SDL_RenderCopyF(m_renderer, picture, &part, &at);
    };
    if (blended.w > 0 && blended.h > 0) {
        blit({from.x, from.y, from.w, blended.y - from.y}, SDL_BLENDMODE_NONE);
        blit({from.x, blended.y + blended.h, from.w, from.y + from.h - blended.y - blended.h},
             SDL_BLENDMODE_NONE);
        blit({from.x, blended.y, blended.x - from.x, blended.h}, SDL_BLENDMODE_NONE);
        blit({blended.x + blended.w, blended.y, from.x + from.w - blended.x - blended.w, blended.h},
             SDL_BLENDMODE_NONE);
        blit(blended, SDL_BLENDMODE_BLEND);
    } else {
        blit(from, SDL_BLENDMODE_NONE);
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
}

const OwnPixels* SdlRenderer::ownPixelsOf(const Texture& texture, SDL_Texture* drawn) {
    auto* handle = dynamic_cast<SdlTexture*>(texture.getHandle());
    if (!handle || !drawn) return nullptr;
    if (handle->texture == drawn) {
        const uint32_t version = texture.getVersion();
        if (!handle->own.pixels.empty() && handle->own.version != version)
            handle->own.pixels = {};  // painted anew
        // Read back from the picture once it is blended into the window in a second frame with the
        // same pixels.
        if (handle->own.pixels.empty() && handle->ownWorth && m_ownBlending && m_window &&
            !m_targets.empty() && !m_targets.back().texture) {
            if (handle->ownAsked != 0 && handle->ownAsked != m_frame && handle->ownAskedVersion == version) {
                readBackOwnPixels(*handle, version);
            } else if (handle->ownAsked == 0 || handle->ownAskedVersion != version) {
                handle->ownAsked = m_frame;
                handle->ownAskedVersion = version;
            }
        }
        return &handle->own;
    }
    for (const auto& [owner, c] : m_life->copies)
        if (owner == handle && c.copy == drawn) return &c.own;
    for (const FadedCopy& f : m_faded)
        if (f.copy == drawn) return &f.own;
    return nullptr;
}

void SdlRenderer::readBackOwnPixels(SdlTexture& handle, uint32_t version) {
    int w = 0, h = 0, access = 0;
    if (SDL_QueryTexture(handle.texture, nullptr, &access, &w, &h) != 0) {
        handle.ownWorth = false;
        return;
    }
    std::vector<uint32_t> pixels;
    bool read = false;
    if (access == SDL_TEXTUREACCESS_TARGET) {
        // A render texture (our layout) is read as it is, again whenever it is painted anew.
        SDL_SetRenderTarget(m_renderer, handle.texture);
        read = readRect(m_renderer, {0, 0, w, h}, pixels);
        activate();
    } else {
        handle.ownWorth = false;  // a decoded picture's are tried once, whatever comes of it
        read = readBackAsHeld(handle.texture, {0, 0, w, h}, pixels);
    }
    if (!read) return;
    setOwnPixels(handle.own, pixels, w);
    handle.own.version = version;
}

bool SdlRenderer::blendOnOurSide(const OwnPixels* own, SDL_Texture* picture, const SDL_Rect& from,
                                 const SDL_FRect& to) {
    if (!m_ownBlending || !m_window || !own || own->pixels.empty() || m_targets.empty() ||
        m_targets.back().texture)
        return false;
    int w = 0, h = 0;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    if (SDL_QueryTexture(picture, nullptr, nullptr, &w, &h) != 0 || own->width != w ||
        own->pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(own->oneRow ? 1 : h) ||
        from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x + from.w > w || from.y + from.h > h)
        return false;
    if (SDL_GetTextureColorMod(picture, &r, &g, &b) != 0 || SDL_GetTextureAlphaMod(picture, &a) != 0 ||
        (r & g & b & a) != 255)
        return false;
    // SDL copies unscaled only when the box's size is the part's, and it cuts the box's corner
    // to whole pixels towards zero.
    if (to.w != static_cast<float>(from.w) || to.h != static_cast<float>(from.h) ||
        !(std::fabs(to.x) < 1e6f) || !(std::fabs(to.y) < 1e6f))
        return false;
    // A window SDL does not draw into while it is hidden.
    if ((SDL_GetWindowFlags(m_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0) return false;
    SDL_Surface* s = SDL_GetWindowSurface(m_window);
    if (!s || s->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(s) ||
        s->w != m_targets.back().width || s->h != m_targets.back().height)
        return false;
    const SDL_Rect box{static_cast<int>(to.x), static_cast<int>(to.y), from.w, from.h};
    SDL_Rect shown{0, 0, s->w, s->h};
    if (SDL_RenderIsClipEnabled(m_renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(m_renderer, &clip);
        shown = intersect(shown, clip);
    }
    shown = intersect(shown, box);
    if (shown.w <= 0 || shown.h <= 0) return true;
    // Every draw queued before this one must have reached the surface first.
    SDL_RenderFlush(m_renderer);
    const int pitch = s->pitch / 4;
    auto* target = static_cast<uint32_t*>(s->pixels) + static_cast<ptrdiff_t>(shown.y) * pitch + shown.x;
    const int sourcePitch = own->oneRow ? 0 : w;
    const uint32_t* source = own->pixels.data() +
                             static_cast<ptrdiff_t>(from.y + shown.y - box.y) * sourcePitch +
                             (from.x + shown.x - box.x);
    blendRows(source, sourcePitch, target, pitch, shown.w, shown.h, own->held);
    m_ownBlended += static_cast<uint64_t>(shown.w) * static_cast<uint64_t>(shown.h);
    return true;
}

bool SdlRenderer::copyRowsMirrored(SDL_Texture* picture, const SDL_Rect& from, const SDL_FRect& to,
                                   const SDL_Rect& shown) {
    // A part of a picture SDL first copies out into our layout; from another layout that copy
    // blends with other arithmetic.
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(picture, &format, nullptr, &w, &h);
    if (format != kFormat && (from.x != 0 || from.y != 0 || from.w != w || from.h != h)) return false;
    if (std::floor(to.x) != to.x || std::floor(to.y) != to.y)
        return false;  // SDL's rounding of the rows' places
    const int top = static_cast<int>(to.y);
    const int first = std::max(0, shown.y - top), last = std::min(from.h, shown.y + shown.h - top);
    for (int row = first; row < last; ++row) {
        const SDL_Rect part{from.x, from.y + from.h - 1 - row, from.w, 1};
        const SDL_FRect at{to.x, static_cast<float>(top + row), to.w, 1};
        SDL_RenderCopyF(m_renderer, picture, &part, &at);
    }
    return true;
}

void SdlRenderer::remember(SdlTexture* owner, const Texture& texture, ScaledCopy asked) {
    asked.version = texture.getVersion();
    asked.lastFrame = m_frame;
    m_life->copies.emplace_back(owner, asked);
}

bool SdlRenderer::askedAgain(const Texture& texture, ScaledCopy& entry, bool& seenBefore) {
    seenBefore = entry.lastFrame + 1 >= m_frame;
    entry.lastFrame = m_frame;
    if (entry.version == texture.getVersion()) return true;
    // The pixels changed (a render texture drawn into): start over.
    m_life->release(entry);
    entry.version = texture.getVersion();
    return false;
}

bool SdlRenderer::makeRoomForCopy(size_t bytes) {
    while (m_life->bytes + bytes > kCopyBudget) {
        ScaledCopy* oldest = nullptr;
        for (auto& other : m_life->copies)
            if (other.second.copy && (!oldest || other.second.lastFrame < oldest->lastFrame))
                oldest = &other.second;
        if (!oldest || oldest->lastFrame >= m_frame) return false;
        m_life->release(*oldest);
    }
    return true;
}

SDL_Texture* SdlRenderer::turnedCopy(const Texture& texture, SDL_Texture* device, const SDL_Rect& from,
                                     float w, float h, double turn, int flip, SDL_Rect& box) {
    if (!m_scaledCopies || !(w >= 1) || !(h >= 1)) return nullptr;
    auto* handle = dynamic_cast<SdlTexture*>(texture.getHandle());
    if (!handle) return nullptr;
    ScaledCopy* entry = nullptr;
    for (auto& [owner, c] : m_life->copies) {
        if (owner == handle && c.turn == turn && c.flip == flip && c.drawnW == w && c.drawnH == h &&
            c.from.x == from.x && c.from.y == from.y && c.from.w == from.w && c.from.h == from.h) {
            entry = &c;
            break;
        }
    }
    if (!entry) {
        // Where SDL puts the turned picture: the box of its corner pixels' middles turned about
        // the middle of the box it is drawn in (its size cut to whole pixels, its middle not).
        const int iw = static_cast<int>(w), ih = static_cast<int>(h);
        const double r = turn * std::numbers::pi / 180, sn = std::sin(r), cs = std::cos(r);
        const double cx = w / 2.0f, cy = h / 2.0f;
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const auto& [px, py] : {std::pair{0.5, 0.5}, std::pair{iw - 0.5, 0.5}, std::pair{0.5, ih - 0.5},
                                     std::pair{iw - 0.5, ih - 0.5}}) {
            const double dx = cs * (px - cx) - sn * (py - cy) + cx, dy = sn * (px - cx) + cs * (py - cy) + cy;
            x0 = std::min(x0, dx);
            x1 = std::max(x1, dx);
            y0 = std::min(y0, dy);
            y1 = std::max(y1, dy);
        }
        ScaledCopy c;
        c.from = from;
        c.width = iw;
        c.height = ih;
        c.part = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
        c.part.w = static_cast<int>(std::ceil(x1)) - c.part.x;
        c.part.h = static_cast<int>(std::ceil(y1)) - c.part.y;
        c.turned = true;
        c.turn = turn;
        c.flip = flip;
        c.drawnW = w;
        c.drawnH = h;
        remember(handle, texture, c);
        return nullptr;
    }
    bool seenBefore = false;
    if (!askedAgain(texture, *entry, seenBefore)) return nullptr;
    box = entry->part;
    if (entry->copy || !seenBefore) return entry->copy;
    if (box.w <= 0 || box.h <= 0) return nullptr;
    const size_t bytes = static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4;
    if (bytes > kCopyBudget / 4 || !makeRoomForCopy(bytes)) return nullptr;
    // In the picture's own pixel layout: SDL blends what it turned from a picture drawn at its
    // own size in that layout, by other arithmetic than from ours.
    Uint32 format = kFormat;
    if (static_cast<int>(w) == from.w && static_cast<int>(h) == from.h)
        SDL_QueryTexture(device, &format, nullptr, nullptr, nullptr);
    // Turned by SDL itself, unblended and unmodulated into clear pixels, with the box placed so
    // that the turned picture fills the copy: what SDL turns before it blends.
    SDL_Texture* copy = clearCopyTarget(format, box.w, box.h);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(device, 255, 255, 255);
    SDL_SetTextureAlphaMod(device, 255);
    const SDL_FRect at{static_cast<float>(-box.x), static_cast<float>(-box.y), w, h};
    SDL_RenderCopyExF(m_renderer, device, &from, &at, turn, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    activate();
    entry->copy = copy;
    m_life->bytes += bytes;
    return copy;
}

SDL_Texture* SdlRenderer::scaledCopy(const Texture& texture, SDL_Texture* device, const SDL_Rect& from,
                                     int width, int height, bool turned, const SDL_Rect& part,
                                     const SeeThrough** seeThrough) {
    if (!m_scaledCopies || width <= 0 || height <= 0 || part.w <= 0 || part.h <= 0) return nullptr;
    auto* handle = dynamic_cast<SdlTexture*>(texture.getHandle());
    if (!handle) return nullptr;
    const size_t bytes = static_cast<size_t>(part.w) * static_cast<size_t>(part.h) * 4;
    if (bytes > kCopyBudget / 4) return nullptr;  // one picture never takes the lion's share
    ScaledCopy* entry = nullptr;
    for (auto& [owner, c] : m_life->copies) {
        if (owner == handle && c.turn == 0 && c.turned == turned && c.width == width && c.height == height &&
            c.from.x == from.x && c.from.y == from.y && c.from.w == from.w && c.from.h == from.h &&
            c.part.x == part.x && c.part.y == part.y && c.part.w == part.w && c.part.h == part.h) {
            entry = &c;
            break;
        }
    }
    if (!entry) {
        // Asked for the first time: remembered, drawn the plain way.
        ScaledCopy c;
        c.from = from;
        c.width = width;
        c.height = height;
        c.part = part;
        c.turned = turned;
        remember(handle, texture, c);
        return nullptr;
    }
    bool seenBefore = false;
    if (!askedAgain(texture, *entry, seenBefore)) return nullptr;
    if (entry->copy && seeThrough) *seeThrough = &entry->seeThrough;
    if (entry->copy || !seenBefore) return entry->copy;
    // Within the budget, the copies drawn longest ago make room first.
    if (!makeRoomForCopy(bytes)) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!copy) return nullptr;
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(device, &scaleMode);
    SDL_SetTextureScaleMode(copy, scaleMode);  // a turned copy smooths as its picture would
    // Scaled as SDL scales a part before it turns and blends it: unblended, unmodulated, with the
    // picture's own filter, into a picture of the size drawn; of a part that shows, as SDL scales
    // what a cut leaves of it.
    SDL_SetRenderTarget(m_renderer, copy);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(device, 255, 255, 255);
    SDL_SetTextureAlphaMod(device, 255);
    const SDL_Rect placed{-part.x, -part.y, width, height};
    SDL_RenderCopy(m_renderer, device, &from, &placed);
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    std::vector<uint32_t> pixels;
    const SDL_Rect all{0, 0, part.w, part.h};
    entry->seeThrough = readRect(m_renderer, all, pixels)
                            ? seeThroughOf(pixels.data(), part.w, part.h, part.w, 0xFF000000u)
                            : SeeThrough{};
    if (!turned)
        keepOwnPixels(entry->own, pixels, part.w, entry->seeThrough);  // only upright ones are blended so
    m_life->bytes += entry->own.pixels.size() * 4;
    if (seeThrough) *seeThrough = &entry->seeThrough;
    activate();
    entry->copy = copy;
    m_life->bytes += bytes;
    return copy;
}

void SdlRenderer::sweepCopies() {
    auto& copies = m_life->copies;
    for (auto it = copies.begin(); it != copies.end();) {
        if (it->second.lastFrame + 1 < m_frame) {
            m_life->release(it->second);
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderer::copyPlacement(const Affine& world, Size size, CopyPlacement& out) const {
    const Target& t = m_targets.back();
    float sx = t.units.width > 0 ? static_cast<float>(t.width) / t.units.width : 1;
    float sy = t.units.height > 0 ? static_cast<float>(t.height) / t.units.height : 1;
    // Where the node's x and y axes point on the target (pixels, y down).
    double ex = world.a * sx, ey = -world.b * sy;
    double nx = world.c * sx, ny = -world.d * sy;
    double lenE = std::hypot(ex, ey), lenN = std::hypot(nx, ny);
    if (!(lenE > 0) || !(lenN > 0) || !std::isfinite(lenE * lenN)) return false;
    if (std::abs(ex * nx + ey * ny) > 1e-5 * lenE * lenN) return false;  // skewed
    // Unmirrored, node +y points up the screen: the axes turn clockwise on a y-down target.
    bool mirrored = ex * ny - ey * nx > 0;
    double angle = std::atan2(ey, ex) * 180.0 / std::numbers::pi;
    out.mirrorX = false;
    out.mirrorY = false;
    if (mirrored) {
        // A mirror is a flip of one picture axis; flip the one that leaves the smaller turn, so a
        // picture mirrored upside down is a plain flip rather than a half turn.
        if (std::abs(angle) <= 90) {
            out.mirrorY = true;
        } else {
            out.mirrorX = true;
            angle = angle > 0 ? angle - 180 : angle + 180;
        }
    }
    // Float noise (6.9999999 degrees, a width of 63.99999) would move whole pixels where SDL rounds.
    auto snap = [](double v, double grid, double tolerance) {
        double r = std::round(v * grid) / grid;
        return std::abs(v - r) < tolerance ? r : v;
    };
    // Turns are given in [0, 360): SDL's result for -150 and 210 differs in the last bit of a sine,
    // which moves edge pixels.
    out.angle = snap(angle < 0 ? angle + 360 : angle, 100, 1e-4);
    if (out.angle >= 360) out.angle -= 360;
    Vec2 centre = world.apply({size.width / 2, size.height / 2});
    double cx = centre.x * sx, cy = (t.units.height - centre.y) * sy;
    double w = lenE * size.width, h = lenN * size.height;
    // A copy reaching past the band would make SDL turn and scale a picture of its whole size.
    double reach = std::hypot(w, h) / 2;
    Band band(t.width, t.height);
    if (!(cx - reach >= band.x0 && cx + reach <= band.x1 && cy - reach >= band.y0 && cy + reach <= band.y1))
        return false;
    constexpr double kPixelNoise = 1.0 / 256;
    out.to = {static_cast<float>(snap(cx - w / 2, 1, kPixelNoise)),
              static_cast<float>(snap(cy - h / 2, 1, kPixelNoise)),
              static_cast<float>(snap(w, 1, kPixelNoise)), static_cast<float>(snap(h, 1, kPixelNoise))};
    return true;
}

void SdlRenderer::drawSolidRect(const Rect& rect, Color4B colour, const Affine& world, BlendFunc blend) {
    float x0 = rect.getMinX(), x1 = rect.getMaxX(), y0 = rect.getMinY(), y1 = rect.getMaxY();
    drawTriangles({{x0, y1}, {x1, y1}, {x1, y0}, {x0, y1}, {x1, y0}, {x0, y0}}, colour, world, blend);
}

void SdlRenderer::drawTriangles(const std::vector<Vec2>& vertices, Color4B colour, const Affine& world,
                                BlendFunc blend) {
    if (m_targets.empty() || vertices.size() < 3) return;
    if (noting()) {
        noteKey(uint64_t{2});
        for (const Vec2& v : vertices) {
            noteKey(v.x);
            noteKey(v.y);
        }
        noteKey(getGlobalOpacity());
        noteKey(uint64_t{colour.r} | uint64_t{colour.g} << 8 | uint64_t{colour.b} << 16 |
                uint64_t{colour.a} << 24 | uint64_t{static_cast<uint8_t>(blend.src)} << 40 |
                uint64_t{static_cast<uint8_t>(blend.dst)} << 48);
        noteKey(world);
        m_stencils.back().calls.push_back(
            [this, vertices, colour, world, blend, opacity = getGlobalOpacity()] {
                const float now = getGlobalOpacity();
                setGlobalOpacity(opacity);
                drawTriangles(vertices, colour, world, blend);
                setGlobalOpacity(now);
            });
        return;
    }
    SDL_Color c = sdlColour(colour, applyGlobalOpacity(colour.a));
    if (c.a == 0 && blend != BlendFunc::DISABLE) return;
    std::vector<SDL_Vertex> v;
    v.reserve(vertices.size());
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) v.push_back(vertex(world, vertices[i + k], c));
    SDL_BlendMode mode;
    if (!m_shortcuts || c.a != 255 || !nativeMode(blend, mode) ||
        (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE)) {
        draw(nullptr, v, blend);
        return;
    }
    // Two opaque triangles that make an upright box are filled as a box: SDL fills a triangle
    // through a scratch picture of its own, twice for every box. Everything else, in between,
    // goes to SDL as triangles, in order. See-through, added and multiplied boxes stay triangles:
    // SDL 2.26 colours those by their winding (one way round through its own box fill, the other,
    // ours, through its triangle fill, with other rounding, and far off for added and multiplied
    // colours), and no box call gives the pixels our winding gets.
    const Band band(m_targets.back().width, m_targets.back().height);
    size_t runFrom = 0;
    auto flushRun = [&](size_t to) {
        if (to > runFrom) draw(nullptr, std::vector<SDL_Vertex>(v.begin() + runFrom, v.begin() + to), blend);
    };
    for (size_t i = 0; i + 5 < v.size();) {
        SDL_Rect box;
        if (!uprightBox(&v[i], band, box)) {
            i += 3;
            continue;
        }
        flushRun(i);
        // Opaque, a blend is a plain copy.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_renderer, &box);
        i += 6;
        runFrom = i;
    }
    flushRun(v.size());
}

void SdlRenderer::draw(SDL_Texture* texture, const std::vector<SDL_Vertex>& shape, BlendFunc blend) {
    const Target& t = m_targets.back();
    Band band(t.width, t.height);
    std::vector<SDL_Vertex> cut;
    bool inBand =
        std::all_of(shape.begin(), shape.end(), [&](const SDL_Vertex& v) { return band.holds(v.position); });
    if (!inBand) cut = cutToBand(shape, band);
    const std::vector<SDL_Vertex>& vertices = inBand ? shape : cut;
    if (vertices.empty()) return;
    SDL_BlendMode mode;
    if (!nativeMode(blend, mode)) {
        drawComputed(texture, vertices, blend);
        return;
    }
    {
        const Extent e(vertices);
        const float minX = e.minX, minY = e.minY, maxX = e.maxX, maxY = e.maxY;
        const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
        const SDL_Rect reach{x0, y0, static_cast<int>(std::ceil(maxX)) + 2 - x0,
                             static_cast<int>(std::ceil(maxY)) + 2 - y0};
        // Nothing of it shows: SDL would still flip or scale a whole picture for triangles that
        // make a box of one.
        const SDL_Rect where = drawBox();
        SDL_Rect shown;
        if (!SDL_IntersectRect(&reach, &where, &shown)) return;
        // Triangles SDL fills pixel by pixel, whatever the cut; but two that make an upright box
        // of a picture it draws as a scaled copy, which a cut changes.
        const bool box = texture && vertices.size() == 6 &&
                         std::all_of(vertices.begin(), vertices.end(), [&](const SDL_Vertex& v) {
                             return (v.position.x == minX || v.position.x == maxX) &&
                                    (v.position.y == minY || v.position.y == maxY);
                         });
        if (box) noteCutDraw(reach);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawComputed(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                               BlendFunc blend) {
    drawComputed(
        vertices,
        [&] {
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            } else {
                SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            }
            SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                               nullptr, 0);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        },
        blend);
}

void SdlRenderer::drawComputed(const std::vector<SDL_Vertex>& corners,
                               const std::function<void()>& drawUnblended, BlendFunc blend) {
    const Target& t = m_targets.back();
    const Extent e(corners);
    const float minX = e.minX, minY = e.minY, maxX = e.maxX, maxY = e.maxY;
    SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                 static_cast<int>(std::ceil(maxX) - std::floor(minX)) + 1,
                 static_cast<int>(std::ceil(maxY) - std::floor(minY)) + 1};
    box = intersect(box, drawBox());
    if (box.w <= 0 || box.h <= 0) return;

    // Draw the shape alone, colours unblended, into a scratch layer; then combine by hand.
    SDL_Texture* scratch = layer(t.width, t.height);
    if (!scratch) return;
    SDL_SetRenderTarget(m_renderer, scratch);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(m_renderer, &box);
    drawUnblended();
    activate();
    combineInBands(scratch, box,
                   [blend, table = m_shortcuts](const SDL_Rect&, const std::vector<uint32_t>& src,
                                                std::vector<uint32_t>& dst) {
                       if (table && (blend == kCutOut || blend == kCutOutBeneath)) {
                           cutOutRun(src.data(), dst.data(), dst.size(), blend == kCutOut);
                           return;
                       }
                       for (size_t i = 0; i < dst.size(); ++i) dst[i] = blendPixel(src[i], dst[i], blend);
                   });
    releaseLayer(scratch);
}

void SdlRenderer::combineInBands(SDL_Texture* from, const SDL_Rect& box, const Combine& combine) {
    // Band by band, so a large box never needs copies of its whole size. Kept from call to call:
    // fresh buffers of a band's size would cost their pages each time.
    std::vector<uint32_t>& src = m_bandPixels[0];
    std::vector<uint32_t>& dst = m_bandPixels[1];
    for (int y = box.y; y < box.y + box.h; y += kBandRows) {
        const SDL_Rect band{box.x, y, box.w, std::min(kBandRows, box.y + box.h - y)};
        SDL_SetRenderTarget(m_renderer, from);
        const bool read = readRect(m_renderer, band, src);
        activate();
        if (!read || !readRect(m_renderer, band, dst)) break;
        combine(band, src, dst);
        writeRect(m_targets.back(), band, dst);
    }
    // Painting between frames, they are let go of when the painting ends.
    m_bandsBetweenFrames = !m_inFrame;
}

// --- clipping ---------------------------------------------------------------------------------

void SdlRenderer::pushClipRect(const Rect& rect, const Affine& world) {
    if (m_targets.empty()) return;
    if (noting()) {
        noteKey(uint64_t{3});
        for (float v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}) noteKey(v);
        noteKey(world);
        m_stencils.back().calls.push_back([this, rect, world] { pushClipRect(rect, world); });
        return;
    }
    SDL_Color none{0, 0, 0, 0};
    Band band(m_targets.back().width, m_targets.back().height);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec2 p : {Vec2(rect.getMinX(), rect.getMinY()), Vec2(rect.getMaxX(), rect.getMinY()),
                   Vec2(rect.getMaxX(), rect.getMaxY()), Vec2(rect.getMinX(), rect.getMaxY())}) {
        SDL_Vertex v = vertex(world, p, none);
        v.position = {band.clampX(v.position.x), band.clampY(v.position.y)};
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    SDL_Rect box{static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                 static_cast<int>(std::lround(maxX) - std::lround(minX)),
                 static_cast<int>(std::lround(maxY) - std::lround(minY))};
    Target& t = m_targets.back();
    t.clips.push_back(intersect(box, clipOrFull()));
    activate();
}

void SdlRenderer::popClip() {
    if (noting()) {
        noteKey(uint64_t{4});
        m_stencils.back().calls.push_back([this] { popClip(); });
        return;
    }
    if (m_targets.empty() || m_targets.back().clips.empty()) return;
    m_targets.back().clips.pop_back();
    activate();
}

SDL_Texture* SdlRenderer::layer(int width, int height) {
    for (auto it = m_freeLayers.begin(); it != m_freeLayers.end(); ++it) {
        int w = 0, h = 0;
        SDL_QueryTexture(*it, nullptr, nullptr, &w, &h);
        if (w == width && h == height) {
            SDL_Texture* found = *it;
            m_freeLayers.erase(it);
            return found;
        }
    }
    return newTarget(width, height);
}

SDL_Texture* SdlRenderer::newTarget(int width, int height) {
    std::vector<SDL_Texture*>& spares = m_life->spares;
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        int w = 0, h = 0;
        SDL_QueryTexture(*it, nullptr, nullptr, &w, &h);
        if (w != width || h != height) continue;
        SDL_Texture* spare = *it;
        spares.erase(it);
        SDL_SetTextureBlendMode(spare, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(spare, 255, 255, 255);
        SDL_SetTextureAlphaMod(spare, 255);
        SDL_SetTextureScaleMode(spare, m_newScaleMode);
        return spare;
    }
    SDL_Texture* made = SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) return nullptr;
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_GetTextureScaleMode(made, &m_newScaleMode);
    return made;
}

void SdlRenderer::dropSpares() {
    m_life->dropSpares();
    dropBands();
}

void SdlRenderer::dropBands() {
    if (m_bandsBetweenFrames)
        for (std::vector<uint32_t>& pixels : m_bandPixels) std::vector<uint32_t>().swap(pixels);
    m_bandsBetweenFrames = false;
}

void SdlRenderer::releaseLayer(SDL_Texture* layerTexture) {
    if (!layerTexture) return;
    // Layers are kept for the frames to come; between frames, until the step ends.
    if (!m_inFrame) {
        m_life->keepSpare(layerTexture);
        return;
    }
    m_freeLayers.push_back(layerTexture);
    while (m_freeLayers.size() > 4) {
        SDL_DestroyTexture(m_freeLayers.front());
        m_freeLayers.erase(m_freeLayers.begin());
    }
}

void SdlRenderer::noteKey(uint64_t v) {
    fold(m_stencils.back().key, v);
}

void SdlRenderer::noteKey(float v) {
    noteKey(bitsOf(v));
}

void SdlRenderer::noteKey(const Affine& world) {
    for (float v : {world.a, world.b, world.c, world.d, world.tx, world.ty}) noteKey(v);
}

void SdlRenderer::beginStencil(float alphaThreshold, bool inverted) {
    if (m_targets.empty()) return;
    // A stencil within a mask that is only being noted: that mask is drawn as it comes instead.
    if (noting()) drawNotedMask(false);
    Stencil s;
    s.threshold = alphaThreshold;
    s.inverted = inverted;
    s.noting = true;
    m_stencils.push_back(s);
    // The mask's pixels depend on the target it is drawn for, where that frame draws, and on the
    // threshold and side it is read with.
    const Target& t = m_targets.back();
    const SDL_Rect clip = clipOrFull(), box = drawBox();
    for (int v : {t.width, t.height, clip.x, clip.y, clip.w, clip.h, box.x, box.y, box.w, box.h})
        noteKey(static_cast<uint64_t>(static_cast<uint32_t>(v)));
    for (float v : {t.units.width, t.units.height, alphaThreshold}) noteKey(v);
    noteKey(uint64_t{inverted});
}

void SdlRenderer::drawNotedMask(bool keyed) {
    Stencil& s = m_stencils.back();
    s.noting = false;
    if (!keyed) s.key = 0;
    Target t = m_targets.back();
    s.mask = layer(t.width, t.height);
    if (!s.mask) return;
    t.texture = s.mask;
    t.owner = nullptr;
    m_targets.push_back(t);
    s.pushed = true;
    activate();
    SDL_Rect all{0, 0, t.width, t.height};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderFillRect(m_renderer, &all);
    activate();
    std::vector<std::function<void()>> calls;
    calls.swap(s.calls);  // s may move as the calls run
    for (const auto& call : calls) call();
}

SdlRenderer::MaskShape SdlRenderer::shapeOfMask(const Stencil& s) {
    MaskShape shape;
    const SDL_Rect box = drawBox();
    if (box.w <= 0 || box.h <= 0 || !s.mask) return shape;
    const auto limit = static_cast<uint32_t>(std::clamp(s.threshold, 0.0f, 1.0f) * 255.0f);
    int x0 = box.x + box.w, x1 = box.x, y0 = box.y + box.h, y1 = box.y;
    std::vector<std::pair<int, std::pair<int, int>>> found;  // row, run
    // Read band by band, into the bands' buffers: a large mask never needs a copy of its size.
    std::vector<uint32_t>& mask = m_bandPixels[0];
    SDL_SetRenderTarget(m_renderer, s.mask);
    bool read = true;
    for (int y = 0; y < box.h && read; ++y) {
        if (y % kBandRows == 0)
            read = readRect(m_renderer, {box.x, box.y + y, box.w, std::min(kBandRows, box.h - y)}, mask);
        if (!read) break;
        const uint32_t* row = mask.data() + static_cast<size_t>(y % kBandRows) * static_cast<size_t>(box.w);
        for (int x = 0; x < box.w;) {
            auto kept = [&](int at) { return ((row[at] >> 24) > limit) != s.inverted; };
            if (!kept(x)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < box.w && kept(end)) ++end;
            found.push_back({box.y + y, {box.x + x, box.x + end}});
            x0 = std::min(x0, box.x + x);
            x1 = std::max(x1, box.x + end);
            y0 = std::min(y0, box.y + y);
            y1 = std::max(y1, box.y + y + 1);
            x = end;
        }
    }
    m_bandsBetweenFrames = !m_inFrame;
    activate();
    if (!read || found.empty()) return shape;
    shape.box = {x0, y0, x1 - x0, y1 - y0};
    shape.rows.assign(static_cast<size_t>(shape.box.h) + 1, 0);
    for (const auto& [y, run] : found) ++shape.rows[static_cast<size_t>(y - y0) + 1];
    for (size_t r = 1; r < shape.rows.size(); ++r) shape.rows[r] += shape.rows[r - 1];
    shape.runs.reserve(found.size());
    for (const auto& f : found) shape.runs.push_back(f.second);  // found is in row order
    return shape;
}

void SdlRenderer::beginStencilContent() {
    if (m_stencils.empty() || m_stencils.back().content) return;
    Stencil& s = m_stencils.back();
    if (s.noting) {
        const uint64_t key = s.key;
        auto kept =
            std::find_if(m_shapes.begin(), m_shapes.end(), [&](const MaskShape& m) { return m.key == key; });
        if (kept != m_shapes.end()) {
            // The same mask as lately: its shape stands, and nothing of it needs drawing.
            s.noting = false;
            s.calls.clear();
            kept->lastFrame = m_frame;
            s.shape = *kept;
        } else {
            drawNotedMask(true);
        }
    }
    if (!s.pushed) {  // the content's own target (the mask's was not needed, or could not be made)
        Target t = m_targets.back();
        t.owner = nullptr;
        m_targets.push_back(t);
        s.pushed = true;
    }
    if (s.mask) {
        s.shape = shapeOfMask(s);
        // Its shape read, the mask's layer serves the content.
        s.content = s.mask;
        s.mask = nullptr;
        if (s.key != 0) {
            s.shape.key = s.key;
            s.shape.lastFrame = m_frame;
            // Render textures drawn between frames keep their shapes too: a few at most.
            if (m_shapes.size() >= 8) m_shapes.erase(m_shapes.begin());
            m_shapes.push_back(s.shape);
        }
    }
    Target& t = m_targets.back();
    if (!s.content) s.content = layer(t.width, t.height);
    if (!s.content) return;
    t.texture = s.content;
    activate();
    clear({0, 0, 0, 0});
}

void SdlRenderer::endStencil() {
    if (m_stencils.empty()) return;
    Stencil s = m_stencils.back();
    m_stencils.pop_back();
    if (!s.content) {  // no content came (or no layer for it): nothing is drawn
        if (s.pushed) {
            m_targets.pop_back();
            activate();
        }
        releaseLayer(s.mask);
        return;
    }
    // Only where the shape keeps content are the content and what lies beneath combined, band by
    // band, so a large stencil never needs copies of its whole box.
    const SDL_Rect box = intersect(drawBox(), s.shape.box);
    SDL_Texture* content = s.content;
    m_targets.pop_back();
    activate();
    combineInBands(content, box,
                   [&s](const SDL_Rect& band, const std::vector<uint32_t>& kept, std::vector<uint32_t>& dst) {
                       for (int row = band.y; row < band.y + band.h; ++row) {
                           const size_t inShape = static_cast<size_t>(row - s.shape.box.y);
                           const size_t at = static_cast<size_t>(row - band.y) * static_cast<size_t>(band.w);
                           for (int r = s.shape.rows[inShape]; r < s.shape.rows[inShape + 1]; ++r) {
                               const auto [x0, x1] = s.shape.runs[static_cast<size_t>(r)];
                               const int from = std::max(x0, band.x), to = std::min(x1, band.x + band.w);
                               if (to > from)
                                   overRun(kept.data() + at + static_cast<size_t>(from - band.x),
                                           dst.data() + at + static_cast<size_t>(from - band.x),
                                           static_cast<size_t>(to - from));
                           }
                       }
                   });
    releaseLayer(s.mask);
    releaseLayer(s.content);
}

bool SdlRenderer::atFrameTop() const {
    // Or inside a picture drawn into from there: a layer drawn through a picture of its own.
    const bool top = m_targets.size() == 1 || (m_targets.size() == 2 && m_targets.back().owner);
    return m_renderer && m_inFrame && top && m_targets.front().clips.empty() &&
           m_targets.back().clips.empty() && !m_targets.front().within && m_stencils.empty();
}

bool SdlRenderer::keepFrameSoFar() {
    if (!atFrameTop()) return false;
    const Target& t = m_targets.back();
    if (m_keptFrame && (m_keptWidth != t.width || m_keptHeight != t.height)) dropKeptFrame();
    if (!m_keptFrame) {
        m_keptFrame = SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
        if (!m_keptFrame) return false;
        // Put back as they are: the main target holds what a frame draws, alpha included.
        SDL_SetTextureBlendMode(m_keptFrame, SDL_BLENDMODE_NONE);
        m_keptWidth = t.width;
        m_keptHeight = t.height;
    }
    // What the calls so far asked for this frame.
    for (auto& [owner, c] : m_life->copies) c.inKeptFrame = c.lastFrame == m_frame;
    for (FadedCopy& f : m_faded) f.inKeptFrame = f.lastFrame == m_frame;
    if (!readRect(m_renderer, {0, 0, t.width, t.height}, m_keptPixels) ||
        SDL_UpdateTexture(m_keptFrame, nullptr, m_keptPixels.data(), t.width * 4) != 0) {
        dropKeptFrame();
        return false;
    }
    std::vector<uint32_t>().swap(m_keptPixels);  // a start is kept now and then, not every frame
    return true;
}

bool SdlRenderer::pasteKeptFrame() {
    if (!atFrameTop() || !m_keptFrame) return false;
    const Target& t = m_targets.back();
    if (m_keptWidth != t.width || m_keptHeight != t.height) return false;
    // The copies the calls put back asked for are kept for when those calls are made again, so
    // that they draw as they did.
    for (auto& [owner, c] : m_life->copies)
        if (c.inKeptFrame) c.lastFrame = m_frame;
    for (FadedCopy& f : m_faded)
        if (f.inKeptFrame) f.lastFrame = m_frame;
    return SDL_RenderCopy(m_renderer, m_keptFrame, nullptr, nullptr) == 0;
}

void SdlRenderer::dropKeptFrame() {
    if (m_keptFrame) SDL_DestroyTexture(m_keptFrame);
    m_keptFrame = nullptr;
    m_keptWidth = m_keptHeight = 0;
}

bool SdlRenderer::readBackAsHeld(SDL_Texture* picture, const SDL_Rect& from, std::vector<uint32_t>& pixels) {
    SDL_Texture* read = SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_TARGET, from.w, from.h);
    if (!read) return false;
    SDL_SetRenderTarget(m_renderer, read);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_RenderCopy(m_renderer, picture, &from, nullptr);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    const bool ok = readRect(m_renderer, {0, 0, from.w, from.h}, pixels);
    activate();
    SDL_DestroyTexture(read);
    return ok;
}

SDL_Texture* SdlRenderer::clearCopyTarget(Uint32 format, int width, int height) {
    SDL_Texture* copy = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_SetRenderTarget(m_renderer, copy);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    return copy;
}

void SdlRenderer::setFadedCopies(bool on) {
    m_fadedCopies = on;
    if (on) return;
    for (FadedCopy& f : m_faded)
        if (f.copy) SDL_DestroyTexture(f.copy);
    m_faded.clear();
}

SDL_Texture* SdlRenderer::fadedCopy(const Texture& texture, SDL_Texture* device, const SDL_Rect& from,
                                    uint8_t alpha) {
    // Worth it only for large pictures (a copy costs about what one faded blend does), and only a
    // few at a time.
    constexpr int kLeastPixels = 256 * 256;
    constexpr size_t kMostCopies = 4;
    if (!m_fadedCopies || !m_scaledCopies || from.w * from.h < kLeastPixels) return nullptr;
    std::erase_if(m_faded, [&](FadedCopy& f) {
        if (f.lastFrame + 1 >= m_frame) return false;
        if (f.copy) SDL_DestroyTexture(f.copy);
        return true;
    });
    const uint64_t serial = texture.getSerial();
    const uint32_t version = texture.getVersion();
    auto same = [&](const FadedCopy& f) {
        return f.serial == serial && f.version == version && f.alpha == alpha && f.from.x == from.x &&
               f.from.y == from.y && f.from.w == from.w && f.from.h == from.h;
    };
    auto it = std::find_if(m_faded.begin(), m_faded.end(), same);
    if (it == m_faded.end()) {
        m_faded.push_back({serial, version, from, alpha, m_frame, nullptr, false, {}});
        return nullptr;
    }
    it->lastFrame = m_frame;
    if (it->copy) return it->copy;
    if (std::count_if(m_faded.begin(), m_faded.end(), [](const FadedCopy& f) { return f.copy; }) >=
        static_cast<long>(kMostCopies))
        return nullptr;
    // SDL's own fading of the picture, copied unblended into a clear picture of its size.
    SDL_Texture* copy = clearCopyTarget(kFormat, from.w, from.h);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(device, alpha);
    SDL_RenderCopy(m_renderer, device, &from, nullptr);
    SDL_SetTextureAlphaMod(device, 255);
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    std::vector<uint32_t> pixels;
    if (m_ownBlending && m_window && readRect(m_renderer, {0, 0, from.w, from.h}, pixels))
        keepOwnPixels(it->own, pixels, from.w,
                      seeThroughOf(pixels.data(), from.w, from.h, from.w, 0xFF000000u));
    activate();
    it->copy = copy;
    return copy;
}

}  // namespace eng::sdl
