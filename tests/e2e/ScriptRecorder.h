#pragma once
// A child's play in the harness written down as a headless script, touch by touch and frame by
// frame, so that `glimmerpath --headless --script` plays it again exactly: every finger the play
// puts down, moves and lifts, the back key, and the frames between them, with notes and the scenes
// expected on the way. A committed script is checked against the play that writes it, and
// rewritten from it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='<the journey>'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "eng/testing/Harness.h"

namespace gptest {

class ScriptRecorder {
public:
    using Harness = eng::testing::Harness;

    /// Writes from now on; finish() before the harness goes.
    explicit ScriptRecorder(Harness& harness) : m_harness(&harness), m_frame(harness.framesStepped()) {
        harness.setInputObserver([this](const Harness::InputEvent& e) { record(e); });
    }
    ~ScriptRecorder() { detach(); }
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    void note(const std::string& text) {
        waitUntilNow();
        m_text << "# " << text << "\n";
    }
    /// The run ends there with exit code 3 unless this scene is shown.
    void expectScene(const std::string& name) {
        waitUntilNow();
        m_text << "expect-scene " << name << "\n";
    }
    /// The script so far, up to the frame the harness stands at; the recorder stops.
    std::string finish() {
        waitUntilNow();
        detach();
        return m_text.str();
    }

private:
    void detach() {
        if (m_harness) m_harness->setInputObserver(nullptr);
        m_harness = nullptr;
    }
    void waitUntilNow() {
        if (!m_harness) return;
        waitUntil(m_harness->framesStepped());
    }
    void waitUntil(uint64_t frame) {
        if (frame <= m_frame) return;
        char line[48];
        // Six decimals give back the same whole number of frames.
        std::snprintf(line, sizeof line, "wait %.6f\n",
                      static_cast<double>(frame - m_frame) * Harness::kFrameStep);
        m_text << line;
        m_frame = frame;
    }
    void record(const Harness::InputEvent& e) {
        using Kind = Harness::InputEvent::Kind;
        waitUntil(e.frame);
        char line[96];
        // Nine significant digits give back the same float.
        auto point = [&](const char* command) {
            std::snprintf(line, sizeof line, "%s %d %.9g %.9g\n", command, e.id, e.point.x, e.point.y);
            m_text << line;
        };
        switch (e.kind) {
            case Kind::Down:
                point("down");
                break;
            case Kind::Move:
                point("move");
                break;
            case Kind::Up:
                point("up");
                break;
            case Kind::Key:
                if (e.key == eng::KeyCode::KEY_BACK)
                    m_text << "back\n";
                else
                    ADD_FAILURE() << "a script has no command for this key";
                break;
            case Kind::Cancel:
                ADD_FAILURE() << "a script has no command for a cancelled finger";
                break;
        }
    }

    Harness* m_harness;
    uint64_t m_frame;
    std::ostringstream m_text;
};

/// The committed script at `path` must be `script`; with GP_WRITE_SCRIPTS set it is rewritten.
inline void expectCommittedScript(const std::string& path, const std::string& script) {
    if (std::getenv("GP_WRITE_SCRIPTS")) std::ofstream(path) << script;
    std::ifstream committed(path);
    std::stringstream text;
    text << committed.rdbuf();
    EXPECT_TRUE(text.str() == script)
        << path << " is not what the play gives now; rewrite it with GP_WRITE_SCRIPTS=1";
}

}  // namespace gptest
