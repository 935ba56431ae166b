// The tool column on its own: buttons that come in, a tool taken by a finger with its probe, put
// down and finished, in both ways of giving a tool back.
#include "services/mechanics/ToolColumn.h"

#include <gtest/gtest.h>

#include <array>

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;
using gptest::timesPlayed;

// The buttons' centres at rest: one column at x 960, with the first tool at the top (y 646) and
// the third at the bottom (y 403). The tests use these both as input and as the places the column
// must return to.
constexpr std::array<Vec2, 3> kHomes = {{{960, 646}, {960, 525}, {960, 403}}};
// The three parts of a grip are the sprite's offset from the finger, the probe's offset from the
// finger, and whether the sprite's own box does the rubbing. Here a finger at (400, 500) has the
// sprite right under it and the probe at (380, 300).
constexpr ToolColumn::Grip kProbeBelow = {{}, {-20, -200}, false};
constexpr ToolColumn::Grip kOwnBox = {{}, {}, true};
// Both offsets point upwards: a finger at (500, 300) carries the sprite at (500, 360) and the
// probe at (500, 380).
constexpr ToolColumn::Grip kSpongeGrip = {{0, 60}, {0, 80}, false};

// The fixture owns the column by value, while the stage and the sprites are plain pointers into
// the open scene. They are good only until the next open(), which replaces all of them.
class ToolColumnTest : public gptest::SceneTest {
protected:
    /// Three tools: 0 rubs with a probe 200 below the finger and has a spray inside its sprite,
    /// 1 rubs with its own box, 2 carries the sponge's offsets and free bubbles. A touch that begins
    /// on a ready button takes its tool; a lift puts it down.
    void open(const ToolColumn::Numbers& numbers) {
        // A fresh column drops the tools of an earlier round, so a test can call open() again in a
        // loop and tool numbers start from 0 once more.
        column = ToolColumn(numbers);
        stage = MechanicStage::open(*harness);
        const std::array<const char*, 3> sprites = {"KC_Use_broom.png", "KC_Use_dust_tool.png",
                                                    "UP_SRC_PanelTool2.png"};
        const std::array<ToolColumn::Grip, 3> grips = {kProbeBelow, kOwnBox, kSpongeGrip};
        for (size_t i = 0; i < kHomes.size(); ++i) {
            buttons[i] = stage->sprite("KC_Button.png", kHomes[i]);
            // The icon is a child of its button, so it slides along with it and {46, 62} is
            // measured inside the button. Picture names count from 1, tools from 0.
            icons[i] =
                createSprite(buttons[i], "KC_ToolObj_" + std::to_string(i + 1) + ".png", {46, 62}, 1, 1, 0);
            held[i] = stage->sprite(sprites[i], kParkedPosition, 10);
        }
        auto jet = eng::ParticleSystem::create("fountain.plist");
        // Stopped at the start, so that an active spray later on can only come from the take.
        jet->stopSystem();
        // As a child of the tool's sprite the spray travels with it; the parent also keeps it
        // alive once the local pointer is gone.
        held[0]->addChild(jet, 1);
        spray = jet.get();
        auto foam = eng::ParticleSystem::create("bubblesSoap.plist");
        foam->stopSystem();
        // The bubbles hang on the stage and not on the sponge, so nothing moves them unless the
        // column does it on each follow.
        stage->addChild(foam, 10);
        bubbles = foam.get();
        // Indexed by tool; the duster has no particles and passes null.
        const std::array<eng::ParticleSystem*, 3> particles = {spray, nullptr, bubbles};
        // The order of adding gives each tool the number that toolAt(), inHand() and isFinished()
        // speak of.
        for (size_t i = 0; i < kHomes.size(); ++i)
            column.add({buttons[i], icons[i], kHomes[i], held[i], grips[i], particles[i]});
        // One probe serves tools 0 and 2 in turn; tool 1 leaves it parked.
        column.makeProbe(stage, 1, 1, -55);
        stage->began = [this](Vec2 p) {
            // The answer is -1 where no ready button lies under the point. The check of inHand()
            // keeps a second touch from swapping the tool already held.
            const int tool = column.toolAt(p);
            if (tool >= 0 && column.inHand() < 0) column.take(tool, p);
            return true;
        };
        stage->moved = [this](Vec2 p) { column.follow(p); };
        // This also runs on a lift after finish(), when the hand is already empty, so putDown()
        // has to leave a finished tool as it is.
        stage->ended = [this](Vec2) { column.putDown(); };
    }
    // With no delay and no gap all three buttons start at once. The slide takes at most 0.2 s, so
    // 0.3 s leaves them at rest at their homes, where the touches expect them.
    void enterAndSettle() {
        column.enter(0, 0, nullptr);
        harness->advance(0.3);
    }

    ToolColumn column;
    MechanicStage* stage = nullptr;
    std::array<eng::Sprite*, 3> buttons{}, icons{}, held{};
    eng::ParticleSystem* spray = nullptr;
    eng::ParticleSystem* bubbles = nullptr;
};

// Two set-ups that differ in how a tool is given back. Their dimmed opacities differ too, which
// lets a failure in a loop be told apart by that number.
constexpr ToolColumn::Numbers kFlyBack = {.dimmed = 180, .putBack = ToolColumn::PutBack::FlyBack};
// The offsets are taken as written here: the sponge's 60 and 80 are added to the finger unchanged.
constexpr ToolColumn::Numbers kVanish = {
    .dimmed = 150, .putBack = ToolColumn::PutBack::Vanish, .offsetsScaled = false};

TEST_F(ToolColumnTest, TheButtonsWaitOffScreenAndComeInOneAfterAnother) {
    open(kFlyBack);
    for (eng::Sprite* button : buttons) {
        // The buttons were created at x 960, so 1200 shows that joining the column moved them,
        // beyond the right edge of the 1024 wide window.
        EXPECT_EQ(button->getPositionX(), 1200);
        EXPECT_FALSE(harness->reach(button));
    }
    // The arguments are the wait before the first button, the gap between buttons, and a callback
    // that runs once for each button as it starts. The sound therefore counts the buttons under
    // way.
    column.enter(1.2f, 0.2f, [] { eng::AudioEngine::getInstance()->playEffect("entry_Sound.mp3"); });
    harness->steps(71);  // one frame short of 1.2 s
    EXPECT_EQ(timesPlayed(*harness, "entry_Sound.mp3"), 0u);
    harness->step();
    // The starts fall at 1.2, 1.4 and 1.6 s, with 1, 2 and 3 sounds heard by then. The last
    // advance ends at 1.8 s, which gives the third button its 0.2 s of travel.
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(timesPlayed(*harness, "entry_Sound.mp3"), i + 1) << "at " << harness->now() << " s";
        harness->advance(0.2);
    }
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->getPosition(), kHomes[i]);
}

TEST_F(ToolColumnTest, ATakenToolFollowsTheFingerWithItsProbeAndTheColumnSlidesOut) {
    open(kFlyBack);
    enterAndSettle();
    harness->touchDown(0, harness->centreOf(buttons[0]));
    EXPECT_EQ(column.inHand(), 0);
    // In the fly-back way the icon leaves the button as if it were the tool in the hand; the
    // vanishing way leaves it where it is.
    EXPECT_EQ(icons[0]->getOpacity(), 0);
    EXPECT_EQ(held[0]->getOpacity(), 255);
    EXPECT_TRUE(spray->isActive());
    harness->touchMove(0, {400, 500});
    // The slide out takes 0.2 s and carries the taken tool's button along with the others, to x
    // 1500, further out than the 1200 of the entry.
    harness->advance(0.2);
    for (eng::Sprite* button : buttons) EXPECT_EQ(button->getPositionX(), 1500);
    EXPECT_EQ(held[0]->getPosition(), Vec2(400, 500));
    EXPECT_EQ(column.probe()->getPosition(), Vec2(380, 300));  // the broom's tip, 200 below
    // For a tool with a probe, the box that rubs is the probe's and not that of the larger sprite.
    EXPECT_EQ(column.tip(), column.probe()->getBoundingBox());
    harness->touchUp(0, {400, 500});
    // Checked with no time passed since the lift: the spray stops and the probe is parked within
    // putDown() itself, before the tool has flown anywhere.
    EXPECT_FALSE(spray->isActive());
    EXPECT_EQ(column.probe()->getPosition(), kParkedPosition);

    // The duster rubs with its own box; the probe stays parked.
    harness->advance(0.5);
    // The half second before this covers the flight, the fade and the slide home, so the duster's
    // button is back in its place for the touch.
    harness->touchDown(0, harness->centreOf(buttons[1]));
    harness->touchMove(0, {300, 300});
    EXPECT_EQ(column.tip(), held[1]->getBoundingBox());
    EXPECT_EQ(column.probe()->getPosition(), kParkedPosition);
    harness->touchUp(0, {300, 300});
}

TEST_F(ToolColumnTest, AFreeParticleSystemFollowsTheFingerAtTheProbesOffset) {
    open(kVanish);
    enterAndSettle();
    harness->touchDown(0, harness->centreOf(buttons[2]));
    EXPECT_TRUE(bubbles->isActive());
    harness->touchMove(0, {500, 300});
    EXPECT_EQ(held[2]->getPosition(), Vec2(500, 360));
    EXPECT_EQ(column.probe()->getPosition(), Vec2(500, 380));
    // The finger's (500, 300) plus the probe's (0, 80), not the sprite's (0, 60): the bubbles come
    // from where the sponge rubs.
    EXPECT_EQ(bubbles->getPosition(), Vec2(500, 380));
    harness->touchUp(0, {500, 300});
    EXPECT_FALSE(bubbles->isActive());
}

TEST_F(ToolColumnTest, PutDownItFliesBackAndTheColumnComesHomeReady) {
    open(kFlyBack);
    enterAndSettle();
    harness->touchDown(0, harness->centreOf(buttons[1]));
    harness->touchMove(0, {300, 300});
    // Lets the column get all the way out first, so that the tool then flies to a button standing
    // at x 1500.
    harness->advance(0.2);
    harness->touchUp(0, {300, 300});
    // The hand is empty at once, while the sprite is still on its flight back.
    EXPECT_EQ(column.inHand(), -1);
    harness->advance(0.2);
    EXPECT_EQ(held[1]->getPosition(), Vec2(1500, 525));  // at its button, out of view
    harness->advance(0.1);
    EXPECT_EQ(held[1]->getOpacity(), 0);
    EXPECT_EQ(icons[1]->getOpacity(), 255);
    harness->advance(0.2);
    // The way back runs in three parts after the lift: 0.2 s of flight, 0.1 s until the sprite is
    // gone and the icon shows again, and 0.2 s for the column to slide home.
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->getPosition(), kHomes[i]);
    EXPECT_EQ(column.toolAt(harness->centreOf(buttons[1])), 1);
    EXPECT_FALSE(column.isFinished(1));
}

TEST_F(ToolColumnTest, AFinishedToolStaysDimmedAndCannotBeTakenAgain) {
    struct Case {
        ToolColumn::Numbers numbers;
        bool columnComesHome;  // by itself, after the tool is given back
    };
    // The fly-back column returns on its own after a finish; the vanishing one stays out until it
    // is told to come home.
    for (const Case& c : {Case{kFlyBack, true}, Case{kVanish, false}}) {
        SCOPED_TRACE(c.numbers.dimmed);
        open(c.numbers);
        enterAndSettle();
        harness->touchDown(0, harness->centreOf(buttons[0]));
        harness->touchMove(0, {300, 400});
        column.finish();  // as a family's last dirt would, with the finger still down
        // finish() empties the hand at once and does not wait for the lift.
        EXPECT_EQ(column.inHand(), -1);
        EXPECT_TRUE(column.isFinished(0));
        harness->advance(1);
        // The lift comes late, with nothing in the hand. The opacities checked below show that it
        // does not make the tool ready again.
        harness->touchUp(0, {300, 400});
        EXPECT_EQ(buttons[0]->getOpacity(), c.numbers.dimmed);
        EXPECT_EQ(icons[0]->getOpacity(), c.numbers.dimmed);
        // One way hides the sprite and the other fades it to opacity 0; either counts as gone.
        EXPECT_FALSE(held[0]->isVisible() && held[0]->getOpacity() > 0);
        EXPECT_EQ(buttons[0]->getPositionX(), c.columnComesHome ? 960 : 1500);
        if (!c.columnComesHome) {
            column.comeHome();
            harness->advance(0.3);
        }
        harness->touchDown(0, harness->centreOf(buttons[0]));
        EXPECT_EQ(column.inHand(), -1);
        // Lifted before the loop goes round, so that the next column starts with no finger down.
        harness->touchUp(0, harness->centreOf(buttons[0]));
        // The neighbour can still be taken, so the refusal belongs to the finished tool and not to
        // the whole column.
        EXPECT_EQ(column.toolAt(harness->centreOf(buttons[1])), 1);
    }
}

TEST_F(ToolColumnTest, PutDownTheVanishingWayTheSpriteHidesAndTheColumnComesStraightHome) {
    open(kVanish);
    enterAndSettle();
    harness->touchDown(0, harness->centreOf(buttons[2]));
    EXPECT_EQ(icons[2]->getOpacity(), 255);  // the icon stays in its button
    harness->touchMove(0, {300, 300});
    harness->advance(0.2);
    harness->touchUp(0, {300, 300});
    EXPECT_FALSE(held[2]->isVisible());
    // With no flight to wait for, the column is home 0.2 s after the lift, against 0.5 s in the
    // fly-back way.
    harness->advance(0.2);
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->getPosition(), kHomes[i]);
}

}  // namespace

// --- the panel form --------------------------------------------------------------------------

class ToolPanelTest : public gptest::SceneTest {
protected:
    /// Three buttons on a panel at its home; the third hidden until the scene shows it. A touch
    /// that begins on a ready button takes its tool; a lift finishes it when `finishOnLift`.
    void open(int side) {
        column = ToolColumn({.dimmed = 150});
        stage = MechanicStage::open(*harness);
        auto layer = eng::Layer::create();
        stage->addChild(layer, 0);
        panel = layer.get();
        for (size_t i = 0; i < kHomes.size(); ++i) {
            // The buttons are children of the panel and move with it. With the panel at (0, 0)
            // their places equal kHomes on the stage as well.
            buttons[i] = createSprite(panel, "Tv_PanelTool1.png", kHomes[i], 1, 1, 0);
            // The carried sprite hangs on the stage, so the panel sliding away does not take it
            // along.
            held[i] = stage->sprite("Tv_UseTool1.png", kParkedPosition, 20);
            held[i]->setVisible(false);
        }
        buttons[2]->setVisible(false);
        // Side 1 sends the panel one window width to the right and -1 to the left, that is to x
        // 1024 or -1024.
        const float by = static_cast<float>(side) * eng::Director::getInstance()->getWinSize().width;
        column.setPanel(panel, {.in = {0, 0},
                                .out = {by, 0},
                                .eased = false,
                                .buttonIsTool = false,
                                .staysOutWhenDone = true,
                                .doneTag = 10});
        // These tools have no icon, no offsets and no particles, and no probe is made: this form
        // is about the buttons and the panel.
        for (size_t i = 0; i < kHomes.size(); ++i)
            column.add({buttons[i], nullptr, kHomes[i], held[i], {}, nullptr});
        stage->began = [this](Vec2 p) {
            const int tool = column.toolAt(p);
            if (tool >= 0 && column.inHand() < 0) column.take(tool, p);
            return true;
        };
        // The flag is read at the lift and not when the handler is set, so a test may set it after
        // open().
        stage->ended = [this](Vec2) { finishOnLift ? column.finish() : column.putDown(); };
    }

    ToolColumn column;
    MechanicStage* stage = nullptr;
    eng::Node* panel = nullptr;
    std::array<eng::Sprite*, 3> buttons{}, held{};
    bool finishOnLift = false;
};

TEST_F(ToolPanelTest, ATakenToolHidesItsButtonAndThePanelSlidesAWindowAwayAndBackInASecond) {
    for (int side : {1, -1}) {
        SCOPED_TRACE(side);
        open(side);
        harness->touchDown(0, harness->centreOf(buttons[0]));
        EXPECT_EQ(column.inHand(), 0);
        EXPECT_FALSE(buttons[0]->isVisible());
        EXPECT_TRUE(held[0]->isVisible());
        harness->advance(0.5);
        // One second for 1024 at an even pace puts the panel at 512, or -512 on the left side,
        // after half a second.
        EXPECT_EQ(panel->getPositionX(), 512 * side) << "halfway, no easing";
        harness->advance(0.5);
        EXPECT_EQ(panel->getPosition(), Vec2(1024.0f * static_cast<float>(side), 0));
        harness->touchUp(0, {500, 500});
        // The button is shown again on the lift itself, at full opacity, before the panel has
        // started to come back into view.
        EXPECT_TRUE(buttons[0]->isVisible());
        EXPECT_FALSE(held[0]->isVisible());
        EXPECT_EQ(buttons[0]->getOpacity(), 255);
        harness->advance(1);
        EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
        EXPECT_EQ(column.toolAt(harness->centreOf(buttons[0])), 0) << "put down, ready again";
    }
}

TEST_F(ToolPanelTest, AFinishedToolIsDimmedAndTaggedAndOnlyShownUnfinishedButtonsCanBeTaken) {
    open(1);
    finishOnLift = true;
    EXPECT_EQ(column.toolAt(harness->centreOf(buttons[2])), -1) << "hidden";
    // A button of scale 0 is still visible and its box shrinks to a single point, so a plain box
    // test could still hit it at exactly that point.
    buttons[1]->setScale(0);
    EXPECT_EQ(column.toolAt(kHomes[1]), -1) << "at scale 0, even at its very point";
    buttons[1]->setScale(1);
    // A tap is a touch and a lift in one, so with the flag set it takes the tool and finishes it
    // straight away.
    harness->tap(harness->centreOf(buttons[0]));
    EXPECT_TRUE(column.isFinished(0));
    EXPECT_EQ(buttons[0]->getOpacity(), 150);
    EXPECT_EQ(buttons[0]->getTag(), 10);
    harness->advance(1);
    EXPECT_EQ(column.toolAt(harness->centreOf(buttons[0])), -1);

    // The last tools finished: the panel stays out.
    harness->tap(harness->centreOf(buttons[1]));
    buttons[2]->setVisible(true);
    harness->advance(1);
    harness->tap(harness->centreOf(buttons[2]));
    EXPECT_TRUE(column.allFinished());
    // Longer than the one second the slide out takes, so a panel that turned round at the end
    // would be seen on its way back.
    harness->advance(1.5);
    EXPECT_EQ(panel->getPosition(), Vec2(1024, 0));
    // Even a direct request leaves the panel out once all its tools are finished.
    column.comeHome();
    harness->advance(1);
    EXPECT_EQ(panel->getPosition(), Vec2(1024, 0));
}
