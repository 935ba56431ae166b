#pragma once
// The tube boat and the fish game as their tests see them. Both scenes draw at 0.8 of their width
// about the middle, so points are read in the scene's own space and touched where they show on
// screen. The boat's tools are taken at their station and held so that their tip lies over each
// target: the scissors' probe 80 left of and 100 above the finger, the towel's and the pump tool's
// squares from the centre of the tool (50 above the finger) 40 right and 40 up. Thorns are carried
// 20 above the finger onto the bucket's rim. The fish are tapped where they swim.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/beach/Fish_Minigame.h"
#include "scenes/beach/Screen_popup.h"
#include "scenes/beach/TubeBoatView.h"
#include "services/setting_panel.h"
#include "world/MapBeach.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace boat_fish {
inline constexpr eng::Vec2 kBoatFishSnipProbe{-80, 100};
inline constexpr eng::Vec2 kBoatFishRimFinger{914, 180};  // the thorn's centre then meets the rim
inline constexpr int kBoatFishTowelMoves = 50;
/// Frames waited after a tool, a thorn or the done button can first be used: the committed script
/// plays these steps in the game binary, whose frames may fall a little differently.
inline constexpr int kBoatFishMargin = 3;
}  // namespace boat_fish
using namespace boat_fish;

class BoatFishTest : public ScenePlayTest {
protected:
    BoatFishTest() {
        isLevelClean = true;  // no speech intro unless a test asks for it
        i5Width = 130;        // the beach side's inset
        for (const char* line : {"Opacity----", "counter ", "touch1", "touch2", "curPosLayer", "prevPosLayer",
                                 "setScale", "random_no", "ShareMyImage", "Share"})
            allowLog(line);
    }
    ~BoatFishTest() override { isFishPauseOpen = false; }

    [[nodiscard]] eng::Node* layer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    /// A point of the scene layer (or of a child layer at its origin) where it shows on screen.
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }

    // --- the tube boat ----------------------------------------------------------------------
    void openBoat() {
        harness->run(TubeBoatView::createScene());
        harness->step();
        for (int k = 1; k <= 3; ++k)
            m_tools[static_cast<size_t>(k - 1)] = picture("TubeBoat_PanelTool%d.png", k);
    }
    bool openBoatFromTheBeachMap(Where where = Where::current()) {
        harness->run(MapBeach::createScene());
        harness->advance(2.05);
        if (!tapNode(picture("MapB_Level3.png"), {}, where)) return false;
        if (!advanceUntil([&] { return shownScene() == "TubeBoatView" && !isInTransition(); }, 3, where))
            return false;
        for (int k = 1; k <= 3; ++k)
            m_tools[static_cast<size_t>(k - 1)] = picture("TubeBoat_PanelTool%d.png", k);
        return true;
    }
    [[nodiscard]] eng::Sprite* tool(int k) const { return m_tools[static_cast<size_t>(k - 1)]; }
    [[nodiscard]] eng::Sprite* weed(int n) const { return picture("TubeBoat_root%d.png", n); }
    [[nodiscard]] eng::Sprite* thorn(int n) const { return picture("TubeBoat_tweezers%d.png", n); }
    [[nodiscard]] eng::Sprite* stain(int n) const { return picture("TubeBoat_GrassDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Rv_DonePanel.png"); }
    [[nodiscard]] eng::Node* popupLayer() const { return doneButton()->getParent(); }
    /// Choice n of the popup (1 to 12): the popup's copy, not a patch on the boat.
    [[nodiscard]] eng::Sprite* choice(int n) const {
        for (eng::Sprite* s : harness->findAllByPicture(numbered("CubeBoatBandage_Use%d.png", n)))
            if (s->getParent() == popupLayer()) return s;
        return nullptr;
    }
    /// The patch on the boat for thorn k, whatever picture it shows.
    [[nodiscard]] eng::Sprite* patch(int k) const {
        static constexpr std::array<Vec2, 4> places = {
            {{513.8f, 214.8f}, {254.2f, 334.8f}, {689.58f, 342}, {217.24f, 422.4f}}};
        for (eng::Node* n : harness->findByClass("Sprite"))
            if (n->getParent() == thorn(1)->getParent() &&
                n->getPosition() == places[static_cast<size_t>(k - 1)])
                return static_cast<eng::Sprite*>(n);
        return nullptr;
    }
    [[nodiscard]] bool popupRests() const {
        return popupLayer()->getPositionY() == 0 && popupLayer()->getNumberOfRunningActions() == 0;
    }

    /// Down on tool k once it rests at its station; the finger stays down.
    bool takeTool(int k, Where where = Where::current()) {
        eng::Sprite* t = tool(k);
        if (!waitUntilReady(t, 12, where)) {  // the speech intro's blocker may still be up
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "tool " << k << ": " << harness->reach(t).problem;
            return false;
        }
        harness->steps(kBoatFishMargin);
        Harness::TouchResult r = harness->reach(t);
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        pressAt(r.point);
        return true;
    }
    /// The finger (scene units) whose snip probe stands on the weed's centre.
    [[nodiscard]] Vec2 snipFinger(const eng::Node* w) const {
        return screen(w->getPosition() - kBoatFishSnipProbe);
    }
    /// The finger (scene units) whose towel square covers the middle of the stain.
    [[nodiscard]] Vec2 towelFinger(const eng::Node* s) const {
        return screen(s->getPosition() + Vec2(-20, -70));
    }

    /// The scissors over every weed in turn, half a second apart; lifted at the end.
    bool cutTheWeeds(Where where = Where::current()) {
        if (!takeTool(1, where)) return false;
        for (int n = 1; n <= TubeBoatView::kWeeds; ++n) {
            moveFingerTo(snipFinger(weed(n)));
            moveFingerTo(snipFinger(weed(n)) + Vec2(0.5f, 0));
            harness->advance(0.55);
        }
        lift();
        return true;
    }
    /// Thorn k carried onto the bucket's rim, the finger lifted there; the popup then slides in.
    bool thornIntoTheBucket(int k, Where where = Where::current()) {
        if (!advanceUntil([&] { return thorn(k)->getTag() == 10 && harness->reach(thorn(k)); }, 4, where))
            return false;
        harness->steps(kBoatFishMargin);
        pressAt(harness->reach(thorn(k)).point);
        const Vec2 from = thorn(k)->getPosition(), to = kBoatFishRimFinger;
        for (int i = 1; i <= 8; ++i) moveFingerTo(screen(from + (to - from) * (static_cast<float>(i) / 8)));
        lift();
        return advanceUntil([&] { return popupRests(); }, 2, where);
    }
    bool tapChoice(int n, Where where = Where::current()) { return tapNode(choice(n), {}, where); }
    bool tapDone(Where where = Where::current()) {
        if (!advanceUntil([&] { return doneButton()->getOpacity() == 255; }, 1, where)) return false;
        harness->steps(kBoatFishMargin);
        return tapNode(doneButton(), {}, where);
    }
    /// All four thorns, each with patch `choice` (0: the starting picture, where the done button allows).
    bool thornsAndPatches(Where where = Where::current()) {
        for (int k = 1; k <= TubeBoatView::kThorns; ++k) {
            if (!thornIntoTheBucket(k, where)) return false;
            if (k > 1 && !tapChoice(k + 4, where)) return false;
            if (!tapDone(where)) return false;
            harness->advance(0.4);
        }
        return true;
    }
    /// The towel over each stain for its fifty moves.
    bool wipeTheStains(Where where = Where::current()) {
        if (!takeTool(2, where)) return false;
        for (int n = 1; n <= TubeBoatView::kStains; ++n)
            for (int i = 0; i < kBoatFishTowelMoves; ++i)
                moveFingerTo(towelFinger(stain(n)) + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
        lift();
        return true;
    }
    /// The pump tool onto the pump.
    bool pumpUp(Where where = Where::current()) {
        if (!takeTool(3, where)) return false;
        moveFingerTo(screen({295, 177}));
        lift();
        return true;
    }
    bool playTheBoat(Where where = Where::current()) {
        return cutTheWeeds(where) && thornsAndPatches(where) && wipeTheStains(where) && pumpUp(where);
    }

    // --- the fish game ----------------------------------------------------------------------
    void openFish(uint32_t seed = 7) {
        eng::Random::seedAll(seed);
        harness->run(Fish_Minigame::createScene());
        harness->step();
    }
    bool openFishFromTheBeachMap(Where where = Where::current()) {
        harness->run(MapBeach::createScene());
        harness->advance(2.05);
        if (!tapNode(picture("MapB_Level7.png"), {}, where)) return false;
        return advanceUntil([&] { return shownScene() == "Fish_Minigame" && !isInTransition(); }, 3, where);
    }
    /// The fish now on screen (not hit), oldest first.
    [[nodiscard]] std::vector<eng::Sprite*> fishes() const {
        std::vector<eng::Sprite*> found;
        for (eng::Node* n : harness->findByClass("Sprite"))
            if (n->getParent() == layer() && n->getTag() > 0 && n->getName().rfind("Fish_", 0) == 0 &&
                n->getPositionX() < 5000)
                found.push_back(static_cast<eng::Sprite*>(n));
        std::sort(found.begin(), found.end(),
                  [](eng::Node* a, eng::Node* b) { return a->getTag() < b->getTag(); });
        return found;
    }
    [[nodiscard]] eng::Sprite* shot() const { return picture("Fish_View_Stone.png"); }
    [[nodiscard]] eng::Sprite* pauseButton() const { return picture("Setting_pause.png"); }
    /// Where a child taps the pause button: its centre, clear of the panel's gear.
    [[nodiscard]] Vec2 pausePoint() const { return harness->centreOf(pauseButton()); }
    void tapPause() { harness->tap(pausePoint()); }
    [[nodiscard]] std::string targetName() const { return numbered("Fish_%d", Fish_Image); }
    [[nodiscard]] bool inBand(const eng::Node* f) const {
        const float x = f->getPositionX();
        return x > 200 && x < 800 && f->getOpacity() == 255;
    }
    /// Where a child taps the fish now (its box's centre), on screen.
    [[nodiscard]] Vec2 onScreen(const eng::Node* f) const { return screen(harness->centreOf(f)); }
    [[nodiscard]] Vec2 at(const eng::Node* f) const {
        const eng::Rect b = f->getBoundingBox();
        return screen({b.getMidX(), b.getMidY()});
    }
    /// The next fish of the wanted kind (or any other) in the band, waited for; null when none came.
    eng::Sprite* waitForFish(bool target, double seconds = 30) {
        eng::Sprite* found = nullptr;
        harness->advanceUntil(
            [&] {
                if (shot()->getNumberOfRunningActions() > 0) return false;
                for (eng::Sprite* f : fishes())
                    if (inBand(f) && (f->getName() == targetName()) == target) {
                        found = f;
                        return true;
                    }
                return false;
            },
            seconds);
        return found;
    }
    /// A tap on a fish of the target kind, and the shot's flight.
    bool shootTarget(Where where = Where::current()) {
        eng::Sprite* f = waitForFish(true);
        if (!f) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "no fish of the target kind after " << Fish_count << " at " << harness->now() << " s";
            return false;
        }
        harness->tap(at(f));
        return advanceUntil([&] { return shot()->getNumberOfRunningActions() == 0; }, 2, where);
    }
    bool winTheFish(Where where = Where::current()) {
        while (Fish_count < Fish_Minigame::kToWin)
            if (!shootTarget(where)) return false;
        return true;
    }
    /// The popup's button i (0 replay, 1 play, 2 menu, 3 share).
    [[nodiscard]] eng::Node* popupButton(int i) const { return screen_()->button(i); }
    [[nodiscard]] Screen_popup* screen_() const { return ::screen; }
    [[nodiscard]] std::string clock() const {
        for (eng::Sprite* icon : harness->findAllByPicture("Fish_Minigame_clock.png")) {
            const eng::Node* holder = icon->getParent();
            if (holder->getParent() != layer()) continue;  // the pause screen's copy
            for (const auto& c : holder->getChildren())
                if (auto* l = dynamic_cast<eng::Label*>(c.get())) return l->getString();
        }
        return "";
    }

    // --- both, from the beach map and back ----------------------------------------------------
    /// The tube boat from the map's level 3 to its end, home and yes, back on the map; then the fish
    /// game from level 7, won, and its menu button, back on the map. `note` hears each stage.
    /// `onTheMap`: the beach map already shows and takes taps (a fresh start led there).
    bool boatAndFishFromTheMap(const std::function<void(const std::string&)>& note = {},
                               bool onTheMap = false, Where where = Where::current()) {
        auto say = [&](const std::string& text) {
            if (note) note(text);
        };
        say("level 3, the tube boat, opens a second after the tap, through a 1 s fade");
        if (onTheMap) {
            if (!tapNode(picture("MapB_Level3.png"), {}, where)) return false;
            if (!advanceUntil([&] { return shownScene() == "TubeBoatView" && !isInTransition(); }, 3, where))
                return false;
            for (int k = 1; k <= 3; ++k)
                m_tools[static_cast<size_t>(k - 1)] = picture("TubeBoat_PanelTool%d.png", k);
        } else if (!openBoatFromTheBeachMap(where)) {
            return false;
        }
        say("TubeBoatView");
        harness->advance(2.1);
        say("six weeds, four thorns with their patches, three stains and the pump");
        if (!playTheBoat(where)) return false;
        if (!advanceUntil([&] { return TubeBoat_setting->isFanOpen(); }, 4, where)) return false;
        harness->advance(1);
        say("home, and yes");
        if (!homeAndYes(where)) return false;
        if (!advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2, where))
            return false;
        say("MapBeach");
        harness->advance(2.1);
        say("level 7, the fish game: twenty fish of the target kind");
        if (!tapNode(picture("MapB_Level7.png"), {}, where)) return false;
        if (!advanceUntil([&] { return shownScene() == "Fish_Minigame" && !isInTransition(); }, 3, where))
            return false;
        say("Fish_Minigame");
        harness->advance(9.5);  // the speech intro's blocker keeps the taps away meanwhile
        if (!winTheFish(where)) return false;
        say("the completed screen 3 s after the twentieth, and its menu button");
        if (!advanceUntil([&] { return ::screen->getPositionX() == 0; }, 4, where)) return false;
        harness->advance(0.2);
        if (!tapNode(popupButton(2), {}, where)) return false;
        if (!advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 1, where))
            return false;
        harness->advance(0.5);
        say("MapBeach");
        return true;
    }

    std::array<eng::Sprite*, 3> m_tools{};
};

}  // namespace gptest
