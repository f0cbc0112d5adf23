#pragma once

// The zombie. So far: the rectangle collider with its role, the movement state that bullets
// and skill areas look at, hit points, and the hits of OnColliderEnter (bullet critical and
// stun rolls, skill damage) with the damage rule of beAttack for frozen and shielded zombies.
// Not yet: the table set-up by mode, the path and walking, animations, the hit flash, freezing,
// the shield, attacks on the shooter and the death.

#include "collision/Collider.h"
#include "enemies/MovePath.h"
#include "engine/base/Ref.h"

class Enemy : public Collider {
public:
    Enemy() = default;

    // Type -1 takes hp and atk from the arguments; other types read "Hp" and "Atk" from the
    // zombie table. The fourth argument is not used. Null when the collider cannot be made.
    static eng::RefPtr<Enemy> createWithInfo(int typeId, float hp, float atk, float unused, float speed, int pathId);
    bool initWithInfo(int typeId, float hp, float atk, float unused, float speed, int pathId);

    void OnColliderEnter(Collider* other) override;
    void OnColliderStay(Collider* other) override {}

    // Takes damage (doubled while frozen, a fifth while shielded). The flags change nothing.
    void beAttack(float damage, bool, bool, bool);

    move_Direction getMoveState() const { return moveState; }
    // Until paths exist, tests and callers set the state directly.
    void setMoveState(move_Direction d) { moveState = d; }
    float getHp() const { return hp; }
    float getMaxHp() const { return maxHp; }
    bool isStunned() const { return stunned; }
    int getTypeId() const { return typeId; }

protected:
    ~Enemy() override = default;

private:
    move_Direction moveState = dirUp;
    int typeId = 0;
    bool dead = false;
    float maxHp = 0;
    float hp = 0;
    float attack = 0;
    float baseSpeed = 0;
    float speed = 0;
    bool frozen = false;
    bool shielded = false;
    bool stunned = false;
    int spawnPathId = 0;
};
