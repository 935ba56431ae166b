#pragma once
// The study room, house level 9, opened by the second house's menu through a 1 s cross-fade. The
// child drags seven pieces of rubbish into the bin that slides in from the right; then a panel of
// five tools on two pages slides in, and each tool wipes its family of dirt (wall dirt, pencil
// scribbles, cobwebs, floor dirt, water). With the five done the panel leaves and the globe lights
// up: tapping it pushes the map puzzle and lights the picture frame, which pushes the picture
// jigsaw and lights the cracked table, which pushes the shadow match. Each sub-game marks itself
// solved in StudyRoomCheckDone and pops; a poll every 0.5 s sees the five tools and the three
// flags, marks the room done for this run only (nothing is saved), lets stars fall and opens the
// end-of-level menu, whose home button leads back to the second house's menu, the only way out.
// The flags are never cleared, so a second visit ends as soon as the room is clean again.
#include <array>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/PanelTools.h"
#include "services/mechanics/SlidingBin.h"
#include "services/mechanics/TapSequence.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

/// The room's panel and hint layer while the room exists.
extern setting_panel* STD_Main_Setting;
extern Hand_Indication* STD_Main_Indication;

class STD_UPDATE_MainView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "STD_UPDATE_MainView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The end test: five tools done and the three sub-games solved.
    void PhaseCompleteCall();
    /// Tool page 0 (tools 1 to 3) or 1 (tools 4 and 5).
    void Next_Prev_Func(int page);
    /// The hand over the next dirt of the tool in hand.
    void Panel_Tool_Hint_Func();
    /// The hand from the first piece still to bin, from its home, to the bin.
    void Trash_Hint_Function();
    /// Thumb `tool` (1 to 5) shows its tool picture while `inUse` is not 0, else its thumb picture.
    void Tool_Image_Change(int tool, int inUse);
    /// 1: the tool panel eases in; otherwise out.
    void Panel_Entry_Exit(int in);

    static constexpr int kPieces = 7;
    static constexpr int kTools = 5;

private:
    STD_UPDATE_MainView() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildToolPanel();
    void buildBin();
    void buildToolsAndItems();

    /// The touch-end steps; also run when a family is finished with the finger still down.
    void endTouch();
    void toolPhaseOver();
    void pushSubGame(eng::Ptr<eng::Scene> (*createScene)());

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_room = nullptr;
    eng::Sprite* m_globe = nullptr;
    eng::Sprite* m_frame = nullptr;
    eng::Sprite* m_computer = nullptr;
    eng::Sprite* m_table = nullptr;
    std::array<eng::Sprite*, kTools> m_thumbs{};
    std::array<std::vector<eng::Sprite*>, kTools> m_dirt;

    SlidingBin m_rubbish;
    PanelTools m_tools;
    TapSequence m_items;
    int m_nextZ = 5;
    bool m_finished = false;
};
