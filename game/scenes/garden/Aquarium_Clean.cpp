/*
 * Runs the cleaning as one chain of taps and drags. Taps on the lid, handles and water taps are
 * queued in m_steps, which is held twice while drag jobs are done: first the fish trip to the
 * bowl, then the lump, spray and sponge work. Drags go through m_drag and m_dragging, and the
 * tools test the box of the invisible m_probe that moves with them. Sprite opacity doubles as
 * state: 255 can be picked, while 254, 252 and 250 look nearly the same but fail the equality
 * test. m_fishStage tells netFish what the net must meet next, so it has to advance in step with
 * m_steps.
 */
#include "scenes/garden/Aquarium_Clean.h"

#include <span>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/scene/TransitionScene.h"
#include "eng/ui/ActionProgress.h"
#include "eng/ui/ProgressTimer.h"
#include "scenes/garden/AquariumDecoration.h"
#include "scenes/garden/AquariumTank.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_AquariumClean = nullptr;
Hand_Indication* hnd_AquariumClean[12] = {};

namespace {

using eng::Vec2;
using Drag = Aquarium_Clean::Drag;

// Opacity codes: where each target and tool stands.
constexpr uint8_t kEnabled = 255, kLocked = 254, kArmedAgain = 252, kUsed = 250, kFinished = 180, kGone = 0;

// These places are in design units and pass through ViewScales::scaled before use. Places inside
// the bowl, the net or the bin are in that sprite's own units instead and must not be scaled
// again, because the parent's scale already applies to them.
constexpr Vec2 kTank{512, 435};
constexpr Vec2 kLeftTap{136, 720}, kRightTap{865, 720};
constexpr Vec2 kGreenHandle{117, 476}, kRedHandle{907, 475};
constexpr Vec2 kLumpPlace{502, 336};
constexpr std::array<Vec2, Aquarium_Clean::kAlgae> kAlgaePlaces = {
    {{517, 466}, {514, 394}, {489, 493}, {507, 403}}};
constexpr std::array<Vec2, Aquarium_Clean::kSpots> kSpotPlaces = {
    {{214, 476}, {232, 375}, {377, 381}, {371, 462}, {584, 470}, {604, 362}, {674, 420}, {813, 473}}};
constexpr std::array<Vec2, 4> kButtonPlaces = {{{205, 151}, {420, 167}, {576, 116}, {773, 121}}};
// The values index both m_buttons and kButtonPlaces, and the picture number is the value plus one:
// kNetButton is 3 and shows AC_Tool_4.png. A change of order has to be made in the places and the
// pictures as well.
enum Tool { kBowl = 0, kSprayButton = 1, kSpongeButton = 2, kNetButton = 3 };

// The bowl's and the net's fish, in their holder's own units.
constexpr std::array<FishSwim, Aquarium_Clean::kFish> kBowlSwims = {{
    {{169, 50}, {0.15f, 0.15f}, {48, 52}, 5},
    {{48, 50}, {-0.15f, 0.15f}, {169, 48}, 5.5f},
    {{65, 25}, {-0.15f, 0.15f}, {142, 27}, 4.5f},
    {{142, 27}, {0.15f, 0.15f}, {65, 25}, 5.3f},
}};
constexpr std::array<Vec2, Aquarium_Clean::kFish> kNetFishPlaces = {{{82, 5}, {105, 7}, {65, 10}, {69, 35}}};
// A negative x scale mirrors the figure, so fish 2 and 3 face the other way from 1 and 4; the size
// is 0.25 for all four.
constexpr std::array<float, Aquarium_Clean::kFish> kNetFishScaleX = {0.25f, -0.25f, -0.25f, 0.25f};
constexpr float kNetFishScale = 0.25f;

constexpr Vec2 kBinStart{1500, 94}, kBinHome{953, 77};
constexpr float kBinIn = 0.2f;
constexpr Vec2 kBinDirtInBin{80, 139}, kShadowInBin{82, 17};

// Raw offsets from the finger or the tool.
constexpr Vec2 kSprayProbe{-40, 100};
// The net hangs by its top right corner, so its catching part lies to the left of and below the
// finger: a net at (600, 500) tests around (410, 390).
constexpr Vec2 kNetProbe{-190, -110};
constexpr Vec2 kFountainInSpray{3, 162};
constexpr float kNetMinX = 370, kNetMaxX = 870, kNetInFrontY = 700;
constexpr Vec2 kNetParked{651, 706};
constexpr float kNetToRest = 0.5f;
constexpr int kNetInFrontZ = 9, kNetRestingZ = 50;

constexpr float kBurstDelay = 0.1f;
constexpr float kHintDelay = 0.1f, kHintScale = 0.5f;
constexpr int kHintRotation = -30;
constexpr Vec2 kBowlArrow{185, 214}, kTankArrow{541, 564};
constexpr Vec2 kDrainedHint{86, 509}, kFilledHint{971, 498};
constexpr Vec2 kFirstGreenHint{153, 689}, kFirstRedHint{873, 696};
constexpr Vec2 kInBowlHint{79, 522}, kSpongedHint{960, 517};
constexpr Vec2 kBinArrow{973, 164}, kBinSparkle{939, 170};
constexpr Vec2 kStars{512, 384};

// Each time is used twice, for the water's movement and as the delay of the hint that follows, so
// the hand appears when the water has come to rest and touches are back.
constexpr float kDrainTime = 3.81f, kFillTime = 4.64f;
// Both directions use this one distance. If draining and filling moved by different amounts, the
// refilled water would not end where it started.
constexpr float kWaterDrop = 340;  // raw
constexpr float kTapFrame = 0.1f;
constexpr unsigned int kTapFlows = 10;

constexpr float kFlyBack = 0.2f, kFade = 0.1f;
constexpr float kRedirectAfter = 2, kStarsDelay = 0.5f;

}  // namespace

eng::Ptr<eng::Scene> Aquarium_Clean::createScene() {
    return sceneWith(new Aquarium_Clean());
}

// The order matters. The fish caches must be filled before buildTank and buildTools make figures
// from them, buildTools needs its sprites before buildSteps names them, and the first hint reads
// the position of the lid that buildTank made. Touches then stay paused for 1 s, as long as the
// cross-fade that opens the scene.
bool Aquarium_Clean::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();
    how_open = 0;
    fillFishCaches();
    buildPanelAndHints();
    buildRoom();
    buildTank();
    buildTools();
    buildSteps();
    m_wipeClip = SoundWindow(this, {.file = "aquarium wipe with brush.mp3", .window = 1.28f});
    hint()->Blink(m_lid->getPosition(), kHintRotation, kHintDelay, kHintScale, -1);
    finishPlaySceneSetUp();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Aquarium_Clean::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {641, 719}, {790, 719});
    keepInGlobal(stn_AquariumClean, m_panel);
    m_panel->PopUpCome(2);
    addHintLayers(m_hints, hnd_AquariumClean, 100);
}

void Aquarium_Clean::buildRoom() {
    ViewScales s = ViewScales::current();
    createSprite(this, "AC_Backgrounds.png", windowCentre(), s.sx, s.sy, 0);
    m_leftTap = createSprite(this, "AC_taps1.png", s.scaled(kLeftTap), s.sx, s.sy, 0);
    m_rightTap = createSprite(this, "AC_taps1.png", s.scaled(kRightTap), s.sx, s.sy, 0);
    createSprite(this, "AC_table.png", s.scaled(505, 172), s.sx, s.sy, 0);
    // Both taps start as used, although they have not been touched yet; a handle's step has to
    // raise its tap to kEnabled first.
    for (eng::Sprite* tap : {m_leftTap, m_rightTap}) tap->setOpacity(kUsed);
}

void Aquarium_Clean::buildTank() {
    ViewScales s = ViewScales::current();
    createSprite(this, "AC_AquiramBack_part.png", s.scaled(kTank), s.sx, s.sy, 0);
    createSprite(this, "AC_AquiramSand.png", s.scaled(kTank), s.sx, s.sy, 0);
    m_water = addTankWater(this, 0);
    m_upperGlass = createSprite(this, "AC_Aquiramup_glass.png", s.scaled(kTank), s.sx, s.sy, 0);
    m_greenHandle = createSprite(this, "AC_Green_1.png", s.scaled(kGreenHandle), s.sx, s.sy, 0);
    m_redHandle = createSprite(this, "AC_Red_1.png", s.scaled(kRedHandle), s.sx, s.sy, 0);
    m_lump = createSprite(this, "AC_dirt1.png", s.scaled(kLumpPlace), s.sx, s.sy, 0);
    for (eng::Sprite* locked : {m_greenHandle, m_redHandle, m_lump}) locked->setOpacity(kUsed);
    for (int k = 1; k <= kFish; ++k)
        m_tankFish[static_cast<size_t>(k - 1)] =
            addSwimmingFish(this, k, kTankSwims[static_cast<size_t>(k - 1)], 0, true);
    // std::copy does not check the room in its target, so the number of sprites made must not
    // exceed kAlgae. The place table is sized by the same constant, which keeps the two in line.
    m_algae = [&] {
        std::array<eng::Sprite*, kAlgae> algae{};
        std::vector<eng::Sprite*> made =
            createNumberedSprites(this, "AC_dirt%d.png", kAlgaePlaces, s.sx, s.sy, 0, 2);
        std::copy(made.begin(), made.end(), algae.begin());
        return algae;
    }();
    createSprite(this, "AC_Aquiram_FrontGlass.png", s.scaled(kTank), s.sx, s.sy, 2);
    m_lid = createSprite(this, "AC_Aquiramcap_1.png", s.scaled(512, 583), s.sx, s.sy, 2);

    m_bin = createSprite(this, "KC_bin.png", s.scaled(kBinStart), s.sx, s.sy, 0);
    // The dirt, the front and the shadow are children of the bin, so they slide in with it and
    // take plain scale 1. The dirt stays hidden until dropLump puts the lump in.
    m_binDirt = createSprite(m_bin, "AC_bin_dirt.png", kBinDirtInBin, 1, 1, 0);
    m_binDirt->setVisible(false);
    const eng::Size bin = m_bin->getContentSize();
    createSprite(m_bin, "KC_binFront.png", {bin.width / 2, bin.height / 2}, 1, 1, 2);
    createSprite(m_bin, "KC_Sedow.png", kShadowInBin, 1, 1, -2);
    m_bin->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kBinIn, s.scaled(kBinHome))));

    // Foam k and target k are added in the same pass, so the index that m_spots reports is also
    // the index into m_foam. The foam is hidden, but its box already serves as the target for the
    // spray.
    for (size_t k = 0; k < kSpotPlaces.size(); ++k) {
        m_foam[k] = createSprite(this, "DH_Bubbls.png", s.scaled(kSpotPlaces[k]), s.sx, s.sy, 0);
        m_foam[k]->setVisible(false);
        m_spots.add(m_foam[k]->getBoundingBox());
    }
    // The handlers reach m_sponge and m_buttons through this, and buildTools creates those only
    // after this method. Nothing may rub the algae before init has finished.
    m_algaeWipe = RubOut({.step = 5, .threshold = 10});
    for (eng::Sprite* patch : m_algae) m_algaeWipe.add(patch);
    m_algaeWipe.setHandlers({.rubbed = [this](int) { hint()->HideArrow(); },
                             .vanished = [this](int) { ++m_algaeCount; },
                             .finished =
                                 [this] {
                                     for (eng::Sprite* foam : m_foam) foam->setVisible(false);
                                     eng::AudioEngine::getInstance()->stopAllEffects();
                                     flyBack(m_sponge, m_buttons[kSpongeButton], kFinished);
                                     // Ending the drag here makes the coming onTouchEnded return
                                     // early. Otherwise it would send the sponge home a second
                                     // time and set its button to kEnabled, and the finished tool
                                     // could be picked again.
                                     m_dragging = false;
                                     m_redHandle->setOpacity(kEnabled);
                                     // Lifts the hold set by the second green handle step, so the
                                     // red handle is the next step that answers.
                                     m_steps.start();
                                     hint()->Blink(ViewScales::current().scaled(kSpongedHint), 30, kHintDelay,
                                                   kHintScale, -1);
                                     m_panel->Show_Panal();
                                 }});
}

void Aquarium_Clean::buildTools() {
    ViewScales s = ViewScales::current();
    createSprite(this, "AC_Tooltable.png", s.scaled(487, 80), s.sx, s.sy, 0);
    for (size_t b = 0; b < m_buttons.size(); ++b) {
        m_buttons[b] = createSprite(this, numberedName("AC_Tool_%d.png", static_cast<int>(b) + 1),
                                    s.scaled(kButtonPlaces[b]), s.sx, s.sy, 0);
        // All four start locked at 254, which pickTool refuses. The bowl is never raised to
        // kEnabled, so it serves as a place for the fish and not as a tool.
        m_buttons[b]->setOpacity(kLocked);
    }
    eng::Sprite* bowl = m_buttons[kBowl];
    // The bowl has its own four fish, separate from those of the tank and the net. Moving fish
    // from one place to another only swaps visibility between the three sets; no figure changes
    // its parent.
    for (int k = 1; k <= kFish; ++k) {
        eng::SkeletonAnimation* fish =
            addSwimmingFish(bowl, k, kBowlSwims[static_cast<size_t>(k - 1)], 0, false);
        fish->setVisible(false);
        m_bowlFish[static_cast<size_t>(k - 1)] = fish;
    }
    // At z 1 the front of the bowl covers the fish, which swim at z 0.
    createSprite(bowl, "AC_ToolBowl_Up.png", {104, 85}, 1, 1, 1);

    // The probe is never shown; what counts is its bounding box, the area in which a tool works.
    // It is parked between drags so that it does not rest on a target.
    m_probe = createSprite(this, "CloseNormal.png", kParkedPosition, 1.8f, 1.8f * ScaleXY, -55);
    m_probe->setVisible(false);

    m_spray = createSprite(this, "AC_Use_spray.png", kParkedPosition, s.sx, s.sy, 50);
    // The anchor at the bottom centre makes the finger hold the spray by its foot, with the
    // fountain and the probe above it.
    m_spray->setAnchorPoint({0.5f, 0});
    m_fountain = createStoppedParticles(m_spray, "fountain.plist", kFountainInSpray, 1, 1, 1);

    m_net = createSprite(this, "AC_Use_Net.png", kParkedPosition, s.sx, s.sy, 0);
    m_net->setAnchorPoint({1, 1});
    for (size_t k = 0; k < m_netFish.size(); ++k) {
        eng::Ptr<eng::SkeletonAnimation> fish = makeFish(static_cast<int>(k) + 1);
        fish->setPosition(kNetFishPlaces[k]);
        fish->setScale(kNetFishScaleX[k], kNetFishScale);
        fish->setVisible(false);
        // The array keeps a plain pointer, while the local Ptr ends with this pass. The fish lives
        // on because addChild makes the net its owner, so the pointers are good as long as the net
        // is.
        m_netFish[k] = fish.get();
        m_net->addChild(fish, 0);
    }
    const eng::Size net = m_net->getContentSize();
    m_netFront = createSprite(m_net, "AC_Use_Front.png", {net.width / 2, net.height / 2}, 1, 1, 1);

    m_sponge = createSprite(this, "AC_Usesponge.png", kParkedPosition, s.sx, s.sy, 50);
    for (eng::Sprite* tool : {m_spray, m_net, m_netFront, m_sponge}) tool->setOpacity(kGone);
}

// Registers seven steps in playing order: lid, green handle, left tap, green handle, red handle,
// right tap, red handle. Each handle is added twice with different work, so the position in the
// sequence decides whether a tap opens or closes it. The sequence is held after the lid and after
// the second green step; netFish and the sponge's finished handler start it again.
void Aquarium_Clean::buildSteps() {
    ViewScales s = ViewScales::current();
    // Captures the scales by value, since the steps that copy this lambda run long after this
    // method has returned.
    auto hintAt = [s](Vec2 p) { return s.scaled(p); };
    // Every step taps and hides the hand before its own work.
    auto add = [this](eng::Node* node, std::function<void()> work) {
        m_steps.add(node, [this, work = std::move(work)] {
            Tap_Sound();
            hint()->HideHand();
            work();
        });
    };
    add(m_lid, [this] {
        m_lid->setOpacity(kGone);
        m_buttons[kNetButton]->setOpacity(kEnabled);
        stepPays(m_lid);
        hint()->OneWayMove(m_buttons[kNetButton]->getPosition(), m_upperGlass->getPosition(), kHintRotation,
                           kHintDelay, kHintScale, -1);
        m_steps.hold();  // until the fish are in the bowl
    });
    add(m_greenHandle, [this, hintAt] {
        m_greenHandle->setOpacity(kUsed);
        m_greenHandle->setTexture("AC_Green_2.png");
        hint()->Blink(hintAt(kFirstGreenHint), kHintRotation, kHintDelay, kHintScale, -1);
        m_leftTap->setOpacity(kEnabled);
        stepPays(m_greenHandle);
    });
    add(m_leftTap, [this] {
        m_leftTap->setOpacity(kUsed);
        Empty_Water();
        // Empty_Water has just switched touches off until the tank is drained, so the handle can
        // be armed at once without being closed too early. The right tap's step does the same with
        // the red handle.
        m_greenHandle->setOpacity(kArmedAgain);
        stepPays(m_leftTap);
    });
    add(m_greenHandle, [this] {
        m_greenHandle->setOpacity(kUsed);
        m_greenHandle->setTexture("AC_Green_1.png");
        m_lump->setOpacity(kEnabled);
        hint()->OneWayMove(m_lump->getPosition(), m_bin->getPosition(), kHintRotation, kHintDelay, kHintScale,
                           -1);
        stepPays(m_greenHandle);
        m_steps.hold();  // until the sponge is done
    });
    add(m_redHandle, [this, hintAt] {
        m_redHandle->setOpacity(kUsed);
        m_redHandle->setTexture("AC_Red_2.png");
        hint()->Blink(hintAt(kFirstRedHint), kHintRotation, kHintDelay, kHintScale, -1);
        m_rightTap->setOpacity(kEnabled);
        stepPays(m_redHandle);
    });
    add(m_rightTap, [this] {
        m_rightTap->setOpacity(kUsed);
        Fill_Water();
        m_redHandle->setOpacity(kArmedAgain);
        stepPays(m_rightTap);
    });
    // Two things have to happen together here: the net's button is enabled and the stage moves
    // from 5 to 6. At stage 5 netFish would still treat the net as one full of fish on its way to
    // the bowl.
    add(m_redHandle, [this] {
        m_redHandle->setOpacity(kUsed);
        m_redHandle->setTexture("AC_Red_1.png");
        m_buttons[kNetButton]->setOpacity(kEnabled);
        hint()->OneWayMove(m_buttons[kNetButton]->getPosition(), m_buttons[kBowl]->getPosition(),
                           kHintRotation, kHintDelay, kHintScale, -1);
        stepPays(m_redHandle);
        ++m_fishStage;  // from the bowl: 5 to 6
    });
    m_steps.start();
}

// --- touches ---------------------------------------------------------------------------------

bool Aquarium_Clean::onTouchBegan(Vec2 p) {
    // A queued step has the first claim on a touch, then the lump, then the tools. The lump is
    // tested even while m_dragging is set, because the net's drag from the first fish trip is
    // still engaged at that point; tapLump replaces it, and the release of the lump finally ends
    // it.
    if (!m_steps.tap(p)) tapLump(p);
    if (!m_dragging) pickTool(p);
    return true;
}

bool Aquarium_Clean::tapLump(Vec2 p) {
    if (m_lump->getOpacity() != kEnabled || !m_lump->getBoundingBox().containsPoint(p)) return false;
    Tap_Sound();
    hint()->HideHand();
    // Lifts the lump above the front glass and the lid, which are at z 2, so that it is carried in
    // front of the tank.
    m_lump->setLocalZOrder(3);
    m_drag = Drag::Lump;
    m_dragging = true;
    m_lump->setPosition(p);
    hint()->ArrowHint(ViewScales::current().scaled(kBinArrow), kHintRotation, kHintDelay, kHintScale, -1);
    return true;
}

// Swaps the button for its tool: the button drops to opacity 0 and the tool rises to 255 under the
// finger. One touch picks at most one tool, and the exact test for 255 keeps out locked, used and
// finished buttons as well as one still fading back in.
bool Aquarium_Clean::pickTool(Vec2 p) {
    for (size_t b = 0; b < m_buttons.size(); ++b) {
        eng::Sprite* button = m_buttons[b];
        if (!button->getBoundingBox().containsPoint(p) || button->getOpacity() != kEnabled) continue;
        Tap_Sound();
        m_panel->Hide_Panal();
        hint()->HideHand();
        m_dragging = true;
        button->setOpacity(kGone);
        switch (b) {
            case kSprayButton:
                m_drag = Drag::Spray;
                m_spray->setOpacity(255);
                m_spray->setPosition(p);
                m_fountain->resetSystem();
                eng::AudioEngine::getInstance()->playEffect("Mouth Spray.mp3", true, 1.0f, 0.0f, 1.0f);
                break;
            case kSpongeButton:
                m_drag = Drag::Sponge;
                m_sponge->setOpacity(255);
                m_sponge->setPosition(p);
                hint()->ArrowHint(m_algae[0]->getPosition(), 30, 0, kHintScale, -1);
                break;
            default:  // the net takes the finger's place on the first move
                m_drag = Drag::Net;
                m_net->setOpacity(255);
                m_netFront->setOpacity(255);
                break;
        }
        return true;
    }
    return false;
}

void Aquarium_Clean::onTouchMoved(Vec2 p) {
    if (!m_dragging) return;
    switch (m_drag) {
        case Drag::Spray:
            m_spray->setPosition(p);
            // The probe has to move before the check, which reads its box. A finger at (400, 300)
            // tests the foam around (360, 400), where the jet is.
            m_probe->setPosition(p + kSprayProbe);
            WaterSpred_Check();
            break;
        case Drag::Sponge:
            m_sponge->setPosition(p);
            m_probe->setPosition(p);
            DustRemove_Check();
            m_wipeClip.play();
            break;
        case Drag::Net:
            moveNet(p);
            break;
        case Drag::Lump:
            m_lump->setPosition(p);
            break;
        case Drag::None:
            break;
    }
}

// One move can cover several spots, so the loop asks until apply gives a negative index; it ends
// because a spot is given out once. With six counted and two more under the probe, the count goes
// to eight in this call and the spraying is finished at once.
void Aquarium_Clean::WaterSpred_Check() {
    const eng::Rect probe = m_probe->getBoundingBox();
    bool counted = false;
    for (int spot = m_spots.apply(probe); spot >= 0; spot = m_spots.apply(probe)) {
        eng::Sprite* foam = m_foam[static_cast<size_t>(spot)];
        foam->setOpacity(kLocked);
        foam->setVisible(true);
        ++m_sprayCount;
        counted = true;
    }
    if (!counted || m_sprayCount < kSpots) return;
    m_probe->setPosition(kParkedPosition);
    // kFinished leaves the button at 180, so the spray cannot be taken again. The drag ends here
    // too, which keeps onTouchEnded from enabling the button after all.
    flyBack(m_spray, m_buttons[kSprayButton], kFinished);
    m_dragging = false;
    m_fountain->stopSystem();
    m_panel->Show_Panal();
    hint()->OneWayMove(m_buttons[kSpongeButton]->getPosition(), m_upperGlass->getPosition(), kHintRotation,
                       kHintDelay, kHintScale, -1);
    m_buttons[kSpongeButton]->setOpacity(kEnabled);
    eng::AudioEngine::getInstance()->stopAllEffects();
    m_wipeClip.rearm();
}

void Aquarium_Clean::DustRemove_Check() {
    m_algaeWipe.rub(m_probe->getBoundingBox());
}

void Aquarium_Clean::moveNet(Vec2 p) {
    ViewScales s = ViewScales::current();
    Vec2 at = m_net->getPosition();
    // x follows the finger only strictly between the limits, while y follows it freely. At scale 1
    // a finger at x 900 leaves the net at its last x and still moves it up and down.
    if (p.x > kNetMinX * s.sx && p.x < kNetMaxX * s.sx) at.x = p.x;
    at.y = p.y;
    m_net->setPosition(at);
    if (at.y > kNetInFrontY * s.sy) m_net->setLocalZOrder(kNetInFrontZ);
    m_probe->setPosition(at + kNetProbe);
    netFish();
}

// Works as a state machine on m_fishStage, called after each net move. Below 4 it collects fish
// from the tank, at 5 it waits for the arrow over the bowl, at 6 for the bowl itself, at 7 for the
// arrow over the tank. Stage 5 covers both the way to the bowl and the stay in it.
void Aquarium_Clean::netFish() {
    ViewScales s = ViewScales::current();
    const eng::Rect probe = m_probe->getBoundingBox();
    // The hint arrow is itself the drop target. Moving or hiding that hint therefore changes where
    // the net can be emptied.
    auto onArrow = [&] { return hint()->arrow()->getBoundingBox().intersectsRect(probe); };
    auto show = [](std::array<eng::SkeletonAnimation*, kFish>& fish, bool shown) {
        for (eng::SkeletonAnimation* f : fish) f->setVisible(shown);
    };
    if (m_fishStage < kFish) {
        for (size_t k = 0; k < m_tankFish.size(); ++k) {
            // The visibility test lets a fish count once: as soon as it is netted it is hidden,
            // and later moves pass over it. Two fish under the probe are both taken in the same
            // move.
            if (!m_tankFish[k]->isVisible() || !m_tankFish[k]->getBoundingBox().intersectsRect(probe))
                continue;
            m_tankFish[k]->setVisible(false);
            m_netFish[k]->setVisible(true);
            ++m_fishStage;
        }
        if (m_fishStage < kFish) return;
        m_fishStage = 5;
        hint()->ArrowHint(s.scaled(kBowlArrow), kHintRotation, kHintDelay, kHintScale, -1);
        // The net travels to its resting place by itself for 0.5 s; the pause of 1 s keeps finger
        // moves from pulling against that action.
        pauseTouchesFor(1);
        m_net->runAction(
            eng::Sequence::create({eng::MoveTo::create(kNetToRest, s.scaled(kNetParked)),
                                   eng::CallFunc::create([this] { m_net->setLocalZOrder(kNetRestingZ); })}));
        return;
    }
    if (m_fishStage == 5) {
        if (!onArrow()) return;
        eng::AudioEngine::getInstance()->playEffect("fish put  in bowl.mp3", false, 1.0f, 0.0f, 1.0f);
        hint()->HideArrow();
        show(m_netFish, false);
        show(m_bowlFish, true);
        netAway();  // the drag stays engaged, unseen, until the lump is picked
        m_panel->Show_Panal();
        m_greenHandle->setOpacity(kEnabled);
        m_steps.start();
        hint()->Blink(s.scaled(kInBowlHint), kHintRotation, kHintDelay, kHintScale, -1);
        return;
    }
    if (m_fishStage == 6) {
        if (!m_buttons[kBowl]->getBoundingBox().intersectsRect(probe)) return;
        m_fishStage = 7;
        show(m_bowlFish, false);
        show(m_netFish, true);
        hint()->ArrowHint(s.scaled(kTankArrow), kHintRotation, kHintDelay, kHintScale, -1);
        return;
    }
    if (m_fishStage != 7 || !onArrow()) return;
    eng::AudioEngine::getInstance()->playEffect("fish put  in bowl.mp3", false, 1.0f, 0.0f, 1.0f);
    m_fishStage = 8;
    hint()->HideArrow();
    m_dragging = false;
    show(m_netFish, false);
    show(m_tankFish, true);
    netAway();
    m_panel->Show_Panal();
    hint()->Particle(s.scaled(kStars), kStarsDelay, true);
    scheduleOnce([this](float dt) { Redirect(dt); }, kRedirectAfter, "Redirect");
}

// Takes 0.3 s: the net flies to its button in 0.2 s and fades in 0.1 s, while the front and the
// button wait out the flight and fade in the same 0.1 s. Unlike flyBack it also parks the net, as
// pickTool gives the net no new position. The button ends at kUsed, so it stays shut until the
// last red handle step enables it.
void Aquarium_Clean::netAway() {
    eng::Sprite* button = m_buttons[kNetButton];
    m_net->runAction(
        eng::Sequence::create({eng::MoveTo::create(kFlyBack, button->getPosition()),
                               eng::FadeTo::create(kFade, 0), eng::Place::create(kParkedPosition)}));
    m_netFront->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFlyBack), eng::FadeTo::create(kFade, 0)}));
    button->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFlyBack), eng::FadeTo::create(kFade, kUsed)}));
}

// buttonTo decides whether the tool can be used again: kEnabled after an early release, kFinished
// when its job is done. The button is at 0 from the pick and counts as enabled only when its fade
// reaches 255.
void Aquarium_Clean::flyBack(eng::Sprite* tool, eng::Sprite* button, uint8_t buttonTo) {
    tool->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kFlyBack, button->getPosition()), eng::FadeTo::create(kFade, 0)}));
    button->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFlyBack), eng::FadeTo::create(kFade, buttonTo)}));
}

void Aquarium_Clean::onTouchEnded(Vec2) {
    m_wipeClip.stop();
    // A lifted finger leaves the net where it is; the next touch moves it on.
    if (!m_dragging || m_drag == Drag::Net) return;
    eng::AudioEngine::getInstance()->stopAllEffects();
    m_panel->Show_Panal();
    // m_drag keeps its last value after a drag; m_dragging alone tells whether one is going on.
    m_dragging = false;
    pauseTouchesFor(0.2f);
    m_probe->setPosition(kParkedPosition);
    for (int layer = 0; layer < 10; ++layer) m_hints[static_cast<size_t>(layer)]->HideArrow();
    switch (m_drag) {
        case Drag::Lump:
            dropLump();
            break;
        case Drag::Spray:
            m_fountain->stopSystem();
            // Letting go early loses nothing: the spots already foamed stay counted, and the next
            // pick goes on from there.
            flyBack(m_spray, m_buttons[kSprayButton], kEnabled);
            break;
        case Drag::Sponge:
            flyBack(m_sponge, m_buttons[kSpongeButton], kEnabled);
            break;
        default:
            break;
    }
}

// A miss sends the lump home with its opacity still at kEnabled, so it can be picked up again; its
// z drops to 1 only on arrival, which keeps it in front of the glass during the flight. A hit sets
// it to 0, which tapLump refuses, and opens the spraying.
void Aquarium_Clean::dropLump() {
    if (!m_lump->getBoundingBox().intersectsRect(m_bin->getBoundingBox())) {
        m_lump->runAction(
            eng::Sequence::create({eng::MoveTo::create(0.2f, ViewScales::current().scaled(kLumpPlace)),
                                   eng::CallFunc::create([this] { m_lump->setLocalZOrder(1); })}));
        return;
    }
    m_lump->setOpacity(kGone);
    m_binDirt->setVisible(true);
    m_buttons[kSprayButton]->setOpacity(kEnabled);
    hint()->OneWayMove(m_buttons[kSprayButton]->getPosition(), m_upperGlass->getPosition(), kHintRotation,
                       kHintDelay, kHintScale, -1);
    hint()->Particle(ViewScales::current().scaled(kBinSparkle), kBurstDelay, false);
}

// --- the water ---------------------------------------------------------------------------------

void Aquarium_Clean::Empty_Water() {
    m_leftTap->runAction(
        eng::Animate::create(eng::Animation::create({"AC_taps2.png", "AC_taps1.png"}, kTapFrame, kTapFlows)));
    eng::AudioEngine::getInstance()->playEffect("aquarium empty.mp3", false, 1.0f, 0.0f, 1.0f);
    Touch_Disable();
    m_water->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::ProgressFromTo::create(kDrainTime, 100, 0),
                                                   eng::MoveBy::create(kDrainTime, {0, -kWaterDrop})}),
                               eng::CallFunc::create([this] { Touch_Enable(); })}));
    hint()->Blink(ViewScales::current().scaled(kDrainedHint), kHintRotation, kDrainTime, kHintScale, -1);
}

void Aquarium_Clean::Fill_Water() {
    m_rightTap->runAction(
        eng::Animate::create(eng::Animation::create({"AC_taps2.png", "AC_taps1.png"}, kTapFrame, kTapFlows)));
    eng::AudioEngine::getInstance()->playEffect("aquarium fill with water.mp3", false, 1.0f, 0.0f, 1.0f);
    Touch_Disable();
    m_water->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::ProgressFromTo::create(kFillTime, 0, 100),
                                                   eng::MoveBy::create(kFillTime, {0, kWaterDrop})}),
                               eng::CallFunc::create([this] { Touch_Enable(); })}));
    hint()->Blink(ViewScales::current().scaled(kFilledHint), kHintRotation, kFillTime, kHintScale, -1);
}

// Takes the node's position as it stands, which fits because the lid, handles and taps are direct
// children of the scene. A child of another sprite would put the burst in the wrong place.
void Aquarium_Clean::stepPays(const eng::Node* at) {
    m_panel->Particle1(at->getPosition(), kBurstDelay, false, how_many_coin);
}

void Aquarium_Clean::Sound_Allow() {
    m_wipeClip.rearm();
}

void Aquarium_Clean::Redirect(float) {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(1, AquariumDecoration::createScene()));
}

void Aquarium_Clean::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}
