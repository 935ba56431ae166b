/*
 * Checks that message boxes and web addresses go to the handler set for them, and that with the
 * handlers cleared each call leaves one log line instead.
 */
#include "eng/base/Platform.h"

#include "engine/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Platform, CallsGoToTheHandlerAndDefaultToALogLine) {
    std::vector<std::string> calls;
    eng::setMessageBoxHandler(
        [&](const std::string& m, const std::string& t) { calls.push_back(t + ": " + m); });
    eng::setUrlHandler([&](const std::string& url) { calls.push_back("url " + url); });
    eng::messageBox("No internet", "Alert");
    eng::openURL("https://example.org/app");
    EXPECT_EQ(calls, (std::vector<std::string>{"Alert: No internet", "url https://example.org/app"}));

    // Both handlers hold the local list by reference, so they must be taken off before the test
    // returns.
    eng::setMessageBoxHandler(nullptr);
    eng::setUrlHandler(nullptr);
    gptest::LogCapture logs;
    eng::messageBox("No internet", "Alert");
    eng::openURL("https://example.org/app");
    ASSERT_EQ(logs.lines().size(), 2u);
    EXPECT_NE(logs.lines()[0].find("No internet"), std::string::npos);
    EXPECT_NE(logs.lines()[1].find("https://example.org/app"), std::string::npos);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
