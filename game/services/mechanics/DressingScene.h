#pragma once
// A scene in which the child dresses a figure from the side panel (SidePanelChooser): the snowman
// and the Christmas tree. Both share the set-up (no hint, no speech, the panel at z 110 with its
// coins and bar moved to the left, the snowy background, the panel's opening 1 s in, the back key
// after 2 s, the banner strip), the touch rules and the level's end once every category has had a
// choice. A scene derives from this, builds its own pictures in buildFigure and says in
// changeTextureItem what a choice shows; every choice pays `how_many_coin` coins. Nothing is
// bought or stored. Engine thread only.
#include "services/SceneLayer.h"
#include "services/mechanics/SidePanelChooser.h"

class setting_panel;
namespace eng {
class Sprite;
}

class DressingScene : public SceneLayer {
public:
    bool init() override;
    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    void StartingEffect() { m_chooser.StartingEffect(); }
    void NextPrevAction() { m_chooser.NextPrevAction(); }
    void NextPrevItemAction() { m_chooser.NextPrevItemAction(); }
    void MainItemSelectAction() { m_chooser.MainItemSelectAction(); }
    void resetAllItem() { m_chooser.resetAllItem(); }
    void CloseButtonAction() { m_chooser.CloseButtonAction(); }
    /// Shows the current category's part with the current variant, with its sparkle and coins.
    virtual void changeTextureItem() = 0;
    /// Ends the level once, when every category has had a choice.
    void CompleteLevel() { m_chooser.CompleteLevel(m_panel); }

protected:
    /// The panel's numbers, and the global that holds the scene's panel while it lives.
    DressingScene(const SidePanelChooser::Numbers& numbers, setting_panel*& panelGlobal)
        : m_numbers(numbers), m_panelGlobal(panelGlobal) {}

    /// The figure's pictures, above the background and the snow; the panels come after them.
    virtual void buildFigure() = 0;
    /// The sparkles, above the panels.
    virtual void buildSparkles() = 0;

    [[nodiscard]] setting_panel* panel() const { return m_panel; }
    [[nodiscard]] const SidePanelChooser& chooser() const { return m_chooser; }

private:
    SidePanelChooser::Numbers m_numbers;
    setting_panel*& m_panelGlobal;
    setting_panel* m_panel = nullptr;
    eng::Sprite* m_background = nullptr;
    SidePanelChooser m_chooser;
};
