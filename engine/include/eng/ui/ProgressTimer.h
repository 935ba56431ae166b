#pragma once
// Shows part of a picture by a percentage (0 to 100): as a bar or as a clock-hand sweep.
//
// BAR: the shown part grows from the midpoint along the axes whose bar change rate is 1 (an
// axis with rate 0 is always shown whole): midpoint (0, y) with rate (1, 0) fills from the left,
// (x, 1) with rate (0, 1) from the top. Reversed, it grows from the opposite end.
// RADIAL: the sweep starts straight up from the midpoint and turns clockwise, or anticlockwise
// when reversed; the angle is taken in the picture's unit square, so 25 % reaches the right edge.
//
// The timer is the picture's size; the picture itself is not a child of the timer.
#include <vector>

#include "eng/render/Sprite.h"
#include "eng/scene/Node.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static Ptr<ProgressTimer> create(const Ptr<Sprite>& sprite);
    [[nodiscard]] const char* getClassName() const override { return "ProgressTimer"; }

    /// Shows another picture; the timer takes its size.
    void setSprite(const Ptr<Sprite>& sprite);
    [[nodiscard]] Sprite* getSprite() const { return m_sprite.get(); }
    void setType(Type type) { m_type = type; }
    [[nodiscard]] Type getType() const { return m_type; }
    /// Clamped to 0..100. The value reads back as set whatever the direction.
    void setPercentage(float percentage);
    [[nodiscard]] float getPercentage() const { return m_percentage; }
    /// In the picture's unit square (0..1 on each axis).
    void setMidpoint(const Vec2& midpoint);
    [[nodiscard]] const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
    [[nodiscard]] const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    [[nodiscard]] bool isReverseDirection() const { return m_reverse; }
    /// The same switch under its other name.
    void setReverseProgress(bool reverse) { setReverseDirection(reverse); }

    /// The shown part of the picture as a convex polygon in the timer's space (counter-clockwise
    /// for bars, a fan from the midpoint for radial timers); empty at 0 %.
    [[nodiscard]] std::vector<Vec2> getShownPolygon() const;

    /// Passed on to the picture.
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& colour) override;

    void draw(Renderer& renderer, const Affine& worldTransform) override;

protected:
    ProgressTimer();

private:
    [[nodiscard]] std::vector<Vec2> barPolygon() const;
    [[nodiscard]] std::vector<Vec2> radialPolygon() const;

    Ptr<Sprite> m_sprite;
    Type m_type = Type::RADIAL;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    bool m_reverse = false;
};

}  // namespace eng
