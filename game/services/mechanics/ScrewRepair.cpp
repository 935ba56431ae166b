/*
 * Runs a screw repair played by touch: screws come out under a dragged driver, a cover is set
 * aside and later dragged to its seat, and the screws go back in. setUp() comes first, then
 * addScrew() and addButton(). A take opens a hold, move() looks for a contact, turn() starts the
 * animations and turned() decides what follows. Tags on the sprites carry the stage, while m_held
 * says what the finger has. With screwsInOnly set, turnIn() starts turns from the caller's own tip
 * box, without a hold.
 */
#include "services/mechanics/ScrewRepair.h"

#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Hand_Indication.h"
#include "services/SceneLayer.h"
#include "services/ViewScales.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

namespace {

// Length of one nudge; turn() plays two in a row, so the sideways path lasts one second.
constexpr float kNudgeTime = 0.5f;
constexpr float kButtonTime = 0.2f;
constexpr float kSeatBurstDelay = 0.5f;
constexpr eng::Size kSeatSquare{30, 30};
constexpr float kArrowDelay = 0.2f, kArrowScale = 0.4f;
constexpr float kBlinkDelay = 1, kBlinkScale = 0.4f;

void slideTo(eng::Node* button, eng::Vec2 to) {
    // Drops a slide still running, so that two moves do not pull the button to different places.
    button->stopAllActions();
    button->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kButtonTime, to)));
}

void playOnce(const char* file) {
    // A null file name means the step is silent.
    if (file) eng::AudioEngine::getInstance()->playEffect(file);
}

}  // namespace

void ScrewRepair::setUp(SceneLayer* owner, setting_panel* panel, std::span<Hand_Indication* const> hints,
                        const Numbers& numbers, const Files& files, const Parts& parts, Handlers handlers) {
    // The probe, cover and driver button matter only when the screws also come out; a repair with
    // screwsInOnly may leave them null. A refused set-up returns before storing anything, and the
    // entry points that need a set-up test m_owner.
    const bool coverAndButton = numbers.screwsInOnly || (parts.probe && parts.cover && parts.driverButton);
    if (!owner || !panel || hints.empty() || !parts.screwdriver || !coverAndButton) {
        eng::logf("%s:%d: a screw repair set up without its owner, panel, hints or parts", __FILE__,
                  __LINE__);
        return;
    }
    m_owner = owner;
    m_panel = panel;
    m_hints.assign(hints.begin(), hints.end());
    m_numbers = numbers;
    m_files = files;
    m_parts = parts;
    m_handlers = std::move(handlers);
}

void ScrewRepair::addScrew(eng::Sprite* screw, eng::Vec2 driverStop, std::optional<eng::Vec2> burstAt) {
    // Screw i uses hint layer i, so there may never be more screws than hints.
    if (!m_owner || !screw || m_screws.size() >= m_hints.size()) {
        eng::logf("%s:%d: a screw without a repair set up, a sprite or a hint layer", __FILE__, __LINE__);
        return;
    }
    m_screws.push_back({screw, driverStop, burstAt});
}

eng::Vec2 ScrewRepair::burstPoint(int i) const {
    const Screw& s = m_screws[static_cast<size_t>(i)];
    // burstAt is in table units and needs scaling; the sprite's position is already in the
    // parent's units and must not be scaled again.
    return s.burstAt ? ViewScales::current().scaled(*s.burstAt) : s.sprite->getPosition();
}

void ScrewRepair::addButton(eng::Node* button, eng::Vec2 home) {
    if (!button) {
        eng::logf("%s:%d: a tool button without a node", __FILE__, __LINE__);
        return;
    }
    m_buttons.push_back({button, home});
}

eng::Sprite* ScrewRepair::screw(int i) const {
    return i >= 0 && i < screwCount() ? m_screws[static_cast<size_t>(i)].sprite : nullptr;
}

// --- touches -----------------------------------------------------------------------------------

bool ScrewRepair::takeForUnscrewing(eng::Vec2 p) {
    eng::Node* button = m_parts.driverButton;
    if (!m_owner || !button || !button->getBoundingBox().containsPoint(p)) return false;
    // The driver can be taken for this stage only from a fully opaque button, before the last
    // screw is out and while the cover is not seated.
    if (button->getOpacity() != 255 || m_parts.cover->getTag() == kCoverSeated || m_screwsOut) return false;
    take(true, p);
    return true;
}

bool ScrewRepair::takeForScrewingBack(eng::Vec2 p) {
    // m_backAllowed is set by seatCover(), so the screws cannot go back before the cover is in
    // place.
    if (!m_owner || !m_backAllowed || !m_parts.driverButton ||
        !m_parts.driverButton->getBoundingBox().containsPoint(p))
        return false;
    take(false, p);
    return true;
}

void ScrewRepair::take(bool forOut, eng::Vec2 p) {
    // This flag outlives the hold: turn() and turned() read it for tags, frames and path after
    // m_held may have been cleared.
    m_unscrewing = forOut;
    m_held = forOut ? Held::DriverOut : Held::DriverBack;
    slideButtonsOut();
    m_owner->Tap_Sound();
    // Must follow the setting of m_held, which indicate() reads to choose the screws to point at.
    indicate();
    ViewScales s = ViewScales::current();
    m_parts.probe->setScale(m_numbers.probeScale * s.sx, m_numbers.probeScale * s.sy);
    m_parts.probe->setPosition(p);
    m_parts.screwdriver->stopAllActions();
    m_parts.screwdriver->setVisible(true);
    m_parts.screwdriver->setPosition(p);
    // The screw on the driver's tip is seen only on the way back; turn() hides it once it meets
    // its place.
    if (m_parts.tipScrew) m_parts.tipScrew->setVisible(!forOut);
}

// The cover's tag decides what a tap does. turned() makes it loose, and a tap then puts it aside
// at once, with no drag. coverMayGoBack() makes it ready, and a tap then starts a drag that ends
// in seatCover() or release(). With other tags the tap is refused.
bool ScrewRepair::tapCover(eng::Vec2 p) {
    eng::Sprite* cover = m_parts.cover;
    if (!m_owner || !cover || !cover->getBoundingBox().containsPoint(p)) return false;
    if (cover->getTag() == kCoverLoose) {
        cover->setPosition(ViewScales::current().scaled(m_numbers.coverAside));
        cover->setTag(kCoverAside);
        m_hints[0]->HideHand();
        if (m_handlers.coverOff) m_handlers.coverOff();
        return true;
    }
    if (cover->getTag() != kCoverReady) return false;
    m_hints[0]->HideHand();
    m_held = Held::Cover;
    cover->setPosition(p);
    if (m_numbers.liftedZ) cover->setLocalZOrder(*m_numbers.liftedZ);
    return true;
}

void ScrewRepair::move(eng::Vec2 p) {
    if (m_held == Held::Cover) {
        moveCover(p);
        return;
    }
    if (m_held == Held::Nothing) return;
    // A move that arrives here shows the finger is still reporting, so the hold is no longer in
    // doubt.
    m_liftMayBeLost = false;
    // The probe and the driver picture have separate offsets from the finger; contact is judged by
    // the probe's box alone.
    m_parts.probe->setPosition(p + m_numbers.probeOffset);
    m_parts.screwdriver->setPosition(p + m_numbers.driverOffset);
    const int hit = screwHit();
    if (hit >= 0) turn(hit);
}

bool ScrewRepair::release() {
    // The hold is cleared before anything else, and the copy tells which kind of release this is.
    const Held was = m_held;
    m_held = Held::Nothing;
    m_liftMayBeLost = false;
    if (was == Held::Nothing) return false;
    if (was == Held::Cover) {
        const ViewScales s = ViewScales::current();
        // A cover dropped short of its seat keeps its ready tag, so it can be picked up again.
        // Without coverDropped it returns to the aside place, and without dropHint the put-back
        // hint is shown.
        m_parts.cover->setPosition(s.scaled(m_numbers.coverDropped.value_or(m_numbers.coverAside)));
        if (m_numbers.droppedZ) m_parts.cover->setLocalZOrder(*m_numbers.droppedZ);
        const HandMove& h = m_numbers.dropHint.value_or(m_numbers.putBack);
        m_hints[0]->OneWayMove(s.scaled(h.from), s.scaled(h.to), 0, h.delay, h.scale, -1);
        return true;
    }
    toolCome();
    hideScrewdriver();
    return true;
}

bool ScrewRepair::turnIn(const eng::Rect& tip) {
    if (!m_owner || !m_numbers.screwsInOnly) return false;
    for (int i = 0; i < screwCount(); ++i) {
        eng::Sprite* s = m_screws[static_cast<size_t>(i)].sprite;
        // turn() replaces the kScrewSet tag at once, so a screw is accepted here a single time
        // even if the tip stays on it.
        if (s->getTag() != kScrewSet || !s->getBoundingBox().intersectsRect(tip)) continue;
        // No take precedes this path, so the direction has to be set here for turn() to use the
        // inward frames and path.
        m_unscrewing = false;
        turn(i);
        return true;
    }
    return false;
}

bool ScrewRepair::dropStaleHold() {
    // Only a driver hold that lived through an input pause qualifies. It is then ended like an
    // ordinary lift, which brings the tools back and hides the driver.
    if (!m_liftMayBeLost || (m_held != Held::DriverOut && m_held != Held::DriverBack)) return false;
    release();
    return true;
}

// --- the screws --------------------------------------------------------------------------------

bool ScrewRepair::allTagged(int tag) const {
    for (const Screw& s : m_screws)
        if (s.sprite->getTag() != tag) return false;
    // An empty list counts as not done, so a repair without screws does not report completion.
    return !m_screws.empty();
}

// Returns the screw to turn, or -1. In an AllScrews pass, touching the third screw still gives 0,
// and once the first screw carries the done tag the answer is -1, so a running chain is not
// started again. In the other mode finished screws are passed over, so an unfinished one
// overlapping the probe can still be found.
int ScrewRepair::screwHit() const {
    const int done = m_unscrewing ? kScrewOut : kScrewBack;
    const eng::Rect tip = m_parts.probe->getBoundingBox();
    for (int i = 0; i < screwCount(); ++i) {
        eng::Sprite* s = m_screws[static_cast<size_t>(i)].sprite;
        if (!s->getBoundingBox().intersectsRect(tip)) continue;
        // A chain always starts at the first screw, whichever screw the probe met.
        if (m_numbers.pass == Pass::AllScrews) return m_screws.front().sprite->getTag() == done ? -1 : 0;
        if (s->getTag() != done) return i;
    }
    return -1;
}

void ScrewRepair::turn(int i) {
    m_current = i;
    const Screw& screw = m_screws[static_cast<size_t>(i)];
    // Tagged at the start of the turn, not at its end: further contacts during the animation then
    // skip this screw. It also means allTagged() counts screws that are still turning.
    screw.sprite->setTag(m_numbers.screwsInOnly ? kScrewIn : m_unscrewing ? kScrewOut : kScrewBack);
    if (!m_unscrewing && m_parts.tipScrew) m_parts.tipScrew->setVisible(false);
    // Without keepsDriver the finger loses the tool on contact; later moves do nothing and
    // release() returns false.
    if (!m_numbers.keepsDriver) m_held = Held::Nothing;
    if (m_numbers.inputPause > 0) {
        // While touches are off, the finger's lift may go unnoticed. The mark lets dropStaleHold()
        // end such a hold later, and the next move or release clears it.
        m_liftMayBeLost = m_held != Held::Nothing;
        SceneLayer* owner = m_owner;
        owner->Touch_Disable();
        owner->after(m_numbers.inputPause, [owner] { owner->Touch_Enable(); });
    }
    m_panel->Show_Panal();
    m_hints[static_cast<size_t>(i)]->HideArrow();
    // The delayed callback holds just this pointer, so the text behind it must last until the
    // sound plays.
    const char* sound = m_files.turnSound;
    if (m_numbers.soundAfter > 0)
        m_owner->after(m_numbers.soundAfter, [sound] { playOnce(sound); });
    else
        playOnce(sound);

    const Turn& way = m_unscrewing ? m_numbers.out : m_numbers.back;
    // Reversal applies to the way back only; unscrewing uses the driver frames in their listed
    // order.
    const bool reversed = !m_unscrewing && m_numbers.backFramesReversed;
    const auto& d = m_files.driver;
    std::vector<std::string> driverFrames =
        reversed ? std::vector<std::string>{d[2], d[1], d[0]} : std::vector<std::string>{d[0], d[1], d[2]};
    // The screw's stop is scaled to the window, but stopShift is added afterwards as it is.
    const eng::Vec2 stop = ViewScales::current().scaled(screw.stop) + way.stopShift;
    eng::Sprite* driver = m_parts.screwdriver;
    driver->stopAllActions();
    std::vector<eng::Ptr<eng::FiniteTimeAction>> moves;
    if (m_numbers.toStop > 0)
        moves.push_back(eng::MoveTo::create(m_numbers.toStop, stop));
    else
        driver->setPosition(stop);
    // A positive dropTime selects one straight move by drop. Otherwise two equal nudges follow
    // each other: a nudge of 10 carries the driver 20 along x.
    if (way.dropTime > 0) {
        moves.push_back(eng::MoveBy::create(way.dropTime, way.drop));
    } else {
        moves.push_back(eng::MoveBy::create(kNudgeTime, {way.nudge, 0}));
        moves.push_back(eng::MoveBy::create(kNudgeTime, {way.nudge, 0}));
    }
    // The path and the frames run side by side, so the driver spins while it travels.
    driver->runAction(eng::Spawn::create(
        {eng::Sequence::create(moves), eng::Animate::create(eng::Animation::create(
                                           driverFrames, m_numbers.frameTime, m_numbers.driverRounds))}));

    const auto& f = m_files.screw;
    // Going out uses frames 1 to 3 of the list and coming back frames 0 to 2, in either order, so
    // four entries are needed for both directions.
    std::vector<std::string> screwFrames = m_unscrewing ? std::vector<std::string>{f[1], f[2], f[3]}
                                           : reversed   ? std::vector<std::string>{f[2], f[1], f[0]}
                                                        : std::vector<std::string>{f[0], f[1], f[2]};
    // Needed on the way back, because turned() hid this screw when it came out.
    screw.sprite->setVisible(true);
    screw.sprite->stopAllActions();
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps;
    const float wait = m_numbers.screwWait;
    if (wait > 0) steps.push_back(eng::DelayTime::create(wait));
    steps.push_back(eng::Animate::create(eng::Animation::create(screwFrames, m_numbers.frameTime)));
    if (wait > 0) steps.push_back(eng::DelayTime::create(wait));
    // Without passTime the end of the screw's own animation calls turned(); with it a timer on the
    // owner ends the pass, and the sequence must not do so as well.
    if (!m_numbers.passTime) steps.push_back(eng::CallFunc::create([this] { turned(); }));
    screw.sprite->runAction(eng::Sequence::create(steps));
    if (!m_numbers.passTime) return;
    // Each pass keeps its own screw: a second contact during this pass does not move its end.
    if (m_numbers.screwsInOnly)
        m_owner->after(*m_numbers.passTime, [this, i] { passEnded(i); });
    else
        m_owner->after(*m_numbers.passTime, [this] { turned(); });
}

void ScrewRepair::passEnded(int i) {
    m_panel->Particle1(burstPoint(i), 0, false, how_many_coin);
    // The driver is put away before the handler runs, so whatever the handler does with it stands.
    hideScrewdriver();
    if (m_handlers.passEnded) m_handlers.passEnded(i);
}

void ScrewRepair::turned() {
    eng::Sprite* screw = m_screws[static_cast<size_t>(m_current)].sprite;
    const bool last = allTagged(m_unscrewing ? kScrewOut : kScrewBack);
    // One burst per screw in OneScrew mode; a chain gives a single burst, at its last screw.
    if (m_numbers.pass == Pass::OneScrew || last)
        m_panel->Particle1(burstPoint(m_current), 0, false, how_many_coin);
    if (m_unscrewing) screw->setVisible(false);
    if (!last) {
        if (m_numbers.pass == Pass::AllScrews) {
            // The chain steps through the screws in adding order: with three, turn(0) leads to
            // turn(1) and then turn(2), after which all are tagged and the branch is not entered.
            // The index stays in range because the chain begins at the first screw.
            turn(m_current + 1);
            return;
        }
        if (m_numbers.keepsDriver) return;  // it waits by this screw for the finger's next move
        hideScrewdriver();
        toolCome();
        return;
    }
    // With keepsDriver the hold is still open at this point, so it is closed before the stage
    // changes.
    m_held = Held::Nothing;
    m_liftMayBeLost = false;
    m_owner->appriciation();
    hideScrewdriver();
    if (m_unscrewing) {
        // Closes takeForUnscrewing(), while the loose tag opens tapCover(). toolCome() is not
        // called here; seatCover() does that later.
        m_screwsOut = true;
        m_parts.cover->setTag(kCoverLoose);
        m_hints[0]->Blink(m_parts.cover->getPosition(), 0, kBlinkDelay, kBlinkScale, -1);
        return;
    }
    if (m_handlers.allBack) m_handlers.allBack();
}

void ScrewRepair::indicate() {
    if (m_held != Held::DriverOut && m_held != Held::DriverBack) return;
    // Visible screws are the ones still to take out. On the way back it is the hidden ones that
    // are still missing, so those places get the arrows.
    const bool wantShown = m_held == Held::DriverOut;
    for (int i = 0; i < screwCount(); ++i) {
        eng::Sprite* s = m_screws[static_cast<size_t>(i)].sprite;
        if (s->isVisible() != wantShown) continue;
        Hand_Indication* hint = m_hints[static_cast<size_t>(i)];
        hint->HideArrow();
        hint->ArrowHint(s->getPosition(), 0, kArrowDelay, kArrowScale, -1);
    }
}

void ScrewRepair::hideScrewdriver() {
    // A move left running would carry the driver away from its parked position.
    m_parts.screwdriver->stopAllActions();
    m_parts.screwdriver->setVisible(false);
    m_parts.screwdriver->setPosition(kParkedPosition);
}

// --- the cover ---------------------------------------------------------------------------------

void ScrewRepair::moveCover(eng::Vec2 p) {
    eng::Sprite* cover = m_parts.cover;
    cover->setPosition(p);
    // Tested on every move, so the cover seats itself under the finger without a lift. seatCover()
    // clears the hold, and the rest of that drag has no effect.
    if (cover->getBoundingBox().intersectsRect(targetSquare(m_numbers.seatTarget, kSeatSquare))) seatCover();
}

void ScrewRepair::seatCover() {
    ViewScales s = ViewScales::current();
    eng::Sprite* cover = m_parts.cover;
    m_owner->appriciation();
    m_held = Held::Nothing;
    m_panel->Show_Panal();
    // From here on the driver button serves screwing back; the seated tag below shuts the
    // unscrewing take.
    m_backAllowed = true;
    cover->setTag(kCoverSeated);
    playOnce(m_files.seatSound);
    // Replaces the finger's position set by moveCover() with the exact seat.
    cover->setPosition(s.scaled(m_numbers.seat));
    m_hints[0]->HideHand();
    m_panel->Particle1(s.scaled(m_numbers.seatBurst), kSeatBurstDelay, false, how_many_coin);
    toolCome();
    if (m_numbers.seatedZ) cover->setLocalZOrder(*m_numbers.seatedZ);
    if (m_numbers.screwsSeatedZ)
        for (const Screw& screw : m_screws) screw.sprite->setLocalZOrder(*m_numbers.screwsSeatedZ);
}

void ScrewRepair::coverMayGoBack() {
    if (!m_owner) return;
    // Only this tag lets tapCover() start a drag, so the caller chooses when the cover may return.
    m_parts.cover->setTag(kCoverReady);
    m_hints[0]->HideHand();
    showPutBackHint();
}

void ScrewRepair::showPutBackHint() {
    ViewScales s = ViewScales::current();
    const HandMove& h = m_numbers.putBack;
    m_hints[0]->OneWayMove(s.scaled(h.from), s.scaled(h.to), 0, h.delay, h.scale, -1);
}

// --- the buttons -------------------------------------------------------------------------------

void ScrewRepair::toolCome() {
    // A handler replaces the default slide entirely; the buttons then move only if it moves them.
    if (m_handlers.toolCome)
        m_handlers.toolCome();
    else
        slideButtonsHome();
}

void ScrewRepair::slideButtonsHome() {
    ViewScales s = ViewScales::current();
    for (const Button& b : m_buttons) slideTo(b.node, s.scaled(b.home));
}

void ScrewRepair::slideButtonsOut() {
    ViewScales s = ViewScales::current();
    // buttonOutX is used unscaled, while y is the scaled home height, so a button at home leaves
    // horizontally: home y 100 with a factor of 0.5 gives 50 at both ends.
    for (const Button& b : m_buttons) slideTo(b.node, {m_numbers.buttonOutX, b.home.y * s.sy});
}
