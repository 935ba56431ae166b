/*
 * Runs a cleaning scene in which one finger holds one tool at a time. onTouchBegan takes an icon
 * from the side panel, onTouchMoved hands the probe's rectangle to the bin counters for tools 1
 * and 2 or to the rub-out families for tools 3 and 4, and onTouchEnded gives the tool back through
 * Tool_End. These paths share m_current, m_inUse and the probe's opacity, which serves as the grip
 * flag. A tool with no work left sets its m_done flag and calls endCheck, which schedules the
 * change of scene.
 */
#include "scenes/beach/Chair_Clean.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/beach/Chair_Decoration.h"
#include "services/AdBridge.h"
#include "services/BeachScenery.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* CC_Setting = nullptr;
Hand_Indication* Hand_Chair_Clean = nullptr;

namespace {

using eng::Vec2;

constexpr int kSpeech = 30;
// kHeldZ orders an icon among the tool panel's own children, where resting icons have z 1. The
// other values order children of the scene.
constexpr int kPanelZ = 101, kHintZ = 100, kProbeZ = 100, kToolPanelZ = 10, kHeldZ = 100;
constexpr Vec2 kCoinCounter{230, 719}, kProgressBar{370, 719};  // raw
// The layer is squeezed to 0.8 of its width, so the backdrops are widened to make up for it: 1.3 x
// 0.8 = 1.04 of their normal width.
constexpr float kWideScale = 0.8f, kBackdropWide = 1.3f;
// Opacities double as state, so compare them exactly. On the probe 255 means an empty grip and 254
// a full one; on a rubbish piece or towel 254 means it has been dropped in the basket. The two
// look the same on screen.
constexpr uint8_t kEmpty = 255, kHolding = 254, kToolDone = 150;

// --- scenery ---------------------------------------------------------------------------------------
constexpr Vec2 kGroundAt{512, 218}, kSkyAt{410, 707}, kBeachObjectAt{509, 128}, kRockingAt{1047, 25};

// --- the chair and its dirt ----------------------------------------------------------------------
constexpr Vec2 kChairAt{691, 504};
struct PartRow {
    Vec2 at;
    int z;
};
constexpr std::array<PartRow, 4> kChairParts = {
    {{{688, 228}, 0}, {{525, 435}, 0}, {{581, 308}, 2}, {{314, 158}, 0}}};
constexpr std::array<Vec2, Chair_Clean::kRubbish> kRubbishAt = {
    {{530, 302}, {708, 55}, {247, 263}, {571, 72}, {969, 347}}};
constexpr std::array<Vec2, Chair_Clean::kTowels> kTowelsAt = {
    {{629, 195}, {414, 68}, {346, 178}, {731, 264}}};
constexpr std::array<Vec2, Chair_Clean::kPatches> kPatchesAt = {
    {{468.73f, 248.4f}, {265.01f, 165.6f}, {828.39f, 252}, {328.11f, 303.6f}}};
constexpr std::array<Vec2, Chair_Clean::kWebs> kWebsAt = {{{639, 266}, {400, 422}}};
// A landed object at z 4 lies between the basket's back at 3 and its front at 5, which makes it
// look as if it is inside. Keep that order if any of these change.
constexpr int kDirtZ = 3, kWebZ = 2, kBasketBackZ = 3, kBasketFrontZ = 5, kLandedZ = 4;
constexpr Vec2 kBasketWaits{1500, 110};

// --- the tool panel ------------------------------------------------------------------------------
constexpr Vec2 kPanelAway{-500, 393};
constexpr float kPanelInX = 61, kPanelY = 393, kPanelSlide = 0.5f;
constexpr std::array<Vec2, Chair_Clean::kTools> kIconHomes = {
    {{111.42f, 559.8f}, {114.13f, 413.4f}, {106.01f, 256.2f}, {111.42f, 108.6f}}};
constexpr Vec2 kOutOfSight{878 + 500, 400};  // the panel's space
constexpr Vec2 kCarriedAt{80, 50};
constexpr float kProbeScale = 4.5f;
// Finger to the probe (scene) and to the icon (the panel's space), per tool.
constexpr std::array<Vec2, Chair_Clean::kTools> kProbeOffsets = {{{0, -100}, {0, -100}, {0, 30}, {0, 0}}};
constexpr std::array<Vec2, Chair_Clean::kTools> kIconOffsets = {{{0, 0}, {0, 0}, {0, 50}, {0, -80}}};

// --- the pickers and the basket ------------------------------------------------------------------
constexpr BinCountdown::Numbers kBasketNumbers = {.homeZ = kDirtZ,
                                                  .homeTime = 0,
                                                  .binIn = {858, 110},
                                                  .binOut = {1600, 110},
                                                  .slideInTime = 0.5f,
                                                  .slideOutTime = 0.5f,
                                                  .slideOutEasesIn = true};
constexpr BinCountdown::ToolDrop kRubbishDrop = {.from = {0, -25}, .size = {25, 50}, .fromTop = true};
constexpr BinCountdown::ToolDrop kTowelDrop = {.from = {0, 0}, .size = {25, 80}};
// The piece starts above the basket's working place of (858, 110) and moves 47 left and 120 down
// in half a second, with one full turn on the way.
constexpr BinCountdown::JumpLanding kRubbishLanding = {.start = {897, 200},
                                                       .end = {850, 80},
                                                       .time = 0.5f,
                                                       .height = 80,
                                                       .jumps = 1,
                                                       .turn = 360,
                                                       .turnTime = 0.5f};
constexpr BinCountdown::InsideLanding kTowelLanding = {.entryZ = kLandedZ,
                                                       .restZ = kLandedZ,
                                                       .restMin = {70, 50},
                                                       .restSpanX = 31,
                                                       .restSpanY = 11,
                                                       .moveTime = 0.5f,
                                                       .turn = 360,
                                                       .restScale = 0.9f,
                                                       .jumps = true,
                                                       .jumpBy = {0, 50},
                                                       .jumpHeight = 50};
constexpr float kBounceAfter = 1, kBounceHalf = 0.1f, kBurstAfter = 1;
constexpr Vec2 kBounce{1.1f, 0.9f};
// Wait between a picker's last drop and its Tool_End, which sends the basket off. Both waits are
// longer than the 0.5 s landing, so the object is in before the basket leaves.
constexpr float kRubbishEndAfter = 1, kTowelEndAfter = 1.5f;
constexpr float kCarriedTurn = 50, kTowelTurn = 90;

// --- the rubbing tools ---------------------------------------------------------------------------
constexpr RubOut::Numbers kRubNumbers = {.step = 5, .threshold = 5};
constexpr SoundWindow::Numbers kSpongeSound = {.file = "sponge rub.mp3", .window = 1.28f};
constexpr SoundWindow::Numbers kWebSound = {.file = "Web_Clean.mp3", .window = 0.42f};

// --- hints and the end ---------------------------------------------------------------------------
constexpr float kArrowScale = 0.5f, kMoveHintScale = 0.4f, kMoveHintDelay = 0.2f;
// Both delays count from the moment the last tool is finished, so the stars get 2 s before the
// fade starts.
constexpr float kStarsAfter = 1, kHandOverAfter = 3, kFade = 1;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

// The draw is made on ints and then converted, so the sway in buildScenery gets whole numbers,
// never fractions.
float wholeBetween(int lo, int hi) {
    return static_cast<float>(eng::Random::uniformInt(lo, hi));
}

}  // namespace

eng::Ptr<Chair_Clean> Chair_Clean::create() {
    return setUpLayer(new Chair_Clean());
}

eng::Ptr<eng::Scene> Chair_Clean::createScene() {
    eng::Ptr<Chair_Clean> layer = create();
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer.get());
    scene->setName(layer->getClassName());
    return scene;
}

bool Chair_Clean::init() {
    if (!SceneLayer::init()) return false;
    schedule([this](float) { hideads(); }, 1, "hideads");
    eng::logf("I5Width %d", i5Width);
    how_open = 2;  // the scene leaves isLevelClean as it is
    // The order matters: buildChairAndDirt ties the rub sounds to m_beachObject from buildScenery,
    // and buildToolPanel fills the icons and particle systems that touches use.
    buildPanelAndHints();
    buildScenery();
    buildChairAndDirt();
    buildToolPanel();

    listenToSceneTouches();
    // The back key comes on as the panel arrives: the slide starts at 1 s and takes 0.5 s.
    after(1.5f, [this] { EnabledKeyBack(); });
    after(1, [this] { Panal_entry(); });
    // Anchoring at the top centre makes the horizontal squeeze work evenly from both sides.
    setAnchorPoint({0.5f, 1});
    setScaleX(kWideScale);
    return true;
}

void Chair_Clean::hideads() {
    AdBridge::Hide_Banner();
}

// --- set-up ----------------------------------------------------------------------------------

void Chair_Clean::buildPanelAndHints() {
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(CC_Setting, m_panel);
    m_panel->PopUpCome(kSpeech);
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Hand_Chair_Clean, m_hints);
}

void Chair_Clean::buildScenery() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    m_ground = createSprite(this, "DV_Back_Bg.png", s.scaled(kGroundAt), s.sx * kBackdropWide, s.sy, 0);
    createSprite(this, "DV_Sky_Bg.png", s.scaled(kSkyAt), s.sx * kBackdropWide, s.sy, 0);
    m_beachObject = createSprite(this, "CD_bg_Object.png", s.scaled(kBeachObjectAt), s.sx, s.sy, 0);
    eng::Sprite* rocking = createSprite(this, "CD_bg_Object1.png", s.scaled(kRockingAt), s.sx, s.sy, 0);
    BeachScenery::sway(rocking, -15, wholeBetween(3, 5), wholeBetween(3, 5));
    BeachScenery::addChairCorner(this, inset);
}

void Chair_Clean::buildChairAndDirt() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "CD_Use_Image_1_1.png", s.scaled(kChairAt), s.sx, s.sy, 1);
    for (size_t i = 0; i < kChairParts.size(); ++i)
        createSprite(this, numberedName("CD_Static_Image_%d.png", static_cast<int>(i + 1)),
                     s.scaled(kChairParts[i].at), s.sx, s.sy, kChairParts[i].z);

    m_basketBack =
        createSprite(this, "VollyBall_View_Trash.png", s.scaled(kBasketWaits), s.sx, s.sy, kBasketBackZ);
    m_basketFront = createSprite(this, "VollyBall_View_Trash_Front.png", s.scaled(kBasketWaits), s.sx, s.sy,
                                 kBasketFrontZ);
    // One pair of sprites serves as the basket of both counters. The counts stay separate, five
    // for rubbish and four for towels, while the look is changed in Dustbin_Action.
    const BinCountdown::Bin basket{.body = m_basketBack, .parts = {m_basketFront}};
    m_rubbish = BinCountdown(kBasketNumbers);
    m_rubbish.addBin({.body = m_basketBack, .count = kRubbish, .parts = {m_basketFront}});
    // Objects must be added in the order of their picture numbers, because pickerMove turns index
    // i back into picture i + 1 for the copy shown on the tool.
    for (eng::Sprite* piece :
         createNumberedSprites(this, "CC_Trash_Object_%d.png", kRubbishAt, s.sx, s.sy, kDirtZ))
        m_rubbish.addObject(piece);
    m_towels = BinCountdown(kBasketNumbers);
    m_towels.addBin({.body = basket.body, .count = kTowels, .parts = basket.parts});
    const auto towels = createNumberedSprites(this, "CC_dirtyTowel_%d.png", kTowelsAt, s.sx, s.sy, kDirtZ);
    // The towels are also kept in m_towelSprites, because Dustbin_Action has to hide or show those
    // already in the basket.
    for (size_t i = 0; i < towels.size(); ++i) {
        m_towelSprites[i] = towels[i];
        m_towels.addObject(towels[i]);
    }

    m_patches = RubOut(kRubNumbers);
    for (eng::Sprite* patch :
         createNumberedSprites(this, "CC_Third_Tool_Dirt_%d.png", kPatchesAt, s.sx, s.sy, kDirtZ))
        m_patches.add(patch);
    m_webs = RubOut(kRubNumbers);
    for (eng::Sprite* web :
         createNumberedSprites(this, "CC_Forth_Tool_Dirt_%d.png", kWebsAt, s.sx, s.sy, kWebZ))
        m_webs.add(web);
    m_spongeSound = SoundWindow(m_beachObject, kSpongeSound);
    m_webSound = SoundWindow(m_beachObject, kWebSound);

    // Wires one rub-out family to its tool number and sound. The references name members of this
    // scene, so the stored handlers can go on using them after this function returns. m_bubbles
    // and m_webDust are still null here; the handlers read them when rubbing happens, after
    // buildToolPanel has made them.
    auto rubbing = [this](int tool, RubOut& family, SoundWindow& sound) {
        family.setHandlers({.rubbed =
                                [this, tool, &sound](int) {
                                    // The spray restarts just when the sound call reports success,
                                    // which keeps the two together and stops each small finger
                                    // move from restarting the particles.
                                    if (!sound.play()) return;
                                    (tool == 3 ? m_bubbles : m_webDust)->resetSystem();
                                },
                            .vanished =
                                [this, &family](int i) {
                                    eng::Node* d = family.dirt(i);
                                    d->setTag(10);
                                    m_panel->Particle1(d->getPosition(), 0, false, how_many_coin);
                                    // The hint moves on to the next dirt still showing.
                                    Show_Indication();
                                },
                            .finished = [this, tool] { toolDone(tool); }});
    };
    rubbing(3, m_patches, m_spongeSound);
    rubbing(4, m_webs, m_webSound);
}

void Chair_Clean::buildToolPanel() {
    const ViewScales s = ViewScales::current();
    m_toolPanel = createSprite(this, "Vollyball_Panel.png", kPanelAway, s.sx, s.sy, kToolPanelZ);
    for (int k = 1; k <= kTools; ++k)
        m_icons[static_cast<size_t>(k - 1)] =
            createSprite(m_toolPanel, numberedName("CC_Panel_Thumb_%d.png", k),
                         kIconHomes[static_cast<size_t>(k - 1)], 1, 1, 1);
    // The carried pictures are children of the icons and so travel with them. They hold a blank
    // texture until pickerMove puts in the picture of the gripped object.
    m_carriedRubbish = createSprite(icon(1), "Blank_Texture.png", kCarriedAt, 1, 1, 0);
    m_carriedTowel = createSprite(icon(2), "Blank_Texture.png", kCarriedAt, 1, 1, 0);
    m_carriedTowel->setRotation(kTowelTurn);
    m_bubbles = createStoppedParticles(icon(3), "bubblesSoap.plist", {50, 40}, 1, 1, 1);
    m_bubbles->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    // The dust has z -1, behind its icon, while the bubbles have z 1 and are drawn in front of
    // theirs.
    m_webDust = createStoppedParticles(icon(4), "DirtSearPart.plist", {55, 40}, 1, 1, -1);
    m_webDust->setPositionType(eng::ParticleSystem::PositionType::GROUPED);

    m_column = ToolColumn({.dimmed = kToolDone, .probePicture = "dummy_dot.png"});
    m_column.makeProbe(this, kProbeScale, kProbeScale, kProbeZ);
    m_column.setPanel(m_toolPanel, {.buttonIsTool = true, .homeTime = 0, .staysPut = true});
    // Tools join in number order, so column index i is tool i + 1. onTouchBegan, dropped, toolDone
    // and Tool_End all convert between the two.
    for (int k = 1; k <= kTools; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        m_column.add({.button = icon(k),
                      .home = kIconHomes[i],
                      .sprite = icon(k),
                      .grip = {.probeOffset = kProbeOffsets[i], .buttonOffset = kIconOffsets[i]}});
    }
}

// --- touches ---------------------------------------------------------------------------------

bool Chair_Clean::onTouchBegan(Vec2 p) {
    // A second tool can't be taken while one is in use, nor can any be taken while the basket is
    // still sliding or bouncing. Both pickers share that basket, and a new tool would change its
    // look in mid-move.
    if (m_inUse || m_basketBack->getNumberOfRunningActions() > 0) return true;
    const int i = m_column.toolUnder(p);
    // A negative index means that no tool is under the finger. The opacity test turns away icons
    // that are not fully opaque, such as ones dimmed to 150.
    if (i < 0 || icon(i + 1)->getOpacity() != 255 || !m_column.isReady(i)) return true;
    const int k = i + 1;
    play("tapbutton.mp3");
    m_current = k;
    icon(k)->setTexture(numberedName("CC_Panel_Use_%d.png", k));
    icon(k)->setLocalZOrder(kHeldZ);
    m_column.take(i, p);
    // Clears a grip flag that may be left from a drop whose reset has not yet run.
    setGrip(false);
    m_inUse = true;
    m_panel->Hide_Panal();
    // The pickers need the basket, and Dustbin_Action shows the hint itself. The rubbing tools
    // need just the hint.
    if (k <= 2)
        Dustbin_Action(1);
    else
        Show_Indication();
    return true;
}

void Chair_Clean::onTouchMoved(Vec2 p) {
    if (!m_inUse) return;
    // The probe has to move first, because the calls below test the rectangle that tip() returns
    // for it.
    m_column.follow(p);
    switch (m_current) {
        case 1:
        case 2:
            pickerMove(m_current, p);
            break;
        case 3:
            m_patches.rub(m_column.tip());
            break;
        case 4:
            m_webs.rub(m_column.tip());
            break;
        default:
            break;
    }
}

// Runs on each finger move and has two phases. With nothing carried it tries to grip the object
// under the tip; with an object carried it waits until the tip is over the basket, then passes the
// object to dropped. The finger position is unused, since the tip is what counts.
void Chair_Clean::pickerMove(int tool, Vec2) {
    BinCountdown& objects = picker(tool);
    const eng::Rect tip = m_column.tip();
    if (objects.carried() < 0) {
        // A full grip with nothing carried is the pause after a drop. It keeps the next object
        // from being gripped before the basket has finished bouncing.
        if (gripHolding()) return;
        const int i = objects.grip(tip);
        if (i < 0) return;
        m_hints->HideArrow1();
        setGrip(true);
        eng::Sprite* shown = tool == 1 ? m_carriedRubbish : m_carriedTowel;
        icon(tool)->setTexture(tool == 1 ? "CC_Panel_Use_1_1.png" : "CC_Panel_Use_2_2.png");
        play("put sound.mp3");
        // The real object stays in place, unseen, while its copy is shown on the tool. With i = 2
        // the rubbish copy is CC_Trash_Object_3.png.
        objects.object(i)->setOpacity(0);
        shown->setTexture(numberedName(tool == 1 ? "CC_Trash_Object_%d.png" : "CC_dirtyTowel_%d.png", i + 1));
        if (tool == 1) shown->setRotation(kCarriedTurn);
        Show_Indication();
        return;
    }
    if (!objects.isTipOverBin(tip, tool == 1 ? kRubbishDrop : kTowelDrop)) return;
    const int i = objects.bin();
    if (i >= 0) dropped(tool, i);
}

// Lands one object in the basket and, if it was the last, finishes the tool. The grip flag stays
// full on purpose until the timer below clears it.
void Chair_Clean::dropped(int tool, int object) {
    m_hints->HideArrow1();
    icon(tool)->setTexture(numberedName("CC_Panel_Use_%d.png", tool));
    icon(tool)->setPosition(kOutOfSight);
    (tool == 1 ? m_carriedRubbish : m_carriedTowel)->setTexture("Blank_Texture.png");
    BinCountdown& objects = picker(tool);
    eng::Node* piece = objects.object(object);
    // Makes the object visible again after pickerMove set it to 0. At 254 rather than 255,
    // Show_Indication no longer points at it and Dustbin_Action can tell that the towel is in the
    // basket.
    piece->setOpacity(kHolding);
    objects.squash(kBounceAfter, kBounce, kBounceHalf);
    // Frees the grip once the bounce is over, at 1 + 2 x 0.1 = 1.2 s. The check drops the reset if
    // the tool has been put down or changed by then.
    m_basketFront->after(kBounceAfter + 2 * kBounceHalf, [this, tool] {
        if (!m_inUse || m_current != tool) return;
        setGrip(false);
        Show_Indication();
    });
    play("Dustbin.mp3");
    m_panel->Particle1(m_basketBack->getPosition(), kBurstAfter, false, how_many_coin);
    piece->setLocalZOrder(kLandedZ);
    // Rubbish disappears when its jump ends, but towels remain visible in the basket, which is why
    // Dustbin_Action has to deal with them later.
    if (tool == 1)
        objects.jumpIn(object, kRubbishLanding, [piece] { piece->setVisible(false); });
    else
        objects.landInside(object, kTowelLanding);
    // For the towels, the first three drops stop here and the fourth goes on to finish the tool.
    if (objects.counted() < objects.objectCount()) return;
    const float endAfter = tool == 1 ? kRubbishEndAfter : kTowelEndAfter;
    after(endAfter, [this, tool] { Tool_End(tool); });
    m_column.markFinished(tool - 1);
    m_column.letGo();
    // Cleared at once, not in the delayed Tool_End, so another tool can be taken during the wait
    // and lifting the finger doesn't end this one a second time.
    m_inUse = false;
    m_done[static_cast<size_t>(tool)] = true;
    endCheck();
}

// Finishes a rubbing tool as soon as its last dirt has gone, even with the finger still down.
// Tool_End clears m_inUse, so later moves of that finger do nothing.
void Chair_Clean::toolDone(int tool) {
    m_done[static_cast<size_t>(tool)] = true;
    (tool == 3 ? m_bubbles : m_webDust)->setVisible(false);
    m_column.markFinished(tool - 1);
    Tool_End(tool);
    endCheck();
}

// Called after each finished tool; it goes past the loop once all four flags are set. m_ended
// keeps the stars and the hand-over from being scheduled again.
void Chair_Clean::endCheck() {
    for (int k = 1; k <= kTools; ++k)
        if (!m_done[static_cast<size_t>(k)]) return;
    if (m_ended) return;
    m_ended = true;
    m_done[4] = false;  // the end is scheduled once
    m_hints->Particle(windowCentre(), kStarsAfter, true);
    after(kHandOverAfter, [this] { Go_To_Decoration_View(); });
}

void Chair_Clean::onTouchEnded(Vec2) {
    // Done before the m_inUse check, because a finished tool has already cleared that flag and the
    // panel hidden in onTouchBegan must still come back.
    m_panel->Show_Panal();
    if (!m_inUse) return;
    m_hints->HideHand();
    m_hints->HideArrow1();
    Tool_End(m_current);
}

void Chair_Clean::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) guardedPanelBackKey(m_panel, m_ground);
}

// --- named members ---------------------------------------------------------------------------

void Chair_Clean::Panal_entry() {
    // The target is shifted left by i5Width; with a width of 40, for example, x is 61 - 40 = 21.
    m_toolPanel->runAction(
        eng::MoveTo::create(kPanelSlide, {kPanelInX - static_cast<float>(i5Width), kPanelY}));
    play("entry_Sound.mp3");
}

// The grip state is kept solely in the probe's opacity, so change it through setGrip and not on
// the sprite.
bool Chair_Clean::gripHolding() const {
    return m_column.probe()->getOpacity() == kHolding;
}

void Chair_Clean::setGrip(bool holding) {
    m_column.probe()->setOpacity(holding ? kHolding : kEmpty);
}

// Points at the next useful spot for m_current. A picker gets an arrow, to the basket when loaded
// and otherwise to the first object left; a rubbing tool gets a hand moving over the first dirt
// still showing. With nothing left, the old hint is just removed.
void Chair_Clean::Show_Indication() {
    const int k = m_current;
    if (k == 1 || k == 2) {
        BinCountdown& objects = picker(k);
        m_hints->HideArrow1();
        if (gripHolding() && objects.carried() >= 0) {
            // The arrow is placed from where the basket is now. With the basket at (858, 110) that
            // is (878, 210) for rubbish and (838, 190) for towels.
            const Vec2 b = m_basketBack->getPosition();
            m_hints->Arrow1Indi(k == 1 ? b + Vec2(20, 100) : b + Vec2(-20, 80), 0, kArrowScale, -1);
            return;
        }
        // Full opacity marks an object still lying about: a carried one has 0 and a dropped one
        // 254.
        for (int i = 0; i < objects.objectCount(); ++i)
            if (objects.object(i)->getOpacity() == 255) {
                m_hints->Arrow1Indi(objects.home(i), 0, kArrowScale, -1);
                return;
            }
        return;
    }
    if (k != 3 && k != 4) return;
    m_hints->HideHand();
    const RubOut& family = k == 3 ? m_patches : m_webs;
    const int i = family.firstShowing();
    if (i < 0) return;
    const Vec2 at = family.dirt(i)->getPosition();
    m_hints->TowWayMove(at - Vec2(10, 0), at + Vec2(10, 0), 0, kMoveHintDelay, kMoveHintScale, -1);
}

// The look follows m_current, so it must be set before this is called. For tools 3 and 4 the
// pictures and towels are left as they are.
void Chair_Clean::Dustbin_Action(int mode) {
    m_basketBack->stopAllActions();
    m_basketFront->stopAllActions();
    if (m_current == 2) {
        m_basketBack->setTexture("CC_Cloth_Basket_Back.png");
        m_basketFront->setTexture("CC_Cloth_Basket_Front.png");
    } else if (m_current == 1) {
        m_basketBack->setTexture("VollyBall_View_Trash.png");
        m_basketFront->setTexture("VollyBall_View_Trash_Front.png");
    }
    // Dropped towels must not show in the rubbish bin, as it is the same sprite. With two towels
    // in, taking tool 1 scales both to 0 and taking tool 2 brings them back to 1.
    if (m_current == 1 || m_current == 2)
        for (eng::Sprite* towel : m_towelSprites)
            if (towel->getOpacity() == kHolding) towel->setScale(m_current == 2 ? 1.0f : 0.0f);
    if (mode == 1) {
        Show_Indication();
        // m_rubbish moves the basket for both pickers, since the two counters hold the same
        // sprites.
        m_rubbish.slideIn(0);
        return;
    }
    m_hints->HideHand();
    m_hints->HideArrow1();
    m_rubbish.slideOut(0);
}

// Runs when the finger lifts, when a rubbing tool finishes, and after a delay when a picker
// finishes. The range check covers m_current, which is 0 until a tool has been taken.
void Chair_Clean::Tool_End(int tool) {
    if (tool < 1 || tool > kTools) return;
    // A tool taken since this end was scheduled stays in the finger; only this one's icon goes home.
    const bool inHand = m_inUse && m_current == tool;
    const bool another = m_inUse && m_current != tool;
    if (inHand && tool <= 2) {
        BinCountdown& objects = picker(tool);
        const int carried = objects.carried();
        if (carried >= 0) {
            (tool == 1 ? m_carriedRubbish : m_carriedTowel)->setTexture("Blank_Texture.png");
            // Back to 255, so that the hint counts the object as still to be collected.
            objects.object(carried)->setOpacity(255);
            objects.sendHome();
        }
    }
    eng::Sprite* i = icon(tool);
    i->stopAllActions();
    i->setTexture(numberedName("CC_Panel_Thumb_%d.png", tool));
    i->setLocalZOrder(1);
    i->setPosition(kIconHomes[static_cast<size_t>(tool - 1)]);
    // The grip, sprays, sounds and basket now belong to the newer tool, so a late end must leave
    // them alone.
    if (another) return;
    // After a picker's last drop the column has already let go, so this is for a tool still held.
    if (m_column.inHand() == tool - 1) m_column.putDown();
    setGrip(false);
    m_bubbles->stopSystem();
    m_webDust->stopSystem();
    Dustbin_Action(2);
    m_spongeSound.cutKeepingWindow();
    m_webSound.cutKeepingWindow();
    m_inUse = false;
}

void Chair_Clean::Go_To_Decoration_View() {
    BridgeClass::admobFullAd();
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(kFade, Chair_Decoration::createScene()));
}

void Chair_Clean::EnabledKeyBack() {
    KeyBackOn();
}
