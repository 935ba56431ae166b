#pragma once
// The Christmas bedroom's decoration, the second half of its level, reached only from the cleaned
// room through a 0.3 s fade. Seven categories of five variants: a category button at the bottom
// opens a row of five thumbnails, and a tap on a thumbnail puts that variant into the room at once
// and pays a coin burst. Once a variant has been chosen in every category, stars fall and the
// end-of-level menu opens; the room keeps taking choices. Nothing is bought or stored.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/PanelSwap.h"

class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's panel while the scene exists.
extern setting_panel* stn_Christ_Decoration;

class Christmas_BedroomCleanDecoreView : public SceneLayer {
public:
    static constexpr int kCategories = 7;
    static constexpr int kVariants = 5;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Christmas_BedroomCleanDecoreView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// After `delay`: the item panel sinks and the category panel rises.
    void Main_panel_entry(float delay);
    /// After `delay`: the category panel sinks and the item panel rises.
    void Main_panel_exit(float delay);
    /// Once every category has had a choice: stars, their sound and the end-of-level menu, once.
    void Level_complete();
    /// A praise clip, unless one played less than 2.5 s ago.
    void appriciation();

private:
    Christmas_BedroomCleanDecoreView() = default;

    void buildRoom();
    void buildPanels();
    bool tapCategory(eng::Vec2 inCategories);
    bool tapThumbnail(eng::Vec2 inItems);
    void tapClose(eng::Vec2 inItems);
    void stopThumbnails();

    setting_panel* m_panel = nullptr;
    std::array<eng::Sprite*, kCategories> m_room{};  // by category - 1
    eng::Sprite* m_overlay = nullptr;
    eng::Node* m_categoryPanel = nullptr;
    eng::Node* m_itemPanel = nullptr;
    std::array<eng::Sprite*, kCategories> m_buttons{};
    std::array<eng::Sprite*, kVariants> m_thumbnails{};
    eng::Sprite* m_close = nullptr;
    PanelSwap m_swap;

    int m_category = 0;  // 0 until the first category tap
    std::array<int, kCategories> m_selected{};
    std::array<bool, kCategories> m_chosen{};
    bool m_done = false;
};
