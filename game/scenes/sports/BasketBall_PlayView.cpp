/*
 * Runs a two-stage touch game: net pieces are dragged into place, then a ball is flicked at three
 * unseen target boxes. init() builds everything up front, with later items hidden, off screen or
 * scaled to zero, and actions and after() callbacks bring them in. onTouchBegan() decides what a
 * touch holds; the move and release handlers go by the jigsaw's carried piece or m_ballGrabbed. A
 * delay running on the background sprite is the touch lock. ResetBall(), basket() and
 * setProgress() hand each round on until m_basketCount becomes kWon.
 */
#include "scenes/sports/BasketBall_PlayView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_BasketBallPlay = nullptr;
Hand_Indication* hand_BasketBallPlay = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kNetAt{511, 554};
// The net shrinks to 85 percent of its size and grows back, one second each way, so a full pulse
// takes two seconds.
constexpr float kNetPulseLow = 0.85f, kNetPulseHalf = 1;
constexpr Vec2 kHoopAt{-8, 1};
// These order the scene's own children. kStandInZ orders sprites inside the popup, so it does not
// compete with kJigsawZ although both are 30.
constexpr int kHoopZ = 6, kJigsawZ = 30, kProgressZ = 7, kBallZ = 8, kFrontZ = 10, kCardZ = 102;

// The jigsaw layer's own content: the popup, the tray, the net's outline and its parts.
constexpr Vec2 kPopupBackAt{432, 389}, kBackShadowAt{491, 337}, kTrayAt{930, 392}, kOutlineAt{427, 479},
    kNetShadowAt{446, 189};
// Entry k is where piece k belongs. The last entry equals kNetShadowAt, so the seventh piece comes
// to rest on that shadow.
constexpr std::array<Vec2, BasketBall_PlayView::kPieces> kPlaces = {
    {{633, 597}, {632, 376}, {214, 598}, {215, 376}, {422, 377}, {421, 606}, {446, 189}}};
constexpr std::array<Vec2, 3> kSlots = {{{930, 582}, {933, 400}, {925, 231}}};  // upper, middle, lower
static_assert(kPlaces.size() == 7 && kSlots.size() == 3);
// Must match the number of slots: pieces 0, 1 and 2 fill the three slots at the start and index 3
// is the first one held back.
constexpr int kFirstWaiting = 3;  // T4 to T7 wait for a freed slot
// kLastPlaceZ lifts the seventh place over the net shadow, which shares its position and is drawn
// at z 1.
constexpr int kPlacedTag = 10, kLastPlaceZ = 2, kStandInZ = 30;
constexpr float kPopIn = 0.5f, kPieceBurstDelay = 0.2f, kPopupOpen = 0.5f;
constexpr SnapFit::Numbers kJigsawNumbers = {.carryOffset = {0, 60},
                                             .carryScaled = false,
                                             .fit = SnapFit::Fit::CentreSquares,
                                             .putAtFinger = true,
                                             .doneTag = kPlacedTag,
                                             .square = 25,
                                             .outlineSquare = 25,
                                             .pieceHidesWhileCarried = true};

// Measured from the last piece: the popup is gone at 1 + 0.5 = 1.5 s, the progress panel starts
// down at 2 s and rests at 2.5 s, and the lock outlasts both at 4 s.
constexpr float kPopupCloseAfter = 1, kPopupClose = 0.5f, kLock = 4;
constexpr Vec2 kProgressPanelIn{829, 657};
constexpr float kProgressPanelAfter = 2, kProgressPanelSlide = 0.5f;
constexpr float kProgressPanelAboveBy = 720;  // design units above the window's top
// The gaps are uneven, from 48 down to 41, so each ball's x is listed and cannot be computed from
// the first one.
constexpr std::array<float, BasketBall_PlayView::kBaskets> kProgressX = {694, 741, 789, 837, 882, 923, 965};
constexpr float kProgressY = 657;

constexpr float kBallX = 512, kBallY = 80;
// A new ball needs 1 + 1 = 2 s to be in place. After a basket ResetBall() comes at 2 s, so the
// ball is ready at 4 s, just as kLock runs out; after a miss it comes at 1.5 s and the ball is
// ready at 3.5 s. Lengthening these without kLock would let a ball be grabbed while it is still
// rising.
constexpr float kBallWaits = 1, kBallRises = 1;
constexpr Vec2 kDemoTop{512, 636};
constexpr float kDemoRise = 2;

// The strings must be literals or live as long: basket() keeps only the sound's pointer and uses
// it more than a second later.
struct GoalRow {
    Vec2 at;
    const char* animation;
    const char* sound;
};
// In the order the goal enum numbers them; a shot tests centre, left, right.
constexpr std::array<GoalRow, 3> kGoals = {{
    {{371, 561}, "Animation_2", "Basketball Net.mp3"},
    {{657, 562}, "Animation_1", "Basketball Direct Net.mp3"},
    {{514, 560}, "Animation_3", "Basketball Net.mp3"},
}};
constexpr float kGoalScaleX = 2, kGoalScaleY = 0.7f;
// Counted from the basket. The score must change before the next ball is asked for: on the seventh
// basket setProgress() sets kWon at 0.7 s, and that is what makes ResetBall() do nothing at 2 s.
constexpr float kNetSoundAfter = 1.2f, kProgressAfter = 0.7f, kNextBallAfter = 2;

// The first is the finger's height at release, the second the distance the ball travelled. At
// scale 1, a ball taken at y 80 and let go at y 560 has travelled 480 and can score; one taken at
// y 250 has travelled 310 and misses.
constexpr float kShotFromY = 300, kBasketFrom = 350;
constexpr float kClampLeft = 50, kClampRight = 960, kClampTop = 700;
constexpr float kBounceY = 370, kBounceHeight = 180, kBounceTime = 1.5f, kBounceShrink = 1,
                kBounceScale = 0.6f;

constexpr Vec2 kBasketBurst{514, 550};
constexpr float kBasketBurstDelay = 1, kProgressGrow = 0.5f, kWinAfter = 2, kStarsDelay = 0.5f;

constexpr Vec2 kHintFrom{519, 79}, kHintTo{516, 607};
constexpr float kHintDelay = 2, kHintScale = 0.5f, kFirstBallAfterZero = 3;

constexpr Vec2 kCardAt{983, 720}, kCardButtonAt{993, 720};
constexpr CountdownAndCard::Numbers kCountdownNumbers = {};

}  // namespace

// The constructor is private, so other code gets the view from here, already wrapped in a scene.
eng::Ptr<eng::Scene> BasketBall_PlayView::createScene() {
    return sceneWith(new BasketBall_PlayView());
}

// The touch handlers do not check their pointers for null, so the sprites they use must all be
// built here before the first touch.
bool BasketBall_PlayView::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    buildPanelAndHint();
    buildCourt();
    createPuzzle();
    buildProgressAndBall();
    buildCountdownGoalsAndCard();
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void BasketBall_PlayView::buildPanelAndHint() {
    m_panel = addPanel(this, 101, {210, 719}, {340, 719});
    keepInGlobal(setting_BasketBallPlay, m_panel);
    m_hand = addHintLayer(100);
    keepInGlobal(hand_BasketBallPlay, m_hand);
}

void BasketBall_PlayView::buildCourt() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "UP_BasketBallPlayBG.png", windowCentre(), s.sx, s.sy, 1);
    m_net = createSprite(this, "UP_BasketNet.png", s.scaled(kNetAt), s.sx, s.sy, 1);
    // Runs until openJigsaw() stops it.
    m_net->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(kNetPulseHalf, kNetPulseLow * s.sx, kNetPulseLow * s.sy),
                               eng::ScaleTo::create(kNetPulseHalf, s.sx, s.sy)})));
    auto hoop = eng::SkeletonAnimation::createWithFile("Basketball.json", "Basketball.atlas", 1);
    hoop->setPosition(s.scaled(kHoopAt));
    hoop->setVisible(false);
    // This looping animation plays unseen until finishJigsaw() shows the hoop; basket() then
    // replaces it on the same track with a goal animation that runs once.
    hoop->setAnimation(0, "Animation_4", true);
    addChild(hoop, kHoopZ);
    m_hoop = hoop.get();
}

// The places are made in a first loop because the second one pairs each piece with the place of
// the same index. That shared index also picks the pictures and is what SnapFit hands back in
// pick() and place().
void BasketBall_PlayView::createPuzzle() {
    const ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    layer->setScale(0);
    addChild(layer, kJigsawZ);
    m_jigsawLayer = layer.get();
    eng::Node* j = m_jigsawLayer;
    m_popupBack = createSprite(j, "UP_PGV_Popup.png", s.scaled(kPopupBackAt), s.sx, s.sy, 0);
    createSprite(j, "UP_BBC_BackShadow.png", s.scaled(kBackShadowAt), s.sx, s.sy, 0);
    createSprite(j, "UP_PGV_PopPanel.png", s.scaled(kTrayAt), s.sx, s.sy, 0);
    createSprite(j, "UP_BBC_PuzzleShadow.png", s.scaled(kOutlineAt), s.sx, s.sy, 0);
    createSprite(j, "UP_BBC_PopupNetShadow.png", s.scaled(kNetShadowAt), s.sx, s.sy, 1);
    m_jigsaw = SnapFit(kJigsawNumbers);
    for (int k = 0; k < kPieces; ++k) {
        const int n = k + 1;
        eng::Sprite* place = createSprite(j, numberedName("UP_BBC_PnlPzlU%d.png", n), s.scaled(kPlaces[k]),
                                          s.sx, s.sy, k == kPieces - 1 ? kLastPlaceZ : 0);
        place->setVisible(false);
        m_places[static_cast<size_t>(k)] = place;
    }
    for (int k = 0; k < kPieces; ++k) {
        // The remainder stacks the pieces on the three slots: pieces 0, 3 and 6 all start at (930,
        // 582). setWaiting() below keeps those from index 3 on back until a slot is free.
        eng::Sprite* piece =
            createSprite(j, numberedName("UP_BBC_PnlPzlT%d.png", k + 1),
                         s.scaled(kSlots[static_cast<size_t>(k) % kSlots.size()]), s.sx, s.sy, 0);
        m_jigsaw.add(piece, m_places[static_cast<size_t>(k)]);
    }
    m_jigsaw.setWaiting(kFirstWaiting);
    m_standIn = createSprite(j, "UP_PGV_PanelPopI3.png", kParkedPosition, s.sx, s.sy, kStandInZ);
    m_standIn->setVisible(false);
    m_jigsaw.setStandIn(m_standIn);
}

// The progress balls already stand at their final places at scale zero, and setProgress() grows
// them one at a time. The main ball is visible from the start, but it lies too far below the
// screen to be touched until ResetBall() brings it up.
void BasketBall_PlayView::buildProgressAndBall() {
    const ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_progressPanel = createSprite(this, "Up_Panel_Progress.png",
                                   {kProgressPanelIn.x * s.sx, win.height + kProgressPanelAboveBy * s.sy},
                                   s.sx, s.sy, kProgressZ);
    for (size_t k = 0; k < kProgressX.size(); ++k) {
        m_progressBalls[k] = createSprite(this, "UP_BBC_BallProgress.png",
                                          s.scaled(kProgressX[k], kProgressY), 0, 0, kProgressZ);
    }
    // Below the screen by the window's width, as the ground first lays it out.
    m_ball = createSprite(this, "UP_BasketBallMain.png", {kBallX * s.sx, kBallY * s.sy - win.width}, s.sx,
                          s.sy, kBallZ);
}

void BasketBall_PlayView::buildCountdownGoalsAndCard() {
    const ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* number = createSprite(this, "Up_Crv_Number3.png", windowCentre(), 0, 0, kFrontZ);
    for (size_t k = 0; k < kGoals.size(); ++k) {
        m_goals[k] = createSprite(this, "UP_BBC_DummyGoal.png", s.scaled(kGoals[k].at), kGoalScaleX * s.sx,
                                  kGoalScaleY * s.sy, kFrontZ);
        // Opacity zero hides the targets from the player but leaves their bounding boxes usable
        // and lets them run the delayed sound in basket().
        m_goals[k]->setOpacity(0);
    }
    eng::Sprite* card = createSprite(this, "UP_InstructionBasket.png", s.scaled(kCardAt), 0, s.sy, kCardZ);
    // With the anchor on the right edge, the card unfolds to the left when its x scale grows from
    // zero.
    card->setAnchorPoint({1, 0.5f});
    eng::Sprite* button =
        createSprite(this, "UP_InstructionButton.png", s.scaled(kCardButtonAt), s.sx, s.sy, kCardZ);
    button->setVisible(false);
    m_countdown = CountdownAndCard(kCountdownNumbers);
    m_countdown.build(this, number, card, button);
    // A separate sprite, so the demonstration can run without disturbing the position or scale of
    // the ball the player will use.
    m_demoBall = createSprite(this, "UP_BasketBallMain.png", {kBallX * s.sx, kBallY * s.sy - win.width}, s.sx,
                              s.sy, kFrontZ);
    m_demoBall->setVisible(false);
}

// --- touches ---------------------------------------------------------------------------------

bool BasketBall_PlayView::isLocked() const {
    // An action of whatever kind on the background counts as a lock, so animating that sprite for
    // another reason would also block touches. After the win the count alone keeps the lock on for
    // good.
    return m_background->getNumberOfRunningActions() > 0 || m_basketCount == kWon;
}

// Calls may overlap: each adds its own delay, and touches stay locked until the last one has run
// out.
void BasketBall_PlayView::lockTouches() {
    m_background->runAction(eng::DelayTime::create(kLock));
}

// Goes through world space because the popup has its own scale and its pieces are positioned in
// its space.
eng::Vec2 BasketBall_PlayView::inJigsaw(Vec2 p) const {
    return m_jigsawLayer->convertToNodeSpace(convertToWorldSpace(p));
}

// The card's button is asked before the lock, so it can be used while the rest of the play is
// blocked. The ball is tested before the net.
bool BasketBall_PlayView::onTouchBegan(Vec2 p) {
    if (m_countdown.tapButton(p)) return true;
    if (isLocked()) return true;
    if (m_ball->isVisible() && m_ball->getBoundingBox().containsPoint(p))
        grabBall(p);
    else if (m_net->isVisible() && m_net->getBoundingBox().containsPoint(p))
        openJigsaw();
    if (m_jigsawOpen) pickPiece(p);
    // Taken after grabBall() has moved the ball to the finger's height, so that jump does not
    // count as part of the flick.
    m_ballStart = m_ball->getPosition();
    return true;
}

// A piece snaps in during the drag as soon as it fits, without waiting for the release. A carried
// piece takes the move for itself, so the ball cannot follow the same finger.
void BasketBall_PlayView::onTouchMoved(Vec2 p) {
    if (isLocked()) return;
    if (m_jigsaw.carried() >= 0) {
        m_jigsaw.carry(inJigsaw(p));
        if (m_jigsaw.fits()) placePiece();
        return;
    }
    if (m_ballGrabbed) moveBall(p);
}

void BasketBall_PlayView::onTouchEnded(Vec2 p) {
    eng::logf("Move---Dis %f", m_ballStart.distance(m_ball->getPosition()));
    if (isLocked()) return;
    if (m_jigsaw.carried() >= 0) {
        m_jigsaw.sendHome();
        return;
    }
    // A touch that began on neither the ball nor a piece must not end in a shot.
    if (!m_ballGrabbed) return;
    m_ballGrabbed = false;
    shoot(p);
}

void BasketBall_PlayView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the jigsaw --------------------------------------------------------------------------------

void BasketBall_PlayView::openJigsaw() {
    const ViewScales s = ViewScales::current();
    m_net->stopAllActions();
    // Hidden, the net fails the visibility test in onTouchBegan(), so the popup opens only once.
    m_net->setVisible(false);
    m_jigsawOpen = true;
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    m_jigsawLayer->runAction(eng::ScaleTo::create(kPopupOpen, s.sx, s.sy));
}

void BasketBall_PlayView::pickPiece(Vec2 p) {
    const int i = m_jigsaw.pick(inJigsaw(p));
    if (i < 0) return;
    Tap_Sound();
    m_standIn->setTexture(numberedName("UP_BBC_PnlPzlU%d.png", i + 1));
}

// Swaps the tray piece for the place sprite, which pops in from zero. The tray is refilled only
// when that 0.5 s growth ends; the check for a whole net is made at once.
void BasketBall_PlayView::placePiece() {
    const ViewScales s = ViewScales::current();
    const int i = m_jigsaw.place();
    eng::Node* piece = m_jigsaw.piece(i);
    piece->setVisible(false);
    piece->setScale(0);
    eng::AudioEngine::getInstance()->playEffect("Put Sound.mp3");
    eng::Sprite* place = m_places[static_cast<size_t>(i)];
    place->setVisible(true);
    place->setScale(0);
    place->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kPopIn, s.sx, s.sy), eng::CallFunc::create([this] { setPanelItem(); })}));
    m_panel->Particle1(place->getPosition(), kPieceBurstDelay, false, how_many_coin);
    if (m_jigsaw.allPlaced()) finishJigsaw();
}

void BasketBall_PlayView::setPanelItem() {
    m_jigsaw.refillTray(kPopIn);
}

// Clears m_jigsawOpen first, so no further piece can be picked while the popup waits and shrinks.
void BasketBall_PlayView::finishJigsaw() {
    const ViewScales s = ViewScales::current();
    appriciation(0);
    m_jigsawOpen = false;
    m_jigsawLayer->runAction(
        eng::Sequence::create({eng::DelayTime::create(kPopupCloseAfter),
                               eng::EaseBackIn::create(eng::ScaleTo::create(kPopupClose, 0))}));
    // The popup's back only serves as a timer here, so the sound starts together with the
    // shrinking.
    m_popupBack->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPopupCloseAfter),
         eng::CallFunc::create([] { eng::AudioEngine::getInstance()->playEffect("Panel Exit.mp3"); })}));
    m_hoop->setVisible(true);
    lockTouches();
    m_progressPanel->runAction(
        eng::Sequence::create({eng::DelayTime::create(kProgressPanelAfter),
                               eng::MoveTo::create(kProgressPanelSlide, s.scaled(kProgressPanelIn))}));
    // The first callback shows the flick hint and asks for a ball three seconds later; since
    // m_demoPlayed is still false, that call starts the demonstration. The second lets the
    // countdown advance through EntryNumber().
    m_countdown.start(
        [this] {
            m_hand->OneWayMove(ViewScales::current().scaled(kHintFrom), ViewScales::current().scaled(kHintTo),
                               0, kHintDelay, kHintScale, -1);
            after(kFirstBallAfterZero, [this] { ResetBall(); });
        },
        [this] { EntryNumber(); });
    m_countdown.showButton();
}

// --- the shooting game -------------------------------------------------------------------------

void BasketBall_PlayView::EntryNumber() {
    m_countdown.step();
}

// Only the height jumps to the finger; the ball keeps its x until the first move.
void BasketBall_PlayView::grabBall(Vec2 p) {
    m_ballGrabbed = true;
    m_hand->HideHand();
    m_ball->setPositionY(p.y);
}

// The axes are limited separately. With the finger at x 20 the ball keeps its last x but still
// follows in height, and above y 700 it holds its height but still moves sideways.
void BasketBall_PlayView::moveBall(Vec2 p) {
    const ViewScales s = ViewScales::current();
    Vec2 at = m_ball->getPosition();
    if (p.x > kClampLeft * s.sx && p.x < kClampRight * s.sx) at.x = p.x;
    if (p.y < kClampTop * s.sy) at.y = p.y;
    m_ball->setPosition(at);
}

// A release below y 300 is a drop, not a shot: the ball returns to its resting place, nothing is
// counted and touches stay open. Any other release scores or misses, then locks touches until the
// next ball is up.
void BasketBall_PlayView::shoot(Vec2 p) {
    const ViewScales s = ViewScales::current();
    if (p.y < kShotFromY * s.sy) {
        m_ball->setPosition(s.scaled(kBallX, kBallY));
        return;
    }
    const float flick = m_ballStart.distance(m_ball->getPosition());
    const eng::Rect ball = m_ball->getBoundingBox();
    bool scored = false;
    // The stretched boxes can meet the ball together, so the order decides: centre wins over left,
    // and left over right. The break keeps one shot from scoring twice.
    for (Goal goal : {kCentre, kLeft, kRight}) {
        if (flick > kBasketFrom && m_goals[goal]->getBoundingBox().intersectsRect(ball)) {
            basket(goal);
            scored = true;
            break;
        }
    }
    if (!scored) miss(p);
    lockTouches();
}

// Used by real shots and the demonstration alike, so both count and both lead to the next ball. It
// does not lock touches; the caller does.
void BasketBall_PlayView::basket(Goal goal) {
    m_ball->setVisible(false);
    m_hoop->setAnimation(0, kGoals[goal].animation, false);
    const char* sound = kGoals[goal].sound;
    m_goals[goal]->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kNetSoundAfter),
         eng::CallFunc::create([sound] { eng::AudioEngine::getInstance()->playEffect(sound); })}));
    after(kProgressAfter, [this] { setProgress(); });
    after(kNextBallAfter, [this] { ResetBall(); });
}

// The ball bounces to the finger's x at a fixed height while shrinking to 0.6, and the next ball
// is asked for when the slower of the two, the 1.5 s bounce, is over.
void BasketBall_PlayView::miss(Vec2 p) {
    const ViewScales s = ViewScales::current();
    eng::AudioEngine::getInstance()->playEffect("Ball Bouncing.mp3");
    m_ball->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::EaseBounceOut::create(
                                 eng::JumpTo::create(kBounceTime, {p.x, kBounceY * s.sy}, kBounceHeight, 1)),
                             eng::ScaleTo::create(kBounceShrink, kBounceScale * s.sx, kBounceScale * s.sy)}),
         eng::CallFunc::create([this] { ResetBall(); })}));
}

// The first call only starts the demonstration, whose basket() calls back here for the first real
// ball. The flag is set before that, or the demonstration would repeat.
void BasketBall_PlayView::ResetBall() {
    if (!m_demoPlayed) {
        m_demoPlayed = true;
        Hint_First_Time();
        return;
    }
    if (m_basketCount == kWon) return;
    const ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Below the screen by the window's height this time.
    m_ball->stopAllActions();
    m_ball->setPosition({kBallX * s.sx, kBallY * s.sy - win.height});
    // Undoes the shrinking from miss(); the next line undoes the hiding from basket().
    m_ball->setScale(s.sx, s.sy);
    m_ball->setVisible(true);
    m_ball->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBallWaits), eng::MoveTo::create(kBallRises, s.scaled(kBallX, kBallY))}));
}

// The lock starts when the demonstration ball reaches the hoop, so it covers the goal animation
// and the arrival of the first real ball.
void BasketBall_PlayView::Hint_First_Time() {
    const ViewScales s = ViewScales::current();
    m_hand->HideHand();
    m_demoBall->setVisible(true);
    m_demoBall->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kDemoRise, s.scaled(kDemoTop)), eng::CallFunc::create([this] {
             m_demoBall->setVisible(false);
             m_ball->setVisible(false);
             basket(kCentre);
             lockTouches();
         })}));
}

// The count runs from 1 to 7 and then jumps to kWon, so a late call is turned away by the first
// test. The new count minus one is the index of the ball to grow: the third basket grows ball 2.
void BasketBall_PlayView::setProgress() {
    const ViewScales s = ViewScales::current();
    if (m_basketCount >= kBaskets) return;
    ++m_basketCount;
    m_progressBalls[static_cast<size_t>(m_basketCount - 1)]->runAction(
        eng::EaseBackOut::create(eng::ScaleTo::create(kProgressGrow, s.sx, s.sy)));
    m_panel->Particle1(s.scaled(kBasketBurst), kBasketBurstDelay, false, how_many_coin);
    appriciation(0);
    if (m_basketCount < kBaskets) return;
    // From here isLocked() stays true and ResetBall() does nothing, which keeps the ground still
    // until the end menu opens two seconds later.
    m_basketCount = kWon;
    after(kWinAfter, [this] { Level_Complete(); });
}

void BasketBall_PlayView::Level_Complete() {
    m_hand->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}

void BasketBall_PlayView::appriciation(float) {
    SceneLayer::appriciation();
}
