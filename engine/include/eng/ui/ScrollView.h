#pragma once
// A scrolling list: a view rectangle (the content size, placed by its bottom-left corner) that
// shows part of a larger inner container. Children added to the scroll view go into the inner
// container. Only what lies inside the view is drawn or can be touched.
//
// A finger that goes down in the view and moves more than a few units along the scroll
// direction drags the content; when the finger was on a button inside, that button's press is
// cancelled at that moment, while a tap without such a move reaches the button as usual. With
// bounce on, the content can be dragged past its ends (at half speed) and springs back when the
// finger lifts; with bounce off it stops at the ends.
//
// A drag never outlives its finger: when the view leaves the running scene the drag is forgotten
// (content past an end goes back inside at once), and a drag whose lift was lost is forgotten when
// the next finger goes down. One finger drags at a time: another that lands in the view meanwhile
// is claimed and ignored, so nothing the view covers hears it.
//
// Inner container positions: the container's bottom-left corner in the view's space. For a
// vertical list, y = view height - inner height shows the top and y = 0 the bottom.
#include <vector>

#include "eng/ui/Widget.h"

namespace eng {

class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    /// How far (design units) a finger must move before the content follows it.
    static constexpr float kScrollStartDistance = 8;
    /// How long the content takes to spring back after an over-drag.
    static constexpr float kBounceBackTime = 0.3f;

    static Ptr<ScrollView> create();
    [[nodiscard]] const char* getClassName() const override { return "ScrollView"; }

    void setDirection(Direction d) { m_direction = d; }
    [[nodiscard]] Direction getDirection() const { return m_direction; }
    /// The view size. The inner container is kept at least this big, its top-left corner fixed.
    void setContentSize(const Size& size) override;
    /// Never smaller than the view; the top-left corner stays where it was, so the top shows.
    void setInnerContainerSize(const Size& size);
    [[nodiscard]] const Size& getInnerContainerSize() const;
    [[nodiscard]] Node* getInnerContainer() const { return m_inner.get(); }
    /// Moves the content at once (no clamping) and stops any timed scroll.
    void setInnerContainerPosition(const Vec2& position);
    [[nodiscard]] const Vec2& getInnerContainerPosition() const;

    using Node::addChild;
    /// Children go into the inner container.
    void addChild(const Ptr<Node>& child, int localZOrder) override;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    /// Scroll in `seconds`; attenuated scrolls slow down towards the end. Each ends exactly there.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void stopAutoScroll();
    [[nodiscard]] bool isAutoScrolling() const { return m_auto.active; }
    /// A finger is dragging the content.
    [[nodiscard]] bool isDragging() const { return m_dragging; }

    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    [[nodiscard]] bool isBounceEnabled() const { return m_bounce; }
    void setScrollBarEnabled(bool enabled) { m_scrollBarEnabled = enabled; }
    [[nodiscard]] bool isScrollBarEnabled() const { return m_scrollBarEnabled; }
    /// 0 hides the bar.
    void setScrollBarOpacity(uint8_t opacity) { m_scrollBarOpacity = opacity; }
    [[nodiscard]] uint8_t getScrollBarOpacity() const { return m_scrollBarOpacity; }
    /// The scroll bar's rectangles in the view's space (empty when no bar shows), for drawing.
    [[nodiscard]] std::vector<Rect> getScrollBarRects() const;

    void visit(Renderer& renderer, const Affine& parentTransform) override;
    void onEnter() override;

protected:
    void forgetPress() override;
    ScrollView();
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    [[nodiscard]] bool hidesChildrenAt(const Vec2& worldPoint) const override { return !hitTest(worldPoint); }

private:
    [[nodiscard]] bool scrollsX() const;
    [[nodiscard]] bool scrollsY() const;
    /// Lowest allowed position (the far end); the highest is (0, 0).
    [[nodiscard]] Vec2 minPosition() const;
    [[nodiscard]] Vec2 clampPosition(Vec2 p) const;
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    void stepAutoScroll(float dt);
    void beginTracking(Touch* touch);
    void trackMove(Touch* touch);
    void endTracking();
    /// Forgets a followed finger that has lifted, or whose id a new finger now uses.
    void dropStaleTracking(const Touch* touch);

    Ptr<Node> m_inner;
    Direction m_direction = Direction::VERTICAL;
    bool m_bounce = false;
    bool m_scrollBarEnabled = true;
    uint8_t m_scrollBarOpacity = 100;

    int m_trackedFinger = -1;
    bool m_dragging = false;
    Vec2 m_dragStartTouch, m_dragStartInner;

    struct AutoScroll {
        bool active = false;
        bool attenuated = false;
        Vec2 from, to;
        double duration = 0, elapsed = 0;
    } m_auto;
};

}  // namespace eng
