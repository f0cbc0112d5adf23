#pragma once

namespace eng {

class Node;

// Routes touches and keys to listeners. (Listener registration lives here too.)
class EventDispatcher {
public:
    // A node's listeners follow its life: paused while it is off the running scene, removed
    // at clean-up or destruction.
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeEventListenersForTarget(Node* target);
};

}  // namespace eng
