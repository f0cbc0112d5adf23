#include <cmath>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "analytics/Tracker.h"
#include "combat/Skill.h"
#include "combat/SkillCollider.h"
#include "enemies/Enemy.h"

namespace {

using eng::Vec2;

class SkillTest : public CombatFixture {
protected:
    eng::RefPtr<Enemy> zombie(Vec2 at)
    {
        auto z = Enemy::createWithInfo(-1, 100, 10, 10, 15, 1);
        z->setPosition(at);
        layer->addChild(z.get());
        manager->addCollider(z.get());
        return z;
    }
    eng::RefPtr<SkillCollider> cast(int skill, float value, Vec2 at)
    {
        auto area = SkillCollider::createWithInfo(skill, value, skill == 2);
        area->setPosition(at);
        layer->addChild(area.get());
        return area;
    }
};

struct CycleCase {
    float value;
    int cycles;
};

class FireCycles : public SkillTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(FireCycles, OneCyclePerThreeQuartersOfTheValue)
{
    EXPECT_EQ(SkillCollider::fireCycles(GetParam().value), GetParam().cycles);
}

INSTANTIATE_TEST_SUITE_P(Values, FireCycles,
                         ::testing::Values(CycleCase{0, 0}, CycleCase{0.5f, 0}, CycleCase{0.75f, 1},
                                           CycleCase{1.5f, 2}, CycleCase{2.99f, 3}, CycleCase{3, 4}));

// Value 3: four cycles of 1.6 s. The area plays the explosion at its start and at every cycle
// (five times), and each of its two flames does the same until the area ends them.
TEST_F(SkillTest, FireWithValueThreeBurnsFourCyclesThenGoes)
{
    zombie({-900, -900});  // a trigger needs a registered collider
    auto area = cast(1, 3, {640, 360});
    EXPECT_TRUE(isTrigger(area.get()));
    EXPECT_EQ(area->getAnchorPoint(), Vec2(0.55f, 0.2f));
    EXPECT_GE(area->getScale(), 0.7f);
    EXPECT_LE(area->getScale(), 0.9f);
    ASSERT_EQ(area->getChildrenCount(), 2u);
    step(380);  // 6.33 s
    EXPECT_EQ(area->getParent(), layer.get());
    step(6);  // 6.43 s
    EXPECT_EQ(area->getParent(), nullptr);
    EXPECT_FALSE(isTrigger(area.get()));
    EXPECT_EQ(played("Sounds/explode3.mp3"), 15);
}

TEST_F(SkillTest, FireBelowThreeQuartersEndsAtOnce)
{
    zombie({-900, -900});
    auto area = cast(1, 0.5f, {640, 360});
    step();
    EXPECT_EQ(area->getParent(), nullptr);
    EXPECT_FALSE(isTrigger(area.get()));
    EXPECT_EQ(played("Sounds/explode3.mp3"), 1);
}

// Skill 1 hurts on entering only: 5 once for a zombie that stays, again when it comes back.
TEST_F(SkillTest, FireHurtsOncePerEntry)
{
    auto z = zombie({640, 380});
    auto area = cast(1, 3, {640, 360});
    step(60);
    EXPECT_FLOAT_EQ(z->getHp(), 95);
    z->setPosition(100, 700);
    step(2);
    z->setPosition(640, 380);
    step(2);
    EXPECT_FLOAT_EQ(z->getHp(), 90);
}

struct AreaCase {
    const char* name;
    int skill;
    Vec2 inside;
    Vec2 outside;
};

class AreaShapes : public SkillTest, public ::testing::WithParamInterface<AreaCase> {};

// Skill areas take the fine test only: a zombie (zero-size here, its picture missing) is
// touched exactly when its feet are inside the area's box.
TEST_P(AreaShapes, TouchExactlyInsideTheBox)
{
    const AreaCase& c = GetParam();
    auto in = zombie(c.inside);
    auto out = zombie(c.outside);
    auto area = SkillCollider::createWithInfo(c.skill, 10, false);
    area->setAnchorPoint({0.5f, 0.5f});
    area->setScale(1);
    area->setPosition(640, 360);
    layer->addChild(area.get());
    step();
    EXPECT_EQ(manager->getTouchState(0, 0), 1);
    EXPECT_EQ(manager->getTouchState(1, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Skills, AreaShapes,
                         ::testing::Values(AreaCase{"fire_160x80", 1, {719, 399}, {722, 360}},
                                           AreaCase{"ice_200x200", 2, {739, 459}, {640, 462}},
                                           AreaCase{"strip_1200x120", 3, {41, 419}, {640, 422}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillTest, IceLastsItsAnimationAndDealsNoDamage)
{
    auto z = zombie({640, 360});
    auto area = cast(2, 4, {640, 360});
    EXPECT_TRUE(area->isAimed());
    step(40);  // 0.67 s
    EXPECT_EQ(area->getParent(), layer.get());
    step(2);  // 0.7 s: 17 frames of 0.04 s are over
    EXPECT_EQ(area->getParent(), nullptr);
    EXPECT_FLOAT_EQ(z->getHp(), 100);
}

TEST_F(SkillTest, StripDamagesByItsValueAndEndsWithItsFirstPlan)
{
    auto z = zombie({640, 360});
    auto area = cast(3, 30, {640, 360});
    EXPECT_EQ(area->getAnchorPoint(), Vec2(0.55f, 0.4f));
    EXPECT_EQ(area->getChildrenCount(), 8u);
    for (const auto& child : area->getChildren()) {
        EXPECT_GE(child->getPositionY(), 110);
        EXPECT_LE(child->getPositionY(), 120);
    }
    step();
    EXPECT_FLOAT_EQ(z->getHp(), 70);
    step(74);  // 1.25 s: no plan can have ended before its shortest possible wait
    EXPECT_EQ(area->getParent(), layer.get());
    step(15);  // 1.5 s: every plan's wait is at most 0.3 s
    EXPECT_EQ(area->getParent(), nullptr);
    EXPECT_FALSE(isTrigger(area.get()));
}

// What each kind of area is made of, with the game's own sheets: its own picture, the carrier
// sprites it adds as children (where they stand, how large they are drawn) and the animation
// every part shows once all the plans are playing. No picture may be missing.
struct ChildBox {
    float minX, maxX, minY, maxY;
    float minScale, maxScale;
};

struct ChildrenCase {
    const char* name;
    int skill;
    bool shaped;                    // has a point shape (and the carrier picture)
    const char* playing;            // frame family the area and its children show; null: none
    std::vector<ChildBox> children;  // in the order they are added
};

class AreaParts : public SkillTest, public ::testing::WithParamInterface<ChildrenCase> {};

TEST_P(AreaParts, ChildrenAndPictures)
{
    const ChildrenCase& c = GetParam();
    useGamePictures({"JN01.plist", "DJ2.plist", "JN03.plist"});
    // A trigger needs a registered collider: a bare post far away (a zombie would bring its
    // own pictures).
    auto post = Collider::createWithPoint("GameBG/ColliderBg.png", {0, 0}, {0, 1}, {1, 1}, {1, 0}, tagMapObstacle,
                                          false);
    post->setPosition(-900, -900);
    manager->addCollider(post.get());
    auto area = cast(c.skill, 3, {640, 360});
    EXPECT_TRUE(isTrigger(area.get()));
    EXPECT_EQ(area->isPointCollider(), c.shaped);
    EXPECT_EQ(area->getPictureName(), c.shaped ? "Resourse/touming.png" : "");
    ASSERT_EQ(area->getChildrenCount(), c.children.size());
    std::vector<eng::Sprite*> parts{area.get()};
    for (size_t i = 0; i < c.children.size(); ++i) {
        auto* child = dynamic_cast<eng::Sprite*>(area->getChildren()[i].get());
        ASSERT_NE(child, nullptr) << "child " << i;
        const ChildBox& box = c.children[i];
        EXPECT_EQ(child->getPictureName(), "Resourse/touming.png") << "child " << i;
        EXPECT_GE(child->getPositionX(), box.minX) << "child " << i;
        EXPECT_LE(child->getPositionX(), box.maxX) << "child " << i;
        EXPECT_GE(child->getPositionY(), box.minY) << "child " << i;
        EXPECT_LE(child->getPositionY(), box.maxY) << "child " << i;
        EXPECT_GE(child->getScale(), box.minScale) << "child " << i;
        EXPECT_LE(child->getScale(), box.maxScale) << "child " << i;
        parts.push_back(child);
    }
    // 0.5 s: past the longest wait of any plan (0.4 s), before the shortest area ends (0.68 s).
    step(30);
    if (c.playing) {
        ASSERT_EQ(area->getParent(), layer.get());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i]->getPictureName().rfind(c.playing, 0), 0u)
                << "part " << i << " shows " << parts[i]->getPictureName();
        }
    }
    EXPECT_EQ(missedContent(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Skills, AreaParts,
    ::testing::Values(
        ChildrenCase{"fire",
                     1,
                     true,
                     "JN0100",
                     {{225, 225, 170, 170, 0.6f, 0.85f}, {165, 165, 165, 165, 0.55f, 0.85f}}},
        ChildrenCase{"ice", 2, true, "bing300", {}},
        ChildrenCase{"strip",
                     3,
                     true,
                     "hongzhafx00",
                     {{-20, 20, 110, 120, 1, 1},
                      {-170, -120, 110, 120, 1, 1},
                      {-320, -280, 110, 120, 1, 1},
                      {330, 370, 110, 120, 1, 1},
                      {530, 570, 110, 120, 1, 1},
                      {680, 720, 110, 120, 1, 1},
                      {-520, -480, 110, 120, 1, 1},
                      {-370, -330, 110, 120, 1, 1}}},
        // Other numbers get no shape and no plan: the area is only registered.
        ChildrenCase{"none", 0, false, nullptr, {}},
        ChildrenCase{"passive", 4, false, nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BuyCase {
    const char* name;
    int skill;
    int level;
    bool coins;
    int coinBalance;
    int diamondBalance;
    bool bought;
    const char* item;
};

class CheckCanBuy : public SkillTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(CheckCanBuy, PaysTheTablePriceWhenTheBalanceCoversIt)
{
    const BuyCase& c = GetParam();
    auto& data = DataSave::getInstance();
    data.saveGameData();
    data.changeGameData("Coin", c.coinBalance);
    data.changeGameData("Diamond", c.diamondBalance);
    int levelBefore = data.loadGameData("Skill_" + std::to_string(c.skill));
    analytics::Tracker::reset();
    Skill::CheckCanBuy(c.skill, c.level, c.coins);
    if (!c.bought) {
        EXPECT_EQ(data.loadGameData("Coin"), c.coinBalance);
        EXPECT_EQ(data.loadGameData("Diamond"), c.diamondBalance);
        EXPECT_EQ(data.loadGameData("Skill_" + std::to_string(c.skill)), levelBefore);
        EXPECT_TRUE(analytics::Tracker::calls().empty());
        return;
    }
    int price = data.ReadSkillJson(c.skill, c.level, c.coins ? "Coin" : "Diamond");
    EXPECT_EQ(data.loadGameData("Coin"), c.coins ? c.coinBalance - price : c.coinBalance);
    EXPECT_EQ(data.loadGameData("Diamond"), c.coins ? c.diamondBalance : c.diamondBalance - price);
    EXPECT_EQ(data.loadGameData("Skill_" + std::to_string(c.skill)), c.level);
    ASSERT_EQ(analytics::Tracker::calls().size(), 1u);
    EXPECT_EQ(analytics::Tracker::calls()[0].operation, "buy");
    EXPECT_EQ(analytics::Tracker::calls()[0].text, "\"" + std::string(c.item) + "\", 1, " + std::to_string(price));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCanBuy,
    ::testing::Values(BuyCase{"coins_exact", 1, 1, true, 400, 0, true, "skill1_gold"},
                      BuyCase{"coins_one_short", 1, 1, true, 399, 50, false, ""},
                      BuyCase{"diamonds_exact", 2, 3, false, 0, 5, true, "skill2_diamond"},
                      BuyCase{"diamonds_one_short", 2, 3, false, 9999, 4, false, ""},
                      BuyCase{"skill_zero", 0, 1, true, 9999, 99, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
