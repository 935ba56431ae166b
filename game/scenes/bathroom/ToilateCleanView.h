#pragma once
// The inside of the toilet, pushed by the toilet level when the child taps the ring on the toilet.
// Four tools are used strictly in turn, each button answering only once the one before is done: a
// sponge over eight stains, a brush over three patches, the liquid bottle onto five spots, and the
// spray that fills the bowl. Then the flush button: 3 s of swirl, the clean toilet fades in, and
// 3 s later the scene sets isToilateClean and pops back to the toilet level.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

extern setting_panel* setting_Tclean;
/// Entries 1 to 20 while the scene exists; entry 0 stays empty.
extern Hand_Indication* hand_ToilateClean[21];

class ToilateCleanView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "ToilateCleanView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The end of the flush: the clean toilet fades in, the stars fall, removeClass 3 s later.
    void cleanAll();
    /// Sets isToilateClean and pops the scene (unless it has been left already).
    void removeClass();
    /// The tool sound's window closes: the next move may start it again.
    void resetSFX();

    static constexpr int kTools = 4;
    static constexpr int kStains = 8;
    static constexpr int kPatches = 3;
    static constexpr int kSpots = 5;
    static constexpr int kHintLayers = 20;

private:
    /// The tools in the order of use.
    enum Tool { kSponge, kBrush, kBottle, kSpray, kNone };

    ToilateCleanView() = default;

    void buildPanelAndHints();
    void buildToilet();
    void buildDirt();

    void take(Tool tool, eng::Vec2 p);
    void placeSpots();
    void spray();
    void done(Tool tool);
    void flush();
    void putDown();
    [[nodiscard]] eng::Sprite* button(Tool tool) const;
    [[nodiscard]] bool isDone(Tool tool) const;
    void showHandHint(Tool tool);

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers + 1> m_hints{};  // entry 0 stays empty
    eng::Sprite* m_flushButton = nullptr;
    std::array<eng::Sprite*, kTools> m_shadows{};  // by button number - 1
    std::array<eng::Sprite*, kTools> m_buttons{};
    std::array<eng::Sprite*, kTools> m_held{};
    eng::Sprite* m_sad = nullptr;
    std::array<eng::Sprite*, kSpots> m_spots{};
    eng::Sprite* m_probe = nullptr;
    eng::Sprite* m_clean = nullptr;
    eng::Sprite* m_bowlWater = nullptr;
    eng::Sprite* m_cloud = nullptr;
    eng::Sprite* m_flushWater = nullptr;
    RubOut m_stains;
    RubOut m_patches;
    std::array<SoundWindow, kTools> m_sounds{};

    Tool m_tool = kNone;
};
