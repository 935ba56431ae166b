// The card's colouring played as a child plays it, and the round trip from the card maker and back:
// the painting, the two saved pictures, the card showing the coloured outline, and what happens
// when the picture cannot be saved or an old one cannot be deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <iterator>

#include "core/GameState.h"
#include "eng/base/Random.h"
#include "eng/render/TextureCache.h"
#include "engine/ChildProcess.h"
#include "game/scenes/christmas/CardPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Pixel = std::array<int, 4>;

/// A picture's pixels, y counted from the bottom as the design space counts it.
struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    [[nodiscard]] Pixel at(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

Picture pixelsOf(eng::RenderTexture& rt) {
    Picture p;
    EXPECT_TRUE(rt.readPixels(p.rgba, p.width, p.height)) << "the card's pixels could not be read";
    return p;
}

/// A saved picture file as it is shown.
Picture pixelsOfFile(const std::string& path) {
    eng::TextureCache::getInstance()->removeTextureForKey(path);
    auto shown = eng::Sprite::create(path);
    shown->setAnchorPoint({0, 0});
    shown->setBlendFunc(eng::BlendFunc::DISABLE);
    const eng::Size size = shown->getContentSize();
    auto rt = eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    rt->begin();
    rt->drawNode(shown);
    rt->end();
    return pixelsOf(*rt);
}

class CardColourTest : public gptest::CardTest {
protected:
    void openColouring() {
        harness->run(Christmas_Card_Color_Draw::createScene());
        harness->step();
    }
    [[nodiscard]] Christmas_Card_Color_Draw* colouring() const {
        return dynamic_cast<Christmas_Card_Color_Draw*>(harness->find(
            [](eng::Node* n) { return dynamic_cast<Christmas_Card_Color_Draw*>(n) != nullptr; }));
    }
    [[nodiscard]] eng::RenderTexture* canvas() const {
        return dynamic_cast<eng::RenderTexture*>(
            harness->find([](eng::Node* n) { return dynamic_cast<eng::RenderTexture*>(n) != nullptr; }));
    }
    /// Whether the pixel shows the brush (the dot's picture tinted by it).
    [[nodiscard]] bool brushAt(const Picture& p, int x, int y) const {
        const eng::Color3B c = colouring()->brushColour();
        const Pixel px = p.at(x, y);
        return px[3] > 0 && std::abs(px[0] - c.r) <= 2 && px[1] <= 2 && std::abs(px[2] - c.b) <= 2;
    }
    [[nodiscard]] bool brushNear(const Picture& p, int x, int y, int r) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (brushAt(p, x + dx, y + dy)) return true;
        return false;
    }
};

TEST_F(CardColourTest, AMoveOfOneUnitPaintsNothingOfOnePointNineOneDotAtTheFingerOfTenAndAHalfTen) {
    openColouring();
    const Picture before = pixelsOf(*canvas());
    auto painted = [&](const Picture& now, int x, int y) { return now.at(x, y) != before.at(x, y); };
    harness->touchDown(0, {500, 300});
    harness->touchMove(0, {501, 300});
    harness->step();
    EXPECT_EQ(pixelsOf(*canvas()).rgba, before.rgba) << "a move of 1 paints nothing";

    harness->touchMove(0, {502.9f, 300});  // 1.9 on: one dot, 40 wide, at the finger
    harness->step();
    Picture after = pixelsOf(*canvas());
    EXPECT_TRUE(painted(after, 521, 300)) << "20 beyond the finger";
    EXPECT_TRUE(painted(after, 482, 300));
    EXPECT_FALSE(painted(after, 481, 300)) << "not 20 behind where the finger was";
    EXPECT_TRUE(brushAt(after, 502, 300)) << "in the brush's colour";
    harness->touchUp(0, {502.9f, 300});

    harness->touchDown(0, {300, 500});
    harness->touchMove(0, {310.5f, 500});  // ten dots, from 310.5 back to 301.5
    harness->step();
    after = pixelsOf(*canvas());
    EXPECT_TRUE(painted(after, 329, 500));
    EXPECT_TRUE(painted(after, 282, 500));
    EXPECT_FALSE(painted(after, 280, 500)) << "no dot where the finger was";
    harness->touchUp(0, {310.5f, 500});
}

TEST_F(CardColourTest, TheSavedCardIsCutOutAlongTheOutlineAndUpright) {
    Maintain_Image = 2;
    openColouring();
    harness->drag({400, 600}, {600, 600}, 20);  // the outline's upper part
    harness->drag({30, 30}, {80, 40}, 10);      // outside it
    const eng::Color3B brush = colouring()->brushColour();
    ASSERT_TRUE(tapNode(picture("Christmas_SDV_Close.png")));
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    const Picture card = pixelsOfFile(dir + "ScreenShot2.png");
    ASSERT_EQ(card.width, 1024);
    ASSERT_EQ(card.height, 768);
    const Picture cut = pixelsOfFile(dir + "ScreenSort1.png");
    EXPECT_EQ(cut.width, 800) << "the outline's size";
    EXPECT_EQ(cut.height, 620);
    harness->step();
    EXPECT_EQ(shownScene(), "Christmas_CardView") << "opened on its own, it leaves for the card maker";

    // The outline (800 x 620) stands in the middle; around it the card is transparent.
    for (Vec2 outside : {Vec2(50, 35), Vec2(100, 384), Vec2(512, 60), Vec2(930, 384), Vec2(512, 710)})
        EXPECT_EQ(card.at(static_cast<int>(outside.x), static_cast<int>(outside.y))[3], 0)
            << outside.x << " " << outside.y;
    EXPECT_EQ(card.at(512, 384)[3], 255);
    auto painted = [&](const Picture& p, int x, int y) {
        for (int dy = -25; dy <= 25; ++dy)
            for (int dx = -25; dx <= 25; ++dx) {
                const Pixel px = p.at(x + dx, y + dy);
                if (px[3] > 0 && std::abs(px[0] - brush.r) <= 2 && px[1] <= 2 &&
                    std::abs(px[2] - brush.b) <= 2)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(painted(card, 500, 600)) << "the stroke stands where it was painted: upright";
    EXPECT_FALSE(painted(card, 500, 168)) << "not mirrored";
    EXPECT_TRUE(painted(cut, 500 - 112, 600 - 74));
}

TEST_F(CardColourTest, ClosingUnpaintedSavesBothAndPaintOutsideTheOutlineLeavesNoTrace) {
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    openColouring();
    ASSERT_TRUE(tapNode(picture("Christmas_SDV_Close.png")));
    const auto unpainted = bytes(dir + "ScreenShot2.png");
    ASSERT_FALSE(unpainted.empty());
    EXPECT_FALSE(bytes(dir + "ScreenSort1.png").empty());

    openColouring();
    harness->drag({30, 30}, {90, 50}, 10);
    harness->drag({960, 740}, {1000, 700}, 10);
    ASSERT_TRUE(tapNode(picture("Christmas_SDV_Close.png")));
    EXPECT_EQ(bytes(dir + "ScreenShot2.png"), unpainted);
}

// The two saved files, byte for byte, for a fixed set of outlines, colours and strokes: however the
// drawing and the saving are done, a child's card comes out exactly the same. On a mismatch the
// message gives the bytes' hashes as they are now.
TEST_F(CardColourTest, TheSavedFilesAreByteForByteTheCardsOfAFixedSetOfStrokes) {
    struct Stroke {
        Vec2 from, to;
        int moves;
    };
    struct Card {
        int outline;
        uint32_t seed;  // draws the brush's colour
        std::vector<Stroke> strokes;
        uint64_t colouredCard, cutOut;  // FNV-1a of ScreenShot2.png and ScreenSort1.png
    };
    const Card cards[] = {
        {1, 1, {}, 0x633cedf5e05cf2baull, 0x3c7a0aae5c9d5f56ull},
        {2, 7, {{{400, 600}, {600, 600}, 20}}, 0x1bbcb5f279b0e1b5ull, 0x5133cba5b12f7110ull},
        {3,
         11,
         {{{300, 300}, {600, 400}, 20}, {{30, 30}, {80, 40}, 10}, {{700, 200}, {650, 650}, 30}},
         0x8e9b95c294ec71e2ull,
         0xdf359799a92d5fffull},
        {5,
         23,
         {{{150, 150}, {900, 620}, 60}, {{900, 150}, {150, 620}, 60}, {{512, 100}, {512.5f, 101}, 1}},
         0x0006d8360d4f47adull,
         0x1624236234c3d1a0ull},
    };
    auto fnv = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        uint64_t h = 14695981039346656037ull;
        for (char c; in.get(c);) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        return h;
    };
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    for (const Card& card : cards) {
        SCOPED_TRACE("outline " + std::to_string(card.outline));
        Maintain_Image = card.outline;
        eng::Random::seedAll(card.seed);
        openColouring();
        for (const Stroke& s : card.strokes) harness->drag(s.from, s.to, s.moves);
        ASSERT_TRUE(tapNode(picture("Christmas_SDV_Close.png")));
        harness->step();
        EXPECT_EQ(fnv(dir + "ScreenShot2.png"), card.colouredCard);
        EXPECT_EQ(fnv(dir + "ScreenSort1.png"), card.cutOut);
    }
}

TEST_F(CardColourTest, EveryVisitHasAColourOfItsOwnAndTheKeysDoNothing) {
    openColouring();
    const eng::Color3B first = colouring()->brushColour();
    harness->advance(2.5);
    harness->back();
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_EQ(shownScene(), "Christmas_Card_Color_Draw");
    openColouring();
    const eng::Color3B second = colouring()->brushColour();
    EXPECT_FALSE(first == second);
    for (eng::Color3B c : {first, second})
        for (int channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 5);
            EXPECT_LE(channel, 250);
        }
}

// --- the round trip ------------------------------------------------------------------------------

TEST_F(CardColourTest, TheCardShowsTheColouredCardOnlyOnceTheColouringHasPopped) {
    open();
    eng::Sprite* outline = part(5);
    ASSERT_TRUE(tapTheOutline());
    EXPECT_EQ(adCounter, 1) << "the push step's interstitial";
    // Covered, the card maker does nothing: not even a card that appears is shown.
    std::filesystem::copy_file(harness->defaultResourceRoot() + "/Christmas_CV_1_1.png", savedCard());
    harness->advance(2);
    EXPECT_EQ(outline->getFileName(), "Christmas_CV_1_5.png");
    paintAStroke();
    ASSERT_TRUE(tapNode(picture("Christmas_SDV_Close.png")));
    harness->step();
    EXPECT_EQ(shownScene(), "Christmas_CardView");
    harness->step();
    EXPECT_EQ(outline->getFileName(), savedCard()) << "the first frame after the return";
    EXPECT_EQ(outline->getContentSize(), eng::Size(1024, 768));
    // 1 s after the return the poll has stopped: a later picture there is not taken.
    harness->advance(1.1);
    std::filesystem::remove(savedCard());
    std::filesystem::copy_file(harness->defaultResourceRoot() + "/Christmas_CV_1_1.png", savedCard());
    eng::TextureCache::getInstance()->removeAllTextures();
    harness->advance(0.5);
    EXPECT_EQ(outline->getContentSize(), eng::Size(1024, 768));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

// A second visit's card is read from its new file, not taken from the picture the first visit read;
// every other picture the game holds stays as it was.
TEST_F(CardColourTest, ASecondVisitShowsItsOwnCardAndTheOtherPicturesStay) {
    open();
    eng::Texture* firstCard = nullptr;
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        eng::Texture* background = eng::TextureCache::getInstance()->getTextureForKey("Christmas_CV_bg.png");
        ASSERT_NE(background, nullptr);
        ASSERT_TRUE(tapTheOutline());
        paintAStroke();
        ASSERT_TRUE(closeTheColouring());
        harness->advance(1.1);
        ASSERT_EQ(part(5)->getFileName(), savedCard());
        EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey("Christmas_CV_bg.png"), background);
        if (visit == 1) {
            firstCard = part(5)->getTexture();
        } else {
            EXPECT_NE(part(5)->getTexture(), firstCard) << "the first visit's card stood in";
        }
    }
}

// A card saved on an earlier visit is deleted before the colouring opens, so a save that fails
// leaves the plain outline, with one line; the outline still counts.
TEST_F(CardColourTest, WhenTheCardCannotBeSavedTheOutlineStaysAndStillCounts) {
    std::filesystem::copy_file(harness->defaultResourceRoot() + "/Christmas_CV_1_1.png", savedCard());
    allowLog("cannot write");
    open();
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(choose(n, 2)) << n;
    ASSERT_TRUE(choose(6, 1));
    ASSERT_TRUE(tapTheOutline());
    EXPECT_FALSE(std::filesystem::exists(savedCard()));
    std::filesystem::create_directory(savedCard());  // nothing can be written in its place
    ASSERT_TRUE(closeTheColouring());
    EXPECT_EQ(harness->countLogged("cannot write"), 1u);
    harness->advance(1.1);
    EXPECT_EQ(part(5)->getFileName(), "Christmas_CV_1_5.png");
    EXPECT_TRUE(stn_Christ_CardView->isFanOpen()) << "category 5 done: the level's end";
}

// In a data folder the game may not change, neither the delete of the card left there nor the
// save can be done: whatever that file is (an earlier visit's card, a damaged one), the card keeps
// its plain outline, and both failures are reported. Played in a child process without root's
// rights, as permission bits do not stop root.
TEST_F(CardColourTest, InAFolderThatCannotBeChangedTheCardKeepsItsOutlineWhateverFileIsThere) {
    struct Leftover {
        const char* what;
        bool picture;  // a picture that can be shown, else bytes that cannot be decoded
    };
    for (const Leftover& left :
         {Leftover{"an earlier visit's card", true}, Leftover{"a damaged card", false}}) {
        SCOPED_TRACE(left.what);
        std::filesystem::remove(savedCard());
        if (left.picture) {
            std::filesystem::copy_file(harness->defaultResourceRoot() + "/Christmas_CV_1_1.png", savedCard());
        } else {
            std::ofstream(savedCard()) << "not a picture";
        }
        open();
        const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
        ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
        const std::string problem = gptest::inChild([&]() -> std::string {
            if (!gptest::becomeUnprivileged()) return "cannot give up root";
            if (!tapTheOutline() || !closeTheColouring()) return "the colouring could not be played";
            harness->advance(1.1);
            std::string seen;
            if (part(5)->getFileName() != "Christmas_CV_1_5.png")
                seen += "shows " + part(5)->getFileName() + "; ";
            if (harness->countLogged("cannot delete " + savedCard()) != 1)
                seen += "the delete's failure unsaid; ";
            if (harness->countLogged("cannot write " + savedCard()) != 1)
                seen += "the save's failure unsaid; ";
            return seen;
        });
        ::chmod(dir.c_str(), 0700);
        EXPECT_EQ(problem, "");
    }
}

TEST_F(CardColourTest, TheColouringsExitPopupLeadsToTheChristmasMenuWithOneScene) {
    ASSERT_TRUE(openFromTheMenu());
    ASSERT_TRUE(tapTheOutline());
    ASSERT_TRUE(tapNode(picture("Btn_setting.png")));
    harness->advance(0.65);
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")->getParent()));
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1));
    ASSERT_TRUE(tapNode(yes));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Christmas_Level_Screen"; }, 2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

// A sticker taken just before the colouring covers the card loses its finger without a lift; after
// the return the next touch starts afresh, so the outline tap works.
TEST_F(CardColourTest, AStickerHeldAsTheColouringOpensIsLetGoAfterThePop) {
    open();
    ASSERT_TRUE(choose(6, 1));
    eng::Node* sticker = stickers().front();
    // The outline tapped, then the sticker taken before the push.
    harness->tap(layer()->convertToWorldSpace(freeSpotOnTheOutline()));
    harness->advance(0.2);
    harness->touchDown(1, harness->centreOf(sticker));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Christmas_Card_Color_Draw"; }, 1));
    harness->touchUp(1, harness->centreOf(sticker));  // lifted while covered
    ASSERT_TRUE(closeTheColouring());
    harness->advance(1.1);
    const int tag = sticker->getTag();
    ASSERT_TRUE(tapTheOutline()) << "the outline tap works";
    EXPECT_EQ(sticker->getTag(), tag) << "the stale drag did not take the lift";
}

}  // namespace
