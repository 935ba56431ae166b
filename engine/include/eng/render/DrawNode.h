#pragma once
// Shapes drawn in the node's own space: dots, segments, lines, rectangles, polygons, circles.
// What is drawn stays until clear(), and each shape is drawn in the order it was added.
#include <vector>

#include "eng/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    /// One recorded shape.
    struct Primitive {
        enum class Kind { Dot, Segment, Line, Polygon };
        Kind kind = Kind::Polygon;
        std::vector<Vec2> points;  // dot: centre; segment/line: ends; polygon: corners in order
        float radius = 0;          // dot radius, segment half-thickness
        Color4F fill{0, 0, 0, 0};  // polygon fill (alpha 0: none); dot, segment and line colour
        float borderWidth = 0;     // polygon outline
        Color4F border{0, 0, 0, 0};
    };

    /// Width of lines and outlines drawn without a width.
    static constexpr float kHairline = 1;

    static Ptr<DrawNode> create();
    [[nodiscard]] const char* getClassName() const override { return "DrawNode"; }

    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    /// A thick line with round ends of the given radius.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// A hairline.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    /// Outline of the axis-aligned rectangle with these opposite corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    /// `angle` (radians) turns the first of the `segments` corners.
    void drawSolidCircle(const Vec2& centre, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    /// Outline; with `lineToCenter`, also a spoke from the first corner to the centre.
    void drawCircle(const Vec2& centre, float radius, float angle, unsigned int segments, bool lineToCenter,
                    const Color4F& color);
    void clear() { m_primitives.clear(); }

    [[nodiscard]] const std::vector<Primitive>& getPrimitives() const { return m_primitives; }

    void draw(Renderer& renderer, const Affine& worldTransform) override;

protected:
    DrawNode() = default;

private:
    [[nodiscard]] static std::vector<Vec2> circlePoints(const Vec2& centre, float radius, float angle,
                                                        unsigned int segments);
    std::vector<Primitive> m_primitives;
};

}  // namespace eng
