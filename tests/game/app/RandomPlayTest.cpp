// Random play's checks: the invariants it watches, each broken one a line on the error stream;
// its following of the hints, over small stages whose steps only a hint shows the way to; and
// its staying in a scene, opened in each state its openers give. (Its depth over the game's own
// scenes is played through the command line in CommandLineTest.)
#include "app/RandomPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/scene/Director.h"
#include "game/GameTestSupport.h"
#include "game/services/mechanics/MechanicStage.h"
#include "scenes/beach/Fish_Minigame.h"
#include "services/Hand_Indication.h"
#include "services/mechanics/SceneParts.h"

namespace {

struct WatchCase {
    const char* what;
    int balance;  // in the store at the start
    std::function<void(InvariantWatch&)> heard;
    int failures;
    const char* says;  // in the error lines, or null
};

class InvariantWatchTest : public gptest::GameTest {};

TEST_F(InvariantWatchTest, EachBrokenInvariantIsOneLineAndAKeptOneIsNone) {
    const std::string removal =
        "Sprite tagged 3 showing \"KC_Button.png\" was used after its removal: 1 action(s) and 0 schedule(s) "
        "given to it then never ran";
    const WatchCase cases[] = {
        {"a step pays", 20, [](InvariantWatch& w) { w.stored(kKeyTotalCoin, "23"); }, 0, nullptr},
        {"a purchase of its price", 20,
         [](InvariantWatch& w) {
             w.traceLine("buy Toilet_Clean_Item_3_7 for 10");
             w.stored("Toilet_Clean_Item_3_7", "1");
             w.stored(kKeyTotalCoin, "10");
         },
         0, nullptr},
        {"coins lost without a purchase", 20, [](InvariantWatch& w) { w.stored(kKeyTotalCoin, "17"); }, 1,
         "the coin balance went down from 20 to 17 without a purchase"},
        {"a purchase charged more than its price", 30,
         [](InvariantWatch& w) {
             w.traceLine("buy Bedroom_Clean_Item_2_5 for 10");
             w.stored(kKeyTotalCoin, "10");
         },
         1,
         "the coin balance went down from 30 to 10 for 1 purchase(s), the first Bedroom_Clean_Item_2_5 for "
         "10"},
        {"a purchase that charged nothing", 30,
         [](InvariantWatch& w) { w.traceLine("buy Bedroom_Clean_Item_2_5 for 10"); }, 1,
         "Bedroom_Clean_Item_2_5 was bought for 10 but the balance did not go down by it"},
        {"a negative balance, said once", 5,
         [](InvariantWatch& w) {
             w.traceLine("buy Toilet_Clean_Item_1_3 for 10");
             w.stored(kKeyTotalCoin, "-5");
             w.stored(kKeyTotalCoin, "-2");
         },
         1, "the coin balance went negative: -5"},
        {"a node used after its removal", 0, [&](InvariantWatch& w) { w.logLine(removal); }, 1,
         "the engine warned: Sprite tagged 3 showing \"KC_Button.png\" was used after its removal"},
        {"other log lines", 0, [](InvariantWatch& w) { w.logLine("picture \"x.png\" is missing"); }, 0,
         nullptr},
        {"a scene started while paused", 0,
         [&](InvariantWatch& w) {
             harness->director()->pause();
             w.sceneChanged();
             w.sceneChanged();
         },
         1, "a scene started while the game was paused: it is frozen"},
        {"paused for 31 s with no pause screen, said once", 0,
         [&](InvariantWatch& w) {
             harness->director()->pause();
             for (int s = 0; s < 40; ++s) {
                 w.check();
                 harness->advance(1);
             }
         },
         1, "the game has been paused for 31.00 s with no pause screen shown: it is frozen"},
        {"paused for 29 s", 0,
         [&](InvariantWatch& w) {
             harness->director()->pause();
             w.check();
             harness->advance(29);
         },
         0, nullptr},
        {"paused for a minute on the fish game's own pause screen", 0,
         [&](InvariantWatch& w) {
             harness->director()->pause();
             isFishPauseOpen = true;
             w.check();
             harness->advance(60);
         },
         0, nullptr},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        harness->store().setIntegerForKey(kKeyTotalCoin, c.balance);
        std::ostringstream err;
        InvariantWatch watch(*harness, err);
        c.heard(watch);
        watch.check();
        EXPECT_EQ(watch.failures(), c.failures) << err.str();
        if (c.says) {
            EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        }
        if (c.failures > 0) {
            EXPECT_EQ(err.str().rfind("glimmerpath: invariant broken at ", 0), 0u) << err.str();
        }
        harness->director()->resume();
        isFishPauseOpen = false;
    }
}

TEST_F(InvariantWatchTest, TheCoinsEarnedAreWhatTheBalanceGainedPurchasesNotTakenOff) {
    harness->store().setIntegerForKey(kKeyTotalCoin, 20);
    std::ostringstream err;
    InvariantWatch watch(*harness, err);
    watch.stored(kKeyTotalCoin, "23");
    watch.stored(kKeyTotalCoin, "26");
    watch.traceLine("buy Toilet_Clean_Item_3_7 for 10");
    watch.stored(kKeyTotalCoin, "16");
    watch.stored(kKeyTotalCoin, "19");
    watch.check();
    EXPECT_EQ(watch.failures(), 0) << err.str();
    EXPECT_EQ(watch.earned(), 9);
}

// --- following the hints ---------------------------------------------------------------------

using eng::Vec2;

// A stage of two steps that only their hints show the way to, in a layer squeezed to 0.8 of its
// width and moved, as the study's scenes are. First a piece, three times, dragged into a box that
// nothing on screen shows (no picture, no listener of its own), the hand moving from the piece to
// the box. Then a tool, taken at its station, whose working point lies 90 below the finger, beyond
// its picture: only while it is held does the hand swing over a dirt, which each move with that
// point on it wears down.
struct HintStage {
    static constexpr int kPieces = 3;
    static constexpr Vec2 kPieceHome{150, 150}, kToolHome{900, 600}, kDirtAt{450, 450}, kWorksAt{0, -90};
    static constexpr eng::Rect kBox{760, 120, 60, 60};

    explicit HintStage(eng::testing::Harness& h) : stage(gptest::MechanicStage::open(h)) {
        stage->setScaleX(0.8f);
        stage->setPosition(60, -20);
        piece = add("piece", {80, 80}, kPieceHome);
        tool = add("tool", {80, 80}, kToolHome);
        dirt = add("dirt", {60, 40}, kDirtAt);
        auto layer = Hand_Indication::create();
        stage->addChild(layer, 100);
        hints = layer.get();
        showPieceHint();
        stage->began = [this](Vec2 p) {
            if (tool->getBoundingBox().containsPoint(p)) {
                held = tool;
                hints->HideHand();
                hints->OneWayMove(kDirtAt - Vec2(30, 0), kDirtAt + Vec2(30, 0), 0, 1, 0.5f, -1);
            } else if (piece->isVisible() && piece->getBoundingBox().containsPoint(p)) {
                held = piece;
                hints->HideHand();
            }
            if (held) held->setPosition(p);
            return true;
        };
        stage->moved = [this](Vec2 p) { move(p); };
        stage->ended = [this](Vec2) { letGo(); };
    }
    eng::Sprite* add(const char* name, eng::Size size, Vec2 at) {
        auto sprite = eng::Sprite::createWithSize(name, size);
        sprite->setPosition(at);
        stage->addChild(sprite, 1);
        return sprite.get();
    }
    void move(Vec2 p) {
        if (!held) return;
        held->setPosition(p);
        if (held == piece && kBox.containsPoint(p)) {
            if (++binned == kPieces) piece->setVisible(false);
            letGo();
        } else if (held == tool && dirt->getBoundingBox().containsPoint(p + kWorksAt)) {
            dirt->setOpacity(static_cast<uint8_t>(std::max(0, dirt->getOpacity() - 15)));
            if (dirt->getOpacity() > 0) return;
            ++cleaned;
            dirt->setOpacity(255);
        }
    }
    void letGo() {
        if (!held) return;
        held = nullptr;
        piece->setPosition(kPieceHome);
        tool->setPosition(kToolHome);
        showPieceHint();
    }
    void showPieceHint() {
        hints->HideHand();
        if (piece->isVisible())
            hints->OneWayMove(kPieceHome, {kBox.getMidX(), kBox.getMidY()}, 0, 0.5f, 0.5f, -1);
    }

    gptest::MechanicStage* stage;
    eng::Sprite *piece = nullptr, *tool = nullptr, *dirt = nullptr, *held = nullptr;
    Hand_Indication* hints = nullptr;
    int binned = 0;
    int cleaned = 0;
};

class RandomPlayTest : public gptest::GameTest {
protected:
    /// The inputs `events` random events gave over a fresh stage, one a line.
    std::string play(uint32_t seed, int events) {
        stage = std::make_unique<HintStage>(*harness);
        std::ostringstream inputs;
        harness->setInputObserver([&](const eng::testing::Harness::Input& in) {
            inputs << static_cast<int>(in.kind) << ' ' << in.finger << ' ' << in.point.x << ' ' << in.point.y
                   << '\n';
        });
        std::ostringstream err;
        InvariantWatch watch(*harness, err);
        playRandomly(*harness, events, seed, watch, nullptr);
        harness->setInputObserver(nullptr);
        EXPECT_EQ(watch.failures(), 0) << err.str();
        return inputs.str();
    }

    std::unique_ptr<HintStage> stage;
};

TEST_F(RandomPlayTest, AQuarterOfTheAimedEventsFollowTheHintsToStepsNothingElseShows) {
    play(11, 600);
    // Some 75 events follow a hint: the hand's way from the piece, the hint the tool brings.
    EXPECT_EQ(stage->binned, 3) << "the piece into the box the hand moves to";
    // Blind to where the tool works, a scrub over what it carries wears the dirt now and then;
    // once play has seen the dirt fade under it, it aims that point (some fifty cleanings here,
    // a couple without).
    EXPECT_GE(stage->cleaned, 20) << "the dirt under the tool's working point";
}

TEST_F(RandomPlayTest, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const auto first = play(5, 300), again = play(5, 300), other = play(6, 300);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

// --- staying in a scene ----------------------------------------------------------------------

TEST_F(RandomPlayTest, StayingOpensTheCarWashForTheBikeTheCarAndTheVanInTurn) {
    harness->run(eng::Scene::create());
    const SceneEntry* wash = findScene("CarWash_View");
    ASSERT_NE(wash, nullptr);
    SceneStay stay(*harness, *wash);
    for (int opening : {1, 2, 3, 1}) {
        stay.open();
        harness->step();
        EXPECT_NE(harness->findByPicture(numberedName("UP_Crw_CarDirt%d.png", opening)), nullptr) << opening;
        EXPECT_EQ(WhichVehicalSelect, opening);
    }
    EXPECT_FALSE(harness->logged("falls back")) << "always a vehicle the car park gives";
}

TEST_F(RandomPlayTest, EveryStateARegisteredSceneIsOpenedInIsOneItsOpenerGives) {
    // Each scene whose openers set a global before making it, opened by staying play as often as
    // it has states: the global takes each of them in turn.
    for (const SceneEntry& entry : sceneRegistry()) {
        const SceneEntry::OpenedWith& with = entry.openedWith;
        if (!with.global) continue;
        SCOPED_TRACE(entry.name);
        harness->run(eng::Scene::create());
        SceneStay stay(*harness, entry);
        for (int value : with.values) {
            stay.open();
            EXPECT_EQ(*with.global, value);
        }
        EXPECT_EQ(stay.openings(), static_cast<int>(with.values.size()));
    }
}

}  // namespace
