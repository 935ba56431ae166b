#pragma once
// The bin countdown: rubbish the child drags into a bin whose label counts down what is left.
// The lowest-numbered object under the finger that has not been counted is picked; it follows the
// finger at an offset; it counts when its box meets its bin's target (the bin's own box, or a
// fixed drop area); a counted object is marked, lands in the bin, and is never picked or counted
// again, even while it is still falling; an object that misses goes home.
//
// The scene builds the objects, the bin and its label (pictures, sizes, places), hands them over,
// and calls pick / carry / isOverBin / bin / sendHome from its touch handlers, then one of the
// landings; what a counted object is worth (praise, coins, hints) and what the last one starts
// are its own. Several bins can share one countdown, each object going into its own bin (a drop
// on another bin misses). Positions given as design units are scaled by the window's factors;
// positions inside a bin are its own raw units. Engine thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

class BinCountdown {
public:
    /// Where a picked object goes at the pick itself.
    enum class OnPick { Stays, ToFinger, ToCarryPoint };
    struct Numbers {
        eng::Vec2 carryOffset{};  ///< finger to a carried object
        bool carryScaled = true;  ///< carryOffset in design units (window-scaled), else raw units
        OnPick onPick = OnPick::Stays;
        int carriedZ = 10;                       ///< local z while carried
        int homeZ = 1;                           ///< local z once sent home
        float homeTime = 0.2f;                   ///< the move home, no easing; 0 puts it back at once
        std::optional<uint8_t> binnedOpacity{};  ///< the opacity a counted object takes
        std::optional<int> binnedTag{};          ///< the tag a counted object takes
        float pulseScale = 1.2f;                 ///< the label's pulse, times the design scale
        float pulseUp = 0.5f, pulseDown = 0.1f;  ///< its two halves
        eng::Vec2 binIn{946, 94};                ///< design units: where the bin slides in to
        eng::Vec2 binOut{1500, 94};              ///< and out to
        float slideInTime = 0.2f;                ///< ease-back-out
        float slideOutTime = 0.2f;
        bool slideOutEasesIn = false;  ///< the slide out eases back-in rather than back-out
        bool slideInPlain = false;     ///< the slide in is a plain move (no easing)
        /// When set, the slide out is a plain move (no easing) by this much (raw units) rather
        /// than to a place.
        std::optional<eng::Vec2> slideOutBy{};
        /// Only an object that runs no action (no squash, not on its way home) can be picked.
        bool idleOnly = false;
        /// When set, the carried object and its bin meet as two squares of this side (raw units):
        /// the object's at its box's lower-left corner, the bin's at its box's upper-left corner
        /// lowered by squareDrop, rather than as their boxes (a fixed drop area counts as the box).
        std::optional<float> hitSquare{};
        float squareDrop = 0;
        float squareRight = 0;  ///< the bin's square that far right of the bin's left edge (raw)
        /// The carried object keeps its offset from the finger at the pick (it moves by the touch's
        /// delta) rather than standing at carryOffset from it.
        bool keepsGrabOffset = false;
        /// The tool-carried form: the tip grips a shown object wherever it meets the object's own
        /// box, rather than the small square at its centre.
        bool gripsWholeBox = false;
    };
    struct Bin {
        eng::Node* body = nullptr;            ///< the bin; its box is the target unless dropArea is set
        eng::Label* label = nullptr;          ///< shows what is left ("%d"); may be null
        int count = 0;                        ///< objects to go in
        std::optional<eng::Rect> dropArea{};  ///< a fixed target in the layer's space instead
        std::vector<eng::Node*> parts{};      ///< more nodes that slide with the body
    };

    /// The kitchen's landing: the object becomes the bin's child, drops over the rim and comes to
    /// rest at a random point, turning and shrinking. Places are the bin's own raw units.
    struct InsideLanding {
        eng::Vec2 entry{73, 185};  ///< where it enters the bin
        eng::Vec2 rim{73, 254};    ///< first move, over the rim
        int entryZ = 3, restZ = 1;
        eng::Vec2 restMin{45, 68};           ///< resting point: min + (r mod span), per axis
        int restSpanX = 71, restSpanY = 73;  ///< r from the platform's arc4random
        float moveTime = 0.2f;  ///< each of the two moves (the turn and shrink go with the second)
        float turn = 720;
        float restScale = 0.5f;
        /// The jumping form: the object is placed at its random resting point at once and jumps by
        /// `jumpBy` (height `jumpHeight`, one jump) in moveTime, turning by `turn` and scaling to
        /// restScale meanwhile; entry, rim and the z steps are not used.
        bool jumps = false;
        eng::Vec2 jumpBy{};
        float jumpHeight = 0;
        /// The resting point drawn from the shared random engine (min to min + span - 1, uniformly)
        /// rather than from arc4random.
        bool drawsFromSharedEngine = false;
    };
    /// Placed at start (or left where it was dropped), jumps to end while shrinking to nothing and
    /// turning. Design units.
    struct JumpLanding {
        eng::Vec2 start{}, end{};
        float time = 0.8f, height = 100;
        int jumps = 1;
        float turn = 720, turnTime = 0.7f;
        float shrinkTime = 0;  ///< 0: it shrinks over the jump's time
        /// 0: one turn to `turn` degrees over turnTime; n: n turns by `turn` degrees, turnTime each.
        int turnRepeats = 0;
        bool fromWhereItIs = false;  ///< it jumps from where it was dropped; start is not used
        bool keepsSize = false;      ///< it keeps its size: no shrink (a toy that rests in a box)
    };
    /// Thrown to end with a back-in ease while turning, then shrunk to nothing at once. Design units.
    struct ThrowLanding {
        eng::Vec2 end{};
        float time = 0.4f, turn = 720;
        int z = 20;
    };

    BinCountdown() = default;
    explicit BinCountdown(const Numbers& numbers) : m_numbers(numbers) {}

    /// The standard bin's two pictures: its body and the front drawn over what falls in.
    struct BinPictures {
        const char* body = "KC_bin.png";
        const char* front = "KC_binFront.png";
    };
    /// The bin most rooms use, made in parent: its body ("KC_bin.png" unless told) at the design
    /// place, scale times the design scale, z 2 (or z); inside it its front ("KC_binFront.png") at
    /// its centre (z frontZ), its shadow "KC_Sedow.png" at (82, 17) (z -2, or -z) and its label (z 30;
    /// "CarterOne.ttf" 40, black) half its width across and 20 below half its height, showing count.
    static Bin buildStandardBin(eng::Node* parent, eng::Vec2 place, float scale, int frontZ, int count);
    static Bin buildStandardBin(eng::Node* parent, eng::Vec2 place, float scale, int frontZ, int count,
                                const BinPictures& pictures, int z = 2);

    /// Adds a bin (index = how many were added before it); its label shows the count.
    int addBin(const Bin& bin);
    /// Adds the next object (index = how many were added before it) where it stands now, which is
    /// its home, going into the given bin (which may be added later). Objects come in rounds: one of
    /// a later round cannot be picked or gripped until every object of the rounds before it is
    /// counted (the toys that follow the rubbish into the same bin).
    int addObject(eng::Node* object, int bin = 0, int round = 0);

    /// Picks the lowest-numbered object not counted yet whose box holds p; its index, or -1 when
    /// there is none (or one is carried already).
    int pick(eng::Vec2 p);
    /// The carried object follows the finger.
    void carry(eng::Vec2 p);
    /// Whether the carried object's box meets its own bin's target.
    [[nodiscard]] bool isOverBin() const;
    /// Whether the carried object's box meets the target of a bin not its own (the wrong
    /// container, where the scene may play an error clip).
    [[nodiscard]] bool isOverOtherBin() const;
    /// Counts the carried object in its bin: marked, never picked again, the label down by one
    /// with a pulse. Returns its index (-1 when nothing is carried).
    int bin();
    /// The carried object goes home (it stays pickable); `arrived` runs once it is there.
    void sendHome(std::function<void()> arrived = {});
    /// The carried object is let go where it stands, raised as it is; it stays pickable (a room
    /// whose one touch took something else over it).
    void letGo();

    // --- the tool-carried form ---------------------------------------------------------------
    // A picker tool in hand carries the objects: its tip grips one where it meets a small square at
    // the object's box centre (the object stays where it lies, for the scene to hide and show in the
    // tool), and drops it where the tip meets an area of the bin's box. A counted object is never
    // gripped again, wherever it has landed.
    /// The drop area: `size` (raw units) from the point `from` away from the bin box's centre, or
    /// from the centre of its top edge when `fromTop` is set.
    struct ToolDrop {
        eng::Vec2 from{};
        eng::Size size{25, 50};
        bool fromTop = false;
    };
    /// Grips the lowest-numbered object not counted yet whose square of `square` (raw units, from
    /// its box's centre) the tip's box meets (or, by the numbers, whose own box it meets while the
    /// object shows); its index, or -1 when none (or one is carried already).
    int grip(const eng::Rect& tip, eng::Size square = {10, 10});
    /// Whether the tip's box meets the carried object's bin's drop area (the bin's fixed drop area
    /// when it has one, whatever `drop` says).
    [[nodiscard]] bool isTipOverBin(const eng::Rect& tip, const ToolDrop& drop) const;
    /// The drop area of the bin, in its body's parent's space.
    [[nodiscard]] eng::Rect dropAreaOf(const ToolDrop& drop, int bin = 0) const;

    // Landings of a counted object.
    void landInside(int object, const InsideLanding& landing);
    /// `turned` runs once the object's turning has ended.
    void jumpIn(int object, const JumpLanding& landing, std::function<void()> turned = {});
    void throwIn(int object, const ThrowLanding& landing);

    /// The bin's body and parts wait `delay`, then slide in (or out) to the numbers' places (out:
    /// or by the numbers' distance); a bin that leaves elsewhere (a second bin on the other side)
    /// is given its own place `to`.
    /// `arrived` runs when the body's slide has ended.
    void slideIn(float delay, int bin = 0, std::function<void()> arrived = {});
    void slideOut(float delay, int bin = 0, std::optional<eng::Vec2> to = {},
                  std::function<void()> arrived = {});

    /// The bin's body and parts wait `delay`, squash to `scale` in `time` and spring back in `time`.
    void squash(float delay, eng::Vec2 scale, float time, int bin = 0);

    [[nodiscard]] int carried() const { return m_carried; }
    [[nodiscard]] int objectCount() const { return static_cast<int>(m_objects.size()); }
    [[nodiscard]] eng::Node* object(int i) const;
    [[nodiscard]] eng::Vec2 home(int i) const;
    [[nodiscard]] bool isCounted(int i) const;
    /// The first object not counted yet, or -1: where a hint points next.
    [[nodiscard]] int firstLeft() const;
    /// Objects counted so far, in every bin.
    [[nodiscard]] int counted() const { return m_counted; }
    /// What the bin's label shows.
    [[nodiscard]] int left(int bin = 0) const;
    [[nodiscard]] eng::Node* binBody(int bin = 0) const;

private:
    struct Object {
        eng::Node* node;
        eng::Vec2 home;
        int bin;
        bool counted;
        int round;
    };
    /// Whether the object's round has come: every object of an earlier round is counted.
    [[nodiscard]] bool inPlay(const Object& o) const;
    [[nodiscard]] eng::Rect targetOf(int bin) const;
    void showLeft(int bin, bool pulse);
    void slide(int bin, float delay, eng::Vec2 to, float time, bool easeIn, std::function<void()> arrived);
    void slideBy(int bin, float delay, eng::Vec2 by, float time, std::function<void()> arrived);

    Numbers m_numbers;
    std::vector<Bin> m_bins;
    std::vector<int> m_left;
    std::vector<Object> m_objects;
    int m_carried = -1;
    int m_counted = 0;
    eng::Vec2 m_grabOffset{};
};
