#pragma once
// The director owns the scene stack, the scheduler, the action manager and the event dispatcher,
// and runs one frame per call to mainLoop(). Nothing here reads a clock: the caller hands each
// frame its step.
//
// Scene changes requested during a frame are applied at its end; a later request supersedes an
// earlier one (a scene replaced before it was shown is never shown). A scene covered by a pushed
// one is paused (actions, schedules, listeners) and comes back as it was when uncovered; a scene
// that leaves the stack is cleaned up. A request while a transition runs ends the transition
// first, as if its time were up (the scene it leads to takes its place, input comes back on), and
// then applies. Nodes taken out of the tree, and scenes that left, are released at the very end
// of the frame.
#include <functional>
#include <memory>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"
#include "eng/scene/GLView.h"

namespace eng {

class ActionManager;
class GLView;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;
class Node;

class Director {
public:
    /// The process's director. reset() replaces it with a fresh one (tests, start-up).
    static Director* getInstance();
    static void reset();
    /// Destroys the director (and with it every scene) at the end of a run.
    static void destroyInstance();
    /// True while a director exists (node destructors ask before unregistering).
    static bool hasInstance();

    ~Director();

    // --- scenes -----------------------------------------------------------------------------
    void runWithScene(const Ptr<Scene>& scene);
    void replaceScene(const Ptr<Scene>& scene);
    void pushScene(const Ptr<Scene>& scene);
    void popScene();
    /// Pops `scene` only while it is the top of the stack. A scene that pops itself after a delay
    /// uses this: once it has been left another way (replaced, the stack cleared under a fade), its
    /// late request does nothing instead of popping whatever is there now or ending the game.
    void popScene(Scene* scene);
    void popToRootScene();
    /// Ends the game at the end of this frame: every scene leaves.
    void end();
    [[nodiscard]] bool isEnded() const { return m_ended; }
    [[nodiscard]] Scene* getRunningScene() const { return m_running.get(); }
    [[nodiscard]] size_t getSceneStackSize() const { return m_stack.size(); }
    /// Whether the scene is on the stack as requested (shown, covered, or about to be shown).
    [[nodiscard]] bool isOnStack(const Scene* scene) const;
    /// Whether the node belongs to a scene other than the one last asked for, such as a scene
    /// fading out under it: the node's steps then draw aside (Random::setDrawingAside), and
    /// leave the random sources as the new scene found them.
    [[nodiscard]] bool drawsAside(const Node* node) const;
    /// Called after every scene change (replace, push, pop) with the scene now running.
    void setSceneChangeObserver(std::function<void(Scene*)> fn) { m_sceneObserver = std::move(fn); }

    // --- frame loop -------------------------------------------------------------------------
    /// One frame: actions, frame callbacks and timers, queued functions, then scene changes, and
    /// last the release of what left the tree during the frame.
    void mainLoop(double dt);
    /// Pausing stops actions and timers; input still arrives.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return m_paused; }
    /// A stopped loop runs no frames at all until started again.
    void stopAnimation();
    void startAnimation();
    [[nodiscard]] bool isAnimationRunning() const { return m_animating; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    [[nodiscard]] double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    [[nodiscard]] bool isDisplayStats() const { return m_displayStats; }
    /// Seconds of game time run so far (sum of the steps of frames that ran).
    [[nodiscard]] double getTotalTime() const { return m_totalTime; }
    [[nodiscard]] uint64_t getTotalFrames() const { return m_frames; }

    // --- view -------------------------------------------------------------------------------
    /// The design space (1024 x 768 for the game). Nodes and touches use it.
    void setDesignResolutionSize(float w, float h) { m_designSize = {w, h}; }
    [[nodiscard]] Size getWinSize() const { return m_designSize; }
    [[nodiscard]] Size getVisibleSize() const { return m_designSize; }
    [[nodiscard]] Vec2 getVisibleOrigin() const { return {0, 0}; }
    /// The window's (or the headless target's) size in pixels.
    void setFrameSize(float w, float h) { m_frameSize = {w, h}; }
    [[nodiscard]] Size getFrameSize() const { return m_frameSize; }
    /// The view (window or headless target); null until one is attached.
    void setOpenGLView(GLView* view);
    [[nodiscard]] GLView* getOpenGLView() const { return m_view.get(); }

    /// Draws the running scene.
    void drawScene(Renderer& renderer);

    [[nodiscard]] Scheduler* getScheduler() const { return m_scheduler.get(); }
    [[nodiscard]] ActionManager* getActionManager() const { return m_actionManager.get(); }
    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return m_dispatcher.get(); }

    /// Engine side: keeps a node that just left the tree alive until the end of the frame.
    void keepUntilFrameEnd(const Ptr<Node>& node);

private:
    Director();
    /// Applies the requested scene changes (and the hand-over of a transition whose time is up).
    void applySceneChanges();
    /// Ends the running transition now: its in scene takes its place and runs.
    void settleTransition(TransitionScene* transition);
    /// A scene stops being shown: it leaves, and is cleaned up unless it is still on the stack.
    void leaveScene(Scene* scene, bool exitStarted);
    void releaseKept();
    void purge();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_dispatcher;

    std::vector<Ptr<Scene>> m_stack;  // as requested; the top is shown once changes apply
    Ptr<Scene> m_running;             // the scene entered and shown now
    bool m_changePending = false;
    bool m_ended = false;
    bool m_endRequested = false;
    std::vector<Ptr<Scene>> m_dropped;  // requested and gone again before being shown
    std::vector<Ptr<Node>> m_kept;      // out of the tree, released at the end of the frame
    std::function<void(Scene*)> m_sceneObserver;

    bool m_paused = false;
    bool m_animating = true;
    bool m_displayStats = false;
    Ptr<GLView> m_view;
    double m_animationInterval = 1.0 / 60;
    double m_totalTime = 0;
    uint64_t m_frames = 0;
    Size m_designSize{1024, 768};
    Size m_frameSize{1024, 768};
};

}  // namespace eng
