#pragma once
// What the bathroom's close-ups share. The bathroom hub pushes each without a transition; it keeps
// its panel and its one hint layer in globals of its own, says no speech intro, and pops itself a
// while after its work is done, with its done flag set for the hub. Its brushes scrub with a clip
// that starts at most once in 4.13 s (the window closes only on its timer; lifting the finger
// stops the clip), and the hand sweeps over the next patch to scrub. A tool the child takes stops
// whatever slide it was on and stays in the finger.
#include "services/SceneLayer.h"
#include "services/mechanics/SoundWindow.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ProgressTimer;
}

class BathroomCloseUp : public SceneLayer {
public:
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The brush clip's window closes: the next scrub may start it again.
    virtual void resetSFX();
    /// Pops the close-up, if it is still the scene shown (a close-up left through its exit popup
    /// has already gone, and a pop then would take the next scene away).
    void removeScene();

protected:
    BathroomCloseUp() = default;

    /// `isLevelClean` set; the panel (z 110, coins and bar where the room has them) and the hint
    /// layer (z 100), kept in the globals; the brush clip's window.
    void setUpCloseUp(setting_panel*& panelGlobal, Hand_Indication*& hintGlobal);
    /// The last steps of set-up: the back key after 2 s, the banner strip, the touches.
    void finishSetUp();

    /// A scrub: the brush clip starts unless its window is open; it becomes the last clip.
    void scrubSound();
    /// A clip of the close-up's own that becomes the last clip.
    void playOnce(const char* file);
    /// Stops the last clip (brush or other) by its id; the brush's window stays as it is.
    void stopLastSound();
    /// The hand, after 1 s, moves to and fro over the target (30 raw either side), for good.
    void sweepHandOver(const eng::Node* target);
    /// Cleaning liquid that spreads from its centre: a radial bar over the picture at the design
    /// place, scaled per axis, at 0 %, added at z 0.
    eng::ProgressTimer* addLiquid(const char* picture, eng::Vec2 place);
    /// removeScene once, `delay` seconds later.
    void popAfter(float delay);
    /// The tool into the finger at p, raised to z; a slide it was on stops there.
    static void takeInFinger(eng::Node* tool, eng::Vec2 p, int z);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;

private:
    SoundWindow m_brush;
    unsigned int m_soundId = 0;
};
