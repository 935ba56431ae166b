#pragma once
// A child's play of the fish bath, shared by its tests and the beach aquariums' journey. The scene
// draws at 0.8 of its width: points are read in the scene layer's space and touched where they show
// on screen. The tools are held so that their working ends lie over the fish: the shampoo bottle
// 100 above the finger, the sponge and the towel 70 above, the shower's spray 250 below the finger
// (the shower itself hangs 130 above it, never lower than 500). Where the fish's foam patches and
// drops are is read from the fish itself.
#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/scenes/aquarium/AquariumCleanPlay.h"
#include "scenes/aquarium/UP2_Aquarium_BathView.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace fish_bath {
/// Finger to the shampoo bottle's, the sponge's and the towel's centres, and to the shower's spray.
inline constexpr eng::Vec2 kBathShampooReach{0, 100}, kBathSpongeReach{0, 70}, kBathTowelReach{0, 70};
inline constexpr eng::Vec2 kBathSprayReach{0, -250};
/// Where the bottle's centre pours into the water.
inline constexpr eng::Vec2 kBathPourAt{314, 302};
}  // namespace fish_bath
using namespace fish_bath;

class AquariumBathTest : public AquariumCleanTest {
protected:
    void openBath() {
        Aquarium_Selection = 3;
        harness->run(UP2_Aquarium_BathView::createScene());
        harness->step();
        keepBathNodes();
    }
    /// The floating toy takes the picture of the toy tapped: it is kept as the scene made it.
    void keepBathNodes() { m_floatingToy = picture("UP2_Aquarium_Bath_Toy1.png"); }

    [[nodiscard]] eng::SkeletonAnimation* bathFish() const { return figure("UP2_Aquarium_LevelFish4"); }
    [[nodiscard]] eng::Sprite* bathButton(int k) const { return picture("UP2_Aquarium_BathPTool%d.png", k); }
    [[nodiscard]] eng::Node* bathToolPanel() const { return bathButton(1)->getParent(); }
    [[nodiscard]] eng::Sprite* bathCopy(int k) const { return picture("UP2_Aquarium_BathUTool%d.png", k); }
    [[nodiscard]] eng::Sprite* shower() const { return picture("UP2_Aquarium_Bath_Shower.png"); }
    [[nodiscard]] eng::Sprite* toyPanel() const { return picture("UP2_Aquarium_Dec_PanelSide.png"); }
    [[nodiscard]] eng::Sprite* floatingToy() const { return m_floatingToy; }
    /// Toy k on the toy panel.
    [[nodiscard]] eng::Sprite* toy(int k) const {
        for (eng::Sprite* s : harness->findAllByPicture(numbered("UP2_Aquarium_Bath_Toy%d.png", k)))
            if (s->getParent() == toyPanel()) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* closeToys() const {
        for (eng::Sprite* s : harness->findAllByPicture("Castle_Done_btn.png"))
            if (s->getParent() == toyPanel()) return s;
        return nullptr;
    }
    /// A slot's bone on the fish ("Shop_%d" a foam patch, "Drop_%d" a drop), in the layer's space.
    [[nodiscard]] Vec2 onFish(const char* pattern, int n) const {
        eng::SkeletonAnimation* fish = bathFish();
        return layer()->convertToNodeSpace(
            fish->convertToWorldSpaceAR(fish->getBonePosition(numbered(pattern, n))));
    }
    [[nodiscard]] float slotAlpha(const char* pattern, int n) const {
        return bathFish()->getSlotAlpha(numbered(pattern, n));
    }

    /// Down on tool button k once the panel stands still and the button is ready; the finger stays.
    bool takeBathTool(int k, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return isIdle(bathToolPanel()) && bathButton(k)->getOpacity() == 255 &&
                           harness->reach(bathButton(k));
                },
                8, where))
            return false;
        return press(bathButton(k), where);
    }
    /// The bottle taken and tipped over the water; lifted.
    bool pourTheShampoo(Where where = Where::current()) {
        if (!takeBathTool(1, where)) return false;
        moveTo(kBathPourAt - kBathShampooReach);
        lift();
        return true;
    }
    /// The sponge ten times over foam patch n, to and fro; the finger stays down.
    void dab(int n, int moves = 10) {
        for (int i = 0; i < moves; ++i)
            moveTo(onFish("Shop_%d", n) - kBathSpongeReach + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    }
    /// The sponge taken once ready and every patch lathered, until the shower is ready; lifted.
    bool latherTheFish(Where where = Where::current()) {
        if (!takeBathTool(2, where)) return false;
        for (int n = 1; n <= UP2_Aquarium_BathView::kPatches && shower()->getOpacity() != 255; ++n) dab(n);
        lift();
        return shower()->getOpacity() == 255;
    }
    /// Down on the shower once it hangs ready over the tub; the finger stays.
    bool takeTheShower(Where where = Where::current()) {
        if (!advanceUntil(
                [&] { return shower()->getOpacity() == 255 && isIdle(shower()) && harness->reach(shower()); },
                9, where))
            return false;
        return press(shower(), where);
    }
    /// The shower's spray over every patch in turn, until the towel is ready; lifted.
    bool rinseTheFish(Where where = Where::current()) {
        if (!takeTheShower(where)) return false;
        for (int n = 1; n <= UP2_Aquarium_BathView::kPatches && bathButton(3)->getOpacity() != 255; ++n)
            moveTo(onFish("Shop_%d", n) - kBathSprayReach);
        lift();
        return bathButton(3)->getOpacity() == 255;
    }
    /// The towel over every drop in turn, until the toy button is ready; lifted.
    bool dryTheFish(Where where = Where::current()) {
        if (!takeBathTool(3, where)) return false;
        for (int n = 1; n <= UP2_Aquarium_BathView::kDrops && bathButton(4)->getOpacity() != 255; ++n)
            moveTo(onFish("Drop_%d", n) - kBathTowelReach);
        lift();
        return bathButton(4)->getOpacity() == 255;
    }
    /// The toy button tapped once ready.
    bool openTheToys(Where where = Where::current()) {
        if (!takeBathTool(4, where)) return false;
        lift();
        return true;
    }
    /// Toy k tapped once the toy panel stands in and the toy has ended its last bounce.
    bool tapToy(int k, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return isIdle(toyPanel()) && isIdle(bathToolPanel()) && isIdle(toy(k)) &&
                           harness->reach(toy(k));
                },
                3, where))
            return false;
        return tapNode(toy(k), {}, where);
    }
    /// Done tapped once it has grown into reach.
    bool tapBathDone(Where where = Where::current()) {
        if (!advanceUntil([&] { return done()->getScaleX() >= 1 && harness->reach(done()); }, 2, where))
            return false;
        return tapNode(done(), {}, where);
    }
    /// The fish from dirty to dry: the shampoo, the sponge, the shower and the towel.
    bool washTheFish(Where where = Where::current()) {
        return pourTheShampoo(where) && latherTheFish(where) && rinseTheFish(where) && dryTheFish(where);
    }
    /// The whole bath, once the hub has opened it: washed, one toy, and Done; the decoration comes
    /// 2 s later.
    bool bathTheFish(Where where = Where::current()) {
        keepBathNodes();
        return washTheFish(where) && openTheToys(where) && tapToy(1, where) && tapBathDone(where);
    }

private:
    eng::Sprite* m_floatingToy = nullptr;
};

}  // namespace gptest
