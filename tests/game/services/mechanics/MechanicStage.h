#pragma once
// A bare scene for the mechanics' own tests: a SceneLayer whose touch handlers are whatever the
// test wires to them, so a mechanic can be played by the harness's fingers on its own.
#include <functional>
#include <string>

#include "core/SceneFactory.h"
#include "eng/testing/Harness.h"
#include "services/Effects.h"
#include "services/SceneLayer.h"

namespace gptest {

class MechanicStage : public SceneLayer {
public:
    /// Runs a fresh stage as the harness's scene and returns it.
    static MechanicStage* open(eng::testing::Harness& h) {
        auto* stage = new MechanicStage();
        h.run(sceneWith(stage));
        return stage;
    }
    bool init() override {
        if (!SceneLayer::init()) return false;
        listenToSceneTouches();
        return true;
    }
    [[nodiscard]] const char* getClassName() const override { return "MechanicStage"; }

    bool onTouchBegan(eng::Vec2 p) override { return began ? began(p) : true; }
    void onTouchMoved(eng::Vec2 p) override {
        if (moved) moved(p);
    }
    void onTouchEnded(eng::Vec2 p) override {
        if (ended) ended(p);
    }

    /// A sprite of the picture at p (scale 1), added at z.
    eng::Sprite* sprite(const std::string& file, eng::Vec2 p, int z = 0) {
        return createSprite(this, file, p, 1, 1, z);
    }

    std::function<bool(eng::Vec2)> began;
    std::function<void(eng::Vec2)> moved;
    std::function<void(eng::Vec2)> ended;

private:
    MechanicStage() = default;
};

}  // namespace gptest
