#pragma once
// The tool column: a column of buttons on the right, each holding a tool's icon. The buttons wait
// off screen until the column first comes in; taking a tool slides every button out, puts the
// tool's sprite in the finger and carries an invisible probe at the tool's offset from the
// finger, whose box is the tool's tip (a tool may rub with its sprite's own box instead). Putting
// the tool down or finishing it gives the sprite back and brings the column home; a finished
// tool's button and icon stay dimmed and can no longer be taken.
//
// Two ways of giving a tool back, as the scenes show them:
//  - FlyBack: the icon leaves the button while the tool is in hand; the sprite flies to its
//    button and fades, the icon comes back (dimmed when finished) and then the column comes home.
//  - Vanish: the sprite simply hides; put down, the column comes home at once; finished, the
//    button and icon dim at once and the scene decides whether the column comes back.
// A particle system of the tool restarts when it is taken and stops when it is given back; one
// that is not inside the sprite follows the finger at the probe's offset.
//
// The panel form: the buttons stand still on a panel (a layer of the scene, setPanel) that slides
// as one, out by a window width when a tool is taken and home again when it is given back, until
// every tool is finished; it always uses the vanishing way. The held tool's button hides; a
// finished one shows again, dimmed and tagged done, and cannot be taken again. A button the scene
// hides or shrinks to 0 (a pair of tools that comes later) cannot be taken either.
//
// The scene builds and places the buttons, icons, sprites and particles (their pictures, sizes
// and z-orders are its own), hands them over with add(), and calls take / follow / putDown /
// finish from its touch handlers. Engine thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

class ToolColumn {
public:
    enum class PutBack { FlyBack, Vanish };
    struct Numbers {
        float waitingX = 1200;   ///< design x where the buttons wait before the column first comes
        float outX = 1500;       ///< raw x the buttons slide out to while a tool is in hand
        float slideTime = 0.2f;  ///< the ease-back-out slides out and home
        uint8_t dimmed = 180;    ///< opacity of a finished tool's button and icon
        PutBack putBack = PutBack::FlyBack;
        bool offsetsScaled = true;  ///< grip offsets in design units (window-scaled), else raw units
        float flyTime = 0.2f;       ///< FlyBack: the sprite's flight to its button
        float fadeTime = 0.1f;      ///< FlyBack: the sprite's fade, and the icon's and button's
        bool panel = false;         ///< the panel form (setPanel); putBack and the x's are not used
        float panelTime = 1;        ///< the panel's slides out and home, no easing
        int panelOutSide = 1;       ///< the panel slides out to the right (1) or to the left (-1)
        int doneTag = 10;           ///< panel form: the tag of a finished tool's button
    };
    /// Where a tool in hand sits relative to the finger while it moves.
    struct Grip {
        eng::Vec2 spriteOffset{};     ///< finger to the sprite
        eng::Vec2 probeOffset{};      ///< finger to the probe
        bool rubsWithSprite = false;  ///< the sprite's own box is the tip; the probe stays parked
    };
    struct Tool {
        eng::Node* button = nullptr;
        eng::Node* icon = nullptr;  ///< may be null
        eng::Vec2 home{};           ///< the button's home, design units
        eng::Node* sprite = nullptr;
        Grip grip{};
        eng::ParticleSystem* particle = nullptr;  ///< may be null
    };

    ToolColumn() = default;
    explicit ToolColumn(const Numbers& numbers) : m_numbers(numbers) {}

    /// The invisible probe ("CloseNormal.png"), made in parent at z with scale (sx, sy), parked.
    void makeProbe(eng::Node* parent, float sx, float sy, int z);
    /// The panel form's panel, holding the buttons; where it stands now is its home.
    void setPanel(eng::Node* panel);
    /// Adds the next tool (index = how many were added before it); its button goes to the waiting x
    /// (in the panel form it stays where the scene put it on the panel).
    int add(const Tool& tool);

    /// The first tool, in adding order, whose button's box holds p (the buttons' parent's space;
    /// in the panel form the panel's parent's space) and whose button is at full opacity (neither
    /// finished nor fading), or -1. In the panel form: shown, not tagged done, not at scale 0.
    [[nodiscard]] int toolAt(eng::Vec2 p) const;
    /// Tool i into the finger at p: the column slides out, the sprite shows at p.
    void take(int i, eng::Vec2 p);
    /// The tool in hand follows the finger (sprite, probe, a free particle system).
    void follow(eng::Vec2 p);
    /// The box that rubs: the probe's, or the sprite's own.
    [[nodiscard]] eng::Rect tip() const;
    /// The tool in hand given back unfinished; it can be taken again.
    void putDown();
    /// The tool in hand given back finished: dimmed for good.
    void finish();

    /// Every button stops what it does and slides out to the raw x, keeping its y (Tool_Out). The
    /// panel form: the panel stops and slides out by a window width.
    void out();
    /// Every button stops what it does and slides home (Tool_Come). The panel form: the panel
    /// stops and slides home, unless every tool is finished (then it stays where it is).
    void comeHome();
    /// The column's first entry: button i sets off after delay + i * gap and slides home, and
    /// onEach (an entry sound) runs as each sets off.
    void enter(float delay, float gap, const std::function<void()>& onEach);

    /// The tool in hand, or -1.
    [[nodiscard]] int inHand() const { return m_inHand; }
    [[nodiscard]] int size() const { return static_cast<int>(m_tools.size()); }
    [[nodiscard]] const Tool& tool(int i) const { return m_tools[static_cast<size_t>(i)]; }
    [[nodiscard]] bool isFinished(int i) const { return m_finished[static_cast<size_t>(i)]; }
    [[nodiscard]] eng::Sprite* probe() const { return m_probe; }
    [[nodiscard]] eng::Node* panel() const { return m_panel; }
    [[nodiscard]] bool allFinished() const;

private:
    [[nodiscard]] eng::Vec2 offset(eng::Vec2 v) const;
    [[nodiscard]] eng::Vec2 homeOf(int i) const;
    void giveBack(bool finished);
    void flyBack(const Tool& tool, bool finished);
    void giveBackToPanel(const Tool& tool, bool finished);
    void parkProbe();

    Numbers m_numbers;
    std::vector<Tool> m_tools;
    std::vector<bool> m_finished;
    eng::Sprite* m_probe = nullptr;
    eng::Node* m_panel = nullptr;
    eng::Vec2 m_panelHome{};
    int m_inHand = -1;
};
