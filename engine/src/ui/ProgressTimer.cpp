/*
 * Draws a sprite only inside a shape that grows with a percentage, either a bar or a pie slice.
 * The shape is built in a unit square and scaled to the content size; draw then cuts the sprite
 * with a clip rectangle or, failing that, a stencil. The sprite is held but not added as a child,
 * so opacity and colour are handed on to it and draw visits it directly.
 */
#include "eng/ui/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "eng/render/Renderer.h"

namespace eng {

ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<ProgressTimer> ProgressTimer::create(const Ptr<Sprite>& sprite) {
    Ptr<ProgressTimer> p(new ProgressTimer());
    p->init();
    p->setSprite(sprite);
    return p;
}

void ProgressTimer::setSprite(const Ptr<Sprite>& sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    // The shape code counts on this range: above 100 a sweep would pass a full turn.
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

std::vector<Vec2> ProgressTimer::getShownPolygon() const {
    if (m_percentage <= 0) return {};
    std::vector<Vec2> unit = m_type == Type::BAR ? barPolygon() : radialPolygon();
    const Size& s = getContentSize();
    for (Vec2& p : unit) p = {p.x * s.width, p.y * s.height};
    return unit;
}

std::vector<Vec2> ProgressTimer::barPolygon() const {
    float alpha = m_percentage / 100;
    Vec2 mid = m_midpoint;
    // Reverse mirrors the midpoint on an axis whose rate is 1, so 0.25 becomes 0.75; where the
    // rate is 0 it stays.
    if (m_reverse)
        mid = {mid.x + (1 - 2 * mid.x) * m_barChangeRate.x, mid.y + (1 - 2 * mid.y) * m_barChangeRate.y};
    // Half the shown extent on each axis: whole where the rate is 0, alpha where it is 1.
    Vec2 half = Vec2((1 - m_barChangeRate.x) + alpha * m_barChangeRate.x,
                     (1 - m_barChangeRate.y) + alpha * m_barChangeRate.y) *
                0.5f;
    // At 30 percent with midpoint (0, 0.5) and rate (1, 0), half is (0.15, 0.5), so x runs from
    // -0.15 to 0.15 and y from 0 to 1. The step below moves x to 0 to 0.3, with its length kept.
    Vec2 lo = mid - half, hi = mid + half;
    // Slide the span back inside the picture, so a midpoint at an edge fills from that edge.
    auto fit = [](float& a, float& b) {
        if (a < 0) b -= a, a = 0;
        if (b > 1) a -= b - 1, b = 1;
        a = std::max(a, 0.0f);
    };
    fit(lo.x, hi.x);
    fit(lo.y, hi.y);
    if (hi.x <= lo.x || hi.y <= lo.y) return {};
    // Corners 0 and 2 must stay opposite each other, because draw makes its clip rectangle from
    // them.
    return {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
}

// Builds a fan: the midpoint, the edge point straight above it, the corners the sweep has passed,
// and the edge point where it stops. A quarter turn about the centre gives (0.5, 0.5), (0.5, 1),
// (1, 1), (1, 0.5).
std::vector<Vec2> ProgressTimer::radialPolygon() const {
    const Vec2 m = m_midpoint;
    const float sign = m_reverse ? -1.0f : 1.0f;
    // Angle of a direction from "up", in the sweep's sense, in [0, 2 pi).
    auto sweepAngle = [sign](Vec2 d) {
        // With x as the first argument the angle is zero at "up" and grows clockwise, so "right"
        // is a quarter turn. A negative sign mirrors this.
        float a = std::atan2(sign * d.x, d.y);
        return a < 0 ? a + 2 * std::numbers::pi_v<float> : a;
    };
    // Where the ray from the midpoint in direction d leaves the unit square.
    auto edgePoint = [m](Vec2 d) {
        float t = std::numeric_limits<float>::infinity();
        // The nearest edge ahead of the ray wins. A component close to zero is left out, since
        // dividing by it would give a huge or undefined distance.
        if (d.x > 1e-7f) t = std::min(t, (1 - m.x) / d.x);
        if (d.x < -1e-7f) t = std::min(t, -m.x / d.x);
        if (d.y > 1e-7f) t = std::min(t, (1 - m.y) / d.y);
        if (d.y < -1e-7f) t = std::min(t, -m.y / d.y);
        return m + d * t;
    };
    const float sweep = 2 * std::numbers::pi_v<float> * m_percentage / 100;
    std::vector<Vec2> fan{m, edgePoint({0, 1})};
    std::array<Vec2, 4> corners{Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    // The corners must come in the order the sweep meets them, or the fan would fold over itself.
    if (m_reverse) corners = {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)};
    for (Vec2 c : corners) {
        Vec2 d = c - m;
        if (d.length() < 1e-7f) continue;  // the midpoint sits on this corner
        float a = sweepAngle(d);
        // A corner at angle 0 lies straight above the midpoint and is already in the fan as its
        // first edge point.
        if (a > 0 && a < sweep) fan.push_back(c);
    }
    fan.push_back(edgePoint({sign * std::sin(sweep), std::cos(sweep)}));
    return fan;
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (m_sprite) m_sprite->setOpacity(opacity);
}

void ProgressTimer::setColor(const Color3B& colour) {
    Node::setColor(colour);
    if (m_sprite) m_sprite->setColor(colour);
}

void ProgressTimer::draw(Renderer& renderer, const Affine& worldTransform) {
    if (!m_sprite) return;
    std::vector<Vec2> shown = getShownPolygon();
    if (shown.size() < 3) return;
    // The picture is drawn in the timer's own space, its content rectangle on the timer's.
    Affine pictureParent = worldTransform * m_sprite->getNodeToParentTransform().inverse();
    // A clip rectangle fits only while the bar's sides stay parallel to the axes; a turned or
    // skewed bar takes the stencil path.
    bool upright = worldTransform.b == 0 && worldTransform.c == 0;
    if (m_type == Type::BAR && upright) {
        renderer.pushClipRect(Rect(shown[0].x, shown[0].y, shown[2].x - shown[0].x, shown[2].y - shown[0].y),
                              worldTransform);
        m_sprite->visit(renderer, pictureParent);
        renderer.popClip();
        return;
    }
    std::vector<Vec2> triangles;
    // Splits the shape into triangles that share point 0, so four points give two triangles.
    for (size_t i = 1; i + 1 < shown.size(); ++i)
        triangles.insert(triangles.end(), {shown[0], shown[i], shown[i + 1]});
    renderer.beginStencil(0, false);
    renderer.drawTriangles(triangles, {255, 255, 255, 255}, worldTransform);
    renderer.beginStencilContent();
    m_sprite->visit(renderer, pictureParent);
    renderer.endStencil();
}

}  // namespace eng
