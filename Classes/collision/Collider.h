#pragma once

#include <cstdint>
#include <string>

#include "collision/OrientedBoundingBox.h"
#include "collision/colliderTag.h"
#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Sprite.h"

// Everything that hits or is hit: a sprite with a role and a shape. A rectangle collider uses
// its content rectangle, a point collider four corners given in its own coordinates relative to
// the anchor point; both follow the node's transform. Boxes are rebuilt for every test, so a
// moved node is tested where it is now.
//
// Registration with the collider manager is separate and holds its own reference: removing a
// collider from the scene does not deregister it.
class Collider : public eng::Sprite {
public:
    Collider() = default;

    // Rectangle collider; null only when the sprite cannot be initialised.
    static eng::RefPtr<Collider> createWithTag(const std::string& picture, colliderTag tag, bool fromFrame);
    // Point collider with corners a, b, c, d (consecutive, either way round).
    static eng::RefPtr<Collider> createWithPoint(const std::string& picture, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c,
                                                 eng::Vec2 d, colliderTag tag, bool fromFrame);

    // The picture is a sprite-frame name when fromFrame, else a file; a picture that cannot be
    // loaded leaves an empty sprite of zero size and is not a failure.
    bool intWithTag(const std::string& picture, colliderTag tag, bool fromFrame);
    bool initWithPoint(const std::string& picture, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d,
                       colliderTag tag, bool fromFrame);
    // Obstacle form: tag tagMapObstacle, picture from a file.
    bool initWithPoint(const std::string& picture, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d);

    // The content rectangle in the parent's coordinates, axis-aligned; also kept in `rect`.
    eng::Rect getRect();
    // The world box from the points or the content rectangle, rebuilt now; also kept in `obb`.
    OrientedBoundingBox getOBB();
    // Refreshes the stored box of this collider's kind (obb for points, rect otherwise).
    void getColliderBox();
    // getOBB without the copy: rebuilds `obb` and returns it.
    const OrientedBoundingBox& refreshOBB();
    // Builds the world box into out, leaving the stored one alone.
    void buildOBB(OrientedBoundingBox& out) const;

    // Sent by the collider manager, first to the collider, then to the trigger of a pair.
    virtual void OnColliderEnter(Collider* other) {}
    virtual void OnColliderStay(Collider* other) {}
    virtual void OnColliderExit(Collider* other) {}

    colliderTag getColliderTag() const { return tag; }
    bool isPointCollider() const { return usesPoints; }
    // The four corners of a point collider in stored order (a, d, c, b); zero otherwise.
    const eng::Vec2* getPoints() const { return points; }
    // Names the shape (kind, points, tag) this collider has now: a new key is drawn at
    // construction and by every initialiser, from a count shared by all colliders, so no two
    // shapes ever share one - not even those of a freed collider and a new one at its address.
    uint64_t getShapeKey() const { return shapeKey; }

protected:
    ~Collider() override = default;

    colliderTag tag = tagMapObstacle;
    eng::Rect rect;
    OrientedBoundingBox obb;
    bool usesPoints = false;
    eng::Vec2 points[4];

private:
    static uint64_t nextShapeKey();
    void loadPicture(const std::string& picture, bool fromFrame);

    uint64_t shapeKey = nextShapeKey();
};
