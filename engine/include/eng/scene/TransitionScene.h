#pragma once
// Scene changes with a visible transition. While one runs, input is switched off; it is switched
// back on when the transition ends (or is cut short by another scene change).
#include "eng/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    enum class Style { Fade, CrossFade, FadeUp };

    [[nodiscard]] Scene* getInScene() const { return m_inScene.get(); }
    [[nodiscard]] Scene* getOutScene() const { return m_outScene.get(); }
    [[nodiscard]] double getDuration() const { return m_duration; }
    [[nodiscard]] Style getStyle() const { return m_style; }
    [[nodiscard]] Color3B getFadeColor() const { return m_color; }
    /// 0 at the start, 1 when done.
    [[nodiscard]] float getProgress() const;
    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] const char* getClassName() const override { return "TransitionScene"; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentTransform) override;

    // Director side.
    void setOutScene(Scene* out, bool cleanupOut);
    /// The in scene takes over: the out scene leaves, input comes back.
    void handOver();
    /// Cut short by another scene change: both scenes leave, input comes back.
    void cancel();

protected:
    TransitionScene(Style style, double duration, Scene* in, Color3B color);

private:
    Style m_style;
    double m_duration;
    double m_elapsed = 0;
    Ptr<Scene> m_inScene;
    Ptr<Scene> m_outScene;
    Color3B m_color;
    bool m_cleanupOut = true;
    bool m_finished = false;
    bool m_settled = false;
};

/// Fades out to a colour (black by default), then in to the new scene.
class TransitionFade : public TransitionScene {
public:
    static Ptr<TransitionFade> create(float duration, Scene* scene, Color3B color = Color3B::BLACK);

private:
    using TransitionScene::TransitionScene;
};

class TransitionCrossFade : public TransitionScene {
public:
    static Ptr<TransitionCrossFade> create(float duration, Scene* scene);

private:
    using TransitionScene::TransitionScene;
};

class TransitionFadeUp : public TransitionScene {
public:
    static Ptr<TransitionFadeUp> create(float duration, Scene* scene);

private:
    using TransitionScene::TransitionScene;
};

}  // namespace eng
