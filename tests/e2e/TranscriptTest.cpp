// Every committed level script against its transcript: what the game printed for it with --trace
// on an empty data folder, every scene change, sound, coin burst (with its place and time), store
// write, ad and host call. A change of behaviour shows here as the first line that moved; when the
// change is meant, scripts/write-transcripts writes every transcript again and the diff is
// reviewed with the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/Journey.h"

namespace {

std::vector<std::string> committedScripts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(gptest::scriptFile("")))
        if (entry.path().extension() == ".script") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class EveryScript : public testing::TestWithParam<std::string> {};

TEST_P(EveryScript, PlaysAsItsTranscriptSays) {
    const std::string transcript = gptest::committedTranscript(GetParam());
    ASSERT_FALSE(transcript.empty()) << gptest::transcriptFile(GetParam())
                                     << " is missing: write it with scripts/write-transcripts";
    const gptest::JourneyRun run = gptest::playScriptFile(GetParam());
    ASSERT_EQ(run.code, kExitDone) << run.err;
    const std::string difference = gptest::firstDifference(transcript, run.out);
    EXPECT_TRUE(difference.empty()) << GetParam() << " no longer plays as its transcript says ("
                                    << "if the change is meant, run scripts/write-transcripts and review "
                                    << "the diff):\n"
                                    << difference;
}

INSTANTIATE_TEST_SUITE_P(Committed, EveryScript, testing::ValuesIn(committedScripts()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

}  // namespace
