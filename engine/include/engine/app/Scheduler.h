#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// Runs per-frame updates (in registration order) and then timed callbacks, once per frame.
// Targets are not owned: a target must unschedule itself before it dies (nodes do so in their
// destructor). During a call the scheduler holds a reference to the target, so a callback may
// release its own target. Scheduling and unscheduling during a tick are safe: an update or
// timer added during a tick first runs on the next tick.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    // A per-frame update as a plain function of the target (no allocation per target).
    using UpdateFunction = void (*)(Ref* target, float dt);
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Ref* target, UpdateFunction fn, bool paused);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(Ref* target) const;

    // interval in seconds (0 = every tick); repeat = extra calls after the first; delay before
    // the first call (0 = one interval). Scheduling an existing key of the target replaces it.
    // The callback receives the time since its previous call.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, Ref* target) const;
    void unscheduleAllForTarget(Ref* target);

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);

    // One tick: updates in registration order, then timers.
    void update(float dt);

    size_t updateCount() const { return updates_.size(); }

private:
    struct UpdateEntry {
        Ref* target;
        UpdateFunction fn;
        bool paused;
        bool dead;
    };
    struct Timer {
        Ref* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned remaining;  // calls left after the next one; kRepeatForever for ever
        float delay;
        double elapsed;    // towards the next due moment, surplus included
        double sinceCall;  // since the previous call (or since scheduling)
        bool useDelay;
        bool paused;
        bool dead;
    };

    // Drops what was unscheduled; deferred to the end of a tick so that unscheduling many
    // targets at once stays linear.
    void compact();
    void killTimer(Timer& t);
    void setPaused(Ref* target, bool paused);
    bool hasTimers(Ref* target) const { return timerTargets_.count(target) != 0; }
    Timer* findTimer(const std::string& key, Ref* target);
    const Timer* findTimer(const std::string& key, Ref* target) const;

    std::vector<UpdateEntry> updates_;
    std::unordered_map<Ref*, size_t> updateIndex_;
    std::vector<Timer> timers_;
    std::unordered_map<Ref*, unsigned> timerTargets_;  // live timers per target
    bool ticking_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
