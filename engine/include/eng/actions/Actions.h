#pragma once
// The interval and instant actions the game uses. Each has a static create() like every engine
// object; composites (Sequence, Spawn, Repeat) hold their children.
#include <functional>
#include <initializer_list>
#include <vector>

#include "eng/actions/Action.h"
#include "eng/base/Types.h"

namespace eng {

// ---- composites ---------------------------------------------------------------------------
// A composite starts a child when it reaches it and stops it exactly once: when the child ends
// or when the composite is stopped while the child runs. Stopped in the middle of a step (from a
// callback in a child), a composite steps nothing further. Driven by an ease, a composite is
// stepped forward to the eased point of its time; it cannot run backwards.

/// Runs its actions one after another; a step's unused time goes on to the next action.
class Sequence : public ActionInterval {
public:
    static Ptr<Sequence> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    static Ptr<Sequence> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    double step(double dt) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

private:
    std::vector<Ptr<FiniteTimeAction>> m_actions;
    size_t m_current = 0;
    bool m_currentRunning = false;
};

/// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Ptr<Spawn> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    static Ptr<Spawn> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    double step(double dt) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

private:
    struct Child {
        Ptr<FiniteTimeAction> action;
        bool running = false;
    };
    std::vector<Child> m_children;
};

/// Repeats an action `times` times. Completions are counted (4294967295 is "for ever in
/// practice"); a body that takes no time completes once per frame.
class Repeat : public ActionInterval {
public:
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, uint32_t times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    double step(double dt) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;
    [[nodiscard]] uint32_t getCompletions() const { return m_completed; }
    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    Ptr<FiniteTimeAction> m_inner;
    uint32_t m_times = 1;
    uint32_t m_completed = 0;
    bool m_innerRunning = false;
};

/// Repeats an action until stopped.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] uint64_t getCompletions() const { return m_completed; }

private:
    Ptr<FiniteTimeAction> m_inner;
    uint64_t m_completed = 0;
    bool m_innerRunning = false;
};

/// Runs an action faster or slower.
class Speed : public Action {
public:
    static Ptr<Speed> create(Ptr<Action> action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_inner->isDone(); }
    [[nodiscard]] Ptr<Action> clone() const override;
    void setSpeed(float s) { m_speed = s; }
    [[nodiscard]] float getSpeed() const { return m_speed; }

private:
    Ptr<Action> m_inner;
    float m_speed = 1;
    bool m_innerRunning = false;
};

class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float d);
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;
};

// ---- movement and shape -------------------------------------------------------------------
// Moves stack: whatever else moves the node while a move runs (a hand, another action) stays
// on top of it, and a To move lands on its point plus that displacement.

namespace detail {
/// Where a move started and how far other moves have carried the node since.
class MoveTrack {
public:
    void begin(const Node& target);
    /// The start carried along by whatever else moved the node since the last place().
    Vec2 carriedStart(const Node& target);
    /// `end` plus the displacement other moves made: where a To move lands.
    Vec2 carriedEnd(const Node& target, Vec2 end);
    void place(Node& target, Vec2 p);

private:
    Vec2 m_origin, m_start, m_previous;
};
}  // namespace detail

/// Moves by a delta. Moves running together on one node add up.
class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

protected:
    Vec2 m_delta;
    detail::MoveTrack m_track;
};

/// Moves to a point and ends exactly on it.
class MoveTo : public MoveBy {
public:
    static Ptr<MoveTo> create(float d, const Vec2& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override { return nullptr; }

private:
    Vec2 m_end;
};

class JumpBy : public ActionInterval {
public:
    static Ptr<JumpBy> create(float d, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

protected:
    Vec2 m_delta;
    detail::MoveTrack m_track;
    float m_height = 0;
    int m_jumps = 1;
};

class JumpTo : public JumpBy {
public:
    static Ptr<JumpTo> create(float d, const Vec2& to, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override { return nullptr; }

private:
    Vec2 m_end;
};

struct BezierConfig {
    Vec2 controlPoint_1, controlPoint_2, endPosition;
};

class BezierBy : public ActionInterval {
public:
    static Ptr<BezierBy> create(float d, const BezierConfig& c);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

protected:
    BezierConfig m_config;
    detail::MoveTrack m_track;
};

class BezierTo : public BezierBy {
public:
    static Ptr<BezierTo> create(float d, const BezierConfig& c);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override { return nullptr; }

private:
    BezierConfig m_toConfig;
};

class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float d, float s);
    static Ptr<ScaleTo> create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;

protected:
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1, m_deltaX = 0, m_deltaY = 0;
};

class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float d, float s);
    static Ptr<ScaleBy> create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

private:
    float m_factorX = 1, m_factorY = 1;
};

/// Turns to an angle the short way round (never more than half a turn, whatever whole turns
/// either angle holds) and ends exactly on the angle asked for. The two-angle form turns the x and
/// the y rotation (skew) each to its own angle, the same way.
class RotateTo : public ActionInterval {
public:
    static Ptr<RotateTo> create(float d, float degrees);
    static Ptr<RotateTo> create(float d, float degreesX, float degreesY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] Ptr<Action> clone() const override;

private:
    bool m_twoAxes = false;
    float m_to = 0, m_start = 0, m_delta = 0;
    float m_toY = 0, m_startY = 0, m_deltaY = 0;
};

class RotateBy : public ActionInterval {
public:
    static Ptr<RotateBy> create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

private:
    float m_delta = 0, m_start = 0;
};

// ---- look ---------------------------------------------------------------------------------

/// Fades to an opacity; an eased overshoot is held within 0..255.
class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;

protected:
    uint8_t m_to = 255, m_from = 255;
};

class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float d);
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float d);
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static Ptr<TintTo> create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;

private:
    Color3B m_to, m_from;
};

class TintBy : public ActionInterval {
public:
    static Ptr<TintBy> create(float d, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

private:
    int16_t m_dr = 0, m_dg = 0, m_db = 0;
    int16_t m_fromR = 0, m_fromG = 0, m_fromB = 0;
};

/// Blinks `times` times; leaves the node's visibility as it found it.
class Blink : public ActionInterval {
public:
    static Ptr<Blink> create(float d, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;

private:
    int m_times = 1;
    bool m_originalVisible = true;
};

// ---- instants -----------------------------------------------------------------------------

class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;

private:
    std::function<void()> m_fn;
};

/// Like CallFunc, with the target node passed to the function.
class CallFuncN : public ActionInstant {
public:
    static Ptr<CallFuncN> create(std::function<void(Node*)> fn);
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;

private:
    std::function<void(Node*)> m_fn;
};

class Place : public ActionInstant {
public:
    static Ptr<Place> create(const Vec2& p);
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;

private:
    Vec2 m_position;
};

class Show : public ActionInstant {
public:
    static Ptr<Show> create();
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create();
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static Ptr<ToggleVisibility> create();
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;
};

/// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;
    [[nodiscard]] Ptr<Action> clone() const override;

private:
    bool m_cleanup = true;
};

}  // namespace eng
