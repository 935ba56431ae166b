#pragma once
// The pulsing done button that ends a clean-up (the kitchen's chain scenes, the sports grounds):
// hidden until the scene's work is done, then shown pulsing; a tap while shown leads on. A button
// that answers once ignores every tap after its first, so a second finger cannot lead on twice.
// Engine thread only.
#include "eng/base/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class DoneButton {
public:
    struct Numbers {
        float pulseLow = 1.3f;     ///< the pulse's low scale, times the design scale (its high is 1.5)
        bool answersOnce = false;  ///< only the first hit counts
    };

    DoneButton() = default;
    explicit DoneButton(const Numbers& numbers) : m_numbers(numbers) {}

    /// "Rv_DonePanel.png" at the design place in parent, 1.5 times the design scale, hidden.
    void build(eng::Node* parent, eng::Vec2 place);
    /// Shows it, pulsing for ever between the low scale and 1.5 times the design scale.
    void show();
    /// Whether a tap at p (the parent's space) hits it while shown; a hit stops its pulse.
    bool tap(eng::Vec2 p);
    [[nodiscard]] eng::Sprite* sprite() const { return m_sprite; }
    [[nodiscard]] bool hasAnswered() const { return m_answered; }

private:
    Numbers m_numbers;
    eng::Sprite* m_sprite = nullptr;
    bool m_answered = false;
};
