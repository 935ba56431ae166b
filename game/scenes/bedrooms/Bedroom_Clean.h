#pragma once
// The first bedroom, house level 0, opened by the first house's menu through a 1 s cross-fade. The
// child drags seven pieces of waste into the bin and carries nine toys back to their places, in
// either order; the picture frame and the lamp each change at a tap, at any time. Once the waste
// and the toys are both done, the five tool buttons come in and each tool rubs its own family of
// dirt away (scribbles, wall stains, cobwebs, floor dirt, puddles). With all five families clean
// and both taps made, the room is marked done, the end-of-level menu opens, and a second later
// the room gives way to the bedroom decoration through a 0.2 s fade; an exit popup opened in that
// second wins: yes leads home, and the decoration never comes.
#include <array>

#include "services/mechanics/CleaningRoom.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

/// The room's panel and hint layers while the room exists (entries 0 to 12 are made).
extern setting_panel* stn_BedroomClean;
extern Hand_Indication* hnd_BedroomClean[16];

class Bedroom_Clean : public CleaningRoom {
public:
    static constexpr int kWaste = 7;
    static constexpr int kToys = 9;
    static constexpr int kHintLayers = 13;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Bedroom_Clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The next hint: the waste to the bin, else a toy to its place, else a tool to its dirt.
    void show_indication();
    /// After every finished family and every frame or lamp tap: stars once the five families are
    /// clean; the level's end once the frame and the lamp have been tapped too.
    void Done_AllTool() override;
    /// The decoration, through a 0.2 s fade, unless the room has been left meanwhile.
    void Redirect();

protected:
    void rubbishCounted(bool last) override;
    void toolsCameHome() override;

private:
    Bedroom_Clean() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildToys();

    bool takeToy(eng::Vec2 p);
    void dropToy();
    void placeToy(int toy);
    void tapFrameOrLamp(eng::Vec2 p);
    /// Once, when the later of the two tidying tasks is done: the tool column comes in.
    void tidyingDone();
    void showToolHint();

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers> m_hints{};
    eng::Sprite* m_frame = nullptr;
    eng::Sprite* m_lamp = nullptr;
    std::array<eng::Sprite*, kToys> m_cleanToys{};
    SnapFit m_toys;
    bool m_wasteDone = false;
    bool m_toysDone = false;
    bool m_ended = false;
};
