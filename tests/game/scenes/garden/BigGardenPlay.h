#pragma once
// The big garden as its tests see it: the litter and the bin, the two benches and their popups
// (patches, cracks, nail icons and places, the hammer, the brush), the flower pot, the can on the
// side panel and the plants; the planting close-up's spade, holes, seed bags and spots, can and
// flowers; and each part played as a child would.
#include <array>
#include <cmath>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/garden/GardenView_New.h"
#include "scenes/garden/Main_GardenView.h"
#include "services/Hand_Indication.h"
#include "world/Map_Level.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace big_garden {
inline constexpr int kLitterPieces = 19;
/// A carried litter piece, a nail icon and a seed ride this far above the finger; a patch 50.
inline constexpr eng::Vec2 kLitterCarry{0, 60}, kPatchCarry{0, 50}, kNailCarry{0, 60}, kSeedCarry{0, 60};
inline constexpr eng::Vec2 kBenchBrushProbe{0, -40};
/// The can's sensor from the finger, in the garden and in the planting.
inline constexpr eng::Vec2 kBigGardenCanSensor{-140, -150};
/// A patch is painted at the 72nd move over it (255 down by 3 reaches 39).
inline constexpr int kPaintMoves = 72;
inline constexpr int kPlantGrows[3] = {100, 100, 50};
inline constexpr int kFlowerGrows = 100;
}  // namespace big_garden
using namespace big_garden;

enum class Side { Left, Right };

/// One bench popup's pieces, taken when the garden opens (the nail places change picture later).
struct PopupPieces {
    eng::Node* layer = nullptr;
    std::array<eng::Sprite*, 2> patches{}, cracks{};
    std::array<eng::Sprite*, 4> icons{}, places{};
    eng::Sprite* hammerIcon = nullptr;
    eng::Sprite* hammer = nullptr;
    eng::Sprite* brush = nullptr;
    eng::Sprite* colourBox = nullptr;
    eng::Vec2 hammerProbe;
};

class BigGardenTest : public ScenePlayTest {
protected:
    BigGardenTest() {
        isLevelClean = false;
        allowLog("Level isOpen");
        i5Width = 0;  // as the town side leaves it
    }

    /// The garden run straight; its touches come on after a second.
    void openGarden() {
        harness->run(Main_GardenView::createScene());
        harness->step();
        takePieces();
    }
    /// The town map (the host reports the garden open), its garden building tapped once the map
    /// takes taps, and the garden after the 1 s fade.
    bool openFromTheMap(Where where = Where::current()) {
        showTheMap();
        return enterTheGarden(where);
    }
    /// The town map's first showing, once its clouds have parted (as a fresh start reaches it).
    void showTheMap() {
        host.setAnswer("GardenView", 1);
        harness->run(Map_Level::createScene());
        harness->advance(5.5);
    }
    bool enterTheGarden(Where where = Where::current()) {
        if (!tapNode(picture("Map_Garden.png"), {}, where)) return false;
        if (!advanceUntil([&] { return shownScene() == "Main_GardenView" && !isInTransition(); }, 6, where))
            return false;
        takePieces();
        return true;
    }

    /// The arrow of hint layer k (of the garden, or the planting's one layer for k = 0).
    [[nodiscard]] eng::Sprite* arrowOf(int k) const {
        const eng::Node* layer = k == 0 ? static_cast<eng::Node*>(hand_Plant) : hand_BigGarden[k];
        for (eng::Sprite* s : harness->findAllByPicture("arrow.png"))
            if (s->getParent() == layer) return s;
        return nullptr;
    }
    /// Whether hint layer k's arrow points at p (it hops up to 5 above it).
    [[nodiscard]] bool arrowAt(int k, Vec2 p) const {
        const Vec2 at = arrowOf(k)->getPosition();
        return std::abs(at.x - p.x) < 0.01f && at.y >= p.y - 0.01f && at.y <= p.y + 5.01f;
    }
    [[nodiscard]] eng::Sprite* handOf(int k) const {
        for (eng::Sprite* s : harness->findAllByPicture("Hand_Indication.png"))
            if (s->getParent() == hand_BigGarden[k]) return s;
        return nullptr;
    }

    // --- the litter ----------------------------------------------------------------------------

    [[nodiscard]] eng::Sprite* litter(int n) const { return m_litter.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* bin() const { return picture("KC_bin.png"); }
    [[nodiscard]] eng::Label* binLabel() const {
        return dynamic_cast<eng::Label*>(harness->find([&](eng::Node* n) {
            return n->getParent() == bin() && dynamic_cast<eng::Label*>(n) != nullptr;
        }));
    }
    bool binReady(Where where = Where::current()) {
        return advanceUntil(
            [&] { return bin()->getNumberOfRunningActions() == 0 && bin()->getPositionX() > 0 && inputOn(); },
            3, where);
    }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    bool binPiece(int n, Where where = Where::current()) {
        if (!binReady(where)) return false;
        if (!advanceUntil([&] { return bool(harness->reach(litter(n))); }, 2, where)) return false;
        return dragNode(litter(n), harness->centreOf(bin()) - kLitterCarry, 10, where);
    }
    bool allLitter(Where where = Where::current()) {
        for (int n = 1; n <= kLitterPieces; ++n)
            if (!binPiece(n, where)) return false;
        return true;
    }

    // --- the benches -----------------------------------------------------------------------------

    [[nodiscard]] eng::Sprite* gardenBench(Side s) const { return m_benches[index(s)]; }
    [[nodiscard]] const PopupPieces& popup(Side s) const { return m_popups[index(s)]; }
    [[nodiscard]] bool popupOpen(Side s) const { return popup(s).layer->getScale() > 0; }
    bool openBench(Side s, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(gardenBench(s))); }, 3, where)) return false;
        if (!tapNode(gardenBench(s), {}, where)) return false;
        const PopupPieces& p = popup(s);
        return advanceUntil([&] { return p.layer->getScale() == 1 && waitFree(p.patches[1]); }, 3, where);
    }
    [[nodiscard]] bool waitFree(const eng::Node* node) const {
        return harness->reach(node) && node->getNumberOfRunningActions() == 0;
    }
    /// Patch c dragged so that the carried patch lies on crack `onto`.
    bool patch(Side s, int c, int onto, Where where = Where::current()) {
        const PopupPieces& p = popup(s);
        eng::Sprite* piece = p.patches[static_cast<size_t>(c)];
        if (!advanceUntil([&] { return waitFree(piece); }, 3, where)) return false;
        return dragNode(piece, harness->centreOf(p.cracks[static_cast<size_t>(onto)]) - kPatchCarry, 10,
                        where);
    }
    bool bothPatches(Side s, Where where = Where::current()) {
        return patch(s, 0, 0, where) && patch(s, 1, 1, where);
    }
    /// Nail icon i (1 to 4) carried onto place n.
    bool nail(Side s, int i, int n, Where where = Where::current()) {
        eng::Sprite* icon = popup(s).icons[static_cast<size_t>(i - 1)];
        if (!advanceUntil([&] { return waitFree(icon); }, 3, where)) return false;
        return dragNode(icon, harness->centreOf(popup(s).places[static_cast<size_t>(n - 1)]) - kNailCarry, 10,
                        where);
    }
    /// The hammer taken from the side panel and carried so that its probe lies on place n.
    bool setHammer(Side s, int n, Where where = Where::current()) {
        const PopupPieces& p = popup(s);
        if (!advanceUntil([&] { return waitFree(p.hammerIcon); }, 3, where)) return false;
        return dragNode(p.hammerIcon, harness->centreOf(p.places[static_cast<size_t>(n - 1)]) - p.hammerProbe,
                        10, where);
    }
    /// One tap on the set hammer, once it has stopped.
    bool tapHammer(Side s, Where where = Where::current()) {
        eng::Sprite* hammer = popup(s).hammer;
        if (!advanceUntil([&] { return waitFree(hammer); }, 3, where)) return false;
        return tapNode(hammer, {}, where);
    }
    bool driveNail(Side s, int i, int n, Where where = Where::current()) {
        if (!nail(s, i, n, where) || !setHammer(s, n, where)) return false;
        for (int tap = 0; tap < 3; ++tap)
            if (!tapHammer(s, where)) return false;
        return true;
    }
    bool fourNails(Side s, Where where = Where::current()) {
        for (int n = 1; n <= 4; ++n)
            if (!driveNail(s, n, n, where)) return false;
        return true;
    }
    /// The finger that puts the brush's probe on patch c.
    [[nodiscard]] Vec2 brushOn(Side s, int c) const {
        return harness->centreOf(popup(s).patches[static_cast<size_t>(c)]) - kBenchBrushProbe;
    }
    /// The brush taken and both patches painted in one stroke, then the popup's close waited out.
    bool paint(Side s, Where where = Where::current()) {
        const PopupPieces& p = popup(s);
        if (!advanceUntil([&] { return waitFree(p.brush) && p.brush->getScaleX() > 0; }, 4, where))
            return false;
        if (!rubWith(p.brush, brushOn(s, 0), kPaintMoves, false, where)) return false;
        moreMoves(brushOn(s, 1), kPaintMoves);
        harness->touchUp(0, brushOn(s, 1));
        return true;
    }
    bool repairBench(Side s, Where where = Where::current()) {
        if (!openBench(s, where) || !bothPatches(s, where) || !fourNails(s, where) || !paint(s, where))
            return false;
        return advanceUntil([&] { return !popupOpen(s); }, 3, where);
    }

    // --- the pot, the planting and the watering ---------------------------------------------------

    [[nodiscard]] eng::Sprite* pot() const { return m_pot; }
    [[nodiscard]] eng::Sprite* plant(int k) const { return m_plants.at(static_cast<size_t>(k - 1)); }
    [[nodiscard]] eng::Sprite* canButton() const { return m_canButton; }
    /// The can taken from the side panel and moved `moves` times with its sensor at `sensorAt`.
    bool water(Vec2 sensorAt, int moves, bool lift = true, Where where = Where::current()) {
        if (!advanceUntil([&] { return waitFree(canButton()) && waitFree(canButton()->getParent()); }, 3,
                          where))
            return false;
        return rubWith(canButton(), sensorAt - kBigGardenCanSensor, moves, lift, where);
    }
    bool waterPlant(int k, Where where = Where::current()) {
        return water(harness->centreOf(plant(k)), kPlantGrows[k - 1], true, where);
    }

    [[nodiscard]] bool inPlanting() const { return shownScene() == "GardenView_New"; }
    [[nodiscard]] eng::Sprite* spade() const { return picture("UP_GCV_PanelTool1.png"); }
    [[nodiscard]] eng::Sprite* plantingCan() const {
        for (eng::Sprite* s : harness->findAllByPicture("UP_GCV_PanelTool2.png"))
            if (s->getParent() && s->getParent()->getClassName() == std::string("GardenView_New")) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* hole(int n) const { return m_holes.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* bag(int k) const { return picture("UP_GCV_SeedBag%d.png", k); }
    [[nodiscard]] eng::Sprite* spot(int k) const {
        return harness->findAllByPicture("UP_GCV_MoveSeedBee.png").at(static_cast<size_t>(k - 1));
    }
    [[nodiscard]] eng::Sprite* flower(int k) const { return m_flowers.at(static_cast<size_t>(k - 1)); }
    /// Takes the planting's pieces once it shows.
    void takePlantingPieces() {
        m_holes.clear();
        m_flowers.clear();
        for (eng::Sprite* s : harness->findAllByPicture("UP_GCV_MittiAnim1.png")) m_holes.push_back(s);
        for (int k = 1; k <= 3; ++k) m_flowers.push_back(picture("UP_GCV_Flower%dAnim1.png", k));
    }
    bool tapThePot(Where where = Where::current()) {
        if (!tapNode(pot(), {}, where)) return false;
        if (!advanceUntil([&] { return inPlanting(); }, 1, where)) return false;
        takePlantingPieces();
        return true;
    }
    /// The spade at rest and free to take, once no dig or cover runs.
    bool spadeReady(Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return waitFree(spade()) &&
                       picture("UP_GCV_Background.png")->getNumberOfRunningActions() == 0;
            },
            7, where);
    }
    /// The spade carried along `path` (finger points), the finger lifted at the last.
    bool spadeAlong(const std::vector<Vec2>& path, Where where = Where::current()) {
        if (!spadeReady(where)) return false;
        Harness::TouchResult r = harness->reach(spade());
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        std::vector<Vec2> points = {r.point};
        points.insert(points.end(), path.begin(), path.end());
        harness->dragPath(points);
        return true;
    }
    /// The finger that puts the carried spade on hole n.
    [[nodiscard]] Vec2 spadeOn(int n) const { return harness->centreOf(hole(n)) - Vec2(0, 50); }
    /// High above the holes, so the spade meets none on its way.
    [[nodiscard]] static Vec2 aboveTheHoles(float x) { return {x, 420}; }
    bool digOrCover(int n, Where where = Where::current()) {
        return spadeAlong(
            {aboveTheHoles(harness->centreOf(spade()).x), aboveTheHoles(spadeOn(n).x), spadeOn(n)}, where);
    }
    bool sowSeed(int k, Where where = Where::current()) {
        if (!advanceUntil([&] { return waitFree(bag(k)); }, 7, where)) return false;
        return dragNode(bag(k), harness->centreOf(spot(k)) - kSeedCarry, 10, where);
    }
    bool waterFlower(int k, int moves, bool lift = true, Where where = Where::current()) {
        eng::Sprite* can = plantingCan();
        if (!advanceUntil([&] { return waitFree(can); }, 7, where)) return false;
        return rubWith(can, harness->centreOf(flower(k)) - kBigGardenCanSensor, moves, lift, where);
    }
    bool plantAll(Where where = Where::current()) {
        for (int n = 1; n <= 3; ++n)
            if (!digOrCover(n, where)) return false;
        for (int k = 1; k <= 3; ++k)
            if (!sowSeed(k, where)) return false;
        for (int n = 1; n <= 3; ++n)
            if (!digOrCover(n, where)) return false;
        for (int k = 1; k <= 3; ++k)
            if (!waterFlower(k, kFlowerGrows, true, where)) return false;
        return advanceUntil([&] { return shownScene() == "Main_GardenView"; }, 2, where);
    }

    /// Everything up to the watering: the litter, both benches, the pot and the whole planting.
    bool upToTheWatering(Where where = Where::current()) {
        return allLitter(where) && repairBench(Side::Left, where) && repairBench(Side::Right, where) &&
               tapThePot(where) && plantAll(where);
    }

private:
    static size_t index(Side s) { return s == Side::Left ? 0 : 1; }
    void takePieces() {
        m_litter.clear();
        for (int n = 1; n <= kLitterPieces; ++n) m_litter.push_back(picture("UP_MGV_DustObject%d.png", n));
        m_benches = {picture("UP_MGV_BenchLeft.png"), picture("UP_MGV_BenchRigt.png")};
        m_pot = picture("UP_MGV_FlowerPort.png");
        m_plants.clear();
        for (int k = 1; k <= 3; ++k) m_plants.push_back(picture("UP_MGV_FlW%dAnim1.png", k));
        m_canButton = nullptr;
        for (eng::Sprite* s : harness->findAllByPicture("UP_GCV_PanelTool2.png"))
            if (s->getParent()->getClassName() != std::string("Main_GardenView")) m_canButton = s;
        const std::vector<eng::Node*> layers = harness->findByClass("BenchPopup");
        const char* patches[2][2] = {{"UP_MGV_KillPartL1.png", "UP_MGV_KillPartL1.png"},
                                     {"UP_MGV_RkillPartL.png", "UP_MGV_RkillPartR.png"}};
        const char* cracks[2][2] = {{"UP_MGV_CrackL.png", "UP_MGV_CrackR.png"},
                                    {"UP_MGV_RCrackL.png", "UP_MGV_RCrackR.png"}};
        const char* places[2] = {"UP_KillSetOnBenchAnim1.png", "UP_KillSetOnBenchAnimR1.png"};
        const char* hammers[2] = {"UP_MGV_HammerUseBench.png", "UP_MGV_HammerUseRi.png"};
        const Vec2 probes[2] = {{-120, 150}, {-190, -10}};
        for (size_t s = 0; s < 2; ++s) {
            PopupPieces& p = m_popups[s];
            p.layer = layers.at(s);
            auto in = [&](const char* file) {
                std::vector<eng::Sprite*> found;
                for (eng::Sprite* sprite : harness->findAllByPicture(file))
                    if (sprite->getParent() == p.layer) found.push_back(sprite);
                return found;
            };
            p.patches = {in(patches[s][0]).at(0), in(patches[s][1]).at(s == 0 ? 1 : 0)};
            p.cracks = {in(cracks[s][0]).at(0), in(cracks[s][1]).at(0)};
            const auto icons = in("UP_MGV_KillFAnim1.png");
            const auto at = in(places[s]);
            for (size_t k = 0; k < 4; ++k) {
                p.icons[k] = icons.at(k);
                p.places[k] = at.at(k);
            }
            p.hammerIcon = in("UP_MGV_HammerPanelBench.png").at(0);
            p.hammer = in(hammers[s]).at(0);
            p.brush = in("UP_PGV_ColorBrush.png").at(0);
            p.colourBox = in("UP_PGV_ColorBox.png").at(0);
            p.hammerProbe = probes[s];
        }
    }

    std::vector<eng::Sprite*> m_litter, m_plants, m_holes, m_flowers;
    std::array<eng::Sprite*, 2> m_benches{};
    std::array<PopupPieces, 2> m_popups{};
    eng::Sprite* m_pot = nullptr;
    eng::Sprite* m_canButton = nullptr;
};

}  // namespace gptest
