// The decorations' list of thumbnails on its own: the layout from the top down, the price tags of
// the coin-bought items, the chosen item's wiggle, framed thumbnails; and the purchase's keys.
#include "services/mechanics/ThumbnailList.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/mechanics/CoinPurchase.h"
#include "services/mechanics/SceneParts.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// One row of the layout table. The thumbnails are 100 high, so the inner height expected is
// heightInItems times 100, but never less than the view's 624: 6.0 gives 600 and is raised to 624,
// while 6.5 gives 650 and stands.
struct LayoutCase {
    const char* what;
    int items;
    float heightInItems, gap;
    float innerHeight;  // as the list reports it
};

class ThumbnailListTest : public gptest::SceneTest {
protected:
    // Builds a fresh list on a fresh stage, so a test may call it again in a loop. The pattern is
    // captured as a bare pointer, which suits the string literals passed here; a temporary buffer
    // would have to outlive the naming callback.
    void open(const ThumbnailList::Numbers& numbers, const char* pattern) {
        stage = MechanicStage::open(*harness);
        list = ThumbnailList();
        list.build(
            stage, numbers, [pattern](int item) { return numberedName(pattern, item); },
            [this](eng::Ref* sender, eng::Widget::TouchEventType type) {
                // Only the lift is recorded, so a press and its release leave one entry rather
                // than two.
                if (type == eng::Widget::TouchEventType::ENDED)
                    tapped.push_back(dynamic_cast<eng::Node*>(sender)->getTag());
            });
    }
    MechanicStage* stage = nullptr;
    ThumbnailList list;
    // Holds the senders' tags, not item numbers; the two differ as soon as a list has a tagBase.
    std::vector<int> tapped;
};

TEST_F(ThumbnailListTest, ThumbnailsStandFromTheTopDownTheirHeightAndTheGapApart) {
    const LayoutCase cases[] = {
        {"five, six heights: the view is higher", 5, 6.0f, 25, 624},
        {"five, six and a half heights", 5, 6.5f, 35, 650},
        {"ten, fifteen heights", 10, 15.0f, 50, 1500},
        {"ten, fourteen heights", 10, 14.0f, 40, 1400},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        open({.corner = {864, 122},
              .view = {300, 624},
              .items = c.items,
              .heightInItems = c.heightInItems,
              .gap = c.gap},
             "ToiletDecorationThumb3_%d.png");  // 150 x 100
        ASSERT_EQ(list.size(), c.items);
        EXPECT_FALSE(list.view()->isVisible());
        EXPECT_EQ(list.view()->getInnerContainerSize().height, c.innerHeight);
        EXPECT_EQ(list.view()->getInnerContainerPosition(), Vec2(0, 0)) << "waits at its bottom";
        for (int item = 1; item <= c.items; ++item) {
            // Positions are centres measured from the bottom, hence the half height of 50 taken
            // off the top. With 1500 and a gap of 50, item 1 stands at 1450 and item 10 at 1450 -
            // 9 * 150 = 100.
            const float y = c.innerHeight - 50 - static_cast<float>(item - 1) * (100 + c.gap);
            EXPECT_EQ(list.thumbnail(item)->getPosition(), Vec2(75, y)) << item;
            EXPECT_EQ(list.thumbnail(item)->getTag(), item);
        }
        list.open(1);
        harness->advance(0.5);
        EXPECT_TRUE(list.view()->isAutoScrolling());
        harness->advance(0.5);
        // Inner position 0 shows the bottom, so the top is reached by moving the container down by
        // the excess height: 624 - 1500 = -876. In the first case the excess is 0 and the list
        // ends where it began, though it still reports scrolling halfway through.
        EXPECT_EQ(list.view()->getInnerContainerPosition().y, 624 - c.innerHeight) << "at its top in 1 s";
    }
}

TEST_F(ThumbnailListTest, ItemsFromThreeOnCarryAPriceTagThatHidesOnceBought) {
    open({.corner = {864, 122}, .view = {300, 624}, .items = 5, .heightInItems = 6, .gap = 25},
         "ToiletDecorationThumb1_%d.png");
    EXPECT_EQ(list.priceTag(1), nullptr);
    EXPECT_EQ(list.priceTag(2), nullptr);
    for (int item = 3; item <= 5; ++item) {
        eng::Sprite* tag = list.priceTag(item);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->getParent(), list.thumbnail(item));
        // Coordinates are the thumbnail's own: 75 is half its width of 150, and the negative y
        // puts the tag below its bottom edge.
        EXPECT_EQ(tag->getPosition(), Vec2(75, -10)) << "under the thumbnail's middle";
        EXPECT_TRUE(tag->isVisible());
    }
    ASSERT_NE(harness->findByLabel("10"), nullptr) << "the price";
    harness->store().setBoolForKey("Toilet_Clean_Item_1_4", true);
    // Item 2 has no tag, so hiding must cope with a bought key whose tag is null.
    harness->store().setBoolForKey("Toilet_Clean_Item_1_2", true);  // a free item's key counts for nothing
    // The last argument is the category, the first number in the key; with 1, item 4 is looked up
    // as Toilet_Clean_Item_1_4.
    list.hideTagsOfBought(CoinPurchase("Toilet_Clean_Item_%d_%d", nullptr), 1);
    EXPECT_TRUE(list.priceTag(3)->isVisible());
    EXPECT_FALSE(list.priceTag(4)->isVisible());
    EXPECT_TRUE(list.priceTag(5)->isVisible());
}

TEST_F(ThumbnailListTest, TheChosenItemWigglesAloneAndTapsReachTheScenesHandler) {
    open({.corner = {864, 122}, .view = {300, 624}, .items = 5, .heightInItems = 6, .gap = 25},
         "ToiletDecorationThumb1_%d.png");
    list.open(0.1f);
    // Waits out the 0.1 s scroll so that the thumbnails are at rest before one is tapped.
    harness->advance(0.2);
    list.choose(2);
    EXPECT_TRUE(list.isChosen(2));
    harness->advance(0.3);
    EXPECT_FLOAT_EQ(list.thumbnail(2)->getRotation(), 10);
    list.choose(4);
    EXPECT_FALSE(list.isChosen(2));
    EXPECT_EQ(list.thumbnail(2)->getRotation(), 0) << "stands straight again";
    EXPECT_TRUE(list.isChosen(4));
    ASSERT_TRUE(tapNode(list.thumbnail(3)));
    // The two choose calls added nothing here: choosing from code does not go through the touch
    // handler.
    EXPECT_EQ(tapped, std::vector<int>{3});
}

TEST_F(ThumbnailListTest, AFramedListHangsTheThumbnailAndTheTagOnTheFrame) {
    open({.corner = {864, 122},
          .view = {300, 640},
          .items = 3,
          .heightInItems = 14,
          .gap = 40,
          .frame = "UP_Tv_Bubble.png"},  // 130 x 130
         "UP_TV_Jerm%d.png");            // 80 x 80
    for (int item = 1; item <= 3; ++item) {
        eng::Node* frame = list.thumbnail(item)->getParent();
        EXPECT_EQ(frame->getTag(), item);
        EXPECT_EQ(list.thumbnail(item)->getPosition(), Vec2(65, 65)) << "at the frame's centre";
        // Here the frame, not the 80 high thumbnail, is the unit of layout: the inner height is 14
        // * 130 = 1820 and the step 130 + 40 = 170, so the frames stand at 1755, 1585 and 1415.
        EXPECT_EQ(frame->getPosition(), Vec2(65, 14 * 130 - 65 - static_cast<float>(item - 1) * 170)) << item;
    }
    EXPECT_EQ(list.priceTag(3)->getParent(), list.thumbnail(3)->getParent());
    EXPECT_EQ(list.priceTag(3)->getPosition(), Vec2(65, -10));
}

TEST_F(ThumbnailListTest, AFreeListTakesItsTagsXAndScaleFromItsNumbers) {
    open({.corner = {827, 140},
          .view = {200, 540},
          .items = 6,
          .heightInItems = 6,
          .gap = 0,
          .tagBase = 30,
          .itemX = 100,
          .priced = false,
          .scale = 0.8f},
         "ToiletDecorationThumb3_%d.png");  // 150 x 100
    EXPECT_EQ(list.view()->getScale(), 0.8f);
    for (int item = 1; item <= 6; ++item) {
        // The scale does not enter the layout: six items of 100 give 600, so item 1 stands at 550
        // and item 6 at 50, still 100 apart at scale 0.8.
        EXPECT_EQ(list.thumbnail(item)->getPosition(), Vec2(100, 550 - static_cast<float>(item - 1) * 100))
            << item;
        EXPECT_EQ(list.thumbnail(item)->getTag(), 30 + item);
        EXPECT_EQ(list.thumbnail(item)->getScale(), 0.8f);
        EXPECT_EQ(list.priceTag(item), nullptr) << item;
    }
    harness->store().setBoolForKey("Toilet_Clean_Item_1_4", true);
    list.hideTagsOfBought(CoinPurchase("Toilet_Clean_Item_%d_%d", nullptr), 1);  // nothing to hide
    list.open(0.1f);
    harness->advance(0.2);
    ASSERT_TRUE(tapNode(list.thumbnail(1)));
    // The handler receives tagBase plus the item, 30 + 1, so a scene using a base must subtract it
    // to get the item back.
    EXPECT_EQ(tapped, std::vector<int>{31});
}

TEST(CoinPurchaseKeys, AKeyNamesTheCategoryAndTheItem) {
    const CoinPurchase purchase("Bedroom_Clean_Item_%d_%d", nullptr);
    EXPECT_EQ(purchase.key(2, 5), "Bedroom_Clean_Item_2_5");
    // Items 2 and 3 are the two sides of the boundary between free and coin-bought items.
    EXPECT_FALSE(CoinPurchase::isPriced(2));
    EXPECT_TRUE(CoinPurchase::isPriced(3));
}

TEST_F(ThumbnailListTest, ATagMayHangLowerThePressZoomMayBeOffAndALiftOnAnotherThumbnailChooses) {
    open({.corner = {20, 120},
          .view = {300, 520},
          .items = 4,
          .heightInItems = 6,
          .gap = 60,
          .priceTagBelow = 20,
          .pressZoom = 0},
         "ToiletDecorationThumb1_%d.png");
    EXPECT_EQ(list.priceTag(3)->getPosition(), Vec2(75, -20));
    EXPECT_EQ(list.thumbnail(1)->getZoomScale(), 0);
    using Type = eng::Widget::TouchEventType;
    // liftedOn is called directly with a sender and a touch type, so the list need not be opened.
    // It answers with the item's number, and since items count from 1, 0 is free to mean that
    // nothing was chosen.
    EXPECT_EQ(list.liftedOn(list.thumbnail(3), Type::ENDED), 3);
    EXPECT_EQ(list.liftedOn(list.thumbnail(3), Type::BEGAN), 0) << "only the lift chooses";
    EXPECT_EQ(list.liftedOn(list.thumbnail(3), Type::CANCELED), 0);
    list.choose(3);
    EXPECT_EQ(list.liftedOn(list.thumbnail(3), Type::ENDED), 0) << "the chosen one already";
    EXPECT_EQ(list.liftedOn(stage, Type::ENDED), 0) << "not one of the list's thumbnails";
}

}  // namespace
