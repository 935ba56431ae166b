/*
 * Gives each piece of scenery a repeating action on its own node, so once set up it moves without
 * any per-frame code here. The movers skip a null node and stop nothing already running, so a
 * second call on the same node adds a competing action. addChairCorner ties them together: it
 * draws the random numbers, creates the sprites and passes them to driftCloud and sway, with
 * addSeaFigure supplying the water.
 */
#include "services/BeachScenery.h"

#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/SkeletonAnimation.h"
#include "services/Effects.h"
#include "services/ViewScales.h"

namespace BeachScenery {

// The angles are absolute, so rounding never builds up over the laps; only the first step depends
// on how the node stood before.
void rock(eng::Node* node, float angle, std::array<float, 4> steps) {
    if (!node) return;
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(steps[0], -angle), eng::RotateTo::create(steps[1], 0),
                               eng::RotateTo::create(steps[2], angle), eng::RotateTo::create(steps[3], 0)})));
}

void sway(eng::Node* node, float to, float there, float back) {
    if (!node) return;
    // Read once, at the call: set the resting rotation first, since this angle is the one every
    // return leg goes to.
    const float from = node->getRotation();
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(there, to), eng::RotateTo::create(back, from)})));
}

void swing(eng::Node* node, float angle, float each) {
    if (!node) return;
    // The count is the largest 32-bit unsigned value. The first leg starts from the current angle,
    // while later ones cover twice the angle in the same time: with 10 degrees, 0 to 10 first,
    // then 20 per leg.
    node->runAction(eng::Repeat::create(
        eng::Sequence::create({eng::RotateTo::create(each, angle), eng::RotateTo::create(each, -angle)}),
        4294967295u));
}

void driftCloud(eng::Node* cloud, const CloudCourse& course) {
    if (!cloud) return;
    // The far point keeps the first start's y, so with start y 670 and back y 700 each later drift
    // sinks by 30 on its way.
    cloud->setPosition(course.start);
    // The jump back lands on the second start, so every later wait and drift starts there.
    cloud->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(course.wait),
                               eng::MoveTo::create(course.drift, {course.farX, course.start.y}),
                               eng::MoveTo::create(course.jumpTime, course.back)})));
}

eng::SkeletonAnimation* addSeaFigure(eng::Node* parent, const char* json, const char* atlas, eng::Vec2 at,
                                     int z, const char* track, float timeScale) {
    if (!parent) return nullptr;
    auto figure = eng::SkeletonAnimation::createWithFile(json, atlas, 1.0f);
    figure->setPosition(at);
    figure->setAnimation(0, track, true);
    figure->setTimeScale(timeScale);
    parent->addChild(figure, z);
    // The parent's reference keeps the figure alive once the local pointer goes, so the result is
    // valid only while the figure stays in the tree.
    return figure.get();
}

namespace {

float wholeBetween(int lo, int hi) {
    return static_cast<float>(eng::Random::uniformInt(lo, hi));
}

eng::Vec2 chairCloudStart() {
    return {wholeBetween(-300, -150), wholeBetween(664, 720)};
}

struct CornerTree {
    eng::Vec2 at;
    float inset;  // how many insets the x moves by
    bool mirrored;
};
// The sign of the second number picks the side: with an inset of 50 the first tree moves 50 right
// and the second 50 left, added after scaling.
constexpr std::array<CornerTree, 3> kCornerTrees = {
    {{{1024, 426}, 1, false}, {{105, 359}, -1, false}, {{948, 380}, 1, true}}};
constexpr std::array<float, 3> kCornerCloudWaits = {5, 10, 15};
constexpr eng::Vec2 kCornerWater{-3, 417};

}  // namespace

void addChairCorner(eng::Node* parent, float inset) {
    const ViewScales s = ViewScales::current();
    for (float wait : kCornerCloudWaits) {
        const eng::Vec2 start = chairCloudStart();
        const float drift = wholeBetween(20, 30);
        const eng::Vec2 back = chairCloudStart();
        eng::Sprite* cloud = createSprite(parent, "Castle_View_cloud.png", start, s.sx, s.sy, 0);
        driftCloud(cloud, {.start = start, .wait = wait, .drift = drift, .back = back});
    }
    addSeaFigure(parent, "Castle_water.json", "Castle_water.atlas",
                 s.scaled(kCornerWater) - eng::Vec2(inset, 0), 0, "Animation_1", 1);
    for (const CornerTree& row : kCornerTrees) {
        eng::Sprite* tree = createSprite(parent, "Vollyball_back_Tree.png",
                                         s.scaled(row.at) + eng::Vec2(row.inset * inset, 0), s.sx, s.sy, 0);
        // The pivot has to be the foot, or the sway would turn the tree about its middle and swing
        // the trunk's base.
        tree->setAnchorPoint({0.5f, 0});
        tree->setFlippedX(row.mirrored);
        sway(tree, -5, wholeBetween(3, 5), wholeBetween(3, 5));
    }
}

}  // namespace BeachScenery
