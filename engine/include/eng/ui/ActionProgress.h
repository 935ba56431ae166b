#pragma once
// Actions that move a ProgressTimer's percentage; like every interval action they end exactly on
// their final value. On a node that is not a progress timer they do nothing.
#include "eng/actions/Action.h"

namespace eng {

/// From `from` to `to` percent; reversed, from `to` back to `from`.
class ProgressFromTo : public ActionInterval {
public:
    static Ptr<ProgressFromTo> create(float duration, float from, float to);
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

protected:
    ProgressFromTo() = default;
    float m_from = 0, m_to = 0;
};

/// From the timer's percentage at the start to `percentage`.
class ProgressTo : public ProgressFromTo {
public:
    static Ptr<ProgressTo> create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override { return nullptr; }

private:
    ProgressTo() = default;
};

}  // namespace eng
