/*
 * Brings one of two panels up while the other goes down: showFirst() and showSecond() pick the
 * places and the sound, and swap() runs one action sequence on each node, both timed from the same
 * delay. The sequences share a tag, by which a later swap finds and stops them. If either panel is
 * missing, the constructor clears both, and each swap then returns without doing anything.
 */
#include "services/mechanics/PanelSwap.h"

#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"

namespace {

// The moves of a swap carry this tag, so that the next swap can stop them.
constexpr int kSwapTag = 0x7c05;

}  // namespace

PanelSwap::PanelSwap(eng::Node* first, eng::Node* second, const Numbers& numbers)
    : m_numbers(numbers), m_first(first), m_second(second) {
    if (!first || !second) {
        eng::logf("%s:%d: a panel swap without its two panels", __FILE__, __LINE__);
        m_first = m_second = nullptr;
        return;
    }
    // Set directly, with no action, so neither panel is up until the first show call.
    first->setPosition(numbers.firstDown);
    second->setPosition(numbers.secondDown);
}

void PanelSwap::showFirst(float delay, std::function<void()> arrived) {
    // firstSilent wins over firstSound, and firstSound over the common sound.
    const char* sound = m_numbers.firstSilent  ? nullptr
                        : m_numbers.firstSound ? m_numbers.firstSound
                                               : m_numbers.sound;
    swap(m_second, m_numbers.secondDown, m_first, m_numbers.firstUp, sound, delay, std::move(arrived));
}

void PanelSwap::showSecond(float delay, std::function<void()> arrived) {
    swap(m_first, m_numbers.firstDown, m_second, m_numbers.secondUp, m_numbers.sound, delay,
         std::move(arrived));
}

// Counts every action running on the two nodes, not just those of a swap. The delay is part of the
// sequence, so a swap still waiting to start counts as well.
bool PanelSwap::isMoving() const {
    return (m_first && m_first->getNumberOfRunningActions() > 0) ||
           (m_second && m_second->getNumberOfRunningActions() > 0);
}

// With a delay of 1 and the default times, the leaving panel sinks from 1.0 to 1.3 seconds and the
// other rises from 1.3 to 1.6. `arrived` is a step of the rising sequence, so a swap that is
// replaced before that step never runs it.
void PanelSwap::swap(eng::Node* leaving, eng::Vec2 down, eng::Node* coming, eng::Vec2 up, const char* sound,
                     float delay, std::function<void()> arrived) {
    if (!leaving || !coming) return;
    // Two swaps' moves on one panel would add up (moves stack), so the newer one replaces the older.
    leaving->stopAllActionsByTag(kSwapTag);
    coming->stopAllActionsByTag(kSwapTag);
    const float t = m_numbers.moveTime;
    eng::Ptr<eng::FiniteTimeAction> move;
    if (!m_numbers.eased)
        move = eng::MoveTo::create(t, down);
    else if (m_numbers.leavingEasesOut)
        move = eng::EaseBackOut::create(eng::MoveTo::create(t, down));
    else
        move = eng::EaseBackIn::create(eng::MoveTo::create(t, down));
    auto sink = eng::Sequence::create({eng::DelayTime::create(delay),
                                       eng::CallFunc::create([sound = m_numbers.leavingSound] {
                                           if (sound) eng::AudioEngine::getInstance()->playEffect(sound);
                                       }),
                                       move});
    sink->setTag(kSwapTag);
    leaving->runAction(sink);
    auto upMove = eng::MoveTo::create(t, up);
    eng::Ptr<eng::FiniteTimeAction> rising = upMove;
    if (m_numbers.eased) rising = eng::EaseBackOut::create(upMove);
    // The gap counts from the moment the leaving panel sets off, so a gap shorter than moveTime
    // makes the two moves overlap. The steps are gathered in a list because the last ones depend
    // on `arrived`.
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps = {
        eng::DelayTime::create(delay + m_numbers.gap), eng::CallFunc::create([sound] {
            if (sound) eng::AudioEngine::getInstance()->playEffect(sound);
        }),
        rising};
    if (arrived) {
        if (m_numbers.arrivedAfter > 0) steps.push_back(eng::DelayTime::create(m_numbers.arrivedAfter));
        steps.push_back(eng::CallFunc::create(std::move(arrived)));
    }
    auto rise = eng::Sequence::create(steps);
    rise->setTag(kSwapTag);
    coming->runAction(rise);
}
