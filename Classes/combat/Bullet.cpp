/*
 * Flies bullets, shells and rockets, and turns some hits into blasts, which are Bullets of type
 * kBlast that do not move. initWithCost fixes angle, speed and lifetime, after which update moves
 * the bullet and ends it when its time is up. ColliderManager's sweep calls OnColliderEnter, which
 * lets the bullet pass, removes it, or hands over to spark or burst. burst creates the blast and
 * registers it as a trigger for a moment. Every path that ends a bullet calls delTrigger first,
 * because the manager holds its own reference and would otherwise go on testing it.
 */
#include "combat/Bullet.h"

#include <cmath>
#include <cstdio>

#include "collision/ColliderManager.h"
#include "combat/Hittable.h"
#include "data/DataSave.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"
#include "services/Audio.h"

namespace {

// Replaces whatever lifetime the caller passed for a shell.
constexpr float kShellLifetime = 5.0f;
constexpr float kBlastScale = 150.0f;
constexpr const char* kBlastPicture = "GameBG/ColliderBg.png";
constexpr int kShellBurstFrames = 23;
constexpr int kRocketBurstFrames = 24;
constexpr float kBurstFrameTime = 0.03f;
constexpr float kBlastRise = 50.0f;  // a burst on an obstacle or at the target blasts this far up
// The delays are how long a blast stays registered as a trigger. The sweep runs once per frame, so
// at 60 frames a second 0.03 s covers about two sweeps.
constexpr float kObstacleBlastDelay = 0.03f;
constexpr float kZombieBlastDelay = 0.02f;
constexpr float kSparkFrameTime = 0.03f;
constexpr int kGunTypeSpread = 2;

// The 20 x 50 shape of every flying bullet, from its anchor forwards.
const eng::Vec2 kShape[4] = {{-10, 0}, {-10, 50}, {10, 50}, {10, 0}};

// fmt must take exactly one int; a result longer than 63 characters is cut off.
std::string format(const char* fmt, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

// Types up to 3006 number their own picture, so 3004 gives bullet4.png; types not named here fall
// back to bullet1.png.
std::string pictureFor(int type)
{
    if (type <= 3006) {
        return format("bullet%d.png", type - 3000);
    }
    if (type == 3010 || type == 3014) {
        return "Rocket_Bullet.png";
    }
    if (type == Bullet::kShell) {
        return "BoomBullet1.png";
    }
    return "bullet1.png";
}

}  // namespace

// Returns null when initialisation fails, so callers have to check the result, as burst does.
eng::RefPtr<Bullet> Bullet::createWithCost(int cost, int attack, int type, float angle, float lifetime, float speed,
                                           eng::Vec2 target)
{
    eng::RefPtr<Bullet> b(new Bullet());
    if (!b->initWithCost(cost, attack, type, angle, lifetime, speed, target)) {
        return nullptr;
    }
    return b;
}

// cost is ignored. Only a blast uses speed_; every other type takes its speed from FlyRate in the
// gun data.
bool Bullet::initWithCost(int /*cost*/, int attack_, int type, float angle_, float lifetime_, float speed_,
                          eng::Vec2 target_)
{
    if (!eng::Sprite::init()) {
        return false;
    }
    target = target_;
    moving = true;
    elapsed = 0;
    bulletType = type;
    if (type == kBlast) {
        moving = false;
        attack = attack_;
        angle = angle_;
        lifetime = lifetime_;
        speed = speed_;
        intWithTag(kBlastPicture, tagBullet, false);
        setScale(kBlastScale);
    } else {
        auto& data = DataSave::getInstance();
        attack = attack_;
        angle = angle_;
        // Spread guns make no bullets; one made with their number anyway has no lifetime.
        if (static_cast<int>(data.ReadGunJson(type, "GunType")) != kGunTypeSpread) {
            lifetime = lifetime_;
        }
        speed = data.ReadGunJson(type, "FlyRate");
        initWithPoint(pictureFor(type), kShape[0], kShape[1], kShape[2], kShape[3], tagBullet, true);
        if (type == kShell) {
            lifetime = kShellLifetime;
            auto anim = eng::Animation::createWithFrameNames("BoomBullet%d.png", 1, 5, 0.07f);
            runAction(eng::RepeatForever::create(eng::Animate::create(anim.get()).get()).get());
        }
        int deviation = static_cast<int>(data.ReadGunJson(type, "BulletDev"));
        // The deviation changes angle, so it has to come before setBulletRotation, which derives
        // the velocity from it.
        setShift(deviation, -deviation);
    }
    setBulletRotation();
    scheduleUpdate();
    return true;
}

// pierce is compared with a roll from 0 to 100, so it is a percentage and not a fraction.
void Bullet::addPlayerInfoToGun(float crit, float pierce, float stun)
{
    critChance = crit;
    pierceChance = pierce;
    stunChance = stun;
}

void Bullet::setShift(int high, int low)
{
    // Tenths of a degree, truncated toward zero: every r in (-10, 10) gives 0, only +-10 D gives
    // +-D, so small deviations are the likely ones.
    int r = eng::Random::intBetween(10 * low, 10 * high);
    angle += static_cast<float>(r / 10);
}

// The angle is measured from straight up and grows to the left: 0 gives a velocity of (0, speed),
// 90 gives (-speed, 0). It must run again whenever angle or speed changes, or the flight keeps the
// old direction.
void Bullet::setBulletRotation()
{
    setRotation(-angle);
    float rad = eng::degreesToRadians(angle);
    velocity = {-speed * std::sin(rad), speed * std::cos(rad)};
}

void Bullet::MoveBullet()
{
    // velocity is the step for one update call and is not scaled by dt.
    setPosition(getPosition() + velocity);
    // Only the height decides that a shell has arrived; target.x plays no part. burst clears
    // moving, so this cannot trigger twice.
    if (bulletType == kShell && getPositionY() >= target.y) {
        burst(false, kShellBurstFrames, getPosition() + eng::Vec2(0, kBlastRise), kObstacleBlastDelay, false);
    }
}

// elapsed keeps counting after burst or spark has stopped the movement, so the node goes when
// either its action sequence or its lifetime ends. A blast ends here too, where delTrigger does
// nothing if burst has already deregistered it.
void Bullet::update(float dt)
{
    if (elapsed < lifetime) {
        elapsed += dt;
        if (moving) {
            MoveBullet();
        }
    } else {
        elapsed = 0;
        ColliderManager::getInstance()->delTrigger(this);
        removeFromParentAndCleanup(true);
        // The removal may have released the last reference, so no member may be touched from here
        // on.
        return;
    }
    // With target.y at 800 the scale is 1.5 at height 400 and 0.5 at heights 0 and 800.
    if (bulletType == kShell) {
        // Largest halfway up, smaller near the muzzle and the target: the lobbed look.
        setScale(1.5f - std::fabs(getPositionY() - 0.5f * target.y) / 400.0f);
    }
}

void Bullet::OnColliderEnter(Collider* other)
{
    colliderTag role = other->getColliderTag();
    if (role == tagEnemy) {
        // Zombies on a slanted stretch of their path cannot be hit.
        auto* zombie = dynamic_cast<Hittable*>(other);
        if (zombie && zombie->onSlantedStretch()) {
            return;
        }
        int roll = eng::Random::intBetween(0, 100);
        // A piercing bullet stays registered and flies on. The pair now counts as touching, so the
        // sweep reports Stay and this zombie gets no new roll until contact has been lost and made
        // again.
        if (static_cast<float>(roll) <= pierceChance) {
            return;
        }
        // Rockets burst where the zombie stands and ordinary bullets vanish. Shells and blasts do
        // neither: a shell flies on to its target, and a blast stays for its set time.
        if (isRocket()) {
            burst(false, kRocketBurstFrames, other->getPosition(), kZombieBlastDelay, true);
        } else if (bulletType != kShell && bulletType != kBlast) {
            // The sweep holds a reference to both objects while it notifies them, so this bullet
            // survives its own removal until the handler returns.
            ColliderManager::getInstance()->delTrigger(this);
            removeFromParentAndCleanup(true);
        }
        return;
    }
    if (role != tagMapObstacle && role != tagMapLowObstacle) {
        return;
    }
    // Without this exit a blast would reach the branches below and be ended like a flying bullet.
    if (bulletType == kBlast) {
        return;
    }
    eng::Vec2 above = getPosition() + eng::Vec2(0, kBlastRise);
    if (bulletType == kShell) {
        // Shells fly over low obstacles.
        if (role == tagMapObstacle) {
            burst(true, kShellBurstFrames, above, kObstacleBlastDelay, false);
        }
    } else if (isRocket()) {
        burst(true, kRocketBurstFrames, above, kObstacleBlastDelay, false);
    } else {
        spark();
    }
}

// Ends the flight and plays the burst on this node, while a separate blast does the touching. The
// blast is created at once but becomes a trigger only when the sequence starts.
void Bullet::burst(bool withSound, int frameCount, eng::Vec2 blastPos, float delay, bool onZombie)
{
    if (withSound) {
        Audio::getInstance()->playBallerySound();
    }
    moving = false;
    // Stops a shell's endless flight animation, which would otherwise keep setting frames during
    // the burst.
    stopAllActions();
    auto* manager = ColliderManager::getInstance();
    manager->delTrigger(this);

    auto anim = eng::Animation::createWithFrameNames("liudanfx00%d.png", 1, frameCount, kBurstFrameTime);
    // The 2 is the blast's lifetime. It makes the blast remove and deregister itself even if this
    // bullet goes before settle has run.
    eng::RefPtr<Bullet> blast = createWithCost(0, attack, kBlast, 0, 2, 0, {0, 0});
    if (blast) {
        blast->setPosition(blastPos);
        if (getParent()) {
            getParent()->addChild(blast.get());
        }
    }
    // Puts the anchor at a fifth of the height, so the burst frames rise mostly above the
    // position.
    setAnchorPoint({0.5f, 0.2f});
    auto start = eng::CallFunc::create([blast]() {
        Audio::getInstance()->playSingleAttack(0);
        if (blast) {
            ColliderManager::getInstance()->addTrigger(blast.get());
        }
    });
    // The lambdas share ownership of the blast, but this is captured raw: the actions run on this
    // very node, and an owning reference would form a cycle.
    auto settle = eng::CallFunc::create([this, blast, onZombie, blastPos]() {
        if (blast) {
            ColliderManager::getInstance()->delTrigger(blast.get());
        }
        setRotation(0);
        if (onZombie) {
            setPosition(blastPos);
        }
    });
    // The order is register, wait, deregister, play the frames, remove. At 0.03 s a frame, 23
    // frames take 0.69 s and 24 take 0.72 s.
    runAction(eng::Sequence::create(start, eng::DelayTime::create(delay), settle, eng::Animate::create(anim.get()),
                                    eng::RemoveSelf::create())
                  .get());
}

void Bullet::spark()
{
    moving = false;
    Audio::getInstance()->playBallerySound();
    ColliderManager::getInstance()->delTrigger(this);
    // The cast comes before the division, so tenths survive and the scale lies between 0.8 and
    // 1.5.
    setScale(static_cast<float>(eng::Random::intBetween(8, 15)) / 10.0f);
    auto anim = eng::Animation::createWithFrameNames("BalleryBullet0%d.png", 0, 5, kSparkFrameTime);
    runAction(eng::Sequence::create(eng::Animate::create(anim.get()), eng::RemoveSelf::create()).get());
}
