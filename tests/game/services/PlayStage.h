#pragma once
// A bare play scene for the shell's service tests: a SceneLayer with the in-scene panel and hint
// layers a real scene would add, a touch listener that counts what reaches the scene itself, and
// the back key switched on.
#include <string>
#include <vector>

#include "core/SceneFactory.h"
#include "eng/testing/Harness.h"
#include "services/Hand_Indication.h"
#include "services/SceneLayer.h"
#include "services/setting_panel.h"

namespace gptest {

class PlayStage : public SceneLayer {
public:
    /// Runs a fresh stage as the harness's scene and returns it.
    static PlayStage* open(eng::testing::Harness& h) {
        auto* stage = new PlayStage();
        eng::Ptr<eng::Scene> scene = sceneWith(stage);
        h.run(scene);
        return stage;
    }

    bool init() override {
        if (!SceneLayer::init()) return false;
        auto listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++touchesSeen;
            return true;
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                   this);
        return true;
    }
    [[nodiscard]] const char* getClassName() const override { return "PlayStage"; }

    setting_panel* addPanel(int z = 110) {
        auto panel = setting_panel::create();
        addChild(panel, z);
        return panel.get();
    }
    Hand_Indication* addHints(int z = 100) {
        auto hints = Hand_Indication::create();
        addChild(hints, z);
        return hints.get();
    }

    void onKeyReleased(eng::KeyCode code, eng::Event*) override { keysSeen.push_back(code); }

    // SceneLayer's set-up helpers, opened up for the tests.
    using SceneLayer::keepInGlobal;
    using SceneLayer::pauseTouchesFor;
    using SceneLayer::scheduleKeyBackOn;
    using SceneLayer::shrinkAboveBanner;

    int touchesSeen = 0;
    std::vector<eng::KeyCode> keysSeen;

private:
    PlayStage() = default;
};

/// How many times the file was played so far.
inline size_t timesPlayed(const eng::testing::Harness& h, const std::string& file) {
    size_t n = 0;
    for (const std::string& played : h.soundsPlayed())
        if (played == file) ++n;
    return n;
}

}  // namespace gptest
