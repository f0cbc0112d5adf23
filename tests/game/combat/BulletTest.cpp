/*
 * Checks how bullets fly, pierce, strike and burst, with bullets, zombies and obstacles put on a
 * scene layer and frames advanced by hand. Contact is tested in two ways: most tests call
 * OnColliderEnter directly, so that one outcome can be pinned to one type, role or roll, while the
 * last tests let the manager's sweep find the contacts. A bullet's state is read from three
 * things: whether it is still on the layer, still a registered trigger and still moving. Blasts
 * are found by searching the layer, because the burst that makes them does not hand them back.
 */
#include <cmath>
#include <set>

#include "CombatFixture.h"
#include "combat/Bullet.h"
#include "enemies/Enemy.h"

namespace {

using eng::Vec2;

// fire() registers its bullet at once, but zombie() and obstacle() only put theirs on the layer. A
// test that wants them swept must call addCollider itself.
class BulletTest : public CombatFixture {
protected:
    // A bullet fired at `from`, on the layer and registered (behind a far-away collider, since a
    // trigger needs one to be registered).
    eng::RefPtr<Bullet> fire(int type, float angle, Vec2 from, Vec2 target = {0, 0})
    {
        // A collider registered earlier by the test serves just as well, so the anchor is added
        // only to an empty manager. At (-5000, -5000) it is out of reach of the shots.
        if (manager->getColliders().empty()) {
            anchorCollider = Collider::createWithTag("", tagEnemy, false);
            anchorCollider->setPosition(-5000, -5000);
            manager->addCollider(anchorCollider.get());
        }
        // The 7 is the damage a hit takes off and the 2 is the offered lifetime in seconds. The
        // -10 is an offered speed that the gun types replace with their own; a blast would keep
        // it.
        auto b = Bullet::createWithCost(10, 7, type, angle, 2, -10, target);
        b->setStartPos(from);
        layer->addChild(b.get(), 1);
        manager->addTrigger(b.get());
        return b;
    }
    // The position is the middle of the feet, so a zombie at (300, 300) covers x 270 to 330 and y
    // 300 to 400.
    eng::RefPtr<Enemy> zombie(Vec2 at, float hp = 100)
    {
        auto z = Enemy::createWithInfo(-1, hp, 10, 10, 15, 1);
        z->unscheduleUpdate();  // stands where it is put instead of walking its path
        z->setContentSize({60, 100});
        z->setPosition(at);
        layer->addChild(z.get());
        return z;
    }
    // A 100 x 100 square centred on `at`. The role is free, so it also stands in for a player or a
    // skill area in the hit table.
    eng::RefPtr<Collider> obstacle(colliderTag role, Vec2 at)
    {
        auto o = Collider::createWithPoint("GameBG/ColliderBg.png", {-50, -50}, {-50, 50}, {50, 50}, {50, -50}, role,
                                           false);
        o->setPosition(at);
        layer->addChild(o.get());
        return o;
    }
    // The blasts on the layer.
    std::vector<Bullet*> blasts() const
    {
        // These are plain pointers that keep nothing alive. They hold only while the layer keeps
        // the blast, so fetch them again after stepping past its lifetime.
        std::vector<Bullet*> out;
        for (const auto& child : layer->getChildren()) {
            auto* b = dynamic_cast<Bullet*>(child.get());
            if (b && b->GetBulletType() == Bullet::kBlast) {
                out.push_back(b);
            }
        }
        return out;
    }

    // Stays null when the test registered a collider before its first shot.
    eng::RefPtr<Collider> anchorCollider;
};

// Expected results for a bullet offered a lifetime of 2 and a speed of 99. `points` chooses
// whether the corner points or the scale is checked.
struct TypeCase {
    const char* name;
    int type;
    const char* picture;
    bool points;
    float lifetime;
    float speed;
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second one.
class BulletTypes : public BulletTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(BulletTypes, PictureShapeLifetimeAndSpeed)
{
    const TypeCase& c = GetParam();
    // 99 matches no gun's speed, so a row expecting 99 proves that the offered value was kept, and
    // any other number that the type set its own.
    auto b = Bullet::createWithCost(10, 7, c.type, 0, 2, 99, {0, 0});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getPictureName(), c.picture);
    EXPECT_EQ(b->isPointCollider(), c.points);
    EXPECT_EQ(b->getColliderTag(), tagBullet);
    EXPECT_FLOAT_EQ(b->getLifetime(), c.lifetime);
    EXPECT_FLOAT_EQ(b->getSpeed(), c.speed);
    EXPECT_EQ(b->isMoving(), c.type != Bullet::kBlast);
    if (c.points) {
        // 20 x 50 ahead of the anchor, stored a, d, c, b.
        EXPECT_EQ(b->getPoints()[0], Vec2(-10, 0));
        EXPECT_EQ(b->getPoints()[2], Vec2(10, 50));
    } else {
        EXPECT_FLOAT_EQ(b->getScale(), 150);
    }
}

// The picture number is the type less 3000: 3006 gives 6 and 2999 gives -1. 3007 is past the
// numbered pictures and shows the first one.
INSTANTIATE_TEST_SUITE_P(
    Types, BulletTypes,
    ::testing::Values(TypeCase{"first_gun", 3001, "bullet1.png", true, 2, 20},
                      TypeCase{"last_numbered", 3006, "bullet6.png", true, 2, 18},
                      TypeCase{"below_first_gun", 2999, "bullet-1.png", true, 2, 0},
                      TypeCase{"other_gun", 3007, "bullet1.png", true, 2, 24},
                      TypeCase{"rocket", 3010, "Rocket_Bullet.png", true, 2, 12},
                      TypeCase{"shell", 3015, "BoomBullet1.png", true, 5, 10},
                      TypeCase{"spread_gun_has_no_lifetime", 3003, "bullet3.png", true, 0, 0},
                      TypeCase{"blast", Bullet::kBlast, "GameBG/ColliderBg.png", false, 2, 99}),
    [](const auto& info) { return std::string(info.param.name); });

// Speed counts units per frame, not per second: the 1/60 s and the 1/20 s step both move the
// bullet by 20. Type 3001 has no random deviation, which is what allows exact positions here.
TEST_F(BulletTest, FliesItsSpeedPerFrameWhateverTheFrameTimeAndEndsAfterItsLifetime)
{
    auto up = fire(3001, 0, {640, 100});
    auto left = fire(3001, 90, {640, 100});
    step(1, 1.0f / 60);
    EXPECT_EQ(up->getPosition(), Vec2(640, 120));
    step(1, 1.0f / 20);
    EXPECT_EQ(up->getPosition(), Vec2(640, 140));
    EXPECT_NEAR(left->getPositionX(), 600, 1e-3);
    EXPECT_NEAR(left->getPositionY(), 100, 1e-3);
    // Node rotation runs clockwise while the bullet's angle runs anticlockwise, hence the opposite
    // sign.
    EXPECT_FLOAT_EQ(left->getRotation(), -90);

    auto timed = fire(3001, 0, {100, 100});
    // By now the bullet has climbed 119 x 20 = 2380 units, so distance alone does not remove it.
    // Three more frames make 122, or 2.03 s, just past the lifetime of 2 s.
    step(119);  // 1.98 s
    EXPECT_EQ(timed->getParent(), layer.get());
    EXPECT_TRUE(isTrigger(timed.get()));
    step(3);
    EXPECT_EQ(timed->getParent(), nullptr);
    EXPECT_FALSE(isTrigger(timed.get()));
}

TEST_F(BulletTest, DeviationIsAWholeNumberOfDegreesWithinTheGunsSpread)
{
    std::set<float> seen;
    // The end values are the rarest. At one draw in 61 each, as worked out in the next test, 400
    // bullets give between six and seven of either.
    for (int i = 0; i < 400; ++i) {
        auto b = Bullet::createWithCost(10, 7, 3002, 10, 2, 0, {0, 0});
        float d = b->getAngle() - 10;
        EXPECT_EQ(d, std::trunc(d));
        seen.insert(d);
    }
    EXPECT_EQ(seen, (std::set<float>{-3, -2, -1, 0, 1, 2, 3}));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Bullet::createWithCost(10, 7, 3001, 10, 2, 0, {0, 0})->getAngle(), 10);
    }
}

TEST_F(BulletTest, DeviationFavoursSmallTurns)
{
    // r in [-30, 30] tenths, truncated: 0 takes 19 of 61 values, +-3 one each.
    auto b = Bullet::createWithCost(10, 7, 3001, 0, 2, 0, {0, 0});
    // Of 6100 turns about 6100 x 19 / 61 = 1900 should be zero and 200 should be 3 either way. An
    // even choice among the seven values would give about 870 and 1740, failing both bounds.
    int zero = 0, extreme = 0;
    for (int i = 0; i < 6100; ++i) {
        // setShift turns the bullet from its present angle, so each turn is measured from the
        // angle just before it.
        float before = b->getAngle();
        b->setShift(3, -3);
        float d = b->getAngle() - before;
        zero += d == 0 ? 1 : 0;
        extreme += std::fabs(d) == 3 ? 1 : 0;
    }
    EXPECT_GT(zero, 1500);
    EXPECT_LT(extreme, 400);
}

// `roll` is the random number the bullet is made to draw, and `fliesOn` tells whether it must
// survive the hit.
struct PierceCase {
    const char* name;
    int type;
    float chance;
    int roll;
    bool fliesOn;
};

class PierceRoll : public BulletTest, public ::testing::WithParamInterface<PierceCase> {};

TEST_P(PierceRoll, PassesWhenTheRollIsAtMostTheChance)
{
    const PierceCase& c = GetParam();
    auto z = zombie({300, 300});
    manager->addCollider(z.get());
    auto b = fire(c.type, 0, {300, 300});
    b->addPlayerInfoToGun(0, c.chance, 0);
    // Seeded last, right before the handler: a random draw in between would use up the chosen
    // roll.
    eng::Random::seed(seedForRoll(c.roll));
    b->OnColliderEnter(z.get());
    EXPECT_EQ(isTrigger(b.get()), c.fliesOn);
    if (c.fliesOn) {
        EXPECT_TRUE(b->isMoving());
        EXPECT_EQ(b->getParent(), layer.get());
    }
}

INSTANTIATE_TEST_SUITE_P(Rolls, PierceRoll,
                         ::testing::Values(PierceCase{"zero_chance_roll_0", 3001, 0, 0, true},
                                           PierceCase{"zero_chance_roll_1", 3001, 0, 1, false},
                                           PierceCase{"full_chance_roll_100", 3001, 100, 100, true},
                                           PierceCase{"half_roll_50", 3001, 50, 50, true},
                                           PierceCase{"half_roll_51", 3001, 50, 51, false},
                                           PierceCase{"rocket_roll_50", 3010, 50, 50, true},
                                           PierceCase{"rocket_roll_51_bursts", 3010, 50, 51, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A spark stays on the layer as a short animation after it stops being a trigger, a vanished
// bullet leaves both at once, and a burst also leaves a blast behind.
enum class Fate { FliesOn, Vanishes, Sparks, Bursts };

// `zombieState` is read only when `other` is tagEnemy; in the other rows it is a filler.
struct HitCase {
    const char* name;
    int type;
    colliderTag other;
    move_Direction zombieState;
    Fate fate;
    int ricochets;
};

class HitTable : public BulletTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, OutcomeByRoleAndType)
{
    const HitCase& c = GetParam();
    eng::RefPtr<Collider> other;
    if (c.other == tagEnemy) {
        auto z = zombie({400, 400});
        z->setMoveState(c.zombieState);
        other = z;
    } else {
        other = obstacle(c.other, {400, 400});
    }
    manager->addCollider(other.get());
    // Starting 20 below the target keeps the two possible blast positions apart. The chance must
    // be -1 because a chance of 0 still pierces on a roll of 0.
    auto b = fire(c.type, 0, {400, 380});
    b->addPlayerInfoToGun(0, -1, 0);  // never pierces
    // Forgets what was recorded during the setup, so the ricochets counted at the end come from
    // this one hit.
    recorder->clear();
    b->OnColliderEnter(other.get());

    switch (c.fate) {
    case Fate::FliesOn:
        EXPECT_EQ(b->getParent(), layer.get());
        EXPECT_EQ(b->isMoving(), c.type != Bullet::kBlast);
        // When the bullet under test is itself a blast, blasts() finds it, so the list cannot be
        // empty.
        EXPECT_TRUE(blasts().empty() || c.type == Bullet::kBlast);
        break;
    case Fate::Vanishes:
        EXPECT_EQ(b->getParent(), nullptr);
        EXPECT_FALSE(isTrigger(b.get()));
        break;
    case Fate::Sparks:
        EXPECT_EQ(b->getParent(), layer.get());
        EXPECT_FALSE(isTrigger(b.get()));
        EXPECT_FALSE(b->isMoving());
        EXPECT_GE(b->getScale(), 0.8f);
        EXPECT_LE(b->getScale(), 1.5f);
        EXPECT_TRUE(blasts().empty());
        // The animation lasts 6 x 0.03 = 0.18 s. Eleven frames are 0.183 s, while ten would be
        // 0.167 s and too few.
        step(11);  // six frames of 0.03 s
        EXPECT_EQ(b->getParent(), nullptr);
        break;
    case Fate::Bursts: {
        EXPECT_FALSE(isTrigger(b.get()));
        EXPECT_FALSE(b->isMoving());
        EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.2f));
        ASSERT_EQ(blasts().size(), 1u);
        // On a zombie the blast sits at the zombie's own position, (400, 400). On an obstacle it
        // sits 50 above the bullet, at (400, 430).
        Vec2 expected = c.other == tagEnemy ? other->getPosition() : b->getPosition() + Vec2(0, 50);
        EXPECT_EQ(blasts()[0]->getPosition(), expected);
        EXPECT_EQ(blasts()[0]->getAllAttack(), 7);
        break;
    }
    }
    EXPECT_EQ(ricochets(), c.ricochets);
}

// Slanting zombies let bullets and rockets through, shells pass zombies and low obstacles, and a
// blast is changed by nothing it enters. Only a shot stopped by an obstacle makes a ricochet.
INSTANTIATE_TEST_SUITE_P(
    Table, HitTable,
    ::testing::Values(HitCase{"bullet_zombie", 3001, tagEnemy, dirDown, Fate::Vanishes, 0},
                      HitCase{"bullet_zombie_slant_left", 3001, tagEnemy, dirSlantLeft, Fate::FliesOn, 0},
                      HitCase{"bullet_zombie_slant_right", 3001, tagEnemy, dirSlantRight, Fate::FliesOn, 0},
                      HitCase{"rocket_zombie", 3010, tagEnemy, dirLeft, Fate::Bursts, 0},
                      HitCase{"rocket_zombie_slanted", 3010, tagEnemy, dirSlantLeft, Fate::FliesOn, 0},
                      HitCase{"shell_zombie", 3015, tagEnemy, dirDown, Fate::FliesOn, 0},
                      HitCase{"blast_zombie", Bullet::kBlast, tagEnemy, dirDown, Fate::FliesOn, 0},
                      HitCase{"bullet_obstacle", 3001, tagMapObstacle, dirUp, Fate::Sparks, 1},
                      HitCase{"bullet_low_obstacle", 3006, tagMapLowObstacle, dirUp, Fate::Sparks, 1},
                      HitCase{"rocket_obstacle", 3010, tagMapObstacle, dirUp, Fate::Bursts, 1},
                      HitCase{"rocket_low_obstacle", 3010, tagMapLowObstacle, dirUp, Fate::Bursts, 1},
                      HitCase{"shell_obstacle", 3015, tagMapObstacle, dirUp, Fate::Bursts, 1},
                      HitCase{"shell_flies_over_low_obstacle", 3015, tagMapLowObstacle, dirUp, Fate::FliesOn, 0},
                      HitCase{"blast_obstacle", Bullet::kBlast, tagMapObstacle, dirUp, Fate::FliesOn, 0},
                      HitCase{"blast_low_obstacle", Bullet::kBlast, tagMapLowObstacle, dirUp, Fate::FliesOn, 0},
                      HitCase{"bullet_player", 3001, tagPlayer, dirUp, Fate::FliesOn, 0},
                      HitCase{"bullet_skill", 3001, tagSkill, dirUp, Fate::FliesOn, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, ShellAimedBelowItsMuzzleBurstsInItsFirstFrame)
{
    // The first step takes the shell from 100 to 110, already above the target height of 60. The
    // burst therefore has to come from reaching or passing that height; a test for equality would
    // never be met on the way up.
    auto shell = fire(Bullet::kShell, 0, {640, 100}, {640, 60});
    step();
    EXPECT_FALSE(isTrigger(shell.get()));
    ASSERT_EQ(blasts().size(), 1u);
    EXPECT_EQ(blasts()[0]->getPosition(), Vec2(640, 160));  // one step of 10 up, then 50 above
    EXPECT_EQ(ricochets(), 0);                              // no ricochet for a burst at the target
}

TEST_F(BulletTest, ShellLooksLargestHalfwayAndBurstsAtItsTargetHeight)
{
    auto shell = fire(Bullet::kShell, 0, {640, 100}, {640, 600});
    step();
    // The peak is at 300, half the target height. At y 110 the scale is 1.5 - 190 / 400 = 1.025,
    // and at y 290 it is 1.475.
    EXPECT_FLOAT_EQ(shell->getScale(), 1.5f - std::fabs(110 - 300) / 400.0f);
    step(18);  // y 290
    EXPECT_FLOAT_EQ(shell->getScale(), 1.5f - std::fabs(290 - 300) / 400.0f);
    step(30);  // y 590
    EXPECT_TRUE(isTrigger(shell.get()));
    step();  // y 600: there
    EXPECT_FALSE(isTrigger(shell.get()));
    ASSERT_EQ(blasts().size(), 1u);
}

// A rocket bursting on an obstacle leaves a blast that is a trigger only for its 0.03 s delay:
// the zombies it covers get one enter each and take its damage once; it never hurts afterwards
// and goes after 2 s.
TEST_F(BulletTest, BlastIsALiveTriggerOnlyForItsDelay)
{
    // The wall is far above the rocket and is struck only through the direct handler call. The
    // blast appears at (400, 450), close enough to cover `near`, while `far` is 500 to the side.
    auto wall = obstacle(tagMapObstacle, {400, 700});
    manager->addCollider(wall.get());
    auto near = zombie({400, 420});
    auto far = zombie({900, 420});
    manager->addCollider(near.get());
    manager->addCollider(far.get());
    auto rocket = fire(3010, 0, {400, 400});
    rocket->addPlayerInfoToGun(0, 0, 0);
    rocket->OnColliderEnter(wall.get());
    ASSERT_EQ(blasts().size(), 1u);
    Bullet* blast = blasts()[0];
    blast->setContentSize({2, 2});  // the carrier picture's size sets the area: 300 x 300 here
    EXPECT_FALSE(isTrigger(blast));

    int liveFrames = 0;
    // Thirty frames run well past the delay, so a blast that stayed registered or came back would
    // raise the count.
    for (int f = 0; f < 30; ++f) {
        step();
        liveFrames += isTrigger(blast) ? 1 : 0;
    }
    // Registered by the first frame's actions, gone with the second's (0.03 s): at 60 frames a
    // second it takes part in one sweep.
    EXPECT_EQ(liveFrames, 1);
    EXPECT_FLOAT_EQ(near->getHp(), 93);
    EXPECT_FLOAT_EQ(far->getHp(), 100);
    EXPECT_EQ(played("Sounds/explode3.mp3"), 1);
    EXPECT_EQ(blast->getParent(), layer.get());
    // 130 frames in all, or 2.17 s. The blast has left the layer by then and its pointer must not
    // be used again, but the rocket is still held by its own reference.
    step(100);
    EXPECT_EQ(blasts().size(), 0u);
    EXPECT_EQ(rocket->getParent(), nullptr);  // 24 burst frames of 0.03 s
}

// In the sweep the zombie's handler runs before the bullet's: the damage is taken, then the
// bullet vanishes. The bullet that slides into its place waits for the next frame; the one
// after it is still tested in this frame.
TEST_F(BulletTest, ZombieTakesTheHitBeforeTheBulletGoes)
{
    auto z = zombie({300, 300});
    // Registered before the shots, so fire() adds no anchor and this zombie is the only collider
    // in the sweep.
    manager->addCollider(z.get());
    auto first = fire(3001, 0, {300, 330});
    auto second = fire(3001, 0, {300, 335});
    auto third = fire(3001, 0, {300, 340});
    for (auto* b : {first.get(), second.get(), third.get()}) {
        b->addPlayerInfoToGun(-1, -1, -1);
    }
    step();
    // Two hits of 7 leave 86. When the first bullet goes, the second slides from slot 1 to slot 0
    // and the sweep moves on to slot 1, which now holds the third.
    EXPECT_FLOAT_EQ(z->getHp(), 86);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), layer.get());
    EXPECT_EQ(third->getParent(), nullptr);
    step();
    EXPECT_FLOAT_EQ(z->getHp(), 79);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_TRUE(manager->getTriggers().empty());
}

}  // namespace
