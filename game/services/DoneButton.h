#pragma once
// The pulsing done button that ends a clean-up (the kitchen's chain scenes, the sports grounds):
// hidden until the scene's work is done, then shown pulsing; a tap while shown leads on. A button
// that answers once ignores every tap after its first, so a second finger cannot lead on twice,
// until it is shown again. A button may also wait on screen at scale 0 and grow into its pulse
// when shown, and a hit may bounce it, mark it used (opacity 254) and shrink it back to 0. Only a
// shown button answers, whatever its scale. Engine thread only.
#include "eng/base/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class DoneButton {
public:
    struct Numbers {
        float pulseLow = 1.3f;     ///< the pulse's low scale, times the design scale
        bool answersOnce = false;  ///< only the first hit after each show() counts
        float pulseHigh = 1.5f;    ///< its high scale, times the design scale: also the built scale
        float pulseHalf = 0.5f;    ///< seconds to each end of the pulse
        bool risesFirst = false;   ///< each pulse goes to its high scale first, then to its low
        const char* picture = "Rv_DonePanel.png";
        bool waitsAtZero = false;  ///< built shown at scale 0 rather than hidden
        float bounce = 0;          ///< a hit's bounce: to this scale and back to 1, then 0; 0: none
        float bounceHalf = 0.3f;   ///< seconds to each end of the bounce
        int z = 0;
    };

    DoneButton() = default;
    explicit DoneButton(const Numbers& numbers) : m_numbers(numbers) {}

    /// The picture at the design place in parent, at the high scale (times the design scale) and
    /// hidden, or shown at scale 0 when it waits there.
    void build(eng::Node* parent, eng::Vec2 place);
    /// Shows it (opaque) and arms it again, pulsing for ever between its two scales.
    void show();
    /// Whether a tap at p (the parent's space) hits it while shown; a hit stops its pulse (and
    /// bounces it, where the numbers say so).
    bool tap(eng::Vec2 p);
    [[nodiscard]] eng::Sprite* sprite() const { return m_sprite; }
    [[nodiscard]] bool hasAnswered() const { return m_answered; }

    static constexpr unsigned char kUsedOpacity = 254;

private:
    Numbers m_numbers;
    eng::Sprite* m_sprite = nullptr;
    bool m_shown = false;
    bool m_answered = false;
};
