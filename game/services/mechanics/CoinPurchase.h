#pragma once
// The coin purchase of decoration items: items 1 and 2 of a category are free; an item from number
// 3 on costs `Reduce_Coin_Value` coins once and stays bought for good in a boolean settings key
// per category and item ("Toilet_Clean_Item_%d_%d", "Bedroom_Clean_Item_%d_%d"). A free item never
// reads or writes a key. With too few coins the purchase is refused in the platform's message box
// and nothing changes; otherwise the key is written, the coins leave the panel's counter for the
// place the scene names (where the item goes), and the item's price tag hides. A purchase writes
// one trace line, "buy KEY for N".
//
// A purchase is paid once and never unpaid: the key and the lower balance reach the store in one
// flush (the key is written just before the panel books and flushes the coins), so a kill at any
// moment leaves either both or neither. Engine thread only.
#include <string>

#include "eng/base/Types.h"

class setting_panel;
namespace eng {
class Node;
}

class CoinPurchase {
public:
    enum class Answer { Free, Bought, Refused };
    /// Items below this number are free.
    static constexpr int kFirstPriced = 3;
    static constexpr const char* kRefusalMessage = "Coin";
    static constexpr const char* kRefusalTitle = "Don't Have Enough Coins";

    CoinPurchase() = default;
    /// keyPattern holds two %d: the category, then the item. The panel takes the coins.
    CoinPurchase(const char* keyPattern, setting_panel* panel) : m_keyPattern(keyPattern), m_panel(panel) {}

    [[nodiscard]] static bool isPriced(int item) { return item >= kFirstPriced; }
    [[nodiscard]] std::string key(int category, int item) const;
    /// Whether a priced item was bought before (its key reads true); false for a free item, whose
    /// key is not read.
    [[nodiscard]] bool isBought(int category, int item) const;

    /// The child chose the item: Free (below 3, or bought before), Refused (too few coins: the
    /// message box, nothing written, no coin moves) or Bought (the key true, `Reduce_Coin_Value`
    /// coins fly to coinTarget, the price tag, if any, hidden).
    Answer offer(int category, int item, eng::Vec2 coinTarget, eng::Node* priceTag);

private:
    const char* m_keyPattern = nullptr;
    setting_panel* m_panel = nullptr;
};
