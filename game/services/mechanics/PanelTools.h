#pragma once
// A sliding tool panel whose thumbs are themselves the tools, as the second bedroom and its fan
// close-up have it, built on the tool column's panel form, the rub-out and the sound window. The
// panel layer waits out of sight to the right until the scene brings it in; taking a thumb slides
// the panel out while the thumb stays under the finger and shows its tool picture. A rubbing tool
// wipes its own family of dirt: each move lowers the first dirt the probe meets by a step, and a
// dirt counts when it reaches exactly 0 (a praise clip where the tool gives one, the next hint, a
// coin burst); its clip starts at most once a window, and its particles show while it is held or
// while it rubs. The last dirt of a family finishes the tool at once, with the finger still down.
// One tool may instead be carried onto a target: input goes off, the thumb waits aside, a close-up
// is pushed inside a fade, and the owner's wait, paused while the close-up covers it, ends after
// the pop in the done step (input back on, a praise clip, the tool finished, a coin burst at the
// target). A finished thumb dims and answers a tap with a refusal and a wiggle.
//
// The scene builds the panel layer, the thumbs, their particles and the dirt, and hands them over;
// its touch handlers call take() and move(), and its touch-end steps call release(). The `ended`
// handler is those touch-end steps: the panel runs them at once when a tool is finished and in the
// done step. Engine thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "eng/base/Ref.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class SceneLayer;
class setting_panel;
namespace eng {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace eng

class PanelTools {
public:
    /// When a tool's particles show.
    enum class Sparks { Never, WhileHeld, WhileRubbing };
    /// The hand's to and fro over the first dirt left: offsets (raw) from the dirt's position.
    struct Hint {
        eng::Vec2 from{}, to{};
        int rotation = 0;
    };
    struct Tool {
        int picture = 0;              ///< the number of its thumb's two pictures
        eng::Vec2 probeOffset{};      ///< finger to the probe, raw units
        eng::Size hitArea{25, 25};    ///< from each dirt's centre, raw units
        SoundWindow::Numbers clip{};  ///< its rubbing clip and window
        Sparks sparks = Sparks::Never;
        bool wiggles = false;  ///< rocks to and fro in the finger while held
        bool praises = true;   ///< a praise clip for each dirt cleaned
        Hint hint{};
    };
    /// The tool that is carried onto a target and opens a close-up there.
    struct Carry {
        int picture = 0;
        eng::Vec2 probeOffset{};
        eng::Size hitArea{25, 25};  ///< from the target's centre, raw units
        eng::Vec2 setAside{};       ///< raw, in the panel layer: where the thumb waits meanwhile
        eng::Vec2 hintAt{};         ///< design units: where the hand taps
        int hintRotation = 180;
        float hintScale = 0.4f;
        eng::Ptr<eng::Scene> (*closeUp)() = nullptr;
        float fade = 1;       ///< the close-up is pushed inside a fade this long
        float doneAfter = 1;  ///< the owner's wait from the push to the done step
        const char* sound = "Put Sound.mp3";
    };
    struct Numbers {
        ToolColumn::Panel panel{};
        const char* restPicture = "BDV_Panel_Thumb_%d.png";
        const char* heldPicture = "BDV_Panel_Use_%d.png";
        const char* probePicture = "dummy_dot.png";
        float probeScale = 3;
        int step = 5;
        uint8_t used = 150;
        const char* takeSound = "tap.mp3";
        const char* refusal = "wrong_item.mp3";
        float hintDelay = 0.2f, hintScale = 0.4f;
        float wiggle = 3, wiggleTime = 0.2f;  ///< degrees either way, seconds each way
        float refusalTurn = 10, refusalTime = 0.05f;
    };
    struct Handlers {
        std::function<void()> ended{};        ///< the scene's touch-end steps
        std::function<void()> carriedBack{};  ///< the done step, before the touch-end steps
    };
    enum class Took { Nothing, Taken, Refused };
    /// A thumb's particles: hidden until its tool shows them, grouped, at a raw place in the thumb.
    struct Particles {
        const char* file = nullptr;
        int z = 0;
        eng::Vec2 at{};
        int total = 0;  ///< particles at once; 0 keeps the description's
    };
    /// Makes them in the thumb.
    static eng::ParticleSystem* addParticles(eng::Node* thumb, const Particles& particles);
    /// The panel with two pages of thumbs, as the second bedroom and the study have it: design
    /// places, each x shifted by i5Width once scaled.
    struct PagedPanel {
        eng::Vec2 back{924, 418};
        eng::Vec2 downButton{925, 111};  ///< shows page 1; the button's picture flipped upside down
        eng::Vec2 upButton{925, 727};    ///< shows page 0; dimmed at first
        std::span<const eng::Vec2> thumbs{};
        int toolsPerPage = 3;
        const char* backPicture = "BDV_Panel_Use.png";
        const char* buttonPicture = "BDV_Panel_Btn_Up.png";
    };

    PanelTools() = default;
    // Its handlers point back at it, so it stays where the scene made it.
    PanelTools(const PanelTools&) = delete;
    PanelTools& operator=(const PanelTools&) = delete;

    /// The owner hosts the done step's wait and switches input; the panel pays the bursts; the hint
    /// layer shows the hand. Once, before anything else.
    void setUp(SceneLayer* owner, setting_panel* panel, Hand_Indication* hints, const Numbers& numbers,
               Handlers handlers);
    /// The layer carrying the thumbs (children of it); before the tools.
    void setPanelLayer(eng::Node* layer);
    /// The invisible probe, made in parent at z.
    void makeProbe(eng::Node* parent, int z);
    /// The next tool: its thumb, its particles (may be null), the node whose clock runs its clip's
    /// window, and its dirt in testing order.
    void addRubbing(const Tool& tool, eng::Sprite* thumb, eng::Node* sparks, eng::Node* clipOwner,
                    std::span<eng::Sprite* const> dirt);
    /// The next tool, carried onto the target (255: still to do; 254 once carried there).
    void addCarry(const Carry& carry, eng::Sprite* thumb, eng::Node* target);
    /// The thumbs stand on pages of this many; each page has its button (the page number from 0).
    void setPages(int toolsPerPage, std::span<eng::Node* const> pageButtons);
    /// Builds the paged panel's layer in `owner` at z, waiting at the panel's out place, with its
    /// back, its page buttons and thumbs 1, 2, ... (their rest pictures), and takes it as the panel
    /// layer with its pages (instead of setPanelLayer and setPages). After setUp; the thumbs, in order.
    std::vector<eng::Sprite*> buildPagedPanel(eng::Node* owner, int z, const PagedPanel& panel);

    /// The start of a touch at p: a ready thumb under it is taken (at local z `z`); a used one
    /// refuses.
    Took take(eng::Vec2 p, int z);
    /// The thumb in hand follows the finger and acts.
    void move(eng::Vec2 p);
    /// The tool part of the touch-end steps: the clip stops, particles hide, and a thumb in hand
    /// goes home showing its thumb picture again while the panel comes back in.
    void release();
    /// The hint for the tool in hand (Panel_Tool_Hint_Func).
    void indicate();
    /// Thumb i shows its tool picture (held) or its thumb picture (Tool_Image_Change).
    void showPicture(int i, bool held);
    /// A page button under p shows its page; true when one did.
    bool turnPage(eng::Vec2 p);
    /// Every thumb stops and pulses once; those of the page show (Next_Prev_Func).
    void showPage(int page);
    /// The panel layer in, or out.
    void comeHome() { m_column.comeHome(); }
    void out() { m_column.out(); }

    [[nodiscard]] int inHand() const { return m_column.inHand(); }
    [[nodiscard]] int size() const { return m_column.size(); }
    [[nodiscard]] bool isFinished(int i) const { return m_column.isFinished(i); }
    [[nodiscard]] bool allFinished() const;
    [[nodiscard]] eng::Sprite* thumb(int i) const;
    [[nodiscard]] const RubOut* family(int i) const;

private:
    struct Entry {
        bool carries = false;
        Tool tool{};
        Carry carry{};
        eng::Sprite* thumb = nullptr;
        eng::Node* sparks = nullptr;
        eng::Node* target = nullptr;
        RubOut family;
        std::unique_ptr<SoundWindow> clip;
    };
    Entry* entry(int i) const;
    void addThumb(eng::Sprite* thumb, eng::Vec2 probeOffset);
    void carryStep(int i);
    void carriedBack(int i);
    void refuse(eng::Node* thumb) const;

    SceneLayer* m_owner = nullptr;
    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    Numbers m_numbers;
    Handlers m_handlers;
    ToolColumn m_column;
    std::vector<std::unique_ptr<Entry>> m_entries;
    SoundWindow* m_lastClip = nullptr;
};
