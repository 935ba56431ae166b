#include "app/SceneRegistry.h"

#include <array>

#include "app/PlaceholderFirstScene.h"
#include "app/TestCard.h"
#include "eng/scene/Scene.h"
#include "eng/scene/TransitionScene.h"

namespace {

constexpr std::array kScenes = {
    SceneEntry{"PlaceholderFirstScene", &PlaceholderFirstScene::createScene},
    SceneEntry{"TestCard", &TestCard::createScene},
};

}  // namespace

std::span<const SceneEntry> sceneRegistry() {
    return kScenes;
}

const SceneEntry* findScene(const std::string& name) {
    for (const SceneEntry& e : kScenes)
        if (name == e.name) return &e;
    return nullptr;
}

eng::Ptr<eng::Scene> createFirstScene() {
    return PlaceholderFirstScene::createScene();
}

std::string sceneDisplayName(eng::Scene* scene) {
    if (!scene) return "none";
    if (auto* t = dynamic_cast<eng::TransitionScene*>(scene)) return sceneDisplayName(t->getInScene());
    if (!scene->getName().empty()) return scene->getName();
    for (const auto& child : scene->getChildren()) {
        std::string cls = child->getClassName();
        if (cls != "Layer" && cls != "Node") return cls;
    }
    return scene->getClassName();
}
