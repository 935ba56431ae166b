#include "KeptStart.h"

#include "SdlRenderer.h"
#include "eng/scene/Director.h"

namespace eng::sdl {
namespace {

/// Hands a frame's calls on to the SDL renderer, leaving out the first `skip` (the kept start puts
/// back their pixels once they are all made) and keeping the pixels drawn before call `keepAt`.
/// Every call is also summed up as it comes, so a start is put back only behind the calls it
/// stands for.
class StartSkipper : public Renderer {
public:
    StartSkipper(SdlRenderer& to, size_t skip, uint64_t key, size_t keepAt)
        : m_to(to), m_skip(skip), m_key(key), m_keepAt(keepAt) {}

    bool broken = false;  // skipped calls that the kept start does not stand for
    bool kept = false;    // a start was kept: keptKey sums it up
    uint64_t keptKey = 0;

    void beginFrame(Size designSize, Color4B clear) override {
        m_seen.beginFrame(designSize, clear);
        m_to.beginFrame(designSize, clear);
    }
    void endFrame() override {
        settle(m_seen.callCount());
        m_to.endFrame();
    }
    [[nodiscard]] Size getTargetSize() const override { return m_to.getTargetSize(); }
    [[nodiscard]] Ptr<Texture> createTargetTexture(int width, int height, const std::string& name) override {
        return m_to.createTargetTexture(width, height, name);
    }
    void pushTarget(Texture& target) override {
        m_seen.pushTarget(target);
        if (pass()) {
            m_to.pushTarget(target);
        } else {
            m_skippedTargets.push_back(&target);
        }
    }
    void popTarget() override {
        m_seen.popTarget();
        if (pass()) {
            m_to.popTarget();
        } else if (!m_skippedTargets.empty()) {
            m_skippedTargets.pop_back();
        }
    }
    void clear(Color4B colour) override {
        m_seen.clear(colour);
        if (pass()) m_to.clear(colour);
    }
    [[nodiscard]] bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        (void)m_seen.readPixels(rgba, width, height);
        if (pass()) return m_to.readPixels(rgba, width, height);
        broken = true;  // the target does not hold them yet
        return false;
    }
    void drawTexture(const TextureQuad& quad, const Affine& world) override {
        synced().drawTexture(quad, world);
        if (pass()) m_to.drawTexture(quad, world);
    }
    void drawSolidRect(const Rect& rect, Color4B colour, const Affine& world, BlendFunc blend) override {
        synced().drawSolidRect(rect, colour, world, blend);
        if (pass()) m_to.drawSolidRect(rect, colour, world, blend);
    }
    void drawTriangles(const std::vector<Vec2>& vertices, Color4B colour, const Affine& world,
                       BlendFunc blend) override {
        synced().drawTriangles(vertices, colour, world, blend);
        if (pass()) m_to.drawTriangles(vertices, colour, world, blend);
    }
    void pushClipRect(const Rect& rect, const Affine& world) override {
        m_seen.pushClipRect(rect, world);
        if (pass()) m_to.pushClipRect(rect, world);
    }
    void popClip() override {
        m_seen.popClip();
        if (pass()) m_to.popClip();
    }
    void beginStencil(float alphaThreshold, bool inverted) override {
        m_seen.beginStencil(alphaThreshold, inverted);
        if (pass()) m_to.beginStencil(alphaThreshold, inverted);
    }
    void beginStencilContent() override {
        m_seen.beginStencilContent();
        if (pass()) m_to.beginStencilContent();
    }
    void endStencil() override {
        m_seen.endStencil();
        if (pass()) m_to.endStencil();
    }

private:
    FrameFingerprint& synced() {
        m_seen.setGlobalOpacity(getGlobalOpacity());
        return m_seen;
    }
    /// After the summing up of a call: whether the renderer makes it.
    bool pass() {
        const size_t index = m_seen.callCount() - 1;
        settle(index);
        if (broken || index < m_skip) return false;
        m_to.setGlobalOpacity(getGlobalOpacity());
        return true;
    }
    /// Every call before `index` has been made (or stood in for).
    void settle(size_t index) {
        if (!m_pasted && m_skip > 0 && index >= m_skip) {
            m_pasted = true;
            // A start that ends inside a picture is put back into it.
            for (Texture* t : m_skippedTargets) m_to.pushTarget(*t);
            if (m_seen.startKey(m_skip) != m_key || !m_to.pasteKeptFrame()) broken = true;
        }
        if (!broken && !m_keepTried && m_keepAt > 0 && index >= m_keepAt) {
            m_keepTried = true;
            if (m_seen.keepableStart(m_keepAt) && m_to.keepFrameSoFar()) {
                kept = true;
                keptKey = m_seen.startKey(m_keepAt);
            }
        }
    }

    SdlRenderer& m_to;
    FrameFingerprint m_seen;
    size_t m_skip;
    uint64_t m_key;
    size_t m_keepAt;
    bool m_pasted = false;
    bool m_keepTried = false;
    std::vector<Texture*> m_skippedTargets;  // pushed by skipped calls and not popped by them
};

}  // namespace

void KeptStart::drawFrame(SdlRenderer& renderer, bool toWindow, const FrameFingerprint& now,
                          const FrameFingerprint& before) {
    Director* d = Director::getInstance();
    const size_t same = now.sameStartAs(before);
    size_t skip = 0;
    if (m_calls > 0 && now.keepableStart(m_calls) && now.startKey(m_calls) == m_key) skip = m_calls;
    size_t keepAt = 0;
    if (same > skip && same == m_lastSame && now.startCover(same) >= kLeastCover) keepAt = same;
    m_lastSame = same;

    StartSkipper skipper(renderer, skip, m_key, keepAt);
    renderer.setDrawToWindow(toWindow);
    skipper.beginFrame(d->getWinSize(), {0, 0, 0, 255});
    renderer.setDrawToWindow(false);
    d->drawScene(skipper);
    skipper.endFrame();
    if (skipper.broken) {
        // The frame's calls were not those its fingerprint gave: drawn again, nothing skipped.
        ++m_counts.redrawn;
        m_calls = 0;
        renderer.dropKeptFrame();
        renderer.setDrawToWindow(toWindow);
        renderer.beginFrame(d->getWinSize(), {0, 0, 0, 255});
        renderer.setDrawToWindow(false);
        d->drawScene(renderer);
        renderer.endFrame();
        return;
    }
    if (skip > 0) ++m_counts.pasted;
    if (skipper.kept) {
        ++m_counts.kept;
        m_calls = keepAt;
        m_key = skipper.keptKey;
    } else if (keepAt > 0) {
        m_calls = 0;  // the old start's pixels may be gone
    }
}

}  // namespace eng::sdl
