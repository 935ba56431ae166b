#include "eng/scene/ActionManager.h"

#include <algorithm>

#include "eng/base/Log.h"
#include "eng/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : it->second.get();
}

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
    e->actions.push_back({Ptr<Action>(action), false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& el : m_order) {
        if (!el->alive) continue;
        for (Entry& en : el->actions) {
            if (en.action.get() == action && !en.removed) {
                {
                    en.removed = true;
                    en.action->markCancelled();
                }
                if (!m_updating) compact(*el);
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Entry& en : e->actions) {
        en.removed = true;
        en.action->markCancelled();
    }
    e->alive = false;
    m_targets.erase(target);
    if (!m_updating) {
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(), [](auto& el) { return !el->alive; }),
                      m_order.end());
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Entry& en : e->actions) {
        if (!en.removed && en.action->getTag() == tag) {
            {
                en.removed = true;
                en.action->markCancelled();
            }
            break;
        }
    }
    if (!m_updating) compact(*e);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Entry& en : e->actions)
        if (!en.removed && en.action->getTag() == tag) {
            en.removed = true;
            en.action->markCancelled();
        }
    if (!m_updating) compact(*e);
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

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::removeAllActions() {
    for (auto& el : m_order) {
        el->alive = false;
        for (Entry& en : el->actions) en.removed = true;
    }
    if (!m_updating) {
        m_targets.clear();
        m_order.clear();
    } else {
        m_targets.clear();
    }
}

void ActionManager::compact(Element& e) {
    e.actions.erase(
        std::remove_if(e.actions.begin(), e.actions.end(), [](const Entry& en) { return en.removed; }),
        e.actions.end());
}

void ActionManager::update(double dt) {
    m_updating = true;
    // Snapshot: actions and targets added during this pass take their first step next frame.
    std::vector<std::shared_ptr<Element>> order = m_order;
    for (auto& el : order) {
        if (!el->alive || el->paused) continue;
        Ptr<Node> keepTarget(el->target);
        size_t count = el->actions.size();
        for (size_t i = 0; i < count && el->alive; ++i) {
            if (el->actions[i].removed) continue;
            Ptr<Action> action = el->actions[i].action;
            action->step(dt);
            if (action->isDone() && el->alive && !el->actions[i].removed) {
                el->actions[i].removed = true;
                action->stop();
            }
            if (el->paused) break;  // a callback paused this node
        }
    }
    m_updating = false;
    for (auto& el : m_order)
        if (el->alive) compact(*el);
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(),
                                 [](auto& el) { return !el->alive || el->actions.empty(); }),
                  m_order.end());
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (it->second->actions.empty()) {
            it->second->alive = false;
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
