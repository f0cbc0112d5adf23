#pragma once

// A zombie's route: a few waypoints from beyond a screen edge to a ring around the shooter,
// built from one of 25 fixed shapes with random offsets, and the direction of the segment being
// walked. The zombie does the walking (Enemy); the path only knows its points and indices.

#include <cstdint>

#include "engine/math/Vec2.h"

// How a path ends: the ring a zombie stops on.
enum PathEndType : int32_t {
    nearRing = 1,
    farRingA = 2,
    farRingB = 3,
    farRingC = 4,
};

// The direction of a zombie's current path segment, or its arrival.
enum move_Direction : int32_t {
    dirSlantRight = -2,
    dirSlantLeft = -1,
    dirUp = 0,
    dirDown = 1,
    dirRight = 2,
    dirLeft = 3,
    dirArrived = 4,
};

// A plain value, copied whole (each zombie keeps its own); no allocation. A new path is all
// zero: no points, indices 0.
class MovePath {
public:
    static constexpr int kMaxPoints = 100;
    static constexpr int kFirstShape = 1;
    static constexpr int kLastShape = 25;
    // The rings are centred a little above the shooter's feet.
    static constexpr float kRingCentreX = 640;
    static constexpr float kRingCentreY = 65;
    static constexpr float kNearRadius = 65;
    static constexpr float kFarRadius = 200;

    MovePath() = default;

    // Rebuilds the path as shape id (1 to 25) ending on the ring of `end`, with fresh random
    // offsets. Any other id changes nothing at all; an end outside 1 to 4 leaves the last two
    // waypoints as they were but still counts them.
    void setPathByID(int id, PathEndType end);
    // Writes the two end waypoints at k and k + 1: sideways along the row of waypoint k - 1 to
    // the end's x, then to a point on the upper part of the ring. The angle is drawn whatever
    // the end type.
    void getEnd(PathEndType end, int k);

    // Waypoint nextIndex; the origin (logged) when the index is outside the array.
    eng::Vec2 getNextPoint() const;
    // nowIndex = i; nextIndex = i + 1 while i < pointCount, else i.
    void setNowPoint(int i);
    // The direction from waypoint nowIndex to waypoint nextIndex, floats compared exactly; a
    // segment of no length reads as dirDown. Never dirArrived.
    move_Direction getDirection() const;

    // Waypoint i; the origin (logged) outside the array.
    eng::Vec2 getPoint(int i) const;
    eng::Vec2 getLastPoint() const { return getPoint(pointCount - 1); }
    bool isArrived() const { return nowIndex >= pointCount - 1; }

    int32_t pathId = 0;
    eng::Vec2 startPoint;
    eng::Vec2 waypoints[kMaxPoints];
    int32_t nowIndex = 0;
    int32_t nextIndex = 0;
    int32_t pointCount = 0;
};
