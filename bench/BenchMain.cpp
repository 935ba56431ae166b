// The benchmarks' own entry point: it fails (exit 1) when any benchmark reports an error, so a
// broken comparison (the drawing benchmark's pixel check) fails the run instead of scrolling by.
// The window benchmarks open a real window, so they run only when asked: --window_seconds=S
// registers them, S seconds measured (bench/window-bench runs them under Xvfb);
// --window_every_scene measures every registered scene instead of the heaviest, and
// --window_whole_frames draws every frame whole.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "WindowBench.h"

namespace {

class FailureCountingReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so logs and files stay plain text.
    FailureCountingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.error_occurred) ++m_failures;
        ConsoleReporter::ReportRuns(runs);
    }
    [[nodiscard]] int failures() const { return m_failures; }

private:
    int m_failures = 0;
};

}  // namespace

int main(int argc, char** argv) {
    WindowBenchOptions window;
    window.seconds = 0;
    std::vector<char*> args;
    const char* const flag = "--window_seconds=";
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
            window.seconds = std::atof(argv[i] + std::strlen(flag));
        } else if (std::strcmp(argv[i], "--window_every_scene") == 0) {
            window.everyScene = true;
        } else if (std::strcmp(argv[i], "--window_whole_frames") == 0) {
            window.wholeFrames = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    if (window.seconds > 0) registerWindowBenchmarks(window);
    FailureCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failures() > 0 ? 1 : 0;
}
