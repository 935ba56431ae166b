#pragma once
// A picture the renderer can draw: its name, the file it came from and its size in pixels.
// The pixels themselves belong to the drawing back end, which loads them the first time the
// texture is drawn (so headless runs that never draw never decode a picture) and keeps them in
// the texture's opaque handle. Textures are shared by name through the TextureCache.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

class Texture : public Ref {
public:
    /// Back-end data attached to a texture (decoded pixels, device textures).
    struct Handle {
        virtual ~Handle() = default;
        /// Bytes of the copies the back end keeps of the picture (scaled ones), beside its pixels.
        [[nodiscard]] virtual size_t copyBytes() const { return 0; }
        /// Lets go of those copies (the texture cache dropped the picture).
        virtual void dropCopies() {}
    };

    /// A texture for the picture file at `path` (empty for pixels made in memory).
    static Ptr<Texture> create(const std::string& name, const std::string& path, int width, int height);
    /// A flat-coloured texture that stands in for a missing or damaged picture.
    static Ptr<Texture> createStandIn(const std::string& name, int width, int height, Color4B colour);

    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Full path of the file the pixels come from; empty for stand-ins and render targets.
    [[nodiscard]] const std::string& getPath() const { return m_path; }
    [[nodiscard]] int getPixelsWide() const { return m_width; }
    [[nodiscard]] int getPixelsHigh() const { return m_height; }
    /// Size in design units (one pixel of the picture is one unit).
    [[nodiscard]] Size getContentSize() const {
        return {static_cast<float>(m_width), static_cast<float>(m_height)};
    }
    [[nodiscard]] bool isStandIn() const { return m_standIn; }
    [[nodiscard]] Color4B getStandInColour() const { return m_standInColour; }

    /// Pixels drawn without smoothing (masks, pixel art).
    void setAliasTexParameters() { m_aliased = true; }
    void setAntiAliasTexParameters() { m_aliased = false; }
    [[nodiscard]] bool isAliased() const { return m_aliased; }

    [[nodiscard]] Handle* getHandle() const { return m_handle.get(); }
    void setHandle(std::unique_ptr<Handle> handle) { m_handle = std::move(handle); }
    /// A number no other texture of this run has (addresses can be reused, serials cannot).
    [[nodiscard]] uint64_t getSerial() const { return m_serial; }
    /// Bumped whenever the pixels change (render targets), so copies held elsewhere refresh.
    [[nodiscard]] uint32_t getVersion() const { return m_version; }
    void markChanged() { ++m_version; }

private:
    Texture() = default;

    std::string m_name;
    std::string m_path;
    int m_width = 0;
    int m_height = 0;
    bool m_standIn = false;
    bool m_aliased = false;
    Color4B m_standInColour{255, 0, 255, 255};
    uint32_t m_version = 0;
    uint64_t m_serial = 0;
    std::unique_ptr<Handle> m_handle;
};

}  // namespace eng
