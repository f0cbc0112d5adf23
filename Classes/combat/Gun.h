#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The gun the shooter holds: a sprite child of the shooter with the firing statistics of one
// gun number. It times its bursts, spends the saved coins on ammunition and turns shots into
// bullets, or, for spread guns, into an instant cone of damage. One object per battle; a gun
// change re-initialises it with another number.
// What a gun asks of the shooter that holds it (its parent). The shooter implements it.
class GunHolder {
public:
    // The kick of a shot, recoil units.
    virtual void FireShake(float recoil) = 0;
    // A burst or volley was paid: the battle's coin display follows.
    virtual void refreshCurrency() = 0;

protected:
    virtual ~GunHolder() = default;
};

class Gun : public eng::Sprite {
public:
    static constexpr int kSpreadType = 2;
    static constexpr int kShellLauncher = 3015;

    Gun() = default;

    // The node is not used. Null only when the sprite cannot be initialised.
    static eng::RefPtr<Gun> createWithGunNum(int gunNum, eng::Node* owner);
    // Reads the gun's statistics and resets timers and fire; called again at every gun change.
    bool initWithGunNum(int gunNum, eng::Node* owner);
    // Skill bonuses: attack and rate are fractions (attack x (1 + a), interval x (1 - r)), the
    // chances are percent points added.
    void addPlayerInfoToGun(float attackBonus, float rateBonus, float critBonus, float pierceBonus, float stunBonus);

    // Aim in degrees, 0 up, positive to the left. The gun does not turn: the shooter does.
    void SetAngle(float degrees) { aimAngle = degrees; }
    void SetFire(bool on) { firing = on; }
    int GetAuto() const { return autoFire; }
    int GetGunType() const { return gunType; }
    int GetGunNum() const { return gunNum; }

    // Refreshes the muzzle's world position from the gun's place and the per-gun offsets.
    void SetFirePos();
    // One shell of the shell launcher towards target (a tap); ignored while the shot timer refills.
    void Fire(eng::Vec2 target);
    // One step of automatic fire (from update).
    void Fire(float dt);
    void update(float dt) override;

    float getAimAngle() const { return aimAngle; }
    bool isFiring() const { return firing; }
    float getAttack() const { return attack; }
    float getBulletsPerBurst() const { return bulletsPerBurst; }
    float getBulletCost() const { return bulletCost; }
    float getBurstInterval() const { return burstInterval; }
    float getBurstTimer() const { return burstTimer; }
    float getShotInterval() const { return shotInterval; }
    float getShotTimer() const { return shotTimer; }
    float getRecoil() const { return recoil; }
    float getCritChance() const { return critChance; }
    float getPierceChance() const { return pierceChance; }
    float getStunChance() const { return stunChance; }
    int getShotsInBurst() const { return shotsInBurst; }
    eng::Vec2 getMuzzle() const { return muzzle; }

protected:
    ~Gun() override = default;

private:
    // A spread volley: effects and damage over the cone in front of the shooter.
    void fireSpread();
    // One bullet of a projectile burst, or the burst's close.
    void fireProjectile();
    // The shooter (parent) and the battle layer (its parent); null when not attached.
    GunHolder* shooter() const;
    eng::Node* battleLayer() const;
    void refreshCurrency() const;

    float aimAngle = 0;
    bool firing = false;
    float attack = 0;
    float bulletsPerBurst = 0;
    float bulletCost = 0;
    int autoFire = 0;
    float burstInterval = 0;
    float burstTimer = 0;
    float shotTimer = 0;
    float shotInterval = 0;
    float recoil = 0;
    float critChance = 0;
    float pierceChance = 0;
    float stunChance = 0;
    int gunNum = 0;
    int gunType = 0;
    int shotsInBurst = 0;
    eng::Vec2 muzzle;
};
