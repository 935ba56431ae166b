#pragma once
// The second beach aquarium's cleaning, opened by the aquarium hub. A sad fish swims out, the drain
// wheel empties the tank, and a lifting machine slides in and lifts the front glass away. The tool
// panel brings a picker, which carries seven pieces of rubbish one at a time into the bin that has
// rolled in, and then a suction tool, which fades five stains away. Then the aquarium is marked
// clean and, 2 s later, handed to the aquarium decoration. Left early through the panel's exit
// popup. Engine thread only.
#include <array>

#include "services/AquariumTank.h"
#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* Setting_UP2_Aqua_Clean_2;
extern Hand_Indication* Indication_UP2AqClean2;

class UP2_Aquarium_CleanView_2 : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    /// A suction still running when the scene goes (a finger held through the hand-over) stops.
    void onExit() override;
    [[nodiscard]] const char* getClassName() const override { return "UP2_Aquarium_CleanView_2"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hint for tool k: the hand from the next piece to the bin, or the arrow on the next stain.
    void ShowHint(int k);
    /// The carried piece lands in the bin at a drawn place, jumping and shrinking away.
    void change_dust_parent();
    /// The bin rolls away, the picker goes back to the panel and the panel comes in.
    void DustbinOut();
    /// An interstitial request and the decoration, with no transition.
    void ReplaceScene();
    void EnabledKeyBack();
    /// Does nothing: this scene keeps its full height.
    void viewScale() {}

    static constexpr int kRubbish = 7;
    static constexpr int kStains = 5;
    static constexpr int kTools = 2;

private:
    UP2_Aquarium_CleanView_2() = default;

    void buildTank();
    void buildTools();

    bool tapMachine(eng::Vec2 p);
    void takeTool(int i, eng::Vec2 p);
    void pick();
    void dropped();
    void suck(eng::Vec2 p);
    void stainGone(int stain);
    void allStainsGone();
    void stopSuction();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::SkeletonAnimation* m_fish = nullptr;
    eng::Sprite* m_frontPicture = nullptr;  ///< the pick cooldown
    std::array<eng::Sprite*, kRubbish> m_rubbish{};
    std::array<eng::Sprite*, kRubbish> m_carried{};  ///< the pieces as the picker holds them
    std::array<eng::Sprite*, kStains> m_stainSprites{};
    eng::Sprite* m_water = nullptr;
    eng::Sprite* m_glass = nullptr;
    eng::ParticleSystem* m_ripples = nullptr;
    eng::ParticleSystem* m_bubbles = nullptr;
    eng::Sprite* m_wheel = nullptr;
    eng::Sprite* m_toolPanel = nullptr;
    std::array<eng::Sprite*, kTools> m_icons{};
    std::array<eng::Sprite*, kTools> m_handTools{};
    eng::Sprite* m_bin = nullptr;
    eng::Sprite* m_binFront = nullptr;
    eng::Sprite* m_machine = nullptr;

    ToolColumn m_column;
    BinCountdown m_pieces;
    RubOut m_stains;
    int m_current = 0;  ///< 0: none, 1 the picker, 2 the suction
    bool m_inHand = false;
    int m_held = -1;  ///< the piece on the picker, or -1
    AquariumTank::Suction m_suction;
};
