/*
 * Plays clips through the shared audio engine, at once or as a sequence step; a step keeps only
 * the clip's pointer, so its text must outlive the sequence.
 */
#include "services/StallSounds.h"

#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"

void playStallSound(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

eng::Ptr<eng::FiniteTimeAction> stallSoundStep(const char* clip) {
    return eng::CallFunc::create([clip] { playStallSound(clip); });
}

eng::Ptr<eng::FiniteTimeAction> stallPopIn(float wait, float to, float time) {
    return eng::Sequence::create({eng::DelayTime::create(wait), stallSoundStep(kStallEntrySound),
                                  eng::EaseBackOut::create(eng::ScaleTo::create(time, to))});
}
