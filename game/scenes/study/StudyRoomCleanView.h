#pragma once
// The older study-room level, which no menu opens: only the scene table reaches it (--scene
// StudyRoomCleanView). The room starts with the light off. The left-hand tool panel slides in after
// 1.5 s with the floor-dirt and floor-dust tools, then the wall and cobweb tools take their places;
// with all four done, nine objects are carried to their places, the two wall pictures are tapped
// whole, and the light switch lights the room, saves house level 9 as done and opens the
// end-of-level menu, whose home button leads back with whatever area code is current.
#include <array>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/SidePanelTools.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The room's panel and its hint layers (entries 1 to 20) while the room exists.
extern setting_panel* setting_studyroomclean;
extern Hand_Indication* hand_StudyRoomClean[21];

class StudyRoomCleanView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "StudyRoomCleanView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The tool panel, out of view to the left, and the tools' sprites.
    void createPanel();
    /// Unless all four tools are done, the panel slides home.
    void panelIn();
    /// Once tools 1 and 2 are done, buttons 3 and 4 take their places; with all four the objects.
    void checkView();
    /// The hint of the current stage: the held tool's next dirt, the next object, the next picture.
    void checkIndication();
    void resetSFX();

    static constexpr int kTools = 4;
    static constexpr int kObjects = 9;

private:
    enum class Stage { Tools, Objects, Pictures, Switch, Lit };
    enum Picture : size_t { kLeft, kRight };

    StudyRoomCleanView() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildObjects();

    [[nodiscard]] bool tapSwitch(eng::Vec2 p);
    [[nodiscard]] bool pickObject(eng::Vec2 p);
    void tapPicture(eng::Vec2 p);
    void fixPicture(Picture which);
    void putAway();
    void toolDone(int tool);
    void lightOn();
    [[nodiscard]] Hand_Indication* hint(int entry) const { return hand_StudyRoomClean[entry]; }

    setting_panel* m_panel = nullptr;
    SidePanelTools m_tools;
    SnapFit m_objects;
    std::array<std::vector<eng::Sprite*>, kTools> m_families;  // handed to the tools at set-up
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_switch = nullptr;
    std::array<eng::Sprite*, 2> m_pictures{};
    std::array<eng::Sprite*, 2> m_finished{};
    Stage m_stage = Stage::Tools;
};
