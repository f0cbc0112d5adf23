#pragma once

#include "engine/math/Vec2.h"

class MovePath;

// What the zombies and the map objects ask of the spawner of their battle. The spawner
// implements it; they know no more of it than this.
class SpawnerLink {
public:
    // A zombie of the waves is dead: one fewer to kill before the next wave.
    virtual void CutNumber() = 0;
    // A worm burst at position on its way along route: its small worms follow it from there.
    virtual void ExpWorm(int pathId, eng::Vec2 position, const MovePath& route) = 0;
    // A map object that kept the last paths open is gone: they close.
    virtual void setLastPathsClosed(bool closed) = 0;

protected:
    virtual ~SpawnerLink() = default;
};
