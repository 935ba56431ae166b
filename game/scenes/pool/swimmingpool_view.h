#pragma once
// The swimming pool, the swimming menu's first entry, opened through a 1 s fade. Nineteen pieces of
// rubbish go into the bin; then the drain valve opens a popup whose wheel, turned 101 steps, lets
// the dirty water out; the sponge and the web brush clean the empty pool; the fill valve's wheel,
// turned again, fills it with clean water and the end-of-level menu opens. Nothing is recorded.
#include "scenes/pool/PoolCleaning.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

extern setting_panel* setting_swimmingpool;
/// Entries 1 to 9 while the pool exists; the others stay empty.
extern Hand_Indication* hand_swimmingpool[15];

class swimmingpool_view : public PoolCleaning {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "swimmingpool_view"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The valve popup opens: its sound, an interstitial request, the ring turning, the scale-in.
    void layerOpen();
    /// The wheel's last turn has ended: the popup closes and the water goes (or comes).
    void layerClose();
    /// Both tools done: the fill valve blinks and answers.
    void check_done();
    /// The clean water's frames, then the end.
    void WaterFillAnimation();
    void ViewComplete();

    static constexpr int kRubbish = 19;
    static constexpr int kWheelMoves = 101;
    static constexpr int kOpenedTag = 333, kReadyTag = 111;

private:
    swimmingpool_view() = default;

    void buildPool();
    void createWaterPopup();
    bool tapValve(eng::Vec2 p);
    void turnWheel(eng::Vec2 p);
    [[nodiscard]] eng::Rect wheelBox() const;

    void rubbishDone() override;
    void toolDone(int tool) override;

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers + 1> m_hints{};  // entry 0 stays empty
    eng::Sprite* m_dirtyWater = nullptr;
    eng::Sprite* m_cleanWater = nullptr;
    eng::Sprite* m_drainValve = nullptr;
    eng::Sprite* m_fillValve = nullptr;
    eng::Sprite* m_backdrop = nullptr;
    eng::Node* m_popup = nullptr;
    eng::Sprite* m_wheel = nullptr;
    eng::Sprite* m_ring = nullptr;
    bool m_wheelGrabbed = false;
    int m_wheelMoves = 0;
};
