#pragma once

// So far only the two enumerations the zombie and the bullets share; the path value type and
// its builder come with the movement code.

#include <cstdint>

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
