#include "scenes/christmas/Christmas_MazeView.h"

#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/TMXTiledMap.h"
#include "services/Effects.h"
#include "services/ViewScales.h"

namespace {

constexpr const char* kMapFile = "/Resources/isometric-with-border.tmx";
constexpr float kInputOffFor = 1;
constexpr float kLeaveFade = 1;

}  // namespace

eng::Ptr<eng::Scene> Christmas_MazeView::createScene() {
    return sceneWith(new Christmas_MazeView());
}

bool Christmas_MazeView::init() {
    if (!SceneLayer::init()) return false;
    const ViewScales s = ViewScales::current();
    createSprite(this, "Christmas_Level_BG.png", windowCentre(), s.sx, s.sy, 0);
    // A missing map or layer has logged its line: the background stays alone, and the null layer
    // is kept as it is.
    auto map = eng::TMXTiledMap::create(kMapFile);
    if (!map->getLayers().empty()) m_collisions = map->getLayer("Collisions");
    map->setPosition(windowCentre());
    addChild(map, 0);
    m_map = map.get();

    scheduleKeyBackOn();
    shrinkAboveBanner();
    listenForTouches([](eng::Vec2) { return true; });
    pauseTouchesFor(kInputOffFor);
    return true;
}

// Switching input off for good here would leave the child on a screen that answers nothing; the
// back key leads to the Christmas menu as a menu's back key leads to its parent.
void Christmas_MazeView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK || m_leaving) return;
    m_leaving = true;
    leaveFor(Place::ChristmasMenu, {.fade = kLeaveFade});
}
