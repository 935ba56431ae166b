/*
 * Sets up a layer around one coin counter: both factories make a new layer, and init builds the
 * counter only once the base layer's init has succeeded.
 */
#include "services/coin_panal.h"

#include "core/SceneFactory.h"

namespace {

// Unscaled, and further right than the in-scene panel's.
constexpr eng::Vec2 kCoinHolderPlace{380, 719};
constexpr eng::Vec2 kBarPlace{630, 719};

}  // namespace

eng::Ptr<eng::Scene> coin_panal::createScene() {
    return sceneWith(new coin_panal());
}

eng::Ptr<coin_panal> coin_panal::create() {
    return setUpLayer(new coin_panal());
}

bool coin_panal::init() {
    if (!eng::Layer::init()) return false;
    m_counter = CoinCounter::build(this, kCoinHolderPlace, kBarPlace);
    return true;
}
