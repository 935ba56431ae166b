#pragma once
// The big garden, the town map's garden building (after the map's interstitial, a 1 s fade). The
// child drags 19 pieces of litter into the bin, repairs the two benches in their popups (either
// first), taps the flower pot, which pushes the planting close-up, and then waters three plants
// with the can from the side panel until they have grown; stars fall and the end-of-level menu
// opens, the only way out (home, yes: the town map). Nothing is recorded: no flag, no key.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/WaterGrowth.h"

class BenchPopup;
class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The garden's panel and its hint layers (entries 1 to 9) while the garden exists.
extern setting_panel* setting_BigGarden;
extern Hand_Indication* hand_BigGarden[15];

class Main_GardenView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Main_GardenView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hint of the current step: the next litter piece, or arrows at the plants not grown.
    void setIndication();
    /// The end, once the third plant has grown.
    void CheckWater();

    void createLeftBench();
    void createRightBench();
    void OpenLayerLeft();
    void OpenLayerRight();
    void CloseLayerLeft();
    void CloseLayerRight();

    static constexpr int kLitter = 19;
    static constexpr int kPlants = 3;

private:
    enum class Step { Nothing, Litter, Can };
    enum Bench { kLeft, kRight };

    Main_GardenView() = default;

    void buildPanelAndHints();
    void buildGarden();
    void buildLitterAndBin();
    void buildToolPanel();
    void buildCan();
    void addBench(Bench bench);

    bool benchTapped(eng::Vec2 p);
    bool potTapped(eng::Vec2 p);
    bool canTaken(eng::Vec2 p);
    void litterTaken(eng::Vec2 p);
    void litterBinned();
    void openBench(Bench bench);
    void closeBench(Bench bench);
    void plantGrown(int plant);
    void toolPanelTo(eng::Vec2 at);
    [[nodiscard]] eng::Vec2 inside(const eng::Node* node, eng::Vec2 p) const;
    [[nodiscard]] Hand_Indication* hint(int entry) const { return hand_BigGarden[entry]; }

    setting_panel* m_panel = nullptr;
    BinCountdown m_litter;
    WaterGrowth m_water;
    std::array<BenchPopup*, 2> m_popups{};
    std::array<eng::Sprite*, 2> m_benches{};
    std::array<bool, 2> m_benchDone{};
    std::array<eng::Sprite*, kPlants> m_plants{};
    eng::Sprite* m_pot = nullptr;
    eng::Node* m_toolPanel = nullptr;
    eng::Sprite* m_canButton = nullptr;
    eng::Vec2 m_toolPanelHome;
    Step m_step = Step::Nothing;
    bool m_dragging = false;
    bool m_litterDone = false;
    bool m_potDone = false;
    bool m_complete = false;
};
