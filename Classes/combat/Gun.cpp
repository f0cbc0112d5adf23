#include "combat/Gun.h"

#include "combat/Player.h"

eng::RefPtr<Gun> Gun::createWithGunNum(int gunNum, eng::Node* owner)
{
    eng::RefPtr<Gun> g(new Gun());
    if (!g->initWithGunNum(gunNum, owner)) {
        return nullptr;
    }
    return g;
}
bool Gun::initWithGunNum(int gunNum_, eng::Node*) { if (!eng::Sprite::init()) { return false; } gunNum = gunNum_; return true; }
void Gun::addPlayerInfoToGun(float, float, float, float, float) {}
void Gun::SetFirePos() {}
void Gun::Fire(eng::Vec2) {}
void Gun::Fire(float) {}
void Gun::update(float) {}
void Gun::fireSpread() {}
void Gun::fireProjectile() {}
Player* Gun::shooter() const { return dynamic_cast<Player*>(getParent()); }
eng::Node* Gun::battleLayer() const { return getParent() ? getParent()->getParent() : nullptr; }
void Gun::refreshCurrency() const {}
