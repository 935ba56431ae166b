#include "eng/scene/Director.h"

#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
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
    if (m_running) {
        if (auto* t = dynamic_cast<TransitionScene*>(m_running.get())) t->cancel();
        m_running->onExit();
        m_running->cleanup();
    }
    m_dispatcher->setRoot(nullptr);
    std::vector<Ptr<Scene>> stack;
    stack.swap(m_stack);
    for (auto& s : stack) s->cleanup();
    m_running = nullptr;
    m_next = nullptr;
    m_dropped.clear();
    stack.clear();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
}

void Director::runWithScene(Scene* scene) {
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

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (m_stack.empty()) {
        pushScene(scene);
        return;
    }
    if (m_next && m_next.get() != scene && m_next.get() != m_running.get()) {
        // An earlier request of this frame is superseded and never shown.
        m_dropped.push_back(m_next);
    }
    m_stack.back() = scene;
    m_sendCleanup = true;
    m_next = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    m_stack.emplace_back(scene);
    m_sendCleanup = false;
    m_next = scene;
}

void Director::popScene() {
    if (m_stack.empty()) return;
    Ptr<Scene> top = m_stack.back();
    m_stack.pop_back();
    if (top != m_running) m_dropped.push_back(top);
    if (m_stack.empty()) {
        end();
        return;
    }
    m_sendCleanup = true;
    m_next = m_stack.back();
}

void Director::popToRootScene() {
    if (m_stack.size() <= 1) return;
    while (m_stack.size() > 1) {
        Ptr<Scene> s = m_stack.back();
        m_stack.pop_back();
        if (s != m_running) m_dropped.push_back(s);
    }
    m_sendCleanup = true;
    m_next = m_stack.back();
}

void Director::end() {
    m_endRequested = true;
}

void Director::setNextScene() {
    Ptr<Scene> old = m_running;
    Ptr<Scene> next = m_next;
    m_next = nullptr;
    auto* oldT = dynamic_cast<TransitionScene*>(old.get());
    auto* newT = dynamic_cast<TransitionScene*>(next.get());

    if (oldT && oldT->isFinished() && next.get() == oldT->getInScene()) {
        // The transition is over: its in scene is already entered and simply takes over.
        m_running = next;
        m_dispatcher->setRoot(m_running.get());
        oldT->handOver();
        oldT->onExit();
        oldT->cleanup();
    } else {
        if (oldT) {
            oldT->cancel();
            oldT->onExit();
            oldT->cleanup();
        } else if (old && old != next) {
            if (newT) {
                // The transition keeps the old scene on screen and lets it go when it ends.
                newT->setOutScene(old.get(), m_sendCleanup);
            } else {
                old->onExitTransitionDidStart();
                old->onExit();
                if (m_sendCleanup) old->cleanup();
            }
        }
        m_running = next;
        m_dispatcher->setRoot(m_running.get());
        if (m_running && !m_running->isRunning()) {
            m_running->onEnter();
            if (!newT) m_running->onEnterTransitionDidFinish();
        }
    }
    if (m_sceneObserver && m_running) m_sceneObserver(m_running.get());
}

void Director::mainLoop(double dt) {
    if (m_ended) return;
    if (!m_animating) return;
    ++m_frames;
    if (!m_paused) {
        m_totalTime += dt;
        m_actionManager->update(dt);
        m_scheduler->update(dt);
    }
    m_scheduler->runQueuedFunctions();
    if (m_endRequested) {
        purge();
        m_ended = true;
        return;
    }
    // Apply every scene change requested during the frame; a transition that finished during the
    // frame requests its hand-over here too.
    for (int guard = 0; m_next && guard < 4; ++guard) setNextScene();
    for (auto& s : m_dropped) {
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
    m_dropped.clear();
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
