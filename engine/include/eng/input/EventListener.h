#pragma once
// Listeners: touches one by one (claim in began, optionally swallow), touches all at once
// (several fingers), and keys. Every listener belongs to a node: the node it is attached to
// (scene-graph priority) or the node that owns it (fixed priority). It hears events only while
// that node is in the running scene and not paused, and goes when the node is cleaned up or
// destroyed, so no listener outlives its scene.
//
// A listener follows only the fingers it took in began (claimed, for one-by-one listeners). A
// finger it holds when its node leaves the running scene, is paused, or input is switched off
// before the lift, is dropped: no later event of that finger reaches anyone.
#include <functional>
#include <set>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/input/Event.h"

namespace eng {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };
    [[nodiscard]] Type getType() const { return m_type; }
    void setEnabled(bool e) { m_enabled = e; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /// The node a scene-graph listener is attached to; null for a fixed-priority listener.
    [[nodiscard]] Node* getAssociatedNode() const { return m_fixed ? nullptr : m_node; }
    /// The node the listener belongs to (attached or owner); null while not registered.
    [[nodiscard]] Node* getOwner() const { return m_node; }
    [[nodiscard]] int getFixedPriority() const { return m_fixedPriority; }
    [[nodiscard]] bool isRegistered() const { return m_registered; }
    /// Whether the listener follows this finger now (took it in began, not yet lifted or lost).
    [[nodiscard]] bool holdsTouch(int id) const { return m_fingers.count(id) != 0; }

protected:
    explicit EventListener(Type t) : m_type(t) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    bool m_fixed = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    uint64_t m_order = 0;
    std::set<int> m_fingers;  // ids of the fingers this listener follows
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static Ptr<EventListenerTouchOneByOne> create();
    void setSwallowTouches(bool s) { m_swallow = s; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallow; }

    /// Return true to claim the touch: only then do its moved/ended/cancelled events come here.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    /// A finger it follows ended while input was off: its lift or cancel never comes here, but
    /// the listener can let go of what the finger held (a button's pressed look).
    std::function<void(int id)> onTouchForgotten;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    friend class EventDispatcher;
    bool m_swallow = false;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static Ptr<EventListenerTouchAllAtOnce> create();
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

class EventListenerKeyboard : public EventListener {
public:
    static Ptr<EventListenerKeyboard> create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace eng
