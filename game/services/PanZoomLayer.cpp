/*
 * Zooms and pans a layer with two fingers and limits where it can go. onEnter() connects the
 * touches and the frame update, and onExit() disconnects them. Fingers gather in m_touches in the
 * order they are reported; touchesMoved() reads the first two and changes the layer through
 * setScale() and setPosition(). Those two apply the limits, and since the position's limits depend
 * on the scale, setScale() ends by setting the position again.
 */
#include "services/PanZoomLayer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr eng::Color4B kColour{255, 0, 0, 0};  // draws nothing of its own
// A frame longer than this (a hitch) moves nothing.
constexpr float kLongestFrame = 1.0f / 55.0f;
constexpr double kSmallestSpeed = 1.0 / (1 << 23);
constexpr double kStopSpeed = 0.004;
constexpr double kFlingDrag = 0.025;
constexpr double kFlingReach = 2.5;

}  // namespace

eng::Ptr<PanZoomLayer> PanZoomLayer::create() {
    eng::Ptr<PanZoomLayer> layer(new PanZoomLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

PanZoomLayer::~PanZoomLayer() {
    releaseTouches();
}

bool PanZoomLayer::init() {
    if (!initWithColor(kColour)) return false;
    // With the anchor at the origin, scaling leaves the point at getPosition() in place; the pinch
    // arithmetic counts from there.
    setAnchorPoint({0, 0});
    m_flingSpeed = 0;
    m_holding = false;
    m_productFactor = 55.0f;
    m_maxScale = 8.0f;
    m_minScale = 0.1f;
    return true;
}

void PanZoomLayer::SetPanBoundsRect(const eng::Rect& bounds) {
    m_bounds = bounds;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    m_minScale = std::max(bounds.size.width / visible.width, bounds.size.height / visible.height);
}

void PanZoomLayer::setScale(float scale) {
    if (scale < m_minScale) scale = m_minScale;
    // The negated test also catches a NaN, which becomes m_maxScale. The upper limit is applied
    // last and wins if m_minScale is larger: with limits 10 and 8, every scale becomes 8.
    if (!(scale < m_maxScale)) scale = m_maxScale;
    eng::Node::setScale(scale);
    // clamped() reads the current scale, so this must follow the scale change; the old position
    // may lie outside the new limits.
    setPosition(getPosition());
}

void PanZoomLayer::setPosition(const eng::Vec2& position) {
    eng::LayerColor::setPosition(clamped(position));
}

eng::Vec2 PanZoomLayer::clamped(eng::Vec2 p) const {
    // Bounds equal to a default-made rect mean that no limits apply.
    if (m_bounds == eng::Rect()) return p;
    // The screen seen in the layer's own units: its edges are tested once, before any correction.
    const float s = getScale();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float left = p.x / s;
    const float right = left + w / s;
    const float bottom = p.y / s;
    const float top = bottom + h / s;
    // Where the bounds are wide enough, x ends between minX * s + w and maxX * s: bounds from 0 to
    // 960, a width of 480 and scale 2 allow 480 to 1920. Each test reads the untouched p, so if
    // both tests of an axis fire, the later line wins: right over left, bottom over top.
    eng::Vec2 result = p;
    if (left < m_bounds.getMinX() + w / s) result.x = (m_bounds.getMinX() + w / s) * s;
    if (right > m_bounds.getMaxX() + w / s) result.x = (m_bounds.getMaxX() + w / s) * s - w;
    if (top > m_bounds.getMaxY() + h / s) result.y = (m_bounds.getMaxY() + h / s) * s - h;
    if (bottom < m_bounds.getMinY() + h / s) result.y = (m_bounds.getMinY() + h / s) * s;
    return result;
}

// --- life cycle ------------------------------------------------------------------------------

void PanZoomLayer::onEnter() {
    eng::LayerColor::onEnter();
    scheduleUpdate();
    m_listener = eng::EventListenerTouchAllAtOnce::create();
    m_listener->onTouchesBegan = [this](const std::vector<eng::Touch*>& touches, eng::Event*) {
        touchesBegan(touches);
    };
    m_listener->onTouchesMoved = [this](const std::vector<eng::Touch*>&, eng::Event*) { touchesMoved(); };
    m_listener->onTouchesEnded = [this](const std::vector<eng::Touch*>& touches, eng::Event*) {
        touchesEnded(touches);
    };
    // A cancelled finger is as good as lifted: left in the list it would hold a second finger's
    // place and turn every later one-finger drag into a pinch.
    m_listener->onTouchesCancelled = m_listener->onTouchesEnded;
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener,
                                                                                               this);
}

void PanZoomLayer::onExit() {
    unscheduleAllCallbacks();
    if (m_listener) {
        // The listener's callbacks capture this, so it must not stay registered once the layer has
        // left the scene.
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
        m_listener = nullptr;
    }
    eng::LayerColor::onExit();
    // Lifts are no longer heard from here on, and a finger kept in the list would count in the
    // next gesture.
    releaseTouches();
}

void PanZoomLayer::releaseTouches() {
    m_touches.clear();
}

void PanZoomLayer::update(float dt) {
    // A 60 Hz frame of about 0.0167 s passes; a 30 Hz frame of about 0.033 s is skipped.
    if (dt > kLongestFrame) return;
    eng::LayerColor::update(dt);
    fling(dt);
}

// Nothing sets a fling yet, so this never moves the layer; it is where a gesture's end would hand
// its speed over.
void PanZoomLayer::fling(float dt) {
    if (m_touches.empty()) {
        m_flingSpeed = std::abs(m_flingSpeed);
        if (m_flingSpeed < kSmallestSpeed) return;
        if (m_flingSpeed < kStopSpeed) {
            m_flingSpeed = 0;
            return;
        }
        const double k = std::min(static_cast<double>(dt) * 60, 0.99);
        m_flingSpeed = k * (m_flingSpeed - kFlingDrag * k * m_flingSpeed);
        const eng::Size size = getContentSize();
        const auto reach = static_cast<float>(kFlingReach * m_flingSpeed);
        setPosition(getPosition() +
                    eng::Vec2(m_flingDirection.x * size.width, m_flingDirection.y * size.height) * reach);
    } else if (m_touches.size() == 1) {
        m_flingSpeed *= static_cast<double>(dt) * 40 * 0.95;
    }
}

// --- touches ---------------------------------------------------------------------------------

void PanZoomLayer::touchesBegan(const std::vector<eng::Touch*>& touches) {
    if (m_holding) return;
    // The list keeps references to the touch objects themselves, and touchesMoved() relies on the
    // engine updating their locations as the fingers move.
    for (eng::Touch* touch : touches) m_touches.emplace_back(touch);
    m_flingSpeed = 0;
    m_flingDirection = {0, 0};
}

void PanZoomLayer::touchesEnded(const std::vector<eng::Touch*>& touches) {
    if (m_holding) return;
    for (eng::Touch* touch : touches) {
        // A finger that landed before the layer was listening is not in the list and is passed
        // over.
        auto it = std::find_if(m_touches.begin(), m_touches.end(),
                               [touch](const eng::Ptr<eng::Touch>& t) { return t.get() == touch; });
        if (it != m_touches.end()) m_touches.erase(it);
    }
}

void PanZoomLayer::touchesMoved() {
    if (m_holding || m_touches.size() < 2) return;
    const eng::Touch* a = m_touches[0].get();
    const eng::Touch* b = m_touches[1].get();
    eng::logf("touch1 %f", a->getLocation().x);
    eng::logf("touch2 %f", b->getLocation().x);
    const eng::Vec2 curA = a->getLocation();
    const eng::Vec2 curB = b->getLocation();
    const eng::Vec2 prevA = a->getPreviousLocation();
    const eng::Vec2 prevB = b->getPreviousLocation();
    const eng::Vec2 cur((curA.x + curB.x) * 0.5f, (curA.y + curB.y) * 0.5f);
    const eng::Vec2 prev((prevA.x + prevB.x) * 0.5f, (prevA.y + prevB.y) * 0.5f);
    eng::logf("curPosLayer %f %f", cur.x, cur.y);
    eng::logf("prevPosLayer %f %f", prev.x, prev.y);

    // Two fingers that were on one point give no ratio to zoom by; the pan still follows them.
    const float before = prevA.distance(prevB);
    if (before > 0) {
        const float s0 = getScale();
        // The scale follows the ratio of the finger distances: 100 apart before, 150 now and s0 =
        // 2 ask for 3.
        const float wanted = s0 * curA.distance(curB) / before;
        setScale(wanted);
        eng::logf("setScale %f", wanted);
        // Read back because setScale() may have limited the value: from 6, a wanted 9 stops at a
        // maximum of 8, a growth of 2 rather than 3.
        const float grown = getScale() - s0;
        if (grown != 0) {
            // Scaling spreads the layer out from its origin; moving it back by the finger point
            // times the growth draws the zoom towards the fingers. A point of (150, 100) and a
            // growth of 0.5 shift it by (-75, -50), before the limits.
            const eng::Vec2 p = convertToNodeSpace(cur);
            setPosition(getPosition() - p * grown);
        }
    }
    // The pan starts from the position the zoom has just set, so both changes add up within one
    // event.
    if (!(prev == cur)) setPosition(getPosition() + (cur - prev));
}
