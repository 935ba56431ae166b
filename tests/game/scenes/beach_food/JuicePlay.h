#pragma once
// A child's play of the beach's juice stall, shared by its scene tests and its journey: what the
// bubble orders, the ready drink tapped in the basket, or the mixed juice made step by step (the
// lid, the two fruits into the jar, the cap, the liquid, the lid, the mixer on and off, the lid,
// the jar onto the glass), and the filled glass taken to the customer. Every customer is a fresh
// copy of the stall, so the nodes are found again for each. The finger points are where a child
// puts the finger so that what it carries (70 above it, the jar at it) meets its target.
#include <string>

#include "core/GameState.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/ui/ProgressTimer.h"
#include "game/scenes/beach_food/StallPlay.h"
#include "scenes/beach_food/Juice_View.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace gptest {

class JuiceStallTest : public FoodStallTest {
protected:
    // The stall layer's own points (the shelf and the juicer stand an inset, 130, left).
    static constexpr Vec2 kToTheJar{405, 270};       // the fruit, 70 above, on the jar slots at (405, 340)
    static constexpr Vec2 kToTheOpening{403, 200};   // the bottle's foot, 70 above, on the opening (403, 310)
    static constexpr Vec2 kToTheCustomer{311, 356};  // the glass, 70 above, on (286, 401, 50, 50)
    static constexpr Vec2 kBesideTheCustomer{600, 500};

    /// The stall opened on its own; `step` runs its first frame.
    void openStall(bool step = true) {
        harness->run(Juice_View::createScene());
        if (step) harness->step();
        keepNodes();
    }
    /// This copy's nodes, found while they still show their first pictures.
    void keepNodes() {
        m_stall = harness->runningScene();
        m_openedAt = harness->now();
        m_shelf = picture("UP2_JV_Shalf_Up.png")->getParent();
        m_juicer = picture("UP2_JV_Juicer_Part_1.png")->getParent();
        for (int n = 1; n <= Juice_View::kFruits; ++n) m_fruits[n - 1] = child(m_shelf, numbered(kFruit, n));
        for (int n = 1; n <= Juice_View::kJarSlots; ++n)
            m_jarSlots[n - 1] = child(m_juicer, numbered(kFruit, n));
        for (int n = 1; n <= Juice_View::kLiquids; ++n)
            m_bottles[n - 1] = child(layer(), numbered(kBottle, n));
        for (int n = 1; n <= Juice_View::kGlasses; ++n)
            m_glasses[n - 1] = child(layer(), numbered("UP2_JV_Drink_Item_%d.png", n));
        m_carried = nullptr;
        for (const auto& c : layer()->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(c.get());
            if (s && s->getFileName().empty() && s->getLocalZOrder() == 10) m_carried = s;
        }
        m_glassFill = nullptr;
        for (const auto& c : m_glasses[2]->getChildren())
            if (auto* fill = dynamic_cast<eng::ProgressTimer*>(c.get())) m_glassFill = fill;
    }
    /// Until the next customer's copy of the stall shows (its fade over), then its nodes.
    bool untilTheNextCustomer(double seconds = 8, Where where = Where::current()) {
        eng::Scene* before = m_stall;
        if (!advanceUntil([&] { return harness->runningScene() != before && !isInTransition(); }, seconds,
                          where))
            return false;
        keepNodes();
        return true;
    }

    // --- what a child sees ----------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* fruit(int n) const { return m_fruits.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* jarSlot(int n) const { return m_jarSlots.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* bottle(int n) const { return m_bottles.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* glass(int n) const { return m_glasses.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] eng::Sprite* carriedFruit() const { return m_carried; }
    [[nodiscard]] eng::ProgressTimer* glassFill() const { return m_glassFill; }
    [[nodiscard]] eng::Node* shelfLayer() const { return m_shelf; }
    [[nodiscard]] eng::Node* juicerLayer() const { return m_juicer; }
    [[nodiscard]] eng::Sprite* readyDrink(int n) const { return picture("UP2_JV_Basket_Item_%d.png", n); }
    [[nodiscard]] eng::Sprite* cap() const { return picture("UP2_JV_Liquid_Water_Cap.png"); }
    [[nodiscard]] eng::Sprite* jar() const { return picture("UP2_JV_Juicer_Part_3.png"); }
    [[nodiscard]] eng::Sprite* lid() const { return picture("UP2_JV_Juicer_Part_4.png"); }
    [[nodiscard]] eng::Sprite* mixer() const { return picture("UP2_JV_Juicer_Part_5.png"); }
    [[nodiscard]] eng::Sprite* bubble() const { return picture("food_Popup.png"); }
    [[nodiscard]] eng::Sprite* bubbleSlot(int n) const {
        return static_cast<eng::Sprite*>(bubble()->getChildren().at(static_cast<size_t>(n - 1)).get());
    }
    [[nodiscard]] eng::Sprite* back() const { return picture("DV_Back_Bg.png"); }
    [[nodiscard]] eng::Sprite* sky() const { return picture("DV_Sky_Bg.png"); }
    [[nodiscard]] eng::Sprite* pickLock() const { return picture("UP2_JV_Shalf_Sub_Part.png"); }
    [[nodiscard]] eng::SkeletonAnimation* customerFigure() const { return figureOf("Customer"); }
    /// The look of the customer at the counter (1 to 3; 0 for none).
    [[nodiscard]] int look() const {
        for (int n = 1; n <= 3; ++n)
            if (figureOf(numbered("Customer%d.json", n))) return n;
        return 0;
    }
    [[nodiscard]] std::string playing() const { return playingOn(customerFigure()); }
    [[nodiscard]] Vec2 handAt() const { return Hand_JV->hand()->getPosition(); }
    [[nodiscard]] static bool busy(const eng::Node* node) { return node->getNumberOfRunningActions() > 0; }

    /// The order the bubble shows: 1 or 2 a ready drink, 3 a mixed juice.
    [[nodiscard]] int orderType() const {
        const std::string& slot = bubbleSlot(1)->getFileName();
        if (slot == "UP2_JV_Drink_Item_1.png") return 1;
        if (slot == "UP2_JV_Drink_Item_2.png") return 2;
        return slot.rfind("UP2_JV_Shalf_Fruit_Item", 0) == 0 ? 3 : 0;
    }
    /// A mixed juice's first and second fruit (slots 1 and 2) and its liquid (slot 3).
    [[nodiscard]] int orderedFruit(int k) const { return numberIn(bubbleSlot(k)->getName()); }
    [[nodiscard]] int orderedLiquid() const { return numberIn(bubbleSlot(3)->getName()); }
    [[nodiscard]] std::string describeOrder() const {
        if (orderType() != 3) return "ready drink " + std::to_string(orderType());
        return "fruits " + std::to_string(orderedFruit(1)) + " and " + std::to_string(orderedFruit(2)) +
               ", liquid " + std::to_string(orderedLiquid());
    }

    // --- a customer, step by step ---------------------------------------------------------------
    /// Nothing keeps the touches off: the sky, the customer, the carried fruit and the jar are still.
    [[nodiscard]] bool touchesAnswered() const {
        return !busy(sky()) && !busy(customerFigure()) && !busy(carriedFruit()) && !busy(jar()) && inputOn();
    }
    /// ...and the 1 s pick lock is over.
    [[nodiscard]] bool picksFree() const { return touchesAnswered() && !busy(pickLock()); }
    bool untilPicksFree(Where where = Where::current()) {
        return advanceUntil([&] { return picksFree(); }, 5, where);
    }
    /// Until the stall takes picks and a child can reach the node (the speech intro covers the
    /// stall while it shows), with `ready` holding too.
    template <class Ready>
    bool untilReachable(const eng::Node* node, const Ready& ready, Where where = Where::current()) {
        return advanceUntil([&] { return picksFree() && ready() && harness->reach(node).ok; }, 15, where);
    }
    bool untilReachable(const eng::Node* node, Where where = Where::current()) {
        return untilReachable(
            node, [] { return true; }, where);
    }
    /// Until the bubble shows the order and the stall answers.
    bool waitForOrder(double seconds = 5, Where where = Where::current()) {
        return advanceUntil([&] { return bubble()->getScale() == 1 && !busy(bubble()) && touchesAnswered(); },
                            seconds, where);
    }
    bool tapReadyDrink(int n, Where where = Where::current()) {
        return untilReachable(readyDrink(n), where) && tapNode(readyDrink(n), {}, where);
    }
    /// The filled glass to the customer.
    bool serveGlass(int n, Where where = Where::current()) {
        eng::Sprite* g = glass(n);
        return untilReachable(
                   g, [&] { return g->isVisible() && g->getOpacity() == 253 && !busy(g); }, where) &&
               dragNode(g, screen(kToTheCustomer), 10, where);
    }
    bool tapLid(Where where = Where::current()) {
        return untilReachable(
                   lid(), [&] { return !busy(lid()); }, where) &&
               tapNode(lid(), {}, where);
    }
    bool fruitToJar(int n, Where where = Where::current()) {
        return untilReachable(fruit(n), where) && dragNode(fruit(n), screen(kToTheJar), 10, where);
    }
    bool uncap(Where where = Where::current()) {
        return untilReachable(
                   bottle(1), [&] { return !busy(cap()) && !busy(bottle(1)); }, where) &&
               tapNode(bottle(1), {}, where);
    }
    bool liquidToJar(int n, Where where = Where::current()) {
        return untilReachable(
                   bottle(n), [&] { return !busy(bottle(n)) && !busy(cap()); }, where) &&
               dragNode(bottle(n), screen(kToTheOpening), 10, where);
    }
    bool tapMixer(Where where = Where::current()) {
        return untilReachable(mixer(), where) && tapNode(mixer(), {}, where);
    }
    /// The mixer on, then off again once its 2 s are done.
    bool mix(Where where = Where::current()) {
        if (!tapMixer(where)) return false;
        return advanceUntil([&] { return mixer()->getTag() == 1; }, 3, where) && tapMixer(where);
    }
    bool jarToGlass(Where where = Where::current()) {
        eng::Sprite* g = glass(3);
        return untilReachable(
                   jar(),
                   [&] {
                       return g->isVisible() && !busy(g) && g->getOpacity() == 255 &&
                              jar()->getParent() == layer();
                   },
                   where) &&
               dragNode(jar(), g, 10, where);
    }
    /// The mixed juice up to the filled glass: lid off, both fruits, the cap if water, the liquid,
    /// lid on, the mixer, lid off, the jar onto the glass.
    bool makeJuice(Where where = Where::current()) {
        const int liquid = orderedLiquid();
        if (!tapLid(where) || !fruitToJar(orderedFruit(1), where) || !fruitToJar(orderedFruit(2), where))
            return false;
        if (liquid == 1 && !uncap(where)) return false;
        return liquidToJar(liquid, where) && tapLid(where) && mix(where) && tapLid(where) &&
               jarToGlass(where);
    }
    /// One customer as the bubble orders, from the order to the serve.
    bool playCustomer(Where where = Where::current()) {
        if (!waitForOrder(5, where)) return false;
        const int type = orderType();
        if (type == 3) return makeJuice(where) && serveGlass(3, where);
        return tapReadyDrink(type, where) && serveGlass(type, where);
    }
    /// Customers are served until one orders as `wanted` says, who is left waiting; a visit that
    /// ends without one is followed by the next, begun as the beach map begins it.
    template <class Wanted>
    bool customerWho(const Wanted& wanted, Where where = Where::current()) {
        for (int served = 0; served < 4 * Juice_View::kCustomersAVisit; ++served) {
            if (!waitForOrder(5, where)) return false;
            if (wanted()) return true;
            if (!playCustomer(where)) return false;
            if (First_Time_Play >= Juice_View::kCustomersAVisit) {
                harness->advance(4);
                ShowAdsOnes = false;
                customer = 0;
                openStall();
                continue;
            }
            if (!untilTheNextCustomer(8, where)) {
                ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                    << "after " << describeOrder();
                return false;
            }
        }
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no such order in four visits";
        return false;
    }
    /// When this copy of the stall was made.
    [[nodiscard]] double openedAt() const { return m_openedAt; }

private:
    static constexpr const char* kFruit = "UP2_JV_Shalf_Fruit_Item%d.png";
    static constexpr const char* kBottle = "UP2_JV_Table_Liquid_Item%d.png";

    [[nodiscard]] eng::Sprite* child(const eng::Node* parent, const std::string& file) const {
        for (eng::Sprite* s : harness->findAllByPicture(file))
            if (s->getParent() == parent) return s;
        return nullptr;
    }
    [[nodiscard]] static int numberIn(const std::string& file) {
        const size_t dot = file.rfind(".png");
        return dot == std::string::npos || dot == 0 ? 0 : file[dot - 1] - '0';
    }

    eng::Scene* m_stall = nullptr;
    double m_openedAt = 0;
    eng::Node* m_shelf = nullptr;
    eng::Node* m_juicer = nullptr;
    std::array<eng::Sprite*, Juice_View::kFruits> m_fruits{};
    std::array<eng::Sprite*, Juice_View::kJarSlots> m_jarSlots{};
    std::array<eng::Sprite*, Juice_View::kLiquids> m_bottles{};
    std::array<eng::Sprite*, Juice_View::kGlasses> m_glasses{};
    eng::Sprite* m_carried = nullptr;
    eng::ProgressTimer* m_glassFill = nullptr;
};

}  // namespace gptest
