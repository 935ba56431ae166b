#pragma once
// The ball games' start: a countdown 3, 2, 1, 0 on one number sprite whose picture is swapped for
// each step (it grows, holds and shrinks away), with a callback at 0; and the instruction card,
// anchored at one edge (the scene sets it), that opens across by itself once and again from its
// button whenever the card is idle. The button is a sprite tapped on the touch's start, or a widget
// whose own listener calls replayCard() on the lift. Each game gives its own numbers. Engine
// thread only.
#include <functional>

#include "eng/base/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class CountdownAndCard {
public:
    struct Numbers {
        const char* numberPicture = "Up_Crv_Number%d.png";  ///< %d: the value shown
        int from = 3;                                       ///< the first value shown
        float firstStep = 2.5f, everyStep = 1.2f;           ///< after start(), then between steps
        float grow = 0.5f, hold = 0.5f, shrink = 0.1f;      ///< each step's number
        float cardAfter = 4.5f;                             ///< the card by itself, after start()
        float cardOpen = 0.5f, cardStays = 4, cardClose = 0.5f;
        float buttonStays = 5;  ///< the card opened from its button stays this long
        float cardScale = 1;    ///< the open card's scale, times the design scale (closed: 0 across)
        /// The card's wait before its own opening runs on the card itself, so the card counts as
        /// busy (its button does nothing) from start() on rather than only while it moves.
        bool cardWaitsOnItself = false;
    };

    CountdownAndCard() = default;
    explicit CountdownAndCard(const Numbers& numbers) : m_numbers(numbers) {}

    /// The number sprite (shrunk to nothing), the card (shrunk across) and its button; the steps'
    /// timers run on `owner`.
    void build(eng::Node* owner, eng::Sprite* number, eng::Sprite* card, eng::Node* button);
    /// The steps and the card's own opening from now on; `atZero` runs once the last step shows 0.
    /// Each step runs `stepper` when given (a scene's own step member, which calls step()).
    void start(std::function<void()> atZero, std::function<void()> stepper = {});
    /// One step: the value goes down by one and shows; the last calls atZero.
    void step();
    /// A touch at p (the card's parent's space) on the shown button while the card is idle opens
    /// the card ("tap button.mp3"); whether it did.
    bool tapButton(eng::Vec2 p);
    /// The card opens again from its button ("tap button.mp3") when it is idle; whether it did.
    bool replayCard();

    /// The card's button shows from now on.
    void showButton();

    /// What the number shows (from + 1 before the first step).
    [[nodiscard]] int value() const { return m_value; }

private:
    void openCard(float stays, float after = 0);

    Numbers m_numbers;
    eng::Node* m_owner = nullptr;
    eng::Sprite* m_number = nullptr;
    eng::Sprite* m_card = nullptr;
    eng::Node* m_button = nullptr;
    int m_value = 0;
    std::function<void()> m_atZero;
};
