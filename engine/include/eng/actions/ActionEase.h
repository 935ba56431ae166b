#pragma once
// Easing wrappers: each runs an interval action with its progress reshaped by a curve.
#include "eng/actions/Action.h"

namespace eng {

/// The easing curves, as plain functions of progress (0..1).
namespace ease {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
}  // namespace ease

/// Runs an inner interval action through a curve. The ends are kept exact: 0 maps to 0, 1 to 1.
/// In between the curve's value reaches the inner action as it is: back and elastic curves
/// carry a move, scale or turn past its target (an opacity stays within 0..255), and only the
/// final step lands on it. The inner action is started and stopped with the ease.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    bool initWithAction(Ptr<ActionInterval> inner);
    [[nodiscard]] Ptr<ActionInterval> cloneInner() const;
    virtual float ease(float t) const = 0;
    Ptr<ActionInterval> m_inner;
    bool m_innerRunning = false;
};

#define ENG_DECLARE_EASE(Name)                              \
    class Name : public ActionEase {                        \
    public:                                                 \
        static Ptr<Name> create(Ptr<ActionInterval> inner); \
        [[nodiscard]] Ptr<Action> clone() const override;   \
                                                            \
    protected:                                              \
        float ease(float t) const override;                 \
    };

#define ENG_DECLARE_EASE_PARAM(Name, Param)                              \
    class Name : public ActionEase {                                     \
    public:                                                              \
        static Ptr<Name> create(Ptr<ActionInterval> inner, float Param); \
        [[nodiscard]] Ptr<Action> clone() const override;                \
                                                                         \
    protected:                                                           \
        float ease(float t) const override;                              \
        float m_param = 0;                                               \
    };

ENG_DECLARE_EASE(EaseSineIn)
ENG_DECLARE_EASE(EaseSineOut)
ENG_DECLARE_EASE(EaseSineInOut)
ENG_DECLARE_EASE(EaseBackIn)
ENG_DECLARE_EASE(EaseBackOut)
ENG_DECLARE_EASE(EaseBackInOut)
ENG_DECLARE_EASE(EaseBounceIn)
ENG_DECLARE_EASE(EaseBounceOut)
ENG_DECLARE_EASE(EaseBounceInOut)
ENG_DECLARE_EASE(EaseExponentialIn)
ENG_DECLARE_EASE(EaseExponentialOut)
ENG_DECLARE_EASE(EaseExponentialInOut)
ENG_DECLARE_EASE_PARAM(EaseIn, rate)
ENG_DECLARE_EASE_PARAM(EaseOut, rate)
ENG_DECLARE_EASE_PARAM(EaseInOut, rate)
ENG_DECLARE_EASE_PARAM(EaseElasticIn, period)
ENG_DECLARE_EASE_PARAM(EaseElasticOut, period)
ENG_DECLARE_EASE_PARAM(EaseElasticInOut, period)

#undef ENG_DECLARE_EASE
#undef ENG_DECLARE_EASE_PARAM

}  // namespace eng
