#pragma once
// The clubhouse's level menu: the theatre (its own menu), the dance hall and the gym (its own
// menu). Opened by the town map, by the gym and theatre menus' home buttons, and by the loading
// hop and the panel's way back for area code 3 while the theatre is not the hub. Its icons grow in
// and its labels hop; a tapped icon bounces and its place replaces the menu with no transition.
// Home and back lead to the town map.
#include "world/LevelMenu.h"

class clubhouse_levelscreen : public LevelMenu {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "clubhouse_levelscreen"; }

    /// Opens the chosen place: 1 the theatre menu, 2 the dance hall, 3 the gym menu.
    void selectScreen() { openChosen(); }

protected:
    clubhouse_levelscreen();
    void resetAreaState() override;
    void buildScenery(eng::Node* content) override;
};

/// The clubhouse menu's coin counter while the menu lives.
extern coin_panal* coin_clubhouse_Level;
