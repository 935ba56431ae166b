// The food counter as a child plays it: each recipe step by step, with the drops that fit and the
// ones that are refused; the plate let go short of the customer and the serve with the finger still
// down; order lists served whole and lists refused; the waiting customer's sad spells, the back
// key and the speech intro.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/beach_food/FoodCounterPlay.h"

namespace {

using eng::Vec2;

// Plays the food counter with drags and taps, mostly from tables of cases. A recipe is a list of
// steps, each saying what is taken, where it is let go and what must follow: taken() finds the
// node, done() makes the gesture, and play() compares the sounds, the plate's pieces and the
// carried sprite with those before it. The steps build on one another, so their order matters. The
// other suites start from whole orders built by the fixture and look at the serve, the order
// lists, the customer's moods, the back key and the speech. A served order can replace the scene,
// and waitForNextCopy must then run before nodes are used again.
constexpr double kFrame = 1.0 / 60;
constexpr const char* kPut = "put sound.mp3";
// Heard when something is taken in hand, so an unchanged count proves that a touch took nothing.
constexpr const char* kTap = "tap button.mp3";
constexpr const char* kWrong = "wrong_item.mp3";
// Must stay the same text as the line the fixture allows in the log.
constexpr const char* kRefusedLine = "the food counter refuses its order list";

// --- the recipes -------------------------------------------------------------------------------

/// What the child takes: shelf item k, the order's topping k (its tray), a tray the order has no
/// topping of, the ordered sauce or the other one, the ordered seasoning or the other one, the
/// cooked sausage from the stove, the fries with the scoop; or a tap on tray k.
enum class Take {
    Shelf,
    Topping,
    OtherTray,
    Sauce,
    OtherSauce,
    Seasoning,
    OtherSeasoning,
    Sausage,
    Scoop,
    TapTray
};
/// Where it is let go: over plate piece k, the stove or the fryer.
enum class Onto { Piece, Stove, Fryer, Nowhere };
/// What the counter makes of it.
enum class Then {
    Placed,    // the piece shows
    Returned,  // back on its place at once, silently (a bottle shows again)
    Stays,     // left where it was let go, still showing
    Refused,   // not even taken
    Wrong,     // "wrong_item.mp3" and a shake
    Cooks,     // the stove cooks it: the stove's sausage comes up, tag 10
    Fries,     // into the oil: the fries box on the plate shows its fries
    Pours,     // the sauce flows on; the bottle is back 2.6 s later
};
// One row of a recipe. The fields a row does not need are 0 or Nowhere, and what k and piece mean
// depends on take and onto.
struct Step {
    const char* what;
    Take take;
    // The shelf item, the place among the order's toppings or the tray, all counted from 1; the
    // other kinds of take ignore it.
    int k;
    Onto onto;
    // The plate piece, counted from 1 like the bubble's pieces. It is read only with Onto::Piece.
    int piece;
    Then then;
};
struct Recipe {
    const char* name;
    // Handed to the counter as the one order of its list, then compared with what the bubble
    // shows.
    int type;
    std::vector<Step> steps;
    // In seconds: 3 where the recipe ends with a sauce that pours, 1 where it ends with a piece
    // put in place.
    double readyAfter;  // from the last drop to the plate's ready tag
};
// GoogleTest finds this through the type's namespace and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Recipe& c, std::ostream* os) {
    *os << c.name;
}

// Each refused step stands where the order makes it wrong: the raw sausage goes to the plate
// before it is cooked, and "once only" comes while the cooked one still lies on the stove. The
// last step of a recipe must place or pour, since the ready time is counted from it. The names
// become parts of test names, so they may hold only letters, digits and underscores.
const Recipe kRecipes[] = {
    {"HotDog",
     Food_Counter::kHotDog,
     {{"any tray", Take::TapTray, 3, Onto::Nowhere, 0, Then::Wrong},
      {"the bun", Take::Shelf, 1, Onto::Piece, 1, Then::Placed},
      {"the raw sausage", Take::Shelf, 4, Onto::Piece, 2, Then::Returned},
      {"a bottle over the stove", Take::Sauce, 0, Onto::Stove, 0, Then::Returned},
      {"the raw sausage over the stove", Take::Shelf, 4, Onto::Stove, 0, Then::Cooks},
      {"once only", Take::Shelf, 4, Onto::Stove, 0, Then::Stays},
      {"the cooked sausage", Take::Sausage, 0, Onto::Piece, 2, Then::Placed},
      {"the bun's top", Take::Shelf, 1, Onto::Piece, 3, Then::Placed},
      {"the other sauce", Take::OtherSauce, 0, Onto::Piece, 4, Then::Returned},
      {"a seasoning", Take::Seasoning, 0, Onto::Piece, 4, Then::Returned},
      {"the sauce", Take::Sauce, 0, Onto::Piece, 4, Then::Pours}},
     3},
    {"Sandwich",
     Food_Counter::kSandwich,
     {{"a tray before the bread", Take::TapTray, 1, Onto::Nowhere, 0, Then::Wrong},
      {"the bread", Take::Shelf, 2, Onto::Piece, 1, Then::Placed},
      {"a topping not ordered", Take::OtherTray, 0, Onto::Piece, 2, Then::Returned},
      {"the first topping", Take::Topping, 1, Onto::Piece, 2, Then::Placed},
      {"the second", Take::Topping, 2, Onto::Piece, 3, Then::Placed},
      {"the third", Take::Topping, 3, Onto::Piece, 4, Then::Placed},
      {"the bread's top", Take::Shelf, 2, Onto::Piece, 5, Then::Placed},
      {"the other sauce", Take::OtherSauce, 0, Onto::Piece, 6, Then::Returned},
      {"the sauce", Take::Sauce, 0, Onto::Piece, 6, Then::Pours}},
     3},
    {"Burger",
     Food_Counter::kBurger,
     {{"a tray before the bun", Take::TapTray, 8, Onto::Nowhere, 0, Then::Wrong},
      {"the bun", Take::Shelf, 3, Onto::Piece, 1, Then::Placed},
      {"a topping not ordered", Take::OtherTray, 0, Onto::Piece, 2, Then::Returned},
      {"the first topping", Take::Topping, 1, Onto::Piece, 2, Then::Placed},
      {"the second", Take::Topping, 2, Onto::Piece, 3, Then::Placed},
      {"the bun's top before the sauce", Take::Shelf, 3, Onto::Piece, 5, Then::Returned},
      {"the sauce", Take::Sauce, 0, Onto::Piece, 4, Then::Pours},
      {"the bun's top", Take::Shelf, 3, Onto::Piece, 5, Then::Placed}},
     1},
    {"Fries",
     Food_Counter::kFries,
     {{"any tray", Take::TapTray, 5, Onto::Nowhere, 0, Then::Wrong},
      {"the box", Take::Shelf, 5, Onto::Piece, 1, Then::Placed},
      {"a bottle over the fryer", Take::Seasoning, 0, Onto::Fryer, 0, Then::Returned},
      {"the fries over the fryer", Take::Shelf, 6, Onto::Fryer, 0, Then::Fries},
      {"the shelf once they fry", Take::Shelf, 1, Onto::Piece, 2, Then::Refused},
      {"the scoop", Take::Scoop, 0, Onto::Piece, 2, Then::Placed},
      {"the other seasoning", Take::OtherSeasoning, 0, Onto::Piece, 3, Then::Returned},
      {"the seasoning", Take::Seasoning, 0, Onto::Piece, 3, Then::Placed}},
     1},
};

// Turns the rows of a recipe into gestures and checks. It keeps no state of its own: all it needs
// is read again from the bubble and the scene at each step.
class Food_CounterTest : public gptest::FoodCounterTest {
protected:
    // Finds the node for a step from the order now in the bubble, because toppings, sauce and
    // seasoning are not fixed by the recipe. A null result ends the step in play().
    [[nodiscard]] eng::Sprite* taken(const Step& step) const {
        const std::vector<int> toppings = orderedToppings();
        switch (step.take) {
            case Take::Shelf:
                return shelfItem(step.k);
            case Take::Topping:
                return tray(toppings.at(static_cast<size_t>(step.k - 1)));
            case Take::OtherTray:
                // The first tray that is not in the order: with toppings 1, 3 and 4 it is tray 2.
                for (int k = 1; k <= Food_Counter::kTrays; ++k)
                    if (std::find(toppings.begin(), toppings.end(), k) == toppings.end()) return tray(k);
                return nullptr;
            case Take::Sauce:
                // Fries have no sauce in their order, and orderedSauce() would give 0, so bottle 1
                // stands in.
                return bottle(orderedType() == kFries ? 1 : orderedSauce());
            case Take::OtherSauce:
                // The sauces are bottles 1 and 2, so 3 minus the ordered one is the other: 3 - 1 =
                // 2.
                return bottle(3 - orderedSauce());
            case Take::Seasoning:
                // An order without a seasoning still needs a bottle to be refused, here bottle 3.
                return bottle(orderedType() == kFries ? orderedSeasoning() : 3);
            case Take::OtherSeasoning:
                // The same trick for seasonings 3 and 4: 7 - 3 = 4. It needs an order that has a
                // seasoning.
                return bottle(7 - orderedSeasoning());
            case Take::Sausage:
                return stoveSausage();
            case Take::Scoop:
                return carried();  // the fries in the oil, with the scoop behind them
            case Take::TapTray:
                return tray(step.k);
        }
        return nullptr;
    }
    // Makes the gesture and tells whether it could be made, not whether the counter accepted it.
    // Taps and the scoop go first because they ignore `onto`: the scoop hangs from the finger in
    // its own way and has its own aim.
    [[nodiscard]] bool done(const Step& step, eng::Sprite* node) {
        switch (step.take) {
            case Take::TapTray:
                return readyToTake(node) && tapNode(node);
            case Take::Scoop:
                return scoopTheFries();
            default:
                break;
        }
        switch (step.onto) {
            case Onto::Piece:
                return carryOntoPiece(node, step.piece);
            case Onto::Stove:
                return carryTo(node, kOverTheStove);
            case Onto::Fryer:
                return carryTo(node, kOverTheFryer);
            case Onto::Nowhere:
                break;
        }
        // Reached by a step that takes something but names no place to let it go; play() then
        // fails on it.
        return false;
    }
    /// The step played, and what a child sees afterwards checked.
    void play(const Step& step) {
        SCOPED_TRACE(step.what);
        eng::Sprite* node = taken(step);
        ASSERT_NE(node, nullptr);
        // All of this is read before the gesture, since the checks compare with it: where the
        // thing lay, where the carried sprite stood, how many pieces showed and how often each
        // sound had played.
        const Vec2 home = node->getPosition();
        const Vec2 carriedAt = carried()->getPosition();
        const int shown = piecesShown();
        const size_t puts = timesPlayed(kPut), taps = timesPlayed(kTap), wrongs = timesPlayed(kWrong);
        ASSERT_TRUE(done(step, node));
        // rfind with position 0 matches only at the start of the name, so this is true for the
        // bottles' pictures alone.
        const bool bottle = node->getFileName().rfind("FC_Source_Item_", 0) == 0;
        switch (step.then) {
            case Then::Placed:
                // Exactly one more piece: a drop that showed two, or a wrong one besides, would
                // fail here.
                EXPECT_EQ(piecesShown(), shown + 1);
                EXPECT_EQ(timesPlayed(kPut), puts + 1);
                if (step.take == Take::Scoop) {
                    EXPECT_EQ(carried()->getName(), "FC_Shalf_Item_Use_Part_6_1.png");
                }
                break;
            case Then::Returned:
                EXPECT_EQ(piecesShown(), shown);
                EXPECT_EQ(timesPlayed(kPut), puts) << "silently";
                // The carried sprite is one node reused for what is in hand. Scale 0 hides it, and
                // it must lie on the place of the thing just given back.
                EXPECT_EQ(carried()->getScale(), 0);
                EXPECT_EQ(carried()->getPosition(), home) << "back on its place";
                EXPECT_TRUE(node->isVisible());
                break;
            case Then::Stays:
                EXPECT_EQ(piecesShown(), shown);
                EXPECT_EQ(timesPlayed(kPut), puts);
                EXPECT_EQ(carried()->getScale(), 1) << "where it was let go";
                // The second raw sausage must not disturb the first: the one on the stove is still
                // done and can be taken.
                EXPECT_EQ(stoveSausage()->getTag(), 10);
                break;
            case Then::Refused:
                EXPECT_EQ(piecesShown(), shown);
                // The drag itself is made as usual; only the missing tap sound and the unmoved
                // sprite show that the counter did not answer it.
                EXPECT_EQ(timesPlayed(kTap), taps) << "not taken";
                EXPECT_EQ(carried()->getPosition(), carriedAt) << "nothing in hand moves";
                break;
            case Then::Wrong:
                EXPECT_EQ(timesPlayed(kWrong), wrongs + 1);
                EXPECT_EQ(timesPlayed(kTap), taps);
                EXPECT_EQ(carried()->getPosition(), carriedAt) << "nothing in hand moves";
                // The shake is an action and turns the tray only once a frame has run.
                harness->step();
                EXPECT_NE(node->getRotation(), 0) << "it shakes";
                break;
            case Then::Cooks:
                EXPECT_EQ(timesPlayed(kPut), puts + 1);
                // Input is off while the stove cooks. The next step gets past this because
                // readyToTake() waits for input to come back.
                EXPECT_FALSE(inputOn());
                ASSERT_TRUE(advanceUntil([&] { return stoveSausage()->getTag() == 10; }, 2.1));
                EXPECT_EQ(stoveSausage()->getOpacity(), 255);
                break;
            case Then::Fries:
                EXPECT_EQ(timesPlayed(kPut), puts + 1);
                // The fries count as a piece of the plate here, before the scoop: the box's own
                // fries show as soon as the raw ones are in the oil.
                EXPECT_EQ(piecesShown(), shown + 1) << "the box's fries";
                break;
            case Then::Pours:
                EXPECT_EQ(piecesShown(), shown + 1);
                EXPECT_FALSE(node->isVisible()) << "it pours";
                // Two frames before the end the bottle must still be away, and three frames later
                // it must be back. Together that is 2.6 s and one frame, the same sum the recipe
                // test takes off again.
                harness->advance(2.6 - 2 * kFrame);
                EXPECT_FALSE(node->isVisible());
                harness->advance(3 * kFrame);
                EXPECT_TRUE(node->isVisible()) << "back 2.6 s after the pour";
                break;
        }
        // Covers the seasonings that were accepted as well as the bottles that were refused. A
        // pouring bottle has been checked above with its delay.
        if (bottle && step.then != Then::Pours) {
            EXPECT_TRUE(node->isVisible()) << "a bottle shows again";
        }
    }
};

class Food_CounterRecipeTest : public Food_CounterTest, public testing::WithParamInterface<Recipe> {};

TEST_P(Food_CounterRecipeTest, EachPieceFitsOnlyInItsTurnAndThePlateIsReadyAfterTheLast) {
    const Recipe& recipe = GetParam();
    // A list of one order, so the plate belongs to the last customer.
    openCounter({recipe.type});
    ASSERT_TRUE(waitForOrder());
    ASSERT_EQ(orderedType(), recipe.type);
    double lastDrop = 0;
    for (const Step& step : recipe.steps) {
        play(step);
        // A failed ASSERT inside play() leaves only play(); without this the later steps would run
        // on a plate that lacks a piece.
        if (HasFatalFailure()) return;
        // Refused steps, the stove and the fryer do not move the time. For a pour it is read after
        // play() has waited for the bottle.
        if (step.then == Then::Placed || step.then == Then::Pours) lastDrop = harness->now();
        // This holds after the last step too: a pour returns about 2.62 s after the drop and the
        // plate needs 3 s.
        EXPECT_FALSE(plateReady()) << step.what;
    }
    // The pour's own waiting is part of its wait.
    const double drop = recipe.steps.back().then == Then::Pours ? lastDrop - (2.6 + kFrame) : lastDrop;
    ASSERT_TRUE(advanceUntil([&] { return plateReady(); }, 4));
    // For the hot dog the pour's 2.62 s are taken off first, so the span is the full 3 s from the
    // drop, though only about 0.38 s of it is waited here.
    EXPECT_NEAR(harness->now() - drop, recipe.readyAfter, 2 * kFrame);
    EXPECT_TRUE(plate()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Orders, Food_CounterRecipeTest, testing::ValuesIn(kRecipes),
                         [](const testing::TestParamInfo<Recipe>& info) { return info.param.name; });

// --- the serve ---------------------------------------------------------------------------------

TEST_F(Food_CounterTest, APlateLetGoShortOfTheMouthSpringsBackAndTheHandPointsToTheCustomerAgain) {
    openCounter({kFries});
    ASSERT_TRUE(waitForOrder());
    ASSERT_TRUE(buildOrder());
    // Both are needed: the ready tag alone does not tell that a touch would be let through.
    ASSERT_TRUE(advanceUntil([&] { return plateReady() && inputOn(); }, 4));
    const Vec2 at = harness->centreOf(plate());
    // 150 to the right of its place, which is short of the customer's mouth.
    ASSERT_TRUE(dragNode(plate(), at + Vec2(150, 0)));
    EXPECT_EQ(harness->centreOf(plate()), at) << "back in its place";
    // The tag must outlive the failed try, or the real serve at the end could not start.
    EXPECT_TRUE(plateReady());
    harness->advance(0.2);
    EXPECT_TRUE(food_hand_indication->hand()->isVisible());
    EXPECT_GT(food_hand_indication->hand()->getNumberOfRunningActions(), 0u) << "it points again";
    // Coins come with the serve, 3 for a plate, so 0 here proves that the short drop was not taken
    // for one.
    EXPECT_EQ(Total_Coin, 0);
    ASSERT_TRUE(servePlate());
    EXPECT_EQ(Total_Coin, 3);
}

struct HeldCase {
    const char* name;
    // Its length picks the path after the serve: one order leads to the end-of-level menu, two
    // lead to a new copy of the scene.
    std::vector<int> orders;
};
void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.name;
}

class Food_CounterHeldServeTest : public Food_CounterTest, public testing::WithParamInterface<HeldCase> {};

// Serving switches input off with the finger on the plate: its lift never reaches the counter.
TEST_P(Food_CounterHeldServeTest, TheServeComesOnTheMoveAndTheHeldFingerChangesNothingAfterwards) {
    const bool last = GetParam().orders.size() == 1;
    openCounter(GetParam().orders);
    ASSERT_TRUE(waitForOrder());
    ASSERT_TRUE(buildOrder());
    ASSERT_TRUE(advanceUntil([&] { return plateReady() && inputOn(); }, 4));
    // The result holds the point to press and, when the plate cannot be touched, the reason, which
    // goes into the failure message.
    const Harness::TouchResult r = harness->reach(plate());
    ASSERT_TRUE(r) << r.problem;
    const Vec2 to = fingerToServe();
    harness->touchDown(0, r.point);
    harness->step();
    // Ten equal moves towards the customer, the tenth exactly on the target. The loop stops at the
    // first coin, so no move is added once the plate is served, and the finger is still down.
    for (int i = 1; i <= 10 && Total_Coin == 0; ++i) {
        harness->touchMove(0, r.point + (to - r.point) * (static_cast<float>(i) / 10));
        harness->step();
    }
    EXPECT_EQ(Total_Coin, 3) << "served on the move";
    EXPECT_FALSE(inputOn());
    // The buttons are hidden while something is carried, so seeing them proves that the counter
    // has let go of the plate.
    EXPECT_TRUE(buttonsShown()) << "nothing stays in hand";

    if (last) {
        ASSERT_TRUE(advanceUntil([] { return food_setting->isFanOpen(); }, 10));
    } else {
        ASSERT_TRUE(waitForNextCopy());
    }
    harness->advance(1);
    const size_t taps = timesPlayed(kTap);
    // The finger that never lifted goes on moving, up to 180 to the right, over whatever is open
    // now: the menu or the next counter.
    for (int i = 0; i < 10; ++i) {
        harness->touchMove(0, to + Vec2(static_cast<float>(i * 20), 0));
        harness->step();
    }
    harness->touchUp(0, to);
    // Time enough for a second serve or scene change to show itself, if the moves or the late lift
    // had started one.
    harness->advance(8);
    EXPECT_EQ(Total_Coin, 3) << "one burst";
    // The first scene counts too: 1 when the menu ends the list, 2 after one replacement.
    EXPECT_EQ(countersShown(), last ? 1u : 2u) << "one replace";
    EXPECT_EQ(timesPlayed(kTap), taps) << "nothing taken";
    if (last) {
        EXPECT_TRUE(food_setting->isFanOpen());
        EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    } else {
        // The nodes were looked up again by waitForNextCopy, so this reads the new plate, which
        // must be empty.
        EXPECT_EQ(piecesShown(), 0);
        EXPECT_TRUE(inputOn());
        EXPECT_TRUE(buttonsShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, Food_CounterHeldServeTest,
                         testing::Values(HeldCase{"BeforeTheNextOrder",
                                                  {Food_Counter::kHotDog, Food_Counter::kHotDog}},
                                         HeldCase{"PastTheEndOfLevelMenu", {Food_Counter::kBurger}}),
                         [](const testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

// --- the order lists ---------------------------------------------------------------------------

struct ListCase {
    const char* name;
    std::vector<int> orders;
};
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class Food_CounterListTest : public Food_CounterTest, public testing::WithParamInterface<ListCase> {};

TEST_P(Food_CounterListTest, EveryOrderIsServedInTurnByAFreshCopyThenTheEndOfLevelMenu) {
    const std::vector<int>& orders = GetParam().orders;
    openCounter(orders);
    for (size_t i = 0; i < orders.size(); ++i) {
        // Adds the position in the list to a failure message; the same order can come twice.
        SCOPED_TRACE(i);
        ASSERT_TRUE(waitForOrder());
        EXPECT_EQ(orderedType(), orders[i]);
        // Before the last serve the menu must stay closed, even between two orders.
        EXPECT_FALSE(food_setting->isFanOpen());
        ASSERT_TRUE(buildOrder());
        ASSERT_TRUE(servePlate());
        // No further copy comes after the last order, and waiting for one would fail.
        if (i + 1 < orders.size()) {
            ASSERT_TRUE(waitForNextCopy());
        }
    }
    ASSERT_TRUE(advanceUntil([] { return food_setting->isFanOpen(); }, 10));
    EXPECT_EQ(countersShown(), orders.size());
    // Coins add up across the copies of the scene: five orders give 15.
    EXPECT_EQ(Total_Coin, 3 * static_cast<int>(orders.size()));
    // Gives the ending burst and the customer's leaving time to finish before they are checked.
    harness->advance(1.5);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    EXPECT_EQ(customerFigure()->getScale(), 0) << "gone";
}

// The list of five holds each of the four recipes and then the first again, so a repeated order is
// covered as well.
INSTANTIATE_TEST_SUITE_P(Lists, Food_CounterListTest,
                         testing::Values(ListCase{"OneOrder", {Food_Counter::kSandwich}},
                                         ListCase{"FiveOrders", {1, 2, 3, 4, 1}}),
                         [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

struct RefusedCase {
    const char* name;
    std::vector<int> orders;
    // Where the counter starts in the list, counted from 0. It is free to lie outside the list,
    // which is what two of the cases are about.
    int index;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class Food_CounterRefusedListTest : public Food_CounterTest,
                                    public testing::WithParamInterface<RefusedCase> {};

TEST_P(Food_CounterRefusedListTest, OpensTheEndOfLevelMenuAtOnceWithNoCustomerAndOneLine) {
    const RefusedCase& c = GetParam();
    WhichSubLevelCall = kAreaBeach;  // as the beach map leaves it
    openCounter(c.orders, c.index);
    // Checked after the single frame that openCounter runs, which is what "at once" means here.
    EXPECT_TRUE(food_setting->isFanOpen());
    EXPECT_EQ(customerFigure(), nullptr);
    // With no bubble there are no pieces either; keepNodes() in the fixture returns early for this
    // case.
    EXPECT_EQ(bubble(), nullptr);
    EXPECT_EQ(harness->countLogged(kRefusedLine), 1u);
    // Long enough to catch a customer, a replacement scene or coins that came late.
    harness->advance(20);
    EXPECT_EQ(countersShown(), 1u);
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_TRUE(homeToTheBeachMap());
}

// With two orders the valid indexes are 0 and 1, so 2 is already past the end. The zero and the
// five stand behind a good first order: the whole list is checked, not just the order at the
// index.
INSTANTIATE_TEST_SUITE_P(Lists, Food_CounterRefusedListTest,
                         testing::Values(RefusedCase{"AnIndexPastTheCount", {1, 2}, 2},
                                         RefusedCase{"ANegativeIndex", {1, 2}, -1},
                                         RefusedCase{"AnOrderZeroLaterInTheList", {1, 0, 3}, 0},
                                         RefusedCase{"AnOrderFive", {2, 5}, 0},
                                         RefusedCase{"NoOrders", {}, 0}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// --- the waiting customer, the back key, the speech --------------------------------------------

TEST_F(Food_CounterTest, AWaitingCustomerTurnsSadFifteenSecondsAfterTheIdleLoopStartsAndAfterEachSadSpell) {
    openCounter({kHotDog});
    eng::SkeletonAnimation* figure = customerFigure();
    ASSERT_NE(figure, nullptr);
    // The sad mood has two animations, and either of them counts.
    auto isSad = [figure] {
        const std::string playing = playingOn(figure);
        return playing == "Sad" || playing == "Sad_EB";
    };
    // A step waits for the animation before it to end: a sad one shows up to an idle one late.
    float longestIdle = 0;
    // The longest idle animation is the most by which a change of mood can be late, so it widens
    // the limits below.
    for (const char* idle : {"Down", "Happy", "Happy_EB", "Left", "Right", "Idal", "Idal_EB"})
        longestIdle = std::max(longestIdle, figure->getAnimationDuration(idle));
    // openCounter has already run one frame since the idle loop began, and that frame is taken
    // off.
    double idleFrom = harness->now() - kFrame;  // the set-up's idle step
    for (int spell = 1; spell <= 2; ++spell) {
        SCOPED_TRACE(spell);
        ASSERT_TRUE(advanceUntil(isSad, 30));
        const double waited = harness->now() - idleFrom;
        // The first spell may be one frame early at most, as its start is known. Later starts are
        // only seen from outside, so the limit is looser. If the longest idle took 2 s, the first
        // wait would have to lie between 14.98 and 17.03 s and the second between 12.97 and 17.03
        // s.
        EXPECT_GE(waited, 15 - (spell == 1 ? kFrame : longestIdle + 2 * kFrame));
        EXPECT_LE(waited, 15 + longestIdle + 2 * kFrame);
        ASSERT_TRUE(advanceUntil([&] { return !isSad(); }, 5)) << "idle again";
        // The second wait is measured from the first frame that no longer shows a sad animation.
        idleFrom = harness->now();
    }
}

TEST_F(Food_CounterTest, TheBackKeyWaitsTwoSecondsAndIsIgnoredForTwoAndAHalfAfterThePopupCloses) {
    openCounter({kSandwich});
    expectGuardedBackKey(2, 2.5);
}

struct SpeechCase {
    const char* name;
    // The order the counter opens on, counted from 0, so the case "Third" has index 2.
    int index;
    size_t played;
};
void PrintTo(const SpeechCase& c, std::ostream* os) {
    *os << c.name;
}

class Food_CounterSpeechTest : public Food_CounterTest, public testing::WithParamInterface<SpeechCase> {};

TEST_P(Food_CounterSpeechTest, TheSpeechIntroComesWithTheFirstOrderOnly) {
    isLevelClean = false;  // straight from the beach map
    // Four orders, so that even a start on the third leaves one more and a next copy can come.
    openCounter({kFries, kFries, kFries, kFries}, GetParam().index);
    harness->advance(5);  // the speech's bubble slides in first
    EXPECT_EQ(timesPlayed("StartingText35.mp3"), GetParam().played);
    ASSERT_TRUE(waitForOrder());
    ASSERT_TRUE(buildOrder());
    ASSERT_TRUE(servePlate());
    ASSERT_TRUE(waitForNextCopy());
    harness->advance(3);
    // The same number as before the serve: 1 if the first order was played here, still 0 if the
    // counter opened on a later one.
    EXPECT_EQ(timesPlayed("StartingText35.mp3"), GetParam().played) << "not with the next order";
}

INSTANTIATE_TEST_SUITE_P(Orders, Food_CounterSpeechTest,
                         testing::Values(SpeechCase{"First", 0, 1}, SpeechCase{"Third", 2, 0}),
                         [](const testing::TestParamInfo<SpeechCase>& info) { return info.param.name; });

}  // namespace
