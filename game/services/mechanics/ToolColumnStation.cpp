// The tool column's station form: each tool's way to its rest point and on to its exit, as its
// Slide describes it.
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/ViewScales.h"
#include "services/mechanics/ToolColumn.h"

namespace {

// A station tool's wobble while held.
constexpr int kWobbleTag = 0x7c07;

// Wraps the move in the curve its Move names; with None the same action comes back unwrapped. Only
// In reads the rate.
eng::Ptr<eng::ActionInterval> eased(eng::Ptr<eng::ActionInterval> move, const ToolColumn::Move& m) {
    switch (m.easing) {
        case ToolColumn::Easing::BackOut:
            return eng::EaseBackOut::create(move);
        case ToolColumn::Easing::BounceOut:
            return eng::EaseBounceOut::create(move);
        case ToolColumn::Easing::In:
            return eng::EaseIn::create(move, m.rate);
        case ToolColumn::Easing::None:
            break;
    }
    return move;
}

// A null picture means "leave the texture as it is", and a node that is not a Sprite is skipped,
// so callers may pass optional pictures and plain nodes.
void setPicture(eng::Node* node, const char* picture) {
    if (!picture) return;
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) sprite->setTexture(picture);
}

// The turn list ends at the first turn whose time is not positive: times 0.1, 0.1, 0 give a
// two-step rocking that repeats until the node's actions are stopped. With no usable turn nothing
// is started, so an empty sequence is never repeated.
void wobble(eng::Node* held, const ToolColumn::Wobble& w) {
    std::vector<eng::Ptr<eng::FiniteTimeAction>> turns;
    for (const ToolColumn::Turn& turn : w.turns) {
        if (turn.time <= 0) break;
        turns.push_back(eng::RotateTo::create(turn.time, turn.to));
    }
    if (turns.empty()) return;
    auto rocking = eng::RepeatForever::create(eng::Sequence::create(turns));
    rocking->setTag(kWobbleTag);
    held->runAction(rocking);
}

// Looking at the first turn is enough, because wobble() stops reading at the first turn without
// time.
[[nodiscard]] bool wobbles(const ToolColumn::Wobble& w) {
    return w.turns[0].time > 0;
}

}  // namespace

// Returns the new tool's index, or -1 with nothing stored.
int ToolColumn::add(const Tool& tool, const Slide& slide) {
    // A slide with its own held picture needs a sprite other than the button, and one without
    // needs the sprite to be the button. The two flags being equal is therefore the mismatch: own
    // picture true and sprite == button true is refused.
    if (!tool.button || !tool.sprite || (slide.ownHeldPicture == (tool.sprite == tool.button))) {
        eng::logf("%s:%d: a station tool without button, or with a sprite its slide does not hold", __FILE__,
                  __LINE__);
        return -1;
    }
    // Only the first tool can turn an empty column into a station, so the two forms do not mix in
    // one object.
    if (!m_hasStation && size() > 0) {
        eng::logf("%s:%d: a station tool in a column", __FILE__, __LINE__);
        return -1;
    }
    m_hasStation = true;
    // These four lists share one index and must grow together; isFinished, slideOf and the track
    // flags rely on it.
    m_tools.push_back(tool);
    m_finished.push_back(false);
    m_slides.push_back(slide);
    m_onTrack.push_back(false);
    tool.button->setPosition(ViewScales::current().scaled(slide.waits));
    return size() - 1;
}

// Sends in just the first unfinished tool in adding order. Its running actions are stopped first,
// so an earlier slide cannot pull against the new one.
void ToolColumn::callToStation(float delay) {
    if (!m_hasStation) return;
    for (int i = 0; i < size(); ++i) {
        if (isFinished(i)) continue;
        tool(i).button->stopAllActions();
        slideStation(i, delay, restOf(i), slideOf(i).in, false, true);
        return;
    }
}

// Runs optional delay, optional sound, slide and optional arrival call in that order on the
// button. With `by` set, `to` is a distance from where the tool stands; otherwise it is the target
// position.
void ToolColumn::slideStation(int i, float delay, eng::Vec2 to, const Move& move, bool by, bool arrives) {
    eng::Node* t = tool(i).button;
    const eng::Ptr<eng::ActionInterval> slides =
        eased(by ? eng::Ptr<eng::ActionInterval>(eng::MoveBy::create(move.time, to))
                 : eng::Ptr<eng::ActionInterval>(eng::MoveTo::create(move.time, to)),
              move);
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps;
    if (delay > 0) steps.push_back(eng::DelayTime::create(delay));
    if (const char* sound = slideOf(i).sound)
        steps.push_back(
            eng::CallFunc::create([sound] { eng::AudioEngine::getInstance()->playEffect(sound); }));
    steps.push_back(slides);
    if (arrives && m_arrived)
        steps.push_back(eng::CallFunc::create([this, i] {
            // Tested again because the handler may have been cleared while the tool was still
            // sliding.
            if (m_arrived) m_arrived(i);
        }));
    if (steps.size() == 1)
        t->runAction(slides);
    else
        t->runAction(eng::Sequence::create(steps));
}

eng::Vec2 ToolColumn::restOf(int i) const {
    return ViewScales::current().scaled(slideOf(i).rest);
}

// Where boxes overlap, the tool added first wins. A tool refused while busy is passed over as long
// as its button runs any action, be it a slide or the settling delay.
int ToolColumn::stationToolAt(eng::Vec2 p) const {
    for (int i = 0; i < size(); ++i) {
        const eng::Node* t = tool(i).button;
        if (slideOf(i).refusedWhileBusy && t->getNumberOfRunningActions() > 0) continue;
        if (!isFinished(i) && t->isVisible() && t->getBoundingBox().containsPoint(p)) return i;
    }
    return -1;
}

void ToolColumn::takeAtStation(int i, eng::Vec2 p) {
    const Tool& t = tool(i);
    const Slide& s = slideOf(i);
    eng::Node* held = t.sprite;
    // Remembered because a finished tool's exit may start from the last finger position.
    m_finger = p;
    // A tool still sliding in stops where the finger took it.
    t.button->stopAllActions();
    // The separate held sprite takes over at the button's place, so it stays there if neither
    // finger nor grip placement applies below.
    if (s.ownHeldPicture) {
        held->stopAllActions();
        held->setPosition(t.button->getPosition());
        held->setVisible(true);
        t.button->setVisible(false);
    }
    // A tool on its track is taken where it stands.
    const bool onTrack = m_onTrack[static_cast<size_t>(i)];
    if (!onTrack && s.taken == Taken::AtFinger) held->setPosition(p);
    if (!onTrack && s.taken == Taken::AtGrip) held->setPosition(p + offset(t.grip.spriteOffset));
    setPicture(held, s.heldPicture);
    if (s.heldZ) held->setLocalZOrder(*s.heldZ);
    wobble(held, s.wobble);
    if (!onTrack && m_probe && !t.grip.rubsWithSprite) m_probe->setPosition(p);
    if (t.particle) {
        // A particle that is a child of the sprite already moves with it, and its position is
        // relative to that parent, so only others are put at the finger.
        if (t.particle->getParent() != t.sprite) t.particle->setPosition(p);
        t.particle->resetSystem();
    }
}

// Needs a tool in hand, since m_inHand is used as an index. False means only the finger was
// recorded and the tool has not been moved here.
bool ToolColumn::followAtStation(eng::Vec2 p) {
    m_finger = p;
    if (!m_onTrack[static_cast<size_t>(m_inHand)]) return false;
    const Tool& t = tool(m_inHand);
    // Only x follows the finger; the height stays the one toTrack() set.
    t.sprite->setPositionX(p.x + offset(t.grip.spriteOffset).x);
    if (m_probe && !t.grip.rubsWithSprite) m_probe->setPositionX(p.x + offset(t.grip.probeOffset).x);
    return true;
}

// Does nothing unless the tool in hand has a track. The flag set here makes followAtStation() take
// over the sideways movement and lets an unfinished tool stay put when given back.
void ToolColumn::toTrack() {
    if (m_inHand < 0 || !m_hasStation || !slideOf(m_inHand).track) return;
    m_onTrack[static_cast<size_t>(m_inHand)] = true;
    const eng::Vec2 at = ViewScales::current().scaled(*slideOf(m_inHand).track);
    tool(m_inHand).sprite->setPosition(at);
    if (m_probe) m_probe->setPositionY(at.y);
}

void ToolColumn::giveBackToStation(int i, bool finished) {
    const Tool& tool = this->tool(i);
    const Slide& s = slideOf(i);
    eng::Node* t = tool.button;
    // Put down on its track, it stays there with its probe, to be taken there again.
    if (!finished && m_onTrack[static_cast<size_t>(i)]) return;
    m_onTrack[static_cast<size_t>(i)] = false;
    parkProbe();
    if (tool.particle) tool.particle->stopSystem();
    t->stopAllActions();
    if (s.ownHeldPicture) {
        tool.sprite->stopAllActions();
        tool.sprite->setVisible(false);
        t->setVisible(true);
    }
    // Stopping the rocking leaves the sprite at whatever angle it had reached, so it is turned
    // upright here.
    if (wobbles(s.wobble) && s.wobble.straightens) tool.sprite->setRotation(0);
    setPicture(t, s.restPicture);
    if (!finished) {
        if (s.restZ) t->setLocalZOrder(*s.restZ);
        if (s.home.time <= 0)
            t->setPosition(restOf(i));
        else
            t->runAction(eased(eng::MoveTo::create(s.home.time, restOf(i)), s.home));
        // The delay moves nothing; it keeps the button busy, so stationToolAt() refuses the tool
        // meanwhile if its slide asks for that.
        if (s.settle > 0) t->runAction(eng::DelayTime::create(s.settle));
        return;
    }
    const ViewScales scales = ViewScales::current();
    // The exit value is read differently per case: a scaled place, a distance from the tool, a
    // distance from the finger, or an x at the finger's height. For the last, exit.x 1000 with sx
    // 0.5 and the finger at y 200 gives the target (500, 200).
    switch (s.exitFrom) {
        case ExitFrom::Place:
            slideStation(i, s.leavesAfter, scales.scaled(s.exit), s.out, false, false);
            break;
        case ExitFrom::Tool:
            slideStation(i, s.leavesAfter, offset(s.exit), s.out, true, false);
            break;
        case ExitFrom::Finger:
            slideStation(i, s.leavesAfter, m_finger + offset(s.exit), s.out, false, false);
            break;
        case ExitFrom::FingerHeight:
            slideStation(i, s.leavesAfter, {s.exit.x * scales.sx, m_finger.y}, s.out, false, false);
            break;
    }
    // The tool must already be marked finished here, or callToStation() would pick it again and
    // stop its exit.
    if (s.nextAfter) callToStation(*s.nextAfter);
}
