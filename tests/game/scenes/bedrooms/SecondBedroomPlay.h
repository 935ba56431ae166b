#pragma once
// The second bedroom and its fan and wire close-ups as their tests see them: the squeezed scenes
// (points are read in the scene's own space and touched where they show on screen), the room's
// rubbish, toys, frame and lamp, its paged tool panel, and each close-up played as a child would.
#include <array>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/bedrooms/Bedroom_View.h"
#include "scenes/bedrooms/Fan_Popup.h"
#include "scenes/bedrooms/Wire_Popup.h"
#include "world/Level_Screen.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace second_bedroom {
/// A tool as the child meets it: its family's pictures and where its probe sits from the finger.
struct PanelToolUnderTest {
    const char* dirt;  // %d: the dirt's number, from 1; null for the tool carried onto the fan
    int dirts;
    eng::Vec2 probe;  // raw, from the finger to the probe's centre
    float hitHeight;  // of the rectangle at a dirt's centre (25 wide)
    const char* clip;
};
inline constexpr std::array<PanelToolUnderTest, 6> kBedroomTools = {{
    {"BD_WellDurt_%d.png", 3, {-35, 20}, 25, "sponge.mp3"},
    {"BD_Pencil_%d.png", 7, {-35, 20}, 25, "cleaningSpray.mp3"},
    {"BD_Web_%d.png", 4, {0, 50}, 25, "Web_Clean.mp3"},
    {"BD_FoorDurt_%d.png", 3, {-15, -145}, 50, "Web_Clean.mp3"},
    {"BD_Water_%d.png", 3, {0, -100}, 25, "WaterClean.mp3"},
    {nullptr, 1, {-20, 40}, 25, nullptr},
}};
inline constexpr std::array<PanelToolUnderTest, 4> kFanTools = {{
    {"FN_First_Tool_%d.png", 2, {-35, 20}, 25, "sponge.mp3"},
    {"FN_Second_Tool_%d.png", 2, {-35, 20}, 25, "cleaningSpray.mp3"},
    {"FN_Third_Tool_%d.png", 2, {0, 50}, 25, "Web_Clean.mp3"},
    {nullptr, 1, {-20, 40}, 25, nullptr},
}};
/// The wires' ends in the wire close-up's own space: end A and end B, wire by wire.
inline constexpr std::array<eng::Vec2, 4> kEndsA = {{{334, 472}, {360, 410}, {350, 497}, {374, 323}}};
inline constexpr std::array<eng::Vec2, 4> kEndsB = {{{647, 439}, {662, 372}, {707, 363}, {685, 454}}};
/// Where a finger in the room's space puts a carried piece's square on the bin's (as the hint shows).
inline constexpr eng::Vec2 kOverTheBin{858, 170};
inline constexpr int kPieces = 6;
}  // namespace second_bedroom
using namespace second_bedroom;

class SecondBedroomTest : public ScenePlayTest {
protected:
    SecondBedroomTest() { isLevelClean = true; }  // no speech intro unless a test asks for it

    // --- the squeezed scene -----------------------------------------------------------------
    /// The layer of the scene shown now (the room or a close-up): every scene here draws at 0.8
    /// of its width about the middle.
    [[nodiscard]] eng::Node* layer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    /// A point of the scene's own space where it shows on screen.
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }
    /// Where a finger goes so that a probe `probe` from it centres on the point (scene space).
    [[nodiscard]] Vec2 fingerFor(Vec2 target, Vec2 probe) const { return screen(target - probe); }

    // --- the room ---------------------------------------------------------------------------
    void openRoom() {
        harness->run(Bedroom_View::createScene());
        harness->step();
        takeRoomThumbs();
    }
    /// The room's six thumbs, once the room is shown (opened here or from the house menu).
    void takeRoomThumbs() {
        thumbs.clear();
        for (int n = 1; n <= 6; ++n) thumbs.push_back(picture("BDV_Panel_Thumb_%d.png", n));
    }
    /// Piece n (1 to 6): the second one shows the seventh picture.
    [[nodiscard]] eng::Sprite* piece(int n) const { return picture("BD_WestObj_%d.png", n == 2 ? 7 : n); }
    [[nodiscard]] eng::Sprite* bin() const { return picture("KC_bin.png"); }
    [[nodiscard]] eng::Label* counter() const {
        eng::Sprite* front = picture("KC_binFront.png");
        return front ? dynamic_cast<eng::Label*>(front->getChildren().front().get()) : nullptr;
    }
    [[nodiscard]] static constexpr int toyPicture(int toy) { return toy == 1 ? 1 : toy + 5; }
    /// The silhouette and the toy share a picture; the silhouette was made first.
    [[nodiscard]] eng::Sprite* silhouette(int toy) const {
        return harness->findAllByPicture(numbered("BD_CleanToy_%d.png", toyPicture(toy))).at(0);
    }
    [[nodiscard]] eng::Sprite* toy(int n) const {
        return harness->findAllByPicture(numbered("BD_CleanToy_%d.png", toyPicture(n))).at(1);
    }
    [[nodiscard]] eng::Sprite* frame() const { return picture("BD_frame_3.png"); }
    [[nodiscard]] eng::Sprite* lamp() const {
        eng::Sprite* off = picture("BD_lamp_2.png");
        return off ? off : picture("BD_lamp_1.png");
    }
    [[nodiscard]] eng::Sprite* fan() const {
        eng::Sprite* dusty = picture("BDV_Fan_Dust.png");
        return dusty ? dusty : picture("BDV_Fan_Clean.png");
    }
    [[nodiscard]] eng::Node* panelLayer() const { return thumbs.front()->getParent(); }
    [[nodiscard]] eng::Sprite* downButton() const {
        for (eng::Sprite* b : harness->findAllByPicture("BDV_Panel_Btn_Up.png"))
            if (b->isFlippedY()) return b;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* upButton() const {
        for (eng::Sprite* b : harness->findAllByPicture("BDV_Panel_Btn_Up.png"))
            if (!b->isFlippedY()) return b;
        return nullptr;
    }

    /// The piece dragged from where it lies until the finger is over the bin (its square on the
    /// bin's), and let go there.
    bool binPiece(int n, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(piece(n))); }, 2, where)) return false;
        return dragNode(piece(n), screen(kOverTheBin), 10, where);
    }
    /// All six pieces binned, the bin gone and the toys' hint showing.
    bool binAll(Where where = Where::current()) {
        harness->advance(1.5);  // the bin is in
        for (int n = 1; n <= kPieces; ++n)
            if (!binPiece(n, where)) return false;
        return advanceUntil(
            [&] { return bin()->getNumberOfRunningActions() == 0 && counter()->getString() == "0"; }, 4,
            where);
    }
    /// The toy carried so that its centre lands on its silhouette's, and let go.
    bool placeToy(int n, Where where = Where::current()) {
        if (!advanceUntil([&] { return toy(n)->getNumberOfRunningActions() == 0; }, 2, where)) return false;
        return dragNode(toy(n), screen(silhouette(n)->getPosition() - Vec2(0, 40)), 10, where);
    }
    bool placeToys(Where where = Where::current()) {
        for (int n = 1; n <= 3; ++n)
            if (!placeToy(n, where)) return false;
        return true;
    }
    /// The frame straightened, the lamp on, and the tool panel in and settled.
    bool frameAndLamp(Where where = Where::current()) {
        if (!tapNode(frame(), {}, where)) return false;
        if (!tapNode(lamp(), {}, where)) return false;
        return waitForPanel(3, where);
    }
    /// The room up to its tool panel.
    bool openTheToolPanel(Where where = Where::current()) {
        openRoom();
        return binAll(where) && placeToys(where) && frameAndLamp(where);
    }

    // --- the tool panel (the room's or the fan close-up's) ------------------------------------
    /// Until the panel stands still and the thumb could be touched.
    bool waitForPanel(double seconds = 3, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return panelLayer()->getNumberOfRunningActions() == 0 && panelLayer()->getPositionX() == 0;
            },
            seconds, where);
    }
    /// Down on thumb n, then `moves` moves with the finger about `finger` (screen), a frame each;
    /// lifted unless told not to.
    bool useThumb(int n, Vec2 finger, int moves, bool lift = true, Where where = Where::current()) {
        if (!waitForPanel(3, where)) return false;
        return rubWith(thumbs.at(static_cast<size_t>(n - 1)), finger, moves, lift, where);
    }
    /// Where the finger goes so that tool `t` of the table rubs the dirt.
    template <size_t N>
    [[nodiscard]] Vec2 fingerOver(const std::array<PanelToolUnderTest, N>& tools, int t,
                                  const eng::Node* dirt) const {
        const PanelToolUnderTest& tool = tools[static_cast<size_t>(t - 1)];
        const eng::Rect box = dirt->getBoundingBox();
        const Vec2 middle(box.getMidX() + 12.5f, box.getMidY() + tool.hitHeight / 2);
        return fingerFor(middle, tool.probe);
    }
    /// Every dirt of tool t's family rubbed away, 51 moves each.
    template <size_t N>
    bool finishTool(const std::array<PanelToolUnderTest, N>& tools, int t, Where where = Where::current()) {
        const PanelToolUnderTest& tool = tools[static_cast<size_t>(t - 1)];
        for (int n = 1; n <= tool.dirts; ++n) {
            eng::Sprite* dirt = picture(tool.dirt, n);
            if (dirt->getOpacity() == 0) continue;
            if (!useThumb(t, fingerOver(tools, t, dirt), 51, true, where)) return false;
        }
        return true;
    }
    /// The second page of the room's panel.
    bool secondPage(Where where = Where::current()) {
        if (!waitForPanel(3, where)) return false;
        return tapNode(downButton(), {}, where);
    }
    /// The room's sixth tool carried onto the fan; the fan close-up is being pushed.
    bool toolOnTheFan(bool lift = true, Where where = Where::current()) {
        if (!secondPage(where)) return false;
        return useThumb(6, fingerFor(fanCentre(), kBedroomTools[5].probe), 2, lift, where);
    }
    [[nodiscard]] Vec2 fanCentre() const {
        const eng::Rect box = fan()->getBoundingBox();
        return {box.getMidX() + 12.5f, box.getMidY() + 12.5f};
    }

    // --- the close-ups ----------------------------------------------------------------------
    /// Until the close-up is shown, its fade over.
    bool shown(const char* name, double seconds = 2, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return harness->sceneChanges().back().name == name && !harness->director()->isPaused() &&
                       harness->director()->getEventDispatcher()->isEnabled();
            },
            seconds, where);
    }
    /// The close-up, once shown, pops as it does when it is done: with input left off.
    void popWhenShown(const char* name, Where where = Where::current()) {
        if (!shown(name, 4, where)) return;
        harness->director()->getEventDispatcher()->setEnabled(false);
        harness->director()->popScene();
        harness->step();
    }
    /// The fan close-up's thumbs, once it is shown.
    void takeFanThumbs() {
        thumbs.clear();
        for (int n : {1, 2, 3, 6}) thumbs.push_back(picture("BDV_Panel_Thumb_%d.png", n));
    }
    /// The fan close-up's three rubbing tools, both layers each.
    bool cleanTheFan(Where where = Where::current()) {
        for (int t = 1; t <= 3; ++t)
            if (!finishTool(kFanTools, t, where)) return false;
        return true;
    }
    /// Its fourth tool onto the fan; the wire close-up is being pushed.
    bool wireToolOnTheFan(bool lift = true, Where where = Where::current()) {
        const eng::Rect box = picture("FN_Fan.png")->getBoundingBox();
        const Vec2 centre(box.getMidX() + 12.5f, box.getMidY() + 12.5f);
        return useThumb(4, fingerFor(centre, kFanTools[3].probe), 2, lift, where);
    }
    /// A drag by points of the wire close-up's space, `moves` moves.
    void dragEnds(Vec2 from, Vec2 to, int moves = 10) { harness->drag(screen(from), screen(to), moves); }
    /// The four wires joined, each from its end A.
    void joinAllWires() {
        for (size_t w = 0; w < kEndsA.size(); ++w) dragEnds(kEndsA[w], kEndsB[w]);
    }

    // --- the whole room, as a journey plays it ---------------------------------------------
    /// The second house's menu (run here, as the town map leaves it), room 6 tapped, and the room
    /// shown and past its speech intro, which holds it until the bubble has closed.
    bool openRoomFromTheHouseMenu(Where where = Where::current()) {
        WhichSubLevelCall = kAreaSecondHouse;
        WhichHouseCall = 2;
        harness->run(Level_Screen::createScene());
        harness->advance(1.6);
        if (!tapNode(picture("LS_Icon_Dirt_7.png"), {}, where)) return false;
        if (!shown("Bedroom_View", 2.5, where)) return false;
        takeRoomThumbs();
        return advanceUntil([&] { return bool(harness->reach(piece(1))); }, 12, where);
    }
    /// The room up to the fan: six pieces, three toys, the frame and the lamp, and the five
    /// cleaning tools over both pages.
    bool cleanTheRoom(Where where = Where::current()) {
        if (!binAll(where) || !placeToys(where) || !frameAndLamp(where)) return false;
        for (int t = 1; t <= 5; ++t) {
            if (t == 4 && !secondPage(where)) return false;
            if (!finishTool(kBedroomTools, t, where)) return false;
        }
        return true;
    }
    /// The sixth tool onto the fan, the fan close-up's four tools with the wire close-up's four
    /// wires between, both pops, and back in the room with its input on.
    bool throughBothCloseUps(Where where = Where::current()) {
        if (!toolOnTheFan(true, where) || !shown("Fan_Popup", 1.5, where)) return false;
        takeFanThumbs();
        if (!waitForPanel(1.5, where) || !cleanTheFan(where)) return false;
        if (!wireToolOnTheFan(true, where) || !shown("Wire_Popup", 1, where)) return false;
        joinAllWires();
        return shown("Bedroom_View", 6, where);
    }
    std::vector<eng::Sprite*> thumbs;
};

}  // namespace gptest
