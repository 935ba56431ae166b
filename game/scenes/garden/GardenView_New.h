#pragma once
// The big garden's planting close-up, pushed when the child taps the garden's flower pot: three
// holes dug with the spade in turn, three seed bags coming down one at a time to drop their seeds,
// the holes covered in any order, and three flowers watered with the can until they have grown.
// One second after the third the close-up pops itself back to the garden; it hands nothing back.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"
#include "services/mechanics/WaterGrowth.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The close-up's panel and its one hint layer while it exists.
extern setting_panel* setting_Plant;
extern Hand_Indication* hand_Plant;

class GardenView_New : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "GardenView_New"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The spade comes in to its rest place.
    void startView();
    /// The hint of the step a drag has just started.
    void setIndication();
    /// One spade stroke's dirt and sound.
    void ParticleDirt();
    /// A dig or a cover has ended.
    void isToolDone();
    /// Back to the garden.
    void ViewComplete();

    static constexpr int kHoles = 3;

private:
    // What the finger drives; the numbers are the design's own step codes.
    enum Step { kNothing = 0, kDig = 1, kSowFirst = 2, kCover = 5, kWater = 6 };

    GardenView_New() = default;

    void buildPanelAndHint();
    void buildView();
    void dig(int hole);
    void sow(int bag);
    void cover(int hole);
    void runStrokes(float first, float second);
    void runTicks(int by);
    void flowersGrown();
    [[nodiscard]] eng::Sprite* hole(int n) const { return m_holes[static_cast<size_t>(n - 1)]; }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    SnapFit m_seeds;
    WaterGrowth m_water;
    eng::Sprite* m_background = nullptr;
    std::array<eng::Sprite*, kHoles> m_holes{}, m_bags{}, m_spots{}, m_flowers{};
    eng::Sprite* m_spade = nullptr;
    eng::Sprite* m_can = nullptr;
    eng::ParticleSystem* m_digging = nullptr;
    eng::ParticleSystem* m_covering = nullptr;
    int m_plantStep = kNothing;
    bool m_isDragging = false;
    int m_currentHole = 1;
    int m_holeFrame = 0;
};
