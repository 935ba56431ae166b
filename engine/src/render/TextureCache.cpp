#include "eng/render/TextureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

PictureHeader fault(std::string what) {
    PictureHeader h;
    h.fault = std::move(what);
    return h;
}

PictureHeader cutShort() {
    PictureHeader h = fault("is cut short");
    h.cutShort = true;
    return h;
}

/// The claimed sides, checked against the cap; `minimumBytes` is the least a real file of that
/// size can hold.
PictureHeader sized(uint32_t w, uint32_t h, uint64_t fileSize, uint64_t minimumBytes) {
    const std::string claim = "claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
    constexpr auto kCap = static_cast<uint32_t>(TextureCache::kMaxPictureSide);
    if (w == 0 || h == 0) return fault(claim);
    if (w > kCap || h > kCap) return fault(claim + ", more than " + std::to_string(kCap) + " a side");
    if (fileSize < minimumBytes) return fault("is too short for the " + claim.substr(7) + " it claims");
    PictureHeader out;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return out;
}

PictureHeader pngHeader(const uint8_t* d, size_t size, uint64_t fileSize) {
    if (size < 29) return cutShort();
    if (d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') return fault("has no PNG header chunk");
    const uint32_t w = bigEndian32(&d[16]), h = bigEndian32(&d[20]);
    const int depth = d[24], colourType = d[25];
    int channels = 0;
    bool depthOk = false;
    switch (colourType) {
        case 0:  // grey
            channels = 1;
            depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
            break;
        case 3:  // palette
            channels = 1;
            depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8;
            break;
        case 2:  // RGB
        case 4:  // grey and alpha
        case 6:  // RGBA
            channels = colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
            depthOk = depth == 8 || depth == 16;
            break;
        default:
            break;
    }
    if (!depthOk) return fault("has an unknown PNG pixel format");
    // Each row is a filter byte and its packed pixels, and deflate packs at most 1032 bytes into
    // one, so no real file is shorter than this.
    const uint64_t rowBytes = 1 + (uint64_t{w} * static_cast<uint64_t>(channels * depth) + 7) / 8;
    return sized(w, h, fileSize, uint64_t{h} * rowBytes / 1032);
}

PictureHeader jpegHeader(const uint8_t* d, size_t size, uint64_t fileSize) {
    size_t i = 2;
    while (i + 9 < size) {
        if (d[i] != 0xFF) return fault("has a damaged JPEG marker");
        uint8_t marker = d[i + 1];
        size_t len = (size_t{d[i + 2]} << 8) | d[i + 3];
        // Start-of-frame markers carry the size; C4, C8 and CC are not frames.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            const uint32_t h = (uint32_t{d[i + 5]} << 8) | d[i + 6];
            const uint32_t w = (uint32_t{d[i + 7]} << 8) | d[i + 8];
            // Huffman-coded frames spend at least a bit on every 8 x 8 block of their pixels.
            const bool huffman = marker <= 0xC2;
            const uint64_t blocks = ((uint64_t{w} + 7) / 8) * ((uint64_t{h} + 7) / 8);
            return sized(w, h, fileSize, huffman ? blocks / 8 : 0);
        }
        i += 2 + len;
    }
    return cutShort();
}

}  // namespace

PictureHeader inspectPicture(const uint8_t* data, size_t size, uint64_t fileSize) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= 8 && std::equal(kPng, kPng + 8, data)) return pngHeader(data, size, fileSize);
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) return jpegHeader(data, size, fileSize);
    return fault("is not a PNG or JPEG picture");
}

PictureHeader readPictureHeader(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fault("cannot be read");
    struct stat st {};
    const uint64_t fileSize =
        ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    // The header is enough; reading the whole picture would cost every headless run. A PNG's
    // size is in its first bytes; a JPEG may put its size behind large metadata, so a header cut
    // short is read on, up to 1 MB.
    PictureHeader header;
    std::vector<uint8_t> head;
    for (size_t want : {size_t{4} << 10, size_t{64} << 10, size_t{1} << 20}) {
        head.resize(static_cast<size_t>(std::min<uint64_t>(want, fileSize)));
        const size_t got = FileUtils::readAt(fd, head.data(), head.size(), 0);
        head.resize(got);
        header = inspectPicture(head.data(), head.size(), fileSize);
        if (!header.cutShort || head.size() >= fileSize || got < want) break;
    }
    ::close(fd);
    return header;
}

bool readImageSize(const std::string& path, int& width, int& height) {
    PictureHeader header = readPictureHeader(path);
    if (!header.fault.empty()) return false;
    width = header.width;
    height = header.height;
    return true;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& file, const std::string& who) {
    if (auto it = m_textures.find(file); it != m_textures.end()) return it->second.get();
    FileUtils* files = FileUtils::getInstance();
    // A picture the game saved itself is read from the writable path; any other name stays
    // inside the resource root.
    std::string path = files->isInWritablePath(file) ? (files->isFileExist(file) ? file : "")
                                                     : files->fullPathForFilename(file);
    PictureHeader header = path.empty() ? PictureHeader() : readPictureHeader(path);
    Ptr<Texture> tex;
    if (!path.empty() && header.fault.empty()) {
        tex = Texture::create(file, path, header.width, header.height);
    } else {
        std::string what = path.empty() ? "is missing" : "is damaged (it " + header.fault + ")";
        logf("picture \"%s\" %s (asked by %s): using a %dx%d magenta stand-in", file.c_str(), what.c_str(),
             who.empty() ? "?" : who.c_str(), kStandInSize, kStandInSize);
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

namespace {

/// A picture the cache lets go of keeps no scaled copies, even while a node still holds it.
void dropCopies(Texture& t) {
    if (Texture::Handle* h = t.getHandle()) h->dropCopies();
}

}  // namespace

std::string TextureCache::getCachedTextureInfo() const {
    std::string out;
    size_t copies = 0;
    for (const auto& [name, t] : m_textures) {
        size_t bytes = t->getHandle() ? t->getHandle()->copyBytes() : 0;
        copies += bytes;
        out += "\"" + name + "\" " + std::to_string(t->getPixelsWide()) + "x" + std::to_string(t->getPixelsHigh()) +
               ", scaled copies " + std::to_string(bytes / 1024) + " KB\n";
    }
    out += "TextureCache: " + std::to_string(m_textures.size()) + " pictures, scaled copies " +
           std::to_string(copies / 1024) + " KB\n";
    return out;
}

size_t TextureCache::getCopyBytes() const {
    size_t bytes = 0;
    for (const auto& entry : m_textures)
        if (Texture::Handle* h = entry.second->getHandle()) bytes += h->copyBytes();
    return bytes;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            dropCopies(*it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : m_textures) dropCopies(*entry.second);
    m_textures.clear();
}

void TextureCache::removeTextureForKey(const std::string& file) {
    auto it = m_textures.find(file);
    if (it == m_textures.end()) return;
    dropCopies(*it->second);
    m_textures.erase(it);
}

}  // namespace eng
