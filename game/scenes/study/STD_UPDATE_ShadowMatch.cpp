/*
 * Runs two drag stages on one layer. Each stage has its own SnapFit that pairs a piece with its
 * target under one index, so a drop is right when the index met equals the index carried. init
 * builds both stages at once and leaves the second in a popup off the screen. dropObject ends the
 * first stage by lighting the crack, tapArrowOrCrack then brings the popup down, and dropThumbnail
 * leads to partPlaced, which closes up the tray and at the end starts the timer for ReplaceScene.
 * Opacity doubles as state: 254 and 255 look alike, but the tests tell them apart.
 */
#include "scenes/study/STD_UPDATE_ShadowMatch.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* STD_UPDATE_Shadow = nullptr;
Hand_Indication* STD_ShadowMatch_hint = nullptr;

namespace {

using eng::Vec2;

constexpr const char* kTap = "tap button.mp3";
constexpr std::array<Vec2, STD_UPDATE_ShadowMatch::kObjects> kShadowPlaces = {
    {{132, 459}, {377, 462}, {622, 457}, {868, 459}}};
constexpr std::array<Vec2, STD_UPDATE_ShadowMatch::kObjects> kTrayPlaces = {
    {{231, 681}, {427, 677}, {622, 681}, {792, 677}}};
// RandomPos: for each draw r, the tray place (P1 to P4, from 0) of objects 1 to 4.
constexpr std::array<std::array<int, STD_UPDATE_ShadowMatch::kObjects>, 4> kTrayOrders = {{
    {0, 1, 2, 3},
    {3, 2, 1, 0},
    {0, 1, 3, 2},
    {1, 3, 0, 2},
}};
constexpr std::array<Vec2, STD_UPDATE_ShadowMatch::kParts> kPartPlaces = {
    {{298, 375}, {476, 242}, {519, 400}, {308, 243}, {741, 369}, {722, 210}}};
// Slots 0 to 3 are the first page, 4 and 5 the second. Both pages use the same strip of the
// screen: slot 4 is 8 units from slot 0 on each axis, so the two pages must not show together.
constexpr std::array<Vec2, STD_UPDATE_ShadowMatch::kParts> kThumbSlots = {
    {{247, 689}, {432, 680}, {618, 696}, {800, 685}, {239, 681}, {435, 691}}};
static_assert(kPartPlaces.size() == 6 && kThumbSlots.size() == 6);
constexpr int kFirstPageTags = 3;  // tags 0 to 3 show on the first page, 4 and 5 on the second
// Six thumbnails less two leaves four, which fill slots 0 to 3 exactly, so one page is enough from
// then on. A change to kParts or to the page size has to change this too.
constexpr int kArrowsLeaveAt = 2;  // parts placed

constexpr SnapFit::Numbers kObjectNumbers = {.carryOffset = {0, 30},
                                             .carryScaled = false,
                                             .fit = SnapFit::Fit::CentreSquares,
                                             .square = 30,
                                             .carriedZ = 10,
                                             .homeTime = 0,
                                             .outlineSquare = 30,
                                             .squaresScaled = true};
constexpr SnapFit::Numbers kThumbNumbers = {.carryOffset = {0, 30},
                                            .carryScaled = false,
                                            .fit = SnapFit::Fit::CentreSquares,
                                            .square = 50,
                                            .shownOnly = true,
                                            .carriedZ = 5,
                                            .homeTime = 0,
                                            .outlineSquare = 70,
                                            .squaresScaled = true};
constexpr float kThumbScale = 0.86f;
// partPlaced takes a thumbnail at exactly 255 as still in the tray, so dimming a free one, even by
// a single step, would leave it out when the tray closes up.
constexpr uint8_t kFree = 255;
constexpr uint8_t kOnItsShadow = 254;
constexpr uint8_t kPlacedPart = 254;
constexpr uint8_t kActive = 255, kInactive = 150;
constexpr Vec2 kPopupAway{0, 1500};  // unscaled, off the top
constexpr float kPopupTime = 0.5f;
constexpr float kPopAfter = 2;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> STD_UPDATE_ShadowMatch::createScene() {
    return sceneWith(new STD_UPDATE_ShadowMatch());
}

bool STD_UPDATE_ShadowMatch::init() {
    if (!SceneLayer::init()) return false;
    how_open = 2;
    m_panel = addPanel(this, 100, {95, 580}, {930, 580});
    keepInGlobal(STD_UPDATE_Shadow, m_panel);
    isLevelClean = true;
    m_hints = addHintLayer(50);
    keepInGlobal(STD_ShadowMatch_hint, m_hints);
    // buildRoom has to come before the hint, which reads home and outline of object 0, and
    // buildPopup before Next_prev_Func, which reads the arrows' opacity and the thumbnails' tags.
    buildRoom();
    m_hints->OneWayMove(m_objects.home(0), m_objects.outline(0)->getPosition(), 0, 1, 0.6f, -2);
    buildPopup();
    Next_prev_Func();
    setScaleX(0.8f);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void STD_UPDATE_ShadowMatch::buildRoom() {
    ViewScales s = ViewScales::current();
    createSprite(this, "STD_UPDATE_ShadowMatchBG.png", windowCentre(), 1, 1, 0);
    createSprite(this, "STD_UPDATE_ShadowMatchPanel.png", s.scaled(512, 679), 1, 1, 0);
    m_crack = createSprite(this, "STD_UPDATE_ShadowMatchCrack.png", s.scaled(284, 152), 1, 1, 0);
    // Looks solid, yet keeps the crack deaf to taps: tapArrowOrCrack wants exactly 255, which
    // dropObject sets after the fourth object.
    m_crack->setOpacity(254);
    RandomPos();
    m_objects = SnapFit(kObjectNumbers);
    for (int n = 1; n <= kObjects; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const std::string picture = numberedName("STD_UPDATE_ShadowMatchUse%d.png", n);
        eng::Sprite* shadow = createSprite(this, picture, s.scaled(kShadowPlaces[i]), 1, 1, 0);
        shadow->setColor(eng::Color3B::BLACK);
        shadow->setOpacity(150);
        shadow->setTag(n);
        eng::Sprite* object = createSprite(this, picture, m_homes[i], 1, 1, 0);
        object->setTag(n);
        // Adding both in one pass gives object and shadow the same index, n - 1, which is what
        // dropObject compares.
        m_objects.add(object, shadow);
    }
}

// Draws one row of kTrayOrders and looks up each object's place through it; it must run before the
// objects are created at m_homes. A draw of 5 gives row 5 % 4 = 1, {3, 2, 1, 0}, so object 1
// starts at place 3, (792, 677) before scaling, and object 4 at place 0. A row has to name each
// place once, or two objects would share a spot.
void STD_UPDATE_ShadowMatch::RandomPos() {
    ViewScales s = ViewScales::current();
    const auto& order = kTrayOrders[eng::arc4random() % kTrayOrders.size()];
    for (size_t i = 0; i < m_homes.size(); ++i)
        m_homes[i] = s.scaled(kTrayPlaces[static_cast<size_t>(order[i])]);
}

void STD_UPDATE_ShadowMatch::buildPopup() {
    ViewScales s = ViewScales::current();
    auto popup = eng::Layer::create();
    popup->setPosition(kPopupAway);
    addChild(popup, 10);
    m_popup = popup.get();
    createSprite(m_popup, "STD_UPDATE_ShadowMatchblack.png", s.scaled(512, 384), 1, 1, 0);
    createSprite(m_popup, "STD_UPDATE_ShadowMatchPopup2.png", s.scaled(512, 314), 1, 1, 0);
    createSprite(m_popup, "STD_UPDATE_ShadowMatchTable.png", s.scaled(512, 314), 1, 1, 0);
    createSprite(m_popup, "STD_UPDATE_ShadowMatchPanel.png", s.scaled(512, 679), 1, 1, 0);
    for (int k = 0; k < kParts; ++k) {
        eng::Sprite* part = createSprite(m_popup, numberedName("STD_UPDATE_TableRepairUse%d.png", k + 1),
                                         s.scaled(kPartPlaces[static_cast<size_t>(k)]), 1, 1, 2);
        part->setTag(k);
        part->setName(numberedName("Table_Part%d", k));
        part->setVisible(false);
        m_partSprites[static_cast<size_t>(k)] = part;
    }
    m_next = createSprite(m_popup, "STD_UPDATE_ShadowMatchNext.png", s.scaled(892, 693), 1, 1, 3);
    m_prev = createSprite(m_popup, "STD_UPDATE_ShadowMatchNext.png", s.scaled(132, 693), 1, 1, 3);
    m_prev->setFlippedX(true);
    m_prev->setOpacity(kInactive);
    m_parts = SnapFit(kThumbNumbers);
    for (int k = 0; k < kParts; ++k) {
        eng::Sprite* thumb =
            createSprite(m_popup, numberedName("STD_UPDATE_TableRepairThumb%d.png", k + 1),
                         s.scaled(kThumbSlots[static_cast<size_t>(k)]), kThumbScale, kThumbScale, 0);
        // The tag is the tray slot and falls as the tray closes up, while the index k names the
        // part and stays fixed. They only start out equal.
        thumb->setTag(k);
        thumb->setName(numberedName("Table_Part%d", k));  // thumbnail k and part k share a name
        m_thumbs[static_cast<size_t>(k)] = thumb;
        m_parts.add(thumb, m_partSprites[static_cast<size_t>(k)]);
    }
    createSprite(m_popup, "STD_UPDATE_ShadowMatchPopup2.png", s.scaled(512, 314), 1, 1, 0);
    m_repaired = createSprite(m_popup, "STD_UPDATE_repair_Table.png", s.scaled(517, 292), 1, 1, 2);
    m_repaired->setVisible(false);
}

// --- touches ---------------------------------------------------------------------------------

bool STD_UPDATE_ShadowMatch::onTouchBegan(Vec2 p) {
    if (m_objects.carried() < 0 && m_parts.carried() < 0) {
        // A placed object (254) is marked placed, so only free ones (255) are picked.
        if (m_objects.pick(p) >= 0) {
            play(kTap);
            m_hints->HideHand();
        }
    }
    tapArrowOrCrack(p);
    // Thumbnails answer only once the popup has come all the way down.
    if (m_objects.carried() < 0 && m_parts.carried() < 0 && m_popup->getPositionY() == 0) {
        // A used thumbnail (0) is marked placed, so only those still in the tray (255) are picked.
        if (m_parts.pick(p) >= 0) {
            play(kTap);
            m_hints->HideHand();
        }
    }
    return true;
}

// Takes p from this layer's space through world space into the popup's. With the popup waiting at
// y 1500, a tap at y 693 becomes 693 - 1500 = -807 there, far from the arrows. The crack is a
// child of the layer itself, so it is tested with p unchanged.
void STD_UPDATE_ShadowMatch::tapArrowOrCrack(Vec2 p) {
    // The arrows are tested where they show, in the popup: while it waits off the screen they are
    // out of reach.
    const Vec2 inPopup = m_popup->convertToNodeSpace(convertToWorldSpace(p));
    auto ready = [inPopup](eng::Sprite* arrow) {
        return arrow->getBoundingBox().containsPoint(inPopup) && arrow->getNumberOfRunningActions() == 0 &&
               arrow->getOpacity() == kActive;
    };
    if (ready(m_next)) {
        play(kTap);
        Jelly_effect(m_next, 0, 1);
        // The opacities change before Next_prev_Func runs, because it reads the page from m_next:
        // 150 means the second page.
        m_next->setOpacity(kInactive);
        m_prev->setOpacity(kActive);
        Next_prev_Func();
    } else if (ready(m_prev)) {
        play(kTap);
        Jelly_effect(m_prev, 0, 1);
        m_prev->setOpacity(kInactive);
        m_next->setOpacity(kActive);
        Next_prev_Func();
    } else if (m_crack->getBoundingBox().containsPoint(p) && m_crack->getOpacity() == 255) {
        // Back to 254, so the crack answers once and a second tap cannot start another slide.
        m_crack->setOpacity(254);
        m_popup->runAction(eng::MoveTo::create(kPopupTime, {0, 0}));
        m_hints->HideHand();
        // The popup comes to rest at (0, 0), where its coordinates equal this layer's, so the
        // positions of its children are used unconverted.
        m_hints->OneWayMove(m_thumbs[1]->getPosition(), m_partSprites[1]->getPosition(), 0, 1, 0.6f, -2);
    }
}

void STD_UPDATE_ShadowMatch::onTouchMoved(Vec2 p) {
    if (m_objects.carried() >= 0)
        m_objects.carry(p);
    else if (m_parts.carried() >= 0)
        m_parts.carry(p);
    else
        return;
    m_panel->Hide_Panal();
}

void STD_UPDATE_ShadowMatch::onTouchEnded(Vec2) {
    m_panel->Show_Panal();
    if (m_objects.carried() >= 0) dropObject();
    if (m_parts.carried() >= 0) dropThumbnail();
}

// met tells three outcomes apart: the object's own index places it, another index sends it home
// with wrong_appriciation, and a negative one sends it home without.
void STD_UPDATE_ShadowMatch::dropObject() {
    const int i = m_objects.carried();
    const int met = m_objects.firstMet();  // judged where it was let go; touching edges meet
    eng::Node* object = m_objects.piece(i);
    if (met == i) {
        m_objects.place();
    } else {
        m_objects.sendHome();
        if (met >= 0) wrong_appriciation();
    }
    // Done for a right drop too, which is then moved on to its shadow below. The z order goes back
    // from the carried 10 to the object's own.
    object->setPosition(m_objects.home(i));
    object->setLocalZOrder(i + 1);
    if (met != i) return;
    eng::Node* shadow = m_objects.outline(i);
    object->setOpacity(kOnItsShadow);
    object->setPosition(shadow->getPosition());
    m_panel->Particle1(shadow->getPosition(), 0, false, how_many_coin);
    appriciation();
    if (!m_objects.allPlaced()) return;
    m_crack->setOpacity(255);
    m_hints->Tap_Effect(m_crack->getPosition(), 0, 0.6f, 1.0f, -2, 0, 0);
}

// Judges like dropObject, but the thumbnail never stays on its target: it returns to its slot even
// on a match, and partPlaced then hides it and shows the part that already lies in place.
void STD_UPDATE_ShadowMatch::dropThumbnail() {
    const int k = m_parts.carried();
    const int met = m_parts.firstMet();
    eng::Node* thumb = m_parts.piece(k);
    if (met == k)
        m_parts.place();
    else
        m_parts.sendHome();  // to the slot its tag names
    thumb->setPosition(m_parts.home(k));
    thumb->setLocalZOrder(k);
    if (met < 0) return;
    if (met != k) {
        wrong_appriciation();
        return;
    }
    partPlaced(k);
}

void STD_UPDATE_ShadowMatch::partPlaced(int k) {
    ViewScales s = ViewScales::current();
    // Has to happen before the tray closes up, since an opacity other than 255 is what makes the
    // second loop pass over this thumbnail.
    m_thumbs[static_cast<size_t>(k)]->setOpacity(0);
    eng::Sprite* part = m_partSprites[static_cast<size_t>(k)];
    part->setVisible(true);
    part->setOpacity(kPlacedPart);
    m_panel->Particle1(part->getPosition(), 0, false, how_many_coin);
    appriciation();
    if (m_parts.allPlaced()) {
        m_repaired->setVisible(true);
        // The popup sets off at 1 s and is away at 1.5 s, half a second before ReplaceScene runs.
        m_popup->runAction(
            eng::Sequence::create({eng::DelayTime::create(1), eng::MoveTo::create(kPopupTime, kPopupAway)}));
        m_crack->setVisible(false);
        m_hints->Particle(windowCentre(), 0.5f, true);
        after(kPopAfter, [this] { ReplaceScene(); });
    }
    // The tray closes up: the thumbnails after the placed one move down a slot each.
    for (int i = k; i < kParts; ++i) {
        eng::Sprite* thumb = m_thumbs[static_cast<size_t>(i)];
        // Keeps a free thumbnail's tag equal to the number of free ones before it. If thumbnail 1
        // is placed first, 2 to 5 take tags 1 to 4; if 4 is placed next, 5 drops to tag 3, and the
        // free 0, 2, 3 and 5 hold tags 0 to 3.
        thumb->setTag(thumb->getTag() - 1);
    }
    for (int i = 0; i < kParts; ++i) {
        eng::Sprite* thumb = m_thumbs[static_cast<size_t>(i)];
        // Must precede the lookup: a placed thumbnail can carry tag -1, as when thumbnail 0 goes
        // first, and that would index outside kThumbSlots.
        if (thumb->getOpacity() != kFree) continue;
        const Vec2 slot = s.scaled(kThumbSlots[static_cast<size_t>(thumb->getTag())]);
        thumb->setPosition(slot);
        // Without the new home, a missed drop would put the thumbnail back in its old slot.
        m_parts.setHome(i, slot);
    }
    Next_prev_Func();
}

void STD_UPDATE_ShadowMatch::onKeyReleased(eng::KeyCode, eng::Event*) {
    // The back key does nothing in this scene.
}

// --- named members ---------------------------------------------------------------------------

void STD_UPDATE_ShadowMatch::Next_prev_Func() {
    // Pages go by tag, so partPlaced updates the tags before it calls this. At exactly two placed
    // the first page is forced, whichever was open, because the four free thumbnails then hold
    // tags 0 to 3. Beyond two the early return leaves them showing as they are.
    const int placed = m_parts.placedCount();
    if (placed > kArrowsLeaveAt) return;
    for (eng::Sprite* thumb : m_thumbs) thumb->setVisible(false);
    const bool firstPage = m_next->getOpacity() == kActive || placed == kArrowsLeaveAt;
    for (eng::Sprite* thumb : m_thumbs)
        thumb->setVisible(firstPage ? thumb->getTag() <= kFirstPageTags : thumb->getTag() > kFirstPageTags);
    if (placed == kArrowsLeaveAt) {
        m_next->setPosition(kParkedPosition);  // off the screen for good
        m_prev->setPosition(kParkedPosition);
    }
}

void STD_UPDATE_ShadowMatch::ReplaceScene() {
    StudyRoomCheckDone[3] = true;
    popOwnScene();
}
