#pragma once
// The dance hall, the clubhouse menu's second entry (no transition, no interstitial). A tap on the
// cracked floor tile opens a jigsaw popup of six pieces, each carried from the tray to its place;
// then the left-hand panel slides in with three tools for the two floor objects, the three dust
// spots and the crack in the wall; last the fallen stage light is lifted to its outline, and a
// second later the dance stage replaces the hall. Every counted step pays coins. The way back is
// the panel's exit popup to the clubhouse menu (area code 3).
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SidePanelTools.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

extern setting_panel* setting_dance;
/// Entries 1 to 4 while the hall exists; entry 0 stays empty.
extern Hand_Indication* hand_dance[5];

class dance_view : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "dance_view"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hint for the phase and the tool taken last.
    void checkIndication();
    /// Unless every tool is done, the tool panel slides home.
    void panelIn();
    /// Once every tool is done, the hint from the fallen light to its outline, once.
    void check_done();
    /// The tools' rubbing clips may start again at once.
    void resetSFX();
    /// The dance stage replaces the hall, without a transition.
    void start_decoration();

    static constexpr int kPieces = 6;
    static constexpr int kFloorObjects = 2, kDustSpots = 3;
    /// The tools, from 0.
    enum Tool { kFloorTool = 0, kDustTool = 1, kWallTool = 2 };

private:
    /// What the finger does, beyond the jigsaw: a tool, the light, or nothing.
    enum class Mode { None, FloorTool, DustTool, WallTool, Light };

    dance_view() = default;

    void buildHall();
    void createJigsawPopup();
    void buildTools();

    [[nodiscard]] eng::Vec2 inPopup(eng::Vec2 p) const;
    void openJigsaw();
    void pickPiece(eng::Vec2 p);
    void placePiece();
    void jigsawDone();
    void dirtCleared(int tool, int dirt);
    void toolFinished(int tool);
    void toolPutDown(int tool);
    bool pickLight(eng::Vec2 p);
    void hangLight();
    void praiseOnCoinFlip();

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 5> m_hints{};  // entry 0 stays empty
    eng::Sprite* m_crack = nullptr;
    eng::Sprite* m_wallCrack = nullptr;
    eng::Sprite* m_light = nullptr;
    eng::Sprite* m_lightOutline = nullptr;
    eng::Node* m_popup = nullptr;
    eng::Sprite* m_drag = nullptr;
    std::array<eng::Sprite*, kPieces> m_placed{};
    std::array<eng::Sprite*, kPieces> m_thumbnails{};
    std::array<eng::Sprite*, kFloorObjects> m_floorObjects{};
    std::array<eng::Sprite*, kDustSpots> m_dustSpots{};
    SnapFit m_jigsaw;
    SnapFit m_lightFit;
    SidePanelTools m_tools;
    Mode m_mode = Mode::None;
    bool m_jigsawDone = false;
    bool m_lightHinted = false;
};
