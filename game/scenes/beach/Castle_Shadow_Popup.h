#pragma once
// The beach's level 2: a sand castle with thirteen grey shadows, and a two-page side panel of
// eight castle pieces the child drags onto them (pieces 4 to 8 onto a shadow and its mirrored
// twin). Every filled shadow pays; every finished piece earns a spinning tick; the eighth tick
// opens the end-of-level menu for a moment, then the castle designer fades in. Entered from the
// beach map; left otherwise through the panel's exit popup (back to the beach map).
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"
#include "services/mechanics/ThumbnailList.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Layer;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The puzzle's panel and hint layer while the scene exists.
extern setting_panel* Shadow_popup_setting;
extern Hand_Indication* Shadow_popup_Hint;

class Castle_Shadow_Popup : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Castle_Shadow_Popup"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The pieces to their slots, the arrows, the first hint.
    void Enter_Panel();
    /// The other page of four pieces.
    void Next_prev_Func();
    /// Tick k flies in beside its piece.
    void Right_Effect(int piece);
    /// The eighth tick ends the puzzle.
    void Phase_Complete();

    static constexpr int kPieces = 8;
    static constexpr int kShadows = 13;
    static constexpr int kPerPage = 4;

private:
    Castle_Shadow_Popup() = default;

    void buildPanelAndHint();
    void buildScenery();
    void buildShadows();
    void buildSidePanel();

    [[nodiscard]] bool isLocked() const;
    [[nodiscard]] eng::Vec2 inPanel(eng::Vec2 p) const;
    void pickPiece(int piece);
    bool tapArrow(eng::Vec2 q);
    void dropPiece();
    void fill(int piece, eng::Node* shadow);
    void blinkEmptyShadows(int piece);
    [[nodiscard]] eng::Vec2 slot(int piece) const;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::SkeletonAnimation* m_hand = nullptr;
    eng::Layer* m_sidePanel = nullptr;
    ThumbnailList m_showcase;
    std::array<eng::Sprite*, kShadows + 1> m_shadows{};  // from 1
    std::array<eng::Sprite*, kPieces + 1> m_pieceSprites{};
    std::array<eng::Sprite*, kPieces + 1> m_ticks{};
    std::array<eng::Vec2, kPieces + 1> m_tickStarts{};
    eng::Sprite* m_down = nullptr;
    eng::Sprite* m_up = nullptr;
    SnapFit m_pieces;
    int m_picked = 0;
    int m_lastPiece = 0;
    int m_placedCount = 0;
    int m_zCounter = 50;
};
