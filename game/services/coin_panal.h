#pragma once
// The coin counter of the level menus and the world choice: the balance in its coin holder and
// the shared progress bar, as they are when the menu builds it. It has no buttons and changes
// nothing after its set-up; the menus add it at z 100 and keep it in a global of their own.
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

protected:
    coin_panal() = default;

private:
    CoinCounter m_counter;  // its coins never fly
};
