#pragma once
// Scene changes with a visible transition. While one runs, input is switched off; it is switched
// back on when the transition ends. A scene change requested while one runs (a replace, a push or
// a pop) ends it first as if its time were up: the scene it leads to takes its place, on the
// stack too, and input comes back on; then the request applies.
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
    /// Its time is up; the director hands the screen over at the end of the frame.
    [[nodiscard]] bool isFinished() const { return m_finished; }
    /// Over: ended on time or cut short.
    [[nodiscard]] bool isSettled() const { return m_settled; }
    [[nodiscard]] const char* getClassName() const override { return "TransitionScene"; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentTransform) override;

    // Director side.
    void setOutScene(Scene* out);
    /// Ends the transition (the director has let the out scene go): the in scene is told its
    /// entrance is over and input comes back on. Once only.
    void settle();

protected:
    TransitionScene(Style style, double duration, const Ptr<Scene>& in, Color3B color);

private:
    Style m_style;
    double m_duration;
    double m_elapsed = 0;
    Ptr<Scene> m_inScene;
    Ptr<Scene> m_outScene;
    Color3B m_color;
    bool m_finished = false;
    bool m_settled = false;
};

/// Fades out to a colour (black by default), then in to the new scene.
class TransitionFade : public TransitionScene {
public:
    static Ptr<TransitionFade> create(float duration, const Ptr<Scene>& scene,
                                      Color3B color = Color3B::BLACK);

private:
    using TransitionScene::TransitionScene;
};

class TransitionCrossFade : public TransitionScene {
public:
    static Ptr<TransitionCrossFade> create(float duration, const Ptr<Scene>& scene);

private:
    using TransitionScene::TransitionScene;
};

class TransitionFadeUp : public TransitionScene {
public:
    static Ptr<TransitionFadeUp> create(float duration, const Ptr<Scene>& scene);

private:
    using TransitionScene::TransitionScene;
};

}  // namespace eng
