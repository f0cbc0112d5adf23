#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager()
{
    for (Element* e : elements_) {
        delete e;
    }
}

ActionManager::Element* ActionManager::find(Node* target) const
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        return;
    }
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        e->paused = paused;
        elements_.push_back(e);
        index_[target] = e;
    }
    e->actions.push_back({RefPtr<Action>(action), false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    Element* e = find(action->getTarget());
    if (!e) {
        return;
    }
    for (Slot& s : e->actions) {
        if (s.action.get() == action && !s.removed) {
            s.removed = true;
            needsCompact_ = true;
            // Stopped now, not at compaction: a sequence in the middle of its step sees it.
            action->stop();
            break;
        }
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* e = find(target);
    if (!e) {
        return;
    }
    for (Slot& s : e->actions) {
        if (!s.removed && s.action->getTag() == tag) {
            s.removed = true;
            needsCompact_ = true;
            RefPtr<Action> stopped = s.action;
            stopped->stop();
            break;
        }
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* e = find(target);
    if (!e) {
        return;
    }
    e->dead = true;
    index_.erase(target);
    // Marked now, erased at compaction; each is stopped through a handle of its own.
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (!e->actions[i].removed) {
            e->actions[i].removed = true;
            RefPtr<Action> action = e->actions[i].action;
            action->stop();
        }
    }
    needsCompact_ = true;
    if (!updating_) {
        compact();
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    Element* e = find(target);
    if (!e) {
        return nullptr;
    }
    for (const Slot& s : e->actions) {
        if (!s.removed && s.action->getTag() == tag) {
            return s.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const
{
    Element* e = find(target);
    if (!e) {
        return 0;
    }
    return static_cast<size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Slot& s) { return !s.removed; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* e = find(target)) {
        e->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* e = find(target)) {
        e->paused = false;
    }
}

void ActionManager::update(float dt)
{
    updating_ = true;
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element* e = elements_[i];
        if (e->dead || e->paused) {
            continue;
        }
        RefPtr<Node> hold(e->target);
        const size_t actionCount = e->actions.size();
        for (size_t k = 0; k < actionCount && !e->dead; ++k) {
            if (e->actions[k].removed) {
                continue;
            }
            RefPtr<Action> action = e->actions[k].action;
            action->step(dt);
            // The step may have removed the action (or all of the target's) already.
            if (!e->dead && !e->actions[k].removed && action->isDone()) {
                e->actions[k].removed = true;
                needsCompact_ = true;
                action->stop();
            }
        }
    }
    updating_ = false;
    if (needsCompact_) {
        compact();
    }
}

void ActionManager::compact()
{
    needsCompact_ = false;
    for (Element* e : elements_) {
        std::erase_if(e->actions, [](const Slot& s) { return s.removed; });
        if (e->actions.empty() && !e->dead) {
            e->dead = true;
            index_.erase(e->target);
        }
    }
    std::erase_if(elements_, [](Element* e) {
        if (e->dead) {
            delete e;
            return true;
        }
        return false;
    });
}

}  // namespace eng
