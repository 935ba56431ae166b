#pragma once
// The dark study-room level, which no menu opens: only the scene table reaches it (--scene
// StudyRoom_New). The room starts dark and only the light switch answers; in the light, six things
// lying on the floor are carried to their places, two crooked objects are tapped straight, and three
// tools come one after the other to a station on the right to wipe three families of dirt. Then
// stars fall, house level 9 is marked done (no key is written) and the end-of-level menu opens,
// whose home button leads back with whatever area code is current.
#include <array>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SnapFit.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The room's panel and its one hint layer while the room exists.
extern setting_panel* setting_StudyRoom;
extern Hand_Indication* hand_StudyRoom;

class StudyRoom_New : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "StudyRoom_New"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The task hint: the held tool's next dirt, or the next floor item's way to its place.
    void startIndication();
    /// The place pictures of the items not yet placed show, dimmed, or hide.
    void setHint();
    void hideHint();
    /// Tool 1 slides in to the station.
    void startTools();
    /// The end: the level flag, stars and the end-of-level menu.
    void ViewComplete();
    void resetSFX();

    static constexpr int kItems = 6;
    static constexpr int kTools = 3;
    static constexpr int kCrooked = 2;

private:
    /// What the finger took last; it stays so after the lift, until the next pick.
    enum class Mode { Nothing, Item, Tool };

    StudyRoom_New() = default;

    void buildPanelAndHint();
    void buildRoom();
    void buildTools();

    [[nodiscard]] bool tapSwitch(eng::Vec2 p);
    [[nodiscard]] bool pick(eng::Vec2 p);
    void takeTool(int tool, eng::Vec2 p);
    void straighten(eng::Vec2 p);
    void placeItem();
    void rubbed(int tool);
    void wiped(int tool, int dirt);
    void toolFinished(int tool);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    eng::Sprite* m_lightOff = nullptr;
    eng::Sprite* m_lightOn = nullptr;
    eng::Sprite* m_dark = nullptr;
    eng::Sprite* m_switch = nullptr;
    std::array<eng::Sprite*, kCrooked> m_crooked{};
    std::array<std::vector<eng::Sprite*>, kTools> m_dirts;
    std::array<RubOut, kTools> m_families;
    std::array<eng::Sprite*, kTools> m_toolSprites{};
    eng::ParticleSystem* m_dust = nullptr;
    eng::ParticleSystem* m_bubbles = nullptr;
    SnapFit m_items;
    ToolColumn m_tools;
    SoundWindow m_sound;

    Mode m_mode = Mode::Nothing;
    int m_tool = 0;
    bool m_dragging = false;
    bool m_floorDone = false;
    bool m_objectsDone = false;
};
