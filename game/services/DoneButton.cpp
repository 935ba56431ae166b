/*
 * Makes a sprite that invites a tap by pulsing and reports when it was hit. build() makes the
 * sprite, show() arms it and starts the endless pulse, and tap() tests a point and stops the
 * pulse. The shown and answered flags carry the state between them, so no tap counts before show()
 * has run.
 */
#include "services/DoneButton.h"

#include "eng/Engine.h"
#include "services/Effects.h"
#include "services/ViewScales.h"

void DoneButton::build(eng::Node* parent, eng::Vec2 place) {
    ViewScales s = ViewScales::current();
    const float scale = m_numbers.waitsAtZero ? 0 : m_numbers.pulseHigh;
    m_sprite =
        createSprite(parent, m_numbers.picture, s.scaled(place), scale * s.sx, scale * s.sy, m_numbers.z);
    if (m_sprite && !m_numbers.waitsAtZero) m_sprite->setVisible(false);
}

void DoneButton::show() {
    if (!m_sprite) return;
    ViewScales s = ViewScales::current();
    m_shown = true;
    m_answered = false;
    m_sprite->setVisible(true);
    m_sprite->setOpacity(255);
    // Calling show() again would otherwise leave the old pulse or an unfinished bounce running
    // against the new pulse.
    m_sprite->stopAllActions();
    auto low =
        eng::ScaleTo::create(m_numbers.pulseHalf, m_numbers.pulseLow * s.sx, m_numbers.pulseLow * s.sy);
    auto high =
        eng::ScaleTo::create(m_numbers.pulseHalf, m_numbers.pulseHigh * s.sx, m_numbers.pulseHigh * s.sy);
    m_sprite->runAction(eng::RepeatForever::create(
        m_numbers.risesFirst ? eng::Sequence::create({high, low}) : eng::Sequence::create({low, high})));
}

bool DoneButton::tap(eng::Vec2 p) {
    if (!m_sprite || !m_shown || !m_sprite->isVisible() || !m_sprite->getBoundingBox().containsPoint(p))
        return false;
    // Without answersOnce a second hit still returns true, unless a bounce has cleared m_shown.
    if (m_numbers.answersOnce && m_answered) return false;
    m_answered = true;
    m_sprite->stopAllActions();
    if (m_numbers.bounce > 0) {
        // Used until shown again; the bounce ends out of reach, at scale 0.
        m_shown = false;
        m_sprite->setOpacity(kUsedOpacity);
        const ViewScales s = ViewScales::current();
        const float h = m_numbers.bounceHalf, b = m_numbers.bounce;
        m_sprite->runAction(
            eng::Sequence::create({eng::ScaleTo::create(h, b * s.sx, b * s.sy),
                                   eng::ScaleTo::create(h, s.sx, s.sy), eng::ScaleTo::create(0, 0)}));
    }
    return true;
}
