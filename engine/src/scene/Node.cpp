/*
 * Implements the scene tree: a node holds references to its children, passes enter, exit and
 * cleanup down to them, and draws the subtree in z order through visit(). Setters just mark cached
 * transforms or the child order as stale, and the next visit() brings them up to date. Timers,
 * actions and event listeners live in the director's services under the node as target; they are
 * resumed in onEnter(), paused in onExit(), and removed by cleanup() or the destructor.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace eng {
namespace {

// Global arrival counter: a child added later draws above an earlier one of the same z.
uint32_t nextArrival()
{
    static uint32_t counter = 0;
    return ++counter;
}

// The cast holds because scheduleUpdate() registers this function with a Node as its target.
void updateThunk(Ref* target, float dt) { static_cast<Node*>(target)->update(dt); }

}  // namespace

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node()
{
    // Children hold no pointer back once detached.
    for (auto& child : children_) {
        // A child may outlive this node through references held elsewhere, and would then walk up
        // into freed memory.
        child->parent_ = nullptr;
    }
    if (!children_.empty()) {
        noteGeometryChange();
    }
    Director& d = Director::getInstance();
    // The services file their entries under this node's address, which must not be used once the
    // destructor ends.
    d.getScheduler().unscheduleAllForTarget(this);
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getEventDispatcher().removeEventListenersForTarget(this);
}

bool Node::init() { return true; }

Scheduler& Node::scheduler() const { return Director::getInstance().getScheduler(); }
ActionManager& Node::actionManager() const { return Director::getInstance().getActionManager(); }
EventDispatcher& Node::eventDispatcher() const { return Director::getInstance().getEventDispatcher(); }

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == anchor_) {
        return;
    }
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    if (size == size_) {
        return;
    }
    size_ = size;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    if (degrees == rotation_) {
        return;
    }
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy)
{
    if (sx == scaleX_ && sy == scaleY_) {
        return;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) { setScale(sx, scaleY_); }
void Node::setScaleY(float sy) { setScale(scaleX_, sy); }

void Node::setLocalZOrder(int z)
{
    if (z == localZ_) {
        return;
    }
    localZ_ = z;
    if (parent_) {
        // Sorting waits for the next visit(), so many changes in a frame cost one sort. arrival_
        // is kept, so nodes of equal z stay in the order they were added.
        parent_->childrenSorted_ = false;
    }
}

void Node::setVisible(bool visible)
{
    // A hidden subtree is not visited, so its cached world transforms may be stale by the time
    // it shows again.
    if (visible && !visible_) {
        worldDirty_ = true;
    }
    visible_ = visible;
}
void Node::setColor(const Color3B& color) { color_ = color; }
void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }

uint8_t Node::getDisplayedOpacity() const
{
    unsigned value = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each ancestor counts, and every step rounds down: 128 under a parent of 128 gives 128 *
        // 128 / 255 = 64. The unsigned type keeps the product from overflowing a byte.
        value = value * p->opacity_ / 255;
    }
    return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const
{
    unsigned r = color_.r, g = color_.g, b = color_.b;
    // Unlike opacity, color stops at the first ancestor that does not cascade it, and nothing
    // above that one counts either.
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ) { insertChild(child, localZ); }

void Node::addChild(Node* child, int localZ, int tag)
{
    if (child) {
        child->setTag(tag);
    }
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name)
{
    if (child) {
        child->setName(name);
    }
    insertChild(child, localZ);
}

// All addChild() forms end here. A null child, or the node itself, is ignored.
void Node::insertChild(Node* child, int localZ)
{
    if (!child || child == this) {
        return;
    }
    if (child->parent_) {
        // A node has one parent: adding it elsewhere moves it.
        RefPtr<Node> keep(child);
        child->removeFromParentAndCleanup(false);
    }
    children_.emplace_back(child);
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = nextArrival();
    child->transformDirty_ = true;
    // The cached world transform was computed under another parent, or not at all.
    child->worldDirty_ = true;
    noteGeometryChange();
    childrenSorted_ = false;
    // Under a running parent the child enters at once; otherwise it waits for this node's own
    // onEnter(). It is already linked, so its handlers can use the parent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The index says where the child was found, and is checked again after the exit handlers have run.
void Node::detachChild(Node* child, size_t index, bool cleanup)
{
    // Keep the child alive until it has left the tree, even if the parent held the last reference.
    RefPtr<Node> keep(child);
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Cleared after the exit and cleanup calls, so those handlers can still reach the parent.
    child->parent_ = nullptr;
    noteGeometryChange();
    // onExit may have changed the list; find the child again.
    if (index >= children_.size() || children_[index].get() != child) {
        auto it = std::find_if(children_.begin(), children_.end(), [&](const RefPtr<Node>& c) { return c.get() == child; });
        // A handler has already taken the child out of the list, so there is nothing left to
        // erase.
        if (it == children_.end()) {
            return;
        }
        index = static_cast<size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) {
        return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(child, i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup)
{
    // Detach from a copy: exit handlers may touch the list.
    RefVector<Node> old;
    // The list is empty before the first handler runs, so children added by a handler go into the
    // new list and stay.
    old.swap(children_);
    for (auto& child : old) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->parent_ = nullptr;
        noteGeometryChange();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByName(const std::string& name) const
{
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::sortAllChildren()
{
    if (childrenSorted_) {
        return;
    }
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        // The arrival number breaks ties: a node with z 0 and arrival 5, one with z 0 and arrival
        // 3, and one with z -1 and arrival 9 end up as arrivals 9, 3, 5.
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

const AffineTransform& Node::getNodeToParentTransform() const
{
    if (transformDirty_) {
        // T(position) * R(clockwise) * S * T(-anchor): the anchor point lands on the position.
        float rad = -degreesToRadians(rotation_);
        // Positive degrees turn clockwise while the math functions count counterclockwise with y
        // up, hence the minus.
        float cs = std::cos(rad);
        float sn = std::sin(rad);
        if (rotation_ == 0) {
            cs = 1;
            sn = 0;
        }
        AffineTransform t;
        t.a = cs * scaleX_;
        t.b = sn * scaleX_;
        t.c = -sn * scaleY_;
        t.d = cs * scaleY_;
        Vec2 ap = getAnchorPointInPoints();
        // Solves for the translation that puts the anchor on the position. At position (100, 50),
        // unrotated, with scale 2 and the anchor at (20, 10) points, tx is 100 - 40 = 60 and ty is
        // 50 - 20 = 30.
        t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
        t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
        localTransform_ = t;
        transformDirty_ = false;
        // A call from outside visit(), such as getBoundingBox(), clears transformDirty_ too.
        // Without this mark the next visit() would see nothing changed and draw with the old world
        // transform.
        const_cast<Node*>(this)->worldDirty_ = true;
    }
    return localTransform_;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Multiplies up through the ancestors instead of using worldTransform_, which is as old as the
    // last visit. The result is current between frames and for hidden nodes, at a cost that grows
    // with depth.
    for (const Node* p = parent_; p; p = p->parent_) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Rect Node::getBoundingBox() const
{
    // The box is in the parent's coordinates and covers this node's own content size, not its
    // children.
    return getNodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

void Node::setModal(bool modal)
{
    if (modal_ == modal) {
        return;
    }
    modal_ = modal;
    // Turning modal on outside the running tree is only remembered, and onEnter() tells the
    // dispatcher later. Turning it off is passed on in any case.
    if (running_ || !modal) {
        eventDispatcher().setModal(this, modal);
    }
}

void Node::onEnter()
{
    // Set before the children are handled: a child added by a handler then enters through
    // insertChild(), and as it is not in the copy below, it does not enter twice.
    running_ = true;
    resume();
    if (modal_) {
        eventDispatcher().setModal(this, true);
    }
    // Copy: an onEnter may add or remove siblings.
    RefVector<Node> kids = children_;
    for (auto& child : kids) {
        // Skips a child that an earlier sibling's handler has removed or moved to another parent.
        if (child->parent_ == this) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish()
{
    RefVector<Node> kids = children_;
    for (auto& child : kids) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart()
{
    RefVector<Node> kids = children_;
    for (auto& child : kids) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit()
{
    // Timers, actions and listeners are paused, not removed, so a node taken out without cleanup
    // carries on when it enters again.
    pause();
    running_ = false;
    if (modal_) {
        eventDispatcher().setModal(this, false);
    }
    RefVector<Node> kids = children_;
    for (auto& child : kids) {
        if (child->parent_ == this) {
            child->onExit();
        }
    }
}

void Node::cleanup()
{
    // Removes what onExit() merely pauses, for this node and, through the recursion, the whole
    // subtree.
    stopAllActions();
    unscheduleAllCallbacks();
    eventDispatcher().removeEventListenersForTarget(this);
    RefVector<Node> kids = children_;
    for (auto& child : kids) {
        child->cleanup();
    }
}

// Outside the running tree the last argument is true, so the update starts paused until onEnter()
// calls resume(). schedule() and runAction() follow the same rule.
void Node::scheduleUpdate() { scheduler().scheduleUpdate(this, &updateThunk, !running_); }

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    // A zero interval with zero repeats leaves a single call after the delay.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

void Node::pause()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    eventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    eventDispatcher().resumeEventListenersForTarget(this);
}

Action* Node::runAction(Action* action)
{
    if (!action) {
        return nullptr;
    }
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, const_cast<Node*>(this)); }
size_t Node::getNumberOfRunningActions() const
{
    return actionManager().getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// Draws the subtree from the parent's world transform, opacity and color, and skips it entirely
// when hidden.
void Node::visit(Renderer& renderer, const VisitContext& parent)
{
    if (!visible_) {
        return;
    }
    VisitContext mine;
    // A change in any visited ancestor reaches this node through parent.dirty, since mine is
    // passed down in turn. If nothing changed, the stored worldTransform_ is used again.
    mine.dirty = parent.dirty || transformDirty_ || worldDirty_;
    if (mine.dirty) {
        worldTransform_ = parent.world * getNodeToParentTransform();
        // Has to follow the line above, because getNodeToParentTransform() sets this flag when it
        // rebuilds the local matrix.
        worldDirty_ = false;
    }
    mine.world = worldTransform_;
    // The parent's value already includes its ancestors, so one multiplication per level is enough
    // here, where getDisplayedOpacity() walks up the tree.
    drawOpacity_ = static_cast<uint8_t>(unsigned(opacity_) * parent.opacity / 255);
    drawColor_ = {static_cast<uint8_t>(unsigned(color_.r) * parent.color.r / 255),
                  static_cast<uint8_t>(unsigned(color_.g) * parent.color.g / 255),
                  static_cast<uint8_t>(unsigned(color_.b) * parent.color.b / 255)};
    mine.opacity = drawOpacity_;
    // White is neutral, as c * 255 / 255 = c, so children of a node that does not cascade start
    // from their own color.
    mine.color = cascadeColor_ ? drawColor_ : Color3B::white();
    sortAllChildren();
    size_t i = 0;
    // Children with negative z go behind this node: for z values -1, 0 and 2, the first is
    // visited, then the node draws itself, then the other two follow. The single index relies on
    // the sort just above.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
        children_[i]->visit(renderer, mine);
    }
    draw(renderer, worldTransform_);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, mine);
    }
}

}  // namespace eng
