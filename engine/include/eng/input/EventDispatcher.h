#pragma once
// Delivers touches and keys. Node-attached listeners hear events top-most first, in reverse
// drawing order; fixed-priority listeners with a negative priority come before them and the
// others after. One global switch (setEnabled) stops every touch and key while it is off.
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

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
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
    std::vector<EventListener*> listenersInOrder(EventListener::Type type) const;
    bool isActive(const EventListener* l) const;
    void compact();

    std::vector<Slot> m_listeners;
    bool m_enabled = true;
    Node* m_root = nullptr;
    uint64_t m_nextOrder = 1;
    int m_dispatching = 0;
};

}  // namespace eng
