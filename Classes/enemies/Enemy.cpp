#include "enemies/Enemy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "collision/ColliderManager.h"
#include "combat/BloodSp.h"
#include "combat/Bullet.h"
#include "combat/ComboShow.h"
#include "combat/Player.h"
#include "combat/SkillCollider.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

using eng::Vec2;

// Zombie types with behaviour of their own.
constexpr int kWormType = 2003;
constexpr int kJumperType = 2007;
constexpr int kRangedTypeA = 2008;
constexpr int kRangedTypeB = 2009;
constexpr int kRangedTypeC = 2010;
constexpr int kShieldType = 2012;
constexpr int kBigFatType = 2006;

// Picture kinds used in frame names.
constexpr int kWormKind = 3;
constexpr int kSmallWormKind = 4;
constexpr int kBigFatKind = 11;

// Skill areas.
constexpr int kFireSkill = 1;
constexpr int kIceSkill = 2;
constexpr int kBombardSkill = 3;
constexpr float kFireDamage = 5;

// Bullets whose damage comes from their blast or their gun, not from the touch.
constexpr int kRocketGun = 3010;
constexpr int kRocketGun2 = 3014;

constexpr float kFrozenFactor = 2;
constexpr float kShieldedFactor = 0.2f;

const Vec2 kEffectOffset(50, 10);
constexpr int kEffectZ = 100;

const eng::Color3B kOwnColour(255, 255, 255);
const eng::Color3B kHitRed(255, 0, 0);
const eng::Color3B kIceTint(0, 184, 230);

// R[a..b] of the percent chances: a uniform integer, compared as a float.
float roll(int a, int b)
{
    return static_cast<float>(eng::Random::intBetween(a, b));
}

bool isSlanted(move_Direction d)
{
    return d == dirSlantLeft || d == dirSlantRight;
}

bool isStraight(move_Direction d)
{
    return d == dirUp || d == dirDown || d == dirRight || d == dirLeft;
}

// Coins by the kill's place in the combo: a bonus at each tier's first kill, then a multiplier
// of the zombie's reward that holds until the next tier.
struct ComboReward {
    int bonus;
    float multiplier;
};

ComboReward comboReward(int n)
{
    struct Tier {
        int from;
        int bonus;
        float multiplier;
    };
    static constexpr Tier kTiers[] = {{100, 100, 5}, {50, 40, 2.5f}, {30, 20, 2}, {20, 10, 1.5f}, {10, 4, 1.2f}};
    for (const Tier& t : kTiers) {
        if (n >= t.from) {
            return {n == t.from ? t.bonus : 0, t.multiplier};
        }
    }
    return {0, 1};
}

// The mission counter of a zombie type besides the one every kill counts; null for the small
// worm, which has none.
const char* missionKeyOf(int typeId)
{
    switch (typeId) {
    case 2001:
        return "TaskPecent_4002";
    case 2002:
        return "TaskPecent_4003";
    case 2003:
        return "TaskPecent_4004";
    case 2005:
        return "TaskPecent_4005";
    case 2006:
        return "TaskPecent_4006";
    case 2007:
        return "TaskPecent_4007";
    case 2008:
        return "TaskPecent_4008";
    case 2009:
        return "TaskPecent_4009";
    case 2010:
        return "TaskPecent_4010";
    case 2011:
        return "TaskPecent_4011";
    case 2012:
        return "TaskPecent_4012";
    default:
        return nullptr;
    }
}

void addToSaved(const char* key, int amount)
{
    auto& data = DataSave::getInstance();
    data.changeGameData(key, data.loadGameData(key) + amount);
}

} // namespace

eng::RefPtr<Enemy> Enemy::createWithInfo(int typeId, float hp, float atk, float unused, float speed, int pathId)
{
    eng::RefPtr<Enemy> e(new Enemy());
    if (!e->intWithTag("bullet.png", tagEnemy, false)) {
        return nullptr;
    }
    e->initWithInfo(typeId, hp, atk, unused, speed, pathId);
    return e;
}

bool Enemy::initWithInfo(int typeId_, float hp_, float atk, float /*unused*/, float speed_, int pathId)
{
    dead = false;
    typeId = typeId_;
    stunDuration = kStunDuration;
    stunTimer = 0;
    freezeTimer = 0;
    shieldTimer = 0;
    shieldDuration = kShieldDuration;
    shieldCount = 0;
    shielded = stunned = frozen = false;
    spawnPathId = pathId;
    if (typeId == kCustomType) {
        hp = maxHp = hp_;
        attack = atk;
        attackInterval = 1;
        baseSpeed = speed = speed_;
        attackTimer = 0;
        kind = 1;
    } else {
        initEnemyWithType();
    }

    iceSprite = eng::Sprite::createWithSpriteFrameName("bing020012.png");
    iceSprite->setVisible(false);
    iceSprite->setPosition(kEffectOffset);
    addChild(iceSprite.get(), kEffectZ);

    // The position is the zombie's feet.
    setAnchorPoint({0.5f, 0});

    PathEndType end = nearRing;
    if (typeId == kRangedTypeA) {
        end = farRingA;
    } else if (typeId == kRangedTypeB) {
        end = farRingB;
    } else if (typeId == kRangedTypeC) {
        end = farRingC;
    }
    if (pathId < MovePath::kFirstShape || pathId > MovePath::kLastShape) {
        ENG_LOGW("Enemy: path id %d has no shape; the zombie of type %d stands at the origin", pathId, typeId);
    }
    setPath(pathId, end);
    setPosition(path.getPoint(0));
    scheduleUpdate();
    return true;
}

void Enemy::initEnemyWithType()
{
    auto& data = DataSave::getInstance();
    hp = maxHp = static_cast<float>(data.ReadZombeJson(typeId, "Hp"));
    attack = static_cast<float>(data.ReadZombeJson(typeId, "Atk"));
    // Zombies do no harm while the tutorial runs.
    if (data.loadGameData("guide") == 0) {
        attack = 0;
    }
    attackInterval = static_cast<float>(data.ReadZombeJson(typeId, "AtkSpeed"));
    baseSpeed = speed = static_cast<float>(data.ReadZombeJson(typeId, "Speed") * 8);
    gold = static_cast<float>(data.ReadZombeJson(typeId, "Gold"));
    attackTimer = 0;

    // The big fat zombie wears the pictures of type 2011.
    kind = typeId == kBigFatType ? kBigFatKind : typeId - 2000;
    if (kind == kWormKind || kind == 12) {
        frameCount = 12;
    } else if (kind == kSmallWormKind || kind == 5) {
        frameCount = 5;
    } else {
        frameCount = 7;
    }

    switch (DataManager::getInstance().GetIntValue("Mod")) {
    case 2:
        hp = maxHp = maxHp * 1.5f;
        gold *= 2;
        break;
    case 3:
        hp = maxHp = maxHp * 2;
        baseSpeed = speed = baseSpeed * 1.5f;
        gold *= 5;
        break;
    default:
        break;
    }
}

void Enemy::update(float dt)
{
    if (!dead) {
        // The shield goes up once at two thirds of the hit points and once more at one third.
        if (typeId == kShieldType && !shielded &&
            ((shieldCount == 0 && hp <= maxHp * 2 / 3) || (shieldCount == 1 && hp <= maxHp / 3))) {
            shieldCount += 1;
            ShowShield(true);
        }
        setLocalZOrder(kZOrderTop - static_cast<int>(getPositionY()));
        runEffects(dt);
        showEffects();
        if (stunned) {
            if (stunTimer <= stunDuration) {
                stunTimer += dt;
            } else {
                stunTimer = 0;
                stunned = false;
            }
        } else if (shielded) {
            if (shieldTimer < shieldDuration) {
                shieldTimer += dt;
            } else {
                shieldTimer = 0;
                ShowShield(false);
            }
        } else if (frozen) {
            if (freezeTimer < freezeDuration) {
                freezeTimer += dt;
            } else {
                leavFZ();
            }
        } else {
            enemyActive(speed);
        }
    }
    if (hp <= 0 && !dead) {
        dead = true;
        endEffects();
        if (iceSprite) {
            iceSprite->setVisible(false);
        }
        setColor(kOwnColour);
        hp = 0;
        playDead();
    }
    // The timer runs in every state: a zombie that walked long enough attacks on arrival.
    if (attackTimer < attackInterval) {
        attackTimer += dt;
    }
}

void Enemy::enemyActive(float speed_)
{
    if (shielded) {
        speed_ = 0;
    }
    Vec2 p = getPosition();
    Vec2 n = path.getNextPoint();
    if (path.isArrived()) {
        if (moveState != dirArrived) {
            moveState = dirArrived;
            // The small worm bites with its walking frames.
            if (kind == kSmallWormKind) {
                setNowAnim(dirDown);
            } else {
                setNowAnim(dirDown, true);
            }
            loopCurrentAnimation();
        }
        if (attackTimer >= attackInterval) {
            Attack();
        }
        return;
    }

    move_Direction d = path.getDirection();
    if (d != moveState) {
        moveState = d;
        setNowAnim(d);
        loopCurrentAnimation();
    }
    // Counted per frame, not scaled by the frame time.
    float step = speed_ * kStepPerSpeed;
    // On straight segments the other coordinate stays the zombie's own, so one standing off its
    // path walks parallel to it and lands on it at the snap.
    Vec2 q = p;
    bool snap = false;
    switch (d) {
    case dirUp:
        q.y = p.y + step;
        snap = q.y >= n.y - kSnapDistance;
        break;
    case dirDown:
        q.y = p.y - step;
        snap = q.y <= n.y + kSnapDistance;
        break;
    case dirRight:
        q.x = p.x + step;
        snap = q.x >= n.x - kSnapDistance;
        break;
    case dirLeft:
        q.x = p.x - step;
        snap = q.x <= n.x + kSnapDistance;
        break;
    case dirSlantRight:
    case dirSlantLeft: {
        Vec2 towards = n - p;
        float length = towards.length();
        if (length > 0) {
            q = p + towards / length * step;
        }
        snap = d == dirSlantRight ? q.x >= n.x - kSnapDistance : q.x <= n.x + kSnapDistance;
        break;
    }
    default:
        break;
    }
    if (snap) {
        q = n;
    }
    if (q == n) {
        // On the path again: a jolt taken here is not undone.
        flashJolt = {};
        path.setNowPoint(path.nextIndex);
    }
    setPosition(q);
}

eng::RefPtr<eng::Animation> Enemy::framesOf(const char* format, int kind_, int first, int count, float delay)
{
    auto& cache = eng::SpriteFrameCache::getInstance();
    eng::RefVector<eng::SpriteFrame> frames;
    char name[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, format, kind_, first + i);
        frames.emplace_back(cache.getSpriteFrameByName(name));
    }
    return eng::Animation::createWithSpriteFrames(frames, delay);
}

void Enemy::loopCurrentAnimation()
{
    if (!currentAnimation) {
        return;
    }
    runAction(eng::RepeatForever::create(eng::Animate::create(currentAnimation.get()).get()).get());
}

void Enemy::setNowAnim(move_Direction d)
{
    stopAllActions();
    if (d == dirArrived) {
        return;
    }
    // Side frames face right; the zombie is mirrored while it goes left.
    setScaleX(d == dirLeft || d == dirSlantLeft ? -1 : 1);
    const char* format = d == dirUp || d == dirDown ? "NomZombe_%d_D0%d.png" : "NomZombe_%d_0%d.png";
    currentAnimation = framesOf(format, kind, 0, frameCount, kWalkFrameTime);
}

void Enemy::setNowAnim(move_Direction d, bool attack_)
{
    if (attack_) {
        frameCount = kAttackFrames;
    } else {
        frameCount = kind == kWormKind ? 12 : 7;
    }
    if (!isStraight(d)) {
        return;
    }
    stopAllActions();
    setScaleX(d == dirLeft ? -1 : 1);
    const char* format = nullptr;
    if (d == dirUp || d == dirDown) {
        format = attack_ ? "NomZombe_%d_D1%d.png" : "NomZombe_%d_D0%d.png";
    } else {
        format = attack_ ? "NomZombe_%d_1%d.png" : "NomZombe_%d_0%d.png";
    }
    currentAnimation = framesOf(format, kind, 0, frameCount, kWalkFrameTime);
}

void Enemy::Attack()
{
    attackTimer = 0;
    if (Player* p = shooter()) {
        p->BeAttack(attack);
    }
    // The small worm spends itself biting.
    if (kind == kSmallWormKind) {
        beAttack(1, false, false, false);
    }
}

void Enemy::beAttack(float damage, bool, bool, bool)
{
    float taken = damage;
    if (typeId == kJumperType) {
        // The jumper shrugs off hits on the way and leaps to its path's end.
        taken = getPosition() == path.getLastPoint() ? damage : 1;
    } else if (frozen) {
        taken = damage * kFrozenFactor;
    } else if (shielded) {
        taken = damage * kShieldedFactor;
    }
    hp -= taken;
    if (isStraight(moveState)) {
        runHitFlash();
    }
    if (typeId == kJumperType) {
        // The leap leaves no jolt to undo.
        flashJolt = pendingJolt = {};
        setPosition(path.getLastPoint());
        SetPathIndex(path.pointCount - 1);
        moveState = dirDown;
    }
}

void Enemy::runHitFlash()
{
    // Jolt sideways to the walk, slow down and flash red; the red and the jolt last
    // kFlashRedTime, the slow pace kFlashSlowTime more. The timers run in the zombie's update, so
    // turns, shields and held states, which stop its actions, leave the flash to run its course.
    Vec2 jolt;
    float slow = 0.4f;
    switch (moveState) {
    case dirUp:
        jolt = {2, 0};
        slow = 0.5f;
        break;
    case dirDown:
        jolt = {2, 0};
        break;
    case dirRight:
        jolt = {0, -2};
        break;
    default:
        jolt = {0, 2};
        break;
    }
    flashPending = true;
    pendingJolt = jolt;
    pendingPace = slow;
}

void Enemy::runEffects(float dt)
{
    if (flashRedLeft > 0) {
        flashRedLeft -= dt;
        if (flashRedLeft <= 0) {
            setPosition(getPosition() - flashJolt);
            flashJolt = {};
        }
    }
    if (flashSlowLeft > 0) {
        flashSlowLeft -= dt;
    }
    if (flashPending) {
        // A new hit restarts the flash from the zombie's unjolted place.
        flashPending = false;
        setPosition(getPosition() - flashJolt + pendingJolt);
        flashJolt = pendingJolt;
        flashPace = pendingPace;
        flashRedLeft = kFlashRedTime;
        flashSlowLeft = kFlashRedTime + kFlashSlowTime;
    }
}

void Enemy::endEffects()
{
    setPosition(getPosition() - flashJolt);
    flashJolt = pendingJolt = {};
    flashPending = false;
    flashRedLeft = flashSlowLeft = 0;
}

void Enemy::showEffects()
{
    if (dead) {
        setColor(kOwnColour);
        return;
    }
    const bool icy = frozen || thawsPlaying > 0 || iced;
    setColor(flashRedLeft > 0 ? kHitRed : icy ? kIceTint : kOwnColour);
    if (frozen || thawsPlaying > 0 || shielded) {
        speed = 0;
    } else if (flashSlowLeft > 0) {
        speed = baseSpeed * flashPace;
    } else {
        speed = baseSpeed;
    }
}

void Enemy::OnColliderEnter(Collider* other)
{
    if (other->getColliderTag() == tagBullet) {
        auto* bullet = dynamic_cast<Bullet*>(other);
        // A zombie on a slanted stretch is still coming round a corner, out of reach.
        if (isSlanted(moveState) || !bullet) {
            return;
        }
        float damage = static_cast<float>(bullet->getAllAttack());
        if (roll(0, 100) <= bullet->GetCritChance()) {
            damage *= 2;
        }
        // A stun already running is not extended.
        if (roll(0, 100) <= bullet->GetStunChance()) {
            stunned = true;
        }
        int type = bullet->GetBulletType();
        // Rockets and shells hurt through their blast only.
        if (type == kRocketGun || type == kRocketGun2 || type == Bullet::kShell) {
            return;
        }
        beAttack(damage, false, false, false);
    } else if (other->getColliderTag() == tagSkill) {
        auto* skill = dynamic_cast<SkillCollider*>(other);
        if (isSlanted(moveState) || !skill) {
            return;
        }
        switch (skill->getSkillNum()) {
        case kFireSkill:
            beAttack(kFireDamage, false, false, false);
            break;
        case kIceSkill: {
            freezeDuration = skill->getValue();
            bool freezes = skill->isAimed();
            // The zombie walks on while the ice forms.
            runIceEffect(true, [this, freezes] {
                // One that died meanwhile is not frozen on its way down.
                if (dead) {
                    return;
                }
                frozen = freezes;
                iced = true;
                if (iceSprite) {
                    iceSprite->setVisible(true);
                }
                showEffects();
            });
            break;
        }
        case kBombardSkill:
            beAttack(skill->getValue(), false, false, false);
            break;
        default:
            break;
        }
    }
}

void Enemy::runIceEffect(bool freeze, std::function<void()> done)
{
    const char* format = freeze ? "bing0200%d.png" : "bing0300%d.png";
    char first[32];
    std::snprintf(first, sizeof first, format, 1);
    effectSprite = eng::Sprite::createWithSpriteFrameName(first);
    effectSprite->setPosition(kEffectOffset);
    addChild(effectSprite.get(), kEffectZ);
    // The effect sprite runs its own sequence, so the zombie's animations and flashes, which
    // stop all of the zombie's actions, leave it alone.
    eng::RefVector<eng::SpriteFrame> frames;
    auto& cache = eng::SpriteFrameCache::getInstance();
    char name[32];
    for (int i = 1; i <= kIceFrames; ++i) {
        std::snprintf(name, sizeof name, format, i);
        frames.emplace_back(cache.getSpriteFrameByName(name));
    }
    auto animation = eng::Animation::createWithSpriteFrames(frames, kIceFrameTime);
    auto finish = eng::CallFuncN::create([this, done = std::move(done)](eng::Node* sprite) {
        done();
        if (effectSprite.get() == sprite) {
            effectSprite = nullptr;
        }
        sprite->removeFromParentAndCleanup(true);
    });
    effectSprite->runAction(eng::Sequence::create(eng::Animate::create(animation.get()), finish).get());
}

void Enemy::leavFZ()
{
    freezeTimer = 0;
    frozen = false;
    if (iceSprite) {
        iceSprite->setVisible(false);
    }
    // The zombie stands, still tinted, until the thaw has played.
    thawsPlaying += 1;
    showEffects();
    runIceEffect(false, [this] {
        thawsPlaying -= 1;
        iced = false;
        showEffects();
    });
}

void Enemy::ShowShield(bool raise)
{
    layerNode = getParent();
    stopAllActions();
    const char* format = nullptr;
    if (moveState == dirDown) {
        format = "NomZombe_12_D2%d.png";
    } else if (moveState == dirRight || moveState == dirLeft) {
        format = "NomZombe_12_2%d.png";
    }
    auto& cache = eng::SpriteFrameCache::getInstance();
    eng::RefVector<eng::SpriteFrame> frames;
    if (format) {
        char name[32];
        for (int i = 0; i < 3; ++i) {
            std::snprintf(name, sizeof name, format, raise ? i : 2 - i);
            frames.emplace_back(cache.getSpriteFrameByName(name));
        }
    }
    auto animate = eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, kShieldFrameTime).get());
    if (raise) {
        runAction(eng::Sequence::create(eng::CallFunc::create([this] {
                                            shielded = true;
                                            showEffects();
                                        }),
                                        animate)
                      .get());
    } else {
        auto walkOn = eng::CallFunc::create([this] {
            setNowAnim(moveState);
            loopCurrentAnimation();
        });
        auto lower = eng::CallFunc::create([this] {
            shielded = false;
            showEffects();
        });
        runAction(eng::Sequence::create(lower, animate, walkOn).get());
    }
}

void Enemy::playDead()
{
    layerNode = getParent();
    ColliderManager::getInstance()->delCollider(this);
    stopAllActions();

    int comboNum = 1;
    if (ComboShow* combo = comboCounter()) {
        combo->AddComboNum();
        comboNum = combo->getComboNum();
    }
    payCoins(comboNum);

    currentAnimation = framesOf("EnemyDead_%d_%d.png", kind == kWormKind ? 3 : 1, 0, kDeathFrames, kDeathFrameTime);
    countMissions();

    auto end = eng::CallFunc::create([this] {
        if (creator) {
            creator->CutNumber();
        }
        removeFromParentAndCleanup(true);
    });
    runAction(eng::Sequence::create(eng::CallFunc::create([this] { bleed(); }),
                                    eng::Animate::create(currentAnimation.get()), end)
                  .get());
}

void Enemy::payCoins(int comboNum)
{
    ComboReward reward = comboReward(comboNum);
    // The tier's bonus, then the reward by the multiplier, its fraction dropped; the saved count
    // stops at the largest int.
    double paid = std::trunc(static_cast<double>(gold * reward.multiplier));
    double whole = std::clamp(paid, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    DataSave::getInstance().addGameData("Coin", int64_t{reward.bonus} + static_cast<int64_t>(whole));
    // The battle's tally counts the base reward only.
    int base = static_cast<int>(gold);
    if (base > 0) {
        DataManager::getInstance().setNowCoinNumber(base);
    }
}

void Enemy::countMissions()
{
    addToSaved("TaskPecent_4001", 1);
    if (const char* key = missionKeyOf(typeId)) {
        addToSaved(key, 1);
    }
}

void Enemy::bleed()
{
    char picture[32];
    std::snprintf(picture, sizeof picture, "blood_0%d.png", eng::Random::intBetween(0, 3));
    bool worms = kind == kWormKind || kind == kSmallWormKind;
    if (worms) {
        std::snprintf(picture, sizeof picture, "Blue_blood_0%d.png", eng::Random::intBetween(0, 3));
    }
    auto blood = BloodSp::createBlood(picture);
    if (blood) {
        blood->setScale(0.3f + roll(0, 70) / 100);
    }
    // The splash goes on the map layer the zombie died on, if it is still there.
    eng::Node* map = layerNode == getParent() ? layerNode : nullptr;
    if (blood && map) {
        map->addChild(blood.get(), 0);
    }
    // The worms come out at the zombie's feet, on its path, before the body is raised.
    if (kind == kWormKind) {
        ExpWorm();
    }
    setAnchorPoint({0.5f, 0.5f});
    setPositionY(getPositionY() + 15);
    if (worms) {
        setAnchorPoint({0.5f, 0.7f});
    }
    if (blood) {
        blood->setPosition(getPosition());
    }
}

void Enemy::ExpWorm()
{
    if (creator) {
        creator->ExpWorm(spawnPathId, getPosition(), path);
    }
}

eng::Node* Enemy::battleLayer() const
{
    eng::Node* map = getParent();
    return map ? map->getParent() : nullptr;
}

Player* Enemy::shooter() const
{
    eng::Node* battle = battleLayer();
    if (!battle) {
        return nullptr;
    }
    for (const auto& child : battle->getChildren()) {
        if (auto* p = dynamic_cast<Player*>(child.get())) {
            return p;
        }
    }
    return nullptr;
}

ComboShow* Enemy::comboCounter() const
{
    eng::Node* battle = battleLayer();
    if (!battle) {
        return nullptr;
    }
    for (const auto& child : battle->getChildren()) {
        if (auto* c = dynamic_cast<ComboShow*>(child.get())) {
            return c;
        }
    }
    return nullptr;
}
