#pragma once
// The castle designer, faded in from the castle shadow puzzle. A side panel lists the castle's
// eight parts; a part's button brings in its five designs, and a design redraws the part (parts 4
// to 8 with their mirrored twins), paying whenever the part's design changes. Once every part has
// a design, Done pulses: it opens the end-of-level menu and the castle rises and settles again
// (a later tap replays that). Left through the panel's exit popup, to the beach map.
#include <array>

#include "eng/ui/Widget.h"
#include "services/SceneLayer.h"
#include "services/mechanics/DesignChooser.h"
#include "services/mechanics/ThumbnailList.h"

class setting_panel;
namespace eng {
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The designer's panel while the scene exists.
extern setting_panel* Castle_View_setting;

class Castle_View : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Castle_View"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The part panel in after the delay (the design panel out first).
    void Main_panel_entry(float delay);
    /// The design panel in after the delay (the part panel out first).
    void Main_panel_exit(float delay);
    /// The part and design buttons' one handler.
    void onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    /// Every part designed: stars, and Done pulses.
    void Phase_Complete();
    /// The castle settles back after its rise.
    void Castle_Enter_Effect();

    static constexpr int kParts = 8;
    static constexpr int kCastleParts = 13;
    static constexpr int kDesigns = 5;

private:
    Castle_View() = default;

    void buildPanel();
    void buildScenery();
    void buildCastle();
    void buildPanels();

    void redraw(int part, int design);
    void paid(int part);
    void finale();
    [[nodiscard]] eng::Sprite* twinOf(int part) const;

    setting_panel* m_panel = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_done = nullptr;
    eng::Sprite* m_close = nullptr;
    eng::Sprite* m_back = nullptr;
    eng::Sprite* m_front = nullptr;
    eng::ParticleSystem* m_dust = nullptr;
    eng::Layer* m_partsPanel = nullptr;
    eng::Layer* m_designPanel = nullptr;
    std::array<eng::Sprite*, kCastleParts + 1> m_parts{};  // from 1
    ThumbnailList m_partList;
    std::array<ThumbnailList, kParts + 1> m_designLists{};
    DesignChooser m_chooser;
};
