#pragma once
// Checks that a shared route was taken to a place and how (the transition's kind and length), whether or not
// that place's scene is built yet: a connected place must come on screen (through a fade of the route's
// length, or with no transition), an unconnected one must have said so in its one log line, handover
// included. So a routing test keeps its meaning, and gets stronger, as the areas connect their places.
// (Scenes that are no shared place, such as a map building's own scene, are checked by name.)
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "core/Routes.h"
#include "eng/scene/TransitionScene.h"
#include "eng/testing/Harness.h"

namespace gptest {

/// The line a route to an unconnected scene writes, by the name the route gives it.
inline std::string unconnectedRouteLine(const std::string& name, Handover handover) {
    char how[64];
    if (handover.fade < 0)
        std::snprintf(how, sizeof how, "no transition");
    else
        std::snprintf(how, sizeof how, "%g s fade", static_cast<double>(handover.fade));
    return "route to " + name + " is not connected yet: staying on this scene (" + how +
           (handover.purgeTextures ? ", pictures purged" : "") + ")";
}

/// The line a route to an unconnected place writes.
inline std::string unconnectedRouteLine(Place place, Handover handover) {
    return unconnectedRouteLine(std::string(placeName(place)), handover);
}

/// Watches the scene changes of a harness (its one extra observer) to tell how a route went.
class RouteWatch {
public:
    explicit RouteWatch(eng::testing::Harness& h) : m_harness(h) {
        h.setSceneChangeObserver([this](eng::Scene* scene) {
            auto* fade = dynamic_cast<eng::TransitionScene*>(scene);
            m_changes.push_back({sceneDisplayName(scene),
                                 fade ? static_cast<float>(fade->getDuration()) : kNoFade,
                                 fade ? std::optional(fade->getStyle()) : std::nullopt});
        });
    }
    ~RouteWatch() { m_harness.setSceneChangeObserver(nullptr); }
    RouteWatch(const RouteWatch&) = delete;
    RouteWatch& operator=(const RouteWatch&) = delete;

    /// Forgets the changes so far: the next route is looked at from here.
    void clear() { m_changes.clear(); }
    [[nodiscard]] size_t changes() const { return m_changes.size(); }

    /// Since the last clear, the first change led to the scene through that kind of transition, of
    /// that length (a scene's own way out that is no route: a fade-up, a cross-fade).
    void expectTransitionTo(const std::string& scene, eng::TransitionScene::Style style, float seconds,
                            const std::string& what) const {
        SCOPED_TRACE(what);
        ASSERT_FALSE(m_changes.empty()) << "no scene change";
        EXPECT_EQ(m_changes.front().name, scene);
        ASSERT_TRUE(m_changes.front().style.has_value()) << "no transition";
        EXPECT_EQ(*m_changes.front().style, style) << "another kind of transition";
        EXPECT_NEAR(m_changes.front().fade, seconds, 1e-6) << "a transition of that length expected";
    }

    /// Since the last clear, the route led to the place with that handover.
    void expectRouteTo(Place place, Handover handover, const std::string& what) const {
        expectRouteTo(placeName(place), placeFactory(place) != nullptr, handover, what);
    }
    /// The same for a scene that is no shared place (a map building's own scene), by its name:
    /// connected once the scene table knows it.
    void expectRouteTo(const std::string& scene, Handover handover, const std::string& what) const {
        expectRouteTo(scene, findScene(scene) != nullptr, handover, what);
    }

private:
    void expectRouteTo(const std::string& name, bool connected, Handover handover,
                       const std::string& what) const {
        SCOPED_TRACE(what);
        if (!connected) {
            EXPECT_TRUE(m_harness.logged(unconnectedRouteLine(name, handover)))
                << "expected the line: " << unconnectedRouteLine(name, handover);
            EXPECT_EQ(m_changes.size(), 0u) << "an unconnected route changes no scene";
            return;
        }
        ASSERT_FALSE(m_changes.empty()) << "no scene change";
        EXPECT_EQ(m_changes.front().name, name);
        if (handover.fade < 0)
            EXPECT_LT(m_changes.front().fade, 0) << "no transition expected";
        else {
            EXPECT_NEAR(m_changes.front().fade, handover.fade, 1e-6) << "a fade of that length expected";
            EXPECT_EQ(m_changes.front().style, eng::TransitionScene::Style::Fade) << "a fade through black";
        }
    }

    struct Change {
        std::string name;
        float fade;                                        ///< the transition's length, or kNoFade
        std::optional<eng::TransitionScene::Style> style;  ///< none: no transition
    };
    eng::testing::Harness& m_harness;
    std::vector<Change> m_changes;
};

}  // namespace gptest
