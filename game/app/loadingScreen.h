#pragma once
// The game's first scene and, afterwards, a short hop between menus. The first entry of a process
// shows the loading bar filling over 7 s, fills the skeleton caches at 3 s and opens the main menu;
// every later entry shows the same picture without the bar and after 2 s routes by the routing
// globals: the world or character choice after the main menu's play button, an area menu when the
// town map opened a house or the swimming area, else the main menu or the town map. The back key
// does nothing here, so neither wait can be cut short.
#include "eng/Engine.h"
#include "services/SceneLayer.h"

class loadingScreen : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "loadingScreen"; }

    /// The main menu, with no transition (7 s into the first entry).
    void ReplaceToMainScreen();
    /// Fills the skeleton caches that are still empty (3 s into the first entry).
    void loadJsonFiles();
    /// Flips isFullAdShow (the frame after a later entry); nothing reads it.
    void FullAds();
    /// The router of a later entry (2 s in).
    void replaceView1();

protected:
    loadingScreen() = default;

private:
    void buildPictures();
    void startFirstEntry();
    void startLaterEntry();
    void routeToWorldLevel();

    eng::Sprite* m_barFrame = nullptr;
    eng::Sprite* m_updatePicture = nullptr;
    eng::ProgressTimer* m_bar = nullptr;
};
