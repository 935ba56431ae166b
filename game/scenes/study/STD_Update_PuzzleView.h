#pragma once
// The picture jigsaw, the study room's second sub-game: the hub pushes it through a 1 s fade when
// the picture frame is tapped. The nine pieces of the framed picture come as thumbs in a shuffled
// order, at most four at a time in a tray along the top, and the child drags each onto its own
// place in the frame, where the piece then shows; the tray closes up and takes in the next thumb.
// A hint button shows the finished picture for a moment. After the ninth piece stars fall, and
// 2 s after the last drop the jigsaw marks itself solved (StudyRoomCheckDone[2]) and pops back to
// the hub. Leaving through the panel's exit popup marks nothing.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The jigsaw's panel and hint layer while it exists.
extern setting_panel* STD_UPDATE_PUZZLESettig;
extern Hand_Indication* Hand_STD_UPDATE;

class STD_Update_PuzzleView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "STD_Update_PuzzleView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Fisher-Yates on the platform's arc4random.
    static void randomize(int* values, int count);
    /// The frame's places, the tray's slots and the thumbs' spawn point.
    void Targate_PositionGet();
    /// After thumb `placed` left tray slot `slot`: the thumbs behind it close up and the next one
    /// comes in, so the tray shows the first four unplaced thumbs of the order.
    void check_position(int placed, int slot);
    /// Falling stars over the whole window.
    void check_done();
    /// Marks the jigsaw solved and pops back to the hub.
    void ReplaceScene();

    static constexpr int kMaxPieces = 9;
    static constexpr int kTraySlots = 4;

private:
    STD_Update_PuzzleView() = default;

    void buildPicture();
    void buildThumbs();
    void showHint(eng::Vec2 p);
    void drop();
    /// Thumb k on its way to tray slot `slot` after `delay`, growing to `scale`.
    void sendToSlot(int k, int slot, float delay, float scale);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_hintPicture = nullptr;
    eng::Sprite* m_hintButton = nullptr;
    std::array<eng::Sprite*, kMaxPieces> m_pieces{};
    std::array<eng::Sprite*, kMaxPieces> m_thumbs{};
    std::array<int, kMaxPieces> m_order{};
    std::array<eng::Vec2, kMaxPieces> m_places{};
    std::array<eng::Vec2, kTraySlots> m_slots{};
    eng::Vec2 m_spawn{};
    SnapFit m_fit;
    int m_pieceCount = 0;
    int m_heldSlot = -1;
};
