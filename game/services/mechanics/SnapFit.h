#pragma once
// The snap fit: pieces (toys, parts) that the child carries to their own outlines. The
// lowest-numbered piece under the finger that is not placed yet is picked; it follows the finger at
// an offset; let go, it fits when it meets its own outline (another piece's outline does not
// count) and is marked placed for good; a piece that does not fit goes home.
//
// The scene builds the pieces and their outlines (pictures, places, sizes), hands them over in
// pairs, and calls pick / carry / fits / place / sendHome from its touch handlers (a scene that
// puts a piece away the moment it meets its outline asks fits() on every move). Where a placed
// piece goes (onto its outline, or away with the outline standing in for it) the numbers say; what
// it is worth (a sound, coins, the next hint) is the scene's. Positions given as design units are
// scaled by the window's factors. Engine thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
}

class SnapFit {
public:
    /// What has to meet for a piece to fit.
    enum class Fit {
        BoxMeetsSquare,   ///< the piece's box meets a square whose lower-left corner is the outline's
                          ///< position (the outline may be a bare marker there)
        BoxMeetsOutline,  ///< the piece's box meets the outline's box
        CentreSquare,     ///< a square at the piece box's centre (its lower-left corner there) meets the
                          ///< outline's box
        BoxHoldsOutline,  ///< the piece's box holds the outline's position
        CentreSquares,    ///< a square at the piece box's centre meets one at the outline box's
                          ///< centre (each with its lower-left corner there)
        DropBox,          ///< a box of the numbers' size near the piece's lower left meets the outline's
                          ///< box: from the piece box's centre taken into the outline's parent, half the
                          ///< picture's unscaled size back and the numbers' lift up (pieces and
                          ///< outlines may stand in different layers)
        TopRightBox,      ///< a box of the piece's unscaled size whose upper-right corner is the
                          ///< piece's position taken into the outline's parent meets the outline's
                          ///< box (pieces and outlines may stand in different layers)
    };
    /// What a placed piece does.
    enum class Placed {
        Stays,            ///< where the finger left it
        OnOutline,        ///< moves onto the outline's position
        OutlineStandsIn,  ///< hides and is parked; its outline shows in its stead, fully opaque
    };
    struct Numbers {
        eng::Vec2 carryOffset{};  ///< finger to a carried piece
        bool carryScaled = true;  ///< carryOffset in design units (window-scaled), else raw units
        Fit fit = Fit::CentreSquare;
        bool putAtFinger = false;       ///< a picked piece jumps to the finger (no offset) at once
        Placed placed = Placed::Stays;  ///< where a placed piece goes
        std::optional<int> placedZ{};   ///< local z of a placed piece; unset leaves it
        std::optional<int> doneTag{};   ///< tag of what shows once placed (the piece, or its
                                        ///< outline standing in); unset leaves it
        float square = 5;               ///< CentreSquare(s), BoxMeetsSquare: the (piece's) square's side
        bool idleOnly = false;          ///< only a piece that runs no action can be picked
        bool shownOnly = false;         ///< only a visible piece at full opacity can be picked
        /// One place every piece is carried to (raw units of the pieces' parent), tested instead of
        /// each piece's own outline; the pieces may then come without outlines.
        std::optional<eng::Rect> target{};
        std::optional<int> carriedZ{};  ///< local z while carried; unset leaves it
        std::optional<int> homeZ{};     ///< local z once home; unset leaves it
        float homeTime = 0.2f;          ///< the move home; 0 puts it back at once
        bool homeEases = false;         ///< that move home eases back-out
        /// When set, the hidden outlines (opacity 0) show faintly at this opacity while a piece is
        /// carried, as guides; they hide again when it goes home, or is placed (but for its own).
        std::optional<uint8_t> guide{};
        float outlineSquare = 5;     ///< CentreSquares: the outline's square, its side
        bool squaresScaled = false;  ///< CentreSquares: sides in design units (scaled per axis), else raw
        /// With a stand-in (setStandIn): the picked piece hides while the stand-in is carried, and
        /// shows again once it is placed or the stand-in is let go.
        bool pieceHidesWhileCarried = false;
        /// Pieces may come without an outline (spare parts nobody asked for): carried about, they
        /// never fit.
        bool openPieces = false;
        eng::Size dropBox{45, 30};  ///< DropBox: the box's size (raw)
        float dropLift = 60;        ///< DropBox: how far above the picture's lower edge the box starts
    };

    SnapFit() = default;
    explicit SnapFit(const Numbers& numbers) : m_numbers(numbers) {}

    /// Adds the next piece (index = how many were added before it) with its outline (none when
    /// the numbers give one target for all); its home is where it stands now.
    int add(eng::Node* piece, eng::Node* outline);
    /// Piece i may go into a further outline as well (a bail for either of two places): it fits any
    /// of its outlines still open, the first in adding order where it meets several, and placed
    /// into one it goes home and can be picked again for the next, until all are filled; only then
    /// does it count as placed.
    void addOutline(int i, eng::Node* outline);

    /// One sprite that the finger carries in the picked piece's place and that is what must fit;
    /// the piece itself does not move. It shows at the pick (at the finger, or at the carry offset
    /// from it) and is parked, hidden, once the piece is placed or goes home.
    void setStandIn(eng::Node* standIn) { m_standIn = standIn; }
    [[nodiscard]] eng::Node* standIn() const { return m_standIn; }

    /// Picks the lowest-numbered piece not placed whose box holds p; its index, or -1 (also while
    /// one is carried already). The piece jumps to p where the numbers say so.
    int pick(eng::Vec2 p);
    /// The carried piece follows the finger.
    void carry(eng::Vec2 p);
    /// Whether the carried piece, let go now, fits its own outline (or the shared target).
    [[nodiscard]] bool fits() const;
    /// The outlines of the pieces not placed yet show (while a piece is carried, say) or hide.
    void showOpenOutlines(bool shown) const;
    /// The carried piece is placed for good; its index (-1 when nothing is carried).
    int place();
    /// The carried piece goes home (it stays pickable); `arrived` runs once it is there.
    void sendHome(std::function<void()> arrived = {});
    /// The carried piece is let go where it stands, raised as it is, its guides still showing; it
    /// stays pickable (a room whose one touch took something else over it).
    void letGo();
    /// Every guide back to hidden, but for the outline of piece `except`.
    void hideGuides(int except = -1);
    /// The first outline, in adding order, that the carried piece, let go now, meets; its index
    /// (the carried piece's own when it fits there first), or -1 (also when nothing is carried).
    [[nodiscard]] int firstMet() const;
    /// Piece i's home is p from now on (a tray that closes up, a thumb that moved on).
    void setHome(int i, eng::Vec2 p);

    /// The tray form: the first pieces stand in the tray's slots and those from `firstWaiting` on
    /// wait shrunk to nothing. A placed piece frees its slot (its home); refillTray() then grows
    /// the next waiting piece, in adding order, into the slot freed last, so the tray shows up to
    /// as many pieces as it has slots until none is left waiting.
    void setWaiting(int firstWaiting);
    /// The next waiting piece (not placed, still shrunk) moves to the slot freed last, which is
    /// its home from now on, and grows to the design scale in `growTime`; its index, or -1
    /// (also before any piece was placed). Two placements close together send two pieces into the
    /// slot freed last, as the ball games' trays always did.
    int refillTray(float growTime);
    /// The home of the piece placed last.
    [[nodiscard]] eng::Vec2 freedSlot() const { return m_freedSlot; }

    [[nodiscard]] int carried() const { return m_carried; }
    /// What follows the finger: the stand-in where there is one, else the carried piece (null when
    /// nothing is carried).
    [[nodiscard]] eng::Node* carriedNode() const;
    [[nodiscard]] int size() const { return static_cast<int>(m_pieces.size()); }
    [[nodiscard]] eng::Node* piece(int i) const;
    [[nodiscard]] eng::Node* outline(int i) const;
    [[nodiscard]] eng::Vec2 home(int i) const;
    [[nodiscard]] bool isPlaced(int i) const;
    [[nodiscard]] int placedCount() const { return m_placed; }
    [[nodiscard]] bool allPlaced() const { return !m_pieces.empty() && m_placed == size(); }
    /// The first piece not placed yet, or -1: where a hint points next.
    [[nodiscard]] int firstOpen() const;
    /// The outline the last place() filled (the piece's own, or a further one), or null.
    [[nodiscard]] eng::Node* lastFilled() const { return m_lastFilled; }
    /// Whether that outline of piece i has its piece in.
    [[nodiscard]] bool isFilled(int i, const eng::Node* outline) const;

private:
    [[nodiscard]] bool meets(const eng::Node* piece, const eng::Node* outline) const;

    struct Piece {
        eng::Node* node;
        eng::Node* outline;
        eng::Vec2 home;
        bool placed;
        std::vector<eng::Node*> further{};  ///< outlines beyond the first
        std::vector<bool> filled{};         ///< the first and the further ones, in order
    };
    /// The first open outline of the piece that the node meets, or null.
    [[nodiscard]] eng::Node* openOutlineMet(const Piece& piece, const eng::Node* node) const;
    /// place() for a piece of several outlines: this one filled (the first open one when null).
    int placeInto(int i, eng::Node* outline);

    void parkStandIn(const Piece& piece);

    Numbers m_numbers;
    eng::Node* m_standIn = nullptr;
    std::vector<Piece> m_pieces;
    int m_carried = -1;
    int m_placed = 0;
    int m_firstWaiting = -1;
    eng::Vec2 m_freedSlot{};
    bool m_slotFreed = false;
    eng::Node* m_lastFilled = nullptr;
};
