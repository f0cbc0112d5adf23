#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Does nothing for a duration (seconds): the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);

    bool init(float duration) { return initWithDuration(duration); }
    RefPtr<Action> clone() const override;
};

}  // namespace eng
