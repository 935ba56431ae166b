#pragma once
// A jigsaw cabin of the ladies' washroom, pushed by the hall without a transition. A tap on the
// crack scales the board in with its side panel of thumbnails; each thumbnail's piece is carried
// (the thumbnail hides, one drag sprite shows the piece) to its own place on the board and goes in
// the moment the drag point is within 25 units of the place's centre on both axes. A second set of
// thumbnails may grow into the first three slots once the first set is in. With the last piece the
// board scales out, stars fall, the cabin's flag in `is_toilet_clean` is set and, 3 s later, the
// cabin clears `touch_manage` and pops back to the hall. The back key is off for the cabin's life
// and the cabin keeps its full height.
//
// The pipe and the wall-tile cabins are this class with their own tables. Engine thread only.
#include <array>
#include <span>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

class JigsawCabin : public SceneLayer {
public:
    struct Table {
        int cabin;  ///< its element of `is_toilet_clean`
        const char* background;
        const char* crack;    ///< the start target
        eng::Vec2 crackAt;    ///< design units
        eng::Vec2 firstHint;  ///< design units: where the hand first shows
        const char* board;
        const char* piece;                   ///< %d: the piece's number, from 1
        const char* thumbnail;               ///< %d likewise
        std::span<const eng::Vec2> targets;  ///< design units: where each piece goes
        std::span<const eng::Vec2> slots;    ///< design units: where each thumbnail waits
        int firstSet;      ///< thumbnails offered from the start; the rest after these are in
        float carryAbove;  ///< raw: the drag point above the finger
        int panelZ;
        setting_panel** panelGlobal;
        std::span<Hand_Indication*> hintGlobals;  ///< entries 1 to 9 are filled
    };
    static constexpr int kHintLayers = 9;
    static constexpr int kMaxPieces = 7;

    bool init() override;
    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;

    /// The board layer with its panel, pieces, thumbnails and drag sprite, at scale 0.
    void createPopupLayer();
    /// Clears `touch_manage` and pops the cabin.
    void back_to_mainview();

protected:
    explicit JigsawCabin(const Table& table) : m_table(table) {}

private:
    [[nodiscard]] int pieces() const { return static_cast<int>(m_table.targets.size()); }
    void openBoard();
    void placed();
    void complete();

    Table m_table;
    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers + 1> m_hints{};  // entry 0 stays empty
    eng::Sprite* m_crack = nullptr;
    eng::Node* m_board = nullptr;
    std::array<eng::Sprite*, kMaxPieces> m_pieces{};
    std::array<eng::Sprite*, kMaxPieces> m_thumbnails{};
    eng::Sprite* m_drag = nullptr;
    SnapFit m_fit;
};
