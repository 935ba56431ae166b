/*
 * Builds texture records from a name, a path and a size, without reading a picture here.
 */
#include "eng/render/Texture.h"

#include <atomic>

namespace eng {

Ptr<Texture> Texture::create(const std::string& name, const std::string& path, int width, int height) {
    static std::atomic<uint64_t> serials{0};
    Ptr<Texture> t(new Texture());
    // Serials start at 1, and the atomic keeps them distinct across threads.
    t->m_serial = ++serials;
    t->m_name = name;
    t->m_path = path;
    t->m_width = width;
    t->m_height = height;
    return t;
}

Ptr<Texture> Texture::createStandIn(const std::string& name, int width, int height, Color4B colour) {
    Ptr<Texture> t = create(name, "", width, height);
    t->m_standIn = true;
    t->m_standInColour = colour;
    return t;
}

}  // namespace eng
