#pragma once
// The customer-serving loop of the beach's food stalls (the popcorn stall, the coffee counter, the
// juice stall, the food counter). A customer comes to the counter, an order bubble shows what it
// wants, the hand points at the first step, the child prepares the order with the stall's own steps
// and drags the product onto the customer, who consumes it and is praised while coins fly into the
// panel's counter; the customer leaves and the next one comes. After the last customer the panel's
// end-of-level menu opens. Nothing of it is stored.
//
// Two variants:
// - in-scene turns (popcorn, coffee): the stall holds the three customer looks, one figure each,
//   and serves every customer of the visit; the loop counts the turns (`play_count`), brings each
//   customer on stage in turn (`customer_no` 1, 2, 3, 1, ...), and calls the stall's next-turn
//   handler 3 s after the exit, which starts the next turn (Popup_Open(1)) and resets the tools;
//   the twelfth turn brings no customer but the falling stars and the end-of-level menu;
// - reload turns (juice, food counter): the stall holds one figure, of the global `customer`, which
//   its set-up raises (1, 2, 3, 1, ...) and a serve that finds 3 sets back to 0; the next-turn
//   handler replaces the stall with a fresh copy of itself, or ends the level (endLevel).
//
// A stall keeps its own operation names and calls the loop from them. The in-scene ones:
// - Popup_Open(delay): if (!loop.beginTurn()) return; Character_Enter(); loop.openBubble(delay);
//   Generate_PopupItem(); loop.hintFirstStep(home of the order's first item, delay);
// - Character_Enter(): loop.enter(); Character_Exit(): loop.exit();
// - Idle_Animation(f), Sad_Animation(f), Activity_Animation(f): loop.idleStep(f), sadStep(f),
//   activityStep(f); appriciation(): loop.praise();
// - Show_Character_Serve_Indication(): loop.showServeIndication(product);
// - the serve routine: loop.serve(product, fill), then the stall's own extras (a topping fading);
// - Reset_Item(): from the next-turn handler, with Popup_Open(1).
// The reload ones add their figure with addFigures() where their layout makes it, start the idle
// cycle themselves where they need it (startCycle), serve with serve(nullptr, nullptr) when they
// move the product themselves (or, with a serve of their own, call countServe() and exit()), and
// call endLevel() after their last customer.
// From the touch handlers: a stall's first step of a product (the box from the stand, the cup from
// the shelf) is taken only while canStartProduct(); the carried product is offered on every move
// and at the lift (offer), which says when the serve routine is to run.
//
// Timers run on the stall's own nodes (the stall layer, the two timer carriers, the busy marker, the
// bubble, the figures), so they pause and go with the scene; stopping one carrier's actions cancels
// exactly its timer. Draws come from the shared random engine. Engine thread only.
#include <array>
#include <functional>

#include "eng/base/Types.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Node;
class ProgressTimer;
class SkeletonAnimation;
}  // namespace eng

class CustomerLoop {
public:
    static constexpr int kLooks = 3;  ///< "Customer1.json" to "Customer3.json"

    enum class Variant {
        InScene,  ///< one stall serves every customer of the visit
        Reload,   ///< one stall per customer; the stall replaces itself for the next
    };
    /// The touch event on which a carried product reaching the customer is served.
    enum class ServeOn { Lift, Move };
    /// How long the customer stays after the praise.
    enum class ExitWait {
        PreviousActivity,  ///< the activity chosen at the previous serve of the visit (0 at the first)
        ThisActivity,      ///< the activity chosen at this serve
    };

    /// A stall's column of the loop: what differs from stall to stall. Points are design points
    /// (window-scaled), rectangles a design origin with a raw size.
    struct Numbers {
        Variant variant = Variant::InScene;

        // --- the customers ----------------------------------------------------------------------
        std::array<eng::Vec2, kLooks> spots{};  ///< where customer 1, 2, 3 stands
        float spotInsets = 0;                   ///< insets (`i5Width`) each spot moves right by; -1 left
        int figureZ = 0;
        float appearAfter = 1;     ///< reload: seconds from addFigures() until the figure shows
        float appearScale = 1;     ///< reload: its scale then (it is made at 0)
        float vanishAfter = 0.9f;  ///< reload: from "Fad_Out" until the figure drops to scale 0
        float sadAfter = 15;       ///< every idle step's countdown to a sad step

        // --- a turn (in-scene) ------------------------------------------------------------------
        int customers = 11;           ///< turns a visit; the next beginTurn() ends the level
        float bubbleOpenTime = 0.2f;  ///< 0 to 1 with a back-out ease
        const char* bubbleSound = "entry_Sound.mp3";
        float cycleAfterBubble = 2;          ///< the open bubble until the first idle step
        eng::Vec2 workSpot{};                ///< where the first hint leads
        eng::Vec2 firstHintOffset{-50, 20};  ///< raw, from the first item's home
        float firstHintLead = 0.3f;          ///< the hint's delay beyond the bubble's
        float firstHintScale = 0.6f;

        // --- the serve --------------------------------------------------------------------------
        ServeOn serveOn = ServeOn::Lift;
        bool namesProduct = true;  ///< "Serve_Ready" once ready, "Serve_Done" once served; false: the
                                   ///< stall marks its product its own way
        eng::Rect customerArea{};  ///< where the product is served (origin scaled, size raw)
        eng::Vec2 serveHintTo{};   ///< the serve hint's end, from the product
        float serveHintScale = 0.5f;
        eng::Vec2 burstAt{};  ///< the coins' burst
        float burstDelay = 0;
        eng::Vec2 frontOfCustomer{};  ///< with a product: where it moves, then rises
        float toFrontTime = 0.1f;
        float rise = 30;  ///< raw
        float riseTime = 1;
        float busyFor = 0;              ///< the busy marker's delay; 0: no busy marker
        const char* consume = nullptr;  ///< the consume animation ("Eating", "Drink"); none: null
        const char* consumeSound = nullptr;
        float consumeAfter = 0.1f;  ///< the serve until the consume (tracks cleared, carriers stopped)
        float drainTime = 2;        ///< the product's fill to 0 from then
        float praiseAfterDrain = 2;
        float bubbleCloseTime = 0.5f;  ///< at the praise, to scale 0
        float exitAfterPraise = 0;     ///< before the exit wait
        ExitWait exitWait = ExitWait::PreviousActivity;
        float nextAfterExit = 3;  ///< the exit until the next-turn handler
    };

    /// What the loop works on, all of the stall's own making.
    struct Parts {
        eng::Node* stall = nullptr;  ///< the stall layer: the figures' parent, the serve's clock
        setting_panel* panel = nullptr;
        Hand_Indication* hints = nullptr;
        eng::Node* idleCarrier = nullptr;  ///< holds the wait between idle steps
        eng::Node* sadCarrier = nullptr;   ///< holds the sad countdowns
        eng::Node* busyMarker = nullptr;   ///< runs the busy delay at the serve (in-scene)
        eng::Node* bubble = nullptr;       ///< the order bubble, at scale 0 while closed
    };

    CustomerLoop() = default;
    /// `nextTurn` runs `nextAfterExit` after each exit.
    CustomerLoop(const Numbers& numbers, const Parts& parts, std::function<void()> nextTurn);

    // --- the figures ----------------------------------------------------------------------------
    /// Where the stall's layout makes them. In-scene: the three looks on their spots at opacity 0.
    /// Reload: `customer` raised (past 3 it starts at 1 again) and one figure of that look at scale
    /// 0 on its spot, at `appearScale` after `appearAfter`.
    void addFigures();
    /// The figure on stage (in-scene: customer `customer_no`; null before the first); reload: the one.
    [[nodiscard]] eng::SkeletonAnimation* figure() const;
    /// In-scene: look 1 to 3; null for any other.
    [[nodiscard]] eng::SkeletonAnimation* figure(int look) const;
    /// The look on stage: `customer_no`, or the reload figure's number.
    [[nodiscard]] int customerNumber() const;

    // --- a turn (in-scene) ------------------------------------------------------------------------
    /// Counts the turn; false for the one past the last, which ends the level instead (endLevel).
    bool beginTurn();
    /// The next look fades in over 1 s with its entry animation and "Tap_1" behind it.
    void enter();
    /// After `delay` the bubble opens with its sound; the idle cycle starts after that.
    void openBubble(float delay);
    /// The hand from the first item's home (offset) to the work spot, after the bubble, for ever.
    void hintFirstStep(eng::Vec2 itemHome, float delay);
    /// Falling stars at the window's centre after 1 s, and the end-of-level menu.
    void endLevel();

    // --- the customer's cycle ---------------------------------------------------------------------
    /// An idle step on the figure on stage (the cycle then runs on by itself until the serve).
    void startCycle();
    /// Both carriers stopped: no idle step and no sad step follow.
    void stopCycle();
    /// One idle animation drawn and queued; the next step after its length, and a sad countdown.
    void idleStep(eng::SkeletonAnimation* figure);
    /// One sad animation drawn and queued; every countdown stopped; an idle step after its length.
    void sadStep(eng::SkeletonAnimation* figure);
    /// One activity animation drawn and queued; its length becomes `activity_duration`.
    float activityStep(eng::SkeletonAnimation* figure);
    /// An activity step on the figure on stage, then one praise clip.
    void praise();

    // --- the serve --------------------------------------------------------------------------------
    /// Whether a new product may be started: a turn is open and the busy marker is idle.
    [[nodiscard]] bool canStartProduct() const;
    /// A turn is open: from beginTurn (reload: from the start) until the serve.
    [[nodiscard]] bool isTurnOpen() const { return m_turnOpen; }
    /// The product is ready: named "Serve_Ready" (when the numbers name it), the hand from it to the
    /// customer for ever.
    void showServeIndication(eng::Node* product);
    /// The carried product, with the box the stall tests, at a move or the lift: true when it is
    /// served now (the event the numbers serve on, the box meets the customer's area, and a named
    /// product is still "Serve_Ready", which then becomes "Serve_Done"). The stall then runs its
    /// serve routine; on a miss at the lift it puts the product back itself.
    bool offer(eng::Node* product, const eng::Rect& box, ServeOn event);
    /// The serve: the coins at once (booked by the panel at the call), the product to the customer,
    /// the consume, the praise, the exit and the next turn, as the numbers time them. `product` and
    /// `fill` may be null when the stall moves and drains its product itself.
    void serve(eng::Node* product, eng::ProgressTimer* fill);
    /// The customer leaves: "Fad_Out", then fades out (in-scene) or drops to scale 0 (reload).
    void exit();
    /// Reload: what a serve records for the next copies: `customer` back to 0 after the third look,
    /// and `ShowAdsOnes`. serve() does it; a stall with a serve routine of its own calls it there.
    void countServe();

    // --- what the stall may read --------------------------------------------------------------------
    [[nodiscard]] int turnsStarted() const { return play_count; }
    [[nodiscard]] float activityDuration() const { return activity_duration; }
    [[nodiscard]] const Numbers& numbers() const { return m_numbers; }

private:
    void at(float delay, std::function<void()> fn);
    [[nodiscard]] eng::Vec2 spot(int look) const;

    Numbers m_numbers;
    Parts m_parts;
    std::function<void()> m_nextTurn;
    std::array<eng::SkeletonAnimation*, kLooks> m_figures{};  // in-scene: one a look; reload: [0]
    int m_reloadLook = 0;
    bool m_turnOpen = false;

    int customer_no = 0;
    int play_count = 0;
    float activity_duration = 0;
};
