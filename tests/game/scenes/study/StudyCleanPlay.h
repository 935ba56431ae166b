#pragma once
// The older study room as its tests see it: the left-hand tool panel with its four tools, the four
// families of dirt, the nine objects with their floor places and target places, the two wall
// pictures and the light switch; and the whole room played as a child would.
#include <array>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/bedrooms/GirlRoomPlay.h"
#include "scenes/study/StudyRoomCleanView.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace study_clean {
inline constexpr std::array<RoomToolUnderTest, 4> kStudyCleanTools = {{
    {"Sv_FloorDirt%d.png", 7, {0, 0}, "Web_Clean.mp3", 1},
    {"Sv_FloorDust%d.png", 6, {0, -160}, "WaterClean.mp3", 2},
    {"Sv_WallDirt%d.png", 10, {0, 50}, "Mouth Spray.mp3", 8},
    {"Sv_webDust%d.png", 5, {0, 50}, "Web_Clean.mp3", 9},
}};
inline constexpr int kStudyObjects = 9;
/// The objects' target places: each goes away when its box meets the 30 x 30 square whose lower-left
/// corner is there.
inline constexpr std::array<eng::Vec2, kStudyObjects> kStudyTargets = {{{797, 327},
                                                                        {724, 249},
                                                                        {608, 267},
                                                                        {576, 527},
                                                                        {456, 459},
                                                                        {511, 531},
                                                                        {702, 301},
                                                                        {521, 468},
                                                                        {528, 272}}};
inline constexpr std::array<eng::Vec2, kStudyObjects> kStudyFloor = {{{929, 176},
                                                                      {712, 73},
                                                                      {474, 137},
                                                                      {811, 262},
                                                                      {254, 186},
                                                                      {175, 185},
                                                                      {863, 92},
                                                                      {340, 214},
                                                                      {403, 47}}};
}  // namespace study_clean
using namespace study_clean;

class StudyCleanTest : public LeftPanelRoomTest {
protected:
    void openRoom() {
        harness->run(StudyRoomCleanView::createScene());
        harness->step();
    }

    [[nodiscard]] eng::Sprite* button(int n) const { return picture("Rv_PanelTool%d.png", n); }
    [[nodiscard]] eng::Sprite* toolSprite(int n) const { return picture("Rv_UsedTool%d.png", n); }
    [[nodiscard]] eng::Sprite* dirt(int tool, int n) const {
        return picture(kStudyCleanTools[static_cast<size_t>(tool - 1)].dirt, n);
    }
    [[nodiscard]] eng::Sprite* object(int n) const { return picture("Sv_ObjectSet%d.png", n); }
    [[nodiscard]] eng::Sprite* leftPicture() const { return picture("Sv_WallPhotoLeft.png"); }
    [[nodiscard]] eng::Sprite* rightPicture() const { return picture("Sv_WallPhotoRight.png"); }
    [[nodiscard]] eng::Sprite* leftDone() const { return picture("Sv_WallPhotoLeftDone.png"); }
    [[nodiscard]] eng::Sprite* rightDone() const { return picture("Sv_WallPhotoRightDone.png"); }
    [[nodiscard]] eng::Sprite* lightSwitch() const {
        eng::Sprite* off = picture("Sv_LigthOff.png");
        return off ? off : picture("Sv_LigthOn.png");
    }
    [[nodiscard]] static Hand_Indication* hint(int entry) { return hand_StudyRoomClean[entry]; }

    bool stroke(int tool, int n, int moves, bool lift = true, Where where = Where::current()) {
        return strokes(button(tool), dirt(tool, n), kStudyCleanTools[static_cast<size_t>(tool - 1)].probe,
                       moves, lift, where);
    }
    bool cleanTool(int tool, Where where = Where::current()) {
        return cleanFamily(kStudyCleanTools, "Rv_PanelTool%d.png", tool, where);
    }
    bool fourTools(Where where = Where::current()) {
        for (int tool = 1; tool <= 4; ++tool)
            if (!cleanTool(tool, where)) return false;
        return true;
    }
    /// Where a finger carries object n so that its box sits on its target square.
    [[nodiscard]] static Vec2 onTarget(int n) {
        return kStudyTargets[static_cast<size_t>(n - 1)] + Vec2(15, 15);
    }
    bool carryHome(int n, Where where = Where::current()) {
        return dragNode(object(n), onTarget(n), 10, where);
    }
    bool nineObjects(Where where = Where::current()) {
        for (int n = 1; n <= kStudyObjects; ++n)
            if (!carryHome(n, where)) return false;
        return true;
    }
    bool twoPictures(Where where = Where::current()) {
        return tapNode(leftPicture(), {}, where) && tapNode(rightPicture(), {}, where);
    }
    bool playTheRoom(Where where = Where::current()) {
        return fourTools(where) && nineObjects(where) && twoPictures(where) &&
               tapNode(lightSwitch(), {}, where);
    }
};

}  // namespace gptest
