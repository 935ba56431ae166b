#pragma once
// A transparent layer that carries a large picture and lets the child zoom it with two fingers
// (about the fingers' midpoint) and move it by moving both fingers together; one finger does
// nothing. Its scale stays between a minimum and a maximum and, once a bounds rectangle is set,
// its position keeps that rectangle covering the screen. The beach map carries its picture, its
// level icons and its scenery on one. Engine thread only.
#include <vector>

#include "eng/Engine.h"

class PanZoomLayer : public eng::LayerColor {
public:
    /// A new layer, set up; null when its set-up fails.
    static eng::Ptr<PanZoomLayer> create();
    ~PanZoomLayer() override;
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "PanZoomLayer"; }

    /// The region, in the layer's own units, that must keep covering the screen. Also makes the
    /// minimum scale the one at which the region just covers it; neither the scale nor the
    /// position is clamped again now. The zero rectangle switches clamping off.
    void SetPanBoundsRect(const eng::Rect& bounds);
    /// Stored as given, with no test of their order.
    void SetMinScale(float scale) { m_minScale = scale; }
    void SetMaxScale(float scale) { m_maxScale = scale; }
    [[nodiscard]] float GetMinScale() const { return m_minScale; }
    [[nodiscard]] float GetMaxScale() const { return m_maxScale; }
    /// While holding, touches are ignored.
    void Holding() { m_holding = true; }
    void UnHolding() { m_holding = false; }
    /// Kept for a fling rule of its own; nothing reads it.
    void SetProductFactor(float factor) { m_productFactor = factor; }

    /// Raised to the minimum, then lowered to the maximum (so with the minimum above the maximum
    /// the maximum wins); the position is clamped again for the new scale.
    void setScale(float scale);
    /// Sets the position and clamps it to the bounds (every move of the layer goes through here).
    void setPosition(const eng::Vec2& position) override;
    using eng::Node::setPosition;

    /// Touches now down on the layer, in the order they began.
    [[nodiscard]] size_t touchCount() const { return m_touches.size(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    PanZoomLayer() = default;

private:
    void touchesBegan(const std::vector<eng::Touch*>& touches);
    void touchesMoved();
    void touchesEnded(const std::vector<eng::Touch*>& touches);
    void releaseTouches();
    [[nodiscard]] eng::Vec2 clamped(eng::Vec2 position) const;
    void fling(float dt);

    std::vector<eng::Ptr<eng::Touch>> m_touches;
    eng::Vec2 m_flingDirection;
    double m_flingSpeed = 0;
    eng::Rect m_bounds;
    float m_maxScale = 8.0f;
    float m_minScale = 0.1f;
    float m_productFactor = 55.0f;
    bool m_holding = false;
    eng::Ptr<eng::EventListenerTouchAllAtOnce> m_listener;
};
