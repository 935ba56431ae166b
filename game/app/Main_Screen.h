#pragma once
// The title screen: a dirty room with the game's title, a girl and a boy playing random idle
// moves, and the play, sound, character and more-games buttons. It is opened by the loading
// scene (first entry, or its router when isMainScreen is set) and by the choices' home buttons.
// Every visit asks the host whether interstitials are wanted and marks all eleven rooms dirty
// again. Play leads through the loading hop; the character button pushes the character choice;
// the back key opens an exit popup whose yes button ends the game.
#include <array>
#include <string>

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "services/SceneLayer.h"

class More_Game;

class Main_Screen : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    ~Main_Screen() override;
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Main_Screen"; }

    /// Play: the world level is next, through the loading hop.
    void Replace_Screen();
    /// Pushes the character choice over the menu.
    void character_scene();
    void MoreAppCall();
    /// The more-games rhythm's click.
    void More_games_Open();
    /// Queues one random idle move on the figure and, when it has played, the next.
    void idle_animation(eng::SkeletonAnimation* figure);
    void ShowExitPopup();
    /// Closes the exit popup as the no button does, without its sound.
    void HideExitPopup();
    void Tital_Sound();
    /// Ends the game.
    void menuCloseCallback();

    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

protected:
    Main_Screen() = default;

private:
    void resetRoomsDone();
    void buildBackground();
    void buildFigures();
    void buildButtons();
    void createExitPopup();
    void startIdleCycles();
    void moreGamesRhythm();

    bool onTouchBegan(eng::Vec2 point) override;
    bool onPopupTouch(eng::Vec2 point);
    void pressButton(eng::Sprite* button, eng::Ptr<eng::FiniteTimeAction> then);
    void toggleSound();
    void stretchTitle();

    More_Game* m_moreGames = nullptr;
    eng::Sprite* m_background = nullptr;
    std::array<eng::Sprite*, 2> m_title{};
    eng::SkeletonAnimation* m_girl = nullptr;
    eng::SkeletonAnimation* m_boy = nullptr;
    eng::Sprite* m_play = nullptr;
    eng::Sprite* m_sound = nullptr;
    eng::Sprite* m_character = nullptr;
    eng::Sprite* m_moreGamesButton = nullptr;
    eng::ParticleSystem* m_tapParticle = nullptr;
    eng::Sprite* m_exitShade = nullptr;
    eng::Layer* m_exitPopup = nullptr;
    eng::Sprite* m_yes = nullptr;
    eng::Sprite* m_no = nullptr;
};

/// The current main menu's more-games panel; null while no main menu exists.
extern More_Game* _Btn_MoreApp;
