#include "combat/Player.h"
#include <algorithm>

eng::RefPtr<Player> Player::createWithLevel(float, int, int, float, float, float, float, float)
{
    eng::RefPtr<Player> p(new Player());
    if (!p->initWithPoint("GameBG/ColliderBg.png", {-100, -100}, {-100, 100}, {100, 100}, {100, -100}, tagPlayer,
                          false)) {
        return nullptr;
    }
    p->initWithEveryInfo(0, 0, 0, 0, 0, 0, 0, 0);
    return p;
}
bool Player::initWithEveryInfo(int, int, int, float, float, float, float, float) { canFire = true; setPosition({640, 38}); return true; }
void Player::initSkillinfo() {}
void Player::SetGunsInfo() {}
void Player::SetGunsInfo(const int numbers[kSlots]) { for (int i = 0; i < kSlots; ++i) { guns[i] = numbers[i]; } }
void Player::SetGunsInfo(int g0, int g1, int g2, int g3, int g4) { const int n[kSlots] = {g0, g1, g2, g3, g4}; SetGunsInfo(n); }
void Player::initSkillCDSprite() {}
void Player::SetHeadAnim() {}
void Player::touchListen() {}
bool Player::StartFire(eng::Touch*, eng::Event*) { return true; }
void Player::MoveFireDir(eng::Touch*, eng::Event*) {}
void Player::StopFire(eng::Touch*, eng::Event*) {}
void Player::ChangeGun(int) {}
void Player::BeAttack(float damage) { hp -= damage; if (hp <= 0) { hp = 0; dead = true; } }
void Player::Recover(float amount) { hp = std::min(maxHp, hp + amount); }
void Player::FireShake(float) {}
void Player::playCDAnim(int, float) {}
void Player::update(float) {}
void Player::setVicListener() {}
bool Player::ShowResult(eng::Touch*, eng::Event*) { return true; }
float Player::aimAt(eng::Vec2) { return 0; }
void Player::applySkillsToGun() {}
void Player::castSkill3() {}
void Player::removeAimMarker() {}
void Player::addToBattle(eng::Node*, int) {}
void Player::openResult(int, float) {}
