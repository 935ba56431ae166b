#pragma once
// The Christmas bedroom and its decoration as their tests see them: the room's trash, toys, frame,
// lamp and pillow and its five tools, played as a child plays them from the Christmas menu, and
// the decoration's category buttons and thumbnails.
#include <array>
#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/CleaningRoomPlay.h"
#include "scenes/christmas/Christmas_BedroomCleanDecoreView.h"
#include "scenes/christmas/Christmas_Bedroom_Clean.h"
#include "world/Christmas_Level_Screen.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace christmas_bedroom {
// The duster rubs with its own box, which hangs up and right of the finger.
inline constexpr std::array<RoomTool, 5> kChristmasBedroomTools = {{
    {"BD_Pencil_%d.png", 7, {-20, 100}, "Mouth Spray.mp3"},
    {"BD_WellDurt_%d.png", 3, {-30, 110}, "Mouth Spray.mp3"},
    {"BD_Web_%d.png", 4, {20, 40}, "Web_Clean.mp3"},
    {"BD_FoorDurt_%d.png", 3, {-20, -200}, "living_room_brush_sweep.mp3"},
    {"BD_Water_%d.png", 3, {20, -160}, nullptr},
}};
inline constexpr RoomUnderTest kChristmasBedroom = {&Christmas_Bedroom_Clean::createScene,
                                                    "Christmas_Bedroom_Clean",
                                                    "Christmas_Level_ItemBG2.png",
                                                    7,
                                                    kChristmasBedroomTools,
                                                    "Christmas_BDC_Trash%d.png",
                                                    "Christmas_BDC_Dustbin.png",
                                                    "Christmas_BDC_Button.png",
                                                    "Christmas_BDC_ToolObj%d.png"};
}  // namespace christmas_bedroom
using namespace christmas_bedroom;

class ChristmasBedroomTest : public CleaningRoomTest {
protected:
    using Kind = Harness::SceneChange::Kind;

    ChristmasBedroomTest() : CleaningRoomTest(kChristmasBedroom) {}

    /// The Christmas menu as the town map opens it, and its level 2 tapped as soon as it takes
    /// taps; true once the room has faded in and takes touches.
    bool openRoomFromTheChristmasMenu(Where where = Where::current()) {
        WhichSubLevelCall = kAreaChristmasHouse;  // as the town map leaves it
        harness->run(Christmas_Level_Screen::createScene());
        harness->advance(1.6);
        if (!tapNode(picture("Christmas_Level_ItemBG2.png"), {}, where)) return false;
        return advanceUntil(
            [&] {
                return shownScene() == "Christmas_Bedroom_Clean" && !isInTransition() && trash(1) &&
                       harness->reach(trash(1));
            },
            4, where);
    }

    // --- the room -------------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* trash(int n) const { return rubbish(n); }
    [[nodiscard]] eng::Sprite* dirtyToy(int n) const { return picture("Christmas_BDC_DirtyToy%d.png", n); }
    /// The toy's place: its clean picture, hidden until the toy is in.
    [[nodiscard]] eng::Sprite* place(int n) const { return picture("Christmas_BDC_CleanToy%d.png", n); }
    /// Frame 2, the one that is set right, whichever picture it shows.
    [[nodiscard]] eng::Sprite* frame() const {
        eng::Sprite* before = picture("Christmas_BDC_Frame2.png");
        return before ? before : harness->findAllByPicture("Christmas_BDC_Frame1.png").back();
    }
    [[nodiscard]] eng::Sprite* lamp() const {
        eng::Sprite* before = picture("Christmas_BDC_Lamp2.png");
        return before ? before : picture("Christmas_BDC_Lamp1.png");
    }
    /// The tilted pillow (the other one is scenery, drawn first).
    [[nodiscard]] eng::Sprite* pillow() const {
        return harness->findAllByPicture("Christmas_BDC_Pillow.png").back();
    }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Christmas_SDV_Done.png"); }
    /// Bursts started so far (each plays its sound as it starts).
    [[nodiscard]] size_t bursts() const { return timesPlayed("tool_particle.mp3"); }
    [[nodiscard]] bool anyButtonShows() const {
        for (int t = 1; t <= 5; ++t)
            if (harness->reach(button(t))) return true;
        return false;
    }

    bool binAllTrash(Where where = Where::current()) {
        for (int n = 1; n <= Christmas_Bedroom_Clean::kTrash; ++n) {
            if (trash(n)->getOpacity() != 255) continue;
            if (!advanceUntil([&] { return bool(harness->reach(trash(n))); }, 1, where)) return false;
            if (!dragNode(trash(n), bin(), 10, where)) return false;
        }
        return true;
    }
    /// Where the finger lets go so that the carried toy hangs over its place.
    [[nodiscard]] Vec2 fingerForPlace(int n) const { return harness->centreOf(place(n)) - Vec2(0, 80); }
    bool placeAllToys(Where where = Where::current()) {
        for (int n = 1; n <= Christmas_Bedroom_Clean::kToys; ++n) {
            if (place(n)->getOpacity() == 255) continue;
            if (!advanceUntil([&] { return bool(harness->reach(dirtyToy(n))); }, 1, where)) return false;
            if (!dragNode(dirtyToy(n), fingerForPlace(n), 10, where)) return false;
        }
        return true;
    }
    /// The frame, the lamp and the pillow, each as soon as it takes a tap.
    bool fixObjects(Where where = Where::current()) {
        for (eng::Sprite* (ChristmasBedroomTest::*target)() const :
             {&ChristmasBedroomTest::frame, &ChristmasBedroomTest::lamp, &ChristmasBedroomTest::pillow}) {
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
    static std::string variant(const char* pattern, int category, int item) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, category, item);
        return name;
    }
    [[nodiscard]] eng::Sprite* categoryButton(int c) const {
        eng::Sprite* icon = picture(numbered("Christmas_BDV_MPI_%d.png", c));
        return icon ? static_cast<eng::Sprite*>(icon->getParent()) : nullptr;
    }
    [[nodiscard]] eng::Sprite* thumbnail(int category, int item) const {
        return picture(variant("Christmas_BDV_Thumb_%d_%d.png", category, item));
    }
    [[nodiscard]] eng::Sprite* roomPicture(int category, int item) const {
        return picture(variant("Christmas_BDV_Use_%d_%d.png", category, item));
    }
    [[nodiscard]] eng::Sprite* closeButton() const { return picture("Christmas_SDV_Close.png"); }
    /// The decoration on its own, its category panel up.
    bool openDecoration(Where where = Where::current()) {
        harness->run(Christmas_BedroomCleanDecoreView::createScene());
        return waitUntilReady(categoryButton(7), 2, where);
    }
    /// The category tapped; true once its thumbnails have risen and take taps.
    bool openCategory(int category, Where where = Where::current()) {
        if (!waitUntilReady(categoryButton(category), 3, where)) return false;
        if (!tapNode(categoryButton(category), {}, where)) return false;
        return advanceUntil(
            [&] {
                return harness->reach(thumbnail(category, 5)) &&
                       closeButton()->getParent()->getNumberOfRunningActions() == 0;
            },
            3, where);
    }
    /// The close button, then the category panel back.
    bool closeItems(Where where = Where::current()) {
        if (!tapNode(closeButton(), {}, where)) return false;
        return advanceUntil(
            [&] {
                return harness->reach(categoryButton(7)) &&
                       categoryButton(7)->getParent()->getNumberOfRunningActions() == 0;
            },
            3, where);
    }
    /// Opens the category, chooses the item and closes the row.
    bool decorate(int category, int item, Where where = Where::current()) {
        return openCategory(category, where) && tapNode(thumbnail(category, item), {}, where) &&
               closeItems(where);
    }
};

}  // namespace gptest
