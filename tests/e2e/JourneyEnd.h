#pragma once
// What a journey checks once it is over: the coins held and stored, the bar's percentage, the keys
// the store kept, the speech clips that played once, and the interstitials asked for on the way.
//
//   gptest::expectJourneyEnd(*harness, host, {.coins = 33, .coinsFor = "11 customers",
//                                             .clipsOnce = {"StartingText32.mp3"},
//                                             .adCounter = ads + 1, .adsFor = "the map's only"});
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/testing/Harness.h"
#include "host/RecordingHost.h"

namespace gptest {

/// A journey's end, field by field; what is left unset is not checked.
struct JourneyEnd {
    int coins = 0;                         ///< `Total_Coin`, and the store's "Total_Coin_Value"
    std::string coinsFor{};                ///< what they paid for, said when they are wrong
    std::optional<int> percentage{};       ///< `percentage_value`
    std::vector<std::string> keys{};       ///< store keys that hold true ("isLevelDone10")
    std::vector<std::string> clipsOnce{};  ///< clips played exactly once ("StartingText32.mp3")
    std::optional<int> adCounter{};        ///< `adCounter`: the game's interstitial pacing
    std::string adsFor{};                  ///< what the requests were, said when they are wrong
    /// The interstitial requests the host saw since the count `interstitialsBefore`.
    std::optional<size_t> interstitials{};
    size_t interstitialsBefore = 0;
};

inline void expectJourneyEnd(const eng::testing::Harness& harness, const host::RecordingHost& host,
                             const JourneyEnd& end,
                             std::source_location where = std::source_location::current()) {
    const testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "the journey's end");
    EXPECT_EQ(Total_Coin, end.coins) << end.coinsFor;
    EXPECT_EQ(harness.store().getIntegerForKey("Total_Coin_Value"), end.coins) << "stored";
    if (end.percentage) {
        EXPECT_EQ(percentage_value, *end.percentage);
    }
    for (const std::string& key : end.keys) EXPECT_TRUE(harness.store().getBoolForKey(key)) << key;
    if (!end.clipsOnce.empty()) {
        const std::vector<std::string> played = harness.soundsPlayed();
        for (const std::string& clip : end.clipsOnce)
            EXPECT_EQ(std::count(played.begin(), played.end(), clip), 1) << clip;
    }
    if (end.adCounter) {
        EXPECT_EQ(adCounter, *end.adCounter) << end.adsFor;
    }
    if (end.interstitials) {
        EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD) - end.interstitialsBefore,
                  *end.interstitials)
            << end.adsFor;
    }
}

}  // namespace gptest
