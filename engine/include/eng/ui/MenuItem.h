#pragma once
// One entry of a Menu. The menu selects it while a finger is on it and activates it when the
// finger lifts there; activating an enabled item calls its callback with the item as sender.
#include <functional>

#include "eng/scene/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static Ptr<MenuItem> create(Callback callback = nullptr);
    [[nodiscard]] const char* getClassName() const override { return "MenuItem"; }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    /// Calls the callback when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    [[nodiscard]] bool isSelected() const { return m_selected; }
    /// A disabled item is never selected or activated, and a menu does not claim touches on it.
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /// The item's area in its menu's space.
    [[nodiscard]] Rect rect() const { return getBoundingBox(); }
    /// Whether a world point lies on the item: the same test as a button's, so nothing at scale 0
    /// is ever pressed.
    [[nodiscard]] bool hitTest(const Vec2& worldPoint) const { return containsWorldPoint(worldPoint); }

protected:
    MenuItem();

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

}  // namespace eng
