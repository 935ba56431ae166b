/*
 * Schedules the whole start sequence up front: start() puts one timer per shown value on the owner
 * and lines up the card's first opening, and each timer then calls step(). build() must come
 * first, as start() does nothing without an owner. The timers capture this object, so it has to
 * outlive them. The card's running actions serve as its busy flag, so no separate state is kept.
 */
#include "services/CountdownAndCard.h"

#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

void CountdownAndCard::build(eng::Node* owner, eng::Sprite* number, eng::Sprite* card, eng::Node* button) {
    m_owner = owner;
    m_number = number;
    m_card = card;
    m_button = button;
    // One above the first value, because step() counts down before it shows.
    m_value = m_numbers.from + 1;
}

void CountdownAndCard::start(std::function<void()> atZero, std::function<void()> stepper) {
    if (!m_owner) return;
    m_atZero = std::move(atZero);
    if (!stepper) stepper = [this] { step(); };
    // Counts from 0 to from inclusive, as 0 is shown too: with the defaults four steps run at 2.5,
    // 3.7, 4.9 and 6.1 s, showing 3, 2, 1 and 0.
    for (int k = 0; k <= m_numbers.from; ++k)
        m_owner->after(m_numbers.firstStep + m_numbers.everyStep * static_cast<float>(k), stepper);
    if (m_numbers.cardWaitsOnItself)
        openCard(m_numbers.cardStays, m_numbers.cardAfter);
    else
        m_owner->after(m_numbers.cardAfter, [this] { openCard(m_numbers.cardStays); });
}

void CountdownAndCard::step() {
    // Once the value is 0 a further step does nothing, so the callback cannot run twice in one
    // countdown.
    if (!m_number || m_value <= 0) return;
    --m_value;
    const ViewScales s = ViewScales::current();
    m_number->setTexture(numberedName(m_numbers.numberPicture, m_value));
    // By default this lasts 0.5 + 0.5 + 0.1 = 1.1 s, so the number has gone before the next step
    // at 1.2 s.
    m_number->runAction(eng::Sequence::create({eng::ScaleTo::create(m_numbers.grow, s.sx, s.sy),
                                               eng::DelayTime::create(m_numbers.hold),
                                               eng::ScaleTo::create(m_numbers.shrink, 0)}));
    // Runs as the 0 starts to grow, not after it has shrunk away.
    if (m_value == 0 && m_atZero) m_atZero();
}

bool CountdownAndCard::tapButton(eng::Vec2 p) {
    if (!m_button || !m_card || !m_button->isVisible() || !m_button->getBoundingBox().containsPoint(p))
        return false;
    return replayCard();
}

bool CountdownAndCard::replayCard() {
    // A leading wait put on the card by openCard counts as a running action too.
    if (!m_card || m_card->getNumberOfRunningActions() > 0) return false;
    eng::AudioEngine::getInstance()->playEffect("tap button.mp3");
    m_card->stopAllActions();
    openCard(m_numbers.buttonStays);
    return true;
}

void CountdownAndCard::openCard(float stays, float after) {
    if (!m_card) return;
    const ViewScales s = ViewScales::current();
    const float k = m_numbers.cardScale;
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps;
    if (after > 0) steps.push_back(eng::DelayTime::create(after));
    steps.push_back(eng::ScaleTo::create(m_numbers.cardOpen, k * s.sx, k * s.sy));
    steps.push_back(eng::DelayTime::create(stays));
    // Only the width closes; the height stays at full scale, so the next opening again spreads
    // sideways.
    steps.push_back(eng::ScaleTo::create(m_numbers.cardClose, 0, k * s.sy));
    m_card->runAction(eng::Sequence::create(steps));
}

void CountdownAndCard::showButton() {
    if (m_button) m_button->setVisible(true);
}
