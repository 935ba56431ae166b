#pragma once
// A tile map over the Christmas background, with no play: only the scene table opens it. Its
// set-up loads the maze map and looks up the map's collision layer; touches only record where
// the finger is. Input is off for the first second. The back key leads to the Christmas menu.
#include "services/SceneLayer.h"

namespace eng {
class TMXLayer;
class TMXTiledMap;
}  // namespace eng

class Christmas_MazeView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Christmas_MazeView"; }

    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    [[nodiscard]] eng::TMXTiledMap* map() const { return m_map; }
    /// The map's "Collisions" layer, or null when the map has none.
    [[nodiscard]] eng::TMXLayer* collisions() const { return m_collisions; }

private:
    Christmas_MazeView() = default;

    eng::TMXTiledMap* m_map = nullptr;
    eng::TMXLayer* m_collisions = nullptr;
    bool m_leaving = false;
};
