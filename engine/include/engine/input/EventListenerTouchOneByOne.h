#pragma once

#include <functional>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

namespace eng {

// Hears touches one finger at a time. onTouchBegan decides whether the listener claims the
// finger (returns true); only a claimer hears that finger's moves, end and cancellation. A
// claimer that swallows touches keeps the finger from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    static RefPtr<EventListenerTouchOneByOne> create() { return makeRef<EventListenerTouchOneByOne>(); }
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

protected:
    ~EventListenerTouchOneByOne() override = default;

private:
    bool swallow_ = false;
};

}  // namespace eng
