#pragma once
// The rub-out: a family of dirt sprites that a tool in hand wipes away. Every rubbing move whose
// tip box meets a dirt still showing lowers that dirt's opacity by the step; at or below the snap
// threshold the dirt vanishes (opacity 0) once, and when the family's last dirt has vanished the
// family is finished once. A vanished dirt is never rubbed or counted again.
//
// The scene owns one per family, adds the dirt sprites (which it has built and placed) in their
// order, and calls rub() with the tip's box on every move of the tool; what a rub, a vanish and
// the end of the family are worth (hints, praise, coins) it says in the three handlers, which run
// in that order for each dirt, dirt by dirt, in the order the dirts were added. A handler may
// end the tool's drag; the pass still finishes. A dirt drawn inside another node (the grime on a
// plate) may be rubbed wherever the tip meets that node: the dirt is added with it as its area.
// A scene whose tool sounds on any dirt its tip touches, cleared or not, says so in `met`, which
// runs first for every dirt the tip meets.
// Engine thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
}

class RubOut {
public:
    struct Numbers {
        int step = 5;            ///< opacity one move takes off
        int threshold = 10;      ///< at or below it the dirt vanishes
        bool firstOnly = false;  ///< a move rubs only the first dirt it meets (in adding order)
        /// When not empty, the tip has to meet a rectangle of this size (raw units) whose lower-left
        /// corner is the centre of the dirt's box (its area's, where it has one), rather than the box.
        eng::Size hitFromCentre{};
        /// That rectangle hangs from the box's lower-left corner instead of its centre.
        bool hitAtLowerLeft = false;
        /// And is moved by this much (raw units) from there.
        eng::Vec2 hitOffset{};
        /// A dirt that reaches the threshold counts there and keeps that opacity (a faint trace
        /// stays), rather than vanishing; it is never rubbed or counted again.
        bool keepsAtThreshold = false;
        /// The rising form: each move adds the step (up to 255) to a sprite that comes up over the
        /// place (a filler, an overlay), and at or above the threshold it counts once, keeping the
        /// opacity it has reached; one at 0 can be rubbed. Counted, it is never rubbed again.
        bool rises = false;
        /// The rising form: the opacity a counted sprite takes (unset: it keeps what it reached).
        std::optional<uint8_t> risenOpacity{};
        /// Only the first dirt not counted yet, in adding order, can be rubbed; the others wait
        /// their turn even where the tip meets them.
        bool inTurn = false;
    };
    struct Handlers {
        std::function<void(int dirt)> met{};       ///< the tip meets the dirt, vanished or not
        std::function<void(int dirt)> rubbed{};    ///< a move lowered the dirt (before the vanish test)
        std::function<void(int dirt)> vanished{};  ///< the dirt reached the threshold; it is at 0 now
                                                   ///< (or kept at the threshold, by the numbers)
        std::function<void()> finished{};          ///< the last dirt of the family vanished
    };

    RubOut() = default;
    explicit RubOut(const Numbers& numbers) : m_numbers(numbers) {}
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    /// Adds the next dirt (index = how many were added before it). A move rubs it where the tip
    /// meets the area's box, or the dirt's own box when there is no area.
    void add(eng::Node* dirt, eng::Node* area = nullptr);
    /// One rubbing move of a tip with this box (in the space of the dirts' parents, or of the
    /// areas' parents for dirts added with an area); returns how many dirts it rubbed.
    int rub(const eng::Rect& tip);

    [[nodiscard]] int size() const { return static_cast<int>(m_dirts.size()); }
    [[nodiscard]] eng::Node* dirt(int i) const;
    /// Dirts that have vanished so far.
    [[nodiscard]] int vanishedCount() const { return m_vanished; }
    [[nodiscard]] bool isFinished() const { return !m_dirts.empty() && m_vanished == size(); }
    /// Whether the dirt still shows (opacity above 0, and not counted yet); in the rising form,
    /// whether it has still to come up (not counted yet).
    [[nodiscard]] bool isShowing(int i) const;
    /// The first dirt still showing, or -1: where a hint points next.
    [[nodiscard]] int firstShowing() const;
    /// Where a tip has to be to rub the dirt, by the numbers.
    [[nodiscard]] eng::Rect hitArea(int i) const;

private:
    struct Dirt {
        eng::Node* node;
        eng::Node* area;  ///< whose box the tip must meet
        bool counted = false;
    };

    Numbers m_numbers;
    Handlers m_handlers;
    std::vector<Dirt> m_dirts;
    int m_vanished = 0;
};
