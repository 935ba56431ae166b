// Particle emitters: the life cycle scenes drive (stop, reset, finish), position types, the
// description file and the authored files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "eng/base/FileUtils.h"
#include "eng/base/Random.h"
#include "eng/media/ParticleSystem.h"
#include "eng/scene/Scene.h"
#include "eng/testing/Harness.h"
#include "engine/TestSupport.h"

using namespace eng;
using eng::testing::Harness;

namespace {

// The tests' timings and expected values rest on these numbers. With a duration of 0.5 and a
// lifespan of 1.0, the last particle is gone by 1.5 s; changing either means recalculating the
// advance() calls below. The 30 of maxParticles is also what most rows of the bounds table expect
// back.
constexpr const char* kSparks = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>emitterType</key><integer>0</integer>
  <key>maxParticles</key><integer>30</integer>
  <key>duration</key><real>0.5</real>
  <key>particleLifespan</key><real>1.0</real>
  <key>angle</key><real>90</real>
  <key>speed</key><real>100</real>
  <key>gravityy</key><real>-10</real>
  <key>startParticleSize</key><real>20</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>textureFileName</key><string>spark.png</string>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>yCoordFlipped</key><true/>
</dict></plist>)";

// Each test gets its own directory, harness and running scene, so files, log lines and nodes do
// not carry over from one test to the next.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything loads it.
        std::ofstream(m_dir.file("sparks.plist")) << kSparks;
        std::ofstream(m_dir.file("broken.plist")) << "<plist><array/>";
        Harness::Options options;
        // Lets the tests name the files written above without a directory.
        options.resourceRoot = m_dir.path();
        m_harness = std::make_unique<Harness>(options);
        m_scene = Scene::create();
        m_harness->run(m_scene);
    }

    // Members are destroyed in reverse order: the scene reference goes first, then the harness,
    // and the directory last, so it outlives the harness whose resource root points into it.
    gptest::TempDir m_dir;
    std::unique_ptr<Harness> m_harness;
    Ptr<Scene> m_scene;
};

TEST_F(ParticleSystemTest, ReadsTheDescription) {
    auto sparks = ParticleSystem::create("sparks.plist");
    const auto& d = sparks->getDescription();
    EXPECT_EQ(d.maxParticles, 30);
    EXPECT_FLOAT_EQ(d.duration, 0.5f);
    EXPECT_EQ(d.mode, ParticleSystem::Mode::GRAVITY);
    // The description has no key for the x part, so x is expected to be 0.
    EXPECT_EQ(d.gravity, Vec2(0, -10));
    EXPECT_EQ(d.textureFile, "spark.png");
    EXPECT_EQ(sparks->getBlendFunc(), BlendFunc::ADDITIVE);
    // SetUp writes no spark.png, so this also requires that naming a picture it did not provide
    // logs nothing.
    EXPECT_TRUE(m_harness->logLines().empty());
}

TEST_F(ParticleSystemTest, StoppedUntilResetThenEmitsAndStopsByItself) {
    auto sparks = ParticleSystem::create("sparks.plist");
    m_scene->addChild(sparks);
    // Stopped before any time has passed, so no particle was born and the count must still be 0
    // after 0.3 s.
    sparks->stopSystem();
    m_harness->advance(0.3);
    EXPECT_FALSE(sparks->isActive());
    EXPECT_EQ(sparks->getParticleCount(), 0u);

    // The duration has to count afresh from here: 0.25 s is halfway through it, and the next 0.25
    // s ends it.
    sparks->resetSystem();
    m_harness->advance(0.25);
    EXPECT_TRUE(sparks->isActive());
    EXPECT_GT(sparks->getParticleCount(), 0u);
    m_harness->advance(0.25);  // the 0.5 s duration is over
    EXPECT_FALSE(sparks->isActive());
    size_t left = sparks->getParticleCount();
    EXPECT_GT(left, 0u);  // live particles finish their lives
    // Brings the time since the reset to 1.6 s, past the 1.5 s at which the last possible particle
    // dies.
    m_harness->advance(1.1);
    EXPECT_EQ(sparks->getParticleCount(), 0u);
    // Without setAutoRemoveOnFinish a finished system stays where it was added.
    EXPECT_EQ(sparks->getParent(), m_scene.get());
}

TEST_F(ParticleSystemTest, AutoRemoveTakesAFinishedSystemOffItsParent) {
    // Held in a Ptr so that the system can still be asked for its parent after the scene has let
    // go of it.
    Ptr<ParticleSystem> sparks = ParticleSystem::create("sparks.plist");
    sparks->setAutoRemoveOnFinish(true);
    m_scene->addChild(sparks);
    // At 1.0 s emission is over but late particles still live, so the system must stay; at 2.0 s
    // none can be left.
    m_harness->advance(1.0);
    EXPECT_EQ(sparks->getParent(), m_scene.get());
    m_harness->advance(1.0);
    EXPECT_EQ(sparks->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        ParticleSystem::PositionType type;
        bool follows;
    };
    for (Case c :
         {Case{ParticleSystem::PositionType::FREE, false}, Case{ParticleSystem::PositionType::GROUPED, true},
          Case{ParticleSystem::PositionType::RELATIVE, true}}) {
        auto holder = Node::create();
        m_scene->addChild(holder);
        auto sparks = ParticleSystem::create("sparks.plist");
        sparks->setPositionType(c.type);
        sparks->setPosition(100, 100);
        holder->addChild(sparks);
        m_harness->advance(0.1);
        // An assertion that ends the test, because the next line reads element 0.
        ASSERT_GT(sparks->getParticleCount(), 0u);
        Vec2 before = sparks->getParticleWorldPositions()[0];
        // RELATIVE follows the parent, GROUPED the emitter itself; FREE stays put either way.
        if (c.type == ParticleSystem::PositionType::RELATIVE)
            holder->setPosition(300, 0);
        else
            sparks->setPosition(400, 100);
        // No time passes between the two readings, so a change comes from the move alone. Either
        // move shifts x by 300: a following particle gains about 300 and passes the limit of 100,
        // a free one gains 0.
        Vec2 after = sparks->getParticleWorldPositions()[0];
        EXPECT_EQ(after.x - before.x > 100, c.follows) << static_cast<int>(c.type);
        m_scene->removeChild(holder);
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [&] {
        // Seeded before create(), so that random numbers drawn while creating the system repeat as
        // well.
        Random::seedAll(7);
        auto sparks = ParticleSystem::create("sparks.plist");
        m_scene->addChild(sparks);
        m_harness->advance(0.3);
        auto positions = sparks->getParticleWorldPositions();
        m_scene->removeChild(sparks);
        return positions;
    };
    // Compares the number of particles and each position exactly, with no tolerance.
    EXPECT_EQ(run(), run());
}

// The first name does not exist, the second file exists but is malformed.
TEST_F(ParticleSystemTest, MissingOrBrokenFileIsOneLineAndAnEmptySystem) {
    for (const char* file : {"nothing.plist", "broken.plist"}) {
        m_harness->clearLog();
        auto empty = ParticleSystem::create(file);
        m_scene->addChild(empty);
        EXPECT_EQ(m_harness->logLines().size(), 1u) << file;
        EXPECT_FALSE(empty->isActive());
        // A reset must not bring the empty system to life, and the second log count shows that
        // neither it nor the frames after it add a line.
        empty->resetSystem();
        m_harness->advance(0.5);
        EXPECT_EQ(empty->getParticleCount(), 0u);
        EXPECT_EQ(m_harness->logLines().size(), 1u) << file;
    }
}

struct BadDescription {
    const char* keys;   ///< plist entries that override the sparks' own
    const char* named;  ///< the key the log line names
    int maxParticles;   ///< what the description is held to
};

// Counts beyond reason, endless bursts, numbers out of any range and unknown blend factors: one
// line naming the file and the keys, every number held to a bound before it is cast, and the
// emitter runs as a harmless, bounded one. The sanitizer build reads these too.
TEST_F(ParticleSystemTest, OutOfRangeNumbersAreHeldToBoundsWithOneLine) {
    // Rows that leave maxParticles alone expect the sparks' own 30. Where two keys are bad, the
    // line names them alphabetically, not as written: speed comes first in the file, gravityy in
    // the log. The lifespan of 1e-30 is not named, so it counts as within range.
    const BadDescription cases[] = {
        {"<key>maxParticles</key><integer>4000000000</integer>", "maxParticles", 10000},
        {"<key>maxParticles</key><integer>-5</integer>", "maxParticles", 0},
        {"<key>maxParticles</key><real>1e300</real><key>particleLifespan</key><real>1e-30</real>",
         "maxParticles", 10000},
        {"<key>emissionRate</key><real>inf</real>", "emissionRate", 30},
        {"<key>emissionRate</key><real>1e300</real>", "emissionRate", 30},
        {"<key>particleLifespan</key><real>1e20</real>", "particleLifespan", 30},
        {"<key>speed</key><real>1e39</real><key>gravityy</key><real>-inf</real>", "gravityy, speed", 30},
        {"<key>angle</key><real>nan</real>", "angle", 30},
        {"<key>duration</key><real>-1e30</real>", "duration", 30},
        {"<key>startColorRed</key><real>1e30</real>", "startColorRed", 30},
        {"<key>blendFuncSource</key><integer>99999</integer>", "blendFuncSource", 30},
        {"<key>blendFuncDestination</key><real>-1e20</real>", "blendFuncDestination", 30},
        {"<key>blendFuncSource</key><string>additive</string>", "blendFuncSource", 30},
    };
    const std::string sparks = kSparks;
    // The extra keys go in just before the dictionary closes, so an overridden key appears twice
    // and the later entry has to win.
    const size_t at = sparks.find("</dict>");
    for (const BadDescription& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case overwrites the same file, so create() must read it anew: the first row expects
        // 10000, the second 0.
        std::ofstream(m_dir.file("bad.plist")) << sparks.substr(0, at) << c.keys << sparks.substr(at);
        m_harness->clearLog();
        auto bad = ParticleSystem::create("bad.plist");
        ASSERT_EQ(m_harness->logLines().size(), 1u);
        EXPECT_EQ(m_harness->logLines()[0],
                  std::string("particle description \"bad.plist\" has values out of "
                              "range (") +
                      c.named + "); they are held to their bounds");
        EXPECT_EQ(bad->getDescription().maxParticles, c.maxParticles);
        // Also fails for a rate that is not a number, since comparisons with NaN are false.
        EXPECT_LE(bad->getDescription().emissionRate, 100000);
        m_scene->addChild(bad);
        m_harness->advance(1.0);
        EXPECT_LE(bad->getParticleCount(), 10000u);
        for (Vec2 p : bad->getParticleWorldPositions()) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        m_scene->removeChild(bad);
    }
}

TEST(AuthoredParticles, EveryFileParsesAndEmits) {
    gptest::LogCapture log;
    FileUtils* files = FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the root is put back at the end. The checks in
    // between are EXPECTs, which do not leave the test early and skip that.
    const std::string oldRoot = files->getResourceRoot();
    const std::string dir = std::string(GP_SOURCE_DIR) + "/assets/particles";
    files->setResourceRoot(dir);
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        auto system = ParticleSystem::create(entry.path().filename().string());
        // A file that fails to load gives an inactive system, as the broken one above does, so
        // being active right after create() shows that it was read.
        EXPECT_TRUE(system->isActive()) << entry.path();
        EXPECT_FALSE(system->getDescription().textureFile.empty()) << entry.path();
        ++count;
    }
    files->setResourceRoot(oldRoot);
    // Keeps the test from passing on an empty directory, where the loop would check nothing.
    EXPECT_GE(count, 50u);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
