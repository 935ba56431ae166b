/*
 * Plays a list of picture files on a sprite over the length of an action. An Animation holds the
 * names, the delay and the loop count; an Animate turns the action's progress into an index over
 * all loops and swaps the sprite's texture when that index changes. startWithTarget has to run
 * before update, because it resets the shown index and remembers the picture that stop may put
 * back.
 */
#include "eng/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "eng/render/Sprite.h"

namespace eng {

Ptr<Animation> Animation::create(const std::vector<std::string>& files, float delayPerUnit,
                                 unsigned int loops) {
    Ptr<Animation> a(new Animation());
    a->m_files = files;
    a->m_delay = delayPerUnit;
    a->m_loops = std::max(loops, 1u);
    return a;
}

Ptr<Animate> Animate::create(const Ptr<Animation>& animation) {
    Ptr<Animate> a(new Animate());
    a->m_animation = animation;
    a->setDuration(animation ? animation->getDuration() : 0);
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_original = sprite ? sprite->getFileName() : std::string();
    // No index equals -1, so the first update with frames sets a texture even when the action is
    // started again.
    m_shown = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || !m_animation || m_animation->getFrames().empty()) return;
    const auto& frames = m_animation->getFrames();
    // With 4 frames and 2 loops count is 8: t = 0.5 gives index 4, which the modulo below turns
    // into frame 0, and t = 1 is clamped to index 7, frame 3.
    auto count = static_cast<int>(frames.size() * m_animation->getLoops());
    // A little slack so that frame k shows on the step that reaches k x delay.
    int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f)), 0, count - 1);
    if (index == m_shown) return;
    m_shown = index;
    sprite->setTexture(frames[static_cast<size_t>(index) % frames.size()]);
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite && m_animation && m_animation->getRestoreOriginalFrame() && !m_original.empty())
        sprite->setTexture(m_original);
    ActionInterval::stop();
}

Ptr<Action> Animate::clone() const {
    return create(m_animation.get());
}

Ptr<FiniteTimeAction> Animate::reverse() const {
    if (!m_animation) return create(nullptr);
    std::vector<std::string> frames(m_animation->getFrames().rbegin(), m_animation->getFrames().rend());
    Ptr<Animation> a = Animation::create(frames, m_animation->getDelayPerUnit(), m_animation->getLoops());
    a->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(a.get());
}

}  // namespace eng
