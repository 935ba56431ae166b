#pragma once
// Random play for --random-input: a soak of whatever runs. About half of the events aim at a node a
// child could touch in the shown scene (a tap on it, or a drag from it to another such node or to
// a random point), and a quarter of those follow what a hint layer shows: a tap where it points,
// or a drag from where its hand starts (else from the tool last seen with that hint, or the thing
// last taken) to there, scrubbing what the finger carries across it until play has seen where the
// thing works. The rest are blind taps, drags, several-finger gestures, pauses and back keys.
// With a scene to stay in, the scene is opened afresh (on the same store) whenever play leaves
// it, so the run stays deep in that scene instead of wandering off into the menus.
//
// The invariants a child's play must never break are checked as the run goes: the coin balance
// never drops below zero, and never goes down except by a purchase ("buy KEY for N" on the trace)
// of exactly its price; the engine never warns that a node was used after its removal; and the
// game never freezes: the director is not paused when a scene starts, nor for more than 30 s of
// game time while no pause screen of the scene's own is shown. Each broken one is a line on the
// error stream. Engine thread only, except where said.
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/SceneEntry.h"

namespace eng::testing {
class Harness;
}

class InvariantWatch {
public:
    /// Starts from the balance the store holds now.
    InvariantWatch(eng::testing::Harness& harness, std::ostream& err);

    /// Every log line of the run (any thread).
    void logLine(const std::string& line);
    /// Every trace line of the run (any thread).
    void traceLine(const std::string& line);
    /// Every write to the settings store.
    void stored(const std::string& key, const std::string& value);
    /// Every change of the scene shown.
    void sceneChanged();
    /// Reports what was heard since the last check; call after each event and at the end.
    void check();
    [[nodiscard]] int failures() const { return m_failures; }
    /// The coins the balance gained, purchases not taken off.
    [[nodiscard]] long long earned() const { return m_earned; }

private:
    void fail(const std::string& what);
    void checkPause();

    eng::testing::Harness& m_harness;
    std::ostream& m_err;
    int m_failures = 0;
    long long m_balance = 0;
    long long m_earned = 0;
    bool m_negative = false;
    std::optional<double> m_pausedSince;  // the director paused with no pause screen shown, since then
    bool m_frozen = false;                // said once a freeze
    struct Purchase {
        std::string key;
        long long price;
    };
    std::vector<Purchase> m_purchases;  // traced, not yet seen in the balance
    std::mutex m_heardMutex;
    std::vector<std::string> m_heard;  // problems heard on other threads, reported at check()
};

namespace eng {
class Scene;
}

/// The scene random play stays in: pushed over an empty scene, so that a scene that pops itself
/// leaves to somewhere instead of ending the game, and opened afresh once it is no longer on the
/// scene stack (a route, a pop, a level's end). A scene whose openers set a global before making
/// it is opened with each value they give, in turn.
class SceneStay {
public:
    SceneStay(eng::testing::Harness& harness, const SceneEntry& entry) : m_harness(harness), m_entry(entry) {}
    /// Clears the stack and opens the scene anew (its changes applied in one frame).
    void open();
    /// Opens it again if it has been left.
    void keepOpen();
    [[nodiscard]] int openings() const { return m_openings; }
    [[nodiscard]] const char* name() const { return m_entry.name; }

private:
    eng::testing::Harness& m_harness;
    const SceneEntry& m_entry;
    const eng::Scene* m_opened = nullptr;  // compared only, never used: it may be gone
    int m_openings = 0;
};

/// Plays `events` random events (seeded), checking the invariants after each and keeping the
/// scene open when there is one to stay in. Stops early when the game ends.
void playRandomly(eng::testing::Harness& harness, int events, uint32_t seed, InvariantWatch& watch,
                  SceneStay* stay);
