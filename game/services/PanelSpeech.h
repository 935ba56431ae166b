#pragma once
// The in-scene panel's speech intro: the chosen character slides in from the left, says one line
// aloud while it shows in a speech bubble, and slides out again; a full-screen blocker keeps
// touches away from the scene meanwhile. The panel owns one and builds its nodes into itself; the
// panel's PopUpCome, Speech_Text and PopUpOut drive it, each step handing over to the next.
#include <functional>
#include <string>

#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"

class PanelSpeech {
public:
    /// The text of a speech code, or null for a code without a line.
    [[nodiscard]] static const char* lineFor(int code);
    /// The number in "StartingText%d.mp3" for a code.
    [[nodiscard]] static int voiceFor(int code);

    /// Builds the blocker (z 120) and the speech layer (z 122) with cloud, character, bubble and label.
    void build(eng::Node* panel);
    /// The character's first pose, by the chosen character (the boy's comes 0.3 s later, run by the panel).
    void showFirstPose(eng::Node* panel);

    /// The bubble's text for a code; codes without a line keep the current text.
    void setLine(int code);
    /// Blocker up; after 1 s the layer slides in over 1 s, 1.3 s later `then` runs.
    void slideIn(std::function<void()> then);
    /// The voice, the talking animation and the bubble: open 0.5 s, 5 s, close 0.2 s, then `then`.
    void speak(int code, std::function<void()> then);
    /// Blocker down, idle animation, bubble shut, the layer slides out over 1 s.
    void slideOut();

    // For the panel's touch handler and for tests.
    [[nodiscard]] eng::Sprite* bubble() const { return m_bubble; }
    [[nodiscard]] eng::Layer* layer() const { return m_layer; }
    [[nodiscard]] eng::MenuItemImage* blocker() const { return m_blocker; }
    [[nodiscard]] eng::SkeletonAnimation* character() const { return m_character; }
    [[nodiscard]] eng::Label* label() const { return m_label; }

private:
    eng::Layer* m_layer = nullptr;
    eng::MenuItemImage* m_blocker = nullptr;
    eng::Sprite* m_cloud = nullptr;
    eng::SkeletonAnimation* m_character = nullptr;
    eng::Sprite* m_bubble = nullptr;
    eng::Label* m_label = nullptr;
};
