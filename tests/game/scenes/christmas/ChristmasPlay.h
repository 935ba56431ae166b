#pragma once
// The Christmas house's gifts, snowman and tree as their tests see them: the Christmas menu and
// its levels, the dressing scenes' side panel (category and variant buttons, page arrows, close
// button), the gift pile, the table and the toy, and each level played as a child would, from the
// menu or on its own.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/christmas/Christmas_GiftView.h"
#include "scenes/christmas/Christmas_SnowManDecoreView.h"
#include "scenes/christmas/Christmas_SnowTreeDecoreView.h"
#include "world/Christmas_Level_Screen.h"

namespace gptest {

class ChristmasTest : public ScenePlayTest {
protected:
    ChristmasTest() {
        isLevelClean = true;
        i5Width = 0;  // as the town side leaves it
    }

    /// The Christmas menu, ready for taps.
    void openTheChristmasMenu() {
        WhichSubLevelCall = kAreaChristmasHouse;
        harness->run(Christmas_Level_Screen::createScene());
        harness->advance(1.6);
    }
    /// Level n tapped on the menu: its scene after the 1 s cross-fade, input on again.
    bool enterLevel(int n, const std::string& scene, Where where = Where::current()) {
        if (!tapNode(picture("Christmas_Level_ItemBG%d.png", n), {}, where)) return false;
        return advanceUntil([&] { return shownScene() == scene && !isInTransition(); }, 3, where) &&
               advanceUntil([&] { return harness->director()->getEventDispatcher()->isEnabled(); }, 2, where);
    }
    /// From the end-of-level menu home, yes: the Christmas menu at once, alone on the stack.
    bool backOnTheChristmasMenu(Where where = Where::current()) {
        if (!homeAndYes(where)) return false;
        return advanceUntil([&] { return shownScene() == "Christmas_Level_Screen"; }, 1, where);
    }
};

/// The snowman and the tree: the side panel's buttons and a choice made as a child makes it.
class DressingTest : public ChristmasTest {
protected:
    struct Dressing {
        const char* scene;
        const char* prefix;  // "SDV" or "TDV"
        int categories;
        eng::Ptr<eng::Scene> (*create)();
        int level;  // on the Christmas menu
    };
    static constexpr Dressing kSnowman{"Christmas_SnowManDecoreView", "SDV", 6,
                                       &Christmas_SnowManDecoreView::createScene, 4};
    static constexpr Dressing kTree{"Christmas_SnowTreeDecoreView", "TDV", 5,
                                    &Christmas_SnowTreeDecoreView::createScene, 5};

    void open(const Dressing& d) {
        m_dressing = &d;
        harness->run(d.create());
        m_openedAt = harness->now();
        m_soundsAtOpen = harness->soundsPlayed().size();
        harness->step();
    }
    /// How often the clip started since the scene opened.
    [[nodiscard]] size_t playedSinceOpen(const std::string& file) const {
        const auto& played = harness->soundsPlayed();
        size_t n = 0;
        for (size_t i = m_soundsAtOpen; i < played.size(); ++i) n += played[i] == file;
        return n;
    }
    /// On to `t` seconds after the scene opened.
    void advanceTo(double t) {
        const double left = m_openedAt + t - harness->now();
        if (left > 0) harness->advance(left);
    }
    bool openFromTheMenu(const Dressing& d, Where where = Where::current()) {
        m_dressing = &d;
        openTheChristmasMenu();
        return enterLevel(d.level, d.scene, where);
    }

    [[nodiscard]] std::string name(const char* pattern) const {
        return "Christmas_" + std::string(m_dressing->prefix) + pattern;
    }
    /// Category k's icon; its button is the icon's parent.
    [[nodiscard]] eng::Sprite* categoryIcon(int k) const { return picture(name("_MItem%d.png").c_str(), k); }
    [[nodiscard]] eng::Node* categoryButton(int k) const { return categoryIcon(k)->getParent(); }
    /// Variant i of category k's icon (the tree's buttons show no picture of their own).
    [[nodiscard]] eng::Sprite* itemIcon(int k, int i) const {
        char file[96];
        std::snprintf(file, sizeof file, name("_Item%d_%d.png").c_str(), k, i);
        return picture(file);
    }
    [[nodiscard]] eng::Node* itemButton(int k, int i) const { return itemIcon(k, i)->getParent(); }
    /// The arrows: the category column's are built first.
    [[nodiscard]] eng::Sprite* down(bool items) const {
        return harness->findAllByPicture("Christmas_SDV_BtnDwon.png").at(items ? 1 : 0);
    }
    [[nodiscard]] eng::Sprite* up(bool items) const {
        return harness->findAllByPicture("Christmas_SDV_BtnUp.png").at(items ? 1 : 0);
    }
    [[nodiscard]] eng::Sprite* closeButton() const { return picture("Christmas_SDV_Close.png"); }
    [[nodiscard]] eng::Sprite* background() const { return picture("Christmas_SDV_BG.png"); }
    [[nodiscard]] eng::Node* categoryPanel() const { return down(false)->getParent(); }
    [[nodiscard]] eng::Node* itemPanel() const { return down(true)->getParent(); }
    [[nodiscard]] bool itemColumnOpen() const { return itemPanel()->getTag() == 10; }

    /// Still: the node and its panel are not moving and the 1 s lock has run out.
    [[nodiscard]] bool settled(const eng::Node* node) const {
        const eng::Node* button = node->getParent() == categoryPanel() || node->getParent() == itemPanel()
                                      ? node
                                      : node->getParent();
        return bool(harness->reach(node)) && button->getNumberOfRunningActions() == 0 &&
               button->getParent()->getNumberOfRunningActions() == 0 &&
               background()->getNumberOfRunningActions() == 0;
    }
    bool tapWhenSettled(const eng::Node* node, Where where = Where::current()) {
        if (!advanceUntil([&] { return settled(node); }, 6, where)) return false;
        return tapNode(node, {}, where);
    }
    /// Category k's column opened, turning to the category page it is on first when needed.
    bool openCategory(int k, Where where = Where::current()) {
        const bool firstPage = down(false)->getOpacity() == 255;
        if ((k > 3) == firstPage && !tapWhenSettled(firstPage ? down(false) : up(false), where)) return false;
        return tapWhenSettled(categoryIcon(k), where);
    }
    /// Variant i chosen in the open column, turning its page first when needed.
    bool chooseItem(int k, int i, Where where = Where::current()) {
        const bool firstPage = down(true)->getOpacity() == 255;
        if ((i > 3) == firstPage && !tapWhenSettled(firstPage ? down(true) : up(true), where)) return false;
        return tapWhenSettled(itemIcon(k, i), where);
    }
    bool closeColumn(Where where = Where::current()) {
        if (!tapWhenSettled(closeButton(), where)) return false;
        return advanceUntil([&] { return settled(categoryIcon(1)) || settled(categoryIcon(4)); }, 3, where);
    }
    /// Variant i of category k, from the category column back to it.
    bool choose(int k, int i, Where where = Where::current()) {
        return openCategory(k, where) && chooseItem(k, i, where) && closeColumn(where);
    }
    /// The first variant of every category, in order; the last column is left open.
    bool dressAll(Where where = Where::current()) {
        for (int k = 1; k <= m_dressing->categories; ++k) {
            if (!openCategory(k, where) || !chooseItem(k, 1, where)) return false;
            if (k < m_dressing->categories && !closeColumn(where)) return false;
        }
        return true;
    }

    const Dressing* m_dressing = &kSnowman;
    double m_openedAt = 0;
    size_t m_soundsAtOpen = 0;
};

/// The gifts: the pile, the table and the toy.
class GiftTest : public ChristmasTest {
protected:
    static constexpr int kGifts = Christmas_GiftView::kGifts;
    static constexpr std::array<Vec2, kGifts> kHomes = {{
        {75, 264},
        {218, 253},
        {48, 174},
        {169, 175},
        {269, 164},
        {48, 81},
        {255, 80},
        {145, 88},
    }};
    /// A finger here carries a gift (50 above it) with its centre square well inside the table zone.
    static constexpr Vec2 kOverTheTable{550, 190};
    /// Where the large gifts stand, at the middle of their bottom edge.
    static constexpr Vec2 kTable{555, 96};

    void open() {
        harness->run(Christmas_GiftView::createScene());
        harness->step();
    }
    bool openFromTheMenu(Where where = Where::current()) {
        openTheChristmasMenu();
        return enterLevel(3, "Christmas_GiftView", where);
    }

    [[nodiscard]] static int art(int k) { return k <= 5 ? k : k - 5; }
    [[nodiscard]] static std::string giftPicture(int k, int n) {
        char file[64];
        std::snprintf(file, sizeof file, "Christmas_GV_Gift_%d_%d.png", art(k), n);
        return file;
    }
    /// Small gift k: in the pile at z 8 + k, or the one the finger carries (z 20).
    [[nodiscard]] eng::Sprite* small(int k) const {
        eng::Sprite* carried = nullptr;
        for (eng::Sprite* s : harness->findAllByPicture(giftPicture(k, 1))) {
            if (s->getAnchorPoint().y == 0) continue;
            if (s->getLocalZOrder() == 8 + k) return s;
            if (s->getLocalZOrder() == 20 && s->getScaleX() < 0.7f) carried = s;
        }
        return carried;
    }
    /// The large gift standing on the table now (not one that slid away).
    [[nodiscard]] eng::Sprite* tableGift() const {
        return dynamic_cast<eng::Sprite*>(harness->find([](eng::Node* n) {
            auto* s = dynamic_cast<eng::Sprite*>(n);
            return s && s->getAnchorPoint() == Vec2(0.5f, 0) && s->isVisible() &&
                   s->getPosition() == kTable && s->getContentSize().width == 300;
        }));
    }
    [[nodiscard]] eng::Sprite* toy() const {
        return dynamic_cast<eng::Sprite*>(harness->findByPicture("Christmas_GV_Rays.png")->getParent());
    }
    /// Gift k can be picked: in the pile, still and at full opacity.
    bool waitUntilPickable(int k, double seconds = 5, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                eng::Sprite* g = small(k);
                return g && harness->reach(g) && g->getNumberOfRunningActions() == 0 &&
                       g->getOpacity() == 255;
            },
            seconds, where);
    }
    /// Gift k carried onto the table and let go there.
    bool dropOnTable(int k, Where where = Where::current()) {
        if (!waitUntilPickable(k, 5, where)) return false;
        return dragNode(small(k), kOverTheTable, 10, where);
    }
    /// The large gift tapped once it has grown, and its toy waited out.
    bool openOnTable(Where where = Where::current()) {
        if (!advanceUntil([&] { return tableGift() && tableGift()->getScaleY() == 1; }, 2, where))
            return false;
        if (!tapNode(tableGift(), {}, where)) return false;
        // The toy comes 1 s after the tap and is gone about 3.6 s after it.
        if (!advanceUntil([&] { return toy()->getScale() > 0; }, 2, where)) return false;
        return advanceUntil([&] { return toy()->getScale() == 0 && toy()->getNumberOfRunningActions() == 0; },
                            4, where);
    }
    bool openGift(int k, Where where = Where::current()) {
        return dropOnTable(k, where) && openOnTable(where);
    }
};

}  // namespace gptest
