#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "combat/BloodSp.h"
#include "combat/Bullet.h"
#include "combat/SkillCollider.h"
#include "enemies/EnemyCreator.h"

namespace {

using eng::Vec2;

class EnemyDeath : public EnemyFixture {
protected:
    // Hit points to well below 0; the next update starts the death. (The jumper takes 1 from the
    // first hit, which puts it on its last waypoint, and the whole of the second.)
    static void fatal(Enemy* z)
    {
        z->beAttack(z->getHp() + 1000, false, false, false);
        z->beAttack(z->getHp() + 1000, false, false, false);
    }

    std::vector<Enemy*> zombiesOnMap() const
    {
        std::vector<Enemy*> out;
        for (const auto& child : map->getChildren()) {
            if (auto* z = dynamic_cast<Enemy*>(child.get())) {
                out.push_back(z);
            }
        }
        return out;
    }
    std::vector<BloodSp*> bloodOnMap() const
    {
        std::vector<BloodSp*> out;
        for (const auto& child : map->getChildren()) {
            if (auto* b = dynamic_cast<BloodSp*>(child.get())) {
                out.push_back(b);
            }
        }
        return out;
    }
    bool registered(const Collider* c) const
    {
        const auto& all = manager->getColliders();
        return std::any_of(all.begin(), all.end(), [c](const auto& r) { return r.get() == c; });
    }
    // A spawner on the map layer that does not spawn by itself.
    EnemyCreator* quietSpawner()
    {
        auto s = EnemyCreator::createWithLevel(2);
        s->SetStoryState(false);
        map->addChild(s.get());
        return s.get();
    }
};

// --- coins ---

struct CoinCase {
    const char* name;
    int mode;
    int type;
    int earlierKills; // in the running combo
    int coinsBefore;
    int coinsAfter;
    int tally;
    bool saturates = false; // the saved count stops at the largest int, with a log line
};

class Coins : public EnemyDeath, public ::testing::WithParamInterface<CoinCase> {};

// Zombie 2001 pays 10 coins and 2002 pays 5 in this table.
TEST_P(Coins, RewardScaledByTheCombo)
{
    const CoinCase& c = GetParam();
    writeContent("MonsterAttr.json", R"([
{"ID": 2001, "Hp": 40, "Atk": 4, "AtkSpeed": 2, "Speed": 5, "AtkRange": 65, "Gold": 10, "Type": 1},
{"ID": 2002, "Hp": 60, "Atk": 5, "AtkSpeed": 2, "Speed": 6, "AtkRange": 65, "Gold": 5, "Type": 1}
])");
    DataManager::getInstance().SetIntValue("Mod", c.mode);
    save("Coin", c.coinsBefore);
    eng::log::startCapture();
    Enemy* z = spawn(c.type, 7);
    for (int i = 0; i < c.earlierKills; ++i) {
        combo->AddComboNum();
    }
    fatal(z);
    step();
    EXPECT_EQ(combo->getComboNum(), c.earlierKills + 1);
    EXPECT_EQ(saved("Coin"), c.coinsAfter);
    EXPECT_EQ(DataManager::getInstance().getNowCoinNumber(), c.tally);
    EXPECT_EQ(eng::log::takeCaptured().find("\"Coin\" stops at the largest value") != std::string::npos, c.saturates);
}

INSTANTIATE_TEST_SUITE_P(
    Combo, Coins,
    ::testing::Values(
        CoinCase{"first", 1, 2001, 0, 100, 110, 10}, CoinCase{"ninth", 1, 2001, 8, 100, 110, 10},
        CoinCase{"tenth_bonus_then_1_2", 1, 2001, 9, 100, 116, 10}, CoinCase{"eleventh", 1, 2001, 10, 100, 112, 10},
        CoinCase{"twentieth", 1, 2001, 19, 100, 125, 10}, CoinCase{"twenty_first", 1, 2001, 20, 100, 115, 10},
        CoinCase{"thirtieth", 1, 2001, 29, 100, 140, 10}, CoinCase{"forty_ninth", 1, 2001, 48, 100, 120, 10},
        CoinCase{"fiftieth", 1, 2001, 49, 100, 165, 10}, CoinCase{"ninety_ninth", 1, 2001, 98, 100, 125, 10},
        CoinCase{"hundredth", 1, 2001, 99, 100, 250, 10}, CoinCase{"past_a_hundred", 1, 2001, 130, 100, 150, 10},
        CoinCase{"fraction_dropped", 1, 2002, 10, 0, 6, 5}, CoinCase{"normal_mode_doubles", 2, 2002, 0, 100, 110, 10},
        CoinCase{"hard_mode_five_times", 3, 2002, 0, 100, 125, 25},
        CoinCase{"just_fits", 1, 2001, 0, INT_MAX - 10, INT_MAX, 10},
        CoinCase{"reward_saturates", 1, 2001, 0, INT_MAX - 3, INT_MAX, 10, true},
        CoinCase{"bonus_saturates", 1, 2001, 99, INT_MAX - 50, INT_MAX, 10, true},
        CoinCase{"already_at_the_largest", 1, 2001, 10, INT_MAX, INT_MAX, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- daily missions ---

struct MissionCase {
    int type;
    const char* own; // null: only the count of every kill
};

class Missions : public EnemyDeath, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(Missions, EveryKillCountsAndMostTypesTheirOwn)
{
    const MissionCase& c = GetParam();
    auto counters = [] {
        std::vector<int> v;
        for (int k = 4001; k <= 4012; ++k) {
            v.push_back(saved(("TaskPecent_" + std::to_string(k)).c_str()));
        }
        return v;
    };
    std::vector<int> expected = counters();
    expected[0] += 1;
    if (c.own) {
        expected[static_cast<size_t>(std::stoi(std::string(c.own).substr(11)) - 4001)] += 1;
    }
    Enemy* z = spawn(c.type, 7);
    fatal(z);
    step();
    EXPECT_EQ(counters(), expected);
}

INSTANTIATE_TEST_SUITE_P(Types, Missions,
                         ::testing::Values(MissionCase{2001, "TaskPecent_4002"}, MissionCase{2002, "TaskPecent_4003"},
                                           MissionCase{2003, "TaskPecent_4004"}, MissionCase{2004, nullptr},
                                           MissionCase{2005, "TaskPecent_4005"}, MissionCase{2006, "TaskPecent_4006"},
                                           MissionCase{2007, "TaskPecent_4007"}, MissionCase{2008, "TaskPecent_4008"},
                                           MissionCase{2009, "TaskPecent_4009"}, MissionCase{2010, "TaskPecent_4010"},
                                           MissionCase{2011, "TaskPecent_4011"}, MissionCase{2012, "TaskPecent_4012"}),
                         [](const auto& info) { return "type_" + std::to_string(info.param.type); });

// --- blood and the death sequence ---

struct BloodCase {
    int type;
    const char* picture; // prefix
    float anchorY;
    const char* deathFrames;
};

class Bleeding : public EnemyDeath, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(Bleeding, SplashOnTheMapAndTheBodyRaised)
{
    const BloodCase& c = GetParam();
    EnemyCreator* spawner = quietSpawner();
    Enemy* z = spawn(c.type, 7);
    z->SetCreator(spawner);
    step(20);
    Vec2 at = z->getPosition();
    fatal(z);
    step();
    std::vector<BloodSp*> blood = bloodOnMap();
    ASSERT_EQ(blood.size(), 1u);
    EXPECT_EQ(blood[0]->getPictureName().rfind(c.picture, 0), 0u) << blood[0]->getPictureName();
    EXPECT_EQ(blood[0]->getLocalZOrder(), 0);
    EXPECT_GE(blood[0]->getScale(), 0.3f);
    EXPECT_LE(blood[0]->getScale(), 1.0f);
    // It still took its step in the frame it died.
    EXPECT_FLOAT_EQ(z->getPositionY(), at.y + 15);
    EXPECT_NEAR(z->getPositionX(), at.x, z->getBaseSpeed() * 0.02f + 1e-4f);
    EXPECT_EQ(blood[0]->getPosition(), z->getPosition());
    EXPECT_EQ(z->getAnchorPoint(), Vec2(0.5f, c.anchorY));

    ASSERT_NE(z->getCurrentAnimation(), nullptr);
    const auto& frames = z->getCurrentAnimation()->getFrames();
    ASSERT_EQ(frames.size(), 23u);
    ASSERT_NE(frames.front(), nullptr);
    ASSERT_NE(frames.back(), nullptr);
    EXPECT_EQ(frames.front()->getName(), std::string(c.deathFrames) + "0.png");
    EXPECT_EQ(frames.back()->getName(), std::string(c.deathFrames) + "22.png");
    EXPECT_FLOAT_EQ(z->getCurrentAnimation()->getDelayPerUnit(), 0.04f);
    EXPECT_EQ(missingZombieFrames(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, Bleeding,
                         ::testing::Values(BloodCase{2001, "blood_0", 0.5f, "EnemyDead_1_"},
                                           BloodCase{2011, "blood_0", 0.5f, "EnemyDead_1_"},
                                           BloodCase{2003, "Blue_blood_0", 0.7f, "EnemyDead_3_"},
                                           BloodCase{2004, "Blue_blood_0", 0.7f, "EnemyDead_1_"}),
                         [](const auto& info) { return "type_" + std::to_string(info.param.type); });

// Out of the sweep at once; 23 frames of 0.04 s later the spawner counts the kill and the zombie
// is gone from the scene and released.
TEST_F(EnemyDeath, DeathEndsWithTheSpawnerCountAndRemoval)
{
    EnemyCreator* spawner = quietSpawner();
    float remaining = spawner->getRemaining();
    eng::RefPtr<Enemy> z(spawn(2001, 7));
    z->SetCreator(spawner);
    step(10);
    fatal(z.get());
    step();
    EXPECT_TRUE(z->isDead());
    EXPECT_FALSE(registered(z.get()));
    Vec2 at = z->getPosition();
    advance(0.85);
    EXPECT_EQ(z->getParent(), map.get());
    EXPECT_EQ(z->getPosition(), at); // a dead zombie walks no more
    EXPECT_FLOAT_EQ(spawner->getRemaining(), remaining);
    advance(0.1);
    EXPECT_EQ(z->getParent(), nullptr);
    EXPECT_FLOAT_EQ(spawner->getRemaining(), remaining - 1);
    EXPECT_EQ(z->getReferenceCount(), 1); // only this test's handle is left
    EXPECT_EQ(bloodOnMap().size(), 1u);
}

// The worm zombie bursts into five small worms around the feet it fell on; each walks on along
// the path the zombie was walking, from where the zombie was on it, and the spawner waits for
// them too.
TEST_F(EnemyDeath, WormBurstsIntoFiveSmallWorms)
{
    EnemyCreator* spawner = quietSpawner();
    float remaining = spawner->getRemaining();
    eng::RefPtr<Enemy> held(spawn(2003, 7));
    Enemy* worm = held.get();
    worm->SetCreator(spawner);
    step(40);
    fatal(worm);
    step();
    Vec2 burst = worm->getPosition() - Vec2(0, 15); // the body is raised as it falls
    std::vector<Enemy*> small;
    for (Enemy* z : zombiesOnMap()) {
        if (z != worm) {
            small.push_back(z);
        }
    }
    ASSERT_EQ(small.size(), 5u);
    for (Enemy* z : small) {
        EXPECT_EQ(z->getTypeId(), 2004);
        EXPECT_EQ(z->getSpawnPathId(), 7);
        EXPECT_EQ(z->getCreator(), spawner);
        EXPECT_TRUE(registered(z));
        EXPECT_LE(std::abs(z->getPositionX() - burst.x), 5);
        EXPECT_LE(std::abs(z->getPositionY() - burst.y), 5);
        EXPECT_EQ(z->getPath().pathId, 7);
        EXPECT_EQ(z->getPath().nowIndex, worm->getPath().nowIndex);
        EXPECT_EQ(z->getPath().nextIndex, worm->getPath().nextIndex);
    }
    EXPECT_FLOAT_EQ(spawner->getRemaining(), remaining + 5);
    advance(1);
    EXPECT_FLOAT_EQ(spawner->getRemaining(), remaining + 4);
    EXPECT_EQ(worm->getParent(), nullptr);
}

struct BurstCase {
    int pathId;
    int framesWalked; // before the worm zombie dies
    bool ownEnds;     // not yet on its last row: the worms end on points of their own
    bool standing;    // it died at its end: the worms stand where they came out
};

void PrintTo(const BurstCase& c, std::ostream* os)
{
    *os << "path " << c.pathId << " after " << c.framesWalked << " frames";
}

class WormBurst : public EnemyDeath, public ::testing::WithParamInterface<BurstCase> {};

// The small worms come out of the fallen worm zombie's body and walk on from there, step by step,
// each to a point of its own on the ring: none of them hops across the field.
TEST_P(WormBurst, WormsWalkOnFromWhereTheZombieFell)
{
    const BurstCase& c = GetParam();
    EnemyCreator* spawner = quietSpawner();
    Enemy* big = spawn(2003, c.pathId);
    big->SetCreator(spawner);
    step(c.framesWalked);
    Vec2 fell = big->getPosition();
    fatal(big);
    step();
    std::vector<Enemy*> worms;
    for (Enemy* z : zombiesOnMap()) {
        if (z->getTypeId() == 2004) {
            worms.push_back(z);
        }
    }
    ASSERT_EQ(worms.size(), 5u);
    std::vector<Vec2> last;
    for (Enemy* w : worms) {
        // The scatter of 5 either way, and the last step the zombie took.
        EXPECT_LE(w->getPosition().distance(fell), 8) << "out of the body";
        last.push_back(w->getPosition());
    }
    // A worm's step is 1.28 units; a corner adds the snap (2) and the scatter (5 either way).
    const float kLongestStep = 8;
    std::vector<bool> arrived(worms.size(), false);
    for (int frame = 0; frame < 4000 && std::find(arrived.begin(), arrived.end(), false) != arrived.end(); ++frame) {
        step();
        for (size_t i = 0; i < worms.size(); ++i) {
            if (arrived[i]) {
                continue;
            }
            Vec2 now = worms[i]->getPosition();
            ASSERT_LE(now.distance(last[i]), kLongestStep) << "worm " << i << " at frame " << frame;
            last[i] = now;
            arrived[i] = worms[i]->getMoveState() == dirArrived;
        }
    }
    std::set<std::pair<float, float>> ends;
    for (size_t i = 0; i < worms.size(); ++i) {
        ASSERT_TRUE(arrived[i]) << "worm " << i;
        Vec2 end = worms[i]->getPath().getLastPoint();
        ends.insert({end.x, end.y});
        EXPECT_NEAR(end.distance({640, 65}), 65, 1e-3) << "worm " << i;
        if (c.standing) {
            EXPECT_LE(last[i].distance(end), 8) << "worm " << i;
        } else {
            EXPECT_EQ(last[i], end) << "worm " << i;
        }
    }
    EXPECT_EQ(ends.size() > 1, c.ownEnds);
}

// Paths the worm zombie may walk, and deaths at its start, on its way, near and at its end.
INSTANTIATE_TEST_SUITE_P(Deaths, WormBurst,
                         ::testing::Values(BurstCase{7, 40, true, false}, BurstCase{7, 700, true, false},
                                           BurstCase{7, 1100, false, false}, BurstCase{7, 2000, false, true},
                                           BurstCase{2, 400, true, false}, BurstCase{13, 300, true, false},
                                           BurstCase{13, 900, true, false}, BurstCase{17, 300, true, false},
                                           BurstCase{17, 800, true, false}, BurstCase{21, 600, true, false},
                                           BurstCase{23, 500, true, false}, BurstCase{25, 700, true, false}),
                         [](const auto& info) {
                             return "path_" + std::to_string(info.param.pathId) + "_after_" +
                                    std::to_string(info.param.framesWalked);
                         });

// --- the collider sweep ---

// Bullets kill zombies in the sweep; each dies in its own update, leaves the sweep and, at the end
// of its death, the scene, while more bullets arrive. Nothing is touched after release.
TEST_F(EnemyDeath, KillsInTheSweepAndRemovalsWhileItRuns)
{
    EnemyCreator* spawner = quietSpawner();
    float remaining = spawner->getRemaining();
    // Twelve zombies standing in a bunch at the end of their paths.
    const Vec2 end(640, 130);
    for (int i = 0; i < 12; ++i) {
        Enemy* z = spawn(i % 3 == 0 ? 2003 : 2001, 7);
        z->SetCreator(spawner);
        z->setContentSize({60, 100});
        z->SetPathIndex(z->getPath().pointCount - 1);
        z->setPosition(end + Vec2(static_cast<float>(i % 4) * 3, 0));
    }
    step();
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 3 == 0) {
            for (int j = 0; j < 4; ++j) {
                auto b = Bullet::createWithCost(10, 30, 3001, 0, 2, 0, {0, 0});
                b->addPlayerInfoToGun(50, 100, 20);
                b->setStartPos(end + Vec2(static_cast<float>(j * 4 - 6), 20));
                battle->addChild(b.get(), 1);
                manager->addTrigger(b.get());
            }
        }
        if (frame == 30) {
            auto ice = SkillCollider::createWithInfo(2, 1, true);
            ice->setPosition(end);
            battle->addChild(ice.get(), 2);
        }
        step();
    }
    EXPECT_GE(saved("TaskPecent_4001"), 12); // the bullets killed the bunch
    // Whatever the bullets left standing (small worms walking in) is finished off.
    for (int round = 0; round < 4 && !zombiesOnMap().empty(); ++round) {
        for (Enemy* z : zombiesOnMap()) {
            fatal(z);
        }
        advance(1.5);
    }
    EXPECT_TRUE(zombiesOnMap().empty());
    for (const auto& c : manager->getColliders()) {
        EXPECT_NE(c->getColliderTag(), tagEnemy);
    }
    // 12 deaths, and the 20 worms of the four worm zombies came and went.
    EXPECT_FLOAT_EQ(spawner->getRemaining(), remaining - 12);
    EXPECT_EQ(saved("TaskPecent_4001"), 32);
}

// The battle ends while zombies are dying, freezing and thawing: their sequences stop with the map
// layer and nothing calls back into them.
TEST_F(EnemyDeath, MapLayerRemovedMidDeath)
{
    eng::RefPtr<EnemyCreator> spawner(quietSpawner());
    float remaining = spawner->getRemaining();
    Enemy* dying = spawn(2003, 7);
    dying->SetCreator(spawner.get());
    Enemy* freezing = spawn(2001, 9);
    freezing->SetCreator(spawner.get());
    step(5);
    freezing->OnColliderEnter(SkillCollider::createWithInfo(2, 1, true).get());
    fatal(dying);
    step(3);
    manager->clearColliderManager();
    battle->removeChild(map.get());
    map = nullptr;
    advance(2);
    EXPECT_FLOAT_EQ(spawner->getRemaining(), remaining + 5);
}

} // namespace
