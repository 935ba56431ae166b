#pragma once
// The town map: a picture of the town with eleven buildings the child taps to reach an area. An
// open building (the host is asked each time) zooms the map in on itself for 3 s and then leads on:
// the two houses and the swimming area through the loading hop, the others straight to their scene
// or menu. A closed building shows a maintenance bubble for 3 s. The menu button and the back key
// lead to the world choice. On its first showing in a run a bank of clouds parts to reveal the map
// and taps wait 5 s; later showings wait 2 s.
//
// Opened by the world choice, the loading hop (area code 0), the panel's return routine and the home
// buttons and back keys of the town's area menus. It has no in-scene panel and no coin counter.
#include "services/SceneLayer.h"
#include "world/TownScenery.h"

namespace eng {
class ParticleSystem;
}

class Map_Level : public SceneLayer {
public:
    static constexpr int kBuildings = 11;

    static eng::Ptr<eng::Scene> createScene();
    ~Map_Level() override = default;
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Map_Level"; }
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Opens the area of the building chosen 3.1 s ago.
    void Repalce_Level();
    /// The world choice, as the menu button leads there.
    void Replace_Home();
    /// The periodic tree sway.
    void setAnimationTree();
    /// Builds the video popup, which nothing shows.
    void createVideoPopup();
    void ShowVideoPopup() {}
    void HideVideoPopup() {}
    void CheckLevelOpen() {}
    void checkLockLevel() {}
    /// Ends the game.
    void menuCloseCallback();

private:
    Map_Level() = default;

    void addMapLayer();
    /// The first background is the same picture as the map's own, behind it: hidden while the
    /// map's copy covers it wholly, so it is not drawn for nothing.
    void hideCoveredBackground();
    void addBuildingsAndScenery();
    void addBuilding(int number);
    void startTouchGate();
    void addStartClouds();
    void addSparkle();
    void addMenuButton();
    void addMaintenanceBubble();

    bool onTouchBegan(eng::Vec2 point) override;
    void pressMenuButton();
    /// The number (1 to 11) of the first building of the table under the map point, or 0.
    [[nodiscard]] int buildingAt(eng::Vec2 mapPoint) const;
    void openBuilding(int number);
    void showMaintenanceBubble(int number);
    /// Undoes the zoom into a building that did not open, switches input back on and forgets it.
    void restoreMap();

    eng::Sprite* m_firstBackground = nullptr;
    eng::Layer* m_map = nullptr;
    eng::Sprite* m_secondBackground = nullptr;  // its running action is the touch gate
    std::array<eng::Sprite*, kBuildings> m_buildings{};
    TownScenery m_scenery;
    eng::ParticleSystem* m_sparkle = nullptr;
    eng::Sprite* m_menuButton = nullptr;
    eng::Layer* m_videoPopup = nullptr;
    eng::Sprite* m_videoBackdrop = nullptr;
    eng::Sprite* m_bubble = nullptr;
    eng::Sprite* m_bubbleText = nullptr;
    int m_chosen = 0;
};
