#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Base of actions made of other actions (sequence, spawn, repeat). A composite keeps one clock
// for all its parts and drives each part from it, instead of stepping the parts one by one:
// the time left over when a part ends goes to the next part in the same frame, and an instant
// part fires on the frame its moment falls in.
class CompositeAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // A parent that only knows progress; the time is rebuilt from it.
    void update(float t) override;

    // Moves the parts to `elapsed` seconds after the start (never backwards between starts).
    // Within the completion tolerance of the duration the parts are run to their very end.
    void advanceTo(double elapsed);

    // Drives a part to its own elapsed time: a composite part gets the exact time, any other
    // part the matching progress through update(t). `composite` is the part as a composite, or
    // null (looked up once by the caller, not per frame).
    static void drive(FiniteTimeAction* part, CompositeAction* composite, double elapsed)
    {
        if (composite) {
            composite->advanceTo(elapsed > 0 ? elapsed : 0.0);
        } else {
            part->update(ActionInterval::progressFor(elapsed, part->getDuration()));
        }
    }
    static CompositeAction* asComposite(Action* action);

protected:
    // The exact time the parts take, in double; duration_ is its float rounding.
    void setExactDuration(double seconds);
    double exactDuration() const { return exactDuration_; }
    // Called with the clamped elapsed time; implementations stop early when isRunningAs(run)
    // turns false after a part's update (the node was cleaned up or the action restarted).
    virtual void advanceParts(double elapsed) = 0;
    // Changes on every start; lets a part's callback that restarts or stops us be noticed.
    unsigned runId() const { return runId_; }
    bool isRunningAs(unsigned run) const { return target_ != nullptr && runId_ == run; }

private:
    double exactDuration_ = 0;
    unsigned runId_ = 0;
};

}  // namespace eng
