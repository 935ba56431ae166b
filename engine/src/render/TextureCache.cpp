#include "eng/render/TextureCache.h"

#include <cstdio>
#include <vector>

#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"

namespace eng {
namespace {

constexpr Color4B kStandInColour{255, 0, 255, 255};

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool pngSize(const std::vector<uint8_t>& d, int& w, int& h) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (d.size() < 24 || !std::equal(kSignature, kSignature + 8, d.begin())) return false;
    if (d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') return false;
    w = static_cast<int>(bigEndian32(&d[16]));
    h = static_cast<int>(bigEndian32(&d[20]));
    return w > 0 && h > 0;
}

bool jpegSize(const std::vector<uint8_t>& d, int& w, int& h) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 9 < d.size()) {
        if (d[i] != 0xFF) return false;
        uint8_t marker = d[i + 1];
        size_t len = (size_t{d[i + 2]} << 8) | d[i + 3];
        // Start-of-frame markers carry the size; C4, C8 and CC are not frames.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            h = (d[i + 5] << 8) | d[i + 6];
            w = (d[i + 7] << 8) | d[i + 8];
            return w > 0 && h > 0;
        }
        i += 2 + len;
    }
    return false;
}

}  // namespace

bool readImageSize(const std::string& path, int& width, int& height) {
    // The header is enough; reading the whole picture would cost every headless run.
    std::vector<uint8_t> head(64 * 1024);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    return pngSize(head, width, height) || jpegSize(head, width, height);
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& file, const std::string& who) {
    if (auto it = m_textures.find(file); it != m_textures.end()) return it->second.get();
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    int w = 0, h = 0;
    Ptr<Texture> tex;
    if (!path.empty() && readImageSize(path, w, h)) {
        tex = Texture::create(file, path, w, h);
    } else {
        logf("picture \"%s\" %s (asked by %s): using a %dx%d magenta stand-in", file.c_str(),
             path.empty() ? "is missing" : "is damaged", who.empty() ? "?" : who.c_str(), kStandInSize,
             kStandInSize);
        tex = Texture::createStandIn(file, kStandInSize, kStandInSize, kStandInColour);
    }
    m_textures[file] = tex;
    return tex.get();
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = m_textures.find(file);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
    if (texture) m_textures[name] = texture;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::removeTextureForKey(const std::string& file) {
    m_textures.erase(file);
}

}  // namespace eng
