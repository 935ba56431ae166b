#pragma once
// The ordered switch sequence of a repair: things the child taps strictly one after another (close
// the door, plug the cable in, turn the wall switch, switch the machine on and off). Only the step
// whose turn it is answers a tap, on its node's box; a tap on any other step's node does nothing.
// Nothing answers before start(): a scene starts the sequence once the repair before it is done,
// and may hold it between two steps until their work in between is done.
// What each step does (pictures, coins, the next hint) is the scene's. Engine thread only.
#include <functional>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
}

class TapSequence {
public:
    /// Adds the next step: a tap in node's box while it is the step's turn runs `step`.
    void add(eng::Node* node, std::function<void()> step);
    /// The first step's turn; after a hold, the turn that was waiting.
    void start();
    /// No step answers, the one whose turn it is included, until start() comes again: the scene
    /// waits for something between two steps (a tool's work) before the next tap counts.
    void hold();
    /// A tap at p (in the nodes' parent's space): runs the step whose turn it is when its node's box
    /// holds p, and gives the turn to the next. True when a step ran.
    bool tap(eng::Vec2 p);

    [[nodiscard]] bool isStarted() const { return m_started; }
    /// The step whose turn it is (the number of steps when all are done).
    [[nodiscard]] int next() const { return m_next; }
    [[nodiscard]] bool isDone() const { return m_next == static_cast<int>(m_steps.size()); }

private:
    struct Step {
        eng::Node* node = nullptr;
        std::function<void()> run;
    };
    std::vector<Step> m_steps;
    bool m_started = false;
    int m_next = 0;
};
