/*
 * Rubs a picture out of a render texture along a finger's path and measures progress by how many
 * hidden cells a hidden probe overlaps. rub runs stroke, which erases and moves the probe, then
 * count, which tests the cells against wherever the probe now stands. Tools keep separate counts
 * but share the cells, whose opacity remembers what is counted until uncount. Tools may be added
 * before or after build, since build applies the look of a tool already chosen.
 */
#include "services/mechanics/CanvasRubOut.h"

#include <cmath>
#include <cstdint>

#include "eng/Engine.h"
#include "eng/render/RenderTexture.h"
#include "services/ViewScales.h"

namespace {

constexpr const char* kCellPicture = "dummy_dot.png";
// A cell's opacity is its state, as the scenes keep such marks on their nodes.
constexpr uint8_t kUncounted = 255, kCounted = 0;
// One stamp for each whole unit of the finger's travel.
constexpr float kStampSpacing = 1;

void takeLook(eng::Sprite* sprite, const char* picture, eng::Vec2 scale, float rotation) {
    sprite->setTexture(picture);
    sprite->setScale(scale.x, scale.y);
    sprite->setRotation(rotation);
}

}  // namespace

void CanvasRubOut::build(eng::Node* parent) {
    if (!parent) {
        eng::logf("%s:%d: a rub-out canvas without parent", __FILE__, __LINE__);
        return;
    }
    auto canvas = eng::RenderTexture::create(static_cast<int>(m_numbers.size.width),
                                             static_cast<int>(m_numbers.size.height));
    canvas->setPosition(m_numbers.place);
    parent->addChild(canvas, m_numbers.z);
    // The local reference ends with build, so this plain pointer relies on the parent keeping the
    // canvas as its child; m_probe and m_cells rely on it likewise.
    m_canvas = canvas.get();

    const Grid& g = m_numbers.grid;
    m_cells.clear();
    // Columns outside and rows inside is the layout index() computes: with 4 rows, column 2 row 1
    // is pushed as element 2 * 4 + 1 = 9. Swapping the loops would mix up the cells.
    for (int c = 0; c < g.columns; ++c)
        for (int r = 0; r < g.rows; ++r) {
            auto cell = eng::Sprite::create(kCellPicture);
            cell->setPosition(g.first + eng::Vec2(g.spacing.x * static_cast<float>(c),
                                                  g.spacing.y * static_cast<float>(r)));
            cell->setVisible(false);
            parent->addChild(cell, g.z);
            m_cells.push_back(cell.get());
        }

    auto probe = eng::Sprite::create(kCellPicture);
    probe->setVisible(false);
    probe->setPosition(kParkedPosition);
    parent->addChild(probe);
    m_probe = probe.get();
    m_brush = eng::Sprite::create(kCellPicture);
    if (m_inUse >= 0) use(m_inUse);
}

int CanvasRubOut::addTool(const Tool& tool) {
    m_tools.push_back({tool});
    const int i = static_cast<int>(m_tools.size()) - 1;
    if (m_inUse < 0) use(i);
    return i;
}

void CanvasRubOut::use(int tool) {
    if (tool < 0 || tool >= static_cast<int>(m_tools.size())) {
        eng::logf("%s:%d: no rub-out tool %d", __FILE__, __LINE__, tool);
        return;
    }
    m_inUse = tool;
    // Before build there is no sprite to dress, so only the choice is kept and build calls use
    // again.
    if (!m_brush || !m_probe) return;
    const Tool& t = m_tools[static_cast<size_t>(tool)].numbers;
    takeLook(m_brush.get(), t.stamp, t.stampScale, t.stampRotation);
    takeLook(m_probe, t.stamp, t.probeScale.value_or(t.stampScale),
             t.probeRotation.value_or(t.stampRotation));
}

void CanvasRubOut::bake(std::initializer_list<eng::Node*> pictures) {
    if (!m_canvas) return;
    m_canvas->begin();
    for (eng::Node* picture : pictures) m_canvas->drawNode(picture);
    m_canvas->end();
}

void CanvasRubOut::stroke(eng::Vec2 previous, eng::Vec2 current) {
    const ToolState* t = state(m_inUse);
    if (!t || t->finished || !m_canvas) return;
    const eng::Vec2 back = previous - current;
    const float d = std::sqrt(back.x * back.x + back.y * back.y);
    // Besides skipping tiny moves, this keeps the division by d below away from zero.
    if (d <= 1) return;
    const eng::Vec2 offset = t->numbers.offset;
    m_canvas->eraseStroke(current + offset, previous + offset, m_brush.get(), kStampSpacing);
    // The probe on the last stamp, a whole number of units back from the finger.
    const float n = std::floor(d);
    // A move from (0, 0) to (10.5, 0) has d = 10.5 and n = 10, so the probe goes 9 units back from
    // the finger, to x = 1.5.
    m_probe->setPosition(current + back * ((n - 1) / d) + offset);
}

bool CanvasRubOut::countCell(int c, int r) {
    eng::Sprite* cell = m_cells[static_cast<size_t>(index(c, r))];
    // Both sprites are children of the same parent, so their boxes can be compared directly.
    if (cell->getOpacity() != kUncounted || !cell->getBoundingBox().intersectsRect(m_probe->getBoundingBox()))
        return false;
    // Marked and added up before the handler runs, so a handler that reads counted() sees this
    // cell included.
    cell->setOpacity(kCounted);
    ++m_tools[static_cast<size_t>(m_inUse)].counted;
    if (m_handlers.counted) m_handlers.counted();
    return true;
}

int CanvasRubOut::count() {
    const ToolState* t = state(m_inUse);
    if (!t || t->finished || !m_probe) return 0;
    const Grid& g = m_numbers.grid;
    int counted = 0;
    for (int c = 0; c < g.columns; ++c)
        for (int r = 0; r < g.rows; ++r) {
            if (!countCell(c, r)) continue;
            ++counted;
            // Cells already counted were skipped by the continue, so a probe covering rows 0 to 2
            // counts row 0 on one call and row 1 on the next, even if it has not moved.
            if (g.rule == Rule::LowestPerColumn) break;
        }
    ToolState& s = m_tools[static_cast<size_t>(m_inUse)];
    // A threshold of 0 or less is met by the first count, even if no cell was touched.
    if (s.counted >= s.numbers.threshold) {
        // Set before the handler runs, and s is not used afterwards, so the handler may switch
        // tools or add one, which can move the storage of m_tools.
        s.finished = true;
        if (m_handlers.finished) m_handlers.finished(m_inUse);
    }
    return counted;
}

int CanvasRubOut::rub(eng::Vec2 previous, eng::Vec2 current) {
    stroke(previous, current);
    return count();
}

void CanvasRubOut::clear() {
    if (m_canvas) m_canvas->clear(0, 0, 0, 0);
}

// Needed between tools that work over the same cells: without it the next tool finds those the
// last one counted still at opacity 0 and skips them.
void CanvasRubOut::uncount() {
    for (eng::Sprite* cell : m_cells) cell->setOpacity(kUncounted);
}

eng::Sprite* CanvasRubOut::cell(int c, int r) const {
    const Grid& g = m_numbers.grid;
    // The grid's numbers are known before build, so the empty test covers a call made too early.
    if (c < 0 || c >= g.columns || r < 0 || r >= g.rows || m_cells.empty()) return nullptr;
    return m_cells[static_cast<size_t>(index(c, r))];
}

bool CanvasRubOut::isCellCounted(int c, int r) const {
    const eng::Sprite* s = cell(c, r);
    return s && s->getOpacity() == kCounted;
}

const CanvasRubOut::ToolState* CanvasRubOut::state(int tool) const {
    return tool >= 0 && tool < static_cast<int>(m_tools.size()) ? &m_tools[static_cast<size_t>(tool)]
                                                                : nullptr;
}

int CanvasRubOut::counted(int tool) const {
    // With no tool added m_inUse is itself -1, so state gives null and the answer is 0.
    const ToolState* t = state(tool < 0 ? m_inUse : tool);
    return t ? t->counted : 0;
}

bool CanvasRubOut::isFinished(int tool) const {
    const ToolState* t = state(tool < 0 ? m_inUse : tool);
    return t && t->finished;
}
