#pragma once
// The oven back repair, the second scene of the oven chain: oven cleaning replaces itself with it.
// The back of the oven shows a cover held by four screws and, behind it, three broken wires. The
// child takes the screwdriver from its one button and unscrews the screws a pass each, taps the
// loose cover aside, joins each wire by dragging one of its ends onto the other, drags the cover
// back and screws the screws in again. The pulsing done button then replaces the scene, with no
// transition, by the oven front.
#include <array>

#include "services/DoneButton.h"
#include "services/SceneLayer.h"
#include "services/mechanics/ScrewRepair.h"
#include "services/mechanics/WireJoin.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's panel and hint layers while it exists (slots 1 to 5 are used).
extern setting_panel* setting_StoveBack;
extern Hand_Indication* hand_StoveBack[10];

class OvenBackView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "OvenBackView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The screwdriver's button slides home.
    void Tool_Come();
    void Tool_Out();
    /// The hints of the stage: the arrows on the screws the screwdriver may turn, or the hand along
    /// the first wire still broken (after a join made with a left end).
    void setIndication();
    /// All three wires joined: the cover may go back.
    void isCableDone();

    static constexpr int kWires = 3;
    static constexpr int kScrews = 4;

private:
    // What the child does now; wires are taken by their left or right end.
    enum class Stage { Start, Unscrewing, LeftEnd, RightEnd, CoverBack, ScrewingBack };

    OvenBackView() = default;
    void buildPanelAndHints();
    void buildOven();
    void buildTools();
    void buildWires();
    void setUpRepair();

    void coverOff();
    void wireTaken(int end);
    void wireJoined(int wire);
    [[nodiscard]] bool isDragging() const;

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 6> m_hints{};  // slots 1 to 5, as the globals
    eng::Sprite* m_cover = nullptr;
    eng::Sprite* m_button = nullptr;
    eng::Sprite* m_screwdriver = nullptr;
    eng::Sprite* m_tipScrew = nullptr;
    eng::Sprite* m_probe = nullptr;
    std::array<eng::Sprite*, kScrews> m_screwSprites{};
    std::array<eng::Sprite*, kWires> m_leftEnds{}, m_rightEnds{}, m_joined{};
    std::array<eng::Sprite*, kWires> m_leftHandles{}, m_rightHandles{};
    DoneButton m_done;

    ScrewRepair m_screws;
    WireJoin m_wires;
    Stage m_stage = Stage::Start;
};
