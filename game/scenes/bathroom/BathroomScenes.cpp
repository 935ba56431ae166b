// The bathroom rows of the scene table: one row per scene class of the area.
#include <array>

#include "core/SceneTables.h"
#include "scenes/bathroom/BathTubZoomView.h"
#include "scenes/bathroom/Bath_Clean.h"
#include "scenes/bathroom/GendiZoomView.h"
#include "scenes/bathroom/ToilateCleanView.h"
#include "scenes/bathroom/ToilateView.h"
#include "scenes/bathroom/ToilateView_New.h"

namespace {

constexpr std::array kScenes = {
    SceneEntry{"Bath_Clean", &Bath_Clean::createScene},
    SceneEntry{"GendiZoomView", &GendiZoomView::createScene},
    SceneEntry{"ToilateView_New", &ToilateView_New::createScene},
    SceneEntry{"BathTubZoomView", &BathTubZoomView::createScene},
    SceneEntry{"ToilateView", &ToilateView::createScene},
    SceneEntry{"ToilateCleanView", &ToilateCleanView::createScene},
};

}  // namespace

std::span<const SceneEntry> bathroomScenes() {
    return kScenes;
}
