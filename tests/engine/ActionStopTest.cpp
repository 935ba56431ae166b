// Every way an action can leave its node stops it exactly once, and what a stop must undo is
// undone: a sound ends, a blink shows the node as it found it, an animation puts back its first
// picture, a grid wave leaves the picture flat. Composites stop the child they are running and
// step nothing further once stopped from inside a step.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "eng/render/NodeGrid.h"
#include "eng/render/Waves.h"
#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

constexpr const char* kBeep = "engine_test/beep.mp3";
constexpr int kTag = 7;

struct Runs {
    int starts = 0;
    int stops = 0;
};

// A timed action written the way the game writes its own: it plays a sound when it starts and
// stops that sound when it stops, so the sound lasts exactly as long as the action.
class SoundForAStep : public ActionInterval {
public:
    static Ptr<SoundForAStep> create(float duration, Runs* runs) {
        Ptr<SoundForAStep> a(new SoundForAStep());
        a->setDuration(duration);
        a->m_runs = runs;
        return a;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++m_runs->starts;
        m_id = AudioEngine::getInstance()->playEffect(kBeep);
    }
    void stop() override {
        ++m_runs->stops;
        AudioEngine::getInstance()->stopEffect(m_id);
        ActionInterval::stop();
    }
    [[nodiscard]] Ptr<Action> clone() const override {
        return create(static_cast<float>(m_duration), m_runs);
    }

private:
    Runs* m_runs = nullptr;
    unsigned int m_id = 0;
};

// Records every visibility it is given, so a Blink's restore (its stop) can be counted too.
class VisibilityProbe : public Node {
public:
    static Ptr<VisibilityProbe> create() { return Ptr<VisibilityProbe>(new VisibilityProbe()); }
    void setVisible(bool v) override {
        given.push_back(v);
        Node::setVisible(v);
    }
    [[nodiscard]] std::vector<bool> givenSince(size_t mark) const {
        return {given.begin() + static_cast<std::ptrdiff_t>(mark), given.end()};
    }
    std::vector<bool> given;
};

enum class Removal { StopAction, ByTag, StopAll, RemoveFromParent, SceneReplaced };
enum class Holder { Sound, Blink, SequenceHoldingSound, SpawnHoldingBlinkAndSound };

struct StopCase {
    std::string name;
    Removal removal;
    Holder holder;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<StopCase> allStopCases() {
    constexpr std::pair<Removal, const char*> kRemovals[] = {
        {Removal::StopAction, "StopAction"},
        {Removal::ByTag, "ByTag"},
        {Removal::StopAll, "StopAll"},
        {Removal::RemoveFromParent, "RemoveFromParent"},
        {Removal::SceneReplaced, "SceneReplaced"},
    };
    constexpr std::pair<Holder, const char*> kHolders[] = {
        {Holder::Sound, "Sound"},
        {Holder::Blink, "Blink"},
        {Holder::SequenceHoldingSound, "SequenceHoldingSound"},
        {Holder::SpawnHoldingBlinkAndSound, "SpawnHoldingBlinkAndSound"},
    };
    std::vector<StopCase> cases;
    for (auto [removal, rname] : kRemovals)
        for (auto [holder, hname] : kHolders)
            cases.push_back({std::string(rname) + "_" + hname, removal, holder});
    return cases;
}

class EveryRemovalStopsOnce : public ::testing::TestWithParam<StopCase> {
protected:
    void SetUp() override {
        m_node = VisibilityProbe::create();
        m_scene->addChild(m_node);
        m_harness.run(m_scene);
    }

    /// The action under test; the runs it will make are counted in m_sound and m_finished.
    Ptr<Action> build(Holder holder) {
        switch (holder) {
            case Holder::Sound:
                return SoundForAStep::create(1.0f, &m_sound);
            case Holder::Blink:
                return Blink::create(1.0f, 3);
            case Holder::SequenceHoldingSound:
                return Sequence::create({DelayTime::create(0.1f), SoundForAStep::create(1.0f, &m_sound),
                                         CallFunc::create([this] { ++m_lateCalls; })});
            case Holder::SpawnHoldingBlinkAndSound:
                // A short sound that has ended already must not be stopped a second time.
                return Spawn::create({SoundForAStep::create(0.2f, &m_finished), Blink::create(1.0f, 3),
                                      SoundForAStep::create(1.0f, &m_sound)});
        }
        return nullptr;
    }

    void remove(Removal removal, Action* action) {
        switch (removal) {
            case Removal::StopAction:
                m_node->stopAction(action);
                break;
            case Removal::ByTag:
                m_node->stopActionByTag(kTag);
                break;
            case Removal::StopAll:
                m_node->stopAllActions();
                break;
            case Removal::RemoveFromParent:
                m_node->removeFromParent();
                break;
            case Removal::SceneReplaced:
                m_harness.director()->replaceScene(Scene::create());
                m_harness.step();
                break;
        }
    }

    // The counters outlive the harness, which stops whatever still runs when it goes.
    Runs m_sound, m_finished;
    int m_lateCalls = 0;
    Harness m_harness;
    Ptr<Scene> m_scene = Scene::create();
    Ptr<VisibilityProbe> m_node;
};

TEST_P(EveryRemovalStopsOnce, StopIsCalledOnceAndUndoesTheEffect) {
    const StopCase& c = GetParam();
    Ptr<Action> action = build(c.holder);
    action->setTag(kTag);
    m_node->runAction(action.get());
    // 0.4 s into a 1 s blink of 3: the node is hidden at this moment.
    m_harness.advance(0.4);
    const bool blinks = c.holder == Holder::Blink || c.holder == Holder::SpawnHoldingBlinkAndSound;
    if (blinks) {
        ASSERT_FALSE(m_node->isVisible()) << "the case must stop the blink while it hides the node";
    }
    ASSERT_EQ(m_sound.stops, 0);
    const size_t mark = m_node->given.size();

    remove(c.removal, action.get());

    if (c.holder != Holder::Blink) {
        EXPECT_EQ(m_sound.starts, 1);
        EXPECT_EQ(m_sound.stops, 1);
    }
    // A replaced scene goes at the end of a frame whose step still blinks (hidden) once.
    const std::vector<bool> restoreOnly =
        c.removal == Removal::SceneReplaced ? std::vector<bool>{false, true} : std::vector<bool>{true};
    if (blinks) {
        EXPECT_TRUE(m_node->isVisible()) << "a stopped blink shows the node as it found it";
        EXPECT_EQ(m_node->givenSince(mark), restoreOnly) << "one stop, one restore";
    }
    if (c.holder == Holder::SpawnHoldingBlinkAndSound) {
        EXPECT_EQ(m_finished.starts, 1);
        EXPECT_EQ(m_finished.stops, 1) << "stopped when it ended, not again";
    }
    EXPECT_TRUE(m_harness.audio().getPlayingEffects().empty()) << "the sound does not outlast its action";
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);

    m_harness.advance(1.5);
    EXPECT_EQ(m_sound.stops, m_sound.starts);
    EXPECT_LE(m_sound.starts, 1);
    EXPECT_EQ(m_lateCalls, 0) << "nothing after the stopped part runs";
    if (blinks) {
        EXPECT_EQ(m_node->givenSince(mark), restoreOnly);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, EveryRemovalStopsOnce, ::testing::ValuesIn(allStopCases()),
                         [](const auto& info) { return info.param.name; });

// ---- leaving without cleanup ----------------------------------------------------------------

TEST_F(EveryRemovalStopsOnce, ReparentingKeepsTheActionAndDroppingTheNodeStopsIt) {
    m_node->runAction(SoundForAStep::create(1.0f, &m_sound));
    m_harness.advance(0.2);
    auto other = Node::create();
    m_scene->addChild(other);
    m_node->reparentTo(other.get(), 0);
    m_harness.advance(0.2);
    EXPECT_EQ(m_sound.stops, 0) << "a move to another parent is no stop";
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);

    // Effects that undo something on their node must cope with one that is going away.
    m_node->runAction(Blink::create(1.0f, 3));
    auto sprite = Sprite::create("engine_test/red_100x50.png");
    m_node->addChild(sprite);
    auto frames = Animation::create({"engine_test/frame_a.png", "engine_test/frame_b.png"}, 0.5f);
    frames->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(frames.get()));
    sprite = nullptr;
    m_harness.step();

    m_node->removeFromParentAndCleanup(false);
    m_node = nullptr;  // the last owner lets go: the node goes, and its actions with it
    m_harness.step();
    EXPECT_EQ(m_sound.stops, 1);
    EXPECT_TRUE(m_harness.audio().getPlayingEffects().empty());
    m_harness.advance(1);
    EXPECT_EQ(m_sound.stops, 1);
}

// ---- stopping from inside a step ------------------------------------------------------------

struct StopInsideStep : ::testing::Test {
    Harness h;
    Ptr<Scene> scene = Scene::create();
    Ptr<Node> node = Node::create();
    void SetUp() override {
        scene->addChild(node);
        h.run(scene);
    }
};

TEST_F(StopInsideStep, NestedCompositeStepsNothingFurther) {
    Runs sound;
    int late = 0;
    Node* n = node.get();
    // Both branches of the spawn reach their callbacks on the same step; the first stops
    // everything, so the second, the rest of the spawn and the outer sequence never run.
    node->runAction(Sequence::create(
        {Spawn::create(
             {Sequence::create({DelayTime::create(0.5f), CallFunc::create([n] { n->stopAllActions(); })}),
              Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++late; })}),
              Repeat::create(SoundForAStep::create(0.3f, &sound), 5)}),
         CallFunc::create([&] { ++late; })}));
    h.advance(0.5);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(sound.starts, 2);  // the second round started at 0.3 s
    EXPECT_EQ(sound.stops, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    h.advance(2);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(sound.starts, 2);
}

TEST_F(StopInsideStep, RepeatEndsOnTheRoundThatStopsIt) {
    int rounds = 0;
    Node* n = node.get();
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&rounds, n] {
                                                         if (++rounds == 2) n->stopAllActions();
                                                     })}),
                                   5));
    h.advance(2);
    EXPECT_EQ(rounds, 2);
}

TEST_F(StopInsideStep, CallbackThatRestartsItsOwnSequenceStartsItAfresh) {
    std::vector<double> calls;
    int tail = 0;
    Node* n = node.get();
    Ptr<Sequence> seq;
    Sequence* raw = nullptr;
    seq = Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                                calls.push_back(h.now());
                                if (calls.size() == 1) {
                                    n->stopAllActions();
                                    n->runAction(raw);
                                }
                            }),
                            CallFunc::create([&] { ++tail; })});
    raw = seq.get();
    node->runAction(seq.get());
    h.advance(0.5);
    EXPECT_EQ(tail, 0) << "the old run ended inside its callback";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.advance(0.5);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1], 1.0, 1e-9);
    EXPECT_EQ(tail, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(StopInsideStep, StopThatStartsAnotherActionKeepsTheCountRight) {
    // A custom stop may run a follow-up on its node; it counts at once, like any new action.
    struct HandOff : ActionInterval {
        Ptr<Action> follow;
        void stop() override {
            Node* t = m_target;
            ActionInterval::stop();
            if (t && follow) t->runAction(follow.get());
        }
        [[nodiscard]] Ptr<Action> clone() const override { return nullptr; }
    };
    Ptr<HandOff> a(new HandOff());
    a->setDuration(1.0);
    a->follow = DelayTime::create(0.5f);
    node->runAction(a.get());
    h.advance(0.2);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.advance(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// ---- what a stop undoes ---------------------------------------------------------------------

TEST_F(StopInsideStep, BlinkRestoresTheVisibilityItStartedWith) {
    for (bool startVisible : {true, false}) {
        node->setVisible(startVisible);
        node->runAction(Blink::create(1.0f, 4));
        bool changed = false;
        for (int i = 0; i < 20; ++i) {
            h.step();
            changed = changed || node->isVisible() != startVisible;
        }
        ASSERT_TRUE(changed);
        // Stopped at a moment when it shows the other state.
        while (node->isVisible() == startVisible) h.step();
        node->stopAllActions();
        EXPECT_EQ(node->isVisible(), startVisible);
    }
}

TEST_F(StopInsideStep, AnimateWithRestorePutsBackTheFirstPicture) {
    auto sprite = Sprite::create("engine_test/red_100x50.png");
    scene->addChild(sprite);
    auto frames = [] {
        return Animation::create({"engine_test/frame_a.png", "engine_test/frame_b.png"}, 0.5f);
    };
    struct Step {
        bool restore;
        const char* expected;
    };
    constexpr Step kSteps[] = {{true, "engine_test/red_100x50.png"}, {false, "engine_test/frame_b.png"}};
    for (const Step& s : kSteps) {
        sprite->setTexture("engine_test/red_100x50.png");
        auto animation = frames();
        animation->setRestoreOriginalFrame(s.restore);
        sprite->runAction(Animate::create(animation.get()));
        h.advance(0.6);
        ASSERT_EQ(sprite->getFileName(), "engine_test/frame_b.png");
        sprite->stopAllActions();
        EXPECT_EQ(sprite->getFileName(), s.expected) << "restore " << s.restore;
        EXPECT_EQ(sprite->getContentSize(), s.restore ? Size(100, 50) : Size(30, 15));
    }
}

TEST_F(StopInsideStep, StoppedWavesLeaveThePictureFlat) {
    auto grid = NodeGrid::create();
    scene->addChild(grid);
    grid->runAction(RepeatForever::create(Waves::create(2.0f, Size(20, 20), 3, 8, true, true)));
    h.advance(2.3);
    ASSERT_TRUE(grid->getWaveState().active);
    ASSERT_NE(grid->displacementAt({100, 300}), Vec2(0, 0));
    grid->stopAllActions();
    EXPECT_FALSE(grid->getWaveState().active);
    EXPECT_EQ(grid->displacementAt({100, 300}), Vec2(0, 0));
    h.advance(0.5);
    EXPECT_FALSE(grid->getWaveState().active);
}

TEST_F(StopInsideStep, ASoundActionEndsItsSoundWhenItEndsAndWhenItsSequenceMovesOn) {
    Runs sound;
    node->runAction(Sequence::create({SoundForAStep::create(0.5f, &sound), DelayTime::create(1.0f)}));
    h.step();  // a sequence starts its first action on its first step
    EXPECT_EQ(h.soundsPlayed(), std::vector<std::string>{kBeep});
    EXPECT_EQ(h.audio().getPlayingEffects().size(), 1u);
    h.advance(0.5 - Harness::kFrameStep);
    EXPECT_EQ(sound.stops, 1);
    EXPECT_TRUE(h.audio().getPlayingEffects().empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the delay after it still runs
}

}  // namespace
