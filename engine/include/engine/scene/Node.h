#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace eng {

class Action;
class Renderer;
class Scheduler;
class ActionManager;
class EventDispatcher;

// What the tree dump shows of a node beyond its geometry (filled by describe()).
struct NodeDescription {
    std::string type = "Node";
    std::string picture;  // sprite frame name or picture file, when the node shows one
    std::string text;     // the string of a text node
};

// What a parent hands to its children while drawing.
struct VisitContext {
    AffineTransform world;
    bool dirty = true;
    uint8_t opacity = 255;
    Color3B color = Color3B::white();  // tint passed down by a parent with cascading colour
};

// The scene-graph node. Position is the anchor point's place in the parent's coordinates;
// rotation is in degrees, clockwise; a negative scale mirrors. Children are drawn in order of
// local z (lower first), arrival order breaking ties; the node itself is drawn between its
// children with negative z and the others.
//
// Ownership: the parent holds a strong reference to each child. A node that is removed during
// its own callback (update, timer, action, touch) stays alive until that callback returns,
// because the caller holds a reference for the duration of the call.
class Node : public Ref {
public:
    // Use create() (or makeRef): a node lives on the heap under reference counting.
    Node();
    static RefPtr<Node> create();
    virtual bool init();

    // Geometry (setPosition is inline: moves call it for every moving node in every frame)
    void setPosition(const Vec2& p)
    {
        if (p == position_) {
            return;
        }
        position_ = p;
        markTransformDirty();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Anchor in fractions of the content size: (0, 0) lower left, (0.5, 0.5) centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return size_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The x scale; meaningful as "the" scale when x and y are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Drawing order and looks
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    // 0 (transparent) to 255 (opaque). Opacity passes down to children (multiplied).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Opacity as drawn: own opacity times every ancestor's.
    uint8_t getDisplayedOpacity() const;
    // When set, the tint passes down to children (multiplied); off by default.
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    Color3B getDisplayedColor() const;

    // Identity
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    static constexpr int kInvalidTag = -1;

    // Hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    virtual void addChild(Node* child, int localZ, int tag);
    virtual void addChild(Node* child, int localZ, const std::string& name);
    // Removes a child; with cleanup its actions, timers and listeners are stopped for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // First direct child with that name / tag, or null.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    // Children; sorted by z then arrival once drawn or after sortAllChildren().
    const RefVector<Node>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // The parent, not owned; null for a root.
    Node* getParent() const { return parent_; }
    // Children sorted by z then arrival, as drawn.
    void sortAllChildren();

    // Transforms
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // Local point (relative to the lower-left corner) to world, and back.
    Vec2 convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
    // Same, with the local point taken relative to the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
    Vec2 convertToNodeSpaceAR(const Vec2& world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
    // The content rectangle in the parent's coordinates (axis-aligned box around it).
    Rect getBoundingBox() const;
    // Moves on whenever the position, rotation, scale, anchor point, content size or parent of
    // any node changes, and when a subclass reports a change to geometry of its own: whatever
    // was worked out from the geometry of nodes still holds while the stamp stands still.
    // Main thread only, like the scene graph.
    static uint64_t getGeometryStamp() { return geometryStamp_; }

    // Life cycle. onEnter/onExit run when the node joins/leaves a running scene; nodes that are
    // not running have their updates, timers, actions and listeners paused.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's and its children's actions, timers and listeners for good.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // A modal node covers what is beneath it: while it is in the running scene and visible, new
    // touches reach only listeners on it and inside it, and nothing below hears them (see
    // EventDispatcher::setModal). For every screen that covers the game: overlays, dialogs,
    // panels.
    void setModal(bool modal);
    bool isModal() const { return modal_; }

    // Per-frame update: update(dt) runs every frame, in the order the nodes registered.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Timed callbacks. interval 0 = every frame; repeat = how many times after the first
    // (kRepeatForever for ever); delay before the first call. The key names the timer.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Freezes / resumes this node's updates, timers, actions and listeners (not its children's).
    virtual void pause();
    virtual void resume();

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Drawing: visit() walks the subtree in z order, draw() emits this node alone.
    virtual void visit(Renderer& renderer, const VisitContext& parent);
    virtual void draw(Renderer& renderer, const AffineTransform& world) {}
    // The world transform cached by the last visit.
    const AffineTransform& getCachedWorldTransform() const { return worldTransform_; }
    // Opacity and tint as drawn in the current visit (ancestors included); for draw().
    uint8_t getDrawOpacity() const { return drawOpacity_; }
    const Color3B& getDrawColor() const { return drawColor_; }

    // Tree dump
    virtual void describe(NodeDescription& out) const {}

    // Arrival counter of this node in its parent (breaks z ties).
    uint32_t getOrderOfArrival() const { return arrival_; }

protected:
    ~Node() override;

    void markTransformDirty()
    {
        transformDirty_ = true;
        ++geometryStamp_;
    }
    // For subclasses whose geometry has parts of its own (a collider's shape): moves the
    // geometry stamp on.
    static void noteGeometryChange() { ++geometryStamp_; }
    Scheduler& scheduler() const;
    ActionManager& actionManager() const;
    EventDispatcher& eventDispatcher() const;

    void insertChild(Node* child, int localZ);
    void detachChild(Node* child, size_t index, bool cleanup);

private:
    static inline uint64_t geometryStamp_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float rotation_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    int localZ_ = 0;
    uint32_t arrival_ = 0;
    bool visible_ = true;
    bool running_ = false;
    bool modal_ = false;
    bool cascadeColor_ = false;
    bool childrenSorted_ = true;
    mutable bool transformDirty_ = true;
    bool worldDirty_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    int tag_ = kInvalidTag;
    std::string name_;
    Node* parent_ = nullptr;
    RefVector<Node> children_;
    mutable AffineTransform localTransform_;
    AffineTransform worldTransform_;
    uint8_t drawOpacity_ = 255;
    Color3B drawColor_ = Color3B::white();
};

}  // namespace eng
