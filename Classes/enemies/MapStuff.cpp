/*
 * Runs a destructible map prop: collisions with bullets and two of the skills lower its hit
 * points, and at zero it explodes once. The explosion plays on the prop's picture while a broken
 * lift is placed on the map. When it ends, the prop leaves the map and tells the linked spawner to
 * close the last two paths. The spawner link has to be set before the prop is destroyed, since
 * PlayDead copies it then.
 */
#include "enemies/MapStuff.h"

#include <cstdio>

#include "collision/ColliderManager.h"
#include "combat/Bullet.h"
#include "combat/SkillCollider.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

using eng::Vec2;

constexpr const char* kShapePicture = "GameBG/ColliderBg.png";
// A box about 100 by 46 in map coordinates, with the picture's position inside it.
constexpr Vec2 kShape[4] = {{466.93f, 622.46f}, {567.21f, 622.39f}, {567.21f, 576.03f}, {466.93f, 576.09f}};
constexpr const char* kPicture = "map3_TNT.png";
constexpr Vec2 kPicturePosition{517.35f, 592.72f};
constexpr int kPictureZ = 10;

constexpr const char* kBrokenLift = "map3_lift.png";
constexpr Vec2 kBrokenLiftPosition{517.69f, 630.5f};
// Above the background at -2 and below the map's furniture, which starts at 0.
constexpr int kBrokenLiftZ = -1;

// At 0.05 s a frame the explosion lasts 2.1 s; the slower time for other ids would make it 4.2 s.
constexpr int kExplosionFrames = 42;
constexpr float kExplosionFrameTime = 0.05f;
constexpr float kOtherExplosionFrameTime = 0.1f;
// The explosion's frames are centred higher than the charge.
constexpr float kExplosionRise = 70;

constexpr float kFlashTime = 0.08f;
constexpr int kSkillFire = 1;
constexpr int kSkillBombardment = 3;

// Shells fly over the prop; rockets burst on it and their blast deals the damage.
bool passesProp(int bulletType)
{
    return bulletType == Bullet::kShell || bulletType == 3010 || bulletType == 3014;
}

}  // namespace

eng::RefPtr<MapStuff> MapStuff::createWithInfo(int id)
{
    eng::RefPtr<MapStuff> prop(new MapStuff());
    if (!prop->initWithInfo(id)) {
        return nullptr;
    }
    return prop;
}

bool MapStuff::initWithInfo(int id)
{
    if (!eng::Sprite::init()) {
        return false;
    }
    propId = id;
    destroyed = false;
    // Other ids end up as a bare sprite with no shape, picture or collider registration.
    if (id != 1) {
        return true;
    }
    initWithPoint(kShapePicture, kShape[0], kShape[1], kShape[2], kShape[3], tagMapObstacle, false);
    // Shape and picture are both given in map coordinates, so the prop itself has to sit at the
    // origin with a zero anchor.
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    ColliderManager::getInstance()->addCollider(this);
    eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(kPicture);
    // Without the frame the prop still collides and takes damage, just unseen; PlayDead handles
    // the null propSprite.
    if (picture) {
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(kPicturePosition);
        addChild(picture.get(), kPictureZ);
        propSprite = picture.get();
    }
    // The hit flash is run on the prop; let it reach the picture.
    setCascadeColorEnabled(true);
    hp = kPropHp;
    return true;
}

void MapStuff::OnColliderEnter(Collider* other)
{
    if (other == nullptr) {
        return;
    }
    switch (other->getColliderTag()) {
    case tagBullet: {
        auto* bullet = dynamic_cast<Bullet*>(other);
        if (bullet == nullptr) {
            return;
        }
        int damage = bullet->getAllAttack();
        // With a crit chance of 20, a draw of 20 or less doubles the damage, so 30 becomes 60.
        if (static_cast<float>(eng::Random::intBetween(0, 100)) <= bullet->GetCritChance()) {
            damage *= 2;
        }
        if (passesProp(bullet->GetBulletType())) {
            return;
        }
        beAttack(damage);
        break;
    }
    case tagSkill: {
        auto* skill = dynamic_cast<SkillCollider*>(other);
        // The freeze does nothing to explosives.
        if (skill != nullptr && (skill->getSkillNum() == kSkillFire || skill->getSkillNum() == kSkillBombardment)) {
            // The cast drops the fraction: 12.9 counts as 12.
            beAttack(static_cast<int>(skill->getValue()));
        }
        break;
    }
    default:
        break;
    }
}

void MapStuff::beAttack(int damage)
{
    hp -= damage;
    if (hp <= 0) {
        // Hits can still arrive during the explosion; hit points are held at 0 and the destroyed
        // flag stops a second one. With 30 left, a hit of 50 gives -20, which becomes 0.
        hp = 0;
        if (!destroyed) {
            PlayDead();
        }
        return;
    }
    // Tints of zero duration switch at once: red for 0.08 s, then white, which shows the picture's
    // own colours again.
    runAction(eng::Sequence::create(eng::TintTo::create(0, 255, 0, 0), eng::DelayTime::create(kFlashTime),
                                    eng::TintTo::create(0, 255, 255, 255))
                  .get());
}

void MapStuff::PlayDead()
{
    destroyed = true;
    auto& cache = eng::SpriteFrameCache::getInstance();
    eng::RefVector<eng::SpriteFrame> frames;
    for (int n = 1; n <= kExplosionFrames; ++n) {
        char name[32];
        // Unpadded names, DiantiExp1.png to DiantiExp42.png; no sheet is loaded here, so the
        // frames must already be cached.
        std::snprintf(name, sizeof name, "DiantiExp%d.png", n);
        frames.push_back(eng::RefPtr<eng::SpriteFrame>(cache.getSpriteFrameByName(name)));
    }
    const float frameTime = propId == 1 ? kExplosionFrameTime : kOtherExplosionFrameTime;
    eng::RefPtr<eng::Animation> explosion = eng::Animation::createWithSpriteFrames(frames, frameTime);

    eng::Node* map = getParent();
    // Copied so the callback does not have to read it from the prop after removal.
    SpawnerLink* spawner = creator;
    auto gone = [this, spawner] {
        // Removal can drop the last reference to the prop; this one keeps it alive until the
        // callback returns.
        eng::RefPtr<MapStuff> keep(this);
        // The registration stays: the box keeps stopping bullets at the broken lift.
        removeFromParentAndCleanup(true);
        if (spawner != nullptr) {
            spawner->setLastPathsClosed(true);
        }
    };
    if (propSprite != nullptr) {
        if (propId == 1) {
            // Moves the picture from y 592.72 to 662.72 to match the taller frames.
            propSprite->setPositionY(propSprite->getPositionY() + kExplosionRise);
        }
        propSprite->runAction(
            eng::Sequence::create(eng::Animate::create(explosion.get()), eng::CallFunc::create(gone)).get());
    } else {
        // With no picture to animate, the prop waits for the same length, so the paths close at
        // the same moment either way.
        runAction(eng::Sequence::create(eng::DelayTime::create(explosion->getDuration()), eng::CallFunc::create(gone))
                      .get());
    }

    // The lift is added as the explosion starts, and to the map instead of the prop, so it remains
    // when the prop is removed.
    if (map != nullptr) {
        eng::RefPtr<eng::Sprite> lift = eng::Sprite::createWithSpriteFrameName(kBrokenLift);
        if (lift) {
            lift->setPosition(kBrokenLiftPosition);
            map->addChild(lift.get(), kBrokenLiftZ);
        }
    }
}
