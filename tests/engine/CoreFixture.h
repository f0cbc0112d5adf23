#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/scene/Node.h"

namespace coretest {

// A running root to hang nodes on; the core is stepped by hand, the way the frame loop does
// (scheduler, then actions). The root and everything under it is cleaned up afterwards so
// that nothing reaches the next test through the shared director.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = eng::Node::create();
        root->onEnter();
    }
    void TearDown() override
    {
        root->onExit();
        root->cleanup();
        root = nullptr;
        frame(0);  // lets the scheduler and the manager drop what was marked
    }

    static eng::Scheduler& scheduler() { return eng::Director::getInstance().getScheduler(); }
    static eng::ActionManager& actions() { return eng::Director::getInstance().getActionManager(); }

    // One frame of the core: per-frame updates and timers, then actions.
    void frame(float dt)
    {
        frameStart = now;
        frameEnd = now + dt;
        scheduler().update(dt);
        actions().update(dt);
        now += dt;
        ++frames;
    }

    eng::RefPtr<eng::Node> addNode(eng::Node* parent = nullptr)
    {
        auto n = eng::Node::create();
        (parent ? parent : root.get())->addChild(n);
        return n;
    }

    eng::RefPtr<eng::Node> root;
    double now = 0;  // the sum of the steps, as the actions see it
    double frameStart = 0, frameEnd = 0;  // the span of the frame being stepped
    int frames = 0;
};

// Frame steps: steady rates and an uneven pattern (a rough device), as a test parameter.
struct FramePace {
    const char* name;
    std::vector<float> steps;  // cycled
    float at(int i) const { return steps[static_cast<size_t>(i) % steps.size()]; }
};

inline std::vector<FramePace> framePaces()
{
    return {{"fps30", {1.0f / 30}},
            {"fps60", {1.0f / 60}},
            {"fps144", {1.0f / 144}},
            {"uneven", {0.016f, 0.021f, 0.0083f, 0.034f, 0.0125f, 0.05f, 0.0167f}}};
}

inline void PrintTo(const FramePace& pace, std::ostream* os) { *os << pace.name; }

inline std::string paceName(const ::testing::TestParamInfo<FramePace>& info) { return info.param.name; }

}  // namespace coretest
