#pragma once
// A child's play of the cafe, shared by its scene tests and its journey: the hub's eight pieces
// into the bin and its three tools over their dirt, the drink machine's back repair from the first
// screw to the done sign, and the tray handed to the customer.
#include <array>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/theatre/CaffeMainView.h"
#include "scenes/theatre/DrinkBackView.h"
#include "services/setting_panel.h"

namespace gptest {

inline constexpr std::array<const char*, 8> kCafePieces = {
    "UP_Cr_DustbinItm1.png", "Rv_FloorDirt5.png",       "swimmingpool_dustbin_obj_16.png",
    "UP_TCV_Garbage1.png",   "UP_MGV_DustObject13.png", "UP_Cr_DustbinItm6.png",
    "UP_Cr_DustbinItm7.png", "UP_MGV_DustObject1.png"};
inline constexpr std::array<const char*, 5> kCafeFloorDust = {"Rv_FloorDust1.png", "Sv_FloorDust2.png",
                                                              "swimmingpool_floor_obj_3.png",
                                                              "UP_GymP_FlrDust1.png", "Rv_FloorDust5.png"};
inline constexpr std::array<const char*, 3> kCafeWallDirt = {"UP_Gv_InsideDirt6.png", "UP_Gv_InsideDirt8.png",
                                                             "UP_Gv_InsideDirt5.png"};
inline constexpr std::array<const char*, 3> kCafeWebs = {"Rv_WebDirt1.png", "Rv_WebDirt2.png",
                                                         "Rv_WebDirt3.png"};
inline constexpr int kCafeMovesToClear = 25;
// From the finger to each tool's probe, raw units: the floor tool's tip is 140 below the finger.
inline constexpr eng::Vec2 kCafeFloorTip{0, -140};
inline constexpr eng::Vec2 kCafeWallTip{0, 50};
inline constexpr eng::Vec2 kCafeServing{150, 480};  // the finger that brings the tray onto its spot

// The drink machine's back: the screwdriver's tip and the tap tool's, from the finger.
inline constexpr eng::Vec2 kDrinkDriverTip{-100, -100};
inline constexpr eng::Vec2 kDrinkTapTip{0, 40};
// The wire ends where the finger takes them, wire by wire.
inline constexpr std::array<eng::Vec2, 3> kDrinkEndsA = {{{598, 255}, {549, 428}, {497, 380}}};
inline constexpr std::array<eng::Vec2, 3> kDrinkEndsB = {{{693, 281}, {632, 404}, {583, 329}}};
inline constexpr eng::Vec2 kDrinkSeat{381, 450};
inline constexpr float kDrinkInputPause = 2.05f;

class CafeTest : public ScenePlayTest {
protected:
    // --- the hub -------------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* piece(int n) const {
        return picture(kCafePieces.at(static_cast<size_t>(n - 1)));
    }
    [[nodiscard]] eng::Sprite* bin() const { return picture("KC_bin.png"); }
    [[nodiscard]] eng::Sprite* toolButton(int n) const { return picture("Rv_PanelTool%d.png", n + 2); }
    [[nodiscard]] eng::Sprite* drinkMachine() const { return picture("UP_CCV_DrinkMachine.png"); }
    [[nodiscard]] eng::Sprite* popcornMachine() const { return picture("UP_CCV_PopcornMachin.png"); }
    [[nodiscard]] eng::Sprite* tray() const { return picture("UP_DMV_Plate.png"); }
    [[nodiscard]] eng::Node* customer() const { return harness->findByClass("SkeletonAnimation").at(0); }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }

    void openCafe() {
        harness->run(CaffeMainView::createScene());
        harness->step();
    }

    bool binPiece(int n, Where where = Where::current()) {
        if (!advanceUntil(
                [&] { return bin()->getNumberOfRunningActions() == 0 && bin()->getPositionX() > 0; }, 3,
                where))
            return false;
        return dragNode(piece(n), bin(), 10, where);
    }
    bool binAllPieces(Where where = Where::current()) {
        for (int n = 1; n <= CaffeMainView::kPieces; ++n)
            if (!binPiece(n, where)) return false;
        return true;
    }
    /// Tool n (0 floor, 1 wall, 2 web) over the dirt for `moves` moves, once its panel has settled.
    bool rubDirt(int tool, const eng::Node* dirt, int moves, bool lift = true,
                 Where where = Where::current()) {
        eng::Sprite* button = toolButton(tool);
        if (!advanceUntil(
                [&] {
                    return harness->reach(button) && button->getParent()->getNumberOfRunningActions() == 0;
                },
                3, where))
            return false;
        const Vec2 tip = tool == 0 ? kCafeFloorTip : kCafeWallTip;
        return rubWith(button, dirt->getPosition() - tip, moves, lift, where);
    }
    template <size_t N>
    bool cleanFamily(int tool, const std::array<const char*, N>& dirts, Where where = Where::current()) {
        for (const char* name : dirts)
            if (!rubDirt(tool, picture(name), kCafeMovesToClear, true, where)) return false;
        return true;
    }
    bool cleanTheCafe(Where where = Where::current()) {
        return binAllPieces(where) && cleanFamily(0, kCafeFloorDust, where) &&
               cleanFamily(1, kCafeWallDirt, where) && cleanFamily(2, kCafeWebs, where);
    }
    /// The tray dragged onto the customer's serving spot.
    bool serveTheTray(Where where = Where::current()) { return dragNode(tray(), kCafeServing, 10, where); }

    // --- the drink machine's back --------------------------------------------------------------
    [[nodiscard]] std::vector<eng::Sprite*> drinkScrews() const {
        return harness->findAllByPicture("UP_Oven_Screw1.png");
    }
    [[nodiscard]] eng::Sprite* driverButton() const { return button(1); }
    [[nodiscard]] eng::Sprite* tapButton() const { return picture("UP_DMV_Tool2.png"); }
    [[nodiscard]] eng::Sprite* drinkCover() const { return picture("UP_Drink_BUpPart.png"); }
    [[nodiscard]] eng::Sprite* screwdriver() const {
        for (const char* p : {"UP_Oven_Driver1.png", "UP_Oven_Driver2.png", "UP_Oven_Driver3.png"})
            if (eng::Sprite* s = picture(p)) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* tapSlot(int n) const { return picture("UP_Drink_BTap%d.png", n); }
    [[nodiscard]] eng::Sprite* joinedWire(int n) const { return picture("UP_Drink_BWire%d.png", n); }
    [[nodiscard]] eng::Sprite* doneSign() const { return picture("Rv_DonePanel.png"); }

    /// The screwdriver taken from its button with the finger held down (finger 0).
    bool takeScrewdriver(Where where = Where::current()) {
        if (!waitUntilReady(driverButton(), 4, where)) return false;
        Harness::TouchResult r = harness->reach(driverButton());
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        harness->step();
        return true;
    }
    /// The held finger moves the screwdriver's tip onto the screw and waits out the input pause.
    void driveTo(const eng::Node* screw) {
        harness->touchMove(0, harness->centreOf(screw) - kDrinkDriverTip);
        harness->step();
        harness->advance(kDrinkInputPause);
    }
    /// One held drag over the screws (as the scene built them) in the order given, then the lift.
    bool screwsInOneDrag(const std::vector<eng::Sprite*>& screws, std::initializer_list<int> order,
                         Where where = Where::current()) {
        if (screws.size() != 4) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "four screws";
            return false;
        }
        if (!takeScrewdriver(where)) return false;
        for (int i : order) driveTo(screws.at(static_cast<size_t>(i)));
        harness->touchUp(0, {500, 700});
        harness->step();
        return true;
    }
    void joinDrinkWires() {
        for (size_t w = 0; w < kDrinkEndsA.size(); ++w) {
            harness->drag(kDrinkEndsA[w], kDrinkEndsB[w], 10);
            harness->step();
        }
    }
    /// The tap tool taken and its tip put on slot n; the slot takes it at once.
    bool fitTap(int n, Where where = Where::current()) {
        if (!waitUntilReady(tapButton(), 4, where)) return false;
        if (!advanceUntil([&] { return picture("UP_DMV_Bg.png")->getNumberOfRunningActions() == 0; }, 3,
                          where))
            return false;
        Harness::TouchResult r = harness->reach(tapButton());
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        harness->step();
        harness->touchMove(0, harness->centreOf(tapSlot(n)) - kDrinkTapTip);
        harness->step();
        harness->touchUp(0, harness->centreOf(tapSlot(n)) - kDrinkTapTip);
        harness->step();
        return true;
    }
    /// From the scene's start to the tap on the done sign.
    bool playDrinkBack(Where where = Where::current()) {
        const std::vector<eng::Sprite*> screws = drinkScrews();
        if (!screwsInOneDrag(screws, {0, 1, 2, 3}, where)) return false;
        if (!tapNode(drinkCover(), {}, where)) return false;
        joinDrinkWires();
        for (int n = 1; n <= 3; ++n)
            if (!fitTap(n, where)) return false;
        if (!advanceUntil([&] { return drinkCover()->getTag() == ScrewRepair::kCoverReady; }, 3, where))
            return false;
        if (!advanceUntil([&] { return picture("UP_DMV_Bg.png")->getNumberOfRunningActions() == 0; }, 3,
                          where))
            return false;
        if (!dragNode(drinkCover(), kDrinkSeat, 10, where)) return false;
        if (!screwsInOneDrag(screws, {0, 1, 2, 3}, where)) return false;
        if (!advanceUntil([&] { return bool(harness->reach(doneSign())); }, 2, where)) return false;
        return tapNode(doneSign(), {}, where);
    }
};

}  // namespace gptest
