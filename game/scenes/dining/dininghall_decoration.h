#pragma once
// The dining table's decoration, the second and last scene of the dining level: the dining hall
// gives way to it, without a transition, once the table is clean. Four category buttons (table
// cover, towel, plate, decoration) each open a sliding side panel with a list of six free items;
// an item put in place pays a coin burst when it changes the category's item, and sometimes a
// praise clip. The first time every category has a choice the level is done and the panel's
// end-of-level menu opens; its home button leads back to the house menu. Nothing chosen is kept.
#include <array>
#include <string>

#include "eng/ui/Widget.h"
#include "services/SceneLayer.h"
#include "services/mechanics/ThumbnailList.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Button;
class Sprite;
}  // namespace eng

/// The decoration's panel and hint layers while it exists (entries 1 to 9; entry 0 stays empty).
extern setting_panel* dininghall_decoration_setting;
extern Hand_Indication* hand_dininghall_decoration[10];

class dininghall_decoration : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "dininghall_decoration"; }

    /// Every button of the scene (categories, items, the close button) reports here; only the lift
    /// over a button counts.
    void onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    static constexpr int kCategories = 4;
    static constexpr int kItems = 6;
    /// The name tables have room for this many items a category.
    static constexpr int kItemRoom = 10;
    static constexpr int kCloseTag = 500;

private:
    dininghall_decoration() = default;

    void buildPanelAndHints();
    void buildTable();
    void buildCategories();
    void buildSidePanel();
    void buildNameTables();
    void buildLists();
    void buildCloseButton();
    eng::Button* makeButton(eng::Node* parent, const std::string& picture, int tag, int z);

    void openCategory(int category);
    void closeList();
    void chooseItem(int item);
    void reward(int category, int item);

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 10> m_hints{};
    eng::Node* m_categoryLayer = nullptr;
    eng::Sprite* m_sidePanel = nullptr;
    eng::Button* m_close = nullptr;
    // By category 1 to 4, at index category - 1.
    std::array<eng::Sprite*, kCategories> m_chosenSprites{};
    std::array<ThumbnailList, kCategories> m_lists{};
    std::array<int, kCategories> m_chosen{};    // 1 once the category has had a choice
    std::array<int, kCategories> m_lastItem{};  // 0 before the first choice
    std::array<std::array<std::string, kItemRoom>, kCategories> m_listPictures{};
    std::array<std::array<std::string, kItemRoom>, kCategories> m_placedPictures{};

    int m_openCategory = 1;
    int m_tappedItem = 0;
    int m_done = 0;
};
