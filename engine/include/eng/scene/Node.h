#pragma once
// The scene-graph node: position, anchor, scale, rotation, z-order, tag and name, visibility,
// opacity and colour, and the node/world conversions that every hit test relies on.
//
// Ownership: a parent owns its children through Ptr; everyone else keeps plain pointers. The
// calls that take ownership (addChild, runAction) take a Ptr, so a factory's result goes straight
// in: `addChild(Sprite::create(..))`.
//
// Leaving the tree. A node taken out of the tree (removeChild, removeFromParent,
// removeAllChildren, its scene replaced) stays alive until the end of the frame, so the handler,
// timer or callback that removed it, or removed its parent layer, may go on using it. Then:
//   - removal WITH cleanup (the default) cancels everything the node and its subtree had running:
//     each action is stopped (its stop() runs), every schedule is cancelled and every event
//     listener attached to or owned by the node is removed from the dispatcher;
//   - removal WITHOUT cleanup (re-parenting, or keeping a node aside to show it again) keeps them
//     all: they pause while the node is out of the running scene and go on when it comes back.
//   A node's own built-in behaviour is not cancelled by cleanup: a button, menu or scroll view
//   takes touches again, a layer its keys, a figure or particle system animates again when the
//   node is added back. A press in progress is forgotten whenever the node leaves the running
//   scene (removed, paused or covered); that finger's later events reach no one.
// Destroying a node cancels the same as cleanup. A node destroyed with actions or schedules that
// were given to it after its removal with cleanup (they waited for it to come back, and it never
// did) logs one warning naming it: the code that gave them used a node it had already let go.
//
// Actions and schedules created on a node that is not in the running scene start paused and
// resume when the node enters it, so a scene can build everything in its set-up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"
#include "eng/scene/TimerHandle.h"

namespace eng {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static Ptr<Node> create();
    ~Node() override;

    /// Second phase of construction; subclasses build their content here. Returns success.
    virtual bool init() { return true; }

    // --- tree -------------------------------------------------------------------------------
    void addChild(const Ptr<Node>& child);
    /// Every other addChild goes through this one, so a container can redirect its children.
    virtual void addChild(const Ptr<Node>& child, int localZOrder);
    void addChild(const Ptr<Node>& child, int localZOrder, int tag);
    void addChild(const Ptr<Node>& child, int localZOrder, const std::string& name);
    /// Removes a child (see "Leaving the tree" above for what cleanup cancels).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    /// Moves a live node under another parent, keeping its actions, schedules and listeners.
    void reparentTo(Node* newParent, int localZOrder);
    [[nodiscard]] Node* getParent() const { return m_parent; }
    /// Changes whenever any node anywhere gains, loses or reorders a child, so what is worked out
    /// from the shape of the tree (the order listeners hear touches in) can be kept until then.
    [[nodiscard]] static uint64_t getTreeVersion();
    [[nodiscard]] const std::vector<Ptr<Node>>& getChildren() const { return m_children; }
    [[nodiscard]] size_t getChildrenCount() const { return m_children.size(); }
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    /// The scene this node is part of, or null.
    [[nodiscard]] Scene* getScene() const;

    // --- z-order ----------------------------------------------------------------------------
    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return m_localZ; }
    void reorderChild(Node* child, int localZOrder);
    /// Children sorted for drawing: by z, then by insertion (or last re-order) order.
    void sortAllChildren();

    // --- geometry ---------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p) { m_position = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }
    void setNormalizedPosition(const Vec2& p);

    virtual void setAnchorPoint(const Vec2& a) { m_anchor = a; }
    [[nodiscard]] const Vec2& getAnchorPoint() const { return m_anchor; }
    [[nodiscard]] Vec2 getAnchorPointInPoints() const {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    /// When set (layers and scenes), the position places the node's bottom-left corner, while
    /// scale and rotation still turn about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    virtual void setContentSize(const Size& s) { m_contentSize = s; }
    [[nodiscard]] const Size& getContentSize() const { return m_contentSize; }

    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    /// The x scale; meaningful as "the" scale when both axes agree.
    [[nodiscard]] float getScale() const { return m_scaleX; }
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }

    /// Degrees, clockwise.
    void setRotation(float degrees) { m_rotationX = m_rotationY = degrees; }
    [[nodiscard]] float getRotation() const { return m_rotationX; }
    void setRotationSkewX(float degrees) { m_rotationX = degrees; }
    void setRotationSkewY(float degrees) { m_rotationY = degrees; }
    [[nodiscard]] float getRotationSkewX() const { return m_rotationX; }
    [[nodiscard]] float getRotationSkewY() const { return m_rotationY; }
    /// While a turn is under way (a rotate action runs), the node is drawn at whole steps of
    /// kTurnStep degrees: a picture held at one step draws the same frame after frame, so the
    /// renderer turns it once and keeps the copy. It is hit, and getRotation gives its turn, exact.
    static constexpr float kTurnStep = 2;
    void setTurnsInSteps(bool on) { m_turnsInSteps = on; }
    /// Every turn drawn exact, under way or not (the benchmark that states how far the steps are
    /// from the exact turns).
    static void setExactTurns(bool on);
    [[nodiscard]] bool turnsInSteps() const { return m_turnsInSteps; }
    /// While the node is scaled up (both scales above 1, neither turned nor skewed), its subtree
    /// is drawn unscaled into a picture of its own, which is then drawn scaled as one copy: a zoom
    /// over many pictures rescales one picture a frame, not each of them, and the subtree's calls
    /// stay the same from frame to frame while only its scale changes. The picture holds the
    /// window's box and what of the subtree shows in the window, at one pixel a design unit, so
    /// what is seen differs from drawing each picture scaled by about a pixel's shift at edges.
    /// Meant for a layer whose own backdrop covers what it shows (a map): where the picture is
    /// see-through, what it holds was blended once already, so it comes out darker there. At other
    /// scales, and where it is off (unless asked for), the node draws as any node. Touches find
    /// the node's children where they are drawn either way.
    void setScaledThroughPicture(bool on);
    [[nodiscard]] bool isScaledThroughPicture() const { return m_throughPicture != nullptr; }
    /// Every node scaled through a picture draws each of its pictures scaled instead (the
    /// benchmark that states how far the two ways are apart).
    static void setScaledPicturesOff(bool off);
    void setSkewX(float degrees) { m_skewX = degrees; }
    void setSkewY(float degrees) { m_skewY = degrees; }
    [[nodiscard]] float getSkewX() const { return m_skewX; }
    [[nodiscard]] float getSkewY() const { return m_skewY; }

    /// Axis-aligned box, in the parent's space, of the transformed content rectangle. A node
    /// shrunk to scale 0 (on either axis) has a box that contains and intersects nothing; a node
    /// of content size 0 at a normal scale has a point box at its position, which a box covering
    /// that point intersects.
    [[nodiscard]] Rect getBoundingBox() const;
    /// Whether a world point lies in this node's content rectangle (edges included). Never true
    /// for a node at scale 0 or under one. Buttons and menu items are hit through this.
    [[nodiscard]] bool containsWorldPoint(const Vec2& worldPoint) const;
    [[nodiscard]] Affine getNodeToParentTransform() const;
    /// The same as it is drawn: with a turn under way in whole steps.
    [[nodiscard]] Affine getDrawnToParentTransform() const;
    [[nodiscard]] Affine getNodeToWorldTransform() const;
    [[nodiscard]] Affine getWorldToNodeTransform() const;
    /// A node at scale 0 (or under one) maps world points to NaN, which no rectangle contains.
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The same, measured from the anchor point.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- identity and look ------------------------------------------------------------------
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    virtual void setVisible(bool v) { m_visible = v; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    /// Opacity is a byte; it reaches children only when cascading is switched on for the parent.
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] uint8_t getOpacity() const { return m_opacity; }
    [[nodiscard]] uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(const Color3B& c) { m_color = c; }
    [[nodiscard]] const Color3B& getColor() const { return m_color; }
    [[nodiscard]] Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    [[nodiscard]] bool isCascadeColorEnabled() const { return m_cascadeColor; }
    /// Class name for finders and traces.
    [[nodiscard]] virtual const char* getClassName() const { return "Node"; }
    /// How a warning names the node: its class, and its name and tag where it has them.
    [[nodiscard]] virtual std::string getLogName() const;

    // --- actions ----------------------------------------------------------------------------
    /// The action manager takes the action; the result is an observer pointer to it.
    Action* runAction(const Ptr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    /// Actions started and not yet finished, counting those started during this frame.
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    // --- schedules --------------------------------------------------------------------------
    using Callback = std::function<void(float dt)>;
    /// Every frame.
    void schedule(Callback fn, const std::string& key);
    /// Every `interval` seconds, for ever.
    void schedule(Callback fn, float interval, const std::string& key);
    /// `repeat` extra times after the first call (kRepeatForever for ever), first call after `delay`.
    void schedule(Callback fn, float interval, unsigned int repeat, float delay, const std::string& key);
    /// Once, after `delay`. Scheduling the same key again while pending restarts the delay.
    void scheduleOnce(Callback fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    [[nodiscard]] bool isUpdateScheduled() const;
    virtual void update(float /*dt*/) {}

    // --- anonymous one-shots ----------------------------------------------------------------
    /// Calls fn once, on the first frame whose elapsed time reaches `delay` (0: the next frame).
    /// Each call makes its own one-shot: two in one frame give two calls, and neither replaces a
    /// keyed schedule nor is replaced by one. It pauses and resumes with this node and goes with
    /// its cleanup like every schedule. The handle cancels it.
    TimerHandle after(float delay, std::function<void()> fn);

    // --- life cycle -------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Cancels the actions (each stopped), schedules and listeners of this node and its subtree.
    virtual void cleanup();
    /// Pauses or resumes this node's actions, schedules and listeners. Pausing drops the fingers
    /// its listeners hold: their later events reach no one.
    void pause();
    void resume();
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool isPaused() const { return m_paused; }

    // --- drawing ----------------------------------------------------------------------------
    /// Draws the subtree in z order (negative z below this node's own content).
    virtual void visit(Renderer& renderer, const Affine& parentTransform);
    virtual void draw(Renderer& /*renderer*/, const Affine& /*worldTransform*/) {}

    /// Order counter for stable z sorting; exposed for the event dispatcher.
    [[nodiscard]] uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

protected:
    Node();

private:
    [[nodiscard]] Affine toParentTurnedBy(float rotationX, float rotationY) const;
    [[nodiscard]] Affine toParentAt(float rotationX, float rotationY, float scaleX, float scaleY) const;
    /// Draws the node's own content and its children in z order, the node drawn by `world`.
    void drawSubtree(Renderer& renderer, const Affine& world);
    /// Draws the subtree through the node's picture (setScaledThroughPicture); false when it is
    /// not drawn that way now.
    bool drawThroughPicture(Renderer& renderer, const Affine& parentTransform);
    void insertChild(const Ptr<Node>& child, int localZOrder);
    void detachChild(size_t index, bool cleanup);

    Node* m_parent = nullptr;
    std::vector<Ptr<Node>> m_children;
    bool m_reorderDirty = false;
    int m_localZ = 0;
    uint64_t m_orderOfArrival = 0;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotationX = 0, m_rotationY = 0;
    bool m_turnsInSteps = false;
    float m_skewX = 0, m_skewY = 0;
    bool m_ignoreAnchor = false;
    struct ScalePicture;
    std::unique_ptr<ScalePicture> m_throughPicture;

    int m_tag = -1;
    std::string m_name;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    Color3B m_color = Color3B::WHITE;
    bool m_cascadeColor = false;

    bool m_running = false;
    bool m_paused = false;
    bool m_cleanedUp = false;        // removed with cleanup and not in the running scene since
    std::string m_usedAfterRemoval;  // the node's log name, once work was given to it while cleaned up
    void noteUseAfterRemoval();
};

/// Marks "repeat for ever" in Node::schedule.
inline constexpr unsigned int kRepeatForever = 0xFFFFFFFEu;

}  // namespace eng
