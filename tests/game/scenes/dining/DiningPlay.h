#pragma once
// The dining area as its tests see it: the pictures of its scenes, the ways in from the first
// house's menu, and playing each scene's steps as a child would (sorting, spraying and towelling
// in the hall, choosing in the decoration, carrying dishes in the dishwasher, washing plates by
// hand, and the washing machine's steps).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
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
    // --- hand dish washing -------------------------------------------------------------------

    /// What a child sees of the hand washing, found once the game is on screen.
    struct Sink {
        std::array<eng::Sprite*, 8> plates{};  ///< the dirty plates, 0 washed first
        std::array<eng::Sprite*, 8> slots{};   ///< the basket's plates, slot n for plate n
        std::vector<eng::Sprite*> bubbles;
        eng::Sprite* plate = nullptr;  ///< the plate in the sink
        eng::Sprite* dirt = nullptr;   ///< its grime
        eng::Sprite* film = nullptr;   ///< the soap on it
        eng::Sprite* bottle = nullptr;
        eng::Sprite* sponge = nullptr;  ///< the sponge's panel
        eng::Sprite* blueTap = nullptr;
        eng::Sprite* redTap = nullptr;
        eng::ParticleSystem* fountain = nullptr;
    };
    /// The plates lie on top of the sink (z 2), added from the last to the first; the sink's own
    /// plate lies below them. Any look of a plate counts.
    [[nodiscard]] Sink findSink() const {
        Sink sink;
        auto byArrival = [](eng::Sprite* a, eng::Sprite* b) {
            return a->getOrderOfArrival() < b->getOrderOfArrival();
        };
        std::vector<eng::Sprite*> piles;
        for (int look = 1; look <= 3; ++look)
            for (eng::Sprite* plate : harness->findAllByPicture(numbered("HD_DurtPlate_%d.png", look))) {
                if (plate->getLocalZOrder() == 0)
                    sink.plate = plate;
                else
                    piles.push_back(plate);
            }
        // Added from the last plate to the first.
        std::sort(piles.rbegin(), piles.rend(), byArrival);
        for (size_t n = 0; n < piles.size() && n < 8; ++n) sink.plates[n] = piles[n];
        std::vector<eng::Sprite*> slots = harness->findAllByPicture("HD_Plate_1.png");
        std::sort(slots.begin(), slots.end(), byArrival);
        for (size_t n = 0; n < slots.size() && n < 8; ++n) sink.slots[n] = slots[n];
        sink.bubbles = harness->findAllByPicture("HD_bubble_front.png");
        if (sink.plate && !sink.plate->getChildren().empty())
            sink.dirt = dynamic_cast<eng::Sprite*>(sink.plate->getChildren().front().get());
        sink.film = picture("HD_Drop .png");
        sink.bottle = picture("HD_dishSoap.png");
        sink.sponge = picture("HD_spongepnl.png");
        sink.blueTap = picture("DH_Blue.png");
        sink.redTap = picture("DH_read.png");
        for (eng::Node* node : harness->findByClass("ParticleSystem"))
            if (auto* system = dynamic_cast<eng::ParticleSystem*>(node);
                system->getFileName() == "HD_fountain.plist")
                sink.fountain = system;
        return sink;
    }
    /// The plate's place in the sink, on screen.
    static constexpr Vec2 kSinkPlace{495, 341};
    [[nodiscard]] static size_t bubblesShowing(const Sink& sink) {
        return static_cast<size_t>(std::count_if(sink.bubbles.begin(), sink.bubbles.end(),
                                                 [](eng::Sprite* b) { return b->getOpacity() == 255; }));
    }

    /// Plate n into the sink, once a child could take it.
    bool plateIntoSink(const Sink& sink, int n, Where where = Where::current()) {
        eng::Sprite* plate = sink.plates[static_cast<size_t>(n)];
        if (!advanceUntil([&] { return plate->getOpacity() == 255 && harness->reach(plate); }, 1, where))
            return false;
        return dragNode(plate, kSinkPlace, 10, where);
    }
    /// The soap bottle over the sink; true once the third drop has fallen and the sponge is ready.
    bool soapIt(const Sink& sink, Where where = Where::current()) {
        if (!advanceUntil([&] { return sink.bottle->getOpacity() == 255 && harness->reach(sink.bottle); }, 1,
                          where))
            return false;
        if (!dragNode(sink.bottle, kSinkPlace, 10, where)) return false;
        return advanceUntil([&] { return sink.sponge->getOpacity() == 255 && harness->reach(sink.sponge); },
                            3, where);
    }
    /// The sponge taken from its panel and `moves` scrubs over the plate in the sink.
    bool scrub(const Sink& sink, int moves, bool lift = true, Where where = Where::current()) {
        if (!advanceUntil([&] { return sink.sponge->getOpacity() == 255 && harness->reach(sink.sponge); }, 1,
                          where))
            return false;
        return rub(sink.plate, {.moves = moves, .from = sink.sponge, .lift = lift}, where);
    }
    /// The blue tap, then the red one as soon as it works.
    bool runTheWater(const Sink& sink, Where where = Where::current()) {
        if (!advanceUntil([&] { return sink.blueTap->getOpacity() == 255 && harness->reach(sink.blueTap); },
                          1, where))
            return false;
        if (!tapNode(sink.blueTap, {}, where)) return false;
        if (!advanceUntil([&] { return sink.redTap->getOpacity() == 255; }, 3, where)) return false;
        return tapNode(sink.redTap, {}, where);
    }
    /// The clean plate from the sink into basket slot n.
    bool plateIntoBasket(const Sink& sink, int n, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(sink.plate)); }, 1, where)) return false;
        return dragNode(sink.plate, harness->centreOf(sink.slots[static_cast<size_t>(n)]), 10, where);
    }
    /// Plate n through its six steps.
    bool washPlate(const Sink& sink, int n, Where where = Where::current()) {
        return plateIntoSink(sink, n, where) && soapIt(sink, where) && scrub(sink, 49, true, where) &&
               runTheWater(sink, where) && plateIntoBasket(sink, n, where);
    }

    // --- the washing machine -----------------------------------------------------------------

    /// What a child sees of the laundry, found once the game is on screen.
    struct Laundry {
        eng::Sprite* door = nullptr;
        eng::Sprite* clothButton = nullptr;
        eng::Sprite* waterButton = nullptr;
        eng::Sprite* shineButton = nullptr;
        std::array<eng::Sprite*, 7> basket{};
        std::array<eng::Sprite*, 7> inside{};
        eng::Sprite* powder = nullptr;
        eng::Sprite* shine = nullptr;
        eng::Sprite* clockPlate = nullptr;
        eng::Label* clock = nullptr;
    };
    /// The pictures the game starts with: found before the first texture swap.
    [[nodiscard]] Laundry findLaundry() const {
        Laundry l;
        l.door = picture("machine_door_Close.png");
        l.clothButton = picture("btn_cloth.png");
        l.waterButton = picture("btn_water.png");
        l.shineButton = picture("btn_Shine.png");
        for (int k = 0; k < 7; ++k) {
            l.basket[static_cast<size_t>(k)] = picture("basket_dirty_cloth_%d.png", k + 1);
            l.inside[static_cast<size_t>(k)] = picture("machine_dirty_cloth_%d.png", k + 1);
        }
        l.powder = picture("panel_Washing_Powder.png");
        l.shine = picture("panel_shine.png");
        l.clockPlate = picture("txttime.png");
        if (l.clockPlate && !l.clockPlate->getChildren().empty())
            l.clock = dynamic_cast<eng::Label*>(l.clockPlate->getChildren().front().get());
        return l;
    }
    /// Where a cloth goes in or out, on screen: the finger 5 below the target's corner, so the
    /// middle of the cloth (carried 5 above the finger) lands on it.
    static constexpr Vec2 kDrumDrop{734, 313};
    static constexpr Vec2 kBasketDrop{215, 208};
    /// Where the powder and the shine are poured from.
    static constexpr Vec2 kPourFrom{690, 303};
    /// A tap on the door away from the clothes behind it.
    bool tapDoor(const Laundry& l, Where where = Where::current()) {
        return tapNode(l.door, {.at = Vec2{100, 180}}, where);
    }
    /// Cloth k from wherever a child sees it to the drop point.
    bool carryCloth(const eng::Sprite* cloth, Vec2 to, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(cloth)); }, 1, where)) return false;
        return dragNode(cloth, to, 10, where);
    }
    /// A panel item dragged to the drum once it can be taken, then the pour waited out.
    bool pourItem(const eng::Sprite* item, double pourSeconds, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return item->getOpacity() == 255 && item->getNumberOfRunningActions() == 0 &&
                           harness->reach(item);
                },
                4, where))
            return false;
        if (!dragNode(item, kPourFrom, 10, where)) return false;
        harness->advance(pourSeconds + 0.05);
        return true;
    }
    /// Waits until the node is at the opacity, then taps it.
    bool tapWhen(const eng::Sprite* node, uint8_t opacity, double seconds, Where where = Where::current()) {
        if (!advanceUntil([&] { return node->getOpacity() == opacity && harness->reach(node); }, seconds,
                          where))
            return false;
        return tapNode(node, {}, where);
    }
    /// With the clothes in: both pours, then the door shut.
    bool pourAndShut(const Laundry& l, Where where = Where::current()) {
        return pourItem(l.powder, 5.5, where) && pourItem(l.shine, 6, where) &&
               advanceUntil([&] { return l.door->getOpacity() == 253; }, 1, where) && tapDoor(l, where);
    }
    /// With the clothes in: the pours, the water, the wash, and the door open for unloading.
    bool washAndOpen(const Laundry& l, Where where = Where::current()) {
        return pourAndShut(l, where) && tapWhen(l.waterButton, 254, 3, where) &&
               tapWhen(l.shineButton, 254, 4, where) && tapWhen(l.clothButton, 254, 10, where) &&
               advanceUntil([&] { return l.door->getOpacity() == 255; }, 1, where) && tapDoor(l, where);
    }
    /// The whole wash from the shut door to the seventh clean cloth in the basket.
    bool washTheClothes(const Laundry& l, Where where = Where::current()) {
        if (!tapWhen(l.door, 255, 1, where)) return false;
        for (const eng::Sprite* cloth : l.basket)
            if (!carryCloth(cloth, kDrumDrop, where)) return false;
        if (!washAndOpen(l, where)) return false;
        for (const eng::Sprite* cloth : l.inside)
            if (!carryCloth(cloth, kBasketDrop, where)) return false;
        return true;
    }
};

}  // namespace gptest
