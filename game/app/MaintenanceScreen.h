#pragma once
// An under-maintenance bubble with two animated characters and a close button. No scene opens it
// and it leads nowhere: closing shrinks the bubble away and the scene stays.
#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"
#include "services/SceneLayer.h"

class MaintenanceScreen : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "MaintenanceScreen"; }

    void showMainLayer();
    void ActionClose();
    void BoyCharEntry();
    void GirlCharEntry();

    /// The last touch, in the layer's space.
    [[nodiscard]] eng::Vec2 lastTouch() const { return m_lastTouch; }

protected:
    MaintenanceScreen() = default;

private:
    eng::Layer* m_root = nullptr;
    eng::Sprite* m_bubble = nullptr;
    eng::SkeletonAnimation* m_first = nullptr;
    eng::SkeletonAnimation* m_second = nullptr;
    eng::Vec2 m_lastTouch;
};
