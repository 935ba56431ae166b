/*
 * Takes a frame's draw calls and hashes them instead of drawing, so that two frames can be
 * compared. Each call opens a mark with startCall and mixes its arguments into that mark and the
 * frame's hash; drawing calls also record the box they cover. damageSince and sameStartAs then
 * compare two frames mark by mark, to find the area to draw again or the opening calls they share.
 * beginFrame has to come first, since it clears the marks and sets the design size used by both.
 */
#include "eng/render/FrameFingerprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "eng/base/Fold.h"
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

// Pixels added around a changed call's box: SDL cuts corners to whole pixels, filters one pixel
// beyond and turns a picture inside a box of its own rounding.
constexpr int kDamageMargin = 3;

}  // namespace

void FrameFingerprint::mix(uint64_t v) {
    fold(m_hash, v);
    if (!m_marks.empty()) fold(m_marks.back().hash, v);
}

// `opens` is 1 for a call that opens a scope, -1 for one that closes it, else 0. The depth is
// stored after the change: push clip, draw, pop clip gives 1, 1, 0. The new mark must be in place
// before mix, or the kind would be added to the previous call's hash.
void FrameFingerprint::startCall(uint64_t kind, int opens) {
    m_open += opens;
    m_marks.push_back({});
    m_marks.back().open = m_open;
    mix(kind);
}

void FrameFingerprint::noteDrawnElsewhere() {
    m_mustDraw = true;
    // The mark count is the number of calls made so far. The first event sets m_beforeElsewhere
    // and a later one lowers m_insideTo; testing before the assignment below keeps the first event
    // from limiting itself.
    if (m_beforeElsewhere != SIZE_MAX) m_insideTo = std::min(m_insideTo, m_marks.size());
    m_beforeElsewhere = std::min(m_beforeElsewhere, m_marks.size());
}

uint64_t FrameFingerprint::startKey(size_t calls) const {
    uint64_t key = 0;
    fold(key, uint64_t{calls});
    for (size_t i = 0; i < calls && i < m_marks.size(); ++i) fold(key, m_marks[i].hash);
    return key;
}

// Tells whether the first `calls` calls can be kept as a unit: nothing may be left open, except
// that a start may end inside a target pushed at depth 0. For begin, clear, push target, draw, pop
// target, starts of 2, 3 and 4 calls pass; 1 is just the begin, and 5 goes past m_insideTo.
bool FrameFingerprint::keepableStart(size_t calls) const {
    if (calls < 2 || calls > m_marks.size()) return false;
    if (calls <= m_beforeElsewhere) return m_marks[calls - 1].open == 0;
    return m_startsInside && calls <= m_insideTo && m_marks[calls - 1].open == 1;
}

size_t FrameFingerprint::sameStartAs(const FrameFingerprint& before) const {
    // Written as a negated equality so that a NaN size counts as different.
    if (!(m_size.width == before.m_size.width && m_size.height == before.m_size.height)) return 0;
    size_t n = 0;
    // The shared run of equal hashes is found first, then shortened to a length that both frames
    // can keep, for example back to before a clip that is still open. The result is 0 when no such
    // length exists.
    const size_t most = std::min(m_marks.size(), before.m_marks.size());
    while (n < most && m_marks[n].hash == before.m_marks[n].hash) ++n;
    while (n > 0 && !(keepableStart(n) && before.keepableStart(n))) --n;
    return n;
}

double FrameFingerprint::startCover(size_t calls) const {
    const double whole = static_cast<double>(m_size.width) * static_cast<double>(m_size.height);
    if (!(whole > 0)) return 0;
    // Overlaps are counted again, so two pictures that each fill the frame give 2. Calls without a
    // box add nothing.
    double area = 0;
    for (size_t i = 0; i < calls && i < m_marks.size(); ++i)
        if (m_marks[i].bounded)
            area += static_cast<double>(m_marks[i].box.size.width) *
                    static_cast<double>(m_marks[i].box.size.height);
    return area / whole;
}

void FrameFingerprint::bound(const Affine& world, const Vec2* corners, size_t count) {
    Mark& m = m_marks.back();
    // The limits start inside out, so the first corner replaces all four.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = world.apply(corners[i]);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // unbounded
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (count == 0) return;
    m.box = Rect(x0, y0, x1 - x0, y1 - y0);
    m.bounded = true;
}

// Returning `d` untouched asks for the whole frame. That is the answer whenever the two frames
// cannot be matched call for call or a changed call has no box.
FrameFingerprint::Damage FrameFingerprint::damageSince(const FrameFingerprint& before, Size pixels) const {
    Damage d;
    if (m_mustDraw || before.m_mustDraw || m_marks.size() != before.m_marks.size() ||
        !(m_size.width == before.m_size.width && m_size.height == before.m_size.height) ||
        !(m_size.width > 0) || !(m_size.height > 0))
        return d;
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    bool changed = false;
    for (size_t i = 0; i < m_marks.size(); ++i) {
        const Mark& a = before.m_marks[i];
        const Mark& b = m_marks[i];
        if (a.hash == b.hash) continue;
        // Clips, stencils and clears record no box, so a change in one of them ends here.
        if (!a.bounded || !b.bounded) return d;
        // The old box counts as well as the new one: a picture that moved must also be wiped from
        // where it was.
        for (const Rect& r : {a.box, b.box}) {
            x0 = std::min<double>(x0, r.getMinX());
            x1 = std::max<double>(x1, r.getMaxX());
            y0 = std::min<double>(y0, r.getMinY());
            y1 = std::max<double>(y1, r.getMaxY());
        }
        changed = true;
    }
    if (!changed) {
        d.kind = Damage::Kind::None;
        return d;
    }
    // Design units (y up) to the target's pixels (y down), widened and cut to the target.
    const double w = pixels.width, h = pixels.height;
    // For a 100 x 100 design on 200 x 200 pixels, a change at 10 to 20 on both axes gives left 17,
    // right 43, top 157 and bottom 183: scaled by 2, flipped in y and widened by 3.
    const double sx = w / m_size.width, sy = h / m_size.height;
    const double left = std::clamp(std::floor(x0 * sx) - kDamageMargin, 0.0, w);
    const double right = std::clamp(std::ceil(x1 * sx) + kDamageMargin, 0.0, w);
    const double top = std::clamp(std::floor((m_size.height - y1) * sy) - kDamageMargin, 0.0, h);
    const double bottom = std::clamp(std::ceil((m_size.height - y0) * sy) + kDamageMargin, 0.0, h);
    if (right <= left || bottom <= top) {
        d.kind = Damage::Kind::None;  // what changed lies wholly off the target
        return d;
    }
    // Past half the target a whole frame costs about the same and risks nothing.
    if ((right - left) * (bottom - top) * 2 > w * h) return d;
    d.kind = Damage::Kind::Box;
    d.x = static_cast<int>(left);
    d.y = static_cast<int>(top);
    d.width = static_cast<int>(right - left);
    d.height = static_cast<int>(bottom - top);
    return d;
}

void FrameFingerprint::mix(float v) {
    mix(bitsOf(v));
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
    // The opacity is renderer state and not an argument, so without this the same call under
    // another opacity would hash alike.
    mix(getGlobalOpacity());
}

void FrameFingerprint::beginFrame(Size designSize, Color4B clear) {
    m_hash = 0;
    m_marks.clear();
    m_mustDraw = false;
    m_open = 0;
    m_beforeElsewhere = SIZE_MAX;
    m_startsInside = false;
    m_insideTo = SIZE_MAX;
    m_size = designSize;
    setGlobalOpacity(1);
    // The size and clear colour belong to the first mark, which has no box, so a new clear colour
    // leads to a whole frame.
    startCall(kBegin);
    mix(designSize.width);
    mix(designSize.height);
    mix(clear);
}

Ptr<Texture> FrameFingerprint::createTargetTexture(int width, int height, const std::string& name) {
    // Making a target counts as drawing elsewhere, so damageSince will ask for the whole frame.
    noteDrawnElsewhere();
    return m_maker ? m_maker->createTargetTexture(width, height, name)
                   : Texture::create(name, "", width, height);
}

void FrameFingerprint::pushTarget(Texture& target) {
    // This has to be tested before noteDrawnElsewhere, which sets m_beforeElsewhere.
    if (m_beforeElsewhere == SIZE_MAX && m_open == 0) m_startsInside = true;
    noteDrawnElsewhere();
    startCall(kTarget, 1);
    mix(reinterpret_cast<uintptr_t>(&target));
}

void FrameFingerprint::popTarget() {
    // The limit is taken before the pop adds its own mark, so a start kept inside the target
    // cannot include the pop.
    m_insideTo = std::min(m_insideTo, m_marks.size());
    startCall(kPopTarget, -1);
}

void FrameFingerprint::clear(Color4B colour) {
    startCall(kClear);
    mix(colour);
}

bool FrameFingerprint::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // There are no pixels to hand back, so the read fails with an empty buffer, and the frame is
    // marked as one that must be drawn.
    noteDrawnElsewhere();
    rgba.clear();
    width = height = 0;
    return false;
}

void FrameFingerprint::drawTexture(const TextureQuad& quad, const Affine& world) {
    startCall(kTexture);
    // The picture by its serial (an address can be reused) and the version of its pixels.
    mix(quad.texture ? quad.texture->getSerial() : 0);
    mix(quad.texture ? uint64_t{quad.texture->getVersion()} : 0);
    for (float v : {quad.source.origin.x, quad.source.origin.y, quad.source.size.width,
                    quad.source.size.height, quad.size.width, quad.size.height})
        mix(v);
    mix(quad.colour);
    mix(uint64_t{quad.flipX} | uint64_t{quad.flipY} << 1);
    mix(quad.blend);
    mix(world);
    mixOpacity();
    // All four corners are transformed because `world` may turn the quad; the box then spans the
    // turned shape.
    const Vec2 corners[] = {
        {0, 0}, {quad.size.width, 0}, {quad.size.width, quad.size.height}, {0, quad.size.height}};
    bound(world, corners, 4);
}

void FrameFingerprint::drawSolidRect(const Rect& rect, Color4B colour, const Affine& world, BlendFunc blend) {
    startCall(kSolidRect);
    for (float v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}) mix(v);
    mix(colour);
    mix(blend);
    mix(world);
    mixOpacity();
    const Vec2 corners[] = {{rect.getMinX(), rect.getMinY()},
                            {rect.getMaxX(), rect.getMinY()},
                            {rect.getMaxX(), rect.getMaxY()},
                            {rect.getMinX(), rect.getMaxY()}};
    bound(world, corners, 4);
}

void FrameFingerprint::drawTriangles(const std::vector<Vec2>& vertices, Color4B colour, const Affine& world,
                                     BlendFunc blend) {
    startCall(kTriangles);
    mix(uint64_t{vertices.size()});
    for (const Vec2& v : vertices) {
        mix(v.x);
        mix(v.y);
    }
    mix(colour);
    mix(blend);
    mix(world);
    mixOpacity();
    bound(world, vertices.data(), vertices.size());
}

void FrameFingerprint::pushClipRect(const Rect& rect, const Affine& world) {
    startCall(kClip, 1);
    for (float v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}) mix(v);
    mix(world);
}

void FrameFingerprint::popClip() {
    startCall(kPopClip, -1);
}

void FrameFingerprint::beginStencil(float alphaThreshold, bool inverted) {
    startCall(kStencil, 1);
    mix(alphaThreshold);
    mix(uint64_t{inverted});
}

void FrameFingerprint::beginStencilContent() {
    startCall(kStencilContent);
}

void FrameFingerprint::endStencil() {
    startCall(kEndStencil, -1);
}

}  // namespace eng
