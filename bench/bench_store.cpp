// Cost of one settings write made durable: the game flushes after every coin it adds.
#include "eng/base/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_StoreIntWriteAndFlush(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "gp-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        eng::SettingsStore store(dir + "/settings.sqlite");
        int32_t coins = 0;
        for (auto _ : state) {
            store.setIntegerForKey("Total_Coin_Value", ++coins);
            benchmark::DoNotOptimize(store.flush());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreIntWriteAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
