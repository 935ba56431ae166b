#pragma once
// A layer of menu items. It claims a finger only when the finger goes down on a visible, enabled
// item of a visible, enabled menu whose ancestors are all visible, and swallows only those
// fingers, so touches beside the items reach the listeners below. The item shows its selected
// picture while the finger stays on it and is activated when the finger lifts over it. Items
// are hit like buttons: inside the item's rectangle, never at scale 0. One finger presses at a
// time: another that lands on an item meanwhile is claimed and swallowed but presses nothing, so a
// covered button below never hears it.
//
// A press never outlives its finger: it is forgotten without an event when the menu leaves the
// running scene (removed, paused, covered), and when the next finger goes down after its lift was
// lost. After a removal with cleanup the menu takes touches again once it is back in the tree.
//
// Like every layer it covers the design space and is placed by its bottom-left corner; by
// default it sits at the centre, so items are placed relative to the middle of the screen until
// the menu is moved (scenes usually put it at (0, 0) or at the item's spot).
#include <vector>

#include "eng/input/EventListener.h"
#include "eng/scene/Layer.h"
#include "eng/ui/MenuItem.h"

namespace eng {

class Touch;

class Menu : public Layer {
public:
    static Ptr<Menu> create();
    template <class... Items>
    static Ptr<Menu> create(const Items&... items) {
        return createWithArray({Ptr<MenuItem>(items)...});
    }
    static Ptr<Menu> createWithArray(const std::vector<Ptr<MenuItem>>& items);
    bool init() override;
    ~Menu() override;
    [[nodiscard]] const char* getClassName() const override { return "Menu"; }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    /// The top-most visible, enabled item under a world point, or null.
    [[nodiscard]] MenuItem* getItemAt(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    /// The selection ends without activating anything.
    void forgetPress();

    Ptr<EventListenerTouchOneByOne> m_listener;
    Ptr<MenuItem> m_selected;
    int m_finger = -1;
    bool m_enabled = true;
};

}  // namespace eng
