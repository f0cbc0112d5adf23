#pragma once

#include <cstdint>

// The role of a collider, fixed when it is initialised. Values are stored by the level layouts,
// so they never change; 4 is unused.
enum colliderTag : int32_t {
    tagMapObstacle = 0,     // invisible level obstacles and map props (collider)
    tagPlayer = 1,          // the shooter's body (offered as a trigger)
    tagBullet = 2,          // bullets and blasts (trigger)
    tagEnemy = 3,           // zombies (collider)
    tagSkill = 5,           // skill areas (trigger)
    tagMapLowObstacle = 6,  // low obstacles that lobbed shells fly over (collider)
};
