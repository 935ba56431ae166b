// The wire close-up played as a child would, dragging by the ends' points (they are hit areas
// behind the picture): either end of a cut wire to its other end, never another wire's, and the
// end of the close-up on the lift after the fourth join.
#include "scenes/bedrooms/Wire_Popup.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/bedrooms/SecondBedroomPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::kEndsA;
using gptest::kEndsB;
using Kind = eng::testing::Harness::SceneChange::Kind;

class Wire_PopupTest : public gptest::SecondBedroomTest {
protected:
    Wire_PopupTest() { isLevelClean = false; }  // the close-up sets it
    void openCloseUp() {
        pushOverABase(Wire_Popup::createScene());
        for (int n = 1; n <= 4; ++n) wires.push_back(picture("WP_Cut_Part_%d.png", n));
    }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    [[nodiscard]] bool joined(int wire) const {
        eng::Sprite* w = wires.at(static_cast<size_t>(wire - 1));
        return w->getOpacity() == 254 && w->getFileName() == numbered("WP_Full_Part_%d.png", wire);
    }
    std::vector<eng::Sprite*> wires;
};

TEST_F(Wire_PopupTest, SetUpDarkensTheFanRoomAndTheHandShowsTheFirstWire) {
    openCloseUp();
    EXPECT_TRUE(isLevelClean);
    ASSERT_NE(WP_Setting, nullptr);
    ASSERT_NE(WP_Hand, nullptr);
    EXPECT_EQ(WP_Setting->coinHolder()->getPosition(), Vec2(661, 719)) << "where its own layout puts it";
    EXPECT_EQ(picture("FN_Bg.png")->getColor(), (eng::Color3B{100, 100, 100}));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    const eng::Sprite* hand = WP_Hand->hand();
    EXPECT_NEAR(hand->getPositionX(), kEndsA[0].x, 10);
    harness->advance(1);  // to end B in 1 s, and back
    EXPECT_NEAR(hand->getPositionX(), kEndsB[0].x, 6);
    EXPECT_NEAR(hand->getPositionY(), kEndsB[0].y, 1);
}

TEST_F(Wire_PopupTest, ADragFromEitherEndJoinsOnlyAtItsOwnWiresOtherEnd) {
    openCloseUp();
    // From end B of wire 2 to its end A.
    dragEnds(kEndsB[1], kEndsA[1]);
    EXPECT_TRUE(joined(2));
    EXPECT_EQ(timesPlayed("Join_wire.mp3"), 1u);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(praiseCount(), 1u);
    EXPECT_EQ(WP_Hand->hand()->getOpacity(), 0) << "the hand went at the first wire taken";

    // From wire 1's end A onto wire 2's end B, a joined wire's, and onto wire 4's end A: nothing.
    for (Vec2 other : {kEndsB[1], kEndsA[3]}) {
        dragEnds(kEndsA[0], other);
        EXPECT_FALSE(joined(1));
        EXPECT_FALSE(lastPlaying("wire.mp3")) << "the lift stops the loop";
    }
    EXPECT_EQ(Total_Coin, 3);

    // A joined wire's ends take no drag: no tap, no loop.
    const size_t taps = timesPlayed("tap.mp3"), loops = timesPlayed("wire.mp3");
    dragEnds(kEndsA[1], kEndsB[1]);
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    EXPECT_EQ(timesPlayed("wire.mp3"), loops);
    EXPECT_EQ(Total_Coin, 3);
}

TEST_F(Wire_PopupTest, TheLastJoinWaitsForTheLiftWhichCutsItsClipAndPopsASecondLater) {
    openCloseUp();
    for (int w = 0; w < 3; ++w) dragEnds(kEndsA[static_cast<size_t>(w)], kEndsB[static_cast<size_t>(w)]);
    harness->touchDown(0, screen(kEndsA[3]));
    harness->step();
    EXPECT_TRUE(lastPlaying("wire.mp3"));
    harness->touchMove(0, screen(kEndsB[3]));
    harness->step();
    EXPECT_TRUE(joined(4));
    EXPECT_FALSE(lastPlaying("wire.mp3"));
    EXPECT_TRUE(lastPlaying("Join_wire.mp3"));
    harness->advance(1);
    EXPECT_TRUE(inputOn()) << "nothing until the finger lifts";
    const size_t bursts = timesPlayed("tool_particle.mp3");
    harness->touchUp(0, screen(kEndsB[3]));
    EXPECT_FALSE(lastPlaying("Join_wire.mp3"));
    EXPECT_FALSE(inputOn());
    harness->step();
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 2);
    EXPECT_EQ(Total_Coin, 12);
    harness->advance(0.9);
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Push);
    harness->advance(0.1);
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Pop);
    EXPECT_FALSE(inputOn()) << "the fan close-up switches it on again";
}

}  // namespace
