#pragma once
// Runs the actions of all nodes once per frame. Actions started during a frame count as running
// at once (scenes use the running-action count as a lock) and take their first step next frame.
#include <memory>
#include <unordered_map>
#include <vector>

#include "eng/actions/Action.h"

namespace eng {

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();

    void update(double dt);

private:
    struct Entry {
        Ptr<Action> action;
        bool removed = false;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Entry> actions;
        bool paused = false;
        bool alive = true;
    };
    Element* find(const Node* target) const;
    void compact(Element& e);

    std::unordered_map<const Node*, std::shared_ptr<Element>> m_targets;
    std::vector<std::shared_ptr<Element>> m_order;  // insertion order, for deterministic stepping
    bool m_updating = false;
};

}  // namespace eng
