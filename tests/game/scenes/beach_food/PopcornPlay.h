#pragma once
// A child's play of the beach's popcorn stall, shared by its scene tests and its journey: what the
// bubble asks for, the box from the stand onto the counter, the scoop to the bowl, the machine
// and the box, the cheese and the masala when the order has them, and the ready box to the
// customer. The finger points are where a child puts the finger so that the carried thing's own
// probe (the scoop's lower-left square, a tool's square from its centre, the box's whole box)
// meets the target square.
#include <string>

#include "core/GameState.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/scenes/beach_food/StallPlay.h"
#include "scenes/beach_food/popcorn_view.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace gptest {

class PopcornStallTest : public FoodStallTest {
protected:
    // The layer's own points.
    static constexpr Vec2 kCounterSpot{535, 192};
    static constexpr Vec2 kScoopHome{338.93f, 202.8f}, kScoopFullHome{863, 134};
    static constexpr Vec2 kOnTheCounter{550, 157};  // the box in the finger, 50 above, on (535, 192, 30, 30)
    static constexpr Vec2 kToTheBowl{144, 124};     // the scoop, 90 above, its corner on (89, 169, 50, 50)
    static constexpr Vec2 kToTheMachineTop{863, 358};     // on (823, 418, 20, 20)
    static constexpr Vec2 kToTheMachineBottom{866, 174};  // on (811.27, 234, 50, 20)
    static constexpr Vec2 kToTheBox{508, 180};            // on (453.41, 244.8, 50, 10)
    static constexpr Vec2 kGraterOverTheBox{520, 150};
    static constexpr Vec2 kCheeseOverTheGrater{480, 220};  // on (459.72, 248.4, 60, 60)
    static constexpr Vec2 kMasalaOverTheBox{490, 150};     // on (469.63, 141.6, 80, 150)
    static constexpr Vec2 kToTheCustomer{511, 374};        // the box on (481, 364, 60, 120)
    static constexpr Vec2 kAwayFromTheCustomer{300, 200};

    void openStall() {
        harness->run(popcorn_view::createScene());
        harness->step();
        keepNodes();
    }
    /// The stall's nodes whose pictures change as it plays, found while they show their first.
    void keepNodes() {
        m_counterBox = picture("popcorn_box_use_down_1.png");
        m_scoop = picture("popcorn_scoop.png");
        m_button = picture("popcorn_machine_onbtn.png");
        m_masala = ownPicture("popup_chat_masala.png");
        m_cheese = ownPicture("popup_chess.png");
    }
    /// The sprite of the picture that is a child of the stall layer (not the bubble's slot).
    [[nodiscard]] eng::Sprite* ownPicture(const std::string& file) const {
        for (eng::Sprite* s : harness->findAllByPicture(file))
            if (s->getParent() == layer()) return s;
        return nullptr;
    }

    // --- what a child sees ----------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* bubble() const { return picture("food_Popup.png"); }
    [[nodiscard]] eng::Sprite* standBox(int k) const { return picture("popcorn_box_type_%d.png", k); }
    [[nodiscard]] eng::Sprite* stand() const { return picture("popcorn_stand.png"); }
    [[nodiscard]] eng::Sprite* counterBox() const { return m_counterBox; }
    [[nodiscard]] eng::Sprite* scoop() const { return m_scoop; }
    [[nodiscard]] eng::Sprite* machineButton() const { return m_button; }
    [[nodiscard]] eng::Sprite* grater() const { return picture("cheeseGrater.png"); }
    [[nodiscard]] eng::Sprite* cheeseBlock() const { return m_cheese; }
    [[nodiscard]] eng::Sprite* masala() const { return m_masala; }
    [[nodiscard]] eng::Sprite* bowl() const { return picture("bowl_corn.png"); }
    [[nodiscard]] eng::Sprite* cheeseTopping() const { return picture("popcorn_use_chesse.png"); }
    [[nodiscard]] eng::Sprite* masalaTopping() const { return picture("chat_masala_popcorn.png"); }
    [[nodiscard]] eng::Sprite* gear() const { return picture("Btn_setting.png"); }
    [[nodiscard]] bool buttonsShown() const { return gear() && gear()->getParent()->isVisible(); }
    [[nodiscard]] eng::SkeletonAnimation* customerFigure(int look) const {
        return figureOf(numbered("Customer%d.json", look));
    }
    [[nodiscard]] std::string playing(int look) const { return playingOn(customerFigure(look)); }

    /// The order the bubble shows: the box slot's picture, and which toppings are not parked.
    [[nodiscard]] int orderedBox() const {
        for (int k = 1; k <= popcorn_view::kBoxTypes; ++k)
            for (eng::Sprite* s : harness->findAllByPicture(numbered("popcorn_use_%d.png", k)))
                if (s->getParent() == bubble()) return k;
        return 0;
    }
    [[nodiscard]] bool orderedCheese() const { return inBubble("popup_chess.png"); }
    [[nodiscard]] bool orderedMasala() const { return inBubble("popup_chat_masala.png"); }
    /// 1 cheese and masala, 2 cheese, 3 plain, 4 masala.
    [[nodiscard]] int orderedLayout() const {
        if (orderedCheese()) return orderedMasala() ? 1 : 2;
        return orderedMasala() ? 4 : 3;
    }
    [[nodiscard]] bool inBubble(const std::string& file) const {
        for (eng::Sprite* s : harness->findAllByPicture(file))
            if (s->getParent() == bubble()) return s->getPosition().x < 1000;
        return false;
    }

    // --- a turn, step by step -------------------------------------------------------------------
    /// Until the bubble shows the next order and the stand gives boxes again.
    bool waitForOrder(double seconds = 20, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return bubble()->getScale() == 1 && bubble()->getNumberOfRunningActions() == 0 &&
                       !counterBox()->isVisible() && stand()->getNumberOfRunningActions() == 0 &&
                       harness->reach(standBox(1));
            },
            seconds, where);
    }
    /// Box k dragged from the stand and let go over the counter.
    bool boxToCounter(int k, Where where = Where::current()) {
        return dragNode(standBox(k), screen(kOnTheCounter), 10, where);
    }
    /// Until the scoop can be taken where it stands, then dragged so that the finger ends at `to`
    /// in `moves` moves (none: only the wait).
    bool scoopTo(Vec2 to, int moves = 10, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return scoop()->getScale() == 1 && scoop()->getNumberOfRunningActions() == 0 &&
                           harness->reach(scoop());
                },
                6, where))
            return false;
        return moves == 0 || dragNode(scoop(), screen(to), moves, where);
    }
    bool pressTheMachine(Where where = Where::current()) {
        if (!advanceUntil([&] { return machineButton()->getTag() == 10; }, 5, where)) return false;
        return tapNode(machineButton(), {}, where);
    }
    /// Until the tool is in and can be taken (its own mark), then dragged to `to`.
    bool toolTo(eng::Sprite* tool, int readyTag, Vec2 to, Where where = Where::current()) {
        if (!advanceUntil(
                [&] {
                    return tool->getScale() == 1 && tool->getTag() == readyTag &&
                           tool->getNumberOfRunningActions() == 0 && harness->reach(tool);
                },
                6, where))
            return false;
        return dragNode(tool, screen(to), 10, where);
    }
    bool grate(Where where = Where::current()) {
        return toolTo(grater(), -1, kGraterOverTheBox, where) &&
               toolTo(cheeseBlock(), 10, kCheeseOverTheGrater, where);
    }
    bool sprinkle(Where where = Where::current()) { return toolTo(masala(), -1, kMasalaOverTheBox, where); }
    [[nodiscard]] bool boxReady() const { return counterBox()->getName() == "Serve_Ready"; }
    bool serveTheBox(Where where = Where::current()) {
        if (!advanceUntil([&] { return boxReady() && harness->reach(counterBox()); }, 6, where)) return false;
        return dragNode(counterBox(), screen(kToTheCustomer), 10, where);
    }
    /// The popcorn made: the ordered box on the counter, kernels scooped into the machine, the
    /// machine on, the popcorn scooped into the box.
    bool makePopcorn(Where where = Where::current()) {
        return boxToCounter(orderedBox(), where) && scoopTo(kToTheBowl, 10, where) &&
               scoopTo(kToTheMachineTop, 10, where) && pressTheMachine(where) &&
               scoopTo(kToTheMachineBottom, 10, where) && scoopTo(kToTheBox, 10, where);
    }
    /// One whole turn as the bubble orders it, from the order to the serve.
    bool playTurn(Where where = Where::current()) {
        if (!waitForOrder(20, where) || !makePopcorn(where)) return false;
        if (orderedCheese() && !grate(where)) return false;
        if (orderedMasala() && !sprinkle(where)) return false;
        return serveTheBox(where);
    }

private:
    eng::Sprite* m_counterBox = nullptr;
    eng::Sprite* m_scoop = nullptr;
    eng::Sprite* m_button = nullptr;
    eng::Sprite* m_masala = nullptr;
    eng::Sprite* m_cheese = nullptr;
};

}  // namespace gptest
