// The hint layer: each hint's place, cycle and end, each Hide, the two particle effects, and
// touches passing through to the scene.
#include "services/Hand_Indication.h"

#include <gtest/gtest.h>

#include <functional>

#include "eng/media/ParticleSystem.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::PlayStage;
using gptest::timesPlayed;

// As a repeat count this keeps a hint running until its Hide is called.
constexpr int kForever = -1;
// Arrow1Indi and HideArrow1 leave the arrow here, while ArrowHint and HideArrow use
// kParkedPosition.
const Vec2 kArrowOneParking(10000, 10000);

// The timing tests place a hint, move the clock to a chosen point of its cycle and check the
// sprite there. The hints reuse four sprites, so a new hint or a Hide has to stop what the sprite
// was doing before.
class HandIndicationTest : public gptest::SceneTest {
protected:
    void SetUp() override {
        stage = PlayStage::open(*harness);
        hints = stage->addHints();
    }
    // Takes a time on the harness clock, counted from the start of the test, and must not be given
    // one in the past.
    void until(double seconds) { harness->advance(seconds - harness->now()); }
    // Positions reached through running actions are compared with a small tolerance, since adding
    // up frame times leaves rounding errors.
    static void expectAt(const eng::Node* n, Vec2 p, const char* what) {
        EXPECT_NEAR(n->getPositionX(), p.x, 0.01f) << what;
        EXPECT_NEAR(n->getPositionY(), p.y, 0.01f) << what;
    }

    PlayStage* stage = nullptr;
    Hand_Indication* hints = nullptr;
};

TEST_F(HandIndicationTest, EverySpriteStartsParkedAndUnseen) {
    for (eng::Sprite* s : {hints->hand(), hints->ringOne(), hints->ringTwo(), hints->arrow()}) {
        EXPECT_EQ(s->getPosition(), kParkedPosition) << s->getFileName();
        EXPECT_EQ(s->getOpacity(), 0) << s->getFileName();
    }
    // The anchor decides which part of the picture lies on the hint's point: for the hand a spot
    // on its top edge, for the arrow the middle of its bottom edge.
    EXPECT_EQ(hints->hand()->getAnchorPoint(), Vec2(0.3f, 1));
    EXPECT_EQ(hints->arrow()->getAnchorPoint(), Vec2(0.5f, 0));
    // Drawn arrow on top, hand at the bottom.
    const auto& children = hints->getChildren();
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].get(), hints->hand());
    EXPECT_EQ(children[3].get(), hints->arrow());
}

TEST_F(HandIndicationTest, OneWayMoveRepeatsUntilHiddenThenStaysParked) {
    const Vec2 from(200, 300), to(600, 300);
    hints->OneWayMove(from, to, 30, 0.5f, 1.2f, kForever);
    // The hand takes its place, turn and scale at the call itself and only stays transparent
    // during the delay.
    EXPECT_EQ(hints->hand()->getPosition(), from);
    EXPECT_FLOAT_EQ(hints->hand()->getRotation(), 30);
    EXPECT_FLOAT_EQ(hints->hand()->getScaleX(), 1.2f);
    until(0.5 - 1.0 / 60);
    EXPECT_EQ(hints->hand()->getOpacity(), 0);  // still waiting its delay
    // The 0.5 s delay plus half of the 1 s move, so the hand is half way from 200 to 600.
    until(1.0);
    EXPECT_EQ(hints->hand()->getOpacity(), 255);
    EXPECT_NEAR(hints->hand()->getPositionX(), 400, 1);  // half way
    // A round is 1.5 s; many rounds later it still runs.
    until(0.5 + 1.5 * 6 + 1.0);
    expectAt(hints->hand(), to, "at the end of a move, many rounds in");
    // Seven rounds of 1.5 s after the delay, plus a quarter of the next move: 200 + 400 / 4 = 300.
    until(0.5 + 1.5 * 7 + 0.25);
    EXPECT_NEAR(hints->hand()->getPositionX(), 300, 1);
    hints->HideHand();
    EXPECT_EQ(hints->hand()->getPosition(), kParkedPosition);
    EXPECT_EQ(hints->hand()->getOpacity(), 0);
    // Two more rounds would fit in here, so an action that survived HideHand would have moved the
    // hand.
    harness->advance(3);
    EXPECT_EQ(hints->hand()->getPosition(), kParkedPosition);
}

TEST_F(HandIndicationTest, OneWayMoveOnceShowsOneMovementAndParks) {
    hints->OneWayMove({200, 300}, {600, 300}, 0, 0, 1, 1);
    until(1.0);
    expectAt(hints->hand(), {600, 300}, "end of the move");
    // The move ends at 1.0 s and the round at 1.5 s; the extra frame lets the parking step run.
    until(1.5 + 1.0 / 60);
    EXPECT_EQ(hints->hand()->getPosition(), kParkedPosition);
    EXPECT_EQ(hints->hand()->getOpacity(), 0);
    until(4);
    EXPECT_EQ(hints->hand()->getPosition(), kParkedPosition);
}

TEST_F(HandIndicationTest, TowWayMoveGoesThereAndBackEveryTwoSeconds) {
    hints->TowWayMove({100, 100}, {500, 100}, 0, 0, 1, 2);
    EXPECT_EQ(hints->hand()->getOpacity(), 0);
    // With no delay the hand still needs one frame before it shows, because its action does its
    // first work on a step.
    harness->step();
    EXPECT_EQ(hints->hand()->getOpacity(), 255);
    until(1.0);
    expectAt(hints->hand(), {500, 100}, "there");
    until(2.0);
    expectAt(hints->hand(), {100, 100}, "back");
    until(3.0);
    expectAt(hints->hand(), {500, 100}, "there again");
    // Two rounds of 2 s end at 4.0 s, and the hand parks within a frame of that.
    until(4.0 + 1.0 / 60);
    EXPECT_EQ(hints->hand()->getPosition(), kParkedPosition);
}

TEST_F(HandIndicationTest, TowMoveVisitsBothPointsThenJumpsBack) {
    hints->TowMove({100, 100}, {300, 100}, {300, 400}, 0, 0, 1, 1);
    // Each leg takes 1 s whatever its length: 200 to the second point, then 300 to the third.
    // After the last leg the hand rests for 0.5 s before it parks.
    until(1.0);
    expectAt(hints->hand(), {300, 100}, "b");
    until(2.0);
    expectAt(hints->hand(), {300, 400}, "c");
    until(2.5 + 1.0 / 60);
    EXPECT_EQ(hints->hand()->getPosition(), kParkedPosition);
}

TEST_F(HandIndicationTest, ABlinkAtANewPlaceRestartsThere) {
    hints->Blink({200, 200}, 0, 0, 1, kForever);
    until(0.5);
    EXPECT_EQ(hints->hand()->getOpacity(), 255);
    // Called in the middle of a round, this must stop the first blink. Otherwise two actions would
    // set the opacity of the same hand.
    hints->Blink({700, 500}, 0, 0, 1, kForever);
    EXPECT_EQ(hints->hand()->getPosition(), Vec2(700, 500));
    // Its round runs afresh from here: fade in (already full) for 0.5 s, then out for 0.5 s.
    until(0.5 + 0.75);
    // Half way through the fade out, 255 / 2 = 127.5. The tolerance covers opacity being a whole
    // number.
    EXPECT_NEAR(hints->hand()->getOpacity(), 127.5, 3);
    until(0.5 + 1.0);
    EXPECT_EQ(hints->hand()->getOpacity(), 0);
    until(10);
    EXPECT_EQ(hints->hand()->getPosition(), Vec2(700, 500));  // the old one does not park it
}

TEST_F(HandIndicationTest, TapEffectTapsTwiceEveryPointNineSecondsAndStaysShown) {
    const Vec2 pos(400, 300);
    // Two rounds with an offset of (0, 20). Each tap is 0.1 s out and 0.1 s back, so the two taps
    // take 0.4 s and the rest of the 0.9 s round is a pause.
    hints->Tap_Effect(pos, 0, 0, 1, 2, 0, 20);
    harness->step();
    EXPECT_EQ(hints->hand()->getOpacity(), 255);
    until(0.1);
    expectAt(hints->hand(), {400, 320}, "first tap up");
    until(0.2);
    expectAt(hints->hand(), pos, "first tap down");
    until(0.3);
    expectAt(hints->hand(), {400, 320}, "second tap up");
    until(0.9 + 0.1);
    expectAt(hints->hand(), {400, 320}, "next round");
    // The rounds are over at 1.8 s. Unlike the moves, this hint does not park the hand at the end
    // but leaves it visible on its point.
    until(3);
    expectAt(hints->hand(), pos, "after the repeats");
    EXPECT_EQ(hints->hand()->getOpacity(), 255);
}

TEST_F(HandIndicationTest, ArrowHintHopsInPlaceAndParks) {
    const Vec2 pos(500, 500);
    hints->ArrowHint(pos, 90, 0.2f, 2, 1);
    EXPECT_FLOAT_EQ(hints->arrow()->getRotation(), 90);
    // ArrowHint multiplies the scale it is given by the view's mean scale; Arrow1Indi uses its
    // scale as it is.
    EXPECT_FLOAT_EQ(hints->arrow()->getScaleX(), 2 * ViewScales::current().mean);
    until(0.3);
    EXPECT_EQ(hints->arrow()->getOpacity(), 255);
    // The hops start at 0.3 s and take 0.25 s each, so this is the middle of the first, and 0.55 s
    // lies between the two.
    until(0.3 + 0.125);
    EXPECT_GT(hints->arrow()->getPositionY(), pos.y + 2);
    until(0.3 + 0.25);
    expectAt(hints->arrow(), pos, "between its two hops");
    // Two hops of 0.25 s end at 0.8 s, and one more frame parks the arrow.
    until(0.8 + 1.0 / 60);
    EXPECT_EQ(hints->arrow()->getPosition(), kParkedPosition);
    EXPECT_EQ(hints->arrow()->getOpacity(), 0);
}

TEST_F(HandIndicationTest, Arrow1IndiShowsAtOnceAndBouncesUntilHidden) {
    const Vec2 pos(300, 200);
    hints->Arrow1Indi(pos, 0, 0.8f, kForever);
    harness->step();
    EXPECT_TRUE(hints->arrow()->isVisible());
    EXPECT_EQ(hints->arrow()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(hints->arrow()->getScaleX(), 0.8f);
    // A hop takes 0.4 s and rises 10, so its top comes at 0.2 s.
    until(0.2);
    EXPECT_NEAR(hints->arrow()->getPositionY(), pos.y + 10, 0.5);
    until(0.4);
    expectAt(hints->arrow(), pos, "end of a hop");
    // Fifty hops of 0.4 s plus half of another, so the arrow is at the top again.
    until(20.2);
    EXPECT_NEAR(hints->arrow()->getPositionY(), pos.y + 10, 0.5);

    hints->HideArrow1();
    // HideArrow1 switches off visibility, which the opacity set by ArrowHint cannot undo. Only a
    // new Arrow1Indi turns it on again.
    EXPECT_FALSE(hints->arrow()->isVisible());
    EXPECT_EQ(hints->arrow()->getPosition(), kArrowOneParking);
    hints->ArrowHint(pos, 0, 0, 1, kForever);  // does not make it visible again
    harness->advance(1);
    EXPECT_FALSE(hints->arrow()->isVisible());
    hints->Arrow1Indi(pos, 0, 1, kForever);
    harness->step();
    EXPECT_TRUE(hints->arrow()->isVisible());
}

TEST_F(HandIndicationTest, Arrow1IndiEndsHiddenAtItsOwnParking) {
    hints->Arrow1Indi({300, 200}, 0, 1, 2);
    // Two hops of 0.4 s, plus a frame for the ending step.
    until(0.8 + 1.0 / 60);
    EXPECT_FALSE(hints->arrow()->isVisible());
    EXPECT_EQ(hints->arrow()->getPosition(), kArrowOneParking);
}

TEST_F(HandIndicationTest, RingsPulseAroundTheMeanScaleAndHideParksThem) {
    float mean = ViewScales::current().mean;
    // Pairs a ring with its own calls, so that both rings go through the same checks.
    struct Ring {
        eng::Sprite* sprite;
        std::function<void()> show, hide;
    };
    // A lambda cannot capture a member by itself, so the pointer is copied into a local that can
    // be captured by value.
    Hand_Indication* h = hints;
    const Ring rings[] = {
        {h->ringOne(),
         [h] {
             h->Round1Indi1({400, 400}, 0, kForever);
         },
         [h] { h->HideRound1(); }},
        {h->ringTwo(),
         [h] {
             h->Round1Indi2({400, 400}, 0, kForever);
         },
         [h] { h->HideRound2(); }},
    };
    for (const Ring& r : rings) {
        // The second ring starts later on the same clock, so its times count from here.
        double start = harness->now();
        r.show();
        EXPECT_EQ(r.sprite->getPosition(), Vec2(400, 400));
        until(start + 0.1);
        EXPECT_EQ(r.sprite->getOpacity(), 255);
        // The pulse reaches 1.1 times the mean scale at 0.5 s and 0.9 times at 0.9 s.
        until(start + 0.5);
        EXPECT_NEAR(r.sprite->getScaleX(), 1.1f * mean, 1e-4);
        until(start + 0.9);
        EXPECT_NEAR(r.sprite->getScaleX(), 0.9f * mean, 1e-4);
        EXPECT_GT(r.sprite->getNumberOfRunningActions(), 0u);
        r.hide();
        EXPECT_EQ(r.sprite->getPosition(), kParkedPosition);
        EXPECT_EQ(r.sprite->getOpacity(), 0);
        EXPECT_EQ(r.sprite->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(HandIndicationTest, HidesStopTheirSpriteAtOnce) {
    hints->ArrowHint({500, 500}, 0, 0, 1, kForever);
    harness->advance(0.3);
    hints->HideArrow();
    EXPECT_EQ(hints->arrow()->getPosition(), kParkedPosition);
    EXPECT_EQ(hints->arrow()->getOpacity(), 0);
    // Long enough for a hop that had not been stopped to move the arrow away from its parking.
    harness->advance(1);
    EXPECT_EQ(hints->arrow()->getPosition(), kParkedPosition);
}

TEST_F(HandIndicationTest, StarsAndBurstEachStartWithTheirOwnSoundAfterTheirDelay) {
    // The flag picks the effect: true gives the stars with their ending sound, false the burst
    // with the tool sound.
    hints->Particle({300, 500}, 0.5f, true);
    hints->Particle({700, 500}, 1.0f, false);
    // Both systems are in the scene from the call on, before their delays pass, so they can be
    // looked up at once in the order they were made.
    auto systems = harness->findByClass("ParticleSystem");
    ASSERT_EQ(systems.size(), 2u);
    auto* stars = static_cast<eng::ParticleSystem*>(systems[0]);
    auto* burst = static_cast<eng::ParticleSystem*>(systems[1]);
    EXPECT_EQ(stars->getFileName(), "fallingstar.plist");
    EXPECT_EQ(burst->getFileName(), "toolComplete.plist");
    EXPECT_FALSE(stars->isActive());
    until(0.5);
    EXPECT_TRUE(stars->isActive());
    EXPECT_FALSE(burst->isActive());
    // Comparing the whole list also shows that the burst has not sounded early.
    EXPECT_EQ(harness->soundsPlayed(), std::vector<std::string>{"ending particle.mp3"});
    until(1.0);
    EXPECT_TRUE(burst->isActive());
    EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 1u);
}

TEST_F(HandIndicationTest, TouchesStillReachTheSceneAndTheLayerRemembersWhere) {
    harness->tap(321, 123);
    // The hint layer lies over the stage, and the stage must still get the tap exactly once.
    EXPECT_EQ(stage->touchesSeen, 1);
    EXPECT_EQ(hints->lastTouch(), Vec2(321, 123));
}

TEST_F(HandIndicationTest, ShowingTellsWhatEachRunningHintPointsAtUntilItIsHiddenOrEnds) {
    using Showing = Hand_Indication::Showing;
    Hand_Indication* h = hints;
    const Vec2 a(200, 300), b(600, 300), c(600, 500);
    // One hint and what showing() should report for it. A case without a hide ends by itself, and
    // endsAfter says when.
    struct Case {
        const char* what;
        std::function<void()> show, hide;
        Showing shows;
        double endsAfter;  // seconds from the show when it ends by itself; 0: when hidden
    };
    // The first value in shows is true for a hint that travels and false for one that stays put,
    // whose two points are then the same. TowMove reports its first and last points and leaves out
    // the one in the middle.
    const Case cases[] = {
        {"OneWayMove",
         [=] { h->OneWayMove(a, b, 0, 0.5f, 1, kForever); },
         [=] { h->HideHand(); },
         {true, a, b},
         0},
        {"OneWayMove once", [=] { h->OneWayMove(a, b, 0, 0.5f, 1, 1); }, nullptr, {true, a, b}, 2},
        {"TowWayMove",
         [=] { h->TowWayMove(a, b, 0, 0, 1, kForever); },
         [=] { h->HideHand(); },
         {true, a, b},
         0},
        {"TowMove", [=] { h->TowMove(a, b, c, 0, 0, 1, kForever); }, [=] { h->HideHand(); }, {true, a, c}, 0},
        {"Blink", [=] { h->Blink(b, 0, 0.5f, 1, kForever); }, [=] { h->HideHand(); }, {false, b, b}, 0},
        {"Tap_Effect twice", [=] { h->Tap_Effect(c, 0, 0, 1, 2, 0, 20); }, nullptr, {false, c, c}, 1.8},
        {"ArrowHint",
         [=] { h->ArrowHint(c, 0, 0.2f, 1, kForever); },
         [=] { h->HideArrow(); },
         {false, c, c},
         0},
        {"Arrow1Indi", [=] { h->Arrow1Indi(a, 0, 1, kForever); }, [=] { h->HideArrow1(); }, {false, a, a}, 0},
        {"Round1Indi1",
         [=] { h->Round1Indi1(b, 0.1f, kForever); },
         [=] { h->HideRound1(); },
         {false, b, b},
         0},
        {"Round1Indi2", [=] { h->Round1Indi2(a, 0, kForever); }, [=] { h->HideRound2(); }, {false, a, a}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Nothing may be left over from the case before, or the one-entry comparisons below would
        // fail for the wrong hint.
        ASSERT_TRUE(hints->showing().empty());
        const double start = harness->now();
        k.show();
        EXPECT_EQ(hints->showing(), std::vector<Showing>{k.shows}) << "from the call, its delay included";
        // At 0.3 s OneWayMove is still in its 0.5 s delay while ArrowHint is past its own, so both
        // states are covered.
        harness->advance(0.3);
        EXPECT_EQ(hints->showing(), std::vector<Showing>{k.shows});
        if (k.hide) {
            k.hide();
        } else {
            // Checked 0.1 s either side of the end: 2 s is a 0.5 s delay plus one 1.5 s round, and
            // 1.8 s is two tap rounds of 0.9 s.
            until(start + k.endsAfter - 0.1);
            EXPECT_EQ(hints->showing(), std::vector<Showing>{k.shows}) << "until it ends";
            until(start + k.endsAfter + 0.1);
        }
        EXPECT_TRUE(hints->showing().empty());
    }
    // Several at once: the hand's first, then the rings', then the arrow's.
    h->ArrowHint(c, 0, 0, 1, kForever);
    // The hints are started arrow first and hand last, so the order of the result cannot come from
    // the order of the calls.
    h->Round1Indi1(b, 0, kForever);
    h->OneWayMove(a, b, 0, 0, 1, kForever);
    EXPECT_EQ(hints->showing(), (std::vector<Showing>{{true, a, b}, {false, b, b}, {false, c, c}}));
}

TEST_F(HandIndicationTest, RescaleImageFitsTheLongerSide) {
    auto wide = eng::Sprite::createWithSize("wide", {200, 100});
    auto tall = eng::Sprite::createWithSize("tall", {100, 200});
    // The longer side is divided into its own limit: 100 / 200 = 0.5, and the limit of 10 for the
    // height plays no part.
    EXPECT_FLOAT_EQ(Hand_Indication::rescaleImage(wide, 100, 10), 0.5f);
    // 300 / 200 would be 1.5, but the result is capped at 1, so a picture is never enlarged.
    EXPECT_FLOAT_EQ(Hand_Indication::rescaleImage(wide, 300, 10), 1);
    // Here the height is the longer side, so the second limit counts: 50 / 200 = 0.25.
    EXPECT_FLOAT_EQ(Hand_Indication::rescaleImage(tall, 10, 50), 0.25f);
    EXPECT_FLOAT_EQ(Hand_Indication::rescaleImage(tall, 10, 300), 1);
}

}  // namespace
