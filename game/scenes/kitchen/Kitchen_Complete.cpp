/*
 * Rebuilds the kitchen with clean pictures, then init() branches once on isFridgeViewDone, either
 * sending the child to the fridge or ending the level. The fridge sprite's tag carries that choice
 * to the touch code: buildKitchen() sets it to 0 and sendToTheFridge() alone makes it tappable, so
 * on the final visit taps on the fridge do nothing. buildKitchen() must run before either branch,
 * since both need its sprites.
 */
#include "scenes/kitchen/Kitchen_Complete.h"

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/SettingsStore.h"
#include "scenes/kitchen/FridgeCleanView.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

setting_panel* stn_KitchenComp = nullptr;
Hand_Indication* hand_KitchenComp = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kFridgePlace{896, 405};
constexpr Vec2 kOvenPlace{721, 433};
constexpr Vec2 kStovePlace{429, 405};

// The fridge's tag: may be tapped, tapped.
constexpr int kFridgeTappable = 12;
constexpr int kFridgeTapped = 15;

// All in seconds. On the final visit the coins burst after 1 s, the menu opens at 1.2 s, and the
// stars wait another 1.5 s from there, about 2.7 s in all.
constexpr float kBurstDelay = 1;
constexpr float kMenuAfter = 1.2f;
constexpr float kStarsDelay = 1.5f;

}  // namespace

eng::Ptr<eng::Scene> Kitchen_Complete::createScene() {
    return sceneWith(new Kitchen_Complete());
}

bool Kitchen_Complete::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    m_panel = addPanel(this, 110, {355, 719}, {500, 719});
    keepInGlobal(stn_KitchenComp, m_panel);
    m_hint = addHintLayer(100);
    keepInGlobal(hand_KitchenComp, m_hint);
    buildKitchen();

    if (isFridgeViewDone)
        finishTheLevel();
    else
        sendToTheFridge();

    finishPlaySceneSetUp();
    pauseTouchesFor(1);
    return true;
}

void Kitchen_Complete::buildKitchen() {
    ViewScales s = ViewScales::current();
    createSprite(this, "KC_BG.png", windowCentre(), s.sx, s.sy, 0);
    m_fridge = createSprite(this, "UP_Kitn_Fridge.png", s.scaled(kFridgePlace), s.sx, s.sy, 0);
    m_fridge->setVisible(false);  // the background shows the fridge; this is its tap area
    m_fridge->setTag(0);
    m_oven = createSprite(this, "UP_Kitn_OvenClean.png", s.scaled(kOvenPlace), s.sx, s.sy, 0);
    createSprite(this, "UP_Kitn_StoveClean.png", s.scaled(kStovePlace), s.sx, s.sy, 0);
}

void Kitchen_Complete::finishTheLevel() {
    // The flag in memory and the stored key are both set before the menu is scheduled, so the
    // finished level is on record even if the scene goes away during the wait.
    isLevel_Done[kRoomKitchen_Clean] = true;
    m_hint->HideArrow();
    m_panel->Particle1(m_fridge->getPosition(), kBurstDelay, false, how_many_coin);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setBoolForKey(levelDoneKey(kRoomKitchen_Clean), true);
    store->flush();
    after(kMenuAfter, [this] { Open_Setting(); });
}

void Kitchen_Complete::sendToTheFridge() {
    m_fridge->setTag(kFridgeTappable);
    m_panel->Particle1(m_oven->getPosition(), kBurstDelay, false, how_many_coin);
    m_hint->HideArrow();
    m_hint->ArrowHint(ViewScales::current().scaled(kFridgePlace), 0, 0.5f, 0.8f, -1);
}

void Kitchen_Complete::Open_Setting() {
    m_panel->OpenSetting_Pannal();
    m_hint->Particle(windowCentre(), kStarsDelay, true);
}

bool Kitchen_Complete::onTouchBegan(Vec2 p) {
    // The sprite is invisible but its box still serves as the tap area; any tag but tappable
    // swallows the touch.
    if (!m_fridge->getBoundingBox().containsPoint(p) || m_fridge->getTag() != kFridgeTappable) return true;
    // Retagged before the scene change, so a quick second tap does not start another one.
    m_fridge->setTag(kFridgeTapped);
    Tap_Sound();
    m_hint->HideArrow();
    eng::Director::getInstance()->replaceScene(FridgeCleanView::createScene());
    return true;
}

void Kitchen_Complete::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}
