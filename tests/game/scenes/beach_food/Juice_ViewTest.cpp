// The juice stall as a child plays it: its set-up and entry, each order type step by step with
// the hint of every step, what it refuses, when it answers no touch, the praise's cool-down and
// the customer's sad turn, the visits of twelve customers each in a fresh copy of the stall, an
// exit popup that goes with its copy, and a count past twelve that still ends the visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/beach_food/JuicePlay.h"
#include "host/HostPort.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"
#include "world/MapBeach.h"

namespace {

using eng::Vec2;

// One frame at 60 frames a second. The tests use multiples of it as slack, so 2.5 frames allow
// about 0.042 s for a time that can only be read after whole steps.
constexpr double kFrame = 1.0 / 60;
// Taken off the x of the points that are written with it. The third glass, for example, stands at
// 358 - 130 = 228. The shelf fruits and bottles are listed without the subtraction: fruitPoint
// makes it for the fruits, while the bottles' points are compared as they are.
constexpr float kInset = 130;
constexpr const char* kErrorClips[] = {"No.mp3", "ohono.mp3", "wrong_ans123.mp3", "girl-oops-try-again.mp3"};
constexpr const char* kActivities[] = {"Tap_1", "Tap_2", "Tap_3", "Tap_4", "Tap_5"};
constexpr Vec2 kShelfFruitHomes[] = {{115, 586}, {178, 424}, {193, 587}, {74, 433},
                                     {191, 264}, {73, 617},  {138, 261}};
// Indexed by the liquid's number less one. The first entry is the water bottle, the only one under
// the cap, which is why kCapOn has nearly the same x.
constexpr Vec2 kBottleHomes[] = {{934, 140}, {705, 203}, {824, 176}};
constexpr Vec2 kGlassHomes[] = {{340 - kInset, 263}, {355 - kInset, 259}, {358 - kInset, 276}};
// The lid rests in two places: on the jar at kLidHome and beside it at kLidTableSpot. A hint for
// the lid points at whichever of the two it is lying on, so both appear in the table of steps.
constexpr Vec2 kLidHome{521 - kInset, 368}, kLidTableSpot{672 - kInset, 166}, kMixerAt{527 - kInset, 200};
constexpr Vec2 kJarHome{517 - kInset, 301}, kJarSlot{535 - kInset, 340};
constexpr Vec2 kCapOn{933, 301}, kCapOff{862, 152};

// Adds to the stall's play what these tests judge by: the clips heard since a mark, the customer's
// current animation, the hand's place and whether a fruit can be picked up. A mark has to be taken
// before the action it measures, since the counts cover only what was played after it.
class Juice_ViewTest : public gptest::JuiceStallTest {
protected:
    // Counts exact matches of the file name, so a test can demand one play and not just some play.
    // A clip that was never heard gives 0.
    [[nodiscard]] size_t played(const std::string& file, size_t mark) const {
        size_t n = 0;
        for (const std::string& s : harness->soundsSince(mark)) n += s == file;
        return n;
    }
    // Adds up the plays of all four error clips, so a test can expect one error without knowing
    // which clip was chosen. Two different error clips for one mistake would give 2 and fail it.
    [[nodiscard]] size_t errorsSince(size_t mark) const {
        size_t n = 0;
        for (const char* clip : kErrorClips) n += played(clip, mark);
        return n;
    }
    [[nodiscard]] size_t praisesSince(size_t mark) const {
        size_t n = 0;
        for (const char* clip : gptest::kPraiseClips) n += played(clip, mark);
        return n;
    }
    [[nodiscard]] bool isActivity(const std::string& name) const {
        return std::find(std::begin(kActivities), std::end(kActivities), name) != std::end(kActivities);
    }
    [[nodiscard]] bool isSad() const { return playing() == "Sad" || playing() == "Sad_EB"; }
    /// The customer cheered just now: the tracks cleared for a fresh activity.
    [[nodiscard]] bool justCheered() const {
        // The track may be empty, so the entry is tested before it is read. The limit of 2.5
        // frames means this has to be asked right after the step that cheers: an activity that has
        // run for 0.05 s no longer counts.
        const auto* entry = customerFigure()->getCurrent(0);
        return entry && isActivity(entry->getAnimationName()) && entry->getTrackTime() < 2.5 * kFrame;
    }
    /// Where a shelf fruit stands in the stall layer.
    [[nodiscard]] static Vec2 fruitPoint(int n) { return kShelfFruitHomes[n - 1] - Vec2(kInset, 0); }
    /// Until the hand is at `at` with the rotation (a tap hint moves it at most 20 aside).
    bool handComesTo(Vec2 at, int rotation, float slack, Where where = Where::current()) {
        // The rotation has to match exactly, while the place may be off by the slack. A slack of
        // 20.5 covers the sideways movement of 20 in a tap hint with half a point to spare, and
        // 0.5 asks for practically the point itself. Gives up after 4 s.
        return advanceUntil(
            [&] {
                return Hand_JV->hand()->getRotation() == static_cast<float>(rotation) &&
                       (handAt() - at).length() <= slack;
            },
            4, where);
    }
    /// A shelf fruit the order does not use and a child can reach (the speech intro covers part
    /// of the shelf), taken and let go where it is: true when the stall answered (the pick's
    /// sound and the fruit in the finger).
    bool aFruitIsTaken() {
        // Searches from the highest fruit down and stops at the first that is reachable and not
        // ordered. The order's fruits are asked for only with type 3, as the ready drinks use
        // none. Leaving them out keeps the probe from touching a fruit that the order still needs.
        std::optional<Vec2> at;
        for (int n = Juice_View::kFruits; n >= 1 && !at; --n) {
            const bool ordered = orderType() == 3 && (n == orderedFruit(1) || n == orderedFruit(2));
            const auto finger = harness->reach(fruit(n));
            if (!ordered && finger.ok) at = finger.point;
        }
        // With no fruit in reach the answer is false as well, so false means that a child could
        // not pick one up, for whatever reason.
        if (!at) return false;
        const size_t mark = harness->soundMark();
        harness->touchDown(0, *at);
        harness->step();
        // Read while the finger is still down, because the carried fruit has to be seen in the
        // finger. Both signs are required: exactly one pick sound and the visible fruit.
        const bool taken = played("tap.mp3", mark) == 1 && carriedFruit()->isVisible();
        harness->touchUp(0, *at);
        return taken;
    }
};

// --- set-up and entry ------------------------------------------------------------------------

TEST_F(Juice_ViewTest, SetsUpItsPanelItsHintsAndItsSqueezedLayerAboveTheBanner) {
    // A value other than the expected 2, so the check after opening proves that the stall sets it.
    how_open = 3;
    // Together with the banner's 96 this gives the expected height scale: 1 - 96 / 768 = 0.875.
    // With the banner at 0 the same sum gives 1.
    heightY = 768;
    host.setBannerHeight("96");
    openStall();
    EXPECT_EQ(how_open, 2);
    ASSERT_NE(stn_Juice_View, nullptr);
    ASSERT_NE(Hand_JV, nullptr);
    EXPECT_EQ(stn_Juice_View->getLocalZOrder(), 201);
    EXPECT_EQ(Hand_JV->getLocalZOrder(), 200);
    EXPECT_EQ(stn_Juice_View->coinHolder()->getPosition(), Vec2(215, 724));
    EXPECT_EQ(stn_Juice_View->barBackground()->getPosition(), Vec2(350, 724));
    EXPECT_EQ(layer()->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 0.875f) << "the banner's strip left free";
    EXPECT_FLOAT_EQ(back()->getScaleX(), 1.3f);
    EXPECT_FLOAT_EQ(sky()->getScaleX(), 1.3f);
    host.setBannerHeight("0");
    // One step is enough for the new banner height to show in the layer's scale, so the height is
    // not read only at opening.
    harness->step();
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1) << "every frame";

    EXPECT_EQ(First_Time_Play, 1);
    EXPECT_EQ(customer, 1);
    ASSERT_EQ(look(), 1);
    EXPECT_EQ(customerFigure()->getPosition(), Vec2(309 - kInset, 48));
    EXPECT_EQ(customerFigure()->getScale(), 0);
    EXPECT_TRUE(isActivity(playing())) << "it cheers at once: " << playing();
    EXPECT_FALSE(inputOn());
    harness->advance(1.0);
    EXPECT_TRUE(inputOn()) << "after 1 s";
    EXPECT_FLOAT_EQ(customerFigure()->getScale(), 0.9f);
    EXPECT_EQ(juicerLayer()->getPosition(), Vec2(-kInset, 0));
    EXPECT_EQ(juicerLayer()->getLocalZOrder(), 2);
    EXPECT_EQ(bubble()->getPosition(), Vec2(550 - kInset, 509));
}

TEST_F(Juice_ViewTest, TheSecondAndThirdLooksStandTheirOwnWay) {
    for (int seen : {2, 3}) {
        SCOPED_TRACE(seen);
        ShowAdsOnes = true;  // a copy within the visit
        // Both counters are set one below the look wanted, because opening the stall adds the new
        // customer. For look 3 they start at 2.
        First_Time_Play = seen - 1;
        customer = seen - 1;
        openStall();
        ASSERT_EQ(look(), seen);
        EXPECT_EQ(customerFigure()->getPosition(), Vec2(319 - kInset, 22));
    }
}

struct EntryCase {
    const char* name;
    bool firstOfTheVisit;
};
class Juice_ViewEntryTest : public Juice_ViewTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(Juice_ViewEntryTest,
       OnlyTheFirstCustomerOfAVisitHasTheSpeechAndTheEntryAndNoneIsAnsweredForTwoSeconds) {
    // The later copy is arranged by hand: ShowAdsOnes marks the visit as already begun, and a
    // count of 4 becomes 5 on opening. The first case leaves these at their starting values, so
    // its count becomes 1.
    const bool first = GetParam().firstOfTheVisit;
    isLevelClean = false;  // as the beach map leaves it
    if (!first) {
        ShowAdsOnes = true;  // the serve before set it
        First_Time_Play = 4;
        customer = 1;
    }
    openStall(false);
    EXPECT_EQ(First_Time_Play, first ? 1 : 5);
    EXPECT_EQ(isLevelClean, !first) << "a later copy keeps the speech off";
    // These checks read the places before the entry has moved anything. In the first copy the
    // parts start away from home or shrunk to nothing, such as the shelf at x -500; in a later
    // copy they already stand in place, the shelf at -130.
    EXPECT_EQ(shelfLayer()->getPositionX(), first ? -500 : -kInset);
    EXPECT_EQ(picture("UP2_JV_Shop_Up_Part.png")->getPositionY(), first ? 771 + 500 : 771);
    EXPECT_EQ(bottle(2)->getScaleY(), first ? 0 : 1);
    EXPECT_EQ(cap()->isVisible(), !first);
    EXPECT_EQ(readyDrink(1)->getPosition(), first ? Vec2(93 + 430, 76 - 90) : Vec2(93, 76));
    EXPECT_FLOAT_EQ(picture("panelCooking_nepkin.png")->getScaleX(), first ? 0 : 0.6f);
    harness->advance(1.45);
    EXPECT_EQ(shelfLayer()->getPositionX(), -kInset) << "in place after 1 s";
    EXPECT_FLOAT_EQ(bottle(3)->getScaleY(), 1);
    EXPECT_TRUE(cap()->isVisible());
    // Nothing answers until the bubble opens at 2 s.
    harness->advance(1.85 - harness->now());
    EXPECT_EQ(bubble()->getScaleX(), 0);
    EXPECT_FALSE(aFruitIsTaken());
    const size_t mark = harness->soundMark();
    harness->advance(2.05 - harness->now());
    EXPECT_EQ(played("Panel Entry.mp3", mark), 1u) << "the bubble opens at 2 s";
    harness->advance(0.2);
    EXPECT_TRUE(aFruitIsTaken());
    harness->advance(3);
    EXPECT_EQ(timesPlayed("StartingText24.mp3"), first ? 1u : 0u);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3") > 0, first) << "the shelf's and the awning's";
}

// The last argument names each instance after its case. The test library needs these names to be
// unique and made of letters, digits or underscores, so a new case must not have spaces in its
// name.
INSTANTIATE_TEST_SUITE_P(Customers, Juice_ViewEntryTest,
                         testing::Values(EntryCase{"FirstOfTheVisit", true},
                                         EntryCase{"LaterInTheVisit", false}),
                         [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// --- the orders, step by step ------------------------------------------------------------------

struct OrderCase {
    const char* name;
    // 1 and 2 are the ready drinks of the same number, served in the glass of that number. 3 is
    // the mixed juice, served in the third glass.
    int type;
};
class Juice_ViewOrderTest : public Juice_ViewTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(Juice_ViewOrderTest, EachStepShowsTheHintOfTheNextAndTheServePays) {
    const int type = GetParam().type;
    openStall();
    ASSERT_TRUE(customerWho([&] { return orderType() == type; }));
    // Read only once the wanted order is up, so the 3 coins expected later are those of this serve
    // alone.
    const int coins = Total_Coin;
    if (type != 3) {
        const Vec2 drinkHint = type == 1 ? Vec2(808, 566) : Vec2(801, 681);
        ASSERT_TRUE(handComesTo(drinkHint, 90, 20.5f));
        const size_t mark = harness->soundMark();
        ASSERT_TRUE(tapReadyDrink(type));
        EXPECT_TRUE(glass(type)->isVisible());
        EXPECT_EQ(glass(type)->getOpacity(), 253);
        // Picks the other ready drink's glass: 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1.
        EXPECT_FALSE(glass(type % 2 + 1)->isVisible());
        EXPECT_EQ(played("tool_particle.mp3", mark), 1u) << "its burst";
        EXPECT_EQ(praisesSince(mark), 1u);
        // Several particle systems may be running at once, so it is enough that one of them
        // belongs to the stall layer and sits exactly at the glass's home.
        bool burstAtTheGlass = false;
        for (eng::Node* n : harness->findByClass("ParticleSystem"))
            burstAtTheGlass |= n->getParent() == layer() && n->getPosition() == kGlassHomes[type - 1];
        EXPECT_TRUE(burstAtTheGlass);
        EXPECT_TRUE(handComesTo(kGlassHomes[type - 1], 0, 0.5f)) << "then to the customer";
        ASSERT_TRUE(serveGlass(type));
        EXPECT_EQ(Total_Coin, coins + 3);
        return;
    }
    const int first = orderedFruit(1), second = orderedFruit(2), liquid = orderedLiquid();
    // The hint in a row is the one shown after its play, so it points at what the next row does.
    // That is why the first row plays nothing: it checks the hint for the first real move.
    struct Step {
        const char* what;
        std::function<bool()> play;
        Vec2 hint;
        int rotation;
        float slack;
    };
    // The order of the rows matters, as each starts from the state the one before leaves. The
    // fruits need the lid off, the liquid needs both fruits in, and the mixer is tapped off only
    // after its tag has become 1. The cap is taken off only for liquid 1, since the other bottles
    // have none.
    const std::vector<Step> steps = {
        {"the order", [] { return true; }, kLidHome, 180, 20.5f},
        {"lid off", [&] { return tapLid(); }, fruitPoint(first), 0, 0.5f},
        {"first fruit", [&] { return fruitToJar(first); }, fruitPoint(second), 0, 0.5f},
        {"second fruit", [&] { return fruitToJar(second); }, kBottleHomes[liquid - 1], 0, 12},
        {"the liquid", [&] { return (liquid != 1 || uncap()) && liquidToJar(liquid); }, kLidTableSpot, 180,
         20.5f},
        {"lid on", [&] { return tapLid(); }, kMixerAt, 180, 20.5f},
        {"mixer on", [&] { return tapMixer(); }, kMixerAt, 180, 20.5f},
        {"mixer off", [&] { return advanceUntil([&] { return mixer()->getTag() == 1; }, 3) && tapMixer(); },
         kLidHome, 180, 20.5f},
        {"lid off again", [&] { return tapLid(); }, kJarHome, 0, 0.5f},
        {"jar on the glass", [&] { return jarToGlass(); }, kGlassHomes[2], 0, 0.5f},
    };
    // A failed row ends the whole test, because the later ones could not be played from a wrong
    // state. The trace names the row in the failure message.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.play());
        EXPECT_TRUE(handComesTo(step.hint, step.rotation, step.slack));
    }
    EXPECT_EQ(mixer()->getTag(), 5);
    EXPECT_EQ(glass(3)->getOpacity(), 253);
    EXPECT_FLOAT_EQ(glassFill()->getPercentage(), 100);
    EXPECT_EQ(jar()->getPosition(), kJarHome);
    // The lid may still be on its way when the last hint appears, so its exact place is compared
    // only after it has come to rest.
    ASSERT_TRUE(advanceUntil([&] { return !busy(lid()); }, 1));
    EXPECT_EQ(lid()->getPosition(), kLidHome) << "back on the jar";
    EXPECT_EQ(Total_Coin, coins) << "no coins for the steps";
    ASSERT_TRUE(serveGlass(3));
    EXPECT_EQ(Total_Coin, coins + 3);
}

INSTANTIATE_TEST_SUITE_P(Types, Juice_ViewOrderTest,
                         testing::Values(OrderCase{"ReadyDrink1", 1}, OrderCase{"ReadyDrink2", 2},
                                         OrderCase{"MixedJuice", 3}),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// --- refusals ----------------------------------------------------------------------------------

TEST_F(Juice_ViewTest, AWrongReadyDrinkIsAnErrorAndOnceTheGlassShowsTheDrinksDoNothing) {
    openStall();
    ASSERT_TRUE(customerWho([&] { return orderType() == 1; }));
    size_t mark = harness->soundMark();
    ASSERT_TRUE(tapReadyDrink(2));
    EXPECT_EQ(errorsSince(mark), 1u);
    EXPECT_FALSE(glass(1)->isVisible());
    EXPECT_FALSE(glass(2)->isVisible());
    // Longer than the second and a third in which a further clip is refused, so what follows is
    // judged on its own and not muffled by the error just played.
    harness->advance(1.4);
    ASSERT_TRUE(tapReadyDrink(1));
    EXPECT_TRUE(glass(1)->isVisible());
    ASSERT_TRUE(untilPicksFree());
    mark = harness->soundMark();
    for (int drink : {1, 2}) {
        ASSERT_TRUE(tapNode(readyDrink(drink)));
        // The wait also gives the silence its meaning: with 1.4 s between the taps, no sound can
        // be missing merely because the previous one was too recent.
        harness->advance(1.4);
    }
    EXPECT_TRUE(harness->soundsSince(mark).empty()) << "not even the tap";
    EXPECT_FALSE(glass(2)->isVisible());

    ASSERT_TRUE(serveGlass(1));
    ASSERT_TRUE(untilTheNextCustomer());
    ASSERT_TRUE(customerWho([&] { return orderType() == 3; }));
    for (int drink : {1, 2}) {
        mark = harness->soundMark();
        ASSERT_TRUE(tapReadyDrink(drink));
        EXPECT_EQ(errorsSince(mark), 1u) << "drink " << drink << " for a mixed juice";
        EXPECT_FALSE(glass(drink)->isVisible());
        harness->advance(1.4);
    }
}

TEST_F(Juice_ViewTest, AFruitFitsOnlyOnceTheLidIsOffOnlyIfOrderedAndOnlyOnce) {
    openStall();
    ASSERT_TRUE(customerWho([&] { return orderType() == 3; }));
    const int first = orderedFruit(1), second = orderedFruit(2);
    // Finds the lowest fruit number not in the order. With fruits 1 and 2 ordered it is 3, and it
    // never goes higher, as only two numbers are skipped.
    int other = 1;
    while (other == first || other == second) ++other;
    // A refusal is shown by three things: no put sound, the carried fruit gone within half a
    // second, and its position back at that fruit's own home. A failed ASSERT in here leaves only
    // the lambda, and the test goes on after the call.
    auto goesBack = [&](int n, const char* why) {
        const size_t mark = harness->soundMark();
        ASSERT_TRUE(fruitToJar(n)) << why;
        EXPECT_EQ(played("put sound.mp3", mark), 0u) << why;
        ASSERT_TRUE(advanceUntil([&] { return !carriedFruit()->isVisible(); }, 0.5)) << why;
        EXPECT_EQ(carriedFruit()->getPosition(), fruitPoint(n)) << why << ": back on the shelf";
    };
    // Tried first with a fruit that is in the order, so only the lid can be the reason for the
    // refusal. The same fruit is accepted once the lid is off.
    goesBack(first, "with the lid on");
    EXPECT_FALSE(jarSlot(1)->isVisible());
    ASSERT_TRUE(tapLid());
    goesBack(other, "a fruit not ordered");
    EXPECT_FALSE(jarSlot(1)->isVisible());
    ASSERT_TRUE(fruitToJar(first));
    EXPECT_TRUE(jarSlot(1)->isVisible());
    EXPECT_EQ(jarSlot(1)->getFileName(),
              gptest::ScenePlayTest::numbered("UP2_JV_Shalf_Fruit_Item%d.png", first));
    // From its acceptance on the shelf fruit carries this name, and from then on dragging it again
    // is refused.
    EXPECT_EQ(fruit(first)->getName(), "123");
    goesBack(first, "the same fruit again");
    EXPECT_FALSE(jarSlot(2)->isVisible());
    ASSERT_TRUE(fruitToJar(second));
    EXPECT_TRUE(jarSlot(2)->isVisible());
    // The back's opacity of 254 shows that both fruits are in. It is compared only after the
    // carried fruit has stopped moving, since the second drop alone does not bring it about at
    // once.
    ASSERT_TRUE(advanceUntil([&] { return !busy(carriedFruit()); }, 0.5));
    EXPECT_EQ(back()->getOpacity(), 254) << "both in, once the fruit in the finger is back";
}

struct CapCase {
    const char* name;
    bool water;
};
class Juice_ViewCapTest : public Juice_ViewTest, public testing::WithParamInterface<CapCase> {};

TEST_P(Juice_ViewCapTest, TheCapComesOffAtATapOnTheWaterAndGoesBackOnlyAfterWater) {
    const bool water = GetParam().water;
    openStall();
    // The two truth values are compared, so with water true only an order for liquid 1 matches,
    // and with water false only an order for another liquid.
    ASSERT_TRUE(customerWho([&] { return orderType() == 3 && (orderedLiquid() == 1) == water; }));
    ASSERT_TRUE(tapLid() && fruitToJar(orderedFruit(1)) && fruitToJar(orderedFruit(2)));
    // While capped, the water bottle cannot be taken: the tap takes the cap off instead.
    ASSERT_TRUE(untilPicksFree());
    // Done in both cases, whether or not the order wants water: the cap reacts to the tap and not
    // to the order. The pick sound must be missing and the cap's own sound heard once. Tag 2 means
    // the cap is off, tag 1 that it is on.
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(dragNode(bottle(1), screen(kToTheOpening)));
    EXPECT_EQ(played("tap.mp3", mark), 0u);
    EXPECT_EQ(played("entry_Sound.mp3", mark), 1u);
    EXPECT_EQ(bottle(1)->getPosition(), kBottleHomes[0]) << "left where it stands";
    EXPECT_EQ(cap()->getTag(), 2);
    ASSERT_TRUE(advanceUntil([&] { return !busy(cap()); }, 0.5));
    EXPECT_EQ(cap()->getPosition(), kCapOff);
    ASSERT_TRUE(liquidToJar(orderedLiquid()));
    // A pouring bottle needs longer than one that just flies home, hence the 4 s. The half second
    // after it lets the cap settle before its exact point is compared.
    ASSERT_TRUE(advanceUntil([&] { return !busy(bottle(orderedLiquid())); }, 4));
    harness->advance(0.5);
    EXPECT_EQ(cap()->getTag(), water ? 1 : 2);
    EXPECT_EQ(cap()->getPosition(), water ? kCapOn : kCapOff) << (water ? "back on" : "stays off");
}

INSTANTIATE_TEST_SUITE_P(Liquids, Juice_ViewCapTest,
                         testing::Values(CapCase{"Water", true}, CapCase{"AnotherLiquid", false}),
                         [](const testing::TestParamInfo<CapCase>& info) { return info.param.name; });

TEST_F(Juice_ViewTest, OnlyTheOrderedLiquidPoursAndOnlyOnce) {
    openStall();
    ASSERT_TRUE(customerWho([&] { return orderType() == 3; }));
    const int liquid = orderedLiquid();
    // For liquid 2 this gives 3, and for 1 or 3 it gives 2.
    const int other = liquid == 2 ? 3 : 2;  // never the capped water
    ASSERT_TRUE(tapLid());
    // The ordered liquid is offered before the fruits are in, so only the missing fruits can
    // explain the bottle's return. If the order is for water, this drag meets the capped bottle
    // and takes its cap off.
    ASSERT_TRUE(liquidToJar(liquid));
    ASSERT_TRUE(advanceUntil([&] { return !busy(bottle(liquid)); }, 1));
    EXPECT_EQ(bottle(liquid)->getPosition(), kBottleHomes[liquid - 1]) << "not before both fruits";
    ASSERT_TRUE(fruitToJar(orderedFruit(1)) && fruitToJar(orderedFruit(2)));
    ASSERT_TRUE(liquidToJar(other));
    ASSERT_TRUE(advanceUntil([&] { return !busy(bottle(other)); }, 1));
    EXPECT_EQ(bottle(other)->getPosition(), kBottleHomes[other - 1]) << "not the ordered one";
    EXPECT_EQ(timesPlayed("pour_milk.mp3"), 0u);
    // The early try may already have removed the cap, so it is taken off here only while its tag
    // still says it is on.
    if (liquid == 1 && cap()->getTag() == 1) {
        ASSERT_TRUE(uncap());
    }
    ASSERT_TRUE(liquidToJar(liquid));
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("pour_milk.mp3") == 1; }, 1));
    ASSERT_TRUE(untilPicksFree());
    // The same bottle is offered again after the picks are free, so the refusal is not just a
    // closed stall. Three seconds without a second pour sound show that none is coming late.
    ASSERT_TRUE(liquidToJar(liquid));
    harness->advance(3);
    EXPECT_EQ(timesPlayed("pour_milk.mp3"), 1u) << "a second pour never comes";
    EXPECT_EQ(bottle(liquid)->getPosition(), kBottleHomes[liquid - 1]);
    EXPECT_EQ(sky()->getTag(), 1);
}

TEST_F(Juice_ViewTest, AGlassLetGoBesideTheCustomerFliesHomeAndTheHintShowsAgain) {
    openStall();
    ASSERT_TRUE(customerWho([&] { return orderType() != 3; }));
    const int type = orderType();
    ASSERT_TRUE(tapReadyDrink(type));
    ASSERT_TRUE(untilPicksFree());
    const int coins = Total_Coin;
    ASSERT_TRUE(dragNode(glass(type), screen(kBesideTheCustomer)));
    // Taken straight after the release, so the difference is the flight alone: 0.3 s, give or take
    // about 0.042 s for the frames it is measured in.
    const double released = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return !busy(glass(type)); }, 1));
    EXPECT_NEAR(harness->now() - released, 0.3, 2.5 * kFrame);
    EXPECT_EQ(glass(type)->getPosition(), kGlassHomes[type - 1]);
    EXPECT_TRUE(handComesTo(kGlassHomes[type - 1], 0, 0.5f)) << "the hint to the customer again";
    EXPECT_EQ(Total_Coin, coins);
    ASSERT_TRUE(serveGlass(type));
    EXPECT_EQ(Total_Coin, coins + 3);
}

// --- when nothing answers ----------------------------------------------------------------------

struct GateCase {
    const char* name;
    // In seconds. The case is probed at half of it, 0.1 s before its end and 0.05 s after it. For
    // 7 s that is at 3.5, 6.9 and 7.05 s.
    double closedFor;  // from the moment the case reaches
};
class Juice_ViewGateTest : public Juice_ViewTest, public testing::WithParamInterface<GateCase> {};

TEST_P(Juice_ViewGateTest, NothingIsAnsweredForItsWhile) {
    const GateCase& c = GetParam();
    const std::string name = c.name;
    if (name == "AfterTheLastServe") {
        ShowAdsOnes = true;  // the twelfth copy of the visit
        // Opening adds one, so this copy serves the twelfth customer and its serve is the last of
        // the visit.
        First_Time_Play = 11;
    }
    openStall();
    // The start of the closed time. Each branch sets it again at its own moment: the release of
    // the liquid, the serve, or 0 for the seconds counted from the opening of the copy.
    double from = harness->now();
    if (name == "AfterAPour") {
        ASSERT_TRUE(customerWho([&] { return orderType() == 3; }));
        ASSERT_TRUE(tapLid() && fruitToJar(orderedFruit(1)) && fruitToJar(orderedFruit(2)));
        if (orderedLiquid() == 1) {
            ASSERT_TRUE(uncap());
        }
        ASSERT_TRUE(liquidToJar(orderedLiquid()));
        from = harness->now();
    } else if (name == "AfterTheLastServe") {
        ASSERT_TRUE(waitForOrder());
        const int type = orderType();
        ASSERT_TRUE(type == 3 ? makeJuice() : tapReadyDrink(type));
        ASSERT_TRUE(serveGlass(type));
        from = harness->now();
    } else {
        from = 0;
        harness->advance(1.05 - harness->now());  // input comes on at 1 s
    }
    for (double at : {0.5 * c.closedFor, c.closedFor - 0.1}) {
        harness->advance(from + at - harness->now());
        EXPECT_FALSE(aFruitIsTaken()) << "at " << at << " s";
    }
    harness->advance(from + c.closedFor + 0.05 - harness->now());
    EXPECT_TRUE(aFruitIsTaken()) << "after " << c.closedFor << " s";
}

INSTANTIATE_TEST_SUITE_P(Whiles, Juice_ViewGateTest,
                         testing::Values(GateCase{"ACopysFirstSeconds", 2}, GateCase{"AfterAPour", 3},
                                         GateCase{"AfterTheLastServe", 7}),
                         [](const testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST_F(Juice_ViewTest, AClipWithinASecondAndAThirdOfTheLastIsRefusedAndSoIsItsCheer) {
    openStall();
    ASSERT_TRUE(customerWho([&] { return orderType() == 1; }));
    size_t mark = harness->soundMark();
    ASSERT_TRUE(tapReadyDrink(2));
    EXPECT_EQ(errorsSince(mark), 1u);
    // The right drink half a second later does its step, silently and without a cheer.
    harness->advance(0.5);
    // A new mark leaves the error out of the count. The track's name and time are copied before
    // the touch, so they can be compared with whatever runs afterwards. A cheer would restart the
    // time near 0 and fail the comparison.
    mark = harness->soundMark();
    const auto* before = customerFigure()->getCurrent(0);
    const double time = before->getTrackTime();
    const std::string name = before->getAnimationName();
    // The touch is sent by hand and checked before any frame passes, so the step is seen to happen
    // at touch-down. The finger is lifted only afterwards.
    harness->touchDown(0, harness->reach(readyDrink(1)).point);
    EXPECT_TRUE(glass(1)->isVisible()) << "the step is done";
    EXPECT_EQ(praisesSince(mark), 0u);
    EXPECT_EQ(customerFigure()->getCurrent(0)->getAnimationName(), name);
    EXPECT_GE(customerFigure()->getCurrent(0)->getTrackTime(), time) << "no cheer";
    harness->step();
    harness->touchUp(0, harness->centreOf(readyDrink(1)));

    // A mixed juice: the lid's praise, then a fruit dropped within 1.3 s of it.
    ASSERT_TRUE(serveGlass(1));
    ASSERT_TRUE(untilTheNextCustomer());
    ASSERT_TRUE(customerWho([&] { return orderType() == 3; }));
    mark = harness->soundMark();
    ASSERT_TRUE(tapLid());
    EXPECT_EQ(praisesSince(mark), 1u);
    EXPECT_TRUE(justCheered() || isActivity(playing()));
    // The start of the window. The drag that follows is made in five moves to end within 1.3 s,
    // and the assertion on the time makes sure of that: a later drop would be praised and prove
    // nothing.
    const double praised = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return !busy(pickLock()); }, 1.1));
    ASSERT_TRUE(dragNode(fruit(orderedFruit(1)), screen(kToTheJar), 5));
    ASSERT_LT(harness->now() - praised, 1.3);
    EXPECT_TRUE(jarSlot(1)->isVisible());
    EXPECT_EQ(praisesSince(mark), 1u) << "the fruit's praise refused";
    EXPECT_FALSE(justCheered());
    // Once the window is over the next step is praised and cheered again.
    ASSERT_TRUE(fruitToJar(orderedFruit(2)));
    ASSERT_GT(harness->now() - praised, 1.3);
    EXPECT_EQ(praisesSince(mark), 2u);
    EXPECT_TRUE(justCheered());
}

TEST_F(Juice_ViewTest, ACustomerLeftTwelveSecondsWithoutPraiseTurnsSadAndStaysSoUntilAPraisedStep) {
    openStall();
    ASSERT_TRUE(customerWho([&] { return orderType() != 3; }));
    const int type = orderType();
    const double opened = openedAt();
    // -1 stands for not sad yet. The search stops at the first sad frame or 40 s after the
    // opening, and in the latter case the assertion below fails.
    double sadAt = -1;
    while (harness->now() < opened + 40 && sadAt < 0) {
        harness->step();
        if (isSad()) sadAt = harness->now() - opened;
    }
    ASSERT_GT(sadAt, 12) << "never before 12 s";
    // Once sad it stays sad: no idle step follows.
    for (int i = 0; i < 30 * 60; ++i) {
        harness->step();
        ASSERT_TRUE(isSad()) << "at " << harness->now() << " s: " << playing();
    }
    ASSERT_TRUE(tapReadyDrink(type));
    EXPECT_TRUE(justCheered() || isActivity(playing())) << playing();
    // Eleven seconds, one short of the twelve after which sadness may come, so the praise is seen
    // to have started the count afresh.
    for (int i = 0; i < 11 * 60; ++i) {
        harness->step();
        ASSERT_FALSE(isSad()) << "at " << harness->now() << " s";
    }
}

// --- visits ------------------------------------------------------------------------------------

struct VisitCase {
    const char* name;
    int leftAfter;  // customers served before the exit popup; 12: the visit played to its end
};
class Juice_ViewVisitTest : public Juice_ViewTest, public testing::WithParamInterface<VisitCase> {
protected:
    Juice_ViewVisitTest() {
        for (const char* line : {"touch1", "touch2", "curPosLayer", "prevPosLayer", "setScale"})
            allowLog(line);
    }
    /// The beach map's level 4, from the map's opening.
    bool intoTheStall(Where where = Where::current()) {
        // Three waits in a row: for the level's picture to be reachable, for the tap on it, and
        // for the stall to be shown with the transition over. Only then are the stall's nodes
        // looked up again, since each copy has its own.
        if (!advanceUntil([&] { return harness->reach(picture("MapB_Level4.png")).ok; }, 4, where))
            return false;
        if (!tapNode(picture("MapB_Level4.png"), {}, where)) return false;
        if (!advanceUntil([&] { return shownScene() == "Juice_View" && !isInTransition(); }, 3, where))
            return false;
        keepNodes();
        return true;
    }
    /// A visit from the map: `serve` customers, each checked as the visit counts them.
    void playVisit(int serve) {
        // The play counts run through the whole test, which plays two visits. They are read before
        // the stall opens, and the checks at the end look only at the difference.
        const size_t speeches = timesPlayed("StartingText24.mp3");
        const size_t bottlesIn = timesPlayed("close_popup.mp3");
        ASSERT_TRUE(intoTheStall());
        for (int c = 1; c <= serve; ++c) {
            SCOPED_TRACE(testing::Message() << "customer " << c);
            EXPECT_EQ(First_Time_Play, c);
            // The looks go round in threes: customer 1 has look 1, customer 3 look 3, customer 4
            // look 1 again and customer 12 look 3.
            EXPECT_EQ(look(), (c - 1) % 3 + 1);
            ASSERT_TRUE(playCustomer());
            // After the twelfth customer no other follows, so waiting for one would fail.
            if (c < Juice_View::kCustomersAVisit) {
                ASSERT_TRUE(untilTheNextCustomer());
            }
        }
        EXPECT_EQ(timesPlayed("StartingText24.mp3"), speeches + 1) << "the speech in the first only";
        EXPECT_EQ(timesPlayed("close_popup.mp3"), bottlesIn + 3) << "the bottles' entry in the first only";
    }
};

TEST_P(Juice_ViewVisitTest, EveryVisitServesTwelveCustomersFromTheFirstLook) {
    const int leftAfter = GetParam().leftAfter;
    WhichSubLevelCall = kAreaTown;
    harness->run(MapBeach::createScene());
    playVisit(leftAfter);
    if (leftAfter == Juice_View::kCustomersAVisit) {
        eng::Scene* last = harness->runningScene();
        ASSERT_TRUE(advanceUntil([] { return stn_Juice_View && stn_Juice_View->isFanOpen(); }, 4));
        harness->advance(8);
        EXPECT_EQ(harness->runningScene(), last) << "no thirteenth customer";
        // Twelve serves at 3 coins make 36, and the end's burst adds 3.
        EXPECT_EQ(Total_Coin, 39);
        ASSERT_TRUE(homeToTheBeachMap());
    } else {
        harness->advance(2.1);  // the back key comes on
        harness->back();
        ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
        harness->advance(0.5);
        ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    }
    // Read between the visits, so the second one is judged by its own 39 coins even if the first
    // ended after three customers. The second visit also starts counting from 1 again, which
    // playVisit checks with each customer.
    const int coins = Total_Coin;
    playVisit(Juice_View::kCustomersAVisit);
    ASSERT_TRUE(advanceUntil([] { return stn_Juice_View && stn_Juice_View->isFanOpen(); }, 4));
    harness->advance(2);
    EXPECT_EQ(Total_Coin, coins + 39) << "twelve serves and the end's burst";
}

INSTANTIATE_TEST_SUITE_P(Visits, Juice_ViewVisitTest,
                         testing::Values(VisitCase{"PlayedToItsEnd", 12}, VisitCase{"LeftAfterThree", 3}),
                         [](const testing::TestParamInfo<VisitCase>& info) { return info.param.name; });

TEST_F(Juice_ViewTest, ACountPastTwelveStillEndsTheVisitAfterItsServe) {
    ShowAdsOnes = true;
    // Opening makes it 13, beyond the twelve of a visit. An end that was tested only for exactly
    // twelve would let another copy follow.
    First_Time_Play = 12;  // a copy opened again after the last one
    openStall();
    EXPECT_EQ(First_Time_Play, 13);
    eng::Scene* copy = harness->runningScene();
    ASSERT_TRUE(playCustomer());
    ASSERT_TRUE(advanceUntil([] { return stn_Juice_View->isFanOpen(); }, 4));
    harness->advance(8);
    EXPECT_EQ(harness->runningScene(), copy) << "no copy of a thirteenth";
    // 3 coins for the one serve and 3 for the burst.
    EXPECT_EQ(Total_Coin, 6) << "its serve and the end's burst";
}

TEST_F(Juice_ViewTest, AnExitPopupOpenedBeforeTheNextCustomerGoesWithItsCopy) {
    openStall();
    ASSERT_TRUE(playCustomer());
    harness->advance(1);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    // Only the host calls from here on matter. The earlier ones are cut off the copied list, so
    // exactly one banner shown and one box hidden belong to the popup's closing.
    const size_t calls = host.calls().size();
    ASSERT_TRUE(untilTheNextCustomer());
    EXPECT_FALSE(isExitPopupVisible) << "closed with the copy it belonged to";
    std::vector<std::string> after = host.calls();
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(calls));
    EXPECT_EQ(std::count(after.begin(), after.end(), host::requestLine(host::AdCall::Show_Banner_Bottom)), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), host::requestLine(host::AdCall::Hide_BoxAD)), 1);
    EXPECT_EQ(customer, 2);
    // The new customer's back key opens its own popup once it is on.
    harness->advance(1.8);
    harness->back();
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible) << "not before 2 s";
    harness->advance(0.2);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.5);
    EXPECT_TRUE(harness->reach(picture("UP_ExitYes.png")->getParent()).ok) << "its own popup, shown";
}

TEST_F(Juice_ViewTest, TheBackKeyOpensAndClosesTheExitPopupAfterTwoSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Juice_View::createScene());
}

}  // namespace
