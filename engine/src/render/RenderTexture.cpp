#include "eng/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "PngWriter.h"
#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/render/Sprite.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"

namespace eng {
namespace {

uint8_t byte(float component) {
    return static_cast<uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

}  // namespace

Ptr<RenderTexture> RenderTexture::create(int width, int height) {
    Ptr<RenderTexture> rt(new RenderTexture());
    rt->init();
    rt->m_width = std::max(width, 1);
    rt->m_height = std::max(height, 1);
    rt->setContentSize(Size(static_cast<float>(rt->m_width), static_cast<float>(rt->m_height)));
    if (Renderer* r = rt->renderer())
        rt->m_texture = r->createTargetTexture(rt->m_width, rt->m_height, "RenderTexture");
    if (!rt->m_texture) rt->m_texture = Texture::create("RenderTexture", "", rt->m_width, rt->m_height);
    return rt;
}

Renderer* RenderTexture::renderer() const {
    GraphicsBackend* backend = getGraphicsBackend();
    if (!backend) return nullptr;
    // Keep the main target as it is: the frame size is what frames and screenshots use.
    Size frame = Director::getInstance()->getFrameSize();
    return backend->offscreenRenderer(static_cast<int>(std::lround(frame.width)),
                                      static_cast<int>(std::lround(frame.height)));
}

void RenderTexture::begin() {
    if (m_active) return;
    m_active = renderer();
    if (m_active) m_active->pushTarget(*m_texture);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (m_active) m_active->clear({byte(r), byte(g), byte(b), byte(a)});
}

void RenderTexture::end() {
    if (!m_active) return;
    m_active->popTarget();
    m_active = nullptr;
}

void RenderTexture::drawNode(Node* node) {
    if (!m_active || !node) return;
    // Stored upside down, which is the orientation a plain sprite of the texture shows.
    Affine flip{1, 0, 0, -1, 0, static_cast<float>(m_height)};
    node->visit(*m_active, flip);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    bool wasActive = m_active != nullptr;
    begin();
    if (m_active) m_active->clear({byte(r), byte(g), byte(b), byte(a)});
    if (!wasActive) end();
}

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    bool wasActive = m_active != nullptr;
    begin();
    bool ok = m_active && m_active->readPixels(rgba, width, height);
    if (!wasActive) end();
    if (!ok) return false;
    // Back to upright: the first row read is the picture's bottom row.
    size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<ptrdiff_t>(y * stride),
                         rgba.begin() + static_cast<ptrdiff_t>((y + 1) * stride),
                         rgba.begin() + static_cast<ptrdiff_t>((height - 1 - y) * stride));
    return true;
}

void savePicturesInBackground(std::vector<PictureFile> pictures, std::function<void(bool)> done) {
    Director::getInstance()->getScheduler()->runInBackground(
        [pictures = std::move(pictures), done = std::move(done)]() mutable -> std::function<void()> {
            // Each picture is packed and written on a thread of its own, so several take about as
            // long as the slowest (its packing and the disk's sync of it); each failure is told in
            // the pictures' order.
            std::vector<std::string> failed(pictures.size());
            auto save = [&](size_t i) {
                PictureFile& p = pictures[i];
                std::vector<uint8_t> file = png::encodeRows(p.width, p.height, p.row);
                p.row = nullptr;  // let go of each picture's pixels once it is packed
                if (file.empty()) {
                    failed[i] =
                        "picture cannot be saved as \"" + p.path + "\": its pixels do not make a picture";
                } else {
                    FileUtils::writeDataToFileFromAnyThread(file, p.path, failed[i]);
                }
            };
            // The largest is packed on this thread, which runs already; the others wait for threads
            // of their own to start, and take less time.
            size_t largest = 0;
            for (size_t i = 1; i < pictures.size(); ++i)
                if (int64_t{pictures[i].width} * pictures[i].height >
                    int64_t{pictures[largest].width} * pictures[largest].height)
                    largest = i;
            std::vector<std::thread> savers;
            for (size_t i = 0; i < pictures.size(); ++i)
                if (i != largest) savers.emplace_back(save, i);
            if (!pictures.empty()) save(largest);
            for (std::thread& t : savers) t.join();
            std::vector<std::string> failures;
            for (std::string& line : failed)
                if (!line.empty()) failures.push_back(std::move(line));
            // Logged on the engine thread, so the log keeps the order the game saw.
            return [failures = std::move(failures), done = std::move(done)] {
                for (const std::string& line : failures) log(line);
                if (done) done(failures.empty());
            };
        });
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::vector<uint8_t> png;
    if (readPixels(rgba, w, h)) png = png::encodeRgba(rgba, w, h);
    if (png.empty()) {
        logf("render texture cannot be saved as \"%s\": nothing could be read from it", fileName.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(png, fileName);
}

// --- rubbing out ---------------------------------------------------------------------------

void RenderTexture::eraseStroke(Vec2 from, Vec2 to, Sprite* brush) {
    if (!brush) {
        logf("%s:%d: RenderTexture::eraseStroke without a brush", __FILE__, __LINE__);
        return;
    }
    const Size& size = brush->getContentSize();
    float side =
        std::min(std::abs(size.width * brush->getScaleX()), std::abs(size.height * brush->getScaleY()));
    if (!(side > 0)) return;  // a brush with no area erases nothing
    float spacing = std::max(1.0f, side / 4);
    Vec2 along = to - from;
    float length = std::sqrt(along.x * along.x + along.y * along.y);
    int stamps = static_cast<int>(std::ceil(length / spacing));
    stampBrush(brush, stamps + 1, [&](int i) {
        return stamps == 0 ? from : from + along * (static_cast<float>(i) / static_cast<float>(stamps));
    });
}

void RenderTexture::eraseStroke(Vec2 from, Vec2 to, Sprite* brush, float spacing) {
    if (!brush || !(spacing > 0)) {
        logf("%s:%d: RenderTexture::eraseStroke without a brush or a spacing", __FILE__, __LINE__);
        return;
    }
    Vec2 along = to - from;
    float length = std::sqrt(along.x * along.x + along.y * along.y);
    int stamps = static_cast<int>(std::floor(length / spacing));
    if (stamps <= 0) return;
    // The same arithmetic as the stroke's own fraction (k * spacing / length of the way), so the
    // stamps land where a caller computing them one by one would put them.
    stampBrush(brush, stamps,
               [&](int i) { return from + along * (static_cast<float>(i) * spacing / length); });
}

void RenderTexture::stampBrush(Sprite* brush, int count, const std::function<Vec2(int)>& pointAt) {
    Vec2 position = brush->getPosition();
    BlendFunc blend = brush->getBlendFunc();
    bool visible = brush->isVisible();
    brush->setVisible(true);  // a brush kept hidden in the scene still erases
    bool wasActive = m_active != nullptr;
    if (count > 1 && !wasActive) {
        stampTogether(brush, count, pointAt);
    } else {
        brush->setBlendFunc(BlendFunc::ERASE);
        begin();
        for (int i = 0; i < count; ++i) {
            brush->setPosition(pointAt(i));
            drawNode(brush);
        }
        if (!wasActive) end();
    }
    brush->setVisible(visible);
    brush->setBlendFunc(blend);
    brush->setPosition(position);
}

void RenderTexture::stampTogether(Sprite* brush, int count, const std::function<Vec2(int)>& pointAt) {
    // Each erasing stamp is blended by hand over its whole box, so a stroke of many overlapping
    // stamps first lays them over one another in a picture of their own, at whole-pixel offsets so
    // that each covers the same pixels it would here, and that picture erases once: where the
    // stamps are opaque the canvas loses the same pixels.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < count; ++i) {
        brush->setPosition(pointAt(i));
        const Rect b = brush->getBoundingBox();
        minX = i == 0 ? b.getMinX() : std::min(minX, b.getMinX());
        minY = i == 0 ? b.getMinY() : std::min(minY, b.getMinY());
        maxX = i == 0 ? b.getMaxX() : std::max(maxX, b.getMaxX());
        maxY = i == 0 ? b.getMaxY() : std::max(maxY, b.getMaxY());
    }
    const Vec2 origin{std::floor(minX) - 2, std::floor(minY) - 2};
    const int w = static_cast<int>(std::ceil(maxX) - origin.x) + 2;
    const int h = static_cast<int>(std::ceil(maxY) - origin.y) + 2;
    Ptr<RenderTexture> stamps = create(w, h);
    brush->setBlendFunc(BlendFunc());
    stamps->beginWithClear(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        brush->setPosition(pointAt(i) - origin);
        stamps->drawNode(brush);
    }
    stamps->end();
    Ptr<Sprite> together = Sprite::createWithTexture(stamps->getTexture());
    together->setFlippedY(true);  // stored upside down, as this canvas is
    together->setAnchorPoint({0, 0});
    together->setPosition(origin);
    together->setBlendFunc(BlendFunc::ERASE);
    begin();
    drawNode(together.get());
    end();
}

float RenderTexture::opaqueFraction(uint8_t minAlpha) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    bool wasActive = m_active != nullptr;
    begin();
    // Counting needs no particular row order, so the pixels are read as they are stored.
    bool ok = m_active && m_active->readPixels(rgba, w, h);
    if (!wasActive) end();
    if (!ok || w <= 0 || h <= 0) {
        log("render texture: its pixels cannot be read, so nothing counts as erased");
        return 1;
    }
    size_t opaque = 0;
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] >= minAlpha) ++opaque;
    return static_cast<float>(opaque) / static_cast<float>(static_cast<size_t>(w) * static_cast<size_t>(h));
}

void RenderTexture::draw(Renderer& renderer, const Affine& worldTransform) {
    Renderer::TextureQuad quad;
    quad.texture = m_texture.get();
    quad.size = getContentSize();
    quad.flipY = true;
    quad.colour = {getDisplayedColor().r, getDisplayedColor().g, getDisplayedColor().b,
                   getDisplayedOpacity()};
    renderer.drawTexture(quad, worldTransform);
}

}  // namespace eng
