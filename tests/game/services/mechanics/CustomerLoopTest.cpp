// The customer-serving loop on a small stall of its own, in both variants: a tap on the stall's
// one item makes the product, which is dragged onto the customer. In-scene, the stall serves its
// customers turn by turn; reloaded, it replaces itself with a fresh copy for every customer.
#include "services/mechanics/CustomerLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/scenes/ScenePlay.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SceneLayer.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Variant = CustomerLoop::Variant;

// Plays whole customer visits against CustomerLoop through a small stall scene. A tap on the item
// shows the product, a drag offers it to the loop, and an accepted offer serves it; the loop later
// calls nextTurn(), which opens the next turn in the same scene or replaces the scene with a new
// copy. The tests watch the figures' animations, the clock, the coins and the global customer
// number. Turns must be opened before a product can be made, so the helpers wait for the bubble
// first and then tap and drag.
constexpr Vec2 kItemAt{100, 300}, kCounterAt{535, 192}, kBubbleAt{388, 553};
constexpr int kReloadCustomers = 12;
// The test for an idle step is membership in this list, so entry, exit and activity animations do
// not count as idle.
constexpr std::array kIdles = {"Down", "Happy", "Happy_EB", "Left", "Right", "Idal", "Idal_EB"};
constexpr std::array kSads = {"Sad", "Sad_EB"};
// The animations that may follow the praise; which one plays is read from the figure at run time.
constexpr std::array kActivities = {"Tap_2", "Tap_3", "Tap_4", "Tap_5", "Tap_6"};

template <size_t N>
bool isOneOf(const std::string& name, const std::array<const char*, N>& names) {
    // Comparing a C string with a std::string compares the text, not the pointers.
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The in-scene branch returns early and leaves the fields it does not set at their defaults; the
// reload branch below sets its delays explicitly.
CustomerLoop::Numbers stallNumbers(Variant variant) {
    CustomerLoop::Numbers n;
    n.variant = variant;
    n.workSpot = kCounterAt;
    // Covers x 481 to 541 and y 364 to 484. A finger at (511, 374) holds the product 50 higher, at
    // (511, 424), which is the middle of this area.
    n.customerArea = eng::Rect(481, 364, 60, 120);
    n.serveHintTo = {503, 430};
    if (variant == Variant::InScene) {
        n.spots = {{{360, 31}, {369, -36}, {374, -36}}};
        n.burstAt = {515, 320};
        n.burstDelay = 2.3f;
        n.frontOfCustomer = {515, 320};
        n.busyFor = 7;
        n.consume = "Eating";
        n.consumeSound = "Eat.mp3";
        return n;
    }
    // The food counter's way: one figure, served on the move that reaches it, no consume.
    n.spots = {{{401, 226}, {401, 226}, {401, 226}}};
    n.appearScale = 0.65f;
    n.serveOn = CustomerLoop::ServeOn::Move;
    n.burstAt = {512, 384};
    n.burstDelay = 0.5f;
    n.frontOfCustomer = {515, 420};
    // With no wait before the consume, none for the drain and none before the praise, the praise
    // falls on the serve itself, and the exit comes 0.5 s plus the length of this serve's activity
    // later.
    n.consumeAfter = 0;
    n.drainTime = 0;
    n.praiseAfterDrain = 0;
    n.exitAfterPraise = 0.5f;
    n.exitWait = CustomerLoop::ExitWait::ThisActivity;
    n.nextAfterExit = 2.9f;
    return n;
}

// How many reload copies have served their customer.
int g_reloadServed = 0;

// A minimal host for the loop. It owns the touch handling and the product's visibility and place,
// while the loop decides whether a product may be started, whether an offer is accepted and when
// the turn ends.
class LoopStall : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene(Variant variant) { return sceneWith(new LoopStall(variant)); }
    bool init() override {
        if (!SceneLayer::init()) return false;
        m_panel = addPanel(this, 110, {755, 719}, {900, 719});
        m_hints = addHintLayer(100);
        eng::Sprite* idle = createSprite(this, "DV_Back_Bg.png", windowCentre(), 1, 1, 0);
        eng::Sprite* sad = createSprite(this, "popcorn_table.png", {512, 188}, 1, 1, 1);
        eng::Sprite* busy = createSprite(this, "popcorn_stand.png", {118, 178}, 1, 1, 2);
        m_bubble = createSprite(this, "food_Popup.png", kBubbleAt, 0, 0, 1);
        m_item = createSprite(this, "popcorn_box_type_1.png", kItemAt, 1, 1, 3);
        m_product = createSprite(this, "popcorn_box_use_down_1.png", kParkedPosition, 1, 1, 5);
        // Visibility doubles as the sign that a product exists: onTouchBegan() refuses to make
        // another while this one is shown.
        m_product->setVisible(false);
        auto fill = eng::ProgressTimer::create(eng::Sprite::create("popcorn_inside_1.png"));
        m_product->addChild(fill, 0);
        // The raw pointer stays valid because the product holds the fill as its child.
        m_fill = fill.get();
        // The loop receives the nodes it works on and a callback for the end of a turn. The busy
        // marker is passed in-scene and left null in the reload variant.
        m_loop = CustomerLoop(stallNumbers(m_variant),
                              {.stall = this,
                               .panel = m_panel,
                               .hints = m_hints,
                               .idleCarrier = idle,
                               .sadCarrier = sad,
                               .busyMarker = m_variant == Variant::InScene ? busy : nullptr,
                               .bubble = m_bubble},
                              [this] { nextTurn(); });
        m_loop.addFigures();
        listenToSceneTouches();
        // In-scene the first turn opens after 1 s through the same path as later ones. A reload
        // copy has one customer, so its bubble stands open from the start and the cycle begins at
        // once, without beginTurn().
        if (m_variant == Variant::InScene) {
            after(1, [this] { Popup_Open(2); });
        } else {
            m_bubble->setScale(1);
            m_loop.startCycle();
        }
        return true;
    }
    [[nodiscard]] const char* getClassName() const override { return "LoopStall"; }

    void Popup_Open(float delay) {
        // A refused turn must stop here, before a figure enters or the bubble opens; that is how
        // the level ends without another customer.
        if (!m_loop.beginTurn()) return;
        m_loop.enter();
        m_loop.openBubble(delay);
        m_loop.hintFirstStep(kItemAt, delay);
    }

    bool onTouchBegan(Vec2 p) override {
        // The tap that makes the product does not pick it up, since carrying starts in the other
        // branch; it takes a second touch on the product.
        if (m_item->getBoundingBox().containsPoint(p) && !m_product->isVisible() &&
            m_loop.canStartProduct()) {
            m_product->setVisible(true);
            m_product->setPosition(kCounterAt);
            m_fill->setPercentage(100);
            m_loop.showServeIndication(m_product);
        } else if (m_product->getBoundingBox().containsPoint(p)) {
            m_carrying = true;
        }
        return true;
    }
    void onTouchMoved(Vec2 p) override {
        if (!m_carrying) return;
        // Holds the product 50 above the finger, so the offer is judged by the product's box and
        // not by where the finger is.
        m_product->setPosition(p + Vec2(0, 50));
        // The product is offered on moves and again on the lift, each time naming the event, so
        // that the loop's serveOn setting can decide which of them serves.
        if (m_loop.offer(m_product, m_product->getBoundingBox(), CustomerLoop::ServeOn::Move)) serve();
    }
    void onTouchEnded(Vec2) override {
        if (!m_carrying) return;
        // Cleared before the offer so that the drag is over whether the loop accepts or not; a
        // refused product goes back to the counter.
        m_carrying = false;
        if (m_loop.offer(m_product, m_product->getBoundingBox(), CustomerLoop::ServeOn::Lift))
            serve();
        else
            m_product->setPosition(kCounterAt);
    }

private:
    explicit LoopStall(Variant variant) : m_variant(variant) {}

    void serve() {
        // When a move serves, this makes the remaining moves and the lift of the same touch return
        // early, so the product is not offered twice.
        m_carrying = false;
        m_loop.serve(m_product, m_fill);
    }
    void nextTurn() {
        if (m_variant == Variant::InScene) {
            // Opens the next turn in place; if beginTurn() refuses, nothing enters, and the line
            // below merely shows the fill again.
            Popup_Open(1);
            m_fill->setVisible(true);
            return;
        }
        // Counts the customer just served before deciding: the first eleven calls replace the
        // scene, the twelfth ends the level.
        if (++g_reloadServed < kReloadCustomers)
            eng::Director::getInstance()->replaceScene(createScene(Variant::Reload));
        else
            m_loop.endLevel();
    }

    Variant m_variant;
    CustomerLoop m_loop;
    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_bubble = nullptr;
    eng::Sprite* m_item = nullptr;
    eng::Sprite* m_product = nullptr;
    eng::ProgressTimer* m_fill = nullptr;
    bool m_carrying = false;
};

class CustomerLoopTest : public gptest::ScenePlayTest {
protected:
    CustomerLoopTest() {
        isLevelClean = true;
        i5Width = 130;
        // From 0 the first reload copy shows look 1 and each further copy raises the number.
        customer = 0;  // as the beach map leaves it
        g_reloadServed = 0;
    }

    void open(Variant variant) {
        harness->run(LoopStall::createScene(variant));
        harness->step();
    }
    // The stall is the scene's first child. It is looked up on each call because a reload replaces
    // the scene and leaves older pointers stale.
    [[nodiscard]] eng::Node* stall() const { return harness->runningScene()->getChildren().front().get(); }
    [[nodiscard]] eng::Sprite* item() const { return picture("popcorn_box_type_1.png"); }
    [[nodiscard]] eng::Sprite* product() const { return picture("popcorn_box_use_down_1.png"); }
    [[nodiscard]] eng::Sprite* bubble() const { return picture("food_Popup.png"); }
    // Null when no such figure is in the running scene. In the reload variant that is how the
    // tests notice that a new copy has taken over.
    [[nodiscard]] eng::SkeletonAnimation* figure(int look) const {
        return figureOf(numbered("Customer%d.json", look));
    }
    [[nodiscard]] std::string playing(int look) const { return playingOn(figure(look)); }
    [[nodiscard]] static float length(int look, const std::string& name) {
        // Loads a separate skeleton just to read the duration, so the figure on the stage is left
        // undisturbed.
        auto f = eng::SkeletonAnimation::createWithFile(numbered("Customer%d.json", look),
                                                        numbered("Customer%d.atlas", look));
        return f->getAnimationDuration(name);
    }
    // The longest of the named animations, used as the slack when a change has to wait for
    // whichever one is playing.
    template <size_t N>
    [[nodiscard]] static float longest(int look, const std::array<const char*, N>& names) {
        float most = 0;
        for (const char* name : names) most = std::max(most, length(look, name));
        return most;
    }

    /// Whether the bubble stands open (not opening, not closing).
    [[nodiscard]] bool bubbleOpen() const {
        // Full scale alone is not enough, as an action could still be running on the bubble at
        // that moment.
        return bubble()->getScale() == 1 && bubble()->getNumberOfRunningActions() == 0;
    }
    /// Until a turn is open (the bubble up), then the item tapped: the product is on the counter.
    bool makeProduct(Where where = Where::current()) {
        // Waits up to 20 s, since the previous customer's activity and exit may still be under
        // way. The old product must be hidden too, or the tap would make nothing.
        if (!advanceUntil([&] { return bubbleOpen() && !product()->isVisible() && harness->reach(item()); },
                          20, where))
            return false;
        if (!tapNode(item(), {}, where)) return false;
        // The stall itself does not name the product, so the name shows that the loop was told
        // about it; a visible sprite alone would not.
        if (!product()->isVisible() || product()->getName() != "Serve_Ready") {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no product made";
            return false;
        }
        return true;
    }
    /// The product dragged onto the customer's area; the time of the serve.
    double serveProduct(Where where = Where::current()) {
        harness->advance(0.2);
        // The product ends up 50 above this point, in the middle of the customer's area. A failed
        // drag gives -1, which callers catch by asserting a time above 0.
        if (!dragNode(product(), stall()->convertToWorldSpace({511, 374}), 10, where)) return -1;
        return harness->now();
    }
    /// Until the look plays the animation; the time it started playing, or -1.
    double whenPlaying(int look, const std::function<bool(const std::string&)>& is, double seconds) {
        // Checks at the harness's steps, so the time returned can be late by a frame; the
        // tolerances in the tests allow for that.
        if (!harness->advanceUntil([&] { return is(playing(look)); }, seconds)) return -1;
        return harness->now();
    }
};

// --- the looks ---------------------------------------------------------------------------------

TEST_F(CustomerLoopTest, InTheStallTheLooksComeInTurnOneTwoThreeOne) {
    open(Variant::InScene);
    // In-scene all three figures exist from the start, fully transparent, and take turns by fading
    // in.
    for (int look = 1; look <= 3; ++look) {
        ASSERT_NE(figure(look), nullptr);
        EXPECT_EQ(figure(look)->getOpacity(), 0) << look;
    }
    const int expected[] = {1, 2, 3, 1};
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn + 1);
        const int look = expected[turn];
        ASSERT_TRUE(advanceUntil([&] { return figure(look)->getOpacity() > 0; }, 20));
        // The first look's entry animation is spelled with a different case from the other two,
        // and names are compared exactly.
        EXPECT_EQ(playing(look), look == 1 ? "Fad_IN" : "Fad_In");
        EXPECT_EQ(figure(look)->getQueuedCount(), 1u) << "Tap_1 behind";
        harness->advance(1.05);
        EXPECT_EQ(figure(look)->getOpacity(), 255) << "a 1 s fade";
        ASSERT_TRUE(makeProduct());
        ASSERT_GT(serveProduct(), 0);
    }
}

TEST_F(CustomerLoopTest, ReloadedTheLooksComeInTurnAndAVisitLeftAtThreeStartsAtOne) {
    const int expected[] = {1, 2, 3, 1, 2};
    open(Variant::Reload);
    for (int copy = 0; copy < 5; ++copy) {
        SCOPED_TRACE(copy + 1);
        const int look = expected[copy];
        // Read before any serve: the copy has already raised the number while opening, from 0 to 1
        // on the first round.
        EXPECT_EQ(customer, look);
        ASSERT_NE(figure(look), nullptr);
        EXPECT_EQ(figure(look)->getScale(), 0);
        harness->advance(1.05);
        EXPECT_FLOAT_EQ(figure(look)->getScale(), 0.65f);
        ASSERT_TRUE(makeProduct());
        ASSERT_GT(serveProduct(), 0);
        EXPECT_TRUE(ShowAdsOnes);
        // At the third look the serve puts the number back to 0, so the next copy raises it to 1
        // again; after looks 1 and 2 it stays as it is.
        EXPECT_EQ(customer, look == 3 ? 0 : look) << "set back when served at 3";
        ASSERT_TRUE(advanceUntil([&] { return figure(look) == nullptr; }, 10)) << "the next copy";
    }
    // A visit left before its third customer was served: the next copy is the first look.
    customer = 3;
    // Starts with 3 still stored, as no serve has put it back, so opening must wrap round to 1 and
    // not go on to a fourth look.
    open(Variant::Reload);
    EXPECT_EQ(customer, 1);
    EXPECT_NE(figure(1), nullptr);
}

// --- the open turn -----------------------------------------------------------------------------

TEST_F(CustomerLoopTest, NoProductIsStartedBetweenAServeAndTheNextTurnHoweverLongTheActivity) {
    open(Variant::InScene);
    // Before the first turn nothing is open either.
    harness->advance(0.5);
    ASSERT_TRUE(harness->reach(item()));
    tapNode(item());
    EXPECT_FALSE(product()->isVisible()) << "before the first turn";
    for (int serve = 1; serve <= 4; ++serve) {
        SCOPED_TRACE(serve);
        ASSERT_TRUE(makeProduct());
        ASSERT_GT(serveProduct(), 0);
        // Serves 1 to 4 are followed by looks 2, 3, 1 and 2.
        const int next = serve % 3 + 1;
        // Until the next customer comes in the item makes nothing, also once the busy marker ends.
        while (figure(next)->getOpacity() == 0 && harness->now() < 80) {
            tapNode(item());
            // After a serve the product is no longer named Serve_Ready, so seeing that name here
            // means a tap has made a new one.
            ASSERT_NE(product()->getName(), "Serve_Ready") << "made at " << harness->now();
            harness->advance(0.25);
        }
        // The loop above also ends when the clock runs out, so this tells a customer who came from
        // one who did not.
        ASSERT_LT(harness->now(), 60);
    }
}

// --- the idle and sad cycle --------------------------------------------------------------------

class CustomerLoopCycleTest : public CustomerLoopTest, public testing::WithParamInterface<Variant> {};

TEST_P(CustomerLoopCycleTest, AWaitingCustomerTurnsSadFifteenSecondsAfterTheFirstIdleStepAndIdlesAgain) {
    open(GetParam());
    const int look = 1;
    auto idle = [](const std::string& n) { return isOneOf(n, kIdles); };
    auto sad = [](const std::string& n) { return isOneOf(n, kSads); };
    const double firstIdle = whenPlaying(look, idle, 12);
    ASSERT_GT(firstIdle, 0);
    double sadAt = whenPlaying(look, sad, 20);
    ASSERT_GT(sadAt, 0);
    // Two frames of tolerance, as both times are read at step boundaries.
    EXPECT_GE(sadAt - firstIdle, 15 - 2.0 / 60);
    // The sad step may have to wait for the idle animation in progress, so it can come late by up
    // to the longest idle one.
    EXPECT_LE(sadAt - firstIdle, 15 + longest(look, kIdles) + 2.0 / 60);
    const double idleAgain = whenPlaying(look, idle, 5);
    ASSERT_GT(idleAgain, 0);
    EXPECT_LE(idleAgain - sadAt, longest(look, kSads) + 2.0 / 60);
    // And once more, about 15 s after that idle step (it may wait behind the end of the sad one).
    const double sadAgain = whenPlaying(look, sad, 25);
    ASSERT_GT(sadAgain, 0);
    // Here the countdown may start while the sad animation is still playing, before the idle step
    // is seen, so the wait can look shorter by up to the longest sad one.
    EXPECT_GE(sadAgain - idleAgain, 15 - longest(look, kSads) - 2.0 / 60);
    EXPECT_LE(sadAgain - idleAgain, 15 + longest(look, kIdles) + 2.0 / 60);
}

TEST_P(CustomerLoopCycleTest, ACustomerBeingServedNeverTurnsSad) {
    open(GetParam());
    const int look = 1;
    ASSERT_GT(whenPlaying(
                  look, [](const std::string& n) { return isOneOf(n, kIdles); }, 12),
              0);
    // About 5 s of the 15 s are left, so without a stop at the serve the sad step would fall
    // within the 20 s watched below.
    harness->advance(10);  // a sad countdown is running
    ASSERT_TRUE(makeProduct());
    ASSERT_GT(serveProduct(), 0);
    // Also stops once the figure is gone, because a reload takes this look out of the scene before
    // the 20 s are over.
    for (double t = 0; t < 20 && figure(look); t += 1.0 / 60) {
        ASSERT_FALSE(isOneOf(playing(look), kSads)) << "at " << t << " s after the serve";
        harness->step();
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, CustomerLoopCycleTest, testing::Values(Variant::InScene, Variant::Reload),
                         [](const testing::TestParamInfo<Variant>& info) {
                             return info.param == Variant::InScene ? "InScene" : "Reload";
                         });

// --- the serve and the exit --------------------------------------------------------------------

TEST_F(CustomerLoopTest, InTheStallTheExitWaitsForTheActivityOfThePreviousServe) {
    open(Variant::InScene);
    const int looks[] = {1, 2, 3};
    std::string previousActivity;
    for (int serve = 0; serve < 3; ++serve) {
        SCOPED_TRACE(serve + 1);
        const int look = looks[serve];
        ASSERT_TRUE(makeProduct());
        const size_t coins = static_cast<size_t>(Total_Coin);
        const double served = serveProduct();
        ASSERT_GT(served, 0);
        EXPECT_EQ(static_cast<size_t>(Total_Coin), coins + 3) << "booked at the serve";
        const double eating = whenPlaying(
            look, [](const std::string& n) { return n == "Eating"; }, 1);
        // One and a half frames of tolerance round the 0.1 s between the serve and the start of
        // the consume.
        EXPECT_NEAR(eating - served, 0.1, 1.5 / 60);
        EXPECT_TRUE(harness->isEffectPlaying("Eat.mp3"));
        // The praise, 2 s after the 2 s drain: the activity starts unless the exit cuts it off.
        ASSERT_TRUE(advanceUntil([&] { return !product()->isVisible(); }, 5)) << "hidden at the praise";
        const double praised = harness->now();
        // The sum of 0.1 s before the consume, 2 s of drain and 2 s up to the praise.
        EXPECT_NEAR(praised - served, 4.1, 1.5 / 60);
        EXPECT_EQ(praiseCount(), static_cast<size_t>(serve + 1));
        // Before the first serve there is no earlier activity to wait for, so the exit cuts this
        // serve's own activity off before it can be read.
        if (serve == 0) {
            EXPECT_EQ(playing(look), "Fad_Out") << "the first exit follows the praise at once";
        } else {
            ASSERT_TRUE(advanceUntil([&] { return isOneOf(playing(look), kActivities); }, 0.1));
            const std::string activity = playing(look);
            const double left = whenPlaying(
                look, [](const std::string& n) { return n == "Fad_Out"; }, 5);
            if (previousActivity.empty()) {
                // The first serve's activity was cut off as it started: one of the five.
                bool one = false;
                // The name of the first serve's activity is unknown, so the wait is compared with
                // the length of each of the five for look 1, and one match is enough.
                for (const char* a : kActivities)
                    one |= std::abs(left - praised - length(looks[0], a)) < 1.5 / 60;
                EXPECT_TRUE(one) << left - praised;
            } else {
                // On the third serve the wait equals the activity read on the second, measured on
                // look 2, the figure that played it.
                EXPECT_NEAR(left - praised, length(looks[serve - 1], previousActivity), 1.5 / 60)
                    << "the previous serve's " << previousActivity;
            }
            previousActivity = activity;
            continue;
        }
        // Reached after the first serve alone; the empty name sends the second serve to the
        // comparison with all five.
        previousActivity = "";
    }
}

TEST_F(CustomerLoopTest, ReloadedTheExitWaitsForThisServesActivityAndTheNextCustomerFollows) {
    open(Variant::Reload);
    harness->advance(1.1);
    ASSERT_TRUE(makeProduct());
    // Served on the move that reaches the customer, the finger still down.
    const Vec2 from = harness->reach(product()).point;
    const Vec2 to = stall()->convertToWorldSpace({511, 374});
    harness->touchDown(0, from);
    harness->step();
    double served = -1;
    for (int i = 1; i <= 10 && served < 0; ++i) {
        // Moves in tenths of the way and stops at the serve, leaving the finger down, which
        // dragNode() would not let the test check.
        harness->touchMove(0, from + (to - from) * (static_cast<float>(i) / 10));
        harness->step();
        if (product()->getName() == "Serve_Done") served = harness->now();
    }
    ASSERT_GT(served, 0) << "served on a move";
    EXPECT_EQ(Total_Coin, 3);
    // The praise has no delay here, so the activity must show almost at once after the serve.
    ASSERT_TRUE(advanceUntil([&] { return isOneOf(playing(1), kActivities); }, 0.1));
    const std::string activity = playing(1);
    const double left = whenPlaying(
        1, [](const std::string& n) { return n == "Fad_Out"; }, 6);
    // Half a second after the praise plus this serve's own activity, where the in-scene stall
    // waits for the previous one.
    EXPECT_NEAR(left - served, 0.5 + length(1, activity), 2.0 / 60);
    harness->advance(0.95);
    EXPECT_EQ(figure(1)->getScale(), 0);
    // The late lift comes while the customer is leaving; carrying ended at the serve, so the coins
    // must stay at 3.
    harness->touchUp(0, to);
    ASSERT_TRUE(advanceUntil([&] { return figure(2) != nullptr; }, 2.5));
    // Measured from the start of the exit animation to the moment the next copy's figure is found.
    EXPECT_NEAR(harness->now() - left, 2.9, 2.0 / 60);
    EXPECT_EQ(Total_Coin, 3) << "the lift serves nothing more";
}

// --- the level's end ---------------------------------------------------------------------------

TEST_F(CustomerLoopTest, TheTwelfthTurnBringsFallingStarsAndTheMenuButNoCustomer) {
    open(Variant::InScene);
    for (int serve = 1; serve <= 11; ++serve) {
        SCOPED_TRACE(serve);
        ASSERT_TRUE(makeProduct());
        ASSERT_GT(serveProduct(), 0);
    }
    // Eleven serves in a cycle of three end on look 2, since 11 leaves a remainder of 2.
    const int lastLook = 2;  // the eleventh: 1, 2, 3, ... 1, 2
    ASSERT_TRUE(advanceUntil([&] { return playing(lastLook) == "Fad_Out"; }, 10));
    const double left = harness->now();
    setting_panel* panel = nullptr;
    for (eng::Node* n : harness->findByClass("setting_panel")) panel = static_cast<setting_panel*>(n);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return panel->isFanOpen(); }, 4));
    EXPECT_NEAR(harness->now() - left, 3, 2.0 / 60);
    // Marked once the menu has opened, so the sounds of the eleven serves are left out of the
    // count below.
    const size_t sounds = harness->soundMark();
    harness->advance(1.05);
    const std::vector<std::string> played = harness->soundsSince(sounds);
    EXPECT_EQ(std::count(played.begin(), played.end(), "ending particle.mp3"), 1);
    eng::Node* stars = harness->find([](eng::Node* n) {
        auto* p = dynamic_cast<eng::ParticleSystem*>(n);
        return p && p->getFileName() == "fallingstar.plist";
    });
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getPosition(), Vec2(512, 384));
    // Long enough for another customer to have entered and the bubble to have opened, had the
    // twelfth turn been granted.
    harness->advance(10);
    for (int look = 1; look <= 3; ++look) EXPECT_EQ(figure(look)->getOpacity(), 0) << look;
    EXPECT_EQ(bubble()->getScale(), 0);
    // Eleven serves at 3 coins each; the end of the level adds none.
    EXPECT_EQ(Total_Coin, 33);
}

}  // namespace
