#pragma once
// The Christmas bedroom, level 2 of the Christmas house, opened by the Christmas menu through its
// 1 s cross-fade. The child drops seven pieces of trash into the bin and carries eight dirty toys
// to their places, in any order, and taps the picture frame, the lamp and the tilted pillow to set
// them right at any time. Once the trash and the toys are done, the five tool buttons come in and
// each tool rubs its own family of dirt away. With all five families clean and the three objects
// fixed, the done button pulses; its tap leads, 1.2 s later, to the room's decoration through a
// 0.3 s fade. The room stores nothing: its progress lives in the scene.
#include <array>

#include "services/mechanics/CleaningRoom.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The room's panel and hint layers while the room exists (entries 0 to 11 are made).
extern setting_panel* stn_Christ_BedroomClean;
extern Hand_Indication* hnd_Christ_BedroomClean[16];

class Christmas_Bedroom_Clean : public CleaningRoom {
public:
    static constexpr int kTrash = 7;
    static constexpr int kToys = 8;
    static constexpr int kHintLayers = 12;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Christmas_Bedroom_Clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// After every fix of the frame, lamp or pillow and every finished family: the done button
    /// once all five families are clean and the three objects fixed.
    void Done_AllTool() override;
    /// The decoration, through a 0.3 s fade, unless the room has been left meanwhile.
    void Redirect();

protected:
    void rubbishCounted(bool last) override;

private:
    /// What the held touch drags: 0 trash, 1 to 5 that tool, 6 a toy.
    static constexpr int kToyMode = 6;

    Christmas_Bedroom_Clean() = default;

    void buildRoom();
    void buildToys();
    void buildDoneButton();

    void tapDoneButton(eng::Vec2 p);
    void pick(eng::Vec2 p);
    bool takeToy(eng::Vec2 p);
    void fixObject(eng::Vec2 p);
    void blinkOnPillow();
    void dropToy();
    void placeToy(int toy);
    /// One more successful drop: every third plays praise.
    void countDrop();
    /// Once, when the later of the trash and the toys is done: the objects hint and the tools.
    void tidyingDone();
    void noteHolding();

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers> m_hints{};
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_frame = nullptr;
    eng::Sprite* m_lamp = nullptr;
    eng::Sprite* m_pillow = nullptr;  // the tilted one
    eng::Sprite* m_done = nullptr;
    std::array<eng::Sprite*, kToys> m_places{};
    SnapFit m_toys;

    int Touch_Mode = 0;
    bool isHolding = false;
    int Praise_Count = 0;
    int Trash_Count = 0;
    int Trash_InBin = 0;
    int Trash_Index = 0;
    int Toy_Index = 0;
    int Toy_Placed = 0;
};
