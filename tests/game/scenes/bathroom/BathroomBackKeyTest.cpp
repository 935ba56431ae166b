// The back key in every bathroom scene: nothing for its first 2 s, then it opens the exit popup and,
// pressed again, closes it.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/bathroom/BathroomPlay.h"
#include "scenes/bathroom/ToilateCleanView.h"
#include "scenes/bathroom/ToilateView.h"

namespace {

// Runs each bathroom scene in turn through the same back key presses, watching the global flag
// that tells whether the exit popup is visible. The last press of a round has to clear that flag,
// or the next scene would start with it set.
struct BackKeyCase {
    const char* scene;
    eng::Ptr<eng::Scene> (*create)();
};

class BathroomBackKeyTest : public gptest::BathroomTest {};

TEST_F(BathroomBackKeyTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    const BackKeyCase cases[] = {
        {"Bath_Clean", &Bath_Clean::createScene},
        {"GendiZoomView", &GendiZoomView::createScene},
        {"ToilateView_New", &ToilateView_New::createScene},
        {"BathTubZoomView", &BathTubZoomView::createScene},
        {"ToilateView", &ToilateView::createScene},
        {"ToilateCleanView", &ToilateCleanView::createScene},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.scene);
        harness->run(c.create());
        harness->advance(1.9);
        harness->back();
        // This takes the clock to 2.4 s, past the 2 s limit, so a press made at 1.9 s is shown to
        // be dropped and not held until the key works.
        harness->advance(0.5);
        EXPECT_FALSE(isExitPopupVisible) << "too early";
        harness->back();
        EXPECT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
        harness->advance(0.5);
        harness->back();
        EXPECT_FALSE(isExitPopupVisible);
    }
}

}  // namespace
