#pragma once
// The house aquarium's cleaning and decoration as their tests see them: the step taps, the tools
// on the table, the fish chased with the net, the drain and the refill, the lists of the
// decoration; played as a child plays them.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/garden/AquariumDecoration.h"
#include "scenes/garden/Aquarium_Clean.h"
#include "services/Hand_Indication.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace house_aquarium {
inline constexpr eng::Vec2 kNetProbeFromNet{-190, -110};
inline constexpr eng::Vec2 kSprayProbeFromFinger{-40, 100};
inline constexpr float kNetLeftmost = 370, kNetRightmost = 870;
}  // namespace house_aquarium
using namespace house_aquarium;

class AquariumTest : public ScenePlayTest {
protected:
    AquariumTest() {
        isLevelClean = true;  // no speech unless a test says otherwise
        ScaleXY = 0.85f;      // as the launch sets it: the probe's height
        i5Width = 0;          // as the house menu leaves it
    }

    /// The cleaning opened; its pieces found before any of them changes its picture.
    void openAquarium() {
        harness->run(Aquarium_Clean::createScene());
        findPieces();
        harness->advance(1.1);  // touches are off for the first second
    }
    void findPieces() {
        lid = picture("AC_Aquiramcap_1.png");
        green = picture("AC_Green_1.png");
        red = picture("AC_Red_1.png");
        const std::vector<eng::Sprite*> taps = harness->findAllByPicture("AC_taps1.png");
        leftTap = taps.at(0);
        rightTap = taps.at(1);
        lump = picture("AC_dirt1.png");
        bin = picture("KC_bin.png");
        for (int k = 1; k <= 4; ++k) tools[static_cast<size_t>(k - 1)] = picture("AC_Tool_%d.png", k);
        for (int k = 1; k <= Aquarium_Clean::kAlgae; ++k)
            algae[static_cast<size_t>(k - 1)] = picture("AC_dirt%d.png", k + 1);
        const std::vector<eng::Sprite*> spots = harness->findAllByPicture("DH_Bubbls.png");
        for (size_t k = 0; k < foam.size(); ++k) foam[k] = spots.at(k);
        net = picture("AC_Use_Net.png");
        tankFish.clear();
        for (eng::Node* fish : harness->findByClass("SkeletonAnimation"))
            if (fish->getParent() == lid->getParent()) tankFish.push_back(fish);
    }
    [[nodiscard]] eng::Sprite* bowl() const { return tools[0]; }
    [[nodiscard]] eng::Sprite* sprayButton() const { return tools[1]; }
    [[nodiscard]] eng::Sprite* spongeButton() const { return tools[2]; }
    [[nodiscard]] eng::Sprite* netButton() const { return tools[3]; }
    [[nodiscard]] Hand_Indication* aquariumHint() const { return hnd_AquariumClean[0]; }
    [[nodiscard]] int fishInTank() const {
        int n = 0;
        for (const eng::Node* fish : tankFish) n += fish->isVisible();
        return n;
    }

    /// Finger 0 down on the node (as a child could press it).
    bool press(const eng::Node* node, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(node)); }, 6, where)) return false;
        finger = harness->reach(node).point;
        harness->touchDown(0, finger);
        harness->step();
        return true;
    }
    void moveTo(Vec2 p) {
        finger = p;
        harness->touchMove(0, p);
        harness->step();
    }
    /// A tap on the step's node once a child can reach it (after a drain or refill, say).
    bool tapStep(const eng::Node* node, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(node)); }, 6, where)) return false;
        return tapNode(node, {}, where);
    }
    /// The finger that puts the net's probe at p, kept within the x the net follows.
    [[nodiscard]] static Vec2 netFingerFor(Vec2 probeAt) {
        Vec2 finger = probeAt - kNetProbeFromNet;
        finger.x = std::clamp(finger.x, kNetLeftmost + 1, kNetRightmost - 1);
        return finger;
    }
    /// The finger moves the net a step at a time towards where its probe meets p.
    void netTowards(Vec2 probeAt, int moves = 20) {
        const Vec2 from = finger;
        const Vec2 to = netFingerFor(probeAt);
        for (int i = 1; i <= moves; ++i) moveTo(from + (to - from) * (static_cast<float>(i) / moves));
    }

    /// With the net in the finger: every fish chased until it is in the net; the finger stays
    /// down through the second the touches are off after the fourth.
    bool netTheFish(Where where = Where::current()) {
        if (!press(netButton(), where)) return false;
        for (eng::Node* fish : tankFish)
            for (int i = 0; i < 60 * 25 && fish->isVisible(); ++i)
                moveTo(netFingerFor(harness->centreOf(fish)) + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
        if (fishInTank() != 0) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "fish left in the tank";
            return false;
        }
        harness->advance(1.1);
        return true;
    }
    /// The full net onto the arrow over the bowl, then the finger lifted.
    void deliverToTheBowl() {
        netTowards(harness->centreOf(aquariumHint()->arrow()));
        harness->touchUp(0, finger);
        harness->step();
    }
    bool drain(Where where = Where::current()) {
        if (!tapStep(green, where) || !tapStep(leftTap, where)) return false;
        return tapStep(green, where);  // once the water is out
    }
    bool binTheLump(Where where = Where::current()) { return dropInto(lump, bin, where); }
    /// Every foam spot sprayed, the spray held over each in turn.
    bool sprayTheSpots(Where where = Where::current()) {
        if (!press(sprayButton(), where)) return false;
        for (eng::Sprite* spot : foam)
            for (int i = 0; i < 10 && !spot->isVisible(); ++i)
                moveTo(aimAt(spot) - kSprayProbeFromFinger + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
        harness->touchUp(0, {512, 600});
        harness->step();
        return true;
    }
    /// Every algae patch sponged away, the sponge right over each.
    bool spongeTheAlgae(Where where = Where::current()) {
        if (!press(spongeButton(), where)) return false;
        for (eng::Sprite* patch : algae)
            for (int i = 0; i < 60 && patch->getOpacity() > 0; ++i)
                moveTo(aimAt(patch) + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
        harness->touchUp(0, {512, 600});
        harness->step();
        return true;
    }
    bool refill(Where where = Where::current()) {
        return tapStep(red, where) && tapStep(rightTap, where) && tapStep(red, where);
    }
    /// The fish netted out of the bowl and back into the tank.
    bool fishBack(Where where = Where::current()) {
        if (!press(netButton(), where)) return false;
        netTowards(harness->centreOf(bowl()));
        netTowards(harness->centreOf(aquariumHint()->arrow()));
        harness->touchUp(0, finger);
        harness->step();
        return fishInTank() == Aquarium_Clean::kFish;
    }
    /// The whole cleaning, from the lid to the fish back home.
    bool cleanTheAquarium(Where where = Where::current()) {
        if (!tapStep(lid, where) || !netTheFish(where)) return false;
        deliverToTheBowl();
        return drain(where) && binTheLump(where) && sprayTheSpots(where) && spongeTheAlgae(where) &&
               refill(where) && fishBack(where);
    }

    // --- the decoration ------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* categoryButton(int c) const {
        return picture("AquariumDecorationMainThumb%d.png", c);
    }
    [[nodiscard]] eng::Node* thumbnail(int c, int item) const {
        char name[64];
        std::snprintf(name, sizeof name, "AquariumDecorationThumb_%d_%d.png", c, item);
        eng::Sprite* shown = picture(name);
        return shown ? shown->getParent() : nullptr;  // the button, not its picture
    }
    /// The category opened and its list scrolled to the top.
    bool openCategory(int c, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return harness->reach(categoryButton(c)) &&
                           categoryButton(c)->getNumberOfRunningActions() == 0;
                },
                3, where))
            return false;
        if (!tapNode(categoryButton(c), {}, where)) return false;
        harness->advance(1.3);
        return true;
    }
    /// The item chosen in the open category (scrolled into view first).
    bool chooseItem(int c, int item, Where where = Where::current()) {
        eng::Node* t = thumbnail(c, item);
        if (!t || !scrollTo(t)) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "thumbnail not in view";
            return false;
        }
        return tapNode(t, {}, where);
    }

    Vec2 finger;  ///< where finger 0 moved last
    eng::Sprite* lid = nullptr;
    eng::Sprite* green = nullptr;
    eng::Sprite* red = nullptr;
    eng::Sprite* leftTap = nullptr;
    eng::Sprite* rightTap = nullptr;
    eng::Sprite* lump = nullptr;
    eng::Sprite* bin = nullptr;
    eng::Sprite* net = nullptr;
    std::array<eng::Sprite*, 4> tools{};
    std::array<eng::Sprite*, Aquarium_Clean::kAlgae> algae{};
    std::array<eng::Sprite*, Aquarium_Clean::kSpots> foam{};
    std::vector<eng::Node*> tankFish;
};

}  // namespace gptest
