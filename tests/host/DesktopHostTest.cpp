// The desktop host: answers from its settings file, ad requests logged or traced, the banner strip.
#include "host/DesktopHost.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/TestSupport.h"

namespace {

using host::AdCall;
using host::DesktopHost;

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a load on the next line reads the full text. An existing file is truncated, which lets
// one name be written again for each case.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(DesktopHostTest, AnswersFromItsConfigFileAndOneForUnsetNames) {
    gptest::TempDir dir;
    // The text holds what a valid file may contain: a comment line, spaces before a key, no spaces
    // around '=', a blank line and a comment after a value.
    writeFile(dir.file("host.conf"),
              "# closed areas\nCityClubHouse = 0\n  adsFrequency=0  \n\nbannerHeight = 90 # pixels\n");
    DesktopHost host;
    std::string error;
    ASSERT_TRUE(host.loadConfig(dir.file("host.conf"), error)) << error;
    EXPECT_EQ(host.isLevelOpen("CityClubHouse"), 0);
    EXPECT_EQ(host.isLevelOpen("adsFrequency"), 0);
    // GardenView is not in the file, so this is the default answer, 1. An unset banner width
    // likewise reads "0"; both sizes come back as text.
    EXPECT_EQ(host.isLevelOpen("GardenView"), 1);
    EXPECT_EQ(host.getBannerHeight(), "90");
    EXPECT_EQ(host.getBannerWidth(), "0");
}

TEST(DesktopHostTest, ABadConfigIsRefusedWithItsPlaceAndChangesNothing) {
    gptest::TempDir dir;
    // Each pair is a file's text and a part of the error it must give, where ":2:" is the 1-based
    // line at fault. The first two put a valid GardenView = 0 before the bad line, so a load that
    // applied settings as it read them would leave 0 behind and fail the isLevelOpen check in the
    // loop.
    const std::pair<const char*, const char*> cases[] = {
        {"GardenView = 0\nbannerHeight 90\n", ":2: expected key = value"},
        {"GardenView = 0\nbannerHeight = tall\n", ":2: setting \"bannerHeight\" needs a whole number"},
        {"bannerHeight = -4\n", ":1: setting \"bannerHeight\" cannot be negative"},
        {" = 3\n", ":1: empty setting name"},
        // A strip that tall would reach past any window's pixel arithmetic.
        {"bannerHeight = 2147483647\n", ":1: setting \"bannerHeight\" is at most 10000 pixels"},
        {"bannerWidth = 10001\n", ":1: setting \"bannerWidth\" is at most 10000 pixels"},
        {"GardenView = 99999999999\n", ":1: setting \"GardenView\" needs a whole number"},
    };
    for (const auto& [text, message] : cases) {
        writeFile(dir.file("bad.conf"), text);
        DesktopHost host;
        std::string error;
        EXPECT_FALSE(host.loadConfig(dir.file("bad.conf"), error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(host.isLevelOpen("GardenView"), 1);
    }
    DesktopHost host;
    std::string error;
    EXPECT_FALSE(host.loadConfig(dir.file("missing.conf"), error));
    EXPECT_NE(error.find("cannot read host config"), std::string::npos);
    // 2u << 20 is 2,097,152 characters, twice the 1024 KB limit. Being all '#', they form one
    // comment line, so only the size can be the reason for refusal.
    writeFile(dir.file("huge.conf"), std::string(2u << 20, '#'));
    EXPECT_FALSE(host.loadConfig(dir.file("huge.conf"), error));
    EXPECT_NE(error.find("is larger than 1024 KB"), std::string::npos) << error;
}

TEST(DesktopHostTest, AdRequestsAreLoggedOrTracedAndDriveTheBannerStrip) {
    gptest::LogCapture log;
    DesktopHost host;
    std::string error;
    ASSERT_TRUE(host.set("bannerHeight", "50", error));
    std::vector<int> strip;
    host.setBannerStrip([&](int h) { strip.push_back(h); });

    host.request(AdCall::Show_Banner_Bottom);
    EXPECT_TRUE(host.isBottomBannerShown());
    // With no trace sink set, the request goes to the log. Once the sink is set below, the lines
    // go there instead and the log stays at one line.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"ad Show_Banner_Bottom"});

    std::vector<std::string> trace;
    host.setTraceSink([&](const std::string& line) { trace.push_back(line); });
    host.request(AdCall::Hide_Banner);
    (void)host.isLevelOpen("CityCarWashView");
    EXPECT_EQ(trace, (std::vector<std::string>{"ad hide_Banner", "host isLevelOpen CityCarWashView -> 1"}));
    EXPECT_EQ(log.lines().size(), 1u);  // traced, not logged
    // Showing the banner passes on the configured height of 50 and hiding it passes 0, with no
    // further calls in between.
    EXPECT_EQ(strip, (std::vector<int>{50, 0}));
    EXPECT_FALSE(host.isBottomBannerShown());
}

}  // namespace
