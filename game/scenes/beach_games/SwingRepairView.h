#pragma once
// The swing repair, pushed by the beach playground's screwdriver. A close-up of the swing's two
// hinges with four old screws; three tools take turns at one place in the corner: the pliers pull
// each old screw and carry it into the bin (input is off for 3 s after each pull), the new-screw
// tool sets four new screws, and the screwdriver turns each of them in. 2 s after the fourth turn
// the scene pops, without stars; the hub then shows the swing mended. Its panel keeps the button
// layout the scene before it left.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/ScrewRepair.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* SwingReapir_Setting;
extern Hand_Indication* SwingRepair_Indication;

class SwingRepairView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "SwingRepairView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hint for tool t's phase: the ring on the next screw, or the hand to the next set screw.
    void ShowHint(int t);
    /// New screw i has begun to turn in (its frames and the screwdriver's run in the screw repair's
    /// turn): the count rises, and with the fourth the pop is on its way.
    void screwAnimation(int i);
    /// The screwdriver's pass over new screw i has ended: it is back at its place (or, after the
    /// fourth, leaves), the next hint, praise.
    void DriverAnimation(int i);
    /// The pop back to the hub.
    void ChangeScene();

    static constexpr int kScrews = 4;
    static constexpr int kTools = 3;
    enum Tool { kPliers = 1, kNewScrews = 2, kScrewdriver = 3 };

private:
    SwingRepairView() = default;

    void buildPanelAndHint();
    void buildScenery();
    void buildScrews();
    void buildTools();
    void buildScrewRepair();

    /// Tool t in the finger (the station gives it at the first move), following it.
    void hold(int t, eng::Vec2 p);
    void movePliers(eng::Vec2 p);
    void pull(int i);
    void binScrew();
    void moveNewScrews(eng::Vec2 p);
    void setScrew(int i);
    void moveScrewdriver(eng::Vec2 p);
    /// The touch's end steps, also for a lift lost while input was off.
    void endTouch();
    /// Tool t back at its place, pulsing again.
    void giveBack(int t);
    void pulse(eng::Sprite* tool);

    [[nodiscard]] eng::Sprite* panelTool(int t) const { return m_panelTools[static_cast<size_t>(t - 1)]; }
    [[nodiscard]] eng::Sprite* inHand(int t) const { return m_inHand[static_cast<size_t>(t - 1)]; }
    [[nodiscard]] eng::Sprite* oldScrew(int i) const { return m_oldScrews[static_cast<size_t>(i - 1)]; }
    [[nodiscard]] eng::Sprite* newScrew(int i) const { return m_newScrews[static_cast<size_t>(i - 1)]; }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    std::array<eng::Sprite*, kScrews> m_oldScrews{};
    std::array<eng::Sprite*, kTools> m_panelTools{};
    std::array<eng::Sprite*, kTools> m_inHand{};
    std::array<eng::Sprite*, kScrews> m_newScrews{};
    std::array<eng::Sprite*, kScrews> m_binnedScrews{};
    eng::Sprite* m_bin = nullptr;
    eng::Sprite* m_binFront = nullptr;

    ToolColumn m_station;
    ScrewRepair m_screws;

    bool Screw_In_Pliers = false;
    int Tightened_Count = 0;
    int Placed_Count = 0;
    int Removed_Count = 0;
    int Held_Tool = 0;
    int Carried_Screw = 1;
    int m_lastTurn = 0;  // the screw whose turn brought the count to four
};
