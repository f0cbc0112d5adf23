#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {
namespace {

constexpr size_t kPrefetchAhead = 12;

// A hint only: a null or stale pointer is harmless here.
void prefetchObject(const void* p)
{
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + 64);
}

}  // namespace

ActionManager::Element* ActionManager::find(Node* target)
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

const ActionManager::Element* ActionManager::find(Node* target) const
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        return;
    }
    Element* e = find(target);
    if (!e) {
        index_[target] = elements_.size();
        e = &elements_.emplace_back();
        e->target = target;
        e->paused = paused;
    }
    e->actions.push_back({RefPtr<Action>(action), false});
    e->lead = e->actions.front().action.get();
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
            RefPtr<Action> stopped = s.action;
            stopped->stop();
            return;
        }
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
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    auto it = index_.find(target);
    if (it == index_.end()) {
        return;
    }
    const size_t at = it->second;
    index_.erase(it);
    elements_[at].dead = true;
    needsCompact_ = true;
    // Marked now, erased at compaction. Stopping runs no game code, but go by index anyway.
    for (size_t k = 0; k < elements_[at].actions.size(); ++k) {
        Slot& s = elements_[at].actions[k];
        if (!s.removed) {
            s.removed = true;
            RefPtr<Action> stopped = s.action;
            stopped->stop();
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    const Element* e = find(target);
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
    const Element* e = find(target);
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

// Inlined into the frame loop: a call per target costs more than stepping a single action.
[[gnu::always_inline]] inline void ActionManager::stepTarget(size_t i, size_t actionCount, float dt)
{
    for (size_t k = 0; k < actionCount; ++k) {
        // By index every time: a step may add targets (moving the elements) or actions.
        // No handle of our own is needed: slots are only marked during a frame, never
        // released, so the action outlives its step even if it is removed meanwhile.
        Action* action = elements_[i].actions[k].action.get();
        if (elements_[i].actions[k].removed) {
            continue;
        }
        action->step(dt);
        if (elements_[i].dead) {
            return;
        }
        Slot& slot = elements_[i].actions[k];
        if (!slot.removed && action->isDone()) {
            slot.removed = true;
            needsCompact_ = true;
            action->stop();
        }
    }
}

void ActionManager::update(float dt)
{
    updating_ = true;
    // Targets that get their first action during this frame wait for the next one.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        // Targets and actions are scattered on the heap; ask for them a few elements ahead.
        if (i + kPrefetchAhead < count) {
            const Element& ahead = elements_[i + kPrefetchAhead];
            prefetchObject(ahead.target);
            prefetchObject(ahead.lead);
            // The parts of an action are made just before it, so they usually sit right below.
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.lead) - 64);
            __builtin_prefetch(ahead.actions.data());
        }
        const Element& e = elements_[i];
        if (e.dead || e.paused) {
            continue;
        }
        RefPtr<Node> hold(e.target);
        stepTarget(i, e.actions.size(), dt);
    }
    updating_ = false;
    if (needsCompact_) {
        compact();
    }
}

void ActionManager::compact()
{
    needsCompact_ = false;
    // Released only once the lists are consistent again: an action's destructor may release a
    // node, which comes back here to remove its actions.
    RefVector<Action> released;
    size_t kept = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element& e = elements_[i];
        for (Slot& s : e.actions) {
            if (s.removed || e.dead) {
                released.push_back(std::move(s.action));
            }
        }
        if (e.dead) {
            continue;
        }
        std::erase_if(e.actions, [](const Slot& s) { return !s.action; });
        if (e.actions.empty()) {
            index_.erase(e.target);
            continue;
        }
        e.lead = e.actions.front().action.get();
        if (kept != i) {
            elements_[kept] = std::move(e);
            index_[elements_[kept].target] = kept;
        }
        ++kept;
    }
    elements_.resize(kept);
}

}  // namespace eng
