#include "engine/actions/CompositeAction.h"

#include <algorithm>

namespace eng {

void CompositeAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++runId_;
}

void CompositeAction::setExactDuration(double seconds)
{
    exactDuration_ = std::max(0.0, seconds);
    duration_ = static_cast<float>(exactDuration_);
}

void CompositeAction::step(float dt) { advanceTo(elapsed_ + dt); }

void CompositeAction::update(float t) { advanceTo(t >= 1.0f ? exactDuration_ : double(t) * exactDuration_); }

void CompositeAction::advanceTo(double elapsed)
{
    elapsed_ = elapsed;
    // The float duration and the exact sum may differ by a rounding: whichever says "done"
    // first, every part must have reached its end by then.
    if (elapsed + kTimeEpsilon >= duration_ || elapsed + kTimeEpsilon >= exactDuration_) {
        elapsed = std::max(elapsed, exactDuration_);
    }
    // Keep ourselves alive: a part may remove the node and with it this action.
    RefPtr<Action> self(this);
    advanceParts(elapsed);
}

CompositeAction* CompositeAction::asComposite(Action* action) { return dynamic_cast<CompositeAction*>(action); }

}  // namespace eng
