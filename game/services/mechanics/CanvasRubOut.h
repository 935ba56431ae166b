#pragma once
// The rub-out's canvas form: a picture scrubbed away bit by bit with a tool in hand (a broom over a
// dusty court, a shovel over rubble, a sponge and then a cloth over a dirty glass). What can be
// rubbed lives in a render texture, the canvas, into which the scene draws its pictures (bake, as
// often as it needs). Each move of the tool erases along the finger's way: one stamp for every whole
// unit the finger travelled, from where it is now back towards where it was, each at the tool's
// offset from the finger, so the stamps stop short of the previous point; a move of 1 or less
// stamps nothing. One brush sprite does all the stamping and nothing is kept between moves.
//
// An invisible probe stands on the last stamp (and stays where it was when a move stamps nothing),
// and an invisible grid of "dummy_dot.png" cells measures the work: after each move the cells the
// probe meets are counted, each once, either only the lowest uncounted one of each column or every
// one (a cell's opacity says which it is: 255 still to count, 0 counted). A tool is finished on the first count at or above its threshold, however many cells that
// move counted, and its `finished` handler runs once; after that its moves do nothing.
//
// One canvas may serve several tools in turn, each with its own stamp, probe, offset, threshold and
// count; the scene says which one is in hand (use). Points are in the canvas's parent's space, and
// so are the cells and the probe; the canvas takes the same numbers as its own pixels, counted from
// its bottom-left corner, wherever it stands, as it takes the baked pictures' places. Engine thread
// only.
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"
#include "eng/render/Sprite.h"

namespace eng {
class Node;
class RenderTexture;
}  // namespace eng

class CanvasRubOut {
public:
    /// Which cells a move counts where the probe meets them.
    enum class Rule {
        LowestPerColumn,  ///< in each column only the lowest cell not counted yet
        Every,            ///< every cell not counted yet
    };
    struct Grid {
        int columns = 0;
        int rows = 0;
        eng::Vec2 first{};    ///< the cell of the first column's bottom row (raw units)
        eng::Vec2 spacing{};  ///< to the next column (x) and to the next row up (y)
        Rule rule = Rule::Every;
        int z = 0;
    };
    struct Numbers {
        eng::Size size{1024, 768};  ///< the canvas, in pixels (one a raw unit)
        eng::Vec2 place{512, 384};  ///< its centre, raw units
        int z = 0;
        Grid grid{};
    };
    /// One tool's way of rubbing.
    struct Tool {
        const char* stamp = "dummy_dot.png";
        eng::Vec2 stampScale{1, 1};
        float stampRotation = 0;
        std::optional<eng::Vec2> probeScale{};  ///< unset: the stamp's
        std::optional<float> probeRotation{};   ///< unset: the stamp's
        eng::Vec2 offset{};                     ///< finger to the stamp, raw units
        int threshold = 1;                      ///< counted cells that finish the tool
    };
    struct Handlers {
        std::function<void()> counted{};           ///< a cell was counted (once for each cell)
        std::function<void(int tool)> finished{};  ///< the tool reached its threshold (once)
    };

    CanvasRubOut() = default;
    explicit CanvasRubOut(const Numbers& numbers) : m_numbers(numbers) {}

    /// Makes the canvas (transparent), the grid and the probe (parked) in parent.
    void build(eng::Node* parent);
    /// Adds the next tool (index = how many were added before it); the first one added is in use.
    int addTool(const Tool& tool);
    /// The tool whose numbers the next moves use; its count and its end are its own.
    void use(int tool);
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    /// Draws the pictures into the canvas, each where it stands (they need not be in the scene;
    /// hidden ones draw nothing).
    void bake(std::initializer_list<eng::Node*> pictures);
    /// One move of the tool in use, from previous to current: its stamps erase, the probe goes to
    /// the last one. Nothing once that tool is finished.
    void stroke(eng::Vec2 previous, eng::Vec2 current);
    /// Counts the cells the probe meets, by the grid's rule, for the tool in use, and finishes it
    /// at its threshold. How many cells it counted (0 once the tool is finished).
    int count();
    /// stroke, then count.
    int rub(eng::Vec2 previous, eng::Vec2 current);

    /// Empties the canvas (transparent everywhere).
    void clear();
    /// Every cell may be counted again; the tools' counts stay as they are.
    void uncount();

    [[nodiscard]] eng::RenderTexture* canvas() const { return m_canvas; }
    [[nodiscard]] eng::Sprite* probe() const { return m_probe; }
    /// The cell of column c and row r (both from 0, rows from the bottom), or null.
    [[nodiscard]] eng::Sprite* cell(int c, int r) const;
    [[nodiscard]] bool isCellCounted(int c, int r) const;
    [[nodiscard]] int inUse() const { return m_inUse; }
    /// Cells the tool has counted (the tool in use when none is named).
    [[nodiscard]] int counted(int tool = -1) const;
    [[nodiscard]] bool isFinished(int tool = -1) const;

private:
    struct ToolState {
        Tool numbers;
        int counted = 0;
        bool finished = false;
    };
    [[nodiscard]] const ToolState* state(int tool) const;
    [[nodiscard]] int index(int c, int r) const { return c * m_numbers.grid.rows + r; }
    bool countCell(int c, int r);

    Numbers m_numbers;
    Handlers m_handlers;
    std::vector<ToolState> m_tools;
    int m_inUse = -1;
    eng::RenderTexture* m_canvas = nullptr;
    eng::Sprite* m_probe = nullptr;
    eng::Ptr<eng::Sprite> m_brush;  // drawn into the canvas only, never added to the scene
    std::vector<eng::Sprite*> m_cells;
};
