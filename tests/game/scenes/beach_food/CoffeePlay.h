#pragma once
// A child's play of the beach's coffee counter, shared by its scene tests and its journey: what the
// bubble asks for, the cup from the shelf under the machine, the machine's button, the filled cup
// to the table spot, the decoration thumb and the cream pump when the order has them, and the
// ready cup to the customer. The finger points are where a child lets go so that the carried
// thing, held 50 above the finger, meets its target square.
#include <string>

#include "core/GameState.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/ui/ProgressTimer.h"
#include "game/scenes/beach_food/StallPlay.h"
#include "scenes/beach_food/coffe_counter.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace gptest {

class CoffeeCounterTest : public FoodStallTest {
protected:
    // The layer's own points.
    static constexpr Vec2 kOverTheMachine{840, 218};  // a carried cup on (800, 243, 80, 50)
    static constexpr Vec2 kOverTheTable{488, 202};    // the filled cup or the pump on (458, 237, 60, 30)
    static constexpr Vec2 kToTheCustomer{511, 374};   // the ready cup on (481, 364, 60, 120)
    static constexpr Vec2 kBesideTheMachine{700, 150};
    static constexpr Vec2 kTableSpot{502, 257};

    void openCounter() {
        harness->run(coffe_counter::createScene());
        harness->step();
        m_cup = picture("UP2_CC_Shalf_Cup_Use_1.png");
        m_decoration = picture("UP2_CC_Cup_Decoration_1.png");
        for (eng::Node* n : harness->findByClass("ProgressTimer")) {
            auto* bar = static_cast<eng::ProgressTimer*>(n);
            if (bar->getParent() != m_cup) continue;
            (bar->getSprite()->getFileName() == "UP2_CC_Cup_Cream.png" ? m_cream : m_coffee) = bar;
        }
    }

    // --- what a child sees ----------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* bubble() const { return picture("food_Popup.png"); }
    [[nodiscard]] eng::Sprite* table() const { return picture("UP2_CC_Table.png"); }
    [[nodiscard]] eng::Sprite* button() const { return picture("UP2_CC_offbtn.png"); }
    [[nodiscard]] eng::Sprite* pump() const {
        eng::Sprite* p = picture("UP2_CC_cream_tunmb.png");
        return p ? p : picture("UP2_CC_cream_use.png");
    }
    /// Shelf cup k (8 shows cup 7's picture: the second of the two).
    [[nodiscard]] eng::Sprite* shelfCup(int k) const {
        int skip = k == 8 ? 1 : 0;
        for (eng::Sprite* s : harness->findAllByPicture(numbered("UP2_CC_Shalf_Cup_%d.png", k == 8 ? 7 : k)))
            if (s->getParent() == layer() && skip-- == 0) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* thumb(int d) const {
        for (eng::Sprite* s : harness->findAllByPicture(numbered("UP2_CC_Cup_Decoration_Thumb_%d.png", d)))
            if (s->getParent() == layer()) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* workingCup() const { return m_cup; }
    [[nodiscard]] eng::Sprite* decoration() const { return m_decoration; }
    [[nodiscard]] eng::ProgressTimer* coffee() const { return m_coffee; }
    [[nodiscard]] eng::ProgressTimer* cream() const { return m_cream; }
    [[nodiscard]] eng::Sprite* hand() const { return Hand_Coffee_Make->hand(); }
    /// Whether the hand shows a hint (it is parked far away when hidden).
    [[nodiscard]] bool hinting() const { return hand()->getPosition().x < 5000; }
    [[nodiscard]] eng::SkeletonAnimation* customerFigure(int look) const {
        return figureOf(numbered("Customer%d.json", look));
    }

    /// The order the bubble shows: the cup (its coffee tells cup 8 from cup 7, which look alike),
    /// the decoration thumb, and whether the cream slot is out.
    [[nodiscard]] int orderedCup() const {
        for (int k = 1; k <= coffe_counter::kCups; ++k)
            if (inBubbleCup(numbered("UP2_CC_Shalf_Cup_Coffee_%d.png", k))) return k;
        return 0;
    }
    [[nodiscard]] int orderedDesign() const {
        for (int d = 1; d <= coffe_counter::kDesigns; ++d)
            if (inBubble(numbered("UP2_CC_Cup_Decoration_Thumb_%d.png", d))) return d;
        return 0;
    }
    [[nodiscard]] bool orderedCream() const { return inBubble("UP2_CC_Cup_Cream.png"); }
    /// 1 decoration and cream, 2 decoration, 3 plain, 4 cream.
    [[nodiscard]] int orderedLayout() const {
        if (orderedDesign()) return orderedCream() ? 1 : 2;
        return orderedCream() ? 4 : 3;
    }
    [[nodiscard]] bool inBubble(const std::string& file) const {
        for (eng::Sprite* s : harness->findAllByPicture(file))
            if (s->getParent() == bubble()) return s->getPosition().x < 1000;
        return false;
    }
    [[nodiscard]] bool inBubbleCup(const std::string& file) const {
        for (eng::Sprite* s : harness->findAllByPicture(file))
            if (s->getParent() && s->getParent()->getParent() == bubble()) return true;
        return false;
    }
    [[nodiscard]] bool cupReady() const { return workingCup()->getName() == "Serve_Ready"; }

    // --- a turn, step by step -------------------------------------------------------------------
    /// Until the bubble shows the next order and the shelf gives cups again.
    bool waitForOrder(double seconds = 20, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return bubble()->getScale() == 1 && bubble()->getNumberOfRunningActions() == 0 &&
                       !workingCup()->isVisible() && table()->getNumberOfRunningActions() == 0 &&
                       shelfCup(8)->getScale() > 0.7f && harness->reach(shelfCup(8));
            },
            seconds, where);
    }
    /// Shelf cup k dragged and let go over the machine.
    bool cupToMachine(int k, Where where = Where::current()) {
        return dragNode(shelfCup(k), screen(kOverTheMachine), 10, where);
    }
    bool pressTheButton(Where where = Where::current()) {
        if (!advanceUntil([&] { return button()->getTag() == 10; }, 2, where)) return false;
        return tapNode(button(), {}, where);
    }
    /// Until the filled cup may be taken, then to `to` (the table spot unless told).
    bool filledCupTo(Vec2 to = kOverTheTable, Where where = Where::current()) {
        if (!advanceUntil([&] { return workingCup()->getTag() == 10 && harness->reach(workingCup()); }, 4,
                          where))
            return false;
        return dragNode(workingCup(), screen(to), 10, where);
    }
    /// Until the hand shows the next step's hint.
    bool waitForHint(Where where = Where::current()) {
        return advanceUntil([&] { return hinting(); }, 3, where);
    }
    bool tapThumb(int d, Where where = Where::current()) {
        if (!waitForHint(where)) return false;
        return tapNode(thumb(d), {}, where);
    }
    bool pumpCream(Where where = Where::current()) {
        if (!waitForHint(where)) return false;
        return dragNode(pump(), screen(kOverTheTable), 10, where);
    }
    bool serveTheCup(Where where = Where::current()) {
        if (!advanceUntil([&] { return cupReady() && harness->reach(workingCup()); }, 4, where)) return false;
        return dragNode(workingCup(), screen(kToTheCustomer), 10, where);
    }
    /// The coffee made and on the table spot: cup k under the machine, the button, the table.
    bool makeCoffee(int k, Where where = Where::current()) {
        return cupToMachine(k, where) && pressTheButton(where) && filledCupTo(kOverTheTable, where);
    }
    /// The decoration and the cream, as far as the order asks for them.
    bool addExtras(Where where = Where::current()) {
        if (orderedDesign() && !tapThumb(orderedDesign(), where)) return false;
        return !orderedCream() || pumpCream(where);
    }
    /// The order finished from the cup under the machine: the button, the table spot, the extras
    /// and the serve.
    bool finishOrder(Where where = Where::current()) {
        return pressTheButton(where) && filledCupTo(kOverTheTable, where) && addExtras(where) &&
               serveTheCup(where);
    }
    /// One whole turn as the bubble orders it, from the order to the serve.
    bool playTurn(Where where = Where::current()) {
        return waitForOrder(20, where) && cupToMachine(orderedCup(), where) && finishOrder(where);
    }

private:
    eng::Sprite* m_cup = nullptr;
    eng::Sprite* m_decoration = nullptr;
    eng::ProgressTimer* m_coffee = nullptr;
    eng::ProgressTimer* m_cream = nullptr;
};

}  // namespace gptest
