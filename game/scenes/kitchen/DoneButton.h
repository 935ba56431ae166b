#pragma once
// The pulsing done button that ends the kitchen's chain scenes: hidden until the scene's work is
// done, then shown pulsing; a tap while shown leads on. Engine thread only.
#include "eng/base/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class DoneButton {
public:
    /// "Rv_DonePanel.png" at the design place in parent, 1.5 times the design scale, hidden.
    void build(eng::Node* parent, eng::Vec2 place);
    /// Shows it, pulsing for ever between 1.3 and 1.5 times the design scale.
    void show();
    /// Whether a tap at p (the parent's space) hits it while shown; a hit stops its pulse.
    bool tap(eng::Vec2 p);
    [[nodiscard]] eng::Sprite* sprite() const { return m_sprite; }

private:
    eng::Sprite* m_sprite = nullptr;
};
