#pragma once
// The kitchen's repair scenes as their tests see them: tools whose tip is away from the finger,
// covers set aside and put back, wire ends dragged by their points, and each repair scene played
// through to its done button as a child would. The journeys play the room with these too.
#include <array>
#include <functional>
#include <vector>

#include "eng/Engine.h"
#include "game/scenes/kitchen/KitchenRoom.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace kitchen_repairs {
// From the finger to what works, raw units.
inline constexpr eng::Vec2 kOvenDriverTip{-100, -100};
inline constexpr eng::Vec2 kFridgeDriverTip{100, -50};
inline constexpr eng::Vec2 kGlueTip{-30, 60};
inline constexpr eng::Vec2 kGasTip{100, 200};
inline constexpr eng::Vec2 kPartTwoCarry{130, 0};

// The oven's wire ends, where the finger takes them: left and right, wire by wire.
inline constexpr std::array<eng::Vec2, 3> kLeftEnds = {{{251, 541}, {222, 421}, {270, 345}}};
inline constexpr std::array<eng::Vec2, 3> kRightEnds = {{{509, 293}, {510, 412}, {510, 539}}};
// The fan's glue spots (lower-left corners of their 20 x 20 squares) and the gas valve (30 x 30).
inline constexpr std::array<eng::Vec2, 4> kGlueSpots = {{{597, 387}, {709, 470}, {761, 361}, {671, 315}}};
inline constexpr eng::Vec2 kValve{621, 485};
inline constexpr eng::Vec2 kOvenSeat{366, 435};
inline constexpr eng::Vec2 kFridgeSeat{689, 375};
inline constexpr eng::Vec2 kPartTarget{357, 423};
}  // namespace kitchen_repairs
using namespace kitchen_repairs;

class RepairTest : public KitchenRoomTest {
protected:
    /// The screws as the scene built them, in their order (their pictures change as they turn).
    [[nodiscard]] std::vector<eng::Sprite*> screwsNow() const {
        return harness->findAllByPicture("UP_Oven_Screw1.png");
    }
    /// Runs a repair scene and keeps its four screws in `screws`.
    void openRepair(const eng::Ptr<eng::Scene>& scene) {
        harness->run(scene);
        harness->step();
        screws = screwsNow();
        ASSERT_EQ(screws.size(), 4u);
    }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Rv_DonePanel.png"); }
    /// The sprite in the scene that shows one of the pictures now.
    [[nodiscard]] eng::Sprite* showing(std::initializer_list<const char*> pictures) const {
        for (const char* p : pictures)
            if (eng::Sprite* s = picture(p)) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* screwdriver() const {
        return showing({"UP_Oven_Driver1.png", "UP_Oven_Driver2.png", "UP_Oven_Driver3.png"});
    }
    /// The screw the screwdriver carries on its tip while screwing back.
    [[nodiscard]] eng::Node* tipScrew() const {
        eng::Sprite* driver = screwdriver();
        return driver && !driver->getChildren().empty() ? driver->getChildren().front().get() : nullptr;
    }

    /// Takes the tool on the button (once it is there and settled) and makes one move that puts
    /// its tip, `tip` raw units from the finger, on `at`; lifts there unless told not to.
    bool holdTipAt(const eng::Node* button, Vec2 at, Vec2 tip, bool lift = true,
                   Where where = Where::current()) {
        if (!waitUntilReady(button, 12, where)) return false;
        Harness::TouchResult r = harness->reach(button);
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        harness->step();
        harness->touchMove(0, at - tip);
        harness->step();
        if (lift) harness->touchUp(0, at - tip);
        return true;
    }
    bool holdTipOver(const eng::Node* button, const eng::Node* target, Vec2 tip, bool lift = true,
                     Where where = Where::current()) {
        return holdTipAt(button, harness->centreOf(target), tip, lift, where);
    }

    /// Drags from one point to another by raw touches (ends that are only hit areas).
    void dragPoints(Vec2 from, Vec2 to, int moves = 10) { harness->drag(from, to, moves); }

    // --- the oven back -------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* ovenBackButton() const { return button(1); }
    [[nodiscard]] eng::Sprite* ovenCover() const { return picture("UP_Oven_BUpPart.png"); }
    /// One pass per screw, in the order given, each waited out.
    bool ovenScrewPasses(const std::vector<eng::Sprite*>& set, std::initializer_list<int> order,
                         Where where = Where::current()) {
        for (int i : order) {
            if (!holdTipOver(ovenBackButton(), set.at(static_cast<size_t>(i)), kOvenDriverTip, true, where))
                return false;
            harness->advance(1.95);
        }
        return true;
    }
    /// Each wire joined by dragging its left end onto its right end.
    void joinOvenWires() {
        for (size_t w = 0; w < kLeftEnds.size(); ++w) {
            dragPoints(kLeftEnds[w], kRightEnds[w]);
            harness->step();
        }
    }
    /// The whole oven back, from its opening to the tap on the done button.
    bool playOvenBack(Where where = Where::current()) {
        const std::vector<eng::Sprite*> built = screwsNow();
        if (built.size() != 4) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "the oven's four screws";
            return false;
        }
        if (!ovenScrewPasses(built, {0, 1, 2, 3}, where)) return false;
        if (!tapNode(ovenCover(), {}, where)) return false;
        joinOvenWires();
        if (!dragNode(ovenCover(), kOvenSeat, 10, where)) return false;
        if (!ovenScrewPasses(built, {0, 1, 2, 3}, where)) return false;
        if (!advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1, where)) return false;
        return tapNode(doneButton(), {}, where);
    }

    // --- the oven front ------------------------------------------------------------------------
    /// Both parts into the oven, then the door, the cable, the wall switch, the oven on and off.
    bool playOvenFront(Where where = Where::current()) {
        if (!waitUntilReady(picture("UP_Oven_Tool1.png"), 3, where)) return false;
        if (!dragNode(picture("UP_Oven_Tool1.png"), kPartTarget + Vec2(10, 10), 10, where)) return false;
        if (!waitUntilReady(picture("UP_Oven_Tool2.png"), 3, where)) return false;
        if (!dragNode(picture("UP_Oven_Tool2.png"), kPartTarget + Vec2(10, 10) - kPartTwoCarry, 10, where))
            return false;
        for (const char* next : {"UP_Oven_DoorOpen.png", "UP_Oven_CableOff.png", "UP_Oven_SwichtOn.png",
                                 "UP_Oven_SwitchOff.png"})
            if (!tapNode(picture(next), {}, where)) return false;
        harness->advance(4);
        return tapNode(picture("UP_Oven_SwitchOn.png"), {}, where);
    }

    // --- the fridge's back ---------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* driverButton() const { return button(1); }
    [[nodiscard]] eng::Sprite* ownToolButton() const { return button(2); }
    /// Touches a screw with the screwdriver's tip and waits out the chain of all four.
    bool fridgeScrewChain(eng::Sprite* anyScrew, Where where = Where::current()) {
        if (!holdTipOver(driverButton(), anyScrew, kFridgeDriverTip, true, where)) return false;
        harness->advance(4 * 1.9 + 0.1);
        return true;
    }
    /// Takes the cover off, does the inner repair, puts the cover back and screws the screws in.
    bool playFridgeBack(eng::Sprite* cover, const std::function<bool()>& innerRepair,
                        Where where = Where::current()) {
        const std::vector<eng::Sprite*> built = screwsNow();
        if (built.size() != 4) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "the fridge's four screws";
            return false;
        }
        if (!fridgeScrewChain(built[2], where)) return false;
        if (!tapNode(cover, {}, where)) return false;
        if (!innerRepair()) return false;
        if (!dragNode(cover, kFridgeSeat + Vec2(15, 15), 10, where)) return false;
        if (!fridgeScrewChain(built[1], where)) return false;
        if (!advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1, where)) return false;
        return tapNode(doneButton(), {}, where);
    }
    bool glueTheFan(Where where = Where::current()) {
        for (Vec2 spot : kGlueSpots)
            if (!holdTipAt(ownToolButton(), spot + Vec2(10, 10), kGlueTip, true, where)) return false;
        harness->advance(1.6);
        return true;
    }
    bool refillTheGas(Where where = Where::current()) {
        if (!holdTipAt(ownToolButton(), kValve + Vec2(15, 15), kGasTip, true, where)) return false;
        harness->advance(10.1);
        return true;
    }
    bool playFridgeFan(Where where = Where::current()) {
        return playFridgeBack(
            picture("UP_FCV_FridgePart.png"), [&] { return glueTheFan(where); }, where);
    }
    bool playFridgeGas(Where where = Where::current()) {
        return playFridgeBack(
            picture("UP_FBV_UpPart.png"), [&] { return refillTheGas(where); }, where);
    }

    std::vector<eng::Sprite*> screws;  // openRepair's
};

}  // namespace gptest
