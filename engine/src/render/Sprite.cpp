/*
 * Draws a rectangle of a texture, or a plain tinted rectangle when a sprite has a size but no
 * texture. The factories and setters lead to the same state: a texture that may be null, a source
 * rectangle in m_rect, and a content size that setTexture and setTextureRect keep equal to it. A
 * size resolver, shared by the whole process, replaces loading by file name: it answers with a
 * size alone.
 */
#include "eng/render/Sprite.h"

#include "eng/render/TextureCache.h"

namespace eng {
namespace {
// A static inside a function is built on first use, so the resolver can be set even while other
// globals are still being initialised.
Sprite::SizeResolver& resolver() {
    static Sprite::SizeResolver r;
    return r;
}

Color4B tint(const Node& node) {
    Color3B c = node.getDisplayedColor();
    return {c.r, c.g, c.b, node.getDisplayedOpacity()};
}
}  // namespace

void Sprite::setSizeResolver(SizeResolver r) {
    resolver() = std::move(r);
}

Ptr<Sprite> Sprite::create() {
    Ptr<Sprite> s(new Sprite());
    s->init();
    return s;
}

Ptr<Sprite> Sprite::create(const std::string& file) {
    Ptr<Sprite> s(new Sprite());
    s->initWithFile(file);
    return s;
}

// Loads nothing: the file name is kept for the log only, and the sprite draws as a solid
// rectangle.
Ptr<Sprite> Sprite::createWithSize(const std::string& file, Size size) {
    Ptr<Sprite> s(new Sprite());
    s->init();
    s->m_fileName = file;
    s->m_rect = Rect(0, 0, size.width, size.height);
    s->setContentSize(size);
    return s;
}

Ptr<Sprite> Sprite::createWithTexture(Texture* texture) {
    Ptr<Sprite> s(new Sprite());
    s->init();
    s->setTexture(texture);
    return s;
}

Ptr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rectInPixels) {
    Ptr<Sprite> s = createWithTexture(texture);
    // This must follow setTexture, which resets the rectangle to the whole picture.
    s->setTextureRect(rectInPixels);
    return s;
}

bool Sprite::init() {
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    setTexture(file);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    m_fileName = file;
    if (resolver()) {
        Size size = resolver()(file);
        m_texture = nullptr;
        m_rect = Rect(0, 0, size.width, size.height);
        setContentSize(size);
        return;
    }
    setTexture(TextureCache::getInstance()->addImage(file, "Sprite"));
    // The overload above stored the texture's own name, which may differ from the key it is cached
    // under, so the name asked for is put back.
    m_fileName = file;
}

void Sprite::setTexture(Texture* texture) {
    m_texture = texture;
    m_fileName = texture ? texture->getName() : std::string();
    Size size = texture ? texture->getContentSize() : Size();
    m_rect = Rect(0, 0, size.width, size.height);
    setContentSize(size);
}

void Sprite::setTextureRect(const Rect& rectInPixels) {
    m_rect = rectInPixels;
    setContentSize(rectInPixels.size);
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    if (!m_texture) {
        // Sized but pictureless sprites (tests) still show where they are.
        renderer.drawSolidRect(Rect(0, 0, size.width, size.height), tint(*this), world, m_blend);
        return;
    }
    Renderer::TextureQuad quad;
    quad.texture = m_texture.get();
    quad.source = m_rect;
    quad.size = size;
    quad.colour = tint(*this);
    quad.flipX = m_flipX;
    quad.flipY = m_flipY;
    quad.blend = m_blend;
    renderer.drawTexture(quad, world);
}

std::string Sprite::getLogName() const {
    return Node::getLogName() + " showing \"" + m_fileName + "\"";
}

}  // namespace eng
