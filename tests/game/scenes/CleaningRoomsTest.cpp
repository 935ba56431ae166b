// What every house room with rubbish and five tools shows of its own: each names its rubbish
// pictures, so no room borrows another room's pieces.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/scenes/bathroom/BathroomPlay.h"
#include "game/scenes/bedrooms/FirstBedroomPlay.h"
#include "game/scenes/christmas/ChristmasBedroomPlay.h"
#include "game/scenes/kitchen/KitchenRoom.h"

namespace gptest {
namespace {

struct RoomRubbish {
    const RoomUnderTest* room;
    const char* picture;  // %d: the piece's number
    int pieces;
};
constexpr std::array<RoomRubbish, 4> kRooms = {{
    {&kKitchenRoom, "KC_WestObj_%d.png", 21},
    {&kBathroom, "BC_WestObj_%d.png", 11},
    {&kFirstBedroom, "BD_WestObj_%d.png", 7},
    {&kChristmasBedroom, "Christmas_BDC_Trash%d.png", 7},
}};

class CleaningRoomsTest : public CleaningRoomTest, public ::testing::WithParamInterface<RoomRubbish> {
protected:
    CleaningRoomsTest() : CleaningRoomTest(*GetParam().room) { isLevelClean = true; }
};

TEST_P(CleaningRoomsTest, ShowsItsOwnRubbishAndNoOtherRooms) {
    openRoom();
    const RoomRubbish& row = GetParam();
    for (int n = 1; n <= row.pieces; ++n) {
        eng::Sprite* piece = picture(row.picture, n);
        ASSERT_NE(piece, nullptr) << numbered(row.picture, n);
        EXPECT_TRUE(piece->isVisible()) << numbered(row.picture, n);
    }
    EXPECT_EQ(picture(row.picture, row.pieces + 1), nullptr);
    for (const RoomRubbish& other : kRooms) {
        if (other.picture == row.picture) continue;
        for (int n = 1; n <= other.pieces; ++n)
            EXPECT_EQ(picture(other.picture, n), nullptr) << numbered(other.picture, n);
    }
    // A child can pick the first piece up and bin it: the bin counts it.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->findByLabel(std::to_string(row.pieces))); }, 2));
    EXPECT_TRUE(dragNode(picture(row.picture, 1), bin(), 10));
    EXPECT_TRUE(advanceUntil([&] { return bool(harness->findByLabel(std::to_string(row.pieces - 1))); }, 2));
}

INSTANTIATE_TEST_SUITE_P(Rooms, CleaningRoomsTest, ::testing::ValuesIn(kRooms),
                         [](const auto& info) { return std::string(info.param.room->name); });

}  // namespace
}  // namespace gptest
