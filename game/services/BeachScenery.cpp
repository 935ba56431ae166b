#include "services/BeachScenery.h"

#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"

namespace BeachScenery {

void rock(eng::Node* node, float angle, std::array<float, 4> steps) {
    if (!node) return;
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(steps[0], -angle), eng::RotateTo::create(steps[1], 0),
                               eng::RotateTo::create(steps[2], angle), eng::RotateTo::create(steps[3], 0)})));
}

void sway(eng::Node* node, float to, float there, float back) {
    if (!node) return;
    const float from = node->getRotation();
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(there, to), eng::RotateTo::create(back, from)})));
}

void driftCloud(eng::Node* cloud, const CloudCourse& course) {
    if (!cloud) return;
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
    return figure.get();
}

}  // namespace BeachScenery
