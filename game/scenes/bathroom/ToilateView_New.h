#pragma once
// The toilet close-up, pushed by the bathroom hub when the child taps the unlocked toilet. Three
// germs drift about in bubbles until each is tapped; then ten tasks follow in a fixed order, each
// tool sliding in from the right to the tool home when its turn comes and leaving when its task is
// done: four pieces of rubbish into the bin, the roll onto its holder, the brush over four marks,
// the bottle's pour, the towel over the liquid, the plunger set on the bowl and pressed ten times,
// the duster over four floor patches, the bin's bag tied and handed to the carrier hand, and 140
// moves of spray. The spray's end sets isToilateZoomViewDone and brings the decoration
// (ToiletDecoration); its fourth done button opens the end-of-level menu, and 1.5 s later the
// close-up pops back to the hub.
#include <array>

#include "eng/ui/Widget.h"
#include "scenes/bathroom/BathroomCloseUp.h"
#include "scenes/bathroom/ToiletDecoration.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"

namespace eng {
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace eng

extern setting_panel* setting_ToilateNew;
/// Entries 1 to 9 while the close-up exists; the others stay empty.
extern Hand_Indication* hand_ToilateNew[15];

class ToilateView_New : public BathroomCloseUp {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "ToilateView_New"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;

    /// One step of the germs' drift: each living germ sets off for a random spot, 5 s away; again
    /// every 5 s until the germs are done.
    void setJermAction();
    /// The hint of the task in hand: arrows over the rubbish, the marks, the bowl or the patches.
    void setIndication();
    /// The task sound's window closes: the next move may start it again.
    void resetSFX() override;

    // The decoration.
    /// Every thumbnail's handler: a thumbnail released (ended only) is charged and applied.
    void OnButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    /// The purchase of the tapped item; a refusal leaves the refused flag set.
    void Apply_Coin();

    static constexpr int kHintLayers = 9;
    static constexpr int kGerms = 3;
    static constexpr int kRubbish = 4;
    static constexpr int kMarks = 4;
    static constexpr int kPatches = 4;
    static constexpr int kPresses = 10;
    static constexpr int kSprayMoves = 140;

private:
    /// Where the child is; each task's object answers only in its own stage.
    enum class Stage {
        Germs,
        Rubbish,
        Roll,
        Brush,
        Bottle,
        Towel,
        Plunger,
        Pressing,
        Duster,
        Bin,
        Bag,
        Spray,
        Decoration
    };
    /// What the finger holds.
    enum class Held { Nothing, Rubbish, Roll, Brush, Bottle, Towel, Plunger, Press, Duster, Bag, Spray };

    ToilateView_New() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildGerms();
    void buildTools();
    void buildTasks();

    bool takeTool(eng::Vec2 p);
    bool tapBin(eng::Vec2 p);
    bool takeBag(eng::Vec2 p);
    bool takeSpray(eng::Vec2 p);
    bool takeRubbish(eng::Vec2 p);
    void tapGerm(eng::Vec2 p);
    void hold(Held what, eng::Sprite* tool, eng::Vec2 p, int z);

    /// The tool at `grip` from the finger, its probe at `tip`, rubbing the family.
    void rubWith(eng::Sprite* held, eng::Vec2 p, eng::Vec2 grip, eng::Vec2 tip, RubOut& family);
    void moveRubbish(eng::Vec2 p);
    void moveRoll(eng::Vec2 p);
    void moveBottle(eng::Vec2 p);
    void movePlunger(eng::Vec2 p);
    void press();
    void moveBag(eng::Vec2 p);
    void spray(eng::Vec2 p);

    void binned(int piece);
    void pour();
    void poured();
    void brushed();
    void wiped();
    void pressed();
    void dusted();
    void sprayed();
    /// The finished tool leaves to the right and the next one slides to the tool home.
    void nextTool(eng::Sprite* leaving, eng::Sprite* coming);
    void arrowsOver(const RubOut& family, int layers);
    void hideArrows(int layers);
    void centreBurst();
    [[nodiscard]] SoundWindow* heldSound();
    [[nodiscard]] eng::Sprite* tool(int n) const { return m_tools[static_cast<size_t>(n - 1)]; }

    std::array<Hand_Indication*, kHintLayers + 1> m_hints{};  // entry 0 stays empty

    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_paperHolder = nullptr;
    eng::Sprite* m_toiletBack = nullptr;
    eng::Sprite* m_toiletTop = nullptr;
    eng::Sprite* m_toiletCover = nullptr;
    eng::Sprite* m_toiletWater = nullptr;
    eng::Sprite* m_bin = nullptr;
    eng::Sprite* m_fullBag = nullptr;
    eng::Sprite* m_tiedBag = nullptr;
    eng::Sprite* m_carriedBag = nullptr;
    eng::Sprite* m_markFive = nullptr;
    eng::Sprite* m_carrierHand = nullptr;
    eng::Sprite* m_roll = nullptr;
    eng::Sprite* m_hungPaper = nullptr;
    eng::Sprite* m_probe = nullptr;
    eng::Sprite* m_mist = nullptr;
    eng::ProgressTimer* m_liquid = nullptr;
    eng::ParticleSystem* m_fragrance = nullptr;
    eng::ParticleSystem* m_fountain = nullptr;
    std::array<eng::Sprite*, kGerms> m_bubbles{};
    std::array<eng::Sprite*, kGerms> m_germs{};
    std::array<eng::Sprite*, 6> m_tools{};

    BinCountdown m_rubbish;
    RubOut m_marks;
    RubOut m_wipe;
    RubOut m_patches;
    SoundWindow m_brushSound, m_towelSound, m_dusterSound, m_spraySound;
    ToiletDecoration m_decoration;

    Stage m_stage = Stage::Germs;
    Held m_held = Held::Nothing;
    int m_germsKilled = 0;
    int m_presses = 0;
    int m_sprayCount = 0;
    int m_tappedItem = 0;
    bool m_refused = false;
};
