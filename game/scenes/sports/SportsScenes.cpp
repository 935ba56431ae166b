// The sports grounds' rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/sports/BasketBallCleanView.h"
#include "scenes/sports/BasketBall_PlayView.h"
#include "scenes/sports/CricketCleanView.h"
#include "scenes/sports/Cricket_View.h"
#include "scenes/sports/FootBallCleanView.h"
#include "scenes/sports/FootBall_PlayView.h"

// Gives the rest of the game this area's scenes as rows, each pairing a class name with the
// function that creates that scene. The vector is static, so it is built on the first call and the
// returned span stays valid afterwards. Listing a scene stores its function pointer and creates
// nothing.
std::span<const SceneEntry> sportsScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"BasketBallCleanView", &BasketBallCleanView::createScene},
        SceneEntry{"BasketBall_PlayView", &BasketBall_PlayView::createScene},
        SceneEntry{"CricketCleanView", &CricketCleanView::createScene},
        SceneEntry{"Cricket_View", &Cricket_View::createScene},
        SceneEntry{"FootBallCleanView", &FootBallCleanView::createScene},
        SceneEntry{"FootBall_PlayView", &FootBall_PlayView::createScene},
    };
    return rows;
}
