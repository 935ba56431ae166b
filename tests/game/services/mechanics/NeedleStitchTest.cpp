// The needle stitch on its own: the needle taken from its button, a stitch at each meeting with
// the seat, the pull and the pause (from the meeting or from the pull's end), the put-back onto a
// button that may wait at the next point, and the finished seat.
#include "services/mechanics/NeedleStitch.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;
using PauseAt = NeedleStitch::PauseAt;

// Drives a NeedleStitch with harness touches and checks its count, its handlers and the sprites it
// moves. build() wires the stage so that a touch takes the needle, a move drags it and a lift puts
// it back; overlap with the seat makes a stitch, followed by a pull and a spell without input. The
// count starts at 1, so the first stitch reports 2. The TEST_P cases run once with the pause
// counted from the meeting and once from the pull's end, and so wait for different times.
constexpr Vec2 kButtonAt{800, 200}, kSeatAt{400, 400}, kOnTheSeat{420, 400}, kAside{700, 600};

class NeedleStitchTest : public gptest::SceneTest, public ::testing::WithParamInterface<PauseAt> {
protected:
    // There is one point more than there are stitches, 50 units apart: three stitches give y =
    // 150, 200, 250 and 300, all at x = 600. The seat starts on picture 0 and later shows the
    // picture numbered by the count.
    void build(PauseAt pauseAt, int stitches = 3) {
        stage = MechanicStage::open(*harness);
        button = stage->sprite("CloseNormal.png", kButtonAt);
        needle = stage->sprite("CloseNormal.png", kParkedPosition);
        seat = stage->sprite("UP_Crw_SticthAnim0.png", kSeatAt);
        NeedleStitch::Parts parts{.button = button, .needle = needle, .seat = seat, .points = {}};
        for (int n = 1; n <= stitches + 1; ++n) parts.points.push_back({600, 100.0f + 50 * n});
        stitch = NeedleStitch({.stitches = stitches,
                               .pauseAt = pauseAt,
                               .picture = "UP_Crw_SticthAnim%d.png",
                               .buttonWaitsAtNextPoint = true},
                              std::move(parts),
                              {.hits =
                                   [this](const eng::Node* n) {
                                       // Bounding boxes decide a meeting, so kOnTheSeat, 20 units
                                       // from the seat's centre, counts as on it.
                                       return n->getBoundingBox().intersectsRect(seat->getBoundingBox());
                                   },
                               .pauseInput =
                                   [this](float s) {
                                       pauses.push_back(s);
                                       stageOff(s);
                                   },
                               .stitched = [this](int count) { stitched.push_back(count); },
                               .pulled = [this](int count) { pulled.push_back(count); },
                               .done = [this] { ++done; }});
        // A needle still held when a new touch begins means its lift went unheard. It is put back
        // first, and then this same touch may take it, if it lands on the button.
        stage->began = [this](Vec2 p) {
            if (stitch.isHeld()) stitch.putBack();
            stitch.take(p);
            return true;
        };
        stage->moved = [this](Vec2 p) { stitch.follow(p); };
        stage->ended = [this](Vec2) { stitch.putBack(); };
    }
    // Switches off the whole event dispatcher, so touches sent meanwhile, lifts included, are lost
    // and not queued. The stage's own timer turns it on again, which is why the harness has to be
    // advanced.
    void stageOff(float seconds) {
        eng::Director::getInstance()->getEventDispatcher()->setEnabled(false);
        stage->after(seconds, [] { eng::Director::getInstance()->getEventDispatcher()->setEnabled(true); });
    }
    [[nodiscard]] bool inputOn() const {
        return eng::Director::getInstance()->getEventDispatcher()->isEnabled();
    }
    void down(Vec2 p) {
        harness->touchDown(0, p);
        harness->step();
    }
    void move(Vec2 p) {
        harness->touchMove(0, p);
        harness->step();
    }
    void up(Vec2 p) {
        harness->touchUp(0, p);
        harness->step();
    }

    MechanicStage* stage = nullptr;
    eng::Sprite* button = nullptr;
    eng::Sprite* needle = nullptr;
    eng::Sprite* seat = nullptr;
    NeedleStitch stitch;
    std::vector<float> pauses;
    std::vector<int> stitched, pulled;
    int done = 0;
};

TEST_P(NeedleStitchTest, AStitchAtEachMeetingItsPullAndThePauseFromTheMeetingOrThePullsEnd) {
    build(GetParam());
    down(kAside);
    EXPECT_FALSE(stitch.isHeld()) << "only from its button";
    up(kAside);
    down(kButtonAt);
    ASSERT_TRUE(stitch.isHeld());
    EXPECT_FALSE(button->isVisible());
    move(kAside);
    EXPECT_EQ(needle->getPosition(), kAside);
    EXPECT_TRUE(stitched.empty());
    move(kOnTheSeat);
    EXPECT_EQ(stitched, std::vector<int>{2});
    EXPECT_EQ(stitch.count(), 2);
    // At this moment the two modes differ: Hit has cut input already, while PullEnd leaves it on
    // until the pull is over.
    EXPECT_EQ(inputOn(), GetParam() == PauseAt::PullEnd);
    harness->advance(0.5);
    EXPECT_EQ(pulled, std::vector<int>{2});
    EXPECT_EQ(seat->getFileName(), "UP_Crw_SticthAnim2.png");
    EXPECT_FLOAT_EQ(needle->getRotation(), -45);
    // Point 1 is (600, 150), so the needle ends at (453, 160).
    EXPECT_EQ(needle->getPosition(), Vec2(600, 150) + Vec2(-147, 10)) << "set on point 1, pulled through";
    EXPECT_FALSE(inputOn());
    // Counted from the meeting, input is back by about 0.85 s for Hit and 1.35 s for PullEnd, the
    // extra 0.5 s being the wait for the pull.
    harness->advance(GetParam() == PauseAt::Hit ? 0.35 : 0.85);
    EXPECT_TRUE(inputOn());
    // Held through the pause: the needle drags on and stitches again.
    move(kAside);
    EXPECT_EQ(needle->getPosition(), kAside);
    move(kOnTheSeat);
    EXPECT_EQ(stitched, (std::vector<int>{2, 3}));
    // Outlasts pull and pause in both modes; a lift sent earlier could fall into the pause and go
    // unheard.
    harness->advance(1.5);
    up(kAside);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(needle->isVisible());
    EXPECT_EQ(button->getPosition(), Vec2(600, 250)) << "the button waits at the third point";
    EXPECT_EQ(done, 0);
}

TEST_P(NeedleStitchTest, TheLastStitchTagsTheButtonEndsTheDragOnceAndNoMoreCanBeMade) {
    build(GetParam(), 2);
    for (int n = 0; n < 2; ++n) {
        // The button moves on after the first stitch, so the needle is taken from wherever it is
        // now.
        down(button->getPosition());
        ASSERT_TRUE(stitch.isHeld());
        move(kOnTheSeat);
        harness->advance(1.5);
        up(kAside);
    }
    EXPECT_EQ(button->getTag(), 10);
    EXPECT_TRUE(stitch.isDone());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seat->getFileName(), "UP_Crw_SticthAnim3.png");
    // Shown by hand, so that the refusal below comes from the finished seat and not from a hidden
    // button.
    button->setVisible(true);
    down(button->getPosition());
    EXPECT_FALSE(stitch.isHeld()) << "the seat is done";
    move(kOnTheSeat);
    EXPECT_EQ(stitched.size(), 2u);
}

TEST_F(NeedleStitchTest, StitchesWithinOnePullAreEachMadeAndTheSeatIsDoneOnce) {
    // With the pause at the pull's end, moves during a pull go on stitching.
    build(PauseAt::PullEnd, 3);
    // The mode is fixed here because GetParam() is valid only in a TEST_P. The four moves all meet
    // the seat before the first pull ends; three make stitches and the fourth finds none left.
    down(kButtonAt);
    move(kOnTheSeat);
    move(kOnTheSeat + Vec2(2, 0));
    move(kOnTheSeat);
    move(kOnTheSeat + Vec2(2, 0));
    EXPECT_EQ(stitched, (std::vector<int>{2, 3, 4})) << "no stitch past the last";
    harness->advance(1);
    EXPECT_EQ(pulled.size(), 3u);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seat->getFileName(), "UP_Crw_SticthAnim4.png");
}

TEST_P(NeedleStitchTest, ALiftLostDuringThePauseIsMadeUpForByTheNextTouch) {
    build(GetParam());
    down(kButtonAt);
    move(kOnTheSeat);
    // With PullEnd input is still on until the pull is over, and a lift sent now would be heard;
    // Hit has it off from the meeting.
    if (GetParam() == PauseAt::PullEnd) harness->advance(0.5);
    up(kAside);  // input is off: not heard
    EXPECT_TRUE(stitch.isHeld());
    harness->advance(1);
    // Away from the button on purpose: the touch puts the needle back but cannot take it again, so
    // the two steps show apart.
    down(kAside);
    EXPECT_FALSE(stitch.isHeld()) << "put back first";
    EXPECT_TRUE(button->isVisible());
    up(kAside);
    down(button->getPosition());
    EXPECT_TRUE(stitch.isHeld()) << "taken from where the button waits";
}

INSTANTIATE_TEST_SUITE_P(Pauses, NeedleStitchTest, ::testing::Values(PauseAt::Hit, PauseAt::PullEnd));

}  // namespace
