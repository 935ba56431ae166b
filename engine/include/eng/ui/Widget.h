#pragma once
// Base of the touchable widgets (Button, ScrollView). A widget with touch enabled claims a finger
// that goes down inside its rectangle while it, and every ancestor, is visible and it is enabled;
// it swallows only the fingers it claims. Each press reports BEGAN, then MOVED for every move, then
// ENDED when the finger lifts over the widget or CANCELED when it lifts elsewhere (or the touch is
// cancelled, or a scrolling ancestor takes the finger over). One finger presses at a time: another
// that lands on the widget meanwhile is claimed (and swallowed, if the widget swallows) but reports
// nothing, so whatever the widget covers never hears it.
//
// A press never outlives its finger: when the widget leaves the running scene (removed, paused,
// covered) the press is forgotten without an event, and a press whose lift was lost (input was
// off, the finger was dropped) is forgotten when the next finger goes down, so a widget is never
// left refusing touches. Touch handling is a switch of the widget: after a removal with cleanup
// it works again once the widget is back in the tree.
//
// Opacity and colour cascade to a widget's children, so a faded button fades its icon and label.
#include <functional>

#include "eng/input/EventListener.h"
#include "eng/scene/Node.h"

namespace eng {

class Event;
class Touch;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;

    ~Widget() override;
    [[nodiscard]] const char* getClassName() const override { return "Widget"; }

    /// Replaces the callback that hears this widget's presses.
    void addTouchEventListener(TouchEventCallback callback) { m_touchCallback = std::move(callback); }

    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return m_listener != nullptr; }
    /// Swallowing (the default) keeps a claimed finger from the listeners below.
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isSwallowTouches() const { return m_swallow; }
    /// A disabled widget claims no touch and looks dimmed (it also loses its brightness).
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /// Look only: a widget that is not bright shows its disabled picture but still reacts.
    void setBright(bool bright);
    [[nodiscard]] bool isBright() const { return m_bright; }
    /// Pressed look while a finger is held on the widget.
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }

    /// Whether a world point lies in this widget's rectangle (edges included); never at scale 0.
    [[nodiscard]] virtual bool hitTest(const Vec2& worldPoint) const;
    /// Whether a touch at the world point may reach this widget: shown, enabled, inside the
    /// rectangle and inside the view of every clipping ancestor.
    [[nodiscard]] bool acceptsTouchAt(const Vec2& worldPoint) const;

    [[nodiscard]] Vec2 getTouchBeganPosition() const { return m_touchBegan; }
    [[nodiscard]] Vec2 getTouchMovePosition() const { return m_touchMoved; }
    [[nodiscard]] Vec2 getTouchEndPosition() const { return m_touchEnded; }

    /// Ends the press in progress with CANCELED; the rest of that finger's events are not reported
    /// (they still reach the ancestors that intercept them).
    void cancelPress();

    void onEnter() override;
    void onExit() override;

protected:
    Widget();

    /// The press in progress ends without an event (its finger is gone or no longer ours).
    virtual void forgetPress();

    /// Every ancestor widget hears each event of a press on a descendant before the descendant
    /// reports it; a scroll view takes the finger over here.
    virtual void interceptTouchEvent(TouchEventType /*type*/, Widget* /*sender*/, Touch* /*touch*/) {}
    /// The enabled, bright or highlighted state changed: show the matching picture.
    virtual void onPressStateChanged() {}
    /// Whether this widget clips its children away at a world point (a scroll view outside its view).
    [[nodiscard]] virtual bool hidesChildrenAt(const Vec2& /*worldPoint*/) const { return false; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    [[nodiscard]] bool isPressing() const { return m_pressing; }

private:
    /// Inside the rectangle and not clipped away by an ancestor.
    [[nodiscard]] bool isUnderFinger(const Vec2& worldPoint) const;
    void report(TouchEventType type);
    /// The claimed finger lifted (ENDED over the widget, else CANCELED) or was cancelled.
    void releaseFinger(Touch* touch, bool lifted);
    void propagate(TouchEventType type, Touch* touch);

    Ptr<EventListenerTouchOneByOne> m_listener;
    TouchEventCallback m_touchCallback;
    bool m_swallow = true;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    int m_finger = -1;        // the one finger this widget has claimed, or -1
    bool m_pressing = false;  // that finger's press is still reported (not cancelled)
    Vec2 m_touchBegan, m_touchMoved, m_touchEnded;
};

}  // namespace eng
