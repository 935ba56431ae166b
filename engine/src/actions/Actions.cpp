/*
 * Changes a node's position, scale, rotation, opacity, colour or visibility over time, and
 * combines such actions in order, side by side or repeated. Starting an action records the node's
 * current values where it needs them, and update(t) then works out the state for progress t from
 * those records. Sequence, Spawn and Repeat instead pass time to their children through step and
 * return what is left over; their update turns progress back into time and calls step. Cloning
 * rebuilds an action from its settings, without the state of a run.
 */
#include "eng/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "eng/base/Log.h"
#include "eng/scene/Node.h"

namespace eng {
namespace {

// Takes ownership of a new action and turns a negative duration into 0, which ActionInterval::step
// finishes on its first call.
template <class T>
Ptr<T> adopt(T* p, double duration) {
    Ptr<T> a(p);
    a->setDuration(std::max(0.0, duration));
    return a;
}

double sumDurations(const std::vector<Ptr<FiniteTimeAction>>& v) {
    double d = 0;
    for (auto& a : v) d += a->getDuration();
    return d;
}

// Children are copied deeply because each action holds the state of its own run, so two composites
// cannot share one.
std::vector<Ptr<FiniteTimeAction>> cloneAll(const std::vector<Ptr<FiniteTimeAction>>& v) {
    std::vector<Ptr<FiniteTimeAction>> out;
    out.reserve(v.size());
    for (auto& a : v) out.push_back(a->cloneFinite());
    return out;
}

// Keeps the order of the rest. The composites dereference their children unchecked, so lists must
// pass through here first.
std::vector<Ptr<FiniteTimeAction>> withoutNulls(const std::vector<Ptr<FiniteTimeAction>>& v,
                                                const char* who) {
    std::vector<Ptr<FiniteTimeAction>> out;
    for (auto& a : v) {
        if (a) {
            out.push_back(a);
        } else {
            logf("%s: null action left out", who);
        }
    }
    return out;
}

/// The final update: progress exactly 1. Eased values on the way may overshoot past 1 (or
/// undershoot below 0) and are applied as they are.
constexpr bool isEnd(float t) {
    return t == 1.0f;
}

/// Steps a composite forward to progress t of its own time; the final update completes it.
void driveTo(ActionInterval& self, float t) {
    // The extra 1.0 puts the target clearly past the end, so rounding cannot leave it just short.
    // An eased t that overshoots 1 therefore ends the composite early.
    double target = t >= 1.0f ? self.getDuration() + 1.0 : static_cast<double>(t) * self.getDuration();
    // Time only goes forward: with duration 2 and 0.4 elapsed, t = 0.5 steps by 0.6, while t = 0.1
    // does nothing. An eased value that falls back never rewinds the children.
    if (target > self.getElapsed()) self.step(target - self.getElapsed());
}

}  // namespace

// ---- Sequence -------------------------------------------------------------------------------

Ptr<Sequence> Sequence::create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
    return create(std::vector<Ptr<FiniteTimeAction>>(actions));
}

Ptr<Sequence> Sequence::create(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    // The duration is 0 only until the null actions are gone and the remaining ones can be added
    // up.
    auto s = adopt(new Sequence(), 0);
    s->m_actions = withoutNulls(actions, "Sequence");
    s->setDuration(sumDurations(s->m_actions));
    return s;
}

// No child is started here. Each is started by step when its turn comes, so it reads the node as
// the child before it left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentRunning = false;
}

void Sequence::stop() {
    // After the last child m_current equals the size, hence the bounds test. Only the current
    // child can be running.
    if (m_current < m_actions.size()) stopChild(*m_actions[m_current], m_currentRunning);
    ActionInterval::stop();
}

// Time a child leaves over goes to the next one in the same call. With children of 1 and 2 and dt
// = 1.5, the first finishes and leaves 0.5, and the second starts and plays that 0.5 at once.
double Sequence::step(double dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    while (m_current < m_actions.size()) {
        FiniteTimeAction& a = *m_actions[m_current];
        // False means that the child's start stopped or restarted this sequence. The members then
        // belong to another run, so leave without touching them.
        if (!m_currentRunning && !startChild(a, m_currentRunning)) return 0;
        if (!stepChild(a, m_currentRunning, dt)) return 0;
        if (m_currentRunning) return 0;  // the child needs more time
        ++m_current;
    }
    // An empty sequence gets here on its first step and hands back all of dt.
    m_done = true;
    return dt;
}

void Sequence::update(float t) {
    driveTo(*this, t);
}

Ptr<Action> Sequence::clone() const {
    return create(cloneAll(m_actions));
}

// A then B becomes reversed B then reversed A. One child that cannot be reversed makes the whole
// result null.
Ptr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<Ptr<FiniteTimeAction>> rev;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        Ptr<FiniteTimeAction> r = (*it)->reverse();
        if (!r) return nullptr;
        rev.push_back(r);
    }
    return create(rev);
}

// ---- Spawn ----------------------------------------------------------------------------------

Ptr<Spawn> Spawn::create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
    return create(std::vector<Ptr<FiniteTimeAction>>(actions));
}

// Lasts as long as its longest child; with no children the duration is 0.
Ptr<Spawn> Spawn::create(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    auto s = adopt(new Spawn(), 0);
    double d = 0;
    for (auto& a : withoutNulls(actions, "Spawn")) {
        d = std::max(d, a->getDuration());
        s->m_children.push_back({a, false});
    }
    s->setDuration(d);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // All flags are cleared before any child starts, because the loop below may leave early and
    // must not leave flags from an earlier run behind.
    for (Child& c : m_children) c.running = false;
    for (Child& c : m_children)
        if (!startChild(*c.action, c.running)) return;
}

void Spawn::stop() {
    for (Child& c : m_children) stopChild(*c.action, c.running);
    ActionInterval::stop();
}

// Gives every running child the same dt. Children of 1 and 2 stepped by 2.5 leave 1.5 and 0.5, and
// the spawn returns the smaller, 0.5.
double Spawn::step(double dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    double leftover = dt;
    bool all = true;
    for (Child& c : m_children) {
        // A child that finished in an earlier step must not be stepped again, nor count towards
        // the leftover.
        if (!c.running) continue;
        // A copy for each child, since stepChild overwrites its argument with the time left.
        double left = dt;
        if (!stepChild(*c.action, c.running, left)) return 0;
        if (c.running) {
            all = false;
            leftover = 0;
        } else {
            // The longest child finishes last; what it leaves is what the spawn leaves.
            leftover = std::min(leftover, left);
        }
    }
    if (!all) return 0;
    m_done = true;
    return leftover;
}

void Spawn::update(float t) {
    driveTo(*this, t);
}

Ptr<Action> Spawn::clone() const {
    std::vector<Ptr<FiniteTimeAction>> copies;
    for (const Child& c : m_children) copies.push_back(c.action->cloneFinite());
    return create(copies);
}

// Reversed children all start together again, so a shorter one plays at the beginning, not at the
// end.
Ptr<FiniteTimeAction> Spawn::reverse() const {
    std::vector<Ptr<FiniteTimeAction>> rev;
    for (const Child& c : m_children) {
        Ptr<FiniteTimeAction> r = c.action->reverse();
        if (!r) return nullptr;
        rev.push_back(r);
    }
    return create(rev);
}

// ---- Repeat ---------------------------------------------------------------------------------

Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, uint32_t times) {
    if (!action) {
        log("Repeat: null action; an empty delay is used");
        action = DelayTime::create(0);
    }
    auto r = adopt(new Repeat(), 0);
    r->m_inner = action;
    r->m_times = times;
    r->setDuration(action->getDuration() * static_cast<double>(times));
    return r;
}

// The first run of the body begins in step, not here, as with Sequence.
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
}

void Repeat::stop() {
    stopChild(*m_inner, m_innerRunning);
    ActionInterval::stop();
}

double Repeat::step(double dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    // The count is tested only after a run has finished, so without this case zero times would
    // still play the body once.
    if (m_times == 0) {
        m_done = true;
        return dt;
    }
    // One call may finish several runs. With a body of 1, three times, dt = 2.5 completes two runs
    // and plays 0.5 of the third.
    for (;;) {
        if (!m_innerRunning && !startChild(*m_inner, m_innerRunning)) return 0;
        if (!stepChild(*m_inner, m_innerRunning, dt)) return 0;
        if (m_innerRunning) return 0;
        ++m_completed;
        if (m_completed >= m_times) {
            m_done = true;
            return dt;
        }
        // A body that takes no time would otherwise spin; it completes once per frame.
        if (m_inner->getDuration() <= 0 || dt <= 0) return 0;
    }
}

void Repeat::update(float t) {
    driveTo(*this, t);
}

Ptr<Action> Repeat::clone() const {
    return create(m_inner->cloneFinite(), m_times);
}

// Runs of the same body are alike, so reversing the body is enough and the count stays.
Ptr<FiniteTimeAction> Repeat::reverse() const {
    Ptr<FiniteTimeAction> r = m_inner->reverse();
    return r ? Ptr<FiniteTimeAction>(create(r, m_times)) : nullptr;
}

// ---- RepeatForever --------------------------------------------------------------------------

Ptr<RepeatForever> RepeatForever::create(Ptr<FiniteTimeAction> action) {
    if (!action) {
        log("RepeatForever: null action; an empty delay is used");
        action = DelayTime::create(0);
    }
    Ptr<RepeatForever> r(new RepeatForever());
    r->m_inner = action;
    return r;
}

// Unlike Repeat, this starts the body at once, so its starting values are read here and not on the
// first step.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
    startChild(*m_inner, m_innerRunning);
}

void RepeatForever::stop() {
    stopChild(*m_inner, m_innerRunning);
    Action::stop();
}

double RepeatForever::step(double dt) {
    for (;;) {
        if (!m_innerRunning && !startChild(*m_inner, m_innerRunning)) return 0;
        if (!stepChild(*m_inner, m_innerRunning, dt)) return 0;
        if (m_innerRunning) return 0;
        ++m_completed;
        // The next run starts straight away, even when no time is left for it, so the body is
        // running again before the next frame.
        if (!startChild(*m_inner, m_innerRunning)) return 0;
        // Without this exit a body that takes no time would loop here forever.
        if (m_inner->getDuration() <= 0 || dt <= 0) return 0;
    }
}

Ptr<Action> RepeatForever::clone() const {
    return create(m_inner->cloneFinite());
}

// ---- Speed ----------------------------------------------------------------------------------

Ptr<Speed> Speed::create(Ptr<Action> action, float speed) {
    if (!action) {
        log("Speed: null action; an empty delay is used");
        action = DelayTime::create(0);
    }
    Ptr<Speed> s(new Speed());
    s->m_inner = action;
    s->m_speed = speed;
    return s;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_innerRunning = false;
    startChild(*m_inner, m_innerRunning);
}

void Speed::stop() {
    stopChild(*m_inner, m_innerRunning);
    Action::stop();
}

// Scales time on the way in and back on the way out. At speed 2, dt = 1 steps the inner action by
// 2; if 0.5 of that is left, 0.25 is returned. A speed of 0 or less pauses it and keeps the
// division valid.
double Speed::step(double dt) {
    if (m_speed <= 0 || !m_innerRunning) return 0;
    return m_inner->step(dt * m_speed) / m_speed;
}

Ptr<Action> Speed::clone() const {
    return create(m_inner->clone(), m_speed);
}

// ---- DelayTime ------------------------------------------------------------------------------

Ptr<DelayTime> DelayTime::create(float d) {
    return adopt(new DelayTime(), d);
}
Ptr<Action> DelayTime::clone() const {
    return create(static_cast<float>(m_duration));
}
// Waiting is the same in both directions, so the reverse is just a copy.
Ptr<FiniteTimeAction> DelayTime::reverse() const {
    return create(static_cast<float>(m_duration));
}

// ---- MoveBy / MoveTo ------------------------------------------------------------------------

namespace detail {
// m_origin stays fixed for the run, m_start shifts with moves made by others, and m_previous is
// the last position this track knows of.
void MoveTrack::begin(const Node& target) {
    m_origin = m_start = m_previous = target.getPosition();
}

// Adds whatever moved the node since the last place(). If the track left it at (13, 0) and it is
// now at (13, 5), the start shifts by (0, 5), so moves running together add up. Call it once
// before each place(); a second call would add the same shift twice.
Vec2 MoveTrack::carriedStart(const Node& target) {
    m_start += target.getPosition() - m_previous;
    return m_start;
}

// Shifts the end by the sum of outside moves: an end of (100, 0) with a shift of (0, 5) becomes
// (100, 5). It calls carriedStart itself, so don't call both.
Vec2 MoveTrack::carriedEnd(const Node& target, Vec2 end) {
    // Exact when nothing else moved the node: the carried start is then the origin itself.
    return end + (carriedStart(target) - m_origin);
}

// The position is remembered so that the next carriedStart does not take the track's own move for
// an outside one.
void MoveTrack::place(Node& target, Vec2 p) {
    target.setPosition(p);
    m_previous = p;
}
}  // namespace detail

Ptr<MoveBy> MoveBy::create(float d, const Vec2& delta) {
    auto a = adopt(new MoveBy(), d);
    a->m_delta = delta;
    return a;
}

// The target must not be null, as it is dereferenced here. The same holds for the other actions
// that read the node on start.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_track.begin(*target);
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // Worked out from the start each time, not from the last frame, so rounding errors in the
    // progress don't pile up.
    m_track.place(*m_target, m_track.carriedStart(*m_target) + m_delta * t);
}

Ptr<Action> MoveBy::clone() const {
    return create(static_cast<float>(m_duration), m_delta);
}
Ptr<FiniteTimeAction> MoveBy::reverse() const {
    return create(static_cast<float>(m_duration), -m_delta);
}

Ptr<MoveTo> MoveTo::create(float d, const Vec2& to) {
    auto a = adopt(new MoveTo(), d);
    a->m_end = to;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out on each start, so a repeated run measures from where the node is then. Only m_end
    // is a setting, and clone copies that.
    m_delta = m_end - target->getPosition();
}

void MoveTo::update(float t) {
    if (!m_target) return;
    // start + (end - start) can miss the end by a rounding error, so the last update places the
    // end itself.
    if (isEnd(t)) {
        m_track.place(*m_target, m_track.carriedEnd(*m_target, m_end));
        return;
    }
    MoveBy::update(t);
}

Ptr<Action> MoveTo::clone() const {
    return create(static_cast<float>(m_duration), m_end);
}

// ---- JumpBy / JumpTo ------------------------------------------------------------------------

Ptr<JumpBy> JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    auto a = adopt(new JumpBy(), d);
    a->m_delta = delta;
    a->m_height = height;
    // At least one jump, so the path has an arc.
    a->m_jumps = std::max(1, jumps);
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_track.begin(*target);
}

void JumpBy::update(float t) {
    if (!m_target) return;
    float frac = isEnd(t) ? 0.0f : std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // 4 * frac * (1 - frac) is 0 at both ends of a jump and 1 in the middle. With two jumps, t =
    // 0.25 gives frac = 0.5, the top of the first one. The steady rise or fall of m_delta.y is
    // added to it.
    float y = m_height * 4 * frac * (1 - frac) + m_delta.y * t;
    float x = m_delta.x * t;
    m_track.place(*m_target, m_track.carriedStart(*m_target) + Vec2(x, y));
}

Ptr<Action> JumpBy::clone() const {
    return create(static_cast<float>(m_duration), m_delta, m_height, m_jumps);
}
// The height keeps its sign, so the way back still arcs to the same side.
Ptr<FiniteTimeAction> JumpBy::reverse() const {
    return create(static_cast<float>(m_duration), -m_delta, m_height, m_jumps);
}

Ptr<JumpTo> JumpTo::create(float d, const Vec2& to, float height, int jumps) {
    auto a = adopt(new JumpTo(), d);
    a->m_end = to;
    a->m_height = height;
    a->m_jumps = std::max(1, jumps);
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_end - target->getPosition();
}

void JumpTo::update(float t) {
    // With no target this falls through to JumpBy::update, which returns at once.
    if (m_target && isEnd(t)) {
        m_track.place(*m_target, m_track.carriedEnd(*m_target, m_end));
        return;
    }
    JumpBy::update(t);
}

Ptr<Action> JumpTo::clone() const {
    return create(static_cast<float>(m_duration), m_end, m_height, m_jumps);
}

// ---- Bezier ---------------------------------------------------------------------------------

namespace {
// Cubic Bezier for one coordinate. The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8
// and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

Ptr<BezierBy> BezierBy::create(float d, const BezierConfig& c) {
    auto a = adopt(new BezierBy(), d);
    a->m_config = c;
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_track.begin(*target);
}

void BezierBy::update(float t) {
    if (!m_target) return;
    const BezierConfig& c = m_config;
    // Points are offsets from the start, which is why the first point of the curve is 0.
    Vec2 offset = isEnd(t) ? c.endPosition
                           : Vec2(bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                                  bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
    m_track.place(*m_target, m_track.carriedStart(*m_target) + offset);
}

Ptr<Action> BezierBy::clone() const {
    return create(static_cast<float>(m_duration), m_config);
}

Ptr<FiniteTimeAction> BezierBy::reverse() const {
    const BezierConfig& c = m_config;
    // The way back starts at the old end, so the points are measured from there and the control
    // points swap places. With an end of (100, 0), a second control point of (80, 50) becomes the
    // first one at (-20, 50).
    BezierConfig r{c.controlPoint_2 - c.endPosition, c.controlPoint_1 - c.endPosition, -c.endPosition};
    return create(static_cast<float>(m_duration), r);
}

Ptr<BezierTo> BezierTo::create(float d, const BezierConfig& c) {
    auto a = adopt(new BezierTo(), d);
    a->m_toConfig = c;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 s = target->getPosition();
    // m_toConfig keeps the absolute points and m_config gets offsets from the current position, so
    // each new start can work them out afresh.
    m_config = {m_toConfig.controlPoint_1 - s, m_toConfig.controlPoint_2 - s, m_toConfig.endPosition - s};
}

void BezierTo::update(float t) {
    if (m_target && isEnd(t)) {
        m_track.place(*m_target, m_track.carriedEnd(*m_target, m_toConfig.endPosition));
        return;
    }
    BezierBy::update(t);
}

Ptr<Action> BezierTo::clone() const {
    return create(static_cast<float>(m_duration), m_toConfig);
}

// ---- Scale ----------------------------------------------------------------------------------

Ptr<ScaleTo> ScaleTo::create(float d, float s) {
    return create(d, s, s);
}

Ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    auto a = adopt(new ScaleTo(), d);
    a->m_endX = sx;
    a->m_endY = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

// Writes absolute values and carries no outside changes, unlike the moves: of two scale actions on
// one node, the later update wins.
void ScaleTo::update(float t) {
    if (!m_target) return;
    if (isEnd(t)) {
        m_target->setScale(m_endX, m_endY);
    } else {
        m_target->setScale(m_startX + m_deltaX * t, m_startY + m_deltaY * t);
    }
}

Ptr<Action> ScaleTo::clone() const {
    return create(static_cast<float>(m_duration), m_endX, m_endY);
}

Ptr<ScaleBy> ScaleBy::create(float d, float s) {
    return create(d, s, s);
}

Ptr<ScaleBy> ScaleBy::create(float d, float sx, float sy) {
    auto a = adopt(new ScaleBy(), d);
    a->m_factorX = sx;
    a->m_factorY = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    // Calls the interval's start directly, as the end values must first be worked out from the
    // node's scale. A scale of 2 with factor 1.5 gives an end of 3 and a delta of 1.
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

Ptr<Action> ScaleBy::clone() const {
    return create(static_cast<float>(m_duration), m_factorX, m_factorY);
}

Ptr<FiniteTimeAction> ScaleBy::reverse() const {
    // A factor of 0 has no inverse, so its reverse uses 0 and does not bring the scale back.
    float rx = m_factorX != 0 ? 1 / m_factorX : 0, ry = m_factorY != 0 ? 1 / m_factorY : 0;
    return create(static_cast<float>(m_duration), rx, ry);
}

// ---- Rotate ---------------------------------------------------------------------------------

Ptr<RotateTo> RotateTo::create(float d, float degrees) {
    auto a = adopt(new RotateTo(), d);
    a->m_to = degrees;
    return a;
}

Ptr<RotateTo> RotateTo::create(float d, float degreesX, float degreesY) {
    auto a = adopt(new RotateTo(), d);
    a->m_twoAxes = true;
    a->m_to = degreesX;
    a->m_toY = degreesY;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Turn the short way round, whatever whole turns either angle holds.
    m_start = target->getRotationSkewX();
    // remainder gives a turn between -180 and 180: from 350 to 10 the difference is -340, which
    // becomes 20.
    m_delta = std::remainder(m_to - m_start, 360.0f);
    m_startY = target->getRotationSkewY();
    m_deltaY = std::remainder(m_toY - m_startY, 360.0f);
}

void RotateTo::update(float t) {
    if (!m_target) return;
    // The end is the asked angle itself, the same turn as start + delta.
    m_target->setTurnsInSteps(!isEnd(t));
    // The one-angle form uses setRotation and leaves m_toY out of it, so m_deltaY has no effect
    // there.
    if (!m_twoAxes) {
        m_target->setRotation(isEnd(t) ? m_to : m_start + m_delta * t);
        return;
    }
    m_target->setRotationSkewX(isEnd(t) ? m_to : m_start + m_delta * t);
    m_target->setRotationSkewY(isEnd(t) ? m_toY : m_startY + m_deltaY * t);
}

void RotateTo::stop() {
    // Stopped half-way, the node rests where it is: drawn at its exact turn again.
    if (m_target) m_target->setTurnsInSteps(false);
    // This comes last because it clears m_target, which is needed to switch the steps off.
    ActionInterval::stop();
}

Ptr<Action> RotateTo::clone() const {
    if (m_twoAxes) return create(static_cast<float>(m_duration), m_to, m_toY);
    return create(static_cast<float>(m_duration), m_to);
}

Ptr<RotateBy> RotateBy::create(float d, float degrees) {
    auto a = adopt(new RotateBy(), d);
    a->m_delta = degrees;
    return a;
}

// The delta is used as given, without taking the short way: 720 makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (!m_target) return;
    m_target->setTurnsInSteps(!isEnd(t));
    m_target->setRotation(m_start + m_delta * t);
}

void RotateBy::stop() {
    // Stopped half-way, the node rests where it is: drawn at its exact turn again.
    if (m_target) m_target->setTurnsInSteps(false);
    ActionInterval::stop();
}

Ptr<Action> RotateBy::clone() const {
    return create(static_cast<float>(m_duration), m_delta);
}
Ptr<FiniteTimeAction> RotateBy::reverse() const {
    return create(static_cast<float>(m_duration), -m_delta);
}

// ---- Fade -----------------------------------------------------------------------------------

Ptr<FadeTo> FadeTo::create(float d, uint8_t opacity) {
    auto a = adopt(new FadeTo(), d);
    a->m_to = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    if (isEnd(t)) {
        m_target->setOpacity(m_to);
    } else {
        float v = static_cast<float>(m_from) + (static_cast<float>(m_to) - static_cast<float>(m_from)) * t;
        // An overshooting ease can push v outside 0 to 255, and converting such a float to uint8_t
        // is undefined, so it is clamped first. The fraction is cut off: halfway from 0 to 255
        // gives 127.
        m_target->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)));
    }
}

Ptr<Action> FadeTo::clone() const {
    return create(static_cast<float>(m_duration), m_to);
}

// Fades from the opacity the node has at the start, which need not be 0.
Ptr<FadeIn> FadeIn::create(float d) {
    auto a = adopt(new FadeIn(), d);
    a->m_to = 255;
    return a;
}
Ptr<Action> FadeIn::clone() const {
    return create(static_cast<float>(m_duration));
}
Ptr<FiniteTimeAction> FadeIn::reverse() const {
    return FadeOut::create(static_cast<float>(m_duration));
}

Ptr<FadeOut> FadeOut::create(float d) {
    auto a = adopt(new FadeOut(), d);
    a->m_to = 0;
    return a;
}
Ptr<Action> FadeOut::clone() const {
    return create(static_cast<float>(m_duration));
}
// The reverse goes to full opacity, not to the value the node had before it faded.
Ptr<FiniteTimeAction> FadeOut::reverse() const {
    return FadeIn::create(static_cast<float>(m_duration));
}

// ---- Tint -----------------------------------------------------------------------------------

Ptr<TintTo> TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto a = adopt(new TintTo(), d);
    a->m_to = {r, g, b};
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    // Clamped for the same reason as in FadeTo. Each channel is blended on its own.
    auto lerp = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::clamp(a + (static_cast<float>(b) - a) * t, 0.0f, 255.0f));
    };
    m_target->setColor(
        isEnd(t) ? m_to : Color3B{lerp(m_from.r, m_to.r), lerp(m_from.g, m_to.g), lerp(m_from.b, m_to.b)});
}

Ptr<Action> TintTo::clone() const {
    return create(static_cast<float>(m_duration), m_to.r, m_to.g, m_to.b);
}

Ptr<TintBy> TintBy::create(float d, int16_t dr, int16_t dg, int16_t db) {
    auto a = adopt(new TintBy(), d);
    a->m_dr = dr;
    a->m_dg = dg;
    a->m_db = db;
    return a;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    Color3B c = target->getColor();
    m_fromR = c.r;
    m_fromG = c.g;
    m_fromB = c.b;
}

// Results stop at 0 and 255. From 200 with a delta of 100, halfway gives 250 and the end 255; the
// reverse then starts at 255 and ends at 155, not 200.
void TintBy::update(float t) {
    if (!m_target) return;
    auto ch = [t](int16_t from, int16_t delta) {
        return static_cast<uint8_t>(std::clamp(static_cast<float>(from) + delta * t, 0.0f, 255.0f));
    };
    m_target->setColor({ch(m_fromR, m_dr), ch(m_fromG, m_dg), ch(m_fromB, m_db)});
}

Ptr<Action> TintBy::clone() const {
    return create(static_cast<float>(m_duration), m_dr, m_dg, m_db);
}
Ptr<FiniteTimeAction> TintBy::reverse() const {
    return create(static_cast<float>(m_duration), static_cast<int16_t>(-m_dr), static_cast<int16_t>(-m_dg),
                  static_cast<int16_t>(-m_db));
}

// ---- Blink ----------------------------------------------------------------------------------

Ptr<Blink> Blink::create(float d, int times) {
    auto a = adopt(new Blink(), d);
    a->m_times = std::max(1, times);
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Kept so that a node hidden before the blink is hidden again after it.
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    // A stop may come during a hidden phase, so visibility is restored here, before the base
    // clears m_target.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!m_target) return;
    if (isEnd(t)) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // Each blink is hidden for its first half and shown for its second. With two blinks a slice is
    // 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
    float slice = 1.0f / static_cast<float>(m_times);
    float m = std::fmod(t, slice);
    m_target->setVisible(m > slice / 2);
}

Ptr<Action> Blink::clone() const {
    return create(static_cast<float>(m_duration), m_times);
}

// ---- instants -------------------------------------------------------------------------------

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = adopt(new CallFunc(), 0);
    a->m_fn = std::move(fn);
    return a;
}
void CallFunc::update(float) {
    if (m_fn) {
        Ptr<Action> keep(this);  // the callback may stop the action that runs it
        m_fn();
    }
}
// The clone gets its own copy of the function, including anything captured by value.
Ptr<Action> CallFunc::clone() const {
    return create(m_fn);
}

Ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    auto a = adopt(new CallFuncN(), 0);
    a->m_fn = std::move(fn);
    return a;
}
void CallFuncN::update(float) {
    // A target is required here, so the callback is never handed null.
    if (m_fn && m_target) {
        Ptr<Action> keep(this);
        m_fn(m_target);
    }
}
Ptr<Action> CallFuncN::clone() const {
    return create(m_fn);
}

Ptr<Place> Place::create(const Vec2& p) {
    auto a = adopt(new Place(), 0);
    a->m_position = p;
    return a;
}
// Sets the position directly. A move running on the same node sees this as an outside shift and
// carries it along.
void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}
Ptr<Action> Place::clone() const {
    return create(m_position);
}

Ptr<Show> Show::create() {
    return adopt(new Show(), 0);
}
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}
Ptr<Action> Show::clone() const {
    return create();
}
// Show and Hide reverse into each other, whatever the node's visibility was before.
Ptr<FiniteTimeAction> Show::reverse() const {
    return Hide::create();
}

Ptr<Hide> Hide::create() {
    return adopt(new Hide(), 0);
}
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}
Ptr<Action> Hide::clone() const {
    return create();
}
Ptr<FiniteTimeAction> Hide::reverse() const {
    return Show::create();
}

Ptr<ToggleVisibility> ToggleVisibility::create() {
    return adopt(new ToggleVisibility(), 0);
}
void ToggleVisibility::update(float) {
    // Depends on the visibility at the moment it runs, so running it twice restores the node.
    if (m_target) m_target->setVisible(!m_target->isVisible());
}
Ptr<Action> ToggleVisibility::clone() const {
    return create();
}

Ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto a = adopt(new RemoveSelf(), 0);
    a->m_cleanup = cleanup;
    return a;
}
void RemoveSelf::update(float) {
    // The last thing done here, so nothing is read from the action or the node once the node has
    // been removed.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}
Ptr<Action> RemoveSelf::clone() const {
    return create(m_cleanup);
}

}  // namespace eng
