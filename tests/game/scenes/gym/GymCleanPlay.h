#pragma once
// The gym's run-up area as its tests see it: the rubbish carried 60 above the finger into the bin,
// the five tools with their probes, the treadmill and its popup's four steps, each played as a
// child would, from the gym menu or on its own.
#include <array>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/gym/GymPushupCleanView.h"
#include "scenes/gym/GymRunupCleanView.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "world/GymLevelScreen.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace gym {
/// A finger here carries a piece (60 above it) onto the bin once it has come in to (946, 94).
inline constexpr eng::Vec2 kGymBinFinger{946, 40};
/// Moves a dirt takes with a step of 3 down to 60: 64 leave it at 63, the 65th clears it.
inline constexpr int kGymStrokesToClear = 65;

/// One tool of the run-up area: its family and where the finger stands from a dirt.
struct GymToolUnderTest {
    const char* name;
    int tool;
    const char* dirt;  ///< %d
    int count;
    eng::Vec2 fingerFromDirt;  ///< minus the probe's offset
    const char* sound;
    float window;
};
inline const std::array<GymToolUnderTest, 5> kRunupTools = {{
    {"sponge", 1, "UP_GymV_SpongD%d.png", 5, {0, -80}, "Spray.mp3", 1.2f},
    {"towel", 2, "UP_GymV_TowelD%d.png", 4, {0, -80}, "Spray.mp3", 1.2f},
    {"hand", 3, "UP_GymV_HandD%d.png", 4, {0, -80}, "Web_Clean.mp3", 0.42f},
    {"floor", 4, "UP_GymV_FloorD%d.png", 6, {0, 240}, "Web_Clean.mp3", 0.42f},
    {"dust", 5, "UP_GymV_FlrDust%d.png", 10, {0, 240}, "sponge.mp3", 2.0f},
}};
/// The popup's fingers: tool 1's probe stands 90 left of and 30 above the finger, the other
/// probe 30 above it.
inline constexpr eng::Vec2 kGymFillFromCrack{90, -30};
inline constexpr eng::Vec2 kGymProbeAbove{0, 30};
inline constexpr std::array<eng::Vec2, 3> kTreadmillCracks = {{{581, 226}, {328, 288}, {445, 334}}};
inline constexpr eng::Vec2 kTreadmillPart{423, 154}, kTreadmillTop{428, 687};
}  // namespace gym
using namespace gym;

class GymRunupPlay : public ScenePlayTest {
protected:
    // The area keeps the panel layout it finds: the town map's, on the way to the clubhouse.
    GymRunupPlay() {
        how_open = 0;
        i5Width = 0;  // as the town side leaves it
    }
    void openRunup() {
        WhichSubLevelCall = kAreaGym;
        harness->run(GymRunupCleanView::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* piece(int n) const { return picture("UP_TCV_Garbage%d.png", n); }
    [[nodiscard]] eng::Sprite* shadow(int n) const { return picture("UP_TCV_GarbageS%d.png", n); }
    [[nodiscard]] eng::Sprite* treadmill() const {
        eng::Sprite* t = picture("UP_MainMachine.png");
        return t ? t : picture("UP_MainMachineDone.png");
    }
    [[nodiscard]] eng::Node* gymButton(int tool) const { return picture(m_icon, tool)->getParent(); }
    [[nodiscard]] static Vec2 gymFinger(const GymToolUnderTest& t, const eng::Node* dirt) {
        return dirt->getPosition() + ViewScales::current().scaled(t.fingerFromDirt);
    }
    /// The bin has come in (1.5 s) and every piece is in it; the buttons in 1.5 s after the last.
    bool binTheRunup(Where where = Where::current()) {
        harness->advance(1.8);
        for (int n = 1; n <= 8; ++n)
            if (!dragNode(piece(n), ViewScales::current().scaled(kGymBinFinger), 10, where)) return false;
        harness->advance(1.8);
        return true;
    }
    bool gymStrokes(const GymToolUnderTest& t, const eng::Node* dirt, int moves, bool lift = true,
                    Where where = Where::current()) {
        if (!waitUntilReady(gymButton(t.tool), 3, where)) return false;
        return rubWith(gymButton(t.tool), gymFinger(t, dirt), moves, lift, where);
    }
    bool cleanGymFamily(const GymToolUnderTest& t, Where where = Where::current()) {
        for (int n = 1; n <= t.count; ++n)
            if (!gymStrokes(t, picture(t.dirt, n), kGymStrokesToClear, true, where)) return false;
        harness->advance(0.3);
        return true;
    }
    bool cleanTheRunup(Where where = Where::current()) {
        for (const GymToolUnderTest& t : kRunupTools)
            if (!cleanGymFamily(t, where)) return false;
        return true;
    }
    /// The treadmill tapped and its popup in (0.5 s).
    bool openTreadmill(Where where = Where::current()) {
        if (!tapNode(treadmill(), {}, where)) return false;
        harness->advance(0.6);
        return true;
    }
    [[nodiscard]] eng::Sprite* item(int n) const { return picture("UP_GRV_ZTool%d.png", n); }
    [[nodiscard]] eng::Sprite* filler(int n) const { return picture("UP_GRV_Ztube%d.png", n); }
    [[nodiscard]] static Vec2 scaled(Vec2 v) { return ViewScales::current().scaled(v); }
    bool fillCrack(int n, int moves = 84, Where where = Where::current()) {
        return rubWith(item(1), scaled(kTreadmillCracks[static_cast<size_t>(n - 1)] + kGymFillFromCrack),
                       moves, true, where);
    }
    bool fitThePart(Where where = Where::current()) {
        return dragNode(item(3), scaled(kTreadmillPart - kGymProbeAbove), 10, where);
    }
    bool clearFiller(int n, int moves = 69, Where where = Where::current()) {
        return rubWith(item(2), scaled(kTreadmillCracks[static_cast<size_t>(n - 1)] - kGymProbeAbove), moves,
                       true, where);
    }
    bool finishThePart(int moves = 67, Where where = Where::current()) {
        return rubWith(item(2), scaled(kTreadmillPart - kGymProbeAbove), moves, true, where);
    }
    bool putTheTopOn(Where where = Where::current()) {
        return dragNode(item(4), scaled(kTreadmillTop - kGymProbeAbove), 10, where);
    }
    bool repairTheTreadmill(Where where = Where::current()) {
        if (!openTreadmill(where)) return false;
        for (int n = 1; n <= 3; ++n)
            if (!fillCrack(n, 84, where)) return false;
        if (!fitThePart(where)) return false;
        for (int n = 1; n <= 3; ++n)
            if (!clearFiller(n, 69, where)) return false;
        return finishThePart(67, where) && putTheTopOn(where);
    }
    bool playTheRunup(Where where = Where::current()) {
        return binTheRunup(where) && cleanTheRunup(where) && repairTheTreadmill(where);
    }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }

    const char* m_icon = "KC_ToolObj_%d.png";  ///< the tool buttons' icons, by tool number
};

namespace gym {
/// The push-up area's four tools: steps of 2 take 98 moves a dirt, steps of 3 take 65.
inline const std::array<GymToolUnderTest, 4> kPushupTools = {{
    {"hands", 1, "UP_GymP_Hand%d.png", 5, {0, -80}, "Web_Clean.mp3", 0.42f},
    {"floor", 2, "UP_GymP_FlrDirt%d.png", 2, {0, 180}, "Web_Clean.mp3", 0.42f},
    {"wall", 3, "UP_GymP_WallDirt%d.png", 2, {0, -80}, "sponge rub.mp3", 1.29f},
    {"dust", 4, "UP_GymP_FlrDust%d.png", 3, {0, 230}, "sponge rub.mp3", 1.29f},
}};
inline constexpr std::array<int, 4> kPushupStrokes = {98, 65, 65, 98};
inline constexpr std::array<eng::Vec2, 4> kPushupOutlines = {
    {{389, 361}, {406, 260}, {649, 618}, {755, 598}}};
inline constexpr std::array<eng::Vec2, 4> kWeldPoints = {{{656, 316}, {666, 255}, {641, 587}, {744, 561}}};
/// The spark tool's probe stands 40 left of and 60 above the finger; a weld's square is 20 x 20
/// from its point.
inline constexpr eng::Vec2 kWeldFingerFromPoint{50, -50};
}  // namespace gym

class GymPushupPlay : public GymRunupPlay {
protected:
    GymPushupPlay() { m_icon = "Tv_PanelTool%d.png"; }
    void openPushup() {
        WhichSubLevelCall = kAreaGym;
        harness->run(GymPushupCleanView::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* pushupPiece(int n) const { return picture("UP_GymP_Garbage%d.png", n); }
    [[nodiscard]] eng::Sprite* pushupMachine() const {
        eng::Sprite* m = picture("UP_GymP_Machine.png");
        return m ? m : picture("UP_GymP_DoneMAchine.png");
    }
    bool binThePushup(Where where = Where::current()) {
        harness->advance(1.8);
        for (int n = 1; n <= 14; ++n)
            if (!dragNode(pushupPiece(n), scaled(kGymBinFinger), 10, where)) return false;
        harness->advance(1.8);
        return true;
    }
    bool cleanThePushup(Where where = Where::current()) {
        for (size_t t = 0; t < kPushupTools.size(); ++t) {
            const GymToolUnderTest& tool = kPushupTools[t];
            for (int n = 1; n <= tool.count; ++n)
                if (!gymStrokes(tool, picture(tool.dirt, n), kPushupStrokes[t], true, where)) return false;
            harness->advance(0.3);
        }
        return true;
    }
    [[nodiscard]] eng::Sprite* partItem(int n) const { return picture("UP_GymP_PanelTool%d.png", n); }
    bool fitPart(int n, Where where = Where::current()) {
        return dragNode(partItem(n), scaled(kPushupOutlines[static_cast<size_t>(n - 1)]), 10, where);
    }
    bool weld(int n, int moves = 30, Where where = Where::current()) {
        return rubWith(partItem(5), scaled(kWeldPoints[static_cast<size_t>(n - 1)] + kWeldFingerFromPoint),
                       moves, true, where);
    }
    bool repairTheMachine(Where where = Where::current()) {
        if (!tapNode(pushupMachine(), {}, where)) return false;
        harness->advance(0.6);
        for (int n = 1; n <= 4; ++n)
            if (!fitPart(n, where)) return false;
        harness->advance(0.6);
        for (int n = 1; n <= 4; ++n)
            if (!weld(n, 30, where)) return false;
        return true;
    }
    bool playThePushup(Where where = Where::current()) {
        return binThePushup(where) && cleanThePushup(where) && repairTheMachine(where);
    }
};

}  // namespace gptest
