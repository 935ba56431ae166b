/*
 * Keeps a list of simple shapes and replays it whenever the node is drawn. The public drawing
 * calls only append primitives, and draw leaves the list as it is, so a shape shows again on the
 * next frame and later shapes go over earlier ones. Rectangles and circles are stored as polygons.
 * Colours stay floating point until draw applies the node's colour and opacity.
 */
#include "eng/render/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/render/Renderer.h"

namespace eng {

Ptr<DrawNode> DrawNode::create() {
    Ptr<DrawNode> d(new DrawNode());
    d->init();
    return d;
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    Primitive p;
    p.kind = Primitive::Kind::Dot;
    p.points = {centre};
    p.radius = radius;
    p.fill = color;
    m_primitives.push_back(std::move(p));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Primitive p;
    p.kind = Primitive::Kind::Segment;
    p.points = {from, to};
    p.radius = radius;
    p.fill = color;
    m_primitives.push_back(std::move(p));
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    Primitive p;
    p.kind = Primitive::Kind::Line;
    p.points = {from, to};
    p.fill = color;
    m_primitives.push_back(std::move(p));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners are listed in order round the rectangle, so the outline does not cross itself. A
    // fill with zero alpha leaves just the border.
    drawPolygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, {0, 0, 0, 0},
                kHairline, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawPolygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, color, 0,
                {0, 0, 0, 0});
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (points.size() < 2) return;
    Primitive p;
    p.kind = Primitive::Kind::Polygon;
    p.points = points;
    p.fill = fill;
    p.borderWidth = borderWidth;
    p.border = borderColor;
    m_primitives.push_back(std::move(p));
}

std::vector<Vec2> DrawNode::circlePoints(const Vec2& centre, float radius, float angle,
                                         unsigned int segments) {
    // Three is the least that encloses an area. It also rules out a division by zero below and an
    // empty list, on which front() in drawCircle would be undefined.
    segments = std::max(segments, 3u);
    std::vector<Vec2> points;
    points.reserve(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        // The points are spread evenly from `angle`, and the first is not repeated at the end: 4
        // segments from angle 0 lie at 0, 90, 180 and 270 degrees.
        float a =
            angle + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}

void DrawNode::drawSolidCircle(const Vec2& centre, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    drawPolygon(circlePoints(centre, radius, angle, segments), color, 0, {0, 0, 0, 0});
}

void DrawNode::drawCircle(const Vec2& centre, float radius, float angle, unsigned int segments,
                          bool lineToCenter, const Color4F& color) {
    std::vector<Vec2> points = circlePoints(centre, radius, angle, segments);
    Vec2 first = points.front();
    drawPolygon(points, {0, 0, 0, 0}, kHairline, color);
    // The spoke runs from the point at `angle`, which makes the circle's rotation visible.
    if (lineToCenter) drawLine(first, centre, color);
}

namespace {
constexpr int kDotSegments = 24;

uint8_t toByte(float v) {
    // Adding a half rounds to the nearest step before the cast cuts the fraction: 0.5 gives 128,
    // and 1 gives 255.5, cut to 255. The clamp keeps the cast within a byte.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
}  // namespace

void DrawNode::draw(Renderer& renderer, const Affine& worldTransform) {
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B tint = getDisplayedColor();
    auto colour = [&](const Color4F& c) {
        // The tint scales the colour channels and the opacity scales alpha alone, so colours are
        // not premultiplied here.
        return Color4B{toByte(c.r * tint.r / 255), toByte(c.g * tint.g / 255), toByte(c.b * tint.b / 255),
                       toByte(c.a * opacity)};
    };
    for (const Primitive& p : m_primitives) {
        switch (p.kind) {
            case Primitive::Kind::Dot:
                renderer.drawCircle(p.points[0], p.radius, kDotSegments, colour(p.fill), worldTransform);
                break;
            case Primitive::Kind::Segment:
                // The stored radius is half the line's thickness, hence the doubling. A circle of
                // that radius on both end points rounds off the ends.
                renderer.drawLine(p.points[0], p.points[1], 2 * p.radius, colour(p.fill), worldTransform);
                for (const Vec2& end : p.points)
                    renderer.drawCircle(end, p.radius, kDotSegments, colour(p.fill), worldTransform);
                break;
            case Primitive::Kind::Line:
                renderer.drawLine(p.points[0], p.points[1], kHairline, colour(p.fill), worldTransform);
                break;
            case Primitive::Kind::Polygon:
                renderer.drawPolygon(p.points, colour(p.fill), p.borderWidth, colour(p.border),
                                     worldTransform);
                break;
        }
    }
}

}  // namespace eng
