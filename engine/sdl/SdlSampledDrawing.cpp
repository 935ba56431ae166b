// Turned and skewed pictures drawn through our own sampler (PictureSampler.h): SdlRenderer's
// functions for it, apart from the rest of its drawing.
//
// SDL turns a picture afresh for every draw (all of it, into a picture of the turned box's size,
// wherever it shows) and draws a skewed one as textured triangles, both many times dearer a pixel
// than an upright copy. Here the part of the turned or skewed picture that shows is sampled once
// into a picture of its box, kept while the same layout is drawn frame after frame, and SDL
// blends that box as an upright copy, with the tint and fade as it blends any copy.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SdlRenderer.h"

namespace eng::sdl {
namespace {

constexpr Uint32 kSampledFormat = SDL_PIXELFORMAT_ARGB8888;

bool sameRect(const SDL_Rect& p, const SDL_Rect& q) {
    return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
}

}  // namespace

void RendererState::dropSampled(const SdlTexture* owner) {
    std::erase_if(sampled, [owner](std::pair<SdlTexture*, SampledCopy>& entry) {
        if (owner && entry.first != owner) return false;
        if (entry.second.copy) SDL_DestroyTexture(entry.second.copy);
        return true;
    });
}

void SdlRenderer::setSampledPictures(bool on) {
    m_sampledPictures = on;
    if (!on) m_life->dropSampled(nullptr);
}

void SdlRenderer::sweepSampled() {
    std::erase_if(m_life->sampled, [this](std::pair<SdlTexture*, SampledCopy>& entry) {
        if (entry.second.lastFrame + 1 >= m_frame) return false;
        if (entry.second.copy) SDL_DestroyTexture(entry.second.copy);
        return true;
    });
}

void SdlRenderer::makeRoomForLayout(size_t bytes) {
    // Drawn outside frames (into a render texture between them), nothing is swept: the layouts
    // used longest ago give way once there are many or they take the copies' budget.
    constexpr size_t kMostLayouts = 64;
    for (;;) {
        size_t layouts = 0, taken = bytes;
        SampledCopy* oldest = nullptr;
        for (auto& [who, c] : m_life->sampled) {
            taken += c.bytes();
            if (!c.laidOut) continue;
            ++layouts;
            if (!oldest || c.lastUse < oldest->lastUse) oldest = &c;
        }
        if (!oldest || (layouts < kMostLayouts && taken <= kCopyBudget)) return;
        SDL_DestroyTexture(oldest->copy);  // SDL draws what it was given with it first
        oldest->copy = nullptr;
        std::erase_if(m_life->sampled, [](const std::pair<SdlTexture*, SampledCopy>& e) {
            return e.second.laidOut && !e.second.copy;
        });
    }
}

PlaneMap SdlRenderer::quadPlane(const TextureQuad& quad, const Affine& world, const SDL_Rect& from) const {
    const Target& t = m_targets.back();
    const double sx = t.units.width > 0 ? static_cast<double>(t.width) / t.units.width : 1;
    const double sy = t.units.height > 0 ? static_cast<double>(t.height) / t.units.height : 1;
    // The part's point (u, v) is the quad's point (ax u + bx, ay v + by): its top edge is the
    // quad's top (y = height), unless flipped.
    const double w = quad.size.width, h = quad.size.height;
    const double ax = (quad.flipX ? -w : w) / from.w, bx = quad.flipX ? w : 0;
    const double ay = (quad.flipY ? h : -h) / from.h, by = quad.flipY ? 0 : h;
    PlaneMap m;
    m.a = sx * world.a * ax;
    m.b = sx * world.c * ay;
    m.c = sx * (world.a * bx + world.c * by + world.tx);
    m.d = -sy * world.b * ax;
    m.e = -sy * world.d * ay;
    m.f = sy * (t.units.height - (world.b * bx + world.d * by + world.ty));
    return m;
}

PlaneMap SdlRenderer::turnPlane(const CopyPlacement& place, int flip, const SDL_Rect& from) {
    const double iw = std::floor(place.to.w), ih = std::floor(place.to.h);
    const double x0 = std::floor(place.to.x), y0 = std::floor(place.to.y);
    const double cx = x0 + place.to.w / 2.0, cy = y0 + place.to.h / 2.0;
    const double r = place.angle * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
    // Scaled and flipped: p = (ax u + bx, ay v + by) from the box's corner; then turned about
    // the middle, clockwise on a target whose y points down. SDL puts a flipped picture it turns
    // one pixel further along the flipped axis than its box: so does this.
    const bool fx = (flip & SDL_FLIP_HORIZONTAL) != 0, fy = (flip & SDL_FLIP_VERTICAL) != 0;
    const double ax = (fx ? -iw : iw) / from.w, bx = fx ? iw + 1 : 0;
    const double ay = (fy ? -ih : ih) / from.h, by = fy ? ih + 1 : 0;
    const double px = x0 + bx - cx, py = y0 + by - cy;  // the part's corner about the middle
    PlaneMap m;
    m.a = cs * ax;
    m.b = -sn * ay;
    m.c = cx + cs * px - sn * py;
    m.d = sn * ax;
    m.e = cs * ay;
    m.f = cy + sn * px + cs * py;
    return m;
}

const SampledCopy* SdlRenderer::sampledSource(const Texture& texture, SdlTexture* owner, SDL_Texture* device,
                                              const SDL_Rect& from) {
    for (auto& [who, c] : m_life->sampled) {
        if (who != owner || c.laidOut || !sameRect(c.from, from)) continue;
        if (c.version == texture.getVersion()) {
            c.lastFrame = m_frame;
            return &c;
        }
        c.pixels.clear();  // drawn into since: read again
        c.version = texture.getVersion();
        c.lastFrame = m_frame;
        break;
    }
    std::vector<uint32_t> pixels;
    if (!readBackAsHeld(device, from, pixels)) return nullptr;
    for (auto& [who, c] : m_life->sampled)
        if (who == owner && !c.laidOut && sameRect(c.from, from)) {
            c.pixels = std::move(pixels);
            return &c;
        }
    SampledCopy c;
    c.from = from;
    c.version = texture.getVersion();
    c.lastFrame = m_frame;
    c.pixels = std::move(pixels);
    m_life->sampled.emplace_back(owner, std::move(c));
    return &m_life->sampled.back().second;
}

bool SdlRenderer::drawSampled(const Texture& texture, SDL_Texture* device, const SDL_Rect& from,
                              const PlaneMap& map, bool smoothly, SDL_Color colour, SDL_BlendMode mode) {
    // A picture that was drawn into (a render texture, often repainted every frame, as a waving
    // grid's cells are) would be read back each time it changes: SDL draws those its own way.
    if (texture.getVersion() != 0) return false;
    // Painted into a render texture between frames, nothing is kept from draw to draw either.
    if (!m_inFrame) return false;
    auto* owner = dynamic_cast<SdlTexture*>(texture.getHandle());
    if (!owner || from.w <= 0 || from.h <= 0 || from.x < 0 || from.y < 0 ||
        from.x + from.w > texture.getPixelsWide() || from.y + from.h > texture.getPixelsHigh())
        return false;
    // One picture never takes the lion's share of the copies' budget.
    const size_t partBytes = static_cast<size_t>(from.w) * static_cast<size_t>(from.h) * 4;
    if (partBytes > kCopyBudget / 4) return false;
    // The box on the target the laid-out part can reach, cut to where this draw changes pixels.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const auto& [u, v] :
         {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{1.0, 1.0}}) {
        const double x = map.a * u * from.w + map.b * v * from.h + map.c;
        const double y = map.d * u * from.w + map.e * v * from.h + map.f;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
    const SDL_Rect where = drawBox();
    const double left = std::max(std::floor(x0), static_cast<double>(where.x));
    const double top = std::max(std::floor(y0), static_cast<double>(where.y));
    const double right = std::min(std::ceil(x1), static_cast<double>(where.x + where.w));
    const double bottom = std::min(std::ceil(y1), static_cast<double>(where.y + where.h));
    if (!(right > left) || !(bottom > top)) return true;  // nothing of it shows
    const SDL_Rect box{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                       static_cast<int>(bottom - top)};
    if (static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4 > kCopyBudget / 4) return false;
    const double layout[6] = {map.a, map.b, map.c, map.d, map.e, map.f};
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(device, &scaleMode);
    const bool smooth = smoothly && scaleMode != SDL_ScaleModeNearest;

    // The same layout drawn in the frame before: its sampled box is drawn again as it is.
    const auto sameLayout = [&]() -> SampledCopy* {
        for (auto& [who, c] : m_life->sampled)
            if (who == owner && c.laidOut && c.smooth == smooth && sameRect(c.from, from) &&
                sameRect(c.box, box) && std::equal(layout, layout + 6, c.layout))
                return &c;
        return nullptr;
    };
    SampledCopy* kept = sameLayout();
    if (!kept || kept->version != texture.getVersion() || !m_scaledCopies) {
        const SampledCopy* source = sampledSource(texture, owner, device, from);
        if (!source || source->pixels.empty()) return false;
        // The list may have grown (moving its entries, not their pixels).
        const PixelView view{source->pixels.data(), from.w, from.h, from.w};
        kept = sameLayout();
        PictureMap back;
        if (!pictureMapOf(map, box.x, box.y, back)) return false;
        if (!kept) {
            // A picture of a layout not drawn this frame (a turn under way has left it) is
            // sampled into again when it is large enough; else a new one is made.
            for (auto& [who, c] : m_life->sampled) {
                if (who == owner && c.laidOut && c.lastFrame != m_frame && c.copyW >= box.w &&
                    c.copyH >= box.h) {
                    kept = &c;
                    break;
                }
            }
            if (!kept) {
                makeRoomForLayout(static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4);
                SampledCopy c;
                c.laidOut = true;
                c.copyW = box.w;
                c.copyH = box.h;
                c.copy =
                    SDL_CreateTexture(m_renderer, kSampledFormat, SDL_TEXTUREACCESS_STREAMING, box.w, box.h);
                if (!c.copy) return false;
                m_life->sampled.emplace_back(owner, std::move(c));
                kept = &m_life->sampled.back().second;
            }
            kept->from = from;
            kept->smooth = smooth;
            kept->box = box;
            std::copy(layout, layout + 6, kept->layout);
        }
        void* pixels = nullptr;
        int pitch = 0;
        const SDL_Rect used{0, 0, box.w, box.h};
        if (SDL_LockTexture(kept->copy, &used, &pixels, &pitch) != 0) return false;
        samplePicture(view, back, smooth ? Sampling::Smooth : Sampling::Nearest, box.w, box.h,
                      static_cast<uint32_t*>(pixels), pitch / 4);
        SDL_UnlockTexture(kept->copy);
        kept->version = texture.getVersion();
    }
    kept->lastFrame = m_frame;
    kept->lastUse = ++m_life->sampledUses;
    SDL_SetTextureBlendMode(kept->copy, mode);
    SDL_SetTextureColorMod(kept->copy, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(kept->copy, colour.a);
    const SDL_Rect used{0, 0, box.w, box.h};
    SDL_RenderCopy(m_renderer, kept->copy, &used, &box);
    // With copies turned off nothing is kept (SDL draws what it was given before it lets go).
    if (!m_scaledCopies) m_life->dropSampled(owner);
    return true;
}

}  // namespace eng::sdl
