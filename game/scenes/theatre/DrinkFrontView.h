#pragma once
// The front of the repaired drink machine, pushed by the cafe hub without a transition. A bubble
// shows the flavour ordered (drawn at set-up and written to WhichJuiceFlavor); the child puts the
// empty glass under that flavour's tap, taps the tap to fill it and carries the full glass back to
// the tray. A second later the scene sets isJuiceViewDone and pops back to the hub. Left otherwise
// only through the panel's exit popup (to the theatre menu).
#include "services/SceneLayer.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ProgressTimer;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while it exists.
extern setting_panel* setting_DrinkFront;
extern Hand_Indication* hand_DrinkFront;

class DrinkFrontView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "DrinkFrontView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hand from the glass to the ordered tap, or, once it pours, from under the tap to the tray.
    void setIndication();
    /// The stream has run its course: the full glass may be carried.
    void JuiceDone();
    /// The glass served: the flag for the hub, and the scene pops.
    void ViewComplete();

    // The glass front's tags.
    static constexpr int kGlassAtStart = 10;
    static constexpr int kGlassUnderTap = 20;
    static constexpr int kGlassServed = 30;
    static constexpr int kFlavours = 6;

private:
    /// What the glass is doing: carried empty, or poured into and carried full.
    enum class Mode { Empty, Full };

    DrinkFrontView() = default;
    void buildPanelAndHint();
    void buildMachine();
    void buildGlass();

    void pour();
    void placeGlass();
    void serveGlass();
    void liftGlass(eng::Vec2 p, Mode mode);
    void moveGlass(eng::Vec2 p);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    int m_flavour = 1;
    eng::Sprite* m_tray = nullptr;
    eng::Sprite* m_tap = nullptr;  // the ordered flavour's; the other five never answer
    eng::Sprite* m_glassBack = nullptr;
    eng::Sprite* m_glassFront = nullptr;
    eng::Sprite* m_glassShadow = nullptr;
    eng::Sprite* m_bubble = nullptr;
    eng::ProgressTimer* m_stream = nullptr;
    eng::ProgressTimer* m_fill = nullptr;
    Mode m_mode = Mode::Empty;
    bool m_dragging = false;
    bool m_glassPlaced = false;
    bool m_juiceDone = false;
};
