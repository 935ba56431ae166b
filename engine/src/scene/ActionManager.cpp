/*
 * Keeps running actions grouped by target node and steps them on each update. A map finds the
 * element of a node, while a list of the same elements fixes the order of stepping. An action is
 * marked removed before its stop is called, because stop may call back into the manager. During an
 * update, marked entries and dead elements stay where they are, and the sweep at its end takes
 * them out.
 */
#include "eng/scene/ActionManager.h"

#include <algorithm>

#include "eng/base/Log.h"
#include "eng/base/Random.h"
#include "eng/scene/Director.h"
#include "eng/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    m_targets.clear();
    m_order.clear();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : it->second.get();
}

// Returns a reference of its own, so the action outlives its entry until the caller has stopped
// it.
Ptr<Action> ActionManager::takeOff(Entry& entry) {
    entry.removed = true;
    return entry.action;
}

void ActionManager::stopAll(const std::vector<Ptr<Action>>& actions) {
    // Only once the books are straight: a stop may start, stop or count actions itself.
    for (const Ptr<Action>& a : actions) a->stop();
}

// The paused argument counts only for a node without an element; an existing element keeps its
// state. Entries marked removed are no duplicates, so an action just taken off can be added again.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        auto el = std::make_shared<Element>();
        el->target = target;
        el->paused = paused;
        m_targets[target] = el;
        m_order.push_back(el);
        e = el.get();
    }
    for (const Entry& en : e->actions) {
        if (en.action.get() == action && !en.removed) {
            log("ActionManager: an action is already running on this node; ignored");
            return;
        }
    }
    // Listed before it starts, so a start that counts or removes actions already finds this one.
    e->actions.push_back({Ptr<Action>(action), false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Ptr<Action> taken;
    for (auto& el : m_order) {
        if (!el->alive) continue;
        auto it = std::find_if(el->actions.begin(), el->actions.end(), [action](const Entry& en) {
            return en.action.get() == action && !en.removed;
        });
        if (it == el->actions.end()) continue;
        taken = takeOff(*it);
        compact(*el);
        break;
    }
    if (taken) taken->stop();
}

size_t ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return 0;
    std::vector<Ptr<Action>> taken;
    for (Entry& en : e->actions)
        if (!en.removed) taken.push_back(takeOff(en));
    // Dropped before the stops, so an action that a stop adds to this node goes into a new
    // element. After tidy the old element may be gone, and e must not be used.
    dropElement(*e);
    tidy();
    stopAll(taken);
    return taken.size();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    auto it = std::find_if(e->actions.begin(), e->actions.end(),
                           [tag](const Entry& en) { return !en.removed && en.action->getTag() == tag; });
    if (it == e->actions.end()) return;
    Ptr<Action> taken = takeOff(*it);
    compact(*e);
    taken->stop();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<Ptr<Action>> taken;
    for (Entry& en : e->actions)
        if (!en.removed && en.action->getTag() == tag) taken.push_back(takeOff(en));
    compact(*e);
    stopAll(taken);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (const Entry& en : e->actions)
        if (!en.removed && en.action->getTag() == tag) return en.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Entry& en) { return !en.removed; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& [t, el] : m_targets) n += getNumberOfRunningActionsInTarget(t);
    return n;
}

// A node without an element is left alone, and the request is not remembered for actions added
// later.
void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::removeAllActions() {
    std::vector<Ptr<Action>> taken;
    // A copy of the list is walked and the stops come last, so actions started by a stop survive
    // this call.
    std::vector<std::shared_ptr<Element>> order = m_order;
    for (auto& el : order) {
        if (!el->alive) continue;
        for (Entry& en : el->actions)
            if (!en.removed) taken.push_back(takeOff(en));
        dropElement(*el);
    }
    tidy();
    stopAll(taken);
}

// Only the map lets go here. The list and a running update's snapshot share ownership, so loops
// over the element stay valid.
void ActionManager::dropElement(Element& e) {
    e.alive = false;
    m_targets.erase(e.target);
}

void ActionManager::compact(Element& e) {
    if (m_updating) return;  // the frame's pass still walks these entries by index
    e.actions.erase(
        std::remove_if(e.actions.begin(), e.actions.end(), [](const Entry& en) { return en.removed; }),
        e.actions.end());
}

void ActionManager::tidy() {
    if (m_updating) return;
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(), [](auto& el) { return !el->alive; }),
                  m_order.end());
}

void ActionManager::update(double dt) {
    ++m_updating;
    // Snapshot: actions and targets added during this pass take their first step next frame.
    std::vector<std::shared_ptr<Element>> order = m_order;
    for (auto& el : order) {
        if (!el->alive || el->paused) continue;
        // The node must survive its own callbacks, which may release the last other reference to
        // it.
        Ptr<Node> keepTarget(el->target);
        Random::AsideScope draws(Director::getInstance()->drawsAside(el->target));
        size_t count = el->actions.size();
        // The count is fixed up front: with 3 entries, one appended by a callback gets index 3 and
        // waits for the next frame. Access is by index because appending may move the storage.
        for (size_t i = 0; i < count && el->alive; ++i) {
            if (el->actions[i].removed) continue;
            Ptr<Action> action = el->actions[i].action;
            action->step(dt);
            // Taken off during its own step, it has been stopped already.
            if (action->isDone() && el->alive && !el->actions[i].removed) {
                el->actions[i].removed = true;
                action->stop();
            }
            if (el->paused) break;  // a callback paused this node
        }
    }
    // This has to come before the sweep, since compact and tidy do nothing while the counter is
    // above zero.
    --m_updating;
    for (auto& el : m_order) {
        compact(*el);
        // A dead element must not be dropped again: its node may have a new element under the same
        // key, which the erase would remove.
        if (el->alive && el->actions.empty()) dropElement(*el);
    }
    tidy();
}

}  // namespace eng
