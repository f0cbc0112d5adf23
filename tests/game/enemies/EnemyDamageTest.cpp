#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "combat/Bullet.h"
#include "combat/SkillCollider.h"

namespace {

using eng::Vec2;

class EnemyDamage : public EnemyFixture {
protected:
    // A bullet of gun `type` with the given attack; chances -1 never succeed, 100 always.
    static eng::RefPtr<Bullet> bullet(int attack, float crit = -1, float stun = -1, int type = 3001)
    {
        auto b = Bullet::createWithCost(10, attack, type, 0, 2, 0, {0, 0});
        b->addPlayerInfoToGun(crit, -1, stun);
        return b;
    }
    // A two-segment path of our own: from a to b, then on to c.
    static MovePath pathOf(Vec2 a, Vec2 b, Vec2 c)
    {
        MovePath p;
        p.pathId = 1;
        p.waypoints[0] = p.startPoint = a;
        p.waypoints[1] = b;
        p.waypoints[2] = c;
        p.pointCount = 3;
        p.setNowPoint(0);
        return p;
    }
    Enemy* walker(int type, Vec2 a, Vec2 b, Vec2 c)
    {
        Enemy* z = spawn(type, 7);
        z->setPath(pathOf(a, b, c));
        z->setPosition(a);
        step(); // the first update picks up the segment's direction
        return z;
    }
    // Freezes z with an ice area of `seconds` and waits out the freeze animation.
    void freeze(Enemy* z, float seconds, bool aimed = true)
    {
        auto ice = SkillCollider::createWithInfo(2, seconds, aimed);
        z->OnColliderEnter(ice.get());
        advance(0.5);
    }
    // Frames until the zombie moves again after a stunning hit; a second one may come after
    // `secondAt` frames.
    int framesStill(Enemy* z, int secondAt, const eng::RefPtr<Bullet>& stunning)
    {
        z->OnColliderEnter(stunning.get());
        EXPECT_TRUE(z->isStunned());
        // Along the row only: the hit's jolt moves it across.
        int frames = 0;
        float at = z->getPositionX();
        while (z->getPositionX() == at && frames < 1000) {
            if (frames == secondAt) {
                z->OnColliderEnter(stunning.get());
            }
            step();
            ++frames;
        }
        return frames;
    }
    // Raises the shield of a shield zombie and lets it go up.
    void raiseShield(Enemy* z)
    {
        z->ShowShield(true);
        step();
    }
};

// --- how much a bullet takes ---

enum class State { Walking, Frozen, Shielded, AtPathEnd, Slanted };

struct HitCase {
    const char* name;
    int type;
    State state;
    int attack;
    float crit;
    int gun;
    float lost;
};

class BulletHits : public EnemyDamage, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BulletHits, DamageByStateAndBullet)
{
    const HitCase& c = GetParam();
    Enemy* z = nullptr;
    switch (c.state) {
    case State::Slanted:
        z = spawn(c.type, 3);
        step();
        ASSERT_EQ(z->getMoveState(), dirSlantLeft);
        break;
    case State::AtPathEnd:
        z = spawn(c.type, 7);
        step(30);
        placeAtEnd(z);
        step();
        break;
    default:
        z = spawn(c.type, 7);
        step();
        break;
    }
    if (c.state == State::Frozen) {
        freeze(z, 5);
        ASSERT_TRUE(z->isFrozen());
    } else if (c.state == State::Shielded) {
        raiseShield(z);
        ASSERT_TRUE(z->isShielded());
    }
    float hp = z->getHp();
    Vec2 end = z->getPath().getLastPoint();
    z->OnColliderEnter(bullet(c.attack, c.crit, -1, c.gun).get());
    EXPECT_NEAR(hp - z->getHp(), c.lost, 1e-4);
    if (c.type == 2007) {
        // Hit or not, the jumper stands on its last waypoint and starts biting next frame.
        EXPECT_EQ(z->getPosition(), end);
        EXPECT_EQ(z->getPath().nowIndex, z->getPath().pointCount - 1);
        // A frozen one stays held where it landed until the thaw.
        step();
        EXPECT_EQ(z->getMoveState() == dirArrived, c.state != State::Frozen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BulletHits,
    ::testing::Values(HitCase{"plain", 2001, State::Walking, 7, -1, 3001, 7},
                      HitCase{"critical", 2001, State::Walking, 7, 100, 3001, 14},
                      HitCase{"critical_frozen", 2001, State::Frozen, 7, 100, 3001, 28},
                      HitCase{"critical_shielded", 2012, State::Shielded, 7, 100, 3001, 2.8f},
                      HitCase{"rocket_hurts_by_its_blast_only", 2001, State::Walking, 7, -1, 3010, 0},
                      HitCase{"second_rocket", 2001, State::Walking, 7, -1, 3014, 0},
                      HitCase{"shell", 2001, State::Walking, 7, -1, 3015, 0},
                      HitCase{"blast", 2001, State::Walking, 7, -1, Bullet::kBlast, 7},
                      HitCase{"slanted_out_of_reach", 2001, State::Slanted, 7, 100, 3001, 0},
                      HitCase{"jumper_walking_takes_one", 2007, State::Walking, 7, 100, 3001, 1},
                      HitCase{"jumper_frozen_still_one", 2007, State::Frozen, 7, -1, 3001, 1},
                      HitCase{"jumper_standing_takes_all", 2007, State::AtPathEnd, 7, -1, 3001, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// --- skill areas ---

struct SkillCase {
    const char* name;
    int skill;
    float value;
    bool slanted;
    float lost;
};

class SkillHits : public EnemyDamage, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillHits, DamageBySkillKind)
{
    const SkillCase& c = GetParam();
    Enemy* z = spawn(2001, c.slanted ? 3 : 7);
    step();
    float hp = z->getHp();
    auto area = SkillCollider::createWithInfo(c.skill, c.value, false);
    z->OnColliderEnter(area.get());
    EXPECT_FLOAT_EQ(hp - z->getHp(), c.lost);
    if (c.slanted) {
        advance(0.6);
        EXPECT_EQ(z->getEffectSprite(), nullptr);
        EXPECT_FALSE(z->getIceSprite()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SkillHits,
                         ::testing::Values(SkillCase{"fire_five_whatever_the_value", 1, 40, false, 5},
                                           SkillCase{"ice_no_damage", 2, 3, false, 0},
                                           SkillCase{"bombardment_its_value", 3, 33, false, 33},
                                           SkillCase{"fire_slanted", 1, 40, true, 0},
                                           SkillCase{"ice_slanted", 2, 3, true, 0},
                                           SkillCase{"bombardment_slanted", 3, 33, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- stun ---

TEST_F(EnemyDamage, StunHoldsForASecondAndIsNotExtended)
{
    Enemy* a = walker(-1, {100, 300}, {900, 300}, {900, 100});
    int alone = framesStill(a, -1, bullet(1, -1, 100));
    EXPECT_NEAR(alone, 62, 2); // just over 1 s at 60 frames a second
    EXPECT_FALSE(a->isStunned());

    Enemy* b = walker(-1, {100, 400}, {900, 400}, {900, 100});
    EXPECT_EQ(framesStill(b, 30, bullet(1, -1, 100)), alone);
}

// While held the attack timer runs on, so a zombie standing at its end bites the moment it can
// act again.
TEST_F(EnemyDamage, HeldZombieBitesAtOnceWhenReleased)
{
    eng::RefPtr<Enemy> made = Enemy::createWithInfo(-1, 100, 6, 0, 15, 7); // attack interval 1 s
    Enemy* z = made.get();
    map->addChild(z);
    manager->addCollider(z);
    placeAtEnd(z);
    z->OnColliderEnter(bullet(1, -1, 100).get());
    ASSERT_TRUE(z->isStunned());
    int frames = 0;
    while (z->isStunned() && frames < 1000) {
        step();
        ++frames;
    }
    EXPECT_GE(z->getAttackTimer(), z->getAttackInterval());
    EXPECT_FLOAT_EQ(shooter->getHp(), shooter->getMaxHp());
    step();
    EXPECT_FLOAT_EQ(shooter->getHp(), shooter->getMaxHp() - 6);
}

// --- freezing and thawing ---

TEST_F(EnemyDamage, FreezeThenThaw)
{
    Enemy* z = walker(2001, {100, 300}, {1000, 300}, {1000, 100});
    auto ice = SkillCollider::createWithInfo(2, 1.5f, true);
    z->OnColliderEnter(ice.get());
    ASSERT_NE(z->getEffectSprite(), nullptr);
    EXPECT_EQ(z->getEffectSprite()->getPictureName(), "bing02001.png");
    EXPECT_EQ(z->getEffectSprite()->getPosition(), Vec2(50, 10));

    // It walks on while the ice forms (12 frames of 0.04 s).
    float x = z->getPositionX();
    advance(0.4);
    EXPECT_GT(z->getPositionX(), x);
    EXPECT_FALSE(z->isFrozen());
    advance(0.1);
    EXPECT_TRUE(z->isFrozen());
    EXPECT_EQ(z->getEffectSprite(), nullptr);
    EXPECT_TRUE(z->getIceSprite()->isVisible());
    EXPECT_EQ(z->getColor(), eng::Color3B(0, 184, 230));

    // Frozen for the area's value, then the thaw, standing all the while.
    x = z->getPositionX();
    advance(1.4);
    EXPECT_TRUE(z->isFrozen());
    EXPECT_FLOAT_EQ(z->getPositionX(), x);
    advance(0.15);
    EXPECT_FALSE(z->isFrozen());
    EXPECT_FALSE(z->getIceSprite()->isVisible());
    ASSERT_NE(z->getEffectSprite(), nullptr);
    EXPECT_EQ(z->getEffectSprite()->getPictureName().rfind("bing0300", 0), 0u);
    advance(0.4);
    EXPECT_FLOAT_EQ(z->getPositionX(), x);
    EXPECT_FLOAT_EQ(z->getSpeed(), 0);

    advance(0.1);
    EXPECT_FLOAT_EQ(z->getSpeed(), z->getBaseSpeed());
    EXPECT_EQ(z->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(z->getEffectSprite(), nullptr);
    step(2);
    EXPECT_GT(z->getPositionX(), x);
    EXPECT_EQ(missingZombieFrames(), "");
}

// The zombie takes its frozen state from the area's flag: an area made without it shows the ice
// and the tint but lets the zombie walk on.
TEST_F(EnemyDamage, IceAreaWithoutTheFlagOnlyLooksFrozen)
{
    Enemy* z = walker(2001, {100, 300}, {1000, 300}, {1000, 100});
    freeze(z, 2, false);
    EXPECT_FALSE(z->isFrozen());
    EXPECT_TRUE(z->getIceSprite()->isVisible());
    EXPECT_EQ(z->getColor(), eng::Color3B(0, 184, 230));
    float x = z->getPositionX();
    step(5);
    EXPECT_GT(z->getPositionX(), x);
}

// --- the shield ---

TEST_F(EnemyDamage, ShieldRisesAtTwoThirdsAndAgainAtOneThird)
{
    Enemy* z = walker(2012, {300, 600}, {300, 300}, {700, 300});
    ASSERT_EQ(z->getMoveState(), dirDown);
    float max = z->getMaxHp();
    z->beAttack(max / 3 - 1, false, false, false);
    step(30);
    EXPECT_FALSE(z->isShielded());

    z->beAttack(1.5f, false, false, false); // just under two thirds
    step(2);
    EXPECT_TRUE(z->isShielded());
    EXPECT_EQ(z->getShieldCount(), 1);
    EXPECT_EQ(z->getPictureName().rfind("NomZombe_12_D2", 0), 0u) << z->getPictureName();
    // Standing behind it for 3 s, a fifth of every hit.
    float y = z->getPositionY();
    float hp = z->getHp();
    z->beAttack(10, false, false, false);
    EXPECT_FLOAT_EQ(hp - z->getHp(), 2);
    advance(2.8);
    EXPECT_TRUE(z->isShielded());
    EXPECT_FLOAT_EQ(z->getPositionY(), y);
    advance(0.3);
    EXPECT_FALSE(z->isShielded());
    step(5);
    EXPECT_LT(z->getPositionY(), y);
    EXPECT_EQ(z->getShieldCount(), 1);

    z->beAttack(z->getHp() - max / 3 + 0.5f, false, false, false); // just under one third
    step(2);
    EXPECT_TRUE(z->isShielded());
    EXPECT_EQ(z->getShieldCount(), 2);
    advance(3.2);
    EXPECT_FALSE(z->isShielded());
    z->beAttack(z->getHp() - 1, false, false, false);
    advance(1);
    EXPECT_FALSE(z->isShielded());
    EXPECT_EQ(z->getShieldCount(), 2);
}

// --- the hit flash ---

struct FlashCase {
    const char* name;
    Vec2 a, b;
    move_Direction dir;
    Vec2 jolt;
    float slow;
};

class HitFlash : public EnemyDamage, public ::testing::WithParamInterface<FlashCase> {};

// The zombie's offset from the line of its segment shows the jolt.
TEST_P(HitFlash, JoltSlowAndRedThenBack)
{
    const FlashCase& c = GetParam();
    Enemy* z = walker(2001, c.a, c.b, c.b + Vec2(0, -50));
    ASSERT_EQ(z->getMoveState(), c.dir);
    bool vertical = c.dir == dirUp || c.dir == dirDown;
    auto offset = [&] { return vertical ? Vec2(z->getPositionX() - c.a.x, 0) : Vec2(0, z->getPositionY() - c.a.y); };
    z->beAttack(1, false, false, false);
    step();
    EXPECT_EQ(offset(), c.jolt);
    EXPECT_EQ(z->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(z->getSpeed(), z->getBaseSpeed() * c.slow);
    advance(0.1);
    EXPECT_EQ(offset(), Vec2());
    EXPECT_EQ(z->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(z->getSpeed(), z->getBaseSpeed() * c.slow);
    advance(0.2);
    EXPECT_FLOAT_EQ(z->getSpeed(), z->getBaseSpeed());
}

INSTANTIATE_TEST_SUITE_P(Directions, HitFlash,
                         ::testing::Values(FlashCase{"up", {300, 100}, {300, 600}, dirUp, {2, 0}, 0.5f},
                                           FlashCase{"down", {300, 600}, {300, 100}, dirDown, {2, 0}, 0.4f},
                                           FlashCase{"right", {100, 300}, {900, 300}, dirRight, {0, -2}, 0.4f},
                                           FlashCase{"left", {900, 300}, {100, 300}, dirLeft, {0, 2}, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyDamage, SlantedAndArrivedZombiesTakeHitsWithoutAFlash)
{
    Enemy* slanted = walker(2001, {100, 100}, {500, 400}, {500, 100});
    ASSERT_EQ(slanted->getMoveState(), dirSlantRight);
    Enemy* arrived = spawn(2001, 7);
    placeAtEnd(arrived);
    step();
    ASSERT_EQ(arrived->getMoveState(), dirArrived);
    for (Enemy* z : {slanted, arrived}) {
        float hp = z->getHp();
        z->beAttack(3, false, false, false);
        step();
        EXPECT_FLOAT_EQ(hp - z->getHp(), 3);
        EXPECT_EQ(z->getColor(), eng::Color3B(255, 255, 255));
        EXPECT_FLOAT_EQ(z->getSpeed(), z->getBaseSpeed());
    }
}

// --- hit flash, freeze, stun and shield together ---

// What can happen to a walking zombie, at a frame counted from the start of the case.
enum class Effect { Hit, Turn, Stun, Freeze, Shield };

struct Event {
    int frame;
    Effect what;
};

struct Look {
    eng::Color3B colour;
    float pace; // speed as a share of baseSpeed
};

const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kIce(0, 184, 230);

struct OverlapCase {
    const char* name;
    int type;
    std::vector<Event> events;
    int checkAt; // a frame at which `then` holds; -1 for none
    Look then;
};

void PrintTo(const OverlapCase& c, std::ostream* os)
{
    *os << c.name;
}

class Overlaps : public EnemyDamage, public ::testing::WithParamInterface<OverlapCase> {};

// Whichever effect interrupts whichever, each one runs its own course, and once all of them are
// over the zombie has its own colour and pace and walks on along its line. A flash lasts 5 frames
// red and 17 slowed; the ice forms in 0.48 s, holds 0.5 s here, thaws in 0.48 s; a stun lasts a
// second and a shield three.
TEST_P(Overlaps, ZombieEndsWithItsOwnColourAndPace)
{
    const OverlapCase& c = GetParam();
    const float row = 300;
    Enemy* z = walker(c.type, {100, row}, {1200, row}, {1200, 100});
    ASSERT_EQ(z->getMoveState(), dirRight);
    float column = -1; // the x of the upward walk after a turn
    for (int frame = 0; frame < 6 * 60; ++frame) {
        for (const Event& e : c.events) {
            if (e.frame != frame) {
                continue;
            }
            switch (e.what) {
            case Effect::Hit:
                z->beAttack(1, false, false, false);
                break;
            case Effect::Turn: {
                // A corner: the path now goes up from where the zombie stands (away from the
                // ice area, which lies at the origin).
                Vec2 at = z->getPosition();
                column = at.x;
                z->setPath(pathOf(at, {at.x, 2000}, {at.x + 300, 2000}));
                break;
            }
            case Effect::Stun:
                z->OnColliderEnter(bullet(1, -1, 100, 3010).get()); // a rocket: stuns, no damage
                ASSERT_TRUE(z->isStunned());
                break;
            case Effect::Freeze:
                z->OnColliderEnter(SkillCollider::createWithInfo(2, 0.5f, true).get());
                break;
            case Effect::Shield:
                z->ShowShield(true);
                break;
            }
        }
        if (frame == c.checkAt) {
            EXPECT_EQ(z->getColor(), c.then.colour) << "at frame " << frame;
            EXPECT_FLOAT_EQ(z->getSpeed(), z->getBaseSpeed() * c.then.pace) << "at frame " << frame;
        }
        step();
    }
    EXPECT_FALSE(z->isStunned());
    EXPECT_FALSE(z->isFrozen());
    EXPECT_FALSE(z->isShielded());
    EXPECT_FALSE(z->getIceSprite()->isVisible());
    EXPECT_EQ(z->getEffectSprite(), nullptr);
    EXPECT_EQ(z->getColor(), kWhite);
    EXPECT_FLOAT_EQ(z->getSpeed(), z->getBaseSpeed());
    // Walking on, on its line: no jolt is left over.
    Vec2 before = z->getPosition();
    step();
    if (column < 0) {
        EXPECT_GT(z->getPositionX(), before.x);
        EXPECT_FLOAT_EQ(z->getPositionY(), row);
    } else {
        EXPECT_GT(z->getPositionY(), before.y);
        EXPECT_FLOAT_EQ(z->getPositionX(), column);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Overlaps,
    ::testing::Values(
        OverlapCase{"second_hit_in_the_red", 2001, {{0, Effect::Hit}, {3, Effect::Hit}}, 6, {kRed, 0.4f}},
        OverlapCase{"second_hit_while_slowed", 2001, {{0, Effect::Hit}, {10, Effect::Hit}}, 12, {kRed, 0.4f}},
        OverlapCase{"turn_in_the_red", 2001, {{0, Effect::Hit}, {2, Effect::Turn}}, 4, {kRed, 0.4f}},
        OverlapCase{"turn_while_slowed", 2001, {{0, Effect::Hit}, {10, Effect::Turn}}, 12, {kWhite, 0.4f}},
        OverlapCase{"stun_in_the_red", 2001, {{0, Effect::Hit}, {2, Effect::Stun}}, 4, {kRed, 0.4f}},
        OverlapCase{"hit_while_stunned", 2001, {{0, Effect::Stun}, {30, Effect::Hit}}, 40, {kWhite, 0.4f}},
        OverlapCase{"freeze_in_the_red", 2001, {{0, Effect::Hit}, {2, Effect::Freeze}}, 4, {kRed, 0.4f}},
        OverlapCase{"hit_while_the_ice_forms", 2001, {{0, Effect::Freeze}, {12, Effect::Hit}}, 14, {kRed, 0.4f}},
        OverlapCase{"hit_while_frozen", 2001, {{0, Effect::Freeze}, {40, Effect::Hit}}, 50, {kIce, 0}},
        OverlapCase{"hit_while_thawing", 2001, {{0, Effect::Freeze}, {66, Effect::Hit}}, 76, {kIce, 0}},
        OverlapCase{"freeze_while_thawing", 2001, {{0, Effect::Freeze}, {66, Effect::Freeze}}, 120, {kIce, 0}},
        OverlapCase{"freeze_while_frozen", 2001, {{0, Effect::Freeze}, {40, Effect::Freeze}}, 95, {kIce, 0}},
        OverlapCase{
            "hit_freeze_and_turn", 2001, {{0, Effect::Hit}, {1, Effect::Freeze}, {3, Effect::Turn}}, 5, {kRed, 0.4f}},
        OverlapCase{
            "stun_and_hit_in_the_red", 2001, {{0, Effect::Hit}, {1, Effect::Stun}, {3, Effect::Hit}}, 6, {kRed, 0.4f}},
        OverlapCase{"shield_in_the_red", 2012, {{0, Effect::Hit}, {2, Effect::Shield}}, 4, {kRed, 0}},
        OverlapCase{"shield_while_slowed", 2012, {{0, Effect::Hit}, {10, Effect::Shield}}, 12, {kWhite, 0}},
        OverlapCase{"hit_while_shielded", 2012, {{0, Effect::Shield}, {30, Effect::Hit}}, 40, {kWhite, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A bullet in the collider sweep lands the jumper on its end; the flash of that hit does not
// jolt it off the spot, and its red passes as on any other zombie.
TEST_F(EnemyDamage, JumperHitInTheSweepStandsOnItsEndSpot)
{
    Enemy* z = spawn(2007, 7);
    z->setContentSize({60, 100});
    step(30);
    ASSERT_EQ(z->getMoveState(), dirRight);
    float hp = z->getHp();
    auto blast = Bullet::createWithCost(10, 7, Bullet::kBlast, 0, 0.05f, 0, {0, 0});
    blast->addPlayerInfoToGun(-1, 100, -1);
    blast->setStartPos(z->getPosition() + Vec2(0, 40));
    battle->addChild(blast.get(), 1);
    manager->addTrigger(blast.get());
    const Vec2 end = z->getPath().getLastPoint();
    int frames = 0;
    while (z->getHp() == hp && frames < 10) {
        step();
        ++frames;
    }
    EXPECT_FLOAT_EQ(hp - z->getHp(), 1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(z->getPosition(), end) << "frame " << i;
        step();
    }
    EXPECT_EQ(z->getMoveState(), dirArrived);
    EXPECT_EQ(z->getColor(), kWhite);
}

// --- dying ---

// Ice that finishes forming on a zombie already dying neither freezes nor tints it.
TEST_F(EnemyDamage, IceFormingOnADyingZombieLeavesItAsItFell)
{
    Enemy* z = walker(2001, {100, 300}, {1000, 300}, {1000, 100});
    z->OnColliderEnter(SkillCollider::createWithInfo(2, 2, true).get());
    advance(0.2);
    z->beAttack(z->getHp(), false, false, false);
    advance(0.4);
    ASSERT_TRUE(z->isDead());
    EXPECT_FALSE(z->isFrozen());
    EXPECT_FALSE(z->getIceSprite()->isVisible());
    EXPECT_EQ(z->getColor(), kWhite);
}

// hp at exactly 0 dies at the next update, once, however many hits come in that frame.
TEST_F(EnemyDamage, DiesOnceAtTheNextUpdate)
{
    Enemy* z = spawn(2001, 7);
    step();
    int kills = saved("TaskPecent_4001");
    int coins = saved("Coin");
    z->beAttack(z->getHp(), false, false, false);
    EXPECT_FLOAT_EQ(z->getHp(), 0);
    EXPECT_FALSE(z->isDead());
    for (int i = 0; i < 3; ++i) {
        z->OnColliderEnter(bullet(50).get());
    }
    step();
    EXPECT_TRUE(z->isDead());
    EXPECT_FLOAT_EQ(z->getHp(), 0);
    z->beAttack(5, false, false, false); // a gun hitting the body directly
    step(3);
    EXPECT_EQ(saved("TaskPecent_4001"), kills + 1);
    EXPECT_EQ(saved("Coin"), coins + static_cast<int>(z->getGold()));
    EXPECT_EQ(combo->getComboNum(), 1);
}

} // namespace
