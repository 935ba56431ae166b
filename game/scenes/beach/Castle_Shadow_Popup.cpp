/*
 * Runs a drag puzzle that keeps much of its state on the sprites: a shadow's opacity tells filled
 * from empty, an arrow's opacity tells whether it can be tapped, and running actions on the
 * background or the hand lock the input. init builds the shadows before the side panel, because
 * the pieces register them as targets, and Enter_Panel later moves the parked pieces into reach. A
 * touch then runs from pickPiece through carry to dropPiece, which starts fill and, for a finished
 * piece, a delayed Right_Effect. Each tick's flight ends in Phase_Complete, which acts only once
 * all pieces are counted.
 */
#include "scenes/beach/Castle_Shadow_Popup.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/ui/ScrollView.h"
#include "scenes/beach/Castle_View.h"
#include "services/BeachScenery.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* Shadow_popup_setting = nullptr;
Hand_Indication* Shadow_popup_Hint = nullptr;

namespace {

using eng::Vec2;

constexpr int kHintZ = 100, kPanelZ = 101, kSidePanelZ = 50, kHandZ = 20, kFrontZ = 2;
constexpr int kSpeech = 22;
constexpr Vec2 kCoinCounter{655, 719}, kProgressBar{800, 719};  // raw
constexpr float kWideScale = 0.8f;
constexpr eng::Color3B kDimmed{100, 100, 100}, kShadowGrey{170, 170, 170}, kBlinkGrey{70, 70, 70},
    kFull{255, 255, 255};

// One shadow's position before view scaling, and its depth among the layer's children. Row 0 of
// the table belongs to shadow 1.
struct ShadowRow {
    Vec2 at;
    int z;
};
// 1 to 8: the pieces' shadows; 9 to 13: the twins of 4 to 8, mirrored.
constexpr std::array<ShadowRow, Castle_Shadow_Popup::kShadows> kShadowRows = {{
    {{619, 273}, 3},
    {{616, 410}, 2},
    {{616, 533}, 3},
    {{458, 467}, 15},
    {{459, 406}, 5},
    {{457, 370}, 15},
    {{460, 321}, 14},
    {{462, 246}, 8},
    {{785, 466}, 15},
    {{784, 405}, 10},
    {{785, 371}, 15},
    {{784, 320}, 14},
    {{781, 244}, 13},
}};
// This checks the constant, not the rows: a row left out would still compile and be filled with
// zeros, so keep the table and kShadows in step.
static_assert(kShadowRows.size() == 13);
// From piece 4 up, piece k also owns shadow k + 5: piece 4 has shadows 4 and 9, piece 8 has 8 and
// 13.
constexpr int kFirstTwinned = 4, kTwinOffset = 5;
// Opacity doubles as the filled flag of a shadow. One step below full cannot be seen, yet
// blinkEmptyShadows and dropPiece can tell the two apart.
constexpr uint8_t kEmpty = 255, kFilled = 254;

constexpr Vec2 kCastleAt{620, 375}, kBackAt{597, 299}, kWaterAt{-3, 330}, kShoreAt{917, 299};
constexpr Vec2 kSidePanelOut{-500, -200};
constexpr float kSidePanelY = -200, kSidePanelAfter = 0.3f, kSidePanelSlide = 0.5f;
constexpr Vec2 kBackdropAt{116, 576};
constexpr float kSlotX = 119, kTopSlotY = 760, kSlotStep = 130, kPieceScale = 1.2f;
constexpr Vec2 kDownArrowAt{118, 260}, kUpArrowAt{118, 890};
constexpr uint8_t kArrowDim = 150;
constexpr ThumbnailList::Numbers kShowcaseNumbers = {.corner = {49, 263},
                                                     .view = {108, 615},
                                                     .z = 10,
                                                     .items = Castle_Shadow_Popup::kPieces,
                                                     .heightInItems = Castle_Shadow_Popup::kPieces,
                                                     .gap = 0,
                                                     .tagBase = 100,
                                                     .priced = false};
// The 2.8 seconds count from the start of the upward scroll, so Enter_Panel runs at 0.7 + 2.8 =
// 3.5 s, while the 5-second scroll is still under way.
constexpr float kShowcaseDown = 1.5f, kShowcaseUpAfter = 0.7f, kShowcaseUp = 5, kPanelOpensAfter = 2.8f;
// The wobbles start one after another: piece 1 at 0.1 s, piece 8 at 0.1 + 7 * 0.25 = 1.85 s.
constexpr float kJellyFirst = 0.1f, kJellyStep = 0.25f;
constexpr float kHintDelay = 0.2f, kHintScale = 0.75f;
constexpr int kHintTurn = 180;

constexpr SnapFit::Numbers kFitNumbers = {
    .fit = SnapFit::Fit::DropBox, .putAtFinger = true, .idleOnly = true, .shownOnly = true, .homeTime = 0};
constexpr float kBlinkHalf = 0.2f;
constexpr float kFillTakes = 2, kHandBelow = 100, kTickAbove = 170;
// The tick grows, waits and flies for 0.5 + 0.1 + 0.5 = 1.1 s and spins for 3 * 0.4 = 1.2 s.
// kTickLock must stay longer than both, or a new pick could start during the flight.
constexpr float kTickSpin = 0.4f, kTickGrow = 0.5f, kTickWaits = 0.1f, kTickFlies = 0.5f, kTickScale = 3,
                kTickX = 165, kTickLock = 1.6f;
constexpr uint32_t kTickSpins = 3;
constexpr float kDesignerAfter = 1, kDesignerFade = 1;

constexpr std::array<float, 3> kCloudWaits = {5, 10, 15};

/// A cloud's start: x in [-300, -150) from a 32-bit draw, y 580 up to 750.
Vec2 cloudStart() {
    // Dividing by 2^32 turns the draw into a fraction below 1, so a draw of 2147483648 gives 75 -
    // 300 = -225. The sum is done in double because a float cannot hold all 32 bits of the draw.
    const float x = static_cast<float>(static_cast<double>(eng::arc4random()) * 150.0 / 4294967296.0) - 300;
    const float y = 580 + static_cast<float>(eng::arc4random() % 171);
    return {x, y};
}

}  // namespace

eng::Ptr<eng::Scene> Castle_Shadow_Popup::createScene() {
    return sceneWith(new Castle_Shadow_Popup());
}

bool Castle_Shadow_Popup::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndHint();
    buildScenery();
    buildShadows();
    buildSidePanel();
    finishPlaySceneSetUp();
    // Squeezes the whole layer, children included. Positions inside it stay in unsqueezed units,
    // which is why inPanel converts through world space instead of subtracting offsets.
    setScaleX(kWideScale);
    runAction(eng::Sequence::create({eng::DelayTime::create(kShowcaseUpAfter), eng::CallFunc::create([this] {
                                         eng::AudioEngine::getInstance()->playEffect("entry_Sound.mp3");
                                         m_showcase.view()->scrollToTop(kShowcaseUp, true);
                                     }),
                                     eng::DelayTime::create(kPanelOpensAfter),
                                     eng::CallFunc::create([this] { Enter_Panel(); })}));
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Castle_Shadow_Popup::buildPanelAndHint() {
    m_hint = addHintLayer(kHintZ);
    keepInGlobal(Shadow_popup_Hint, m_hint);
    how_open = 2;  // isLevelClean stays as it is, so the speech plays after the beach map
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(Shadow_popup_setting, m_panel);
    m_panel->PopUpCome(kSpeech);
}

// The surroundings are tinted dark while the castle picture, added last, keeps its full colours
// and stands out.
void Castle_Shadow_Popup::buildScenery() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    m_background = createSprite(this, "Castle_View_Bg.png", windowCentre(), s.sx, s.sy, 0);
    m_background->setColor(kDimmed);
    for (size_t n = 0; n < kCloudWaits.size(); ++n) {
        const Vec2 start = cloudStart();
        // A drift of 20 to 30 is drawn for each cloud; together with the differing waits it keeps
        // the three from moving as one.
        const float drift = 20 + static_cast<float>(eng::arc4random() % 11);
        const Vec2 back = cloudStart();
        eng::Sprite* cloud = createSprite(this, "Castle_View_cloud.png", start, s.sx, s.sy, 0);
        cloud->setColor(kDimmed);
        BeachScenery::driftCloud(cloud,
                                 {.start = start, .wait = kCloudWaits[n], .drift = drift, .back = back});
    }
    eng::SkeletonAnimation* water =
        BeachScenery::addSeaFigure(this, "Castle_water.json", "Castle_water.atlas",
                                   s.scaled(kWaterAt) - Vec2(inset, 0), 0, "Animation_1", 1);
    // The figure can be null here, in which case only its tint is skipped.
    if (water) water->setColor(kDimmed);
    createSprite(this, "Castle_view_extra.png", s.scaled(kShoreAt) + Vec2(kWideScale * inset, 0), s.sx, s.sy,
                 0)
        ->setColor(kDimmed);
    createSprite(this, "Castle_Shadow_Popup_Castle.png", s.scaled(kCastleAt), s.sx, s.sy, 0);
}

// Fills m_shadows from index 1 and leaves index 0 null, so a piece or shadow number can be used as
// the index directly.
void Castle_Shadow_Popup::buildShadows() {
    const ViewScales s = ViewScales::current();
    for (int i = 1; i <= kShadows; ++i) {
        const ShadowRow& row = kShadowRows[static_cast<size_t>(i - 1)];
        // A twin borrows the picture of its original and is flipped below: shadow 9 uses picture
        // 4, shadow 13 uses picture 8.
        const int picture = i <= kPieces ? i : i - kTwinOffset;
        eng::Sprite* shadow =
            createSprite(this, numberedName("Castle_Use_%d.png", picture), s.scaled(row.at), s.sx, s.sy, i);
        shadow->setLocalZOrder(row.z);
        shadow->setFlippedX(i > kPieces);
        shadow->setColor(kShadowGrey);
        m_shadows[static_cast<size_t>(i)] = shadow;
    }
    createSprite(this, "Castle_View_Back.png", kBackAt, s.sx, s.sy, 0);
    createSprite(this, "Castle_View_Up.png", kBackAt, s.sx, s.sy, kFrontZ);
}

// Pieces, ticks and arrows all hang from one sliding layer, so their positions are in panel
// coordinates, while the shadows and the hand belong to the scene layer.
void Castle_Shadow_Popup::buildSidePanel() {
    const ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    layer->setPosition(kSidePanelOut);
    addChild(layer, kSidePanelZ);
    m_sidePanel = layer.get();
    // Start and end share the same y, so the panel slides in sideways and rests at 0.3 + 0.5 = 0.8
    // s, well before the pieces leave their parked position.
    m_sidePanel->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kSidePanelAfter),
         eng::MoveTo::create(kSidePanelSlide, {-kWideScale * static_cast<float>(i5Width), kSidePanelY})}));

    ThumbnailList::Numbers showcase = kShowcaseNumbers;
    showcase.scale = s.mean;
    // The showcase is only for looking at: it gets no button handler and shows the same pictures
    // as the real pieces, which stay parked until Enter_Panel.
    m_showcase.build(m_sidePanel, showcase,
                     [](int item) { return numberedName("Castle_View_MainPanel_%d.png", item); }, {});
    for (int k = 1; k <= kPieces; ++k) m_showcase.thumbnail(k)->setScale(kPieceScale);
    m_showcase.view()->setVisible(true);
    m_showcase.view()->scrollToBottom(kShowcaseDown, false);

    createSprite(m_sidePanel, "Castle_View_MainPanel.png", s.scaled(kBackdropAt), s.sx, s.sy, 0);
    m_down = createSprite(m_sidePanel, "Castle_Shadow_Popup_Prev_btn.png", kParkedPosition, s.sx, s.sy, 0);
    m_down->setFlippedY(true);
    m_up = createSprite(m_sidePanel, "Castle_Shadow_Popup_Prev_btn.png", kParkedPosition, s.sx, s.sy, 0);
    // The first page has nothing before it, so this arrow starts dim, and tapArrow ignores a dim
    // arrow.
    m_up->setOpacity(kArrowDim);
    m_pieces = SnapFit(kFitNumbers);
    for (int k = 1; k <= kPieces; ++k) {
        eng::Sprite* piece = createSprite(m_sidePanel, numberedName("Castle_View_MainPanel_%d.png", k),
                                          kParkedPosition, kPieceScale, kPieceScale, 0);
        Jelly_effect(piece, kJellyFirst + kJellyStep * static_cast<float>(k - 1), 1);
        eng::Sprite* tick =
            createSprite(m_sidePanel, "Castle_Shadow_Right_sign.png", kParkedPosition, 0, 0, 0);
        tick->setVisible(false);
        // Pages hide pieces by visibility but ticks by opacity, because a tick's visibility
        // already means that its piece is finished.
        if (k > kPerPage) {
            piece->setVisible(false);
            tick->setOpacity(0);
        }
        m_pieceSprites[static_cast<size_t>(k)] = piece;
        m_ticks[static_cast<size_t>(k)] = tick;
        // SnapFit counts from 0 and this class from 1. Adding the pieces in order is what makes i
        // + 1 and k - 1 valid conversions elsewhere, so do not reorder or skip any.
        const int i = m_pieces.add(piece, m_shadows[static_cast<size_t>(k)]);
        if (k >= kFirstTwinned) m_pieces.addOutline(i, m_shadows[static_cast<size_t>(k + kTwinOffset)]);
    }
    auto hand = eng::SkeletonAnimation::createWithFile("Castle_hand.json", "Castle_hand.atlas", 1);
    hand->setPosition(kParkedPosition);
    hand->setAnimation(0, "Animation_1", true);
    addChild(hand, kHandZ);
    m_hand = hand.get();
}

eng::Vec2 Castle_Shadow_Popup::slot(int piece) const {
    // Both pages share four slots: pieces 2 and 6 both get row 1, at y 760 - 130 = 630.
    const int row = (piece - 1) % kPerPage;
    return {kSlotX, kTopSlotY - kSlotStep * static_cast<float>(row)};
}

// --- touches ---------------------------------------------------------------------------------

bool Castle_Shadow_Popup::isLocked() const {
    // Running actions act as timers: fill keeps the hand busy for 2 s, then Right_Effect keeps the
    // background busy for 1.6 s. Any other action put on either node would block picks and arrows
    // as well.
    return m_background->getNumberOfRunningActions() > 0 || m_hand->getNumberOfRunningActions() > 0;
}

eng::Vec2 Castle_Shadow_Popup::inPanel(Vec2 p) const {
    return m_sidePanel->convertToNodeSpace(convertToWorldSpace(p));
}

bool Castle_Shadow_Popup::onTouchBegan(Vec2 p) {
    // A touch that begins while a piece is carried is ignored, so it cannot replace the piece in
    // hand.
    if (isLocked() || m_picked != 0) return true;
    const Vec2 q = inPanel(p);
    // A finished piece (its tick shows) is placed for good, so it is never picked.
    if (const int i = m_pieces.pick(q); i >= 0) pickPiece(i + 1);
    tapArrow(q);
    return true;
}

void Castle_Shadow_Popup::onTouchMoved(Vec2 p) {
    if (m_picked == 0) return;
    m_pieces.carry(inPanel(p));
}

void Castle_Shadow_Popup::onTouchEnded(Vec2) {
    // Grows with every touch that ends, so the next picked piece is placed above those handled
    // before it.
    ++m_zCounter;
    if (m_picked != 0) dropPiece();
}

void Castle_Shadow_Popup::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void Castle_Shadow_Popup::pickPiece(int piece) {
    eng::Sprite* sprite = m_pieceSprites[static_cast<size_t>(piece)];
    eng::AudioEngine::getInstance()->playEffect("tap.mp3");
    Jelly_effect(sprite, 0, 1);
    m_picked = m_lastPiece = piece;
    sprite->setLocalZOrder(m_zCounter);
    m_hint->HideHand();
    m_panel->Hide_Panal();
    blinkEmptyShadows(piece);
}

// The tint loop has no end of its own; dropPiece stops it. A shadow that is already filled is
// skipped and keeps its full colour.
void Castle_Shadow_Popup::blinkEmptyShadows(int piece) {
    std::vector<eng::Sprite*> own = {m_shadows[static_cast<size_t>(piece)]};
    if (piece >= kFirstTwinned) own.push_back(m_shadows[static_cast<size_t>(piece + kTwinOffset)]);
    for (eng::Sprite* shadow : own) {
        if (shadow->getOpacity() != kEmpty) continue;
        shadow->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::TintTo::create(kBlinkHalf, kBlinkGrey.r, kBlinkGrey.g, kBlinkGrey.b),
                                   eng::TintTo::create(kBlinkHalf, kFull.r, kFull.g, kFull.b)})));
    }
}

// Only the bright arrow reacts, and a tap swaps the brightness, so the two take turns. Returning
// straight after the swap matters: the loop would otherwise go on to test the arrow that has just
// become bright.
bool Castle_Shadow_Popup::tapArrow(Vec2 q) {
    for (auto [arrow, other] : {std::pair{m_down, m_up}, std::pair{m_up, m_down}}) {
        if (!arrow->getBoundingBox().containsPoint(q) || arrow->getNumberOfRunningActions() > 0 ||
            arrow->getOpacity() != 255)
            continue;
        eng::AudioEngine::getInstance()->playEffect("tap.mp3");
        Jelly_effect(arrow, 0, 1);
        // Must run before the opacities change, since it reads m_down's opacity to learn which
        // page to show.
        Next_prev_Func();
        arrow->setOpacity(kArrowDim);
        other->setOpacity(255);
        return true;
    }
    return false;
}

void Castle_Shadow_Popup::dropPiece() {
    // The hand is emptied first, while k keeps the number for the rest of the drop.
    const int k = std::exchange(m_picked, 0);
    // Stopping a blink can leave any shade between grey and white, so empty shadows are set back
    // to their resting grey. This comes before fill, whose delayed tint would otherwise be stopped
    // too.
    for (int i = 1; i <= kShadows; ++i) {
        eng::Sprite* shadow = m_shadows[static_cast<size_t>(i)];
        shadow->stopAllActions();
        if (shadow->getOpacity() == kEmpty) shadow->setColor(kShadowGrey);
    }
    if (m_pieces.fits()) {
        m_pieces.place();
        fill(k, m_pieces.lastFilled());
        // The tick waits until the hand has finished rubbing. A drop that leaves the piece
        // unfinished, as isPlaced reports it, fills its shadow without a tick.
        if (m_pieces.isPlaced(k - 1)) after(kFillTakes, [this, k] { Right_Effect(k); });
    } else {
        m_pieces.sendHome();
    }
    // Runs after a hit as well as a miss, so a piece with a second shadow is back in its slot for
    // another drag.
    m_pieceSprites[static_cast<size_t>(k)]->setPosition(slot(k));
    m_panel->Show_Panal();
}

// Works in scene coordinates, as both the shadow and the hand are children of this layer. A null
// shadow leaves everything unchanged.
void Castle_Shadow_Popup::fill(int piece, eng::Node* shadow) {
    if (!shadow) return;
    const Vec2 at = shadow->getPosition();
    eng::AudioEngine::getInstance()->playEffect("Hand Rub.mp3");
    m_hand->setPosition(at - Vec2(0, kHandBelow));
    m_hand->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFillTakes), eng::Place::create(kParkedPosition)}));
    // The full colour appears when the hand leaves, after the same 2 seconds.
    shadow->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kFillTakes), eng::TintTo::create(0, kFull.r, kFull.g, kFull.b)}));
    // Marked as filled at once, not when the colour arrives, so later blinks and drops leave this
    // shadow alone.
    shadow->setOpacity(kFilled);
    m_panel->Particle1(at, kFillTakes, false, how_many_coin);
    // Converts to panel coordinates, because the tick is a child of the side panel. The panel
    // rests at y -200, so a shadow at y 300 gives 470, which appears at 270 in the scene. A second
    // fill of the same piece overwrites the first, so the tick starts from the shadow filled last.
    m_tickStarts[static_cast<size_t>(piece)] = {at.x + kWideScale * static_cast<float>(i5Width),
                                                at.y + kTickAbove};
}

// --- named steps -------------------------------------------------------------------------------

void Castle_Shadow_Popup::Enter_Panel() {
    for (int k = 1; k <= kPieces; ++k) {
        m_pieceSprites[static_cast<size_t>(k)]->setPosition(slot(k));
        // The home is set together with the position, so that a missed drop has the slot to return
        // to.
        m_pieces.setHome(k - 1, slot(k));
    }
    m_down->setPosition(kDownArrowAt);
    m_up->setPosition(kUpArrowAt);
    // The showcase makes way in the same step that puts the real pieces in its place, so the child
    // sees one set of pictures.
    m_showcase.view()->setPosition(kParkedPosition);
    const Vec2 from = slot(1) - Vec2(0, 150);
    m_hint->OneWayMove(from, m_shadows[1]->getPosition(), kHintTurn, kHintDelay, kHintScale, -1);
}

// A bright down arrow means page one is showing and page two comes next. Then piece 6 gives true
// == true and is shown, while piece 2 gives false == true and is hidden.
void Castle_Shadow_Popup::Next_prev_Func() {
    m_hint->HideHand();
    const bool second = m_down->getOpacity() == 255;
    for (int k = 1; k <= kPieces; ++k) {
        eng::Sprite* piece = m_pieceSprites[static_cast<size_t>(k)];
        eng::Sprite* tick = m_ticks[static_cast<size_t>(k)];
        const bool shown = (k > kPerPage) == second;
        piece->setVisible(shown);
        tick->setOpacity(shown ? 255 : 0);
        Jelly_effect(piece, 0, 1);
        Jelly_effect(tick, 0, 1);
    }
}

// Counts the piece at once but calls Phase_Complete only when the tick lands, so the ending never
// cuts off the last flight.
void Castle_Shadow_Popup::Right_Effect(int piece) {
    eng::Sprite* tick = m_ticks[static_cast<size_t>(piece)];
    appriciation();
    ++m_placedCount;
    // Page turns wobble the ticks too; such a leftover action would compete with the scaling
    // below.
    tick->stopAllActions();
    tick->setPosition(m_tickStarts[static_cast<size_t>(piece)]);
    // The spin runs as a separate action beside the grow-and-fly sequence, so the tick turns while
    // it moves.
    tick->runAction(eng::Repeat::create(eng::RotateBy::create(kTickSpin, 360), kTickSpins));
    tick->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kTickGrow, kTickScale), eng::DelayTime::create(kTickWaits),
         eng::Spawn::create(
             {eng::MoveTo::create(kTickFlies, {kTickX, slot(piece).y}), eng::ScaleTo::create(kTickFlies, 1)}),
         eng::CallFunc::create([this] {
             eng::AudioEngine::getInstance()->playEffect("right side icon click.mp3");
             Phase_Complete();
         })}));
    tick->setLocalZOrder(m_zCounter);
    tick->setVisible(true);
    m_background->runAction(eng::DelayTime::create(kTickLock));
}

void Castle_Shadow_Popup::Phase_Complete() {
    if (m_placedCount != kPieces) return;
    Touch_Disable();  // the designer's fade switches it on again
    // Moves the count past the target, so another call falls out at the test above and the ending
    // runs once.
    m_placedCount = kPieces + 1;
    m_panel->OpenSetting_Pannal();
    const ViewScales s = ViewScales::current();
    eng::ParticleSystem* stars =
        createStoppedParticles(this, "fallingstar.plist", s.scaled(512, 384), s.mean, s.mean, m_zCounter);
    stars->resetSystem();
    eng::AudioEngine::getInstance()->playEffect("completion.mp3");
    // The last drop leads here after 2 s of filling and 1.1 s of tick flight; one more second lets
    // the menu and the stars show before the scene is replaced.
    after(kDesignerAfter, [] {
        BridgeClass::admobFullAd();
        eng::Director::getInstance()->replaceScene(
            eng::TransitionFade::create(kDesignerFade, Castle_View::createScene()));
    });
}
