#pragma once
// The needle stitch: a torn seat sewn up in a popup with a needle, one stitch for each time the
// needle meets the seat. The needle is taken from its button and follows the finger; at a meeting
// it is set on the next stitch point and pulled through (a short move while it turns upright), then
// it turns back to its held angle and the seat shows its next picture. All input pauses for a
// moment, from the meeting or from the end of the pull as the scene says; a finger held through the
// pause drags the needle on afterwards, and it may stitch again. Lifted before the seat is done, the
// needle goes back onto its button (which may wait at the next stitch point). A lift that came while
// input was off never arrives: the next touch puts the needle back first, as a lift does, and then
// counts as a fresh touch (the scene calls putBack when a touch begins while isHeld()).
//
// The scene builds the button, the needle and the seat picture, gives the stitch points (in their
// parent's raw units), its test of the needle meeting the seat, how the input pauses, and what a
// stitch, a pull and the finished seat are worth (praise, hints, the popup closing). Engine thread
// only.
#include <functional>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class NeedleStitch {
public:
    enum class PauseAt { Hit, PullEnd };
    struct Numbers {
        int stitches = 6;
        eng::Vec2 pull{-147, 10};  ///< the pull through, design units (window-scaled)
        float pullTime = 0.5f;     ///< the pull, and the needle's turn upright meanwhile
        float heldRotation = -45;  ///< the needle's angle in the finger
        float pause = 0.8f;        ///< input off after each stitch
        PauseAt pauseAt = PauseAt::Hit;
        /// The seat's picture after each pull, numbered by stitches made + 1 (2 after the first).
        const char* picture = nullptr;
        const char* stitchSound = "Panel Entry.mp3";
        int doneTag = 10;  ///< the button's tag from the last stitch on: the seat is done
        /// Put back after a stitch, the button waits at the next stitch point rather than its own.
        bool buttonWaitsAtNextPoint = false;
    };
    struct Parts {
        eng::Node* button = nullptr;
        eng::Node* needle = nullptr;
        eng::Sprite* seat = nullptr;
        /// Where the needle is set for stitch 1, 2, ... (one more than the stitches where the button
        /// waits at the next point).
        std::vector<eng::Vec2> points;
    };
    struct Handlers {
        std::function<bool(const eng::Node* needle)> hits{};  ///< the needle meets the seat
        std::function<void(float seconds)> pauseInput{};      ///< all input off for so long
        /// A stitch was made; `count` is stitches made + 1 (2 after the first).
        std::function<void(int count)> stitched{};
        std::function<void(int count)> pulled{};  ///< a stitch's pull ended
        /// The first pull to end once the last stitch is made; the needle is no longer held.
        std::function<void()> done{};
    };

    NeedleStitch() = default;
    NeedleStitch(const Numbers& numbers, Parts parts, Handlers handlers);

    /// The needle's button ("UP_TCV_NiddleButton.png") at the design place and the needle in use
    /// ("UP_TCV_NiddleUse.png", at the held angle, parked), both at the design scale in the popup,
    /// with the seat's picture: the parts every seat popup shows, still without their points.
    static Parts makeParts(eng::Node* popup, eng::Vec2 buttonAt, eng::Sprite* seat, float heldRotation = -45);

    /// Takes the needle when p (the parts' parent's space) is on the button and the seat is not done.
    bool take(eng::Vec2 p);
    /// The needle held follows the finger; a meeting with the seat makes the next stitch.
    void follow(eng::Vec2 p);
    /// The needle held goes back onto its button.
    void putBack();

    [[nodiscard]] bool isHeld() const { return m_held; }
    /// Stitches made + 1: 1 before the first, stitches + 1 once done.
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] bool isDone() const;
    [[nodiscard]] eng::Node* button() const { return m_parts.button; }
    [[nodiscard]] eng::Node* needle() const { return m_parts.needle; }

private:
    void stitch();
    void pullEnded();
    [[nodiscard]] eng::Vec2 point(int n) const;

    Numbers m_numbers;
    Parts m_parts;
    Handlers m_handlers;
    int m_count = 1;
    bool m_held = false;
    bool m_doneHeard = false;
};
