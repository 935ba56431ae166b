/*
 * Delivers touches and keys to registered listeners: negative fixed priorities first, then node
 * listeners from the top-most down, then positive fixed priorities. Registering and removing raise
 * a version number, which makes the cached order of a listener type rebuild at its next use. Each
 * finger is offered to the one-by-one listeners first, and the fingers left over go as a group to
 * the all-at-once listeners. Each listener's finger set ties later phases to the fingers it took
 * at their start. Handlers may add or remove listeners, since slots are erased only when no
 * dispatch is running.
 */
#include "eng/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "eng/base/Log.h"
#include "eng/input/Touch.h"
#include "eng/scene/Node.h"

namespace eng {

Ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return Ptr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}
Ptr<EventListenerTouchAllAtOnce> EventListenerTouchAllAtOnce::create() {
    return Ptr<EventListenerTouchAllAtOnce>(new EventListenerTouchAllAtOnce());
}
Ptr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return Ptr<EventListenerKeyboard>(new EventListenerKeyboard());
}

// Both public add methods end here. A listener can be registered once at a time, and it needs a
// node even with a fixed priority, because isActive judges it by that node.
void EventDispatcher::registerListener(const Ptr<EventListener>& listener, Node* node, bool fixed,
                                       int priority) {
    if (!listener) return;
    if (listener->m_registered) {
        log("EventDispatcher: listener already registered; ignored");
        return;
    }
    if (!node) {
        log("EventDispatcher: a listener needs the node it belongs to; ignored");
        return;
    }
    if (fixed && priority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for node listeners; 1 is used");
        priority = 1;
    }
    listener->m_fixed = fixed;
    listener->m_fixedPriority = fixed ? priority : 0;
    listener->m_node = node;
    listener->m_registered = true;
    // A listener that is added again gets a new number and counts as the newest: it runs last
    // among equal fixed priorities, but first among the listeners of one node.
    listener->m_order = m_nextOrder++;
    listener->m_fingers.clear();
    // Makes the cached orders stale; otherwise the new listener could stay unheard until the tree
    // or root changed.
    ++m_listenerVersion;
    // A listener removed and added again during a dispatch still has its slot.
    bool hasSlot = std::any_of(m_listeners.begin(), m_listeners.end(),
                               [&](const Slot& s) { return s.listener == listener; });
    if (!hasSlot) m_listeners.push_back({listener});
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(const Ptr<EventListener>& listener, Node* node) {
    registerListener(listener, node, false, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(const Ptr<EventListener>& listener, int priority,
                                                        Node* owner) {
    registerListener(listener, owner, true, priority);
}

// Does nothing for a listener that is still registered, so its place in the order and its fingers
// are kept. One that comes back does so as a node listener, even if it had a fixed priority
// before.
void EventDispatcher::restoreEventListener(const Ptr<EventListener>& listener, Node* node) {
    if (listener && !listener->m_registered) addEventListenerWithSceneGraphPriority(listener, node);
}

// Leaves the slot in place for compact to erase. With the flag and node cleared, isActive turns
// false at once, so a listener removed by a handler hears nothing more from the running dispatch.
void EventDispatcher::unregister(EventListener* l) {
    l->m_registered = false;
    l->m_node = nullptr;
    l->m_fingers.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    // The cached orders hold raw pointers, so whatever erases a slot must raise the version too,
    // or a later dispatch could read a freed listener.
    ++m_listenerVersion;
    for (auto& s : m_listeners)
        if (s.listener.get() == listener) unregister(listener);
    // This may drop the last reference, so the raw pointer must not be used afterwards.
    compact();
}

// Takes fixed-priority listeners as well, since they store their owner in the same field.
void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    ++m_listenerVersion;
    for (auto& s : m_listeners)
        if (s.listener->m_node == node) unregister(s.listener.get());
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    ++m_listenerVersion;
    for (auto& s : m_listeners) unregister(s.listener.get());
    compact();
}

// The listeners stay registered and onTouchForgotten is not called; they only stop following their
// current fingers.
void EventDispatcher::dropTouchesOfTarget(Node* node) {
    for (auto& s : m_listeners)
        if (s.listener->m_node == node) s.listener->m_fingers.clear();
}

// Ends a finger for each listener that still follows it, and tells the one-by-one listeners among
// them. Those that got the Ended or Cancelled event have already let go, so they are not told a
// second time.
void EventDispatcher::forgetTouch(int id) {
    std::vector<Ptr<EventListener>> heldIt;
    for (auto& s : m_listeners)
        if (s.listener->m_fingers.erase(id) > 0) heldIt.emplace_back(s.listener.get());
    // Told after every listener has let go, so a handler that adds or removes listeners is safe.
    for (const auto& l : heldIt) {
        if (l->m_type != EventListener::Type::TouchOneByOne) continue;
        auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
        // Checked again here because an earlier handler in this loop may have removed this
        // listener.
        if (one->m_registered && one->onTouchForgotten) one->onTouchForgotten(id);
    }
}

// Counts by the flag, not by slots, since removed listeners keep their slot during a dispatch.
size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                             [](const Slot& s) { return s.listener->m_registered; }));
}

void EventDispatcher::compact() {
    // The counter also covers a dispatch started inside a handler: the inner one ends at 1, not 0,
    // so the erasing is left to the outer one.
    if (m_dispatching > 0) return;  // removed listeners are skipped; erased after the dispatch
    std::erase_if(m_listeners, [](const Slot& s) { return !s.listener->m_registered; });
}

bool EventDispatcher::isActive(const EventListener* l) const {
    if (!l->m_registered || !l->m_enabled || !l->m_node) return false;
    if (!l->m_node->isRunning() || l->m_node->isPaused()) return false;
    // Only listeners in the tree that is on screen take part.
    const Node* top = l->m_node;
    while (top->getParent()) top = top->getParent();
    // With no root set this is false for each listener, so nothing is delivered.
    return top == m_root;
}

namespace {
/// Nodes in drawing order (what is drawn last is top-most).
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    // The split below relies on children being sorted by z order, so this must come first.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    // Children with a negative z order are drawn before their parent, the others after it. For a
    // parent P with children A at -1 and B at 0, the result is A, P, B.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectDrawOrder(children[i].get(), out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children[i].get(), out);
}
}  // namespace

std::vector<EventListener*> EventDispatcher::listenersInOrder(EventListener::Type type) const {
    Order& o = m_orders[static_cast<size_t>(type)];
    // Sorting and walking the tree happen only when one of these has changed; otherwise a dispatch
    // just filters the stored list.
    if (!o.valid || o.listeners != m_listenerVersion || o.tree != Node::getTreeVersion() || o.root != m_root) {
        o.all = orderAll(type);
        o.valid = true;
        o.listeners = m_listenerVersion;
        o.tree = Node::getTreeVersion();
        o.root = m_root;
    }
    // Who is active (running, not paused, enabled, in the tree on screen) may change without
    // either; it never changes the order of those who are.
    std::vector<EventListener*> active;
    active.reserve(o.all.size());
    for (EventListener* l : o.all)
        if (isActive(l)) active.push_back(l);
    return active;
}

// Builds the full order without asking who is active, so the cached result outlives pauses and
// enable switches.
std::vector<EventListener*> EventDispatcher::orderAll(EventListener::Type type) const {
    std::vector<EventListener*> before, graph, after;
    std::vector<EventListener*> nodeListeners;
    for (const auto& s : m_listeners) {
        EventListener* l = s.listener.get();
        if (l->m_type != type || !l->m_registered) continue;
        if (!l->m_fixed) {
            nodeListeners.push_back(l);
        } else if (l->m_fixedPriority < 0) {
            before.push_back(l);
        } else {
            after.push_back(l);
        }
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
        if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
        // The order number breaks ties, because std::sort does not keep equal elements in their
        // original sequence.
        return a->m_order < b->m_order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!nodeListeners.empty() && m_root) {
        // Top-most first; several listeners on one node: the later-added first. The listeners are
        // grouped by node once, so a scene of many nodes and many listeners costs one walk.
        // Listeners of nodes outside the tree on screen are left out (they are not active).
        std::sort(nodeListeners.begin(), nodeListeners.end(),
                  [](auto* a, auto* b) { return a->m_order > b->m_order; });
        std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
        for (EventListener* l : nodeListeners) byNode[l->m_node].push_back(l);
        std::vector<Node*> order;
        collectDrawOrder(m_root, order);
        graph.reserve(nodeListeners.size());
        // Walking the draw order backwards gives the top-most node first, so A, P, B is served as
        // B, P, A. The walk stops early once each node listener has been placed.
        for (auto it = order.rbegin(); it != order.rend() && graph.size() < nodeListeners.size(); ++it) {
            auto found = byNode.find(*it);
            if (found != byNode.end()) graph.insert(graph.end(), found->second.begin(), found->second.end());
        }
    }
    std::vector<EventListener*> all = before;
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

// Runs one phase for a group of fingers: old holders of a starting id are cleared, then the
// listeners are served, and lifted fingers are released at the end, even if input is off.
void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    bool lifts = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Fingers are followed even while input is off, so a lift lost then is known to be over.
    if (phase == TouchPhase::Began) {
        for (Touch* t : touches) {
            m_down.insert(t->getID());
            forgetTouch(t->getID());  // an older finger of that id is over, whatever was lost
        }
    }
    if (m_enabled) {
        ++m_dispatching;
        // These copies hold references, so touches and listeners outlive a handler that drops them
        // while the raw pointers are in use.
        std::vector<Ptr<Touch>> keepTouches(touches.begin(), touches.end());
        // Taken once for all the fingers: a listener added by a handler waits for a later
        // dispatch, and a removed one is skipped by isActive.
        std::vector<EventListener*> single = listenersInOrder(EventListener::Type::TouchOneByOne);
        std::vector<Ptr<EventListener>> keepSingle(single.begin(), single.end());
        std::vector<Touch*> remaining;
        for (Touch* touch : touches) dispatchOneByOne(phase, touch, single, remaining);
        if (!remaining.empty() && m_enabled) {
            std::vector<EventListener*> multi = listenersInOrder(EventListener::Type::TouchAllAtOnce);
            std::vector<Ptr<EventListener>> keepMulti(multi.begin(), multi.end());
            dispatchAllAtOnce(phase, remaining, multi);
        }
        --m_dispatching;
    }
    if (lifts) {
        for (Touch* t : touches) {
            // Reaches listeners that missed the lift, for example because their node was paused or
            // a listener above stopped the event.
            forgetTouch(t->getID());
            m_down.erase(t->getID());
        }
    }
    compact();
}

// Offers one finger down the list. It joins the remaining ones only if the loop runs to its end,
// so a swallowed or stopped finger never reaches the all-at-once listeners.
void EventDispatcher::dispatchOneByOne(TouchPhase phase, Touch* touch,
                                       const std::vector<EventListener*>& listeners,
                                       std::vector<Touch*>& remaining) {
    // One by one: a claiming listener that swallows keeps the finger from the ones below.
    int id = touch->getID();
    for (EventListener* base : listeners) {
        if (!m_enabled) return;  // a handler switched input off: nothing more arrives
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        // Began is open to all; later phases go only to listeners that claimed this finger.
        if (phase != TouchPhase::Began && !l->holdsTouch(id)) continue;
        if (!isActive(l)) continue;
        Event event(Event::Type::Touch);
        event.setCurrentTarget(l->getAssociatedNode());
        bool claimed = false;
        switch (phase) {
            case TouchPhase::Began:
                // Without a handler the finger is not claimed. The claim still counts for
                // swallowing below, even if the node has just become inactive and the finger is
                // not recorded.
                claimed = l->onTouchBegan && l->onTouchBegan(touch, &event);
                // A node that left or paused in its own handler follows none of the finger's events.
                if (claimed && isActive(l)) l->m_fingers.insert(id);
                break;
            case TouchPhase::Moved:
                claimed = true;
                if (l->onTouchMoved) l->onTouchMoved(touch, &event);
                break;
            case TouchPhase::Ended:
                claimed = true;
                // Let go before the handler runs, so that forgetTouch does not also report this
                // finger as forgotten.
                l->m_fingers.erase(id);
                if (l->onTouchEnded) l->onTouchEnded(touch, &event);
                break;
            case TouchPhase::Cancelled:
                claimed = true;
                l->m_fingers.erase(id);
                if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                break;
        }
        if ((claimed && l->m_swallow) || event.isStopped()) return;
    }
    remaining.push_back(touch);
}

void EventDispatcher::dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches,
                                        const std::vector<EventListener*>& listeners) {
    // All at once: each listener hears the fingers nobody swallowed that it follows, together.
    for (EventListener* base : listeners) {
        if (!m_enabled) return;
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
        if (!isActive(l)) continue;
        std::vector<Touch*> mine;
        for (Touch* t : touches) {
            // The order matters: a starting finger is added before the check, and a lifted one is
            // erased after it, so both are still delivered. If fingers 1 and 2 lift and the
            // listener follows only 2, it gets just 2.
            if (phase == TouchPhase::Began) l->m_fingers.insert(t->getID());
            if (l->holdsTouch(t->getID())) mine.push_back(t);
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) l->m_fingers.erase(t->getID());
        }
        if (mine.empty()) continue;
        Event event(Event::Type::Touch);
        event.setCurrentTarget(l->getAssociatedNode());
        switch (phase) {
            case TouchPhase::Began:
                if (l->onTouchesBegan) l->onTouchesBegan(mine, &event);
                break;
            case TouchPhase::Moved:
                if (l->onTouchesMoved) l->onTouchesMoved(mine, &event);
                break;
            case TouchPhase::Ended:
                if (l->onTouchesEnded) l->onTouchesEnded(mine, &event);
                break;
            case TouchPhase::Cancelled:
                if (l->onTouchesCancelled) l->onTouchesCancelled(mine, &event);
                break;
        }
        if (event.isStopped()) return;
    }
}

// Keys have no claiming: each active listener hears the key in turn until one stops the event or
// input is switched off.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!m_enabled) return;
    ++m_dispatching;
    std::vector<EventListener*> keys = listenersInOrder(EventListener::Type::Keyboard);
    std::vector<Ptr<EventListener>> keepAlive(keys.begin(), keys.end());
    for (EventListener* base : keys) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!isActive(l)) continue;
        Event event(Event::Type::Keyboard);
        event.setCurrentTarget(l->getAssociatedNode());
        if (pressed && l->onKeyPressed) l->onKeyPressed(code, &event);
        if (!pressed && l->onKeyReleased) l->onKeyReleased(code, &event);
        // Leaves the loop instead of returning, because the counter must still be lowered below;
        // otherwise compact would never erase again.
        if (event.isStopped()) break;
        if (!m_enabled) break;  // a handler switched input off
    }
    --m_dispatching;
    compact();
}

}  // namespace eng
