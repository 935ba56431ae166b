#pragma once
// A child's play of the beach's castle level, shared by its scene tests and its journey: the
// pieces dragged onto their shadows in the puzzle, then the designer's parts and designs and Done.
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/ui/Button.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/beach/Castle_Shadow_Popup.h"
#include "scenes/beach/Castle_View.h"
#include "services/setting_panel.h"
#include "world/MapBeach.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace castle {
// The piece's drop box (45 x 30, half its 90 x 90 picture back from its centre and 60 up) comes
// onto a shadow's centre when the piece's centre stands this far from it.
inline constexpr eng::Vec2 kCastleDropFromCentre{22.5f, -30};
inline constexpr int kCastleFirstTwinned = 4;
}  // namespace castle
using namespace castle;

class CastleTest : public ScenePlayTest {
protected:
    CastleTest() {
        isLevelClean = true;  // no speech intro unless a test asks for it
        i5Width = 130;        // the beach side's inset
    }

    [[nodiscard]] eng::Node* layer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }

    // --- the puzzle -------------------------------------------------------------------------
    void openPuzzle() {
        harness->run(Castle_Shadow_Popup::createScene());
        harness->step();
        keepTicks();
    }
    /// The ticks in the order they were made: a flying tick is raised, which reorders its layer.
    void keepTicks() { m_ticks = harness->findAllByPicture("Castle_Shadow_Right_sign.png"); }
    /// The beach map, and its level 2 a second after the tap, through its 1 s fade.
    bool openPuzzleFromTheBeachMap(Where where = Where::current()) {
        harness->run(MapBeach::createScene());
        harness->advance(2.05);
        if (!tapNode(picture("MapB_Level2.png"), {}, where)) return false;
        return advanceUntil([&] { return shownScene() == "Castle_Shadow_Popup" && !isInTransition(); }, 3,
                            where);
    }
    [[nodiscard]] eng::Node* sidePanel() const { return picture("Castle_View_MainPanel.png")->getParent(); }
    /// Piece k on the side panel (not the showcase's button of the same picture).
    [[nodiscard]] eng::Sprite* piece(int k) const {
        for (eng::Sprite* s : harness->findAllByPicture(numbered("Castle_View_MainPanel_%d.png", k)))
            if (s->getParent() == sidePanel()) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* tick(int k) const { return m_ticks.at(static_cast<size_t>(k - 1)); }
    /// Shadow k of piece k, or its twin (pieces 4 to 8).
    [[nodiscard]] eng::Sprite* shadow(int k, bool twin = false) const {
        for (eng::Sprite* s : harness->findAllByPicture(numbered("Castle_Use_%d.png", k)))
            if (s->isFlippedX() == twin) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* arrow(bool down) const {
        for (eng::Sprite* s : harness->findAllByPicture("Castle_Shadow_Popup_Prev_btn.png"))
            if (s->isFlippedY() == down) return s;
        return nullptr;
    }
    /// Waits until the piece can be taken, then drags it so that its drop box lands on the point
    /// (the scene layer's space) and lifts there.
    bool dropAt(int k, Vec2 boxCentre, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return harness->reach(piece(k)) && piece(k)->getNumberOfRunningActions() == 0 && isIdle();
                },
                6, where))
            return false;
        return dragNode(piece(k), screen(boxCentre + kCastleDropFromCentre), 5, where);
    }
    bool dropOnShadow(int k, bool twin = false, Where where = Where::current()) {
        return dropAt(k, shadow(k, twin)->getPosition(), where);
    }
    /// The touch locks (the hand's 2 s and the tick's 1.6 s) are over.
    [[nodiscard]] bool isIdle() const {
        return picture("Castle_View_Bg.png")->getNumberOfRunningActions() == 0 &&
               !(harness->findByClass("SkeletonAnimation").empty()) && handParked();
    }
    [[nodiscard]] bool handParked() const {
        for (eng::Node* n : harness->findByClass("SkeletonAnimation"))
            if (n->getLocalZOrder() == 20) return n->getNumberOfRunningActions() == 0;
        return true;
    }
    bool switchPage(Where where = Where::current()) {
        eng::Sprite* bright = arrow(true)->getOpacity() == 255 ? arrow(true) : arrow(false);
        if (!advanceUntil(
                [&] {
                    return harness->reach(bright) && bright->getNumberOfRunningActions() == 0 && isIdle();
                },
                4, where))
            return false;
        return tapNode(bright, {}, where);
    }
    /// All eight pieces onto their thirteen shadows, page by page.
    bool solvePuzzle(Where where = Where::current()) {
        for (int k = 1; k <= Castle_Shadow_Popup::kPieces; ++k) {
            if (k == 5 && !switchPage(where)) return false;
            if (!dropOnShadow(k, false, where)) return false;
            if (k >= kCastleFirstTwinned && !dropOnShadow(k, true, where)) return false;
        }
        return true;
    }

private:
    std::vector<eng::Sprite*> m_ticks;

protected:
    // --- the designer -----------------------------------------------------------------------
    void openDesigner() {
        harness->run(Castle_View::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Button* button(int tag) const {
        for (eng::Node* n : harness->findByClass("Button"))
            if (n->getTag() == tag && n->getParent() && n->getParent()->getParent() &&
                dynamic_cast<eng::ScrollView*>(n->getParent()->getParent()))
                return static_cast<eng::Button*>(n);
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* part(int i) const {
        // 1 to 8 the parts, 9 to 13 the twins of 4 to 8 (mirrored), by their draw order.
        const int k = i <= 8 ? i : i - 5;
        const bool twin = i > 8;
        for (eng::Node* n : layer()->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(n);
                s && s->getFileName().rfind(numbered("Castle_View_%d_", k), 0) == 0 &&
                s->isFlippedX() == twin)
                return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* done() const { return picture("Castle_Done_btn.png"); }
    [[nodiscard]] eng::Sprite* closeButton() const { return picture("Castle_View_Close.png"); }
    /// Waits until the button can be pressed and nothing moves, then taps it.
    bool tapButton(int tag, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    eng::Button* b = button(tag);
                    return b && harness->reach(b) && !panelsMoving();
                },
                6, where))
            return false;
        return tapNode(button(tag), {}, where);
    }
    [[nodiscard]] bool panelsMoving() const {
        const eng::Node* designs = closeButton()->getParent();
        const eng::Node* parts = button(101) ? button(101)->getParent()->getParent()->getParent() : nullptr;
        return designs->getNumberOfRunningActions() > 0 || (parts && parts->getNumberOfRunningActions() > 0);
    }
    /// Part k's button, then its design d, once the part has stopped squashing.
    bool design(int k, int d, Where where = Where::current()) {
        if (!tapButton(100 + k, where)) return false;
        if (!advanceUntil([&] { return part(k)->getNumberOfRunningActions() == 0; }, 2, where)) return false;
        if (!tapButton(10 * k + d, where)) return false;
        harness->advance(0.65);
        return true;
    }
    /// Done at its centre (clear of the panel's gear), once its pulse has it at its full size.
    bool tapDone(Where where = Where::current()) {
        if (!advanceUntil([&] { return done()->getScaleX() >= 0.999f; }, 2, where)) return false;
        return tapNode(done(), {}, where);
    }
    bool closeDesigns(Where where = Where::current()) {
        if (!tapNode(closeButton(), {}, where)) return false;
        return advanceUntil([&] { return !panelsMoving(); }, 3, where);
    }
    /// Design d for every part, closing the design panel after each.
    bool designAll(int d, Where where = Where::current()) {
        for (int k = 1; k <= Castle_View::kParts; ++k) {
            if (!design(k, d, where)) return false;
            if (!closeDesigns(where)) return false;
        }
        return true;
    }
};

}  // namespace gptest
