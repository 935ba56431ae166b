#pragma once
// The tool phase of a close-up scene: a short tool column (a sponge, a spray, ...) whose tools each
// rub one family of stains, built on the tool column, the rub-out and the sound window. Taking a
// tool slides the column out and points the hand to and fro over the family's first stain; each
// stain that vanishes pays a coin burst and moves the hint on; a finished tool dims and vanishes
// from the finger, and the column comes back until every tool is finished, when the scene's own
// ending runs. A tool may wiggle in the finger, loop a clip while held, or scrub a clip at most
// once per window of rubbing.
//
// The scene builds the buttons, icons, sprites, particles and stains, hands each tool over with
// its family, and forwards its touches: take() from the touch-began handler (after its own
// earlier tests), move() and release() while a tool is held. Engine thread only.
#include <functional>
#include <span>
#include <vector>

#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
class SceneLayer;

class CloseUpTools {
public:
    struct Numbers {
        RubOut::Numbers rubOut{};
        /// Close-ups give a tool back the vanishing way and dim it to 150; offsets are raw units.
        ToolColumn::Numbers column{
            .dimmed = 150, .putBack = ToolColumn::PutBack::Vanish, .offsetsScaled = false};
        float burstDelay = 0.5f;  ///< a vanished stain's coin burst
        float hintSwing = 10;     ///< raw units either side of the stain the hand moves
        float hintDelay = 0.5f, hintScale = 0.5f;
        float wiggle = 10;        ///< raw units a wiggling tool moves to and fro
        float wiggleTime = 0.2f;  ///< each way
    };
    struct Tool {
        ToolColumn::Tool column{};
        int hintRotation = 0;
        bool wiggles = false;        ///< moves to and fro in the finger while held
        const char* loop = nullptr;  ///< played looping while held
        bool scrubs = false;         ///< each rub asks the scrub clip's window
    };

    CloseUpTools() = default;
    // Its handlers point back at it, so it stays where the scene made it.
    CloseUpTools(const CloseUpTools&) = delete;
    CloseUpTools& operator=(const CloseUpTools&) = delete;

    /// The owner hosts the timers; the panel pays the bursts; the hint layer shows the hand. The
    /// scrub clip is played through a sound window with those numbers. Once, before add().
    void setUp(SceneLayer* owner, setting_panel* panel, Hand_Indication* hints, const Numbers& numbers,
               const SoundWindow::Numbers& scrub);

    /// The probe, as ToolColumn::makeProbe.
    void makeProbe(eng::Node* parent, float sx, float sy, int z);
    /// Adds the next tool with the stains it rubs.
    void add(const Tool& tool, std::span<eng::Sprite* const> stains);
    /// Runs once every tool is finished, instead of bringing the column back.
    void setOnAllFinished(std::function<void()> fn) { m_onAllFinished = std::move(fn); }

    /// Takes the first ready tool whose button holds p; true when one was taken.
    bool take(eng::Vec2 p);
    /// The held tool follows the finger and rubs its family.
    void move(eng::Vec2 p);
    /// The finger lifts: every clip stops, and a held tool is put down (the column comes home).
    void release();
    /// The hand over the first stain left of the tool last taken (nothing when none is left).
    void indicate();
    /// The column home (Tool_Come).
    void comeHome() { m_column.comeHome(); }
    /// The column out (Tool_Out).
    void out() { m_column.out(); }
    /// The scrub clip's window closes and the clip stops (resetSFX).
    void resetScrub() { m_scrub.stop(); }

    [[nodiscard]] bool isHeld() const { return m_column.inHand() >= 0; }
    [[nodiscard]] bool isFinished(int tool) const { return m_column.isFinished(tool); }
    [[nodiscard]] bool allFinished() const;
    /// The tool last taken, or -1 before the first.
    [[nodiscard]] int lastTaken() const { return m_lastTaken; }
    [[nodiscard]] const ToolColumn& column() const { return m_column; }

private:
    void finished(int tool);
    void stopClips();

    SceneLayer* m_owner = nullptr;
    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    Numbers m_numbers;
    ToolColumn m_column;
    std::vector<Tool> m_tools;
    std::vector<RubOut> m_families;
    SoundWindow m_scrub;
    unsigned int m_loopId = 0;
    int m_lastTaken = -1;
    std::function<void()> m_onAllFinished;
};
