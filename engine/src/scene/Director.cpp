/*
 * Owns the scheduler, the action manager and the event dispatcher, and runs the game frame by
 * frame over a stack of scenes. Requests for another scene only edit the stack and set a flag;
 * later in mainLoop, applySceneChanges compares the top of the stack with the running scene and
 * makes the enter and exit calls. A transition takes a place on the stack like a scene until it is
 * settled and its incoming scene takes over that place. Scenes that leave are held until the
 * frame's end, so their code may still be on the call stack.
 */
#include "eng/scene/Director.h"

#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/scene/ActionManager.h"
#include "eng/scene/Scene.h"
#include "eng/scene/Scheduler.h"
#include "eng/scene/TransitionScene.h"

namespace eng {
namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

bool Director::hasInstance() {
    return g_director != nullptr;
}

void Director::reset() {
    destroyInstance();
    getInstance();
}

void Director::destroyInstance() {
    if (!g_director) return;
    g_director->purge();
    Director* d = g_director;
    // Nodes still alive unregister while the director exists, then it goes.
    delete d;
    g_director = nullptr;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_dispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::purge() {
    // Work still running off the engine thread comes back while its scenes are still there.
    m_scheduler->finishBackgroundWork();
    if (m_running) {
        if (auto* t = dynamic_cast<TransitionScene*>(m_running.get()); t && !t->isSettled()) {
            // Both scenes of a transition cut short by the end of the game leave with it.
            for (Scene* s : {t->getOutScene(), t->getInScene()}) {
                if (!s) continue;
                if (s->isRunning()) s->onExit();
                s->cleanup();
            }
            t->settle();
        }
        m_running->onExit();
        m_running->cleanup();
    }
    m_dispatcher->setRoot(nullptr);
    std::vector<Ptr<Scene>> stack;
    // Swapped into a local first, so a cleanup that pushes or pops scenes cannot upset the loop.
    stack.swap(m_stack);
    for (auto& s : stack) s->cleanup();
    for (auto& s : m_dropped) s->cleanup();
    m_running = nullptr;
    m_changePending = false;
    m_dropped.clear();
    stack.clear();
    releaseKept();
    // These come last, so actions and schedules set up by the exit and cleanup calls above go too.
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
}

void Director::keepUntilFrameEnd(const Ptr<Node>& node) {
    if (node) m_kept.push_back(node);
}

void Director::releaseKept() {
    // Releasing may free nodes whose destructors let go of more; keep going until nothing is left.
    while (!m_kept.empty()) {
        std::vector<Ptr<Node>> batch;
        batch.swap(m_kept);
    }
}

bool Director::isOnStack(const Scene* scene) const {
    for (const auto& s : m_stack)
        if (s.get() == scene) return true;
    return false;
}

// Tells whether a node belongs to a scene other than the one asked for, which is the top of the
// stack even before that scene runs. With a menu pushed over a level, nodes of the level give true
// and nodes of the menu false. A transition's incoming scene counts as asked for.
// ActionManager::update picks its random scope by this.
bool Director::drawsAside(const Node* node) const {
    if (!node || m_stack.empty()) return false;
    while (node->getParent()) node = node->getParent();
    const Scene* asked = m_stack.back().get();
    if (node == asked) return false;
    if (auto* transition = dynamic_cast<const TransitionScene*>(asked);
        transition && node == transition->getInScene())
        return false;
    // Nodes outside every scene (built by hand, not yet added) draw as they always did.
    return dynamic_cast<const Scene*>(node) != nullptr;
}

void Director::runWithScene(const Ptr<Scene>& scene) {
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    if (!m_stack.empty()) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(const Ptr<Scene>& scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (m_stack.empty()) {
        pushScene(scene);
        return;
    }
    // If one frame asks for a menu and then a level, the menu goes to m_dropped. The running scene
    // does not, because applySceneChanges lets it go.
    Ptr<Scene> replaced = m_stack.back();
    m_stack.back() = scene;
    // An earlier request of this frame is superseded and never shown.
    if (replaced != m_running && replaced != scene) m_dropped.push_back(replaced);
    m_changePending = true;
}

void Director::pushScene(const Ptr<Scene>& scene) {
    if (!scene) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    m_stack.push_back(scene);
    m_changePending = true;
}

void Director::popScene() {
    if (m_stack.empty()) return;
    Ptr<Scene> top = m_stack.back();
    m_stack.pop_back();
    if (top != m_running) m_dropped.push_back(top);
    if (m_stack.empty()) {
        // Popping the last scene ends the game. m_running still holds that scene, so purge can
        // send its exit and cleanup.
        end();
        return;
    }
    m_changePending = true;
}

// Acts only if the given scene is on top, so a late or repeated call cannot pop a different one.
void Director::popScene(Scene* scene) {
    if (!scene || m_stack.empty() || m_stack.back() != scene) return;
    popScene();
}

// A stack of three loses two scenes and keeps the bottom one. With one scene or none nothing
// changes.
void Director::popToRootScene() {
    if (m_stack.size() <= 1) return;
    while (m_stack.size() > 1) {
        Ptr<Scene> s = m_stack.back();
        m_stack.pop_back();
        if (s != m_running) m_dropped.push_back(s);
    }
    m_changePending = true;
}

void Director::end() {
    m_endRequested = true;
}

// With exitStarted set, onExitTransitionDidStart is skipped, as settleTransition asks for its
// outgoing scene. A scene that is not running gets no exit calls, only the cleanup if it is off
// the stack.
void Director::leaveScene(Scene* scene, bool exitStarted) {
    if (!scene) return;
    Ptr<Scene> keep(scene);
    if (scene->isRunning()) {
        if (!exitStarted) scene->onExitTransitionDidStart();
        scene->onExit();
    }
    // A covered scene keeps everything for its return; one that left the stack keeps nothing.
    if (!isOnStack(scene)) scene->cleanup();
    keepUntilFrameEnd(scene);
}

void Director::settleTransition(TransitionScene* transition) {
    // These references keep all three scenes alive while the stack slot and m_running change
    // below.
    Ptr<TransitionScene> keep(transition);
    Ptr<Scene> in = transition->getInScene();
    Ptr<Scene> out = transition->getOutScene();
    // The scene faded to takes the transition's place, also on the stack under a pushed scene.
    for (auto& s : m_stack)
        if (s.get() == transition) s = in;
    // The stack must be updated first, because leaveScene cleans up a scene that is not on it. If
    // a transition was pushed over a level, the level is still on the stack here and keeps its
    // state.
    if (out && out != in) leaveScene(out, true);
    transition->settle();
    transition->onExit();
    transition->cleanup();
    keepUntilFrameEnd(keep);
    m_running = in;
    m_dispatcher->setRoot(m_running.get());
}

void Director::applySceneChanges() {
    // Each pass applies what is pending; entering a scene may ask for another change.
    for (int guard = 0; guard < 8; ++guard) {
        auto* transition = dynamic_cast<TransitionScene*>(m_running.get());
        bool timeUp = transition && transition->isFinished();
        if (!m_changePending && !timeUp) return;
        m_changePending = false;
        Ptr<Scene> before = m_running;
        // A pending change settles a running transition even before its time is up. When only the
        // time has run out, m_running and the top of the stack now both hold the incoming scene,
        // and the switch below is skipped.
        if (transition) settleTransition(transition);

        Ptr<Scene> old = m_running;
        Ptr<Scene> next = m_stack.empty() ? nullptr : m_stack.back();
        if (next != old) {
            auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
            if (old) {
                if (nextTransition && !nextTransition->getOutScene()) {
                    // The transition keeps the old scene on screen and lets it go when it ends.
                    nextTransition->setOutScene(old);
                } else {
                    leaveScene(old, false);
                }
            }
            m_running = next;
            m_dispatcher->setRoot(m_running.get());
            if (m_running && !m_running->isRunning()) {
                m_running->onEnter();
                if (!nextTransition) m_running->onEnterTransitionDidFinish();
            }
        }
        // Compared with the scene from before the settling, so the end of a transition is reported
        // as well.
        if (m_sceneObserver && m_running && m_running != before) m_sceneObserver(m_running.get());
    }
    log("Director: scene changes kept asking for more; the rest waits for the next frame");
}

// While paused, actions and scheduled updates stand still, but queued functions, finished work and
// scene changes go on, so a paused game can still switch scenes. After stopAnimation nothing runs,
// and even a requested end waits for startAnimation.
void Director::mainLoop(double dt) {
    if (m_ended) return;
    if (!m_animating) return;
    ++m_frames;
    if (!m_paused) {
        m_totalTime += dt;
        m_scheduler->beginFrame();
        m_actionManager->update(dt);
        m_scheduler->update(dt);
    }
    m_scheduler->runQueuedFunctions();
    m_scheduler->runFinishedWork(false);
    // The end is carried out here and not in end(), so the callback that asked for it has returned
    // before its scene is purged.
    if (m_endRequested) {
        purge();
        m_ended = true;
        return;
    }
    applySceneChanges();
    std::vector<Ptr<Scene>> dropped;
    // Scenes dropped while these leave wait for the next frame. One that was put back on the stack
    // in the meantime is not cleaned up, as leaveScene checks.
    dropped.swap(m_dropped);
    for (auto& s : dropped) leaveScene(s, false);
    dropped.clear();
    releaseKept();
    if (GraphicsBackend* graphics = getGraphicsBackend()) graphics->stepEnded();
}

void Director::setOpenGLView(GLView* view) {
    m_view = view;
}

void Director::pause() {
    m_paused = true;
}
void Director::resume() {
    m_paused = false;
}
void Director::stopAnimation() {
    m_animating = false;
}
void Director::startAnimation() {
    m_animating = true;
}

void Director::drawScene(Renderer& renderer) {
    if (m_running) m_running->visit(renderer, Affine::identity());
}

}  // namespace eng
