#pragma once
// The world choice: the child picks the town or the beach. Two pages slide side by side: the first
// holds the town and the beach, the second two worlds that only answer "coming soon"; two arrows
// slide between them. A world opens its map 1 s after the tap, through a 1 s fade. The home button
// and the back key lead to the main menu. It shows the menus' coin counter and no in-scene panel.
//
// Opened by the loading hop once a character was chosen, by the character choice, and by the home
// button and the back key of both maps. Opening it always clears the girl's dress-up choices of
// categories 1 to 10 and sets the area code to the town (0).
#include "app/ChoicePage.h"
#include "services/SceneLayer.h"

class coin_panal;

class LevelSelection : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    ~LevelSelection() override;
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "LevelSelection"; }
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Opens the map of `SelectedMap` (1 town, 2 beach; anything else does nothing).
    void RedirectScene();
    /// The sparkle at `at`, restarted, with its sound.
    void ParticleCall(eng::Vec2 at);
    /// Ends the game.
    void menuCloseCallback();

private:
    LevelSelection() = default;

    void addCoinCounter();
    void clearDressupAndArea();
    void buildPages();

    bool onTouchBegan(eng::Vec2 point) override;
    void tapArrows(eng::Vec2 point);
    /// The world (1 or 2) or coming-soon icon under the page point; 0 when none answers.
    [[nodiscard]] int worldAt(eng::Vec2 pagePoint);
    void chooseWorld(int world);

    ChoicePage m_page;
    coin_panal* m_coins = nullptr;
    eng::Sprite* m_farDecoration = nullptr;
    eng::Sprite* m_nearDecoration = nullptr;
};

/// The world choice's coin counter while that scene lives; nothing else reads it.
extern coin_panal* coin_level_selection;
