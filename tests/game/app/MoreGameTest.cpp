// The more-games panel on its own: opening and closing with their banner calls, the list of the
// maker's titles, and the play buttons' store pages.
#include "app/More_Game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/SceneTest.h"
#include "game/services/PlayStage.h"

namespace {

using gptest::timesPlayed;

// Runs the more-games panel as a scene of its own and checks its opening, closing, list and store
// pages without the main menu around it. The constructor starts the scene and keeps a pointer to
// the panel, which starts parked below the screen, so tests that tap it call open first. What it
// does is read from its container's place and opacity, the two globals, the banner requests, the
// sounds and the opened addresses. The play buttons share a one-second input lock that tests have
// to wait out.
class MoreGameTest : public gptest::SceneTest {
protected:
    MoreGameTest() {
        allowLog("Button clicked ENDED");
        harness->run(More_Game::createScene());
        panel = static_cast<More_Game*>(harness->findByClass("More_Game").front());
    }
    void open() {
        panel->MoreAppOpen();
        // Covers the whole opening, so place, scale and opacity can be compared with their final
        // values.
        harness->advance(0.35);
    }
    [[nodiscard]] std::vector<eng::Node*> entries() const {
        std::vector<eng::Node*> out;
        for (eng::Sprite* s : harness->findAllByPicture("NT_MA_Panel.png")) out.push_back(s->getParent());
        return out;
    }
    // The picture sits inside the button and the button inside the entry, so the match is made on
    // the picture's grandparent and its parent is returned. The result is null if the entry has no
    // such button.
    [[nodiscard]] eng::Node* playButtonOf(eng::Node* entry) const {
        for (eng::Sprite* s : harness->findAllByPicture("NT_MA_play.png"))
            if (s->getParent()->getParent() == entry) return s->getParent();
        return nullptr;
    }

    // Not owned here: it points into the running scene and holds only as long as that scene does.
    More_Game* panel = nullptr;
};

TEST_F(MoreGameTest, OpeningHidesTheBannerAndTheCloseButtonPutsThePanelAway) {
    EXPECT_EQ(panel->container()->getPosition(), eng::Vec2(0, -1200));
    open();
    EXPECT_EQ(MoreApp_Open, 1);
    EXPECT_TRUE(isPromotionOpen);
    EXPECT_EQ(panel->container()->getPosition(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(panel->container()->getScale(), 1);
    // An opened panel rests at 254, while closing sets 255, so the two states can be told apart by
    // opacity too.
    EXPECT_EQ(panel->container()->getOpacity(), 254);
    EXPECT_EQ(host.countRequests(host::AdCall::Hide_Banner), 1u);

    ASSERT_TRUE(tapNode(harness->findByPicture("NT_MA_close.png")));
    EXPECT_EQ(timesPlayed(*harness, "general_click.mp3"), 1u);
    EXPECT_EQ(panel->container()->getPosition(), eng::Vec2(0, -1200));
    EXPECT_EQ(panel->container()->getOpacity(), 255);
    EXPECT_EQ(MoreApp_Open, 0);
    EXPECT_FALSE(isPromotionOpen);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_Banner_Top), 1u);
}

TEST_F(MoreGameTest, TheBackdropAndThePanelPictureDoNothing) {
    open();
    // The taps do reach these pictures, which is what tapNode confirms, but they must cause no
    // sound, no page and no closing.
    ASSERT_TRUE(tapNode(harness->findByPicture("NT_MA_BG.png"), {.at = eng::Vec2(40, 40)}));
    ASSERT_TRUE(tapNode(harness->findByPicture("Black_BG.png"), {.at = eng::Vec2(10, 10)}));
    harness->advance(0.5);
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_TRUE(harness->urls().empty());
    EXPECT_EQ(MoreApp_Open, 1);
}

TEST_F(MoreGameTest, TheListScrollsUpAndDownWithBounceAndNoBarAndStacksItsEntriesTenApart) {
    auto* list = static_cast<eng::ScrollView*>(harness->findByClass("ScrollView").front());
    EXPECT_EQ(list->getDirection(), eng::ScrollView::Direction::VERTICAL);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_EQ(list->getScrollBarOpacity(), 0);
    EXPECT_TRUE(list->getScrollBarRects().empty());

    std::vector<eng::Node*> all = entries();
    ASSERT_EQ(all.size(), 4u);
    const float height = all[0]->getContentSize().height;
    EXPECT_FLOAT_EQ(list->getContentSize().height, 530);
    // The inner height is 4.5 entries for a list of four. Were an entry 200 high, the inside would
    // be 900, the first centre at 900 - 100 = 800 and the others at 590, 380 and 170.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 4.5f * height);
    EXPECT_FLOAT_EQ(all[0]->getPositionY(), std::trunc(4.5f * height - height / 2));
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_FLOAT_EQ(all[i - 1]->getPositionY() - all[i]->getPositionY(), height + 10) << i;
}

TEST_F(MoreGameTest, EachPlayButtonOpensItsTitlesPageOncePerSecond) {
    open();
    std::vector<eng::Node*> all = entries();
    ASSERT_EQ(all.size(), 4u);
    std::vector<std::string> pages;
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i + 1);
        if (i == 3) {  // the last entry is below the view: scroll it up first
            // The last button lies outside the visible part of the list, so a tap at its place
            // must not open its page. The count of pages is still i.
            harness->tap(eng::testing::Harness::centreOf(playButtonOf(all[i])));  // clipped away
            EXPECT_EQ(harness->urls().size(), i);
            harness->drag({500, 200}, {500, 420}, 8);
            harness->advance(0.5);
        }
        // Looked up after the drag, so the taps below use the button's place in the scrolled list.
        eng::Node* play = playButtonOf(all[i]);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->getTag(), static_cast<int>(i) + 1);
        ASSERT_TRUE(tapNode(play));
        harness->tap(eng::testing::Harness::centreOf(play));  // within the second: input is off
        // Exactly one page more, although two taps were made, because the second fell within the
        // lock.
        ASSERT_EQ(harness->urls().size(), i + 1);
        harness->advance(1.0);
    }
    std::set<std::string> distinct(harness->urls().begin(), harness->urls().end());
    // A set drops duplicates, so four entries mean that no two buttons share a page.
    EXPECT_EQ(distinct.size(), 4u);
    for (const std::string& url : harness->urls()) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_EQ(timesPlayed(*harness, "general_click.mp3"), 4u);
}

TEST_F(MoreGameTest, ACallForAnEntryThatIsNotThereOpensNothing) {
    // The valid numbers run from 1 to 4, as the buttons' tags do. These are the two just outside
    // and a negative one.
    for (int n : {0, 5, -1}) panel->More_App_Call(n);
    EXPECT_TRUE(harness->urls().empty());
    harness->advance(1.1);
}

TEST_F(MoreGameTest, TheRhythmsClickSoundsWhetherThePanelIsOpenOrNot) {
    // Called directly, without the menu that counts the visits. It sounds the click and leaves the
    // panel as it is, closed here and open further down.
    panel->MP_FullAds();
    EXPECT_EQ(timesPlayed(*harness, "general_click.mp3"), 1u);
    EXPECT_EQ(MoreApp_Open, 0);
    EXPECT_EQ(panel->container()->getPosition(), eng::Vec2(0, -1200));
    open();
    panel->MP_FullAds();
    EXPECT_EQ(timesPlayed(*harness, "general_click.mp3"), 2u);
    EXPECT_EQ(MoreApp_Open, 1);
}

}  // namespace
