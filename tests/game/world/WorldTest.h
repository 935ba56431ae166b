#pragma once
// The fixture of the maps' and menus' tests: a scene test that knows where a tap led. A menu leads
// to a scene either by showing it or, while that scene is not built yet, by the one log line of
// its unconnected route (and the menu stays), so the same test holds before and after the scene
// lands.
#include <string>

#include "app/SceneRegistry.h"
#include "core/GameState.h"
#include "eng/scene/TransitionScene.h"
#include "game/SceneTest.h"

namespace gptest {

class WorldTest : public SceneTest {
protected:
    WorldTest() { allowLog("is not connected yet"); }

    [[nodiscard]] std::string shown() const { return sceneDisplayName(harness->runningScene()); }
    /// Whether the way led to the scene class `name` (shown, or its route logged as unconnected).
    [[nodiscard]] bool ledTo(const std::string& name) const {
        for (const auto& change : harness->sceneChanges())
            if (change.name == name) return true;
        return harness->logged("route to " + name + " is not connected yet");
    }
    /// Whether it led anywhere at all since the scene under test was run.
    [[nodiscard]] bool ledAnywhere() const {
        return harness->sceneChanges().size() > m_changesAtStart ||
               harness->countLogged("is not connected yet") > m_unconnectedAtStart;
    }
    /// The transition running now, if any.
    [[nodiscard]] eng::TransitionScene* transition() const {
        return dynamic_cast<eng::TransitionScene*>(harness->runningScene());
    }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    /// Makes and runs the scene, with input on as a finished transition leaves it, and forgets the
    /// way here.
    void open(eng::Ptr<eng::Scene> (*create)()) {
        harness->director()->getEventDispatcher()->setEnabled(true);
        harness->run(create());
        m_changesAtStart = harness->sceneChanges().size();
        m_unconnectedAtStart = harness->countLogged("is not connected yet");
    }
    /// A raw tap on a node's centre, whether or not a child could reach it now.
    void tapAt(const eng::Node* node) { harness->tap(eng::testing::Harness::centreOf(node)); }

private:
    size_t m_changesAtStart = 0;
    size_t m_unconnectedAtStart = 0;
};

}  // namespace gptest
