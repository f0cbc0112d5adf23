#pragma once

// What a bullet and a spreading gun ask of the thing they hit (a zombie implements it). A
// collider tagged tagEnemy is reached through this by a cast; one that does not implement it is
// skipped as before.
class Hittable {
public:
    // Takes damage; the three flags change nothing.
    virtual void beAttack(float damage, bool, bool, bool) = 0;
    // True while it walks a slanted stretch of its path, where bullets cannot hit it.
    virtual bool onSlantedStretch() const = 0;

protected:
    virtual ~Hittable() = default;
};
