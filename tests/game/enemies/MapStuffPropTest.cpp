/*
 * Tests the destructible prop of map 3: which hits wear it down and by how much, the red flash,
 * and the explosion that ends it. SetUp() loads level 13 and finds the prop in the collider
 * manager's list. Most tests then call the prop's collision handler directly through hit(), which
 * needs no frames; the last one sends a real bullet through the manager. The flash and the
 * explosion do take time, so those tests run frames between the hit and the checks.
 */
#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "combat/SkillCollider.h"
#include "enemies/MapStuff.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/enemies/WavesFixture.h"

namespace {

// One hit as the tests describe it; kind decides whether hit() makes a bullet or a skill area, and
// so how type and amount are read.
struct Hit {
    enum Kind { Shot, Area } kind;
    int type;      // gun number, or skill number
    float amount;  // bullet attack, or skill value
    // The cases use 100 for a certain critical hit and -1 to rule one out, so that no result
    // depends on chance.
    float crit;    // bullets only
};

}  // namespace

// Both pointers are plain and own nothing; each SetUp() looks them up afresh.
class PropTest : public WavesFixture {
protected:
    void SetUp() override
    {
        WavesFixture::SetUp();
        // The battle layer loads the explosion's sheet.
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("DiantiExp.plist");
        map = loadMap(13);
        for (const auto& c : manager->getColliders()) {
            if (auto* p = dynamic_cast<MapStuff*>(c.get())) {
                prop = p;
            }
        }
        ASSERT_NE(prop, nullptr);
    }

    // The bullet or area lives only for this call, held by the local reference. A bullet's attack
    // is cut to a whole number here, but a skill's value is passed on with its fraction, so that
    // the prop's own rounding can be tested.
    void hit(const Hit& h)
    {
        if (h.kind == Hit::Shot) {
            eng::RefPtr<Bullet> b = Bullet::createWithCost(10, static_cast<int>(h.amount), h.type, 0, 2, -10, {0, 0});
            b->addPlayerInfoToGun(h.crit, 0, 0);
            prop->OnColliderEnter(b.get());
        } else {
            eng::RefPtr<SkillCollider> s = SkillCollider::createWithInfo(h.type, h.amount, false);
            prop->OnColliderEnter(s.get());
        }
    }

    MapLoader* map = nullptr;
    MapStuff* prop = nullptr;
};

TEST_F(PropTest, ThePropIsARegisteredObstacleOfMap3)
{
    EXPECT_EQ(prop->getParent(), map);
    EXPECT_EQ(prop->getLocalZOrder(), 158);
    EXPECT_EQ(prop->getColliderTag(), tagMapObstacle);
    EXPECT_EQ(prop->getHp(), MapStuff::kPropHp);
    EXPECT_EQ(prop->getCreator(), map->getCreator());
    ASSERT_NE(prop->getPropSprite(), nullptr);
    EXPECT_EQ(prop->getPropSprite()->getPictureName(), "map3_TNT.png");
    EXPECT_EQ(prop->getPropSprite()->getPosition(), eng::Vec2(517.35f, 592.72f));

    // Any other prop is a plain sprite, not registered.
    size_t registered = manager->getColliders().size();
    // The count was taken just before, so a prop that registered itself on creation would show as
    // a difference.
    eng::RefPtr<MapStuff> other = MapStuff::createWithInfo(2);
    ASSERT_TRUE(other);
    EXPECT_EQ(manager->getColliders().size(), registered);
    EXPECT_EQ(other->getPropSprite(), nullptr);
    EXPECT_FALSE(other->isPointCollider());
}

TEST_F(PropTest, HitsWearThePropDownByKind)
{
    struct Case {
        const char* name;
        std::vector<Hit> hits;
        // Hit points left out of 70. Six bullets of 10 leave 10, and a critical 35 counts as 70
        // and leaves 0. Area damage drops its fraction: 12.9 takes 12 and leaves 58, where
        // rounding would leave 57.
        int hp;
    } const cases[] = {
        {"six plain bullets of 10", std::vector<Hit>(6, {Hit::Shot, 3001, 10, -1}), 10},
        {"seven destroy it", std::vector<Hit>(7, {Hit::Shot, 3001, 10, -1}), 0},
        {"a critical 35 doubles to 70", {{Hit::Shot, 3001, 35, 100}}, 0},
        {"rockets and shells pass", {{Hit::Shot, 3010, 50, 100}, {Hit::Shot, 3014, 50, 100}, {Hit::Shot, 3015, 50, 100}}, 70},
        {"bombardment 12.9 deals 12", {{Hit::Area, 3, 12.9f, 0}}, 58},
        {"fire 5.5 deals 5", {{Hit::Area, 1, 5.5f, 0}}, 65},
        {"freeze does nothing", {{Hit::Area, 2, 40, 0}}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Damage adds up on a prop, so each case needs a new one.
        TearDown();
        SetUp();
        for (const Hit& h : c.hits) {
            hit(h);
        }
        EXPECT_EQ(prop->getHp(), c.hp);
        EXPECT_EQ(prop->isDestroyed(), c.hp == 0);
    }
}

TEST_F(PropTest, AHitFlashesThePropRed)
{
    hit({Hit::Shot, 3001, 10, -1});
    frames(1);
    EXPECT_EQ(prop->getColor(), eng::Color3B(255, 0, 0));
    // The colour is set on the prop, and the picture, a separate sprite, must show it too.
    EXPECT_EQ(prop->getPropSprite()->getDisplayedColor(), eng::Color3B(255, 0, 0));
    frames(8);
    EXPECT_EQ(prop->getColor(), eng::Color3B(255, 255, 255));
}

TEST_F(PropTest, TheExplosionLeavesTheLiftAndClosesTheLastPaths)
{
    EnemyCreator* spawner = map->getCreator();
    eng::Sprite* picture = prop->getPropSprite();
    // A critical 35 doubles to 70, all the hit points at once.
    hit({Hit::Shot, 3001, 35, 100});
    ASSERT_TRUE(prop->isDestroyed());
    // The picture is moved up by 70 when the explosion starts. The same check further down shows
    // that later hits don't start it again, which would move the picture a second time.
    EXPECT_FLOAT_EQ(picture->getPositionY(), 592.72f + 70);
    // The broken lift shows at once, under everything on the map.
    eng::Sprite* lift = nullptr;
    for (const auto& child : map->getChildren()) {
        auto* s = dynamic_cast<eng::Sprite*>(child.get());
        if (s != nullptr && s->getPictureName() == "map3_lift.png") {
            lift = s;
        }
    }
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->getLocalZOrder(), -1);
    EXPECT_EQ(lift->getPosition(), eng::Vec2(517.69f, 630.5f));

    // Hits while it explodes change nothing and start nothing.
    frames(60);
    hit({Hit::Shot, 3001, 10, -1});
    hit({Hit::Area, 3, 20, 0});
    EXPECT_EQ(prop->getHp(), 0);
    EXPECT_FLOAT_EQ(picture->getPositionY(), 592.72f + 70);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(spawner->areLastPathsClosed()) << "until the explosion ends all paths stay open";
    EXPECT_EQ(prop->getParent(), map);

    // The explosion lasts 42 × 0.05 = 2.1 s: the 60 frames above end inside it, and these 70 carry
    // on past its end.
    frames(70);  // 42 frames of 0.05 s in all
    EXPECT_TRUE(spawner->areLastPathsClosed());
    // The prop has left the map but can still be read and hit, because the manager's list goes on
    // holding a reference to it.
    EXPECT_EQ(prop->getParent(), nullptr);
    bool stillRegistered = false;
    for (const auto& c : manager->getColliders()) {
        stillRegistered = stillRegistered || c.get() == prop;
    }
    EXPECT_TRUE(stillRegistered) << "its box keeps stopping bullets at the broken lift";
    hit({Hit::Shot, 3001, 10, -1});
    EXPECT_EQ(prop->getHp(), 0);
}

// Covers the way hit() skips: the bullet is registered as a trigger at a point on the prop, and
// the manager's update in the next frame has to find the overlap and report it. One plain bullet
// of 10 leaves 60 of 70.
TEST_F(PropTest, ABulletInTheSweepHitsTheProp)
{
    eng::RefPtr<Bullet> b = Bullet::createWithCost(10, 10, 3001, 0, 2, -10, {0, 0});
    b->addPlayerInfoToGun(-1, 0, 0);
    b->setStartPos({517, 600});
    battle->addChild(b.get(), 1);
    manager->addTrigger(b.get());
    frames(1);
    EXPECT_EQ(prop->getHp(), 60);
}
