/*
 * Assembles the shared dressing scene in `init` and forwards touches to the chooser, whose choices
 * come back through the callbacks given to `build`. Derived classes supply the figure, the
 * sparkles and the redraw through virtual calls.
 */
#include "services/mechanics/DressingScene.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

constexpr const char* kBackground = "Christmas_SDV_BG.png";
constexpr eng::Vec2 kCentre{512, 384};
constexpr int kSnowZ = 9;
constexpr int kPanelZ = 110;
constexpr eng::Vec2 kCoinHolder{210, 719}, kBar{340, 719};
constexpr float kStartAfter = 1;

}  // namespace

bool DressingScene::init() {
    if (!SceneLayer::init()) return false;
    // The menu asked for the interstitial and chose the panel's layout.
    isLevelClean = true;
    m_panel = addPanel(this, kPanelZ, kCoinHolder, kBar);
    keepInGlobal(m_panelGlobal, m_panel);

    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, kBackground, s.scaled(kCentre), s.sx, s.sy, 0);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    createRunningParticles(this, "SnowBack.plist", {win.width / 2, win.height}, s.sx, s.sy, kSnowZ);
    // Pure virtual, so it is called from `init` and not from the constructor, where the derived
    // override could not be reached yet.
    buildFigure();
    // The background carries the input lock after a category tap.
    m_chooser.build(
        this, m_background, m_numbers,
        [this](int, int) {
            // The level-end check comes before the redraw on each choice, and it passes `m_panel`,
            // which is set earlier in `init`.
            CompleteLevel();
            changeTextureItem();
        },
        [this] { appriciation(); });
    buildSparkles();

    scheduleOnce([this](float) { StartingEffect(); }, kStartAfter, "StartingEffect");
    finishPlaySceneSetUp();
    return true;
}

bool DressingScene::onTouchBegan(eng::Vec2 p) {
    m_chooser.touch(p);
    return true;
}

void DressingScene::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}
