#pragma once
// An empty first scene, standing in until the loading scene exists; that scene replaces it in the
// registry and in createFirstScene.
#include "eng/scene/Layer.h"
#include "eng/scene/Scene.h"

class PlaceholderFirstScene : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "PlaceholderFirstScene"; }

protected:
    PlaceholderFirstScene() = default;
};
