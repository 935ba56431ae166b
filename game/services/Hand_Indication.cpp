/*
 * Plays touch hints with four sprites that are made once and then only moved, faded and scaled.
 * init() builds them parked at opacity 0 and must run before any hint, hide or showing(). A hint
 * places its sprite, notes in m_shows what it tells the player, and runs one sequence on that
 * sprite: wait, repeated movement and, except for Tap_Effect, a hiding step. Stopping the sprite's
 * actions therefore cancels the whole hint, and showing() finds live hints by counting running
 * actions. Particle() stands apart, with a new system for each call.
 */
#include "services/Hand_Indication.h"

#include <cstdint>

#include "core/SceneFactory.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/ViewScales.h"

namespace {

constexpr const char* kHandPicture = "Hand_Indication.png";
constexpr const char* kRingPicture = "Round_indication.png";
constexpr const char* kArrowPicture = "arrow.png";
constexpr eng::Vec2 kArrowOneParking{10000, 10000};

using eng::Ptr;
using Steps = std::vector<Ptr<eng::FiniteTimeAction>>;

uint32_t repeatCount(int n) {
    return static_cast<uint32_t>(n);
}

Ptr<eng::FiniteTimeAction> opacityNow(eng::Node* node, uint8_t opacity) {
    return eng::CallFunc::create([node, opacity] { node->setOpacity(opacity); });
}

/// Opacity 0 and the parking spot: where every finished hint leaves its sprite.
Ptr<eng::FiniteTimeAction> fadeAndPark(eng::Node* node) {
    return eng::CallFunc::create([node] {
        node->setOpacity(0);
        node->setPosition(kParkedPosition);
    });
}

Ptr<eng::FiniteTimeAction> hideAtArrowParking(eng::Node* node) {
    return eng::CallFunc::create([node] {
        node->setVisible(false);
        node->setPosition(kArrowOneParking);
    });
}

// The steps become one sequence, which the repeat plays as a whole. A count of -1 wraps to
// 4294967295 rounds, so a hiding step placed after it is not reached in practice.
Ptr<eng::FiniteTimeAction> repeated(Steps body, int repeat) {
    return eng::Repeat::create(eng::Sequence::create(body), repeatCount(repeat));
}

}  // namespace

eng::Ptr<eng::Scene> Hand_Indication::createScene() {
    return sceneWith(new Hand_Indication());
}

eng::Ptr<Hand_Indication> Hand_Indication::create() {
    return setUpLayer(new Hand_Indication());
}

bool Hand_Indication::init() {
    if (!eng::Layer::init()) return false;
    ViewScales s = ViewScales::current();

    auto hand = eng::Sprite::create(kHandPicture);
    hand->setScale(0);
    hand->setAnchorPoint({0.3f, 1});  // the fingertip
    auto ringOne = eng::Sprite::create(kRingPicture);
    ringOne->setScale(s.sx, s.sy);
    auto ringTwo = eng::Sprite::create(kRingPicture);
    // Ring two's first pulse swells from 0 to 1.1 of the mean scale, while ring one's starts from
    // the design scale. Neither a hide nor the end of a hint resets a ring's scale, so later hints
    // start from the size last reached.
    ringTwo->setScale(0);
    auto arrow = eng::Sprite::create(kArrowPicture);
    arrow->setScale(0);
    arrow->setAnchorPoint({0.5f, 0});
    // Added in this order at one z, so the arrow draws on top and the hand at the bottom.
    for (eng::Sprite* sprite : {hand.get(), ringOne.get(), ringTwo.get(), arrow.get()}) {
        sprite->setPosition(kParkedPosition);
        sprite->setOpacity(0);
        addChild(sprite, 0);
    }
    m_hand = hand.get();
    m_ringOne = ringOne.get();
    m_ringTwo = ringTwo.get();
    m_arrow = arrow.get();
    listenToTouches();
    return true;
}

void Hand_Indication::listenToTouches() {
    // Claims without swallowing, so the scene's own listener still hears every touch.
    eng::Layer::TouchHandlers handlers;
    handlers.began = [this](eng::Vec2 p) {
        m_lastTouch = p;
        return true;
    };
    handlers.moved = [this](eng::Vec2 p) { m_lastTouch = p; };
    handlers.ended = handlers.moved;
    handlers.swallow = false;
    setTouchHandlers(std::move(handlers));
}

// The index ties each sprite to its slot in m_shows. showing() lists the sprites in the same
// order, and the two lists must change together.
void Hand_Indication::shows(eng::Sprite* sprite, Showing what) {
    const std::array<const eng::Sprite*, 4> sprites = {m_hand, m_ringOne, m_ringTwo, m_arrow};
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i] == sprite) m_shows[i] = what;
}

// m_shows keeps its entry after a hint ends, so the count of running actions decides. A hand left
// visible by a finished Tap_Effect is therefore not reported.
std::vector<Hand_Indication::Showing> Hand_Indication::showing() const {
    const std::array<const eng::Sprite*, 4> sprites = {m_hand, m_ringOne, m_ringTwo, m_arrow};
    std::vector<Showing> running;
    // Every hint runs on its sprite until it ends or a Hide stops it.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i]->getNumberOfRunningActions() > 0) running.push_back(m_shows[i]);
    return running;
}

// One mean factor for both axes keeps the hand's proportions where the view stretches them
// differently. Opacity is left to the caller.
void Hand_Indication::placeHand(eng::Vec2 pos, int rot, float scale) {
    m_hand->setPosition(pos);
    m_hand->setRotation(static_cast<float>(rot));
    m_hand->setScale(ViewScales::current().mean * scale);
}

// An earlier hand hint is not stopped here, and two running at once would both move the hand;
// HideHand() beforehand ends the old one. A round lasts 1.5 s, so a delay of 2 and 3 repeats
// finish after 6.5 s.
void Hand_Indication::OneWayMove(eng::Vec2 from, eng::Vec2 to, int rot, float delay, float scale,
                                 int repeat) {
    placeHand(from, rot, scale);
    shows(m_hand, {true, from, to});
    // Each round fades to 0, so full opacity is set again inside the repeat. The jump back to
    // `from` happens while the hand cannot be seen.
    m_hand->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        repeated({opacityNow(m_hand, 255), eng::MoveTo::create(1, to), eng::FadeTo::create(0.5f, 0),
                  eng::Place::create(from)},
                 repeat),
        fadeAndPark(m_hand),
    }));
}

void Hand_Indication::TowWayMove(eng::Vec2 from, eng::Vec2 to, int rot, float delay, float scale,
                                 int repeat) {
    placeHand(from, rot, scale);
    shows(m_hand, {true, from, to});
    // No round fades the hand, so its opacity is set once, before the repeat. Each round ends at
    // `from`, where the next one starts.
    m_hand->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        opacityNow(m_hand, 255),
        repeated({eng::MoveTo::create(1, to), eng::MoveTo::create(1, from)}, repeat),
        fadeAndPark(m_hand),
    }));
}

void Hand_Indication::TowMove(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, int rot, float delay, float scale,
                              int repeat) {
    placeHand(a, rot, scale);
    // Only the two ends of the path are noted; the turn at b does not appear in showing().
    shows(m_hand, {true, a, c});
    m_hand->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        repeated({opacityNow(m_hand, 255), eng::MoveTo::create(1, b), eng::MoveTo::create(1, c),
                  eng::FadeTo::create(0.5f, 0), eng::Place::create(a)},
                 repeat),
        fadeAndPark(m_hand),
    }));
}

void Hand_Indication::Blink(eng::Vec2 pos, int rot, float delay, float scale, int repeat) {
    // The old hint's last step would otherwise still fire and park the hand in the middle of this
    // one.
    m_hand->stopAllActions();
    placeHand(pos, rot, scale);
    shows(m_hand, {false, pos, pos});
    m_hand->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        repeated({eng::FadeTo::create(0.5f, 255), eng::FadeTo::create(0.5f, 0)}, repeat),
        fadeAndPark(m_hand),
    }));
}

void Hand_Indication::Tap_Effect(eng::Vec2 pos, int rot, float delay, float scale, int repeat, float dx,
                                 float dy) {
    m_hand->stopAllActions();
    // Keeps the hand unseen through the delay, whatever opacity a stopped hint left.
    m_hand->setOpacity(0);
    placeHand(pos, rot, scale);
    shows(m_hand, {false, pos, pos});
    eng::Vec2 d(dx, dy);
    // Each move by d is undone by one of -d, so the rounds do not drift: with d = (10, 0) the
    // hand's x offset runs 10, 0, 10, 0.
    m_hand->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        opacityNow(m_hand, 255),
        repeated({eng::MoveBy::create(0.1f, d), eng::MoveBy::create(0.1f, -d), eng::MoveBy::create(0.1f, d),
                  eng::MoveBy::create(0.1f, -d), eng::DelayTime::create(0.5f)},
                 repeat),
    }));
}

void Hand_Indication::ArrowHint(eng::Vec2 pos, int rot, float delay, float scale, int repeat) {
    m_arrow->stopAllActions();
    m_arrow->setPosition(pos);
    m_arrow->setRotation(static_cast<float>(rot));
    m_arrow->setScale(ViewScales::current().mean * scale);
    shows(m_arrow, {false, pos, pos});
    m_arrow->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        eng::FadeTo::create(0.1f, 255),
        eng::Repeat::create(eng::JumpBy::create(0.5f, {0, 0}, 5, 2), repeatCount(repeat)),
        fadeAndPark(m_arrow),
    }));
}

void Hand_Indication::Arrow1Indi(eng::Vec2 pos, float delay, float scale, int repeat) {
    m_arrow->setScale(scale);
    m_arrow->setPosition(pos);
    shows(m_arrow, {false, pos, pos});
    eng::Sprite* arrow = m_arrow;
    m_arrow->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        eng::CallFunc::create([arrow] {
            // Both calls are needed: HideArrow() leaves the opacity at 0, while HideArrow1() and
            // the end of this hint leave the arrow invisible.
            arrow->setVisible(true);
            arrow->setOpacity(255);
        }),
        eng::Repeat::create(eng::JumpBy::create(0.4f, {0, 0}, 10, 1), repeatCount(repeat)),
        hideAtArrowParking(m_arrow),
    }));
}

void Hand_Indication::runRound(eng::Sprite* ring, eng::Vec2 pos, float delay, int repeat) {
    float mean = ViewScales::current().mean;
    ring->setPosition(pos);
    shows(ring, {false, pos, pos});
    ring->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        eng::FadeTo::create(0.1f, 255),
        repeated({eng::ScaleTo::create(0.4f, 1.1f * mean), eng::ScaleTo::create(0.4f, 0.9f * mean)}, repeat),
        fadeAndPark(ring),
    }));
}

void Hand_Indication::Round1Indi1(eng::Vec2 pos, float delay, int repeat) {
    runRound(m_ringOne, pos, delay, repeat);
}

void Hand_Indication::Round1Indi2(eng::Vec2 pos, float delay, int repeat) {
    runRound(m_ringTwo, pos, delay, repeat);
}

// Stopping comes first, so no running step can show or move the sprite once it is parked. Scale
// and rotation stay as they were.
void Hand_Indication::rest(eng::Sprite* sprite) {
    sprite->stopAllActions();
    sprite->setOpacity(0);
    sprite->setPosition(kParkedPosition);
}

void Hand_Indication::HideHand() {
    rest(m_hand);
}

void Hand_Indication::HideArrow() {
    rest(m_arrow);
}

void Hand_Indication::HideArrow1() {
    m_arrow->stopAllActions();
    m_arrow->setVisible(false);
    m_arrow->setPosition(kArrowOneParking);
}

void Hand_Indication::HideRound1() {
    rest(m_ringOne);
}

void Hand_Indication::HideRound2() {
    rest(m_ringTwo);
}

void Hand_Indication::Particle(eng::Vec2 pos, float delay, bool stars) {
    auto system = eng::ParticleSystem::create(stars ? "fallingstar.plist" : "toolComplete.plist");
    system->setPosition(pos);
    system->setScale(ViewScales::current().mean);
    // Stopped before it joins the layer, so no particles are emitted during the delay.
    system->stopSystem();
    addChild(system, 0);
    const char* sound = stars ? "ending particle.mp3" : "tool_particle.mp3";
    // The layer runs the wait; the system it started is this call's own.
    runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([system, sound] {
                                         // The lambda's copy of the smart pointer holds the system
                                         // until the wait is over. The Hide methods do not cancel
                                         // it, since they stop only the sprites' actions.
                                         system->resetSystem();
                                         eng::AudioEngine::getInstance()->playEffect(sound);
                                     })}));
}

// Only the longer side is measured, and a square goes by its height. A 200 by 100 sprite with a
// maxWidth of 150 gives 0.75. The result is never above 1, so small pictures are not enlarged.
float Hand_Indication::rescaleImage(eng::Sprite* sprite, float maxWidth, float maxHeight) {
    if (!sprite) return 1;
    eng::Size size = sprite->getContentSize();
    if (size.width > size.height) return maxWidth < size.width ? maxWidth / size.width : 1;
    return maxHeight < size.height ? maxHeight / size.height : 1;
}
