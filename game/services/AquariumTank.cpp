#include "services/AquariumTank.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

namespace {

constexpr float kFishScale = 0.6f, kFishPace = 0.6f, kFishSwim = 800;
constexpr float kWheelHintScale = 0.5f;
constexpr int kWheelHintTurn = 180;
constexpr float kWheelTurn = 360, kWheelTurnTime = 1;
constexpr unsigned kWheelTurns = 2;
constexpr eng::Vec2 kWaterOut{564, -600};
constexpr float kDrainTime = 6;
constexpr uint8_t kLive = 255, kUsed = 254, kWaiting = 150;
constexpr eng::Vec2 kPanelAway{-600, 388};  // raw
constexpr float kCooldown = 1;
constexpr float kPanelInX = 66, kPanelOutX = -600, kPanelY = 388, kPanelMove = 0.2f;

}  // namespace

namespace AquariumTank {

eng::SkeletonAnimation* addFish(eng::Node* parent, const char* name, eng::Vec2 at, const char* track) {
    const std::string file = name;
    auto fish = eng::SkeletonAnimation::createWithFile(file + ".json", file + ".atlas", 1);
    fish->setPosition(at);
    fish->setScale(kFishScale);
    fish->setAnimation(0, track, true);
    fish->setTimeScale(kFishPace);
    parent->addChild(fish, 0);
    return fish.get();
}

void fishLeaves(eng::SkeletonAnimation* fish, float wait, float swim, eng::Sprite* wheel,
                Hand_Indication* hints) {
    const ViewScales s = ViewScales::current();
    fish->runAction(
        eng::Sequence::create({eng::DelayTime::create(wait), eng::MoveBy::create(swim, {kFishSwim * s.sx, 0}),
                               eng::CallFunc::create([wheel, hints] {
                                   wheel->setOpacity(kLive);
                                   hints->Blink(wheel->getPosition(), kWheelHintTurn, 0, kWheelHintScale, -1);
                               })}));
}

bool turnWheel(const Drain& drain, eng::Vec2 touch, Hand_Indication* hints) {
    eng::Sprite* wheel = drain.wheel;
    if (wheel->getOpacity() != kLive || !wheel->getBoundingBox().containsPoint(touch)) return false;
    eng::AudioEngine::getInstance()->playEffect("tap button.mp3");
    hints->HideHand();
    wheel->setOpacity(kUsed);
    wheel->runAction(eng::Repeat::create(eng::RotateBy::create(kWheelTurnTime, kWheelTurn), kWheelTurns));
    drain.water->runAction(eng::MoveTo::create(kDrainTime, ViewScales::current().scaled(kWaterOut)));
    drain.ripples->stopSystem();
    drain.bubbles->stopSystem();
    eng::AudioEngine::getInstance()->playEffect("aquarium fill with water.mp3");
    return true;
}

ToolPanel buildToolPanel(eng::Node* parent, const char* picture, std::span<const eng::Vec2> bubbles,
                         const char* iconPattern, int firstIcon) {
    ToolPanel made;
    made.panel = createSprite(parent, picture, kPanelAway, 1, 1, 2);
    const ViewScales s = ViewScales::current();
    for (const eng::Vec2 at : bubbles) {
        eng::Sprite* bubble = createSprite(made.panel, "UP2_Aquarium_Dec_bubbles.png", s.scaled(at), 1, 1, 0);
        const int k = firstIcon + static_cast<int>(made.icons.size());
        eng::Sprite* icon = createSprite(made.panel, numberedName(iconPattern, k), s.scaled(at), 1, 1, 1);
        bubble->setOpacity(kWaiting);
        icon->setOpacity(kWaiting);
        made.bubbles.push_back(bubble);
        made.icons.push_back(icon);
    }
    if (!made.bubbles.empty()) {
        made.bubbles.front()->setOpacity(kLive);
        made.icons.front()->setOpacity(kLive);
    }
    return made;
}

ToolColumn::Panel panelMoves() {
    const ViewScales s = ViewScales::current();
    const auto inset = static_cast<float>(i5Width);
    return {.in = {kPanelInX * s.sx - inset, kPanelY * s.sy},
            .out = {kPanelOutX * s.sx - inset, kPanelY * s.sy},
            .outTime = kPanelMove,
            .inTime = kPanelMove,
            .eased = false,
            .buttonIsTool = false,
            .standing = true};
}

void panelIn(eng::Node* panel, float delay) {
    panel->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::MoveTo::create(kPanelMove, panelMoves().in)}));
}

int toolToTake(const ToolColumn& column, const eng::Node* cooldown, bool inHand, eng::Vec2 p) {
    if (inHand || cooldown->getNumberOfRunningActions() > 0) return -1;
    const int i = column.toolUnder(p);
    return i >= 0 && column.isReady(i) ? i : -1;
}

void startCooldown(eng::Node* cooldown) {
    cooldown->runAction(eng::DelayTime::create(kCooldown));
}

void putBack(ToolColumn& column, Hand_Indication* hints) {
    hints->HideHand();
    hints->HideArrow1();
    column.putDown();
}

}  // namespace AquariumTank
