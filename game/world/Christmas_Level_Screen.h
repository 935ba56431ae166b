#pragma once
// The Christmas house's menu: the bedroom, the gifts, the snowman, the tree and the card, under
// falling snow with swinging and squashing decorations. Opened from the town map and by the
// loading hop and the panel's way back for area code 6. Taps wait 1.5 s at the start and 3 s after
// a chosen level (the background's busy mark); the chosen level opens through a 1 s cross-fade
// after an interstitial request. Home and back lead to the town map.
#include "world/LevelMenu.h"

class Christmas_Level_Screen : public LevelMenu {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "Christmas_Level_Screen"; }

    /// Opens the level in `selectedLevel` (2 to 6) with the panel layout 1; other values open nothing.
    void Replace_Screen() { openChosen(); }
    /// Nothing calls it; it asks for nothing.
    void FullAds() {}

protected:
    Christmas_Level_Screen();
    eng::Node* makeContentLayer() override;
    void buildScenery(eng::Node* content) override;
    void finishSetUp() override;
};

/// The Christmas menu's coin counter while the menu lives.
extern coin_panal* coin_Christmas_Level;
