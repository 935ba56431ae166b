#include "services/DoneButton.h"

#include "eng/Engine.h"
#include "services/Effects.h"
#include "services/ViewScales.h"

namespace {

constexpr float kScale = 1.5f;
constexpr float kPulseHalf = 0.5f;

}  // namespace

void DoneButton::build(eng::Node* parent, eng::Vec2 place) {
    ViewScales s = ViewScales::current();
    m_sprite = createSprite(parent, "Rv_DonePanel.png", s.scaled(place), kScale * s.sx, kScale * s.sy, 0);
    if (m_sprite) m_sprite->setVisible(false);
}

void DoneButton::show() {
    if (!m_sprite) return;
    ViewScales s = ViewScales::current();
    m_sprite->setVisible(true);
    m_sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kPulseHalf, m_numbers.pulseLow * s.sx, m_numbers.pulseLow * s.sy),
         eng::ScaleTo::create(kPulseHalf, kScale * s.sx, kScale * s.sy)})));
}

bool DoneButton::tap(eng::Vec2 p) {
    if (!m_sprite || !m_sprite->isVisible() || !m_sprite->getBoundingBox().containsPoint(p)) return false;
    if (m_numbers.answersOnce && m_answered) return false;
    m_answered = true;
    m_sprite->stopAllActions();
    return true;
}
