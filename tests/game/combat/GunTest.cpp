#include <cmath>
#include <vector>

#include "ShooterFixture.h"
#include "combat/Bullet.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "enemies/Enemy.h"

namespace {

const eng::Vec2 kField{640, 400};
const eng::Vec2 kShooter{640, 38};

// A point at distance r from the shooter in the aim direction a (0 up, positive to the left).
eng::Vec2 along(float degrees, float r)
{
    float rad = eng::degreesToRadians(degrees);
    return kShooter + eng::Vec2(-std::sin(rad) * r, std::cos(rad) * r);
}

} // namespace

class GunTest : public ShooterFixture {
protected:
    // Frames (counted from the press) on which the gun's shot sound was asked for.
    std::vector<int> shotFrames(const std::string& sound, int frames)
    {
        std::vector<int> at;
        for (int f = 0; f < frames; ++f) {
            app->step();
            for (const auto& e : app->audio().takeEntries()) {
                if (e.file == sound) {
                    at.push_back(f);
                }
            }
        }
        return at;
    }
};

TEST_F(GunTest, ABurstOfFiveLeavesATenthApartAndTheNextFollowsTheInterval)
{
    // 3007: "FireRate" 0.5, "BulletNum" 5, "BulletCost" 8.
    startBattle({3007, -1, -1, -1, -1}, {{"Coin", 1000}});
    app->step(60);
    app->touchDown(0, kField);
    std::vector<int> shots = shotFrames("Sounds/ak47-1.mp3", 150);
    ASSERT_GE(shots.size(), 10u);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_NEAR(shots[i] - shots[i - 1], 6, 1) << i; // 0.1 s
    }
    // The burst closes a shot interval after its last bullet; the next starts about 0.5 s later.
    int closeFrame = shots[4] + 6;
    EXPECT_NEAR(shots[5] - closeFrame, 30, 2);
    for (size_t i = 6; i < 10; ++i) {
        EXPECT_NEAR(shots[i] - shots[i - 1], 6, 1) << i;
    }
    EXPECT_EQ(getSaved("Coin") % 8, 1000 % 8);
    EXPECT_LT(getSaved("Coin"), 1000);
    // The battle's tally of coins spent on bullets follows every burst paid.
    EXPECT_EQ(DataManager::getInstance().getAmmoCoins(), 1000 - getSaved("Coin"));

    // Each shot is a bullet of the battle layer at the muzzle, flying the aim.
    auto bullets = childrenOf<Bullet>();
    ASSERT_FALSE(bullets.empty());
    for (Bullet* b : bullets) {
        EXPECT_EQ(b->GetBulletType(), 3007);
        EXPECT_EQ(b->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(b->GetCritChance(), player->getGun()->getCritChance());
    }
    EXPECT_GT(refreshes, 0);
}

TEST_F(GunTest, ABurstNeedsItsWholeCostInCoins)
{
    struct Case {
        int coins;
        int shots;
        int coinsAfter;
    };
    for (const Case& c : {Case{8, 5, 0}, Case{7, 0, 7}, Case{20, 10, 4}}) {
        SCOPED_TRACE(c.coins);
        startBattle({3007, -1, -1, -1, -1}, {{"Coin", c.coins}});
        app->step(60);
        app->touchDown(0, kField);
        EXPECT_EQ(shotFrames("Sounds/ak47-1.mp3", 240).size(), static_cast<size_t>(c.shots));
        EXPECT_EQ(getSaved("Coin"), c.coinsAfter);
        app->touchUp(0, kField);
    }
}

TEST_F(GunTest, ReleasingTheFingerEndsAutomaticFireAfterTheBurst)
{
    startBattle({3007, -1, -1, -1, -1}, {{"Coin", 1000}});
    app->step(60);
    press(kField, 8);
    app->touchUp(0, kField);
    std::vector<int> shots = shotFrames("Sounds/ak47-1.mp3", 120);
    // The started burst runs out; no new one starts.
    EXPECT_LE(shots.size(), 5u);
    EXPECT_FALSE(player->isFireHeld());
    EXPECT_FALSE(player->getGun()->isFiring());
}

TEST_F(GunTest, ASpreadVolleyHitsZombiesInsideItsLopsidedCone)
{
    // 3003: five pellets, "Atk" 20.
    startBattle({3003, -1, -1, -1, -1}, {{"Coin", 1000}});
    struct Case {
        float angle;
        float distance;
        bool hit;
    };
    const Case cases[] = {
        {0, 100, true},     {0, 299, true},      {0, 300, false},    {-23.9f, 200, true}, {-24.5f, 200, false},
        {35.9f, 200, true}, {36.5f, 200, false}, {24, 299.5f, true}, {90, 100, false},    {-90, 100, false},
    };
    std::vector<eng::RefPtr<Enemy>> zombies;
    for (const Case& c : cases) {
        auto z = Enemy::createWithInfo(-1, 1000, 1, 0, 0, 0);
        ASSERT_TRUE(z);
        z->setPosition(along(c.angle, c.distance));
        layer->addChild(z.get());
        ColliderManager::getInstance()->addCollider(z.get());
        zombies.push_back(z);
    }
    // An obstacle in the cone takes nothing and stops nothing.
    auto wall = Collider::createWithTag("GameBG/ColliderBg.png", tagMapObstacle, false);
    wall->setPosition(along(0, 150));
    layer->addChild(wall.get());
    ColliderManager::getInstance()->addCollider(wall.get());

    Gun* gun = player->getGun();
    gun->SetAngle(0);
    gun->Fire(1.0f / 60);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].angle << " deg, " << cases[i].distance << " px");
        EXPECT_FLOAT_EQ(zombies[i]->getHp(), cases[i].hit ? 980 : 1000);
    }
    EXPECT_EQ(getSaved("Coin"), 995);
    EXPECT_EQ(DataManager::getInstance().getAmmoCoins(), 5);
    EXPECT_FALSE(gun->isFiring());
    EXPECT_FLOAT_EQ(gun->getBurstTimer(), 0);
    EXPECT_EQ(played("Sounds/xiandan.mp3"), 1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GunTest, ASpreadVolleyDrawsAFlashAlongEachPellet)
{
    startBattle({3003, -1, -1, -1, -1}, {{"Coin", 1000}});
    size_t before = layer->getChildrenCount();
    player->getGun()->SetAngle(0);
    player->getGun()->Fire(1.0f / 60);
    std::vector<float> angles;
    for (const auto& child : layer->getChildren()) {
        if (child->getLocalZOrder() != 10) {
            continue;
        }
        auto* flash = dynamic_cast<eng::Sprite*>(child.get());
        ASSERT_TRUE(flash);
        EXPECT_FLOAT_EQ(flash->getScale(), 0.5f);
        eng::Vec2 d = flash->getPosition() - kShooter;
        float r = std::sqrt(d.x * d.x + d.y * d.y);
        EXPECT_GE(r, 209);
        EXPECT_LE(r, 301);
        EXPECT_GT(flash->getNumberOfRunningActions(), 0u);
        angles.push_back(eng::radiansToDegrees(std::atan2(d.y, d.x)) - 90);
    }
    ASSERT_EQ(angles.size(), 5u);
    EXPECT_EQ(layer->getChildrenCount(), before + 5);
    const float expected[] = {-24, -12, 0, 12, 24};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(angles[i], expected[i], 0.5f);
    }
    // The flashes play their muzzle-flash animation and go.
    app->advance(0.5);
    EXPECT_EQ(layer->getChildrenCount(), before);
}

TEST_F(GunTest, AHeldSpreadGunFiresAVolleyPerInterval)
{
    // 3003: "FireRate" 0.8, "BulletCost" 5.
    startBattle({3003, -1, -1, -1, -1}, {{"Coin", 1000}});
    app->step(60);
    app->touchDown(0, kField);
    std::vector<int> volleys = shotFrames("Sounds/xiandan.mp3", 200);
    ASSERT_GE(volleys.size(), 3u);
    EXPECT_NEAR(volleys[1] - volleys[0], 48, 2);
    EXPECT_NEAR(volleys[2] - volleys[1], 48, 2);
    EXPECT_EQ(getSaved("Coin"), 1000 - 5 * static_cast<int>(volleys.size()));
}

TEST_F(GunTest, TheShellLauncherFiresOnTapsNoFasterThanItsInterval)
{
    // 3015: "FireRate" 1, one shell, "BulletCost" 15.
    startBattle({3015, -1, -1, -1, -1}, {{"Coin", 100}});
    app->step(70);
    app->tap({800, 500});
    app->step(5);
    auto shells = childrenOf<Bullet>();
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0]->GetBulletType(), 3015);
    EXPECT_EQ(getSaved("Coin"), 85);
    EXPECT_FALSE(player->isFireHeld()); // taps only

    app->tap({700, 500});
    app->step(5);
    EXPECT_EQ(getSaved("Coin"), 85);

    app->step(60);
    app->tap({700, 500});
    app->step(5);
    EXPECT_EQ(getSaved("Coin"), 70);
}

TEST_F(GunTest, SkillBonusesRaiseTheTableValues)
{
    startBattle({3006, -1, -1, -1, -1},
                {{"Skill_7", 1}, {"Skill_8", 1}, {"Skill_9", 1}, {"Skill_10", 1}, {"Skill_11", 1}});
    Gun* gun = player->getGun();
    // 3006: "FireRate" 0.6, "Atk" 18, "BulletNum" 2, "CritPro" 20, "VerPro" 5, "PiercePro" 10.
    EXPECT_FLOAT_EQ(gun->getAttack(), 18 * 1.02f);
    EXPECT_FLOAT_EQ(gun->getBurstInterval(), 0.6f * 0.99f);
    EXPECT_FLOAT_EQ(gun->getShotInterval(), 0.3f);
    EXPECT_FLOAT_EQ(gun->getCritChance(), 21);
    EXPECT_FLOAT_EQ(gun->getStunChance(), 5.5f);
    EXPECT_FLOAT_EQ(gun->getPierceChance(), 11);
    EXPECT_FLOAT_EQ(gun->getRecoil(), 1.5f);
    EXPECT_EQ(gun->GetAuto(), 1);
    EXPECT_EQ(gun->GetGunType(), 1);
}

TEST_F(GunTest, AGunMissingFromTheTableNeverFires)
{
    startBattle({3001, -1, -1, -1, -1}, {{"Coin", 100}});
    // The owned list never holds such a gun; one made by hand holds its fire and spends nothing.
    eng::RefPtr<Gun> gun = Gun::createWithGunNum(3999, player.get());
    ASSERT_TRUE(gun);
    EXPECT_FALSE(std::isfinite(gun->getShotInterval()));
    player->addChild(gun);
    gun->SetFire(true);
    app->advance(2.0);
    EXPECT_TRUE(childrenOf<Bullet>().empty());
    EXPECT_EQ(getSaved("Coin"), 100);
}

// Each gun's shots leave from its own muzzle: the point (35 - A, 25 - B) off the gun's place,
// with A and B from the gun's row of the muzzle table, taken in the gun picture and carried
// round with the shooter as it turns. Worked out here by hand from the shooter's and the gun's
// placing, for every gun of the content table, straight up and turned.
TEST_F(GunTest, EveryGunFiresFromItsOwnMuzzle)
{
    struct Case {
        int gun;
        float a;
        float b;
    };
    const Case cases[] = {
        {3001, 25, 60}, {3002, 25, 80}, {3003, 25, 80}, {3004, 23, 60}, {3005, 25, 75}, {3006, 25, 80},
        {3007, 27, 60}, {3008, 27, 50}, {3009, 20, 50}, {3010, 26, 77}, {3011, 25, 80}, {3012, 25, 80},
        {3013, 14, 50}, {3014, 12, 60}, {3015, 17, 80}, {3016, 25, 60},
    };
    // The cases are the whole gun table.
    auto& data = DataSave::getInstance();
    EXPECT_EQ(data.ReadGunJson(3000, "ID"), 0);
    EXPECT_EQ(data.ReadGunJson(3017, "ID"), 0);
    for (const Case& c : cases) {
        EXPECT_EQ(data.ReadGunJson(c.gun, "ID"), c.gun);
    }

    const eng::Vec2 gunPlace{0, 100};
    for (const Case& c : cases) {
        for (float aim : {0.0f, 40.0f, -65.0f}) {
            SCOPED_TRACE(testing::Message() << "gun " << c.gun << ", aim " << aim);
            startBattle({c.gun, -1, -1, -1, -1}, {{"Coin", 1000}});
            app->step(100); // every gun is ready, the slowest (1.5 s) too
            Gun* gun = player->getGun();
            ASSERT_EQ(player->getPosition(), kShooter);
            player->setRotation(-aim);
            gun->SetAngle(aim);

            // The muzzle in the shooter's own coordinates, then turned about its anchor.
            const eng::Vec2 inShooter =
                gunPlace - gun->getAnchorPointInPoints() + eng::Vec2(gunPlace.x - c.a + 35, gunPlace.y - c.b + 25);
            const eng::Vec2 v = inShooter - player->getAnchorPointInPoints();
            const float r = eng::degreesToRadians(player->getRotation()); // clockwise
            const eng::Vec2 expected =
                kShooter + eng::Vec2(v.x * std::cos(r) + v.y * std::sin(r), -v.x * std::sin(r) + v.y * std::cos(r));

            gun->SetFirePos();
            EXPECT_NEAR(gun->getMuzzle().x, expected.x, 0.01f);
            EXPECT_NEAR(gun->getMuzzle().y, expected.y, 0.01f);

            if (gun->GetGunType() == Gun::kSpreadType) {
                continue; // a spread volley has no bullet
            }
            if (c.gun == Gun::kShellLauncher) {
                gun->Fire(eng::Vec2(700, 500));
            } else {
                gun->Fire(1.0f / 60);
            }
            auto bullets = childrenOf<Bullet>();
            ASSERT_EQ(bullets.size(), 1u);
            EXPECT_NEAR(bullets[0]->getPositionX(), expected.x, 0.01f);
            EXPECT_NEAR(bullets[0]->getPositionY(), expected.y, 0.01f);
        }
    }
}

// A gun number the muzzle table does not know uses the common offsets (25, 80).
TEST_F(GunTest, AnUnknownGunUsesTheCommonMuzzle)
{
    startBattle();
    eng::RefPtr<Gun> stray = Gun::createWithGunNum(3999, player.get());
    ASSERT_TRUE(stray);
    player->addChild(stray);
    stray->setPosition({0, 100});
    stray->SetFirePos();
    EXPECT_EQ(stray->getMuzzle(), stray->convertToWorldSpace({0 - 25 + 35, 100 - 80 + 25}));
}
