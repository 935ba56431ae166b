#pragma once
// The map puzzle, the study room's first sub-game: the hub pushes it through a 1 s fade when the
// globe is tapped. Seven map pieces wait in a tray of two pages along the top; the child drags each
// onto its own place on the empty map, which blinks while its piece is held. With the seventh in,
// stars fall, and 2 s after the last drop the puzzle marks itself solved (StudyRoomCheckDone[1])
// and pops back to the hub. Leaving through the panel's exit popup marks nothing.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class setting_panel;
namespace eng {
class Sprite;
}

/// The puzzle's panel while it exists.
extern setting_panel* STD_UPDATE_MapviewSetting;

class SDT_Update_MapView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "SDT_Update_MapView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Falling stars over the whole window, no coins.
    void PhaseDone();
    /// Marks the map solved and pops back to the hub.
    void ReplaceScene();

    static constexpr int kPieces = 7;

private:
    SDT_Update_MapView() = default;

    void buildBoardAndTray();
    bool turnPage(eng::Vec2 p);
    void showPage(int page);
    void drop();

    setting_panel* m_panel = nullptr;
    eng::Sprite* m_next = nullptr;
    eng::Sprite* m_prev = nullptr;
    std::array<eng::Sprite*, kPieces> m_pieces{};
    SnapFit m_fit;
    int m_page = 0;
};
