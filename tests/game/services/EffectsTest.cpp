// The free effect functions and the sound action, on nodes of a bare scene.
#include "services/Effects.h"

#include <gtest/gtest.h>

#include "eng/media/ParticleSystem.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "services/SoundAction.h"

namespace {

using eng::Vec2;
using gptest::PlayStage;
using gptest::timesPlayed;

// Each test gets a fresh stage and reads its nodes at chosen times on the harness clock.
class EffectsTest : public gptest::SceneTest {
protected:
    void SetUp() override { stage = PlayStage::open(*harness); }
    // Takes a time on the harness clock, not a duration, so successive checks do not add up their
    // rounding. The time must not lie in the past.
    void until(double seconds) { harness->advance(seconds - harness->now()); }
    eng::Sprite* addSprite(float scale = 1) {
        eng::Sprite* s = createSprite(stage, "GO_Coin.png", {300, 300}, scale, scale, 1);
        return s;
    }
    // Returns copies in the order the calls were recorded, so a result stays valid while more
    // audio is logged.
    [[nodiscard]] std::vector<eng::AudioRecord> records(eng::AudioCall kind) const {
        std::vector<eng::AudioRecord> out;
        for (const auto& r : harness->audio().getRecords())
            if (r.kind == kind) out.push_back(r);
        return out;
    }

    PlayStage* stage = nullptr;
};

TEST_F(EffectsTest, CreateSpritePlacesScalesAndAddsIt) {
    eng::Sprite* s = createSprite(stage, "GO_Coin.png", {120, 340}, 0.5f, 2, 7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getParent(), stage);
    EXPECT_EQ(s->getPosition(), Vec2(120, 340));
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 2);
    EXPECT_EQ(s->getLocalZOrder(), 7);
    // A null parent makes the call log this line and return null, so the line is allowed before
    // the call and counted after it.
    allowLog("createSprite(\"GO_Coin.png\") without a parent");
    EXPECT_EQ(createSprite(nullptr, "GO_Coin.png", {0, 0}, 1, 1, 0), nullptr);
    EXPECT_EQ(harness->countLogged("createSprite(\"GO_Coin.png\") without a parent"), 1u);
}

// One effect with the scales it should reach at the far point of a round, starting from 0.5 on
// both axes.
struct PulseCase {
    const char* name;
    void (*effect)(eng::Node*, float, int);
    float lowX, lowY;
};

TEST_F(EffectsTest, PulseAndSquashGoToTheirShapeAndBackEachRound) {
    const PulseCase cases[] = {
        {"Scale_In_out", &Scale_In_out, 0.4f, 0.4f},
        {"Jelly_effect", &Jelly_effect, 0.6f, 0.4f},
    };
    for (const PulseCase& c : cases) {
        eng::Sprite* s = addSprite(0.5f);
        // The clock runs on from one case to the next, so times are measured from each case's own
        // start.
        double start = harness->now();
        // After the 0.2 s delay a round takes 0.6 s: far point at 0.5, back at 0.8, far point
        // again at 1.1, and the second round ends at 1.4.
        c.effect(s, 0.2f, 2);
        until(start + 0.2);
        EXPECT_FLOAT_EQ(s->getScaleX(), 0.5f) << c.name;
        until(start + 0.5);
        EXPECT_NEAR(s->getScaleX(), c.lowX, 1e-4) << c.name;
        EXPECT_NEAR(s->getScaleY(), c.lowY, 1e-4) << c.name;
        until(start + 0.8);
        EXPECT_NEAR(s->getScaleX(), 0.5f, 1e-4) << c.name;
        until(start + 1.1);
        EXPECT_NEAR(s->getScaleX(), c.lowX, 1e-4) << c.name << ", second round";
        // Well past the end at 1.4 s, so the scale must be restored and no action may be left
        // running.
        until(start + 2);
        EXPECT_FLOAT_EQ(s->getScaleX(), 0.5f) << c.name;
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(EffectsTest, RockingEndsEachRoundTenDegreesBack) {
    eng::Sprite* s = addSprite();
    s->setRotation(20);
    // No delay, and -1 keeps it rocking. From 20 degrees it swings to 30 in the first second and
    // to 10 in the next.
    Rotation_of_Sprite(s, 0, -1);
    until(1);
    EXPECT_NEAR(s->getRotation(), 30, 1e-3);
    until(2);
    EXPECT_NEAR(s->getRotation(), 10, 1e-3);
    // 41 s is twenty rounds of 2 s plus one second. Losing 10 degrees in each round would have
    // brought it to -170 here instead of 30.
    until(41);
    EXPECT_NEAR(s->getRotation(), 30, 1e-3);
    EXPECT_GT(s->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectsTest, TintFlashesGreyAndBack) {
    eng::Sprite* s = addSprite();
    Tint_Effect(s, 0.5f);
    // After the 0.5 s delay the tint takes 0.2 s to reach grey, is still grey at 0.8, and is white
    // again by 1.0.
    until(0.7);
    EXPECT_EQ(s->getColor(), (eng::Color3B{150, 150, 150}));
    until(0.8);
    EXPECT_EQ(s->getColor(), (eng::Color3B{150, 150, 150}));
    until(1.0);
    EXPECT_EQ(s->getColor(), eng::Color3B::WHITE);
}

TEST_F(EffectsTest, ParticleUseStartsItsOwnSystemAfterItsDelayWithTheSoundAsked) {
    // The last argument picks the sound: 0 plays none, 1 the tool sound and 2 the cheer. The
    // system is returned at once but stays inactive until its delay has passed.
    eng::ParticleSystem* silent = Particle_Use(stage, "toolComplete.plist", 0.5f, {100, 100}, 4, 0);
    eng::ParticleSystem* cheer = Particle_Use(stage, "fallingstar.plist", 1.0f, {900, 100}, 5, 2);
    eng::ParticleSystem* burst = Particle_Use(stage, "toolComplete.plist", 1.0f, {500, 100}, 5, 1);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->getParent(), stage);
    EXPECT_EQ(silent->getLocalZOrder(), 4);
    EXPECT_EQ(cheer->getPosition(), Vec2(900, 100));
    EXPECT_FALSE(silent->isActive());
    until(0.5);
    EXPECT_TRUE(silent->isActive());
    EXPECT_FALSE(cheer->isActive());
    // The first system has started by now, so an empty list shows that 0 is silent and that the
    // other two sounds wait for their delays.
    EXPECT_TRUE(harness->soundsPlayed().empty());
    until(1.0);
    EXPECT_TRUE(cheer->isActive());
    EXPECT_TRUE(burst->isActive());
    EXPECT_EQ(timesPlayed(*harness, "cheer sound.mp3"), 1u);
    EXPECT_EQ(timesPlayed(*harness, "tool_particle.mp3"), 1u);
}

TEST_F(EffectsTest, ObjectTouchUsesTheBoxForChildrenAndTheCentredSizeOtherwise) {
    eng::Sprite* holder = addSprite();  // 170 x 60 at (300, 300)
    // Half of 170 is 85, so 84 from the centre is inside and 86 is outside.
    EXPECT_TRUE(Object_Touch(stage, holder, {300 + 84, 300}));
    EXPECT_FALSE(Object_Touch(stage, holder, {300 + 86, 300}));

    // A grandchild, scaled: only its unscaled size counts, centred where it lands in the stage.
    eng::Sprite* coin = createSprite(holder, "ballon_coin_img.png", {10, 10}, 3, 3, 0);  // 44 x 44
    // The coin's position is in its holder's space, so it is converted before touch points are
    // measured from it.
    Vec2 centre = holder->convertToWorldSpace({10, 10});
    EXPECT_TRUE(Object_Touch(stage, coin, centre + Vec2(21, 0)));
    // Half of the unscaled 44 is 22, so 21 hits and 30 misses. With the scale of 3 counted, the
    // half width would be 66 and 30 would hit.
    EXPECT_FALSE(Object_Touch(stage, coin, centre + Vec2(30, 0)));
    EXPECT_FALSE(Object_Touch(stage, nullptr, centre));
}

// --- the sound action ---------------------------------------------------------------------------

TEST_F(EffectsTest, ASoundStepCutsItsSoundWhenTheStepEnds) {
    eng::Sprite* s = addSprite();
    auto sound = SoundAction::create("tool_particle.mp3", 1.0f);
    ASSERT_NE(sound, nullptr);
    // The delay after the spawn keeps the sequence running until 2 s, so a sound cut at 1 s was
    // cut by its own step ending and not by the whole sequence finishing.
    s->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveBy::create(1, {100, 0}), sound}), eng::DelayTime::create(1)}));
    harness->step();
    auto plays = records(eng::AudioCall::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, "tool_particle.mp3");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(sound->getID(), plays[0].id);
    EXPECT_TRUE(harness->audio().isEffectPlaying(plays[0].id));
    // One frame before the step ends the sound must still be playing.
    until(1.0 - 1.0 / 60);
    EXPECT_TRUE(harness->audio().isEffectPlaying(plays[0].id));
    until(1.0);
    EXPECT_FALSE(harness->audio().isEffectPlaying(plays[0].id));
    // By now the whole sequence is over too, and there must still be just one stop call, for the
    // id that was played.
    until(2.5);
    ASSERT_EQ(records(eng::AudioCall::StopEffect).size(), 1u);
    EXPECT_EQ(records(eng::AudioCall::StopEffect)[0].id, plays[0].id);
}

TEST_F(EffectsTest, ASoundStepStopsItsSoundOnEveryWayItsNodeStops) {
    struct Case {
        const char* how;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*stop)(eng::Node* node);
    };
    const Case cases[] = {
        {"the node's actions stopped", [](eng::Node* n) { n->stopAllActions(); }},
        {"the node removed", [](eng::Node* n) { n->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        eng::Sprite* s = addSprite();
        auto sound = SoundAction::create("Coin collect.mp3", 2.0f);
        // The sound step lasts 2 s and is interrupted at 0.3 s, so it cannot have ended by itself.
        s->runAction(eng::Sequence::create({sound, eng::DelayTime::create(1)}));
        harness->advance(0.3);
        // The id is read before the stop. Do not use the sprite after the stop: one case takes it
        // out of its parent, which may destroy it.
        unsigned int id = sound->getID();
        ASSERT_TRUE(harness->audio().isEffectPlaying(id)) << c.how;
        c.stop(s);
        harness->step();
        EXPECT_FALSE(harness->audio().isEffectPlaying(id)) << c.how;
    }
}

TEST_F(EffectsTest, ASoundActionCopiesAndReversesToTheSameSoundAndTime) {
    auto sound = SoundAction::create("Coin collect.mp3", 0.75f);
    auto copy = sound->clone();
    auto back = sound->reverse();
    // The two results may differ in static type, so both are viewed as Action and cast back, which
    // also proves that they are still sound actions. The variables copy and back keep them alive
    // during the loop.
    for (eng::Action* a : {copy.get(), static_cast<eng::Action*>(back.get())}) {
        auto* s = dynamic_cast<SoundAction*>(a);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getFileName(), "Coin collect.mp3");
        EXPECT_DOUBLE_EQ(s->getDuration(), 0.75);
    }
    EXPECT_EQ(SoundAction::create("Coin collect.mp3", -1), nullptr);
    // NaN compares false with any number, so a plain test for a negative duration would let it
    // through.
    EXPECT_EQ(SoundAction::create("Coin collect.mp3", std::nanf("")), nullptr);
}

}  // namespace
