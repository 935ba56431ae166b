#pragma once
// A child's play of the aquariums' cleaning scenes, shared by their tests and the journey. Both
// scenes draw at 0.8 of their width: points are read in the scene layer's space and touched where
// they show on screen. The first aquarium's tools are held so that their working ends lie over the
// dirt: the spray's probe 50 left of and 180 above the finger, the sponge's stamps 20 left and 60
// above, the cloth's 160 above; the second's picker grips 230 below the finger and the suction 160
// above it (the third's suction too); the third's cloth wipes 60 right of and 300 below the finger
// and its scissors cut 80 left of and 100 above it.
#include <array>
#include <functional>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/render/RenderTexture.h"
#include "game/scenes/aquarium/BeachAquariumPlay.h"
#include "scenes/aquarium/UP2_Aquarium_CleanView.h"
#include "scenes/aquarium/UP2_Aquarium_CleanView2.h"
#include "scenes/aquarium/UP2_Aquarium_CleanView_2.h"

namespace gptest {

inline constexpr std::array<eng::Vec2, UP2_Aquarium_CleanView::kSpots> kAquariumSpots = {
    {{194, 654}, {380, 638}, {555, 648}, {735, 601}, {864, 605}, {797, 305}, {336, 299}, {573, 394}}};
/// Finger to the spray's probe, the sponge's and the cloth's stamps.
inline constexpr eng::Vec2 kAquariumSprayReach{-50, 180}, kAquariumSpongeReach{-20, 60},
    kAquariumClothReach{-20, 160};
inline constexpr int kGlassCells = 130;
inline constexpr std::array<eng::Vec2, UP2_Aquarium_CleanView_2::kRubbish> kAquariumRubbish = {
    {{330, 397}, {443, 209}, {280, 229}, {614, 210}, {887, 391}, {399, 313}, {673, 383}}};
/// Finger to the picker's and the suction's probes; the bin's drop area's centre.
inline constexpr eng::Vec2 kPickerReach{0, -230}, kSuctionReach{0, 160}, kBinDrop{932, 193.5f};

namespace third_aquarium {
inline constexpr std::array<eng::Vec2, UP2_Aquarium_CleanView2::kBlades> kThirdAquariumBlades = {
    {{191, 331},
     {333, 319},
     {738, 212},
     {410, 670},
     {256, 695},
     {188, 651},
     {802, 741},
     {263, 246},
     {144, 699},
     {520, 741},
     {735, 692},
     {633, 727},
     {863, 719}}};
/// Blade n's picture number.
inline constexpr std::array<int, UP2_Aquarium_CleanView2::kBlades> kThirdAquariumBladePictures = {
    {1, 2, 3, 4, 4, 6, 7, 8, 5, 5, 5, 5, 5}};
/// Finger to the cloth's and the scissors' probes.
inline constexpr eng::Vec2 kThirdAquariumClothReach{60, -300}, kThirdAquariumScissorsReach{-80, 100};
}  // namespace third_aquarium
using namespace third_aquarium;

class AquariumCleanTest : public BeachAquariumTest {
protected:
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }
    /// The finger, down, to p (the layer's space) in one move, and a frame.
    void moveTo(Vec2 p) { ScenePlayTest::moveTo(p, 1); }

    [[nodiscard]] eng::Sprite* wheel(int n = 1) const {
        return harness->findAllByPicture("UP2_Aquarium_Clean_House_PipeWheel.png")
            .at(static_cast<size_t>(n - 1));
    }
    [[nodiscard]] eng::Sprite* bubble(int k) const {
        return harness->findAllByPicture("UP2_Aquarium_Dec_bubbles.png").at(static_cast<size_t>(k - 1));
    }
    [[nodiscard]] eng::Node* toolPanel() const { return bubble(1)->getParent(); }
    [[nodiscard]] eng::Sprite* frontPicture() const { return picture(kDecorationHouseTop); }
    [[nodiscard]] eng::Sprite* handTool(int k) const {
        return picture("UP2_Aquarium_Clean_House_UTool%d.png", k);
    }
    /// The wheel turned once it is alive and the child can reach it (a speech intro lets no touch
    /// through while it runs).
    bool drain(Where where = Where::current()) {
        if (!advanceUntil([&] { return wheel()->getOpacity() == 255 && harness->reach(wheel()); }, 12, where))
            return false;
        return tapNode(wheel(), {}, where);
    }
    /// Down on tool k's bubble once the panel stands in place, the bubble is ready and the last
    /// pick's second has passed; the finger stays down.
    bool takeTool(int k, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return isIdle(toolPanel()) && toolPanel()->getPositionX() > -200 &&
                           bubble(k)->getOpacity() == 255 && isIdle(frontPicture()) &&
                           harness->reach(bubble(k));
                },
                6, where))
            return false;
        return press(bubble(k), where);
    }

    // --- the first aquarium -----------------------------------------------------------------
    void openFirstAquarium() {
        Aquarium_Selection = 0;
        harness->run(UP2_Aquarium_CleanView::createScene());
        harness->step();
        keepFirstAquariumNodes();
    }
    /// The spots hide once baked into the canvas: they are kept as the scene made them.
    void keepFirstAquariumNodes() {
        for (size_t i = 0; i < m_spots.size(); ++i)
            m_spots[i] = harness->findAllByPicture("UP2_Aquarium_Clean_House_SpraySplsh.png").at(i);
    }
    [[nodiscard]] eng::Sprite* spot(int n) const { return m_spots.at(static_cast<size_t>(n - 1)); }
    /// The spray's probe on spot n.
    void sprayAt(int n) { moveTo(kAquariumSpots.at(static_cast<size_t>(n - 1)) - kAquariumSprayReach); }
    /// The spray taken, every spot wetted in turn, the finger lifted.
    bool sprayTheSpots(Where where = Where::current()) {
        if (!takeTool(1, where)) return false;
        for (int n = 1; n <= UP2_Aquarium_CleanView::kSpots; ++n) sprayAt(n);
        lift();
        return true;
    }
    [[nodiscard]] eng::RenderTexture* canvas() const {
        return static_cast<eng::RenderTexture*>(harness->findByClass("RenderTexture").at(0));
    }
    /// The glass's cells counted so far by the tool in use (a counted cell's opacity is 0).
    [[nodiscard]] int cellsCounted() const {
        int n = 0;
        for (eng::Sprite* s : harness->findAllByPicture("dummy_dot.png")) n += s->getOpacity() == 0;
        return n;
    }
    /// Whether the cell at the layer's height y and column x is counted.
    [[nodiscard]] bool cellCounted(float x, float y) const {
        for (eng::Sprite* s : harness->findAllByPicture("dummy_dot.png"))
            if (s->getPosition() == Vec2(x, y)) return s->getOpacity() == 0;
        return false;
    }
    /// The stamps of the tool held with `reach` along the glass in rows, to and fro, 20 a move
    /// (each row meets two rows of cells; the fifth meets rows 9 and 10), from `fromRow`, until
    /// `done` holds. The finger stays down. Whether it held.
    bool scrub(Vec2 reach, const std::function<bool()>& done, int fromRow = 0) {
        constexpr std::array<float, 5> kRows = {277, 417, 557, 697, 820};
        for (size_t row = static_cast<size_t>(fromRow); row < kRows.size() && !done(); ++row)
            for (int i = 0; i <= 40 && !done(); ++i) {
                const float x = 145 + 20 * static_cast<float>(row % 2 == 0 ? i : 40 - i);
                moveTo(Vec2(x, kRows[row]) - reach);
            }
        return done();
    }
    /// Tool k (2 the sponge, 3 the cloth) taken and scrubbed until the next tool is called up; lifted.
    bool wipe(int k, Where where = Where::current()) {
        if (!takeTool(k, where)) return false;
        const bool done = scrub(k == 2 ? kAquariumSpongeReach : kAquariumClothReach,
                                [&] { return bubble(k + 1)->getOpacity() == 255; });
        lift();
        if (!done)
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "tool " << k << " not done";
        return done;
    }
    /// From the dirty tank to the wiped glass: the wheel, the spots, the sponge and the cloth.
    bool cleanTheFirstAquarium(Where where = Where::current()) {
        return drain(where) && sprayTheSpots(where) && wipe(2, where) && wipe(3, where);
    }
    /// Tool 4, tapped.
    bool finishTheFirstAquarium(Where where = Where::current()) {
        if (!takeTool(4, where)) return false;
        lift();
        return true;
    }

    // --- the second aquarium ----------------------------------------------------------------
    void openSecondAquarium() {
        Aquarium_Selection = 1;
        harness->run(UP2_Aquarium_CleanView_2::createScene());
        harness->step();
        keepSecondAquariumNodes();
    }
    /// The pieces share their pictures with their copies on the picker and land in the bin, and the
    /// machine changes its picture: they are kept as the scene made them.
    void keepSecondAquariumNodes() {
        for (int n = 1; n <= UP2_Aquarium_CleanView_2::kRubbish; ++n)
            m_pieces[static_cast<size_t>(n - 1)] =
                harness->findAllByPicture(numbered("UP2_Aquarium_Clean_House_PluckD%d.png", n)).at(0);
        m_machine = picture("UP2_Aquarium_Clean_House_UTool4.png");
    }
    [[nodiscard]] eng::Sprite* piece(int n) const { return m_pieces.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* stain(int n) const {
        return picture("UP2_Aquarium_Clean_House_VacD%d.png", n);
    }
    [[nodiscard]] eng::Sprite* machine() const { return m_machine; }
    [[nodiscard]] eng::Sprite* bin() const { return picture("VollyBall_View_Trash.png"); }
    [[nodiscard]] eng::Sprite* glass() const { return picture("UP2_Aquarium_Clean_Glass.png"); }
    /// The machine tapped once it has come in.
    bool liftTheGlass(Where where = Where::current()) {
        if (!advanceUntil(
                [&] { return machine()->getOpacity() == 255 && machine()->getPositionX() == 152 - 130; }, 6,
                where))
            return false;
        return tapNode(machine(), {}, where);
    }
    /// The picker's probe on piece n (its home), then over the bin; the finger stays down.
    void carry(int n) {
        moveTo(kAquariumRubbish.at(static_cast<size_t>(n - 1)) - kPickerReach);
        for (int i = 1; i <= 3; ++i)
            moveTo(kAquariumRubbish.at(static_cast<size_t>(n - 1)) +
                   (kBinDrop - kAquariumRubbish.at(static_cast<size_t>(n - 1))) *
                       (static_cast<float>(i) / 3) -
                   kPickerReach);
    }
    /// The picker taken once the bin stands in place, every piece carried into it, the finger lifted.
    bool pickTheRubbish(Where where = Where::current()) {
        if (!advanceUntil([&] { return isIdle(bin()); }, 5, where) || !takeTool(1, where)) return false;
        for (int n = 1; n <= UP2_Aquarium_CleanView_2::kRubbish; ++n) carry(n);
        lift();
        return true;
    }
    /// Suction moves over stain n, to and fro, until it has gone or `moves` have been made.
    void suck(int n, int moves = 50) {
        const Vec2 at = stain(n)->getPosition() - kSuctionReach;
        for (int i = 0; i < moves && stain(n)->getOpacity() != 0; ++i)
            moveTo(at + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    }
    /// The suction, on bubble k, taken once ready and every stain sucked away; the finger lifted.
    bool suckTheStains(int k = 2, Where where = Where::current()) {
        if (!takeTool(k, where)) return false;
        for (int n = 1; n <= UP2_Aquarium_CleanView_2::kStains; ++n) suck(n);
        lift();
        return true;
    }
    bool cleanTheSecondAquarium(Where where = Where::current()) {
        return drain(where) && liftTheGlass(where) && pickTheRubbish(where) && suckTheStains(2, where);
    }

    // --- the third aquarium -----------------------------------------------------------------
    void openThirdAquarium() {
        Aquarium_Selection = 2;
        harness->run(UP2_Aquarium_CleanView2::createScene());
        harness->step();
        keepThirdAquariumNodes();
    }
    /// The blades share pictures and fall away, the crack hides and the machine changes its picture:
    /// they are kept as the scene made them.
    void keepThirdAquariumNodes() {
        std::array<size_t, 9> seen{};
        for (size_t i = 0; i < m_blades.size(); ++i) {
            const int picture = kThirdAquariumBladePictures[i];
            m_blades[i] = harness->findAllByPicture(numbered("UP2_Aquarium_Clean2_Grass%d.png", picture))
                              .at(seen[static_cast<size_t>(picture)]++);
        }
        m_machine = picture("UP2_Aquarium_Clean_House_PTool4_2.png");
        m_crack = picture("UP2_Aquarium_Clean_House_PipeCrack.png");
    }
    [[nodiscard]] eng::Sprite* blade(int n) const { return m_blades.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* waterStain(int n) const {
        return picture("UP2_Aquarium_clean2_WaterD%d.png", n);
    }
    [[nodiscard]] eng::Sprite* crack() const { return m_crack; }
    /// The crack tapped once the tank is empty; the pipe fitting is up once its fade is over.
    bool openThePipe(Where where = Where::current()) {
        if (!advanceUntil([&] { return crack()->getOpacity() == 255 && harness->reach(crack()); }, 6,
                          where) ||
            !tapNode(crack(), {}, where))
            return false;
        return advanceUntil([&] { return shownScene() == "UP2_Aquarium_PipeView" && !isInTransition(); }, 1,
                            where);
    }
    /// The crack tapped, the six pipes fitted and the fitting popped back to the aquarium.
    bool mendThePipe(Where where = Where::current()) {
        return openThePipe(where) && fitAllPipes(where) &&
               advanceUntil([&] { return shownScene() == "UP2_Aquarium_CleanView2"; }, 4, where);
    }
    /// Cloth moves over water stain n, to and fro, until it has gone or `moves` have been made.
    void wipeWaterStain(int n, int moves = 50) {
        const Vec2 at = waterStain(n)->getPosition() - kThirdAquariumClothReach;
        for (int i = 0; i < moves && waterStain(n)->getOpacity() != 0; ++i)
            moveTo(at + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    }
    /// The cloth taken once ready and every water stain wiped away; the finger lifted.
    bool wipeTheWaterStains(Where where = Where::current()) {
        if (!takeTool(1, where)) return false;
        for (int n = 1; n <= UP2_Aquarium_CleanView2::kWaterStains; ++n) wipeWaterStain(n);
        lift();
        return true;
    }
    /// Tool 2 tapped: the machine is called.
    bool callTheMachine(Where where = Where::current()) {
        if (!takeTool(2, where)) return false;
        lift();
        return true;
    }
    /// The scissors held on blade n, a move a frame, until it is cut or `moves` have been made.
    void cutBlade(int n, int moves = 70) {
        const Vec2 at = kThirdAquariumBlades.at(static_cast<size_t>(n - 1)) - kThirdAquariumScissorsReach;
        for (int i = 0; i < moves && blade(n)->getTag() != 10; ++i)
            moveTo(at + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    }
    /// The scissors taken once ready and every blade cut, one a second; the finger lifted.
    bool cutTheGrass(Where where = Where::current()) {
        if (!takeTool(3, where)) return false;
        for (int n = 1; n <= UP2_Aquarium_CleanView2::kBlades; ++n) cutBlade(n);
        lift();
        return true;
    }
    /// From the dirty tank to the fifth stain, as a child plays the third aquarium once the hub has
    /// opened it (keepThirdAquariumNodes() first): the wheel, the crack and its six pipes, the
    /// cloth, the machine, the scissors and the suction. The decoration follows 2 s later.
    bool cleanTheThirdAquarium(Where where = Where::current()) {
        return drain(where) && mendThePipe(where) && wipeTheWaterStains(where) && callTheMachine(where) &&
               liftTheGlass(where) && cutTheGrass(where) && suckTheStains(4, where);
    }

private:
    std::array<eng::Sprite*, UP2_Aquarium_CleanView::kSpots> m_spots{};
    std::array<eng::Sprite*, UP2_Aquarium_CleanView_2::kRubbish> m_pieces{};
    eng::Sprite* m_machine = nullptr;
    std::array<eng::Sprite*, UP2_Aquarium_CleanView2::kBlades> m_blades{};
    eng::Sprite* m_crack = nullptr;
};

}  // namespace gptest
