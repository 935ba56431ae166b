/*
 * Runs the sorting scene in two stages. First comes a timed chain with no input: init brings the
 * magnet down, megnet_action swings it and starts one staggered fall for each part, and the end of
 * the magnet's sequence brings in the containers. Landed parts register with one of two
 * BinCountdown objects, which the touch handlers then share: a touch picks, each move carries the
 * part and tests the containers, and lifting the finger sends home what is still carried. A sorted
 * part plays its sinking animation, whose last step reports to check_complete, so the scene ends
 * only after the twentieth part has vanished.
 */
#include "scenes/beach_games/metal_detector.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SoundAction.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

Hand_Indication* hand_metal_detector = nullptr;
setting_panel* setting_metal_detector = nullptr;

namespace {

using eng::Vec2;

constexpr int kHintZ = 100, kPanelZ = 101, kMagnetZ = 1, kPartOnMagnetZ = 2, kFallenZ = 15, kCarriedZ = 50;
// A sorted part gets z 4, between the container's body at 3 and its front at 5, so it appears to
// sink inside. Keep this order if any of the three changes.
constexpr int kContainerZ = 3, kContainerFrontZ = 5, kSortedZ = 4;
constexpr Vec2 kCoinCounter{485, 719}, kProgressBar{630, 719};  // raw
constexpr float kWideScale = 0.8f;
constexpr float kInputOffFor = 5;
constexpr int kEndless = -1;

// --- the parts -------------------------------------------------------------------------------------
// Where part k lands (and goes back to), and where the magnet first shakes it to in its own space
// (y a third of the table's).
constexpr auto kFallPlaces =
    std::to_array<Vec2>({{413, 282}, {230, 256}, {771, 291}, {647, 277}, {719, 234}, {488, 115}, {357, 244},
                         {497, 264}, {797, 218}, {448, 210}, {647, 228}, {294, 213}, {333, 298}, {592, 208},
                         {234, 130}, {518, 186}, {707, 158}, {391, 148}, {798, 122}, {598, 125}});
// shakeOff indexes this table and the next with k - 1 for k from 1 to kParts, so both must have
// exactly one entry per part.
static_assert(kFallPlaces.size() == metal_detector::kParts);
constexpr auto kMagnetOffsets = std::to_array<Vec2>(
    {{-26, -181}, {83, -189},   {317, -225}, {227, -173}, {265, -292},  {326, -394}, {415, -309},
     {219, -384}, {-19, -297},  {-84, -266}, {-73, -332}, {-2, -372},   {-74, -402}, {-146, -274},
     {134, -270}, {-144, -362}, {404, -152}, {431, -380}, {-125, -176}, {99, -383}});
static_assert(kMagnetOffsets.size() == metal_detector::kParts);
// Start places in the magnet's own space: odd-numbered parts go to the right-hand cluster,
// even-numbered ones to the left-hand cluster, both at the same range of heights.
constexpr int kOddXLo = 260, kOddXHi = 330, kEvenXLo = 10, kEvenXHi = 70, kPartYLo = 20, kPartYHi = 140;
constexpr float kShakeEach = 0.1f, kShakeTime = 0.1f, kDropFrom = 10, kDropTime = 0.1f;

// --- the magnet ------------------------------------------------------------------------------------
constexpr Vec2 kMagnetAway{512, 1400}, kMagnetDown{512, 870}, kMagnetAnchor{0.4f, 1};
constexpr float kMagnetWait = 0.5f, kMagnetComes = 0.3f, kMagnetRests = 0.5f;
constexpr float kSwing = 15, kSwingHalf = 0.2f, kStraighten = 0.1f, kMagnetRises = 1;
constexpr unsigned int kSwings = 5;

// --- the containers --------------------------------------------------------------------------------
constexpr Vec2 kPiggyAway{-300, 558}, kPiggyIn{256, 558}, kBinAway{1300, 541}, kBinIn{714, 541};
constexpr float kPiggyComes = 0.5f, kBinComes = 0.6f, kEntrySound = 0.24f, kContainersLeave = 0.5f;
constexpr eng::Rect kSlot{231, 625, 45, 45}, kBinMouth{674, 625, 150, 5};
constexpr BinCountdown::Numbers kCarry = {.carryOffset = {0, 20},
                                          .carryScaled = false,
                                          .carriedZ = kCarriedZ,
                                          .homeZ = kFallenZ,
                                          .homeTime = 0.2f,
                                          .binnedOpacity = 254,
                                          .idleOnly = true};
// One step below full opacity, which the eye cannot tell from 255. It marks a part whose drag has
// already played the error clip.
constexpr uint8_t kWarned = 254;

// --- the sorting ---------------------------------------------------------------------------------
constexpr float kPickPulse = 1.1f, kPickPulseHalf = 0.2f;
constexpr Vec2 kScrapArrow{763, 629}, kCoinArrow{249, 650};
constexpr float kArrowScale = 0.5f;
constexpr Vec2 kCoinDropsAt{262, 661}, kCoinSinksTo{262, 575}, kCoinBurst{251, 661};
constexpr float kCoinSinks = 0.5f;
constexpr Vec2 kScrapDropsAt{758, 629}, kScrapSinksTo{740, 535};
constexpr float kScrapShrink = 0.5f, kScrapTurn = 360, kScrapTime = 0.3f;
constexpr float kBurstAfter = 0.3f;
// Any value above kParts would do: it moves the counter past the number check_complete compares
// with.
constexpr int kSortedAll = 100;
constexpr float kPopAfter = 1.5f;
constexpr Vec2 kHintTo{764, 627};
constexpr float kHintDelay = 4, kHintScale = 0.5f;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> metal_detector::createScene() {
    return sceneWith(new metal_detector());
}

bool metal_detector::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    buildPanelAndHint();
    buildScenery();
    buildParts();
    finishPlaySceneSetUp();
    setScaleX(kWideScale);
    // Covers the whole entrance: 0.5 + 0.3 + 0.5 s until megnet_action, 5 swings of 0.4 s, 0.1 s
    // to straighten, 1 s to rise and 0.6 s for the bin to slide in, 5.0 s together. Lengthen this
    // too when any of those times grows.
    pauseTouchesFor(kInputOffFor);
    const ViewScales s = ViewScales::current();
    m_magnet->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kMagnetWait),
         eng::EaseBackOut::create(eng::MoveTo::create(kMagnetComes, s.scaled(kMagnetDown))),
         eng::DelayTime::create(kMagnetRests), eng::CallFunc::create([this] { megnet_action(); })}));
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void metal_detector::buildPanelAndHint() {
    m_hint = addHintLayer(kHintZ);
    keepInGlobal(hand_metal_detector, m_hint);
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(setting_metal_detector, m_panel);
}

void metal_detector::buildScenery() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "metal_detector_Bg.png", windowCentre(), s.sx, s.sy, 1);
    m_magnet = createSprite(this, "magnet_img.png", s.scaled(kMagnetAway), s.sx, s.sy, kMagnetZ);
    // The anchor lies on the top edge, 40% of the way across, so the rotations in megnet_action
    // swing the magnet like something hung from above.
    m_magnet->setAnchorPoint(kMagnetAnchor);
    m_piggy = createSprite(this, "Piggy_Bank.png", s.scaled(kPiggyAway), s.sx, s.sy, kContainerZ);
    m_piggyTop = createSprite(this, "Piggy_Bank_Up.png", s.scaled(kPiggyAway), s.sx, s.sy, kContainerFrontZ);
    m_bin = createSprite(this, "VollyBall_View_Trash.png", s.scaled(kBinAway), s.sx, s.sy, kContainerZ);
    m_binFront = createSprite(this, "VollyBall_View_Trash_Front.png", s.scaled(kBinAway), s.sx, s.sy,
                              kContainerFrontZ);
    // Each countdown gets its own container with a count and the other one without. The uncounted
    // one is there so that isOverOtherBin can report a wrong choice. The sprites must exist before
    // this point, because the bins hold pointers to them.
    m_scrap = BinCountdown(kCarry);
    m_scrap.addBin({.body = m_bin, .count = kScrap, .dropArea = kBinMouth});
    m_scrap.addBin({.body = m_piggy, .dropArea = kSlot});
    m_coins = BinCountdown(kCarry);
    m_coins.addBin({.body = m_piggy, .count = kCoins, .dropArea = kSlot});
    m_coins.addBin({.body = m_bin, .dropArea = kBinMouth});
}

// The parts are children of the magnet, so they come down and swing with it until shakeOff moves
// them out. Their scale is 1 because the magnet already carries the view scale. The number in the
// file name also fixes the kind: 1 to 14 are scrap, 15 to 20 coins.
void metal_detector::buildParts() {
    for (int k = 1; k <= kParts; ++k) {
        const bool odd = k % 2 == 1;
        const float x = static_cast<float>(odd ? eng::Random::uniformInt(kOddXLo, kOddXHi)
                                               : eng::Random::uniformInt(kEvenXLo, kEvenXHi));
        const float y = static_cast<float>(eng::Random::uniformInt(kPartYLo, kPartYHi));
        m_parts[static_cast<size_t>(k - 1)] =
            createSprite(m_magnet, numberedName("megnet_part_%d.png", k), {x, y}, 1, 1, kPartOnMagnetZ);
    }
}

// --- the magnet and the containers ---------------------------------------------------------------

void metal_detector::megnet_action() {
    const ViewScales s = ViewScales::current();
    // One swing goes to 15 degrees and then to -15, 0.2 s each way. The last one therefore ends
    // tilted, which is why a turn back to 0 follows the repeats.
    const auto swing = eng::Sequence::create(
        {eng::RotateTo::create(kSwingHalf, kSwing), eng::RotateTo::create(kSwingHalf, -kSwing)});
    m_magnet->runAction(eng::Sequence::create(
        {eng::Repeat::create(swing, kSwings), eng::RotateTo::create(kStraighten, 0),
         eng::EaseBackOut::create(eng::MoveTo::create(kMagnetRises, s.scaled(kMagnetAway))),
         eng::CallFunc::create([this] { enter_pigi_dustbin(); })}));
    for (int k = 1; k <= kParts; ++k) shakeOff(k);
    // The hand starts where part 1 lands and ends by the bin, which is right because part 1 is
    // scrap. Reordering the parts or their places would make it teach the wrong move.
    m_hint->OneWayMove(s.scaled(kFallPlaces[0]), s.scaled(kHintTo), 45, kHintDelay, kHintScale, kEndless);
    play("Metal Falling.mp3");
}

// Part k waits k * 0.1 s, so part 1 starts at 0.1 s and part 20 at 2.0 s, as the swings end. Part
// 20 is handed to the scene at 2.1 s, just when the magnet begins to rise; a longer stagger would
// let late parts ride up with it. The first move is in the magnet's space, for part 1 to (-26,
// -60.3), and the second in the scene's.
void metal_detector::shakeOff(int k) {
    const ViewScales s = ViewScales::current();
    eng::Sprite* p = part(k);
    const Vec2 offset = kMagnetOffsets[static_cast<size_t>(k - 1)];
    const Vec2 fall = s.scaled(kFallPlaces[static_cast<size_t>(k - 1)]);
    // The part goes on inside its own sequence after it has moved from the magnet into the scene.
    auto intoScene = eng::CallFunc::create([this, p, fall] {
        // Removal gives up the magnet's hold on the part, so keep owns it until addChild takes
        // over. Passing false preserves its running actions; a cleanup would cancel the rest of
        // this very sequence, and the part would neither drop nor register.
        eng::Ptr<eng::Node> keep(p);
        p->removeFromParentAndCleanup(false);
        addChild(keep, kFallenZ);
        // The old position was relative to the magnet and means nothing here, so the part is
        // placed afresh, 10 units above its landing place.
        p->setPosition(fall + Vec2(0, kDropFrom));
    });
    // Registering after the fall keeps a part from being picked in mid-air. The staggered delays
    // also land the parts in number order, which the index arithmetic in onTouchBegan depends on.
    auto landed = eng::CallFunc::create([this, p, k] {
        if (k <= kScrap)
            m_scrap.addObject(p);
        else
            m_coins.addObject(p);
    });
    p->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kShakeEach * static_cast<float>(k)),
         eng::EaseBounceInOut::create(eng::MoveTo::create(kShakeTime, {offset.x, offset.y / 3})), intoScene,
         eng::EaseBounceInOut::create(eng::MoveTo::create(kDropTime, fall)), landed}));
}

// Body and front are separate sprites at different z, so each pair must get the same easing, time
// and target or it would come apart on the way in.
void metal_detector::enter_pigi_dustbin() {
    const ViewScales s = ViewScales::current();
    auto arrive = [](float time, Vec2 to) {
        return eng::EaseBounceIn::create(eng::MoveTo::create(time, to));
    };
    m_piggy->runAction(eng::Spawn::create(
        {arrive(kPiggyComes, s.scaled(kPiggyIn)), SoundAction::create("entry_Sound.mp3", kEntrySound)}));
    m_piggyTop->runAction(arrive(kPiggyComes, s.scaled(kPiggyIn)));
    m_bin->runAction(eng::Spawn::create({eng::MoveTo::create(kBinComes, s.scaled(kBinIn)),
                                         SoundAction::create("entry_Sound.mp3", kEntrySound)}));
    m_binFront->runAction(eng::MoveTo::create(kBinComes, s.scaled(kBinIn)));
}

// --- touches ---------------------------------------------------------------------------------

bool metal_detector::onTouchBegan(Vec2 p) {
    const ViewScales s = ViewScales::current();
    // Shared by both kinds: clears the hint hand and the panel out of the way, pulses the part to
    // 1.1 and back to 1, and points the arrow at the container that suits it.
    auto picked = [&](eng::Node* n, Vec2 arrow) {
        m_hint->HideHand();
        m_panel->Hide_Panal();
        Tap_Sound();
        n->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(kPickPulseHalf, kPickPulse), eng::ScaleTo::create(kPickPulseHalf, 1)}));
        m_hint->ArrowHint(s.scaled(arrow), 0, 0, kArrowScale, kEndless);
    };
    // A scrap and a coin lying on each other are both picked, and both follow the finger.
    const int scrap = m_scrap.pick(p);
    if (scrap >= 0) {
        // Stored as index plus one, so that 0 can mean nothing is held.
        Held_Scrap = scrap + 1;
        picked(m_scrap.object(scrap), kScrapArrow);
    }
    const int coin = m_coins.pick(p);
    if (coin >= 0) {
        // Coin numbers continue after the scrap: index 0 becomes 15 and index 5 becomes 20.
        Held_Coin = coin + 1 + kScrap;
        picked(m_coins.object(coin), kCoinArrow);
    }
    return true;
}

// Sorting happens during the drag, as soon as the part is over its container, not on release.
// coinIn and scrapIn zero their held number, so later moves of the same touch leave the sorted
// part alone. The two kinds are handled independently because one finger may carry both.
void metal_detector::onTouchMoved(Vec2 p) {
    if (Held_Coin != 0) {
        m_coins.carry(p);
        if (m_coins.isOverBin())
            coinIn();
        else if (m_coins.isOverOtherBin())
            wrongContainer(m_coins.object(m_coins.carried()));
    }
    if (Held_Scrap != 0) {
        m_scrap.carry(p);
        if (m_scrap.isOverBin())
            scrapIn();
        else if (m_scrap.isOverOtherBin())
            wrongContainer(m_scrap.object(m_scrap.carried()));
    }
}

void metal_detector::onTouchEnded(Vec2) {
    m_panel->Show_Panal();
    m_hint->HideArrow();
    // Restoring full opacity re-arms the error clip for the part's next drag. It is done before
    // sendHome, while carried() still names the part.
    for (BinCountdown* held : {&m_coins, &m_scrap}) {
        if (held->carried() < 0) continue;
        held->object(held->carried())->setOpacity(255);
        held->sendHome();
    }
    Held_Coin = 0;
    Held_Scrap = 0;
}

void metal_detector::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the sorting ---------------------------------------------------------------------------------

void metal_detector::wrongContainer(eng::Node* part) {
    // Moves keep arriving while the part stays over the wrong container. The first finds 255,
    // plays the clip and leaves 254; the following ones stop here until onTouchEnded restores 255.
    if (part->getOpacity() != 255) return;
    wrong_appriciation();
    part->setOpacity(kWarned);
}

void metal_detector::coinIn() {
    const ViewScales s = ViewScales::current();
    // The cast back to Sprite is needed for setTexture and holds because shakeOff registers only
    // sprites from m_parts.
    auto* coin = static_cast<eng::Sprite*>(m_coins.object(m_coins.bin()));
    m_hint->HideArrow();
    // A quick drag can arrive while the pick pulse is still running, and its scaling would
    // interfere with the sinking animation.
    coin->stopAllActions();
    coin->setLocalZOrder(kSortedZ);
    coin->setTexture("piggy_bank_use_coin.png");
    coin->setPosition(s.scaled(kCoinDropsAt));
    play("Put Sound.mp3");
    // Scaling to 0 hides the coin but leaves it a child of the scene. The count follows at the
    // very end, 0.5 s after the drop.
    coin->runAction(eng::Sequence::create({eng::MoveTo::create(kCoinSinks, s.scaled(kCoinSinksTo)),
                                           eng::ScaleTo::create(0, 0),
                                           eng::CallFunc::create([this] { check_complete(); })}));
    m_panel->Particle1(s.scaled(kCoinBurst), kBurstAfter, false, how_many_coin);
    appriciation();
    Held_Coin = 0;
}

void metal_detector::scrapIn() {
    const ViewScales s = ViewScales::current();
    eng::Node* scrap = m_scrap.object(m_scrap.bin());
    m_hint->HideArrow();
    scrap->stopAllActions();
    scrap->setLocalZOrder(kSortedZ);
    scrap->setPosition(s.scaled(kScrapDropsAt));
    play("Put Sound.mp3");
    // The scrap turns once while shrinking to half size for 0.3 s, then sinks for another 0.3 s
    // and is hidden, so it counts 0.6 s after the drop.
    scrap->runAction(eng::Sequence::create(
        {eng::Spawn::create(
             {eng::ScaleTo::create(kScrapTime, kScrapShrink), eng::RotateBy::create(kScrapTime, kScrapTurn)}),
         eng::MoveTo::create(kScrapTime, s.scaled(kScrapSinksTo)), eng::ScaleTo::create(0, 0),
         eng::CallFunc::create([this] { check_complete(); })}));
    m_panel->Particle1(s.scaled(kScrapDropsAt), kBurstAfter, false, how_many_coin);
    appriciation();
    Held_Scrap = 0;
}

void metal_detector::check_complete() {
    // Scrap and coins share this counter: the 19th part returns here, the 20th goes on whichever
    // kind it is.
    if (++Sorted_Count != kParts) return;
    const ViewScales s = ViewScales::current();
    auto leave = [](Vec2 to) { return eng::EaseBackOut::create(eng::MoveTo::create(kContainersLeave, to)); };
    m_piggy->runAction(leave(s.scaled(kPiggyAway)));
    m_piggyTop->runAction(leave(s.scaled(kPiggyAway)));
    m_bin->runAction(leave(s.scaled(kBinAway)));
    m_binFront->runAction(leave(s.scaled(kBinAway)));
    // A further call would count to 101 and return above, so the exit and the pop cannot be
    // started twice.
    Sorted_Count = kSortedAll;
    // The containers need 0.5 s to leave, which gives them a full second to spare before the pop.
    after(kPopAfter, [this] { popOwnScene(); });
}
