/*
 * Drives a close-up through two stages. Rubbish is picked, carried and counted into the bin; when
 * no piece is left the bin slides out and, after a delay, the tool column comes in. The tools
 * report back through checkView(), which either brings the column in again or hands over to the
 * derived scene's allToolsFinished(). m_stage remembers which kind of thing was taken last, and
 * moving, releasing and hinting branch on it. setUpCloseUp() must run before any touch, because it
 * fills the panel, hint layer, bin and tools that the handlers use.
 */
#include "scenes/kitchen/KitchenCloseUp.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

constexpr const char* kLandingSound = "seed put in aquarium.mp3";

}  // namespace

void KitchenCloseUp::setUpCloseUp(const Numbers& numbers, const BinCountdown::Numbers& bin,
                                  const Globals& globals, const CloseUpTools::Numbers& tools,
                                  const SoundWindow::Numbers& scrub) {
    m_numbers = numbers;
    m_bin = BinCountdown(bin);
    m_panel = addPanel(this, 110, globals.coinHolder, globals.barBackground);
    m_hint = addHintLayer(100);
    // A close-up may leave either global null; the layer is then still created, just not kept
    // anywhere outside this object.
    if (globals.panel) keepInGlobal(*globals.panel, m_panel);
    if (globals.hint) keepInGlobal(*globals.hint, m_hint);
    m_tools.setUp(this, m_panel, m_hint, tools, scrub);
    m_tools.setOnAllFinished([this] { checkView(); });
}

void KitchenCloseUp::finishSetUp() {
    finishPlaySceneSetUp();
}

bool KitchenCloseUp::isDragging() const {
    return m_bin.carried() >= 0 || m_tools.isHeld();
}

bool KitchenCloseUp::onTouchBegan(eng::Vec2 p) {
    // One thing in hand at a time, whatever other fingers do.
    if (isDragging()) return true;
    if (tapBeforeTools(p)) return true;
    if (m_tools.take(p)) {
        m_stage = Stage::Tools;
        return true;
    }
    if (tapAfterTools(p)) return true;
    // A piece already counted (falling in, or in the bin) is never picked again.
    if (mayPick() && m_bin.pick(p) >= 0) {
        m_stage = Stage::Rubbish;
        // The hand leaves at the pick, so after the last piece none is showing when
        // setIndication() returns early.
        m_hint->HideHand();
        Tap_Sound();
    }
    return true;
}

void KitchenCloseUp::onTouchMoved(eng::Vec2 p) {
    if (!isDragging()) return;
    m_panel->Hide_Panal();
    if (m_stage == Stage::Tools) {
        m_tools.move(p);
        return;
    }
    m_bin.carry(p);
    if (m_numbers.countsInFinger && m_bin.isOverBin()) counted();
}

void KitchenCloseUp::onTouchEnded(eng::Vec2) {
    if (!isDragging()) return;
    m_panel->Show_Panal();
    // Runs in both stages; the return below then ends a tool touch, so just a carried piece
    // reaches the bin test.
    m_tools.release();
    if (m_stage != Stage::Rubbish) return;
    if (!m_numbers.countsInFinger && m_bin.isOverBin()) {
        counted();
        return;
    }
    m_bin.sendHome();
    m_hint->HideHand();
    setIndication();
}

void KitchenCloseUp::counted() {
    const int piece = m_bin.bin();
    eng::AudioEngine::getInstance()->playEffect(kLandingSound, false, 1.0f, 0.0f, 1.0f);
    m_panel->Show_Panal();
    land(piece);
    // Read after land(), so if land() moves the piece at once, the burst appears at the new place.
    eng::Vec2 burst = m_bin.object(piece)->getPosition();
    if (m_numbers.burstAtCentre) {
        burst = windowCentre();
    }
    m_panel->Particle1(burst, m_numbers.burstDelay, false, how_many_coin);
    setIndication();
    if (m_bin.firstLeft() >= 0) return;
    appriciation();
    m_bin.slideOut(m_numbers.binOutAfter);
    // Both delays run from the last piece. With the default numbers the bin leaves at 1 s and the
    // column comes at 1.5 s, half a second behind it.
    after(m_numbers.toolsAfter, [this] { Tool_Come(); });
}

void KitchenCloseUp::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void KitchenCloseUp::Tool_Come() {
    m_tools.comeHome();
}

void KitchenCloseUp::Tool_Out() {
    m_tools.out();
}

void KitchenCloseUp::resetSFX() {
    m_tools.resetScrub();
}

void KitchenCloseUp::setIndication() {
    if (m_stage == Stage::Tools) {
        m_tools.indicate();
        return;
    }
    // Before anything has been taken the stage is Start, which shows no hint.
    if (m_stage != Stage::Rubbish) return;
    const int piece = m_bin.firstLeft();
    if (piece < 0) return;
    m_hint->HideHand();
    m_hint->OneWayMove(m_bin.object(piece)->getPosition(), ViewScales::current().scaled(m_numbers.hintTarget),
                       0, 0.3f, m_numbers.hintScale, -1);
}

void KitchenCloseUp::checkView() {
    if (m_tools.allFinished())
        allToolsFinished();
    else
        Tool_Come();
}
