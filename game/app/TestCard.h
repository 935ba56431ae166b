#pragma once
// The engine's test card: a scene that shows what the engine draws (pictures, turned and
// translucent sprites, text, a button, a progress bar, particles and a skeleton figure). It is
// opened with `glimmerpath --scene TestCard`, in the window or headless; no game scene leads to it.
#include "eng/scene/Layer.h"
#include "eng/scene/Scene.h"
#include "eng/ui/ProgressTimer.h"

class TestCard : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "TestCard"; }

private:
    TestCard() = default;
    void addBackdropAndSprites();
    void addTitle();
    void addButtonAndBar();
    void addEffects();
    void onButtonTapped();

    eng::ProgressTimer* m_bar = nullptr;
};
