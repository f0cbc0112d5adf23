#pragma once

#include <functional>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

namespace eng {

// Hears key presses and releases; every eligible keyboard listener hears every key, in
// priority order, until one stops the event.
class EventListenerKeyboard : public EventListener {
public:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    static RefPtr<EventListenerKeyboard> create() { return makeRef<EventListenerKeyboard>(); }
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    ~EventListenerKeyboard() override = default;
};

}  // namespace eng
