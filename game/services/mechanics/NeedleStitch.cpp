/*
 * Sews a seat by dragging a needle: take() swaps the button for the needle, follow() moves it and
 * asks the scene's hit test, stitch() sets it on the next point and starts the pull, and
 * pullEnded() changes the picture and reports the end. m_count starts at 1 and runs one ahead of
 * the stitches made; the points, the picture numbers and isDone() all read it. The pull's callback
 * keeps this object's address, so the object must stay in place while a pull runs.
 */
#include "services/mechanics/NeedleStitch.h"

#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

NeedleStitch::NeedleStitch(const Numbers& numbers, Parts parts, Handlers handlers)
    : m_numbers(numbers), m_parts(std::move(parts)), m_handlers(std::move(handlers)) {
    if (!m_parts.button || !m_parts.needle || !m_parts.seat)
        eng::logf("%s:%d: a needle stitch without its button, needle or seat", __FILE__, __LINE__);
}

// The angle given here shows until the first pull ends; from then on the needle takes
// m_numbers.heldRotation, so a scene should give both the same value. The points stay empty for
// the scene to fill in.
NeedleStitch::Parts NeedleStitch::makeParts(eng::Node* popup, eng::Vec2 buttonAt, eng::Sprite* seat,
                                            float heldRotation) {
    const ViewScales s = ViewScales::current();
    Parts parts{.button = createSprite(popup, "UP_TCV_NiddleButton.png", s.scaled(buttonAt), s.sx, s.sy, 0),
                .needle = createSprite(popup, "UP_TCV_NiddleUse.png", kParkedPosition, s.sx, s.sy, 0),
                .seat = seat,
                .points = {}};
    if (parts.needle) parts.needle->setRotation(heldRotation);
    return parts;
}

bool NeedleStitch::isDone() const {
    // With 6 stitches the count climbs from 1 to 7, and only 7 passes the test.
    return m_count > m_numbers.stitches;
}

// n counts from 1, so stitch 1 reads points[0]. Past the end of the list the needle's present
// place is returned, which leaves the needle where it is.
eng::Vec2 NeedleStitch::point(int n) const {
    const auto i = static_cast<size_t>(n - 1);
    return i < m_parts.points.size() ? m_parts.points[i] : m_parts.needle->getPosition();
}

bool NeedleStitch::take(eng::Vec2 p) {
    eng::Node* button = m_parts.button;
    // The tag is tested beside the count, so a button that already carries the done tag is refused
    // even when no stitch was made here.
    if (!button || m_held || isDone() || button->getTag() == m_numbers.doneTag) return false;
    if (!button->isVisible() || !button->getBoundingBox().containsPoint(p)) return false;
    m_held = true;
    button->setVisible(false);
    m_parts.needle->setVisible(true);
    m_parts.needle->setPosition(p);
    return true;
}

void NeedleStitch::follow(eng::Vec2 p) {
    if (!m_held) return;
    m_parts.needle->setPosition(p);
    // After the last stitch the needle still follows the finger until its pull ends, but the hit
    // test is no longer asked, so the count can't run past stitches + 1.
    if (isDone() || !m_handlers.hits || !m_handlers.hits(m_parts.needle)) return;
    stitch();
}

void NeedleStitch::stitch() {
    if (m_numbers.pauseAt == PauseAt::Hit && m_handlers.pauseInput) m_handlers.pauseInput(m_numbers.pause);
    eng::Node* needle = m_parts.needle;
    // The point is read before the count goes up: the first stitch lands on points[0], and the
    // handlers below then hear 2.
    needle->setPosition(point(m_count));
    ++m_count;
    if (isDone()) m_parts.button->setTag(m_numbers.doneTag);
    if (m_handlers.stitched) m_handlers.stitched(m_count);
    if (m_numbers.stitchSound) eng::AudioEngine::getInstance()->playEffect(m_numbers.stitchSound);
    const eng::Vec2 pull = ViewScales::current().scaled(m_numbers.pull);
    // The move and the turn run side by side for pullTime, and the callback waits for both.
    needle->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::MoveBy::create(m_numbers.pullTime, pull),
                                                   eng::RotateTo::create(m_numbers.pullTime, 0)}),
                               eng::CallFunc::create([this] { pullEnded(); })}));
}

void NeedleStitch::pullEnded() {
    // The count is read when the pull ends, not when it began. If a second stitch is made during
    // the first pull, both ends show picture 3 and picture 2 is skipped.
    if (m_numbers.picture) m_parts.seat->setTexture(numberedName(m_numbers.picture, m_count));
    m_parts.needle->setRotation(m_numbers.heldRotation);
    if (m_numbers.pauseAt == PauseAt::PullEnd && m_handlers.pauseInput)
        m_handlers.pauseInput(m_numbers.pause);
    if (m_handlers.pulled) m_handlers.pulled(m_count);
    // Several stitches may fall within one pull: the seat is done at the first pull that ends on
    // the last stitch, and only then.
    if (!isDone() || m_doneHeard) return;
    m_doneHeard = true;
    // Cleared before the handler runs, so that the scene sees isHeld() false there. A later
    // putBack() then does nothing, which leaves the needle showing and the button hidden.
    m_held = false;
    if (m_handlers.done) m_handlers.done();
}

void NeedleStitch::putBack() {
    if (!m_held) return;
    m_held = false;
    m_parts.button->setVisible(true);
    m_parts.needle->setVisible(false);
    // A count of 2 means one stitch is made. After two stitches the count is 3 and the button
    // moves to points[2], where the third will go.
    if (m_numbers.buttonWaitsAtNextPoint && m_count >= 2) m_parts.button->setPosition(point(m_count));
}
