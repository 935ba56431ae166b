#pragma once
// A child's play of the basketball ground, shared by its scene tests and its journey: the litter
// into the bin, the two tools over their dirt, the done button, the net's jigsaw and the shots.
#include <string>

#include "core/GameState.h"
#include "game/scenes/sports/GroundPlay.h"
#include "scenes/sports/BasketBallCleanView.h"
#include "scenes/sports/BasketBall_PlayView.h"
#include "services/setting_panel.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace basketball {
inline constexpr int kBasketLitter = 7;
inline constexpr int kBasketPatches = 3;
inline constexpr int kMovesToClearAPatch = 103;
// Where the finger stands so that the tool's probe meets the patch (raw, from the patch).
inline constexpr eng::Vec2 kUnderAWeb{30, 110};
inline constexpr eng::Vec2 kUnderADust{30, 125};
// The piece is carried 60 above the finger.
inline constexpr eng::Vec2 kCarriedAbove{0, 60};
inline constexpr eng::Vec2 kBallRest{512, 80};
}  // namespace basketball
using namespace basketball;

class BasketBallTest : public GroundTest {
protected:
    BasketBallTest() : GroundTest(kBasketLitter) {
        allowLog("Move---Dis");
        ScaleXY = 0.85f;
        i5Width = 0;  // as the town side leaves it
    }

    [[nodiscard]] eng::Sprite* web(int n) const { return picture("Tv_webDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* dust(int n) const { return picture("UP_GymP_FlrDust%d.png", n); }
    [[nodiscard]] eng::Sprite* webCleaner() const { return picture("Tv_PanelTool2.png"); }
    [[nodiscard]] eng::Sprite* floorCleaner() const { return picture("Tv_PanelTool4.png"); }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Rv_DonePanel.png"); }
    [[nodiscard]] eng::Sprite* net() const { return picture("UP_BasketNet.png"); }
    [[nodiscard]] eng::Sprite* trayPiece(int n) const { return picture("UP_BBC_PnlPzlT%d.png", n); }
    [[nodiscard]] eng::Sprite* place(int n) const {
        // The stand-in takes a place's picture while carried: the place is the one in the net.
        for (eng::Sprite* s : harness->findAllByPicture(numbered("UP_BBC_PnlPzlU%d.png", n)))
            if (s->getLocalZOrder() != 30) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* ball() const {
        for (eng::Sprite* s : harness->findAllByPicture("UP_BasketBallMain.png"))
            if (s->getLocalZOrder() == 8) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* cardButton() const { return picture("UP_InstructionButton.png"); }

    void openCleanUp() {
        harness->run(BasketBallCleanView::createScene());
        harness->step();
    }
    void openPlay() {
        harness->run(BasketBall_PlayView::createScene());
        harness->step();
    }

    /// The tool on `button` over the patch for `moves` moves, finger lifted unless told not to.
    bool rubPatch(eng::Sprite* button, const eng::Node* patch, Vec2 under, int moves, bool lift = true,
                  Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return harness->reach(button) && button->getParent()->getNumberOfRunningActions() == 0;
                },
                3, where))
            return false;
        return rubWith(button, patch->getPosition() + under, moves, lift, where);
    }
    bool cleanWebs(Where where = Where::current()) {
        for (int n = 1; n <= kBasketPatches; ++n)
            if (!rubPatch(webCleaner(), web(n), kUnderAWeb, kMovesToClearAPatch, true, where)) return false;
        return true;
    }
    bool cleanDust(Where where = Where::current()) {
        for (int n = 1; n <= kBasketPatches; ++n)
            if (!rubPatch(floorCleaner(), dust(n), kUnderADust, kMovesToClearAPatch, true, where))
                return false;
        return true;
    }
    /// From the scene's start to the pulsing done button.
    bool cleanTheGround(Where where = Where::current()) {
        return binAllLitter(where) && cleanWebs(where) && cleanDust(where) &&
               advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1, where);
    }

    bool openTheNet(Where where = Where::current()) {
        if (!tapNode(net(), {}, where)) return false;
        harness->advance(0.5);
        return true;
    }
    /// Tray piece n carried so that the stand-in comes onto its place's centre.
    bool placePiece(int n, Where where = Where::current()) {
        eng::Sprite* piece = trayPiece(n);
        if (!advanceUntil([&] { return harness->reach(piece) && piece->getNumberOfRunningActions() == 0; }, 2,
                          where))
            return false;
        return dragNode(piece, aimAt(place(n)) - kCarriedAbove, 10, where);
    }
    bool placeAllPieces(Where where = Where::current()) {
        for (int n = 1; n <= BasketBall_PlayView::kPieces; ++n)
            if (!placePiece(n, where)) return false;
        return true;
    }
    /// Waits until the ball rests in reach and the court takes touches again.
    bool waitForTheBall(double seconds = 20, Where where = Where::current()) {
        eng::Sprite* court = picture("UP_BasketBallPlayBG.png");
        return advanceUntil(
            [&] {
                return ball()->isVisible() && ball()->getPosition() == kBallRest &&
                       court->getNumberOfRunningActions() == 0 && harness->reach(ball());
            },
            seconds, where);
    }
    /// The ball flicked up to the point and let go there.
    bool shootTo(Vec2 to, Where where = Where::current()) { return dragNode(ball(), to, 10, where); }
    bool basketsUntilTheWin(Where where = Where::current()) {
        for (int shot = 1; shot <= BasketBall_PlayView::kBaskets - 1; ++shot) {
            if (!waitForTheBall(20, where)) return false;
            if (!shootTo({514, 560}, where)) return false;
        }
        return true;
    }
};

}  // namespace gptest
