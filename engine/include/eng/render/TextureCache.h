#pragma once
// Pictures shared by file name. A picture is found by its exact name under the resource root and
// its size is read from the file's header; the pixels are decoded only when it is first drawn.
//
// A missing or damaged picture logs one line (the file, what is wrong, who asked, what is used
// instead) and yields a magenta stand-in of kStandInSize x kStandInSize; the stand-in is cached
// under the name, so the line appears once per file until the cache is emptied. A header's size
// is not taken on trust (see inspectPicture), so a damaged file never makes the game allocate
// more than a real picture of its length could decode to. Engine thread only.
#include <map>
#include <string>

#include "eng/base/Ref.h"
#include "eng/render/Texture.h"

namespace eng {

class TextureCache {
public:
    static constexpr int kStandInSize = 64;
    /// A side longer than this (pixels) marks a picture as damaged: no picture of the game comes
    /// near it, and a header that claims more would have the decoder allocate gigabytes.
    static constexpr int kMaxPictureSide = 8192;

    [[nodiscard]] static TextureCache* getInstance();

    /// The picture `file`, loaded on first use. `who` names the asker in the missing-file line.
    Texture* addImage(const std::string& file, const std::string& who = "");
    /// The cached picture, or null.
    [[nodiscard]] Texture* getTextureForKey(const std::string& file) const;
    /// Registers a texture made in memory (a render target) under a name.
    void addTexture(const std::string& name, Texture* texture);

    /// Drops the pictures no node holds any more.
    void removeUnusedTextures();
    /// Drops every picture; nodes that hold one keep it alive, later requests load afresh.
    void removeAllTextures();
    void removeTextureForKey(const std::string& file);
    [[nodiscard]] size_t getTextureCount() const { return m_textures.size(); }
    /// A report, one line a picture and a total: its name, size and the bytes of the scaled
    /// copies the renderer keeps of it.
    [[nodiscard]] std::string getCachedTextureInfo() const;
    /// Bytes of the scaled copies kept of the cached pictures.
    [[nodiscard]] size_t getCopyBytes() const;

private:
    std::map<std::string, Ptr<Texture>> m_textures;
};

/// What the start of a picture file says about it.
struct PictureHeader {
    int width = 0, height = 0;
    /// Empty when the picture may be decoded; otherwise what is wrong with it, in words for a log
    /// line ("claims 50629x50466 pixels, more than 8192 a side").
    std::string fault;
    /// The bytes ended before the size was found (a longer read may find it).
    bool cutShort = false;
};

/// Reads a PNG or JPEG header from the first `size` bytes of a file of `fileSize` bytes. The size
/// it claims is not trusted: a side of 0 or above TextureCache::kMaxPictureSide, or more pixels
/// than a file this short can encode, is a fault.
[[nodiscard]] PictureHeader inspectPicture(const uint8_t* data, size_t size, uint64_t fileSize);
/// The header of the picture file at `path` ("cannot be read" when there is no such file).
[[nodiscard]] PictureHeader readPictureHeader(const std::string& path);
/// Width and height from a PNG or JPEG header; false when the file is neither, is cut short or
/// is damaged.
bool readImageSize(const std::string& path, int& width, int& height);

}  // namespace eng
