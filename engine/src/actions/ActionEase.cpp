/*
 * Bends the progress of an inner interval action along a curve. The curve functions map progress
 * t, from 0 to 1, to eased progress, which the back and elastic ones let run outside that range.
 * An ActionEase takes the inner action's duration, starts and stops it along with itself, and
 * hands it the curve's value on each update, so the inner action follows the ease's clock and not
 * its own. Two macros generate create, clone and ease for the concrete classes.
 */
#include "eng/actions/ActionEase.h"

#include <cmath>
#include <numbers>

#include "eng/base/Log.h"

namespace eng {
namespace ease {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float sineIn(float t) {
    return -std::cos(t * kPi / 2) + 1;
}
float sineOut(float t) {
    return std::sin(t * kPi / 2);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

// Backs off below 0 before moving ahead: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float backIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}
// Two half-size back curves that meet at t = 0.5, where both give 0.5.
float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

// Four parabolas with the same steepness. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1
// / 2.75; the others dip to 0.75, 0.9375 and 0.984375 and meet their neighbours at 1.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// Bounce out played backwards and upside down, so the two stay in step if the constants change.
float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}
float bounceInOut(float t) {
    if (t < 0.5f) return bounceIn(t * 2) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

// A sine wave that swells as 2^(10(t - 1)). The quarter-period shift s puts a peak of the wave at
// t = 1, so the curve arrives at 1 there.
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    t *= 2;
    float s = period / 4;
    t -= 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) * 0.5f + 1;
}

// The 0.001 brings the start close to 0, as 2^-10 is about 0.00098. It also makes t = 1 give
// 0.999, which ActionEase::update avoids by passing 1 itself.
float exponentialIn(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
}
float exponentialOut(float t) {
    return t >= 1 ? 1 : -std::pow(2.0f, -10 * t) + 1;
}
float exponentialInOut(float t) {
    if (t <= 0 || t >= 1) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (-std::pow(2.0f, -10 * (t - 1)) + 2);
}

// With rate 2, t = 0.5 gives 0.25 here and about 0.71 in rateOut; rate 1 leaves t unchanged in
// both.
float rateIn(float t, float rate) {
    return std::pow(t, rate);
}
float rateOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}
float rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

}  // namespace ease

// The duration is read once, so a later change to the inner action's duration is not followed. On
// null, m_inner stays empty, and the methods below test for that.
bool ActionEase::initWithAction(Ptr<ActionInterval> inner) {
    if (!inner) {
        log("ActionEase: null action; an empty delay is used");
        return false;
    }
    m_inner = inner;
    m_duration = inner->getDuration();
    return true;
}

// The base call comes first because startChild hands on m_target. Its result can be ignored, since
// nothing here runs after it.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_innerRunning = false;
    if (m_inner) startChild(*m_inner, m_innerRunning);
}

void ActionEase::stop() {
    if (m_inner) stopChild(*m_inner, m_innerRunning);
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (!m_inner || !m_innerRunning) return;
    // The ends stay exact so eased moves still land on their targets; in between the curve's
    // value goes through unclipped, so back and elastic curves carry the inner action past it.
    float e = t <= 0 ? 0 : (t >= 1 ? 1 : ease(t));
    // This calls update and not step, so the inner action never marks itself done through its own
    // clock unless its update steps it, as a sequence's does.
    m_inner->update(e);
}

// The cast relies on an interval action cloning to an interval action. The temporary from clone()
// lives until the new Ptr holds its own reference.
Ptr<ActionInterval> ActionEase::cloneInner() const {
    if (!m_inner) return nullptr;
    return Ptr<ActionInterval>(static_cast<ActionInterval*>(m_inner->clone().get()));
}

// The expression is pasted into ease(), so it must name the progress t. The result of
// initWithAction is ignored: a null inner action still yields an ease, one that moves nothing.
#define ENG_DEFINE_EASE(Name, expr)                     \
    Ptr<Name> Name::create(Ptr<ActionInterval> inner) { \
        Ptr<Name> a(new Name());                        \
        a->initWithAction(inner);                       \
        return a;                                       \
    }                                                   \
    Ptr<Action> Name::clone() const {                   \
        return create(cloneInner());                    \
    }                                                   \
    float Name::ease(float t) const {                   \
        return expr;                                    \
    }

// As above, with one number kept in m_param so that clones get it too. It is the rate for EaseIn,
// EaseOut and EaseInOut, and the period for the elastic eases.
#define ENG_DEFINE_EASE_PARAM(Name, expr)                            \
    Ptr<Name> Name::create(Ptr<ActionInterval> inner, float param) { \
        Ptr<Name> a(new Name());                                     \
        a->initWithAction(inner);                                    \
        a->m_param = param;                                          \
        return a;                                                    \
    }                                                                \
    Ptr<Action> Name::clone() const {                                \
        return create(cloneInner(), m_param);                        \
    }                                                                \
    float Name::ease(float t) const {                                \
        return expr;                                                 \
    }

ENG_DEFINE_EASE(EaseSineIn, ease::sineIn(t))
ENG_DEFINE_EASE(EaseSineOut, ease::sineOut(t))
ENG_DEFINE_EASE(EaseSineInOut, ease::sineInOut(t))
ENG_DEFINE_EASE(EaseBackIn, ease::backIn(t))
ENG_DEFINE_EASE(EaseBackOut, ease::backOut(t))
ENG_DEFINE_EASE(EaseBackInOut, ease::backInOut(t))
ENG_DEFINE_EASE(EaseBounceIn, ease::bounceIn(t))
ENG_DEFINE_EASE(EaseBounceOut, ease::bounceOut(t))
ENG_DEFINE_EASE(EaseBounceInOut, ease::bounceInOut(t))
ENG_DEFINE_EASE(EaseExponentialIn, ease::exponentialIn(t))
ENG_DEFINE_EASE(EaseExponentialOut, ease::exponentialOut(t))
ENG_DEFINE_EASE(EaseExponentialInOut, ease::exponentialInOut(t))
ENG_DEFINE_EASE_PARAM(EaseIn, ease::rateIn(t, m_param))
ENG_DEFINE_EASE_PARAM(EaseOut, ease::rateOut(t, m_param))
ENG_DEFINE_EASE_PARAM(EaseInOut, ease::rateInOut(t, m_param))
ENG_DEFINE_EASE_PARAM(EaseElasticIn, ease::elasticIn(t, m_param))
ENG_DEFINE_EASE_PARAM(EaseElasticOut, ease::elasticOut(t, m_param))
ENG_DEFINE_EASE_PARAM(EaseElasticInOut, ease::elasticInOut(t, m_param))

}  // namespace eng
