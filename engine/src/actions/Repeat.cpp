/*
 * Runs one inner action again and again, a set number of times or without end. Both classes turn
 * elapsed time into a position within the current run, drive the inner action there, and at the
 * end of a run stop it and start it again. Time left over goes to the next run, so long frames
 * lose none. Since driving the inner action can stop or restart the outer one, a run id is
 * compared after each drive.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"

namespace eng {

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, int times) { return makeRef<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, int times)
{
    if (!action) {
        ENG_LOGE("Repeat: no action to repeat");
        return false;
    }
    if (times < 1) {
        ENG_LOGW("Repeat: %d times is taken as 1", times);
        times = 1;
    }
    inner_ = action;
    // Looked up once here, so that driving the action needs no cast per frame.
    innerComposite_ = asComposite(action);
    times_ = times;
    setExactDuration(double(std::max(0.0f, action->getDuration())) * times);
    return true;
}

void Repeat::startWithTarget(Node* target)
{
    CompositeAction::startWithTarget(target);
    run_ = 0;
    innerStarted_ = false;
}

void Repeat::stop()
{
    // The flag is cleared first, so a nested stop() does not stop the inner action twice.
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    CompositeAction::stop();
}

void Repeat::advanceParts(double elapsed)
{
    const unsigned run = runId();
    const double d = std::max(0.0f, inner_->getDuration());
    RefPtr<FiniteTimeAction> hold = inner_;
    while (run_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(getTarget());
        }
        double local = elapsed - d * run_;
        // With d = 0.5, three runs and elapsed = 1.2, runs 0 and 1 are driven to 0.5 and closed,
        // and run 2 is driven to 0.2. A zero d ends every remaining run in this one call.
        bool ends = local + kTimeEpsilon >= d;
        drive(hold.get(), innerComposite_, ends ? d : local);
        // After a stop or restart the counters belong to another run and must not be touched.
        if (!isRunningAs(run) || !ends) {
            return;
        }
        inner_->stop();
        innerStarted_ = false;
        ++run_;
    }
}

RefPtr<Action> Repeat::clone() const
{
    // The inner action is cloned as well, because it holds run state that two repeats cannot
    // share.
    return create(static_pointer_cast<FiniteTimeAction>(inner_->clone()).get(), times_);
}

RefPtr<RepeatForever> RepeatForever::create(FiniteTimeAction* action) { return makeRef<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action)
{
    if (!action) {
        ENG_LOGE("RepeatForever: no action to repeat");
        return false;
    }
    inner_ = action;
    innerComposite_ = CompositeAction::asComposite(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    // A new id tells a step() still on the stack that its run is over.
    ++runId_;
    elapsed_ = 0;
    innerStarted_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!target_) {
        return;
    }
    elapsed_ += dt;
    // The common frame: inside the current run. (The manager holds this action meanwhile.)
    const float duration = inner_->getDuration();
    if (duration > 0 && elapsed_ + ActionInterval::kTimeEpsilon < duration) [[likely]] {
        // A composite takes elapsed seconds directly, without the detour through a float progress;
        // a plain action takes progress from 0 to 1.
        if (innerComposite_) {
            innerComposite_->advanceTo(elapsed_ > 0 ? elapsed_ : 0.0);
        } else {
            inner_->update(elapsed_ > 0 ? static_cast<float>(elapsed_ / duration) : 0.0f);
        }
        return;
    }
    // A run ends in this frame, kept out of line so that the common frame needs no stack frame.
    [this]() __attribute__((noinline)) {
        const double d = std::max(0.0f, inner_->getDuration());
        RefPtr<Action> self(this);
        const unsigned run = runId_;
        if (d <= 0) {
            // An instant action repeated for ever runs once per frame, not endlessly in one frame.
            CompositeAction::drive(inner_.get(), innerComposite_, 0);
            if (target_ && runId_ == run) {
                inner_->stop();
                inner_->startWithTarget(target_);
            }
            elapsed_ = 0;
            return;
        }
        // One or more runs end in this frame; each next run starts with what is left over.
        while (elapsed_ + ActionInterval::kTimeEpsilon >= d) {
            CompositeAction::drive(inner_.get(), innerComposite_, d);
            if (!target_ || runId_ != run) {
                return;
            }
            inner_->stop();
            // Subtracting d, not resetting to zero, keeps the rhythm: with d = 0.5 and elapsed_ =
            // 1.2, two runs end and the third is driven to 0.2 below.
            elapsed_ -= d;
            inner_->startWithTarget(target_);
            // Starting the inner action can also stop or restart this one, so the check is made
            // again.
            if (!target_ || runId_ != run) {
                return;
            }
        }
        CompositeAction::drive(inner_.get(), innerComposite_, elapsed_);
    }();
}

RefPtr<Action> RepeatForever::clone() const
{
    return create(static_pointer_cast<FiniteTimeAction>(inner_->clone()).get());
}

}  // namespace eng
