#pragma once
// A push button: a normal picture, and optionally a pressed and a disabled one. Its rectangle is
// the normal picture's size. While a finger holds it, it shows the pressed picture and, with the
// press zoom on (the default, 10 %), its picture grows about its centre; the button's own scale and
// bounding box do not change, so a press never moves its hit area.
//
// The pictures are children of the button (finders see them) but are always drawn as the
// button's own content: children at negative z stay below them, the others above.
#include <array>
#include <string>

#include "eng/render/Sprite.h"
#include "eng/ui/Widget.h"

namespace eng {

class Button : public Widget {
public:
    static Ptr<Button> create();
    /// Empty names mean "no such picture"; the normal one then stands in for it.
    static Ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    [[nodiscard]] const char* getClassName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    /// Swaps the normal picture; the button takes the new picture's size.
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    [[nodiscard]] std::string getNormalFile() const;

    /// Whether a press zooms the picture (by 1 + zoom scale).
    void setPressedActionEnabled(bool enabled);
    [[nodiscard]] bool isPressedActionEnabled() const { return m_zoomOnPress; }
    /// The extra size while pressed: 0.1 grows the picture by 10 %; 0 switches the zoom off.
    void setZoomScale(float scale);
    [[nodiscard]] float getZoomScale() const { return m_zoomScale; }

    /// The picture on show now (normal, pressed or disabled), or null without pictures.
    [[nodiscard]] Sprite* getShownPicture() const;

    void visit(Renderer& renderer, const Affine& parentTransform) override;

protected:
    Button() = default;
    void onPressStateChanged() override;

private:
    enum Picture { kNormal, kPressed, kDisabled, kPictureCount };
    void loadPicture(Picture which, const std::string& file);
    [[nodiscard]] bool isPicture(const Node* node) const;

    // Held here too, so a caller clearing the button's children cannot leave them dangling.
    std::array<Ptr<Sprite>, kPictureCount> m_pictures{};
    bool m_zoomOnPress = true;
    float m_zoomScale = 0.1f;
};

}  // namespace eng
