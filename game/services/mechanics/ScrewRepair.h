#pragma once
// The screw repair: a cover held by screws, taken off and put back around a repair of the scene's
// own. The child takes the screwdriver from its tool button (the buttons slide out) and carries it
// with a probe away from the finger; when the probe meets a screw the drag ends, the screwdriver
// moves to that screw's stop and turns (its frames twice, two small nudges) while the screw turns
// out and "Screw.mp3" plays 0.4 s in. Each pass of the screwdriver turns one screw, or, as the
// numbers say, all of them one after another from the first, and ends 1.9 s a screw later with
// one coin burst at the screw it ended on; after a pass that leaves screws in the buttons come
// home. With every screw out the hand blinks on the cover; a tap sets the loose cover aside and
// the inner repair begins. Once the scene says the inner repair is done the hand shows the way
// back, the child drags the cover onto its seat (a praise clip, "cooking drop.mp3", a coin burst,
// the buttons home) and screws the screws back in the same way, the screwdriver now carrying a
// screw on its tip; after the last the scene's ending runs.
//
// The states are the nodes' tags, which the touch tests read: a screw is 0, 10 once out, 333 once
// back in; the cover 0, 30 once it may come off, 1 set aside, 40 once it may go back, 50 seated.
//
// The screw-in form (Numbers::screwsInOnly): no cover and nothing to unscrew. The scene sets new
// screws itself (tag 1) and carries the screwdriver as it likes (a tool station gives it and takes
// it back); on each move it hands the screwdriver's tip to turnIn(), which turns the first set
// screw the tip meets in (tag 2). Each pass ends, as the numbers say, with a coin burst at the
// screw's burst point and the scene's passEnded.
//
// The scene builds the pictures (screws, cover, screwdriver with its tip screw, probe, tool
// buttons) where they belong and hands them over; it calls the touch steps in its own order
// (takeForUnscrewing, takeForScrewingBack, tapCover, move, release) and says through the handlers what its
// inner repair and its ending are. Hint layer i shows screw i's arrow; hint layer 0 also the cover's hand.
// Engine thread only.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "eng/base/Types.h"

class Hand_Indication;
class SceneLayer;
class setting_panel;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

class ScrewRepair {
public:
    static constexpr int kScrewOut = 10, kScrewBack = 333;
    static constexpr int kCoverLoose = 30, kCoverAside = 1, kCoverReady = 40, kCoverSeated = 50;
    /// The screw-in form's screws: set by the scene, then turned in.
    static constexpr int kScrewSet = 1, kScrewIn = 2;

    /// How many screws one pass of the screwdriver turns.
    enum class Pass { OneScrew, AllScrews };
    /// One way of turning: where the screwdriver stops by a screw and how it nudges there.
    struct Turn {
        eng::Vec2 stopShift{};  ///< raw units added to the screw's stop
        float nudge = 0;        ///< raw x of each of the two half-second nudges
        /// When dropTime is set, one move by `drop` (raw) in that time replaces the two nudges.
        eng::Vec2 drop{};
        float dropTime = 0;
    };
    /// A hand hint that moves one way, repeated for ever.
    struct HandMove {
        eng::Vec2 from{}, to{};  ///< design units
        float delay = 0, scale = 0.5f;
    };
    struct Files {
        std::array<const char*, 4> screw{};   ///< in, turning (two), out
        std::array<const char*, 3> driver{};  ///< the screwdriver's frames as it unscrews
        const char* turnSound = nullptr;
        const char* seatSound = nullptr;
    };
    struct Numbers {
        Pass pass = Pass::OneScrew;
        eng::Vec2 driverOffset{};  ///< raw: finger to the screwdriver while carried
        eng::Vec2 probeOffset{};   ///< raw: finger to the probe
        float probeScale = 0.8f;   ///< times the design scale, from the moment it is taken
        Turn out{}, back{};
        float buttonOutX = 1500;  ///< raw x the tool buttons leave to (ease-back-out, 0.2 s)
        eng::Vec2 coverAside{};   ///< design: where the loose cover is set
        eng::Vec2 seatTarget{};   ///< design: lower-left corner of the 30 x 30 (raw) square it must meet
        eng::Vec2 seat{};         ///< design: where it snaps
        eng::Vec2 seatBurst{};    ///< design: its coin burst, 0.5 s later
        HandMove putBack{};       ///< the hand's way from the set-aside cover to its seat
        std::optional<int> liftedZ{}, seatedZ{}, droppedZ{};  ///< the cover's z-order then
        std::optional<int> screwsSeatedZ{};                   ///< the screws' z-order once it is seated
        /// Seconds every touch and key is off from the start of each turn; 0: none.
        float inputPause = 0;
        /// The screwdriver stays in hand across a turn: the finger still held drives it on to the
        /// next screw, and the buttons come home only at the lift (or with the last screw).
        bool keepsDriver = false;
        std::optional<eng::Vec2>
            coverDropped{};                  ///< design: where a cover let go off its seat goes; unset: aside
        std::optional<HandMove> dropHint{};  ///< the hand's way after such a drop; unset: putBack

        // How a turn looks and lasts.
        float frameTime = 0.3f;          ///< each frame of the screw and of the screwdriver
        unsigned int driverRounds = 2;   ///< the screwdriver's frames, this many times
        float screwWait = 0.5f;          ///< before and after the screw's frames
        float toStop = 0.2f;             ///< the screwdriver's move to its stop; 0: put there at once
        bool backFramesReversed = true;  ///< screwing back plays both sets of frames backwards
        float soundAfter = 0.4f;         ///< the turn's sound, after the contact
        /// The pass ends this long after the contact; unset: once the screw's frames and waits are over.
        std::optional<float> passTime{};
        /// The screw-in form (see the header's note); Parts::cover and driverButton may be null.
        bool screwsInOnly = false;
    };
    struct Parts {
        eng::Sprite* screwdriver = nullptr;
        eng::Sprite* tipScrew = nullptr;  ///< on the screwdriver, shown while screwing back
        eng::Sprite* probe = nullptr;
        eng::Sprite* cover = nullptr;
        eng::Node* driverButton = nullptr;
    };
    struct Handlers {
        std::function<void()> toolCome{};  ///< the buttons home; unset: they slide home
        std::function<void()> coverOff{};  ///< the cover is aside: the inner repair begins
        std::function<void()> allBack{};   ///< the last screw is back: the ending
        /// The screw-in form: screw i's pass has ended (its burst is under way, the screwdriver hidden).
        std::function<void(int)> passEnded{};
    };

    ScrewRepair() = default;
    // The timers it starts point back at it, so it stays where the scene made it.
    ScrewRepair(const ScrewRepair&) = delete;
    ScrewRepair& operator=(const ScrewRepair&) = delete;

    /// The owner hosts the timers and the clips, the panel pays, the hints show; once, first.
    void setUp(SceneLayer* owner, setting_panel* panel, std::span<Hand_Indication* const> hints,
               const Numbers& numbers, const Files& files, const Parts& parts, Handlers handlers);
    /// The next screw, with the design point its screwdriver stops at and, when given, the design
    /// point of its pass's coin burst (else where the screw stands).
    void addScrew(eng::Sprite* screw, eng::Vec2 driverStop, std::optional<eng::Vec2> burstAt = {});
    /// The next tool button with its home (design units); the screwdriver's is Parts::driverButton.
    void addButton(eng::Node* button, eng::Vec2 home);

    // --- touches, in the order the scene tests them -------------------------------------------
    /// Touch began on the screwdriver's button: taken for unscrewing while the button is at full
    /// opacity, a screw is still in and the cover is not seated.
    bool takeForUnscrewing(eng::Vec2 p);
    /// Touch began on the screwdriver's button: taken for screwing back once the cover is seated.
    bool takeForScrewingBack(eng::Vec2 p);
    /// Touch began: the loose cover set aside, or the cover picked up once it may go back.
    bool tapCover(eng::Vec2 p);
    /// Touch moved: the screwdriver or the cover in hand follows, and may meet a screw or the seat.
    void move(eng::Vec2 p);
    /// Touch ended: the screwdriver is given back (the buttons home), the cover goes back aside.
    /// True when something of the repair was in hand.
    bool release();
    /// The screw-in form, touch moved: the first set screw (kScrewSet) whose box meets the tip is
    /// turned in by the screwdriver. True when one was.
    bool turnIn(const eng::Rect& tip);
    /// Touch began: a screwdriver kept in hand through an input pause whose finger has not moved
    /// since may have lost its lift while input was off; it is given back as the lift would give
    /// it. True when it was.
    bool dropStaleHold();

    /// The inner repair is done: the cover may go back and the hand shows the way.
    void coverMayGoBack();
    /// The arrows on the screws the screwdriver in hand may turn.
    void indicate();
    /// The buttons slide home (Tool_Come) and out (Tool_Out).
    void slideButtonsHome();
    void slideButtonsOut();

    enum class Held { Nothing, DriverOut, DriverBack, Cover };
    [[nodiscard]] Held held() const { return m_held; }
    [[nodiscard]] bool isHolding() const { return m_held != Held::Nothing; }
    /// Every screw came out (the cover may come off, or has).
    [[nodiscard]] bool screwsOut() const { return m_screwsOut; }
    /// The cover is seated again: the screwdriver may be taken for screwing back.
    [[nodiscard]] bool screwBackAllowed() const { return m_backAllowed; }
    [[nodiscard]] int screwCount() const { return static_cast<int>(m_screws.size()); }
    [[nodiscard]] eng::Sprite* screw(int i) const;
    /// The screw last hit, or -1.
    [[nodiscard]] int current() const { return m_current; }

private:
    struct Screw {
        eng::Sprite* sprite = nullptr;
        eng::Vec2 stop{};                    // design units
        std::optional<eng::Vec2> burstAt{};  // design units
    };
    struct Button {
        eng::Node* node = nullptr;
        eng::Vec2 home{};
    };

    void take(bool forOut, eng::Vec2 p);
    [[nodiscard]] int screwHit() const;
    [[nodiscard]] bool allTagged(int tag) const;
    void turn(int i);
    void turned();
    /// A pass that ends on its own clock: screw i's burst and the scene's passEnded.
    void passEnded(int i);
    [[nodiscard]] eng::Vec2 burstPoint(int i) const;
    void toolCome();
    void moveCover(eng::Vec2 p);
    void seatCover();
    void showPutBackHint();
    void hideScrewdriver();

    SceneLayer* m_owner = nullptr;
    setting_panel* m_panel = nullptr;
    std::vector<Hand_Indication*> m_hints;
    Numbers m_numbers;
    Files m_files;
    Parts m_parts;
    Handlers m_handlers;
    std::vector<Screw> m_screws;
    std::vector<Button> m_buttons;

    Held m_held = Held::Nothing;
    bool m_unscrewing = true;  // the way the screwdriver turns in the pass under way
    bool m_screwsOut = false;
    bool m_backAllowed = false;
    bool m_liftMayBeLost = false;  // input went off with the screwdriver in hand, no move since
    int m_current = -1;
};
