#pragma once
// A child's play of the beach's food counter, shared by its scene tests and its journey: what the
// bubble orders, each piece taken from the shelf, a tray or a bottle and let go over its place on
// the plate, the sausage over the stove, the fries over the fryer and lifted out with the scoop, and
// the ready plate to the customer's mouth. The finger points are where a child puts the finger so
// that what it carries (50 above it) meets the place: the carried picture's box on the plate piece's,
// the stove's or the fryer's square.
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/scenes/beach_food/StallPlay.h"
#include "scenes/beach_food/Food_Counter.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace gptest {

class FoodCounterTest : public FoodStallTest {
protected:
    static constexpr int kHotDog = Food_Counter::kHotDog, kSandwich = Food_Counter::kSandwich,
                         kBurger = Food_Counter::kBurger, kFries = Food_Counter::kFries;
    // The layer's own points.
    static constexpr Vec2 kOverTheStove{884, 323};        // the middle of (834, 313, 100, 20)
    static constexpr Vec2 kOverTheFryer{865.5f, 122.5f};  // of (938 - 84.5, 117, 24, 11)
    static constexpr Vec2 kMouth{475, 505};               // the middle of (450, 480, 50, 50), on screen
    static constexpr float kAbove = 50;

    FoodCounterTest() { allowLog("the food counter refuses its order list"); }

    /// The counter on `orders` from `index`, as a caller hands them (a copy of its own).
    void openCounter(std::vector<int> orders, int index = 0) {
        harness->run(Food_Counter::createScene(orders.data(), index, static_cast<int>(orders.size())));
        harness->step();
        keepNodes();
    }
    /// The nodes whose pictures change as the counter plays, found while they show their first.
    void keepNodes() {
        m_carried = nullptr;
        m_stoveSausage = nullptr;
        if (!layer()) return;
        for (const auto& child : layer()->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(child.get());
            if (s && s->getFileName().empty() && s->getLocalZOrder() == 5) m_carried = s;
        }
        m_scoop = ownPicture("FC_fries_scope.png");
        m_oil = ownPicture("FC_frenchFries_oil_1.png");
        if (!bubble() || bubble()->getChildren().size() < 2) return;
        m_stoveSausage = ownPicture(bubblePiece(2)->getFileName());
    }
    [[nodiscard]] eng::Sprite* ownPicture(const std::string& file) const {
        for (eng::Sprite* s : harness->findAllByPicture(file))
            if (s->getParent() == layer()) return s;
        return nullptr;
    }

    // --- what a child sees ----------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* bubble() const { return picture("food_Popup.png"); }
    [[nodiscard]] eng::Sprite* bubblePiece(int n) const {
        return static_cast<eng::Sprite*>(bubble()->getChildren().at(static_cast<size_t>(n - 1)).get());
    }
    [[nodiscard]] eng::Sprite* shelfItem(int k) const { return picture("FC_Shalf_Item_%d.png", k); }
    [[nodiscard]] eng::Sprite* tray(int k) const { return picture("FC_Plate_Item_%d.png", k); }
    [[nodiscard]] eng::Sprite* bottle(int k) const { return picture("FC_Source_Item_%d.png", k); }
    /// The plate a child sees (the one on the plate's own layer).
    [[nodiscard]] eng::Sprite* plate() const {
        for (eng::Sprite* s : harness->findAllByPicture("FC_plate.png"))
            if (s->getParent() != layer()) return s;
        return nullptr;
    }
    /// The touch target that carries the plate's ready tag (invisible, over the plate).
    [[nodiscard]] eng::Sprite* plateTarget() const { return ownPicture("FC_plate.png"); }
    /// Plate piece n of the order: the one on the plate made from bubble piece n's picture.
    [[nodiscard]] eng::Sprite* platePiece(int n) const {
        for (eng::Sprite* s : harness->findAllByPicture(bubblePiece(n)->getFileName()))
            if (s->getParent() == plate()->getParent()) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* carried() const { return m_carried; }
    [[nodiscard]] eng::Sprite* stoveSausage() const { return m_stoveSausage; }
    [[nodiscard]] eng::Sprite* scoop() const { return m_scoop; }
    [[nodiscard]] eng::Sprite* oil() const { return m_oil; }
    [[nodiscard]] eng::Sprite* gear() const { return picture("Btn_setting.png"); }
    [[nodiscard]] bool buttonsShown() const { return gear() && gear()->getParent()->isVisible(); }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    [[nodiscard]] eng::SkeletonAnimation* customerFigure() const {
        for (int look = 1; look <= 3; ++look)
            if (eng::SkeletonAnimation* f = figureOf(numbered("Customer%d.json", look))) return f;
        return nullptr;
    }
    /// The look of the customer at the counter (0 for none).
    [[nodiscard]] int customerLook() const {
        for (int look = 1; look <= 3; ++look)
            if (figureOf(numbered("Customer%d.json", look))) return look;
        return 0;
    }
    [[nodiscard]] Vec2 handAt() const { return food_hand_indication->hand()->getPosition(); }
    [[nodiscard]] size_t countersShown() const {
        size_t n = 0;
        for (const auto& change : harness->sceneChanges()) n += change.name == "Food_Counter";
        return n;
    }

    // --- the order the bubble shows -------------------------------------------------------------
    /// The numbers in the pictures of the bubble's pieces that follow the pattern.
    [[nodiscard]] std::vector<int> inBubble(const char* pattern) const {
        std::vector<int> found;
        for (const auto& child : bubble()->getChildren()) {
            const std::string& file = static_cast<eng::Sprite*>(child.get())->getFileName();
            for (int k = 1; k <= 8; ++k)
                if (file == numbered(pattern, k)) found.push_back(k);
        }
        return found;
    }
    /// 1 hot dog, 2 sandwich, 3 burger, 4 fries, from the first piece (the bun, the bread, the box).
    [[nodiscard]] int orderedType() const {
        const std::string& first = bubblePiece(1)->getFileName();
        for (const auto& [item, type] : {std::pair{1, kHotDog}, {2, kSandwich}, {3, kBurger}, {5, kFries}})
            if (first == numbered("FC_Shalf_Item_Use_Part_%d_1.png", item)) return type;
        return 0;
    }
    [[nodiscard]] std::vector<int> orderedToppings() const { return inBubble("FC_Move_Item_%d.png"); }
    /// The sauce's bottle, 1 or 2 (a burger's sauce has a picture of its own).
    [[nodiscard]] int orderedSauce() const {
        for (const char* pattern : {"FC_Burger_Source_%d.png", "FC_Burger_Source_3_%d.png"})
            if (!inBubble(pattern).empty()) return inBubble(pattern).front();
        return 0;
    }
    [[nodiscard]] int orderedSeasoning() const {
        const std::vector<int> found = inBubble("FC_Source_Use_Item_%d.png");
        return found.empty() ? 0 : found.front();
    }
    /// How many of the plate's pieces of the order show.
    [[nodiscard]] int piecesShown() const {
        int n = 0;
        for (int k = 1; k <= 6; ++k)
            if (k <= static_cast<int>(bubble()->getChildren().size()) &&
                !bubblePiece(k)->getFileName().empty() && platePiece(k)->isVisible())
                ++n;
        return n;
    }

    // --- the moves --------------------------------------------------------------------------------
    /// Until a child could take the node and the hand is free (nothing still pours or cooks).
    bool readyToTake(const eng::Node* node, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return inputOn() && node->getNumberOfRunningActions() == 0 &&
                       carried()->getNumberOfRunningActions() == 0 && harness->reach(node);
            },
            6, where);
    }
    /// The node taken and carried so that what the finger holds comes over the layer point `to`.
    bool carryTo(const eng::Node* node, Vec2 to, Where where = Where::current()) {
        if (!readyToTake(node, where)) return false;
        return dragNode(node, screen(to - Vec2(0, kAbove)), 10, where);
    }
    bool carryOntoPiece(const eng::Node* node, int n, Where where = Where::current()) {
        return carryTo(node, platePiece(n)->getPosition(), where);
    }
    /// The fries lifted out of the oil with the scoop and brought over plate piece 2 (the scoop
    /// hangs from the finger by its top right corner).
    bool scoopTheFries(Where where = Where::current()) {
        if (!advanceUntil([&] { return inputOn() && oil()->getOpacity() == 255; }, 6, where)) return false;
        const Vec2 to = platePiece(2)->getPosition() + Vec2(20, 20 - kAbove);
        return dragNode(carried(), screen(to), 10, where);
    }
    /// Where the finger goes so that the plate it holds stands on the customer's mouth.
    [[nodiscard]] Vec2 fingerToServe() const {
        // The plate's layer stands 512 left of and 250 below the finger.
        const Vec2 plateLayerAt = layer()->convertToNodeSpace(kMouth) - plate()->getPosition();
        return screen(plateLayerAt + Vec2(512, 250));
    }
    [[nodiscard]] bool plateReady() const { return plateTarget()->getTag() == 50; }
    bool servePlate(Where where = Where::current()) {
        if (!advanceUntil([&] { return plateReady() && inputOn() && harness->reach(plate()); }, 6, where))
            return false;
        return dragNode(plate(), fingerToServe(), 10, where);
    }

    /// The order the bubble shows, built piece by piece as the hints lead.
    bool buildOrder(Where where = Where::current()) {
        const int sauce = orderedSauce();
        const std::vector<int> toppings = orderedToppings();
        switch (orderedType()) {
            case kHotDog:
                return carryOntoPiece(shelfItem(1), 1, where) &&
                       carryTo(shelfItem(4), kOverTheStove, where) &&
                       carryOntoPiece(stoveSausage(), 2, where) && carryOntoPiece(shelfItem(1), 3, where) &&
                       carryOntoPiece(bottle(sauce), 4, where);
            case kSandwich:
                return carryOntoPiece(shelfItem(2), 1, where) &&
                       carryOntoPiece(tray(toppings.at(0)), 2, where) &&
                       carryOntoPiece(tray(toppings.at(1)), 3, where) &&
                       carryOntoPiece(tray(toppings.at(2)), 4, where) &&
                       carryOntoPiece(shelfItem(2), 5, where) && carryOntoPiece(bottle(sauce), 6, where);
            case kBurger:
                return carryOntoPiece(shelfItem(3), 1, where) &&
                       carryOntoPiece(tray(toppings.at(0)), 2, where) &&
                       carryOntoPiece(tray(toppings.at(1)), 3, where) &&
                       carryOntoPiece(bottle(sauce), 4, where) && carryOntoPiece(shelfItem(3), 5, where);
            case kFries:
                return carryOntoPiece(shelfItem(5), 1, where) &&
                       carryTo(shelfItem(6), kOverTheFryer, where) && scoopTheFries(where) &&
                       carryOntoPiece(bottle(orderedSeasoning()), 3, where);
            default:
                ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no order in the bubble";
                return false;
        }
    }
    /// Until the bubble is open with the order and the first piece can be taken (the speech intro
    /// of the first order covers the shelf while it speaks).
    bool waitForOrder(Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return bubble() && bubble()->getScale() == 1 && bubble()->getNumberOfRunningActions() == 0 &&
                       harness->reach(shelfItem(1)) && shelfItem(6)->getNumberOfRunningActions() == 0;
            },
            15, where);
    }
    /// One whole order, from the bubble to the serve.
    bool playOrder(Where where = Where::current()) {
        return waitForOrder(where) && buildOrder(where) && servePlate(where);
    }
    /// Until the next copy of the counter shows (keeping its nodes), or `false` after `seconds`.
    bool waitForNextCopy(double seconds = 10, Where where = Where::current()) {
        const size_t shown = countersShown();
        if (!advanceUntil([&] { return countersShown() > shown; }, seconds, where)) return false;
        harness->step();
        keepNodes();
        return true;
    }

private:
    eng::Sprite* m_carried = nullptr;
    eng::Sprite* m_stoveSausage = nullptr;
    eng::Sprite* m_scoop = nullptr;
    eng::Sprite* m_oil = nullptr;
};

}  // namespace gptest
