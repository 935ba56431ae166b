// The host bridge: banner-aware view scale, interstitial pacing, area questions and praise clips.
#include "services/BridgeClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "eng/base/Random.h"
#include "game/GameTestSupport.h"

namespace {

using host::AdCall;

// Sets the host's answers and the shared globals, calls the static BridgeClass methods, and checks
// what they return, request, log or play. The scale depends on heightY and the banner height, the
// pacing on adFrequency and adCounter, so each case sets its globals before the call. The clip
// tests fix the random seed where the exact sequence matters and otherwise draw often enough to
// meet every clip.
class BridgeClassTest : public gptest::GameTest {};

// One banner answer, as the host's text, with a frame height and the scale they must give.
struct ScaleCase {
    const char* banner;
    float heightY;
    float expected;
};

TEST_F(BridgeClassTest, ScaleMyViewLeavesTheBannerStripAndStaysInsideZeroToOne) {
    // The scale is 1 - banner / heightY: 90 of 720 leaves 0.875. Without a usable height or a
    // positive banner it is 1, and a banner that fills the frame gives the minimum instead of zero
    // or less.
    const ScaleCase cases[] = {
        {"0", 720, 1.0f},     // no banner
        {"90", 720, 0.875f},  // the usual phone banner
        {"50", 768, 1.0f - 50.0f / 768.0f},
        {"90", 0, 1.0f},  // frame height not known yet: no division by zero
        {"90", -720, 1.0f},
        {"655", 720, 1.0f - 655.0f / 720.0f},  // 0.090: a thin scene is still the formula's
        {"719", 720, 1.0f - 719.0f / 720.0f},
        {"720", 720, BridgeClass::kMinViewScale},  // a banner as tall as the frame
        {"5000", 720, BridgeClass::kMinViewScale},
        {"-90", 720, 1.0f},     // negative answer
        {"banner", 720, 1.0f},  // unparsable answer
        {"", 720, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        host.setBannerHeight(c.banner);
        heightY = c.heightY;
        // Cleared for each case, so the check below proves that this very call set it, even when
        // there is no banner.
        BridgeClass::isAdShowing = false;
        float s = BridgeClass::scaleMyView();
        EXPECT_NEAR(s, c.expected, 1e-6f) << "banner \"" << c.banner << "\" of " << c.heightY;
        EXPECT_GT(s, 0.0f);
        EXPECT_LE(s, 1.0f);
        EXPECT_TRUE(BridgeClass::isAdShowing);
    }
    host.setBannerHeight("90");
    heightY = 720;
    // 0.875 has an exact float value, so plain equality is possible here.
    EXPECT_EQ(BridgeClass::scaleMyView(), 0.875f);  // exactly, not merely close
}

TEST_F(BridgeClassTest, ScaleMyViewAsksTheHostAnewEveryCall) {
    heightY = 768;
    host.setBannerHeight("0");
    EXPECT_EQ(BridgeClass::scaleMyView(), 1.0f);
    // 96 of 768 is one eighth. A height kept from the first call would still give 1.
    host.setBannerHeight("96");
    EXPECT_EQ(BridgeClass::scaleMyView(), 0.875f);
}

// A frequency and the number of interstitials that ten requests must produce with it.
struct PacingCase {
    int frequency;
    size_t shownOfTen;
};

TEST_F(BridgeClassTest, AdmobFullAdShowsEveryNthRequestAndAlwaysCounts) {
    // With frequency 3, ten requests show an ad at the 3rd, 6th and 9th. Zero and negative values
    // show none, and zero must not end in a division by it.
    const PacingCase cases[] = {{1, 10}, {0, 0}, {-3, 0}, {3, 3}};
    for (const PacingCase& c : cases) {
        adFrequency = c.frequency;
        adCounter = 0;
        host.clearCalls();
        for (int i = 0; i < 10; ++i) BridgeClass::admobFullAd();
        EXPECT_EQ(host.countRequests(AdCall::Show_InterstitialAD), c.shownOfTen)
            << "frequency " << c.frequency;
        // The counter goes up even for requests that show nothing.
        EXPECT_EQ(adCounter, 10);
    }
}

TEST_F(BridgeClassTest, IsLevelOpenTakesAnyNonZeroAnswerAndLogsIt) {
    host.setAnswer("CityClubHouse", 1);
    // A negative answer also counts as open: only 0 means closed.
    host.setAnswer("GardenView", -2);
    host.setAnswer("ChristmasHouse", 0);
    EXPECT_TRUE(BridgeClass::isLevelOpen("CityClubHouse"));
    EXPECT_TRUE(BridgeClass::isLevelOpen("GardenView"));
    EXPECT_FALSE(BridgeClass::isLevelOpen("ChristmasHouse"));
    EXPECT_TRUE(harness->logged("Level isOpen : -2"));
    EXPECT_EQ(host.calls().back(), "host isLevelOpen ChristmasHouse -> 0");

    AdBridge::setHostPort(nullptr);
    EXPECT_FALSE(BridgeClass::isLevelOpen("CityClubHouse"));  // no host: closed, no crash
}

TEST_F(BridgeClassTest, BannerShowAndHideGoThroughTheAdBridge) {
    BridgeClass::ShowBannerAd();
    BridgeClass::HideBannerAd();
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"ad Show_Banner_Bottom", "ad hide_Banner"}));
}

TEST_F(BridgeClassTest, PraiseAndErrorClipsPlayOnlyTheirOwnClipsAndAllOfThem) {
    const std::set<std::string> praise = {"perfect.mp3",   "Vary_Good.mp3", "Well_Done.mp3", "amzing.mp3",
                                          "Excellent.mp3", "GOOD_JOB.mp3",  "owsome.mp3"};
    const std::set<std::string> errors = {"No.mp3", "ohono.mp3", "wrong_ans123.mp3",
                                          "girl-oops-try-again.mp3"};
    // With seven clips, 300 draws make it practically certain that each one comes up, so the set
    // comparison is stable without a fixed seed.
    for (int i = 0; i < 300; ++i) BridgeClass::Appriciation();
    std::vector<std::string> played = harness->soundsPlayed();
    EXPECT_EQ(played.size(), 300u);
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()), praise);
    for (const eng::AudioRecord& r : harness->audio().getRecords()) {
        // Other audio calls may be in the records too. Only effects are checked for volume and
        // looping.
        if (r.kind != eng::AudioCall::PlayEffect) continue;
        EXPECT_FALSE(r.loop);
        EXPECT_EQ(r.volume, 1.0f);
    }

    // The praise clips have to go first, or they would turn up in the error set.
    harness->audio().clearRecords();
    for (int i = 0; i < 200; ++i) BridgeClass::Wrong_Appriciation();
    played = harness->soundsPlayed();
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()), errors);
}

TEST_F(BridgeClassTest, APraiseDrawnOverAnOrderAndARangePlaysTheClipOfThatPlaceOrNothingPastTheSeventh) {
    // The position in this list is the meaning of a draw: 1 plays the first clip and 7 the last.
    const std::vector<std::string> decoration = {"amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3", "owsome.mp3",
                                                 "perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3"};
    // Seeds and clears before each run, so two runs differ only in the call they are given.
    auto play = [&](const std::function<void()>& praise) {
        eng::Random::seed(11);
        harness->audio().clearRecords();
        for (int i = 0; i < 200; ++i) praise();
        return harness->soundsPlayed();
    };
    for (int drawTo : {10, 7}) {
        SCOPED_TRACE(drawTo);
        // Repeats the draws from the same seed. The lists match only if each praise uses exactly
        // one draw from 1 to drawTo, so an extra draw inside it would shift everything after it.
        eng::Random::seed(11);
        std::vector<std::string> expected;
        for (int i = 0; i < 200; ++i)
            if (const int d = eng::Random::uniformInt(1, drawTo); d <= 7)
                expected.push_back(decoration[static_cast<size_t>(d - 1)]);
        EXPECT_EQ(play([&] { BridgeClass::Appriciation(BridgeClass::PraiseOrder::Decoration, drawTo); }),
                  expected);
        // Of 200 draws about 140 fall on a clip when drawing to 10. The bound of 170 leaves room
        // for chance and still fails if no draw is quiet.
        if (drawTo == 10) {
            EXPECT_LT(expected.size(), 170u) << "about three draws in ten are quiet";
        }
    }
    // Both runs start from the same seed, so equal lists mean that the two calls draw and map in
    // the same way.
    EXPECT_EQ(play([] { BridgeClass::Appriciation(BridgeClass::PraiseOrder::Shared); }),
              play([] { BridgeClass::Appriciation(); }))
        << "the shared order is today's praise";
}

TEST_F(BridgeClassTest, VersionCodesAndImageStubs) {
    // The two codes differ, so getters that were swapped would be noticed.
    host.setVersionCodes(42, 41);
    EXPECT_EQ(BridgeClass::getVersionNo(), 42);
    EXPECT_EQ(BridgeClass::getCurrentVersionNo(), 41);
    BridgeClass::ShareMyImage();
    BridgeClass::SaveMyImage();
    EXPECT_TRUE(harness->logged("Share Image Android JNI"));
    EXPECT_TRUE(harness->logged("Save Image Android JNI"));
}

}  // namespace
