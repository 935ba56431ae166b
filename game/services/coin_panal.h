#pragma once
// The coin counter of the level menus and the world choice: the balance in its coin holder and
// the shared progress bar, as they are when the menu builds it. It has no buttons and changes
// nothing after its set-up; the menus add it at z 100 and keep it in a global of their own. The
// world choice and the level menus move the holder and the bar to places of their own right after
// building it.
#include "eng/Engine.h"
#include "services/CoinCounter.h"

class coin_panal : public eng::Layer {
public:
    /// A scene holding one counter.
    static eng::Ptr<eng::Scene> createScene();
    /// A new counter, set up.
    static eng::Ptr<coin_panal> create();
    ~coin_panal() override = default;
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "coin_panal"; }

    /// The coin holder (the label moves with it); a menu may set its position, unscaled.
    [[nodiscard]] eng::Sprite* coinHolder() const { return m_counter.holder; }
    /// The bar background (the bar moves with it); a menu may set its position, unscaled.
    [[nodiscard]] eng::Sprite* barBackground() const { return m_counter.barBackground; }

protected:
    coin_panal() = default;

private:
    CoinCounter m_counter;  // its coins never fly
};
