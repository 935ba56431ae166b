#pragma once
// The boxing race, the dance hall and the dance stage as their tests see them, and each played as
// a child would: the glove tapped whenever it is idle, the jigsaw's pieces carried from the tray,
// the three tools rubbed over their dirt, the light lifted to its outline, the stage's three
// choices, Done and the dance buttons.
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/gym/BoxingView.h"
#include "scenes/gym/dance_decoration.h"
#include "scenes/gym/dance_view.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace gym_dance {
/// Strokes a dance-hall dirt takes: 255 down by 5 to 15 after 48, and the 49th takes it away.
inline constexpr int kDanceStrokesToClear = 49;
/// The tools' probes from the finger, in order: the floor tool, the dust brush, the wall tool.
inline constexpr eng::Vec2 kDanceProbes[3] = {{0, -90}, {0, 60}, {0, 90}};
/// Where each jigsaw piece goes (its centre, in the popup's space, which is the screen's at full size).
inline constexpr eng::Vec2 kDanceTargets[6] = {{365, 419}, {373, 598}, {657, 285},
                                               {622, 443}, {504, 321}, {604, 594}};
/// A finger here carries the fallen light (50 above it) onto its outline at (516, 694).
inline constexpr eng::Vec2 kDanceLightOnItsOutline{516, 644};
inline constexpr int kBoxingPunchesToWin = 29;
}  // namespace gym_dance
using namespace gym_dance;

class GymDanceTest : public ScenePlayTest {
protected:
    GymDanceTest() {
        isLevelClean = true;
        i5Width = 0;  // as the town side leaves it
    }

    // --- the boxing race -------------------------------------------------------------------
    void openBoxing() {
        harness->run(BoxingView::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* glove() const { return picture("UP_Box_GlovesL.png"); }
    [[nodiscard]] eng::Sprite* computerGlove() const { return picture("UP_Box_GlovesR.png"); }
    [[nodiscard]] eng::Sprite* marker(int side) const {
        return harness->findAllByPicture("UP_Boxing_ProgreesBar.png").at(static_cast<size_t>(side));
    }
    [[nodiscard]] eng::Sprite* childMarker() const { return marker(0); }
    [[nodiscard]] eng::Sprite* computerMarker() const { return marker(1); }
    [[nodiscard]] eng::Sprite* instructionCard() const { return picture("UP_InstructionBoxing.png"); }
    [[nodiscard]] eng::Sprite* instructionButton() const { return picture("UP_InstructionButton.png"); }
    [[nodiscard]] eng::Sprite* winBanner() const { return picture("UP_CRV_youwin.png"); }
    [[nodiscard]] eng::Sprite* lossBanner() const { return picture("UP_CRV_failed.png"); }
    /// The end-of-level menu is open: its home button pulses.
    [[nodiscard]] bool endMenuOpened() const {
        eng::Sprite* home = picture("Btn_Menu.png");
        return home && home->getParent()->getNumberOfRunningActions() > 0;
    }
    /// The glove tapped as soon as it is idle; false when the race ended first or the tap failed.
    bool punchWhenIdle(Where where = Where::current()) {
        if (!advanceUntil([&] { return glove()->getNumberOfRunningActions() == 0; }, 2, where)) return false;
        return tapNode(glove(), {}, where);
    }
    /// From the start, the child's glove tapped whenever idle until the win banner grows.
    bool winTheRace(Where where = Where::current()) {
        harness->advance(8.05);
        for (int i = 0; i < kBoxingPunchesToWin; ++i)
            if (!punchWhenIdle(where)) return false;
        return winBanner()->getNumberOfRunningActions() > 0;
    }

    // --- the dance hall ----------------------------------------------------------------------
    void openHall() {
        harness->run(dance_view::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* crack() const { return picture("dance_floor_crack.png"); }
    [[nodiscard]] eng::Sprite* thumb(int n) const { return picture("dance_jigsaw_panel_%d.png", n); }
    /// The placed piece (the drag image may wear the same picture while carried).
    [[nodiscard]] eng::Sprite* placedPiece(int n) const {
        for (eng::Sprite* s : harness->findAllByPicture(numbered("dance_jigsaw_%d.png", n)))
            if (s->getPosition() == kDanceTargets[n - 1]) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Node* popup() const { return thumb(1)->getParent(); }
    [[nodiscard]] eng::Sprite* floorObject(int n) const { return picture("dance_floor_obj_%d.png", n); }
    [[nodiscard]] eng::Sprite* dust(int n) const { return picture("dance_dust_obj_%d.png", n); }
    [[nodiscard]] eng::Sprite* wallCrack() const { return picture("dance_wall_crack.png"); }
    [[nodiscard]] eng::Sprite* light() const { return picture("Light_Floor.png"); }
    [[nodiscard]] eng::Sprite* lightOutline() const { return picture("Light_Up_Shadow.png"); }
    /// Tool button t (from 0): the panel's picture, not the one carried in the finger.
    [[nodiscard]] eng::Sprite* toolButton(int t) const {
        for (eng::Sprite* s : harness->findAllByPicture(numbered("dance_view_use_tool_%d.png", t + 1)))
            if (s->getParent() != harness->runningScene()->getChildren().front().get()) return s;
        return nullptr;
    }
    [[nodiscard]] std::vector<eng::Sprite*> family(int t) const {
        if (t == 0) return {floorObject(1), floorObject(2)};
        if (t == 1) return {dust(1), dust(2), dust(3)};
        return {wallCrack()};
    }
    /// The popup scaled in after the crack's tap.
    bool openTheJigsaw(Where where = Where::current()) {
        if (!tapNode(crack(), {}, where)) return false;
        return advanceUntil([&] { return popup()->getNumberOfRunningActions() == 0; }, 1, where);
    }
    /// Down on thumbnail n, the finger carried to `to` in 10 moves; lifted unless told not to.
    bool carryPiece(int n, eng::Vec2 to, bool lift = true, Where where = Where::current()) {
        Harness::TouchResult r = harness->reach(thumb(n));
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        harness->step();
        for (int i = 1; i <= 10; ++i) {
            harness->touchMove(0, r.point + (to - r.point) * (static_cast<float>(i) / 10));
            harness->step();
        }
        if (lift) {
            harness->touchUp(0, to);
            harness->step();
        }
        return true;
    }
    bool placeAllPieces(Where where = Where::current()) {
        for (int n = 1; n <= dance_view::kPieces; ++n)
            if (!carryPiece(n, kDanceTargets[n - 1], true, where)) return false;
        return placedPiece(dance_view::kPieces)->isVisible();
    }
    /// The panel home and still, the button there to be taken.
    bool toolReady(int t, Where where = Where::current()) {
        const eng::Node* button = toolButton(t);
        return advanceUntil(
            [&] {
                return bool(harness->reach(button)) && button->getParent()->getNumberOfRunningActions() == 0;
            },
            4, where);
    }
    [[nodiscard]] static eng::Vec2 fingerFor(int t, const eng::Node* dirt) {
        return dirt->getParent()->convertToWorldSpace(dirt->getPosition()) - kDanceProbes[t];
    }
    /// Tool t taken and moved `moves` times with the finger at `finger`; lifted unless told not to.
    bool strokesAt(int t, eng::Vec2 finger, int moves, bool lift = true, Where where = Where::current()) {
        if (!toolReady(t, where)) return false;
        return rubWith(toolButton(t), finger, moves, lift, where);
    }
    bool cleanWithTool(int t, Where where = Where::current()) {
        for (eng::Sprite* dirt : family(t)) {
            if (dirt->getOpacity() == 0) continue;
            if (!strokesAt(t, fingerFor(t, dirt), kDanceStrokesToClear, true, where)) return false;
            harness->step();
        }
        return true;
    }
    bool cleanAll(Where where = Where::current()) {
        for (int t = 0; t < 3; ++t)
            if (!cleanWithTool(t, where)) return false;
        return true;
    }
    /// The light carried from where it lies to the finger's place, lifted there.
    bool liftLight(eng::Vec2 to = kDanceLightOnItsOutline, Where where = Where::current()) {
        return dragNode(light(), to, 10, where);
    }
    /// The hall from the start to the light hung: crack, six pieces, three tools, the light.
    bool playTheHall(Where where = Where::current()) {
        harness->advance(0.5);
        return openTheJigsaw(where) && placeAllPieces(where) && cleanAll(where) &&
               liftLight({516, 644}, where) && light()->getOpacity() == 254;
    }

    // --- the dance stage ---------------------------------------------------------------------
    void openStage() {
        harness->run(dance_decoration::createScene());
        harness->step();
    }
    /// Choice button k (1 stage, 2 speakers, 3 bunting): the button around the picture.
    [[nodiscard]] eng::Node* choiceButton(int k) const {
        return picture("dance_decoration_%d.png", k)->getParent();
    }
    [[nodiscard]] eng::Node* doneButton() const { return picture("Rv_DonePanel.png")->getParent(); }
    [[nodiscard]] eng::Sprite* stageItem(int k) const {
        static const char* const kPatterns[] = {"dance_decoration_stage_%d.png",
                                                "dance_decoration_speker_%d.png",
                                                "dance_decoration_ptakda_%d.png"};
        for (int c = 1; c <= 5; ++c)
            if (eng::Sprite* s = picture(kPatterns[k - 1], c)) return s;
        return nullptr;
    }
    /// Dance button k (1 to 4); its indicator wears the same picture.
    [[nodiscard]] eng::Sprite* danceButton(int k) const {
        return harness->findAllByPicture(numbered("Dance_Button_%d.png", k)).at(0);
    }
    [[nodiscard]] eng::Sprite* indicator(int k) const {
        return harness->findAllByPicture(numbered("Dance_Button_%d.png", k)).at(1);
    }
    /// The button whose indicator stands at the bottom centre, or 0.
    [[nodiscard]] int shownTarget() const {
        for (int k = 1; k <= 4; ++k)
            if (indicator(k)->getPosition() == eng::Vec2(512, 52) &&
                indicator(k)->getNumberOfRunningActions() == 0)
                return k;
        return 0;
    }
    bool tapChoice(int k, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(choiceButton(k))); }, 2, where)) return false;
        if (!tapNode(choiceButton(k), {}, where)) return false;
        harness->step();
        return true;
    }
    /// The three choices once each and Done, the dance buttons grown in.
    bool decorateAndStart(Where where = Where::current()) {
        for (int k = 1; k <= 3; ++k)
            if (!tapChoice(k, where)) return false;
        if (!advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1, where)) return false;
        if (!tapNode(doneButton(), {}, where)) return false;
        return advanceUntil(
            [&] { return shownTarget() != 0 && danceButton(4)->getNumberOfRunningActions() == 0; }, 2, where);
    }
    /// The shown target tapped once it is there.
    bool danceOnce(Where where = Where::current()) {
        if (!advanceUntil([&] { return shownTarget() != 0; }, 3, where)) return false;
        return tapNode(danceButton(shownTarget()), {}, where);
    }
};

}  // namespace gptest
