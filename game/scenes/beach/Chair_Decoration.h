#pragma once
// The beach chair decoration, faded in from the chair cleaning. A side panel shows the corner's
// four parts; a part's thumbnail swaps it for the design panel with that part's five designs, and a
// design shows or changes that part's decoration on the beach, paying whenever the part's design
// changes (designs 3 to 5 also dress the overlay, where its picture exists). Once all four parts
// are decorated Done pulses: it opens the end-of-level menu with falling stars. Left through the
// panel's exit popup, wherever the area code says.
#include <array>

#include "eng/ui/Widget.h"
#include "services/SceneLayer.h"
#include "services/mechanics/DesignChooser.h"
#include "services/mechanics/ThumbnailList.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Layer;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* CD_setting_panel;
extern Hand_Indication* Hand_Chair_Decoration;

class Chair_Decoration : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Chair_Decoration"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The part panel slides in.
    void Entry_Effect();
    /// Both panels leave (Done).
    void Exit_Effect();
    /// The design buttons' one handler.
    void onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    /// Does nothing: this scene keeps its full height.
    void viewScale() {}

    static constexpr int kParts = 4;
    static constexpr int kDesigns = 5;

private:
    Chair_Decoration() = default;

    void buildScenery();
    void buildPieces();
    void buildPanels();
    void redraw(int part, int design);
    void finale();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_backdrop = nullptr;
    eng::Sprite* m_beachObject = nullptr;
    eng::Sprite* m_overlay = nullptr;
    eng::Sprite* m_done = nullptr;
    eng::Sprite* m_close = nullptr;
    eng::Sprite* m_partPanel = nullptr;
    eng::Sprite* m_designPanel = nullptr;
    std::array<eng::Sprite*, kParts + 1> m_decorations{};  // from 1
    std::array<eng::Sprite*, kParts + 1> m_thumbs{};       // from 1
    std::array<ThumbnailList, kParts + 1> m_lists{};       // from 1
    DesignChooser m_chooser;
};
