#pragma once
// The Christmas house's level 3: the child opens presents. Eight small gifts jump into a pile on
// the left; the child drags one at a time onto the table, where its large twin grows; a tap on the
// large gift unwraps it, sends a piece flying and reveals a toy, which shrinks away while the large
// gift slides off. The fifth toy to leave ends the level (falling stars, the panel's end-of-level
// menu); the three gifts left can still be opened and pay. Gifts 6 to 8 repeat the art of gifts 1
// to 3. Nothing is stored. The Christmas menu opens it; the exit popup leads back there.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while it exists.
extern setting_panel* stn_Christ_GiftView;
extern Hand_Indication* Gift_Hand_Indication;

class Christmas_GiftView : public SceneLayer {
public:
    static constexpr int kGifts = 8;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Christmas_GiftView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Gift k (from 1) jumps from below the screen to its home.
    void Gift_Entry_Effect(eng::Sprite* gift, int k);
    /// Ends the level when exactly five gifts have been opened.
    void Level_complete();

private:
    Christmas_GiftView() = default;

    void buildScenery();
    void buildGifts();
    void buildTable();
    bool pick(eng::Vec2 p);
    bool open(eng::Vec2 p);
    void putOnTable();
    void revealToy();
    void toyGone();

    [[nodiscard]] eng::Sprite* small(int k) const { return m_small[static_cast<size_t>(k - 1)]; }
    [[nodiscard]] eng::Sprite* large(int k) const { return m_large[static_cast<size_t>(k - 1)]; }

    int Gift_Count = 0;
    int Selected_Gift = 0;
    int Opened_Count = 0;
    bool Table_Busy = false;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    std::array<eng::Sprite*, kGifts> m_small{};
    std::array<eng::Sprite*, kGifts> m_large{};
    eng::Sprite* m_toy = nullptr;
    eng::Sprite* m_rays = nullptr;
    eng::SkeletonAnimation* m_burst = nullptr;
    // The drag of the small gifts onto the table: Dragged_Gift is the piece it carries.
    SnapFit m_drag;
};
