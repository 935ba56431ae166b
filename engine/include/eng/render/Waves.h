#pragma once
// The waves grid effect: over its duration the picture of a NodeGrid ripples with `waves` full
// waves of `amplitude` design units, horizontally (up and down along x), vertically or both. On
// any other node it only keeps its time, so timing is the same whether or not it is drawn.
// Run it in a RepeatForever for water that never stops.
#include "eng/actions/Action.h"
#include "eng/base/Types.h"

namespace eng {

class Waves : public ActionInterval {
public:
    static Ptr<Waves> create(float duration, const Size& gridSize, unsigned int waves, float amplitude,
                             bool horizontal, bool vertical);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] Ptr<Action> clone() const override;

    [[nodiscard]] const Size& getGridSize() const { return m_gridSize; }
    [[nodiscard]] unsigned int getWaves() const { return m_waves; }
    [[nodiscard]] float getAmplitude() const { return m_amplitude; }

private:
    Size m_gridSize;
    unsigned int m_waves = 0;
    float m_amplitude = 0;
    bool m_horizontal = false;
    bool m_vertical = false;
};

}  // namespace eng
