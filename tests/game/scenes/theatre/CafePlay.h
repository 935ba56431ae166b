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
#include "scenes/theatre/DrinkFrontView.h"
#include "scenes/theatre/PopcornMakingView.h"
#include "services/setting_panel.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace cafe {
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

// The juice filling: where the glass stands under each tap (the lower-left corners of their 30 x 30
// squares), and the tray's square.
inline constexpr std::array<eng::Vec2, 6> kJuiceFillPoints = {
    {{418, 329}, {505, 318}, {598, 316}, {684, 315}, {771, 321}, {861, 325}}};
inline constexpr eng::Vec2 kJuiceTraySquare{153, 257};
inline constexpr eng::Vec2 kJuiceGlassStart{174, 306};
inline constexpr float kJuicePourLasts = 3;

// The popcorn making: the fingers that bring the bowl, the empty scoop and the full scoop (carried
// 50 above the finger) onto their places.
inline constexpr eng::Vec2 kPopcornBowlFinger{641, 544};
inline constexpr eng::Vec2 kPopcornScoopFinger{553, 270};
inline constexpr eng::Vec2 kPopcornCupFinger{110, 237};
inline constexpr eng::Vec2 kPopcornScoopRest{672, 286};
}  // namespace cafe
using namespace cafe;

class CafeTest : public ScenePlayTest {
protected:
    CafeTest() {
        i5Width = 0;  // as the town side leaves it
    }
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

    bool binPiece(int n, Where where = Where::current()) { return intoTheSlidInBin(piece(n), where); }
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

    /// Yes in the close-up's own exit popup: the theatre menu, one scene on the stack, no coin lost.
    void expectYesToLeadToTheTheatreMenu(const eng::Ptr<eng::Scene>& closeUp) {
        setFailOnUnexpectedLog(false);  // the menu's own lines
        WhichSubLevelCall = kAreaClubhouse;
        Total_Coin = 30;
        pushOverABase(closeUp);
        harness->step();
        harness->advance(2);
        harness->back();
        ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
        harness->advance(0.3);
        ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Theator_Level_Popup"; }, 2));
        harness->advance(0.5);
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
        EXPECT_EQ(Total_Coin, 30);
    }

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
    // --- the juice filling ----------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* juiceGlass() const { return picture("UP_DJV_GlassFront.png"); }
    [[nodiscard]] eng::Sprite* juiceTap(int k) const { return picture("UP_DJV_JuiceItem%d.png", k); }
    /// The centre of the square where the glass stands under tap k.
    [[nodiscard]] static Vec2 underTap(int k) {
        return kJuiceFillPoints.at(static_cast<size_t>(k - 1)) + Vec2(15, 15);
    }
    /// The glass under the ordered tap, the tap tapped, the juice waited for, the glass to the tray.
    bool playJuice(Where where = Where::current()) {
        const int k = WhichJuiceFlavor;
        if (!dragNode(juiceGlass(), underTap(k), 10, where)) return false;
        if (!tapNode(juiceTap(k), {}, where)) return false;
        harness->advance(kJuicePourLasts + 0.1);
        return dragNode(juiceGlass(), kJuiceTraySquare + Vec2(15, 15), 10, where);
    }

    // --- the popcorn making --------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* popcornDoor() const { return picture("UP_PMV_MachinDoor.png"); }
    [[nodiscard]] eng::Sprite* popcornSwitch() const {
        eng::Sprite* off = picture("UP_PMV_LightOff.png");
        return off ? off : picture("UP_PMV_Lighton.png");
    }
    [[nodiscard]] eng::Node* popcornGlass() const {
        for (eng::Node* node : harness->findByClass("ProgressTimer"))
            if (auto* timer = dynamic_cast<eng::ProgressTimer*>(node);
                timer && timer->getSprite()->getFileName() == "UP_PMV_MirrorMachin.png")
                return node;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* bowlButton() const { return picture("UP_PMV_Tool1.png"); }
    [[nodiscard]] eng::Sprite* scoopButton() const { return picture("UP_PMV_Tool2.png"); }
    [[nodiscard]] eng::Sprite* scoop() const { return picture("UP_PMV_UseTool1.png"); }
    [[nodiscard]] eng::Sprite* machineBack() const { return picture("UP_PMV_MachineBack.png"); }
    [[nodiscard]] bool lockedByTheBackground() const {
        return picture("UP_DMV_Bg.png")->getNumberOfRunningActions() > 0;
    }
    /// Waits until the node has the tag and the scene takes touches again.
    bool waitForTag(const eng::Node* node, int tag, double seconds, Where where = Where::current()) {
        return advanceUntil([&] { return node->getTag() == tag && !lockedByTheBackground(); }, seconds,
                            where);
    }
    /// A tool from the panel once it has settled, dragged so that the finger ends at `finger`.
    bool dragFromPanel(eng::Sprite* button, Vec2 finger, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return harness->reach(button) && button->getParent()->getNumberOfRunningActions() == 0;
                },
                3, where))
            return false;
        return dragNode(button, finger, 10, where);
    }
    bool playPopcorn(Where where = Where::current()) {
        if (!tapNode(popcornDoor(), {}, where)) return false;
        if (!dragFromPanel(bowlButton(), kPopcornBowlFinger, where)) return false;
        if (!waitForTag(popcornDoor(), PopcornMakingView::kDoorMayClose, 8, where)) return false;
        if (!tapNode(popcornDoor(), {}, where)) return false;
        harness->advance(1);
        if (!tapNode(popcornSwitch(), {}, where)) return false;
        if (!waitForTag(popcornSwitch(), PopcornMakingView::kSwitchMayGoOff, 9, where)) return false;
        if (!tapNode(popcornSwitch(), {}, where)) return false;
        if (!tapNode(popcornGlass(), {}, where)) return false;
        if (!dragFromPanel(scoopButton(), kPopcornScoopFinger, where)) return false;
        if (!waitForTag(scoop(), PopcornMakingView::kScoopFull, 3, where)) return false;
        if (!dragNode(scoop(), kPopcornCupFinger, 10, where)) return false;
        if (!waitForTag(machineBack(), PopcornMakingView::kMachineMayFinish, 7, where)) return false;
        return tapNode(machineBack(), {}, where);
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
