#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Base of the listeners registered with the event dispatcher. A listener belongs to one
// registration at a time: either with a node (scene-graph priority) or with a fixed priority.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }

    // A disabled listener stays registered but hears nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node the listener was registered with; null for fixed priority or when unregistered.
    // Not owned.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    // Paused along with its node (the node left the running scene or was paused).
    bool isPaused() const { return paused_; }

protected:
    explicit EventListener(Type type) : type_(type) {}
    ~EventListener() override = default;

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t serial_ = 0;  // registration order, breaks priority ties
};

}  // namespace eng
