#pragma once
// The pipe fitting, the close-up that the third aquarium pushes when the child taps its cracked
// pipe. Six pipe pieces wait on a panel that slides up from the bottom a second after the scene
// opens; the child drags each onto its own place in the pipe drawing, where it shows as fitted and
// pays a burst (a piece let go anywhere else jumps back to its slot). Once all six are in, stars
// fall, the wheel spins, and 3 s later the scene pops back to the aquarium, whose own sequence goes
// on. No interstitial and no speech; the scene keeps its full height and hides the ad banner every
// second while it lives. Left early through the panel's exit popup, wherever the area code says.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* UP2_Auq_PipeSetting;
extern Hand_Indication* UP2_Aqu_PipeHint;

class UP2_Aquarium_PipeView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "UP2_Aquarium_PipeView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Hides the ad banner (every second while the scene lives).
    void hideads();
    /// The panel and the piece buttons come in, and the hand blinks at the first slot.
    void Panal_Entry();
    /// Pops the scene, back to the aquarium below.
    void ReplaceScene();
    /// Does nothing: this scene keeps its full height.
    void viewScale() {}

    static constexpr int kPieces = 6;

private:
    UP2_Aquarium_PipeView() = default;

    void buildPanelAndHints();
    void buildPipeDrawing();
    void buildPieces();

    void fitted(int k);
    void allFitted();
    [[nodiscard]] eng::Sprite* pipeButton(int k) const { return m_buttons[static_cast<size_t>(k - 1)]; }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_wheel = nullptr;
    eng::Sprite* m_piecePanel = nullptr;
    std::array<eng::Sprite*, kPieces> m_buttons{};
    SnapFit m_fit;
};
