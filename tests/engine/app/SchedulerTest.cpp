// The scheduler through nodes: per-frame updates in registration order, timers with delay and
// interval, changes made during a tick, clean-up and pause.
#include <string>
#include <vector>

#include "engine/CoreFixture.h"
#include "engine/actions/Actions.h"

using namespace eng;

namespace {

class Recorder : public Node {
public:
    static RefPtr<Recorder> create(std::vector<std::string>* log, const std::string& name)
    {
        auto r = makeRef<Recorder>();
        r->log_ = log;
        r->setName(name);
        return r;
    }
    void update(float) override
    {
        log_->push_back(getName());
        if (onUpdate) {
            onUpdate();
        }
    }
    std::function<void()> onUpdate;

private:
    std::vector<std::string>* log_ = nullptr;
};

class SchedulerTest : public coretest::CoreTest {
protected:
    Recorder* add(const std::string& name)
    {
        auto r = Recorder::create(&calls, name);
        root->addChild(r);
        return r.get();
    }
    std::vector<std::string> calls;
};

using Names = std::vector<std::string>;

// Order of registration, not of the tree; changes during a tick show on the next one.
TEST_F(SchedulerTest, UpdatesRunInRegistrationOrderAndChangesApplyNextTick)
{
    Recorder* a = add("a");
    Recorder* b = add("b");
    Recorder* c = add("c");
    Recorder* d = add("d");
    c->scheduleUpdate();
    a->scheduleUpdate();
    b->scheduleUpdate();
    frame(0.016f);
    EXPECT_EQ(calls, (Names{"c", "a", "b"}));

    calls.clear();
    c->onUpdate = [&] {
        d->scheduleUpdate();  // joins at the end, from the next tick
        b->unscheduleUpdate();  // later in this tick: skipped already
        c->onUpdate = nullptr;
    };
    frame(0.016f);
    EXPECT_EQ(calls, (Names{"c", "a"}));
    calls.clear();
    frame(0.016f);
    EXPECT_EQ(calls, (Names{"c", "a", "d"}));

    calls.clear();
    b->scheduleUpdate();  // re-registering goes to the back
    a->scheduleUpdate();  // already registered: keeps its place
    frame(0.016f);
    EXPECT_EQ(calls, (Names{"c", "a", "d", "b"}));
}

struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<double> moments;  // when it should fire, within the first 2 s
};

class TimerTiming : public coretest::CoreTest,
                    public ::testing::WithParamInterface<std::tuple<TimerCase, coretest::FramePace>> {};

// Each call lands in the frame its moment falls in, and is told the time since the last call.
TEST_P(TimerTiming, FiresInTheFrameOfItsMoment)
{
    const auto& [tc, pace] = GetParam();
    auto node = addNode();
    struct Call {
        double from, to;
        float sinceLast;
    };
    std::vector<Call> got;
    node->schedule([&](float since) { got.push_back({frameStart, frameEnd, since}); }, tc.interval, tc.repeat, tc.delay,
                   "t");
    for (int i = 0; now < 2.0; ++i) {
        frame(pace.at(i));
    }
    ASSERT_EQ(got.size(), tc.moments.size());
    double previous = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_LT(got[i].from, tc.moments[i] + 1e-5);
        EXPECT_GE(got[i].to + 1e-5, tc.moments[i]);
        EXPECT_NEAR(got[i].sinceLast, got[i].to - previous, 1e-4);
        previous = got[i].to;
    }
    EXPECT_EQ(node->isScheduled("t"), tc.repeat == Node::kRepeatForever);
}

std::vector<TimerCase> timerCases()
{
    return {
        {"once_after_delay", 0, 0, 0.5f, {0.5}},
        {"three_calls", 0.25f, 2, 0.1f, {0.1, 0.35, 0.6}},
        {"forever_no_delay", 0.4f, Node::kRepeatForever, 0, {0.4, 0.8, 1.2, 1.6, 2.0}},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerTiming,
                         ::testing::Combine(::testing::ValuesIn(timerCases()),
                                            ::testing::ValuesIn(coretest::framePaces())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(SchedulerTest, TimersChangedDuringATick)
{
    auto node = addNode();
    int own = 0, replaced = 0, replacement = 0, added = 0;
    node->schedule([&](float) {
        ++own;
        node->unschedule("own");
    }, 0, "own");
    node->schedule([&](float) { ++replaced; }, 0, "swap");
    node->schedule([&](float) {
        // Replacing a key keeps one timer under it; a new key waits for the next tick.
        node->schedule([&](float) { ++replacement; }, 0, "swap");
        node->schedule([&](float) { ++added; }, 0, "added");
        node->unschedule("changer");
    }, 0, "changer");
    frame(0.016f);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(added, 0);
    frame(0.016f);
    frame(0.016f);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(replaced + replacement, 3);
    EXPECT_EQ(replacement, 2);
    EXPECT_EQ(added, 2);
}

// Pause freezes updates, timers and actions where they are; resume goes on from there.
TEST_F(SchedulerTest, PauseFreezesUpdatesTimersAndActions)
{
    Recorder* r = add("r");
    r->scheduleUpdate();
    int ticks = 0;
    r->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    r->runAction(MoveBy::create(1, {60, 0}));
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    r->pause();
    for (int i = 0; i < 60; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_EQ(calls.size(), 30u);
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(r->getPositionX(), 30, 1e-3);
    r->resume();
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_EQ(calls.size(), 60u);
    EXPECT_EQ(ticks, 10);
    EXPECT_FLOAT_EQ(r->getPositionX(), 60);
}

// A node built off the scene waits: nothing runs until it joins a running parent.
TEST_F(SchedulerTest, NodesOffTheSceneWaitUntilTheyEnter)
{
    auto offstage = Recorder::create(&calls, "off");
    offstage->scheduleUpdate();
    int ticks = 0;
    offstage->schedule([&](float) { ++ticks; }, 0, "t");
    offstage->runAction(MoveBy::create(0.5f, {10, 0}));
    frame(0.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(offstage->getPositionX(), 0);
    root->addChild(offstage);
    frame(0.1f);
    EXPECT_EQ(calls, (Names{"off"}));
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(offstage->getPositionX(), 2, 1e-4);
}

// Clean-up (removal with it, or the parent's) stops everything of the subtree for good.
TEST_F(SchedulerTest, CleanupUnschedulesTheWholeSubtree)
{
    Recorder* parent = add("parent");
    auto child = Recorder::create(&calls, "child");
    parent->addChild(child);
    parent->scheduleUpdate();
    child->scheduleUpdate();
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0, "t");
    frame(0.016f);
    RefPtr<Node> keep(parent);
    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("t"));
    EXPECT_FALSE(scheduler().isUpdateScheduled(child.get()));
    root->addChild(parent);
    calls.clear();
    frame(0.016f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ticks, 1);
}

}  // namespace
