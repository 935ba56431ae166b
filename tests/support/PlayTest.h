#pragma once
// The GoogleTest face of the harness, for tests that play as a child would. The checked touches
// (tapNode, dragNode, rub) and advanceUntil fail the test at the caller's line, with the reason,
// when a child could not do that (the node is hidden, covered, off screen, ...) or the wait ran
// out; they return false then, so a test can stop with `if (!tapNode(x)) return;` or
// `ASSERT_TRUE(tapNode(x))`. At the end of each test every log line that no allowLog() text
// matches fails it: a missing picture, sound or animation logs a line, so it cannot pass unseen.
//
//   TEST_F(BinTest, DroppedRubbishCountsDown) {
//       harness->run(makeScene());
//       allowLog("Kitchen init");
//       ASSERT_TRUE(dragNode(harness->findByPicture("can.png"), harness->findByPicture("bin.png")));
//       EXPECT_TRUE(advanceUntil([&] { return harness->findByLabel("20"); }, 1));
//   }
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "eng/testing/Harness.h"

namespace gptest {

class PlayTest : public ::testing::Test {
protected:
    using Harness = eng::testing::Harness;
    using Where = std::source_location;

    explicit PlayTest(const Harness::Options& options = {});
    /// Checks the log. A fixture that overrides TearDown calls this one too.
    void TearDown() override;

    bool tapNode(const eng::Node* node, const Harness::TapOptions& options = {},
                 Where where = Where::current());
    bool dragNode(const eng::Node* node, eng::Vec2 to, int moves = 10, Where where = Where::current());
    bool dragNode(const eng::Node* node, const eng::Node* onto, int moves = 10,
                  Where where = Where::current());
    bool rub(const eng::Node* node, const Harness::RubOptions& options = {}, Where where = Where::current());
    bool advanceUntil(const std::function<bool()>& condition, double maxSeconds,
                      Where where = Where::current());

    /// Log lines containing `text` are expected and fail nothing.
    void allowLog(std::string text) { m_allowedLog.push_back(std::move(text)); }
    /// Whether unexpected log lines fail the test (on by default).
    void setFailOnUnexpectedLog(bool on) { m_failOnUnexpectedLog = on; }
    /// The log lines no allowLog() text matches.
    [[nodiscard]] std::vector<std::string> unexpectedLogLines() const;

    std::unique_ptr<Harness> harness;

private:
    bool check(const Harness::TouchResult& result, Where where);

    std::vector<std::string> m_allowedLog;
    bool m_failOnUnexpectedLog = true;
};

}  // namespace gptest
