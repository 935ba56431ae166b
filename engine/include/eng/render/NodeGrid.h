#pragma once
// A node whose subtree can be bent by a grid effect (Waves). Without a running effect it draws
// like any node; with one it draws its subtree into an off-screen picture of the design size and
// draws that picture displaced, strip by strip (or cell by cell when both axes wave).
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

    void visit(Renderer& renderer, const Affine& parentTransform) override;
    [[nodiscard]] const char* getClassName() const override { return "NodeGrid"; }

protected:
    NodeGrid() = default;

private:
    void drawDisplaced(Renderer& renderer, Size area);

    WaveState m_wave;
    Ptr<Texture> m_picture;
};

}  // namespace eng
