/*
 * Runs its parts one after another on a single time line. Each part gets a fixed start time at
 * init, and advanceParts() works through the parts from the current one until it meets one that is
 * still unfinished. Only the current part can be started, so stop() has just that one to stop.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace eng {

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> parts)
{
    return create(RefVector<FiniteTimeAction>(parts));
}

RefPtr<Sequence> Sequence::create(const RefVector<FiniteTimeAction>& parts) { return makeRef<Sequence>(parts); }

bool Sequence::init(const RefVector<FiniteTimeAction>& parts)
{
    parts_.clear();
    double start = 0;
    for (const auto& p : parts) {
        if (!p) {
            ENG_LOGW("Sequence: a null part is skipped");
            continue;
        }
        double d = std::max(0.0f, p->getDuration());
        // Parts of 1, 0 and 2 seconds start at 0, 1 and 1, for a total of 3.
        parts_.push_back({p, asComposite(p.get()), start, d});
        start += d;
    }
    setExactDuration(start);
    current_ = 0;
    currentStarted_ = false;
    return true;
}

void Sequence::startWithTarget(Node* target)
{
    CompositeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    if (currentStarted_ && current_ < parts_.size()) {
        parts_[current_].action->stop();
    }
    currentStarted_ = false;
    CompositeAction::stop();
}

void Sequence::advanceParts(double elapsed)
{
    const unsigned run = runId();
    Node* target = getTarget();
    while (current_ < parts_.size()) {
        Part& part = parts_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            part.action->startWithTarget(target);
        }
        double local = elapsed - part.start;
        // For those parts, elapsed = 1.5 drives the first to its full 1 second, runs the instant
        // second one, and drives the third to 0.5. No part is skipped, however long the frame.
        bool ends = local + kTimeEpsilon >= part.duration;
        // Keep the part: its callback may stop or restart this sequence.
        RefPtr<FiniteTimeAction> hold = part.action;
        drive(hold.get(), part.composite, ends ? part.duration : local);
        // Once stopped or restarted, current_ is no longer this call's to advance.
        if (!isRunningAs(run)) {
            return;
        }
        if (!ends) {
            return;
        }
        hold->stop();
        ++current_;
        currentStarted_ = false;
    }
}

RefPtr<Action> Sequence::clone() const
{
    RefVector<FiniteTimeAction> copies;
    copies.reserve(parts_.size());
    for (const Part& p : parts_) {
        copies.push_back(static_pointer_cast<FiniteTimeAction>(p.action->clone()));
    }
    return create(copies);
}

}  // namespace eng
