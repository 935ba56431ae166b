/*
 * Shows a window onto an inner container and moves that container by finger, by jump or by timed
 * scroll. Children added to the view go into the container, whose resting position lies between
 * minPosition and 0 on each axis. Touches come from the view itself or, through
 * interceptTouchEvent, from widgets inside it; both ways lead to beginTracking, trackMove and
 * endTracking, which follow one finger. Timed scrolls and the bounce back share one state, and a
 * new touch or jump stops it.
 */
#include "eng/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "eng/actions/Action.h"
#include "eng/input/EventDispatcher.h"
#include "eng/input/Touch.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"

namespace eng {
namespace {
constexpr const char* kAutoScrollKey = "eng.ScrollView.autoScroll";
constexpr float kBarThickness = 5;
constexpr float kBarMargin = 3;
constexpr float kBarMinLength = 12;
constexpr Color3B kBarColour{52, 65, 87};
}  // namespace

ScrollView::ScrollView() {
    setAnchorPoint({0, 0});
    m_inner = Node::create();
    m_inner->setAnchorPoint({0, 0});
    m_inner->setCascadeOpacityEnabled(true);
    m_inner->setCascadeColorEnabled(true);
    // Calls the base class by name, because this class's own addChild would put the container into
    // itself.
    Node::addChild(m_inner.get(), 0);
}

Ptr<ScrollView> ScrollView::create() {
    Ptr<ScrollView> v(new ScrollView());
    v->init();
    v->setTouchEnabled(true);
    return v;
}

void ScrollView::addChild(const Ptr<Node>& child, int localZOrder) {
    m_inner->addChild(child, localZOrder);
}

bool ScrollView::scrollsX() const {
    return m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH;
}

bool ScrollView::scrollsY() const {
    return m_direction == Direction::VERTICAL || m_direction == Direction::BOTH;
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Runs after the view has its new size, which the container's size and position are worked out
    // from. It also takes the content back to its top left.
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // The container is at least as large as the view, so no empty strip is left beside it. With a
    // view 300 high and content 1000 high, y becomes -700, which shows the top of the content.
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    m_inner->setContentSize(inner);
    m_inner->setPosition(0, view.height - inner.height);
}

const Size& ScrollView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // Without this the next step of a running scroll would overwrite the new position. The
    // position itself is taken as given, not clamped.
    stopAutoScroll();
    m_inner->setPosition(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return m_inner->getPosition();
}

Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    // The lowest position on each axis, where the right or top end of the content meets that of
    // the view. It is never above 0, as the clamp in clampPosition requires.
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
    Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

void ScrollView::jumpToTop() {
    // With y pointing up, the top of the content shows at the lowest position and the bottom at 0.
    setInnerContainerPosition({getInnerContainerPosition().x, minPosition().y});
}
void ScrollView::jumpToBottom() {
    setInnerContainerPosition({getInnerContainerPosition().x, 0});
}
void ScrollView::jumpToLeft() {
    setInnerContainerPosition({0, getInnerContainerPosition().y});
}
void ScrollView::jumpToRight() {
    setInnerContainerPosition({minPosition().x, getInnerContainerPosition().y});
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startAutoScroll({getInnerContainerPosition().x, minPosition().y}, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll({getInnerContainerPosition().x, 0}, seconds, attenuated);
}
void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    startAutoScroll({0, getInnerContainerPosition().y}, seconds, attenuated);
}
void ScrollView::scrollToRight(float seconds, bool attenuated) {
    startAutoScroll({minPosition().x, getInnerContainerPosition().y}, seconds, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
    stopAutoScroll();
    // A duration of zero or less is a plain jump, which also keeps stepAutoScroll from dividing by
    // zero.
    if (seconds <= 0) {
        m_inner->setPosition(target);
        return;
    }
    // The position is worked out from these two ends and the elapsed time, so uneven frames do not
    // shift where the scroll ends.
    m_auto = {true, attenuated, m_inner->getPosition(), target, seconds, 0};
    schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
    if (!m_auto.active) return;
    m_auto.elapsed += dt;
    // The small allowance lets the last frame count as the end although summed frame times carry
    // rounding. The target is then set exactly.
    if (m_auto.elapsed + kTimeEpsilon >= m_auto.duration) {
        m_inner->setPosition(m_auto.to);
        stopAutoScroll();
        return;
    }
    auto t = static_cast<float>(m_auto.elapsed / m_auto.duration);
    // Starts fast and slows towards the end: halfway in time, 1 - 0.5^5 is about 0.97 of the way.
    if (m_auto.attenuated) t = 1 - std::pow(1 - t, 5.0f);
    m_inner->setPosition(m_auto.from + (m_auto.to - m_auto.from) * t);
}

void ScrollView::onEnter() {
    // A removal with cleanup cancelled the timed scroll's schedule; it goes on where it was.
    if (m_auto.active && !isScheduled(kAutoScrollKey))
        schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
    Widget::onEnter();
}

void ScrollView::stopAutoScroll() {
    if (!m_auto.active) return;
    // Cleared as well as unscheduled, since onEnter takes a set flag as a scroll to be resumed.
    m_auto.active = false;
    unschedule(kAutoScrollKey);
}

// --- fingers ------------------------------------------------------------------------------------

void ScrollView::forgetPress() {
    Widget::forgetPress();
    if (m_trackedFinger == -1) return;
    m_trackedFinger = -1;
    m_dragging = false;
    // The press is dropped, not finished, so the content goes back inside its range at once and no
    // timed bounce is started.
    m_inner->setPosition(clampPosition(m_inner->getPosition()));
}

void ScrollView::dropStaleTracking(const Touch* touch) {
    if (m_trackedFinger == -1) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // A new touch under the followed id means the earlier one is over, as does a finger the
    // dispatcher no longer has down. Otherwise the view would wait for a lift that never comes. A
    // bounce started here is stopped again if the new touch is followed.
    if (m_trackedFinger == touch->getID() || !dispatcher->isTouchDown(m_trackedFinger)) endTracking();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    dropStaleTracking(touch);
    // While a finger is followed (perhaps through a button inside), another one on the view is
    // taken and ignored, so that nothing the view covers hears it.
    if (m_trackedFinger != -1) return acceptsTouchAt(touch->getLocation());
    if (!Widget::onTouchBegan(touch, event)) return false;
    beginTracking(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    // The widget's part runs first and may end the tracking, through its callback for instance, so
    // the finger is compared afterwards.
    Widget::onTouchMoved(touch, event);
    if (touch->getID() == m_trackedFinger) trackMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    if (touch->getID() == m_trackedFinger) endTracking();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    if (touch->getID() == m_trackedFinger) endTracking();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isEnabled() || !isTouchEnabled()) return;
    if (type == TouchEventType::BEGAN) {
        dropStaleTracking(touch);
        // The touch began on a widget inside. The view follows it from the start but leaves the
        // press alone until the finger has moved far enough to scroll.
        if (m_trackedFinger == -1) beginTracking(touch);
        return;
    }
    if (touch->getID() != m_trackedFinger) return;
    if (type == TouchEventType::MOVED) {
        bool wasDragging = m_dragging;
        trackMove(touch);
        // Done once, when the drag starts, so lifting the finger over a button after scrolling
        // does not click it. The sender keeps the finger and goes on passing its moves up here.
        if (!wasDragging && m_dragging) sender->cancelPress();
    } else {
        endTracking();
    }
}

void ScrollView::beginTracking(Touch* touch) {
    // A touch catches moving content, and the drag starts from where it was caught.
    stopAutoScroll();
    m_trackedFinger = touch->getID();
    m_dragging = false;
    // Each move is measured from these two starting points, not from the last move, so neither
    // rounding nor the half speed past an end adds up.
    m_dragStartTouch = touch->getLocation();
    m_dragStartInner = m_inner->getPosition();
}

void ScrollView::trackMove(Touch* touch) {
    // The world distance decides when a drag starts, so the threshold does not depend on the
    // view's scale. The distance in the view's own space moves the content, so it keeps up with
    // the finger in a scaled view.
    Vec2 worldDelta = touch->getLocation() - m_dragStartTouch;
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(m_dragStartTouch);
    // Movement across a locked axis is removed before the threshold test, so a sideways swipe does
    // not start a vertical scroll.
    if (!scrollsX()) worldDelta.x = delta.x = 0;
    if (!scrollsY()) worldDelta.y = delta.y = 0;
    // Once stored, a NaN would stay in the container's position, so such a move is dropped.
    if (delta.isNaN()) return;
    if (!m_dragging) {
        if (worldDelta.length() <= kScrollStartDistance) return;
        m_dragging = true;
    }
    // From -10 with the finger 50 further, wanted is 40 and inside is 0: the content goes to 20
    // with bounce and to 0 without.
    Vec2 wanted = m_dragStartInner + delta;
    Vec2 inside = clampPosition(wanted);
    // Past an end the content follows the finger at half speed, and only with bounce on.
    m_inner->setPosition(m_bounce ? inside + (wanted - inside) * 0.5f : inside);
}

void ScrollView::endTracking() {
    m_trackedFinger = -1;
    m_dragging = false;
    Vec2 inside = clampPosition(m_inner->getPosition());
    // Only content left past an end needs the way back; otherwise it stays where the finger let
    // go.
    if (!(inside == m_inner->getPosition())) startAutoScroll(inside, kBounceBackTime, true);
}

// --- drawing ------------------------------------------------------------------------------------

std::vector<Rect> ScrollView::getScrollBarRects() const {
    std::vector<Rect> bars;
    if (!m_scrollBarEnabled || m_scrollBarOpacity == 0) return bars;
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    Vec2 lo = minPosition();
    Vec2 pos = m_inner->getPosition();
    if (scrollsY() && lo.y < 0) {
        // The bar's length is to the view as the view is to the content: a view of 200 over 800
        // gives 50. The minimum keeps it visible over very long content.
        float length = std::max(kBarMinLength, view.height * view.height / inner.height);
        // The test for lo.y < 0 rules out a division by zero. At lo.y the result is 0 and the bar
        // sits at the top; at 0 it is 1 and the bar is at the bottom. The clamp holds it in the
        // view while content is pulled past an end.
        float shownFromTop = std::clamp((pos.y - lo.y) / -lo.y, 0.0f, 1.0f);
        bars.emplace_back(view.width - kBarMargin - kBarThickness,
                          (view.height - length) * (1 - shownFromTop), kBarThickness, length);
    }
    if (scrollsX() && lo.x < 0) {
        float length = std::max(kBarMinLength, view.width * view.width / inner.width);
        float shownFromLeft = std::clamp(pos.x / lo.x, 0.0f, 1.0f);
        bars.emplace_back((view.width - length) * shownFromLeft, kBarMargin, length, kBarThickness);
    }
    return bars;
}

void ScrollView::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    Affine world = parentTransform * getNodeToParentTransform();
    const Size& view = getContentSize();
    renderer.pushClipRect(Rect(0, 0, view.width, view.height), world);
    // Takes the parent's transform, not world, because it applies this node's own transform
    // itself. The bars come after it to lie on top of the content, still inside the clip.
    Widget::visit(renderer, parentTransform);
    auto alpha = static_cast<uint8_t>(m_scrollBarOpacity * getDisplayedOpacity() / 255);
    for (const Rect& bar : getScrollBarRects())
        renderer.drawSolidRect(bar, {kBarColour.r, kBarColour.g, kBarColour.b, alpha}, world);
    renderer.popClip();
}

}  // namespace eng
