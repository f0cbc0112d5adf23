#include "collision/Collider.h"

uint64_t Collider::nextShapeKey()
{
    // Main thread only, like everything about colliders; 64 bits never run out. A new key means
    // a new shape (kind, points, tag): whatever was worked out from geometry is stale.
    static uint64_t last = 0;
    noteGeometryChange();
    return ++last;
}

eng::RefPtr<Collider> Collider::createWithTag(const std::string& picture, colliderTag tag, bool fromFrame)
{
    eng::RefPtr<Collider> c(new Collider());
    if (!c->intWithTag(picture, tag, fromFrame)) {
        return nullptr;
    }
    return c;
}

eng::RefPtr<Collider> Collider::createWithPoint(const std::string& picture, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c,
                                                eng::Vec2 d, colliderTag tag, bool fromFrame)
{
    eng::RefPtr<Collider> collider(new Collider());
    if (!collider->initWithPoint(picture, a, b, c, d, tag, fromFrame)) {
        return nullptr;
    }
    return collider;
}

bool Collider::intWithTag(const std::string& picture, colliderTag tag_, bool fromFrame)
{
    if (!eng::Sprite::init()) {
        return false;
    }
    usesPoints = false;
    shapeKey = nextShapeKey();
    loadPicture(picture, fromFrame);
    tag = tag_;
    getColliderBox();
    return true;
}

bool Collider::initWithPoint(const std::string& picture, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d,
                             colliderTag tag_, bool fromFrame)
{
    if (!eng::Sprite::init()) {
        return false;
    }
    usesPoints = true;
    shapeKey = nextShapeKey();
    loadPicture(picture, fromFrame);
    tag = tag_;
    // Stored as a, d, c, b: corner 1 and corner 3 are a's two neighbours either way round, so
    // the box's axes come out the same for points given clockwise or counter-clockwise.
    points[0] = a;
    points[1] = d;
    points[2] = c;
    points[3] = b;
    getColliderBox();
    return true;
}

bool Collider::initWithPoint(const std::string& picture, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d)
{
    return initWithPoint(picture, a, b, c, d, tagMapObstacle, false);
}

void Collider::loadPicture(const std::string& picture, bool fromFrame)
{
    // A missing picture leaves the empty sprite (zero size); the engine logs and counts it.
    if (fromFrame) {
        setSpriteFrame(picture);
    } else {
        setTexture(picture);
    }
}

eng::Rect Collider::getRect()
{
    rect = getBoundingBox();
    return rect;
}

OrientedBoundingBox Collider::getOBB()
{
    return refreshOBB();
}

const OrientedBoundingBox& Collider::refreshOBB()
{
    buildOBB(obb);
    return obb;
}

void Collider::buildOBB(OrientedBoundingBox& out) const
{
    if (usesPoints) {
        out.Init(points, this);
    } else {
        out.Init(this);
    }
}

void Collider::getColliderBox()
{
    if (usesPoints) {
        refreshOBB();
    } else {
        getRect();
    }
}
