#pragma once

#include "engine/math/Vec2.h"

namespace eng {
class Node;
}

// A box in world coordinates for the separating-axis test: four consecutive corners, the two
// edge axes from corner 0 scaled by the inverse of their squared length (so the box projects
// onto [origin, origin + 1] on each), and those origins. A new box is all zero.
struct OrientedBoundingBox {
    eng::Vec2 corners[4];
    eng::Vec2 axes[2];
    float origins[2] = {0, 0};

    // Corners from the node's content rectangle, bottom-left first, counter-clockwise.
    void Init(const eng::Node* node);
    // Corners from four points in the node's coordinates relative to its anchor point.
    void Init(const eng::Vec2 points[4], const eng::Node* node);

    // One-way test: true when neither of this box's axes separates the other box. Two boxes
    // overlap when the test holds both ways. Touching edges overlap; a zero-size box has NaN
    // axes, which never separate.
    bool IsOverlapsTo(const OrientedBoundingBox& other) const;

private:
    void computeAxes();
};
