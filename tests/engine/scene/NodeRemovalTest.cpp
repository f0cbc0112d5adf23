// Nodes that remove themselves or their parent from inside their own callbacks: update,
// timer, action. Run under the asan preset to catch any touch of freed memory.
#include <functional>

#include "engine/CoreFixture.h"
#include "engine/actions/Actions.h"

using namespace eng;

namespace {

// A node with a settable update that counts how many of its kind are alive.
class Probe : public Node {
public:
    static int alive;
    Probe() { ++alive; }
    static RefPtr<Probe> create() { return makeRef<Probe>(); }
    void update(float dt) override
    {
        ++updates;
        if (onUpdate) {
            onUpdate(dt);
        }
    }
    std::function<void(float)> onUpdate;
    int updates = 0;

protected:
    ~Probe() override { --alive; }
};
int Probe::alive = 0;

class NodeRemoval : public coretest::CoreTest {
protected:
    void SetUp() override
    {
        coretest::CoreTest::SetUp();
        Probe::alive = 0;
    }
    // A probe owned only by its parent: removing it frees it.
    Probe* addProbe(Node* parent = nullptr)
    {
        auto p = Probe::create();
        (parent ? parent : root.get())->addChild(p);
        return p.get();
    }
};

TEST_F(NodeRemoval, UpdateRemovesItsOwnNodeOrItsParent)
{
    Probe* self = addProbe();
    self->onUpdate = [self](float) { self->removeFromParent(); };
    self->scheduleUpdate();

    Probe* parent = addProbe();
    Probe* child = addProbe(parent);
    child->onUpdate = [child](float) { child->getParent()->removeFromParent(); };
    child->scheduleUpdate();
    // Registered after the child, inside the removed parent: it must not run again.
    Probe* later = addProbe(parent);
    later->scheduleUpdate();

    frame(1.0f / 60);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    frame(1.0f / 60);
    EXPECT_EQ(scheduler().updateCount(), 0u);
}

TEST_F(NodeRemoval, TimerRemovesItsOwnNodeOrItsParent)
{
    Probe* self = addProbe();
    int calls = 0;
    self->schedule([self, &calls](float) {
        ++calls;
        self->removeFromParent();
    }, 0.1f, "tick");
    Probe* parent = addProbe();
    Probe* child = addProbe(parent);
    child->scheduleOnce([child](float) { child->getParent()->removeFromParent(); }, 0.05f, "once");
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Probe::alive, 0);
}

// The last steps of a sequence: removal from inside, nothing after it runs, nothing leaks.
TEST_F(NodeRemoval, ActionCallbackRemovesItsNodeMidSequence)
{
    int after = 0;
    Probe* a = addProbe();
    a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([a] { a->removeFromParent(); }),
                                  CallFunc::create([&after] { ++after; }), MoveBy::create(1, {1, 1})));
    Probe* b = addProbe();
    b->runAction(Sequence::create(MoveBy::create(0.05f, {3, 0}), RemoveSelf::create(),
                                  CallFunc::create([&after] { ++after; })));
    Probe* parent = addProbe();
    Probe* c = addProbe(parent);
    c->runAction(Sequence::create(DelayTime::create(0.2f), CallFuncN::create([](Node* n) {
                                      n->getParent()->removeFromParentAndCleanup(true);
                                  }),
                                  CallFunc::create([&after] { ++after; })));
    // A sibling whose actions are stepped after c's: it goes with the parent and stays quiet.
    Probe* d = addProbe(parent);
    d->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.01f), CallFunc::create([&after] {
        ++after;
    }))));
    // Inside a repeat for ever, on the first cycle.
    Probe* e = addProbe();
    e->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.3f), RemoveSelf::create(),
                                                        CallFunc::create([&after] { ++after; }))));
    int dTicks = 0;
    for (int i = 0; i < 60; ++i) {
        frame(1.0f / 60);
        if (i == 11) {
            dTicks = after;
        }
    }
    EXPECT_EQ(after, dTicks);
    EXPECT_GT(dTicks, 0);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

// Removed without cleanup the node keeps its actions, frozen while off the scene, and goes
// on where it stopped when it comes back.
TEST_F(NodeRemoval, RemovalWithoutCleanupPausesAndReaddingResumes)
{
    auto node = addNode();
    node->runAction(MoveBy::create(1, {60, 0}));
    node->scheduleUpdate();
    int timer = 0;
    node->schedule([&timer](float) { ++timer; }, 0, "each");
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    node->removeFromParentAndCleanup(false);
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(timer, 30);
    root->addChild(node);
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(timer, 60);

    // With cleanup, all is gone for good, also after re-adding.
    node->runAction(MoveBy::create(1, {60, 0}));
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("each"));
    root->addChild(node);
    frame(1.0f / 60);
    EXPECT_EQ(timer, 60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

// The last owner of a node may be a callback of its own: dropping the callback (at the end of
// the frame) destroys the node, which then unregisters itself from the very lists being tidied.
TEST_F(NodeRemoval, LastOwnerIsTheNodesOwnCallback)
{
    {
        RefPtr<Probe> a = Probe::create();
        root->addChild(a);
        a->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([a] { a->removeFromParent(); }),
                                      DelayTime::create(1)));
        RefPtr<Probe> b = Probe::create();
        root->addChild(b);
        b->schedule([b](float) { b->removeFromParent(); }, 0.05f, "bye");
        RefPtr<Probe> c = Probe::create();
        root->addChild(c);
        c->scheduleOnce([c](float) { c->removeFromParent(); }, 0.05f, "once");
    }
    EXPECT_EQ(Probe::alive, 3);
    for (int i = 0; i < 10; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
