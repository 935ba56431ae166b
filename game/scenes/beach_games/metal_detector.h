#pragma once
// The scrap and coin sorting, which the flag hunt swaps itself for: the magnet comes down, shakes
// off twenty metal parts, and a piggy bank and a bin slide in. The child drags the fourteen pieces
// of scrap into the bin and the six coins into the piggy bank (the wrong one plays an error clip;
// let go there, a part flies back). With the twentieth in, the containers leave and the scene pops
// back to the beach playground beneath.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}  // namespace eng

/// The scene's hint layer and panel while the scene exists.
extern Hand_Indication* hand_metal_detector;
extern setting_panel* setting_metal_detector;

class metal_detector : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "metal_detector"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The magnet's swing; the parts shaken off fall to their places.
    void megnet_action();
    /// The piggy bank and the bin come in.
    void enter_pigi_dustbin();
    /// One more part sorted; at twenty the containers leave and the scene pops.
    void check_complete();

    static constexpr int kScrap = 14;
    static constexpr int kCoins = 6;
    static constexpr int kParts = kScrap + kCoins;

private:
    metal_detector() = default;

    void buildPanelAndHint();
    void buildScenery();
    void buildParts();

    /// Part k (1 to 20) shaken to its offset, moved into the scene and dropped to its place.
    void shakeOff(int k);
    void coinIn();
    void scrapIn();
    /// A carried part over the container not its own: one error clip a drag.
    void wrongContainer(eng::Node* part);
    [[nodiscard]] eng::Sprite* part(int k) const { return m_parts[static_cast<size_t>(k - 1)]; }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    eng::Sprite* m_magnet = nullptr;
    std::array<eng::Sprite*, kParts> m_parts{};
    eng::Sprite* m_piggy = nullptr;
    eng::Sprite* m_piggyTop = nullptr;
    eng::Sprite* m_bin = nullptr;
    eng::Sprite* m_binFront = nullptr;

    // Both hold both containers; each counts only into its own.
    BinCountdown m_scrap;
    BinCountdown m_coins;

    int Held_Scrap = 0;  // 1 to 14 while carried
    int Held_Coin = 0;   // 15 to 20 while carried
    int Sorted_Count = 0;
};
