#pragma once
// Timed actions. Time is handed to an action in steps; an action reports the part of a step it
// did not use, so a sequence passes the rest of a step on to its next action and "0.5 s then
// 0.5 s" ends at exactly 1.0 s whatever the step. Every interval action ends exactly on its
// final value (update(1) is always the last call).
#include "eng/base/Ref.h"

namespace eng {

class Node;

/// Time comparisons allow this much slack, so 120 steps of 1/60 s reach 2 s.
inline constexpr double kTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target);
    /// Called once when the action finishes or is stopped.
    virtual void stop();
    /// Advances by dt seconds; returns the part of dt that was not needed.
    virtual double step(double dt) = 0;
    /// Sets the action's progress, 0 to 1.
    virtual void update(float /*t*/) {}
    [[nodiscard]] virtual bool isDone() const = 0;
    [[nodiscard]] virtual Ptr<Action> clone() const = 0;

    [[nodiscard]] Node* getTarget() const { return m_target; }
    [[nodiscard]] Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    /// Set when the action is taken off its node (stopped, node cleaned up or destroyed); a
    /// composite stops stepping its children at once, even in the middle of a step.
    void markCancelled() { m_cancelled = true; }
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }
    [[nodiscard]] int getTag() const { return m_tag; }

protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
    bool m_cancelled = false;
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

/// Base of actions that spread over time.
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
