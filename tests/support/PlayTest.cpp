/*
 * Passes touches and waits on to the harness and turns a refusal into a GoogleTest failure placed
 * at the caller's source line. The touch wrappers share check() for this, while advanceUntil words
 * its own failure. The log is judged only in TearDown, so an allowLog() text counts even when it
 * is added after the line it admits.
 */
#include "support/PlayTest.h"

#include "app/Routes.h"

namespace gptest {

PlayTest::PlayTest(const Harness::Options& options) : harness(std::make_unique<Harness>(options)) {
    // The game's routes lead to the scenes of the app's table, as in the game.
    connectPlaces();
}

void PlayTest::TearDown() {
    // A test may have reset the harness pointer itself; then there is no log left to read.
    if (!m_failOnUnexpectedLog || !harness) return;
    std::vector<std::string> lines = unexpectedLogLines();
    if (lines.empty()) return;
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    ADD_FAILURE() << lines.size() << " unexpected log line(s) (allowLog() admits expected ones):" << all;
}

std::vector<std::string> PlayTest::unexpectedLogLines() const {
    std::vector<std::string> out;
    for (const std::string& line : harness->logLines()) {
        bool allowed = false;
        // One matching text is enough, found anywhere in the line. An empty text would match every
        // line and so switch the check off.
        for (const std::string& text : m_allowedLog)
            allowed = allowed || line.find(text) != std::string::npos;
        if (!allowed) out.push_back(line);
    }
    return out;
}

bool PlayTest::check(const Harness::TouchResult& result, Where where) {
    // ADD_FAILURE_AT is not fatal: the test runs on, and the false returned below is what lets it
    // stop.
    if (!result) ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << result.problem;
    return result.ok;
}

bool PlayTest::tapNode(const eng::Node* node, const Harness::TapOptions& options, Where where) {
    return check(harness->tapNode(node, options), where);
}

bool PlayTest::dragNode(const eng::Node* node, eng::Vec2 to, int moves, Where where) {
    return check(harness->dragNode(node, to, moves), where);
}

bool PlayTest::dragNode(const eng::Node* node, const eng::Node* onto, int moves, Where where) {
    return check(harness->dragNode(node, onto, moves), where);
}

bool PlayTest::rub(const eng::Node* node, const Harness::RubOptions& options, Where where) {
    return check(harness->rub(node, options), where);
}

bool PlayTest::advanceUntil(const std::function<bool()>& condition, double maxSeconds, Where where) {
    double start = harness->now();
    if (harness->advanceUntil(condition, maxSeconds)) return true;
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "still not so after waiting " << maxSeconds << " s (from " << start << " s to " << harness->now()
        << " s of game time)";
    return false;
}

}  // namespace gptest
