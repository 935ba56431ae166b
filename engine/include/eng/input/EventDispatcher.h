#pragma once
// Delivers touches and keys. Node-attached listeners hear events top-most first, in reverse
// drawing order; fixed-priority listeners with a negative priority come before them and the
// others after. One global switch (setEnabled) stops every touch and key while it is off: no
// event reaches any listener then, a finger's lift included, and the fingers lifted meanwhile
// are forgotten.
#include <set>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/input/Event.h"
#include "eng/input/EventListener.h"

namespace eng {

class Node;
class Touch;

class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// The dispatcher keeps the listener until it is removed or its node is cleaned up or destroyed.
    void addEventListenerWithSceneGraphPriority(const Ptr<EventListener>& listener, Node* node);
    /// A fixed-priority listener belongs to `owner` (required): it hears events while the owner
    /// is in the running scene and goes with it.
    void addEventListenerWithFixedPriority(const Ptr<EventListener>& listener, int priority, Node* owner);
    /// A node's own listener (a widget's, a menu's, a layer's keypad) comes back with the node: it
    /// is attached again when a cleanup took it away. Null listeners are ignored.
    void restoreEventListener(const Ptr<EventListener>& listener, Node* node);
    void removeEventListener(EventListener* listener);
    /// Removes the listeners attached to or owned by the node.
    void removeEventListenersForTarget(Node* node);
    /// The listeners of the node let go of the fingers they hold (the node was paused or left).
    void dropTouchesOfTarget(Node* node);
    /// Whether a finger with this id is down now (went down and has not lifted), input on or off.
    [[nodiscard]] bool isTouchDown(int id) const { return m_down.count(id) != 0; }
    void removeAllEventListeners();
    [[nodiscard]] size_t getListenerCount() const;

    /// The global input switch.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    /// Delivers one phase for a set of fingers (the touches stay owned by the caller).
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchKey(KeyCode code, bool pressed);

    /// Root of the tree whose node listeners take part (the running scene).
    void setRoot(Node* root) { m_root = root; }

private:
    struct Slot {
        Ptr<EventListener> listener;
    };
    void registerListener(const Ptr<EventListener>& listener, Node* node, bool fixed, int priority);
    static void unregister(EventListener* listener);
    /// The active listeners of a type in the order they hear events: worked out from the tree
    /// only when a listener or the tree changed since, then filtered by who is active now.
    std::vector<EventListener*> listenersInOrder(EventListener::Type type) const;
    /// Every registered listener of a type in hearing order, active or not.
    std::vector<EventListener*> orderAll(EventListener::Type type) const;
    bool isActive(const EventListener* l) const;
    /// No listener follows the finger any more.
    void forgetTouch(int id);
    void dispatchOneByOne(TouchPhase phase, Touch* touch, const std::vector<EventListener*>& listeners,
                          std::vector<Touch*>& remaining);
    void dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches,
                           const std::vector<EventListener*>& listeners);
    void compact();

    std::vector<Slot> m_listeners;
    /// The hearing order of each listener type, and what it was worked out from.
    struct Order {
        bool valid = false;
        uint64_t listeners = 0, tree = 0;
        const Node* root = nullptr;
        std::vector<EventListener*> all;
    };
    mutable Order m_orders[3];
    uint64_t m_listenerVersion = 0;  // changes when a listener is added, removed or restored
    bool m_enabled = true;
    Node* m_root = nullptr;
    uint64_t m_nextOrder = 1;
    int m_dispatching = 0;
    std::set<int> m_down;  // fingers down now
};

}  // namespace eng
