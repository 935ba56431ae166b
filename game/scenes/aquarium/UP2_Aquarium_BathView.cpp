/*
 * Plays the washing of a fish as a fixed chain: shampoo is poured, a sponge lathers the patches,
 * the shower rinses them, a towel wipes the drops, and a toy from the second panel brings up the
 * done button. Each finished step readies the tool of the next, and that alone keeps the order. A
 * touch takes a tool when it begins, works it while it moves and puts it down when it ends, with
 * m_current, m_inHand and m_steps shared by all the steps. Timers started in init bring in the
 * fish, the tool panel and the idle loop, which runs beside the washing until the sponge calms it.
 */
#include "scenes/aquarium/UP2_Aquarium_BathView.h"

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "scenes/aquarium/UP2_Aquarium_F_Decoration.h"
#include "services/AquariumTank.h"
#include "services/BeachScenery.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

// Both are set in init through keepInGlobal. The scene itself works through m_panel and m_hints
// and does not read these.
setting_panel* UP2_Aq_BathSetting = nullptr;
Hand_Indication* UP2_Aqua_BathIndication = nullptr;

namespace {

using eng::Vec2;
using Self = UP2_Aquarium_BathView;

constexpr int kHintZ = 50, kPanelZ = 50;
constexpr Vec2 kCoinCounter{240, 719}, kProgressBar{380, 719};  // raw
constexpr const char* kTapClip = "tapbutton.mp3";
constexpr const char* kEntryClip = "entry_Sound.mp3";

// The room, in the order it is built (design units unless marked raw).
constexpr Vec2 kBackgroundAt{512, 384};  // raw
constexpr Vec2 kFloorAt{512, 202}, kWallAt{512, 709}, kTubAt{512, 322};
constexpr Vec2 kShowerAway{512, 1500}, kShowerDown{512, 900};
constexpr Vec2 kShowerSprayAt{70, 0};  // raw, on the shower
constexpr int kShowerZ = 3, kShowerSprayZ = 2;
constexpr Vec2 kFoamAt{518, 254}, kUpperFoamAt{501, 185};
constexpr Vec2 kFishAway{12345, 12345}, kFishAt{251, 85};
constexpr float kFishPace = 0.6f;
constexpr std::array<Vec2, 2> kBubblesAt = {{{394.82f, 192}, {629.18f, 208}}};  // raw
constexpr Vec2 kStreamAt{373, 329}, kToyAt{343, 213}, kLowerWaterAt{471, 330};
constexpr float kRock = -2;  // to 2 degrees first
constexpr std::array<float, 4> kRockSteps = {1, 1, 1, 1};
constexpr float kToySwim = 300, kToySwimTime = 10;
constexpr Vec2 kPanelsWait{-500, 388};
constexpr int kToyPanelZ = 10;
constexpr Vec2 kProbeScale{3, 2};
constexpr int kProbeZ = -1, kCopyZ = 100;
constexpr Vec2 kDoneAt{934, 597};  // x gains i5Width
// For the shower the opacity is also its state: takeShower accepts it at kReady alone, so a fade
// added for looks would lock the rinse.
constexpr uint8_t kReady = 255, kWaiting = 150;

// The panels.
constexpr std::array<Vec2, Self::kTools> kButtonsAt = {{{94, 560}, {98, 406}, {94, 259}, {99, 105}}};
constexpr std::array<Vec2, Self::kTools> kBubblesBehindAt = {{{96, 556}, {96, 405}, {96, 257}, {96, 103}}};
constexpr std::array<Vec2, Self::kToys> kToysAt = {{{90, 592}, {90, 446}, {90, 321}, {90, 183}, {90, 71}}};
constexpr Vec2 kCloseAt{171, 639};  // raw, on the toy panel
constexpr float kCloseScale = 0.7f;
constexpr float kPanelEntryX = 61, kPanelInX = 66, kPanelAwayX = -666,
                kPanelY = 388;  // raw; in loses i5Width
constexpr float kPanelMove = 0.5f, kPulseHalf = 0.2f;
constexpr float kPop = 1.1f, kPopHalf = 0.2f;

// The tools.
constexpr int kShampoo = 1, kSponge = 2, kTowel = 3, kToyButton = 4, kShower = 5;
constexpr Vec2 kTakenAt{0, 100};  // the copy at the take, from the finger
// Indexed by tool number minus one. The fourth entry is empty because the toy button carries no
// sprite, and buildPanels does not read it.
constexpr std::array<ToolColumn::Grip, Self::kTools> kGrips = {{
    {.spriteOffset = {0, 100}, .rubsWithSprite = true},
    {.spriteOffset = {0, 70}, .rubsWithSprite = true},
    {.spriteOffset = {0, 70}, .probeOffset = {0, 70}},
    {},
}};
constexpr Vec2 kShowerGrip{0, 130}, kShowerProbe{0, -250};
constexpr float kShowerLowest = 500;
constexpr SoundWindow::Numbers kSpongeClip = {.file = "sponge.mp3", .window = 1.59f};
constexpr SoundWindow::Numbers kTowelClip = {.file = "towel RUB.mp3", .window = 0.79f};
constexpr SoundWindow::Numbers kToyReaction = {.window = 2};

// The shampoo.
constexpr eng::Rect kPourArea{299, 287, 30, 30};  // raw
constexpr int kUnpoured = -1, kPoured = 10;
constexpr Vec2 kPouredAt{319, 373};
// The times are tied together: tilt and hold make 0.2 + 3 = 3.2 s, which is kPourTime, and the
// stream takes 0.2 s of waiting plus three falls of 1 s, again 3.2 s. The bottle's hiding, the
// button's return, the full foam and the coins meet at that moment, so change them as one.
constexpr float kPourTurn = 80, kPourTilt = 0.2f, kPourHold = 3, kPourTime = 3.2f;
constexpr float kStreamAfter = 0.2f, kStreamFallTime = 1;
constexpr Vec2 kStreamFall{0, -120};
constexpr unsigned kStreamFalls = 3;

// The fish's patches and drops.
constexpr float kLathered = 1, kDab = 0.1f;
constexpr int kUntouched = -1, kTouched = 10;

// Hints.
constexpr Vec2 kShampooHintAt{349, 237}, kRubHintFrom{451, 430}, kRubHintTo{575, 283};
constexpr Vec2 kShowerHintFrom{514, 683}, kShowerHintTo{493, 361};
constexpr float kArrowScale = 0.4f, kHandScale = 0.6f;

// The fish's moods.
constexpr std::array kIdles = {"Idal_EB", "Idal_Left",  "Idal_Right", "Oh",  "Happy",
                               "Speech",  "Full_Happy", "Idal_Down",  "Clap"};
static_assert(kIdles.size() == 9);
constexpr std::array kSads = {"Sad", "Sad_2"};
constexpr std::array kTaps = {"Animation_1", "Animation_2", "Animation_3"};
constexpr std::array kClosedEyes = {"CloseEye", "CloseEye_2"};
constexpr float kSadAfter = 15;

// The timeline.
constexpr float kKeyBackAfter = 1.5f, kKeyBackAgain = 2, kFishEnterAt = 2, kPanelEntryAt = 4, kIdleAt = 4;
constexpr float kFishShows = 0.1f, kShowerWaits = 5, kShowerLowers = 0.5f;
constexpr float kBubblesWait = 7, kBubblesRun = 3;
constexpr float kToyBurstAfter = 0.2f, kStarsAfter = 0.5f, kReplaceAfter = 2, kFade = 0.5f;
constexpr float kWideScale = 0.8f;

template <size_t N>
const char* drawn(const std::array<const char*, N>& names) {
    // The remainder keeps the pick inside the array: with the nine idles a draw of 20 gives index
    // 2, Idal_Right. The same name may come twice running.
    return names[eng::arc4random() % N];
}

void playClip(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

/// A plain move to the raw place in the panels' time, with the entry sound.
void slideWithSound(eng::Node* panel, Vec2 to) {
    panel->runAction(eng::Spawn::create(
        {eng::MoveTo::create(kPanelMove, to), eng::CallFunc::create([] { playClip(kEntryClip); })}));
}

void pop(eng::Node* node) {
    const ViewScales s = ViewScales::current();
    // Both targets are absolute, not relative to the present size, so a second pop begun midway
    // still ends at the view scale. A node built at another scale than 1 would be left resized.
    node->runAction(eng::Sequence::create({eng::ScaleTo::create(kPopHalf, kPop * s.sx, kPop * s.sy),
                                           eng::ScaleTo::create(kPopHalf, s.sx, s.sy)}));
}

[[nodiscard]] bool isIdle(const eng::Node* node) {
    // Any action counts, not just a move: a toy is busy for the 0.4 s of its pop, and a panel for
    // as long as it slides.
    return node->getNumberOfRunningActions() == 0;
}

/// Done: the decoration's look, pulsing faster, and no bounce (the scene shrinks it at the tap).
constexpr DoneButton::Numbers kDoneNumbers = [] {
    DoneButton::Numbers n = UP2_Aquarium_F_Decoration::kDoneLook;
    n.pulseHalf = 0.3f;
    n.z = 100;
    return n;
}();

}  // namespace

eng::Ptr<eng::Scene> UP2_Aquarium_BathView::createScene() {
    return sceneWith(new UP2_Aquarium_BathView());
}

bool UP2_Aquarium_BathView::init() {
    if (!SceneLayer::init()) return false;
    // The room must come first: buildPanels hands m_floor to the sound gate, and Hide_Slot writes
    // to the slots of m_fish.
    buildRoom();
    buildPanels();
    Hide_Slot();
    // The bubbles are made stopped and run once, from 7 s to 10 s. The callbacks may hold the
    // plain pointer because the action runs on that very node.
    for (eng::ParticleSystem* bubbles : m_bubbles)
        bubbles->runAction(
            eng::Sequence::create({eng::DelayTime::create(kBubblesWait),
                                   eng::CallFunc::create([bubbles] { bubbles->resetSystem(); }),
                                   eng::DelayTime::create(kBubblesRun),
                                   eng::CallFunc::create([bubbles] { bubbles->stopSystem(); })}));
    how_open = 2;
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(UP2_Aqua_BathIndication, m_hints);
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(UP2_Aq_BathSetting, m_panel);
    if (isIphon5) setScaleX(kWideScale);
    listenToSceneTouches();
    setAnchorPoint({0.5f, 1});
    after(kKeyBackAfter, [this] { EnabledKeyBack(); });
    after(kKeyBackAgain, [this] { EnabledKeyBack(); });
    after(kFishEnterAt, [this] { Fish_Enter(); });
    after(kPanelEntryAt, [this] { Panal_Entry(); });
    // The handle is kept so that calmTheFish and TapAnimation can cancel an idle loop that has not
    // begun. Once it runs, the loop lives in actions on the fish and the wall, and this handle no
    // longer stops it.
    m_idleStep = after(kIdleAt, [this] { idel_animation(); });
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void UP2_Aquarium_BathView::buildRoom() {
    const ViewScales s = ViewScales::current();
    // Nearly all pieces share z 0, so the order of the calls decides what covers what. The fish
    // goes in after the tub's back and before the upper water, the second foam and the tub's
    // front; moving a call changes the layering.
    createSprite(this, "UP2_Aquarium_Bath_BG.png", kBackgroundAt, 1, 1, 0);
    m_floor = createSprite(this, "UP2_Aquarium_Bath_BG2.png", s.scaled(kFloorAt), 1, 1, 0);
    m_shower = createSprite(this, "UP2_Aquarium_Bath_Shower.png", s.scaled(kShowerAway), 1, 1, kShowerZ);
    m_shower->setOpacity(kWaiting);
    m_showerSpray = createRunningParticles(m_shower, "BathShower.plist", kShowerSprayAt, 1, 1, kShowerSprayZ);
    // The spray is made running and then switched by visibility: takeShower shows it, while rinse
    // and onTouchEnded hide it and park it.
    m_showerSpray->setVisible(false);
    m_wall = createSprite(this, "UP2_Aquarium_Bath_BG3.png", s.scaled(kWallAt), 1, 1, 0);
    m_tubBack = createSprite(this, "UP2_Aquarium_BthBack.png", s.scaled(kTubAt), 1, 1, 0);
    BeachScenery::rock(createSprite(this, "UP2_Aquarium_Btth_Water1.png", s.scaled(kTubAt), 1, 1, 0), kRock,
                       kRockSteps);
    m_foams[0] = createSprite(this, "UP2_Aquarium_Btth_Foam1.png", s.scaled(kFoamAt), 1, 1, 0);
    auto fish = eng::SkeletonAnimation::createWithFile("UP2_Aquarium_LevelFish4.json",
                                                       "UP2_Aquarium_LevelFish4.atlas", 1);
    fish->setTimeScale(kFishPace);
    fish->setPosition(kFishAway);
    fish->setOpacity(0);
    addChild(fish, 0);
    m_fish = fish.get();
    for (size_t i = 0; i < m_bubbles.size(); ++i)
        m_bubbles[i] = createStoppedParticles(this, "BathBubbleMove.plist", kBubblesAt[i], 1, 1, 0);
    m_stream = createSprite(this, "UP2_Aquarium_Bath_Liquid.png", s.scaled(kStreamAt), 1, 1, 0);
    m_stream->setVisible(false);
    createSprite(this, "UP2_Aquarium_Btth_Water2.png", s.scaled(kTubAt), 1, 1, 0);
    m_floatingToy = createSprite(this, "UP2_Aquarium_Bath_Toy1.png", s.scaled(kToyAt), 1, 1, 0);
    m_floatingToy->setVisible(false);
    BeachScenery::rock(m_floatingToy, kRock, kRockSteps);
    eng::Sprite* toy = m_floatingToy;
    // The swim starts while the toy is still hidden: 300 design units to the right in 10 s, a
    // flip, and the same way back, so a lap of 20 s ends where it began. That is why tapToy asks
    // for the toy's position instead of using kToyAt.
    m_floatingToy->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveBy::create(kToySwimTime, {kToySwim * s.sx, 0}),
                               eng::CallFunc::create([toy] { toy->setFlippedX(true); }),
                               eng::MoveBy::create(kToySwimTime, {-kToySwim * s.sx, 0}),
                               eng::CallFunc::create([toy] { toy->setFlippedX(false); })})));
    createSprite(this, "UP2_Aquarium_Btth_Water3.png", s.scaled(kLowerWaterAt), 1, 1, 0);
    m_foams[1] = createSprite(this, "UP2_Aquarium_Btth_Foam2.png", s.scaled(kUpperFoamAt), 1, 1, 0);
    for (eng::Sprite* foam : m_foams) {
        // Both foams start clear; pour fades them up to full over the time of the pour.
        foam->setOpacity(0);
        BeachScenery::rock(foam, kRock, kRockSteps);
    }
    createSprite(this, "UP2_Aquarium_BthUp.png", s.scaled(kTubAt), 1, 1, 0);
}

void UP2_Aquarium_BathView::buildPanels() {
    const ViewScales s = ViewScales::current();
    m_toolPanel = createSprite(this, "UP2_Aquarium_Dec_Panel.png", s.scaled(kPanelsWait), 1, 1, 0);
    m_toyPanel =
        createSprite(this, "UP2_Aquarium_Dec_PanelSide.png", s.scaled(kPanelsWait), 1, 1, kToyPanelZ);
    m_column = ToolColumn({.dimmed = kWaiting, .flyTime = 0, .probePicture = "dummy_dot.png"});
    m_column.makeProbe(this, kProbeScale.x, kProbeScale.y, kProbeZ);
    m_done = DoneButton(kDoneNumbers);
    // i5Width is a raw distance, taken off the panels' x after scaling, so here it is divided by
    // sx before it joins a place in design units.
    m_done.build(this, {kDoneAt.x + static_cast<float>(i5Width) / s.sx, kDoneAt.y});

    // The panel of plain buttons stays where it is while a tool is in hand; the held tool's button
    // goes with it.
    ToolColumn::Panel moves = AquariumTank::panelMoves();
    moves.staysPut = true;
    moves.pulseHalf = kPulseHalf;
    moves.buttonIsIcon = true;
    m_column.setPanel(m_toolPanel, moves);
    for (size_t i = 0; i < Self::kTools; ++i) {
        const int k = static_cast<int>(i) + 1;
        createSprite(m_toolPanel, "UP2_Aquarium_Dec_bubbles.png", s.scaled(kBubblesBehindAt[i]), 1, 1, 0)
            ->setOpacity(kWaiting);
        m_buttons[i] = createSprite(m_toolPanel, numberedName("UP2_Aquarium_BathPTool%d.png", k),
                                    s.scaled(kButtonsAt[i]), 1, 1, 1);
        m_buttons[i]->setOpacity(kWaiting);
        // This button opens a panel instead of lending a tool, so m_copies gets nothing at its
        // index and must not be used there. It still joins the column, which keeps every column
        // index equal to the tool number minus one.
        if (k == kToyButton) {
            m_column.add({.button = m_buttons[i], .standsIn = true});
            continue;
        }
        m_copies[i] = createSprite(this, numberedName("UP2_Aquarium_BathUTool%d.png", k), kParkedPosition, 1,
                                   1, kCopyZ);
        m_copies[i]->setTag(kUntouched);
        m_column.add({.button = m_buttons[i], .sprite = m_copies[i], .grip = kGrips[i]});
    }
    m_column.enable(kShampoo - 1, 0);

    for (size_t i = 0; i < Self::kToys; ++i)
        m_toys[i] =
            createSprite(m_toyPanel, numberedName("UP2_Aquarium_Bath_Toy%d.png", static_cast<int>(i) + 1),
                         s.scaled(kToysAt[i]), 1, 1, 0);
    m_closeToys = createSprite(m_toyPanel, "Castle_Done_btn.png", kCloseAt, kCloseScale, kCloseScale, 0);

    // Both panels share the same two places, as they take turns: with sx 1 and i5Width 0 a panel
    // stands at x 66 when in and at -666 when away.
    const Vec2 in{kPanelInX * s.sx - static_cast<float>(i5Width), kPanelY * s.sy};
    const Vec2 away{kPanelAwayX * s.sx, kPanelY * s.sy};
    m_swap = PanelSwap(m_toolPanel, m_toyPanel,
                       {.firstUp = in,
                        .firstDown = away,
                        .secondUp = in,
                        .secondDown = away,
                        .moveTime = kPanelMove,
                        .gap = kPanelMove,
                        .sound = kEntryClip,
                        .eased = false,
                        .leavingSound = kEntryClip});
    // Both wait nearer than where the swaps send them.
    m_toolPanel->setPosition(s.scaled(kPanelsWait));
    m_toyPanel->setPosition(s.scaled(kPanelsWait));
    // One gate serves the sponge, the towel and the fish's reaction to a toy. It is built without
    // numbers, and each user sets its own just before play.
    m_gate = SoundWindow(m_floor, {});
}

// --- touches ---------------------------------------------------------------------------------

bool UP2_Aquarium_BathView::onTouchBegan(Vec2 p) {
    // Both calls see every touch. A shower taken by the first sets m_inHand, which keeps the
    // second from taking a tool with the same touch.
    tapFixtures(p);
    tapPanels(p);
    return true;
}

void UP2_Aquarium_BathView::tapFixtures(Vec2 p) {
    // The toy panel's children are tested in the panel's own space, so the point goes from this
    // layer to the world and back down. The shower is a child of this layer and takes p as it is.
    const Vec2 onToys = m_toyPanel->convertToNodeSpace(convertToWorldSpace(p));
    if (isIdle(m_toyPanel) && m_closeToys->getBoundingBox().containsPoint(onToys)) {
        playClip(kTapClip);
        m_swap.showFirst(0);
        return;
    }
    if (takeShower(p)) return;
    if (m_done.tap(p)) pressDone();
}

bool UP2_Aquarium_BathView::takeShower(Vec2 p) {
    if (m_shower->getOpacity() != kReady || m_inHand || !m_shower->getBoundingBox().containsPoint(p))
        return false;
    m_panel->Hide_Panal();
    playClip(kTapClip);
    m_current = kShower;
    m_showerSpray->setPosition(kShowerSprayAt);
    m_showerSpray->setVisible(true);
    // The clip loops, so its id must be kept: rinse and onTouchEnded stop it through m_effect, and
    // it would play on without that.
    m_effect = eng::AudioEngine::getInstance()->playEffect("Shower.mp3", true);
    m_inHand = true;
    return true;
}

void UP2_Aquarium_BathView::pressDone() {
    playClip(kTapClip);
    m_done.sprite()->setScale(0);
    // Both panels leave for good: a swap still under way would otherwise bring one back.
    const Vec2 away = {kPanelAwayX * ViewScales::current().sx, kPanelY * ViewScales::current().sy};
    for (eng::Node* panel : {static_cast<eng::Node*>(m_toolPanel), static_cast<eng::Node*>(m_toyPanel)}) {
        panel->stopAllActions();
        slideWithSound(panel, away);
    }
    m_hints->Particle(windowCentre(), kStarsAfter, true);
    // The two seconds leave room for the panels' slide of 0.5 s and for the stars, which come 0.5
    // s after the tap.
    after(kReplaceAfter, [this] { ReplaceScene(); });
    isOpenAquarium[3] = true;
}

void UP2_Aquarium_BathView::tapPanels(Vec2 p) {
    if (const int i = m_column.toolAt(p); i >= 0 && m_column.isReady(i) && !m_inHand) {
        takeTool(i + 1, p);
        return;
    }
    const Vec2 onToys = m_toyPanel->convertToNodeSpace(convertToWorldSpace(p));
    for (int k = 1; k <= kToys; ++k) {
        eng::Sprite* toy = m_toys[static_cast<size_t>(k - 1)];
        // The toy must have finished its pop and the tool panel its slide, so a toy cannot be
        // tapped twice in one pop or in the middle of a swap.
        if (isIdle(toy) && isIdle(m_toolPanel) && toy->getBoundingBox().containsPoint(onToys)) {
            tapToy(k);
            return;
        }
    }
}

void UP2_Aquarium_BathView::takeTool(int k, Vec2 p) {
    playClip(kTapClip);
    m_current = k;
    pop(m_buttons[static_cast<size_t>(k - 1)]);
    ShowHint(k);
    // m_inHand stays false for the toy button, so the moves and the lift of this touch find
    // nothing to work or put down.
    if (k == kToyButton) {
        m_swap.showSecond(0);
        return;
    }
    m_panel->Hide_Panal();
    m_inHand = true;
    m_column.take(k - 1, p);
    // Set after take, so the copy starts 100 design units above the finger and stays there until
    // the first move calls follow.
    m_copies[static_cast<size_t>(k - 1)]->setPosition(p + ViewScales::current().scaled(kTakenAt));
}

void UP2_Aquarium_BathView::tapToy(int k) {
    playClip(kTapClip);
    pop(m_toys[static_cast<size_t>(k - 1)]);
    m_floatingToy->setTexture(numberedName("UP2_Aquarium_Bath_Toy%d.png", k));
    m_floatingToy->setVisible(true);
    m_panel->Particle1(m_floatingToy->getPosition(), kToyBurstAfter, false, how_many_coin);
    appriciation();
    // One toy is enough to finish the scene. Further taps swap the floating picture and pay again,
    // with the button already up.
    m_done.show();
    m_gate.setNumbers(kToyReaction);
    // When the gate refuses, the toy has still changed, but the fish's present reaction is not cut
    // short by a new one.
    if (m_gate.play()) TapAnimation();
}

void UP2_Aquarium_BathView::onTouchMoved(Vec2 p) {
    // A step that completes during a drag empties the hand, so the rest of that drag does nothing
    // until a new touch takes a tool.
    if (!m_inHand) return;
    if (m_current == kShower) {
        rinse(p);
        return;
    }
    m_column.follow(p);
    if (m_current == kShampoo)
        pour();
    else if (m_current == kSponge)
        lather();
    else if (m_current == kTowel)
        dry();
}

void UP2_Aquarium_BathView::onTouchEnded(Vec2) {
    // This stands before the check of the hand on purpose: a step finished under the finger has
    // already cleared m_inHand, and the panel hidden at the take must come back all the same.
    m_panel->Show_Panal();
    if (!m_inHand) return;
    if (m_current == kShower) {
        m_shower->setPosition(ViewScales::current().scaled(kShowerDown));
        m_showerSpray->setVisible(false);
        m_showerSpray->setPosition(kParkedPosition);
    } else {
        m_column.putDown();
    }
    eng::AudioEngine::getInstance()->stopEffect(m_effect);
    m_hints->HideArrow1();
    m_hints->HideHand();
    // m_steps is left alone here, unlike in handEmpty: a step may take several touches, and the
    // patches or drops already done must stay counted.
    m_current = 0;
    m_inHand = false;
}

void UP2_Aquarium_BathView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the steps ---------------------------------------------------------------------------------

void UP2_Aquarium_BathView::pour() {
    eng::Sprite* bottle = m_copies[kShampoo - 1];
    // The tag lets the pour happen once. The area is a raw square of 30 by 30, and any part of the
    // bottle's box touching it is enough, so the bottle need not be placed exactly.
    if (bottle->getTag() == kPoured || !kPourArea.intersectsRect(bottle->getBoundingBox())) return;
    const ViewScales s = ViewScales::current();
    playClip("put sound.mp3");
    bottle->setTag(kPoured);
    // The place is read before the column is told anything, so setAside gets the spot the finger
    // had brought the bottle to.
    const Vec2 at = bottle->getPosition();
    m_column.disable(kShampoo - 1, 0);
    m_column.setAside(at);
    eng::Sprite* button = m_buttons[kShampoo - 1];
    button->setVisible(false);
    button->runAction(eng::Sequence::create({eng::DelayTime::create(kPourTime), eng::Show::create()}));
    // The sponge is enabled by the last action, after tilt and hold, so it cannot be taken while
    // the shampoo still runs. The bottle goes through all this on its own, as the hand is emptied
    // at once below.
    bottle->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::MoveTo::create(kPourTilt, s.scaled(kPouredAt)),
                                                   eng::RotateTo::create(kPourTilt, kPourTurn)}),
                               eng::DelayTime::create(kPourHold), eng::Hide::create(),
                               eng::CallFunc::create([this] { m_column.enable(kSponge - 1, 0); })}));
    // Each fall moves the stream 120 design units down and Place then puts it back at this point.
    // Without that the three falls would add up to 360 and leave it far below the bottle.
    const Vec2 top = m_stream->getPosition();
    m_stream->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kStreamAfter), eng::Show::create(),
         eng::Repeat::create(
             eng::Sequence::create({eng::CallFunc::create([] { playClip("Drop.mp3"); }),
                                    eng::MoveBy::create(kStreamFallTime, s.scaled(kStreamFall)),
                                    eng::Place::create(top)}),
             kStreamFalls),
         eng::Hide::create()}));
    for (eng::Sprite* foam : m_foams) foam->runAction(eng::FadeTo::create(kPourTime, 255));
    payAtTheTub(kPourTime);
    m_hints->HideArrow1();
    handEmpty();
}

void UP2_Aquarium_BathView::lather() {
    eng::Sprite* sponge = m_copies[kSponge - 1];
    const eng::Rect box = sponge->getBoundingBox();
    bool reached = false;
    for (int n = 1; n <= kPatches; ++n) {
        const std::string patch = numberedName("Shop_%d", n);
        const float alpha = m_fish->getSlotAlpha(patch);
        // Works per move of the finger: each patch under the sponge gains one dab of 0.1, several
        // patches at once if the box covers them. Full patches are passed over, so no patch is
        // counted twice in m_steps.
        if (alpha >= kLathered || !box.containsPoint(boneAt("Shop_%d", n))) continue;
        if (sponge->getTag() == kUntouched) {
            sponge->setTag(kTouched);
            calmTheFish();
        }
        m_hints->HideHand();
        playGated(kSpongeClip);
        // Summed in double so that ten dabs make a whole lather.
        const auto lather = static_cast<float>(static_cast<double>(alpha) + kDab);
        m_fish->setSlotAlpha(patch, lather);
        if (lather >= kLathered && ++m_steps == kPatches) reached = true;
    }
    if (!reached) return;
    // The dirt slots go all together, and not before every patch is at full lather; a fish
    // lathered in part keeps all its dirt.
    for (int n = 1; n <= kDirt; ++n) m_fish->setSlotAlpha(numberedName("dirt_1/%d", n), 0);
    m_column.disable(kSponge - 1, 0);
    m_column.letGo();
    payAtTheTub(0);
    m_shower->setOpacity(kReady);
    eng::AudioEngine::getInstance()->stopEffect(m_effect);
    const ViewScales s = ViewScales::current();
    m_hints->OneWayMove(s.scaled(kShowerHintFrom), s.scaled(kShowerHintTo), 0, 0, kHandScale, -1);
    handEmpty();
}

void UP2_Aquarium_BathView::rinse(Vec2 p) {
    const ViewScales s = ViewScales::current();
    // The shower hangs 130 above the finger but not below 500: at sy 1 a finger at y 400 puts it
    // at 530, and one at 300 would give 430, so it stays at 500.
    m_shower->setPosition(p.x, std::max(p.y + kShowerGrip.y * s.sy, kShowerLowest * s.sy));
    // The probe follows the finger and not the shower, so it goes on down when the shower has
    // reached its lowest place. A finger at y 400 tests around y 150, at sy 1.
    m_column.probe()->setPosition(p + s.scaled(kShowerProbe));
    const eng::Rect box = m_column.probe()->getBoundingBox();
    bool reached = false;
    for (int n = 1; n <= kPatches; ++n) {
        const std::string patch = numberedName("Shop_%d", n);
        auto alpha = static_cast<double>(m_fish->getSlotAlpha(patch));
        // A patch comes here at full lather: 1 - 0.1 = 0.9 is not under 0.1, so it is set to 0 and
        // counted. At 0 this line skips it from then on, which keeps the count at one per patch.
        if (alpha <= kDab || !box.containsPoint(boneAt("Shop_%d", n))) continue;
        m_hints->HideHand();
        alpha -= kDab;
        // A lathered patch rinses off at its first touch.
        if (alpha >= kDab) {
            alpha = 0;
            if (++m_steps == kPatches) reached = true;
        }
        m_fish->setSlotAlpha(patch, static_cast<float>(alpha));
    }
    if (!reached) return;
    // The drops have been clear since Hide_Slot; showing them now gives dry its work. It counts
    // only drops that are showing, so they must be up before the towel is enabled.
    for (int n = 1; n <= kDrops; ++n) m_fish->setSlotAlpha(numberedName("Drop_%d", n), 1);
    eng::AudioEngine::getInstance()->stopEffect(m_effect);
    m_shower->stopAllActions();
    m_shower->setPosition(s.scaled(kShowerDown));
    m_showerSpray->setVisible(false);
    m_showerSpray->setPosition(kParkedPosition);
    // Dimming closes the step, since takeShower refuses a shower that is not at kReady.
    m_shower->setOpacity(kWaiting);
    payAtTheTub(0);
    m_column.enable(kTowel - 1, 0);
    handEmpty();
    // Starts the idle loop again, which calmTheFish ended at the sponge's first touch; the fish
    // has kept its eyes closed since.
    idel_animation();
}

void UP2_Aquarium_BathView::dry() {
    const eng::Rect box = m_column.tip();
    bool reached = false;
    for (int n = 1; n <= kDrops; ++n) {
        if (!box.containsPoint(boneAt("Drop_%d", n))) continue;
        playGated(kTowelClip);
        m_hints->HideHand();
        const std::string drop = numberedName("Drop_%d", n);
        // Rubbing a spot already dry still plays the clip and hides the hand, but is not counted,
        // so m_steps reaches kDrops only when each drop has been wiped.
        if (m_fish->getSlotAlpha(drop) == 0) continue;
        m_fish->setSlotAlpha(drop, 0);
        if (++m_steps == kDrops) reached = true;
    }
    if (!reached) return;
    payAtTheTub(0);
    m_column.disable(kTowel - 1, 0);
    m_column.letGo();
    m_copies[kTowel - 1]->setVisible(false);
    handEmpty();
    m_column.enable(kToyButton - 1, 0);
}

void UP2_Aquarium_BathView::calmTheFish() {
    // The idle loop can be waiting in three places: the first timer, the fish's action for the
    // next pick, and the wall's action for the sad one. All three must end, or a leftover would
    // soon replace the closed eyes.
    m_idleStep.cancel();
    m_fish->stopAllActions();
    m_wall->stopAllActions();
    m_fish->clearTracks();
    m_fish->setAnimation(0, drawn(kClosedEyes), true);
}

void UP2_Aquarium_BathView::playGated(const SoundWindow::Numbers& clip) {
    m_gate.setNumbers(clip);
    // m_effect changes only when a clip really starts, so between plays it keeps the id of the
    // last one and stopEffect still finds it.
    if (m_gate.play()) m_effect = m_gate.soundId();
}

void UP2_Aquarium_BathView::payAtTheTub(float delay) {
    // The delay holds back the coin burst alone; appriciation is called at once, even when pour
    // passes 3.2 s.
    m_panel->Particle1(m_tubBack->getPosition(), delay, false, how_many_coin);
    appriciation();
}

void UP2_Aquarium_BathView::handEmpty() {
    // Lather, rinse and dry share this count one after the other, so each must leave it at zero
    // for the next.
    m_steps = 0;
    m_current = 0;
    m_inHand = false;
}

// Gives the seconds an animation takes on screen: at the pace of 0.6 one of 3 s in the file lasts
// 3 / 0.6 = 5 s. The time scale must not be zero.
float UP2_Aquarium_BathView::playedLength(const char* animation) const {
    // The fish plays slower than its file: waiting the file's length would queue picks faster than
    // they play, each one waiting longer than the last.
    return m_fish->getAnimationDuration(animation) / m_fish->getTimeScale();
}

Vec2 UP2_Aquarium_BathView::boneAt(const char* pattern, int n) const {
    // The bone's place is in the fish's space while the tools' boxes are in this layer's, so it
    // goes through world space. The bones are looked up by the same names as the slots whose alpha
    // the steps change.
    const Vec2 onScreen = m_fish->convertToWorldSpaceAR(m_fish->getBonePosition(numberedName(pattern, n)));
    return convertToNodeSpace(onScreen);
}

// --- named members ---------------------------------------------------------------------------

void UP2_Aquarium_BathView::Fish_Enter() {
    const ViewScales s = ViewScales::current();
    eng::SkeletonAnimation* fish = m_fish;
    fish->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kFishShows), eng::CallFunc::create([fish] { fish->setOpacity(255); })}));
    // The fish is put in its place while still clear and becomes visible 0.1 s later.
    fish->setPosition(s.scaled(kFishAt));
    fish->addAnimation(0, "Tap_1_up_to_Down", false);
    // The wait counts from this call, itself 2 s after init, so the shower starts down at about 7
    // s and hangs in place at 7.5 s, dimmed until the lather is done.
    m_shower->runAction(
        eng::Sequence::create({eng::DelayTime::create(kShowerWaits),
                               eng::Spawn::create({eng::MoveTo::create(kShowerLowers, s.scaled(kShowerDown)),
                                                   eng::CallFunc::create([] { playClip(kEntryClip); })})}));
}

void UP2_Aquarium_BathView::Panal_Entry() {
    slideWithSound(m_toolPanel, {kPanelEntryX * ViewScales::current().sx - static_cast<float>(i5Width),
                                 kPanelY * ViewScales::current().sy});
}

void UP2_Aquarium_BathView::idel_animation() {
    const char* idle = drawn(kIdles);
    m_fish->replaceQueued(0, idle, false);
    m_fish->runAction(eng::Sequence::create(
        {eng::DelayTime::create(playedLength(idle)), eng::CallFunc::create([this] { idel_animation(); })}));
    // The wall serves as a clock here, because actions on the fish are stopped with its moods.
    // Each idle adds another wait of 15 s; the oldest fires first and SadAnimation clears the
    // rest, so the time counts from the start of the loop and not from the latest idle.
    m_wall->runAction(eng::Sequence::create({eng::DelayTime::create(kSadAfter), eng::CallFunc::create([this] {
                                                 // The fish's own wait for the next idle must go
                                                 // first, or it would break into the sad animation.
                                                 m_fish->stopAllActions();
                                                 SadAnimation();
                                             })}));
}

void UP2_Aquarium_BathView::SadAnimation() {
    const char* sad = drawn(kSads);
    m_fish->replaceQueued(0, sad, false);
    // With the wall's waits gone, the idle loop that follows the sad animation gets its full 15 s
    // again.
    m_wall->stopAllActions();
    m_fish->runAction(eng::Sequence::create(
        {eng::DelayTime::create(playedLength(sad)), eng::CallFunc::create([this] { idel_animation(); })}));
}

void UP2_Aquarium_BathView::TapAnimation() {
    m_fish->stopAllActions();
    m_wall->stopAllActions();
    m_idleStep.cancel();
    // The tap animation plays once. The three stops above come first, so no waiting idle or sad
    // pick can replace it.
    m_fish->replaceQueued(0, drawn(kTaps), false);
}

void UP2_Aquarium_BathView::ShowHint(int k) {
    const ViewScales s = ViewScales::current();
    // The shower's hint is not given here: lather shows it when the shower becomes ready, as the
    // shower has no button to pass through takeTool.
    if (k == kShampoo) m_hints->Arrow1Indi(s.scaled(kShampooHintAt), 0, kArrowScale, -1);
    if (k == kSponge || k == kTowel)
        m_hints->OneWayMove(s.scaled(kRubHintFrom), s.scaled(kRubHintTo), 0, 0, kHandScale, -1);
}

void UP2_Aquarium_BathView::Hide_Slot() {
    // Lather needs the patches at zero: one already at 1 would be passed over and not counted, so
    // m_steps could not reach kPatches and the shower would stay closed.
    for (int n = 1; n <= kPatches; ++n) m_fish->setSlotAlpha(numberedName("Shop_%d", n), 0);
    for (int n = 1; n <= kDrops; ++n) m_fish->setSlotAlpha(numberedName("Drop_%d", n), 0);
}

void UP2_Aquarium_BathView::ReplaceScene() {
    BridgeClass::admobFullAd();
    // leaveForScene also takes the scenes below off the stack, so there is no way back into the
    // bath from the decoration by a pop.
    leaveForScene("UP2_Aquarium_F_Decoration", &UP2_Aquarium_F_Decoration::createScene, {.fade = kFade});
}

void UP2_Aquarium_BathView::EnabledKeyBack() {
    KeyBackOn();
}
