#pragma once
// Playing a scene in the harness and writing the same touches and waits down at once, frame by
// frame, as a script that `glimmerpath --headless --script` plays the same way: the places are read
// off the scenes as a person would read them off a screenshot.
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "eng/Engine.h"

namespace gptest {

template <class Base>
class ScriptRecording : public Base {
protected:
    using Vec2 = eng::Vec2;

    // --- playing and writing down at once ------------------------------------------------------
    void frames(int n) {
        this->harness->steps(n);
        m_pending += n;
    }
    void flushWait() {
        if (m_pending == 0) return;
        char line[48];
        std::snprintf(line, sizeof line, "wait %.6f\n", m_pending / 60.0);
        m_script << line;
        m_pending = 0;
    }
    void event(const char* command, Vec2 p) {
        flushWait();
        m_script << command << " 0 " << p.x << " " << p.y << "\n";
    }
    void down(Vec2 p) {
        event("down", p);
        this->harness->touchDown(0, p);
    }
    void move(Vec2 p) {
        event("move", p);
        this->harness->touchMove(0, p);
    }
    void up(Vec2 p) {
        event("up", p);
        this->harness->touchUp(0, p);
    }
    void tapAt(Vec2 p) {
        down(p);
        frames(1);
        up(p);
    }
    void back() {
        flushWait();
        m_script << "back\n";
        this->harness->back();
    }
    void expectScene(const char* name) {
        flushWait();
        m_script << "expect-scene " << name << "\n";
        EXPECT_EQ(this->harness->sceneChanges().back().name, name);
    }
    /// Frames until the condition holds, at most `seconds`.
    bool waitFor(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (condition()) return true;
            frames(1);
        }
        return condition();
    }
    bool waitToTake(const eng::Node* node, double seconds = 3) {
        return waitFor([&] { return this->harness->reach(node) && node->getNumberOfRunningActions() == 0; },
                       seconds);
    }
    /// Down on the node, `moves` moves about the finger point a frame apart, up there.
    bool rubFrom(const eng::Node* node, Vec2 finger, int moves) {
        if (!waitToTake(node)) return false;
        down(this->harness->reach(node).point);
        for (int i = 0; i < moves; ++i) {
            move(finger + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
            frames(1);
        }
        up(finger);
        return true;
    }
    bool dragTo(const eng::Node* node, Vec2 to) {
        if (!waitFor([&] { return bool(this->harness->reach(node)); }, 2)) return false;
        const Vec2 from = this->harness->reach(node).point;
        down(from);
        for (int i = 1; i <= 10; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / 10));
            frames(1);
        }
        up(to);
        return true;
    }

    /// Down at `from`, ten moves a frame apart, up at `to` (a list scrolled by a finger).
    void dragBetween(Vec2 from, Vec2 to) {
        down(from);
        for (int i = 1; i <= 10; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / 10));
            frames(1);
        }
        up(to);
    }
    void note(const std::string& text) {
        flushWait();
        m_script << "# " << text << "\n";
    }

    std::ostringstream m_script;
    int m_pending = 0;
};

}  // namespace gptest
