#pragma once

#include <cstdint>
#include <vector>

#include "collision/Collider.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

// The game's hit detection: every registered collider (zombies, obstacles, the prop) is tested
// against every registered trigger (bullets, blasts, skill areas) once per frame, and both get
// enter, stay or exit from the pair's state in the previous frame - the collider first.
//
// A singleton node, never destroyed: the battle layer attaches it and schedules its update;
// clearColliderManager() empties and detaches it at the end of a battle. Registration holds a
// reference; nothing is notified on registration, removal or clearing. Main thread only.
class ColliderManager : public eng::Node {
public:
    static ColliderManager* getInstance();

    // Appends c (no duplicate check); its pairs start apart.
    void addCollider(Collider* c);
    // Appends t, unless no collider is registered: then t is dropped and never registered.
    void addTrigger(Collider* t);
    // Removes the first registration of c / t; nothing happens when it is not registered.
    void delCollider(Collider* c);
    void delTrigger(Collider* t);
    // Drops every registration and detaches the manager (which also stops its update).
    void clearColliderManager();

    // Coarse test: the axis-aligned boxes in their parents' coordinates intersect (touching
    // counts); always true for obstacles and skill areas.
    bool isRectCollider(Collider* c, Collider* t);
    // Fine test: the oriented boxes overlap; always true when neither uses points.
    bool isOBBCollider(Collider* c, Collider* t);

    // The sweep. Handlers may register and deregister anything: sizes and entries are read
    // again after every notification, and the pair is held alive while it is notified.
    void update(float dt) override;

    const eng::RefVector<Collider>& getColliders() const { return colliders; }
    const eng::RefVector<Collider>& getTriggers() const { return triggers; }
    // 1 when collider i and trigger j touched at their last test; 0 otherwise or out of range.
    int getTouchState(size_t collider, size_t trigger) const;

    // Debug drawing: every registered box as an outline (colliders green, triggers yellow,
    // anything touching red).
    void setDebugDraw(bool on) { debugDraw = on; }
    bool isDebugDraw() const { return debugDraw; }
    void draw(eng::Renderer& renderer, const eng::AffineTransform& world) override;

protected:
    ~ColliderManager() override = default;

private:
    ColliderManager() = default;

    enum class Event { Enter, Stay, Exit };
    static void notify(Collider* target, Collider* other, Event event);

    // The sweep's memory of one list position: the object's rectangle and box, kept while
    // everything they are computed from is unchanged - its transform, size, anchor and shape
    // (by the collider's shape key, which no other collider ever has, so an object made where a
    // freed one lay is never taken for it), and its chain of parents with their transforms.
    // Between two notifications nothing can move, so a check is needed only after a handler
    // has changed the geometry of some node (the node geometry stamp moved on) or the lists;
    // the epoch then moves on. The results are exactly those of building the shapes afresh.
    struct ParentChain {
        static constexpr int kMaxDepth = 8;
        const eng::Node* parent = nullptr;
        uint64_t checkedEpoch = 0;
        uint32_t version = 0;  // moves on whenever the chain is found changed
        bool cacheable = false;
        int depth = 0;
        const eng::Node* ancestors[kMaxDepth] = {};
        eng::AffineTransform locals[kMaxDepth];

        void capture();
        bool unchanged() const;
    };
    struct alignas(64) ShapeCache {
        // What every pair reads, in the first cache line.
        const Collider* node = nullptr;
        uint64_t epoch = 0;
        eng::Rect rect;
        colliderTag tag = tagMapObstacle;
        bool valid = false;
        bool hasRect = false;
        bool hasBox = false;
        bool usesPoints = false;
        // What touching pairs and the checks read.
        OrientedBoundingBox box;
        uint64_t shapeKey = 0;
        uint32_t chainVersion = 0;
        size_t chain = 0;
        eng::AffineTransform local;
        eng::Size size;
        eng::Vec2 anchor;
    };
    // The chain of parents above `parent`, checked in this epoch.
    size_t chainOf(const eng::Node* parent);
    bool stillMatches(const ShapeCache& s, const Collider* c);
    void capture(ShapeCache& s, Collider* c);
    // The shapes at a list position, checked for this epoch.
    ShapeCache& shapeOf(std::vector<ShapeCache>& cache, size_t index, Collider* c)
    {
        if (index < cache.size()) {
            ShapeCache& s = cache[index];
            if (s.epoch == epoch && s.node == c && s.valid) {
                return s;
            }
        }
        return revalidate(cache, index, c);
    }
    ShapeCache& revalidate(std::vector<ShapeCache>& cache, size_t index, Collider* c);
    const eng::Rect& rectOf(ShapeCache& s, Collider* c);
    const OrientedBoundingBox& boxOf(ShapeCache& s, Collider* c);
    bool touchesNow(Collider* c, ShapeCache& cs, Collider* t, ShapeCache& ts);
    // Starts an epoch: every shape is checked again before it is used.
    void beginEpoch();

    eng::RefVector<Collider> colliders;
    eng::RefVector<Collider> triggers;
    std::vector<std::vector<int32_t>> touching;
    bool debugDraw = false;
    std::vector<eng::Vec2> outline;  // scratch for debug drawing
    std::vector<ShapeCache> colliderShapes;
    std::vector<ShapeCache> triggerShapes;
    std::vector<ParentChain> chains;
    uint64_t epoch = 1;
    uint64_t epochGeometry = 0;  // the node geometry stamp when the epoch began
    uint64_t listsVersion = 0;   // moves on with every registration and removal
    uint64_t epochLists = 0;

    static ColliderManager* _instance;
};
