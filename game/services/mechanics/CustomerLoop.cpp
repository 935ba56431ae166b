/*
 * Plays a customer's turn from entry to exit and then asks for the next one through m_nextTurn.
 * The InScene variant keeps a figure for every look and shows the one customer_no names; Reload
 * builds a single figure, chosen by customer. While the customer waits, two carrier nodes hold the
 * timers of an idle and sad cycle that feeds clips to the figure's track 0. serve() closes the
 * turn, ends that cycle and chains the consume, praise, exit and next-turn steps through at().
 */
#include "services/mechanics/CustomerLoop.h"

#include <algorithm>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/SkeletonAnimation.h"
#include "services/BridgeClass.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

constexpr const char* kFigureFile = "Customer%d.json";
constexpr const char* kFigureAtlas = "Customer%d.atlas";
constexpr const char* kFirstEntry = "Fad_IN";  // the first look's file spells it so
constexpr const char* kLaterEntry = "Fad_In";
constexpr const char* kGreeting = "Tap_1";
constexpr const char* kLeaving = "Fad_Out";
constexpr std::array kIdles = {"Down", "Happy", "Happy_EB", "Left", "Right", "Idal", "Idal_EB"};
constexpr std::array kSads = {"Sad", "Sad_EB"};
constexpr std::array kActivities = {"Tap_2", "Tap_3", "Tap_4", "Tap_5", "Tap_6"};
// The list sizes set the odds, 1 in 7 for an idle and 1 in 2 for a sad clip, so a changed list
// stops the build here.
static_assert(kIdles.size() == 7 && kSads.size() == 2 && kActivities.size() == 5);
constexpr const char* kReady = "Serve_Ready";
constexpr const char* kServed = "Serve_Done";

constexpr float kFadeIn = 1, kLeaveWait = 1.4f, kFadeOut = 1, kStarsAfter = 1;
// A figure without the animation waits this long rather than stepping every frame.
constexpr float kShortestStep = 0.1f;
constexpr int kForever = -1;

// Draws from 1 to N and shifts down by one: with seven names a 1 gives index 0 and a 7 gives index
// 6.
template <size_t N>
const char* drawn(const std::array<const char*, N>& names) {
    return names[static_cast<size_t>(eng::Random::uniformInt(1, static_cast<int>(N)) - 1)];
}

// Appends to track 0 behind whatever is already queued, and returns the length of this clip alone.
float queue(eng::SkeletonAnimation* figure, const char* name) {
    figure->addAnimation(0, name, false);
    return figure->getAnimationDuration(name);
}

}  // namespace

CustomerLoop::CustomerLoop(const Numbers& numbers, const Parts& parts, std::function<void()> nextTurn)
    : m_numbers(numbers), m_parts(parts), m_nextTurn(std::move(nextTurn)) {
    // A Reload turn is open from construction; otherwise products wait until beginTurn() opens the
    // turn.
    m_turnOpen = numbers.variant == Variant::Reload;
}

// --- the figures -------------------------------------------------------------------------------

Vec2 CustomerLoop::spot(int look) const {
    // Looks count from 1, slots from 0. The design point is scaled first and the inset, a multiple
    // of i5Width, is added unscaled.
    const Vec2 at = m_numbers.spots[static_cast<size_t>(look - 1)];
    return ViewScales::current().scaled(at) + Vec2(m_numbers.spotInsets * static_cast<float>(i5Width), 0);
}

void CustomerLoop::addFigures() {
    if (!m_parts.stall) return;
    auto make = [&](int look) {
        auto figure = eng::SkeletonAnimation::createWithFile(numberedName(kFigureFile, look),
                                                             numberedName(kFigureAtlas, look), 1.0f);
        figure->setPosition(spot(look));
        m_parts.stall->addChild(figure, m_numbers.figureZ);
        return figure.get();
    };
    if (m_numbers.variant == Variant::InScene) {
        for (int look = 1; look <= kLooks; ++look) {
            eng::SkeletonAnimation* figure = make(look);
            // All looks stand in the stall from the start, unseen until enter() fades one in.
            figure->setOpacity(0);
            m_figures[static_cast<size_t>(look - 1)] = figure;
        }
        return;
    }
    // A visit left before its serve leaves `customer` at 3; the next look is the first again.
    customer = customer % kLooks + 1;
    // Kept apart from customer, which countServe() may set to 0 while this figure is still on
    // screen.
    m_reloadLook = customer;
    eng::SkeletonAnimation* figure = make(m_reloadLook);
    figure->setScale(0);
    const float scale = m_numbers.appearScale;
    figure->runAction(
        eng::Sequence::create({eng::DelayTime::create(m_numbers.appearAfter),
                               eng::CallFunc::create([figure, scale] { figure->setScale(scale); })}));
    // Slot 0 holds the figure whatever its look, and figure() reads that slot for Reload.
    m_figures[0] = figure;
}

eng::SkeletonAnimation* CustomerLoop::figure() const {
    if (m_numbers.variant == Variant::Reload) return m_figures[0];
    return figure(customer_no);
}

eng::SkeletonAnimation* CustomerLoop::figure(int look) const {
    // Before the first enter() customer_no may be 0, which gives null here; callers test for it.
    if (look < 1 || look > kLooks) return nullptr;
    return m_figures[static_cast<size_t>(look - 1)];
}

int CustomerLoop::customerNumber() const {
    return m_numbers.variant == Variant::Reload ? m_reloadLook : customer_no;
}

// --- a turn ------------------------------------------------------------------------------------

bool CustomerLoop::beginTurn() {
    // Counts before it compares: starting from 0 with customers at 5, calls one to five open a
    // turn and the sixth ends the level.
    ++play_count;
    if (play_count > m_numbers.customers) {
        endLevel();
        return false;
    }
    m_turnOpen = true;
    return true;
}

void CustomerLoop::enter() {
    // Wraps before the step up, so the look after the last is 1 and customer_no stays within 1 to
    // kLooks.
    if (customer_no == kLooks) customer_no = 0;
    ++customer_no;
    eng::SkeletonAnimation* f = figure();
    if (!f) return;
    f->setOpacity(0);
    f->runAction(eng::FadeTo::create(kFadeIn, 255));
    // Drops clips left from this figure's earlier visit, so the entry starts at once with the
    // greeting queued behind it.
    f->clearTracks();
    f->setAnimation(0, customer_no == 1 ? kFirstEntry : kLaterEntry, false);
    f->addAnimation(0, kGreeting, false);
}

void CustomerLoop::openBubble(float delay) {
    const Numbers& n = m_numbers;
    if (m_parts.bubble) {
        const char* sound = n.bubbleSound;
        m_parts.bubble->runAction(
            eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([sound] {
                                       if (sound) eng::AudioEngine::getInstance()->playEffect(sound);
                                   }),
                                   eng::EaseBackOut::create(eng::ScaleTo::create(n.bubbleOpenTime, 1))}));
    }
    // The start of the cycle waits on idleCarrier, so stopCycle() can cancel it before it has
    // begun. With a delay of 1, an opening of 0.5 and a further wait of 2, the first idle step
    // comes after 3.5 s.
    if (m_parts.idleCarrier)
        m_parts.idleCarrier->runAction(
            eng::Sequence::create({eng::DelayTime::create(delay + n.bubbleOpenTime + n.cycleAfterBubble),
                                   eng::CallFunc::create([this] { startCycle(); })}));
}

// itemHome is used as given, while workSpot is a design point and is scaled here.
void CustomerLoop::hintFirstStep(Vec2 itemHome, float delay) {
    if (!m_parts.hints) return;
    m_parts.hints->OneWayMove(itemHome + m_numbers.firstHintOffset,
                              ViewScales::current().scaled(m_numbers.workSpot), 0,
                              delay + m_numbers.firstHintLead, m_numbers.firstHintScale, kForever);
}

void CustomerLoop::endLevel() {
    if (m_parts.hints) m_parts.hints->Particle(windowCentre(), kStarsAfter, true);
    if (m_parts.panel) m_parts.panel->OpenSetting_Pannal();
}

// --- the customer's cycle ----------------------------------------------------------------------

void CustomerLoop::startCycle() {
    if (eng::SkeletonAnimation* f = figure()) idleStep(f);
}

// Stops the timers only. Clips already queued on the figure stay there, so serve() clears the
// tracks itself afterwards.
void CustomerLoop::stopCycle() {
    if (m_parts.idleCarrier) m_parts.idleCarrier->stopAllActions();
    if (m_parts.sadCarrier) m_parts.sadCarrier->stopAllActions();
}

// Queues one idle clip and calls itself again when that clip's length has passed. With sadAfter at
// 10 and clips of 3 s, countdowns start at 0, 3, 6 and 9 s; the one from 0 ends first and brings
// the sad step at 10 s.
void CustomerLoop::idleStep(eng::SkeletonAnimation* f) {
    if (!f || !m_parts.idleCarrier || !m_parts.sadCarrier) return;
    const float length = std::max(queue(f, drawn(kIdles)), kShortestStep);
    m_parts.idleCarrier->runAction(eng::Sequence::create(
        {eng::DelayTime::create(length), eng::CallFunc::create([this, f] { idleStep(f); })}));
    // Every idle step starts a countdown of its own; the first to end turns the customer sad,
    // and the sad step stops the rest.
    m_parts.sadCarrier->runAction(
        eng::Sequence::create({eng::DelayTime::create(m_numbers.sadAfter), eng::CallFunc::create([this, f] {
                                   m_parts.idleCarrier->stopAllActions();
                                   sadStep(f);
                               })}));
}

void CustomerLoop::sadStep(eng::SkeletonAnimation* f) {
    if (!f || !m_parts.idleCarrier || !m_parts.sadCarrier) return;
    const float length = std::max(queue(f, drawn(kSads)), kShortestStep);
    // Without this, a countdown left by a later idle step would run out soon after and bring a
    // second sad step. The next idleStep() starts a fresh one.
    m_parts.sadCarrier->stopAllActions();
    m_parts.idleCarrier->runAction(eng::Sequence::create(
        {eng::DelayTime::create(length), eng::CallFunc::create([this, f] { idleStep(f); })}));
}

// Leaves the clip's length in activity_duration, where serve() reads it for the exit wait. With no
// figure it returns 0 and the stored length stays as it was.
float CustomerLoop::activityStep(eng::SkeletonAnimation* f) {
    if (!f) return 0;
    activity_duration = queue(f, drawn(kActivities));
    return activity_duration;
}

void CustomerLoop::praise() {
    activityStep(figure());
    BridgeClass::Appriciation();
}

// --- the serve ---------------------------------------------------------------------------------

bool CustomerLoop::canStartProduct() const {
    // The marker is busy while it runs any action; serve() gives it a plain delay for that
    // purpose. Without a marker only the open turn counts.
    return m_turnOpen && !(m_parts.busyMarker && m_parts.busyMarker->getNumberOfRunningActions() > 0);
}

void CustomerLoop::showServeIndication(eng::Node* product) {
    if (!product) return;
    // The name carries the product's state: offer() takes it only under this name.
    if (m_numbers.namesProduct) product->setName(kReady);
    if (m_parts.hints)
        m_parts.hints->OneWayMove(product->getPosition(), ViewScales::current().scaled(m_numbers.serveHintTo),
                                  0, 0, m_numbers.serveHintScale, kForever);
}

// Tests and marks, but does not start the serve; on true the caller goes on to that. An event
// other than the one in the numbers is turned down before the product is looked at.
bool CustomerLoop::offer(eng::Node* product, const eng::Rect& box, ServeOn event) {
    if (!product || event != m_numbers.serveOn) return false;
    if (m_numbers.namesProduct && product->getName() != kReady) return false;
    if (!box.intersectsRect(targetSquare(m_numbers.customerArea.origin, m_numbers.customerArea.size)))
        return false;
    // The new name makes a second offer of the same product fail, so one product cannot be
    // accepted twice.
    if (m_numbers.namesProduct) product->setName(kServed);
    return true;
}

// A delay of zero or less runs the step before at() returns; a longer one is timed by the stall.
void CustomerLoop::at(float delay, std::function<void()> fn) {
    if (delay <= 0) {
        fn();
        return;
    }
    if (m_parts.stall) m_parts.stall->after(delay, std::move(fn));
}

// Delays add up from the call. With consumeAfter 1, drainTime 2 and praiseAfterDrain 0.5,
// consuming starts at 1 s and praise at 3.5 s; with exitAfterPraise 1 and a 2 s activity, the exit
// follows at 6.5 s.
void CustomerLoop::serve(eng::Node* product, eng::ProgressTimer* fill) {
    const Numbers& n = m_numbers;
    const ViewScales s = ViewScales::current();
    // Closed first, so canStartProduct() refuses a new product until a turn is opened again.
    m_turnOpen = false;
    // The wait before the exit is the activity chosen at the previous serve, as it stands now.
    const float storedActivity = activity_duration;

    if (m_parts.panel) m_parts.panel->Particle1(s.scaled(n.burstAt), n.burstDelay, false, how_many_coin);
    if (product)
        product->runAction(
            eng::Sequence::create({eng::MoveTo::create(n.toFrontTime, s.scaled(n.frontOfCustomer)),
                                   eng::MoveBy::create(n.riseTime, {0, n.rise})}));
    // The delay changes nothing on screen; while it runs, canStartProduct() answers false.
    if (m_parts.busyMarker && n.busyFor > 0) m_parts.busyMarker->runAction(eng::DelayTime::create(n.busyFor));
    // Counted at once rather than in the timed steps below, so the count does not depend on their
    // being reached.
    if (n.variant == Variant::Reload) countServe();

    at(n.consumeAfter, [this, fill] {
        const Numbers& nn = m_numbers;
        if (fill && nn.drainTime > 0) fill->runAction(eng::ProgressTo::create(nn.drainTime, 0));
        // Goes before the tracks are cleared: a cycle still running would queue idle or sad clips
        // behind the consume clip.
        stopCycle();
        if (eng::SkeletonAnimation* f = figure()) {
            f->clearTracks();
            if (nn.consume) f->addAnimation(0, nn.consume, false);
        }
        if (nn.consume && nn.consumeSound) eng::AudioEngine::getInstance()->playEffect(nn.consumeSound);
    });
    at(n.consumeAfter + n.drainTime + n.praiseAfterDrain, [this, product, fill, storedActivity] {
        const Numbers& nn = m_numbers;
        // Overwrites activity_duration with the clip drawn now, which is why the earlier value was
        // copied at the start of the serve.
        praise();
        if (product) {
            product->setVisible(false);
            product->setPosition(kParkedPosition);
        }
        if (m_parts.bubble) m_parts.bubble->runAction(eng::ScaleTo::create(nn.bubbleCloseTime, 0));
        // If the previous clip lasted 2 s and the one just drawn lasts 3, PreviousActivity waits 2
        // s and the other choice 3.
        const float wait = nn.exitWait == ExitWait::PreviousActivity ? storedActivity : activity_duration;
        at(nn.exitAfterPraise + wait, [this, fill] {
            if (m_numbers.variant == Variant::InScene) {
                if (fill) fill->setVisible(false);
                eng::AudioEngine::getInstance()->stopAllEffects();
            }
            exit();
            at(m_numbers.nextAfterExit, [this] {
                if (m_nextTurn) m_nextTurn();
            });
        });
    });
}

// Changes customer only after the last look, 3 to 0; after 1 or 2 it stays, and addFigures() does
// the stepping.
void CustomerLoop::countServe() {
    if (customer == kLooks) customer = 0;
    ShowAdsOnes = true;
}

void CustomerLoop::exit() {
    eng::SkeletonAnimation* f = figure();
    if (!f) return;
    f->clearTracks();
    f->addAnimation(0, kLeaving, false);
    if (m_numbers.variant == Variant::InScene) {
        // The figure is gone 2.4 s after the call: 1.4 s of waiting and 1 s of fading. It stays in
        // the stall at opacity 0, ready for enter() to use again.
        f->runAction(
            eng::Sequence::create({eng::DelayTime::create(kLeaveWait), eng::FadeTo::create(kFadeOut, 0)}));
        return;
    }
    // Scale 0 hides the figure, the same state it had before it appeared.
    f->runAction(eng::Sequence::create(
        {eng::DelayTime::create(m_numbers.vanishAfter), eng::CallFunc::create([f] { f->setScale(0); })}));
}
