/*
 * Ties one sound effect to the life of a timed action: starting plays the file and keeps the
 * effect's id, and stopping ends that same effect. Copies and reversals are new actions with the
 * same file and duration, and share no playing state.
 */
#include "services/SoundAction.h"

#include <cmath>

#include "eng/media/AudioEngine.h"

eng::Ptr<SoundAction> SoundAction::create(const std::string& file, float duration) {
    eng::Ptr<SoundAction> action(new SoundAction());
    if (!action->init(file, duration)) return nullptr;
    return action;
}

bool SoundAction::init(const std::string& file, float duration) {
    // The finite test is needed for NaN, which would pass the comparison with 0.
    if (!std::isfinite(duration) || duration < 0) return false;
    setDuration(duration);
    m_file = file;
    return true;
}

eng::Ptr<eng::Action> SoundAction::clone() const {
    return create(m_file, static_cast<float>(getDuration()));
}

eng::Ptr<eng::FiniteTimeAction> SoundAction::reverse() const {
    return create(m_file, static_cast<float>(getDuration()));
}

void SoundAction::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    m_soundId = eng::AudioEngine::getInstance()->playEffect(m_file, false, 1.0f, 0.0f, 1.0f);
    m_playing = true;
}

void SoundAction::stop() {
    eng::ActionInterval::stop();
    // Once per start, however many stop paths reach this action.
    if (!m_playing) return;
    // Cleared so that a second stop cannot end an effect by an old id.
    m_playing = false;
    eng::AudioEngine::getInstance()->stopEffect(m_soundId);
}
