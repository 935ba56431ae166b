// Cost of one settings write made durable: the game flushes after every coin it adds, so a flush
// must not stall a frame. Targets over 10,000 writes and flushes: median at or below 0.1 ms and
// the slowest at or below 2 ms (one slow flush is a visible hitch in a coin burst). Besides the
// mean, the counters give the fastest, the median, the 99th percentile and the slowest flush.
#include "eng/base/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFlushes = 10000;

void BM_StoreIntWriteAndFlush(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "gp-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve(kFlushes);
    bool flushed = true;
    {
        eng::SettingsStore store(dir + "/settings.sqlite");
        int32_t coins = 0;
        for (auto _ : state) {
            auto t0 = Clock::now();
            store.setIntegerForKey("Total_Coin_Value", ++coins);
            flushed = store.flush() && flushed;
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (!flushed) {
        state.SkipWithError("a flush failed");
        return;
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["min_us"] = micros.front();
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_StoreIntWriteAndFlush)->Iterations(kFlushes)->Unit(benchmark::kMicrosecond);

}  // namespace
