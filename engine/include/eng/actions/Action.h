#pragma once
// Timed actions. Time is handed to an action in steps; an action reports the part of a step it
// did not use, so a sequence passes the rest of a step on to its next action and "0.5 s then
// 0.5 s" ends at exactly 1.0 s whatever the step. Every interval action ends exactly on its
// final value: the final step calls update(1), and only it lands on the target; eased values in
// between may lie outside 0..1 and are applied as they are (a back-out move overshoots).
#include <cstdint>

#include "eng/base/Ref.h"

namespace eng {

class Node;

/// Time comparisons allow this much slack, so 120 steps of 1/60 s reach 2 s.
inline constexpr double kTimeEpsilon = 1e-6;

/// Base of every action.
///
/// One run of an action, as the engine keeps it on every path:
///  - startWithTarget(node) begins the run (runAction, or a composite reaching the action);
///  - step(dt) advances it until isDone();
///  - stop() is called exactly once per run: when the action ends, when the composite holding it
///    moves on or is stopped itself, and when it is taken off its node (stopAction, by tag,
///    stopAllActions, removal with cleanup, its scene replaced, the node destroyed). A stop can
///    arrive in the middle of a step, from a callback the action runs; a composite then steps
///    none of its children any further.
/// Custom timed actions derive from ActionInterval.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target);
    /// Ends the run: once per start. Overrides end their own effect, then call the base.
    virtual void stop();
    /// Advances by dt seconds; returns the part of dt that was not needed.
    virtual double step(double dt) = 0;
    /// Sets the action's progress, 0 to 1 (eased wrappers may pass values beyond either end).
    virtual void update(float /*t*/) {}
    [[nodiscard]] virtual bool isDone() const = 0;
    [[nodiscard]] virtual Ptr<Action> clone() const = 0;

    /// The node of the current run; null before the first start and after stop().
    [[nodiscard]] Node* getTarget() const { return m_target; }
    /// The node of the last run, kept after stop().
    [[nodiscard]] Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }

protected:
    /// Changes on every start and every stop: a composite that sees it change while one of its
    /// children steps knows it was stopped (or restarted) from inside that step.
    [[nodiscard]] uint32_t runStamp() const { return m_runStamp; }

    // For composites: each start of a child is paired with exactly one stop, and nothing more is
    // done once this action is stopped (or restarted) from inside a child. `running` is the
    // composite's record of whether the child is between its start and its stop.
    /// Starts the child; false when that stopped this action.
    bool startChild(Action& child, bool& running);
    /// Steps the child by dt (dt becomes its unused part) and stops it when it is done; false
    /// when this action was stopped meanwhile.
    bool stepChild(Action& child, bool& running, double& dt);
    /// Stops the child if it is running.
    static void stopChild(Action& child, bool& running);

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;

private:
    uint32_t m_runStamp = 0;
};

/// An action with a known duration (possibly 0).
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] double getDuration() const { return m_duration; }
    void setDuration(double d) { m_duration = d; }
    /// The action that undoes this one; null where there is none.
    [[nodiscard]] virtual Ptr<FiniteTimeAction> reverse() const { return nullptr; }
    [[nodiscard]] Ptr<FiniteTimeAction> cloneFinite() const;

protected:
    double m_duration = 0;
};

/// Base of actions that spread over time, and of the game's own timed actions (a sound that
/// lasts as long as a move beside it, say). A custom one:
///  - sets its duration with setDuration() in its factory;
///  - overrides startWithTarget(): calls ActionInterval::startWithTarget() first, then begins
///    its effect (plays the sound);
///  - may override update(t) for what it shows at progress t;
///  - overrides stop(): ends its effect (stops the sound), then calls ActionInterval::stop().
///    The engine calls it exactly once per start, on every path listed at Action, so the
///    effect never outlasts the action;
///  - overrides clone() (and reverse() where it has one).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_done; }
    [[nodiscard]] double getElapsed() const { return m_elapsed; }

protected:
    double m_elapsed = 0;
    bool m_done = false;
};

/// Base of actions that happen at once.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_done; }

protected:
    bool m_done = false;
};

}  // namespace eng
