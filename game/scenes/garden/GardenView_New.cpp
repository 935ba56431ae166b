/*
 * Plays a planting scene in a fixed order: three holes are dug with a spade, a seed bag is carried
 * to each, the spade returns mirrored to cover them, and a can waters three flowers until the
 * scene pops itself. onTouchBegan picks m_plantStep from what lies under the finger, onTouchMoved
 * turns contact into digging, sowing, covering or watering, and onTouchEnded puts a released tool
 * back. There is no separate progress counter: hole visibility, hole tags and the spade's tag hold
 * the state, and finishing one stage slides in the tool for the next.
 */
#include "scenes/garden/GardenView_New.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_Plant = nullptr;
Hand_Indication* hand_Plant = nullptr;

namespace {

using eng::Vec2;

constexpr std::array<Vec2, GardenView_New::kHoles> kHolesAt = {{{249, 303}, {506, 306}, {761, 310}}};
constexpr std::array<Vec2, GardenView_New::kHoles> kSpadeAt = {{{196, 392}, {458, 392}, {715, 392}}};
constexpr std::array<Vec2, GardenView_New::kHoles> kBagsAt = {{{284, 642}, {504, 647}, {729, 650}}};
constexpr std::array<Vec2, GardenView_New::kHoles> kSpotsAt = {{{249, 302}, {509, 302}, {765, 302}}};
constexpr std::array<Vec2, GardenView_New::kHoles> kFlowersAt = {{{259, 507}, {513, 511}, {768, 513}}};
// Ties kHoles to 3, because the flower tables below are written out for exactly three flowers.
static_assert(kHolesAt.size() == 3 && kFlowersAt.size() == 3);
constexpr Vec2 kSpadeRest{83, 447}, kCanRest{284, 642}, kToolsOut{-500, 447};
// Added after scaling, so it is in window units. At scale 1 the first hole (x 249) is dug from x
// 196 and covered from 196 + 120 = 316, which puts the mirrored spade on the other side.
constexpr Vec2 kCoverFromWorkingPlace{120, -40};
constexpr Vec2 kToolCarry{0, 50};
// A hole goes from untagged to kPickedTag when it is first offered for digging, then to
// kCoveredTag. kSpadeCoversTag is also 10, but it is set on the spade and the others on holes, so
// the equal values do not clash.
constexpr int kPickedTag = 10, kCoveredTag = 20, kSpadeCoversTag = 10, kCanHeldZ = 20, kCanRestZ = 1;

constexpr SnapFit::Numbers kSeedNumbers = {
    .carryOffset = {0, 60},
    .carryScaled = false,
    .fit = SnapFit::Fit::BoxMeetsOutline,
    .putAtFinger = true,
    .idleOnly = true,
    .shownOnly = true,
};
// The numbers rise within a row and stay below kFlowerGrows. The fifth picture of a flower is not
// a stage here; it is passed to addPlant separately from kFlowerGrown.
constexpr WaterGrowth::Stage kFlowerStages[3][4] = {
    {{15, "UP_GCV_Flower1Anim1.png"},
     {30, "UP_GCV_Flower1Anim2.png"},
     {50, "UP_GCV_Flower1Anim3.png"},
     {70, "UP_GCV_Flower1Anim4.png"}},
    {{15, "UP_GCV_Flower2Anim1.png"},
     {30, "UP_GCV_Flower2Anim2.png"},
     {50, "UP_GCV_Flower2Anim3.png"},
     {70, "UP_GCV_Flower2Anim4.png"}},
    {{15, "UP_GCV_Flower3Anim1.png"},
     {30, "UP_GCV_Flower3Anim2.png"},
     {50, "UP_GCV_Flower3Anim3.png"},
     {70, "UP_GCV_Flower3Anim4.png"}},
};
constexpr const char* kFlowerGrown[3] = {"UP_GCV_Flower1Anim5.png", "UP_GCV_Flower2Anim5.png",
                                         "UP_GCV_Flower3Anim5.png"};
constexpr int kFlowerGrows = 100;
constexpr WaterGrowth::Numbers kWaterNumbers = {
    .sensorOffset = {-140, -150}, .everyPlantMet = false, .hiddenBelowFirst = true, .parksCan = false};
constexpr Vec2 kShowerInCan{50, 100};

constexpr float kStartAfter = 1.5f, kSpadeIn = 1;
// Shared by the spade's strokes and the hole's ticks. A stroke lasts 0.5 + 0.3 + 0.2 = 1 s and a
// tick 0.8 + 0.2 = 1 s, so both run for 4 s; change one set of times and the other must follow, or
// the touch gate and the spade's end drift apart.
constexpr int kStrokes = 4;
constexpr float kStrokeOut = 0.5f, kStrokeBack = 0.3f, kStrokeRest = 0.2f, kStrokeAngle = 20;
constexpr float kTickWait = 0.8f, kTickRest = 0.2f;
constexpr int kLastFrame = 4;
constexpr float kToolBack = 0.2f, kBagDown = 0.5f, kBagWait = 0.5f, kBagMove = 1, kSeedShrinks = 2;
constexpr float kCanIn = 0.5f, kCanOut = 0.5f, kBurstDelay = 0.5f, kStarsDelay = 0.5f, kPopAfter = 1;
constexpr float kHintDelay = 0.5f, kHintScale = 0.5f;
constexpr int kForever = -1;

}  // namespace

eng::Ptr<eng::Scene> GardenView_New::createScene() {
    return sceneWith(new GardenView_New());
}

bool GardenView_New::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    buildPanelAndHint();
    buildView();
    // The spade is still off screen at this point, so no tool can be picked up before startView
    // has begun to bring it in.
    after(kStartAfter, [this] { startView(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void GardenView_New::buildPanelAndHint() {
    m_panel = addPanel(this, 110, {795, 719}, {940, 719});
    keepInGlobal(setting_Plant, m_panel);
    m_hint = addHintLayer(100);
    keepInGlobal(hand_Plant, m_hint);
}

void GardenView_New::buildView() {
    const ViewScales s = ViewScales::current();
    const eng::Size win = getContentSize();
    auto add = [&](const std::string& file, Vec2 at, int z = 0) {
        return createSprite(this, file, s.scaled(at), s.sx, s.sy, z);
    };
    m_background = add("UP_GCV_Background.png", {512, 384});
    add("UP_GCV_FlowerPort.png", {509, 276});
    for (size_t k = 0; k < m_holes.size(); ++k) {
        m_holes[k] = add("UP_GCV_MittiAnim1.png", kHolesAt[k]);
        // Visibility doubles as the record of digging: a hidden hole is not dug yet. Showing one
        // here would make setIndication skip it.
        m_holes[k]->setVisible(false);
    }
    m_spade = add("UP_GCV_PanelTool1.png", kSpadeRest);
    m_can = add("UP_GCV_PanelTool2.png", kSpadeRest);
    // Only x is shifted, by a full window width, so the later MoveTo slides the spade in level
    // from the left. The can stays out there, beyond reach of a touch, until the last hole is
    // covered.
    for (eng::Sprite* tool : {m_spade, m_can}) tool->setPositionX(tool->getPositionX() - win.width);
    m_seeds = SnapFit(kSeedNumbers);
    for (size_t k = 0; k < m_bags.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_bags[k] = add(numberedName("UP_GCV_SeedBag%d.png", n), kBagsAt[k]);
        m_bags[k]->setPositionY(m_bags[k]->getPositionY() + win.height);
        m_bags[k]->setVisible(false);
        m_spots[k] = add("UP_GCV_MoveSeedBee.png", kSpotsAt[k]);
        // Scaling works towards the anchor, so with the anchor at the bottom centre the seed
        // shrinks down to its base when cover() scales it to 0.
        m_spots[k]->setAnchorPoint({0.5f, 0});
        m_spots[k]->setVisible(false);
        m_seeds.add(m_bags[k], m_spots[k]);
    }
    // The assignment replaces the whole object, so it has to come before addPlant, setCan and
    // setHandlers.
    m_water = WaterGrowth(kWaterNumbers);
    for (size_t k = 0; k < m_flowers.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_flowers[k] = add(numberedName("UP_GCV_Flower%dAnim1.png", n), kFlowersAt[k]);
        m_water.addPlant(m_flowers[k], kFlowerGrows, kFlowerGrown[k], kFlowerStages[k]);
    }
    eng::Sprite* seed = add("UP_GCV_MoveSeedBee.png", {});
    seed->setPosition(kParkedPosition);
    m_seeds.setStandIn(seed);
    eng::Sprite* sensor = add("UP_GCV_BackDummy.png", {});
    sensor->setPosition(kParkedPosition);
    sensor->setVisible(false);
    m_digging = createStoppedParticles(this, "DirtSearPart.plist", {}, s.sx, s.sy, 2);
    // A child of the can, so it moves along with it and takes over its scale; that is why its own
    // scale is 1 and its position is in the can's coordinates.
    eng::ParticleSystem* shower =
        createStoppedParticles(m_can, "shower_view1_particle1.plist", kShowerInCan, 1, 1, 2);
    m_covering = createStoppedParticles(this, "digging_sand_particale.plist", {}, s.sx, s.sy, 2);
    m_water.setCan(m_can, shower, sensor, m_panel);
    m_water.setHandlers({.allGrown = [this] { flowersGrown(); }});
}

void GardenView_New::startView() {
    m_spade->runAction(eng::MoveTo::create(kSpadeIn, ViewScales::current().scaled(kSpadeRest)));
}

// --- touches ---------------------------------------------------------------------------------

bool GardenView_New::onTouchBegan(Vec2 p) {
    // A dig or a cover runs on the background: the finger waits for it.
    if (m_background->getNumberOfRunningActions() > 0) return true;
    const bool onSpade = m_spade->getBoundingBox().containsPoint(p);
    // The spade digs until sow() tags it after the last bag. From then on this branch is skipped
    // and the same sprite falls through to the covering branch below.
    if (onSpade && m_spade->getTag() != kSpadeCoversTag) {
        Tap_Sound();
        m_plantStep = kDig;
        m_isDragging = true;
        m_spade->setPosition(p);
        setIndication();
        return true;
    }
    // Bags are tried before the covering spade, so a bag wins where the two overlap. The bag's
    // index is folded into the step: bag 2 gives kSowFirst + 2, and setIndication subtracts it
    // again.
    if (!m_isDragging) {
        const int bag = m_seeds.pick(p);
        if (bag >= 0) {
            Tap_Sound();
            m_plantStep = kSowFirst + bag;
            m_isDragging = true;
            setIndication();
            return true;
        }
    }
    if (onSpade) {
        Tap_Sound();
        m_plantStep = kCover;
        m_isDragging = true;
        m_spade->setPosition(p);
        return true;
    }
    if (m_can->getBoundingBox().containsPoint(p)) {
        Tap_Sound();
        m_plantStep = kWater;
        m_isDragging = true;
        // Raised above the other sprites while held; onTouchEnded lowers it again.
        m_can->setLocalZOrder(kCanHeldZ);
        m_water.take(p);
    }
    return true;
}

void GardenView_New::onTouchMoved(Vec2 p) {
    if (!m_isDragging) return;
    m_panel->Hide_Panal();
    if (m_plantStep == kDig || m_plantStep == kCover) {
        m_spade->setPosition(p + kToolCarry);
        for (int n = 1; n <= kHoles; ++n) {
            // Only a tagged hole reacts. When digging, that is the one setIndication chose or one
            // already dug, and the visibility test below rules out the latter; when covering, any
            // hole not yet covered will do, in any order.
            if (!m_spade->getBoundingBox().intersectsRect(hole(n)->getBoundingBox()) ||
                hole(n)->getTag() != kPickedTag)
                continue;
            if (m_plantStep == kDig && !hole(n)->isVisible()) {
                dig(n);
                // Leave at once: dig() has ended the drag and placed the spade, and going on could
                // start a second hole with the same move.
                return;
            }
            if (m_plantStep == kCover) {
                cover(n);
                return;
            }
        }
    } else if (m_plantStep == kWater) {
        m_water.move(p);
    } else if (m_plantStep >= kSowFirst) {
        m_seeds.carry(p);
        if (m_seeds.fits()) sow(m_seeds.place());
    }
}

void GardenView_New::onTouchEnded(Vec2) {
    // dig(), cover(), sow() and flowersGrown() clear the flag themselves, so lifting the finger
    // afterwards does not pull a working or departing tool back to its rest.
    if (!m_isDragging) return;
    m_isDragging = false;
    m_panel->Show_Panal();
    const Vec2 rest = ViewScales::current().scaled(kSpadeRest);
    if (m_plantStep == kDig || m_plantStep == kCover) {
        // Covering shows no arrow, so only the digging step has one to hide here.
        if (m_plantStep == kDig) m_hint->HideArrow();
        m_spade->setPosition(rest);
    } else if (m_plantStep == kWater) {
        m_water.putDown();
        m_can->setLocalZOrder(kCanRestZ);
        m_can->setPosition(ViewScales::current().scaled(kCanRest));
    } else if (m_plantStep >= kSowFirst) {
        m_hint->HideArrow();
        m_seeds.sendHome();
    }
}

void GardenView_New::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- digging, sowing, covering -----------------------------------------------------------------

void GardenView_New::dig(int n) {
    // Ends the drag so that further moves cannot shift the spade while its strokes run.
    m_isDragging = false;
    m_hint->HideArrow();
    m_currentHole = n;
    m_panel->Show_Panal();
    m_spade->setPosition(ViewScales::current().scaled(kSpadeAt[static_cast<size_t>(n - 1)]));
    // The first tick adds 1, so the hole appears with picture 1 after 0.8 s and reaches picture 4
    // on the fourth tick.
    m_holeFrame = 0;
    runStrokes(kStrokeAngle, -kStrokeAngle);
    runTicks(+1);
}

void GardenView_New::cover(int n) {
    m_isDragging = false;
    m_hint->HideArrow();
    m_currentHole = n;
    // Tagged at the start, so the hole cannot be chosen again and isToolDone already counts it
    // when the strokes end.
    hole(n)->setTag(kCoveredTag);
    m_panel->Show_Panal();
    m_spade->setPosition(ViewScales::current().scaled(kSpadeAt[static_cast<size_t>(n - 1)]) +
                         kCoverFromWorkingPlace);
    // Runs the pictures backwards from 4: the ticks show 3, 2, 1 and, held by the clamp, 1 again.
    // The hole therefore stays visible with its first picture.
    m_holeFrame = kLastFrame;
    m_covering->setPosition(hole(n)->getPosition());
    m_spots[static_cast<size_t>(n - 1)]->runAction(eng::ScaleTo::create(kSeedShrinks, 0));
    runStrokes(-kStrokeAngle, kStrokeAngle);
    runTicks(-1);
}

// Swings the spade to the first angle, throws dirt, swings to the second and straightens up, four
// times, then calls isToolDone. cover() passes the angles with swapped signs to suit the mirrored
// spade.
void GardenView_New::runStrokes(float first, float second) {
    auto stroke = eng::Sequence::create(
        {eng::RotateTo::create(kStrokeOut, first), eng::CallFunc::create([this] { ParticleDirt(); }),
         eng::RotateTo::create(kStrokeBack, second), eng::RotateTo::create(kStrokeRest, 0)});
    m_spade->runAction(eng::Sequence::create(
        {eng::Repeat::create(stroke, kStrokes), eng::CallFunc::create([this] { isToolDone(); })}));
}

// Steps the picture of the current hole by one per tick. The action runs on the background because
// onTouchBegan refuses touches while the background is busy; that also keeps m_currentHole and
// m_plantStep unchanged for the callbacks. Any other action put on the background would block
// touches too.
void GardenView_New::runTicks(int by) {
    auto tick = eng::Sequence::create(
        {eng::DelayTime::create(kTickWait), eng::CallFunc::create([this, by] {
             m_holeFrame = std::clamp(m_holeFrame + by, 1, kLastFrame);
             hole(m_currentHole)->setVisible(true);
             hole(m_currentHole)->setTexture(numberedName("UP_GCV_MittiAnim%d.png", m_holeFrame));
         }),
         eng::DelayTime::create(kTickRest)});
    m_background->runAction(eng::Repeat::create(tick, kStrokes));
}

void GardenView_New::ParticleDirt() {
    (m_plantStep == kCover ? m_covering : m_digging)->resetSystem();
    eng::AudioEngine::getInstance()->playEffect("cotton rub.mp3");
}

// Runs after the strokes of one hole. While holes remain, the spade goes back to its rest for the
// next pick; after the third it leaves, and either the first bag comes down (digging) or the can
// slides in (covering).
void GardenView_New::isToolDone() {
    const ViewScales s = ViewScales::current();
    bool all = true;
    for (eng::Sprite* h : m_holes)
        all = all && (m_plantStep == kCover ? h->getTag() == kCoveredTag : h->isVisible());
    if (!all) {
        m_spade->runAction(eng::MoveTo::create(kToolBack, s.scaled(kSpadeRest)));
        return;
    }
    m_spade->runAction(eng::MoveTo::create(kToolBack, s.scaled(kToolsOut)));
    if (m_plantStep == kCover) {
        m_can->runAction(eng::MoveTo::create(kCanIn, s.scaled(kCanRest)));
        return;
    }
    m_bags[0]->setVisible(true);
    m_bags[0]->runAction(eng::MoveTo::create(kBagDown, s.scaled(kBagsAt[0])));
    m_panel->Particle1(windowCentre(), kBurstDelay, false, how_many_coin);
}

void GardenView_New::sow(int bag) {
    const ViewScales s = ViewScales::current();
    const size_t k = static_cast<size_t>(bag);
    m_isDragging = false;
    m_spots[k]->setVisible(true);
    eng::AudioEngine::getInstance()->playEffect("cooking drop.mp3");
    m_panel->Show_Panal();
    m_hint->HideArrow();
    m_panel->Particle1(m_spots[k]->getPosition(), kBurstDelay, false, how_many_coin);
    // The used bag leaves and the next one arrives with the same wait and travel time, 1.5 s in
    // total, so the two change places together.
    m_bags[k]->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBagWait), eng::MoveTo::create(kBagMove, m_seeds.home(bag))}));
    if (k + 1 < m_bags.size()) {
        eng::Sprite* next = m_bags[k + 1];
        next->setVisible(true);
        next->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBagWait), eng::MoveTo::create(kBagMove, s.scaled(kBagsAt[k + 1]))}));
        return;
    }
    // Reached only after the last bag. The spade, sent off screen when digging ended, returns
    // mirrored, and its tag makes the next pick a covering one.
    m_spade->setFlippedX(true);
    m_spade->setTag(kSpadeCoversTag);
    m_spade->runAction(eng::MoveTo::create(kToolBack, s.scaled(kSpadeRest)));
}

// --- the watering and the end --------------------------------------------------------------------

void GardenView_New::flowersGrown() {
    // Cleared before the can is sent away; otherwise lifting the finger would run onTouchEnded and
    // set the can back at its resting place. As onTouchEnded is then skipped, putDown is called
    // here instead.
    m_isDragging = false;
    m_water.putDown();
    m_can->stopAllActions();
    m_can->runAction(eng::MoveTo::create(
        kCanOut, ViewScales::current().scaled(kCanRest) - Vec2(getContentSize().width, 0)));
    m_panel->Show_Panal();
    m_hint->Particle(windowCentre(), kStarsDelay, true);
    // The can needs 0.5 s to leave, so it is gone before the scene pops at 1 s.
    after(kPopAfter, [this] { ViewComplete(); });
}

void GardenView_New::ViewComplete() {
    popOwnScene();
}

// --- hints -----------------------------------------------------------------------------------

void GardenView_New::setIndication() {
    // Offers the first hole still hidden: with hole 1 dug, the next pick of the spade marks hole
    // 2. The tag set here is what lets onTouchMoved dig, so digging depends on this call, not just
    // the arrow. If the spade is dropped early, the next pick offers the same hole again.
    if (m_plantStep == kDig) {
        for (int n = 1; n <= kHoles; ++n) {
            if (hole(n)->isVisible()) continue;
            m_hint->HideArrow();
            m_hint->ArrowHint(hole(n)->getPosition(), 0, kHintDelay, kHintScale, kForever);
            // The digging particles are placed now, since dig() does not move them; cover() places
            // its own.
            m_digging->setPosition(hole(n)->getPosition());
            hole(n)->setTag(kPickedTag);
            return;
        }
    } else if (m_plantStep >= kSowFirst && m_plantStep < kCover) {
        m_hint->HideArrow();
        m_hint->ArrowHint(m_spots[static_cast<size_t>(m_plantStep - kSowFirst)]->getPosition(), 0, kHintDelay,
                          kHintScale, kForever);
    }
}
