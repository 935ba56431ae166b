#pragma once
// A child's play of the beach playground, shared by its scene tests and its journey: the rubbish and
// the toys dragged into the bin, the tools taken to their items, the silhouette match's parts onto
// their silhouettes and the slide repair's four tools.
#include <array>
#include <string>

#include "core/GameState.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/beach_games/PlayGround.h"
#include "scenes/beach_games/Shadow_Popup.h"
#include "scenes/beach_games/Slide_View.h"
#include "services/setting_panel.h"
#include "world/MapBeach.h"

namespace gptest {

// The hub's carried objects and tools stand 70 above the finger, the slide's tools 25.
inline constexpr float kHubHeldAbove = 70, kSlideHeldAbove = 25;
// What the two not yet built sub-scenes log when their tools push them.
inline constexpr const char* kSwingNotConnected = "route to SwingRepairView is not connected yet";
inline constexpr const char* kFlagHuntNotConnected = "route to flag_metal_detector is not connected yet";

class BeachPlaygroundTest : public ScenePlayTest {
protected:
    BeachPlaygroundTest() {
        isLevelClean = true;  // no speech intro unless a test asks for it
        allowLog(kSwingNotConnected);
        allowLog(kFlagHuntNotConnected);
    }

    [[nodiscard]] eng::Node* layer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }
    /// A point of the node's parent in the running scene layer's space.
    [[nodiscard]] Vec2 inLayer(const eng::Node* n, Vec2 p) const {
        return layer()->convertToNodeSpace(n->getParent()->convertToWorldSpace(p));
    }
    [[nodiscard]] eng::Rect boxInLayer(const eng::Node* n) const {
        const eng::Rect box = n->getBoundingBox();
        const Vec2 lo = inLayer(n, {box.getMinX(), box.getMinY()});
        const Vec2 hi = inLayer(n, {box.getMaxX(), box.getMaxY()});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // --- fingers ----------------------------------------------------------------------------
    /// More moves where the finger is, a pixel to and fro.
    void rubHere(int moves) { moreMoves(m_finger, moves); }

    // --- the hub ----------------------------------------------------------------------------
    void openHub() {
        harness->run(PlayGround::createScene());
        harness->step();
        findHub();
    }
    /// The beach map, and its level 8 a second after the tap, through its 1 s fade.
    bool openHubFromTheBeachMap(Where where = Where::current()) {
        harness->run(MapBeach::createScene());
        harness->advance(2.05);
        if (!tapNode(picture("MapB_Level8.png"), {}, where)) return false;
        if (!advanceUntil([&] { return shownScene() == "PlayGround" && !isInTransition(); }, 3, where))
            return false;
        findHub();
        return true;
    }
    void findHub() {
        for (int n = 1; n <= PlayGround::kRubbish; ++n)
            m_rubbish[static_cast<size_t>(n - 1)] = picture("VollyBall_View_Trash_%d.png", n);
        for (int n = 1; n <= PlayGround::kToys; ++n)
            m_toys[static_cast<size_t>(n - 1)] = picture("Palyarea_Toy_%d.png", n);
        for (int t = 1; t <= PlayGround::kTools; ++t) {
            m_buttons[static_cast<size_t>(t - 1)] = picture("Panel_Tool_Playground_%d.png", t);
            m_items[static_cast<size_t>(t - 1)] = picture("playarea_Tool_%d.png", t);
        }
        m_bin = picture("VollyBall_View_Trash.png");
        m_hub = layer();
    }
    [[nodiscard]] eng::Sprite* rubbish(int n) const { return m_rubbish.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* toy(int n) const { return m_toys.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* toolButton(int t) const { return m_buttons.at(static_cast<size_t>(t - 1)); }
    [[nodiscard]] eng::Sprite* item(int t) const { return m_items.at(static_cast<size_t>(t - 1)); }
    [[nodiscard]] eng::Sprite* bin() const { return m_bin; }
    [[nodiscard]] eng::Node* hub() const { return m_hub; }
    [[nodiscard]] bool binIdle() const { return m_bin->getNumberOfRunningActions() == 0; }
    [[nodiscard]] int droppedCount() const {
        int n = 0;
        for (eng::Sprite* o : m_rubbish) n += o->getOpacity() != 255;
        for (eng::Sprite* o : m_toys) n += o->getOpacity() != 255;
        return n;
    }

    /// Where the finger goes so that the carried object's lower-left corner comes into the bin's
    /// opening (its box's centre and the 80 x 150 above and right of it).
    [[nodiscard]] Vec2 overTheBin(const eng::Node* object) const {
        const eng::Rect bin = m_bin->getBoundingBox();
        const eng::Size size = object->getContentSize();
        return Vec2(bin.getMidX() + 20 + size.width / 2,
                    bin.getMidY() + 40 + size.height / 2 - kHubHeldAbove);
    }
    /// Waits until the object can be taken, then drags it over the bin (it counts on the way) and
    /// lifts there.
    bool dropIntoBin(const eng::Node* object, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return binIdle() && object->getNumberOfRunningActions() == 0 && harness->reach(object);
                },
                6, where))
            return false;
        return dragNode(object, screen(overTheBin(object)), 10, where);
    }
    bool clearRubbishAndToys(Where where = Where::current()) {
        for (int n = 1; n <= PlayGround::kRubbish; ++n)
            if (!dropIntoBin(rubbish(n), where)) return false;
        for (int n = 1; n <= PlayGround::kToys; ++n)
            if (!dropIntoBin(toy(n), where)) return false;
        return true;
    }

    /// The rectangle of item t that its tool has to touch, in the hub's space.
    [[nodiscard]] eng::Rect toolTarget(int t) const {
        struct Row {
            Vec2 from;
            bool fromBottom;
            eng::Size size;
        };
        static constexpr Row rows[] = {{{-100, 50}, true, {160, 50}},
                                       {{0, 0}, false, {50, 70}},
                                       {{-120, -120}, false, {100, 70}},
                                       {{-50, -30}, false, {130, 110}}};
        const eng::Rect box = item(t)->getBoundingBox();
        const Row& r = rows[t - 1];
        return {box.getMidX() + r.from.x, (r.fromBottom ? box.getMinY() : box.getMidY()) + r.from.y,
                r.size.width, r.size.height};
    }
    /// Where the finger goes so that the held tool t's box comes onto the middle of the rectangle
    /// (or, near the screen's foot, onto its upper part).
    [[nodiscard]] Vec2 fingerOnto(int t, const eng::Rect& target) const {
        const eng::Sprite* b = toolButton(t);
        const Vec2 anchor = b->getAnchorPoint();
        const eng::Size size = b->getContentSize();
        Vec2 finger = Vec2(target.getMidX(), target.getMidY()) - Vec2(0, kHubHeldAbove) -
                      Vec2((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height);
        if (finger.y < 20) finger.y = 20;
        return finger;
    }
    [[nodiscard]] bool panelIdle() const {
        return toolButton(1)->getParent()->getNumberOfRunningActions() == 0;
    }
    /// Waits until tool t can be taken, and presses it.
    bool takeTool(int t, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return panelIdle() && binIdle() && toolButton(t)->getNumberOfRunningActions() == 0 &&
                           harness->reach(toolButton(t));
                },
                6, where))
            return false;
        return press(toolButton(t), where);
    }
    /// Tool t taken to its item; the finger stays down where the tool acted.
    bool toolToItem(int t, Where where = Where::current()) {
        if (!takeTool(t, where)) return false;
        moveTo(fingerOnto(t, toolTarget(t)));
        if (toolButton(t)->getOpacity() != 254) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "tool " << t << " did not act";
            return false;
        }
        return true;
    }
    /// Whether the sub-scene of that name has been pushed over the hub and is shown.
    [[nodiscard]] bool subSceneShown(const std::string& name) const {
        return shownScene() == name && harness->director()->getSceneStackSize() == 2;
    }
    /// Whether the hub is shown again, alone.
    [[nodiscard]] bool hubShown() const {
        return shownScene() == "PlayGround" && harness->director()->getSceneStackSize() == 1;
    }

    // --- the silhouette match ---------------------------------------------------------------
    [[nodiscard]] eng::Sprite* shadowPart(int k) const { return picture("Panel_Object_%d.png", k); }
    [[nodiscard]] eng::Sprite* silhouette(int k) const { return picture("Shadow_Panel_Tool_%d.png", k); }
    /// Where the finger goes so that part k's drop box (its size, its top-right corner at the
    /// part, which stands 50 above the finger) comes onto the middle of silhouette s.
    [[nodiscard]] Vec2 partOnto(int k, int s) const {
        const eng::Rect box = boxInLayer(silhouette(s));
        const eng::Size size = shadowPart(k)->getContentSize();
        return Vec2(box.getMidX() + size.width / 2, box.getMidY() + size.height / 2 - 50);
    }
    bool dropPart(int k, int s, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return shadowPart(k)->getNumberOfRunningActions() == 0 && harness->reach(shadowPart(k));
                },
                4, where))
            return false;
        return dragNode(shadowPart(k), screen(partOnto(k, s)), 5, where);
    }
    bool fitAllParts(Where where = Where::current()) {
        for (int k = 1; k <= Shadow_Popup::kParts; ++k)
            if (!dropPart(k, k, where)) return false;
        return true;
    }

    // --- the slide repair -------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* slideTool(int t) const { return m_slideTools.at(static_cast<size_t>(t - 1)); }
    [[nodiscard]] eng::Sprite* slidePart(int k) const { return m_slideParts.at(static_cast<size_t>(k - 1)); }
    [[nodiscard]] eng::Sprite* slideDirt(int k) const { return picture("SV_Slide_Dirt_%d.png", k); }
    [[nodiscard]] eng::Sprite* pickLock() const { return picture("Shadow_Popup_bg.png"); }
    void findSlide() {
        for (int t = 1; t <= Slide_View::kTools; ++t)
            m_slideTools[static_cast<size_t>(t - 1)] = picture("SV_Panel_Tool_%d.png", t);
        for (int k = 1; k <= Slide_View::kParts; ++k)
            m_slideParts[static_cast<size_t>(k - 1)] = picture("SV_Slide_Part_%d.png", k);
    }
    [[nodiscard]] bool slideToolDone(int t) const {
        return slideTool(t)->getColor() == eng::Color3B{120, 120, 120};
    }
    /// Waits until slide tool t can be taken, and presses it.
    bool takeSlideTool(int t, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return slideTool(t)->getNumberOfRunningActions() == 0 &&
                           pickLock()->getNumberOfRunningActions() == 0 &&
                           slideTool(1)->getParent()->getNumberOfRunningActions() == 0 &&
                           harness->reach(slideTool(t)) && layer()->getNumberOfRunningActions() == 0;
                },
                6, where))
            return false;
        return press(slideTool(t), where);
    }
    /// Where the finger goes so that the held tool's working rectangle (its size back from where
    /// it stands, 25 across and 35 up, and 35 taller) has the point at its middle.
    [[nodiscard]] Vec2 slideFingerFor(int t, Vec2 p) const {
        const eng::Size size = slideTool(t)->getContentSize();
        // The rectangle's middle stands (25 - w / 2, 52.5 - h / 2) from the tool, the tool 25 above the
        // finger.
        return p - Vec2(25 - size.width / 2, 52.5f - size.height / 2) - Vec2(0, kSlideHeldAbove);
    }
    /// The sponge's strip right of part 1's middle.
    [[nodiscard]] Vec2 spongeSpot() const {
        const eng::Rect box = slidePart(1)->getBoundingBox();
        return {box.getMidX() + 45, box.getMidY() + 25};
    }
    /// Where the finger rubs a patch with the scraper (its probe 15 up and right of the finger
    /// onto the patch's lower-left square) or the spray (its probe 50 right and 70 up onto the
    /// patch's middle).
    [[nodiscard]] Vec2 scraperFingerFor(int k) const {
        const eng::Rect box = slideDirt(k)->getBoundingBox();
        return Vec2(box.getMinX() + 30, box.getMinY() + 30) - Vec2(15, 15);
    }
    [[nodiscard]] Vec2 sprayFingerFor(int k) const {
        const eng::Rect box = slideDirt(k)->getBoundingBox();
        return Vec2(box.getMidX() + 2, box.getMidY() + 2) - Vec2(50, 70);
    }
    /// The hammer onto loose part k: its stroke takes the hammer out of the finger.
    bool hammer(int k, Where where = Where::current()) {
        if (!takeSlideTool(2, where)) return false;
        const eng::Rect box = slidePart(k)->getBoundingBox();
        moveTo(slideFingerFor(2, {box.getMidX(), box.getMidY()}));
        lift();
        return true;
    }
    bool sponge(Where where = Where::current()) {
        if (!takeSlideTool(1, where)) return false;
        moveTo(slideFingerFor(1, spongeSpot()), 1);
        rubHere(50);
        lift();
        return true;
    }
    bool scrape(Where where = Where::current()) {
        if (!takeSlideTool(3, where)) return false;
        for (int k = 2; k <= 3; ++k) {
            moveTo(scraperFingerFor(k), 1);
            rubHere(50);
        }
        lift();
        return true;
    }
    bool spray(Where where = Where::current()) {
        if (!takeSlideTool(4, where)) return false;
        for (int k = 4; k <= 6; ++k) {
            moveTo(sprayFingerFor(k), 1);
            rubHere(16);
        }
        lift();
        return true;
    }
    /// The four tools, the sponge last.
    bool repairSlide(Where where = Where::current()) {
        findSlide();
        return hammer(3, where) && hammer(4, where) && scrape(where) && spray(where) && sponge(where);
    }

private:
    std::array<eng::Sprite*, PlayGround::kRubbish> m_rubbish{};
    std::array<eng::Sprite*, PlayGround::kToys> m_toys{};
    std::array<eng::Sprite*, PlayGround::kTools> m_buttons{};
    std::array<eng::Sprite*, PlayGround::kTools> m_items{};
    std::array<eng::Sprite*, Slide_View::kTools> m_slideTools{};
    std::array<eng::Sprite*, Slide_View::kParts> m_slideParts{};
    eng::Sprite* m_bin = nullptr;
    eng::Node* m_hub = nullptr;
};

}  // namespace gptest
