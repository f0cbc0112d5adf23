/*
 * Runs all its parts side by side from the same start time and lasts as long as the longest. Each
 * part has a running flag, set when it starts and cleared when it ends or the spawn stops, so a
 * short part is stopped once at its own end and left alone while the others go on.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> parts)
{
    return create(RefVector<FiniteTimeAction>(parts));
}

RefPtr<Spawn> Spawn::create(const RefVector<FiniteTimeAction>& parts) { return makeRef<Spawn>(parts); }

bool Spawn::init(const RefVector<FiniteTimeAction>& parts)
{
    parts_.clear();
    double longest = 0;
    for (const auto& p : parts) {
        if (!p) {
            ENG_LOGW("Spawn: a null part is skipped");
            continue;
        }
        double d = std::max(0.0f, p->getDuration());
        parts_.push_back({p, asComposite(p.get()), d, false});
        longest = std::max(longest, d);
    }
    setExactDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target)
{
    CompositeAction::startWithTarget(target);
    const unsigned run = runId();
    for (Part& p : parts_) {
        // Set before the start, so that a stop() made during it also reaches this part.
        p.running = true;
        p.action->startWithTarget(target);
        // A part's start may stop or restart the spawn; the remaining parts must then not be
        // started by this call.
        if (!isRunningAs(run)) {
            return;
        }
    }
}

void Spawn::stop()
{
    for (Part& p : parts_) {
        if (p.running) {
            // Cleared first, so a nested stop() passes over this part.
            p.running = false;
            p.action->stop();
        }
    }
    CompositeAction::stop();
}

void Spawn::advanceParts(double elapsed)
{
    const unsigned run = runId();
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& part = parts_[i];
        if (!part.running) {
            continue;
        }
        // With parts of 1 and 3 seconds and elapsed = 1.5, the first is driven to exactly 1 and
        // stopped, the second to 1.5.
        bool ends = elapsed + kTimeEpsilon >= part.duration;
        RefPtr<FiniteTimeAction> hold = part.action;
        drive(hold.get(), part.composite, ends ? part.duration : elapsed);
        if (!isRunningAs(run)) {
            return;
        }
        if (ends) {
            part.running = false;
            hold->stop();
        }
    }
}

RefPtr<Action> Spawn::clone() const
{
    RefVector<FiniteTimeAction> copies;
    copies.reserve(parts_.size());
    for (const Part& p : parts_) {
        copies.push_back(static_pointer_cast<FiniteTimeAction>(p.action->clone()));
    }
    return create(copies);
}

}  // namespace eng
