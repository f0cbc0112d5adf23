#include "collision/OrientedBoundingBox.h"

#include "engine/scene/Node.h"

void OrientedBoundingBox::Init(const eng::Node* node)
{
    const eng::Size& size = node->getContentSize();
    const eng::Vec2& anchor = node->getAnchorPoint();
    float left = -anchor.x * size.width;
    float right = (1 - anchor.x) * size.width;
    float bottom = -anchor.y * size.height;
    float top = (1 - anchor.y) * size.height;
    const eng::Vec2 points[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    Init(points, node);
}

void OrientedBoundingBox::Init(const eng::Vec2 points[4], const eng::Node* node)
{
    // One world transform for the four corners: the same arithmetic as converting each point
    // with the anchor-relative conversion, without walking the parents four times.
    eng::AffineTransform world = node->getNodeToWorldTransform();
    eng::Vec2 anchor = node->getAnchorPointInPoints();
    for (int i = 0; i < 4; ++i) {
        corners[i] = world.apply(points[i] + anchor);
    }
    computeAxes();
}

void OrientedBoundingBox::computeAxes()
{
    eng::Vec2 edge0 = corners[1] - corners[0];
    eng::Vec2 edge1 = corners[3] - corners[0];
    axes[0] = edge0 / edge0.dot(edge0);
    axes[1] = edge1 / edge1.dot(edge1);
    origins[0] = corners[0].dot(axes[0]);
    origins[1] = corners[0].dot(axes[1]);
}

bool OrientedBoundingBox::IsOverlapsTo(const OrientedBoundingBox& other) const
{
    // Projections are single precision; the range and its comparison are double, with the far
    // end summed in single precision first.
    for (int k = 0; k < 2; ++k) {
        const eng::Vec2 axis = axes[k];
        float t = other.corners[0].dot(axis);
        double tMin = t;
        double tMax = t;
        for (int i = 1; i < 4; ++i) {
            t = other.corners[i].dot(axis);
            if (t < tMin) {
                tMin = t;
            } else if (t > tMax) {
                tMax = t;
            }
        }
        float far = origins[k] + 1.0f;
        if (tMin > static_cast<double>(far) || tMax < static_cast<double>(origins[k])) {
            return false;
        }
    }
    return true;
}
