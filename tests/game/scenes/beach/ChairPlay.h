#pragma once
// A child's play of the beach chair level, shared by its scene tests and its journey: the cleaning's
// four tools from the side panel (the pickers carry their objects into the basket, the sponge and
// the web tool rub), then the decoration's four parts and Done.
#include <array>
#include <string>

#include "core/GameState.h"
#include "eng/ui/Button.h"
#include "eng/ui/ScrollView.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/beach/Chair_Clean.h"
#include "scenes/beach/Chair_Decoration.h"
#include "services/setting_panel.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace chair {
// Finger to the pickers' probe, and to the sponge's, in the scene's space.
inline constexpr float kChairPickerProbeBelow = 100;
inline constexpr float kChairSpongeProbeAbove = 30;
// The pickers' probe is wide: a finger that came to an object straight from the basket could drop
// it again on the way, so it comes down onto each object from this far above.
inline constexpr float kChairApproachFromAbove = 250;
}  // namespace chair
using namespace chair;

class ChairTest : public ScenePlayTest {
protected:
    ChairTest() {
        isLevelClean = true;  // no speech intro unless a test asks for it
        i5Width = 130;        // the beach side's inset
        allowLog("I5Width 130");
        allowLog("Tag---");
    }

    [[nodiscard]] eng::Node* layer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }

    // --- the cleaning -----------------------------------------------------------------------
    void openCleaning() {
        harness->run(Chair_Clean::createScene());
        harness->step();
        for (int k = 1; k <= Chair_Clean::kTools; ++k)
            m_icons[static_cast<size_t>(k - 1)] = picture("CC_Panel_Thumb_%d.png", k);
        m_basket = picture("VollyBall_View_Trash.png");
        m_probe = picture("dummy_dot.png");
    }
    [[nodiscard]] eng::Sprite* icon(int k) const { return m_icons.at(static_cast<size_t>(k - 1)); }
    [[nodiscard]] eng::Sprite* basket() const { return m_basket; }
    [[nodiscard]] eng::Sprite* probe() const { return m_probe; }
    [[nodiscard]] eng::Sprite* rubbish(int n) const { return picture("CC_Trash_Object_%d.png", n); }
    [[nodiscard]] eng::Sprite* towel(int n) const { return picture("CC_dirtyTowel_%d.png", n); }
    [[nodiscard]] eng::Sprite* patch(int n) const { return picture("CC_Third_Tool_Dirt_%d.png", n); }
    [[nodiscard]] eng::Sprite* web(int n) const { return picture("CC_Forth_Tool_Dirt_%d.png", n); }
    [[nodiscard]] bool basketIdle() const { return m_basket->getNumberOfRunningActions() == 0; }

    /// Waits until tool k could be taken (the panel in, the basket at rest), and presses it.
    bool take(int k, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return harness->reach(icon(k)) &&
                           icon(k)->getParent()->getNumberOfRunningActions() == 0 && basketIdle();
                },
                4, where))
            return false;
        return press(icon(k), where);
    }
    /// Where a picker's finger goes so that its probe stands on the point of the scene.
    [[nodiscard]] static Vec2 pickerFingerFor(Vec2 p) { return p + Vec2(0, kChairPickerProbeBelow); }
    /// The centre of the object's box (where its grip square starts), a little into the square.
    [[nodiscard]] static Vec2 gripPoint(const eng::Node* n) {
        const eng::Rect box = n->getBoundingBox();
        return {box.getMidX() + 5, box.getMidY() + 5};
    }
    /// The rubbish's drop area's middle, or the towels'.
    [[nodiscard]] Vec2 dropPoint(bool towels) const {
        const eng::Rect box = m_basket->getBoundingBox();
        return towels ? Vec2(box.getMidX() + 12, box.getMidY() + 40)
                      : Vec2(box.getMidX() + 12, box.getMaxY());
    }
    /// The picker's first object still lying where it was.
    [[nodiscard]] eng::Sprite* firstLying(int k) const {
        const int n = k == 1 ? Chair_Clean::kRubbish : Chair_Clean::kTowels;
        for (int i = 1; i <= n; ++i) {
            eng::Sprite* o = k == 1 ? rubbish(i) : towel(i);
            if (o->getOpacity() == 255) return o;
        }
        return nullptr;
    }
    /// One object gripped (the finger coming down onto it from above, away from the basket) and
    /// carried into the basket, where it drops on the last move; the finger stays down.
    bool carry(const eng::Node* object, bool towels, Where where = Where::current()) {
        moveTo(pickerFingerFor(gripPoint(object) + Vec2(0, kChairApproachFromAbove)));
        moveTo(pickerFingerFor(gripPoint(object)));
        if (probe()->getOpacity() != 254) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "nothing gripped";
            return false;
        }
        harness->advance(0.6);  // the basket has come in
        moveTo(pickerFingerFor(dropPoint(towels)));
        return true;
    }
    /// Every object of a picker carried into the basket in one touch, waiting out each bounce.
    bool pickAll(int k, Where where = Where::current()) {
        if (!take(k, where)) return false;
        const int n = k == 1 ? Chair_Clean::kRubbish : Chair_Clean::kTowels;
        for (int i = 1; i <= n; ++i) {
            if (i > 1 && !advanceUntil([&] { return probe()->getOpacity() == 255; }, 2, where)) return false;
            if (!carry(firstLying(k), k == 2, where)) return false;
        }
        harness->advance(0.2);
        lift();
        return true;
    }
    /// A rubbing tool over each of its targets, 50 moves each, in one touch.
    bool rubAllWith(int k, Where where = Where::current()) {
        if (!take(k, where)) return false;
        const int n = k == 3 ? Chair_Clean::kPatches : Chair_Clean::kWebs;
        for (int i = 1; i <= n; ++i) {
            eng::Sprite* dirt = k == 3 ? patch(i) : web(i);
            const Vec2 at = dirt->getPosition() - Vec2(0, k == 3 ? kChairSpongeProbeAbove : 0);
            moveTo(at, 1);
            moreMoves(screen(at), 50);
            m_finger = screen(at);
        }
        lift();
        return true;
    }
    bool cleanAll(Where where = Where::current()) {
        return pickAll(1, where) && pickAll(2, where) && rubAllWith(3, where) && rubAllWith(4, where);
    }

    // --- the decoration ---------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* thumb(int k) const { return picture("CD_Panel_Thumb_%d.png", k); }
    [[nodiscard]] eng::Sprite* closeButton() const { return picture("Castle_View_Close.png"); }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Castle_Done_btn.png"); }
    [[nodiscard]] eng::Node* partPanel() const { return thumb(1)->getParent(); }
    [[nodiscard]] eng::Node* designPanel() const { return closeButton()->getParent(); }
    [[nodiscard]] bool panelsMoving() const {
        return partPanel()->getNumberOfRunningActions() > 0 || designPanel()->getNumberOfRunningActions() > 0;
    }
    /// Design d of part k: its button in the list (tag 10 k + d - 1).
    [[nodiscard]] eng::Button* designButton(int k, int d) const {
        for (eng::Node* n : harness->findByClass("Button"))
            if (n->getTag() == 10 * k + d - 1 && n->getParent() && n->getParent()->getParent() &&
                dynamic_cast<eng::ScrollView*>(n->getParent()->getParent()))
                return static_cast<eng::Button*>(n);
        return nullptr;
    }
    bool pickPart(int k, Where where = Where::current()) {
        if (!advanceUntil([&] { return harness->reach(thumb(k)) && !panelsMoving(); }, 4, where))
            return false;
        return tapNode(thumb(k), {}, where);
    }
    bool chooseDesign(int k, int d, Where where = Where::current()) {
        if (!advanceUntil([&] { return !panelsMoving(); }, 3, where)) return false;
        harness->advance(1.05);  // the lists' scroll to the top
        if (!harness->reach(designButton(k, d)) && !scrollTo(designButton(k, d))) return false;
        return tapNode(designButton(k, d), {}, where);
    }
    bool closeDesigns(Where where = Where::current()) {
        if (!advanceUntil([&] { return harness->reach(closeButton()) && !panelsMoving(); }, 3, where))
            return false;
        harness->advance(0.45);  // the close button's last pop
        return tapNode(closeButton(), {}, where);
    }
    bool decorateAll(int d, Where where = Where::current()) {
        for (int k = 1; k <= Chair_Decoration::kParts; ++k)
            if (!pickPart(k, where) || !chooseDesign(k, d, where) || !closeDesigns(where)) return false;
        return true;
    }
    bool tapDone(Where where = Where::current()) {
        if (!advanceUntil([&] { return doneButton()->getScaleX() >= 0.999f && !panelsMoving(); }, 3, where))
            return false;
        return tapNode(doneButton(), {}, where);  // at its centre, clear of the gear
    }

private:
    std::array<eng::Sprite*, Chair_Clean::kTools> m_icons{};
    eng::Sprite* m_basket = nullptr;
    eng::Sprite* m_probe = nullptr;
};

}  // namespace gptest
