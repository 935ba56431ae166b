#include "eng/input/EventDispatcher.h"

#include <algorithm>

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

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->m_registered) {
        log("EventDispatcher: listener already registered; ignored");
        return;
    }
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_registered = true;
    listener->m_order = m_nextOrder++;
    m_listeners.push_back({Ptr<EventListener>(listener)});
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->m_registered) {
        log("EventDispatcher: listener already registered; ignored");
        return;
    }
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for node listeners; 1 is used");
        priority = 1;
    }
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_registered = true;
    listener->m_order = m_nextOrder++;
    m_listeners.push_back({Ptr<EventListener>(listener)});
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (auto& s : m_listeners) {
        if (s.listener.get() == listener) {
            listener->m_registered = false;
            listener->m_node = nullptr;
        }
    }
    compact();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    for (auto& s : m_listeners) {
        if (s.listener && s.listener->m_node == node) {
            s.listener->m_registered = false;
            s.listener->m_node = nullptr;
        }
    }
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& s : m_listeners) {
        s.listener->m_registered = false;
        s.listener->m_node = nullptr;
    }
    compact();
}

size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                             [](const Slot& s) { return s.listener->m_registered; }));
}

void EventDispatcher::compact() {
    if (m_dispatching > 0) return;  // removed listeners are skipped; erased after the dispatch
    std::erase_if(m_listeners, [](const Slot& s) { return !s.listener->m_registered; });
}

bool EventDispatcher::isActive(const EventListener* l) const {
    if (!l->m_registered || !l->m_enabled) return false;
    if (!l->m_node) return true;
    if (!l->m_node->isRunning() || l->m_node->isPaused()) return false;
    // Only listeners in the tree that is on screen take part.
    const Node* top = l->m_node;
    while (top->getParent()) top = top->getParent();
    return top == m_root;
}

namespace {
/// Nodes in drawing order (what is drawn last is top-most).
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectDrawOrder(children[i].get(), out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children[i].get(), out);
}
}  // namespace

std::vector<EventListener*> EventDispatcher::listenersInOrder(EventListener::Type type) const {
    std::vector<EventListener*> before, graph, after;
    std::vector<EventListener*> nodeListeners;
    for (const auto& s : m_listeners) {
        EventListener* l = s.listener.get();
        if (l->m_type != type || !isActive(l)) continue;
        if (l->m_node) {
            nodeListeners.push_back(l);
        } else if (l->m_fixedPriority < 0) {
            before.push_back(l);
        } else {
            after.push_back(l);
        }
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
        if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
        return a->m_order < b->m_order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!nodeListeners.empty() && m_root) {
        std::vector<Node*> order;
        collectDrawOrder(m_root, order);
        // Top-most first; several listeners on one node: the later-added first.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            std::vector<EventListener*> mine;
            for (EventListener* l : nodeListeners)
                if (l->m_node == *it) mine.push_back(l);
            std::sort(mine.begin(), mine.end(), [](auto* a, auto* b) { return a->m_order > b->m_order; });
            graph.insert(graph.end(), mine.begin(), mine.end());
        }
    }
    std::vector<EventListener*> all = before;
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!m_enabled || touches.empty()) return;
    ++m_dispatching;
    std::vector<Ptr<EventListener>> keepAlive;
    std::vector<Touch*> remaining = touches;

    // One by one: each finger separately; a claiming listener that swallows stops the finger.
    std::vector<EventListener*> single = listenersInOrder(EventListener::Type::TouchOneByOne);
    for (EventListener* l : single) keepAlive.emplace_back(l);
    for (Touch* touch : touches) {
        bool swallowed = false;
        Ptr<Touch> keepTouch(touch);
        for (EventListener* base : single) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            if (!isActive(l)) continue;
            Event event(Event::Type::Touch);
            event.setCurrentTarget(l->m_node);
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                l->m_claimed.erase(touch->getID());  // a stale claim from a lost finger
                if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                    l->m_claimed.insert(touch->getID());
                    claimed = true;
                }
            } else if (l->m_claimed.count(touch->getID())) {
                claimed = true;
                if (phase != TouchPhase::Moved) l->m_claimed.erase(touch->getID());
                if (phase == TouchPhase::Moved && l->onTouchMoved) l->onTouchMoved(touch, &event);
                if (phase == TouchPhase::Ended && l->onTouchEnded) l->onTouchEnded(touch, &event);
                if (phase == TouchPhase::Cancelled && l->onTouchCancelled) l->onTouchCancelled(touch, &event);
            }
            if ((claimed && l->m_swallow) || event.isStopped()) {
                swallowed = true;
                break;
            }
        }
        if (swallowed) std::erase(remaining, touch);
    }

    // All at once: the fingers nobody swallowed, together.
    if (!remaining.empty()) {
        std::vector<EventListener*> multi = listenersInOrder(EventListener::Type::TouchAllAtOnce);
        for (EventListener* l : multi) keepAlive.emplace_back(l);
        for (EventListener* base : multi) {
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (!isActive(l)) continue;
            Event event(Event::Type::Touch);
            event.setCurrentTarget(l->getAssociatedNode());
            switch (phase) {
                case TouchPhase::Began:
                    if (l->onTouchesBegan) l->onTouchesBegan(remaining, &event);
                    break;
                case TouchPhase::Moved:
                    if (l->onTouchesMoved) l->onTouchesMoved(remaining, &event);
                    break;
                case TouchPhase::Ended:
                    if (l->onTouchesEnded) l->onTouchesEnded(remaining, &event);
                    break;
                case TouchPhase::Cancelled:
                    if (l->onTouchesCancelled) l->onTouchesCancelled(remaining, &event);
                    break;
            }
            if (event.isStopped()) break;
        }
    }
    --m_dispatching;
    compact();
}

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
        if (event.isStopped()) break;
        if (!m_enabled) break;  // a handler switched input off
    }
    --m_dispatching;
    compact();
}

}  // namespace eng
