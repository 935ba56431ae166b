#pragma once
// The beach playground, level 8 of the beach map. The layer zooms in to its width; eight pieces of
// rubbish go into the bin, which comes back as the toy box for seven toys; then the tool panel
// slides in with four tools, each taken to its own broken item: the hammer pushes the silhouette
// match, the sponge the slide repair, the screwdriver the swing repair and the paint brush the flag
// hunt. The action the hub starts before a push goes on when the sub-scene pops, and shows the item
// mended with its coins. With all four mended, stars fall and the end-of-level menu opens; home
// leads through the exit popup back to the beach map. Nothing is stored but the coins.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* PlayGround_setting;
extern Hand_Indication* PlayGround_Hint;

class PlayGround : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "PlayGround"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The zoom to the layer's width, the broken items coming in, the toys growing, the bin.
    void Enter_Effect();
    /// The hand from the next piece of rubbish (or, once all are in, the next toy) to the bin.
    void Trash_Toy_Hint_Function();
    /// The four tools' target rectangles, from their items' boxes.
    void Rect_For_Tool();
    /// The carried object counts when its corner meets the bin's opening.
    void Object_Touch_Box();
    /// The bin comes back as the toy box.
    void Toy_Box_Enter();
    /// Tool t (1 to 4) back home, and the hint on the first tool still to use.
    void Tool_End(int t);
    /// The level's end once every tool is done.
    void View_Complition();

    static constexpr int kRubbish = 8;
    static constexpr int kToys = 7;
    static constexpr int kTools = 4;

private:
    PlayGround() = default;

    void buildPanelAndHint();
    void buildScenery();
    void buildRubbishAndToys();
    void buildToolPanel();

    void dropped(int object);
    void toolActs(int t);
    void repairDisplay(int t);
    [[nodiscard]] eng::Sprite* button(int t) const { return m_buttons[static_cast<size_t>(t - 1)]; }
    /// Where button t stands in the panel, which stands at the layer's origin while the tools are in use.
    [[nodiscard]] eng::Vec2 buttonHome(int t) const { return m_buttonHomes[static_cast<size_t>(t - 1)]; }
    [[nodiscard]] eng::Sprite* item(int t) const { return m_items[static_cast<size_t>(t - 1)]; }
    [[nodiscard]] static bool isToy(int object) { return object >= kRubbish; }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    eng::Sprite* m_background = nullptr;
    std::array<eng::Sprite*, kTools> m_items{};
    std::array<eng::Sprite*, 3> m_slideLooks{};  // item 1 mended
    std::array<eng::Sprite*, 3> m_swingLooks{};  // item 3 mended
    eng::Sprite* m_bin = nullptr;
    eng::Sprite* m_binFront = nullptr;
    eng::Node* m_toolPanel = nullptr;
    std::array<eng::Sprite*, kTools> m_buttons{};
    std::array<eng::Vec2, kTools> m_buttonHomes{};
    std::array<eng::Rect, kTools> m_toolTargets{};

    BinCountdown m_objects;  // the rubbish (first round), then the toys
    ToolColumn m_column;

    int Top_Z = 5;
    int Held_Tool = 0;  // 1 to 4 while a tool is in hand
};
