#pragma once
// What nearly every scene class of the game has beside its own content: switching all input on and
// off, the tap and praise sounds, the back key switched on a little after set-up, and the vertical
// scale that keeps the bottom banner's strip free. Scene classes (and the in-scene panel) derive
// from this instead of each writing these again; the panel's own helpers (addPanel, panelBackKey)
// stand beside the panel in setting_panel.h. Engine thread only.
#include <functional>
#include <span>
#include <vector>

#include "eng/scene/Layer.h"

class Hand_Indication;

class SceneLayer : public eng::Layer {
public:
    /// Clears the per-scene globals this layer still owns (see keepInGlobal).
    ~SceneLayer() override;

    /// Switches the engine's one event dispatcher on: touches and keys reach listeners again.
    void Touch_Enable();
    /// Switches it off: no touch and no key reaches any listener, the lift of a finger included.
    void Touch_Disable();
    /// "tap button.mp3".
    void Tap_Sound();
    /// One of the seven praise clips, drawn uniformly from the shared random engine.
    void appriciation();
    /// One of the four error clips, likewise.
    void wrong_appriciation();
    /// Lets this layer hear the back key.
    void KeyBackOn();
    /// The layer's vertical scale from BridgeClass::scaleMyView, so the scene leaves the banner strip.
    void viewScale();

    // The scene's own touch handlers, with points in the layer's space; listenToSceneTouches()
    // registers them. Began claims the finger when it returns true.
    virtual bool onTouchBegan(eng::Vec2 /*point*/) { return false; }
    virtual void onTouchMoved(eng::Vec2 /*point*/) {}
    virtual void onTouchEnded(eng::Vec2 /*point*/) {}

protected:
    SceneLayer() = default;

    /// Points a per-scene global (`stn_Bath`, `hand_Gendi`, ...) at one of this scene's children
    /// and clears it again when this layer is destroyed, unless a later scene has taken it over.
    template <class T>
    void keepInGlobal(T*& global, T* value) {
        global = value;
        m_clearGlobals.push_back([&global, value] {
            if (global == value) global = nullptr;
        });
    }

    // Set-up steps most scenes share.
    /// KeyBackOn once, after `delay` seconds.
    void scheduleKeyBackOn(float delay = 2.0f);
    /// Anchors the layer at its top centre, applies viewScale now and on every frame.
    void shrinkAboveBanner();
    /// Touch_Disable now and Touch_Enable after `delay` seconds.
    void pauseTouchesFor(float delay);
    /// One single-touch listener that hands each finger to onTouchBegan, onTouchMoved and
    /// onTouchEnded; a finger the system takes away counts as lifted, so nothing stays in hand.
    void listenToSceneTouches();
    /// The last set-up step of a play scene: the back key after 2 s, the layer above the banner,
    /// and the scene's own touch handlers listening.
    void finishPlaySceneSetUp();
    /// A hint layer added at z.
    Hand_Indication* addHintLayer(int z);
    /// One hint layer per entry of `layers`, each added at z and kept in the global of the same
    /// index (see keepInGlobal); `globals` holds at least as many entries.
    void addHintLayers(std::span<Hand_Indication*> layers, std::span<Hand_Indication*> globals, int z);
    /// The scene's one single-touch listener: `began` answers a finger that lands (true claims
    /// it); the moves and the lift of a claimed finger only record where it is.
    void listenForTouches(std::function<bool(eng::Vec2 point)> began);
    /// Where the last finger the listener heard was, in this layer's space.
    [[nodiscard]] eng::Vec2 lastTouchPoint() const { return m_lastTouchPoint; }

    /// Pops this layer's scene, for a pushed scene that closes itself when done: nothing happens
    /// when the scene has already been left (the child went home through the exit popup meanwhile).
    void popOwnScene();

private:
    eng::Vec2 m_lastTouchPoint;
    std::vector<std::function<void()>> m_clearGlobals;
};
