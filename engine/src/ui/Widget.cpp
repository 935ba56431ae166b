/*
 * Turns raw touches into presses on a node: a widget holds one finger, keeps its highlight in step
 * and reports to its callback. Each step goes first to the widgets above it, through
 * interceptTouchEvent, so that one of them can call cancelPress before the callback hears of it.
 * m_finger tells which finger is held and m_pressing whether its press still counts. The first
 * outlives the second, which lets a scrolling parent go on following a finger whose press was
 * cancelled.
 */
#include "eng/ui/Widget.h"

#include "eng/input/EventDispatcher.h"
#include "eng/input/Touch.h"
#include "eng/scene/Director.h"

namespace eng {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Widget::~Widget() {
    // At shutdown the director may be gone before the last widget.
    if (m_listener && Director::hasInstance())
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(m_listener.get());
        m_listener = nullptr;
        m_finger = -1;
        m_pressing = false;
        return;
    }
    m_listener = EventListenerTouchOneByOne::create();
    // The setting is kept in the widget because it can be changed while there is no listener.
    m_listener->setSwallowTouches(m_swallow);
    m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    m_listener->onTouchForgotten = [this](int id) {
        if (id == m_finger) forgetPress();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void Widget::onEnter() {
    // A removal with cleanup took the listener away; touch is still switched on.
    Director::getInstance()->getEventDispatcher()->restoreEventListener(m_listener, this);
    Node::onEnter();
}

void Widget::onExit() {
    Node::onExit();
    // Leaving the scene ends a press without a report to the callback.
    forgetPress();
}

void Widget::forgetPress() {
    m_finger = -1;
    m_pressing = false;
    setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Enabling also sets bright, so an earlier setBright(false) does not last through it. The
    // fields are set directly to announce the change once.
    m_bright = enabled;
    if (!enabled) m_highlighted = false;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    if (m_bright == bright) return;
    m_bright = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    return containsWorldPoint(worldPoint);
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    if (!m_enabled || !isTouchEnabled()) return false;
    // A hidden ancestor hides the widget too, though its own flag still says visible.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return isUnderFinger(worldPoint);
}

bool Widget::isUnderFinger(const Vec2& worldPoint) const {
    if (!hitTest(worldPoint)) return false;
    // Every widget above gets a say, so a point inside this one can still be refused.
    for (const Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<const Widget*>(n); w && w->hidesChildrenAt(worldPoint)) return false;
    return true;
}

void Widget::cancelPress() {
    // Makes a second call harmless, so the callback hears of the cancel once. m_finger is kept on
    // purpose: later moves and the lift still go up to the ancestors.
    if (!m_pressing) return;
    m_pressing = false;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

void Widget::report(TouchEventType type) {
    if (m_touchCallback) m_touchCallback(this, type);
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) w->interceptTouchEvent(type, this, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    // A press whose lift never came (input off, finger dropped) is over.
    if (m_finger != -1 && !(m_listener && m_listener->holdsTouch(m_finger))) forgetPress();
    if (!acceptsTouchAt(touch->getLocation())) return false;
    // One finger per widget: another one landing on it meanwhile is taken and ignored, since let
    // through it would press whatever the widget covers.
    if (m_finger != -1) return true;
    // An ancestor or the callback may remove this widget while the touch is handled.
    Ptr<Node> keepAlive(this);
    m_finger = touch->getID();
    m_pressing = true;
    m_touchBegan = m_touchMoved = touch->getLocation();
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    // An ancestor may have cancelled the press during propagate.
    if (m_pressing) report(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (touch->getID() != m_finger) return;
    Ptr<Node> keepAlive(this);
    m_touchMoved = touch->getLocation();
    // The highlight goes off when the finger slides away and comes back when it returns; the press
    // itself lasts until the lift.
    if (m_pressing) setHighlighted(m_enabled && isUnderFinger(m_touchMoved));
    propagate(TouchEventType::MOVED, touch);
    if (m_pressing) report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    releaseFinger(touch, true);
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    releaseFinger(touch, false);
}

void Widget::releaseFinger(Touch* touch, bool lifted) {
    if (touch->getID() != m_finger) return;
    Ptr<Node> keepAlive(this);
    m_touchEnded = touch->getLocation();
    // Cleared before anyone is told, so a callback finds the widget free for a new touch.
    m_finger = -1;
    propagate(lifted ? TouchEventType::ENDED : TouchEventType::CANCELED, touch);
    if (!m_pressing) return;
    m_pressing = false;
    // Only a lift over the enabled widget counts as ENDED; sliding off and lifting there is
    // reported as CANCELED.
    bool inside = lifted && m_enabled && isUnderFinger(m_touchEnded);
    setHighlighted(false);
    report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

}  // namespace eng
