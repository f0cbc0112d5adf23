/*
 * Checks what a zombie is from the moment it is made to its bites at the end of its path, by
 * spawning it on the fixture's map layer and counting frames. Mode and tutorial flag are written
 * before the spawn, and the set-up tests compare the scaled table values before a single frame has
 * run. The walking tests then step the app and read position, direction and picture after each
 * frame, while the attack tests put the zombie on its last waypoint and watch the shooter's hit
 * points. The animation tests call the frame selection directly and compare frame names, so they
 * need the sheets the fixture loads.
 */
#include <cmath>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/scene/Animation.h"

namespace {

using eng::Vec2;

// --- set-up by type and mode ---

struct SetupCase {
    const char* name;
    int type;
    int mode;
    // The saved tutorial flag. At 0 the zombie is expected to have no attack at all, whatever its
    // table row says.
    int guide;
    // Multiples of the type's table row. Attack and attack interval have no factor here because
    // the mode leaves them alone.
    float hpFactor, speedFactor, goldFactor;
    // The kind is the number in the picture names and need not follow the type: 2006 wears 11. The
    // other value is the length of the walking cycle.
    int kind, frames;
    // Distance from (640, 65) at which the path must end: 65 for the types that come close, 200
    // for 2008 to 2010.
    float ringRadius;
};

class EnemySetup : public EnemyFixture, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(EnemySetup, TableValuesScaledByTheMode)
{
    const SetupCase& c = GetParam();
    DataManager::getInstance().SetIntValue("Mod", c.mode);
    // Replaces the 1 the fixture saved. Like the mode, it has to be in place before the spawn, as
    // the values are compared with no frame in between.
    save("guide", c.guide);
    auto& data = DataSave::getInstance();
    Enemy* z = spawn(c.type, 7);

    // The expectation is built from the same table row the zombie uses, so new balance numbers do
    // not break the test; only the factors are fixed here.
    EXPECT_FLOAT_EQ(z->getMaxHp(), data.ReadZombeJson(c.type, "Hp") * c.hpFactor);
    EXPECT_FLOAT_EQ(z->getHp(), z->getMaxHp());
    // Table speed times 8 gives units per second: a row with 5 makes 40 in easy mode and 5 x 8 x
    // 1.5 = 60 in hard mode.
    EXPECT_FLOAT_EQ(z->getBaseSpeed(), data.ReadZombeJson(c.type, "Speed") * 8 * c.speedFactor);
    EXPECT_FLOAT_EQ(z->getSpeed(), z->getBaseSpeed());
    EXPECT_FLOAT_EQ(z->getGold(), data.ReadZombeJson(c.type, "Gold") * c.goldFactor);
    EXPECT_FLOAT_EQ(z->getAttack(), c.guide == 0 ? 0.0f : static_cast<float>(data.ReadZombeJson(c.type, "Atk")));
    EXPECT_FLOAT_EQ(z->getAttackInterval(), data.ReadZombeJson(c.type, "AtkSpeed"));
    EXPECT_EQ(z->getKind(), c.kind);
    EXPECT_EQ(z->getFrameCount(), c.frames);
    // The state before any update; the direction of the first segment shows only once the zombie
    // has stepped.
    EXPECT_EQ(z->getMoveState(), dirUp);
    // Feet on waypoint 0 of its own path, which ends on the type's ring.
    EXPECT_EQ(z->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(z->getPosition(), z->getPath().waypoints[0]);
    EXPECT_EQ(z->getPath().pathId, 7);
    EXPECT_NEAR(z->getPath().getLastPoint().distance({640, 65}), c.ringRadius, 1e-3);
    // The ice overlay waits hidden on the zombie.
    ASSERT_NE(z->getIceSprite(), nullptr);
    EXPECT_FALSE(z->getIceSprite()->isVisible());
    EXPECT_EQ(z->getIceSprite()->getPictureName(), "bing020012.png");
    EXPECT_EQ(z->getIceSprite()->getPosition(), Vec2(50, 10));
    EXPECT_EQ(z->getIceSprite()->getLocalZOrder(), 100);
}

INSTANTIATE_TEST_SUITE_P(Types, EnemySetup,
                         ::testing::Values(SetupCase{"easy", 2001, 1, 1, 1, 1, 1, 1, 7, 65},
                                           SetupCase{"normal", 2001, 2, 1, 1.5f, 1, 2, 1, 7, 65},
                                           SetupCase{"hard", 2001, 3, 1, 2, 1.5f, 5, 1, 7, 65},
                                           SetupCase{"tutorial_harmless", 2002, 1, 0, 1, 1, 1, 2, 7, 65},
                                           SetupCase{"worm", 2003, 1, 1, 1, 1, 1, 3, 12, 65},
                                           SetupCase{"small_worm", 2004, 1, 1, 1, 1, 1, 4, 5, 65},
                                           SetupCase{"wheelchair", 2005, 1, 1, 1, 1, 1, 5, 5, 65},
                                           SetupCase{"big_fat_wears_kind_11", 2006, 1, 1, 1, 1, 1, 11, 7, 65},
                                           SetupCase{"ranged_a", 2008, 1, 1, 1, 1, 1, 8, 7, 200},
                                           SetupCase{"ranged_b", 2009, 2, 1, 1.5f, 1, 2, 9, 7, 200},
                                           SetupCase{"ranged_c", 2010, 3, 1, 2, 1.5f, 5, 10, 7, 200},
                                           SetupCase{"shield", 2012, 1, 1, 1, 1, 1, 12, 12, 65}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyFixture, CustomTypeTakesTheArguments)
{
    // Type -1 has no table row behind it. Speed 25 is therefore taken as it is, without the times
    // 8, and the interval and kind come out as 1. The arguments all differ, so a swapped pair
    // would show.
    eng::RefPtr<Enemy> z = Enemy::createWithInfo(-1, 33, 4, 99, 25, 9);
    ASSERT_TRUE(z);
    EXPECT_FLOAT_EQ(z->getHp(), 33);
    EXPECT_FLOAT_EQ(z->getAttack(), 4);
    EXPECT_FLOAT_EQ(z->getBaseSpeed(), 25);
    EXPECT_FLOAT_EQ(z->getAttackInterval(), 1);
    EXPECT_EQ(z->getKind(), 1);
    EXPECT_EQ(z->getPath().pathId, 9);
}

// A path id without a shape leaves the path empty: the zombie stands at the origin, arrived.
TEST_F(EnemyFixture, UnknownPathIdIsLoggedAndStandsStill)
{
    // The line is written while the zombie is being made, so the capture has to start before the
    // spawn.
    eng::log::startCapture();
    Enemy* z = spawn(2001, 26);
    std::string lines = eng::log::takeCaptured();
    EXPECT_NE(lines.find("Enemy: path id 26 has no shape"), std::string::npos) << lines;
    // With no points there is no waypoint to read, and the three updates that follow must cope
    // with that.
    EXPECT_EQ(z->getPath().pointCount, 0);
    step(3);
    EXPECT_EQ(z->getPosition(), Vec2());
    EXPECT_EQ(z->getMoveState(), dirArrived);
}

// --- walking ---

struct WalkCase {
    const char* name;
    int type;
    int mode;
    int pathId;
    move_Direction first;
    // Table speed x 8 x mode factor x 0.02. For 2001 in hard mode that is 5 x 8 x 1.5 x 0.02 =
    // 1.2.
    float step; // units per frame
};

class EnemyWalk : public EnemyFixture, public ::testing::WithParamInterface<WalkCase> {};

// speed x 0.02 units every frame along the segment, z order 720 - y, the walking frames of the
// direction, mirrored for the left.
TEST_P(EnemyWalk, StepsSpeedTimesTwoHundredthsPerFrame)
{
    const WalkCase& c = GetParam();
    DataManager::getInstance().SetIntValue("Mod", c.mode);
    Enemy* z = spawn(c.type, c.pathId);
    // Stops at once if the table speed no longer matches the case, instead of failing in each of
    // the thirty frames below.
    ASSERT_FLOAT_EQ(z->getBaseSpeed() * 0.02f, c.step);
    Vec2 start = z->getPosition();
    // All thirty steps must fit on this first segment, up to 36 units at 1.2 a frame; a turn
    // within them would break the straight-line checks.
    Vec2 next = z->getPath().waypoints[1];
    Vec2 unit = (next - start).normalized();

    Vec2 before = start;
    for (int frame = 1; frame <= 30; ++frame) {
        step();
        Vec2 now = z->getPosition();
        EXPECT_NEAR((now - before).length(), c.step, 1e-3) << "frame " << frame;
        // The dot product of two unit vectors is the cosine of the angle between them, so 1 means
        // the step points along the segment. The check above covers only its length.
        EXPECT_NEAR((now - before).normalized().dot(unit), 1, 1e-4) << "frame " << frame;
        // The order is set before the step, from where the zombie stood.
        EXPECT_EQ(z->getLocalZOrder(), 720 - static_cast<int>(before.y));
        before = now;
    }
    EXPECT_EQ(z->getMoveState(), c.first);
    bool left = c.first == dirLeft || c.first == dirSlantLeft;
    EXPECT_EQ(z->getScaleX(), left ? -1 : 1);
    bool vertical = c.first == dirUp || c.first == dirDown;
    // D marks the front view, used for up and down alike, and the digit after it is 0 for walking
    // and 1 for attacking. Type 2005 going down gives "NomZombe_5_D0", 2001 going right
    // "NomZombe_1_0".
    std::string prefix = "NomZombe_" + std::to_string(z->getKind()) + (vertical ? "_D0" : "_0");
    // Compares only the start of the name, since any frame of the cycle may be showing after
    // thirty steps.
    EXPECT_EQ(z->getPictureName().rfind(prefix, 0), 0u) << z->getPictureName();
    EXPECT_EQ(missingZombieFrames(), "");
}

INSTANTIATE_TEST_SUITE_P(Paths, EnemyWalk,
                         ::testing::Values(WalkCase{"right_easy", 2001, 1, 7, dirRight, 0.8f},
                                           WalkCase{"right_hard", 2001, 3, 7, dirRight, 1.2f},
                                           WalkCase{"left", 2002, 1, 9, dirLeft, 0.96f},
                                           WalkCase{"down", 2005, 2, 8, dirDown, 1.12f},
                                           WalkCase{"slant_left", 2001, 1, 3, dirSlantLeft, 0.8f},
                                           WalkCase{"slant_right", 2011, 1, 16, dirSlantRight, 0.64f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyFixture, HardModeSpeedFiveStepsOnePointTwo)
{
    ASSERT_EQ(DataSave::getInstance().ReadZombeJson(2001, "Speed"), 5);
    DataManager::getInstance().SetIntValue("Mod", 3);
    Enemy* z = spawn(2001, 7);
    // 5 x 8 x 1.5 = 60 units per second, and 60 x 0.02 gives the 1.2 checked below.
    EXPECT_FLOAT_EQ(z->getBaseSpeed(), 60);
    float x = z->getPositionX();
    step();
    EXPECT_NEAR(z->getPositionX() - x, 1.2f, 1e-5);
}

// Shape 7 walks right along its entry row, down to the ring, and stands there: each turn is
// taken at the waypoint itself, whatever the step.
TEST_F(EnemyFixture, WalksTheWholePathAndStandsOnItsEnd)
{
    Enemy* z = spawn(2001, 7);
    // Must refer to the zombie's own path, because nowIndex is read again after the walk has moved
    // it on.
    const MovePath& path = z->getPath();
    std::vector<move_Direction> states;
    std::vector<Vec2> corners;
    // The limit ends the loop for a zombie that never arrives; the list of states then fails the
    // test.
    for (int frame = 0; frame < 5000 && z->getMoveState() != dirArrived; ++frame) {
        step();
        // Keeps only changes of state, with the position at the end of the frame that made them.
        // The starting dirUp is not in the list because the first look comes after a step.
        if (states.empty() || states.back() != z->getMoveState()) {
            states.push_back(z->getMoveState());
            corners.push_back(z->getPosition());
        }
    }
    // Has to stop the test on a mismatch, as corners[1] below exists only if a second state was
    // recorded.
    ASSERT_EQ(states, (std::vector<move_Direction>{dirRight, dirDown, dirArrived}));
    EXPECT_EQ(z->getPosition(), path.getLastPoint());
    EXPECT_EQ(path.nowIndex, path.pointCount - 1);
    // The zombie turned down one frame after landing exactly on waypoint 1.
    EXPECT_FLOAT_EQ(corners[1].x, path.waypoints[1].x);
    // Long enough for attacks to come round while it stands; they must not push it off the end
    // point.
    step(200);
    EXPECT_EQ(z->getPosition(), path.getLastPoint());
    EXPECT_EQ(z->getMoveState(), dirArrived);
    EXPECT_EQ(missingZombieFrames(), "");
}

// A zombie put beside its path (a burst worm, a jolted one) walks parallel to the segment and
// lands on the waypoint at the snap.
TEST_F(EnemyFixture, OffPathZombieJoinsThePathAtTheNextWaypoint)
{
    Enemy* z = spawn(2001, 7);
    Vec2 corner = z->getPath().waypoints[1];
    z->setPosition(z->getPath().waypoints[0] + Vec2(0, 30));
    step(10);
    // The first row is level, so the corner's height is also that of the start. The 30 units of
    // offset stay whole during the walk.
    EXPECT_FLOAT_EQ(z->getPositionY(), corner.y + 30);
    for (int frame = 0; frame < 5000 && z->getPath().nowIndex < 1; ++frame) {
        step();
    }
    // An exact match: the remaining 30 units are closed in one go when the waypoint is reached.
    EXPECT_EQ(z->getPosition(), corner);
}

// --- attacks ---

// The attack timer runs all along the walk, so the first bite comes on arrival; the next one an
// attack interval later.
TEST_F(EnemyFixture, ArrivedZombieBitesTheShooterEveryInterval)
{
    Enemy* z = spawn(2001, 7);
    // The interval in frames, at 60 frames to the second.
    float interval = z->getAttackInterval() * 60;
    step(static_cast<int>(interval) + 30); // walking, longer than the interval
    ASSERT_NE(z->getMoveState(), dirArrived);
    // Moves the zombie without resetting its attack timer, which has already run past the
    // interval.
    placeAtEnd(z);
    float full = shooter->getMaxHp();
    float bite = z->getAttack();
    ASSERT_GT(bite, 0);
    ASSERT_FLOAT_EQ(shooter->getHp(), full);
    std::vector<int> bites;
    // Room for exactly three bites: with an interval of 2 seconds they fall near frames 1, 121 and
    // 241, and a fourth would come near 361.
    for (int frame = 1; frame <= 300; ++frame) {
        float hp = shooter->getHp();
        step();
        if (shooter->getHp() < hp) {
            EXPECT_FLOAT_EQ(hp - shooter->getHp(), bite);
            bites.push_back(frame);
        }
    }
    ASSERT_EQ(bites.size(), 3u);
    EXPECT_EQ(bites[0], 1); // at once on arrival
    // Two frames of slack, since the timer adds up fractions of a second and may cross the
    // interval a frame early or late.
    EXPECT_NEAR(bites[1] - bites[0], interval, 2);
    EXPECT_NEAR(bites[2] - bites[1], interval, 2);
    EXPECT_EQ(z->getMoveState(), dirArrived);
    // The bite shows the attack frames of the front view.
    ASSERT_NE(z->getCurrentAnimation(), nullptr);
    EXPECT_EQ(z->getCurrentAnimation()->getFrames().size(), 4u);
    EXPECT_EQ(z->getCurrentAnimation()->getFrames().front()->getName(), "NomZombe_1_D10.png");
    EXPECT_EQ(z->getPictureName().rfind("NomZombe_1_D1", 0), 0u) << z->getPictureName();
}

// The small worm bites with its walking frames and spends 1 hit point per bite, after the
// shooter has taken it.
TEST_F(EnemyFixture, SmallWormHurtsItselfWithEveryBite)
{
    Enemy* z = spawn(2004, 7);
    placeAtEnd(z);
    float hp = z->getHp();
    // Unlike the zombie above, this one has not walked, so its timer is nearly empty and arriving
    // brings no bite yet.
    step();
    EXPECT_FLOAT_EQ(shooter->getHp(), shooter->getMaxHp());
    // Two frames over the interval make sure of the first bite and stay well short of a second.
    step(static_cast<int>(z->getAttackInterval() * 60) + 2);
    EXPECT_FLOAT_EQ(shooter->getHp(), shooter->getMaxHp() - z->getAttack());
    EXPECT_FLOAT_EQ(z->getHp(), hp - 1);
    ASSERT_NE(z->getCurrentAnimation(), nullptr);
    EXPECT_EQ(z->getCurrentAnimation()->getFrames().size(), 5u);
    EXPECT_EQ(z->getCurrentAnimation()->getFrames().front()->getName(), "NomZombe_4_D00.png");
}

// --- animations ---

struct AnimCase {
    const char* name;
    int type;
    move_Direction dir;
    // 0 and 1 both go through the two-argument form, as walking and as attacking.
    int attack; // -1: the one-argument form
    size_t frames;
    const char* first;
    // Frame numbers are not padded, so a cycle of twelve ends in "_011": the walking digit 0
    // followed by frame 11.
    const char* last;
    float scaleX;
};

class EnemyAnim : public EnemyFixture, public ::testing::WithParamInterface<AnimCase> {};

TEST_P(EnemyAnim, FrameNamesAndRanges)
{
    const AnimCase& c = GetParam();
    Enemy* z = spawn(c.type, 7);
    if (c.attack < 0) {
        z->setNowAnim(c.dir);
    } else {
        z->setNowAnim(c.dir, c.attack == 1);
    }
    eng::Animation* a = z->getCurrentAnimation();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->getFrames().size(), c.frames);
    // A frame the sheets lack would be null, so this has to come before the names are read through
    // the pointers.
    for (const auto& f : a->getFrames()) {
        ASSERT_NE(f, nullptr) << "a frame is missing from the sheets";
    }
    EXPECT_EQ(a->getFrames().front()->getName(), c.first);
    EXPECT_EQ(a->getFrames().back()->getName(), c.last);
    EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.15f);
    EXPECT_EQ(z->getScaleX(), c.scaleX);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, EnemyAnim,
    ::testing::Values(
        AnimCase{"walk_side", 2001, dirRight, -1, 7, "NomZombe_1_00.png", "NomZombe_1_06.png", 1},
        AnimCase{"walk_slant_left_mirrored", 2002, dirSlantLeft, -1, 7, "NomZombe_2_00.png", "NomZombe_2_06.png", -1},
        AnimCase{"walk_front", 2001, dirUp, -1, 7, "NomZombe_1_D00.png", "NomZombe_1_D06.png", 1},
        AnimCase{"worm_twelve_frames", 2003, dirDown, -1, 12, "NomZombe_3_D00.png", "NomZombe_3_D011.png", 1},
        AnimCase{"shield_twelve_frames", 2012, dirLeft, -1, 12, "NomZombe_12_00.png", "NomZombe_12_011.png", -1},
        AnimCase{"small_worm_five", 2004, dirRight, -1, 5, "NomZombe_4_00.png", "NomZombe_4_04.png", 1},
        AnimCase{"big_fat_kind_11", 2006, dirDown, -1, 7, "NomZombe_11_D00.png", "NomZombe_11_D06.png", 1},
        AnimCase{"attack_side_left", 2001, dirLeft, 1, 4, "NomZombe_1_10.png", "NomZombe_1_13.png", -1},
        AnimCase{"attack_front", 2006, dirUp, 1, 4, "NomZombe_11_D10.png", "NomZombe_11_D13.png", 1},
        AnimCase{"plain_worm_via_attack_form", 2003, dirRight, 0, 12, "NomZombe_3_00.png", "NomZombe_3_011.png", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The attack form builds nothing for slanted or arrived directions and stops nothing.
TEST_F(EnemyFixture, AttackFormIgnoresSlantedDirections)
{
    // One step is needed first, so that there is a walking animation to compare with afterwards.
    Enemy* z = spawn(2001, 7);
    step();
    eng::Animation* walking = z->getCurrentAnimation();
    ASSERT_NE(walking, nullptr);
    // Catches what the animation pointer alone would miss: an action stopped, or a second one
    // started beside it.
    size_t running = z->getNumberOfRunningActions();
    for (move_Direction d : {dirSlantLeft, dirSlantRight, dirArrived}) {
        z->setNowAnim(d, true);
        EXPECT_EQ(z->getCurrentAnimation(), walking);
        EXPECT_EQ(z->getNumberOfRunningActions(), running);
    }
}

} // namespace
