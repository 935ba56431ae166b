#pragma once
// Two panels that take turns at the bottom of a decoration screen: a panel of categories and a
// panel of the chosen category's items. Showing one sends the other down first: after the delay the
// leaving panel sinks with an ease-back-in, and once it is down the other rises with an
// ease-back-out and its entry sound (a swap may be silent, its sound null, and its leaving panel
// may ease back-out; or both panels may move plainly, with no easing). The first panel may rise
// with a sound of its own, or silently, while the second keeps the swap's sound; the leaving panel
// may set off with a sound too. A swap asked
// while another is under way replaces it, so the panels end as after the last one alone.
//
// The scene builds both panels (layers) and their contents and hands them over; the rest places
// are raw units (window pixels), the panels' own positions. Engine thread only.
#include <functional>

#include "eng/base/Types.h"

namespace eng {
class Node;
}

class PanelSwap {
public:
    struct Numbers {
        eng::Vec2 firstUp{0, 0}, firstDown{0, -200};    ///< raw: where the first panel rests
        eng::Vec2 secondUp{0, 0}, secondDown{0, -200};  ///< and the second
        float moveTime = 0.3f;                          ///< each panel's move
        float gap = 0.3f;                       ///< after the leaving panel sets off, the other follows
        const char* sound = "entry_Sound.mp3";  ///< as the rising panel sets off
        float arrivedAfter = 0;                 ///< the swap's `arrived` runs this long after the rise ends
        bool leavingEasesOut = false;           ///< the leaving panel's move eases back-out, not back-in
        bool eased = true;                      ///< false: both moves are plain, with no easing
        const char* firstSound = nullptr;       ///< the first panel's rise plays this when set, else `sound`
        bool firstSilent = false;               ///< the first panel rises without any sound
        const char* leavingSound = nullptr;     ///< played as the leaving panel sets off; none: silent
    };

    PanelSwap() = default;
    /// Both panels go down at once.
    PanelSwap(eng::Node* first, eng::Node* second, const Numbers& numbers);

    /// After `delay`, the second panel sinks and the first rises; `arrived` (a list's scroll) runs
    /// the numbers' wait after it is up.
    void showFirst(float delay, std::function<void()> arrived = {});
    /// After `delay`, the first panel sinks and the second rises.
    void showSecond(float delay, std::function<void()> arrived = {});

    /// Whether either panel is on the move (or waiting to).
    [[nodiscard]] bool isMoving() const;
    [[nodiscard]] eng::Node* first() const { return m_first; }
    [[nodiscard]] eng::Node* second() const { return m_second; }

private:
    void swap(eng::Node* leaving, eng::Vec2 down, eng::Node* coming, eng::Vec2 up, const char* sound,
              float delay, std::function<void()> arrived);

    Numbers m_numbers;
    eng::Node* m_first = nullptr;
    eng::Node* m_second = nullptr;
};
