#pragma once
// A menu entry shown as a picture: the normal one, the selected one while a finger is on it, and
// the disabled one while disabled (each falls back to the normal picture when not given). The
// item is the normal picture's size; the pictures are its children, drawn at its origin.
#include <string>

#include "eng/render/Sprite.h"
#include "eng/ui/MenuItem.h"

namespace eng {

class MenuItemImage : public MenuItem {
public:
    static Ptr<MenuItemImage> create();
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected = "",
                                     Callback callback = nullptr);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback = nullptr);
    [[nodiscard]] const char* getClassName() const override { return "MenuItemImage"; }

    /// Swaps a picture; a new normal picture gives the item its size. Empty names are ignored.
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(const std::string& file);
    [[nodiscard]] Sprite* getNormalImage() const { return m_normal.get(); }
    [[nodiscard]] Sprite* getSelectedImage() const { return m_selectedImage.get(); }
    [[nodiscard]] Sprite* getDisabledImage() const { return m_disabled.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemImage() = default;

private:
    void setImage(Ptr<Sprite>& slot, const std::string& file);
    void updateImagesVisibility();

    Ptr<Sprite> m_normal, m_selectedImage, m_disabled;
};

}  // namespace eng
