/*
 * Plays a timed change between two scenes, as a scene that draws both without making them its
 * children. The outgoing scene is set before onEnter, which starts the incoming one and turns
 * input off. update then counts time and only marks the end; settle, called separately, drops the
 * outgoing scene and turns input back on. visit mixes the two by style and progress.
 */
#include "eng/scene/TransitionScene.h"

#include <algorithm>

#include "eng/actions/Action.h"
#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"

namespace eng {

TransitionScene::TransitionScene(Style style, double duration, const Ptr<Scene>& in, Color3B color)
    : m_style(style), m_duration(std::max(0.0, duration)), m_inScene(in), m_color(color) {
    Scene::init();
}

namespace {
Ptr<Scene> sceneOrEmpty(const Ptr<Scene>& scene, const char* who) {
    if (scene) return scene;
    log(std::string(who) + ": no scene to go to; an empty scene is used");
    return Scene::create();
}
}  // namespace

Ptr<TransitionFade> TransitionFade::create(float duration, const Ptr<Scene>& scene, Color3B color) {
    return Ptr<TransitionFade>(
        new TransitionFade(Style::Fade, duration, sceneOrEmpty(scene, "TransitionFade"), color));
}

Ptr<TransitionCrossFade> TransitionCrossFade::create(float duration, const Ptr<Scene>& scene) {
    return Ptr<TransitionCrossFade>(new TransitionCrossFade(
        Style::CrossFade, duration, sceneOrEmpty(scene, "TransitionCrossFade"), Color3B::BLACK));
}

Ptr<TransitionFadeUp> TransitionFadeUp::create(float duration, const Ptr<Scene>& scene) {
    return Ptr<TransitionFadeUp>(new TransitionFadeUp(
        Style::FadeUp, duration, sceneOrEmpty(scene, "TransitionFadeUp"), Color3B::BLACK));
}

float TransitionScene::getProgress() const {
    // Avoids dividing by zero: a change without duration stands at 0 until its first update and
    // then jumps to 1.
    if (m_duration <= 0) return m_finished ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
}

void TransitionScene::setOutScene(Scene* out) {
    // May stay null; the effects then draw only the incoming scene.
    m_outScene = out;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    // An incoming scene that already runs is not entered twice. Its onEnterTransitionDidFinish
    // waits for settle.
    if (!m_inScene->isRunning()) m_inScene->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        m_finished = true;
        unscheduleUpdate();
    }
}

// Works once; later calls return early, so input is not turned on again and the incoming scene is
// not told twice.
void TransitionScene::settle() {
    if (m_settled) return;
    m_settled = true;
    unscheduleUpdate();
    m_outScene = nullptr;
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (m_inScene->isRunning()) m_inScene->onEnterTransitionDidFinish();
}

void TransitionScene::onExit() {
    unscheduleUpdate();
    Scene::onExit();
}

void TransitionScene::visit(Renderer& renderer, const Affine& parentTransform) {
    float p = getProgress();
    Size win = Director::getInstance()->getWinSize();
    Rect screen(0, 0, win.width, win.height);
    switch (m_style) {
        case Style::Fade: {
            // Out to the colour in the first half, in from it in the second.
            bool first = m_outScene && p < 0.5f;
            (first ? m_outScene : m_inScene)->visit(renderer, parentTransform);
            // The cover is full at the halfway point, which hides the switch of scenes. Progress
            // 0.25 and 0.75 both give 0.5, an alpha of 128.
            float cover = first ? p * 2 : (1 - p) * 2;
            auto alpha = static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f);
            renderer.drawSolidRect(screen, {m_color.r, m_color.g, m_color.b, alpha}, Affine::identity());
            break;
        }
        case Style::CrossFade: {
            if (m_outScene) m_outScene->visit(renderer, parentTransform);
            float before = renderer.getGlobalOpacity();
            // Multiplied into the opacity already set, so a fade around this transition still
            // counts; it is put back afterwards.
            renderer.setGlobalOpacity(before * p);
            m_inScene->visit(renderer, parentTransform);
            renderer.setGlobalOpacity(before);
            break;
        }
        case Style::FadeUp: {
            // A wipe from the bottom: the in scene shows below a rising edge.
            if (m_outScene) m_outScene->visit(renderer, parentTransform);
            // The clip grows with progress: at 0.25 in a 600 high window the lowest 150 show the
            // incoming scene.
            renderer.pushClipRect(Rect(0, 0, win.width, win.height * p), Affine::identity());
            m_inScene->visit(renderer, parentTransform);
            renderer.popClip();
            break;
        }
    }
}

}  // namespace eng
