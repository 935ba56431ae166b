#pragma once
// The cafe, the theatre menu's second entry (a 1 s fade after an interstitial request). The child
// drags eight pieces of rubbish into a bin that slides in from the left, then cleans the floor, the
// wall and the cobwebs with three tools from a panel that slides in from the left (the web tool
// only once floor and wall are done). The drink machine then blinks: its tap pushes the machine's
// back repair, after which the customer walks in; the machine's next tap pushes the juice
// filling, the popcorn machine's tap the popcorn making. Each pushed scene sets its done flag
// before it pops, and the hub, polling them every frame, shows the juice and the popcorn on the
// tray. The tray handed to the customer ends the level: she walks off and the panel's
// end-of-level menu opens, whose exit popup leads back to the theatre menu.
#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/SidePanelTools.h"
#include "services/mechanics/TargetSpots.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The cafe's panel and hint layer while the scene exists.
extern setting_panel* setting_CaffeMain;
extern Hand_Indication* hand_CaffeMain;

class CaffeMainView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "CaffeMainView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The tool panel, waiting a window's width to the left.
    void createPanel();
    /// The tool panel slides home, or, once everything is clean, the drink machine opens.
    void panelIn();
    /// Every frame: the web tool's turn, and the machines moved on as the pushed scenes' flags come.
    void checkView();
    /// The hint of what the child does now.
    void setIndication();
    /// The tray served and the customer gone: the end-of-level menu and the falling stars.
    void ViewComplete();

    // The drink machine's and the popcorn machine's tags: where the cafe's chain stands.
    static constexpr int kMachineShut = 0;
    static constexpr int kMachineOpen = 33;   ///< a tap pushes the next close-up
    static constexpr int kRepairPushed = 34;  ///< also the popcorn machine's once its scene is pushed
    static constexpr int kRepaired = 1212;    ///< a tap pushes the juice filling
    static constexpr int kJuicePushed = 35;
    static constexpr int kJuiceDone = 1213;
    static constexpr int kCupWithPopcorn = 11;
    static constexpr int kPieces = 8;

private:
    /// What is in hand, which also picks the hint.
    enum class Mode { None, Piece, FloorTool, WallTool, WebTool, Tray };

    CaffeMainView() = default;
    void buildPanelAndHint();
    void buildRoom();
    void buildTray();
    void buildRubbish();
    void buildDirt();

    void pieceBinned();
    void dirtCleared(int tool, int dirt);
    void toolFinished(int tool);
    void serve();
    void repaired();
    void juiceFilled();
    void popcornMade();
    void showTrayWay();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::SkeletonAnimation* m_customer = nullptr;
    eng::Sprite* m_tray = nullptr;
    eng::Sprite* m_cup = nullptr;
    eng::ProgressTimer* m_juice = nullptr;
    eng::Sprite* m_drinkMachine = nullptr;
    eng::Sprite* m_popcornMachine = nullptr;
    std::vector<eng::Sprite*> m_floorDust, m_wallDirt, m_webs;
    BinCountdown m_rubbish;
    SidePanelTools m_tools;
    TargetSpots m_servingSpot;
    Mode m_mode = Mode::None;
    bool m_binDone = false;
    bool m_webToolShown = false;
    bool m_trayHeld = false;
};
