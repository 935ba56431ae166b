#pragma once
// The second bedroom, house level 6, opened by the second house's menu through a 1 s cross-fade.
// The child drags six pieces of rubbish into the bin that slides in from the right, puts the three
// toys on their black silhouettes, taps the tilted picture frame straight and the lamp on; then a
// panel of six tools on two pages slides in. Five tools rub away the wall stains, scribbles,
// cobwebs, floor dirt and puddles; the sixth, carried onto the dusty fan, pushes the fan close-up
// (which pushes the wire close-up), and the fan is clean once it pops back. With all six used,
// stars fall, the room counts as done for this run only (nothing is saved), and the end-of-level
// menu's home button leads back to the second house's menu, the only way out.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/PanelTools.h"
#include "services/mechanics/SlidingBin.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

/// The room's panel and hint layer while the room exists.
extern setting_panel* BV_Setting;
extern Hand_Indication* BV_Hand;

class Bedroom_View : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Bedroom_View"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// 1: the bin comes in (then the rubbish hint). It leaves by itself after the sixth piece (then
    /// the toy hint), so any other mode does nothing.
    void Trash_Entry_Exit_Effect(int mode);
    /// The hand from the first piece still on the floor to the bin.
    void Trash_Hint_Function();
    /// The hand tapping on the first toy whose silhouette is still empty.
    void Toy_Hint_Function();
    /// The hand on the frame, else on the lamp; with both done the tool panel comes in.
    void Lamp_Frame_Indication();
    /// The hand over what the tool in hand acts on next.
    void Panel_Tool_Hint_Func();
    /// Tool page 0 (tools 1 to 3) or 1 (tools 4 to 6).
    void Next_Prev_Func(int page);
    /// Thumb `tool` (1 to 6) shows its tool picture while `inUse` is not 0, else its thumb picture.
    void Tool_Image_Change(int tool, int inUse);

    static constexpr int kPieces = 6;
    static constexpr int kToys = 3;
    static constexpr int kTools = 6;

private:
    Bedroom_View() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildBin();
    void buildToys();
    void buildToolPanel();
    void buildDirtAndTools();
    void buildFrameLampAndFan();

    void takeToy(eng::Vec2 p);
    void tapFrameOrLamp(eng::Vec2 p);
    void putToyDown();
    /// The touch-end steps; also run when a tool is finished with the finger down, and by the fan's
    /// done step.
    void endTouch();
    void levelEnd();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_room = nullptr;
    eng::Sprite* m_frame = nullptr;
    eng::Sprite* m_lamp = nullptr;
    eng::Sprite* m_fan = nullptr;
    std::array<eng::Sprite*, kTools> m_thumbs{};

    SlidingBin m_rubbish;
    SnapFit m_toys;
    PanelTools m_tools;
    int m_nextZ = 5;
    bool m_done = false;
};
