#pragma once
// The bin of the second bedroom and the study room, built on the bin countdown: the bin and its
// front wait off to the right and slide in; the child drags each piece of rubbish until its corner
// square meets the square inside the bin's rim, and the piece counts at once, during the drag: the
// bin squashes, a praise clip and a coin burst at the bin, and the piece flies in over the rim,
// turning and shrinking; the label on the front shows the new count once it has turned, and the hand
// points from the next piece's home to the bin. A piece let go elsewhere goes home. After the last
// the bin slides out again and the owner's next step starts.
//
// The scene makes the pieces (pictures, places) and hands them over, then calls take / move /
// release from its touch handlers. Engine thread only.
#include <functional>

#include "eng/base/Types.h"
#include "services/mechanics/BinCountdown.h"

class Hand_Indication;
class SceneLayer;
class setting_panel;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

class SlidingBin {
public:
    struct Numbers {
        BinCountdown::Numbers countdown{};  ///< its binIn is where the bin stands while in
        BinCountdown::JumpLanding landing{};
        eng::Vec2 waitingAt{};  ///< design units: the bin's place before its raw shift to the right
        float away = 500;       ///< raw, to the right of waitingAt while it waits
        float movesAfter = 1;   ///< the slides in and out wait this long
        float burstDelay = 1;   ///< the coins at the bin
        const char* takeSound = "tap.mp3";
        eng::Vec2 hintToBin{0, 60};
    };

    /// The countdown both rooms use: the pieces' and the bin's 50 x 50 squares (the bin's 25 below
    /// its top), idle pieces only, marked 254 when binned, 0.2 s home, 0.5 s slides; the bin stands
    /// at `in` and leaves to `waitingAt` shifted by `away`.
    static constexpr BinCountdown::Numbers rimSquares(eng::Vec2 in, eng::Vec2 waitingAt, float away) {
        return {.carryScaled = false,
                .homeTime = 0.2f,
                .binnedOpacity = 254,
                .binIn = in,
                .binOut = {waitingAt.x + away, waitingAt.y},
                .slideInTime = 0.5f,
                .slideOutTime = 0.5f,
                .idleOnly = true,
                .hitSquare = 50,
                .squareDrop = 25};
    }
    /// Their landing: from `start`, a 1 s jump 80 high to `end`, shrinking in 1.5 s, four 0.2 s turns.
    static constexpr BinCountdown::JumpLanding overTheRim(eng::Vec2 start, eng::Vec2 end) {
        return {.start = start,
                .end = end,
                .time = 1,
                .height = 80,
                .turn = 360,
                .turnTime = 0.2f,
                .shrinkTime = 1.5f,
                .turnRepeats = 4};
    }

    SlidingBin() = default;
    // Its callbacks point back at it, so it stays where the scene made it.
    SlidingBin(const SlidingBin&) = delete;
    SlidingBin& operator=(const SlidingBin&) = delete;

    /// Once, first; `allIn` runs once the bin has left after the last piece.
    void setUp(SceneLayer* owner, setting_panel* panel, Hand_Indication* hints, const Numbers& numbers,
               std::function<void()> allIn);
    /// The next piece, home where it stands now.
    void addPiece(eng::Node* piece);
    /// The bin, its front and its label showing how many pieces go in, made in the owner, waiting.
    void buildBin(int pieces);
    /// The bin slides in, then the hand shows the way.
    void comeIn();
    /// A piece under p is taken, drawn at local z `z`; true when one was.
    bool take(eng::Vec2 p, int z);
    /// The piece in hand follows the finger and counts as soon as it is over the bin.
    void move(eng::Vec2 p);
    /// The touch-end step: a piece still in hand goes home.
    void release();
    /// The hand from the first piece left, from its home, to the bin (Trash_Hint_Function).
    void hint();

    [[nodiscard]] int left() const { return m_countdown.left(); }
    [[nodiscard]] eng::Sprite* body() const { return m_bin; }

private:
    void binCarried();
    void counted();

    SceneLayer* m_owner = nullptr;
    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    Numbers m_numbers;
    std::function<void()> m_allIn;
    BinCountdown m_countdown;
    eng::Sprite* m_bin = nullptr;
    eng::Label* m_label = nullptr;
};
