/*
 * Gives scenes shared set-up and input helpers, most of them thin calls to the engine or to
 * BridgeClass. Delayed and repeated work is put on the layer itself through after and schedule,
 * while switching touches on or off acts on the one dispatcher that all scenes share. The
 * per-scene globals noted during set-up are let go in the destructor.
 */
#include "services/SceneLayer.h"

#include "core/GameState.h"
#include "eng/input/EventDispatcher.h"
#include "eng/media/AudioEngine.h"
#include "eng/scene/Director.h"
#include "services/BridgeClass.h"
#include "services/Hand_Indication.h"

namespace {

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kViewScaleKey = "viewScale";

}  // namespace

SceneLayer::~SceneLayer() {
    // Each entry compares before it clears, so a global that a newer scene has pointed elsewhere
    // is left alone.
    for (const auto& clear : m_clearGlobals) clear();
}

void SceneLayer::Touch_Enable() {
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

void SceneLayer::Touch_Disable() {
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(false);
}

void SceneLayer::Tap_Sound() {
    eng::AudioEngine::getInstance()->playEffect(kTapSound);
}

void SceneLayer::appriciation() {
    BridgeClass::Appriciation();
}

void SceneLayer::wrong_appriciation() {
    BridgeClass::Wrong_Appriciation();
}

void SceneLayer::KeyBackOn() {
    setKeypadEnabled(true);
}

void SceneLayer::viewScale() {
    setScaleY(BridgeClass::scaleMyView());
}

void SceneLayer::scheduleKeyBackOn(float delay) {
    after(delay, [this] { KeyBackOn(); });
}

// With the anchor on the top edge, a smaller vertical scale pulls the bottom edge up and frees the
// strip there. Applying it on every frame follows a changing value, but also overwrites any other
// vertical scale set on this layer.
void SceneLayer::shrinkAboveBanner() {
    setAnchorPoint({0.5f, 1});
    viewScale();
    schedule([this](float) { viewScale(); }, kViewScaleKey);
}

void SceneLayer::finishPlaySceneSetUp() {
    scheduleKeyBackOn(2);
    shrinkAboveBanner();
    listenToSceneTouches();
}

// Pauses are not counted: with one of 1 s and one of 3 s begun together, input is back on after 1
// s.
void SceneLayer::pauseTouchesFor(float delay) {
    Touch_Disable();
    after(delay, [this] { Touch_Enable(); });
}

void SceneLayer::listenToSceneTouches() {
    TouchHandlers handlers;
    handlers.began = [this](eng::Vec2 p) { return onTouchBegan(p); };
    handlers.moved = [this](eng::Vec2 p) { onTouchMoved(p); };
    handlers.ended = [this](eng::Vec2 p) { onTouchEnded(p); };
    handlers.cancelled = handlers.ended;
    setTouchHandlers(std::move(handlers));
}

Hand_Indication* SceneLayer::addHintLayer(int z) {
    auto hints = Hand_Indication::create();
    addChild(hints, z);
    return hints.get();
}

void SceneLayer::addHintLayers(std::span<Hand_Indication*> layers, std::span<Hand_Indication*> globals,
                               int z) {
    // Tested before anything is added, so 3 layers with 2 globals adds none at all, while spare
    // globals are merely left untouched.
    if (globals.size() < layers.size()) {
        eng::logf("%s:%d: %zu hint layers for %zu globals", __FILE__, __LINE__, layers.size(),
                  globals.size());
        return;
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        layers[i] = addHintLayer(z);
        keepInGlobal(globals[i], layers[i]);
    }
}

void SceneLayer::listenForTouches(std::function<bool(eng::Vec2 point)> began) {
    TouchHandlers handlers;
    handlers.began = [this, began = std::move(began)](eng::Vec2 p) {
        // Stored before the callback runs, so lastTouchPoint is already current inside it. An
        // empty callback claims no finger, though the point is still recorded.
        m_lastTouchPoint = p;
        return began ? began(p) : false;
    };
    handlers.moved = [this](eng::Vec2 p) { m_lastTouchPoint = p; };
    handlers.ended = handlers.moved;
    setTouchHandlers(std::move(handlers));
}

void SceneLayer::popOwnScene() {
    eng::Director::getInstance()->popScene(getScene());
}
