/*
 * Turns the trigger flag of one held gun into paid shots. update() fills two timers with frame
 * time; once the burst timer is full and the flag is up, Fire(float) either spreads damage over a
 * cone at once or releases one projectile per shot interval, while Fire(Vec2) is a separate path
 * for tapped shells. The parent is asked for shake and coin display and the grandparent receives
 * bullets and flashes, so the gun has to hang under a shooter that is itself in a layer.
 * initWithGunNum() overwrites the statistics, so skill bonuses must be added again after it.
 */
#include "combat/Gun.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "collision/ColliderManager.h"
#include "combat/Bullet.h"
#include "combat/Hittable.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/AnimationCache.h"
#include "services/Audio.h"

namespace {

constexpr float kRecoil = 1.5f;
constexpr int kBulletCost = 10; // handed to every bullet; bullets do not use it
constexpr float kBulletLifetime = 2;
constexpr float kBulletSpeed = -10; // bullets take their speed from the gun table
constexpr float kShellLifetime = 5;
constexpr float kShellSpeed = 10;
constexpr int kBulletZ = 1;

// Spread volleys: pellets 12 degrees apart, flashes 210 to 300 px out, damage inside 300 px.
constexpr float kPelletSpacing = 12;
constexpr float kPelletHalfStep = 6;
constexpr int kFlashStep = 30;
constexpr int kFlashNearest = 7;
constexpr int kFlashFarthest = 10;
constexpr float kSpreadReach = 300;
constexpr float kFlashScale = 0.5f;
constexpr int kFlashZ = 10;

// Where the muzzle sits in each gun picture: the offsets A and B taken off the gun's place.
struct MuzzleOffset {
    int gun;
    float a;
    float b;
};
constexpr MuzzleOffset kMuzzles[] = {
    {3001, 25, 60}, {3002, 25, 80}, {3003, 25, 80}, {3004, 23, 60}, {3005, 25, 75}, {3006, 25, 80},
    {3007, 27, 60}, {3008, 27, 50}, {3009, 20, 50}, {3010, 26, 77}, {3011, 25, 80}, {3012, 25, 80},
    {3013, 14, 50}, {3014, 12, 60}, {3015, 17, 80}, {3016, 25, 60},
};
// Used by SetFirePos() for a gun number that has no row above.
constexpr MuzzleOffset kOtherMuzzle{0, 25, 80};
constexpr float kMuzzleX = 35;
constexpr float kMuzzleY = 25;

std::string format(const char* fmt, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

int coins()
{
    return DataSave::getInstance().loadGameData("Coin");
}

// Takes the price of a burst, a volley or a shell off the saved coins and counts it in the
// battle's tally of coins spent on bullets.
void pay(float cost)
{
    // The cast drops the fraction, so a cost of 2.5 takes 2 coins. The balance is not checked
    // here; both Fire() methods compare coins() with bulletCost before they get this far.
    int price = static_cast<int>(cost);
    DataSave::getInstance().changeGameData("Coin", coins() - price);
    DataManager::getInstance().addAmmoCoins(price);
}

} // namespace

eng::RefPtr<Gun> Gun::createWithGunNum(int gunNum, eng::Node* owner)
{
    eng::RefPtr<Gun> g(new Gun());
    if (!g->initWithGunNum(gunNum, owner)) {
        return nullptr;
    }
    return g;
}

bool Gun::initWithGunNum(int gunNum_, eng::Node* /*owner*/)
{
    if (!eng::Sprite::init()) {
        return false;
    }
    // A gun change in the middle of a burst ends that burst; the flag has to be raised again
    // through SetFire().
    firing = false;
    gunNum = gunNum_;
    setSpriteFrame(format("Gun%d.png", gunNum));

    auto& data = DataSave::getInstance();
    burstInterval = data.ReadGunJson(gunNum, "FireRate");
    autoFire = 1;
    attack = data.ReadGunJson(gunNum, "Atk");
    recoil = kRecoil;
    critChance = data.ReadGunJson(gunNum, "CritPro");
    pierceChance = data.ReadGunJson(gunNum, "PiercePro");
    stunChance = data.ReadGunJson(gunNum, "VerPro");
    bulletsPerBurst = data.ReadGunJson(gunNum, "BulletNum");
    gunType = static_cast<int>(data.ReadGunJson(gunNum, "GunType"));
    bulletCost = data.ReadGunJson(gunNum, "BulletCost");

    // A gun without bullets never gets through its shot interval.
    shotInterval = bulletsPerBurst != 0 ? burstInterval / bulletsPerBurst : std::numeric_limits<float>::infinity();
    burstTimer = 0;
    shotTimer = 0;
    shotsInBurst = 0;
    scheduleUpdate();
    return true;
}

void Gun::addPlayerInfoToGun(float attackBonus, float rateBonus, float critBonus, float pierceBonus, float stunBonus)
{
    // Changes the values in place, so a second call without a new initWithGunNum() compounds: an
    // attack of 100 with a bonus of 0.1 becomes 110, then 121.
    attack *= 1 + attackBonus;
    burstInterval *= 1 - rateBonus;
    critChance += critBonus;
    pierceChance += pierceBonus;
    stunChance += stunBonus;
}

GunHolder* Gun::shooter() const
{
    return dynamic_cast<GunHolder*>(getParent());
}

eng::Node* Gun::battleLayer() const
{
    // Bullets and flashes are added here and not to the shooter, so they do not turn or shake with
    // it.
    return getParent() ? getParent()->getParent() : nullptr;
}

void Gun::refreshCurrency() const
{
    if (GunHolder* p = shooter()) {
        p->refreshCurrency();
    }
}

void Gun::SetFirePos()
{
    MuzzleOffset offset = kOtherMuzzle;
    for (const MuzzleOffset& m : kMuzzles) {
        if (m.gun == gunNum) {
            offset = m;
            break;
        }
    }
    eng::Vec2 at = getPosition();
    // Gun 3001 placed at (0, 100) gives the point (0 - 25 + 35, 100 - 60 + 25) = (10, 65). The
    // conversion takes in the shooter's current turn, so the muzzle has to be refreshed for each
    // shot.
    muzzle = convertToWorldSpace({at.x - offset.a + kMuzzleX, at.y - offset.b + kMuzzleY});
}

void Gun::update(float dt)
{
    // A timer just reset gains the frame twice: the first burst after a pause comes a frame early.
    if (burstTimer == 0) {
        burstTimer += dt;
    }
    if (burstTimer < burstInterval) {
        burstTimer += dt;
    }
    if (burstTimer >= burstInterval) {
        burstTimer = burstInterval;
    }
    if (shotTimer < shotInterval) {
        shotTimer += dt;
    } else {
        shotTimer = shotInterval;
    }
    // The burst timer stays full through a projectile burst and returns to 0 when the burst
    // closes, which is how the remaining bullets get their turn on later frames.
    if (firing && burstTimer >= burstInterval) {
        Fire(dt);
    }
}

void Gun::Fire(float /*dt*/)
{
    // Short of coins, the flag stays up and no timer is reset, so firing resumes by itself once
    // the coins suffice.
    if (static_cast<float>(coins()) < bulletCost) {
        return;
    }
    // The shell launcher fires only on taps.
    if (gunNum == kShellLauncher) {
        return;
    }
    if (gunType == kSpreadType) {
        fireSpread();
    } else {
        fireProjectile();
    }
}

void Gun::fireSpread()
{
    burstTimer = 0;
    // One raised flag gives one volley; the shooter raises it again each frame while a finger is
    // held.
    firing = false;
    Audio::getInstance()->playSingleAttack(gunNum);
    GunHolder* p = shooter();
    if (p) {
        p->FireShake(recoil);
    }
    pay(bulletCost);
    refreshCurrency();

    eng::Node* layer = battleLayer();
    if (!p || !layer) {
        return;
    }
    // The cone reaches one pellet spacing past the last pellet: further to the left than to
    // the right of the aim.
    const float n = bulletsPerBurst;
    const float h = (n - 1) * kPelletHalfStep;
    // With 5 pellets h is 24: the pellets run from aim - 24 to aim + 24, the cone from aim - 24 to
    // aim + 36.
    const float low = aimAngle - h;
    const float high = aimAngle + kPelletSpacing * n - h;
    // Where the shooter stands (the gun's parent).
    const eng::Vec2 origin = getParent()->getPosition();
    for (int i = 0; static_cast<float>(i) < n; ++i) {
        float d = aimAngle + kPelletSpacing * static_cast<float>(i) - h;
        float r = static_cast<float>(kFlashStep * eng::Random::intBetween(kFlashNearest, kFlashFarthest));
        float rad = eng::degreesToRadians(-d);
        // Aim angles grow to the left, hence the negated angle: at d = 90 the sine is -1 and the
        // flash lies r pixels to the left.
        eng::Vec2 offset{std::trunc(std::sin(rad) * r), std::trunc(std::cos(rad) * r)};
        auto flash = eng::Sprite::create();
        flash->setPosition(origin + offset);
        flash->setScale(kFlashScale);
        layer->addChild(flash.get(), kFlashZ);
        std::string name = format("ShootGun_Effect%d", eng::Random::intBetween(0, 20) % 2 + 1);
        eng::Animation* anim = eng::AnimationCache::getInstance().getAnimation(name);
        if (anim) {
            flash->runAction(eng::Sequence::create(eng::Animate::create(anim), eng::RemoveSelf::create()).get());
        } else {
            flash->runAction(eng::RemoveSelf::create().get());
        }
    }

    // A copy: a zombie that dies here leaves the manager's list.
    eng::RefVector<Collider> colliders = ColliderManager::getInstance()->getColliders();
    for (const auto& c : colliders) {
        if (c->getColliderTag() != tagEnemy) {
            continue;
        }
        auto* zombie = dynamic_cast<Hittable*>(c.get());
        if (!zombie) {
            continue;
        }
        eng::Vec2 delta = c->getPosition() - origin;
        if (std::sqrt(delta.x * delta.x + delta.y * delta.y) >= kSpreadReach) {
            continue;
        }
        // Same convention as the aim: a zombie straight above gives 90 - 90 = 0, one straight to
        // the left 180 - 90 = 90.
        float angle = eng::radiansToDegrees(std::atan2(delta.y, delta.x)) - 90.0f;
        if (angle >= low && angle <= high) {
            // Damage goes by the cone and not by the flashes, so a zombie inside it takes the full
            // attack however many flashes lie near it.
            zombie->beAttack(attack, false, false, false);
        }
    }
}

void Gun::fireProjectile()
{
    if (shotTimer < shotInterval) {
        return;
    }
    shotTimer = 0;
    // The close comes one shot interval after the last bullet: with a burst interval of 1 s and 5
    // bullets, shots are about 0.2 s apart and the sixth turn pays instead of shooting.
    if (static_cast<float>(shotsInBurst) >= bulletsPerBurst) {
        // The burst is paid for when it closes; the coin text follows with the next bullet.
        pay(bulletCost);
        burstTimer = 0;
        shotsInBurst = 0;
        firing = false;
        return;
    }
    Audio::getInstance()->playSingleAttack(gunNum);
    refreshCurrency();
    SetFirePos();
    // Bonuses can leave a fraction in attack; the cast drops it, so 13.8 is handed over as 13.
    auto bullet = Bullet::createWithCost(kBulletCost, static_cast<int>(attack), gunNum, aimAngle, kBulletLifetime,
                                         kBulletSpeed, {0, 0});
    if (!bullet) {
        return;
    }
    bullet->setStartPos(muzzle);
    bullet->addPlayerInfoToGun(critChance, pierceChance, stunChance);
    if (eng::Node* layer = battleLayer()) {
        layer->addChild(bullet.get(), kBulletZ);
    }
    if (GunHolder* p = shooter()) {
        p->FireShake(recoil);
    }
    ColliderManager::getInstance()->addTrigger(bullet.get());
    ++shotsInBurst;
}

// The gun number is not tested here, so the caller has to make sure that the shell launcher is in
// hand.
void Gun::Fire(eng::Vec2 target)
{
    if (shotTimer < shotInterval) {
        return;
    }
    if (static_cast<float>(coins()) < bulletCost) {
        return;
    }
    // A shell is paid for at launch, while a projectile burst is paid for at its close.
    pay(bulletCost);
    shotTimer = 0;
    Audio::getInstance()->playSingleAttack(gunNum);
    refreshCurrency();
    SetFirePos();
    auto bullet = Bullet::createWithCost(kBulletCost, static_cast<int>(attack), gunNum, aimAngle, kShellLifetime,
                                         kShellSpeed, target);
    if (!bullet) {
        return;
    }
    bullet->setStartPos(muzzle);
    bullet->addPlayerInfoToGun(critChance, pierceChance, stunChance);
    if (eng::Node* layer = battleLayer()) {
        layer->addChild(bullet.get(), kBulletZ);
    }
    ColliderManager::getInstance()->addTrigger(bullet.get());
    ++shotsInBurst;
}
