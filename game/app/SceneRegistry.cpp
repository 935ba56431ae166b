/*
 * Joins the scene tables of all the areas into one list, which sceneRegistry exposes whole and
 * findScene searches by name. It also makes the launch scene and works out the name a running
 * scene is shown under.
 */
#include "app/SceneRegistry.h"

#include <vector>

#include "app/loadingScreen.h"
#include "core/SceneTables.h"
#include "eng/scene/Scene.h"
#include "eng/scene/TransitionScene.h"

namespace {

const std::vector<SceneEntry>& allScenes() {
    // Built on the first call and kept until exit without changing, so spans and entry pointers
    // handed out stay valid.
    static const std::vector<SceneEntry> all = [] {
        std::vector<SceneEntry> v;
        for (auto area :
             {shellScenes, worldScenes, kitchenScenes, bathroomScenes, bedroomsScenes, diningScenes,
              studyScenes, gardenScenes, christmasScenes, poolScenes, beachScenes, sportsScenes,
              playgroundScenes, gymScenes, theatreScenes, beachFoodScenes, beachGamesScenes, aquariumScenes})
            for (const SceneEntry& e : area()) v.push_back(e);
        return v;
    }();
    return all;
}

}  // namespace

std::span<const SceneEntry> sceneRegistry() {
    return allScenes();
}

const SceneEntry* findScene(const std::string& name) {
    // With duplicate names the earlier area in the list wins.
    for (const SceneEntry& e : allScenes())
        if (name == e.name) return &e;
    return nullptr;
}

eng::Ptr<eng::Scene> createFirstScene() {
    return loadingScreen::createScene();
}

std::string sceneDisplayName(eng::Scene* scene) {
    if (!scene) return "none";
    // Recursion also resolves a transition nested in another.
    if (auto* t = dynamic_cast<eng::TransitionScene*>(scene)) return sceneDisplayName(t->getInScene());
    if (!scene->getName().empty()) return scene->getName();
    for (const auto& child : scene->getChildren()) {
        std::string cls = child->getClassName();
        if (cls != "Layer" && cls != "Node") return cls;
    }
    return scene->getClassName();
}
