#pragma once
// The first bedroom and its decoration as their tests see them: the room's waste, toys, frame and
// lamp and its five tools, played as a child plays them, and the decoration's categories, lists
// and items.
#include <array>
#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/CleaningRoomPlay.h"
#include "scenes/bedrooms/BedroomDecoration.h"
#include "scenes/bedrooms/Bedroom_Clean.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace first_bedroom {
// The duster rubs with its own box, which hangs up and right of the finger.
inline constexpr std::array<RoomTool, 5> kFirstBedroomTools = {{
    {"BD_Pencil_%d.png", 7, {-20, 100}, "Mouth Spray.mp3"},
    {"BD_WellDurt_%d.png", 3, {-30, 110}, "Mouth Spray.mp3"},
    {"BD_Web_%d.png", 4, {20, 40}, "Web_Clean.mp3"},
    {"BD_FoorDurt_%d.png", 3, {-20, -200}, "living_room_brush_sweep.mp3"},
    {"BD_Water_%d.png", 3, {20, -160}, nullptr},
}};
inline constexpr RoomUnderTest kFirstBedroom = {&Bedroom_Clean::createScene, "Bedroom_Clean",
                                                "LS_Icon_Dirt_1.png",        7,
                                                kFirstBedroomTools,          "BD_WestObj_%d.png"};
}  // namespace first_bedroom
using namespace first_bedroom;

class FirstBedroomTest : public CleaningRoomTest {
protected:
    using Kind = Harness::SceneChange::Kind;

    FirstBedroomTest() : CleaningRoomTest(kFirstBedroom) {
        isLevelClean = true;  // no speech intro unless a test says otherwise
    }

    // --- the room -------------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* waste(int n) const { return rubbish(n); }
    [[nodiscard]] eng::Sprite* dirtyToy(int n) const { return picture("BD_DirtToy_%d.png", n); }
    /// The toy's place: its clean picture, hidden until the toy is in.
    [[nodiscard]] eng::Sprite* place(int n) const { return picture("BD_CleanToy_%d.png", n); }
    /// The picture frame, whichever picture it shows.
    [[nodiscard]] eng::Sprite* frame() const {
        eng::Sprite* before = picture("BD_frame_2.png");
        return before ? before : picture("BD_frame_1.png");
    }
    [[nodiscard]] eng::Sprite* lamp() const {
        eng::Sprite* before = picture("BD_lamp_2.png");
        return before ? before : picture("BD_lamp_1.png");
    }
    /// Bursts paid so far (each plays its sound as it starts).
    [[nodiscard]] size_t bursts() const { return timesPlayed("tool_particle.mp3"); }
    /// Whether any tool button could be pressed by a child now.
    [[nodiscard]] bool anyButtonShows() const {
        for (int t = 1; t <= 5; ++t)
            if (harness->reach(button(t))) return true;
        return false;
    }

    /// The waste into the bin, one after another.
    bool binAllWaste(Where where = Where::current()) {
        for (int n = 1; n <= Bedroom_Clean::kWaste; ++n) {
            if (waste(n)->getOpacity() != 255) continue;
            if (!advanceUntil([&] { return bool(harness->reach(waste(n))); }, 1, where)) return false;
            if (!dragNode(waste(n), bin(), 10, where)) return false;
        }
        return true;
    }
    /// Where the finger lets go so that the carried toy hangs over its place.
    [[nodiscard]] Vec2 fingerForPlace(int n) const { return harness->centreOf(place(n)) - Vec2(0, 80); }
    /// Each toy onto its own place.
    bool placeAllToys(Where where = Where::current()) {
        for (int n = 1; n <= Bedroom_Clean::kToys; ++n) {
            if (dirtyToy(n)->getTag() == 100) continue;
            if (!advanceUntil([&] { return bool(harness->reach(dirtyToy(n))); }, 1, where)) return false;
            if (!dragNode(dirtyToy(n), fingerForPlace(n), 10, where)) return false;
        }
        return true;
    }
    /// The waste and the toys; true once the tool column has come in.
    bool tidyUp(Where where = Where::current()) {
        if (!binAllWaste(where) || !placeAllToys(where)) return false;
        return waitUntilReady(button(5), 4, where);
    }
    /// The frame, then the lamp, each as soon as it takes a tap.
    bool tapFrameAndLamp(Where where = Where::current()) {
        for (eng::Sprite* (FirstBedroomTest::*target)() const :
             {&FirstBedroomTest::frame, &FirstBedroomTest::lamp}) {
            if (!advanceUntil([&] { return bool(harness->reach((this->*target)())); }, 1, where))
                return false;
            if (!tapNode((this->*target)(), {}, where)) return false;
        }
        return true;
    }
    bool finishAllTools(Where where = Where::current()) {
        for (int t = 1; t <= 5; ++t)
            if (!finishTool(t, where)) return false;
        return true;
    }

    // --- the decoration ---------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* decorationPanel() const { return picture("BedroomDecorationPanel.png"); }
    [[nodiscard]] eng::Sprite* categoryButton(int c) const {
        eng::Sprite* title = picture("BedroomDecorationRoundT%d.png", c);
        return title ? static_cast<eng::Sprite*>(title->getParent()) : nullptr;
    }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Castle_Done_btn.png"); }
    /// The item's thumbnail button.
    [[nodiscard]] eng::Node* thumbnail(int category, int item) const {
        char name[64];
        std::snprintf(name, sizeof name, "BedroomDecorationThumb%d_%d.png", category, item);
        eng::Sprite* shown = picture(name);
        return shown ? shown->getParent() : nullptr;
    }
    /// The item's frame in its list, which carries its price tag.
    [[nodiscard]] eng::Node* itemFrame(int category, int item) const {
        eng::Node* shown = thumbnail(category, item);
        return shown ? shown->getParent() : nullptr;
    }
    [[nodiscard]] eng::Sprite* priceTag(int category, int item) const {
        for (const auto& child : itemFrame(category, item)->getChildren())
            if (auto* tag = dynamic_cast<eng::Sprite*>(child.get());
                tag && tag->getFileName() == "GUI_Progressbar_Back.png")
                return tag;
        return nullptr;
    }
    [[nodiscard]] bool wiggles(int category, int item) const {
        return thumbnail(category, item)->getNumberOfRunningActions() > 0;
    }
    [[nodiscard]] eng::ScrollView* listOf(int category) const {
        return dynamic_cast<eng::ScrollView*>(itemFrame(category, 1)->getParent()->getParent());
    }
    void setCoins(int coins) {
        Total_Coin = coins;
        harness->store().setIntegerForKey("Total_Coin_Value", coins);
    }
    /// The decoration on its own, its panel in and its category buttons ready.
    bool openDecoration(Where where = Where::current()) {
        harness->run(BedroomDecoration::createScene());
        return waitUntilReady(categoryButton(1), 3, where) && waitUntilReady(decorationPanel(), 3, where);
    }
    /// The category tapped; true once its list has opened and come to its top.
    bool openCategory(int category, Where where = Where::current()) {
        if (!waitUntilReady(categoryButton(category), 3, where)) return false;
        if (!tapNode(categoryButton(category), {}, where)) return false;
        return advanceUntil(
            [&] {
                eng::Node* first = itemFrame(category, 1);
                return first && harness->reach(first) && !listOf(category)->isAutoScrolling();
            },
            3, where);
    }
    /// The item chosen in the open list: brought into view if need be, then tapped.
    bool chooseItem(int category, int item, Where where = Where::current()) {
        eng::Node* frame = itemFrame(category, item);
        if (!frame || !scrollTo(frame)) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "item " << item << " out of view";
            return false;
        }
        return tapNode(thumbnail(category, item), {}, where);
    }
    /// The done button, then the category buttons back.
    bool closeList(Where where = Where::current()) {
        if (!tapNode(doneButton(), {}, where)) return false;
        return waitUntilReady(categoryButton(1), 1, where);
    }
    /// Opens the category, chooses the item and closes the list.
    bool decorate(int category, int item, Where where = Where::current()) {
        return openCategory(category, where) && chooseItem(category, item, where) && closeList(where);
    }
};

}  // namespace gptest
