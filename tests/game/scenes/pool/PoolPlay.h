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
#include "scenes/pool/ladies_toilet_clean.h"
#include "scenes/pool/ladies_toilet_floor_clean.h"
#include "scenes/pool/ladies_toilet_pipe_jigso.h"
#include "scenes/pool/ladies_toilet_wall_jigso.h"
#include "scenes/pool/ladies_washroom.h"
#include "scenes/pool/swimmingpool_view.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "world/Swiming_Level_Popup.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace pool {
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
}  // namespace pool
using namespace pool;

class PoolAreaTest : public ScenePlayTest {
protected:
    PoolAreaTest() {
        isLevelClean = true;
        i5Width = 0;  // as the town side leaves it
    }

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

namespace pool {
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
}  // namespace pool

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

namespace pool {
/// One tool of the floor-clean cabin's column (slots 2 to 5): its family's pictures and where a
/// finger stands to put the tool's tip on a dirt's centre.
struct FloorToolUnderTest {
    const char* name;
    int slot;
    std::array<const char*, 4> dirt;  ///< in number order; null past the family's end
    eng::Vec2 fingerFromDirt;         ///< design units
    const char* pickSound;            ///< looped while the tool is in hand; null for none
};
inline const std::array<FloorToolUnderTest, 4> kFloorTools = {{
    {"spray",
     2,
     {"Rv_WallDirt2.png", "Rv_WallDirt6.png", "Tv_StracerDirt5.png", "BC_WallDurt_1.png"},
     {30, -110},
     "Mouth Spray.mp3"},
    // The dust tool rubs with its own box, anchored 0.2 across its foot.
    {"duster", 3, {"BC_Web_1.png", "BC_Web_2.png", "BC_Web_3.png", nullptr}, {-48, -60}, "Web_Clean.mp3"},
    {"broom",
     4,
     {"KC_FoorDurt_1.png", "KC_FoorDurt_2.png", "KC_FoorDurt_3.png", "Grc_FloorDirt2.png"},
     {20, 200},
     "living_room_brush_sweep.mp3"},
    {"water",
     5,
     {"Tv_WaterDirt9.png", "Tv_WaterDirt8.png", "UP_BZV_Dirt11.png", "BC_WaterDurt_4.png"},
     {-20, 160},
     nullptr},
}};
inline constexpr std::array<const char*, 5> kFloorCabinRubbish = {
    "Grc_DustbinObject3.png", "swimmingpool_dustbin_obj_4.png", "swimmingpool_dustbin_obj_6.png",
    "KC_WestObj_15.png", "swimmingpool_dustbin_obj_1.png"};
/// A finger here carries a floor-cabin piece (50 above it) onto the drop area at (939, 147), 50 x 20.
inline constexpr eng::Vec2 kFloorCabinBinFinger{964, 100};
/// A glue tube's finger for a crack spot: the probe stands 83 left of and 60 above the tube, the
/// tube 5 above the finger.
inline constexpr eng::Vec2 kGlueFingerFromSpot{83, -65};
/// Wall tool 1's finger that puts its tip square on the crack's start.
inline constexpr eng::Vec2 kWallToolOneFinger{238, 400};
inline constexpr eng::Vec2 kWallCrackCentre{491, 315};
inline constexpr std::array<const char*, 4> kBucketSpots = {"busket_part_2.png", "busket_part_3.png",
                                                            "busket_part_4.png", "busket_part_6.png"};
inline constexpr std::array<const char*, 2> kShowerSpots = {"shower_part_1.png", "shower_part_2.png"};

/// The blocked toilet's plunger seat, and a finger that carries a piece onto its drop area.
inline constexpr eng::Vec2 kToiletSeat{158, 646};
inline constexpr eng::Vec2 kToiletBinFinger{476, 92};
inline constexpr std::array<const char*, 4> kToiletRubbish = {
    "Grc_DustbinObject3.png", "DH_DustbeenObj_8.png", "washroom_Dust_3.png", "washroom_Dust_4.png"};
inline constexpr int kToiletPressesToClear = 10;
}  // namespace pool

class CabinsPlay : public JigsawCabinPlay {
protected:
    /// A cabin pushed over a stand-in for the hall, as the hall pushes it.
    void pushOverTheHall(eng::Ptr<eng::Scene> (*create)()) {
        harness->run(eng::Scene::create());
        harness->step();
        eng::Director::getInstance()->pushScene(create());
        touch_manage = true;
        harness->step();
    }
    [[nodiscard]] size_t stackSize() const { return harness->director()->getSceneStackSize(); }
    /// The cabin's panel gear, home and yes: the way out a child has while a cabin is open.
    bool leaveTheCabinThroughItsExitPopup(Where where = Where::current()) {
        WhichSubLevelCall = kAreaSwimming;
        isLevelScreen = false;
        if (!tapNode(picture("Btn_setting.png")->getParent(), {}, where)) return false;
        harness->advance(0.6);
        if (!tapNode(picture("Btn_Menu.png")->getParent(), {}, where)) return false;
        if (!advanceUntil([] { return isExitPopupVisible; }, 0.5, where)) return false;
        harness->advance(0.3);
        return tapNode(picture("UP_ExitYes.png")->getParent(), {}, where);
    }
    /// The piece carried towards the finger point a move a frame until it is counted (tag 10);
    /// the time of the counting move, then the lift. Negative when it never counted.
    double carryUntilCounted(eng::Sprite* piece, Vec2 finger, Where where = Where::current()) {
        Harness::TouchResult r = harness->reach(piece);
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return -1;
        }
        harness->touchDown(0, r.point);
        harness->step();
        double at = -1;
        for (int i = 1; i <= 20 && at < 0; ++i) {
            harness->touchMove(0, r.point + (finger - r.point) * (static_cast<float>(i) / 20));
            if (piece->getTag() == 10) at = harness->now();
            harness->step();
        }
        harness->touchUp(0, finger);
        harness->step();
        if (at < 0) ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "never counted";
        return at;
    }

    // --- the floor-clean cabin ---
    [[nodiscard]] eng::Sprite* floorPiece(int n) const {
        return picture(kFloorCabinRubbish[static_cast<size_t>(n - 1)]);
    }
    bool binFloorPiece(int n, Where where = Where::current()) {
        return dragNode(floorPiece(n), kFloorCabinBinFinger, 10, where);
    }
    /// All five in; the column in (its last button arrives 2.2 s after the last drop).
    bool binTheFloorCabin(Where where = Where::current()) {
        for (int n = 1; n <= 5; ++n)
            if (!binFloorPiece(n, where)) return false;
        harness->advance(2.3);
        return true;
    }
    [[nodiscard]] eng::Node* floorButton(int slot) const {
        return picture("KC_ToolObj_%d.png", slot)->getParent();
    }
    [[nodiscard]] std::vector<eng::Sprite*> floorFamily(const FloorToolUnderTest& t) const {
        std::vector<eng::Sprite*> v;
        for (const char* d : t.dirt)
            if (d) v.push_back(picture(d));
        return v;
    }
    [[nodiscard]] static Vec2 floorFinger(const FloorToolUnderTest& t, const eng::Node* dirt) {
        return dirt->getPosition() + ViewScales::current().scaled(t.fingerFromDirt);
    }
    /// The tool taken and `moves` moves over the dirt; lifted unless told not to.
    bool floorStrokes(const FloorToolUnderTest& t, const eng::Node* dirt, int moves, bool lift = true,
                      Where where = Where::current()) {
        if (!waitUntilReady(floorButton(t.slot), 3, where)) return false;
        return rubWith(floorButton(t.slot), floorFinger(t, dirt), moves, lift, where);
    }
    bool cleanFloorFamily(const FloorToolUnderTest& t, Where where = Where::current()) {
        for (eng::Sprite* dirt : floorFamily(t))
            if (!floorStrokes(t, dirt, kPoolStrokesToClear, true, where)) return false;
        harness->advance(0.5);
        return true;
    }
    bool cleanTheFloorCabin(Where where = Where::current()) {
        for (const FloorToolUnderTest& t : kFloorTools)
            if (!cleanFloorFamily(t, where)) return false;
        return true;
    }
    /// A target tapped and its popup in (0.5 s).
    bool openRepair(const char* target, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(picture(target))); }, 2, where)) return false;
        if (!tapNode(picture(target), {}, where)) return false;
        harness->advance(0.6);
        return true;
    }
    /// The glue tube of the popup (0 the bucket's, 1 the shower's), as it waits on its panel.
    [[nodiscard]] eng::Sprite* tube(int which) const {
        return harness->findAllByPicture("bucket_gum_panel.png").at(static_cast<size_t>(which));
    }
    bool glueSpot(int which, const char* spot, int moves = kPoolStrokesToClear,
                  Where where = Where::current()) {
        eng::Sprite* s = picture(spot);
        return rubWith(tube(which), s->getPosition() + ViewScales::current().scaled(kGlueFingerFromSpot),
                       moves, true, where);
    }
    template <size_t N>
    bool glueAll(int which, const std::array<const char*, N>& spots, Where where = Where::current()) {
        for (const char* spot : spots)
            if (!glueSpot(which, spot, kPoolStrokesToClear, where)) return false;
        return true;
    }
    /// Wall tool 1 drawn to the crack's start and its run waited out (input back at 3.1 s).
    bool runWallToolOne(Where where = Where::current()) {
        if (!rubWith(picture("wall_tool_thumb_1.png"), ViewScales::current().scaled(kWallToolOneFinger), 3,
                     true, where))
            return false;
        harness->advance(3.2);
        return true;
    }
    /// Wall tool 2 over the crack for `moves` moves, lifted unless told not to.
    bool raiseLayers(int moves, bool lift = true, Where where = Where::current()) {
        return rubWith(picture("wall_tool_thumb_2.png"), ViewScales::current().scaled(kWallCrackCentre),
                       moves, lift, where);
    }
    bool repairTheFloorCabin(Where where = Where::current()) {
        return openRepair("floor_bucket_break.png", where) && glueAll(0, kBucketSpots, where) &&
               (harness->advance(1.5), openRepair("sower_break.png", where)) &&
               glueAll(1, kShowerSpots, where) &&
               (harness->advance(1.5), openRepair("floor_crack.png", where)) && runWallToolOne(where) &&
               raiseLayers(150, true, where);
    }
    bool playTheFloorCabin(Where where = Where::current()) {
        return binTheFloorCabin(where) && cleanTheFloorCabin(where) && repairTheFloorCabin(where);
    }

    // --- the blocked toilet ---
    [[nodiscard]] eng::Sprite* plunger() const {
        eng::Sprite* p = picture("PlungerActive_Use_01.png");
        return p ? p : picture("PlungerActive_Use_02.png");
    }
    [[nodiscard]] eng::Sprite* toiletPiece(int n) const {
        return picture(kToiletRubbish[static_cast<size_t>(n - 1)]);
    }
    bool seatThePlunger(Where where = Where::current()) {
        return dragNode(plunger(), ViewScales::current().scaled(kToiletSeat), 10, where);
    }
    /// One press, and its 1.2 s pump waited out.
    bool pressThePlunger(Where where = Where::current()) {
        if (!tapNode(plunger(), {}, where)) return false;
        harness->advance(1.25);
        return true;
    }
    bool binToiletPiece(int n, Where where = Where::current()) {
        return dragNode(toiletPiece(n), ViewScales::current().scaled(kToiletBinFinger), 10, where);
    }
    bool playTheToilet(Where where = Where::current()) {
        if (!seatThePlunger(where)) return false;
        for (int i = 0; i < kToiletPressesToClear; ++i)
            if (!pressThePlunger(where)) return false;
        harness->advance(2);
        for (int n = 1; n <= 4; ++n)
            if (!binToiletPiece(n, where)) return false;
        return true;
    }
};

class WashroomTest : public CabinsPlay {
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
        static constexpr std::array<const char*, 4> kCabinScenes = {
            "ladies_toilet_pipe_jigso", "ladies_toilet_floor_clean", "ladies_toilet_wall_jigso",
            "ladies_toilet_clean"};
        return advanceUntil([&] { return shownScene() == kCabinScenes[static_cast<size_t>(n - 1)]; }, 1,
                            where);
    }
    /// The cabin's board opened and every piece placed.
    bool playCabin(const CabinUnderTest& c, Where where = Where::current()) {
        return openBoard(c, where) && placeAll(c, where);
    }
};

}  // namespace gptest
