#pragma once
// The room cleaning with its bed as its tests see it: the left-hand tool panel that slides in, the
// four families of dirt (three floor dirts wear the kitchen's picture), the twelve messy things and
// the thirteenth, the bed's pillow, sheet and carpet, and the strip of thumbnails with its page
// buttons and done button; and the whole room played as a child would.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/bedrooms/GirlRoomPlay.h"
#include "scenes/bedrooms/RoomCleanView.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace room_clean {
inline constexpr std::array<RoomToolUnderTest, 4> kRoomCleanTools = {{
    {"Rv_FloorDirt%d.png", 10, {0, 0}, "Web_Clean.mp3", 1},
    {"Rv_FloorDust%d.png", 5, {0, -140}, "WaterClean.mp3", 2},
    {"Rv_WallDirt%d.png", 6, {0, 50}, "Mouth Spray.mp3", 6},
    {"Rv_WebDirt%d.png", 4, {0, 50}, "Web_Clean.mp3", 7},
}};
inline constexpr int kRoomCleanTidy = 12;
/// The bed's kinds, as the strip shows them: the item's first picture and the thumbnails'.
struct BedKindUnderTest {
    const char* item;       // %d: the chosen thumbnail's number
    const char* first;      // what the item shows at first
    const char* thumbnail;  // %d: 1 to 10
};
inline constexpr std::array<BedKindUnderTest, 3> kBedKinds = {{
    {"Rv_UsedTakiya%d.png", "Rv_UsedTakiya0.png", "Rv_ThumbTakiya%d.png"},
    {"Rv_UseChader%d.png", "Rv_UseChader1.png", "Rv_ThumbChader%d.png"},
    {"Rv_UseCarpat%d.png", "Rv_UseCarpat0.png", "Rv_ThumbCarpat%d.png"},
}};
}  // namespace room_clean
using namespace room_clean;

class RoomCleanTest : public LeftPanelRoomTest {
protected:
    void openRoom() {
        harness->run(RoomCleanView::createScene());
        harness->step();
        for (size_t kind = 0; kind < kBedKinds.size(); ++kind)
            bedItems[kind] = picture(kBedKinds[kind].first);
    }

    [[nodiscard]] eng::Sprite* button(int n) const { return picture("Rv_PanelTool%d.png", n); }
    /// Floor dirts 1, 5 and 7 wear the kitchen's picture, made in that order.
    [[nodiscard]] eng::Sprite* dirtOf(const RoomToolUnderTest& tool, int n) const override {
        if (std::string_view(tool.dirt) == kRoomCleanTools[0].dirt && (n == 1 || n == 5 || n == 7))
            return harness->findAllByPicture("KC_FoorDurt_2.png").at(n == 1 ? 0 : n == 5 ? 1 : 2);
        return picture(tool.dirt, n);
    }
    [[nodiscard]] eng::Sprite* dirt(int tool, int n) const {
        return dirtOf(kRoomCleanTools[static_cast<size_t>(tool - 1)], n);
    }
    [[nodiscard]] eng::Sprite* messy(int n) const { return picture("Rv_ObjectD%d.png", n); }
    [[nodiscard]] eng::Sprite* tidy(int n) const { return picture("Rv_Object%d.png", n); }
    [[nodiscard]] eng::Sprite* thumbnail(int kind, int n) const {
        return picture(kBedKinds[static_cast<size_t>(kind - 1)].thumbnail, n);
    }
    [[nodiscard]] eng::Sprite* previous() const { return picture("Rv_PanelBtnLeft.png"); }
    [[nodiscard]] eng::Sprite* next() const { return picture("Rv_PanelBtnRight.png"); }
    [[nodiscard]] eng::Sprite* done() const { return picture("Rv_DonePanel.png"); }
    [[nodiscard]] eng::Node* strip() const { return done()->getParent(); }
    [[nodiscard]] static Hand_Indication* hint(int entry) { return hand_RoomClean[entry]; }

    bool stroke(int tool, int n, int moves, bool lift = true, Where where = Where::current()) {
        return strokes(button(tool), dirt(tool, n), kRoomCleanTools[static_cast<size_t>(tool - 1)].probe,
                       moves, lift, where);
    }
    bool cleanTool(int tool, Where where = Where::current()) {
        return cleanFamily(kRoomCleanTools, "Rv_PanelTool%d.png", tool, where);
    }
    bool fourTools(Where where = Where::current()) {
        for (int tool = 1; tool <= 4; ++tool)
            if (!cleanTool(tool, where)) return false;
        return true;
    }
    bool tidyUpTo(int last, Where where = Where::current()) {
        for (int n = 1; n <= last; ++n)
            if (messy(n)->isVisible() && !tapNode(messy(n), {}, where)) return false;
        return true;
    }
    /// The bed item of the kind tapped, and the strip down and still with page 1's thumbnails grown.
    bool tapBedItem(int kind, Where where = Where::current()) {
        if (!tapNode(bedItems[static_cast<size_t>(kind - 1)], {}, where)) return false;
        return stripStill(where);
    }
    bool stripStill(Where where = Where::current()) {
        return advanceUntil(
            [&] {
                if (strip()->getNumberOfRunningActions() != 0) return false;
                for (int kind = 1; kind <= 3; ++kind)
                    for (int n = 1; n <= 10; ++n)
                        if (thumbnail(kind, n)->getNumberOfRunningActions() != 0) return false;
                return true;
            },
            2, where);
    }
    /// The thumbnails of the kind a child can tap now.
    [[nodiscard]] std::vector<int> shownThumbnails(int kind) const {
        std::vector<int> shown;
        for (int n = 1; n <= 10; ++n)
            if (harness->reach(thumbnail(kind, n))) shown.push_back(n);
        return shown;
    }
    bool dressTheBed(Where where = Where::current()) {
        for (int kind = 1; kind <= 3; ++kind) {
            if (!tapBedItem(kind, where)) return false;
            if (!tapNode(thumbnail(kind, 2), {}, where)) return false;
        }
        return tapNode(done(), {}, where);
    }
    bool playTheRoom(Where where = Where::current()) {
        if (!fourTools(where) || !tidyUpTo(kRoomCleanTidy, where)) return false;
        return dressTheBed(where);
    }

    std::array<eng::Sprite*, 3> bedItems{};  // the pillow, the sheet, the carpet
};

}  // namespace gptest
