#pragma once
// The aquarium's decoration, reached only from its cleaning (Aquarium_Clean::Redirect) through a
// 1 s fade. The clean tank with its four fish; five category buttons pop in on the right, and a tap
// on one slides a backdrop in and opens its list of ten thumbnails. Lifting a finger on a thumbnail
// puts the item on the tank with a sparkle. Items 1 and 2 are free; from item 3 on each is bought
// once with coins and stays bought ("Aquarium_Decoration_%d_%d"); the choices themselves last only
// for this visit. The first time every category has an item, stars fall and the end-of-level menu
// opens; its home button, through the exit popup, is the only way out: the back key does nothing
// here, and the scene keeps its full height over the banner strip.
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

extern setting_panel* AquariumDecoration_Setting;
extern Hand_Indication* AquariumDecoration_hint;

class AquariumDecoration : public SceneLayer {
public:
    static constexpr int kCategories = 5;
    static constexpr int kItems = 10;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "AquariumDecoration"; }

    bool onTouchBegan(eng::Vec2 p) override;

    /// The five category buttons pop in, one after another.
    void Btn_Entry();
    /// The backdrop slides in and the current category's list opens.
    void EnterScroll(float);
    /// A thumbnail's touch: only the lift on it chooses.
    void OnButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    /// Free, owned or bought for the selected item of the current category; a refusal leaves
    /// everything as it was.
    void Apply_Coin();

private:
    AquariumDecoration() = default;

    void buildPanelAndSparkles();
    void buildRoom();
    void buildPieces();
    void buildLists();
    void putOnTank();
    [[nodiscard]] ThumbnailList& list(int category) { return m_lists[static_cast<size_t>(category - 1)]; }
    [[nodiscard]] eng::Sprite* piece(int category) const {
        return m_pieces[static_cast<size_t>(category - 1)];
    }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_sparkles = nullptr;
    CoinPurchase m_purchase;
    std::array<eng::Sprite*, kCategories> m_pieces{};
    std::array<eng::Sprite*, kCategories> m_categoryButtons{};
    std::array<ThumbnailList, kCategories> m_lists{};
    std::array<bool, kCategories> m_categoryDone{};
    eng::Sprite* m_box = nullptr;
    eng::Sprite* m_glass = nullptr;
    eng::Sprite* m_backdrop = nullptr;
    int m_category = 0;
    int m_item = 0;
    bool m_refused = false;
    bool m_complete = false;
};
