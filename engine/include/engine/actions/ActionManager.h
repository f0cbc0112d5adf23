#pragma once

#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

// Steps every running action once per frame, targets in the order they first got an action.
// Holds the actions; targets are not owned (a node removes its actions when it dies), but
// during a step the manager holds a reference to the target, so an action's callback may
// remove its own node. Adding and removing actions during a step is safe; an action added
// during a step first runs on the next frame.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager() = default;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    size_t getNumberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;
        bool removed = false;
    };
    // Held by value and reached by index: elements may be added while one is being stepped.
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> actions;
        Action* lead = nullptr;  // actions.front(), for prefetching
        bool paused = false;
        bool dead = false;
    };

    Element* find(Node* target);
    const Element* find(Node* target) const;
    void stepTarget(size_t index, size_t actionCount, float dt);
    // Drops removed actions and dead targets; deferred to the end of a frame so that removing
    // many nodes at once stays linear.
    void compact();

    std::vector<Element> elements_;
    std::unordered_map<Node*, size_t> index_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
