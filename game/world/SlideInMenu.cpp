#include "world/SlideInMenu.h"

namespace {

constexpr LevelMenu::Picture kBackground{"UP_TL_Background.png", {512, 384}};
// Both overlays of the second entry stay at scale 0: no step shows them.
constexpr float kComingSoonDrop = 30;

}  // namespace

void SlideInMenu::buildScenery(eng::Node* content) {
    addPicture(content, kBackground);
    addEntries(content, 0, 2);
    eng::Sprite* second = entrySprite(1);
    addOverlay(second, "UP_TL_BlackLevel.png", {0, -m_overlayDrop}, 0);
    addOverlay(second, "UP_ComingSoon.png", {0, -kComingSoonDrop}, 0);
}
