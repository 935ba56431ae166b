#pragma once
// The sliding side tool panel of the girl's room, the room cleaning and the toilet level: a layer
// of tool buttons on its own panel picture that slides a window's width out to its side while a
// tool is in hand and back in a second after it is put down or finished, and stays out once every
// tool is finished. A button is taken when its box holds the finger and it is shown, not done (tag
// 10, dimmed) and not shrunk to nothing. The tools after the first ones (two unless the numbers say
// otherwise) wait, shrunk to nothing or hidden, until those are done and showLaterTools() lets them
// take their places. The held tool's sprite follows the finger at its offset, with the invisible
// probe at its own, and the probe's box rubs the tool's family of dirt: every move takes the rub
// step off each dirt it meets, and at the snap threshold or less the dirt vanishes. The tool's clip
// starts on any dirt the probe meets, cleared or not, at most once a window; the lift stops it. A
// wiggling tool rocks in the finger; a tool with the fountain restarts it when taken and stops it
// when given back. A tool may reach a dirt only at a small rectangle from its centre, and the panel
// may wait at a place of its own (far off screen) until the scene first calls it in. A tool may
// instead sound only over dirt still showing (a web duster is silent over a clean web), and its
// lift may keep the clip's window open so that taking it again at once does not start the clip
// again.
//
// The scene builds its dirt and says in the handlers what a vanished dirt, a finished tool and a
// tool put down are worth (hints, coins, what comes next). Its touch handlers call take(), move()
// and release(). Engine thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "eng/base/Types.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class SceneLayer;
class setting_panel;
namespace eng {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

class SidePanelTools {
public:
    static constexpr int kDoneTag = 10;
    static constexpr uint8_t kDoneOpacity = 150;
    /// The tools that are there from the start unless the numbers say otherwise.
    static constexpr int kFirstTools = 2;
    /// The side of the screen the panel slides out to while a tool is in hand.
    enum class Side { Left, Right };
    /// How the tools after the first ones wait for their turn.
    enum class Later { Shrunk, Hidden };
    struct Tool {
        eng::Vec2 button{};        ///< design units, on the panel layer
        eng::Vec2 spriteOffset{};  ///< raw: finger to the tool's sprite
        eng::Vec2 probeOffset{};   ///< raw: finger to the probe
        SoundWindow::Numbers clip{};
        bool wiggles = false;
        bool fountain = false;        ///< restarts the fountain when taken, stops it when given back
        bool stopsAllSounds = false;  ///< finishing it stops every effect, not only its own clip
        /// The pictures the button and the sprite take once made from the numbered ones (none:
        /// they keep them), and the button's scale, times the window's factors.
        const char* buttonImage = nullptr;
        const char* spriteImage = nullptr;
        float buttonScale = 1;
        /// When not empty, the probe rubs a dirt where it meets a rectangle of this size (raw
        /// units) whose lower-left corner is the centre of the dirt's box, rather than the box.
        eng::Size hitFromCentre{};
        int picture = 0;                   ///< the number in its button's and sprite's pictures; 0: its own
        bool clipOverShowingOnly = false;  ///< the clip starts only over dirt still showing
        /// The lift stops the clip but keeps its window open: taken again at once, the tool stays
        /// quiet until the window ends (else the lift closes it).
        bool liftKeepsWindow = false;
    };
    struct Numbers {
        Side side = Side::Left;
        const char* panelPicture = nullptr;   ///< the panel's back, first on the layer
        eng::Vec2 panelAt{};                  ///< design units, on the layer
        const char* buttonPicture = nullptr;  ///< %d: the tool's number, from 1
        const char* toolPicture = nullptr;    ///< %d likewise: the sprite in the finger
        int panelZ = 0;
        bool panelStartsOut = false;  ///< the layer waits out of view until panelIn()
        int toolZ = 0;
        Later later = Later::Shrunk;
        int rubStep = 20;                  ///< opacity one move takes off a dirt
        int snapAt = 50;                   ///< at or below it the dirt vanishes
        eng::Vec2 probeScale{1.2f, 1.2f};  ///< times the window's factors
        int probeZ = 100;
        int fountainOn = -1;  ///< the tool (from 0) whose sprite carries the fountain; -1: none
        /// When set, the layer waits here (raw units) rather than out at its side until panelIn().
        std::optional<eng::Vec2> waitingAt{};
        float slideTime = 1;            ///< the panel's slide out and home, no easing
        bool hidesPanelButtons = true;  ///< the in-scene panel's buttons hide while a tool moves
        int firstTools = kFirstTools;   ///< the tools there from the start; the others wait for them
    };
    struct Handlers {
        std::function<void(int tool)> taken{};
        std::function<void(int tool, int dirt)> vanished{};  ///< dirt: its index in the family
        std::function<void(int tool)> finished{};
        std::function<void(int tool)> putDown{};
        std::function<void(int tool, int dirt)> rubbed{};  ///< a move wore a dirt still showing
    };

    SidePanelTools() = default;
    // Its handlers point back at it, so it stays where the scene made it.
    SidePanelTools(const SidePanelTools&) = delete;
    SidePanelTools& operator=(const SidePanelTools&) = delete;

    /// The panel layer on the scene with its picture and the buttons (the later ones waiting), and
    /// the tools' sprites on the scene, parked. Once, at set-up.
    void build(SceneLayer* scene, setting_panel* panel, const Numbers& numbers, std::span<const Tool> tools,
               Handlers handlers);
    /// The family tool i (from 0) rubs, in the dirts' order.
    void addFamily(int tool, std::span<eng::Sprite* const> dirts);
    /// The probe and the fountain on its tool's sprite, stopped.
    void makeProbeAndFountain();

    /// A touch begins at p (the scene's space): takes the first ready tool whose button holds it.
    bool take(eng::Vec2 p);
    /// The held tool follows the finger and rubs; nothing without one.
    void move(eng::Vec2 p);
    /// The finger lifts: the held tool's clip stops and it is put down.
    void release();
    /// Unless every tool is done, the panel stops and slides home in a second.
    void panelIn() { m_column.comeHome(); }
    /// Once the first tools are done, their buttons go (as the later ones waited) and the others
    /// take their places.
    void showLaterTools();
    /// Every clip's window closes at once.
    void resetSFX();

    [[nodiscard]] bool isHeld() const { return m_column.inHand() >= 0; }
    /// The tool taken last (from 0), or -1 before the first; a put-down tool stays the current one.
    [[nodiscard]] int current() const { return m_current; }
    [[nodiscard]] bool isDone(int tool) const { return m_column.isFinished(tool); }
    [[nodiscard]] bool allDone() const { return m_column.allFinished(); }
    [[nodiscard]] const RubOut& family(int tool) const { return m_families[static_cast<size_t>(tool)]; }
    /// The first dirt of the tool's family still showing, or null.
    [[nodiscard]] eng::Node* firstDirtLeft(int tool) const;
    [[nodiscard]] eng::Node* panelLayer() const { return m_layer; }
    [[nodiscard]] eng::Sprite* button(int tool) const { return m_buttons[static_cast<size_t>(tool)]; }
    [[nodiscard]] eng::Sprite* sprite(int tool) const { return m_sprites[static_cast<size_t>(tool)]; }
    /// The invisible probe, once made (a scene that also aims it at things of its own).
    [[nodiscard]] eng::Sprite* probe() const { return m_column.probe(); }

private:
    void finish(int tool);
    /// Button i waits (false) or takes its place (true), as the numbers say later tools wait.
    void showButton(size_t i, bool shown) const;

    SceneLayer* m_scene = nullptr;
    setting_panel* m_panel = nullptr;
    Numbers m_numbers;
    Handlers m_handlers;
    std::vector<Tool> m_tools;
    ToolColumn m_column;
    std::vector<RubOut> m_families;
    std::vector<SoundWindow> m_clips;
    std::vector<eng::Sprite*> m_buttons;
    std::vector<eng::Sprite*> m_sprites;
    eng::Node* m_layer = nullptr;
    eng::ParticleSystem* m_fountain = nullptr;
    int m_current = -1;
};
