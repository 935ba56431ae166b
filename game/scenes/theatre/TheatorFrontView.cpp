/*
 * Takes the player through two jobs in turn: wiping spots with a sponge, then swapping a lens.
 * While m_spongeHeld is set, moves go to the ToolColumn, whose tip rubs the RubOut; otherwise they
 * go to the SnapFit if it carries the lens. RubOut reports back through handlers, and its last one
 * sends the sponge away and brings in the hand with the dish. Fitting the lens shows the next
 * button, whose visibility is what lets a touch leave the scene.
 */
#include "scenes/theatre/TheatorFrontView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "scenes/theatre/TheatorBackView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_FrontView = nullptr;
Hand_Indication* hand_FrontView = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kCoinCounterAt{385, 722}, kBarAt{650, 722};  // raw
constexpr Vec2 kProjectorAt{512, 537}, kBrokenLensAt{715, 388}, kNextAt{974, 716};
constexpr std::array<Vec2, TheatorFrontView::kSpots> kSpotsAt = {{{437, 403}, {488, 488}, {819, 403}}};
// The hand's resting place; it waits at the same height with the window's width added to x.
constexpr Vec2 kDishHandIn{780, 183}, kDishLensAt{170, 60};  // the lens raw, in the hand
constexpr float kDishHandTime = 1;
// The sponge waits one design width to the right of its rest, at x 1919, and leaves to x 1500,
// beyond the right edge.
constexpr ToolColumn::Slide kSpongeSlide = {
    .waits = {1024 + 895, 207}, .rest = {895, 207}, .exit = {1500, 311}};
constexpr int kSpongeZ = 2;
// Both the sponge and the carried lens use this offset, unscaled, so the finger does not cover
// them.
constexpr Vec2 kProbeAt{513, 536}, kHeldAbove{0, 50};  // raw
constexpr float kProbeScale = 1.2f;
constexpr RubOut::Numbers kRub = {.step = 5, .threshold = 29};
constexpr SoundWindow::Numbers kScrub = {"sponge.mp3", 2};
constexpr int kLensDone = 20;
constexpr SnapFit::Numbers kLensNumbers = {.carryOffset = kHeldAbove,
                                           .carryScaled = false,
                                           .fit = SnapFit::Fit::BoxMeetsOutline,
                                           .putAtFinger = true,
                                           .doneTag = kLensDone,
                                           .pieceHidesWhileCarried = true};
constexpr float kSpotBurstDelay = 0.5f, kLensBurstDelay = 1, kPulse = 0.5f, kPulseTo = 1.2f;
constexpr float kHintDelay = 1, kHintScale = 0.5f, kHintSwing = 30;
constexpr int kHintRotation = -25;

}  // namespace

eng::Ptr<eng::Scene> TheatorFrontView::createScene() {
    return sceneWith(new TheatorFrontView());
}

bool TheatorFrontView::init() {
    if (!SceneLayer::init()) return false;
    isTherterOpen = true;
    isLevelClean = true;
    buildPanelAndHint();
    buildProjector();
    // The sponge has to be in the column before it can be called, hence after buildProjector. No
    // hint is set here; the first appears when the sponge is picked up.
    m_sponge.callToStation();
    finishPlaySceneSetUp();
    return true;
}

void TheatorFrontView::buildPanelAndHint() {
    m_hand = addHintLayer(100);
    keepInGlobal(hand_FrontView, m_hand);
    m_panel = addPanel(this, 110, kCoinCounterAt, kBarAt);
    keepInGlobal(setting_FrontView, m_panel);
}

void TheatorFrontView::buildProjector() {
    const ViewScales s = ViewScales::current();
    const float w = eng::Director::getInstance()->getWinSize().width;
    createSprite(this, "UP_PFV_Backgroun.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_PFV_Projector.png", s.scaled(kProjectorAt), s.sx, s.sy, 0);
    m_spots = RubOut(kRub);
    for (eng::Sprite* spot : createNumberedSprites(this, "UP_PFV_Dirt%d.png", kSpotsAt, s.sx, s.sy, 0))
        m_spots.add(spot);
    // The handlers reach m_sound through this, so it can be assigned just below; none of them runs
    // before a touch rubs a spot.
    m_spots.setHandlers({.rubbed = [this](int) { m_sound.play(); },
                         .vanished = [this](int spot) { spotCleaned(spot); },
                         .finished = [this] { spotsCleaned(); }});
    m_sound = SoundWindow(this, kScrub);
    // Parked to the right of the window: at scale 1 and a width of 1024 its x is 1804.
    m_dishHand = createSprite(this, "UP_PFV_HandMove.png", {w + kDishHandIn.x * s.sx, kDishHandIn.y * s.sy},
                              s.sx, s.sy, 0);
    // As a child of the hand the lens rides along with it, and its scale stays 1 because the hand
    // already carries the view's scale.
    m_dishLens = createSprite(m_dishHand, "UP_PFV_DishLense.png", kDishLensAt, 1, 1, 0);
    eng::Sprite* sponge =
        createSprite(this, "UP_SRC_PanelTool2.png", s.scaled(kSpongeSlide.waits), s.sx, s.sy, kSpongeZ);
    m_sponge = ToolColumn({.offsetsScaled = false});
    m_sponge.makeProbe(this, kProbeScale * s.sx, kProbeScale * s.sy, 100);
    m_sponge.probe()->setPosition(s.scaled(kProbeAt));
    // One sprite is both the button and the tool. Equal offsets put the rubbing point on the
    // sponge rather than under the finger: a touch at (400, 350) rubs at (400, 400).
    m_sponge.add(
        {.button = sponge, .sprite = sponge, .grip = {.spriteOffset = kHeldAbove, .probeOffset = kHeldAbove}},
        kSpongeSlide);
    m_brokenLens = createSprite(this, "UP_PFV_BrokenLense.png", s.scaled(kBrokenLensAt), s.sx, s.sy, 0);
    m_newLens = createSprite(this, "UP_PFV_Lence.png", kParkedPosition, s.sx, s.sy, 0);
    m_newLens->setVisible(false);
    m_lens = SnapFit(kLensNumbers);
    m_lens.add(m_dishLens, m_brokenLens);
    m_lens.setStandIn(m_newLens);
    m_next = createSprite(this, "Rv_PanelBtnRight.png", s.scaled(kNextAt), s.sx, s.sy, 0);
    m_next->setVisible(false);
}

bool TheatorFrontView::onTouchBegan(Vec2 p) {
    // The sponge has priority over the lens. No flag marks the stage: the lens stays out of reach
    // because its hand waits off to the right until the spots are gone.
    if (m_sponge.toolAt(p) >= 0) {
        Tap_Sound();
        m_spongeHeld = true;
        m_sponge.take(0, p);
        setIndication();
    } else if (m_dishLens->getTag() != kLensDone && m_dishLens->isVisible()) {
        // The dish lens is tested in the dish hand's space; its stand-in follows in the scene's.
        const Vec2 inHand = m_dishHand->convertToNodeSpace(convertToWorldSpace(p));
        if (m_lens.pick(inHand) >= 0) {
            Tap_Sound();
            m_newLens->setPosition(p);
        }
    }
    if (m_next->isVisible() && m_next->getBoundingBox().containsPoint(p)) {
        // Hidden before the ad and the scene change, so a second touch cannot ask for either
        // again.
        m_next->setVisible(false);
        BridgeClass::admobFullAd();
        eng::Director::getInstance()->replaceScene(TheatorBackView::createScene());
    }
    return true;
}

void TheatorFrontView::onTouchMoved(Vec2 p) {
    if (m_spongeHeld) {
        m_sponge.follow(p);
        m_spots.rub(m_sponge.tip());
    } else if (m_lens.carried() >= 0) {
        m_lens.carry(p);
        if (m_lens.fits()) lensFitted();
    }
}

void TheatorFrontView::onTouchEnded(Vec2) {
    if (m_spongeHeld) {
        m_spongeHeld = false;
        m_hand->HideHand();
        m_sound.cutKeepingWindow();
        m_sponge.putDown();  // back to its rest at once
    } else if (m_lens.carried() >= 0) {
        m_lens.sendHome();  // the new lens vanishes, the dish lens shows again
    }
}

void TheatorFrontView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void TheatorFrontView::spotCleaned(int spot) {
    m_panel->Particle1(m_spots.dirt(spot)->getPosition(), kSpotBurstDelay, false, how_many_coin);
    // Hidden here as well, because setIndication returns before its own HideHand when no spot is
    // left.
    m_hand->HideHand();
    setIndication();
}

void TheatorFrontView::spotsCleaned() {
    appriciation();
    // This runs inside the rub call of a move, with the finger still down. Clearing the flag keeps
    // the coming release from putting down a sponge that is already leaving.
    m_spongeHeld = false;
    m_sound.cutKeepingWindow();
    m_hand->HideHand();
    m_sponge.finish();  // off to (1500, 311)
    // Start and end differ by the window's width in x alone, so the hand slides in level, from
    // 1804 to 780 in the example above. lensFitted sends it back the same way.
    m_dishHand->runAction(eng::MoveTo::create(kDishHandTime, ViewScales::current().scaled(kDishHandIn)));
}

void TheatorFrontView::lensFitted() {
    const ViewScales s = ViewScales::current();
    const float w = eng::Director::getInstance()->getWinSize().width;
    m_lens.place();
    m_dishLens->setVisible(false);
    m_brokenLens->setVisible(false);
    m_panel->Particle1(m_brokenLens->getPosition(), kLensBurstDelay, false, how_many_coin);
    m_dishHand->runAction(
        eng::MoveTo::create(kDishHandTime, {w + kDishHandIn.x * s.sx, kDishHandIn.y * s.sy}));
    m_next->setVisible(true);
    // Each cycle lasts one second, half growing to 1.2 and half shrinking. Both targets include
    // the view's scale, so the button returns to its proper size.
    m_next->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(kPulse, kPulseTo * s.sx, kPulseTo * s.sy),
                               eng::ScaleTo::create(kPulse, s.sx, s.sy)})));
}

void TheatorFrontView::setIndication() {
    eng::Node* spot = m_spots.dirt(m_spots.firstShowing());
    if (!spot) return;
    // The hand sweeps 30 units to either side of the spot: for one at (437, 403) it goes from x
    // 407 to 467.
    const Vec2 at = spot->getPosition();
    m_hand->HideHand();
    m_hand->OneWayMove(at - Vec2(kHintSwing, 0), at + Vec2(kHintSwing, 0), kHintRotation, kHintDelay,
                       kHintScale, -1);
}

void TheatorFrontView::resetSFX() {
    m_sound.rearm();
}
