#pragma once

#include <string>

#include "collision/Collider.h"
#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

// Every projectile: ordinary bullets, rockets, the lobbed shell, and the invisible blast that a
// bursting rocket or shell leaves. A trigger registered by whoever fires it; it flies a fixed
// number of pixels per frame, lives a fixed time, and on touching a collider passes, vanishes,
// sparks or bursts. The damage itself is taken by the zombie or prop, whose handler runs first.
class Bullet : public Collider {
public:
    // bulletType of the blast a rocket or shell leaves.
    static constexpr int kBlast = -2;
    static constexpr int kShell = 3015;

    Bullet() = default;

    // cost is not used; type is the firing gun's number or kBlast. Speed comes from the gun
    // table ("FlyRate") for guns; the argument is used only by blasts.
    static eng::RefPtr<Bullet> createWithCost(int cost, int attack, int type, float angle, float lifetime, float speed,
                                              eng::Vec2 target);
    bool initWithCost(int cost, int attack, int type, float angle, float lifetime, float speed, eng::Vec2 target);

    void setStartPos(eng::Vec2 position) { setPosition(position); }
    void addPlayerInfoToGun(float crit, float pierce, float stun);

    int getAllAttack() const { return attack; }
    float GetCritChance() const { return critChance; }
    float GetPierceChance() const { return pierceChance; }
    float GetStunChance() const { return stunChance; }
    int GetBulletType() const { return bulletType; }
    float getAngle() const { return angle; }
    float getLifetime() const { return lifetime; }
    float getSpeed() const { return speed; }
    eng::Vec2 getVelocity() const { return velocity; }
    bool isMoving() const { return moving; }

    // Turns the flight by a whole number of degrees drawn from [low, high], 0 the most likely.
    void setShift(int high, int low);
    // Engine rotation -angle; velocity from speed and angle.
    void setBulletRotation();
    // One frame of flight (not scaled by the frame time); a shell bursts at its target's height.
    void MoveBullet();
    void update(float dt) override;
    void OnColliderEnter(Collider* other) override;

protected:
    ~Bullet() override = default;

private:
    bool isRocket() const { return bulletType == 3010 || bulletType == 3014; }
    // Stops, leaves the sweep, puts a blast at blastPos that is a live trigger for delay seconds,
    // plays the burst animation of frameCount frames and removes itself.
    void burst(bool withSound, int frameCount, eng::Vec2 blastPos, float delay, bool onZombie);
    // Ordinary bullet on an obstacle: stops, leaves the sweep, plays the ricochet and goes.
    void spark();

    int attack = 0;
    float angle = 0;
    float lifetime = 0;
    float elapsed = 0;
    float speed = 0;
    eng::Vec2 velocity;
    eng::Vec2 target;
    int bulletType = 0;
    float critChance = 0;
    float pierceChance = 0;
    float stunChance = 0;
    bool moving = false;
};
