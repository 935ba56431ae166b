#pragma once
// The character choice: the child picks the boy or the girl who speaks in the rooms' speech intros.
// Both stand on the world choice's page art as animated figures making random idle moves; the one
// chosen in this run wears a tick. A tap on a character records the choice, saves that a choice was
// made ("IsCharacterSelcected") and opens the world choice 1 s later through a 1 s fade. The home
// button and the back key lead to the main menu.
//
// The loading hop opens it in place of the world choice until a character was chosen once; the main
// menu's character button pushes it, so the main menu stays below it on the stack.
#include <array>

#include "app/ChoicePage.h"
#include "services/SceneLayer.h"

namespace eng {
class SkeletonAnimation;
}

class Character_Selection : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    ~Character_Selection() override = default;
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Character_Selection"; }
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The world choice, once the choice is saved.
    void RedirectScene();
    /// One random move of the boy; when it has played, the next one follows, for as long as the scene lives.
    void idle_animation(eng::SkeletonAnimation* boy);
    /// One random move of the girl, then her idle pose, looping.
    void idle_animation_girl();
    /// The sparkle at `at`, restarted, with its sound.
    void ParticleCall(eng::Vec2 at);
    /// Ends the game.
    void menuCloseCallback();

private:
    Character_Selection() = default;

    void clearDressup();
    void buildPage();
    void addCharacters();
    void addTicks();
    void startIdles();

    bool onTouchBegan(eng::Vec2 point) override;
    void chooseCharacter(int character);

    ChoicePage m_page;
    std::array<eng::Sprite*, ChoicePage::kChoices> m_backdrops{};  // girl's, boy's
    std::array<eng::Sprite*, ChoicePage::kChoices> m_ticks{};      // boy's, girl's
    eng::SkeletonAnimation* m_boy = nullptr;
    eng::SkeletonAnimation* m_girl = nullptr;
};
