// The car wash's first page: the sponge foams the vehicle and takes the body dirt, the shower
// rinses the foam, the cloth rubs both tyres, the water spray wets the vehicle until its drops
// show, and the blower blows them away and brings the second page.
#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/playground/CarWashTables.h"
#include "scenes/playground/CarWash_View.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

using namespace carwash;

namespace {

// Tags that mark how far a sprite has come. A bubble goes from untagged to kRevealed under the
// sponge and to kRinsed under the shower; a drop gets kBlown. Each step skips sprites with the
// wrong tag, so none is counted twice.
constexpr int kRevealed = 10, kRinsed = 30, kBlown = 20;
constexpr int kSpongeBubbles = 20;
constexpr float kGrow = 0.5f, kPulse = 1, kPulseLow = 0.9f, kRinse = 0.5f;
constexpr int kPulseWaitFrom = 1, kPulseWaitTo = 3;
constexpr Vec2 kShowerParticle{-50, 225}, kShowerTool{0, -300}, kShowerProbe{-100, 160};
constexpr RubOut::Numbers kTyre1 = {.step = 5, .threshold = 9};
constexpr RubOut::Numbers kTyre2 = {.step = 2, .threshold = 39};
constexpr SoundWindow::Numbers kCottonRub = {"cotton rub.mp3", 0.8f};
constexpr float kTyreBurst = 0.5f, kLastTyreBurst = 0.1f, kTyreHintBy = 20, kTyreHintDelay = 0.2f;
// The spray: the probe right of the finger where the jet lands; sheet pictures from these counts.
constexpr float kSprayPickBelow = 700, kSprayMoveBelow = 600, kSprayGunBy = -300, kSprayPickProbe = 150,
                kSprayProbe = 200;
// Compared with the count before it is raised, so the sheet shows on the 20th hit, changes on the
// 50th, 80th and 130th, and the spray is done on the 151st.
constexpr int kSheetShows = 19, kSheet2 = 49, kSheet3 = 79, kSheet4 = 129, kSprayDone = 150;
// The blower: the puff's two pictures, the drops 16.
constexpr float kBlowerFrom = 300, kBlowerPickTool = 300, kBlowerPickProbe = -250, kBlowerTool = 350,
                kBlowerProbe = -200, kBlowerProbeDown = -25, kPuffFrame = 0.1f;

}  // namespace

// Needs both tyre dirts to exist already. Each tyre has a RubOut of its own, with its own numbers,
// and the handlers pass on which tyre it was: 0 or 1.
void CarWash_View::buildRubs() {
    m_tyre1Rub = RubOut(kTyre1);
    m_tyre2Rub = RubOut(kTyre2);
    m_tyre1Rub.add(m_tyreDirts[0]);
    m_tyre2Rub.add(m_tyreDirts[1]);
    m_tyre1Rub.setHandlers(
        {.rubbed = [this](int) { tyreRubbed(0); }, .vanished = [this](int) { tyreCleaned(0); }});
    m_tyre2Rub.setHandlers(
        {.rubbed = [this](int) { tyreRubbed(1); }, .vanished = [this](int) { tyreCleaned(1); }});
    // Each tyre dirt keeps its own rub clip window.
    m_tyreRubSounds[0] = SoundWindow(m_tyreDirts[0], kCottonRub);
    m_tyreRubSounds[1] = SoundWindow(m_tyreDirts[1], kCottonRub);
}

// --- tool 1, the sponge ------------------------------------------------------------------------

void CarWash_View::startSponge(Vec2 p) {
    m_soap->resetSystem();
    heldTool(kSponge)->setPosition(p);
    m_toolSoundId = eng::AudioEngine::getInstance()->playEffect("sponge.mp3", true);
}

void CarWash_View::growBubble(eng::Sprite* bubble) {
    const ViewScales s = ViewScales::current();
    // Both actions start together but do not fight over the scale: growing takes 0.5 s and the
    // pulse waits at least 1 s. With a wait of 2 the bubble is full at 0.5 s, shrinks to 0.9 by 3
    // s, is full again at 4 s, then repeats. The random wait keeps the bubbles out of step.
    const auto wait = static_cast<float>(eng::Random::uniformInt(kPulseWaitFrom, kPulseWaitTo));
    bubble->runAction(eng::ScaleTo::create(kGrow, s.sx, s.sy));
    bubble->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(wait), eng::ScaleTo::create(kPulse, kPulseLow * s.sx, kPulseLow * s.sy),
         eng::ScaleTo::create(kPulse, s.sx, s.sy)})));
}

void CarWash_View::spongeStep(Vec2 p) {
    const Vec2 at = p + Vec2(0, kRaised);
    heldTool(kSponge)->setPosition(at);
    m_soap->setPosition(at);
    m_tools.probe()->setPosition(at);
    for (eng::Sprite* bubble : m_bubbles) {
        // A bubble already foamed is passed over, so rubbing the same spot does not raise the
        // count.
        if (bubble->getTag() == kRevealed || !probeHits(bubble)) continue;
        bubble->setTag(kRevealed);
        growBubble(bubble);
        if (++m_washCount < kSpongeBubbles) continue;
        // The 20th: the rest foam up at once.
        for (eng::Sprite* other : m_bubbles) {
            other->setTag(kRevealed);
            // A grown bubble pulses for ever, so one with no running action has not been grown
            // yet; the test keeps the others from getting a second set of actions.
            if (other->getNumberOfRunningActions() == 0) growBubble(other);
        }
        // The sponge, the shower and the blower share this counter, so each has to leave it at 0
        // for the next.
        m_washCount = 0;
        m_bodyDirt->setOpacity(0);
        m_soap->stopSystem();
        finishTool(kSponge, true);
        return;
    }
}

// --- tool 2, the shower ------------------------------------------------------------------------

void CarWash_View::showerStep(Vec2 p) {
    heldTool(kShower)->setPosition(p + kShowerTool);
    m_tools.probe()->setPosition(p + kShowerProbe);
    m_shower->setPosition(p + kShowerParticle);
    for (eng::Sprite* bubble : m_bubbles) {
        if (bubble->getTag() != kRevealed || !probeHits(bubble)) continue;
        bubble->setTag(kRinsed);
        // The endless pulse has to stop first, or it would scale the bubble up again after the
        // rinse.
        bubble->stopAllActions();
        bubble->runAction(eng::ScaleTo::create(kRinse, 0));
        if (++m_washCount < kBubbles) continue;
        m_shower->stopSystem();
        m_washCount = 0;
        finishTool(kShower, true);
        return;
    }
}

// --- tool 3, the cloth -------------------------------------------------------------------------

void CarWash_View::clothStep(Vec2 p) {
    const Vec2 at = p + Vec2(0, kRaised);
    heldTool(kCloth)->setPosition(at);
    m_tools.probe()->setPosition(at);
    const eng::Rect tip = m_tools.probe()->getBoundingBox();
    // The second tyre is rubbed only on a move that did not rub the first.
    if (m_tyre1Rub.rub(tip) == 0) m_tyre2Rub.rub(tip);
}

void CarWash_View::tyreRubbed(int tyre) {
    eng::Sprite* dirt = m_tyreDirts[static_cast<size_t>(tyre)];
    m_rubDust->setPosition(dirt->getPosition());
    // play() tells whether a new clip started; the dust restarts just then, not on each move of
    // the cloth.
    if (m_tyreRubSounds[static_cast<size_t>(tyre)].play()) m_rubDust->resetSystem();
}

void CarWash_View::tyreCleaned(int tyre) {
    eng::Sprite* dirt = m_tyreDirts[static_cast<size_t>(tyre)];
    // 1 - tyre swaps 0 and 1, which gives the other tyre; the hand then swings 20 to either side
    // of it.
    eng::Sprite* other = m_tyreDirts[static_cast<size_t>(1 - tyre)];
    m_panel->Particle1(dirt->getPosition(), kTyreBurst, false, how_many_coin);
    const Vec2 hint = other->getPosition();
    m_hand->HideHand();
    m_hand->TowWayMove(hint - Vec2(kTyreHintBy, 0), hint + Vec2(kTyreHintBy, 0), 0, kTyreHintDelay, 0.5f, -1);
    // The first tyre pays a second burst whenever it is cleaned; the second only when it is last.
    if (tyre == 0) m_panel->Particle1(dirt->getPosition(), kLastTyreBurst, false, how_many_coin);
    // The tyres can be cleaned in either order, so the tool is finished by whichever comes last.
    if (!m_tyre1Rub.isFinished() || !m_tyre2Rub.isFinished()) return;
    finishTool(kCloth, false);
    if (tyre == 1) m_panel->Particle1(dirt->getPosition(), kLastTyreBurst, false, how_many_coin);
}

// --- tool 4, the water spray -------------------------------------------------------------------

void CarWash_View::startSpray(Vec2 p) {
    // A touch at x 700 or beyond leaves gun and probe where they were, though the sound still
    // starts.
    if (p.x < kSprayPickBelow) {
        m_tools.probe()->setPosition(p.x + kSprayPickProbe, p.y);
        heldTool(kSpray)->setPosition(p.x + kSprayGunBy, p.y);
    }
    m_toolSoundId = eng::AudioEngine::getInstance()->playEffect("CarWash.mp3", true);
}

void CarWash_View::sprayStep(Vec2 p) {
    // The limit is lower here than at the pick-up. A finger at 500 puts the gun at 200 and the
    // probe at 700; past the limit both stand still, but hits go on counting.
    if (p.x < kSprayMoveBelow) {
        m_tools.probe()->setPosition(p.x + kSprayProbe, p.y);
        heldTool(kSpray)->setPosition(p.x + kSprayGunBy, p.y);
    }
    if (!probeHits(m_waterSheet)) return;
    const int n = m_sprayCount++;
    // The limits are tested from the highest down, since a count of 130 would pass the lower ones
    // too. At the end the sheet gives way to the drops, which become fully opaque.
    if (n >= kSprayDone) {
        m_waterSheet->setVisible(false);
        for (eng::Sprite* drop : m_drops) drop->setOpacity(255);
        finishTool(kSpray, true);
    } else if (n >= kSheet4) {
        m_waterSheet->setTexture(numberedName("UP_Crw_Water%dOncarAnim4.png", m_vehicle));
    } else if (n >= kSheet3) {
        m_waterSheet->setTexture(numberedName("UP_Crw_Water%dOncarAnim3.png", m_vehicle));
    } else if (n >= kSheet2) {
        m_waterSheet->setTexture(numberedName("UP_Crw_Water%dOncarAnim2.png", m_vehicle));
    } else if (n >= kSheetShows) {
        m_waterSheet->setVisible(true);
    }
}

// --- tool 5, the blower ------------------------------------------------------------------------

void CarWash_View::startBlower(Vec2 p) {
    // Left of x 300 the blower stays put. A finger at 500 picks it up at 800 with the probe at
    // 250; the first move then shifts them to 850 and 300.
    if (p.x > kBlowerFrom) {
        heldTool(kBlower)->setPosition(p.x + kBlowerPickTool, p.y);
        m_tools.probe()->setPosition(p.x + kBlowerPickProbe, p.y);
    }
    m_blowerPuff->stopAllActions();
    m_blowerPuff->runAction(eng::RepeatForever::create(eng::Animate::create(
        eng::Animation::create({"UP_Crw_AirBlow2.png", "UP_Crw_AirBlow1.png"}, kPuffFrame))));
}

void CarWash_View::blowerStep(Vec2 p) {
    if (p.x > kBlowerFrom) {
        heldTool(kBlower)->setPosition(p.x + kBlowerTool, p.y);
        m_tools.probe()->setPosition(p.x + kBlowerProbe, p.y + kBlowerProbeDown);
    }
    // Each new clip has a new id, copied so that stopping m_toolSoundId reaches the clip now
    // playing.
    if (m_blowerSound.play()) m_toolSoundId = m_blowerSound.soundId();
    for (eng::Sprite* drop : m_drops) {
        if (drop->getTag() == kBlown || !probeHits(drop)) continue;
        drop->setTag(kBlown);
        // A drop still running a move could otherwise drift back from the parking place.
        drop->stopAllActions();
        drop->setPosition(kParkedPosition);
        if (++m_washCount < kDrops) continue;
        m_washCount = 0;
        finishTool(kBlower, true);
        // Brings the second page once the last drop is gone; the return then leaves the loop, as
        // the tool is already finished.
        ChangeTools();
        return;
    }
}
