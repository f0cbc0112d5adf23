#include "enemies/Enemy.h"

#include "combat/Bullet.h"
#include "combat/SkillCollider.h"
#include "data/DataSave.h"
#include "engine/base/Random.h"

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
    stunned = frozen = shielded = false;
    spawnPathId = pathId;
    if (typeId == -1) {
        hp = maxHp = hp_;
        attack = atk;
        baseSpeed = speed = speed_;
    } else {
        auto& data = DataSave::getInstance();
        hp = maxHp = static_cast<float>(data.ReadZombeJson(typeId, "Hp"));
        attack = static_cast<float>(data.ReadZombeJson(typeId, "Atk"));
        baseSpeed = speed = static_cast<float>(data.ReadZombeJson(typeId, "Speed") * 8);
    }
    // The position is the zombie's feet.
    setAnchorPoint({0.5f, 0});
    return true;
}

void Enemy::OnColliderEnter(Collider* other)
{
    bool slanted = moveState == dirSlantLeft || moveState == dirSlantRight;
    if (other->getColliderTag() == tagBullet) {
        auto* bullet = dynamic_cast<Bullet*>(other);
        if (slanted || !bullet) {
            return;
        }
        float damage = static_cast<float>(bullet->getAllAttack());
        if (static_cast<float>(eng::Random::intBetween(0, 100)) <= bullet->GetCritChance()) {
            damage *= 2;
        }
        if (static_cast<float>(eng::Random::intBetween(0, 100)) <= bullet->GetStunChance()) {
            stunned = true;
        }
        int type = bullet->GetBulletType();
        // Rockets and shells hurt through their blast only.
        if (type == 3010 || type == 3014 || type == Bullet::kShell) {
            return;
        }
        beAttack(damage, false, false, false);
    } else if (other->getColliderTag() == tagSkill) {
        auto* skill = dynamic_cast<SkillCollider*>(other);
        if (slanted || !skill) {
            return;
        }
        if (skill->getSkillNum() == 1) {
            beAttack(5, false, false, false);
        } else if (skill->getSkillNum() == 3) {
            beAttack(skill->getValue(), false, false, false);
        }
    }
}

void Enemy::beAttack(float damage, bool, bool, bool)
{
    if (frozen) {
        damage *= 2;
    } else if (shielded) {
        damage *= 0.2f;
    }
    hp -= damage;
}
