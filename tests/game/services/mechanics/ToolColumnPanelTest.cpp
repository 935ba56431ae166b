// The tool column's panel form on its own: a layer of thumbs that are themselves the tools, sliding
// out while one is in hand and back in afterwards, on two pages.
#include <gtest/gtest.h>

#include <array>

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/ToolColumn.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// Homes repeat in pairs: thumbs 0 and 2 stand at (900, 600), thumbs 1 and 3 at (900, 400). One
// touch point therefore names a different tool on each page, which lets the page test tell that
// toolUnder looks only at the page shown.
constexpr std::array<Vec2, 4> kHomes = {{{900, 600}, {900, 400}, {900, 600}, {900, 400}}};
// The inner place is the origin, so while the layer is in, a thumb's position in the layer is also
// its place on screen. Both moves take one second, which is the sixty frames the frame-by-frame
// check below runs through.
constexpr ToolColumn::Panel kMoves = {.in = {0, 0}, .out = {500, 0}, .outTime = 1, .inTime = 1};
// Measured from the finger, with unequal parts and opposite signs, so a swapped axis or a lost
// sign shows up in the expected sums.
constexpr Vec2 kProbe{-20, 40};

class ToolColumnPanelTest : public gptest::SceneTest {
protected:
    /// Four thumbs on two pages in a layer that waits 500 to the right; a touch that begins on a ready
    /// thumb takes it, a lift puts it down.
    void open() {
        // With offsetsScaled off the grip offsets are used exactly as written, and the tests can
        // expect plain sums such as finger plus kProbe.
        column = ToolColumn({.dimmed = 150, .offsetsScaled = false, .probePicture = "dummy_dot.png"});
        stage = MechanicStage::open(*harness);
        auto layer = eng::Layer::create();
        // The layer starts at its outer place, so a test has to call comeHome and let a second
        // pass before a touch at a home can find a thumb.
        layer->setPosition(kMoves.out);
        stage->addChild(layer, 1);
        panel = layer.get();
        column.setPanel(panel, kMoves);
        for (size_t i = 0; i < kHomes.size(); ++i) {
            thumbs[i] = createSprite(panel, "BDV_Panel_Thumb_1.png", kHomes[i], 1, 1, 0);
            ToolColumn::Tool tool;
            // Button and sprite are the same node here: what is touched is also what is carried,
            // and it keeps the sliding layer as its parent throughout.
            tool.button = tool.sprite = thumbs[i];
            tool.grip.probeOffset = kProbe;
            column.add(tool);
        }
        // The buttons stand at heights 100 + 600 * 0 = 100 and 100 + 600 * 1 = 700, clear of the
        // thumbs at 400 and 600.
        for (int page = 0; page < 2; ++page)
            pageButtons[static_cast<size_t>(page)] = createSprite(
                panel, "BDV_Panel_Btn_Up.png", {900, 100.0f + 600 * static_cast<float>(page)}, 1, 1, 0);
        // The four tools are already in the column when it is split in two, which puts thumb 0 on
        // page 0 and thumb 2 on page 1.
        column.setPages(2);
        for (int page = 0; page < 2; ++page)
            column.addPageButton(pageButtons[static_cast<size_t>(page)], page);
        column.showPage(0);
        column.makeProbe(stage, 1, 1, 0);
        // Finding and taking are separate steps because toolUnder also returns a finished thumb.
        // Without the isReady check such a thumb would be picked up again.
        stage->began = [this](Vec2 p) {
            const int i = column.toolUnder(p);
            if (i >= 0 && column.isReady(i)) column.take(i, p);
            return true;
        };
        stage->moved = [this](Vec2 p) { column.follow(p); };
        // Every lift ends in putDown, also after a touch that took nothing or after the tool was
        // set aside, so putDown has to leave things alone when the hand is empty.
        stage->ended = [this](Vec2) { column.putDown(); };
    }
    // A thumb's position is relative to a layer that moves itself, so neither alone says where it
    // is seen. With the layer at (500, 0), a thumb at (400, 600) shows at (900, 600).
    [[nodiscard]] Vec2 onScreen(const eng::Node* thumb) const {
        return panel->convertToWorldSpace(thumb->getPosition());
    }

    ToolColumn column;
    MechanicStage* stage = nullptr;
    eng::Node* panel = nullptr;
    std::array<eng::Sprite*, 4> thumbs{};
    std::array<eng::Sprite*, 2> pageButtons{};
};

TEST_F(ToolColumnPanelTest, NothingIsTakenWhileTheLayerMovesAndATakenThumbStaysUnderTheFinger) {
    open();
    // This starts the one-second move in; the two half-second steps below look at its middle and
    // at its end.
    column.comeHome();
    harness->advance(0.5);
    EXPECT_EQ(column.toolUnder(kHomes[0]), -1) << "the layer is still moving";
    harness->advance(0.5);
    ASSERT_EQ(column.toolUnder(kHomes[0]), 0);
    // The spot where the thumb showed while the layer was out is empty now: the hit test goes by
    // the layer's present place.
    EXPECT_EQ(column.toolUnder(kHomes[0] + Vec2(500, 0)), -1);

    // The touch is off the thumb's centre on purpose. At the exact centre the thumb would have no
    // way to go on screen, and the check of its path would prove nothing about the path.
    const Vec2 finger = kHomes[0] + Vec2(10, -5);
    harness->touchDown(0, finger);
    EXPECT_EQ(column.inHand(), 0);
    // The layer goes out by as much as the thumb comes back: on screen the thumb moves straight
    // from its place to the finger, with the layer's ease.
    for (int frame = 0; frame < 60; ++frame) {
        harness->step();
        const Vec2 shown = onScreen(thumbs[0]);
        // k is the share of the way out the layer has covered, read from the layer itself, so the
        // check holds for whatever ease is used. It relies on the inner x being 0.
        const float k = panel->getPositionX() / kMoves.out.x;
        // In the layer the thumb runs from (900, 600) to (410, 595). At k = 0.5 it is at (655,
        // 597.5) with the layer at 250, which shows as (905, 597.5), half way to the finger. Were
        // the two eased differently, the sum would stray from this line.
        ASSERT_NEAR(shown.x, kHomes[0].x + (finger.x - kHomes[0].x) * k, 0.01f) << "frame " << frame;
        ASSERT_NEAR(shown.y, kHomes[0].y + (finger.y - kHomes[0].y) * k, 0.01f) << "frame " << frame;
    }
    EXPECT_EQ(panel->getPosition(), kMoves.out);
    EXPECT_EQ(onScreen(thumbs[0]), finger);
    // Once the layer is out the thumb follows without delay. Its position in the layer becomes
    // (-200, 300), since the layer's 500 has to be taken off.
    harness->touchMove(0, {300, 300});
    EXPECT_EQ(onScreen(thumbs[0]), Vec2(300, 300));
    // The probe hangs on the stage and not on the layer, so its position needs no conversion: (300
    // - 20, 300 + 40) = (280, 340).
    EXPECT_EQ(column.probe()->getPosition(), Vec2(300, 300) + kProbe);
    EXPECT_EQ(column.tip(), column.probe()->getBoundingBox());

    harness->touchUp(0, {300, 300});
    EXPECT_EQ(column.probe()->getPosition(), kParkedPosition);
    // The lift starts two moves at once: the thumb's own, 0.2 s inside the layer, and the layer's,
    // which takes the full second. The waits of 0.2 and 0.8 s end with one each.
    harness->advance(0.2);
    EXPECT_EQ(thumbs[0]->getPosition(), kHomes[0]) << "home in 0.2 s, inside the moving layer";
    harness->advance(0.8);
    EXPECT_EQ(panel->getPosition(), kMoves.in);
}

TEST_F(ToolColumnPanelTest, AFinishedThumbIsStillFoundButNotReadyAndASetAsideOneGoesHomeLater) {
    open();
    column.comeHome();
    harness->advance(1);
    // Finishing needs no tool in hand; the index alone is enough. The opacity drops to the dimmed
    // value given to the column in open().
    column.markFinished(1);
    EXPECT_EQ(thumbs[1]->getOpacity(), 150);
    EXPECT_EQ(column.toolUnder(kHomes[1]), 1);
    EXPECT_FALSE(column.isReady(1));
    // The tap runs through the stage's handlers, so it covers the isReady check at the touch as
    // well as a putDown with nothing in hand.
    harness->tap(kHomes[1]);
    EXPECT_EQ(column.inHand(), -1);

    harness->touchDown(0, kHomes[0]);
    // Setting aside empties the hand although the finger is still down. The place is given in the
    // layer's own space, as the unconverted position below shows.
    column.setAside({-10, 620});
    EXPECT_EQ(column.inHand(), -1);
    EXPECT_EQ(thumbs[0]->getPosition(), Vec2(-10, 620));
    harness->touchUp(0, kHomes[0]);
    harness->advance(1);
    EXPECT_EQ(thumbs[0]->getPosition(), Vec2(-10, 620)) << "aside, a lift leaves it there";
    // backInHand needs no touch. It makes tool 0 the one in hand again, and only then does putDown
    // have something to send home.
    column.backInHand(0);
    column.putDown();
    // One second covers both the thumb's short way home and the layer's longer move in.
    harness->advance(1);
    EXPECT_EQ(thumbs[0]->getPosition(), kHomes[0]);
    EXPECT_EQ(panel->getPosition(), kMoves.in);
}

TEST_F(ToolColumnPanelTest, APageShowsItsThumbsAndDimsItsOwnButton) {
    open();
    column.comeHome();
    harness->advance(1);
    EXPECT_EQ(column.toolUnder(kHomes[2]), 0) << "page 0's thumb stands there";
    // A page button is reported only when it would change something, so the button of the page on
    // show answers -1, just like a touch beside the buttons.
    EXPECT_EQ(column.pageButtonAt({900, 100}), -1) << "its page is shown";
    EXPECT_EQ(column.pageButtonAt({900, 700}), 1);
    // showPage takes effect at once: visibility, hit test and button opacity are all checked
    // without letting a frame pass.
    column.showPage(1);
    EXPECT_FALSE(thumbs[0]->isVisible());
    EXPECT_TRUE(thumbs[2]->isVisible());
    EXPECT_EQ(column.toolUnder(kHomes[2]), 2);
    EXPECT_EQ(pageButtons[0]->getOpacity(), 255);
    EXPECT_EQ(pageButtons[1]->getOpacity(), 150);
    EXPECT_EQ(column.page(), 1);
}

}  // namespace

namespace {

// The scooter's panel: rounds that stand still with their icons, one carried image for every tool
// that takes the tool's picture at the take, above the finger, and flies back to where the take put
// it; a follower at an offset of its own; the panel stays put throughout.
class ToolColumnStandingTest : public gptest::SceneTest {
protected:
    // The defaults describe the scooter's panel; the later tests pass their own moves. With
    // withIcons off the icons still exist as sprites but are not given to the column, so a test
    // can prove that they are left alone.
    void open(float flyTime = 0.2f,
              const ToolColumn::Panel& moves = {.buttonIsTool = false, .staysPut = true, .standing = true},
              bool withIcons = true) {
        column = ToolColumn({.dimmed = 150, .offsetsScaled = false, .flyTime = flyTime});
        stage = MechanicStage::open(*harness);
        auto layer = eng::Layer::create();
        stage->addChild(layer, 1);
        panel = layer.get();
        column.setPanel(panel, moves);
        // Both tools share this one sprite. It hangs on the stage, so its position is in the same
        // space as the finger's, and it waits parked until a take.
        carried = createSprite(stage, "BDV_Panel_Thumb_1.png", kParkedPosition, 1, 1, 5);
        // The particles are made stopped; the take sets them going and the end of the flight back
        // stops them.
        follower = createStoppedParticles(stage, "toolComplete.plist", kParkedPosition, 1, 1, 2);
        const std::array<const char*, 2> pictures = {"BDV_Panel_Use_1.png", "BDV_Panel_Use_2.png"};
        for (size_t i = 0; i < 2; ++i) {
            rounds[i] = createSprite(panel, "BDV_Panel_Thumb_1.png", kHomes[i], 1, 1, 0);
            // The icon is a child of its round, so it can be hidden alone while the round stays in
            // view.
            icons[i] = createSprite(rounds[i], "dummy_dot.png", {10, 10}, 1, 1, 0);
            // Each tool names its own picture for the shared sprite. Only tool 0 gets the
            // follower, with an offset that differs from both the sprite's and the probe's, so a
            // mix-up of the three would be noticed.
            column.add({.button = rounds[i],
                        .icon = withIcons ? icons[i] : nullptr,
                        .sprite = carried,
                        .grip = {.spriteOffset = {0, 80}, .probeOffset = kProbe},
                        .particle = i == 0 ? follower : nullptr,
                        .carriedPicture = pictures[i],
                        .particleOffset = Vec2(30, 100)});
        }
        column.makeProbe(stage, 1, 1, 0);
        stage->began = [this](Vec2 p) {
            const int i = column.toolUnder(p);
            // The inHand check matters because there is only one carried sprite: a second touch
            // must not take another tool while the first is still out.
            if (i >= 0 && column.isReady(i) && column.inHand() < 0) column.take(i, p);
            return true;
        };
        stage->moved = [this](Vec2 p) { column.follow(p); };
        stage->ended = [this](Vec2) { column.putDown(); };
    }

    ToolColumn column;
    MechanicStage* stage = nullptr;
    eng::Node* panel = nullptr;
    eng::Sprite* carried = nullptr;
    eng::ParticleSystem* follower = nullptr;
    std::array<eng::Sprite*, 2> rounds{};
    std::array<eng::Sprite*, 2> icons{};
};

TEST_F(ToolColumnStandingTest,
       TheCarriedImageTakesTheToolsPictureAboveTheFingerAndFliesBackWhereTheTakePutIt) {
    open();
    const Vec2 down = kHomes[0];
    harness->touchDown(0, down);
    harness->step();
    EXPECT_EQ(column.inHand(), 0);
    EXPECT_FALSE(icons[0]->isVisible());
    EXPECT_TRUE(rounds[0]->isVisible()) << "the round stands";
    EXPECT_EQ(carried->getFileName(), "BDV_Panel_Use_1.png");
    EXPECT_EQ(carried->getPosition(), down + Vec2(0, 80));
    // takenAt holds where the take put the image, (900, 680), and not the finger's (900, 600).
    // That is the point the flight back aims for.
    EXPECT_EQ(column.takenAt(), down + Vec2(0, 80));
    EXPECT_TRUE(follower->isActive());
    harness->touchMove(0, {400, 300});
    harness->step();
    // All three places are counted from the finger and not from one another. With the finger at
    // (400, 300) the image is at (400, 380), the probe at (380, 340) and the particles at (430,
    // 400).
    EXPECT_EQ(carried->getPosition(), Vec2(400, 380));
    EXPECT_EQ(column.probe()->getPosition(), Vec2(400, 300) + kProbe);
    EXPECT_EQ(follower->getPosition(), Vec2(430, 400)) << "at its own offset";
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
    // Position alone would not rule out a move that has only just begun, so the number of running
    // actions is checked too.
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u) << "the panel stays put";

    harness->touchUp(0, {400, 300});
    // Half way through the 0.2 s flight the icon is still hidden. The next 0.12 s goes slightly
    // past the end, when the icon returns, the image is parked and the particles stop.
    harness->advance(0.1);
    EXPECT_FALSE(icons[0]->isVisible());
    harness->advance(0.12);
    EXPECT_TRUE(icons[0]->isVisible()) << "back after the flight";
    EXPECT_EQ(carried->getPosition(), kParkedPosition);
    EXPECT_FALSE(follower->isActive());
    EXPECT_TRUE(column.isReady(0)) << "put down, it can be taken again";

    // Finished, it dims with its icon; the next tool's picture comes with it.
    harness->touchDown(0, down);
    harness->step();
    // The tool is finished while still in hand. The dimming and the loss of readiness come at
    // once, before the finger lifts.
    column.finish();
    EXPECT_EQ(rounds[0]->getOpacity(), 150);
    EXPECT_EQ(icons[0]->getOpacity(), 150);
    EXPECT_FALSE(column.isReady(0));
    harness->touchUp(0, down);
    // This outlasts a flight of 0.2 s, so the shared image is free before the second tool asks for
    // it.
    harness->advance(0.3);
    harness->touchDown(0, kHomes[1]);
    harness->step();
    EXPECT_EQ(column.inHand(), 1);
    EXPECT_EQ(carried->getFileName(), "BDV_Panel_Use_2.png");
}

}  // namespace

namespace {

// The beach chair's way: the layer stays put, a taken thumb goes straight to the finger (plus its
// own offset, in the layer's space) and, given back, straight home.
class ToolColumnStayingPanelTest : public gptest::SceneTest {
protected:
    // Inner and outer place are the same because this layer does not move. It stands 100 to the
    // right of the stage's origin, so layer and stage coordinates differ and a forgotten
    // conversion would show.
    void open(ToolColumn::Panel moves = {.in = {100, 0}, .out = {100, 0}, .homeTime = 0, .staysPut = true},
              const ToolColumn::Numbers& numbers = {.offsetsScaled = false,
                                                    .probePicture = "dummy_dot.png"}) {
        column = ToolColumn(numbers);
        stage = MechanicStage::open(*harness);
        auto layer = eng::Layer::create();
        layer->setPosition({100, 0});
        stage->addChild(layer, 1);
        panel = layer.get();
        column.setPanel(panel, moves);
        thumb = createSprite(panel, "BDV_Panel_Thumb_1.png", {50, 400}, 1, 1, 0);
        // The two offsets work in different spaces: the thumb's is added in the layer, the probe's
        // on the stage.
        column.add(
            {.button = thumb, .sprite = thumb, .grip = {.probeOffset = {0, 30}, .buttonOffset = {0, 50}}});
        column.makeProbe(stage, 1, 1, 0);
        stage->began = [this](Vec2 p) {
            const int i = column.toolUnder(p);
            if (i >= 0 && column.isReady(i)) column.take(i, p);
            return true;
        };
        stage->moved = [this](Vec2 p) { column.follow(p); };
        stage->ended = [this](Vec2) { column.putDown(); };
    }

    ToolColumn column;
    MechanicStage* stage = nullptr;
    eng::Node* panel = nullptr;
    eng::Sprite* thumb = nullptr;
};

TEST_F(ToolColumnStayingPanelTest, TheTakenThumbGoesStraightToTheFingerAndStraightHomeWhileTheLayerStays) {
    open();
    // The thumb stands at 50 in a layer at 100, so on screen it is touched at x = 150.
    harness->touchDown(0, {150, 400});
    harness->step();
    EXPECT_EQ(column.inHand(), 0);
    // The finger at (150, 400) is (50, 400) in the layer, and the offset of 50 upwards gives (50,
    // 450). The probe takes the stage position plus 30, so (150, 430).
    EXPECT_EQ(thumb->getPosition(), Vec2(50, 450)) << "at the finger plus its offset, at once";
    EXPECT_EQ(column.probe()->getPosition(), Vec2(150, 430));
    harness->touchMove(0, {400, 300});
    harness->step();
    // The same sum after the move: 400 - 100 = 300 across, 300 + 50 = 350 up.
    EXPECT_EQ(thumb->getPosition(), Vec2(300, 350));
    EXPECT_EQ(column.probe()->getPosition(), Vec2(400, 330));
    EXPECT_EQ(panel->getPosition(), Vec2(100, 0)) << "the layer stays put";
    harness->touchUp(0, {400, 300});
    // With a homeTime of 0 a single frame is enough for the thumb to be home.
    harness->step();
    EXPECT_EQ(thumb->getPosition(), Vec2(50, 400)) << "home at once";
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
}

}  // namespace

namespace {

// The beach playground's and the slide's way: the taken thumb stays where it is until the first
// move brings it to the finger, and given back it may move home eased back-out.
TEST_F(ToolColumnStayingPanelTest, ATakenThumbMayWaitForTheFirstMoveAndGoHomeEased) {
    // Each round opens a fresh stage and column, so nothing from the even move home carries over
    // into the eased one.
    for (bool eases : {false, true}) {
        SCOPED_TRACE(eases ? "eased home" : "even home");
        open({.in = {100, 0},
              .out = {100, 0},
              .homeTime = 0.2f,
              .homeEases = eases,
              .staysPut = true,
              .staysAtTake = true});
        harness->touchDown(0, {150, 400});
        harness->step();
        EXPECT_EQ(column.inHand(), 0);
        EXPECT_EQ(thumb->getPosition(), Vec2(50, 400)) << "it stays where it was taken";
        harness->touchMove(0, {400, 300});
        harness->step();
        EXPECT_EQ(thumb->getPosition(), Vec2(300, 350)) << "the first move brings it to the finger";
        harness->touchUp(0, {400, 300});
        // Half of the 0.2 s homeTime, the moment at which the two ways home differ clearly.
        harness->advance(0.1);
        // The thumb climbs from 350 to 400, so an even move is at 375 here. A back-out ease has by
        // then gone a little beyond 400 and has yet to come back.
        const float halfway = 350 + (400 - 350) / 2.0f;
        if (eases)
            EXPECT_GT(thumb->getPositionY(), 400) << "past its home at half time";
        else
            EXPECT_NEAR(thumb->getPositionY(), halfway, 3);
        // Both ways home take the same time and end exactly on the home point; only the path
        // between differs.
        harness->advance(0.1);
        EXPECT_EQ(thumb->getPosition(), Vec2(50, 400));
    }
}

// A finished thumb dims by default; the slide's turn grey instead and keep their opacity. Either
// way the thumb can no longer be taken.
TEST_F(ToolColumnStayingPanelTest, AFinishedThumbDimsOrTakesTheFinishedTint) {
    for (bool tinted : {false, true}) {
        SCOPED_TRACE(tinted ? "tinted" : "dimmed");
        ToolColumn::Numbers numbers = {
            .dimmed = 150, .offsetsScaled = false, .probePicture = "dummy_dot.png"};
        // The tint is optional and takes the place of the dimming: the dimmed value is 150 in both
        // rounds, yet a tinted thumb keeps its full 255.
        if (tinted) numbers.finishedTint = eng::Color3B{120, 120, 120};
        open({.in = {100, 0}, .out = {100, 0}, .homeTime = 0, .staysPut = true}, numbers);
        column.markFinished(0);
        EXPECT_EQ(thumb->getOpacity(), tinted ? 255 : 150);
        EXPECT_EQ(thumb->getColor(), tinted ? (eng::Color3B{120, 120, 120}) : (eng::Color3B{255, 255, 255}));
        EXPECT_FALSE(column.isReady(0));
        harness->tap({150, 400});
        EXPECT_EQ(column.inHand(), -1);
    }
}

// The aquarium's panel: bubbles that wait dimmed until the scene calls their tools up, the panel out
// at a take and in at the lift in plain moves, the tool's sprite gone and its icon back at once.
TEST_F(ToolColumnStandingTest, ToolsWaitDimmedUntilCalledUpAndAPanelThatGoesOutGivesThemBackAtOnce) {
    // A flyTime of 0 lets the tool return without a flight, and eased = false makes the panel's
    // way out an even move that can be checked at half time.
    open(0, {.in = {0, 0},
             .out = {-600, 0},
             .outTime = 0.2f,
             .inTime = 0.2f,
             .eased = false,
             .buttonIsTool = false,
             .standing = true});
    // The dimmed opacity is itself what marks a tool as waiting: nothing else is told to the
    // column, and isReady answers no.
    for (eng::Sprite* s : {rounds[1], icons[1]}) s->setOpacity(150);
    EXPECT_FALSE(column.isReady(1));
    // The second argument is a delay in seconds. The tool is still waiting after 0.9 s and ready
    // after 1.05 s.
    column.enable(1, 1);
    harness->advance(0.9);
    EXPECT_FALSE(column.isReady(1)) << "not before its delay";
    harness->advance(0.15);
    EXPECT_TRUE(column.isReady(1));
    EXPECT_EQ(icons[1]->getOpacity(), 255);
    harness->advance(0.4);
    EXPECT_NEAR(icons[1]->getScaleX(), 0.95f, 0.01f) << "the icon pulses";

    harness->touchDown(0, kHomes[1]);
    harness->step();
    ASSERT_EQ(column.inHand(), 1);
    harness->advance(0.1);
    // One frame has already gone by since the touch, so the panel is nearer to -350 than to -300;
    // the tolerance of 60 allows for that.
    EXPECT_NEAR(panel->getPositionX(), -300, 60) << "about half way out, a plain move";
    harness->advance(0.15);
    EXPECT_EQ(panel->getPositionX(), -600);
    harness->touchUp(0, kHomes[1]);
    harness->step();
    EXPECT_TRUE(icons[1]->isVisible()) << "back at once";
    EXPECT_FALSE(carried->isVisible());
    // Readiness belongs to the tool and not to the panel, which has only just begun its 0.2 s move
    // back in.
    EXPECT_TRUE(column.isReady(1)) << "put down, it can be taken again";

    // Disabling is delayed in the same way: the tool can still be taken half a second later, and
    // is dimmed again only once the full second is over.
    column.disable(1, 1);
    harness->advance(0.5);
    EXPECT_TRUE(column.isReady(1));
    harness->advance(0.55);
    EXPECT_EQ(rounds[1]->getOpacity(), 150);
    EXPECT_EQ(icons[1]->getOpacity(), 150);
    EXPECT_EQ(carried->getPosition(), kParkedPosition);
    EXPECT_FALSE(column.isReady(1));
}

TEST_F(ToolColumnStandingTest, AButtonWithoutAnIconPulsesAndHidesInItsSteadWhileThePanelStaysPut) {
    // With buttonIsIcon the round does what an icon otherwise does: it pulses, it hides at the
    // take and it returns at the lift.
    open(0,
         {.buttonIsTool = false, .staysPut = true, .standing = true, .pulseHalf = 0.2f, .buttonIsIcon = true},
         false);
    rounds[1]->setOpacity(150);
    // Without a delay the tool is ready within the call itself, before a frame has passed.
    column.enable(1, 0);
    EXPECT_TRUE(column.isReady(1));
    // This equals pulseHalf, so the button is caught at the small end of its first pulse.
    harness->advance(0.2);
    EXPECT_NEAR(rounds[1]->getScaleX(), 0.95f, 0.01f) << "the button pulses";
    EXPECT_EQ(icons[1]->getScaleX(), 1) << "the icon plays no part";

    harness->touchDown(0, kHomes[1]);
    harness->step();
    ASSERT_EQ(column.inHand(), 1);
    EXPECT_FALSE(rounds[1]->isVisible()) << "the button leaves with its tool";
    EXPECT_TRUE(rounds[0]->isVisible());
    EXPECT_TRUE(carried->isVisible());
    harness->touchMove(0, {400, 300});
    harness->advance(0.3);
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0)) << "the panel stays put";
    harness->touchUp(0, {400, 300});
    harness->step();
    EXPECT_TRUE(rounds[1]->isVisible()) << "back at once";
    EXPECT_FALSE(carried->isVisible());

    column.disable(1, 0);
    // Read right after the disable and compared 0.3 s later. That is longer than half a pulse, so
    // a pulse still running would have changed the scale.
    const float scale = rounds[1]->getScaleX();
    harness->advance(0.3);
    EXPECT_EQ(rounds[1]->getScaleX(), scale) << "the pulse stops";
    EXPECT_EQ(rounds[1]->getOpacity(), 150);
    EXPECT_FALSE(column.isReady(1));
}

}  // namespace
