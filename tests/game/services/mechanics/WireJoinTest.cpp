// Wire joining on its own: ends carried by the finger, or fixed ends reached by a probe under the
// finger. Only the two ends of one wire join, and a joined wire takes no more drags.
#include "services/mechanics/WireJoin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/SceneTest.h"
#include "eng/media/ParticleSystem.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/mechanics/SceneParts.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;
using Carry = WireJoin::Carry;

// Two wires of 40 x 40 ends ("CloseNormal.png"), far apart.
constexpr Vec2 kA0{200, 600}, kA1{700, 600};
// The wires lie 400 apart in height and their ends 500 apart in width, so a drag along one wire
// never brushes against the other.
constexpr Vec2 kB0{200, 200}, kB1{700, 200};

class WireJoinTest : public gptest::SceneTest, public ::testing::WithParamInterface<Carry> {
protected:
    // The way of carrying is an argument and is not read from GetParam() in here, so tests without
    // a parameter can build a stage too.
    void build(Carry carry) {
        wires = WireJoin(carry);
        stage = MechanicStage::open(*harness);
        // Ends are stored in pairs: wire w has its ends at 2w and 2w + 1, so ends[1] is the second
        // end of wire 0.
        ends = {stage->sprite("CloseNormal.png", kA0), stage->sprite("CloseNormal.png", kA1),
                stage->sprite("CloseNormal.png", kB0), stage->sprite("CloseNormal.png", kB1)};
        wires.add(ends[0], ends[1]);
        wires.add(ends[2], ends[3]);
        // The probe has the same picture as the ends, so both ways of carrying meet the other end
        // at the same distance.
        if (carry == Carry::Probe) {
            probe = stage->sprite("CloseNormal.png", kParkedPosition);
            wires.setProbe(probe);
        }
        WireJoin::Handlers handlers;
        // Reports are kept as text in the order they arrive: "taken 01" is end 1 of wire 0.
        // Comparing the whole list also catches reports that should not have come.
        handlers.taken = [this](int w, int e) {
            heard.push_back("taken " + std::to_string(w) + std::to_string(e));
        };
        handlers.joined = [this](int w) { heard.push_back("joined " + std::to_string(w)); };
        handlers.dropped = [this](int w) { heard.push_back("dropped " + std::to_string(w)); };
        wires.setHandlers(std::move(handlers));
        stage->began = [this](Vec2 p) {
            // The touch is accepted whether or not an end was under it, so later moves and lifts
            // reach the wires with nothing taken as well.
            wires.take(p);
            return true;
        };
        stage->moved = [this](Vec2 p) { wires.drag(p); };
        stage->ended = [this](Vec2) { wires.release(); };
    }

    WireJoin wires;
    MechanicStage* stage = nullptr;
    std::vector<eng::Sprite*> ends;
    eng::Sprite* probe = nullptr;
    std::vector<std::string> heard;
};

TEST_P(WireJoinTest, EitherEndJoinsOntoItsOwnWiresOtherEndOnly) {
    build(GetParam());
    harness->drag(kA1, kB0, 10);  // the first wire's end onto the second wire's end
    EXPECT_EQ(wires.joinedCount(), 0);
    // Reaching an end of the other wire counts for nothing, and the lift reports a drop.
    EXPECT_EQ(heard, (std::vector<std::string>{"taken 01", "dropped 0"}));
    EXPECT_EQ(ends[1]->getPosition(), kA1) << "an end let go unjoined is back home";

    heard.clear();
    harness->drag(kA1, kA0, 10);
    EXPECT_TRUE(wires.isJoined(0));
    EXPECT_EQ(heard, (std::vector<std::string>{"taken 01", "joined 0"}));
    // Wire 0 is joined, so the first one still open is wire 1.
    EXPECT_EQ(wires.firstOpen(), 1);

    heard.clear();
    harness->drag(kA0, kA1, 10);  // a joined wire's ends take no drag
    EXPECT_TRUE(heard.empty());
    harness->drag(kB0, kB1, 10);
    EXPECT_TRUE(wires.allJoined());
}

TEST_P(WireJoinTest, TheJoinHappensOnTheMoveThatReachesTheOtherEndWithTheFingerStillDown) {
    build(GetParam());
    harness->touchDown(0, kB1);
    // The centres are 100 apart, while boxes 40 wide meet only when they are less than 40 apart.
    harness->touchMove(0, kB0 + Vec2(100, 0));
    harness->step();
    EXPECT_FALSE(wires.isJoined(1));
    harness->touchMove(0, kB0 + Vec2(39, 0));  // the two 40-wide boxes overlap now
    harness->step();
    EXPECT_TRUE(wires.isJoined(1));
    // Once joined, the wire is out of the hand: the rest of the drag and the lift must cause no
    // drop report.
    harness->touchMove(0, {500, 500});
    harness->touchUp(0, {500, 500});
    EXPECT_EQ(heard, (std::vector<std::string>{"taken 11", "joined 1"})) << "nothing after the join";
}

TEST_P(WireJoinTest, ASparkStartsAtTheTakeFollowsTheFingerAndStopsAtTheJoinOrTheLift) {
    build(GetParam());
    auto spark = [this] { return createStoppedParticles(stage, "Wire_Particle.plist", kParkedPosition, 1, 1, 0); };
    // One spark for each wire, in the order the wires were added.
    const std::vector<eng::ParticleSystem*> own = {spark(), spark()};
    wires.setSparks(own);

    harness->touchDown(0, kB0);
    EXPECT_TRUE(own[1]->isActive()) << "the second wire's own spark";
    EXPECT_FALSE(own[0]->isActive());
    EXPECT_EQ(own[1]->getPosition(), kB0);
    harness->touchMove(0, {450, 300});
    harness->step();
    EXPECT_EQ(own[1]->getPosition(), Vec2(450, 300)) << "it follows the finger";
    harness->touchUp(0, {450, 300});
    EXPECT_FALSE(own[1]->isActive()) << "let go unjoined";

    // The same wire is taken again after the drop, which shows that its spark can be started a
    // second time.
    harness->touchDown(0, kB0);
    harness->touchMove(0, kB1);
    harness->step();
    EXPECT_TRUE(wires.isJoined(1));
    EXPECT_FALSE(own[1]->isActive()) << "stopped at the join, the finger still down";
    harness->touchUp(0, kB1);

    eng::ParticleSystem* shared = spark();  // one spark for every wire
    // A list with a single spark replaces the earlier two and serves whichever wire is taken. The
    // first wire is used here because the second is already joined.
    wires.setSparks({shared});
    harness->touchDown(0, kA1);
    EXPECT_TRUE(shared->isActive());
    EXPECT_EQ(shared->getPosition(), kA1);
    harness->touchUp(0, kA1);
    EXPECT_FALSE(shared->isActive());
}

// Each TEST_P above runs twice, once for each way of carrying; the names make it clear in the
// results which one failed.
INSTANTIATE_TEST_SUITE_P(Carries, WireJoinTest, ::testing::Values(Carry::End, Carry::Probe),
                         [](const auto& info) { return info.param == Carry::End ? "TheEnd" : "AProbe"; });

// A separate name for the tests that hold for the probe alone. They use TEST_F and must not call
// GetParam(), which has no value there.
class FixedEndsTest : public WireJoinTest {};

TEST_F(FixedEndsTest, WithAProbeTheEndsStayWhereTheyAreAndTheProbeIsParkedAfterwards) {
    build(Carry::Probe);
    harness->touchDown(0, kA0);
    harness->touchMove(0, {400, 500});
    harness->step();
    // With a probe the finger moves the probe and not the end, so the end is at home during the
    // drag as well as after it.
    EXPECT_EQ(ends[0]->getPosition(), kA0);
    EXPECT_EQ(probe->getPosition(), Vec2(400, 500));
    harness->touchUp(0, {400, 500});
    EXPECT_EQ(probe->getPosition(), kParkedPosition);
    harness->drag(kA0, kA1, 10);
    EXPECT_EQ(ends[0]->getPosition(), kA0);
    EXPECT_EQ(ends[1]->getPosition(), kA1);
    EXPECT_TRUE(wires.isJoined(0));
    // The probe is parked after a join just as after a drop, out of reach of the wires that are
    // left.
    EXPECT_EQ(probe->getPosition(), kParkedPosition);
}

}  // namespace
