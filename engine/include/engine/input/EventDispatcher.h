#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace eng {

class Node;
class EventListenerKeyboard;

// Routes touches and keys to listeners.
//
// Order: fixed-priority listeners first, lower priority first; then scene-graph listeners, the
// node drawn on top first (the reverse of drawing order). Ties keep registration order. A
// scene-graph listener hears nothing while its node is outside the running scene or paused.
//
// Touches are routed per finger: each finger's down finds its own claimers (see
// EventListenerTouchOneByOne), and only they hear that finger afterwards.
//
// Safety: the dispatcher holds the listener and a strong reference to its node during each
// call, so a handler may remove its own node or listener. Listeners added during a dispatch
// first hear the next event; listeners removed during a dispatch hear nothing more.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers a listener that follows the node's place in the scene graph. The dispatcher
    // keeps the listener; the node is not owned (its clean-up removes the listener). A null
    // argument or a listener already registered is logged and ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers a listener with a fixed priority (lower hears first; all of them before the
    // scene-graph listeners). Priority 0 is reserved for scene-graph listeners: logged, ignored.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeAllEventListeners();

    // A node's listeners follow its life: paused while it is off the running scene, removed
    // at clean-up or destruction.
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeEventListenersForTarget(Node* target);

    // The root whose nodes' listeners may hear events (the director sets the running scene).
    // Not owned.
    void setSceneRoot(Node* root) { root_ = root; }
    Node* getSceneRoot() const { return root_; }

    // One piece of raw input: a finger's phase (id, design location) or a key going down or up.
    struct QueuedInput {
        bool isTouch;
        TouchPhase phase;
        int id;
        Vec2 location;
        KeyCode key;
        bool pressed;
    };
    // Hears every piece of input as it is queued (the desktop host records runs with it).
    void setQueueObserver(std::function<void(const QueuedInput&)> observer) { observer_ = std::move(observer); }

    // Raw input waits in a queue until the frame's dispatch step (dispatchQueued). Touch
    // locations are in design coordinates.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void queueKey(KeyCode key, bool pressed);
    // Delivers every queued event in arrival order (events queued by handlers wait for the
    // next call).
    void dispatchQueued();
    // Delivers one event now.
    void dispatchTouch(TouchPhase phase, int id, Vec2 location);
    void dispatchKey(KeyCode key, bool pressed);

    // Sends "cancelled" to the claimers of every finger that is down and forgets the fingers
    // (focus lost, background). Queued touch events are delivered first.
    void cancelAllTouches();

    // Modal screens. While a modal node is in the running scene and visible, a new finger is
    // heard only by the scene-graph listeners of the topmost one (the node made modal last) and
    // of the nodes inside it; a finger none of them claims is taken by the screen and goes no
    // further. Fixed-priority listeners are not affected. Making a node modal cancels the
    // fingers that listeners outside it hold. Nodes are not owned: a node leaves the list when
    // it stops being modal, leaves the scene or is cleaned up (Node::setModal does all this).
    void setModal(Node* node, bool modal);
    // The modal node that takes touches now, or null.
    Node* getTopModal() const;
    // New fingers a modal screen took because nothing inside it claimed them.
    uint64_t getTouchesTakenByModal() const { return takenByModal_; }

    // Fingers currently down with at least one claimer.
    size_t getActiveTouchCount() const { return touches_.size(); }
    size_t getListenerCount() const { return listeners_.size(); }

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    };

    bool addListener(EventListener* listener, Node* node, int priority);
    void unregister(EventListener* listener);
    // Listeners of one type in hearing order.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type) const;
    // True when the listener may hear an event now.
    bool eligible(const EventListener* listener) const;
    bool inScene(const Node* node) const;

    void touchBegan(int id, Vec2 location);
    void touchFollowUp(TouchPhase phase, int id, Vec2 location);

    std::vector<RefPtr<EventListener>> listeners_;  // registration order
    std::unordered_map<Node*, std::vector<EventListener*>> byNode_;
    std::map<int, ActiveTouch> touches_;
    std::vector<QueuedInput> queue_;
    std::vector<Node*> modals_;  // in the order they became modal
    uint64_t takenByModal_ = 0;
    std::function<void(const QueuedInput&)> observer_;
    Node* root_ = nullptr;
    uint64_t nextSerial_ = 1;
};

}  // namespace eng
