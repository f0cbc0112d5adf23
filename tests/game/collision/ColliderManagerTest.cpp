#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collision/Collider.h"
#include "collision/ColliderManager.h"
#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/Node.h"

namespace {

using eng::Vec2;

std::vector<std::string> g_log;

// A collider that writes every notification it gets as "<me>:<event>:<other>" and may act on it.
class Probe : public Collider {
public:
    std::string label;
    std::function<void(Probe* self, Collider* other, const std::string& event)> onEvent;

    void OnColliderEnter(Collider* other) override { record("enter", other); }
    void OnColliderStay(Collider* other) override { record("stay", other); }
    void OnColliderExit(Collider* other) override { record("exit", other); }

private:
    void record(const std::string& event, Collider* other)
    {
        auto* p = dynamic_cast<Probe*>(other);
        g_log.push_back(label + ":" + event + ":" + (p ? p->label : std::string("?")));
        if (onEvent) {
            onEvent(this, other, event);
        }
        // Touch both objects after the handler, as real handlers do (a bullet removes itself
        // from its parent after leaving the sweep): a freed object shows up under ASan.
        ++handled;
        other->getPosition();
    }
    int handled = 0;
};

// Rectangle probe with an explicit size (no picture is loaded).
eng::RefPtr<Probe> rectProbe(const std::string& label, colliderTag tag, Vec2 pos, eng::Size size)
{
    eng::RefPtr<Probe> p(new Probe());
    p->label = label;
    EXPECT_TRUE(p->intWithTag("", tag, false));
    p->setContentSize(size);
    p->setPosition(pos);
    return p;
}

// Point probe: a w x h box around the anchor, on a picture of that size (the coarse test uses
// the content rectangle).
eng::RefPtr<Probe> pointProbe(const std::string& label, colliderTag tag, Vec2 pos, float w, float h)
{
    eng::RefPtr<Probe> p(new Probe());
    p->label = label;
    EXPECT_TRUE(p->initWithPoint("", {-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, tag, false));
    p->setContentSize({w, h});
    p->setPosition(pos);
    return p;
}

class ColliderManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        manager = ColliderManager::getInstance();
        manager->clearColliderManager();
    }
    void TearDown() override
    {
        manager->clearColliderManager();
        g_log.clear();
    }
    void sweep() { manager->update(1.0f / 60); }
    std::vector<std::string> takeLog() { return std::exchange(g_log, {}); }

    ColliderManager* manager = nullptr;
};

TEST_F(ColliderManagerTest, TriggerOfferedBeforeAnyColliderIsDropped)
{
    auto shooter = pointProbe("P", tagPlayer, {640, 38}, 200, 200);
    int before = shooter->getReferenceCount();
    manager->addTrigger(shooter.get());
    EXPECT_TRUE(manager->getTriggers().empty());
    EXPECT_EQ(shooter->getReferenceCount(), before);

    auto zombie = rectProbe("Z", tagEnemy, {640, 38}, {50, 50});
    manager->addCollider(zombie.get());
    sweep();
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(ColliderManagerTest, EnterStayStayExitColliderFirst)
{
    auto zombie = rectProbe("Z", tagEnemy, {100, 100}, {40, 40});
    auto bullet = pointProbe("B", tagBullet, {100, 100}, 20, 50);
    manager->addCollider(zombie.get());
    manager->addTrigger(bullet.get());
    for (int frame = 0; frame < 3; ++frame) {
        sweep();
    }
    bullet->setPosition(400, 400);
    sweep();
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Z:enter:B", "B:enter:Z", "Z:stay:B", "B:stay:Z", "Z:stay:B",
                                                   "B:stay:Z", "Z:exit:B", "B:exit:Z"}));
}

TEST_F(ColliderManagerTest, StateIsWrittenBeforeTheHandlersRun)
{
    auto zombie = rectProbe("Z", tagEnemy, {100, 100}, {40, 40});
    auto bullet = pointProbe("B", tagBullet, {100, 100}, 20, 50);
    int seen = -1;
    zombie->onEvent = [&](Probe*, Collider*, const std::string&) { seen = manager->getTouchState(0, 0); };
    manager->addCollider(zombie.get());
    manager->addTrigger(bullet.get());
    sweep();
    EXPECT_EQ(seen, 1);
}

TEST_F(ColliderManagerTest, RegistrationBookkeeping)
{
    auto a = rectProbe("A", tagEnemy, {100, 100}, {40, 40});
    auto b = rectProbe("B", tagEnemy, {500, 100}, {40, 40});
    auto t = pointProbe("T", tagBullet, {100, 100}, 20, 20);
    manager->addCollider(a.get());
    manager->addTrigger(t.get());
    manager->addCollider(a.get());  // twice: two independent pairs
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A:enter:T", "T:enter:A", "A:enter:T", "T:enter:A"}));

    manager->delCollider(b.get());  // not registered: nothing changes
    manager->delTrigger(a.get());
    EXPECT_EQ(manager->getColliders().size(), 2u);
    EXPECT_EQ(manager->getTriggers().size(), 1u);

    manager->delCollider(a.get());  // the first registration goes; the second keeps its state
    ASSERT_EQ(manager->getColliders().size(), 1u);
    EXPECT_EQ(manager->getTouchState(0, 0), 1);
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A:stay:T", "T:stay:A"}));

    // A new trigger on top of a collider starts apart and enters on the next sweep.
    auto t2 = pointProbe("U", tagBullet, {100, 100}, 20, 20);
    manager->addTrigger(t2.get());
    EXPECT_EQ(manager->getTouchState(0, 1), 0);
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A:stay:T", "T:stay:A", "A:enter:U", "U:enter:A"}));
}

TEST_F(ColliderManagerTest, DeregisteringATouchingMemberSendsNoExit)
{
    auto zombie = rectProbe("Z", tagEnemy, {100, 100}, {40, 40});
    auto bullet = pointProbe("B", tagBullet, {100, 100}, 20, 20);
    manager->addCollider(zombie.get());
    manager->addTrigger(bullet.get());
    sweep();
    takeLog();
    manager->delTrigger(bullet.get());
    sweep();
    manager->addTrigger(bullet.get());  // back again: a fresh pair, enter once more
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Z:enter:B", "B:enter:Z"}));
}

// The bullet is held only by the manager and removes itself in its own handler, the second
// notification of the pair: it must survive its handler, get nothing more, and the trigger that
// slides into its place waits for the next frame.
TEST_F(ColliderManagerTest, BulletRemovingItselfInItsHandler)
{
    auto zombie = rectProbe("Z", tagEnemy, {100, 100}, {40, 40});
    auto other = rectProbe("Y", tagEnemy, {100, 100}, {40, 40});
    manager->addCollider(zombie.get());
    manager->addCollider(other.get());
    {
        auto bullet = pointProbe("B", tagBullet, {100, 100}, 20, 20);
        bullet->onEvent = [this](Probe* self, Collider*, const std::string&) { manager->delTrigger(self); };
        manager->addTrigger(bullet.get());
    }
    auto next = pointProbe("N", tagBullet, {100, 100}, 20, 20);
    auto last = pointProbe("L", tagBullet, {100, 100}, 20, 20);
    manager->addTrigger(next.get());
    manager->addTrigger(last.get());
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Z:enter:B", "B:enter:Z",  // B leaves; N moves to 0, L to 1
                                                   "Z:enter:L", "L:enter:Z",  // N is skipped for Z this frame
                                                   "Y:enter:N", "N:enter:Y", "Y:enter:L", "L:enter:Y"}));
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Z:enter:N", "N:enter:Z", "Z:stay:L", "L:stay:Z", "Y:stay:N",
                                                   "N:stay:Y", "Y:stay:L", "L:stay:Y"}));
}

// A zombie held only by the manager removes itself in its handler (the first notification):
// it survives the call, and the trigger's notification goes to whatever now stands in its place.
TEST_F(ColliderManagerTest, ZombieRemovingItselfInItsHandler)
{
    {
        auto zombie = rectProbe("Z", tagEnemy, {100, 100}, {40, 40});
        zombie->onEvent = [this](Probe* self, Collider*, const std::string&) { manager->delCollider(self); };
        manager->addCollider(zombie.get());
    }
    auto next = rectProbe("Y", tagEnemy, {100, 100}, {40, 40});
    manager->addCollider(next.get());
    auto bullet = pointProbe("B", tagBullet, {100, 100}, 20, 20);
    auto second = pointProbe("C", tagBullet, {100, 100}, 20, 20);
    manager->addTrigger(bullet.get());
    manager->addTrigger(second.get());
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Z:enter:B", "B:enter:Y", "Y:enter:C", "C:enter:Y"}));
    ASSERT_EQ(manager->getColliders().size(), 1u);
    // Y inherited no state for B: it enters next frame.
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Y:enter:B", "B:enter:Y", "Y:stay:C", "C:stay:Y"}));
}

// A bullet's handler removes the zombie it hit (held only by the manager) and itself.
TEST_F(ColliderManagerTest, TriggerHandlerRemovingBothMembers)
{
    {
        auto zombie = rectProbe("Z", tagEnemy, {100, 100}, {40, 40});
        manager->addCollider(zombie.get());
        auto bullet = pointProbe("B", tagBullet, {100, 100}, 20, 20);
        bullet->onEvent = [this](Probe* self, Collider* other, const std::string&) {
            manager->delCollider(other);
            manager->delTrigger(self);
        };
        manager->addTrigger(bullet.get());
    }
    auto survivor = rectProbe("Y", tagEnemy, {100, 100}, {40, 40});
    manager->addCollider(survivor.get());
    auto later = pointProbe("C", tagBullet, {100, 100}, 20, 20);
    manager->addTrigger(later.get());
    sweep();
    // Both lists shrank to one entry behind the sweep: Y and C wait for the next frame.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Z:enter:B", "B:enter:Z"}));
    EXPECT_EQ(manager->getColliders().size(), 1u);
    EXPECT_EQ(manager->getTriggers().size(), 1u);
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Y:enter:C", "C:enter:Y"}));
}

TEST_F(ColliderManagerTest, ClearingFromAHandlerEndsTheSweep)
{
    auto zombie = rectProbe("Z", tagEnemy, {100, 100}, {40, 40});
    auto bullet = pointProbe("B", tagBullet, {100, 100}, 20, 20);
    auto second = pointProbe("C", tagBullet, {100, 100}, 20, 20);
    zombie->onEvent = [this](Probe*, Collider*, const std::string&) { manager->clearColliderManager(); };
    manager->addCollider(zombie.get());
    manager->addTrigger(bullet.get());
    manager->addTrigger(second.get());
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Z:enter:B"}));
    EXPECT_TRUE(manager->getColliders().empty());
    EXPECT_EQ(zombie->getReferenceCount(), 1);
}

TEST_F(ColliderManagerTest, ClearDetachesAndStopsTheSweepUntilReattached)
{
    auto& scheduler = eng::Director::getInstance().getScheduler();
    auto layer = eng::Node::create();
    layer->onEnter();
    layer->addChild(manager);
    manager->scheduleUpdate();

    auto zombie = rectProbe("Z", tagEnemy, {100, 100}, {40, 40});
    auto bullet = pointProbe("B", tagBullet, {100, 100}, 20, 20);
    manager->addCollider(zombie.get());
    manager->addTrigger(bullet.get());
    scheduler.update(1.0f / 60);
    EXPECT_EQ(takeLog().size(), 2u);

    manager->clearColliderManager();
    EXPECT_EQ(manager->getParent(), nullptr);
    EXPECT_EQ(manager->getReferenceCount(), 1);
    manager->addCollider(zombie.get());
    manager->addTrigger(bullet.get());
    scheduler.update(1.0f / 60);
    EXPECT_TRUE(takeLog().empty());

    manager->clearColliderManager();
    manager->clearColliderManager();  // empty and detached: harmless

    // The next battle attaches and schedules it again.
    layer->addChild(manager);
    manager->scheduleUpdate();
    manager->addCollider(zombie.get());
    manager->addTrigger(bullet.get());
    scheduler.update(1.0f / 60);
    EXPECT_EQ(takeLog().size(), 2u);
    manager->clearColliderManager();
    layer->onExit();
}

// Which pairs take which test: a zombie and a blast touch on their rectangles alone, a skill
// area only on its oriented box, an obstacle only on its oriented box.
struct PairCase {
    const char* name;
    colliderTag colliderRole;
    bool colliderPoints;
    colliderTag triggerRole;
    bool triggerPoints;
    float triggerRotation;
    bool touching;
};

class PairTests : public ColliderManagerTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTests, TouchingAsTheRolesDecide)
{
    const PairCase& c = GetParam();
    // Collider: 100 x 100 at (200, 200). Trigger: a thin 200 x 10 bar at (320, 320) turned by
    // the case's angle: its axis-aligned box reaches the collider's corner when turned 45 degrees,
    // but its own box stays clear of it.
    eng::RefPtr<Probe> col = c.colliderPoints ? pointProbe("C", c.colliderRole, {200, 200}, 100, 100)
                                              : rectProbe("C", c.colliderRole, {200, 200}, {100, 100});
    eng::RefPtr<Probe> trg = c.triggerPoints ? pointProbe("T", c.triggerRole, {320, 320}, 200, 10)
                                             : rectProbe("T", c.triggerRole, {320, 320}, {200, 10});
    trg->setRotation(c.triggerRotation);
    // The geometry the cases are named after: the rectangles meet whenever the bar is turned,
    // the oriented boxes only when it is turned in towards the collider.
    EXPECT_EQ(col->getRect().intersectsRect(trg->getRect()), c.triggerRotation != 0);
    const OrientedBoundingBox a = col->getOBB();
    const OrientedBoundingBox b = trg->getOBB();
    EXPECT_EQ(a.IsOverlapsTo(b) && b.IsOverlapsTo(a), c.triggerRotation < 0);
    manager->addCollider(col.get());
    manager->addTrigger(trg.get());
    sweep();
    EXPECT_EQ(manager->getTouchState(0, 0), c.touching ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, PairTests,
    ::testing::Values(PairCase{"zombie_bullet_rects_meet_boxes_apart", tagEnemy, false, tagBullet, true, 45, false},
                      PairCase{"zombie_blast_rects_meet", tagEnemy, false, tagBullet, false, 45, true},
                      PairCase{"zombie_blast_rects_apart", tagEnemy, false, tagBullet, false, 0, false},
                      PairCase{"zombie_skill_boxes_apart", tagEnemy, false, tagSkill, true, 45, false},
                      PairCase{"obstacle_blast_boxes_apart", tagMapObstacle, true, tagBullet, false, 45, false},
                      PairCase{"low_obstacle_bullet_boxes_apart", tagMapLowObstacle, true, tagBullet, true, 45, false},
                      PairCase{"obstacle_bullet_turned_in", tagMapObstacle, true, tagBullet, true, -45, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderManagerTest, SkillAreaIgnoresRectanglesInOtherFrames)
{
    // A zombie in a shifted map layer and a skill area on the battle layer: their rectangles are
    // in different frames and never meet, but the skill's fine test alone decides, in world terms.
    auto root = eng::Node::create();
    auto map = eng::Node::create();
    map->setPosition(500, 0);
    root->addChild(map.get());
    auto zombie = rectProbe("Z", tagEnemy, {0, 100}, {40, 40});
    map->addChild(zombie.get());
    auto skill = pointProbe("S", tagSkill, {500, 100}, 160, 80);
    root->addChild(skill.get());
    manager->addCollider(zombie.get());
    manager->addTrigger(skill.get());
    sweep();
    EXPECT_EQ(manager->getTouchState(0, 0), 1);
    EXPECT_TRUE(manager->isRectCollider(zombie.get(), skill.get()));
    EXPECT_FALSE(zombie->getRect().intersectsRect(skill->getRect()));
}

struct WindingCase {
    const char* name;
    Vec2 pos;
};

class Winding : public ColliderManagerTest, public ::testing::WithParamInterface<WindingCase> {};

// The same obstacle given clockwise and counter-clockwise answers alike.
TEST_P(Winding, ClockwiseAndCounterClockwisePointsAgree)
{
    const Vec2 a{0, 0}, b{0, 100}, c{60, 140}, d{60, 40};  // a parallelogram
    eng::RefPtr<Collider> cw(new Collider());
    eng::RefPtr<Collider> ccw(new Collider());
    ASSERT_TRUE(cw->initWithPoint("", a, b, c, d));
    ASSERT_TRUE(ccw->initWithPoint("", a, d, c, b));
    for (auto* o : {cw.get(), ccw.get()}) {
        o->setAnchorPoint({0, 0});
        o->setPosition(0, 0);
    }
    auto bullet = pointProbe("B", tagBullet, GetParam().pos, 20, 50);
    EXPECT_EQ(manager->isOBBCollider(cw.get(), bullet.get()), manager->isOBBCollider(ccw.get(), bullet.get()));
    // And the two stored boxes cover the same points.
    OrientedBoundingBox x = cw->getOBB();
    OrientedBoundingBox y = ccw->getOBB();
    EXPECT_EQ(x.corners[0], y.corners[0]);
    EXPECT_EQ(x.corners[2], y.corners[2]);
}

INSTANTIATE_TEST_SUITE_P(Cases, Winding,
                         ::testing::Values(WindingCase{"inside", {30, 70}}, WindingCase{"outside_left", {-30, 70}},
                                           WindingCase{"corner", {70, 150}}, WindingCase{"slanted_gap", {5, 130}},
                                           WindingCase{"far", {400, 400}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderManagerTest, NewColliderIsAllZero)
{
    eng::RefPtr<Collider> c(new Collider());
    EXPECT_EQ(c->getColliderTag(), tagMapObstacle);
    EXPECT_FALSE(c->isPointCollider());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c->getPoints()[i], Vec2());
    }
}

struct MissingCase {
    const char* name;
    bool fromFrame;
    const char* picture;
};

class MissingPicture : public ColliderManagerTest, public ::testing::WithParamInterface<MissingCase> {
protected:
    // Pictures are looked up only with a view (without one the texture cache loads nothing).
    void SetUp() override
    {
        ColliderManagerTest::SetUp();
        eng::Director::getInstance().setGraphicsDevice(eng::createSdlHeadlessDevice());
        ASSERT_NE(eng::Director::getInstance().getGraphicsDevice(), nullptr);
    }
    void TearDown() override
    {
        ColliderManagerTest::TearDown();
        eng::Director::getInstance().setGraphicsDevice(nullptr);
    }
};

// A picture that cannot be found is counted as missing and leaves the collider empty: it still
// initialises, takes a zero size of its own and takes part in the sweep as the single point at
// its anchor - inside one bullet, outside the other.
TEST_P(MissingPicture, GivesAZeroSizeColliderThatStillTakesPart)
{
    const MissingCase& c = GetParam();
    auto& files = eng::FileUtils::getInstance();
    const int missingBefore = files.getMissingCount();
    eng::RefPtr<Probe> zombie(new Probe());
    zombie->label = "Z";
    ASSERT_TRUE(zombie->intWithTag(c.picture, tagEnemy, c.fromFrame));
    EXPECT_EQ(files.getMissingCount(), missingBefore + 1);
    EXPECT_EQ(zombie->getPictureName(), c.picture);
    EXPECT_EQ(zombie->getContentSize(), eng::Size(0, 0));
    zombie->setPosition(100, 100);
    auto inside = pointProbe("B", tagBullet, {105, 100}, 20, 50);
    auto outside = pointProbe("C", tagBullet, {150, 100}, 20, 50);
    manager->addCollider(zombie.get());
    manager->addTrigger(inside.get());
    manager->addTrigger(outside.get());
    sweep();
    EXPECT_EQ(manager->getTouchState(0, 0), 1);
    EXPECT_EQ(manager->getTouchState(0, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, MissingPicture,
                         ::testing::Values(MissingCase{"file", false, "GameBG/NoSuchPicture.png"},
                                           MissingCase{"sprite_frame", true, "NoSuchFrame.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A handler changes geometry in the middle of a sweep; the pairs tested after it must see the
// change at once, even for objects whose shapes the sweep has already worked out this frame.
// Reshaping gives the trigger new corners and nothing else: no size, anchor or place changes.
// The last two cases hang the trigger's layer nowhere, 400 to the right, with the trigger at
// x 100 in it: when the layer lets go of the trigger, it stands on Z.
enum class Change {
    MoveTrigger,
    MoveTriggersParent,
    GrowCollider,
    ReparentTrigger,
    ReshapeTrigger,
    EmptyTriggersParent,
    FreeTriggersParent,
};

struct ChangeCase {
    const char* name;
    Change change;
};

class ChangesDuringTheSweep : public ColliderManagerTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangesDuringTheSweep, AreSeenByTheNextPair)
{
    auto root = eng::Node::create();
    auto layer = eng::Node::create();
    auto other = eng::Node::create();
    root->addChild(layer.get());
    root->addChild(other.get());
    other->setPosition(-400, 0);
    // Y (row 0) makes the sweep work out B's shape before Z's handler runs in row 1.
    auto y = rectProbe("Y", tagEnemy, {900, 600}, {40, 40});
    auto z = rectProbe("Z", tagEnemy, {100, 100}, {40, 40});
    auto a = pointProbe("A", tagSkill, {100, 100}, 20, 20);
    auto b = pointProbe("B", tagSkill, {500, 100}, 20, 20);
    for (auto* n : {y.get(), z.get(), a.get()}) {
        root->addChild(n);
    }
    layer->addChild(b.get());
    manager->addCollider(y.get());
    manager->addCollider(z.get());
    manager->addTrigger(a.get());
    manager->addTrigger(b.get());
    const Change change = GetParam().change;
    if (change == Change::ReshapeTrigger) {
        b->setContentSize({0, 0});  // as after initialising without a picture
    }
    if (change == Change::EmptyTriggersParent || change == Change::FreeTriggersParent) {
        layer->removeFromParentAndCleanup(false);
        layer->setPosition(400, 0);
        b->setPosition(100, 110);
    }
    z->onEvent = [&](Probe*, Collider* hit, const std::string&) {
        if (hit != a.get()) {
            return;
        }
        switch (change) {
        case Change::MoveTrigger:
            b->setPosition(100, 110);
            break;
        case Change::MoveTriggersParent:
            layer->setPosition(-400, 0);
            break;
        case Change::GrowCollider:
            z->setScale(25);
            break;
        case Change::ReparentTrigger:
            b->removeFromParentAndCleanup(false);
            other->addChild(b.get());
            break;
        case Change::ReshapeTrigger:
            // Reaches from x 90 to 510 around its place at x 500.
            b->initWithPoint("", {-410, -10}, {-410, 10}, {10, 10}, {10, -10}, tagSkill, false);
            break;
        case Change::EmptyTriggersParent:
            layer->removeAllChildren(false);
            break;
        case Change::FreeTriggersParent:
            layer = nullptr;  // the last reference: the layer goes, the trigger stays
            break;
        }
    };
    sweep();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Z:enter:A", "A:enter:Z", "Z:enter:B", "B:enter:Z"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesDuringTheSweep,
                         ::testing::Values(ChangeCase{"move_trigger", Change::MoveTrigger},
                                           ChangeCase{"move_triggers_parent", Change::MoveTriggersParent},
                                           ChangeCase{"grow_collider", Change::GrowCollider},
                                           ChangeCase{"reparent_trigger", Change::ReparentTrigger},
                                           ChangeCase{"reshape_trigger", Change::ReshapeTrigger},
                                           ChangeCase{"empty_triggers_parent", Change::EmptyTriggersParent},
                                           ChangeCase{"free_triggers_parent", Change::FreeTriggersParent}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Colliders made and freed one after another usually come back at the same address, with the
// same transform and the same count of initialisations. Each one here has its own shape - wide
// enough to reach the other member of the pair, or not - and the sweep must test the shape of
// the object that is registered now, never one remembered from a freed object.
enum class Remade { Collider, Trigger };

struct ReuseCase {
    const char* name;
    Remade side;
};

class ReusedAddresses : public ColliderManagerTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(ReusedAddresses, TheSweepTestsTheShapeOfTheObjectRegisteredNow)
{
    // The fixed member stands 200 to the right of where the remade ones are put.
    const bool remakeCollider = GetParam().side == Remade::Collider;
    eng::RefPtr<Collider> fixed = Collider::createWithPoint("", {-20, -20}, {-20, 20}, {20, 20}, {20, -20},
                                                            remakeCollider ? tagBullet : tagMapObstacle, false);
    fixed->setPosition(300, 100);
    if (remakeCollider) {
        // A placeholder collider keeps the trigger registered while the real one is remade.
        auto keeper = Collider::createWithPoint("", {0, 0}, {0, 1}, {1, 1}, {1, 0}, tagMapObstacle, false);
        keeper->setPosition(-5000, -5000);
        manager->addCollider(keeper.get());
        manager->addTrigger(fixed.get());
    } else {
        manager->addCollider(fixed.get());
    }

    uintptr_t previous = 0;  // the address of the last object made, kept as a number once freed
    int reused = 0;
    for (int round = 0; round < 40; ++round) {
        // Wide shapes reach x 100 + 250, past the fixed member's left edge at 280; narrow ones
        // end at 110.
        const bool wide = round % 2 == 0;
        const float half = wide ? 250.0f : 10.0f;
        auto made = Collider::createWithPoint("", {-half, -10}, {-half, 10}, {half, 10}, {half, -10},
                                              remakeCollider ? tagMapObstacle : tagBullet, false);
        made->setPosition(100, 100);
        const auto address = reinterpret_cast<uintptr_t>(made.get());
        reused += address == previous ? 1 : 0;
        previous = address;
        if (remakeCollider) {
            manager->addCollider(made.get());
        } else {
            manager->addTrigger(made.get());
        }
        sweep();
        const int state = remakeCollider ? manager->getTouchState(1, 0) : manager->getTouchState(0, 0);
        EXPECT_EQ(state, wide ? 1 : 0) << "round " << round;
        if (remakeCollider) {
            manager->delCollider(made.get());
        } else {
            manager->delTrigger(made.get());
        }
    }
    // Under a checking allocator freed memory is held back and addresses are not reused; the
    // rounds then test fresh addresses, which must pass all the same.
    RecordProperty("reused_addresses", reused);
}

INSTANTIATE_TEST_SUITE_P(Sides, ReusedAddresses,
                         ::testing::Values(ReuseCase{"collider", Remade::Collider},
                                           ReuseCase{"trigger", Remade::Trigger}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
