#pragma once
// Frame animations from a list of picture files: Animation holds the frames and the time per
// frame, Animate shows them one after another on a sprite. The sprite's content size follows
// each frame, as with any picture swap.
#include <string>
#include <vector>

#include "eng/actions/Action.h"
#include "eng/base/Ref.h"

namespace eng {

class Animation : public Ref {
public:
    /// `loops` plays the frames that many times within one run of the action.
    static Ptr<Animation> create(const std::vector<std::string>& files = {}, float delayPerUnit = 0,
                                 unsigned int loops = 1);
    void addSpriteFrameWithFile(const std::string& file) { m_files.push_back(file); }
    [[nodiscard]] const std::vector<std::string>& getFrames() const { return m_files; }
    void setDelayPerUnit(float delay) { m_delay = delay; }
    [[nodiscard]] float getDelayPerUnit() const { return m_delay; }
    void setLoops(unsigned int loops) { m_loops = loops; }
    [[nodiscard]] unsigned int getLoops() const { return m_loops; }
    /// When set, the sprite gets back the picture it had before the animation once it ends.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return m_restore; }
    /// Seconds for all frames and loops.
    [[nodiscard]] float getDuration() const {
        return m_delay * static_cast<float>(m_files.size()) * static_cast<float>(m_loops);
    }

private:
    Animation() = default;
    std::vector<std::string> m_files;
    float m_delay = 0;
    unsigned int m_loops = 1;
    bool m_restore = false;
};

/// Shows an animation's frames on its target sprite. Frame k shows from k x delay on.
class Animate : public ActionInterval {
public:
    static Ptr<Animate> create(const Ptr<Animation>& animation);
    [[nodiscard]] Animation* getAnimation() const { return m_animation.get(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] Ptr<Action> clone() const override;
    [[nodiscard]] Ptr<FiniteTimeAction> reverse() const override;

private:
    Ptr<Animation> m_animation;
    std::string m_original;
    int m_shown = -1;
};

}  // namespace eng
