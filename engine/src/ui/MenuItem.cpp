/*
 * Keeps the pressed mark, the enabled flag and the callback of a menu entry; selected and
 * unselected only change the mark, and activate runs the callback.
 */
#include "eng/ui/MenuItem.h"

namespace eng {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Ptr<MenuItem> MenuItem::create(Callback callback) {
    Ptr<MenuItem> item(new MenuItem());
    item->init();
    item->setCallback(std::move(callback));
    return item;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may drop the last other reference to this item.
    Ptr<Node> keepAlive(this);
    Callback callback = m_callback;  // the callback may replace itself
    callback(this);
}

void MenuItem::selected() {
    if (m_enabled) m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    // A disabled item cannot stay marked as pressed.
    if (!enabled) m_selected = false;
}

}  // namespace eng
