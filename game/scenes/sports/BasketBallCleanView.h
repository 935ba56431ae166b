#pragma once
// The basketball ground's clean-up, opened by the town map's building 10. Seven pieces of litter
// go into a bin that slides in from the left; then a tool popup slides in from the right with a
// web cleaner for the three cobwebs and a floor cleaner for the three dust patches. Once both are
// done a pulsing done button asks for an interstitial and hands over, without a transition, to
// the basketball play scene. Left otherwise only through the panel's exit popup.
#include "services/DoneButton.h"
#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/SidePanelTools.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The ground's panel and hint layer while the scene exists.
extern setting_panel* setting_BasketBallClean;
extern Hand_Indication* hand_BasketBallClean;

class BasketBallCleanView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "BasketBallCleanView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The tool popup, waiting a window's width to the right.
    void CreateLayer();
    /// The tool popup slides home.
    void OpenPopup();
    /// The hand points at the next piece of litter, or rubs over the held tool's next patch.
    void setIndication();
    void resetSFX();

    static constexpr int kLitter = 7;
    static constexpr int kPatches = 3;

private:
    /// What the last pick-up took.
    enum class Mode { None, Litter, WebCleaner, FloorCleaner };

    BasketBallCleanView() = default;

    void buildPanelAndHint();
    void buildGround();
    void buildBin();
    void buildDirt();

    void binCarried();
    void patchCleared(int tool, int patch);
    void toolFinished(int tool);
    void leaveForThePlay();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::ParticleSystem* m_dust = nullptr;
    BinCountdown m_litter;
    SidePanelTools m_tools;
    DoneButton m_done;
    std::vector<eng::Sprite*> m_floorDust, m_webs;
    Mode m_mode = Mode::None;
};
