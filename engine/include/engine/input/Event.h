#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace eng {

class Node;

// What a listener receives beside the touch or key: the kind of event, the node of the
// listener being called, and a way to stop the event from going further.
class Event {
public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // The node whose listener is being called; null for a fixed-priority listener. Not owned:
    // the dispatcher keeps it alive for the duration of the call.
    Node* getCurrentTarget() const { return currentTarget_; }
    // No listener after the current one hears of this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

class EventTouch : public Event {
public:
    explicit EventTouch(TouchPhase phase) : Event(Type::Touch), phase_(phase) {}
    TouchPhase getEventCode() const { return phase_; }

private:
    TouchPhase phase_;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace eng
