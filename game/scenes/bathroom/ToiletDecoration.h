#pragma once
// The toilet close-up's decoration, which follows its cleaning in the same scene: four panels slide
// in from the right one after another, each with its list of thumbnails and its done button: the
// toilet body (5 items), a variant of the chosen body (5), the paper roll (10) and the background
// (10). Items from number 3 on are coin-bought ("Toilet_Clean_Item_%d_%d"); a variant's key does
// not depend on the body. The scene hears the thumbnails (its OnButtonClick) and asks this class
// to charge and to put an item in place; the fourth done button hands the end back to the scene.
// The choices live only in the scene's sprites. Engine thread only.
#include <array>
#include <functional>

#include "eng/base/Types.h"
#include "eng/ui/Widget.h"
#include "services/mechanics/CoinPurchase.h"
#include "services/mechanics/ThumbnailList.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

class ToiletDecoration {
public:
    static constexpr int kCategories = 4;
    enum Category { kBody = 1, kVariant, kPaper, kBackground };

    /// The scene's sprites the items go into.
    struct Slots {
        eng::Sprite* background = nullptr;
        eng::Sprite* paperHolder = nullptr;
        eng::Sprite* toiletBack = nullptr;
        eng::Sprite* toiletTop = nullptr;
        eng::Sprite* toiletCover = nullptr;
        eng::Sprite* toiletWater = nullptr;
        eng::Sprite* hungPaper = nullptr;
    };

    /// Makes the panels (waiting off screen), their done buttons and the hidden lists in the
    /// scene layer, the tags of items bought before already hidden. The panel charges; the hint
    /// layer sparkles; onThumbnail hears every thumbnail's press; onEnd runs at the fourth done.
    void build(eng::Node* layer, setting_panel* panel, Hand_Indication* sparkles, const Slots& slots,
               eng::Widget::TouchEventCallback onThumbnail, std::function<void()> onEnd);

    /// Panel 1 slides in (0.5 s wait, 0.7 s move), then its list opens.
    void comeIn();
    /// A done button whose box holds p (the layer's space) and which has not been tapped: its panel
    /// leaves and the next one comes, or the end. True when one was tapped.
    bool tapDoneButton(eng::Vec2 p);

    /// The purchase of the current category's item.
    CoinPurchase::Answer buy(int item);
    /// The current category's item goes into its slot with a sparkle and becomes the chosen one.
    void apply(int item);
    /// Whether the item is the current category's chosen (wiggling) one.
    [[nodiscard]] bool isChosen(int item) const;

    /// 1 to 4: the category whose list opened last.
    [[nodiscard]] int category() const { return m_category; }
    [[nodiscard]] int chosenBody() const { return m_body; }
    [[nodiscard]] const ThumbnailList& list(int category) const;
    [[nodiscard]] eng::Sprite* panel(int category) const;
    [[nodiscard]] eng::Sprite* doneButton(int category) const;

private:
    void open(int category);
    void slideIn(int category);
    [[nodiscard]] eng::Vec2 coinTarget(int category) const;

    eng::Node* m_layer = nullptr;
    setting_panel* m_panel = nullptr;
    Hand_Indication* m_sparkles = nullptr;
    Slots m_slots;
    CoinPurchase m_purchase;
    std::array<eng::Sprite*, kCategories> m_panels{};
    std::array<eng::Sprite*, kCategories> m_doneButtons{};
    std::array<ThumbnailList, kCategories> m_lists{};
    std::function<void()> m_onEnd;
    int m_category = kBody;
    int m_body = 1;
};
