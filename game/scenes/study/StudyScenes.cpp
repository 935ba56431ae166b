// The study-room rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/study/SDT_Update_MapView.h"
#include "scenes/study/STD_UPDATE_MainView.h"
#include "scenes/study/STD_UPDATE_ShadowMatch.h"
#include "scenes/study/STD_Update_PuzzleView.h"
#include "scenes/study/StudyRoomCleanView.h"
#include "scenes/study/StudyRoom_New.h"

// Hands the scene table a view of the study room's rows, each pairing a class name as text with
// the function that creates that scene.
std::span<const SceneEntry> studyScenes() {
    // The returned span only points into rows, which is why rows is static: a local vector would
    // be gone once the function returned.
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"STD_UPDATE_MainView", &STD_UPDATE_MainView::createScene},
        SceneEntry{"SDT_Update_MapView", &SDT_Update_MapView::createScene},
        SceneEntry{"STD_Update_PuzzleView", &STD_Update_PuzzleView::createScene},
        SceneEntry{"STD_UPDATE_ShadowMatch", &STD_UPDATE_ShadowMatch::createScene},
        SceneEntry{"StudyRoomCleanView", &StudyRoomCleanView::createScene},
        SceneEntry{"StudyRoom_New", &StudyRoom_New::createScene},
    };
    return rows;
}
