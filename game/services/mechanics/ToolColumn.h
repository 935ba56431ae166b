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
// The panel form: the buttons stand in a layer of their own (setPanel) that slides out as one
// while a tool is in hand and back in afterwards. Either each button is itself the tool: it follows
// the finger inside the sliding layer, and given back it moves home on its own; its tools may stand
// on pages, one page shown at a time, each page with a button that shows it, and while the layer
// moves no tool can be taken. Or the buttons stand still and the tool's sprite is carried the
// vanishing way: the held tool's button hides, a finished one shows again, dimmed (and tagged done
// where the panel says so). A button the scene hides or shrinks to 0 (a pair of tools that comes
// later) cannot be taken. Points are still in the scene layer's space (the probe's).
//
// The station form: the tools take turns at a station, in adding order, each with its own way
// there, described once in its Slide (the station's defaults unless the scene's table says
// otherwise). Each waits off screen until its turn, then slides to its rest point; taken there (or
// while it slides in, which stops the slide), the tool itself follows the finger with its probe;
// let go, it goes back to its rest point; finished, it leaves for its exit and can no longer be
// taken while the next one slides in. A Tool's button and sprite are the same node, unless the
// tool holds a picture of its own while in hand (its sprite), the station's picture (its button)
// hidden meanwhile. A tool put on its track (a roller on its pitch) moves only across from then
// on, stays where it is let go and is taken there.
//
// The scene builds and places the buttons, icons, sprites and particles (their pictures, sizes
// and z-orders are its own), hands them over with add(), and calls take / follow / putDown /
// finish from its touch handlers. Engine thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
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
        /// The panel form: a finished tool's button (and icon) takes this tint instead, its opacity
        /// staying as it is.
        std::optional<eng::Color3B> finishedTint{};
        PutBack putBack = PutBack::FlyBack;
        bool offsetsScaled = true;  ///< grip offsets in design units (window-scaled), else raw units
        float flyTime = 0.2f;       ///< FlyBack: the sprite's flight to its button
        float fadeTime = 0.1f;      ///< FlyBack: the sprite's fade, and the icon's and button's
        const char* probePicture = "CloseNormal.png";
    };
    /// The layer that carries the buttons in the panel form, and its moves (raw units).
    struct Panel {
        eng::Vec2 in{0, 0};             ///< where the layer stands while the column shows
        eng::Vec2 out{500, 0};          ///< and while a tool is in hand
        float outTime = 1;              ///< the layer out (and a taken button along with it)
        float inTime = 1;               ///< the layer back in
        bool eased = true;              ///< ease-back-out slides, else even ones
        bool buttonIsTool = true;       ///< the button follows the finger, else the tool's sprite does
        float homeTime = 0.2f;          ///< a button that is the tool, given back to its place
        bool homeEases = false;         ///< that move home eases back-out
        bool staysOutWhenDone = false;  ///< once every tool is finished the layer no longer comes in
        int doneTag = 0;                ///< a finished tool's button takes this tag (0: it keeps its own)
        bool staysPut = false;     ///< the layer stays where it is while a tool is in hand (a button that
                                   ///< is the tool then goes straight to the finger at the take)
        bool staysAtTake = false;  ///< with staysPut: the taken button stays where it is until the first
                                   ///< move brings it to the finger
        /// Standing buttons (with buttonIsTool false): the held tool's icon hides while its button
        /// stays; the sprite (one carried image may serve every tool) shows at the finger plus its
        /// grip's sprite offset, and given back it flies to where the take put it in the numbers'
        /// fly time and is parked, while the icon shows again after that time (with a fly time of 0
        /// the sprite hides and the icon shows at once).
        bool standing = false;
        /// Standing buttons: the icon's pulse while its tool waits to be taken (see enable).
        float pulse = 0.95f;
        float pulseHalf = 0.4f;
        /// Standing buttons: a tool added without an icon has its button stand in for the icon, so
        /// the button itself pulses while its tool waits and hides while the tool is in hand (a panel
        /// of plain buttons with no bubbles).
        bool buttonIsIcon = false;
    };
    /// Where a tool in hand sits relative to the finger while it moves.
    struct Grip {
        eng::Vec2 spriteOffset{};     ///< finger to the sprite
        eng::Vec2 probeOffset{};      ///< finger to the probe
        bool rubsWithSprite = false;  ///< the sprite's own box is the tip; the probe stays parked
        /// The panel form with the button as the tool: finger to the button, in the panel's space.
        eng::Vec2 buttonOffset{};
    };
    struct Tool {
        eng::Node* button = nullptr;
        eng::Node* icon = nullptr;  ///< may be null
        eng::Vec2 home{};           ///< the button's home, design units
        eng::Node* sprite = nullptr;
        Grip grip{};
        eng::ParticleSystem* particle = nullptr;  ///< may be null
        const char* carriedPicture = nullptr;     ///< standing: the picture the sprite takes with the tool
        eng::Vec2 carriedAnchor{0.5f, 0.5f};      ///< standing: the sprite's anchor with the tool
        /// Where a particle system outside the sprite follows the finger, when not at the probe.
        std::optional<eng::Vec2> particleOffset{};
        bool particleStartsAtTake = true;  ///< else it only follows; the scene starts it (a rub's dust)
        /// A place holder with no tool (sprite null): its button slides with the column but can
        /// never be taken (a room that lacks the first of the usual tools).
        bool standsIn = false;
    };

    // --- the station form's description of a tool -----------------------------------------------
    /// The easing of a station tool's move.
    enum class Easing { None, BackOut, BounceOut, In };
    /// One of a station tool's moves.
    struct Move {
        float time = 1;  ///< 0: the tool is put there at once
        Easing easing = Easing::None;
        float rate = 1;  ///< Easing::In's rate
    };
    /// What a finished station tool's exit is measured from.
    enum class ExitFrom {
        Place,         ///< the exit is a place
        Tool,          ///< the tool moves by the exit from where it stands as it sets off
        Finger,        ///< the exit is that far from the finger's last place
        FingerHeight,  ///< the exit's x, at the finger's last height
    };
    /// Where a station tool stands once taken, until the finger's first move.
    enum class Taken {
        AtFinger,  ///< at the finger
        AtGrip,    ///< at the grip's sprite offset from the finger, where the moves carry it
        Stays,     ///< where it was
    };
    /// One turn of a held tool's rocking.
    struct Turn {
        float to = 0;    ///< degrees
        float time = 0;  ///< 0 ends the turns
    };
    /// A held station tool's endless rocking.
    struct Wobble {
        std::array<Turn, 4> turns{};  ///< in order, up to the first of time 0; none: it keeps still
        bool straightens = true;      ///< given back it stands straight again, else it keeps its angle
        /// To -angle, 0, angle and 0 degrees, each turn in `step`.
        static constexpr Wobble rocking(float angle, float step, bool straightens = true) {
            Wobble w;
            w.turns = {{{-angle, step}, {0, step}, {angle, step}, {0, step}}};
            w.straightens = straightens;
            return w;
        }
    };
    /// One station tool's way, with the station's defaults. Places are design units, scaled by the
    /// window's factors; distances from the tool or the finger are in the grip's units.
    struct Slide {
        eng::Vec2 waits{};  ///< where it waits for its turn
        eng::Vec2 rest{};   ///< its rest point
        eng::Vec2 exit{};   ///< where it leaves for once finished
        ExitFrom exitFrom = ExitFrom::Place;
        Move in{};              ///< called, it slides to its rest point
        Move home{.time = 0};   ///< given back unfinished, it goes back there
        Move out{};             ///< finished, it slides to its exit
        float leavesAfter = 0;  ///< finished, it waits this long where it is before it leaves
        /// The next tool is called in this long after it finished; unset: when the scene calls it.
        std::optional<float> nextAfter = 0.0f;
        const char* sound = nullptr;  ///< played as each of its slides in and out starts
        Taken taken = Taken::AtFinger;
        /// While it runs an action (a slide, its settling, a shake of the scene's) it cannot be taken.
        bool refusedWhileBusy = false;
        float settle = 0;            ///< given back unfinished, it rests this long at its rest point (busy)
        Wobble wobble{};             ///< while in hand
        std::optional<int> heldZ{};  ///< its local z while in hand; unset leaves it
        std::optional<int> restZ{};  ///< and once given back unfinished
        const char* heldPicture = nullptr;  ///< the picture it takes in hand
        const char* restPicture = nullptr;  ///< and the one it takes back when given back
        /// In hand the Tool's sprite, a picture of its own, follows the finger while the button (the
        /// station's picture) hides; given back, the sprite hides and the button shows again.
        bool ownHeldPicture = false;
        /// Where toTrack() lands the tool in hand; unset: the tool has no track.
        std::optional<eng::Vec2> track{};
    };

    ToolColumn() = default;
    explicit ToolColumn(const Numbers& numbers) : m_numbers(numbers) {}

    /// The invisible probe ("CloseNormal.png"), made in parent at z with scale (sx, sy), parked.
    void makeProbe(eng::Node* parent, float sx, float sy, int z);
    /// The panel form, before add(): the layer holding the buttons.
    void setPanel(eng::Node* layer, const Panel& panel);
    /// Adds the next tool (index = how many were added before it); its button goes to the waiting x.
    /// In the panel form the button stays where the scene put it on the layer, which is its home.
    int add(const Tool& tool);

    /// The first tool, in adding order, whose button's box holds p and whose button is at full
    /// opacity (neither finished nor fading), or -1. In the panel form: shown, unfinished and not
    /// at scale 0. In the station form: shown and not finished (one leaving is out of reach), and
    /// idle where its slide refuses it busy.
    [[nodiscard]] int toolAt(eng::Vec2 p) const;
    /// Tool i into the finger at p: the column slides out, the sprite shows at p.
    void take(int i, eng::Vec2 p);
    /// The tool in hand follows the finger (sprite, probe, a free particle system).
    void follow(eng::Vec2 p);
    /// The box that rubs: the probe's, or the sprite's own.
    [[nodiscard]] eng::Rect tip() const;
    /// The tool in hand given back unfinished; it can be taken again.
    void putDown();
    /// The tool in hand given back finished: dimmed for good (at a station: it leaves, and the next
    /// one is called in, as its slide says).
    void finish();

    /// Every button stops what it does and slides out to the raw x, keeping its y (Tool_Out); in the
    /// panel form the layer slides out.
    void out();
    /// Every button stops what it does and slides home (Tool_Come); in the panel form the layer
    /// slides back in (unless it stays out once every tool is finished). Then the scene's
    /// cameHome runs (its next hint), however the column was sent home.
    void comeHome();
    void setCameHome(std::function<void()> cameHome) { m_cameHome = std::move(cameHome); }
    /// The column's first entry: button i sets off after delay + i * gap and slides home, and
    /// onEach (an entry sound) runs as each sets off.
    void enter(float delay, float gap, const std::function<void()>& onEach);

    // --- the panel form -------------------------------------------------------------------
    /// The first tool whose button is shown and holds p, ready or not; -1 while the layer moves.
    [[nodiscard]] int toolUnder(eng::Vec2 p) const;
    /// Standing buttons that wait dimmed until the scene calls them up: after `delay` tool i's
    /// button and icon are at full opacity (ready) and the icon pulses to `Enabling::pulse` and back
    /// for good. A delay of 0 acts at once.
    void enable(int i, float delay);
    /// The icon stops pulsing now; after `delay` the button and icon are dimmed, the icon shows and
    /// the tool's sprite is parked. The tool is not marked finished: enabled again, it can be taken.
    void disable(int i, float delay);
    /// Whether the tool can be taken (not finished; its button at full opacity).
    [[nodiscard]] bool isReady(int i) const;
    /// Tool i is finished: its button (and icon) dims at once and it can no longer be taken; one
    /// in hand stays there until it is given back.
    void markFinished(int i);
    /// The tool in hand stops, is left at `at` (raw, in its parent) and is no longer in hand; the
    /// column stays where it is. Standing buttons: the carried sprite is left there, for the scene
    /// to move on; at a station, the sprite in hand.
    void setAside(eng::Vec2 at);
    /// The tool in hand is let go where it is: no longer in hand, its sprite and button as they
    /// are, the probe parked; the column stays where it is (a pan left on a pile, to be carried on).
    void letGo();
    /// A tool set aside counts as in hand again, where it is, so that it can be given back.
    void backInHand(int i);
    /// The tools stand on pages of this many, in adding order; a page's button (its number from 0)
    /// dims while its page is shown.
    void setPages(int toolsPerPage) { m_perPage = toolsPerPage; }
    void addPageButton(eng::Node* button, int page);
    /// Every tool stops what it does; those of the page show, the others hide.
    void showPage(int page);
    /// The page whose button holds p, is idle and does not show its page already; or -1.
    [[nodiscard]] int pageButtonAt(eng::Vec2 p) const;
    /// The button that shows the page, or null.
    [[nodiscard]] eng::Node* pageButton(int page) const;
    [[nodiscard]] int page() const { return m_page; }

    // --- the station form -------------------------------------------------------------------
    /// Adds the next tool with its way (the column is a station from the first such add); it goes
    /// to its waiting place. Its sprite is its button unless its slide holds a picture of its own.
    int add(const Tool& tool, const Slide& slide);
    /// The first tool not finished waits `delay` and slides to its rest point (the tools' start,
    /// and a tool whose predecessor left the next call to the scene).
    void callToStation(float delay = 0);
    /// Runs with the tool's index when a slide has brought it to its rest point.
    void setArrived(std::function<void(int)> arrived) { m_arrived = std::move(arrived); }
    /// The tool in hand lands on its slide's track, its probe at the track's height: from now on
    /// it moves only across with the finger, stays where it is put down and is taken where it
    /// stands, until it is finished.
    void toTrack();

    /// The tool in hand, or -1.
    [[nodiscard]] int inHand() const { return m_inHand; }
    [[nodiscard]] int size() const { return static_cast<int>(m_tools.size()); }
    [[nodiscard]] const Tool& tool(int i) const { return m_tools[static_cast<size_t>(i)]; }
    [[nodiscard]] bool isFinished(int i) const { return m_finished[static_cast<size_t>(i)]; }
    [[nodiscard]] eng::Sprite* probe() const { return m_probe; }
    [[nodiscard]] eng::Node* panel() const { return m_panel; }
    /// Standing buttons: where the last take put the carried sprite (where it flies back to).
    [[nodiscard]] eng::Vec2 takenAt() const { return m_takenAt; }
    [[nodiscard]] bool allFinished() const;

private:
    [[nodiscard]] eng::Vec2 offset(eng::Vec2 v) const;
    [[nodiscard]] eng::Vec2 homeOf(int i) const;
    void giveBack(bool finished);
    void flyBack(const Tool& tool, bool finished);
    void giveBackToPanel(int i, bool finished);
    void parkProbe();
    void takeStanding(const Tool& tool, eng::Vec2 p);
    void giveBackStanding(int i, bool finished);
    [[nodiscard]] bool standing() const {
        return m_panel && !m_panelMoves.buttonIsTool && m_panelMoves.standing;
    }
    /// A point of the scene layer in the panel layer's space (the same point without a panel).
    [[nodiscard]] eng::Vec2 inPanel(eng::Vec2 p) const;
    void slidePanel(eng::Vec2 to, float time);
    // The station form (ToolColumnStation.cpp).
    [[nodiscard]] int stationToolAt(eng::Vec2 p) const;
    void takeAtStation(int i, eng::Vec2 p);
    /// The finger's place kept for the exits; true when the tool in hand moved along its track.
    bool followAtStation(eng::Vec2 p);
    void giveBackToStation(int i, bool finished);
    /// Tool i waits `delay` and makes the move to `to` (by `to`, with `by`); `arrives`: then m_arrived.
    void slideStation(int i, float delay, eng::Vec2 to, const Move& move, bool by, bool arrives);
    [[nodiscard]] eng::Vec2 restOf(int i) const;
    [[nodiscard]] const Slide& slideOf(int i) const { return m_slides[static_cast<size_t>(i)]; }

    Numbers m_numbers;
    std::vector<Tool> m_tools;
    std::vector<bool> m_finished;
    std::vector<eng::Vec2> m_homes;  // the panel form's raw homes
    eng::Sprite* m_probe = nullptr;
    int m_inHand = -1;
    eng::Node* m_panel = nullptr;
    Panel m_panelMoves;
    bool m_hasStation = false;
    std::vector<Slide> m_slides;  // the station form's, one a tool
    int m_perPage = 0;
    int m_page = 0;
    std::vector<std::pair<eng::Node*, int>> m_pageButtons;
    std::function<void()> m_cameHome;
    std::function<void(int)> m_arrived;
    eng::Vec2 m_takenAt{};        // standing buttons: where the take put the sprite
    std::vector<bool> m_onTrack;  // the station form: on its track (moving across, left where let go)
    eng::Vec2 m_finger{};         // the station form: the finger's last place
};
