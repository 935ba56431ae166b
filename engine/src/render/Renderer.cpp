/*
 * Turns lines, polygons and circles into flat lists of triangles, three points each, and hands
 * each list to drawTriangles with one colour. Points stay in the caller's coordinates; the world
 * transform is passed on untouched. Outlines are built from one rectangle per edge, and polygon
 * fills from clipped ears.
 */
#include "eng/render/Renderer.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn with y up, zero
// when the points lie on one line. (0,0), (1,0), (0,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching an
// ear's edge blocks that ear.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

/// Ear clipping: enough for the small hand-made polygons nodes draw.
std::vector<Vec2> triangulate(std::vector<Vec2> pts) {
    std::vector<Vec2> out;
    if (pts.size() < 3) return out;
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // A negative sum means clockwise order; reversing it lets a positive cross product mark a
    // convex corner below.
    if (area < 0) std::vector<Vec2>(pts.rbegin(), pts.rend()).swap(pts);
    size_t guard = pts.size() * pts.size();
    while (pts.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            if (cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (const Vec2& p : pts) {
                // Compared by value, so a repeated point at one of the ear's corners does not
                // block it.
                if (p == a || p == b || p == c) continue;
                if (insideTriangle(p, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            pts.erase(pts.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: give up on the rest rather than loop
    }
    // A square yields one ear and this last triangle, six points in all.
    if (pts.size() == 3) out.insert(out.end(), {pts[0], pts[1], pts[2]});
    return out;
}

void appendLine(std::vector<Vec2>& tris, Vec2 from, Vec2 to, float width) {
    Vec2 d = to - from;
    float len = d.length();
    // A segment without length has no direction, and the division below would be by zero.
    if (len == 0) return;
    // Perpendicular to the segment and half the width long: from (0,0) to (10,0) at width 4, n is
    // (0,2), so the rectangle spans y -2 to 2.
    Vec2 n = Vec2(-d.y, d.x) * (width / 2 / len);
    tris.insert(tris.end(), {from + n, from - n, to - n, from + n, to - n, to + n});
}

}  // namespace

void Renderer::drawLine(Vec2 from, Vec2 to, float width, Color4B colour, const Affine& world) {
    std::vector<Vec2> tris;
    appendLine(tris, from, to, width);
    drawTriangles(tris, colour, world);
}

void Renderer::drawPolygon(const std::vector<Vec2>& points, Color4B fill, float borderWidth, Color4B border,
                           const Affine& world) {
    if (fill.a > 0) drawTriangles(triangulate(points), fill, world);
    if (borderWidth > 0 && border.a > 0 && points.size() >= 2) {
        std::vector<Vec2> tris;
        // The modulo joins the last point back to the first. The border comes after the fill and
        // is centred on the edge, so its inner half covers the fill.
        for (size_t i = 0; i < points.size(); ++i)
            appendLine(tris, points[i], points[(i + 1) % points.size()], borderWidth);
        drawTriangles(tris, border, world);
    }
}

void Renderer::drawCircle(Vec2 centre, float radius, int segments, Color4B colour, const Affine& world,
                          float lineWidth) {
    if (segments < 3) segments = 3;
    std::vector<Vec2> rim;
    for (int i = 0; i < segments; ++i) {
        float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        rim.push_back(centre + Vec2(std::cos(t), std::sin(t)) * radius);
    }
    std::vector<Vec2> tris;
    for (int i = 0; i < segments; ++i) {
        Vec2 a = rim[static_cast<size_t>(i)], b = rim[static_cast<size_t>((i + 1) % segments)];
        // A positive width outlines the rim; zero or less fills the disc as a fan around the
        // centre, so 8 segments give 8 triangles.
        if (lineWidth > 0) {
            appendLine(tris, a, b, lineWidth);
        } else {
            tris.insert(tris.end(), {centre, a, b});
        }
    }
    drawTriangles(tris, colour, world);
}

}  // namespace eng
