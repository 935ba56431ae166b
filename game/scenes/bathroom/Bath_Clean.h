#pragma once
// The bathroom, house level 2, opened by the first house's bathroom through a 1 s cross-fade. The
// child drags eleven pieces of rubbish into the bin and rubs five families of dirt away with the
// five tools; the room then becomes a hub. The washbasin, the toilet and the bathtub unlock one
// after another, each pushing its close-up, which pops itself with its done flag set; the room
// unlocks the next on the first frame back. After the third, two wallpaper buttons come down;
// the first change of wallpaper brings an air freshener, and 140 moves of spraying mark the room
// done and open the end-of-level menu, whose home button leads back to the house menu.
#include <array>

#include "services/mechanics/CleaningRoom.h"
#include "services/mechanics/SoundWindow.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The room's panel and hint layers while the room exists.
extern setting_panel* stn_Bath;
extern Hand_Indication* hnd_Bath[10];

class Bath_Clean : public CleaningRoom {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Bath_Clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// With all five families finished: the tool column leaves for good and the washbasin unlocks.
    void Done_AllTool() override;
    /// Every frame while the room runs: the next object unlocks on the first frame after a close-up
    /// popped with its flag set; after the third the wallpaper buttons come down and the poll stops.
    void CheckZoomView();
    /// 1: the next wallpaper; any other direction: the previous one (1 to 4, round).
    void setBG(int direction);
    /// The level end: the room marked done, stars, and the end-of-level menu.
    void ViewComplete();

    static constexpr int kHintLayers = 10;

private:
    Bath_Clean() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildHub();

    /// The washbasin, toilet and bathtub chain; true when one opened.
    bool openCloseUp(eng::Vec2 p);
    bool takeFreshener(eng::Vec2 p);
    void tapWallpaperButtons(eng::Vec2 p);
    void spray(eng::Vec2 p);
    void putFreshenerBack();
    /// The object (0 to 2) may be opened now, and pulses.
    void unlock(size_t object);

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers> m_hints{};

    eng::Sprite* m_background = nullptr;
    /// The washbasin, the toilet and the bathtub: opened in this order.
    std::array<eng::Sprite*, 3> m_objects{};
    eng::Sprite* m_next = nullptr;
    eng::Sprite* m_previous = nullptr;
    eng::Sprite* m_freshener = nullptr;
    eng::Sprite* m_sprayAnimation = nullptr;
    eng::ParticleSystem* m_freshenerParticles = nullptr;

    SoundWindow m_sprayClip;
    int m_wallpaper = 1;
    int m_sprayMoves = 0;
    bool m_spraying = false;
};
