#pragma once
// A picture on screen. Its content size is the picture's size, so the picture decides the
// sprite's bounding box and with it every hit test. Swapping the picture resizes the sprite.
#include <functional>
#include <string>

#include "eng/Node.h"

namespace eng {

class Sprite : public Node {
public:
    /// Looks a picture's size up by file name; the picture pipeline installs the real one.
    using SizeResolver = std::function<Size(const std::string& file)>;
    static void setSizeResolver(SizeResolver resolver);

    static Ptr<Sprite> create();
    static Ptr<Sprite> create(const std::string& file);
    /// A sprite whose picture size is given rather than looked up.
    static Ptr<Sprite> createWithSize(const std::string& file, Size size);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    /// Shows another picture; the content size follows the new picture.
    virtual void setTexture(const std::string& file);
    [[nodiscard]] const std::string& getFileName() const { return m_fileName; }
    [[nodiscard]] const char* getClassName() const override { return "Sprite"; }

    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    [[nodiscard]] bool isFlippedX() const { return m_flipX; }
    [[nodiscard]] bool isFlippedY() const { return m_flipY; }

protected:
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }
    [[nodiscard]] static Size resolveSize(const std::string& file);

    std::string m_fileName;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace eng
