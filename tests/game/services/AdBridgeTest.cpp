// The ad bridge: requests reach the host by their host-side names, the banner's text answer is
// read as a number, and the native-ad callback crosses from the host's thread to the engine thread.
#include "services/AdBridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "game/GameTestSupport.h"

namespace {

using host::AdCall;

// Calls the static bridge against a recording host and compares the log lines, numbers and
// listener calls that come out. Requests go straight to the host port, while native-ad callbacks
// made on a host thread wait for an engine frame, so those tests step the harness before they
// look. The listener and the remembered ad belong to the process, not to one test.
class AdBridgeTest : public gptest::GameTest {};

// Keeps the path and the calling thread of each callback at matching indexes, so a test can check
// what arrived, how often and on which thread.
class RecordingListener : public AdBridgeListener {
public:
    void nativeAdLoaded(const std::string& iconPath) override {
        paths.push_back(iconPath);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> paths;
    std::vector<std::thread::id> threads;
};

TEST_F(AdBridgeTest, EveryRequestReachesTheHostUnderItsHostName) {
    // Pairs each method with the exact line the host logs. The names differ in places: Hide_Banner
    // arrives as hide_Banner.
    const std::pair<void (*)(), const char*> requests[] = {
        {&AdBridge::Show_Banner_Bottom, "ad Show_Banner_Bottom"},
        {&AdBridge::Show_Banner_Top, "ad Show_Banner_Top"},
        {&AdBridge::Hide_Banner, "ad hide_Banner"},
        {&AdBridge::Show_InterstitialAD, "ad Show_Interstitial_AD"},
        {&AdBridge::Show_BoxAD_Landscape_Right, "ad Show_Box_Landscape_Right"},
        {&AdBridge::Hide_BoxAD, "ad Hide_Box"},
        {&AdBridge::Show_MoreGames, "ad Show_More_Games"},
        {&AdBridge::Show_BoxAD_Landscape_Left, "ad Show_Box_Landscape_Left"},
        {&AdBridge::Show_BoxAD_portrait_Top, "ad Show_Box_portrait_Top"},
        {&AdBridge::Show_BoxAD_portrait_Center, "ad Show_Box_portrait_Center"},
        {&AdBridge::Show_BoxAD_portrait_Bottom, "ad Show_Box_portrait_Bottom"},
        {&AdBridge::Coppa_Active, "ad Coppa_Active"},
        {&AdBridge::Show_native_ads, "ad Show_Native_ads"},
        {&AdBridge::Rate_App_Method, "ad Rate_App_Method"},
    };
    std::vector<std::string> expected;
    for (const auto& [call, line] : requests) {
        call();
        expected.push_back(line);
    }
    // Compares whole lists, so a swapped, doubled or extra call fails as well as a missing one.
    EXPECT_EQ(host.calls(), expected);

    AdBridge::setHostPort(nullptr);  // no host: every request does nothing
    for (const auto& [call, line] : requests) call();
    EXPECT_EQ(AdBridge::Get_Banner_Height(), 0);
}

TEST_F(AdBridgeTest, BannerSizeIsTheLeadingDecimalNumberOfTheAnswer) {
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // not a digit: "  50px" gives 50, but "px50" gives 0. Values beyond the int range stick at its
    // ends.
    const std::pair<const char*, int> cases[] = {
        {"50", 50},
        {"  50px", 50},
        {"\t90\n", 90},
        {"", 0},
        {"px50", 0},
        {"-", 0},
        {"+12", 12},
        {"-7", -7},
        {"0050", 50},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(AdBridge::parseBannerSize(text), value) << '"' << text << '"';
    // The same parsing has to apply to answers that come through the host, not only to direct
    // calls.
    host.setBannerHeight("  66 pixels");
    host.setBannerWidth("320");
    EXPECT_EQ(AdBridge::Get_Banner_Height(), 66);
    EXPECT_EQ(AdBridge::Get_Banner_Width(), 320);
}

TEST_F(AdBridgeTest, NativeAdLoadedOnTheHostThreadReachesTheListenerOnTheEngineThreadOnce) {
    RecordingListener listener;
    // The AdBridge object is a temporary, yet the registration outlives it.
    AdBridge().withAgentListener(&listener);
    harness->step();
    listener.paths.clear();  // an ad may have loaded in an earlier test of this process

    host.nativeAdLoadedFromHostThread();
    EXPECT_TRUE(listener.paths.empty());  // nothing on the host's thread
    harness->step();
    ASSERT_EQ(listener.paths.size(), 1u);
    EXPECT_EQ(listener.threads[0], std::this_thread::get_id());
    // Trailing slashes are cut so that the expected path has exactly one before the file name.
    std::string dir = harness->dataDir();
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    EXPECT_EQ(listener.paths[0], dir + "/nativead_icon.png");
    EXPECT_EQ(listener.paths[0].find("//"), std::string::npos);
    harness->steps(3);
    EXPECT_EQ(listener.paths.size(), 1u);

    // Two callbacks before a single frame must give two calls, so the total goes from 1 to 3 and
    // nothing is merged.
    host.nativeAdLoadedFromHostThread();
    host.nativeAdLoadedFromHostThread();
    harness->step();
    EXPECT_EQ(listener.paths.size(), 3u);  // one call per callback
}

TEST_F(AdBridgeTest, ListenerRegisteredAfterTheAdLoadedHearsOfItOnceOnALaterFrame) {
    host.nativeAdLoadedFromHostThread();
    harness->step();  // no listener: only remembered
    RecordingListener listener;
    // Registering does not call the listener on the spot. The remembered ad is delivered by the
    // next frame, and once only.
    AdBridge().withAgentListener(&listener);
    EXPECT_TRUE(listener.paths.empty());
    harness->step();
    EXPECT_EQ(listener.paths.size(), 1u);
    harness->steps(3);
    EXPECT_EQ(listener.paths.size(), 1u);

    // After removal neither a load nor an error may reach the listener, so its count stays at 1.
    AdBridge::remove_Listener();
    host.nativeAdLoadedFromHostThread();
    host.nativeAdErrorFromHostThread();
    harness->step();
    EXPECT_EQ(listener.paths.size(), 1u);
}

}  // namespace
