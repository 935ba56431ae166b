#pragma once
// The tube boat, beach level 3, opened by the beach map through a 1 s fade. A deflated boat lies
// on the beach; four stages in a fixed order: the scissors cut six weeds (one a half second at
// most), four thorns are pulled into the bucket one by one, each followed by the patch popup (one
// of twelve patches for its hole, applied with the done button), the towel wipes three grass
// stains, and the pump tool dropped on the pump blows the boat up, after which stars fall and the
// panel's end-of-level menu opens. The three tools take turns at one station on the right. Left
// through the exit popup to the beach map (area code 7). Nothing is saved but the coins.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* TubeBoat_setting;
extern Hand_Indication* Hand_Tube_Boat;

class TubeBoatView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "TubeBoatView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Tool t (1 scissors, 2 towel, 3 pump tool) slides to the slot after `delay`.
    void tool_enter(int t, float delay);
    /// The hand hint of a step: 1 scissors, 2 towel, 3 pump tool, 4 the next thorn.
    void Show_Hand_Inication(int step);
    /// The arrow over the next weed, or once the weeds are done the next grass stain.
    void Show_Arrow_Indication();
    /// One snip of the scissors.
    void Scissor_Animation();
    void Create_Bandage_Popup();
    void Bandage_Layer_Open();
    /// The pumping, and the end of the level.
    void AirAnimation();
    void EnabledKeyBack();

    static constexpr int kWeeds = 6;
    static constexpr int kThorns = 4;
    static constexpr int kStains = 3;
    static constexpr int kChoices = 12;

private:
    TubeBoatView() = default;

    void buildScenery();
    void buildBoat();
    void buildTools();

    bool tapDone(eng::Vec2 p);
    bool tapChoice(eng::Vec2 p);
    void pick(eng::Vec2 p);
    void snip();
    void cutWeed(eng::Sprite* weed);
    void moveThorn(eng::Vec2 p);
    void thornIntoBucket();
    void stainWiped(int i);
    void pumpCheck();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_sky = nullptr;        // the snip lock
    eng::Sprite* m_mountains = nullptr;  // the towel sound's window
    eng::Node* m_boatLayer = nullptr;
    eng::Node* m_popup = nullptr;
    eng::Sprite* m_boat = nullptr;
    eng::Sprite* m_pump = nullptr;
    eng::Sprite* m_done = nullptr;
    eng::SkeletonAnimation* m_air = nullptr;
    eng::ParticleSystem* m_leafBits = nullptr;
    std::array<eng::Sprite*, 3> m_tools{};
    std::array<eng::Sprite*, kWeeds> m_weeds{};
    std::array<eng::Sprite*, kThorns> m_thorns{};
    std::array<eng::Sprite*, kThorns> m_marks{};
    std::array<eng::Sprite*, kThorns> m_patches{};
    std::array<eng::Sprite*, kChoices> m_choices{};

    ToolColumn m_column;
    BinCountdown m_bucket;
    RubOut m_stains;
    SoundWindow m_rubSound;

    int m_currentTool = 0;  // 1 to 3 while that tool is held
    bool m_dragging = false;
    bool m_weedsDone = false;
    int m_stepCounter = 0;
    int m_thornNumber = 0;  // 1 to 4: the thorn picked last
    std::array<bool, kThorns> m_thornSoundPlayed{};
    bool m_moved = false;
    bool m_popupOpen = false;
    int m_popupOpenings = 0;
    unsigned int m_pumpSound = 0;
};
