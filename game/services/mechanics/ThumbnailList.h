#pragma once
// The vertical list of item thumbnails a decoration opens for one category: a scroll view that
// waits hidden (scrolled to its bottom) until the category opens, holding one button per item
// (tag = item number, or a base plus it) from the top down, each coin-bought item (number 3 on) carrying its
// price tag, and the category's chosen item wiggling. A thumbnail hears taps through the scene's handler; a
// drag that scrolls the list cancels the press, so it chooses nothing.
//
// A list may frame its thumbnails: each item is then a frame button (tag = item number, no press
// zoom) with the thumbnail button at its centre, and the price tag hangs on the frame. A thumbnail
// may also sit behind its frame: the frame then hears the taps and the thumbnail is only a picture.
// A list whose items share one handler with other lists numbers its tags from a base of its own
// (tag = base + item), and a list of plain choices may carry no price tags at all.
//
// Layout: the inner container is the first item's width and `heightInItems` of its heights (kept
// at least as high as the view); the items sit at `itemX` (else half the first item's width), the first half
// an item below the top, each next one the item before's height and the gap lower; each y is cut to a whole
// number and then scaled by the window's vertical factor. The list's corner and view size are raw units.
// Engine thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/base/Types.h"
#include "eng/ui/Widget.h"

namespace eng {
class Button;
class Node;
class ScrollView;
class Sprite;
}  // namespace eng

class CoinPurchase;

class ThumbnailList {
public:
    struct Numbers {
        eng::Vec2 corner{};        ///< raw: the view's lower-left corner in its parent
        eng::Size view{300, 624};  ///< raw
        int z = 5;                 ///< in the parent
        int items = 10;
        float heightInItems = 14;
        float gap = 40;
        int itemZ = 10;                        ///< the items in the list (and a thumbnail in its frame)
        const char* frame = nullptr;           ///< the frame's picture; null: the thumbnails stand alone
        float priceTagBelow = kPriceTagBelow;  ///< raw, the tag's centre under the item's lower edge
        float pressZoom = -1;          ///< the thumbnails' press zoom (0: none); below 0 the button's own
        int tagBase = 0;               ///< item n's tag (and its frame's) is tagBase + n
        std::optional<float> itemX{};  ///< raw: the items' x in the list; unset: half the first item's width
        bool priced = true;            ///< the coin-bought items (3 on) carry their price tags
        float scale = 1;               ///< of the view and of each item
        bool thumbnailBehind = false;  ///< a framed thumbnail lies behind its frame, which hears it
        bool priceTagOnTop = false;    ///< the tag's centre on the item's upper edge, not below it
        float priceTagRight = 0;       ///< raw, the tag's centre right of the item's middle
        float itemXShift = 0;          ///< raw, added to half the first item's width when itemX is unset
    };
    static constexpr float kPriceTagBelow = 10;  ///< raw, under the item's lower edge
    static constexpr const char* kPriceTag = "GUI_Progressbar_Back.png";
    static constexpr const char* kPriceFont = "CarterOne.ttf";
    static constexpr float kPriceFontSize = 30;
    static constexpr int kPriceTagZ = 30;

    /// The list's view, scroll and item pictures by item number (from 1); onTouch hears every press
    /// of a thumbnail (the scene's OnButtonClick). Made hidden, scrolled to its bottom.
    void build(eng::Node* parent, const Numbers& numbers, const std::function<std::string(int item)>& picture,
               eng::Widget::TouchEventCallback onTouch);

    /// Shown, scrolling to its top in `seconds` without easing.
    void open(float seconds);
    /// Hidden at once.
    void hide();
    /// Hidden and back at its bottom at once.
    void close();
    /// The thumbnails take new pictures (a category drawn for another choice); the layout stays.
    void reimage(const std::function<std::string(int item)>& picture);
    /// Hides the price tags of the items bought before in the category.
    void hideTagsOfBought(const CoinPurchase& purchase, int category);
    /// Shows every price tag again (before hideTagsOfBought for another category).
    void showTags();
    /// The items take the tags base + item from now on.
    void retag(int base);
    /// The item a tag names in this list (tag − base), or 0 when it names none.
    [[nodiscard]] int itemOfTag(int tag) const;

    /// The chosen item wiggles for good (10 degrees each way, 0.3 s a quarter); every other
    /// thumbnail stops and stands straight.
    void choose(int item);
    /// Whether the item's thumbnail is the wiggling one (it runs an action).
    [[nodiscard]] bool isChosen(int item) const;
    /// What a thumbnail's touch event chooses: the item's number for the lift on a thumbnail (or
    /// the frame that hears it) of this list that is not the chosen one already; 0 for any other
    /// event or node.
    [[nodiscard]] int liftedOn(eng::Ref* sender, eng::Widget::TouchEventType type) const;

    [[nodiscard]] eng::ScrollView* view() const { return m_view; }
    [[nodiscard]] int size() const { return static_cast<int>(m_thumbnails.size()); }
    /// Item n's thumbnail (from 1), or null.
    [[nodiscard]] eng::Button* thumbnail(int item) const;
    /// Item n's frame (or the thumbnail where there is none), or null.
    [[nodiscard]] eng::Button* item(int item) const;
    /// Item n's price tag, or null for a free item.
    [[nodiscard]] eng::Sprite* priceTag(int item) const;

private:
    void layOut(const Numbers& numbers);

    eng::ScrollView* m_view = nullptr;
    std::vector<eng::Button*> m_items;  ///< the frames, or the thumbnails where there are none
    std::vector<eng::Button*> m_thumbnails;
    std::vector<eng::Sprite*> m_priceTags;
    int m_tagBase = 0;
    bool m_framesHear = false;
};
