/*
 * Shows a menu item as one of up to three pictures, for normal, selected and disabled. Changes of
 * picture or state end in updateImagesVisibility, which makes one picture visible and hides the
 * others, so they can all stay children of the item.
 */
#include "eng/ui/MenuItemImage.h"

namespace eng {

Ptr<MenuItemImage> MenuItemImage::create() {
    Ptr<MenuItemImage> item(new MenuItemImage());
    item->init();
    return item;
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback callback) {
    Ptr<MenuItemImage> item = create();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::setImage(Ptr<Sprite>& slot, const std::string& file) {
    if (file.empty()) return;
    if (slot) {
        slot->setTexture(file);
    } else {
        slot = Sprite::create(file);
        // With this anchor the picture's lower left corner, not its centre, lies on its position.
        slot->setAnchorPoint({0, 0});
        addChild(slot, 0);
    }
    updateImagesVisibility();
}

void MenuItemImage::setNormalImage(const std::string& file) {
    setImage(m_normal, file);
    // The normal picture alone gives the item its size, and so the area it covers.
    if (m_normal) setContentSize(m_normal->getContentSize());
}

void MenuItemImage::setSelectedImage(const std::string& file) {
    setImage(m_selectedImage, file);
}

void MenuItemImage::setDisabledImage(const std::string& file) {
    setImage(m_disabled, file);
}

void MenuItemImage::selected() {
    // The base class goes first: it refuses the mark on a disabled item, and the pictures are
    // chosen from the result.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemImage::updateImagesVisibility() {
    // The normal picture stands in for a missing one. Without a normal picture, shown may stay
    // null, and then every loaded picture is hidden.
    Sprite* shown = m_normal.get();
    if (!isEnabled() && m_disabled) shown = m_disabled.get();
    if (isEnabled() && isSelected() && m_selectedImage) shown = m_selectedImage.get();
    for (Sprite* s : {m_normal.get(), m_selectedImage.get(), m_disabled.get()})
        if (s) s->setVisible(s == shown);
}

}  // namespace eng
