#pragma once
// A clip that starts at most once per window of time, however often it is asked for: the scrub of
// a sponge or a mop is asked for on every touch move, but one clip a window is what the child
// should hear. play() starts the clip only while the window is closed; the window opens at the
// start and closes `window` seconds later (cutting the clip there too when the numbers say so),
// or at once through stop() or rearm(). The window's timer runs on the owner node, so it pauses
// and goes with the scene that owns it. Engine thread only.
#include "eng/scene/TimerHandle.h"

namespace eng {
class Node;
}

class SoundWindow {
public:
    struct Numbers {
        const char* file = nullptr;   ///< the clip, played once (no loop); none: a silent window
                                      ///< that only keeps the time (a dust restarted once a window)
        float window = 0;             ///< seconds from a start until the next may start
        bool cutAtWindowEnd = false;  ///< the window's end also stops the clip
    };

    SoundWindow() = default;
    SoundWindow(eng::Node* owner, const Numbers& numbers) : m_owner(owner), m_numbers(numbers) {}
    /// Made once, in the owner's set-up, before the first play.
    SoundWindow(SoundWindow&&) = default;
    SoundWindow& operator=(SoundWindow&&) = default;
    SoundWindow(const SoundWindow&) = delete;
    SoundWindow& operator=(const SoundWindow&) = delete;
    ~SoundWindow() { m_windowEnd.cancel(); }

    /// Starts the clip unless its window is open; true when it started.
    bool play();
    /// Stops the clip by its id and closes the window at once.
    void stop();
    /// Closes the window at once and lets the clip play on.
    void rearm();
    /// Stops the clip by its id but keeps the window: no clip starts again before the window ends
    /// on its own (a tool lifted and taken again at once stays quiet for the rest of it).
    void cutKeepingWindow();
    /// The clip and window the next play() uses; a window already open runs on to its own end. For
    /// scenes whose tools share one window, each with its own clip.
    void setNumbers(const Numbers& numbers) { m_numbers = numbers; }

    /// Whether the window is open (a new play() would do nothing).
    [[nodiscard]] bool isBusy() const { return m_busy; }
    /// The id of the clip last started (0 before the first).
    [[nodiscard]] unsigned int soundId() const { return m_soundId; }

private:
    void windowEnds();

    eng::Node* m_owner = nullptr;
    Numbers m_numbers;
    bool m_busy = false;
    unsigned int m_soundId = 0;
    eng::TimerHandle m_windowEnd;
};
