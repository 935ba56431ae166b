#pragma once
// The hint layer of the play scenes: a pointing hand, two pulsing rings and an arrow that show the
// child what to do next, and two particle effects for the end of a step or of a scene. A scene
// builds one or more (construct, init), adds them above its content and keeps them in globals of
// its own. Each hint places one sprite, waits its delay, plays a short movement `repeat` times
// and then hides and parks the sprite; each Hide stops a hint at once. Repeat counts go to the
// engine's repeat action as unsigned 32-bit numbers, so -1 (or -2, -5) repeats practically for
// ever and only the matching Hide ends it.
//
// Positions are in the layer's space, which is the scene's. The layer listens to touches without
// claiming them from anyone, so the scene's own listener still hears every touch.
#include <array>
#include <vector>

#include "eng/Engine.h"

class Hand_Indication : public eng::Layer {
public:
    /// A scene holding one hint layer.
    static eng::Ptr<eng::Scene> createScene();
    /// A new hint layer, set up.
    static eng::Ptr<Hand_Indication> create();
    ~Hand_Indication() override = default;
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Hand_Indication"; }

    // Hand hints. Each sets the hand's place (from, a or pos), rotation rot and scale
    // mean scale * scale first.
    /// Repeats: show, move to `to` over 1 s, fade out over 0.5 s, jump back to `from`.
    void OneWayMove(eng::Vec2 from, eng::Vec2 to, int rot, float delay, float scale, int repeat);
    /// Shows, then repeats: move to `to` over 1 s and back to `from` over 1 s.
    void TowWayMove(eng::Vec2 from, eng::Vec2 to, int rot, float delay, float scale, int repeat);
    /// Repeats: show, move to b, then to c (1 s each), fade out over 0.5 s, jump back to a.
    void TowMove(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, int rot, float delay, float scale, int repeat);
    /// Stops the hand first; repeats: fade in over 0.5 s, fade out over 0.5 s.
    void Blink(eng::Vec2 pos, int rot, float delay, float scale, int repeat);
    /// Stops the hand first; shows it and repeats two taps by (dx, dy) and a 0.5 s rest (0.9 s a
    /// round). The hand stays where it is afterwards.
    void Tap_Effect(eng::Vec2 pos, int rot, float delay, float scale, int repeat, float dx, float dy);

    // Arrow and ring hints.
    /// Stops the arrow first; fades it in over 0.1 s and repeats two hops of 5 over 0.5 s.
    void ArrowHint(eng::Vec2 pos, int rot, float delay, float scale, int repeat);
    /// Arrow at its own scale (not the mean scale), rotation kept; shows it and repeats one hop of 10
    /// over 0.4 s; ends invisible at (10000, 10000).
    void Arrow1Indi(eng::Vec2 pos, float delay, float scale, int repeat);
    /// Ring one fades in over 0.1 s and repeats: grow to 1.1, shrink to 0.9 (mean scale), 0.4 s each.
    void Round1Indi1(eng::Vec2 pos, float delay, int repeat);
    /// The same with ring two.
    void Round1Indi2(eng::Vec2 pos, float delay, int repeat);

    // Hides: stop the sprite's actions, fade it to 0 (HideArrow1: make it invisible) and park it.
    void HideHand();
    void HideArrow();
    /// Leaves the arrow invisible until the next Arrow1Indi; ArrowHint does not show it again.
    void HideArrow1();
    void HideRound1();
    void HideRound2();

    /// A stopped star shower ("fallingstar.plist") or burst ("toolComplete.plist") at pos; after
    /// delay it starts with "ending particle.mp3" or "tool_particle.mp3". It stays a child of the layer.
    void Particle(eng::Vec2 pos, float delay, bool stars);

    /// The factor that fits the sprite into the box, by its longer side; 1 when it already fits.
    [[nodiscard]] static float rescaleImage(eng::Sprite* sprite, float maxWidth, float maxHeight);

    // The four sprites, for scenes that ask whether one runs a hint or where it is. Read only.
    [[nodiscard]] eng::Sprite* hand() const { return m_hand; }
    [[nodiscard]] eng::Sprite* ringOne() const { return m_ringOne; }
    [[nodiscard]] eng::Sprite* ringTwo() const { return m_ringTwo; }
    [[nodiscard]] eng::Sprite* arrow() const { return m_arrow; }
    /// The last touch point, in the layer's space.
    [[nodiscard]] eng::Vec2 lastTouch() const { return m_lastTouch; }

    /// What one running hint shows a child, in the layer's space: a hand that moves from `from` to
    /// `to` (drag this there), or a hand, ring or arrow at `to` (touch this).
    struct Showing {
        bool moves = false;
        eng::Vec2 from, to;
        bool operator==(const Showing&) const = default;
    };
    /// The hints running now, waiting out their delay or repeating their movement: the hand's
    /// first, then the rings' and the arrow's. A hidden or finished hint shows nothing. Read only.
    [[nodiscard]] std::vector<Showing> showing() const;

protected:
    Hand_Indication() = default;

private:
    void placeHand(eng::Vec2 pos, int rot, float scale);
    void runRound(eng::Sprite* ring, eng::Vec2 pos, float delay, int repeat);
    void rest(eng::Sprite* sprite);
    void listenToTouches();
    void shows(eng::Sprite* sprite, Showing what);

    eng::Sprite* m_hand = nullptr;
    eng::Sprite* m_ringOne = nullptr;
    eng::Sprite* m_ringTwo = nullptr;
    eng::Sprite* m_arrow = nullptr;
    eng::Vec2 m_lastTouch;
    std::array<Showing, 4> m_shows{};  // the last hint each sprite was given, in sprites() order
};
