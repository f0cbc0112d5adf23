#pragma once

// A zombie. The spawner makes it on a path id, adds it to the map layer and registers it as a
// collider; from then on it runs itself from its per-frame update: it walks its path with the
// walking animation of the segment's direction, and at the path's end stands and hits the
// shooter every attackInterval seconds. Bullets and skill areas hit it through OnColliderEnter,
// some guns through beAttack directly. Hits flash it red and jolt it; bullets may stun it, the
// ice skill freezes it (double damage, no walking), the shield zombie raises a shield (a fifth
// of the damage, no walking). At 0 hit points it deregisters, pays coins scaled by the combo,
// counts towards the daily missions, bleeds, plays its death and tells the spawner.
//
// Place in the scene: child of the map layer, whose parent is the battle layer; the zombie
// finds the shooter (Player) and the combo counter (ComboShow) among the battle layer's
// children, and lays its blood on the map layer. Without them it still works: attacks reach
// nobody, and a death pays as the first kill of a combo.

#include <cstdint>
#include <functional>

#include "collision/Collider.h"
#include "combat/Hittable.h"
#include "enemies/MovePath.h"
#include "enemies/SpawnerLink.h"
#include "engine/base/Ref.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Player;
class ComboShow;

class Enemy : public Collider, public Hittable {
public:
    // Type id of a zombie made from the factory's arguments instead of the zombie table.
    static constexpr int kCustomType = -1;
    static constexpr float kStepPerSpeed = 0.02f; // units per frame per point of speed
    static constexpr float kSnapDistance = 2;     // a waypoint this close is taken as reached
    static constexpr int kZOrderTop = 720;        // z order is kZOrderTop - y: lower is nearer
    static constexpr float kWalkFrameTime = 0.15f;
    static constexpr float kIceFrameTime = 0.04f;
    static constexpr float kShieldFrameTime = 0.03f;
    static constexpr float kDeathFrameTime = 0.04f;
    static constexpr int kIceFrames = 12;
    static constexpr int kDeathFrames = 23;
    static constexpr int kAttackFrames = 4;
    static constexpr float kStunDuration = 1;
    static constexpr float kShieldDuration = 3;
    static constexpr float kFlashRedTime = 0.08f; // a hit's red tint and jolt
    static constexpr float kFlashSlowTime = 0.2f; // the slowed pace after the red

    Enemy() = default;

    // A zeroed zombie made a rectangle collider ("bullet.png", tagEnemy) and initialised with
    // initWithInfo. hp, atk and speed count only for typeId -1; the fourth argument is not
    // used. Null when the collider cannot be made.
    static eng::RefPtr<Enemy> createWithInfo(int typeId, float hp, float atk, float unused, float speed, int pathId);
    // Table values and mode, the ice overlay, feet anchor, the path (end ring by type) with the
    // zombie at its first waypoint, and the per-frame update. Always true.
    bool initWithInfo(int typeId, float hp, float atk, float unused, float speed, int pathId);
    // Hit points, attack, interval, speed and coins from the zombie table, scaled by the mode;
    // no attack while the tutorial ("guide" 0) runs.
    void initEnemyWithType();

    // The spawner, told of the death and asked for the worm burst; not owned, may be null.
    void SetCreator(SpawnerLink* c) { creator = c; }
    SpawnerLink* getCreator() const { return creator; }
    void setPath(const MovePath& p) { path = p; }
    void setPath(int id, PathEndType end) { path.setPathByID(id, end); }
    // Moves the path's nowIndex only (nextIndex stays).
    void SetPathIndex(int i) { path.nowIndex = i; }

    // The zombie's life: shield, z order, hit flash, colour and pace, held states, walking or
    // attacking, death, attack timer.
    void update(float dt) override;
    // One step along the path at `speed` (units per frame x 50), or one attack check at its end.
    void enemyActive(float speed);
    // Builds the walking animation of d into currentAnimation (not run); dirArrived only stops
    // every action.
    void setNowAnim(move_Direction d);
    // Builds the attack (attack true) or plain walking animation of a straight direction;
    // slanted and arrived directions build nothing.
    void setNowAnim(move_Direction d, bool attack);
    // One hit on the shooter; the small worm hurts itself by 1.
    void Attack();
    // Takes damage (doubled frozen, a fifth shielded; the jumper takes 1 while it walks and
    // lands at its path's end). The flags change nothing. hp may go below 0: the next update
    // starts the death.
    void beAttack(float damage, bool, bool, bool) override;
    // On a slanted stretch (dirSlantLeft, dirSlantRight) bullets cannot hit it.
    bool onSlantedStretch() const override { return moveState == dirSlantLeft || moveState == dirSlantRight; }

    void OnColliderEnter(Collider* other) override;
    void OnColliderStay(Collider* other) override {}

    // Raises (true) or lowers the shield, with its animation.
    void ShowShield(bool raise);
    // Ends the frozen state: the thaw animation, during which the zombie still stands.
    void leavFZ();
    // Starts the death: deregistration, combo, coins, missions, then blood, the death
    // animation and the spawner's count, after which the zombie removes itself.
    void playDead();
    // Asks the spawner for the worm burst at the zombie's position, the worms to walk on along
    // its path from there.
    void ExpWorm();

    // What the tests and the battle read.
    move_Direction getMoveState() const { return moveState; }
    // Sets the state directly (tests, and the guns that look at it).
    void setMoveState(move_Direction d) { moveState = d; }
    const MovePath& getPath() const { return path; }
    int getTypeId() const { return typeId; }
    int getKind() const { return kind; }
    int getFrameCount() const { return frameCount; }
    bool isDead() const { return dead; }
    float getHp() const { return hp; }
    float getMaxHp() const { return maxHp; }
    float getAttack() const { return attack; }
    float getAttackInterval() const { return attackInterval; }
    float getAttackTimer() const { return attackTimer; }
    float getBaseSpeed() const { return baseSpeed; }
    float getSpeed() const { return speed; }
    float getGold() const { return gold; }
    bool isFrozen() const { return frozen; }
    float getFreezeDuration() const { return freezeDuration; }
    bool isShielded() const { return shielded; }
    int getShieldCount() const { return shieldCount; }
    bool isStunned() const { return stunned; }
    float getStunTimer() const { return stunTimer; }
    int getSpawnPathId() const { return spawnPathId; }
    eng::Sprite* getIceSprite() const { return iceSprite.get(); }
    eng::Sprite* getEffectSprite() const { return effectSprite.get(); }
    eng::Animation* getCurrentAnimation() const { return currentAnimation.get(); }

protected:
    ~Enemy() override = default;

private:
    // The battle layer (the map layer's parent) and what the zombie finds on it; null when the
    // zombie is not in a battle.
    eng::Node* battleLayer() const;
    Player* shooter() const;
    ComboShow* comboCounter() const;
    // Frames name(kind, first + i) ... for i in [0, count); missing frames keep their slot.
    static eng::RefPtr<eng::Animation> framesOf(const char* format, int kind, int first, int count, float delay);
    // Runs currentAnimation for ever on the zombie.
    void loopCurrentAnimation();
    // Asks for the red flash, jolt and slow-down of a hit, by the walking direction; the next
    // update starts it, afresh if one is running.
    void runHitFlash();
    // Counts down the hit flash (undoing the jolt when the red ends) and starts one asked for.
    void runEffects(float dt);
    // Drops the flash, putting the zombie back where the jolt took it from (death).
    void endEffects();
    // Colour and speed from the effects running now: red while a flash is red, the ice tint
    // while frozen, thawing or iced, else white; standing while frozen, thawing or shielded,
    // else slowed while a flash slows it, else baseSpeed. Nothing else sets them.
    void showEffects();
    // Coins for a kill that is the n-th of the combo.
    void payCoins(int comboNum);
    void countMissions();
    // The first step of the death sequence: the splash, the worm burst, the body's new anchor.
    void bleed();
    // Plays the freeze (true) or thaw animation on a fresh effect sprite, then `done`.
    void runIceEffect(bool freeze, std::function<void()> done);

    move_Direction moveState = dirUp;
    eng::RefPtr<eng::Sprite> iceSprite;
    eng::RefPtr<eng::Sprite> effectSprite;
    int32_t frameCount = 0;
    int32_t typeId = 0;
    int32_t kind = 0;
    bool dead = false;
    float maxHp = 0;
    float hp = 0;
    float attack = 0;
    float attackInterval = 0;
    float baseSpeed = 0;
    float speed = 0;
    float attackTimer = 0;
    float gold = 0;
    bool frozen = false;
    float freezeTimer = 0;
    float freezeDuration = 0;
    int32_t shieldCount = 0;
    bool shielded = false;
    float shieldTimer = 0;
    float shieldDuration = 0;
    bool stunned = false;
    float stunDuration = 0;
    float stunTimer = 0;
    // The hit flash: time left of its red and of its slowed pace, the pace, the jolt it put on
    // the position; and the flash asked for by a hit, started at the next update.
    float flashRedLeft = 0;
    float flashSlowLeft = 0;
    float flashPace = 1;
    eng::Vec2 flashJolt;
    bool flashPending = false;
    eng::Vec2 pendingJolt;
    float pendingPace = 1;
    int32_t thawsPlaying = 0;       // the zombie stands while any thaw plays
    bool iced = false;              // an ice area's tint, from its end until a thaw has played
    eng::Node* layerNode = nullptr; // the parent, remembered at death or shield; not owned
    int32_t spawnPathId = 0;
    MovePath path;
    eng::RefPtr<eng::Animation> currentAnimation;
    SpawnerLink* creator = nullptr; // not owned
};
