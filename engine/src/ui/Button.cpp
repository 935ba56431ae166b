/*
 * Shows one of up to three pictures according to the bright and highlighted state of the widget,
 * and can enlarge it while pressed. Loading a picture or changing a zoom setting ends in
 * onPressStateChanged, which picks the visible picture and its scale. The pictures are children of
 * the button, but visit draws them itself, between the children with a negative order and the
 * others.
 */
#include "eng/ui/Button.h"

#include "eng/render/Sprite.h"

namespace eng {

Ptr<Button> Button::create() {
    Ptr<Button> b(new Button());
    b->init();
    b->setTouchEnabled(true);
    return b;
}

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    Ptr<Button> b = create();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    loadPicture(kNormal, file);
}
void Button::loadTexturePressed(const std::string& file) {
    loadPicture(kPressed, file);
}
void Button::loadTextureDisabled(const std::string& file) {
    loadPicture(kDisabled, file);
}

std::string Button::getNormalFile() const {
    return m_pictures[kNormal] ? m_pictures[kNormal]->getFileName() : std::string();
}

void Button::loadPicture(Picture which, const std::string& file) {
    // An empty name leaves the slot as it is: a button can be made without a pressed picture, but
    // an earlier one is not removed this way.
    if (file.empty()) return;
    Ptr<Sprite>& picture = m_pictures[which];
    if (picture) {
        picture->setTexture(file);
    } else {
        picture = Sprite::create(file);
        addChild(picture, 0);
    }
    // Only the normal picture sets the button's size. The others are centred in it whatever their
    // own size, and all are placed again because a new size moves the centre: 100 by 40 puts them
    // at (50, 20).
    if (which == kNormal) setContentSize(picture->getContentSize());
    const Size& size = getContentSize();
    for (const auto& p : m_pictures)
        if (p) p->setPosition(size.width / 2, size.height / 2);
    onPressStateChanged();
}

void Button::setPressedActionEnabled(bool enabled) {
    m_zoomOnPress = enabled;
    onPressStateChanged();
}

void Button::setZoomScale(float scale) {
    m_zoomScale = scale;
    onPressStateChanged();
}

Sprite* Button::getShownPicture() const {
    for (const auto& p : m_pictures)
        if (p && p->isVisible()) return p.get();
    return nullptr;
}

bool Button::isPicture(const Node* node) const {
    for (const auto& p : m_pictures)
        if (p && p.get() == node) return true;
    return false;
}

// A button that is not bright never shows the pressed picture, even when highlighted. A state
// without a picture of its own falls back to the normal one.
void Button::onPressStateChanged() {
    Picture shown = kNormal;
    if (!isBright()) {
        if (m_pictures[kDisabled]) shown = kDisabled;
    } else if (isHighlighted() && m_pictures[kPressed]) {
        shown = kPressed;
    }
    if (!m_pictures[shown]) shown = kNormal;
    bool zoomed = isBright() && isHighlighted() && m_zoomOnPress && m_zoomScale != 0;
    for (int i = 0; i < kPictureCount; ++i) {
        if (!m_pictures[i]) continue;
        m_pictures[i]->setVisible(i == shown);
        // The zoom is an addition to 1, so 0.1 draws the pressed picture at 1.1. The rest go back
        // to 1, which also undoes the zoom of an earlier press.
        m_pictures[i]->setScale(i == shown && zoomed ? 1 + m_zoomScale : 1);
    }
}

void Button::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    Affine world = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    // The copy keeps this loop valid if a child's visit changes the list.
    std::vector<Ptr<Node>> children = getChildren();
    for (const auto& c : children)
        if (c->getLocalZOrder() < 0 && !isPicture(c)) c->visit(renderer, world);
    for (const auto& p : m_pictures)
        if (p) p->visit(renderer, world);
    draw(renderer, world);
    for (const auto& c : children)
        if (c->getLocalZOrder() >= 0 && !isPicture(c)) c->visit(renderer, world);
}

}  // namespace eng
