#pragma once
// A play in the harness written down, touch by touch and frame by frame, as a script that
// `glimmerpath --headless --script` plays the same way: the frames between two inputs become one
// wait, and every point keeps the digits it needs so the replay lands exactly where the test did.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/SceneRegistry.h"
#include "eng/testing/Harness.h"

namespace gptest {

class ScriptWriter {
public:
    using Input = eng::testing::Harness::Input;

    ScriptWriter() = default;
    // The harness's observer points back at it.
    ScriptWriter(const ScriptWriter&) = delete;
    ScriptWriter& operator=(const ScriptWriter&) = delete;
    /// A writer still listening detaches itself; the harness must outlive it.
    ~ScriptWriter() {
        if (m_harness) m_harness->setInputObserver(nullptr);
    }

    /// Writes down what the harness is told from now on, until stop().
    void start(eng::testing::Harness& harness) {
        m_harness = &harness;
        harness.setInputObserver([this](const Input& in) { take(in); });
    }
    /// The script so far; the harness tells nothing more.
    std::string stop() {
        if (m_harness) m_harness->setInputObserver(nullptr);
        m_harness = nullptr;
        flushWait();
        return m_text.str();
    }

    void note(const std::string& text) {
        flushWait();
        m_text << "# " << text << "\n";
    }
    /// The scene the run must be showing here; checked in the harness at once.
    void expectScene(const std::string& name) {
        flushWait();
        m_text << "expect-scene " << name << "\n";
        if (m_harness) {
            EXPECT_EQ(sceneDisplayName(m_harness->runningScene()), name);
        }
    }

private:
    void take(const Input& in) {
        using Kind = Input::Kind;
        if (in.kind == Kind::Frame) {
            ++m_frames;
            return;
        }
        flushWait();
        if (in.kind == Kind::Back) {
            m_text << "back\n";
            return;
        }
        const char* command = in.kind == Kind::Down ? "down" : in.kind == Kind::Move ? "move" : "up";
        m_text << command << " " << in.finger << " " << exact(in.point.x) << " " << exact(in.point.y) << "\n";
    }
    /// The shortest text that reads back as the same float.
    static std::string exact(float v) {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, v);
        return std::string(text, result.ptr);
    }
    void flushWait() {
        if (m_frames == 0) return;
        char line[48];
        std::snprintf(line, sizeof line, "wait %.6f\n", m_frames / 60.0);
        m_text << line;
        m_frames = 0;
    }

    eng::testing::Harness* m_harness = nullptr;
    std::ostringstream m_text;
    int m_frames = 0;
};

/// The committed script at `path` must be `script`, what the play gives now; with GP_WRITE_SCRIPTS
/// set in the environment it is rewritten from it first.
inline void expectCommittedScript(const std::string& path, const std::string& script) {
    if (std::getenv("GP_WRITE_SCRIPTS")) std::ofstream(path) << script;
    std::ifstream committed(path);
    std::stringstream text;
    text << committed.rdbuf();
    EXPECT_TRUE(text.str() == script)
        << path << " is not what the scenes give now; rewrite it with GP_WRITE_SCRIPTS=1";
}

}  // namespace gptest
