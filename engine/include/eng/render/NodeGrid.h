#pragma once
// A node whose subtree can be bent by a grid effect (Waves). Without a running effect it draws
// like any node; with one it draws its subtree into an off-screen picture and draws that picture
// displaced: strip by strip when one axis waves, cell by cell when both do.
//
// The picture holds only the box the subtree draws into (widened by the wave's reach and cut to
// the window), and only the strips or cells that box reaches are drawn. The grid is laid over the
// whole window, so a wave looks the same wherever its content stands; a grid for each of two
// things far apart keeps each picture small. The picture is drawn again only when the subtree's
// drawing calls differ from those that drew it; a still subtree is drawn into it once.
//
// A strip is drawn as an upright copy moved by the displacement at its middle, to the nearest
// pixel: across one strip the wave moves the picture by less than a pixel more or less than
// there, so this differs from a sheared strip by under a pixel. Where both axes wave, the cells'
// displacement is split into a move of the rows and one of the columns, each drawn as copies of
// thin bands, which again differs from the displaced cells by under a pixel. Neighbouring strips
// or bands moved by the same whole pixels are drawn as one copy.
#include "eng/render/Texture.h"
#include "eng/scene/Node.h"

namespace eng {

class NodeGrid : public Node {
public:
    /// What a grid effect asks for this frame.
    struct WaveState {
        bool active = false;
        Size gridSize;
        unsigned int waves = 0;
        float amplitude = 0;
        bool horizontal = false;  ///< rows of the picture move up and down along x
        bool vertical = false;    ///< columns move left and right along y
        float progress = 0;       ///< 0..1 through the effect's duration
    };

    static Ptr<NodeGrid> create();

    void setWaveState(const WaveState& state) { m_wave = state; }
    [[nodiscard]] const WaveState& getWaveState() const { return m_wave; }
    /// How far a point of the picture is moved by the current effect.
    [[nodiscard]] Vec2 displacementAt(Vec2 point) const;

    /// Strips and cells drawn as the exact quads through their displaced corners, sheared as the
    /// wave shears them: the look the faster copies are measured against (off unless turned on;
    /// tests and benchmarks compare the two).
    static void setExactWaves(bool on);
    /// Off, every grid draws its subtree into its picture every frame, as though it had changed
    /// (on unless turned off; tests and benchmarks compare the two).
    static void setKeptPictures(bool on);

    void visit(Renderer& renderer, const Affine& parentTransform) override;
    [[nodiscard]] const char* getClassName() const override { return "NodeGrid"; }

protected:
    NodeGrid() = default;

private:
    /// A box of whole design units (pixels of the picture), y up.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    void drawStrips(Renderer& renderer, const Box& box, bool columns, int count) const;
    void drawBands(Renderer& renderer, const Box& box, int cols, int rows);
    void drawCells(Renderer& renderer, const Box& box, int cols, int rows) const;

    WaveState m_wave;
    Ptr<Texture> m_picture;
    uint64_t m_pictureKey = 0;      // what the picture holds (its subtree's calls summed up), 0 if unknown
    bool m_pictureSettled = false;  // drawn by those calls two frames running
    const Renderer* m_pictureDrawnBy = nullptr;
    Ptr<Texture> m_between;  // with both axes: the picture with its rows moved
};

}  // namespace eng
