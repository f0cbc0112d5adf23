#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/app/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace eng {

// The director: owns the scheduler, the action manager and the event dispatcher, runs the
// scene stack and the frame loop. One for the program, never destroyed.
class Director {
public:
    static Director& getInstance();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

private:
    Director() = default;

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
};

}  // namespace eng
