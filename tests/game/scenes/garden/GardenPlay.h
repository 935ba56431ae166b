#pragma once
// The house garden as its tests see it: the tool panel's four buttons, the leaves, patches and
// stains, the pan on the pile and the bin, the can and the plants, played as a child plays them.
#include <array>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/garden/GardenView.h"
#include "services/Hand_Indication.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace house_garden {
// Where the tools work from the finger (raw), as the garden holds them.
inline constexpr eng::Vec2 kBroomTip{0, -190};
inline constexpr eng::Vec2 kDirtBroomTip{0, -90};
inline constexpr eng::Vec2 kSprayTip{-10, 60};
inline constexpr eng::Vec2 kHouseGardenCanSensor{-80, -80};
inline constexpr eng::Vec2 kGardenPile{686, 96};
inline constexpr eng::Vec2 kGardenBin{926, 300};  // the middle of the bin's drop square
}  // namespace house_garden
using namespace house_garden;

class GardenTest : public ScenePlayTest {
protected:
    GardenTest() {
        isLevelClean = true;  // no speech unless a test says otherwise
        i5Width = 0;          // as the house menu leaves it
    }

    [[nodiscard]] eng::Sprite* toolButton(int n) const { return picture("Gv_PanelTool%d.png", n); }
    [[nodiscard]] eng::Sprite* leaf(int k) const { return picture("Gv_Pan%d.png", k); }
    [[nodiscard]] eng::Sprite* patch(int k) const { return picture("Gv_Dirt%d.png", k); }
    [[nodiscard]] eng::Sprite* stain(int k) const { return picture("Gv_Dust%d.png", k); }
    [[nodiscard]] eng::Sprite* pan() const { return picture("Gv_UseTool2.png"); }
    [[nodiscard]] eng::Sprite* canButton() const {
        return harness->findAllByPicture("UP_GCV_PanelTool2.png").at(0);
    }
    [[nodiscard]] eng::Node* toolPanel() const { return toolButton(1)->getParent(); }
    [[nodiscard]] Hand_Indication* gardenHint(int layer) const { return hnd_Garden[layer]; }
    /// Plant p (1 to 4), whatever frame it shows: the plants are drawn after their shadows.
    [[nodiscard]] eng::Sprite* plant(int p) const { return m_plants[static_cast<size_t>(p - 1)]; }

    /// The garden opened and its tool panel in (there at 2 s).
    void openGarden() {
        harness->run(GardenView::createScene());
        harness->advance(2);
        openedGarden();
    }
    /// The plants found, before any of them changes its picture.
    void openedGarden() {
        const std::array<const char*, 4> first = {"UP_Gv_Grow1Flowe1.png", "UP_Gv_Grow2Flowe1.png",
                                                  "UP_Gv_Grow3Flowe1.png", "UP_Gv_Grow4Flowe1.png"};
        for (size_t p = 0; p < first.size(); ++p) m_plants[p] = picture(first[p]);
    }
    /// Waits until the panel stands still at home and the button can be pressed.
    bool waitForTool(int n, Where where = Where::current()) {
        return advanceUntil(
            [&] { return toolPanel()->getNumberOfRunningActions() == 0 && harness->reach(toolButton(n)); }, 5,
            where);
    }
    /// One move of finger 0 to p, a frame after it.
    void moveTo(Vec2 p) {
        harness->touchMove(0, p);
        harness->step();
    }
    /// With a broom in the finger: each target followed (the tip over it) until it lies on the pile.
    void sweepAll(std::span<eng::Sprite* const> targets, Vec2 tip, Vec2 aim) {
        for (eng::Sprite* target : targets)
            for (int i = 0; i < 300 && target->getTag() != 20; ++i)
                moveTo(aimAt(target) + aim - tip + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    }
    bool sweepTheLeaves(Where where = Where::current()) {
        if (!waitForTool(1, where) || !press(toolButton(1), where)) return false;
        std::array<eng::Sprite*, GardenView::kLeaves> leaves{};
        for (int k = 1; k <= GardenView::kLeaves; ++k) leaves[static_cast<size_t>(k - 1)] = leaf(k);
        sweepAll(leaves, kBroomTip, {10, 10});  // into the square up and right of the leaf's centre
        harness->touchUp(0, harness->centreOf(leaves.back()));
        return true;
    }
    bool sweepThePatches(Where where = Where::current()) {
        if (!waitForTool(3, where) || !press(toolButton(3), where)) return false;
        std::array<eng::Sprite*, GardenView::kPatches> patches{};
        for (int k = 1; k <= GardenView::kPatches; ++k) patches[static_cast<size_t>(k - 1)] = patch(k);
        sweepAll(patches, kDirtBroomTip, {});
        harness->touchUp(0, harness->centreOf(patches.back()));
        return true;
    }
    /// The pan onto the pile, its ring awaited, and the full pan carried into the bin; back when
    /// the panel stands at home again.
    bool scoopAndEmpty(Where where = Where::current()) {
        if (!waitForTool(2, where) || !dragNode(toolButton(2), kGardenPile, 10, where)) return false;
        if (!advanceUntil([&] { return pan()->getTag() == 6 || pan()->getTag() == 33; }, 2, where))
            return false;
        if (!dragNode(pan(), kGardenBin, 10, where)) return false;
        return advanceUntil([&] { return !pan()->isVisible(); }, 4, where);
    }
    /// Every stain still there sprayed until it goes.
    bool sprayTheStains(Where where = Where::current()) {
        if (!waitForTool(4, where) || !press(toolButton(4), where)) return false;
        for (int k = 1; k <= GardenView::kStains; ++k)
            for (int i = 0; i < 200 && stain(k)->getOpacity() > 0; ++i)
                moveTo(aimAt(stain(k)) - kSprayTip + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
        harness->touchUp(0, {512, 384});
        return true;
    }
    /// The can taken once it has come in, and every plant watered until it has grown.
    bool waterThePlants(Where where = Where::current()) {
        if (!waitUntilReady(canButton(), 3, where) || !press(canButton(), where)) return false;
        for (int p = 1; p <= GardenView::kPlants; ++p)
            for (int i = 0; i < 200 && plant(p)->getTag() != 10; ++i)
                moveTo(aimAt(plant(p)) - kHouseGardenCanSensor + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
        harness->touchUp(0, {512, 384});
        return true;
    }
    /// The whole chain up to the spray's end.
    bool cleanTheGarden(Where where = Where::current()) {
        return sweepTheLeaves(where) && scoopAndEmpty(where) && sweepThePatches(where) &&
               scoopAndEmpty(where) && sprayTheStains(where);
    }

private:
    std::array<eng::Sprite*, GardenView::kPlants> m_plants{};
};

}  // namespace gptest
