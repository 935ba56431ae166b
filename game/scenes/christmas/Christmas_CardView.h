#pragma once
// The Christmas house's level 6: the child puts a Christmas card together. The Christmas menu opens
// it through a 1 s cross-fade. The card is five stacked pictures and any number of stickers. Six
// category buttons at the bottom each open a paged strip of items: categories 1 to 4 change the
// card's parts, category 5 its outline, category 6 adds a sticker at a random place, which can then
// be dragged, made larger or smaller and deleted. Tapping the outline pushes the colouring scene;
// the coloured card comes back as the picture "ScreenShot2.png" in the writable path and takes the
// outline's place. Each pick and sticker pays a coin burst; once every category has been used (the
// outline counts after a colouring visit) stars fall and the end-of-level menu opens.
#include <array>
#include <string>

#include "services/SceneLayer.h"
#include "services/mechanics/PanelSwap.h"

class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's panel while the scene exists.
extern setting_panel* stn_Christ_CardView;

class Christmas_CardView : public SceneLayer {
public:
    static constexpr int kCategories = 6;
    static constexpr int kSlots = 12;
    static constexpr int kOutline = 5;   ///< the category of the card's outline
    static constexpr int kStickers = 6;  ///< the category that adds stickers
    /// The files the colouring saves into the writable path, as the tails of their paths there:
    /// the coloured card, which the card shows, and the cut-out at the outline's size.
    static constexpr const char* kColouredCard = "/ScreenShot2.png";
    static constexpr const char* kCutOut = "/ScreenSort1.png";
    /// The full path of such a file.
    [[nodiscard]] static std::string savedPath(const char* tail);

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Christmas_CardView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// After `delay`: the item panel sinks and the category panel rises.
    void Main_panel_entry(float delay);
    /// After `delay`: the category panel sinks and the item panel rises.
    void Main_panel_exit(float delay);
    /// Fills the item strip for the open category from its row of numbers.
    void Common_Call();
    /// Parks and pulses all slots, then places the open page's slots along the strip from `origin`
    /// (the item panel's raw units), each showing its item's picture.
    void Next_Prev_Method(eng::Vec2 origin, int count, float spacing, float scale);
    /// A sticker of the chosen kind at a random place on the card, with a coin burst.
    void Sticker_Generate();
    /// Once every category is done: the end-of-level menu, falling stars and their sound, once.
    void Level_complete();

private:
    Christmas_CardView() = default;

    void buildCard();
    void buildPanels();
    bool tapCategory(eng::Vec2 inCategories);
    bool tapClose(eng::Vec2 inItems);
    bool tapArrows(eng::Vec2 inItems);
    void tapSlot(eng::Vec2 inItems);
    void pickSticker(eng::Vec2 p);
    bool tapPlusOrMinus(eng::Vec2 p);
    void tapDelete(eng::Vec2 p);
    void stopSlots();
    void wobble(eng::Node* slot);
    void startColouring();
    void pushColouring();
    void pollColouredCard();
    void colouringReturned();
    [[nodiscard]] eng::Node* sticker(int tag) const;
    [[nodiscard]] eng::Node* currentSticker() const { return sticker(m_stickerCount); }
    [[nodiscard]] int& selected(int category) { return m_selected[static_cast<size_t>(category - 1)]; }

    setting_panel* m_panel = nullptr;
    eng::Sprite* m_background = nullptr;
    std::array<eng::Sprite*, 5> m_parts{};  // card parts 1 to 5 by number - 1
    eng::Sprite* m_outlineArea = nullptr;
    eng::Node* m_categoryPanel = nullptr;
    eng::Node* m_itemPanel = nullptr;
    std::array<eng::Sprite*, kCategories> m_buttons{};
    std::array<eng::Sprite*, kSlots> m_slots{};
    eng::Sprite* m_next = nullptr;
    eng::Sprite* m_previous = nullptr;
    eng::Sprite* m_close = nullptr;
    eng::Sprite* m_plus = nullptr;
    eng::Sprite* m_minus = nullptr;
    eng::Sprite* m_delete = nullptr;
    PanelSwap m_swap;

    int m_category = 0;  // the category opened last; 0 until the first category tap
    std::array<int, kCategories> m_selected{};
    std::array<bool, kCategories> m_done{};
    bool m_complete = false;
    int m_stickerCount = 0;  // the highest sticker tag handed out; that sticker is the current one
    int m_dragged = 0;       // the sticker the finger holds, 0 for none
    int m_stickerZ = 5;
    bool m_oldCardGone = false;  // the last colouring visit began with no earlier card left behind
    eng::Vec2 m_lastTouch;
};
