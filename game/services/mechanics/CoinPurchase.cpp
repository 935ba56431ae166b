#include "services/mechanics/CoinPurchase.h"

#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "eng/base/Log.h"
#include "eng/base/Platform.h"
#include "eng/base/SettingsStore.h"
#include "eng/scene/Node.h"
#include "services/setting_panel.h"

std::string CoinPurchase::key(int category, int item) const {
    if (!m_keyPattern) return {};
    char name[96];
    std::snprintf(name, sizeof name, m_keyPattern, category, item);
    return name;
}

bool CoinPurchase::isBought(int category, int item) const {
    if (!isPriced(item)) return false;
    return eng::SettingsStore::getInstance()->getBoolForKey(key(category, item));
}

CoinPurchase::Answer CoinPurchase::offer(int category, int item, eng::Vec2 coinTarget, eng::Node* priceTag) {
    if (!isPriced(item) || isBought(category, item)) return Answer::Free;
    if (Total_Coin < Reduce_Coin_Value) {
        eng::messageBox(kRefusalMessage, kRefusalTitle);
        return Answer::Refused;
    }
    if (!m_panel || !m_keyPattern) {
        eng::logf("%s:%d: a purchase without a panel or key: refused", __FILE__, __LINE__);
        return Answer::Refused;
    }
    // Written, not flushed: the panel's booking of the coins flushes both together.
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setBoolForKey(key(category, item), true);
    // The trace names the purchase before the balance moves, so a check can match the two.
    eng::trace("buy " + key(category, item) + " for " + std::to_string(Reduce_Coin_Value));
    m_panel->Coin_Reduce(coinTarget, Reduce_Coin_Value);
    if (Reduce_Coin_Value < 1) store->flush();  // no coin booked, so nothing flushed the key
    if (priceTag) priceTag->setVisible(false);
    return Answer::Bought;
}
