/*
 * Runs the present opening as a chain of touches and timed actions. init() builds the small gifts,
 * then their hidden large twins and the single toy they share. pick() notes the touched gift in
 * Selected_Gift, onTouchMoved() carries it until it fits the table, and putOnTable() swaps it for
 * its large twin. A later tap reaches open(), whose action sequence ends in revealToy(), whose own
 * sequence ends in toyGone(). Selected_Gift is read all along that chain, so it has to keep its
 * value until toyGone() has run.
 */
#include "scenes/christmas/Christmas_GiftView.h"

#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/render/Animation.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_Christ_GiftView = nullptr;
Hand_Indication* Gift_Hand_Indication = nullptr;

namespace {

using eng::Vec2;

constexpr int kGifts = Christmas_GiftView::kGifts;
// Where each small gift rests, design units.
constexpr std::array<Vec2, kGifts> kGiftHome = {{
    {75, 264},
    {218, 253},
    {48, 174},
    {169, 175},
    {269, 164},
    {48, 81},
    {255, 80},
    {145, 88},
}};
// With a larger kGifts the array would still compile and leave the extra homes at (0, 0); this
// stops the build instead.
static_assert(kGiftHome.size() == 8);
constexpr int kArts = 5;  // gifts 6 to 8 repeat the art of 1 to 3
constexpr int kToysToFinish = 5;

constexpr const char* kGiftPicture = "Christmas_GV_Gift_%d_%d.png";  // the art, the picture
// Picture numbers within one art: 1 is the closed gift, 2 to 4 the unwrapping frames, 5 and 6 the
// loose pieces. kFlyingPiece doubles as the tag by which open() finds that child.
constexpr int kClosed = 1, kFirstFrame = 2, kLastFrame = 4, kStayingPiece = 5, kFlyingPiece = 6;
constexpr float kFrameTime = 0.2f;

constexpr int kPanelZ = 1100, kHintZ = 20;
constexpr Vec2 kCoinHolder{210, 719}, kBar{340, 719};

constexpr float kStartBelow = 200;  // raw units under the gift's home
constexpr float kStartX = -200;     // raw
constexpr float kEntryStep = 0.3f, kJump = 0.5f, kJumpHeight = 200;
constexpr float kSquash = 0.3f, kSquashBy = 0.1f;
constexpr float kTurnAfter = 0.5f, kTurn = 0.15f, kTurnRate = 0.15f;
constexpr float kTurned = 90;

constexpr Vec2 kTableZone{500, 174};  // raw: its lower-left corner
constexpr eng::Size kTableZoneSize{100, 130};
constexpr float kCentreSquare = 50;
constexpr Vec2 kCarry{0, 50};  // raw
constexpr int kCarriedZ = 20;

constexpr Vec2 kLargeGift{555, 96};
constexpr Vec2 kStayingPlace{268, 206}, kFlyingPlace{272, 190};  // raw, in the large gift
constexpr float kGrow = 0.3f;
// Looks the same as 255 on screen but compares unequal to it, so the opacity serves as a flag:
// open() takes only a large gift at exactly 255.
constexpr uint8_t kBusy = 254;
constexpr Vec2 kTableHintFrom{551, 470}, kTableHintTo{551, 480};
constexpr float kTableHintAfter = 0.3f;
constexpr float kCoinsAfter = 1.5f;
constexpr float kFlyAfter = 0.6f, kFly = 0.4f;
constexpr Vec2 kFlyBy{800, 0};

constexpr Vec2 kToy{585, 342};  // raw
constexpr int kToyZ = 20;
constexpr float kToyGrow = 0.3f, kToyStays = 2, kToyShrink = 0.3f;
constexpr int kToySquashes = 3;
constexpr float kSlideOff = 0.5f;
constexpr Vec2 kSlideBy{1500, 0};

constexpr Vec2 kBurst{-25, -950};  // raw
constexpr int kBurstZ = 20;

constexpr Vec2 kHintFrom = kGiftHome[0];
constexpr Vec2 kHintTo{500, 174};  // raw
constexpr float kHintAfter = 3, kHintScale = 0.5f;

// Gift 5 keeps art 5, gift 6 gets 6 - 5 = 1 and gift 8 gets 3. The single subtraction is enough up
// to gift 10.
int art(int k) {
    return k <= kArts ? k : k - kArts;
}

std::string giftPicture(int k, int picture) {
    return numberedName(kGiftPicture, art(k), picture);
}

// Shrinks by 0.05 a gift, from 0.5 for gift 1 to 0.35 for gift 4; gifts 5 to 8 share 0.3. Every
// squash of a small gift must return to this value, or the gift would change size for good.
float smallScale(int k) {
    return k <= 4 ? 0.55f - 0.05f * static_cast<float>(k) : 0.3f;
}

// These two lie on their side in the pile. pick() straightens them for the drag and onTouchEnded()
// turns them back.
bool turnedAtHome(int k) {
    return k == 6 || k == 7;
}

eng::AudioEngine* audio() {
    return eng::AudioEngine::getInstance();
}

// Up and back to the node's resting scale, both axes by the same step: a pop when both grow, a
// squash when one grows and the other shrinks.
eng::Ptr<eng::Sequence> squeezed(float rest, float dx, float dy) {
    // Takes 2 x 0.3 = 0.6 s. With rest 1, dx 0.1 and dy -0.1 the node goes to 1.1 by 0.9 and back
    // to 1 by 1.
    return eng::Sequence::create(
        {eng::ScaleTo::create(kSquash, rest + dx, rest + dy), eng::ScaleTo::create(kSquash, rest, rest)});
}

}  // namespace

eng::Ptr<eng::Scene> Christmas_GiftView::createScene() {
    return sceneWith(new Christmas_GiftView());
}

bool Christmas_GiftView::init() {
    if (!SceneLayer::init()) return false;
    // Has to be set before buildGifts() and buildTable(), whose loops run up to it, and it also
    // turns drag pieces into gift numbers.
    Gift_Count = kGifts;
    isLevelClean = true;
    m_panel = addPanel(this, kPanelZ, kCoinHolder, kBar);
    keepInGlobal(stn_Christ_GiftView, m_panel);
    m_hint = addHintLayer(kHintZ);
    keepInGlobal(Gift_Hand_Indication, m_hint);
    buildScenery();
    buildGifts();
    // The hand moves from gift 1's home to the lower-left corner of the table zone. The last gift
    // lands at 8 x 0.3 + 0.5 = 2.9 s, just under the hint's delay of 3.
    m_hint->OneWayMove(ViewScales::current().scaled(kHintFrom), kHintTo, 0, kHintAfter, kHintScale, -1);
    buildTable();
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Christmas_GiftView::buildScenery() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "Christmas_GV_Bg_Back.png", s.scaled(221, 669), s.sx, s.sy, 0);
    createRunningParticles(this, "SnowBack.plist", s.scaled(2, 765), s.sx, s.sy, 0);
    createSprite(this, "Christmas_GV_Bg_up.png", windowCentre(), s.sx, s.sy, 0);
    createRunningParticles(this, "Gift_particle_shine.plist", s.scaled(926, 369), s.sx, s.sy, 5);
}

void Christmas_GiftView::buildGifts() {
    const ViewScales s = ViewScales::current();
    // The finger takes the highest-numbered gift under it: they go to the drag from 8 down.
    m_drag =
        SnapFit({.carryOffset = kCarry,
                 .carryScaled = false,
                 .square = kCentreSquare,
                 .idleOnly = true,
                 .shownOnly = true,
                 .target = eng::Rect(kTableZone.x, kTableZone.y, kTableZoneSize.width, kTableZoneSize.height),
                 .carriedZ = kCarriedZ,
                 .homeTime = 0});
    for (int k = 1; k <= Gift_Count; ++k) {
        const Vec2 home = s.scaled(kGiftHome[static_cast<size_t>(k - 1)]);
        // The z orders run from 9 to 16, so where gifts overlap the higher number is drawn on top,
        // in line with the order in which the drag takes them.
        eng::Sprite* gift =
            createSprite(this, giftPicture(k, kClosed), home, smallScale(k), smallScale(k), 8 + k);
        m_small[static_cast<size_t>(k - 1)] = gift;
    }
    // Piece 0 is therefore gift 8 and piece 7 is gift 1, which is why the touch methods compute k
    // as Gift_Count - piece. The gifts join while they stand at their homes; the next loop moves
    // them away for the entry.
    for (int k = Gift_Count; k >= 1; --k) m_drag.add(small(k), nullptr);
    for (int k = 1; k <= Gift_Count; ++k) {
        eng::Sprite* gift = small(k);
        gift->setPosition(kStartX, gift->getPosition().y - kStartBelow);
        Gift_Entry_Effect(gift, k);
    }
}

void Christmas_GiftView::buildTable() {
    const ViewScales s = ViewScales::current();
    for (int k = 1; k <= Gift_Count; ++k) {
        eng::Sprite* gift = createSprite(this, giftPicture(k, kClosed), s.scaled(kLargeGift), 1, 0, 0);
        // Anchored at the middle of the bottom edge, so the base stays put on the table while the
        // height grows or squashes.
        gift->setAnchorPoint({0.5f, 0});
        gift->setVisible(false);
        // Negative z orders put both pieces behind the gift's own picture, the flying one in front
        // of the staying one.
        createSprite(gift, giftPicture(k, kStayingPiece), kStayingPlace, 1, 1, -2);
        createSprite(gift, giftPicture(k, kFlyingPiece), kFlyingPlace, 1, 1, -1)->setTag(kFlyingPiece);
        m_large[static_cast<size_t>(k - 1)] = gift;
    }
    // Scale 0 keeps the toy out of sight until revealToy() grows it.
    m_toy = createSprite(this, "Christmas_GV_Gift_Toy_1.png", kToy, 0, 0, kToyZ);
    m_rays = createSprite(m_toy, "Christmas_GV_Rays.png", {}, 1, 1, -1);
    // The endless spin runs on the rays, not on the toy: onTouchBegan() takes any action running
    // on the toy as a sign that it is being shown, and would otherwise refuse every touch.
    m_rays->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 360)));

    auto burst = eng::SkeletonAnimation::createWithFile("Christmas_Gift_Particle.json",
                                                        "Christmas_Gift_Particle.atlas", 1);
    burst->setPosition(kBurst);
    burst->setVisible(false);
    addChild(burst, kBurstZ);
    m_burst = burst.get();
}

void Christmas_GiftView::Gift_Entry_Effect(eng::Sprite* gift, int k) {
    const Vec2 home = ViewScales::current().scaled(kGiftHome[static_cast<size_t>(k - 1)]);
    const float rest = smallScale(k);
    // The delay grows with k, so the gifts arrive one after another: gift 1 starts at 0.3 s and
    // gift 8 at 2.4 s.
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps = {
        eng::DelayTime::create(kEntryStep * static_cast<float>(k)),
        eng::EaseBounceInOut::create(eng::JumpTo::create(kJump, home, kJumpHeight, 1)),
        eng::CallFunc::create([] { audio()->playEffect("Put Sound.mp3"); }),
        squeezed(rest, kSquashBy, -kSquashBy)};
    if (turnedAtHome(k)) {
        steps.push_back(eng::DelayTime::create(kTurnAfter));
        steps.push_back(eng::EaseIn::create(eng::RotateTo::create(kTurn, kTurned), kTurnRate));
    }
    gift->runAction(eng::Sequence::create(steps));
}

// --- touches ---------------------------------------------------------------------------------

bool Christmas_GiftView::onTouchBegan(Vec2 p) {
    // For the toy's 0.3 + 2 + 0.3 = 2.6 s no touch can pick or open, so a new pick cannot change
    // Selected_Gift before toyGone() uses it. Returning true still claims the touch.
    if (m_toy->getNumberOfRunningActions() > 0) return true;
    pick(p);
    open(p);
    return true;
}

bool Christmas_GiftView::pick(Vec2 p) {
    if (Table_Busy) return false;
    const int piece = m_drag.pick(p);
    if (piece < 0) return false;
    const int k = Gift_Count - piece;
    audio()->playEffect("tap button.mp3");
    m_hint->HideHand();
    eng::Sprite* gift = small(k);
    gift->setRotation(0);
    Selected_Gift = k;
    gift->runAction(squeezed(smallScale(k), kSquashBy, kSquashBy));
    m_panel->Hide_Panal();
    return true;
}

bool Christmas_GiftView::open(Vec2 p) {
    if (Selected_Gift == 0) return false;
    eng::Sprite* gift = large(Selected_Gift);
    // Refuses a twin not yet on the table, one already opened (its opacity is kBusy) and a tap
    // beside it.
    if (!gift->isVisible() || gift->getOpacity() != 255 || !gift->getBoundingBox().containsPoint(p))
        return false;
    audio()->playEffect("tap button.mp3");
    m_hint->HideHand();
    m_burst->setVisible(true);
    gift->setOpacity(kBusy);
    gift->runAction(squeezed(1, kSquashBy, kSquashBy));
    std::vector<std::string> frames;
    // Three frames of 0.2 s last 0.6 s, the same as kFlyAfter, so the piece leaves as the
    // unwrapping ends.
    for (int f = kFirstFrame; f <= kLastFrame; ++f) frames.push_back(giftPicture(Selected_Gift, f));
    gift->runAction(eng::Animate::create(eng::Animation::create(frames, kFrameTime)));
    m_panel->Particle1(gift->getPosition(), kCoinsAfter, false, how_many_coin);
    m_burst->clearTracks();
    m_burst->setAnimation(0, "Animation", false);
    eng::Node* flying = gift->getChildByTag(kFlyingPiece);
    // The toy appears 0.6 + 0.4 = 1 s after the tap. The call to revealToy() comes last in the
    // sequence, so it waits for the piece to finish its flight.
    flying->runAction(eng::Sequence::create({eng::DelayTime::create(kFlyAfter), eng::CallFunc::create([] {
                                                 audio()->playEffect("entry_Sound.mp3");
                                             }),
                                             eng::EaseBackIn::create(eng::MoveBy::create(kFly, kFlyBy)),
                                             eng::CallFunc::create([this] { revealToy(); })}));
    return true;
}

void Christmas_GiftView::onTouchMoved(Vec2 p) {
    const int piece = m_drag.carried();
    // putOnTable() hides the small gift, so the rest of the same touch stops here and cannot place
    // it twice.
    if (piece < 0 || !small(Gift_Count - piece)->isVisible()) return;
    m_drag.carry(p);
    if (!m_drag.fits()) return;
    m_drag.place();
    putOnTable();
}

void Christmas_GiftView::putOnTable() {
    const ViewScales s = ViewScales::current();
    audio()->playEffect("Put Sound.mp3");
    small(Selected_Gift)->setVisible(false);
    eng::Sprite* gift = large(Selected_Gift);
    gift->setVisible(true);
    m_hint->TowWayMove(s.scaled(kTableHintFrom), s.scaled(kTableHintTo), 180, kTableHintAfter, kHintScale,
                       -1);
    gift->runAction(eng::Sequence::create({eng::ScaleTo::create(kGrow, 1), eng::CallFunc::create([this] {
                                               for (eng::Sprite* g : m_large)
                                                   g->runAction(eng::Repeat::create(
                                                       squeezed(1, kSquashBy, -kSquashBy), 2));
                                               // The small gifts keep this mark from the end of the
                                               // growth until toyGone() sets them back to 255.
                                               for (eng::Sprite* g : m_small) g->setOpacity(kBusy);
                                           })}));
    Table_Busy = true;
    m_panel->Show_Panal();
}

void Christmas_GiftView::onTouchEnded(Vec2) {
    // Comes before the test for a carried piece, so the panel returns after a touch that picked
    // nothing too.
    m_panel->Show_Panal();
    const int piece = m_drag.carried();
    if (piece < 0) return;
    const int k = Gift_Count - piece;
    m_drag.sendHome();
    if (turnedAtHome(k)) small(k)->setRotation(kTurned);
    // Restores the pile's stacking after the drag, which lifts a carried gift to kCarriedZ, above
    // the others.
    for (int g = 1; g <= Gift_Count; ++g) small(g)->setLocalZOrder(8 + g);
    Table_Busy = false;
}

void Christmas_GiftView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the toy ---------------------------------------------------------------------------------

void Christmas_GiftView::revealToy() {
    m_toy->setTexture(numberedName("Christmas_GV_Gift_Toy_%d.png", art(Selected_Gift)));
    const eng::Size size = m_toy->getContentSize();
    // The rays are placed in the toy's own coordinates, and the toy pictures may differ in size,
    // so the centre is worked out again after each change of texture.
    m_rays->setPosition(size.width / 2, size.height / 2);
    appriciation();
    audio()->playEffect("close_popup.mp3");
    // The three squashes fill 3 x 0.6 = 1.8 s of the 2 s stay, and the delay covers the remaining
    // 0.2 s. A fourth squash would make that delay negative unless kToyStays grew as well.
    m_toy->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kToyGrow, 1),
         eng::CallFunc::create([] { audio()->playEffect("Sparkle-sound-effect.mp3"); }),
         eng::Repeat::create(squeezed(1, kSquashBy, -kSquashBy), kToySquashes),
         eng::DelayTime::create(kToyStays - 2 * kSquash * kToySquashes), eng::ScaleTo::create(kToyShrink, 0),
         eng::CallFunc::create([this] { toyGone(); })}));
}

void Christmas_GiftView::toyGone() {
    large(Selected_Gift)->runAction(eng::MoveBy::create(kSlideOff, kSlideBy));
    audio()->playEffect("entry_Sound.mp3");
    m_burst->setVisible(false);
    // Counted before Level_complete() looks, so the fifth toy itself ends the level.
    ++Opened_Count;
    Level_complete();
    Table_Busy = false;
    for (eng::Sprite* g : m_small) g->setOpacity(255);
}

void Christmas_GiftView::Level_complete() {
    // Tests for equality, so the sixth to eighth toys do not bring up the stars and the menu
    // again.
    if (Opened_Count != kToysToFinish) return;
    m_hint->Particle(windowCentre(), 0, true);
    m_panel->OpenSetting_Pannal();
}
