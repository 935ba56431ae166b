#pragma once
// Pictures shared by file name. A picture is found by its exact name under the resource root and
// its size is read from the file's header; the pixels are decoded only when it is first drawn.
//
// A missing or damaged picture logs one line (the file, who asked, what is used instead) and
// yields a magenta stand-in of kStandInSize x kStandInSize; the stand-in is cached under the name,
// so the line appears once per file until the cache is emptied. Engine thread only.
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

private:
    std::map<std::string, Ptr<Texture>> m_textures;
};

/// Width and height from a PNG or JPEG header; false when the data is neither or is cut short.
bool readImageSize(const std::string& path, int& width, int& height);

}  // namespace eng
