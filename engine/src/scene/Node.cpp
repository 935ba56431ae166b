/*
 * Keeps a tree of nodes and turns each node's position, rotation, scale and skew into the
 * transforms used for layout, hit tests and drawing. A parent holds its children through Ptr,
 * while the link back is a bare pointer, cleared when the two part. Actions and timers go to the
 * Director's managers with the node as their target, so they are paused, resumed and dropped along
 * with it. Running state passes from parent to child through onEnter and onExit. Drawing goes from
 * visit to drawSubtree, with a detour through a texture for nodes that ask for it and are scaled
 * up.
 */
#include "eng/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/actions/Action.h"
#include "eng/base/Log.h"
#include "eng/base/Random.h"
#include "eng/input/EventDispatcher.h"
#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"
#include "eng/scene/ActionManager.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/scene/Scheduler.h"

namespace eng {
namespace {
// One counter for all nodes, taken on construction, insertion and reordering; it settles the order
// of siblings with equal z. It has no lock, so nodes must be created and moved on one thread.
uint64_t g_nextArrival = 1;
bool g_scaledPicturesOff = false;
// Shares the key space of named schedules: scheduling something else under this key on the same
// node replaces its update timer.
constexpr const char* kUpdateKey = "__update__";

float toRadians(float deg) {
    return deg * std::numbers::pi_v<float> / 180.0f;
}
}  // namespace

Ptr<Node> Node::create() {
    Ptr<Node> n(new Node());
    n->init();
    return n;
}

Node::Node() : m_orderOfArrival(g_nextArrival++) {}

Node::~Node() {
    // A node may be destroyed after the Director has gone, and then there are no managers to
    // clear.
    if (Director::hasInstance()) {
        Director* d = Director::getInstance();
        const size_t actions = d->getActionManager()->removeAllActionsFromTarget(this);
        const size_t schedules = d->getScheduler()->unscheduleAllForTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
        // The name is set only when work was given after cleanup with no onEnter since, so a node
        // that merely dies with actions left logs nothing.
        if (!m_usedAfterRemoval.empty() && actions + schedules > 0)
            logf(
                "%s was used after its removal: %zu action(s) and %zu schedule(s) given to it then never ran",
                m_usedAfterRemoval.c_str(), actions, schedules);
    }
    // Children held by a Ptr elsewhere outlive this node and must not keep a pointer to it.
    for (auto& c : m_children) c->m_parent = nullptr;
}

// --- tree -----------------------------------------------------------------------------------

void Node::addChild(const Ptr<Node>& child) {
    // Keeps the z-order the child already has. A null child is passed on so that the next overload
    // logs it.
    addChild(child, child ? child->m_localZ : 0);
}

void Node::addChild(const Ptr<Node>& child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // Adding never moves a child: it has to be removed from its old parent first, or moved with
    // reparentTo.
    if (child->m_parent) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child; ignored");
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(const Ptr<Node>& child, int localZOrder, int tag) {
    // Set before the child is inserted, so its onEnter already sees the tag. The tag stays on the
    // child even if the add is refused.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(const Ptr<Node>& child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

namespace {
// Goes up on insertion, removal, reparenting and reordering in any tree. Clearing a childless node
// raises it too, so a new value means the tree may have changed, not that it has.
uint64_t g_treeVersion = 0;
}  // namespace

uint64_t Node::getTreeVersion() {
    return g_treeVersion;
}

// Expects a non-null child without a parent; the callers check or arrange that. All links are set
// before the enter calls, so handlers see the child in its place.
void Node::insertChild(const Ptr<Node>& child, int localZOrder) {
    ++g_treeVersion;
    m_children.push_back(child);
    child->m_parent = this;
    child->m_localZ = localZOrder;
    // A fresh number puts the child after siblings of equal z: next to arrivals 5 and 6 it gets 7
    // or more and is drawn last of the three.
    child->m_orderOfArrival = g_nextArrival++;
    m_reorderDirty = true;
    // Under a parent that is not running the child waits, and the parent's own onEnter starts it
    // later.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The index must be valid. Exit and cleanup run while the parent link still stands, so handlers
// can still reach the parent and the scene.
void Node::detachChild(size_t index, bool doCleanup) {
    ++g_treeVersion;
    Ptr<Node> child = m_children[index];  // keep alive until we are done with it
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the node's actions and timers stay with the managers, paused, and go on if
    // the node enters a running tree again.
    if (doCleanup) child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    // Whoever removed it (often the child's own handler) may still be using it.
    Director::getInstance()->keepUntilFrameEnd(child);
}

// Looks at direct children only; null or a node that is not a child is quietly ignored.
void Node::removeChild(Node* child, bool doCleanup) {
    if (!child) return;
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) {
            detachChild(i, doCleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, doCleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    ++g_treeVersion;
    std::vector<Ptr<Node>> old;
    // Emptied before any handler runs, so the loop is not disturbed by changes to m_children, and
    // a child added by a handler lands in the new list and stays.
    old.swap(m_children);
    for (auto& c : old) {
        if (m_running) {
            c->onExitTransitionDidStart();
            c->onExit();
        }
        if (doCleanup) c->cleanup();
        c->m_parent = nullptr;
        Director::getInstance()->keepUntilFrameEnd(c);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (m_parent) m_parent->removeChild(this, doCleanup);
}

// Moves the node with its actions and timers intact. Its local position is kept as it is, so it
// shows elsewhere on screen if the two parents' transforms differ.
void Node::reparentTo(Node* newParent, int localZOrder) {
    if (!newParent || newParent == this) return;
    // The old parent's list may hold the last reference, and erasing that entry would destroy the
    // node in the middle of the move.
    Ptr<Node> keep(this);
    if (m_parent) {
        Node* old = m_parent;
        for (size_t i = 0; i < old->m_children.size(); ++i) {
            if (old->m_children[i].get() == this) {
                // Leave the old tree without cleanup so actions and schedules survive the move.
                if (old->m_running) {
                    onExitTransitionDidStart();
                    onExit();
                }
                m_parent = nullptr;
                ++g_treeVersion;
                old->m_children.erase(old->m_children.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    // Also reached when there was no old parent. If the new parent runs, onEnter resumes what
    // onExit paused; otherwise it all stays paused until that parent enters.
    newParent->insertChild(this, localZOrder);
}

// Direct children only. With duplicate tags the first in the list wins, and sortAllChildren can
// change which one that is.
Node* Node::getChildByTag(int tag) const {
    for (const auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

// Climbs to the root and gives null when the root is not a Scene, as for a subtree that is not
// attached yet.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- z-order --------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    // The parent has to know, since it holds the flag that triggers sorting. Without a parent the
    // value waits for addChild(child), which passes it on.
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZ = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    ++g_treeVersion;
    child->m_localZ = localZOrder;
    // Renewed even when z stays the same, so calling this with the current z moves the child in
    // front of its equals.
    child->m_orderOfArrival = g_nextArrival++;
    m_reorderDirty = true;
}

void Node::sortAllChildren() {
    if (!m_reorderDirty) return;
    // Lower z first, then earlier arrival: (z 1, arrival 4), (0, 9), (0, 7) becomes (0, 7), (0,
    // 9), (1, 4). Done only when something changed since the last sort.
    std::stable_sort(m_children.begin(), m_children.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->m_localZ != b->m_localZ) return a->m_localZ < b->m_localZ;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

// --- geometry -------------------------------------------------------------------------------

void Node::setNormalizedPosition(const Vec2& p) {
    // Worked out once, so a later change of the parent's size does not move the node. In an 800 by
    // 600 parent, (0.5, 0.5) gives (400, 300).
    Size s = m_parent ? m_parent->getContentSize() : Director::getInstance()->getWinSize();
    setPosition(Vec2(p.x * s.width, p.y * s.height));
}

namespace {
bool g_exactTurns = false;
}  // namespace

void Node::setExactTurns(bool on) {
    g_exactTurns = on;
}

Affine Node::getNodeToParentTransform() const {
    return toParentTurnedBy(m_rotationX, m_rotationY);
}

// For drawing only: layout, hit tests and world transforms use the exact angles, so a stepped node
// may be drawn slightly off from where it is hit.
Affine Node::getDrawnToParentTransform() const {
    if (!m_turnsInSteps || g_exactTurns) return getNodeToParentTransform();
    // Rounds to the nearest multiple; if the step were 2 degrees, 7.2 would be drawn at 8.
    const auto step = [](float degrees) { return std::round(degrees / kTurnStep) * kTurnStep; };
    return toParentTurnedBy(step(m_rotationX), step(m_rotationY));
}

Affine Node::toParentTurnedBy(float rotationX, float rotationY) const {
    return toParentAt(rotationX, rotationY, m_scaleX, m_scaleY);
}

// Takes rotation and scale as arguments so that drawThroughPicture can ask where the node would be
// at scale 1. Position, anchor and skew still come from the node.
Affine Node::toParentAt(float rotationX, float rotationY, float scaleX, float scaleY) const {
    Vec2 anchor = getAnchorPointInPoints();
    float x = m_position.x, y = m_position.y;
    // Here the position names the node's corner. Adding the anchor cancels the shift at the end:
    // anchor (50, 50) and position (0, 0) leave an unscaled node's corner at (0, 0), yet it still
    // turns about its anchor.
    if (m_ignoreAnchor) {
        x += anchor.x;
        y += anchor.y;
    }
    // Rotation is clockwise in degrees; separate x and y rotations give a rotational skew.
    float rx = -toRadians(rotationX), ry = -toRadians(rotationY);
    float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry);
    // With equal rotations this is a plain turn times the scale. At 90 degrees and scale 1 it is
    // {0, -1, 1, 0}, bar rounding, which takes (1, 0) to (0, -1).
    Affine rs{cy * scaleX, sy * scaleX, -sx * scaleY, cx * scaleY, 0, 0};
    if (m_skewX != 0 || m_skewY != 0) {
        Affine skew{1, std::tan(toRadians(m_skewY)), std::tan(toRadians(m_skewX)), 1, 0, 0};
        rs = rs * skew;
    }
    Affine toAnchor{1, 0, 0, 1, -anchor.x, -anchor.y};
    // The rightmost step applies first: the anchor goes to the origin, then come skew, scale and
    // turn, and the position last. That order keeps the anchor fixed while the node turns or
    // grows.
    Affine t = rs * toAnchor;
    t.tx += x;
    t.ty += y;
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor goes on the left, because its transform applies after those below it. Nothing
    // is cached, so the cost grows with depth.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Affine Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

// In the parent's space, and from this node's content size alone; children reaching outside it are
// not counted.
Rect Node::getBoundingBox() const {
    Affine t = getNodeToParentTransform();
    Rect box = t.applyRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
    // Shrunk to nothing on an axis: still placed for layout, never hit.
    box.collapsed = t.determinant() == 0;
    return box;
}

bool Node::containsWorldPoint(const Vec2& worldPoint) const {
    // Tested in the node's own space, so a turned node is hit on its real shape and not on the
    // larger upright bounding box.
    return Rect(0, 0, m_contentSize.width, m_contentSize.height)
        .containsPoint(convertToNodeSpace(worldPoint));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor: with the anchor at (50, 50), the node point (60, 40) becomes (10,
    // -10).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- look -----------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    unsigned value = m_opacity;
    // The flag is read from the ancestor, and the first one that does not cascade ends the walk,
    // hiding any above it. Opacity 128 under a cascading 128 gives 128 * 128 / 255 = 64; the wider
    // type keeps the product from overflowing.
    for (const Node* p = m_parent; p && p->m_cascadeOpacity; p = p->m_parent)
        value = value * p->m_opacity / 255;
    return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = m_color.r, g = m_color.g, b = m_color.b;
    // Multiplies channel by channel under the same stopping rule as opacity: 200 under 100 gives
    // 78, and a white ancestor changes nothing.
    for (const Node* p = m_parent; p && p->m_cascadeColor; p = p->m_parent) {
        r = r * p->m_color.r / 255;
        g = g * p->m_color.g / 255;
        b = b * p->m_color.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(const Ptr<Action>& action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    noteUseAfterRemoval();
    // On a node that is not running the action is added paused, and resume() in onEnter sets it
    // going.
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running || m_paused);
    return action.get();
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- schedules ------------------------------------------------------------------------------

void Node::schedule(Callback fn, const std::string& key) {
    schedule(std::move(fn), 0, kRepeatForever, 0, key);
}

void Node::schedule(Callback fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, kRepeatForever, 0, key);
}

void Node::schedule(Callback fn, float interval, unsigned int repeat, float delay, const std::string& key) {
    noteUseAfterRemoval();
    // Timers go with the node's cleanup, so `this` lives whenever one fires.
    Callback drawing = [this, fn = std::move(fn)](float dt) {
        // The Director is asked at each firing rather than when scheduling, and the scope lasts
        // until fn returns.
        Random::AsideScope draws(Director::getInstance()->drawsAside(this));
        fn(dt);
    };
    Director::getInstance()->getScheduler()->schedule(std::move(drawing), this, interval, repeat, delay,
                                                      !m_running || m_paused, key);
}

void Node::scheduleOnce(Callback fn, float delay, const std::string& key) {
    // A repeat of 0 means no firings beyond the first, so the timer is removed once it has fired.
    schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // Calling this twice does not double the updates, because the second timer replaces the first
    // under the same key.
    schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

bool Node::isUpdateScheduled() const {
    return isScheduled(kUpdateKey);
}

// --- anonymous one-shots -------------------------------------------------------------------

TimerHandle Node::after(float delay, std::function<void()> fn) {
    noteUseAfterRemoval();
    std::function<void()> drawing = [this, fn = std::move(fn)] {
        Random::AsideScope draws(Director::getInstance()->drawsAside(this));
        fn();
    };
    return Director::getInstance()->getScheduler()->after(std::move(drawing), this, delay,
                                                          !m_running || m_paused);
}

// --- life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are entered: a child that a handler adds here meanwhile is missing
    // from the copy below, and insertChild starts it because this is already true.
    m_running = true;
    m_cleanedUp = false;
    m_usedAfterRemoval.clear();
    resume();
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Ptr<Node>> children = m_children;
    for (auto& c : children)
        if (c->m_parent == this) c->onEnter();
}

// A second pass, made after onEnter has gone through the subtree. In a scene change it is held
// back until TransitionScene::settle.
void Node::onEnterTransitionDidFinish() {
    std::vector<Ptr<Node>> children = m_children;
    for (auto& c : children)
        if (c->m_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Ptr<Node>> children = m_children;
    for (auto& c : children)
        if (c->m_parent == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a node added by one of their handlers is not started
    // under a parent that is leaving.
    m_running = false;
    std::vector<Ptr<Node>> children = m_children;
    for (auto& c : children)
        if (c->m_parent == this) c->onExit();
}

void Node::noteUseAfterRemoval() {
    // Named now: by the time the node goes, its class's own part is gone.
    if (m_cleanedUp && m_usedAfterRemoval.empty()) m_usedAfterRemoval = getLogName();
}

// Gives, for example, Sprite named "hero" tagged 3. A tag of -1 counts as no tag and is left out.
std::string Node::getLogName() const {
    std::string name = getClassName();
    if (!m_name.empty()) name += " named \"" + m_name + "\"";
    if (m_tag != -1) name += " tagged " + std::to_string(m_tag);
    return name;
}

void Node::cleanup() {
    // From here until the next onEnter, new actions and timers are noted as use after removal. The
    // children stay attached, so the subtree can be added again, but its old work is gone.
    m_cleanedUp = true;
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Ptr<Node>> children = m_children;
    for (auto& c : children) c->cleanup();
}

// Affects this node alone; onExit reaches the children by its own recursion. Touches are dropped
// for good, and resume() does not bring them back.
void Node::pause() {
    m_paused = true;
    Director* d = Director::getInstance();
    d->getActionManager()->pauseTarget(this);
    d->getScheduler()->pauseTarget(this);
    d->getEventDispatcher()->dropTouchesOfTarget(this);
}

void Node::resume() {
    m_paused = false;
    Director* d = Director::getInstance();
    d->getActionManager()->resumeTarget(this);
    d->getScheduler()->resumeTarget(this);
}

// --- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentTransform) {
    // Hides the whole subtree, since the children are drawn only from here.
    if (!m_visible) return;
    if (m_throughPicture && drawThroughPicture(renderer, parentTransform)) return;
    drawSubtree(renderer, parentTransform * getDrawnToParentTransform());
}

void Node::drawSubtree(Renderer& renderer, const Affine& world) {
    sortAllChildren();
    // Copied after sorting, so the order holds and the children stay alive even if a draw call
    // changes the list.
    std::vector<Ptr<Node>> children = m_children;
    size_t i = 0;
    // Negative z goes under the node's own drawing and the rest over it: for children at -1, 0 and
    // 2 the order is -1, the node, 0, 2.
    for (; i < children.size() && children[i]->m_localZ < 0; ++i) children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world);
}

// --- drawn through a picture while scaled up ------------------------------------------------

struct Node::ScalePicture {
    // Null until the first frame drawn scaled up; kept between frames so that a steady zoom reuses
    // one texture.
    Ptr<Texture> picture;
};

void Node::setScaledThroughPicture(bool on) {
    if (!on) {
        m_throughPicture.reset();
    } else if (!m_throughPicture) {
        m_throughPicture = std::make_unique<ScalePicture>();
    }
}

void Node::setScaledPicturesOff(bool off) {
    g_scaledPicturesOff = off;
}

// False means nothing was drawn and visit must draw the subtree directly; true means the node is
// done for this frame.
bool Node::drawThroughPicture(Renderer& renderer, const Affine& parentTransform) {
    if (g_scaledPicturesOff) return false;
    // Only an unturned, unskewed node enlarged on both axes qualifies. The negated test also turns
    // away a NaN scale.
    if (!(m_scaleX > 1 && m_scaleY > 1) || m_rotationX != 0 || m_rotationY != 0 || m_skewX != 0 ||
        m_skewY != 0) {
        m_throughPicture->picture = nullptr;  // a window's worth of pixels, not kept once the zoom is over
        return false;
    }
    // The subtree drawn unscaled (where the node would draw at scale 1), and the move from there
    // to where it is drawn scaled: a scale about a fixed point.
    const Affine unscaled = parentTransform * toParentAt(0, 0, 1, 1);
    // Undoes the unscaled placement and applies the scaled one. At scale 2 about window point
    // (100, 100) it takes p to 2p - 100, so an 800 by 600 window shows x 50 to 450 and y 50 to 350
    // of the unscaled drawing.
    const Affine toScaled = parentTransform * getDrawnToParentTransform() * unscaled.inverse();
    // Unequal scales under a turned parent can give a slanted move, while the boxes below count on
    // straight axes.
    if (toScaled.b != 0 || toScaled.c != 0) return false;
    // The picture holds the window's box, so that a zoom about a point inside it draws the same
    // calls into the same picture frame after frame, and whatever else of the subtree shows.
    const Size window = Director::getInstance()->getWinSize();
    const Rect windowBox(0, 0, window.width, window.height);
    const Rect shown = toScaled.inverse().applyRect(windowBox);
    // Joins the window's box with the part shown. For x shown from 50 to 450 the box stays 0 to
    // 800; zooming by 2 about x = -100 shows -50 to 350 and widens it to -50 to 800.
    const float x0 = std::floor(std::min(0.0f, shown.getMinX())),
                y0 = std::floor(std::min(0.0f, shown.getMinY()));
    const float x1 = std::ceil(std::max(window.width, shown.getMaxX()));
    const float y1 = std::ceil(std::max(window.height, shown.getMaxY()));
    const float w = x1 - x0, h = y1 - y0;
    // Checked before the casts to int. The picture may hold at most four windows' worth of pixels;
    // a zoom about a far-off point needs more and is drawn directly.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 1 || h < 1 || w * h > 4 * window.width * window.height)
        return false;
    Ptr<Texture>& picture = m_throughPicture->picture;
    if (!picture || static_cast<float>(picture->getPixelsWide()) != w ||
        static_cast<float>(picture->getPixelsHigh()) != h)
        picture = renderer.createTargetTexture(static_cast<int>(w), static_cast<int>(h), "Node");
    if (!picture) return false;
    // Drawn into the picture at full opacity: the frame's opacity fades the picture once.
    const float opacity = renderer.getGlobalOpacity();
    renderer.pushTarget(*picture);
    renderer.setGlobalOpacity(1);
    // A reused picture still holds the last frame, which would show through the gaps.
    renderer.clear({0, 0, 0, 0});
    // Shifts the box's lower left corner (x0, y0) to the picture's origin.
    drawSubtree(renderer, Affine{1, 0, 0, 1, -x0, -y0} * unscaled);
    renderer.popTarget();
    renderer.setGlobalOpacity(opacity);
    // Only the part that shows, in whole pixels of the picture: one copy a little larger than
    // the window.
    const float sx0 = std::max(x0, std::floor(shown.getMinX())),
                sx1 = std::min(x1, std::ceil(shown.getMaxX()));
    const float sy0 = std::max(y0, std::floor(shown.getMinY())),
                sy1 = std::min(y1, std::ceil(shown.getMaxY()));
    // Nothing to copy still counts as drawn; returning false would draw the subtree a second time.
    if (sx1 <= sx0 || sy1 <= sy0) return true;
    Renderer::TextureQuad quad;
    quad.texture = picture.get();
    // In the example above the picture is 600 high and y 50 to 350 shows, so the source starts 600
    // - 350 = 250 from the top.
    quad.source = Rect(sx0 - x0, y1 - sy1, sx1 - sx0, sy1 - sy0);  // y down from the picture's top
    quad.size = Size(sx1 - sx0, sy1 - sy0);
    // The quad is first set at the shown corner and then enlarged: (50, 50) lands on (0, 0), and
    // 400 by 300 fills 800 by 600.
    renderer.drawTexture(quad, toScaled * Affine{1, 0, 0, 1, sx0, sy0});
    return true;
}

}  // namespace eng
