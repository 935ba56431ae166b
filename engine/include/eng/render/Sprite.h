#pragma once
// A picture on screen. Its content size is the picture's size, so the picture decides the
// sprite's bounding box and with it every hit test. Swapping the picture resizes the sprite.
//
// Pictures come from the TextureCache (found by exact name under the resource root; a missing
// one gives a logged stand-in). Tests may install a size resolver instead, or build sprites of a
// given size with createWithSize.
#include <functional>
#include <string>

#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"
#include "eng/scene/Node.h"

namespace eng {

class Sprite : public Node {
public:
    /// Replaces the picture lookup for sizes (tests); an empty function restores the texture cache.
    using SizeResolver = std::function<Size(const std::string& file)>;
    static void setSizeResolver(SizeResolver resolver);

    static Ptr<Sprite> create();
    static Ptr<Sprite> create(const std::string& file);
    /// A sprite whose picture size is given rather than looked up; it draws a plain white quad.
    static Ptr<Sprite> createWithSize(const std::string& file, Size size);
    /// A sprite showing a texture (a render texture's, a text's); its size is the texture's.
    static Ptr<Sprite> createWithTexture(Texture* texture);
    static Ptr<Sprite> createWithTexture(Texture* texture, const Rect& rectInPixels);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    /// Shows another picture; the content size follows the new picture.
    virtual void setTexture(const std::string& file);
    /// Shows another texture; the content size follows it.
    virtual void setTexture(Texture* texture);
    [[nodiscard]] Texture* getTexture() const { return m_texture.get(); }
    [[nodiscard]] const std::string& getFileName() const { return m_fileName; }
    [[nodiscard]] const char* getClassName() const override { return "Sprite"; }
    [[nodiscard]] std::string getLogName() const override;

    /// Shows only part of the picture (pixels, origin top-left); the content size becomes its size.
    void setTextureRect(const Rect& rectInPixels);
    [[nodiscard]] const Rect& getTextureRect() const { return m_rect; }

    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    [[nodiscard]] bool isFlippedX() const { return m_flipX; }
    [[nodiscard]] bool isFlippedY() const { return m_flipY; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const Affine& world) override;

protected:
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }

    std::string m_fileName;
    Ptr<Texture> m_texture;
    Rect m_rect;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace eng
