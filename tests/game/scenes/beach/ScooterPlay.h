#pragma once
// The water-scooter repair and its parts popup as their tests see them: both scenes draw at 0.8 of
// their width about the middle (points are read in the scene's own space and touched where they
// show on screen); the scooter's tools are taken from their rounds and held so that their tip
// (a probe at an offset from the finger, or the carried image's own box) lies over each target;
// the popup's wanted parts are dragged until their centres reach their slots.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/beach/BoatRepairMatchingPair.h"
#include "scenes/beach/BoatRepairView.h"
#include "world/MapBeach.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace scooter {
/// Where each tool's tip sits from the finger (scene units): the probe's centre, or the carried
/// image's centre for the towel (80 above) and the hammer (standing on the finger, 120 tall).
inline constexpr std::array<eng::Vec2, 6> kScooterTips = {
    {{110, 50}, {0, 80}, {0, 100}, {70, 123}, {60, 123}, {0, 60}}};
inline constexpr std::array<eng::Vec2, 3> kFirePlaces = {{{317, 344}, {541, 270}, {746, 380}}};
/// Moves that clear a dirt (at 5), a scratch or a weld (to 0) from 255.
inline constexpr int kClearingMoves = 50;
}  // namespace scooter
using namespace scooter;

class ScooterTest : public ScenePlayTest {
protected:
    ScooterTest() {
        isLevelClean = true;  // no speech intro unless a test asks for it
        i5Width = 130;        // the beach side's inset
        allowLog("random_no");
    }

    // --- the squeezed scenes ----------------------------------------------------------------
    [[nodiscard]] eng::Node* layer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }
    /// The finger on screen that puts tool k's tip (1 to 6) over the point of the scene's space.
    [[nodiscard]] Vec2 fingerFor(int k, Vec2 target) const {
        return screen(target - kScooterTips[static_cast<size_t>(k - 1)]);
    }

    // --- the scooter ------------------------------------------------------------------------
    void openScooter() {
        harness->run(BoatRepairView::createScene());
        harness->step();
    }
    /// The beach map, and its level 1 a second after the tap, through its 1 s fade.
    bool openScooterFromTheBeachMap(Where where = Where::current()) {
        harness->run(MapBeach::createScene());
        harness->advance(2.05);
        if (!tapNode(picture("MapB_Level1.png"), {}, where)) return false;
        return advanceUntil([&] { return shownScene() == "BoatRepairView" && !isInTransition(); }, 3, where);
    }
    /// The rounds as they stand on the tool panel, tools 1 to 6.
    [[nodiscard]] eng::Sprite* round(int k) const {
        return harness->findAllByPicture("BoatView_PanelRound.png").at(static_cast<size_t>(k - 1));
    }
    [[nodiscard]] eng::Sprite* icon(int k) const { return picture("BoatRepair_PanelTool%d.png", k); }
    [[nodiscard]] eng::Sprite* downArrow() const { return picture("BoatRepair_PanelDwon.png"); }
    [[nodiscard]] eng::Sprite* upArrow() const { return picture("BoatRepair_PanelUp.png"); }
    [[nodiscard]] std::vector<eng::ParticleSystem*> particles(const std::string& file) const {
        std::vector<eng::ParticleSystem*> found;
        for (eng::Node* n : harness->findByClass("ParticleSystem")) {
            auto* p = static_cast<eng::ParticleSystem*>(n);
            const std::string& name = p->getFileName();
            if (name == file || (name.size() > file.size() && name.ends_with("/" + file))) found.push_back(p);
        }
        return found;
    }
    [[nodiscard]] std::vector<eng::ParticleSystem*> fires() const { return particles("Fire.plist"); }
    [[nodiscard]] eng::Sprite* dirt(int n) const {
        return n <= 4 ? picture("BoatRepair_Grass%d.png", n)
                      : harness->findAllByPicture("BoatFireDirt.png").at(static_cast<size_t>(n - 5));
    }
    [[nodiscard]] eng::Sprite* scratch(int n) const { return picture("BoatRepair_Scraches%d.png", n); }
    [[nodiscard]] eng::Sprite* weld(int n) const { return picture("BoatRepair_Welding%d.png", n); }
    [[nodiscard]] eng::Sprite* screwInjury() const { return picture("BoatRepair_ScrowInjury.png"); }
    [[nodiscard]] eng::Sprite* damagedPart() const { return picture("BoatRepair_Damagepart.png"); }

    /// Down on round k once it can be touched and has settled; the finger stays down.
    bool takeTool(int k, Where where = Where::current()) {
        if (!waitUntilReady(round(k), 3, where)) return false;
        if (!advanceUntil([&] { return round(k)->getOpacity() == 255; }, 3, where)) return false;
        return pressAndHold(round(k), m_finger, where);
    }
    /// The held tool's tip over the point for that many moves (a little to and fro).
    void holdOver(int k, Vec2 target, int moves) {
        const Vec2 at = fingerFor(k, target);
        for (int i = 0; i < moves; ++i) moveFingerTo(at + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    }
    /// Tool k over each target in turn for `moves` moves, then lifted.
    bool treatAll(int k, const std::vector<eng::Node*>& targets, int moves, Where where = Where::current()) {
        if (!takeTool(k, where)) return false;
        for (eng::Node* t : targets) holdOver(k, t->getPosition(), moves);
        lift();
        return true;
    }
    [[nodiscard]] std::vector<eng::Node*> dirts() const {
        std::vector<eng::Node*> v;
        for (int n = 1; n <= 7; ++n) v.push_back(dirt(n));
        return v;
    }
    [[nodiscard]] std::vector<eng::Node*> scratches() const { return {scratch(1), scratch(2), scratch(3)}; }
    [[nodiscard]] std::vector<eng::Node*> welds() const { return {weld(1), weld(2), weld(3)}; }

    /// Tools 1 to 4 with a lift after each; the page turns by itself after tool 3.
    bool firstFourTools(Where where = Where::current()) {
        std::vector<eng::Node*> fireNodes;
        for (eng::ParticleSystem* f : fires()) fireNodes.push_back(f);
        if (!treatAll(1, fireNodes, 1, where)) return false;
        if (!treatAll(2, dirts(), kClearingMoves, where)) return false;
        if (!treatAll(3, scratches(), kClearingMoves, where)) return false;
        if (!advanceUntil([&] { return round(4)->isVisible() && round(4)->getScale() == 1; }, 3, where))
            return false;
        return treatAll(4, welds(), kClearingMoves, where);
    }
    /// The pliers onto the screw injury, held through the popup's push; the finger lifts on the popup.
    bool pliers(Where where = Where::current()) {
        if (!takeTool(5, where)) return false;
        holdOver(5, screwInjury()->getPosition(), 2);
        if (!advanceUntil([&] { return shownScene() == "BoatRepairMatchingPair"; }, 1, where)) return false;
        lift();
        return true;
    }
    /// The hammer onto the damaged part, lifted at once.
    bool hammer(Where where = Where::current()) {
        if (!takeTool(6, where)) return false;
        holdOver(6, damagedPart()->getPosition(), 2);
        lift();
        return true;
    }

    // --- the popup --------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* part(int n) const {
        for (eng::Node* node : harness->findByClass("Sprite"))
            if (node->getParent() && node->getLocalZOrder() >= 1 && node->getTag() == n) {
                auto* s = static_cast<eng::Sprite*>(node);
                const std::string& file = s->getFileName();
                if (file == numbered("BoatRepairPopupItem%d.png", n)) return s;
            }
        return nullptr;
    }
    /// The slots, left to right.
    [[nodiscard]] std::vector<eng::Sprite*> slots() const {
        std::vector<eng::Sprite*> found;
        for (eng::Node* node : harness->findByClass("Sprite")) {
            auto* s = static_cast<eng::Sprite*>(node);
            if (s->getLocalZOrder() == 0 && s->getFileName().rfind("BoatRepairPopup", 0) == 0 &&
                s->getFileName() != "BoatRepair_Popup.png" && s->getPositionY() > 550)
                found.push_back(s);
        }
        std::sort(found.begin(), found.end(),
                  [](eng::Sprite* a, eng::Sprite* b) { return a->getPositionX() < b->getPositionX(); });
        return found;
    }
    /// The three wanted parts, in slot order (their slots' tags).
    [[nodiscard]] std::vector<int> wanted() const {
        std::vector<int> w;
        for (eng::Sprite* s : slots()) w.push_back(s->getTag());
        return w;
    }
    /// A point of the board where it shows on screen.
    [[nodiscard]] Vec2 onScreen(const eng::Node* node, Vec2 p) const {
        return node->getParent()->convertToWorldSpace(p);
    }
    /// Part n carried until its centre stands on the point (board units); the finger stays down.
    bool carryPart(int n, Vec2 to, int moves = 10, Where where = Where::current()) {
        eng::Sprite* p = part(n);
        Harness::TouchResult r = p ? harness->reach(p) : Harness::TouchResult{};
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "part " << n << " " << r.problem;
            return false;
        }
        pressAt(r.point);
        const Vec2 from = p->getPosition();
        const Vec2 end = to - Vec2(0, 50);
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            moveFingerTo(onScreen(p, from + (end - from) * t));
        }
        return true;
    }
    /// The three wanted parts onto their slots, the tag lines they write taken as read.
    bool fitAllParts(Where where = Where::current()) {
        harness->advance(0.6);  // the board has grown
        const std::vector<int> w = wanted();
        const std::vector<eng::Sprite*> s = slots();
        if (w.size() != 3) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "slots: " << w.size();
            return false;
        }
        for (size_t k = 0; k < 3; ++k) {
            if (!carryPart(w[k], s[k]->getPosition(), 10, where)) return false;
            lift();
        }
        takeTagLines();
        return true;
    }
    /// The popup writes the two tags for every move near a slot: bare numbers. Any other line stays.
    void takeTagLines() {
        std::vector<std::string> kept;
        for (const std::string& line : harness->logLines())
            if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos)
                kept.push_back(line);
        harness->clearLog();
        for (const std::string& line : kept) eng::logf("%s", line.c_str());
    }
    /// The whole scooter from its set-up to the hammer's blow, the popup included.
    bool playTheScooter(Where where = Where::current()) {
        if (!firstFourTools(where)) return false;
        if (!pliers(where)) return false;
        if (!fitAllParts(where)) return false;
        if (!advanceUntil([&] { return shownScene() == "BoatRepairView"; }, 3, where)) return false;
        return hammer(where);
    }
};

}  // namespace gptest
