#pragma once
// Runs the actions of all nodes once per frame. Actions started during a frame count as running
// at once (scenes use the running-action count as a lock) and take their first step next frame;
// a finished action no longer counts. Every way an action leaves its node (it ends, stopAction,
// by tag, all of the node's, all at once) calls its stop() exactly once, after it no longer
// counts as running; a stop that starts or stops other actions is safe.
#include <memory>
#include <unordered_map>
#include <vector>

#include "eng/actions/Action.h"

namespace eng {

class ActionManager {
public:
    ActionManager() = default;
    /// Lets go of what is left without stopping it: the director has already stopped every
    /// action of its scenes, and stop() must not run while the engine is torn down.
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts the action on the target at once; the same action already running there is ignored.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    /// Returns how many actions it stopped.
    size_t removeAllActionsFromTarget(Node* target);
    /// The first running action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    /// Stops every action of every node.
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
    /// Takes the entry off (it stops counting) and hands its action back for stopping.
    static Ptr<Action> takeOff(Entry& entry);
    static void stopAll(const std::vector<Ptr<Action>>& actions);
    /// The target is forgotten; tidy() then takes the element out of the stepping order.
    void dropElement(Element& e);
    void compact(Element& e);
    void tidy();

    std::unordered_map<const Node*, std::shared_ptr<Element>> m_targets;
    std::vector<std::shared_ptr<Element>> m_order;  // insertion order, for deterministic stepping
    int m_updating = 0;
};

}  // namespace eng
