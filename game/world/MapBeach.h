#pragma once
// The beach world's map: a large beach picture on a pan-and-zoom layer with sixteen numbered
// levels and animated scenery. Nine levels lead to their scenes a second after the tap; the other
// seven show a coming-soon bubble. A finger that travels more than 25 units across is a pan, not
// a tap. Entered from the world choice, from the panel's way back for area code 7, and from the
// beach scenes' own home buttons; every entry resets what the beach scenes keep in globals. The
// menu button and the back key lead to the world choice.
#include "eng/Engine.h"
#include "services/SceneLayer.h"
#include "world/BeachMapScenery.h"

class PanZoomLayer;
namespace eng {
class ParticleSystem;
}

class MapBeach : public SceneLayer {
public:
    static constexpr int kLevels = 16;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "MapBeach"; }
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Builds the level icons and boards and the scenery around them.
    void AllLevelCreate();
    /// Acts on `which_level` a second after a level tap: opens its scene or shows its bubble.
    void ReplaceMyScene();
    /// The fish's idle loops: a new idle animation every 2 s (first fish) or after each one
    /// (fourth fish), but never more than one waiting behind the one playing.
    void idel_animationF1();
    void idel_animation();

    // Members that no step of the map calls.
    /// The maintenance bubble at one of sixteen places (types 0 to 15) for 3 s.
    void showPopup(int type);
    /// Sweeps the pan layer one window width left and then right, 2 s each.
    void StartingEffect();
    /// The tap particle burst at `position` with its sound and a praise clip.
    void ParticleCall(eng::Vec2 position);
    void Disable_Levels() {}
    void menuCloseCallback();

protected:
    MapBeach() = default;

private:
    void resetBeachState();
    void buildPanLayer();
    void buildLevel(int index);
    void buildOverlays();
    void listenToTouches();
    bool onTouchBegan(eng::Vec2 point) override;
    void onTouchEnded(eng::Vec2 point) override;
    [[nodiscard]] int levelAt(eng::Vec2 panPoint) const;
    void takeLevel(int index);
    void showComingSoon(eng::Vec2 bubbleAt);
    void leaveForWorldChoice();

    PanZoomLayer* m_pan = nullptr;
    eng::Sprite* m_background = nullptr;
    std::array<eng::Sprite*, kLevels> m_icons{};
    std::array<eng::Sprite*, kLevels> m_boards{};
    eng::Sprite* m_comingSoon = nullptr;
    eng::Sprite* m_menuButton = nullptr;
    eng::ParticleSystem* m_particle = nullptr;
    eng::Sprite* m_maintainBubble = nullptr;
    eng::Sprite* m_maintainText = nullptr;
    BeachMapScenery m_scenery;
    float m_touchStartX = 0;
};
