/*
 * Provides the shared parts of the aquarium scenes as functions that work on nodes handed in by
 * the caller. Progress is kept in the nodes themselves: fishLeaves makes the wheel fully opaque,
 * which is what turnWheel checks before draining the water, and a running action on the cooldown
 * node blocks toolToTake. The panel functions build a row of tools and give ToolColumn its moves,
 * and Suction adds a looping sound and a height limit to a held tool.
 */
#include "services/AquariumTank.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/render/NodeGrid.h"
#include "eng/render/Waves.h"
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
constexpr float kWavePeriod = 5, kWaveAmplitude = 8;
constexpr unsigned int kWaves = 4;
constexpr eng::Size kWaveGrid{10, 10};
// Opacity doubles as state. 254 looks the same as 255 but fails the comparison with kLive, so a
// used wheel stays bright yet dead; 150 visibly dims a tool whose turn has not come.
constexpr uint8_t kLive = 255, kUsed = 254, kWaiting = 150;
constexpr eng::Vec2 kPanelAway{-600, 388};  // raw
constexpr float kCooldown = 1;
constexpr float kPanelInX = 66, kPanelOutX = -600, kPanelY = 388, kPanelMove = 0.2f;
constexpr eng::Vec2 kSuctionMouth{3, 1.3f};
constexpr float kSuctionHeightLimit = 580, kHighHeadX = 200, kHighProbeX = -260;
constexpr const char* kSuctionLoop = "suction machine move down.mp3";

}  // namespace

namespace AquariumTank {

// name is the common stem of the .json and .atlas files. The parent keeps the fish alive, so the
// returned pointer is good for as long as the fish stays its child.
eng::SkeletonAnimation* addFish(eng::Node* parent, const char* name, eng::Vec2 at, const char* track, int z) {
    const std::string file = name;
    auto fish = eng::SkeletonAnimation::createWithFile(file + ".json", file + ".atlas", 1);
    fish->setPosition(at);
    fish->setScale(kFishScale);
    fish->setAnimation(0, track, true);
    fish->setTimeScale(kFishPace);
    parent->addChild(fish, z);
    return fish.get();
}

void fishLeaves(eng::SkeletonAnimation* fish, float wait, float swim, eng::Sprite* wheel,
                Hand_Indication* hints, std::optional<eng::Vec2> swimTo) {
    const ViewScales s = ViewScales::current();
    eng::Ptr<eng::FiniteTimeAction> away;
    if (swimTo)
        away = eng::MoveTo::create(swim, *swimTo);
    else
        away = eng::MoveBy::create(swim, {kFishSwim * s.sx, 0});
    // The wheel comes alive after wait plus swim, so 1 and 3 make it 4 seconds. The callback holds
    // plain pointers, so the wheel and the hint layer must still exist by then.
    fish->runAction(
        eng::Sequence::create({eng::DelayTime::create(wait), away, eng::CallFunc::create([wheel, hints] {
                                   wheel->setOpacity(kLive);
                                   hints->Blink(wheel->getPosition(), kWheelHintTurn, 0, kWheelHintScale, -1);
                               })}));
}

WavingWater addWavingWater(eng::Node* parent, eng::Vec2 at, int z) {
    // The wave effect runs on the grid and distorts what is inside it. That leaves the water
    // sprite free for its own move in turnWheel, which is why both are returned.
    auto grid = eng::NodeGrid::create();
    parent->addChild(grid, z);
    eng::Sprite* water = createSprite(grid.get(), "UP2_Aquarium_Clean_House_Water.png", at, 1, 1, 0);
    grid->runAction(eng::RepeatForever::create(
        eng::Waves::create(kWavePeriod, kWaveGrid, kWaves, kWaveAmplitude, true, true)));
    return {grid.get(), water};
}

bool turnWheel(const Drain& drain, eng::Vec2 touch, Hand_Indication* hints) {
    eng::Sprite* wheel = drain.wheel;
    // False tells the caller that the touch was not for the wheel, or that the wheel is not live.
    if (wheel->getOpacity() != kLive || !wheel->getBoundingBox().containsPoint(touch)) return false;
    eng::AudioEngine::getInstance()->playEffect(drain.tapSound);
    hints->HideHand();
    // Marked used before anything moves, so a second tap during the two-second spin cannot start
    // another drain.
    wheel->setOpacity(kUsed);
    wheel->runAction(eng::Repeat::create(eng::RotateBy::create(kWheelTurnTime, kWheelTurn), kWheelTurns));
    auto out = eng::MoveTo::create(drain.time, ViewScales::current().scaled(kWaterOut));
    if (drain.emptied) {
        // The callback copies what it needs out of drain, because the reference may be gone when
        // the water has left. Here the particles run until then; without an emptied handler they
        // stop as soon as the wheel is turned.
        drain.water->runAction(eng::Sequence::create(
            {out, eng::CallFunc::create(
                      [ripples = drain.ripples, bubbles = drain.bubbles, emptied = drain.emptied] {
                          ripples->stopSystem();
                          bubbles->stopSystem();
                          emptied();
                      })}));
    } else {
        drain.water->runAction(out);
        drain.ripples->stopSystem();
        drain.bubbles->stopSystem();
    }
    eng::AudioEngine::getInstance()->playEffect("aquarium fill with water.mp3");
    return true;
}

ToolPanel buildToolPanel(eng::Node* parent, const char* picture, std::span<const eng::Vec2> bubbles,
                         const char* iconPattern, int firstIcon) {
    std::vector<std::string> names;
    // With firstIcon 4 and three bubbles the pattern is filled with 4, 5 and 6.
    for (size_t i = 0; i < bubbles.size(); ++i)
        names.push_back(numberedName(iconPattern, firstIcon + int(i)));
    std::vector<const char*> icons;
    // A separate loop, because growing names could move its strings and leave earlier c_str
    // pointers dangling.
    for (const std::string& name : names) icons.push_back(name.c_str());
    return buildToolPanel(parent, picture, bubbles, icons, kPanelAway);
}

ToolPanel buildToolPanel(eng::Node* parent, const char* picture, std::span<const eng::Vec2> bubbles,
                         std::span<const char* const> icons, eng::Vec2 waits) {
    ToolPanel made;
    made.panel = createSprite(parent, picture, waits, 1, 1, 2);
    const ViewScales s = ViewScales::current();
    // Stops at the shorter list, so a bubble without an icon, or the reverse, is not built.
    for (size_t i = 0; i < bubbles.size() && i < icons.size(); ++i) {
        const eng::Vec2 at = bubbles[i];
        eng::Sprite* bubble = createSprite(made.panel, "UP2_Aquarium_Dec_bubbles.png", s.scaled(at), 1, 1, 0);
        eng::Sprite* icon = createSprite(made.panel, icons[i], s.scaled(at), 1, 1, 1);
        bubble->setOpacity(kWaiting);
        icon->setOpacity(kWaiting);
        made.bubbles.push_back(bubble);
        made.icons.push_back(icon);
    }
    // The first tool starts bright and the others dimmed. The check matters because front() on an
    // empty vector is undefined.
    if (!made.bubbles.empty()) {
        made.bubbles.front()->setOpacity(kLive);
        made.icons.front()->setOpacity(kLive);
    }
    return made;
}

// Worked out anew on each call from the current scales. The inset is taken off both ends after
// scaling, so the travel stays 666 times sx: at scale 1 with an inset of 40 the panel moves
// between -640 and 26.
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

// Ends where the column's own move ends, but with the caller's delay and duration.
void panelIn(eng::Node* panel, float delay, float time) {
    panel->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::MoveTo::create(time, panelMoves().in)}));
}

int toolToTake(const ToolColumn& column, const eng::Node* cooldown, bool inHand, eng::Vec2 p) {
    // Any action on the cooldown node counts as cooling down, so the node should run nothing else.
    // A null node means there is no cooldown.
    if (inHand || (cooldown && cooldown->getNumberOfRunningActions() > 0)) return -1;
    const int i = column.toolUnder(p);
    return i >= 0 && column.isReady(i) ? i : -1;
}

// The delay does nothing except run for a second, which is what toolToTake looks for. Unlike
// there, the node must not be null.
void startCooldown(eng::Node* cooldown) {
    cooldown->runAction(eng::DelayTime::create(kCooldown));
}

void putBack(ToolColumn& column, Hand_Indication* hints) {
    hints->HideHand();
    hints->HideArrow1();
    column.putDown();
}

void Suction::start(ToolColumn& column) {
    if (eng::Sprite* probe = column.probe()) probe->setScale(kSuctionMouth.x, kSuctionMouth.y);
    // One id is kept, so each start needs its stop before the next, or the earlier loop can no
    // longer be reached.
    m_loop = eng::AudioEngine::getInstance()->playEffect(kSuctionLoop, true);
}

void Suction::follow(ToolColumn& column, eng::Vec2 p) {
    const int held = column.inHand();
    if (held < 0) return;
    // The limit is compared with the unscaled touch. At y 580 the tool still follows fully; at
    // (400, 600) the head goes to x 600 and the probe to x 140.
    if (p.y <= kSuctionHeightLimit) {
        column.follow(p);
        return;
    }
    // Up high only x follows, the head and the probe keeping their heights.
    column.tool(held).sprite->setPositionX(p.x + kHighHeadX);
    if (eng::Sprite* probe = column.probe()) probe->setPositionX(p.x + kHighProbeX);
}

void Suction::stop() {
    // An id of 0 stands for no loop, so there is nothing to stop.
    if (m_loop != 0) eng::AudioEngine::getInstance()->stopEffect(m_loop);
}

}  // namespace AquariumTank
