// Touching as a child does: whether a finger could land on a node, and the checked tap, drag and
// rub built on that.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "eng/render/LayerColor.h"
#include "eng/testing/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Menu.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Widget.h"

namespace eng::testing {
namespace {

// Answers one question, where a finger could go down on a node, and plays input only once the
// answer is yes. reachAt does the judging: it rules out nodes by scene, visibility, scale and
// opacity, then by geometry, and last walks the scene's listeners in touch order to look for a
// cover. Points are in world space there, while callers give points in the node's own space, so
// reach converts first. tapNode, dragNode and rub pass a refusal back as a TouchResult before they
// touch anything.
std::string pointText(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

/// The axis-aligned world box of a node's content rectangle.
Rect worldBox(const Node* node) {
    const Size& s = node->getContentSize();
    Affine toWorld = node->getNodeToWorldTransform();
    // All four corners are needed because a turned node's extremes can lie at any of them: a 100 x
    // 100 node turned by 45 degrees gives a box about 141 wide.
    Vec2 corners[] = {toWorld.apply({0, 0}), toWorld.apply({s.width, 0}), toWorld.apply({0, s.height}),
                      toWorld.apply({s.width, s.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Walks up from each node in turn, so the answer is the same either way round. A node is related
// to itself; siblings are not related.
bool isRelated(const Node* a, const Node* b) {
    for (const Node* n = a; n; n = n->getParent())
        if (n == b) return true;
    for (const Node* n = b; n; n = n->getParent())
        if (n == a) return true;
    return false;
}

Rect overlap(const Rect& a, const Rect& b) {
    float minX = std::max(a.getMinX(), b.getMinX()), maxX = std::min(a.getMaxX(), b.getMaxX());
    float minY = std::max(a.getMinY(), b.getMinY()), maxY = std::min(a.getMaxY(), b.getMaxY());
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

/// The part of the screen where the node can be seen and touched: a scrolling list shows (and
/// hears) only what lies inside its view.
Rect touchableArea(const Node* node, Rect screen) {
    // Starts at the parent, so a scroll view is not clipped by its own view. Nested lists narrow
    // the area one after another.
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (dynamic_cast<const ScrollView*>(n)) screen = overlap(screen, worldBox(n));
    return screen;
}

/// Whether a node paints anything itself (a bare node or layer only holds others).
bool paints(const Node* node) {
    // typeid matches the exact class, so a subclass of Node counts as painting, whereas
    // dynamic_cast also rules out classes derived from Scene.
    if (typeid(*node) == typeid(Node) || dynamic_cast<const Scene*>(node)) return false;
    return !dynamic_cast<const Layer*>(node) || dynamic_cast<const LayerColor*>(node);
}

/// Whether `node` or a shown descendant paints at the world point.
bool showsSomethingAt(const Node* node, Vec2 p) {
    if (!node->isVisible()) return false;
    // A transparent node fails here but its children are still tried below. Scale 0 is ruled out
    // before convertToNodeSpace, which needs a transform that can be inverted.
    if (paints(node) && node->getDisplayedOpacity() > 0 && node->getScaleX() != 0 && node->getScaleY() != 0) {
        const Size& s = node->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(p))) return true;
    }
    for (const auto& c : node->getChildren())
        if (showsSomethingAt(c.get(), p)) return true;
    return false;
}

/// Whether the node has a touch listener the harness can see.
bool listens(const Node* node) {
    if (auto* w = dynamic_cast<const Widget*>(node)) return w->isTouchEnabled();
    if (dynamic_cast<const Menu*>(node)) return true;
    if (auto* l = dynamic_cast<const Layer*>(node)) return l->hasTouchHandlers();
    return false;
}

/// Whether the node's listener would claim a finger going down at p and keep it from the rest.
bool claimsAndSwallows(const Node* node, Vec2 p) {
    if (node->isPaused()) return false;
    if (auto* w = dynamic_cast<const Widget*>(node))
        return w->isTouchEnabled() && w->isSwallowTouches() && w->acceptsTouchAt(p);
    if (auto* m = dynamic_cast<const Menu*>(node))
        return m->isEnabled() && Harness::isShown(m) && m->getItemAt(p) != nullptr;
    if (auto* l = dynamic_cast<const Layer*>(node))
        return l->isSwallowingTouches() && Harness::isShown(l) && showsSomethingAt(l, p);
    return false;
}

/// Shown nodes in the order touches reach their listeners: the top-most drawn first.
void topMostFirst(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    // The walk below reads the children backwards as draw order, so they must be sorted first.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = children.size();
    // Children with z order 0 or more are drawn over their parent and come before it; the negative
    // ones follow it. Children at -1, 0 and 2 give the order 2, 0, node, -1.
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i) topMostFirst(children[i - 1].get(), out);
    out.push_back(node);
    for (; i > 0; --i) topMostFirst(children[i - 1].get(), out);
}

/// `count` points evenly spaced along `rows` rows across the content rectangle, inset by a tenth
/// of each side, top row first, each row the other way across (node space).
std::vector<Vec2> scrubPath(Size size, int rows, int count) {
    rows = std::max(1, rows);
    float left = size.width * 0.1f, width = size.width * 0.8f;
    // The rows are treated as one line of this length, later folded back and forth. For a 100 x
    // 100 size, 2 rows and 5 points, s runs 0, 40, 80, 120, 160, giving (10, 75), (50, 75), (90,
    // 25), (50, 25), (10, 25).
    float total = width * static_cast<float>(rows);
    std::vector<Vec2> points;
    for (int k = 0; k < count; ++k) {
        float s = count == 1 ? 0 : total * static_cast<float>(k) / static_cast<float>(count - 1);
        // The last point has s equal to total, which would give a row one past the end; min keeps
        // it in the last row. The width must be above 0, which rub checks beforehand.
        int row = std::min(rows - 1, static_cast<int>(s / width));
        float across = s - width * static_cast<float>(row);
        float x = row % 2 == 0 ? left + across : left + width - across;
        float y = size.height * (1 - (static_cast<float>(row) + 0.5f) / static_cast<float>(rows));
        points.push_back({x, y});
    }
    return points;
}

}  // namespace

std::string Harness::describe(const Node* node) {
    if (!node) return "no node";
    std::string d = node->getClassName();
    // The first type that matches with a name to show wins; a sprite or button without a file
    // falls through to the next test.
    if (auto* s = dynamic_cast<const Sprite*>(node); s && !s->getFileName().empty()) {
        d += " \"" + s->getFileName() + "\"";
    } else if (auto* b = dynamic_cast<const Button*>(node); b && !b->getNormalFile().empty()) {
        d += " \"" + b->getNormalFile() + "\"";
    } else if (auto* l = dynamic_cast<const Label*>(node)) {
        d += " \"" + l->getString() + "\"";
    }
    if (!node->getName().empty()) d += " named \"" + node->getName() + "\"";
    if (node->getTag() != -1) d += " tagged " + std::to_string(node->getTag());
    return d;
}

Scene* Harness::shownScene() const {
    Scene* s = runningScene();
    // During a transition the incoming scene counts as shown, so nodes of the outgoing one are
    // refused. With no scene running the result is null.
    if (auto* t = dynamic_cast<TransitionScene*>(s)) s = t->getInScene();
    return s;
}

Harness::TouchResult Harness::reach(const Node* node, std::optional<Vec2> at) const {
    std::optional<Vec2> worldAt;
    // A null node skips the conversion and is left for reachAt to refuse.
    if (node && at) worldAt = node->convertToWorldSpace(*at);
    return reachAt(node, worldAt, true);
}

Harness::TouchResult Harness::reachAt(const Node* node, std::optional<Vec2> worldAt, bool checkCover) const {
    auto refuse = [&](const std::string& why) { return TouchResult{false, describe(node) + " " + why, {}}; };
    if (!node) return {false, "no node to touch (the finder found none)", {}};
    const Node* root = node;
    while (root->getParent()) root = root->getParent();
    if (root != shownScene()) return refuse("is not in the running scene");
    // Skipped together with the covers, as callers that clear checkCover ask about a place where
    // no finger is about to go down.
    if (checkCover && !director()->getEventDispatcher()->isEnabled())
        return refuse("cannot be touched: input is switched off");
    // Goes from the node upwards, so the message names the nearest culprit, and adds the
    // ancestor's description when it isn't the node itself.
    for (const Node* n = node; n; n = n->getParent()) {
        std::string whose = n == node ? "" : " (its ancestor " + describe(n) + ")";
        if (!n->isVisible()) return refuse("is hidden" + whose);
        if (n->getScaleX() == 0 || n->getScaleY() == 0) return refuse("is shrunk to scale 0" + whose);
    }
    if (node->getDisplayedOpacity() == 0) return refuse("is fully transparent");

    Size win = director()->getWinSize();
    Rect screen(0, 0, win.width, win.height);
    Rect box = worldBox(node);
    if (!box.intersectsRect(screen))
        return refuse("is off screen (its box spans " + pointText(box.origin) + " to " +
                      pointText({box.getMaxX(), box.getMaxY()}) + ")");
    const Rect area = touchableArea(node, screen);
    if (!box.intersectsRect(area))
        return refuse("is scrolled out of its list's view (its box spans " + pointText(box.origin) + " to " +
                      pointText({box.getMaxX(), box.getMaxY()}) + ")");
    const Size& size = node->getContentSize();
    Rect content(0, 0, size.width, size.height);
    Vec2 p;
    if (worldAt) {
        p = *worldAt;
        if (!screen.containsPoint(p)) return refuse("is touched off screen at " + pointText(p));
        if (!area.containsPoint(p)) return refuse("is touched outside its list's view at " + pointText(p));
        // Tested in node space, because the world box of a turned node has corners that lie
        // outside the node.
        if (!content.containsPoint(node->convertToNodeSpace(p)))
            return refuse("does not lie under " + pointText(p));
    } else {
        // Aims at the middle of what can be seen: a box spanning x 900..1100 on a 1024 wide screen
        // is shown from 900 to 1024 and touched at x 962.
        const Rect shown = overlap(box, area);
        float minX = shown.getMinX(), maxX = shown.getMaxX();
        float minY = shown.getMinY(), maxY = shown.getMaxY();
        p = {(minX + maxX) / 2, (minY + maxY) / 2};
        // A turned node's box centre on screen may miss the node itself; its own centre does not.
        if (!content.containsPoint(node->convertToNodeSpace(p))) p = centreOf(node);
    }

    if (checkCover) {
        std::vector<Node*> order;
        topMostFirst(shownScene(), order);
        // The first listener on the node's side (itself or an ancestor) hears the finger after
        // every listener that comes before it.
        auto handler = std::find_if(order.begin(), order.end(),
                                    [&](const Node* n) { return isRelated(n, node) && listens(n); });
        // If no relative listens, handler is the end of the list and the whole scene is searched
        // for a cover. Listeners after the handler can't take the touch from it, so they are left
        // out.
        for (auto it = order.begin(); it != handler; ++it) {
            if (isRelated(*it, node) || !claimsAndSwallows(*it, p)) continue;
            return refuse("is covered at " + pointText(p) + " by " + describe(*it) +
                          ", whose listener takes the touch first");
        }
    }
    return {true, "", p};
}

std::vector<Node*> Harness::touchTargets() const {
    std::vector<Node*> found;
    Scene* scene = shownScene();
    if (!scene) return found;
    // The lambda receives itself as self in order to recurse. heard is passed by value, so a
    // listener counts for its own subtree and not for its siblings.
    auto walk = [&found](auto& self, Node* node, bool heard) -> void {
        if (!node->isVisible() || node->getScaleX() == 0 || node->getScaleY() == 0) return;
        heard = heard || listens(node);
        const Size& size = node->getContentSize();
        if (heard && paints(node) && node->getDisplayedOpacity() > 0 && size.width > 0 && size.height > 0)
            found.push_back(node);
        for (const auto& child : node->getChildren()) self(self, child.get(), heard);
    };
    walk(walk, scene, false);
    return found;
}

Harness::TouchResult Harness::tapNode(const Node* node, const TapOptions& options) {
    TouchResult r = reach(node, options.at);
    if (r) tap(r.point, options.framesHeld);
    return r;
}

Harness::TouchResult Harness::tapNode(const Node* node) {
    return tapNode(node, TapOptions{});
}

Harness::TouchResult Harness::dragNode(const Node* node, Vec2 to, int moves) {
    Size win = director()->getWinSize();
    // Checked before reach and before any touch, so a bad drop point never leaves a drag half
    // played.
    if (!Rect(0, 0, win.width, win.height).containsPoint(to))
        return {false, describe(node) + " cannot be dragged off screen to " + pointText(to), {}};
    TouchResult r = reach(node);
    if (r) drag(r.point, to, moves);
    return r;
}

Harness::TouchResult Harness::dragNode(const Node* node, const Node* onto, int moves) {
    // The drop point is fixed before the finger goes down; if onto moves during the drag, it is
    // not followed.
    TouchResult target = reachAt(onto, std::nullopt, false);
    if (!target) return {false, "nowhere to drop: " + target.problem, {}};
    return dragNode(node, target.point, moves);
}

Harness::TouchResult Harness::rub(const Node* node, const RubOptions& options) {
    // Refuses a null, hidden or off-screen node before its size is read. Covers wait until the
    // place of the press is known.
    TouchResult r = reachAt(node, std::nullopt, false);
    if (!r) return r;
    const Size& size = node->getContentSize();
    if (!(size.width > 0 && size.height > 0)) return {false, describe(node) + " has no area to rub", {}};
    int moves = std::max(1, options.moves);
    // One point more than the moves, since the first is the starting place: 30 moves need 31
    // points.
    std::vector<Vec2> path = scrubPath(size, options.rows, moves + 1);
    Size win = director()->getWinSize();
    Rect screen(0, 0, win.width, win.height);
    // The whole path is turned into world points and checked before touchDown, so a refusal leaves
    // no finger down. A node that moves during the scrub is not followed.
    for (Vec2& p : path) {
        p = node->convertToWorldSpace(p);
        if (!screen.containsPoint(p))
            return {false, describe(node) + " would be rubbed off screen at " + pointText(p), {}};
    }
    if (options.press && options.from) {
        r = reach(options.from);
        if (!r) return r;
        touchDown(0, r.point);
    } else if (options.press) {
        // Calls reachAt directly because the path is already in world space; reach would convert
        // it a second time.
        r = reachAt(node, path.front(), true);
        if (!r) return r;
        touchDown(0, path.front());
    } else if (!isFingerDown(0)) {
        return {false, describe(node) + " cannot be rubbed on with finger 0: it is not down", {}};
    }
    // Starts at 1, which keeps the number of touch moves equal to moves. A finger pressed on from
    // goes straight to the second point.
    for (size_t i = 1; i < path.size(); ++i) {
        touchMove(0, path[i]);
        step();
    }
    if (options.lift) touchUp(0, path.back());
    // After a press this is where the finger went down; when carrying on with a finger already
    // down, it is still the point from the first check.
    return {true, "", r.point};
}

Harness::TouchResult Harness::rub(const Node* node) {
    return rub(node, RubOptions{});
}

}  // namespace eng::testing
