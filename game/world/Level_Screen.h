#pragma once
// The house menu: one of the two town houses with an icon for each room, dirty or clean as the
// room-done flags say (the first house has rooms 0 to 5, the second 6 to 10; both lie side by side
// on one page, which shows the house in `WhichHouseCall`). A tapped room switches input off,
// bounces, and its level opens through a 1 s cross-fade. Opened by the loading hop and the panel's
// way back for area codes 1 and 2, and by the dish-wash chooser's and the big garden's home
// buttons. Every opening clears the kitchen's and the bathroom's sub-scene flags, so a room
// entered from here starts afresh. Home and back lead to the town map.
#include "world/LevelMenu.h"

class Level_Screen : public LevelMenu {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "Level_Screen"; }

    /// Opens the room in `selectedLevel` (0 to 10); other values open nothing.
    void Replace_Screen() { openChosen(); }
    /// Builds the second house's half of the page.
    void CreateUpdateLevel(eng::Node* page);
    /// Nothing calls it; it asks for nothing.
    void FullAds() {}

protected:
    Level_Screen();
    void resetAreaState() override;
    eng::Node* makeContentLayer() override;
    void buildScenery(eng::Node* page) override;
    void finishSetUp() override;

private:
    /// One house's half of the page (0 the first, 1 the second); returns its sky.
    eng::Sprite* buildHouse(eng::Node* page, size_t index);
};

/// The house menu's coin counter while the menu lives.
extern coin_panal* coin_Level;
