#pragma once
// The dining area as its tests see it: the pictures of its scenes, the ways in from the first
// house's menu, and playing each scene's steps as a child would (sorting, spraying and towelling
// in the hall, choosing in the decoration, carrying dishes in the dishwasher).
#include <array>
#include <string>

#include "app/GameState.h"
#include "eng/Engine.h"
#include "eng/scene/TransitionScene.h"
#include "game/scenes/kitchen/KitchenPlay.h"
#include "scenes/dining/DinningHall_Clean.h"
#include "world/Level_Screen.h"

namespace gptest {

class DiningPlayTest : public KitchenPlayTest {
protected:
    using Kind = Harness::SceneChange::Kind;

    // --- the first house's menu --------------------------------------------------------------

    /// The first house's menu as the town map leaves it (area code 1), ready for taps, and the room's
    /// icon tapped; true once the room has come in (after the menu's 1 s cross-fade).
    bool openRoomFromTheHouseMenu(int room, const std::string& scene, Where where = Where::current()) {
        WhichSubLevelCall = kAreaFirstHouse;
        WhichHouseCall = 1;
        harness->run(Level_Screen::createScene());
        harness->advance(1.6);
        if (!tapNode(picture(numbered("LS_Icon_Dirt_%d.png", room + 1)), {}, where)) return false;
        return advanceUntil([&] { return shownScene() == scene && !isInTransition(); }, 3, where);
    }
    [[nodiscard]] std::string shownScene() const { return harness->sceneChanges().back().name; }
    [[nodiscard]] bool isInTransition() const {
        return dynamic_cast<eng::TransitionScene*>(harness->runningScene()) != nullptr;
    }
    /// The end-of-level menu's home button once its buttons have fanned out (0.5 s), then the exit
    /// popup's yes.
    bool leaveThroughTheExitPopup(Where where = Where::current()) {
        harness->advance(0.6);
        eng::Sprite* home = picture("Btn_Menu.png");
        if (!advanceUntil([&] { return home && harness->reach(home->getParent()); }, 2, where)) return false;
        if (!tapNode(home->getParent(), {}, where)) return false;
        if (!advanceUntil([] { return isExitPopupVisible; }, 1, where)) return false;
        harness->advance(0.3);
        return tapNode(picture("UP_ExitYes.png")->getParent(), {}, where);
    }

    /// A play scene's back key, from the scene's start: nothing for 2 s, then it opens the panel's
    /// exit popup, and once more it closes it.
    void expectTheBackKeyToOpenAndCloseTheExitPopup(const eng::Ptr<eng::Scene>& scene,
                                                    Where where = Where::current()) {
        harness->run(scene);
        harness->advance(1.9);
        harness->back();
        harness->advance(0.5);
        EXPECT_FALSE(isExitPopupVisible) << "from line " << where.line();
        harness->back();
        if (!advanceUntil([] { return isExitPopupVisible; }, 1, where)) return;
        harness->advance(0.5);
        harness->back();
        EXPECT_FALSE(isExitPopupVisible) << "from line " << where.line();
    }

    // --- the dining hall ---------------------------------------------------------------------

    /// Object index 0 to 10 are the basket's, 11 to 23 the bin's.
    [[nodiscard]] eng::Sprite* object(int index) const {
        return index < 11 ? picture("DH_BasketObj_%d.png", index + 1)
                          : picture("DH_DustbeenObj_%d.png", index - 10);
    }
    [[nodiscard]] eng::Sprite* bin() const { return picture("KC_bin.png"); }
    [[nodiscard]] eng::Sprite* basket() const { return picture("DH_Basket.png"); }
    [[nodiscard]] eng::Sprite* stain(int n) const { return picture("DH_DurtTable_%d.png", n); }
    [[nodiscard]] eng::Sprite* icon(int tool) const { return picture("DH_ToolObj_%d.png", tool); }
    /// The finger under the spray so that its probe (40 left of it and 100 up) is over the stain.
    [[nodiscard]] Vec2 sprayFingerFor(int n) const { return aimAt(stain(n)) + Vec2(40, -100); }

    /// The hall with touches on (they start after 1 s).
    void openHall() {
        harness->run(DinningHall_Clean::createScene());
        harness->advance(1);
    }
    /// Object `index` dragged onto the container, once a child could take it.
    bool sortInto(int index, const eng::Node* container, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(object(index))); }, 1, where)) return false;
        return dragNode(object(index), container, 10, where);
    }
    /// Every object into its own container, in index order, and the tool column in.
    bool sortAll(Where where = Where::current()) {
        for (int i = 0; i < 24; ++i)
            if (!sortInto(i, i < 11 ? basket() : bin(), where)) return false;
        return waitUntilReady(button(2), 3, where);
    }
    /// Every stain sprayed, stain by stain.
    bool sprayAll(Where where = Where::current()) {
        for (int n = 1; n <= 10; ++n) {
            if (stain(n)->getOpacity() != 255) continue;
            if (!waitUntilReady(button(1), 3, where)) return false;
            if (!rubWith(button(1), sprayFingerFor(n), 3, true, where)) return false;
        }
        return waitUntilReady(button(2), 3, where);
    }
    /// Stains `from` to `to` wiped away with the towel, 49 moves each.
    bool wipe(int from, int to, Where where = Where::current()) {
        for (int n = from; n <= to; ++n) {
            if (!waitUntilReady(button(2), 3, where)) return false;
            if (!rubWith(button(2), aimAt(stain(n)), 49, true, where)) return false;
        }
        return true;
    }

    // --- the decoration ----------------------------------------------------------------------

    [[nodiscard]] eng::Node* categoryButton(int c) const {
        return picture("dining_decoration_%d.png", c)->getParent();
    }
    [[nodiscard]] eng::Node* item(int c, int n) const {
        static constexpr std::array<const char*, 4> kThumbs = {
            "table_thumb_%d.png", "towel_thumb_%d.png", "plate_thumb_%d.png", "decoration_thumb_%d.png"};
        return picture(kThumbs[static_cast<size_t>(c - 1)], n)->getParent();
    }
    [[nodiscard]] eng::Node* closeButton() const { return picture("Rv_DonePanel.png")->getParent(); }
    /// The category's list opened and come to its top.
    bool openCategory(int c, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(categoryButton(c))); }, 3, where)) return false;
        if (!tapNode(categoryButton(c), {}, where)) return false;
        harness->advance(1.6);
        return true;
    }
    /// The open list closed and the category buttons back.
    bool closeList(Where where = Where::current()) {
        if (!tapNode(closeButton(), {}, where)) return false;
        harness->advance(1.1);
        return true;
    }
    /// Item n of category c chosen: the list opened, the item tapped, the list closed.
    bool choose(int c, int n, Where where = Where::current()) {
        return openCategory(c, where) && tapNode(item(c, n), {}, where) && closeList(where);
    }

    // --- the dishwasher ----------------------------------------------------------------------

    [[nodiscard]] eng::Sprite* basketDish(int k) const {
        eng::Sprite* dirty = picture("MD_BasketDirt_Items_%d.png", k + 1);
        return dirty ? dirty : picture("MD_BasketClean_Items_%d.png", k + 1);
    }
    [[nodiscard]] eng::Sprite* machineDish(int k) const {
        eng::Sprite* dirty = picture("MD_MachineDirt_Items_%d.png", k + 1);
        return dirty ? dirty : picture("MD_MachineClean_Items_%d.png", k + 1);
    }
    [[nodiscard]] eng::Sprite* door() const {
        eng::Sprite* open = picture("MD_Door_Opan.png");
        return open ? open : picture("MD_Door_Close.png");
    }
    [[nodiscard]] eng::Sprite* doorTarget() const { return picture("MD_Door_Dummy.png"); }
    [[nodiscard]] eng::Sprite* dishBasket() const { return picture("MD_Basket.png"); }
    /// The dish dragged from where it stands to the middle of `to` (a point on screen).
    bool carryDish(const eng::Sprite* dish, Vec2 to, Where where = Where::current()) {
        if (!advanceUntil([&] { return dish->getOpacity() == 255 && harness->reach(dish); }, 1, where))
            return false;
        return dragNode(dish, to, 10, where);
    }
    /// Every dish not yet inside into the machine.
    bool loadAll(Where where = Where::current()) {
        for (int k = 0; k < 8; ++k)
            if (machineDish(k)->getOpacity() != 255 &&
                !carryDish(basketDish(k), harness->centreOf(doorTarget()), where))
                return false;
        return true;
    }
    /// The door closed, the wash over, the door opened.
    bool washAndOpen(Where where = Where::current()) {
        harness->advance(0.25);
        if (!tapNode(door(), {}, where)) return false;
        if (!advanceUntil([&] { return door()->getOpacity() == 245; }, 3, where)) return false;
        return tapNode(door(), {}, where);
    }
    /// All eight clean dishes back into the basket.
    bool unloadAll(Where where = Where::current()) {
        for (int k = 0; k < 8; ++k)
            if (!carryDish(machineDish(k), harness->centreOf(dishBasket()), where)) return false;
        return true;
    }
};

}  // namespace gptest
