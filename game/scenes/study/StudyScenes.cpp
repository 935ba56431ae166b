// The study-room rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/study/StudyRoomCleanView.h"
#include "scenes/study/StudyRoom_New.h"

std::span<const SceneEntry> studyScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"StudyRoomCleanView", &StudyRoomCleanView::createScene},
        SceneEntry{"StudyRoom_New", &StudyRoom_New::createScene},
    };
    return rows;
}
