#pragma once
// The boxing race, the gym menu's third entry (after an interstitial request, no transition). A
// countdown 3, 2, 1, 0 and an instruction card open the race; from 8 s the computer jabs the bag
// with the right glove at random moments while the child taps the left glove. Each counted punch
// lifts its side's marker up its gauge; the first side to punch with its marker at the top wins.
// There are no coins. Two seconds after the winning punch the panel's end-of-level menu opens
// (with falling stars on a win); its home button leads back to the gym menu.
#include "services/CountdownAndCard.h"
#include "services/SceneLayer.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The race's panel and hint layer while the scene exists.
extern setting_panel* setting_Boxing;
extern Hand_Indication* hand_Boxing;

class BoxingView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "BoxingView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// One countdown step; the last one starts the wait for the computer's first punch.
    void EntryNumber();
    /// One computer punch; arms the next while the race goes on.
    void AutoPlay();
    /// The race is over: stars on a win, then the end-of-level menu.
    void ViewComplete();

    /// Where both markers start, how far a punch lifts one and where a side wins (design y).
    static constexpr float kMarkerStart = 230, kRiseStep = 10, kFinish = 510;

private:
    BoxingView() = default;

    void buildRing();
    void buildCountdownAndCard();

    /// A side's punch: its glove jabs, the bag and its shadow swing away, the flash blinks.
    void punch(bool child);
    /// A side has won: nothing more moves, the banner grows and the end follows in 2 s.
    void win(bool child);
    /// The marker goes one step up unless it is at the top; whether it was at the top.
    bool raise(eng::Sprite* marker);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_bag = nullptr;
    eng::Sprite* m_bagShadow = nullptr;
    eng::Sprite* m_childGlove = nullptr;
    eng::Sprite* m_computerGlove = nullptr;
    eng::Sprite* m_childFlash = nullptr;
    eng::Sprite* m_computerFlash = nullptr;
    eng::Sprite* m_childMarker = nullptr;
    eng::Sprite* m_computerMarker = nullptr;
    eng::Sprite* m_winBanner = nullptr;
    eng::Sprite* m_lossBanner = nullptr;
    CountdownAndCard m_countdown;
    int m_swingTime = 1;
    bool m_raceStarted = false;
    bool m_raceOver = false;
};
