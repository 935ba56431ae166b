#pragma once
// The cafe's popcorn machine, pushed by the cafe hub without a transition. The child opens the
// door, pours a bowl of kernels in from the tool panel that slides in from the right, closes the
// door, switches the machine on and watches the popcorn pop for 8 s, switches it off, lowers the
// glass front, scoops popcorn out with the panel's scoop, empties the scoop into the cup and taps
// the machine. A second later the scene sets isPopcornViewDone and pops back to the hub. Left
// otherwise only through the panel's exit popup (to the theatre menu).
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while it exists.
extern setting_panel* setting_PopcornMaking;
extern Hand_Indication* hand_PopcornMaking;

class PopcornMakingView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "PopcornMakingView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The bowl and the scoop on their panel, waiting a window's width to the right.
    void createToolPanel();
    /// The kernels fall from the bowl into the machine.
    void setPopcornEffect();
    /// The popcorn pops up inside the glass.
    void setPopcornEffectAfter();
    /// The popcorn flies from the scoop into the cup.
    void FillPopcorn();
    /// The flag for the hub, and the scene pops.
    void checkView();

    // The tags of the door, the switch light, the glass front, the scoop and the machine back.
    static constexpr int kDoorOpened = 10, kDoorMayClose = 33, kDoorClosed = 34;
    static constexpr int kSwitchReady = 10, kSwitchOn = 34, kSwitchMayGoOff = 35, kSwitchOff = 36;
    static constexpr int kGlassMayOpen = 30, kGlassOpen = 31;
    static constexpr int kScoopFull = 22, kScoopEmptied = 23;
    static constexpr int kMachineMayFinish = 10, kMachineFinished = 11;
    static constexpr int kPieces = 25;

private:
    /// What is in hand.
    enum class Mode { None, Bowl, EmptyScoop, FullScoop };

    PopcornMakingView() = default;
    void buildPanelAndHint();
    void buildMachine();
    void buildCup();

    bool tapMachine(eng::Vec2 p);
    bool takeTool(eng::Vec2 p);
    void pour();
    void scoopUp();
    void emptyScoop();
    void finish();
    void burst();
    [[nodiscard]] bool meets(const eng::Node* node, eng::Vec2 corner) const;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_machineBack = nullptr;
    eng::Sprite* m_door = nullptr;
    eng::Sprite* m_pouringBowl = nullptr;
    eng::ParticleSystem* m_popping = nullptr;
    eng::ProgressTimer* m_glass = nullptr;
    eng::Sprite* m_switch = nullptr;
    eng::Sprite* m_cupTop = nullptr;
    eng::Sprite* m_bowl = nullptr;   // the bowl in the finger
    eng::Sprite* m_scoop = nullptr;  // the scoop in the finger, and in the machine
    eng::Sprite* m_fullScoop = nullptr;
    eng::Sprite* m_bowlButton = nullptr;
    eng::Sprite* m_scoopButton = nullptr;
    std::vector<eng::Sprite*> m_kernels, m_popped, m_cupPieces;
    ToolColumn m_tools;
    Mode m_mode = Mode::None;
    bool m_doorOpened = false;
    unsigned int m_poppingSound = 0;
};
