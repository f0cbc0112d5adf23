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

    ColliderManager() = default;

protected:
    ~ColliderManager() override = default;

private:
    enum class Event { Enter, Stay, Exit };
    static void notify(Collider* target, Collider* other, Event event);

    eng::RefVector<Collider> colliders;
    eng::RefVector<Collider> triggers;
    std::vector<std::vector<int32_t>> touching;
    bool debugDraw = false;
    std::vector<eng::Vec2> outline;  // scratch for debug drawing

    static ColliderManager* _instance;
};
