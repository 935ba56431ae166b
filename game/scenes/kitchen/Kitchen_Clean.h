#pragma once
// The kitchen room, the first scene of the kitchen level, opened by the house menu's kitchen. The
// child drags 21 pieces of rubbish into a bin whose label counts down, then takes five cleaning
// tools one by one from the tool column and rubs their five families of dirt away. The fifth
// family unlocks the stove, which pushes the stove close-up; once that pops with the stove clean
// the hand points at the oven, whose tap replaces the room with the oven chain. The level ends
// later, in the kitchen hub.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The room's panel and hint layers while the room exists (hint slots 5 to 7 stay empty).
extern setting_panel* stn_Kitchen;
extern Hand_Indication* hnd_Kitchen[8];

class Kitchen_Clean : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    ~Kitchen_Clean() override;
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Kitchen_Clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// "entry_Sound.mp3": the bin and each tool button as they come in.
    void ToolEntry();
    /// Every frame until the stove is rewarded: the first frame back from a clean stove close-up.
    void isAllViewComplete();

    // The tool column and the five families of dirt.
    void Tool_Come();
    void Tool_Out();
    void Sound_Allow();
    void Green_Check();
    void WallDurt_Check();
    void Web_Check();
    void Floor_Check();
    void Water_Check();
    /// With all five families finished: the hand blinks on the stove, which may now be tapped.
    void Done_AllTool();

    static constexpr int kFamilies = 5;

private:
    Kitchen_Clean() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildDirt();
    void buildWaste();
    void buildBin();
    void buildTools();

    bool tapStoveOrOven(eng::Vec2 p);
    void pickWaste(eng::Vec2 p);
    void takeTool(int tool, eng::Vec2 p);
    void dropWaste();
    void putToolDown();
    void familyFinished();
    void rubFamily(int family);

    eng::Sprite* m_stove = nullptr;
    eng::Sprite* m_oven = nullptr;
    eng::Sprite* m_fridge = nullptr;
    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kFamilies> m_hints{};

    BinCountdown m_bin;
    ToolColumn m_tools;
    std::array<RubOut, kFamilies> m_dirt{};
    SoundWindow m_waterSound;

    bool m_inHand = false;
    int m_toolNumber = 0;  // 0: rubbish is carried; 1 to 5: the tool last taken
    int m_toolsFinished = 0;
};
