// The waves grid effect keeps exact action timing and drives the grid node's wave.
#include <gtest/gtest.h>

#include "eng/actions/Actions.h"
#include "eng/render/NodeGrid.h"
#include "eng/render/Waves.h"
#include "eng/scene/Scene.h"
#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

class WavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scene = Scene::create();
        m_harness.run(m_scene);
    }
    Harness m_harness;
    Ptr<Scene> m_scene;
};

TEST_F(WavesTest, EndsOnTimeOnAGridAndOnAPlainNode) {
    auto grid = NodeGrid::create();
    auto plain = Node::create();
    m_scene->addChild(grid);
    m_scene->addChild(plain);
    for (Node* target : {static_cast<Node*>(grid.get()), plain.get()}) {
        target->runAction(Waves::create(2.0f, Size(50, 50), 5, 4, true, false));
        m_harness.advance(2.0 - 1.0 / 60);
        EXPECT_EQ(target->getNumberOfRunningActions(), 1u) << target->getClassName();
        m_harness.advance(1.0 / 60);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << target->getClassName();
    }
    EXPECT_FALSE(grid->getWaveState().active);  // a finished effect leaves the picture flat
}

TEST_F(WavesTest, ForeverRepeatsWholeCyclesAndMovesThePicture) {
    auto grid = NodeGrid::create();
    m_scene->addChild(grid);
    auto forever = RepeatForever::create(Waves::create(15.0f, Size(50, 50), 5, 4, true, false));
    grid->runAction(forever);
    m_harness.advance(45);
    EXPECT_EQ(forever->getCompletions(), 3u);
    m_harness.advance(15.0 / 20);  // a twentieth of a cycle: a quarter of one of the five waves
    const auto& state = grid->getWaveState();
    EXPECT_TRUE(state.active);
    EXPECT_NEAR(state.progress, 0.05f, 1e-4);
    EXPECT_NEAR(grid->displacementAt({0, 300}).y, 4.0f, 1e-3);
    EXPECT_FLOAT_EQ(grid->displacementAt({0, 300}).x, 0);  // horizontal only
}

}  // namespace
