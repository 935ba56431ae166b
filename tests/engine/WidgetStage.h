#pragma once
// A running scene for widget tests: pictures with known sizes, and a listener under everything
// that records the fingers reaching it, to tell which touches a widget swallowed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "eng/testing/Harness.h"
#include "eng/ui/Widget.h"

namespace gptest {

class WidgetStage : public ::testing::Test {
protected:
    WidgetStage() {
        eng::Sprite::setSizeResolver([](const std::string& file) {
            static const std::map<std::string, eng::Size> kSizes{
                {"item.png", {100, 50}},  {"item_on.png", {100, 50}},  {"item_off.png", {100, 50}},
                {"button.png", {80, 40}}, {"button_on.png", {80, 40}}, {"button_off.png", {80, 40}},
                {"bar.png", {200, 100}}};
            auto it = kSizes.find(file);
            return it == kSizes.end() ? eng::Size() : it->second;
        });
        m_scene = eng::Scene::create();
        auto floor = eng::Node::create();
        m_scene->addChild(floor, -100);
        auto listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++m_reachedBelow;
            return false;
        };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, floor);
        h.run(m_scene);
    }
    ~WidgetStage() override { eng::Sprite::setSizeResolver(nullptr); }

    [[nodiscard]] eng::Scene* scene() const { return m_scene.get(); }
    /// Fingers that went down and were not swallowed above the floor.
    [[nodiscard]] int reachedBelow() const { return m_reachedBelow; }

    /// Records a widget's touch events in order.
    static void record(eng::Widget* w, std::vector<eng::Widget::TouchEventType>& into) {
        w->addTouchEventListener([&into](eng::Ref*, eng::Widget::TouchEventType t) { into.push_back(t); });
    }

    eng::testing::Harness h;

private:
    eng::Ptr<eng::Scene> m_scene;
    int m_reachedBelow = 0;
};

}  // namespace gptest
