#pragma once
// The swimming area as its tests see it: the pool's and the hall's rubbish, the drop strip left of
// the bin's rim, the sponge and the web brush on the left-hand panel with their probes, the valves
// and the wheel, the hall's doors and the jigsaw cabins, and each played as a child would, from
// the swimming menu or on its own.
#include <array>
#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/pool/ladies_toilet_pipe_jigso.h"
#include "scenes/pool/ladies_toilet_wall_jigso.h"
#include "scenes/pool/ladies_washroom.h"
#include "scenes/pool/swimmingpool_view.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "world/Swiming_Level_Popup.h"

namespace gptest {

/// A finger here carries a piece (50 above it) onto the strip at (899, 150), 50 x 20.
inline constexpr eng::Vec2 kOnTheDropStrip{924, 110};
/// Strokes a dirt takes: 255 down by 5 to 15 after 48, and the 49th takes it away.
inline constexpr int kPoolStrokesToClear = 49;
inline constexpr int kWheelMoves = 101;

/// One of the two places with rubbish and the two tools: the pool or the hall.
struct PoolPlaceUnderTest {
    const char* name;
    int rubbish;
    const char* rubbishPicture;  ///< of piece 1, found by picture
    int stains, webs;
};

/// The sponge and the brush: where their probes sit from the finger.
inline constexpr eng::Vec2 kPoolSpongeProbe{0, -90};
inline constexpr eng::Vec2 kPoolBrushProbe{0, 60};

class PoolAreaTest : public ScenePlayTest {
protected:
    PoolAreaTest() { isLevelClean = true; }

    /// The sponge's button: the panel's "KC_Water_cleaner.png" (the one in the finger is the scene's).
    [[nodiscard]] eng::Sprite* spongeButton() const {
        for (eng::Sprite* s : harness->findAllByPicture("KC_Water_cleaner.png"))
            if (s->getParent() != harness->runningScene()->getChildren().front().get()) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* brushButton() const { return picture("Grc_PanelTool3.png"); }
    [[nodiscard]] eng::Sprite* toolButton(int tool) const {
        return tool == 0 ? spongeButton() : brushButton();
    }
    [[nodiscard]] static Vec2 probeOf(int tool) { return tool == 0 ? kPoolSpongeProbe : kPoolBrushProbe; }

    /// Waits until the panel is home and still and the button can be pressed.
    bool buttonReady(const eng::Node* button, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return bool(harness->reach(button)) && button->getParent()->getNumberOfRunningActions() == 0;
            },
            12, where);
    }
    /// The finger that puts the tool's probe on the dirt's centre.
    [[nodiscard]] static Vec2 fingerFor(int tool, const eng::Node* dirt) {
        return dirt->getParent()->convertToWorldSpace(dirt->getPosition()) - probeOf(tool);
    }
    /// The tool taken from its button and moved `moves` times over the dirt; lifted unless told not to.
    bool strokes(int tool, const eng::Node* dirt, int moves, bool lift = true,
                 Where where = Where::current()) {
        if (!buttonReady(toolButton(tool), where)) return false;
        return rubWith(toolButton(tool), fingerFor(tool, dirt), moves, lift, where);
    }
    /// More strokes of the tool in hand, the finger still down over the dirt.
    void moreStrokes(int tool, const eng::Node* dirt, int moves) { moreMoves(fingerFor(tool, dirt), moves); }
    /// Every dirt of the family stroked away, one press each.
    bool cleanFamily(int tool, const std::vector<eng::Sprite*>& dirts, Where where = Where::current()) {
        for (eng::Sprite* dirt : dirts) {
            if (dirt->getOpacity() == 0) continue;
            if (!strokes(tool, dirt, kPoolStrokesToClear, true, where)) return false;
            if (dirt->getOpacity() != 0) {
                ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "a dirt left";
                return false;
            }
        }
        return true;
    }
    /// Piece dragged from where it lies to the strip, the finger lifted there.
    bool binPiece(const eng::Node* piece, Where where = Where::current()) {
        return dragNode(piece, kOnTheDropStrip, 10, where);
    }
    [[nodiscard]] static bool handParked(const Hand_Indication* hint) {
        return hint->hand()->getPosition() == kParkedPosition &&
               hint->hand()->getNumberOfRunningActions() == 0;
    }
    /// The swimming menu, ready for taps (the town map wrote the area code).
    void openTheSwimmingMenu() {
        WhichSubLevelCall = kAreaSwimming;
        harness->run(Swiming_Level_Popup::createScene());
        harness->advance(1.1);
    }
    /// Entry 1 or 2 of the swimming menu tapped: its scene after the 1 s fade, input on again.
    bool enterFromTheMenu(int entry, const char* scene, Where where = Where::current()) {
        if (!tapNode(picture(entry == 1 ? "UP_SC_Popup1.png" : "UP_SC_Popup2.png"), {}, where)) return false;
        return advanceUntil([&] { return shownScene() == scene; }, 3, where) &&
               advanceUntil([&] { return harness->director()->getEventDispatcher()->isEnabled(); }, 2, where);
    }
};

class SwimmingPoolTest : public PoolAreaTest {
protected:
    void openPool() {
        harness->run(swimmingpool_view::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* rubbish(int n) const { return picture("swimmingpool_dustbin_obj_%d.png", n); }
    [[nodiscard]] eng::Sprite* stain(int n) const { return picture("swimmingpool_floor_obj_%d.png", n); }
    [[nodiscard]] eng::Sprite* web(int n) const { return picture("swimmingpool_webdust_obj_%d.png", n); }
    [[nodiscard]] eng::Sprite* drainValve() const { return picture("UP_Smim_PipeOf.png"); }
    [[nodiscard]] eng::Sprite* fillValve() const { return picture("UP_Smim_PipeOn.png"); }
    /// The wheel, whichever picture it shows.
    [[nodiscard]] eng::Sprite* wheel() const {
        eng::Sprite* w = picture("UP_SwimWaterValve1.png");
        return w ? w : picture("UP_SwimWaterValve.png");
    }
    [[nodiscard]] std::vector<eng::Sprite*> stains() const {
        std::vector<eng::Sprite*> v;
        for (int n = 1; n <= 4; ++n) v.push_back(stain(n));
        return v;
    }
    [[nodiscard]] std::vector<eng::Sprite*> webs() const {
        std::vector<eng::Sprite*> v;
        for (int n = 1; n <= 6; ++n) v.push_back(web(n));
        return v;
    }
    bool binAll(Where where = Where::current()) {
        for (int n = 1; n <= swimmingpool_view::kRubbish; ++n)
            if (!binPiece(rubbish(n), where)) return false;
        return true;
    }
    /// The valve tapped and its popup open (0.5 s).
    bool openValve(eng::Sprite* valve, Where where = Where::current()) {
        if (!tapNode(valve, {}, where)) return false;
        harness->advance(0.55);
        return true;
    }
    /// The finger down on the wheel and `moves` moves over it, a frame each; lifted unless told not to.
    bool turnWheel(int moves, bool lift = true, Where where = Where::current()) {
        Harness::TouchResult r = harness->reach(wheel());
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        moreMoves(r.point, moves);
        if (lift) harness->touchUp(0, r.point);
        return true;
    }
    /// A valve opened and its wheel turned to the end: the popup closes after the 3 s turn.
    bool openAndTurn(eng::Sprite* valve, Where where = Where::current()) {
        return openValve(valve, where) && turnWheel(kWheelMoves, true, where);
    }
    /// The drain opened and turned; the tool panel home again (the water goes 1 to 2 s into the
    /// close, then the panel slides in for 1 s).
    bool drain(Where where = Where::current()) {
        if (!openAndTurn(drainValve(), where)) return false;
        harness->advance(3 + 2 + 1.1);
        return true;
    }
    bool playThePool(Where where = Where::current()) {
        return binAll(where) && drain(where) && cleanFamily(0, stains(), where) &&
               cleanFamily(1, webs(), where) && openAndTurn(fillValve(), where);
    }
    [[nodiscard]] static Hand_Indication* hint(int entry) { return hand_swimmingpool[entry]; }
};

/// A jigsaw cabin under test: its tables as the child meets them.
struct CabinUnderTest {
    const char* name;
    const char* scene;  ///< the scene's class
    eng::Ptr<eng::Scene> (*create)();
    int cabin;
    const char* crack;
    const char* piece;      // %d
    const char* thumbnail;  // %d
    int pieces;
    float above;  // the drag point above the finger
};
inline const std::array<CabinUnderTest, 2> kCabins = {{
    {"pipe", "ladies_toilet_pipe_jigso", &ladies_toilet_pipe_jigso::createScene, 1, "pipe_wall_crack.png",
     "jigsaw_pipe_toilet_%d.png", "jigsaw_panel_pipe_toilet_%d.png", 4, 0},
    {"tile", "ladies_toilet_wall_jigso", &ladies_toilet_wall_jigso::createScene, 3, "wall_Crack.png",
     "jigsaw_use_toilet_%d.png", "jigsaw_panel_toilet_%d.png", 7, 50},
}};

class JigsawCabinPlay : public PoolAreaTest {
protected:
    /// The crack tapped and the board in (0.5 s).
    bool openBoard(const CabinUnderTest& c, Where where = Where::current()) {
        if (!tapNode(picture(c.crack), {}, where)) return false;
        harness->advance(0.6);
        return true;
    }
    /// The finger that puts the drag point on piece n's target, off by `off`.
    [[nodiscard]] Vec2 fingerOnTarget(const CabinUnderTest& c, int n, Vec2 off = {}) const {
        const eng::Node* target = picture(c.piece, n);
        return target->getParent()->convertToWorldSpace(target->getPosition()) - Vec2(0, c.above) + off;
    }
    /// Thumbnail n picked and dragged (10 moves) to the finger point, lifted unless told not to.
    bool carry(const CabinUnderTest& c, int n, Vec2 finger, bool lift = true,
               Where where = Where::current()) {
        eng::Sprite* thumb = picture(c.thumbnail, n);
        if (!waitUntilReady(thumb, 3, where)) return false;
        Harness::TouchResult r = harness->reach(thumb);
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        harness->step();
        for (int i = 1; i <= 10; ++i) {
            harness->touchMove(0, r.point + (finger - r.point) * (static_cast<float>(i) / 10));
            harness->step();
        }
        if (lift) {
            harness->touchUp(0, finger);
            harness->step();
        }
        return true;
    }
    bool placeAll(const CabinUnderTest& c, Where where = Where::current()) {
        for (int n = 1; n <= c.pieces; ++n) {
            if (!carry(c, n, fingerOnTarget(c, n), true, where)) return false;
            if (n == 4) harness->advance(0.3);  // the second set grows in
        }
        return true;
    }
    /// The cabin pushed over a stand-in for the hall, as the hall pushes it.
    void pushCabin(const CabinUnderTest& c) {
        harness->run(eng::Scene::create());
        harness->step();
        eng::Director::getInstance()->pushScene(c.create());
        touch_manage = true;
        harness->step();
    }
};

class WashroomTest : public JigsawCabinPlay {
protected:
    void openHall() {
        harness->run(ladies_washroom::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* door(int n) const { return picture("toilet_use_%d.png", n); }
    /// The hall's rubbish, floor and wall dirt in number order (some share a picture, so they are
    /// found by their places).
    [[nodiscard]] std::vector<eng::Sprite*> ofFamily(std::initializer_list<eng::Vec2> places, int z) const {
        std::vector<eng::Sprite*> v;
        const ViewScales s = ViewScales::current();
        for (Vec2 p : places)
            for (eng::Node* child : harness->runningScene()->getChildren().front()->getChildren()) {
                auto* sprite = dynamic_cast<eng::Sprite*>(child);
                if (sprite && sprite->getLocalZOrder() == z && sprite->getPosition() == s.scaled(p)) {
                    v.push_back(sprite);
                    break;
                }
            }
        return v;
    }
    [[nodiscard]] std::vector<eng::Sprite*> rubbish() const {
        return ofFamily({{616, 135}, {721, 59}, {339, 220}, {699, 189}, {412, 150}, {734, 255}}, 1);
    }
    [[nodiscard]] std::vector<eng::Sprite*> floorDirt() const {
        return ofFamily({{478, 72},
                         {610, 254},
                         {542, 358},
                         {724, 113},
                         {533, 309},
                         {467, 199},
                         {377, 344},
                         {273, 279},
                         {204, 92}},
                        0);
    }
    [[nodiscard]] std::vector<eng::Sprite*> wallDirt() const {
        return ofFamily({{629, 578},
                         {325, 588},
                         {788, 728},
                         {161, 710},
                         {862, 245},
                         {30, 593},
                         {65, 274},
                         {141, 364},
                         {133, 476},
                         {139, 554},
                         {171, 653},
                         {988, 188},
                         {463, 534},
                         {877, 473}},
                        3);
    }
    bool binAll(Where where = Where::current()) {
        for (eng::Sprite* piece : rubbish())
            if (!binPiece(piece, where)) return false;
        return true;
    }
    bool cleanTheHall(Where where = Where::current()) {
        // The dirt is looked up before the rubbish goes: the binned pieces leave their places.
        const std::vector<eng::Sprite*> floor = floorDirt(), wall = wallDirt();
        return binAll(where) && cleanFamily(0, floor, where) && cleanFamily(1, wall, where);
    }
    [[nodiscard]] static Hand_Indication* hint(int entry) { return hand_ladies_washroom[entry]; }
    /// Door n tapped: its cabin pushed, input on.
    bool enterCabin(int n, Where where = Where::current()) {
        if (!tapNode(door(n), {}, where)) return false;
        harness->step();
        return advanceUntil([&] { return shownScene() == kCabins[n == 1 ? 0 : 1].scene; }, 1, where);
    }
    /// The cabin's board opened and every piece placed.
    bool playCabin(const CabinUnderTest& c, Where where = Where::current()) {
        return openBoard(c, where) && placeAll(c, where);
    }
};

}  // namespace gptest
