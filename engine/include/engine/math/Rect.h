/*
 * Describes a box as one corner plus a size, and derives the far edges and the middle on each
 * call, so moving the origin moves the whole box. The point and overlap tests work only through
 * those edge getters.
 */
#pragma once

#include <algorithm>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace eng {

// Axis-aligned rectangle: origin is the lower-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const
    {
        // A negative width puts the maximum below the minimum, so no point passes. Boxes spanning
        // x 0 to 10 and 10 to 20 both accept a point at x = 10.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as intersecting.
    constexpr bool intersectsRect(const Rect& r) const
    {
        // Looks for a gap on one of the four sides and negates the answer; with edges at 10 and
        // 10, 10 < 10 is false, so there is no gap.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Compares without tolerance in the origin, so a rounding difference there makes two
    // rectangles unequal.
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
