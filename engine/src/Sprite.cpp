/*
 * Creates sprites that keep a file name and a content size; the size comes from one lookup
 * function shared by all sprites, and no image is read here.
 */
#include "eng/Sprite.h"

namespace eng {
namespace {
// Built on first use, so a resolver can be installed even while other globals are still being
// initialised.
Sprite::SizeResolver& resolver() {
    static Sprite::SizeResolver r;
    return r;
}
}  // namespace

void Sprite::setSizeResolver(SizeResolver r) {
    resolver() = std::move(r);
}

Size Sprite::resolveSize(const std::string& file) {
    // With no resolver installed, calling it would throw, so the default Size stands in.
    return resolver() ? resolver()(file) : Size{};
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

Ptr<Sprite> Sprite::createWithSize(const std::string& file, Size size) {
    Ptr<Sprite> s(new Sprite());
    s->init();
    s->m_fileName = file;
    s->setContentSize(size);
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
    setContentSize(resolveSize(file));
}

}  // namespace eng
