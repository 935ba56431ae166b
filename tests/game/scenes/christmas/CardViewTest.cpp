// The Christmas card maker played as a child plays it: the panels and the paged strip, the card's
// parts, the stickers with their buttons, and the end of the level.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/christmas/CardPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
// Parked nodes are compared with this position exactly. Both coordinates fit a float without
// rounding, so equality is safe to test.
constexpr Vec2 kParked{100000000, 100000000};

class CardViewTest : public gptest::CardTest {};

TEST_F(CardViewTest, ATouchWhileAPanelMovesDoesNothingAtAll) {
    open();
    ASSERT_TRUE(openCategory(6));
    ASSERT_TRUE(pick(1, 12));
    ASSERT_EQ(stickers().size(), 1u);
    eng::Node* sticker = stickers().front();
    ASSERT_TRUE(tapNode(closeButton()));  // the panels slide for 1.3 s
    // The taps below fall 0.2 s into the 1.3 s slide, so both panels are tested in mid-move; the
    // assertion after this makes sure of it.
    harness->advance(0.2);
    ASSERT_FALSE(panelsStill());
    // The count of tap sounds is the witness: if it is unchanged after both taps, neither the
    // sticker nor the category button answered.
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(sticker));
    harness->tap(harness->centreOf(categoryButton(2)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_EQ(plus()->getPosition(), kParked) << "the sticker was not picked";
    ASSERT_TRUE(advanceUntil([&] { return categoriesOpen(); }, 2));
    // A category tap sets the background moving, which is why openCategory waits for it to stand
    // still. A background at rest here therefore means the tap on category 2 was dropped, not
    // merely delayed until the slide ended.
    EXPECT_EQ(background()->getNumberOfRunningActions(), 0u) << "no category was tapped";
}

TEST_F(CardViewTest, ACategoryTapHoldsTheOutlineForTwoSecondsAndAnOutlineTapHoldsTheCategories) {
    open();
    ASSERT_TRUE(openCategory(1));  // tapped at once when the categories stood
    // openCategory returns when the strip has come to rest, 1.3 s after the tap, so the moment of
    // the tap is found by counting back from now. The waits that follow are measured from it.
    const double tapped = harness->now() - 1.3;
    harness->advance(tapped + 1.5 - harness->now());
    harness->tap(harness->centreOf(outlineArea()));
    // An outline tap that was taken would show the colouring after 0.5 s, so 0.6 s is long enough
    // to prove that this one was ignored.
    harness->advance(0.6);
    EXPECT_EQ(shownScene(), "Christmas_CardView") << "still held 1.5 s after the category tap";
    harness->advance(tapped + 2.05 - harness->now());
    ASSERT_TRUE(closeStrip());
    ASSERT_TRUE(tapTheOutline());
    ASSERT_TRUE(closeTheColouring());
    harness->advance(1.1);

    // The outline tap holds the categories for 0.5 s: a category tapped meanwhile opens nothing.
    ASSERT_TRUE(tapNode(outlineArea()));
    // 0.2 s is well inside the 0.5 s hold, and the card maker is still the scene shown, so the
    // category button can still be touched.
    harness->advance(0.2);
    ASSERT_TRUE(tapNode(categoryButton(2)));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Christmas_Card_Color_Draw"; }, 1));
    ASSERT_TRUE(closeTheColouring());
    // Longer than the 1.3 s slide: had the category tap been taken, the strip would stand open by
    // now and categoriesOpen would fail.
    harness->advance(1.5);
    EXPECT_TRUE(categoriesOpen()) << "the strip never opened";
}

TEST_F(CardViewTest, TheStripShowsItsPagesAndItsSlotsTakePicksOnlyWhenStill) {
    open();
    ASSERT_TRUE(openCategory(3));
    // Page 1: slots 1 to 5 from the strip's origin, the rest parked.
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        // Five places 190 apart: slot 1 stands at x 130, slot 2 at 320 and slot 5 at 890. Slots 11
        // and 12 are parked on both pages, as this category has ten items, yet they carry file
        // names like the others.
        EXPECT_EQ(slot(k)->getPosition(), k <= 5 ? Vec2(130 + 190.0f * (k - 1), 70) : kParked);
        EXPECT_EQ(slot(k)->getFileName(), "Christmas_CV_" + std::to_string(k) + "_3.png");
    }
    EXPECT_GT(slot(1)->getNumberOfRunningActions(), 0u) << "item 1, chosen at the start, wobbles";
    const size_t bursts = timesPlayed("tool_particle.mp3");
    // Outlasts the 0.6 s pulse of freshly filled slots, so that the wobble alone is left to refuse
    // the pick on slot 1.
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(slot(1)));
    harness->advance(0.1);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts) << "the wobbling item takes no pick";
    ASSERT_TRUE(pick(4));
    EXPECT_EQ(part(3)->getFileName(), "Christmas_CV_4_3.png");
    ASSERT_TRUE(tapNode(next()));
    // Just filled, the slots pulse for 0.6 s and take no pick.
    harness->advance(0.3);
    ASSERT_TRUE(tapNode(slot(8)));
    EXPECT_EQ(part(3)->getFileName(), "Christmas_CV_4_3.png");
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        // Page 2 reuses the five places of page 1: slot 6 stands at x 130 and slot 10 at 890,
        // while slots 1 to 5 are now parked.
        EXPECT_EQ(slot(k)->getPosition(), k >= 6 && k <= 10 ? Vec2(130 + 190.0f * (k - 6), 70) : kParked);
    }
    ASSERT_TRUE(pick(8));
    EXPECT_EQ(part(3)->getFileName(), "Christmas_CV_8_3.png");
    // Opening a category shows page 1 again.
    ASSERT_TRUE(closeStrip());
    ASSERT_TRUE(openCategory(4));
    // Opacity 150 is a dimmed arrow, so there is no page before this one. pick relies on the same
    // sign: it taps an arrow only at 255.
    EXPECT_EQ(previous()->getOpacity(), 150);
    EXPECT_EQ(slot(1)->getFileName(), "Christmas_CV_Texture_SidePanel1_4.png");
    EXPECT_EQ(slot(6)->getPosition(), kParked);
}

TEST_F(CardViewTest, StickerSlotsTakeRepeatedPicksAndTheSecondPageHoldsSevenToTwelve) {
    open();
    ASSERT_TRUE(openCategory(6));
    // Stickers stand six to a page and 160 apart, so slot 6 is on page 1 at x 900.
    EXPECT_EQ(slot(6)->getPosition(), Vec2(100 + 160.0f * 5, 70));
    ASSERT_TRUE(pick(2, 12));
    // The same item again makes a second sticker, whereas an item already chosen for a card part
    // wobbles and takes no pick.
    ASSERT_TRUE(pick(2, 12));
    // With a count of 12 the page changes after item 6, so pick turns the page for item 9.
    ASSERT_TRUE(pick(9, 12));
    for (int k = 7; k <= 12; ++k) EXPECT_EQ(slot(k)->getPosition(), Vec2(100 + 160.0f * (k - 7), 70)) << k;
    const auto made = stickers();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2]->getTag(), 3);
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(made[2])->getFileName(), "Christmas_CV_9_6.png");
    for (eng::Node* s : made) {
        // A sticker lands at a place that varies, so only the range is checked: x from 275 up to
        // but not including 863, y from 246 up to but not including 584.
        EXPECT_GE(s->getPositionX(), 275);
        EXPECT_LT(s->getPositionX(), 275 + 588);
        EXPECT_GE(s->getPositionY(), 246);
        EXPECT_LT(s->getPositionY(), 246 + 338);
        EXPECT_FLOAT_EQ(s->getScale(), 0.64f);
    }
    harness->advance(1);
    // Three stickers at 3 coins each; the two made from the same item both pay.
    EXPECT_EQ(Total_Coin, 9) << "every sticker pays";
}

// The current sticker (made or touched last) grows and shrinks by 0.1 a press; a button dims once
// it has taken the sticker past its bound.
TEST_F(CardViewTest, PlusAndMinusStepTheCurrentStickerWithinTheirBounds) {
    open();
    ASSERT_TRUE(openCategory(6));
    ASSERT_TRUE(pick(1, 12));
    ASSERT_TRUE(pick(3, 12));
    ASSERT_TRUE(closeStrip());
    eng::Node* older = stickers().at(0);
    eng::Node* newer = stickers().at(1);
    EXPECT_EQ(plus()->getPosition(), kParked) << "parked until a sticker is touched";
    ASSERT_TRUE(tapNode(newer));
    EXPECT_EQ(plus()->getPosition(), Vec2(819, 715));
    struct Step {
        bool larger;
        float scale;
        uint8_t plusAfter, minusAfter;
    };
    // A new sticker starts at 0.64. Five presses of plus reach 1.14, and only there does plus dim
    // to 150; at 1.04 it still took a press. The first press of minus lights it again, and eight
    // presses come down to 0.34, where minus dims. The rows depend on one another, so their order
    // matters.
    const Step steps[] = {{true, 0.74f, 255, 255},  {true, 0.84f, 255, 255},  {true, 0.94f, 255, 255},
                          {true, 1.04f, 255, 255},  {true, 1.14f, 150, 255},  {false, 1.04f, 255, 255},
                          {false, 0.94f, 255, 255}, {false, 0.84f, 255, 255}, {false, 0.74f, 255, 255},
                          {false, 0.64f, 255, 255}, {false, 0.54f, 255, 255}, {false, 0.44f, 255, 255},
                          {false, 0.34f, 255, 150}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scale);
        eng::Sprite* button = s.larger ? plus() : minus();
        // Consecutive steps mostly press the same button, so each waits until that button has come
        // to rest from the press before.
        ASSERT_TRUE(advanceUntil([&] { return button->getNumberOfRunningActions() == 0; }, 1));
        ASSERT_TRUE(tapNode(button));
        harness->advance(0.55);
        EXPECT_NEAR(newer->getScale(), s.scale, 1e-4);
        EXPECT_EQ(plus()->getOpacity(), s.plusAfter);
        EXPECT_EQ(minus()->getOpacity(), s.minusAfter);
    }
    harness->advance(0.1);
    ASSERT_TRUE(tapNode(minus()));
    harness->advance(0.6);
    EXPECT_NEAR(newer->getScale(), 0.34f, 1e-4) << "a dimmed button does nothing";

    // Touching the older sticker makes it the current one.
    ASSERT_TRUE(tapNode(older));
    ASSERT_TRUE(tapNode(plus()));
    harness->advance(0.6);
    // One step up from the older sticker's own 0.64, not from the 0.34 the other has reached: each
    // sticker keeps its own scale.
    EXPECT_NEAR(older->getScale(), 0.74f, 1e-4);
    EXPECT_NEAR(newer->getScale(), 0.34f, 1e-4);

    // Delete takes the current sticker; the buttons then stay where they are, invisible and idle.
    harness->advance(0.1);
    ASSERT_TRUE(tapNode(bin()));
    harness->advance(0.1);
    EXPECT_EQ(stickers().size(), 1u);
    EXPECT_EQ(stickers().front(), newer);
    for (eng::Sprite* b : {plus(), minus(), bin()}) EXPECT_EQ(b->getOpacity(), 0);
    harness->advance(0.6);
    // The buttons are invisible but have not moved, so these taps do land on them. With no current
    // sticker they must neither delete nor enlarge the one that is left.
    harness->tap(harness->centreOf(bin()));
    harness->tap(harness->centreOf(plus()));
    harness->advance(0.6);
    EXPECT_EQ(stickers().size(), 1u) << "nothing is current until a sticker is touched";
    EXPECT_NEAR(newer->getScale(), 0.34f, 1e-4);
}

TEST_F(CardViewTest, AStickerIsDraggedByTheFingerAndTakesTheTopTag) {
    open();
    ASSERT_TRUE(openCategory(6));
    ASSERT_TRUE(pick(1, 12));
    ASSERT_TRUE(pick(1, 12));
    ASSERT_TRUE(closeStrip());
    eng::Node* first = stickers().at(0);
    const Vec2 from = first->getPosition();
    ASSERT_TRUE(dragNode(first, harness->centreOf(first) + Vec2(-40, 25), 10));
    EXPECT_NEAR(first->getPositionX(), from.x - 40, 1e-3);
    EXPECT_NEAR(first->getPositionY(), from.y + 25, 1e-3);
    // The two stickers were made with tags 1 and 2; being touched gives the first the next number,
    // 3, above the other's.
    EXPECT_EQ(first->getTag(), 3) << "the dragged sticker becomes the current one";
    // A touch that ends on nothing lifts the panel above every sticker.
    harness->tap(60, 300);
    EXPECT_GT(stn_Christ_CardView->getLocalZOrder(), first->getLocalZOrder());
}

TEST_F(CardViewTest, EveryCategoryUsedOnceEndsTheLevelOnce) {
    open();
    // Item 2, because item 1 is chosen at the start and would take no pick.
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(choose(n, 2)) << n;
    ASSERT_TRUE(choose(6, 1));
    // Category 5 comes last, so that the outline alone is missing when the fan is checked. The
    // item's number goes to Maintain_Image.
    ASSERT_TRUE(choose(5, 3));
    EXPECT_EQ(Maintain_Image, 3);
    EXPECT_EQ(part(5)->getFileName(), "Christmas_CV_3_5.png");
    EXPECT_FALSE(stn_Christ_CardView->isFanOpen()) << "the outline counts only after a colouring visit";
    ASSERT_TRUE(tapTheOutline());
    ASSERT_TRUE(closeTheColouring());
    const double back = harness->now();
    ASSERT_TRUE(advanceUntil([] { return stn_Christ_CardView->isFanOpen(); }, 2));
    // The tolerance is two frames at 60 a second, about 0.033 s.
    EXPECT_NEAR(harness->now() - back, 1.0, 2.0 / 60) << "1 s after the return";
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    ASSERT_TRUE(choose(2, 5));
    harness->advance(1);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "once";
    // Seven picks at 3 coins make 21: categories 1 to 4, the sticker, the outline and the repeat
    // in category 2. The colouring visit itself adds nothing.
    EXPECT_EQ(Total_Coin, 3 * 7) << "a repeated pick pays again";
}

TEST_F(CardViewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Christmas_CardView::createScene());
}

}  // namespace
