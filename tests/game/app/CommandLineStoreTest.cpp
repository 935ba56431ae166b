// The saved game in a headless run: the store's warnings are log lines like every other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "engine/TestSupport.h"

namespace {

// Fills the settings file with 8192 bytes that are no database, then expects a short headless run
// to finish normally, log the damage and keep the old file under a new name. Globals are reset on
// both sides because the command runs in this process. The added newline lets the search match
// only at a line's start, even the first.
TEST(CommandLineStoreTest, ADamagedStoreIsReportedAsALogLineAndSetAside) {
    gptest::TempDir dir;
    std::filesystem::create_directories(dir.file("data"));
    std::ofstream(dir.file("data/settings.sqlite")) << std::string(8192, '\xa5');
    resetGameStateForTests();
    std::ostringstream out, err;
    int code = runCommand({"--headless", "--data-dir", dir.file("data"), "--seconds", "0.1"}, out, err);
    resetGameStateForTests();
    EXPECT_EQ(code, kExitDone) << err.str();
    std::string line = "\nlog settings store " + dir.file("data/settings.sqlite") + " is damaged";
    EXPECT_NE(("\n" + out.str()).find(line), std::string::npos) << out.str();
    EXPECT_TRUE(std::filesystem::exists(dir.file("data/settings.sqlite.damaged-1")));
}

}  // namespace
