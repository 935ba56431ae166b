#pragma once
// The first bedroom's decoration, reached only from the cleaned room (Bedroom_Clean::Redirect). The
// clean room is shown with a panel that slides in from the right holding five category buttons;
// a tap on one opens its list of ten framed thumbnails, and the done button brings the categories
// back. Lifting a finger on a thumbnail puts the item in the room at its category's slot (the
// frames' category at both its slots) with a sparkle. Items 1 and 2 are free; from item 3 on each
// is bought once with coins and stays bought ("Bedroom_Clean_Item_%d_%d"). The first time every
// category has had a choice in this visit the end-of-level menu opens with falling stars; its home
// button, through the exit popup, is the only way out: the back key does nothing here.
#include <array>

#include "eng/ui/Widget.h"
#include "services/SceneLayer.h"
#include "services/mechanics/CoinPurchase.h"
#include "services/mechanics/ThumbnailList.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's panel and its two sparkle layers (entries 1 and 2; entry 0 stays empty).
extern setting_panel* bedroomDecoration_Setting;
extern Hand_Indication* BrdroomDecoration_Hint[3];

class BedroomDecoration : public SceneLayer {
public:
    static constexpr int kCategories = 5;
    static constexpr int kItems = 10;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "BedroomDecoration"; }

    bool onTouchBegan(eng::Vec2 p) override;

    /// A thumbnail's touch: only the lift chooses.
    void OnButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    /// The purchase of the current category's current item; refused leaves everything as it was.
    void Apply_Coin();
    /// The current category's list opens, the category buttons shrink away.
    void EnterScroll(float);

private:
    BedroomDecoration() = default;

    void buildPanelAndSparkles();
    void buildRoom();
    void buildCategories();
    void buildLists();

    bool tapCategory(eng::Vec2 p);
    void tapDone(eng::Vec2 p);
    void putInPlace();
    [[nodiscard]] ThumbnailList& list(int category) { return m_lists[static_cast<size_t>(category - 1)]; }
    [[nodiscard]] eng::Sprite* slot(int category) const { return m_slots[static_cast<size_t>(category - 1)]; }

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 3> m_sparkles{};
    CoinPurchase m_purchase;
    eng::Sprite* m_decorationPanel = nullptr;
    eng::Sprite* m_doneButton = nullptr;
    eng::Sprite* m_secondFrameSlot = nullptr;
    std::array<eng::Sprite*, kCategories> m_slots{};
    std::array<eng::Sprite*, kCategories> m_categoryButtons{};
    std::array<ThumbnailList, kCategories> m_lists{};
    std::array<bool, kCategories> m_chosenOnce{};
    int m_category = 0;
    int m_item = 0;
    bool m_refused = false;
    bool m_ended = false;
};
