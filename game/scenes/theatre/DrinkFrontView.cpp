/*
 * Runs the drink order as a chain of states held in the glass front's tag, m_mode and the flags
 * m_glassPlaced and m_juiceDone. The flavour is drawn first, because the tap, the bubble and the
 * table row used later follow from it. A lift starts a drag, a move that reaches the drop square
 * ends it in placeGlass or serveGlass, and between the two a tap on the tap calls pour, whose
 * stream ends in JuiceDone. A drag let go early puts the glass back where it was lifted and shows
 * the hint again.
 */
#include "scenes/theatre/DrinkFrontView.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/ui/ActionProgress.h"
#include "eng/ui/ProgressTimer.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

setting_panel* setting_DrinkFront = nullptr;
Hand_Indication* hand_DrinkFront = nullptr;

namespace {

using eng::Vec2;

// One tap's geometry in unscaled design coordinates. Sprites get these points through
// ViewScales::scaled, while targetSquare is handed the raw point. The index is the flavour minus
// one: flavour 3 uses row 2, with its tap at {594, 450} and the glass at {598, 316}.
struct FlavourRow {
    Vec2 tap;
    Vec2 fillPoint;    // where the glass stands under the tap
    Vec2 streamPoint;  // the stream's top-left corner
};
constexpr std::array<FlavourRow, DrinkFrontView::kFlavours> kFlavourRows = {{
    {{419, 464}, {418, 329}, {402, 436}},
    {{506, 453}, {505, 318}, {494, 436}},
    {{594, 450}, {598, 316}, {586, 433}},
    {{681, 450}, {684, 315}, {672, 432}},
    {{769, 455}, {771, 321}, {759, 436}},
    {{855, 465}, {861, 325}, {846, 445}},
}};
// Pins kFlavours to the six rows written above. With kFlavours raised to 7 and no new row, the
// seventh would silently be all zeros; here the build stops instead.
static_assert(kFlavourRows.size() == 6);

constexpr Vec2 kMachineAt{635, 410};
constexpr Vec2 kTrayAt{149, 252};
constexpr Vec2 kShadowAt{627, 462};
constexpr Vec2 kTopPartAt{627, 571};
constexpr int kTopPartZ = 5;
constexpr Vec2 kGlassStart{174, 306};
// The stream is at 0 percent here, so nothing of it shows until placeGlass has moved it under the
// ordered tap.
constexpr Vec2 kStreamWaiting{760, 293};
constexpr int kStreamZ = 1;
constexpr Vec2 kGlassShadowInGlass{33, 12};
constexpr Vec2 kFillInGlass{0, -2};
constexpr Vec2 kBubbleAt{17, 386};
constexpr Vec2 kOrderInBubble{137, 180};
constexpr float kBubbleGrows = 1, kBubbleShrinks = 0.5f;
constexpr Vec2 kServingSpot{153, 257};
constexpr eng::Size kDropSquare{30, 30};
// Above the machine's top part at 5, so the carried glass passes in front of it, and below the
// hint layer at 100 and the panel at 110.
constexpr int kCarriedZ = 20;
// While the glass stands under the tap, the stream falls into it between its back and front.
constexpr int kPlacedFrontZ = 3, kPlacedStreamZ = 2, kPlacedBackZ = 1;
constexpr int kPouringTapZ = 3;
// The stream grows for 0.5 s and stays for 2.5 s, together the 3 s of kFillTime, so JuiceDone
// comes when the glass is full. Change the three together.
constexpr float kFillTime = 3, kStreamTime = 0.5f, kStreamHides = 2.5f;
constexpr float kServeBurstDelay = 0.2f, kPopAfter = 1;
constexpr float kFirstHintDelay = 2, kHintDelay = 0.5f, kHintScale = 0.5f;
constexpr float kRingDelay = 0.2f, kBlinkDelay = 0.2f;

}  // namespace

eng::Ptr<eng::Scene> DrinkFrontView::createScene() {
    return sceneWith(new DrinkFrontView());
}

bool DrinkFrontView::init() {
    if (!SceneLayer::init()) return false;
    isTherterOpen = true;
    how_open = 1;
    isLevelClean = true;
    // Counted from 1, as the picture names are. It must lie in 1 to kFlavours: otherwise no tap
    // would match in buildMachine, m_tap would stay null and the table would be read out of range.
    m_flavour = eng::Random::uniformInt(1, kFlavours);
    WhichJuiceFlavor = m_flavour;
    buildPanelAndHint();
    buildMachine();
    buildGlass();
    // Reads the positions of the glass and the tap, so it has to follow buildMachine and
    // buildGlass.
    m_hand->OneWayMove(m_glassFront->getPosition(), m_tap->getPosition(), 0, kFirstHintDelay, kHintScale, -1);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void DrinkFrontView::buildPanelAndHint() {
    m_panel = addPanel(this, 110, {185, 719}, {320, 719});
    keepInGlobal(setting_DrinkFront, m_panel);
    m_hand = addHintLayer(100);
    keepInGlobal(hand_DrinkFront, m_hand);
}

void DrinkFrontView::buildMachine() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "UP_DJV_BG.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_MachineDrink.png", s.scaled(kMachineAt), s.sx, s.sy, 0);
    m_tray = createSprite(this, "UP_DMV_Plate.png", s.scaled(kTrayAt), s.sx, s.sy, 0);
    createSprite(this, "UP_DJV_JuiceShadow.png", s.scaled(kShadowAt), s.sx, s.sy, 0);
    for (size_t i = 0; i < kFlavourRows.size(); ++i) {
        eng::Sprite* tap = createSprite(this, numberedName("UP_DJV_JuiceItem%d.png", static_cast<int>(i) + 1),
                                        s.scaled(kFlavourRows[i].tap), s.sx, s.sy, 0);
        if (static_cast<int>(i) + 1 == m_flavour) m_tap = tap;
    }
    createSprite(this, "UP_DJV_MachineTopPart.png", s.scaled(kTopPartAt), s.sx, s.sy, kTopPartZ);
}

void DrinkFrontView::buildGlass() {
    const ViewScales s = ViewScales::current();
    m_glassBack = createSprite(this, "UP_DJV_GlassBack.png", s.scaled(kGlassStart), s.sx, s.sy, 0);
    // The bar changes in height alone and is anchored at its top left corner, matching
    // streamPoint, so the juice runs downwards from the tap. Its picture is a placeholder that
    // pour replaces with the ordered flavour's.
    auto stream = eng::ProgressTimer::create(eng::Sprite::create("UP_DJV_Juice1DrpAnim1.png"));
    stream->setType(eng::ProgressTimer::Type::BAR);
    stream->setAnchorPoint({0, 1});
    stream->setMidpoint({0, 1});
    stream->setBarChangeRate({0, 1});
    stream->setPercentage(0);
    stream->setScale(s.sx, s.sy);
    stream->setPosition(s.scaled(kStreamWaiting));
    addChild(stream, kStreamZ);
    m_stream = stream.get();
    m_glassFront = createSprite(this, "UP_DJV_GlassFront.png", s.scaled(kGlassStart), s.sx, s.sy, 0);
    m_glassFront->setTag(kGlassAtStart);
    m_glassShadow = createSprite(m_glassFront, "UP_DJV_GlassShadow1.png", kGlassShadowInGlass, 1, 1, -1);
    // Rises from the bottom of the glass. As a child of the glass front it travels with it when
    // carried, and its z of -1 draws it behind the front.
    auto fill = eng::ProgressTimer::create(eng::Sprite::create("UP_DMV_Juice3.png"));
    fill->setType(eng::ProgressTimer::Type::BAR);
    fill->setAnchorPoint({0, 0});
    fill->setPosition(kFillInGlass);
    fill->setMidpoint({1, 0});
    fill->setBarChangeRate({0, 1});
    fill->setPercentage(0);
    m_glassFront->addChild(fill, -1);
    m_fill = fill.get();

    // Starts at scale 0 and bounces up to the view scale; placeGlass shrinks it away again.
    m_bubble = createSprite(this, "UP_DJV_Popup.png", s.scaled(kBubbleAt), 0, 0, 0);
    m_bubble->setAnchorPoint({0, 0});
    createSprite(m_bubble, numberedName("UP_DJV_Popup%d.png", m_flavour), kOrderInBubble, 1, 1, 0);
    m_bubble->runAction(eng::EaseBounceOut::create(eng::ScaleTo::create(kBubbleGrows, s.sx, s.sy)));
}

// --- touches ---------------------------------------------------------------------------------

bool DrinkFrontView::onTouchBegan(Vec2 p) {
    if (m_dragging) return true;
    if (m_glassFront->getBoundingBox().containsPoint(p)) {
        if (m_glassFront->getTag() == kGlassAtStart) {
            liftGlass(p, Mode::Empty);
            m_hand->Round1Indi1(
                ViewScales::current().scaled(kFlavourRows[static_cast<size_t>(m_flavour - 1)].fillPoint),
                kRingDelay, -1);
        } else if (m_glassFront->getTag() == kGlassUnderTap && m_juiceDone) {
            liftGlass(p, Mode::Full);
        }
    }
    if (m_tap->getBoundingBox().containsPoint(p) && m_glassPlaced && !m_juiceDone) pour();
    return true;
}

// Reaching the square ends the drag at once, without waiting for the finger to lift. The empty
// glass looks for the fill point, the full one for the serving spot.
void DrinkFrontView::onTouchMoved(Vec2 p) {
    if (!m_dragging) return;
    m_panel->Hide_Panal();
    moveGlass(p);
    if (m_mode == Mode::Empty) {
        const Vec2 fillPoint = kFlavourRows[static_cast<size_t>(m_flavour - 1)].fillPoint;
        if (m_glassFront->getBoundingBox().intersectsRect(targetSquare(fillPoint, kDropSquare))) placeGlass();
        return;
    }
    if (m_glassFront->getBoundingBox().intersectsRect(targetSquare(kServingSpot, kDropSquare))) serveGlass();
}

// After placeGlass or serveGlass m_dragging is already false, so lifting the finger leaves the
// glass where they put it. Otherwise an empty glass goes back to the tray and a full one back
// under the tap.
void DrinkFrontView::onTouchEnded(Vec2) {
    if (!m_dragging) return;
    m_dragging = false;
    m_panel->Show_Panal();
    m_glassShadow->setVisible(true);
    if (m_mode == Mode::Empty) {
        m_hand->HideHand();
        m_hand->HideRound1();
        m_glassFront->setLocalZOrder(0);
        m_glassBack->setLocalZOrder(0);
        moveGlass(ViewScales::current().scaled(kGlassStart));
    } else {
        moveGlass(ViewScales::current().scaled(kFlavourRows[static_cast<size_t>(m_flavour - 1)].fillPoint));
    }
    setIndication();
}

void DrinkFrontView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the glass -------------------------------------------------------------------------------

void DrinkFrontView::liftGlass(Vec2 p, Mode mode) {
    Tap_Sound();
    m_dragging = true;
    m_mode = mode;
    m_hand->HideHand();
    m_glassFront->setLocalZOrder(kCarriedZ);
    m_glassBack->setLocalZOrder(kCarriedZ);
    moveGlass(p);
    m_glassShadow->setVisible(false);
}

// Front and back are separate sprites so that the stream can fall between them; they must move
// together.
void DrinkFrontView::moveGlass(Vec2 p) {
    m_glassFront->setPosition(p);
    m_glassBack->setPosition(p);
}

// The new tag keeps the glass from being lifted as an empty one again, and m_glassPlaced lets the
// tap answer.
void DrinkFrontView::placeGlass() {
    const ViewScales s = ViewScales::current();
    const FlavourRow& row = kFlavourRows[static_cast<size_t>(m_flavour - 1)];
    m_dragging = false;
    m_glassPlaced = true;
    m_hand->HideHand();
    m_hand->HideRound1();
    m_hand->Blink(m_tap->getPosition(), 0, kBlinkDelay, kHintScale, -1);
    m_panel->Show_Panal();
    eng::AudioEngine::getInstance()->playEffect("Put Sound.mp3");
    m_glassFront->setTag(kGlassUnderTap);
    moveGlass(s.scaled(row.fillPoint));
    m_stream->setPosition(s.scaled(row.streamPoint));
    m_glassFront->setLocalZOrder(kPlacedFrontZ);
    m_stream->setLocalZOrder(kPlacedStreamZ);
    m_glassBack->setLocalZOrder(kPlacedBackZ);
    m_glassShadow->setVisible(true);
    m_bubble->runAction(eng::EaseBounceIn::create(eng::ScaleTo::create(kBubbleShrinks, 0)));
}

// The mode turns Full as soon as the juice runs, so a hint or a return from now on uses the tap
// and tray, though the glass can't be lifted until JuiceDone.
void DrinkFrontView::pour() {
    m_mode = Mode::Full;
    m_hand->HideHand();
    eng::AudioEngine::getInstance()->playEffect("JuiceMachineSFX.mp3");
    m_stream->getSprite()->setTexture(numberedName("UP_DJV_Juice%dDrpAnim1.png", m_flavour));
    m_fill->getSprite()->setTexture(numberedName("UP_DMV_Juice%d.png", m_flavour));
    m_fill->runAction(eng::ProgressTo::create(kFillTime, 100));
    // A tap again while it pours starts a second stream beside the first; its ending comes once more.
    m_stream->setVisible(true);
    m_stream->runAction(eng::Sequence::create({eng::ProgressTo::create(kStreamTime, 100),
                                               eng::DelayTime::create(kStreamHides), eng::Hide::create(),
                                               eng::CallFunc::create([this] {
                                                   setIndication();
                                                   JuiceDone();
                                               })}));
    // Over the stream's 2, so the juice appears from behind the tap, yet still under the machine's
    // top part at 5.
    m_tap->setLocalZOrder(kPouringTapZ);
}

// The drop is tested at kServingSpot, but the glass then snaps to its starting place. The served
// tag matches neither case in onTouchBegan, so the glass can't be lifted again.
void DrinkFrontView::serveGlass() {
    m_dragging = false;
    m_hand->HideHand();
    m_glassFront->setTag(kGlassServed);
    m_glassShadow->setVisible(true);
    m_panel->Show_Panal();
    eng::AudioEngine::getInstance()->playEffect("Put Sound.mp3");
    moveGlass(ViewScales::current().scaled(kGlassStart));
    m_panel->Particle1(m_tray->getPosition(), kServeBurstDelay, false, how_many_coin);
    // One second leaves time for the coin burst, which starts after 0.2 s, before the scene goes.
    scheduleOnce([this](float) { ViewComplete(); }, kPopAfter, "ViewComplete");
}

// --- named members ---------------------------------------------------------------------------

void DrinkFrontView::setIndication() {
    const ViewScales s = ViewScales::current();
    m_hand->HideHand();
    if (m_mode == Mode::Empty) {
        m_hand->OneWayMove(m_glassFront->getPosition(), m_tap->getPosition(), 0, kHintDelay, kHintScale, -1);
        return;
    }
    m_hand->OneWayMove(s.scaled(kFlavourRows[static_cast<size_t>(m_flavour - 1)].fillPoint),
                       s.scaled(kServingSpot), 0, kHintDelay, kHintScale, -1);
}

void DrinkFrontView::JuiceDone() {
    m_juiceDone = true;
}

void DrinkFrontView::ViewComplete() {
    isJuiceViewDone = true;
    popOwnScene();
}
