/*
 * Queues touch and key input and delivers it to listeners in priority order. ordered picks the
 * eligible listeners for an event, fixed-priority ones first, then node-bound ones from the front
 * of the picture to the back. A touch is offered when it begins; the listeners that claim it are
 * kept in touches_ and alone hear its moves and its end. listeners_ holds the references while
 * byNode_ finds the same listeners by node, so both must change together. Handlers may change any
 * of this while they run, so the dispatch loops walk copies and check eligible before each call.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Numbers every node under root in drawing order: children with negative z, the node itself,
// then the other children; z ascending, arrival breaking ties.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order)
{
    std::vector<Node*> kids;
    kids.reserve(node->getChildrenCount());
    for (const auto& c : node->getChildren()) {
        kids.push_back(c.get());
    }
    std::stable_sort(kids.begin(), kids.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) {
            return a->getLocalZOrder() < b->getLocalZOrder();
        }
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(kids[i], order);
    }
    // The index is the number of nodes already drawn, so a higher one lies further in front. A
    // root with children at z -1 and z 2 gives the first child 0, the root 1 and the second child
    // 2.
    order.emplace(node, order.size());
    for (; i < kids.size(); ++i) {
        numberInDrawOrder(kids[i], order);
    }
}

} // namespace

// Common end of both registration paths; a null node marks a fixed-priority listener. registered_
// keeps a listener from entering the lists twice.
bool EventDispatcher::addListener(EventListener* listener, Node* node, int priority)
{
    if (!listener) {
        ENG_LOGW("event dispatcher: null listener ignored");
        return false;
    }
    if (listener->registered_) {
        ENG_LOGW("event dispatcher: listener registered twice, second registration ignored");
        return false;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    listener->serial_ = nextSerial_++;
    // A listener on a node that is not running starts paused and stays silent until its node's
    // listeners are resumed.
    listener->paused_ = node ? !node->isRunning() : false;
    listeners_.emplace_back(listener);
    if (node) {
        byNode_[node].push_back(listener);
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        ENG_LOGW("event dispatcher: scene-graph listener without a node ignored");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (priority == 0) {
        ENG_LOGW("event dispatcher: fixed priority 0 is reserved for scene-graph listeners; listener ignored");
        return;
    }
    addListener(listener, nullptr, priority);
}

// Clears the listener's own state and its claims on fingers; taking it out of listeners_ and
// byNode_ is left to the callers. They must hold a reference, since a claim dropped here may
// otherwise be the last one. A finger can remain in touches_ without claimers, and its later
// events then reach nobody.
void EventDispatcher::unregister(EventListener* listener)
{
    listener->registered_ = false;
    listener->node_ = nullptr;
    for (auto& [id, active] : touches_) {
        auto& c = active.claimers;
        c.erase(std::remove_if(c.begin(), c.end(), [&](const auto& l) { return l.get() == listener; }), c.end());
    }
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->registered_) {
        return;
    }
    // Keep it alive until the bookkeeping is done: the list may hold the last reference.
    RefPtr<EventListener> keep(listener);
    // Has to come before unregister, which clears node_.
    if (Node* node = listener->node_) {
        auto it = byNode_.find(node);
        if (it != byNode_.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), listener), v.end());
            if (v.empty()) {
                byNode_.erase(it);
            }
        }
    }
    unregister(listener);
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const RefPtr<EventListener>& l) { return l.get() == listener; }),
                     listeners_.end());
}

void EventDispatcher::removeAllEventListeners()
{
    // The swap leaves the member list empty at once, while old keeps the listeners alive until the
    // maps below are cleared too.
    std::vector<RefPtr<EventListener>> old;
    old.swap(listeners_);
    for (auto& l : old) {
        unregister(l.get());
    }
    byNode_.clear();
    touches_.clear();
    modals_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* target)
{
    // Affects the listeners bound to this very node; those of its children keep their state.
    auto it = byNode_.find(target);
    if (it != byNode_.end()) {
        for (EventListener* l : it->second) {
            l->paused_ = true;
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* target)
{
    auto it = byNode_.find(target);
    if (it != byNode_.end()) {
        for (EventListener* l : it->second) {
            l->paused_ = false;
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* target)
{
    // Done before the early return below, so that a modal node without listeners is dropped as
    // well.
    modals_.erase(std::remove(modals_.begin(), modals_.end(), target), modals_.end());
    auto it = byNode_.find(target);
    if (it == byNode_.end()) {
        return;
    }
    // Moved out of the map before the entry is erased, so the loop does not walk freed storage.
    std::vector<EventListener*> doomed;
    doomed.swap(it->second);
    byNode_.erase(it);
    for (EventListener* l : doomed) {
        RefPtr<EventListener> keep(l);
        unregister(l);
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [&](const RefPtr<EventListener>& p) { return p.get() == l; }),
                         listeners_.end());
    }
}

bool EventDispatcher::inScene(const Node* node) const
{
    if (!root_) {
        return false;
    }
    // Climbs to the topmost ancestor; a detached subtree ends at a node other than root_. The node
    // must not be null.
    while (node->getParent()) {
        node = node->getParent();
    }
    return node == root_;
}

bool EventDispatcher::eligible(const EventListener* listener) const
{
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) {
        return false;
    }
    // A listener without a node does not depend on the scene.
    return !listener->node_ || inScene(listener->node_);
}

// Returns a snapshot that holds references, so a caller can go on iterating when a handler removes
// listeners.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type) const
{
    std::vector<RefPtr<EventListener>> fixed;
    std::vector<std::pair<size_t, RefPtr<EventListener>>> graph;
    std::unordered_map<const Node*, size_t> order;
    bool numbered = false;
    for (const auto& l : listeners_) {
        if (l->type_ != type || !eligible(l.get())) {
            continue;
        }
        if (!l->node_) {
            fixed.push_back(l);
            continue;
        }
        // Numbering walks the whole tree, so it happens once, and not at all without node-bound
        // listeners. root_ is not null here: eligible has just found this listener's node beneath
        // it.
        if (!numbered) {
            numberInDrawOrder(root_, order);
            numbered = true;
        }
        auto it = order.find(l->node_);
        if (it != order.end()) {
            graph.emplace_back(it->second, l);
        }
    }
    // listeners_ is in registration order, so stable sorts keep it for ties.
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const auto& a, const auto& b) { return a->fixedPriority_ < b->fixedPriority_; });
    // Descending, so what is drawn last, on top, hears first.
    std::stable_sort(graph.begin(), graph.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Fixed priorities -1 and 5 with nodes numbered 3 and 7 are called in the order -1, 5, 7, 3.
    for (auto& [index, l] : graph) {
        fixed.push_back(std::move(l));
    }
    return fixed;
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 location)
{
    QueuedInput in{true, phase, id, location, KeyCode::None, false};
    queue_.push_back(in);
    // The observer hears of input when it is queued, not when it is delivered. It gets the local
    // copy, which stays valid even if the callback queues more.
    if (observer_) {
        observer_(in);
    }
}

void EventDispatcher::queueKey(KeyCode key, bool pressed)
{
    QueuedInput in{false, TouchPhase::Began, 0, {}, key, pressed};
    queue_.push_back(in);
    if (observer_) {
        observer_(in);
    }
}

void EventDispatcher::dispatchQueued()
{
    std::vector<QueuedInput> batch;
    // Input that handlers queue during this batch waits for the next call and cannot disturb the
    // loop.
    batch.swap(queue_);
    for (const QueuedInput& in : batch) {
        if (in.isTouch) {
            dispatchTouch(in.phase, in.id, in.location);
        } else {
            dispatchKey(in.key, in.pressed);
        }
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location)
{
    if (phase == TouchPhase::Began) {
        touchBegan(id, location);
    } else {
        touchFollowUp(phase, id, location);
    }
}

namespace {

// A node counts as inside itself; a null node is inside nothing.
bool isInside(const Node* node, const Node* ancestor)
{
    for (; node != nullptr; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

// One hidden ancestor is enough to hide the node.
bool isShown(const Node* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace

void EventDispatcher::setModal(Node* node, bool modal)
{
    if (node == nullptr) {
        return;
    }
    // Removing the node first means that setting it modal again moves it to the top instead of
    // listing it twice.
    modals_.erase(std::remove(modals_.begin(), modals_.end(), node), modals_.end());
    if (!modal) {
        return;
    }
    modals_.push_back(node);
    // Fingers held beneath the new screen end now: what they pressed there is no longer reachable.
    // The claimers are taken off first and told afterwards, since a cancel handler may open
    // another screen (and so come back here) or change the fingers.
    std::vector<std::pair<RefPtr<Touch>, RefPtr<EventListenerTouchOneByOne>>> cancelled;
    for (auto& [id, active] : touches_) {
        auto& claimers = active.claimers;
        for (auto c = claimers.begin(); c != claimers.end();) {
            Node* owner = (*c)->getAssociatedNode();
            // Listeners without a node keep their fingers, just as they still hear new touches
            // under a modal.
            if (owner != nullptr && !isInside(owner, node)) {
                cancelled.emplace_back(active.touch, *c);
                c = claimers.erase(c);
            } else {
                ++c;
            }
        }
    }
    // Fingers left without claimers are forgotten, so their later moves and ends are ignored.
    for (auto it = touches_.begin(); it != touches_.end();) {
        it = it->second.claimers.empty() ? touches_.erase(it) : std::next(it);
    }
    EventTouch event(TouchPhase::Cancelled);
    for (const auto& [touch, listener] : cancelled) {
        // Checked for each one, as an earlier cancel handler may have removed or paused this
        // listener.
        if (eligible(listener.get()) && listener->onTouchCancelled) {
            RefPtr<Node> keep(listener->getAssociatedNode());
            event.setCurrentTarget(keep.get());
            auto call = listener->onTouchCancelled;
            call(touch.get(), &event);
        }
    }
}

Node* EventDispatcher::getTopModal() const
{
    // The latest modal wins. One that is hidden or out of the scene is passed over but stays
    // listed, so it takes effect again once shown.
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it) {
        if (inScene(*it) && isShown(*it)) {
            return *it;
        }
    }
    return nullptr;
}

void EventDispatcher::touchBegan(int id, Vec2 location)
{
    if (touches_.count(id)) {
        // A down without its up (a lost event): the old finger ends as cancelled.
        ENG_LOGW("event dispatcher: touch %d went down twice; the first is cancelled", id);
        // Ends the old finger where it was last seen; this also erases its entry, leaving the id
        // free for the new touch.
        touchFollowUp(TouchPhase::Cancelled, id, touches_[id].touch->getLocation());
    }
    RefPtr<Touch> touch(new Touch(id, location));
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    EventTouch event(TouchPhase::Began);
    // Chosen once for this round: a modal that a handler opens applies from the next touch on.
    RefPtr<Node> modal(getTopModal());
    for (const auto& l : ordered(EventListener::Type::TouchOneByOne)) {
        // An earlier handler may have removed or paused this one.
        if (!eligible(l.get())) {
            continue;
        }
        // Under a modal screen only the screen's own listeners hear.
        if (modal && l->getAssociatedNode() != nullptr && !isInside(l->getAssociatedNode(), modal.get())) {
            continue;
        }
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!listener->onTouchBegan) {
            continue;
        }
        // Keeps the node alive even if the handler removes it from the scene.
        RefPtr<Node> node(listener->node_);
        event.setCurrentTarget(node.get());
        auto call = listener->onTouchBegan; // a handler may replace itself
        bool claimed = call(touch.get(), &event);
        // A listener that unregistered itself inside its handler gets no claim, whatever it
        // returned.
        if (claimed && listener->registered_) {
            claimers.emplace_back(listener);
            // Without swallowing, the offer goes on and several listeners can claim the same
            // finger.
            if (listener->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
    // An unclaimed touch is not stored, so its follow-ups end early in touchFollowUp. The counter
    // takes in those that began under a modal.
    if (!claimers.empty()) {
        touches_[id] = ActiveTouch{touch, std::move(claimers)};
    } else if (modal) {
        ++takenByModal_;
    }
}

void EventDispatcher::touchFollowUp(TouchPhase phase, int id, Vec2 location)
{
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        return; // nobody claimed this finger
    }
    RefPtr<Touch> touch = it->second.touch;
    touch->moveTo(location);
    // Handlers may remove listeners (and so edit the claimer list): work on a copy.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers = it->second.claimers;
    // Ended and Cancelled drop the finger before the handlers run, so code they call already sees
    // it as gone. The touch and claimers copied above outlive the entry.
    if (phase != TouchPhase::Moved) {
        touches_.erase(it);
    }
    EventTouch event(phase);
    for (const auto& listener : claimers) {
        if (!eligible(listener.get())) {
            continue;
        }
        const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (!handler) {
            continue;
        }
        RefPtr<Node> node(listener->getAssociatedNode());
        event.setCurrentTarget(node.get());
        auto call = handler; // a handler may replace itself
        call(touch.get(), &event);
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    EventKeyboard event(key, pressed);
    // Keys have no claims: each press or release passes through the whole list afresh until a
    // handler stops it.
    for (const auto& l : ordered(EventListener::Type::Keyboard)) {
        if (!eligible(l.get())) {
            continue;
        }
        auto* listener = static_cast<EventListenerKeyboard*>(l.get());
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!handler) {
            continue;
        }
        RefPtr<Node> node(listener->node_);
        event.setCurrentTarget(node.get());
        auto call = handler; // a handler may replace itself
        call(key, &event);
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::cancelAllTouches()
{
    // Delivers waiting input first, so that a touch still in the queue is claimed and then
    // cancelled below instead of beginning afterwards.
    dispatchQueued();
    // The ids are copied because touchFollowUp erases entries; the second lookup covers fingers
    // that an earlier handler has already ended.
    std::vector<int> ids;
    for (const auto& [id, active] : touches_) {
        ids.push_back(id);
    }
    for (int id : ids) {
        auto it = touches_.find(id);
        if (it != touches_.end()) {
            touchFollowUp(TouchPhase::Cancelled, id, it->second.touch->getLocation());
        }
    }
}

} // namespace eng
