#pragma once
// What the world choice (LevelSelection) and the character choice (Character_Selection) share: a
// page layer with two backgrounds side by side, the two round icons of the first page under their
// bubbles, the two coming-soon icons and labels of the second page, and on the scene layer two
// arrows, the home button and a sparkle. A choice counts only while the first page is shown and
// the first background is idle; the accepted tap marks that background busy for 2 s, so a second
// choice cannot follow before the next scene opens. Engine thread only.
#include <array>

#include "eng/Engine.h"

namespace eng {
class ParticleSystem;
}

struct ChoicePage {
    static constexpr int kChoices = 2;

    /// Builds the page layer into `scene` (z 0) with its first ten pieces; the first page's icons
    /// are `iconPattern` filled with 1 and 2.
    [[nodiscard]] static ChoicePage build(eng::Node* scene, const char* iconPattern);
    /// The arrows (design units, window scale; the left one mirrored and dimmed), the home button
    /// and the stopped sparkle, on the scene layer.
    void addButtons(eng::Node* scene, eng::Vec2 rightArrowAt, eng::Vec2 leftArrowAt);

    /// A point of the scene layer's space in the page layer's.
    [[nodiscard]] eng::Vec2 toPage(const eng::Node* scene, eng::Vec2 scenePoint) const;
    /// No choice is being answered (the first background runs nothing).
    [[nodiscard]] bool isIdle() const;
    /// Icon `which` (0 or 1) is under the page point, fully opaque, and its page is shown.
    [[nodiscard]] bool choiceAt(int which, eng::Vec2 pagePoint) const;
    /// The answer to an accepted choice: the tap sound, 2 s of busy background, the sparkle on the
    /// icon, and the icon and its bubble wobbling.
    void celebrate(int which);
    /// The sparkle moved to `at` (scene layer space) and restarted, with its sound.
    void ParticleCall(eng::Vec2 at);
    /// The home button's bounce (0.5 s down to 0.8, 0.5 s back), then the main menu through a 1 s fade.
    void pressHome();
    /// The back key of either choice: the scene hears no more keys, and the main menu fades in.
    static void backToMainMenu(eng::Layer* scene);

    eng::Layer* page = nullptr;
    eng::Sprite* firstBackground = nullptr;
    eng::Sprite* secondBackground = nullptr;
    std::array<eng::Sprite*, kChoices> icons{};
    std::array<eng::Sprite*, kChoices> comingSoonIcons{};
    std::array<eng::Sprite*, kChoices> comingSoonLabels{};
    std::array<eng::Sprite*, kChoices> bubbles{};
    eng::Sprite* rightArrow = nullptr;
    eng::Sprite* leftArrow = nullptr;
    eng::Sprite* home = nullptr;
    eng::ParticleSystem* sparkle = nullptr;
};
