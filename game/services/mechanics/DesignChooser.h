#pragma once
// The design chooser: a decoration screen whose parts each take one of a few designs. A part
// picked on the part panel brings in the design panel with that part's list (the two panels swap);
// a design tapped there redraws the part and pays a burst only when it changes the part's chosen
// design (a part starts with none, so its first tap always pays, even for the design it shows).
// Each tapped part counts as designed; once every part is (or the first few, where the numbers
// say so), Done is due, once. Praise plays at most once per cool-down, timed by a delay on a holder
// node of the scene, unless the scene praises in its own way. Taps while a panel moves, or while
// the chosen part's own node runs an action (its squash), do nothing. A part may also be chosen
// without the swap, when the scene brings its list in by moves of its own.
//
// The scene builds the panels, the buttons and the parts and hands them over with their tags: part
// button k (from 1) has the tag partTagBase + k, design d (from 1) of the chosen part the tag
// 10 k + d + designTagOffset. What a design redraws, where it pays and what Done shows are the
// scene's handlers. Engine thread only.
#include <functional>
#include <vector>

#include "services/mechanics/PanelSwap.h"

namespace eng {
class Node;
}

class DesignChooser {
public:
    struct Numbers {
        int parts = 8;
        int partTagBase = 100;    ///< part button k: partTagBase + k; a tag above the base is a part's
        int designTagOffset = 0;  ///< design d of part k: 10 k + d + designTagOffset
        float praiseCooldown = 2;
        float designsAfter = 0.2f;  ///< a part picked: the design panel comes after this
        float partsAfter = 0.7f;    ///< closed: the part panel comes back after this
        const char* tapSound = "tap.mp3";
        int partsForDone = 0;  ///< Done is due once parts 1 to this are designed; 0: every part
    };
    struct Handlers {
        std::function<void(int part)> picked{};              ///< shows the part's list (its lists hidden)
        std::function<void(int part, int design)> redraw{};  ///< the part takes the design
        std::function<void(int part)> paid{};                ///< the part's design changed: its burst
        std::function<void()> allDesigned{};                 ///< every part designed, the first time
        std::function<void()> designsArrived{};              ///< the design panel is in (its list scrolls)
        std::function<void()> partsArrived{};                ///< the part panel is back in
        std::function<void()> praise{};  ///< the scene's own praise, at every design; unset: the cool-down's
    };

    DesignChooser() = default;
    /// The part panel is the swap's first panel, the design panel its second; praise times its
    /// cool-down on `praiseHolder` (none is needed with the handlers' own praise).
    DesignChooser(const Numbers& numbers, const PanelSwap& swap, eng::Node* praiseHolder, Handlers handlers);

    /// Part k's own node: while it runs an action, a tap of its designs does nothing.
    void setPartNode(int part, eng::Node* node);

    /// Whether a tap now would be ignored: a panel moves, or the chosen part's node runs an action
    /// (with no part chosen yet, only the panels count).
    [[nodiscard]] bool isBusy() const;
    /// A lifted tap on the button with this tag; whether it counted.
    bool tapped(int tag);
    /// Part k picked: its list, then the design panel in.
    bool pickPart(int part);
    /// Part k picked as pickPart does, but no panel moves: the scene brings its list in itself.
    bool selectPart(int part);
    /// Design d for the chosen part.
    bool chooseDesign(int design);
    /// The part panel back after the numbers' wait (the close button).
    void close();
    /// The part panel in after `delay` (the opening).
    void showParts(float delay);
    /// The design panel in after `delay`.
    void showDesigns(float delay);

    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] int chosen(int part) const;
    [[nodiscard]] bool isDesigned(int part) const;
    [[nodiscard]] bool allDesigned() const;
    [[nodiscard]] const PanelSwap& swap() const { return m_swap; }

private:
    void praise();

    Numbers m_numbers;
    PanelSwap m_swap;
    eng::Node* m_praiseHolder = nullptr;
    Handlers m_handlers;
    std::vector<eng::Node*> m_partNodes;
    std::vector<int> m_chosen;
    std::vector<bool> m_designed;
    int m_selected = 0;
    bool m_doneShown = false;
};
