/*
 * Ties a BinCountdown, which holds the pieces and the count, to the sounds, praise, coins and hint
 * hand around a drag. setUp() replaces the countdown, so it has to run before buildBin() and
 * addPiece(). take() then puts a piece in hand, move() bins it in mid-drag through binCarried(),
 * and counted() runs at the landing; release() handles a piece that never reached the bin.
 */
#include "services/mechanics/SlidingBin.h"

#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SceneLayer.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

constexpr eng::Vec2 kLabelInFront{85, 70};
constexpr int kFrontZ = 2;
// A binned piece is drawn between the bin's body at 0 and its front at 2, so it sinks behind the
// rim.
constexpr int kBinnedZ = 1;

}  // namespace

void SlidingBin::setUp(SceneLayer* owner, setting_panel* panel, Hand_Indication* hints,
                       const Numbers& numbers, std::function<void()> allIn) {
    if (!owner || !panel || !hints) {
        eng::logf("%s:%d: a bin without its scene, panel or hints", __FILE__, __LINE__);
        return;
    }
    m_owner = owner;
    m_panel = panel;
    m_hints = hints;
    m_numbers = numbers;
    m_allIn = std::move(allIn);
    m_countdown = BinCountdown(numbers.countdown);
}

void SlidingBin::buildBin(int pieces) {
    if (!m_owner) return;
    // Only the place is scaled, the shift is added raw: with window factors of 2, x 400 and away
    // 500 give 1300, not 1800.
    const eng::Vec2 waiting =
        ViewScales::current().scaled(m_numbers.waitingAt) + eng::Vec2(m_numbers.away, 0);
    m_bin = createSprite(m_owner, "KC_bin.png", waiting, 1, 1, 0);
    eng::Sprite* front = createSprite(m_owner, "KC_binFront.png", waiting, 1, 1, kFrontZ);
    auto label = eng::Label::createWithSystemFont(std::to_string(pieces), "Marker Felt.ttf", 50);
    label->setTextColor({0, 0, 0, 255});
    label->setPosition(kLabelInFront);
    front->addChild(label);
    m_label = label.get();
    // The label changes only when a piece has landed, so the countdown keeps none of its own.
    m_countdown.addBin({.body = m_bin, .label = nullptr, .count = pieces, .parts = {front}});
}

void SlidingBin::addPiece(eng::Node* piece) {
    m_countdown.addObject(piece);
}

void SlidingBin::comeIn() {
    m_countdown.slideIn(m_numbers.movesAfter, 0, [this] { hint(); });
}

bool SlidingBin::take(eng::Vec2 p, int z) {
    const int i = m_countdown.pick(p);
    if (i < 0) return false;
    eng::Node* piece = m_countdown.object(i);
    eng::AudioEngine::getInstance()->playEffect(m_numbers.takeSound);
    Jelly_effect(piece, 0, 1);
    piece->setLocalZOrder(z);
    m_hints->HideHand();
    m_panel->Hide_Panal();
    return true;
}

void SlidingBin::move(eng::Vec2 p) {
    if (m_countdown.carried() < 0) return;
    m_countdown.carry(p);
    // Tested after carry(), so the piece's new place decides, without waiting for the finger to
    // lift.
    if (m_countdown.isOverBin()) binCarried();
}

void SlidingBin::binCarried() {
    // The index is kept because the z change and the jump below still need the piece after this
    // call.
    const int i = m_countdown.bin();
    m_countdown.squash(1, {1.1f, 0.9f}, 0.1f);
    m_panel->Show_Panal();
    eng::AudioEngine::getInstance()->playEffect("Dustbin.mp3");
    m_owner->appriciation();
    m_panel->Particle1(m_bin->getPosition(), m_numbers.burstDelay, false, how_many_coin);
    m_countdown.object(i)->setLocalZOrder(kBinnedZ);
    m_countdown.jumpIn(i, m_numbers.landing, [this] { counted(); });
}

void SlidingBin::counted() {
    m_label->setString(std::to_string(left()));
    hint();
    if (left() == 0) m_countdown.slideOut(m_numbers.movesAfter, 0, {}, m_allIn);
}

void SlidingBin::release() {
    if (m_countdown.carried() >= 0) m_countdown.sendHome([this] { hint(); });
}

void SlidingBin::hint() {
    // Hidden first, so after the last piece the hand stays away instead of pointing on.
    m_hints->HideHand();
    const int i = m_countdown.firstLeft();
    if (i < 0) return;
    m_hints->OneWayMove(m_countdown.home(i), m_bin->getPosition() + m_numbers.hintToBin, 0, 0.1f, 0.7f, -1);
}
