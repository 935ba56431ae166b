#include "eng/render/FrameFingerprint.h"

#include <cstring>

#include "eng/render/Texture.h"

namespace eng {
namespace {

enum Call : uint64_t {
    kBegin = 1,
    kClear,
    kTexture,
    kSolidRect,
    kTriangles,
    kClip,
    kPopClip,
    kStencil,
    kStencilContent,
    kEndStencil,
    kTarget,
    kPopTarget,
};

}  // namespace

void FrameFingerprint::mix(uint64_t v) {
    // A 64-bit multiply-xorshift mix of each word into the running value.
    m_hash ^= v + 0x9E3779B97F4A7C15ull + (m_hash << 6) + (m_hash >> 2);
    m_hash *= 0xBF58476D1CE4E5B9ull;
    m_hash ^= m_hash >> 31;
}

void FrameFingerprint::mix(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    mix(uint64_t{bits});
}

void FrameFingerprint::mix(const Affine& a) {
    for (float v : {a.a, a.b, a.c, a.d, a.tx, a.ty}) mix(v);
}

void FrameFingerprint::mix(Color4B c) {
    mix(uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24);
}

void FrameFingerprint::mix(BlendFunc b) {
    mix(uint64_t{static_cast<uint8_t>(b.src)} << 8 | static_cast<uint8_t>(b.dst));
}

void FrameFingerprint::mixOpacity() {
    mix(getGlobalOpacity());
}

void FrameFingerprint::beginFrame(Size designSize, Color4B clear) {
    m_hash = 0;
    m_mustDraw = false;
    m_size = designSize;
    setGlobalOpacity(1);
    mix(uint64_t{kBegin});
    mix(designSize.width);
    mix(designSize.height);
    mix(clear);
}

Ptr<Texture> FrameFingerprint::createTargetTexture(int width, int height, const std::string& name) {
    m_mustDraw = true;
    return m_maker ? m_maker->createTargetTexture(width, height, name) : Texture::create(name, "", width, height);
}

void FrameFingerprint::pushTarget(Texture& target) {
    m_mustDraw = true;
    mix(uint64_t{kTarget});
    mix(reinterpret_cast<uintptr_t>(&target));
}

void FrameFingerprint::popTarget() {
    mix(uint64_t{kPopTarget});
}

void FrameFingerprint::clear(Color4B colour) {
    mix(uint64_t{kClear});
    mix(colour);
}

bool FrameFingerprint::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    m_mustDraw = true;
    rgba.clear();
    width = height = 0;
    return false;
}

void FrameFingerprint::drawTexture(const TextureQuad& quad, const Affine& world) {
    mix(uint64_t{kTexture});
    // The picture by its serial (an address can be reused) and the version of its pixels.
    mix(quad.texture ? quad.texture->getSerial() : 0);
    mix(quad.texture ? uint64_t{quad.texture->getVersion()} : 0);
    for (float v : {quad.source.origin.x, quad.source.origin.y, quad.source.size.width, quad.source.size.height,
                    quad.size.width, quad.size.height})
        mix(v);
    mix(quad.colour);
    mix(uint64_t{quad.flipX} | uint64_t{quad.flipY} << 1);
    mix(quad.blend);
    mix(world);
    mixOpacity();
}

void FrameFingerprint::drawSolidRect(const Rect& rect, Color4B colour, const Affine& world, BlendFunc blend) {
    mix(uint64_t{kSolidRect});
    for (float v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}) mix(v);
    mix(colour);
    mix(blend);
    mix(world);
    mixOpacity();
}

void FrameFingerprint::drawTriangles(const std::vector<Vec2>& vertices, Color4B colour, const Affine& world,
                                     BlendFunc blend) {
    mix(uint64_t{kTriangles});
    mix(uint64_t{vertices.size()});
    for (const Vec2& v : vertices) {
        mix(v.x);
        mix(v.y);
    }
    mix(colour);
    mix(blend);
    mix(world);
    mixOpacity();
}

void FrameFingerprint::pushClipRect(const Rect& rect, const Affine& world) {
    mix(uint64_t{kClip});
    for (float v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}) mix(v);
    mix(world);
}

void FrameFingerprint::popClip() {
    mix(uint64_t{kPopClip});
}

void FrameFingerprint::beginStencil(float alphaThreshold, bool inverted) {
    mix(uint64_t{kStencil});
    mix(alphaThreshold);
    mix(uint64_t{inverted});
}

void FrameFingerprint::beginStencilContent() {
    mix(uint64_t{kStencilContent});
}

void FrameFingerprint::endStencil() {
    mix(uint64_t{kEndStencil});
}

}  // namespace eng
