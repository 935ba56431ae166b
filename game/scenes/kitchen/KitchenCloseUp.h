#pragma once
// What the kitchen's close-ups (the stove, the oven front, the inside of the fridge) share: first
// the rubbish goes into a bin with a countdown, then a short tool column rubs the stains away,
// and the scene's own ending follows. A close-up derives from this, builds its panel, hint layer,
// bin and tools in its set-up, and says how a counted piece lands and what the end does.
//
// Touches: a touch first meets the close-up's own earlier test (the oven's door), then the tool
// buttons, then its later test (a done button), then the rubbish, which may be picked while
// mayPick() allows. A piece counts the moment it touches the bin while carried, or where it is
// let go, as the numbers say; one let go elsewhere goes straight home.
#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/CloseUpTools.h"

class Hand_Indication;
class setting_panel;

class KitchenCloseUp : public SceneLayer {
public:
    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    void Tool_Come();
    void Tool_Out();
    /// The hint for what the child does now: the first piece left to the bin, or the held tool's
    /// first stain.
    void setIndication();
    /// Every tool finished: the close-up's ending; otherwise the column comes back.
    void checkView();
    void resetSFX();

    struct Numbers {
        bool countsInFinger = true;  ///< a piece counts while carried, else where it is let go
        bool burstAtCentre = false;  ///< the rubbish's coin burst at the window centre, else at the piece
        float burstDelay = 0.1f;
        eng::Vec2 hintTarget{946, 94};  ///< design units: where the hand leads the rubbish
        float hintScale = 0.3f;
        float binOutAfter = 1;  ///< after the last piece
        float toolsAfter = 1.5f;
    };

protected:
    enum class Stage { Start, Rubbish, Tools };

    /// Where a close-up's panel and hint layer are known while it exists: the globals that name
    /// them, and where its panel puts the coin holder and the bar (unscaled).
    struct Globals {
        setting_panel** panel;
        Hand_Indication** hint;
        eng::Vec2 coinHolder, barBackground;
    };

    KitchenCloseUp() = default;

    /// The panel and the hint layer (z 110 and 100), kept in the globals, and the tools set up on
    /// them.
    void setUpCloseUp(const Numbers& numbers, const BinCountdown::Numbers& bin, const Globals& globals,
                      const CloseUpTools::Numbers& tools, const SoundWindow::Numbers& scrub);
    /// The last steps of a close-up's set-up: the back key after 2 s, the banner strip, the touches.
    void finishSetUp();

    virtual bool tapBeforeTools(eng::Vec2 /*p*/) { return false; }
    virtual bool tapAfterTools(eng::Vec2 /*p*/) { return false; }
    [[nodiscard]] virtual bool mayPick() const { return true; }
    /// A counted piece goes into the bin (it is still where it was counted).
    virtual void land(int piece) = 0;
    virtual void allToolsFinished() = 0;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    BinCountdown m_bin;
    CloseUpTools m_tools;
    Stage m_stage = Stage::Start;

private:
    void counted();
    [[nodiscard]] bool isDragging() const;

    Numbers m_numbers;
};
