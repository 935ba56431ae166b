#pragma once
// A sound effect that lasts exactly as long as a step of an action sequence: it starts the effect
// when the action starts and stops that effect (by its id) when the action stops, whichever way it
// stops: at its end, when its sequence moves on or is stopped, or when its node's actions are
// stopped or the node goes. So a clip longer than its step is cut at the step's end.
#include <string>

#include "eng/actions/Action.h"

class SoundAction : public eng::ActionInterval {
public:
    /// Null when the duration is not a finite number of seconds, 0 or more.
    static eng::Ptr<SoundAction> create(const std::string& file, float duration);
    ~SoundAction() override = default;

    /// Sets the duration and the file; false when the duration cannot be used.
    virtual bool init(const std::string& file, float duration);

    [[nodiscard]] eng::Ptr<eng::Action> clone() const override;
    /// The same sound for the same time.
    [[nodiscard]] eng::Ptr<eng::FiniteTimeAction> reverse() const override;
    void startWithTarget(eng::Node* target) override;
    void stop() override;

    [[nodiscard]] const std::string& getFileName() const { return m_file; }
    /// The effect id of the last start (0 before the first).
    [[nodiscard]] unsigned int getID() const { return m_soundId; }

protected:
    SoundAction() = default;

private:
    std::string m_file;
    unsigned int m_soundId = 0;
    bool m_playing = false;
};
