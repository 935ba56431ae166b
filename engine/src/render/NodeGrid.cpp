#include "eng/render/NodeGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"

namespace eng {
namespace {
// How quickly the wave's phase turns along the picture, per design unit.
constexpr float kPhasePerUnit = 0.01f;
}  // namespace

Ptr<NodeGrid> NodeGrid::create() {
    Ptr<NodeGrid> grid(new NodeGrid());
    grid->init();
    return grid;
}

Vec2 NodeGrid::displacementAt(Vec2 p) const {
    if (!m_wave.active) return {};
    float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(m_wave.waves) * m_wave.progress;
    Vec2 d;
    if (m_wave.vertical) d.x = std::sin(phase + p.y * kPhasePerUnit) * m_wave.amplitude;
    if (m_wave.horizontal) d.y = std::sin(phase + p.x * kPhasePerUnit) * m_wave.amplitude;
    return d;
}

void NodeGrid::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    if (!m_wave.active || m_wave.amplitude == 0 || (!m_wave.horizontal && !m_wave.vertical)) {
        Node::visit(renderer, parentTransform);
        return;
    }
    Size area = Director::getInstance()->getWinSize();
    int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
    if (!m_picture || m_picture->getPixelsWide() != w || m_picture->getPixelsHigh() != h)
        m_picture = renderer.createTargetTexture(w, h, "NodeGrid");
    if (!m_picture) {
        Node::visit(renderer, parentTransform);
        return;
    }
    renderer.pushTarget(*m_picture);
    renderer.clear({0, 0, 0, 0});
    Node::visit(renderer, parentTransform);
    renderer.popTarget();
    drawDisplaced(renderer, area);
}

void NodeGrid::drawDisplaced(Renderer& renderer, Size area) {
    // A wave along one axis moves whole strips: each cell then stays a parallelogram, which one
    // affine quad draws exactly. Both axes at once are drawn cell by cell from three corners.
    int cols = std::max(1, static_cast<int>(m_wave.gridSize.width));
    int rows = std::max(1, static_cast<int>(m_wave.gridSize.height));
    if (!m_wave.vertical) rows = 1;
    if (!m_wave.horizontal) cols = 1;
    float cw = area.width / static_cast<float>(cols), ch = area.height / static_cast<float>(rows);
    Renderer::TextureQuad quad;
    quad.texture = m_picture.get();
    quad.size = Size(cw, ch);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            Vec2 p0(c * cw, r * ch);
            Vec2 d0 = displacementAt(p0), dx = displacementAt(p0 + Vec2(cw, 0)),
                 dy = displacementAt(p0 + Vec2(0, ch));
            quad.source = Rect(p0.x, area.height - p0.y - ch, cw, ch);
            Affine cell{1 + (dx.x - d0.x) / cw, (dx.y - d0.y) / cw, (dy.x - d0.x) / ch,
                        1 + (dy.y - d0.y) / ch, p0.x + d0.x,        p0.y + d0.y};
            renderer.drawTexture(quad, cell);
        }
    }
}

}  // namespace eng
