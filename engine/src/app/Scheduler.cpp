#include "engine/app/Scheduler.h"

#include <algorithm>

namespace eng {
namespace {

constexpr size_t kPrefetchAhead = 12;

// A hint only: a null or stale pointer is harmless here. The first lines of a node hold its base fields, the next ones its own (what update uses).
void prefetchObject(const void* p)
{
    for (int line = 0; line < 4; ++line) {
        __builtin_prefetch(static_cast<const char*>(p) + 64 * line);
    }
}

}  // namespace

void Scheduler::scheduleUpdate(Ref* target, UpdateFunction fn, bool paused)
{
    auto it = updateIndex_.find(target);
    if (it != updateIndex_.end()) {
        UpdateEntry& e = updates_[it->second];
        e.fn = fn;
        return;
    }
    updateIndex_[target] = updates_.size();
    updates_.push_back({target, fn, paused, false});
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    auto it = updateIndex_.find(target);
    if (it == updateIndex_.end()) {
        return;
    }
    // Marked now, erased at the end of the next tick: removal stays O(1) when many nodes go at once.
    updates_[it->second].dead = true;
    updates_[it->second].target = nullptr;
    updateIndex_.erase(it);
    needsCompact_ = true;
}

bool Scheduler::isUpdateScheduled(Ref* target) const { return updateIndex_.count(target) != 0; }

Scheduler::Timer* Scheduler::findTimer(const std::string& key, Ref* target)
{
    if (!hasTimers(target)) {
        return nullptr;
    }
    for (Timer& t : timers_) {
        if (!t.dead && t.target == target && t.key == key) {
            return &t;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, Ref* target) const
{
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key)
{
    if (Timer* existing = findTimer(key, target)) {
        killTimer(*existing);
    }
    timers_.push_back(Timer{target, key, std::move(callback), std::max(0.0f, interval), repeat, std::max(0.0f, delay),
                            0.0, 0.0, delay > 0, paused, false});
    ++timerTargets_[target];
}

void Scheduler::killTimer(Timer& t)
{
    t.dead = true;
    needsCompact_ = true;
    auto it = timerTargets_.find(t.target);
    if (it != timerTargets_.end() && --it->second == 0) {
        timerTargets_.erase(it);
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    if (Timer* t = findTimer(key, target)) {
        killTimer(*t);
    }
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const { return findTimer(key, target) != nullptr; }

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    unscheduleUpdate(target);
    if (!hasTimers(target)) {
        return;
    }
    for (Timer& t : timers_) {
        if (!t.dead && t.target == target) {
            killTimer(t);
        }
    }
}

void Scheduler::pauseTarget(Ref* target) { setPaused(target, true); }

void Scheduler::resumeTarget(Ref* target) { setPaused(target, false); }

void Scheduler::setPaused(Ref* target, bool paused)
{
    auto it = updateIndex_.find(target);
    if (it != updateIndex_.end()) {
        updates_[it->second].paused = paused;
    }
    if (!hasTimers(target)) {
        return;
    }
    for (Timer& t : timers_) {
        if (!t.dead && t.target == target) {
            t.paused = paused;
        }
    }
}

void Scheduler::update(float dt)
{
    ticking_ = true;
    // Entries appended during the tick wait for the next one.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        // Targets are scattered on the heap; ask for one a few entries ahead so that a frame of
        // many small updates is not one cache miss after another.
        if (i + kPrefetchAhead < updateCount) {
            prefetchObject(updates_[i + kPrefetchAhead].target);
        }
        UpdateEntry e = updates_[i];
        if (e.dead || e.paused) {
            continue;
        }
        RefPtr<Ref> hold(e.target);
        e.fn(e.target, dt);
    }

    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].dead || timers_[i].paused) {
            continue;
        }
        timers_[i].elapsed += dt;
        timers_[i].sinceCall += dt;
        // A timer fires at most once per tick; the surplus carries over to the next tick.
        Timer& t = timers_[i];
        float due = t.useDelay ? t.delay : t.interval;
        if (t.elapsed + 1e-6 < due) {
            continue;
        }
        float sinceLast = static_cast<float>(t.sinceCall);
        t.sinceCall = 0;
        t.elapsed = std::max(0.0, t.elapsed - due);
        if (t.interval <= 0) {
            t.elapsed = 0;
        }
        t.useDelay = false;
        bool last = t.remaining == 0;
        if (!last && t.remaining != kRepeatForever) {
            --t.remaining;
        }
        if (last) {
            killTimer(t);
        }
        // Copies: the callback may schedule timers and reallocate the vector.
        Callback callback = t.callback;
        RefPtr<Ref> hold(t.target);
        callback(sinceLast);
    }
    ticking_ = false;
    if (needsCompact_) {
        compact();
    }
}

void Scheduler::compact()
{
    needsCompact_ = false;
    // Callbacks are destroyed only once the list is consistent: a captured handle may release a
    // node, which comes back here to unschedule itself.
    std::vector<Callback> released;
    size_t kept = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead) {
            released.push_back(std::move(timers_[i].callback));
            continue;
        }
        if (kept != i) {
            timers_[kept] = std::move(timers_[i]);
        }
        ++kept;
    }
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(kept), timers_.end());
    if (std::any_of(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.dead; })) {
        std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
        updateIndex_.clear();
        for (size_t i = 0; i < updates_.size(); ++i) {
            updateIndex_[updates_[i].target] = i;
        }
    }
}

}  // namespace eng
