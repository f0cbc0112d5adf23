// Cost of the node core per node and frame: 10,000 nodes, each with a per-frame update and a
// running action (a move repeated for ever), stepped without drawing (scheduler, then
// actions), against 10,000 plain structs stepped through the same arithmetic in the same run.
// Last line: "nodes: engine/bare=R".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/app/Director.h"
#include "engine/scene/Node.h"

namespace {

// NODES=n in the environment changes the count (a small count shows the cost without cache misses).
const int kNodes = getenv("NODES") ? atoi(getenv("NODES")) : 10000;
constexpr int kFrames = 600;
constexpr int kRounds = 7;
constexpr float kStep = 1.0f / 60;
constexpr float kMoveTime = 0.75f;
const eng::Vec2 kMoveBy{12, -3};

// What each node does in its own update: a little bookkeeping on its own fields.
struct Wobble {
    float phase = 0;
    float speed = 1;
    void step(float dt)
    {
        phase += speed * dt;
        if (phase >= 1) {
            phase -= 1;
        }
    }
};

class Walker : public eng::Node {
public:
    void update(float dt) override { wobble.step(dt); }
    Wobble wobble;
};

// The same work without the engine: the update's bookkeeping, then the repeated move with the
// same carry-over of time and the same additive position update.
struct BareWalker {
    Wobble wobble;
    eng::Vec2 position, start, previous;
    double elapsed = 0;

    void moveTo(float t)
    {
        start += position - previous;
        previous = start + kMoveBy * t;
        position = previous;
    }
    void step(float dt)
    {
        wobble.step(dt);
        elapsed += dt;
        while (elapsed + eng::ActionInterval::kTimeEpsilon >= kMoveTime) {
            moveTo(1);
            elapsed -= kMoveTime;
            start = previous = position;
        }
        moveTo(eng::ActionInterval::progressFor(elapsed, kMoveTime));
    }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main()
{
    auto& director = eng::Director::getInstance();
    auto root = eng::Node::create();
    root->onEnter();
    for (int i = 0; i < kNodes; ++i) {
        auto w = eng::makeRef<Walker>();
        w->wobble.speed = 1 + float(i % 7) * 0.1f;
        root->addChild(w);
        w->scheduleUpdate();
        w->runAction(eng::RepeatForever::create(eng::MoveBy::create(kMoveTime, kMoveBy)));
    }
    std::vector<BareWalker> bare(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        bare[static_cast<size_t>(i)].wobble.speed = 1 + float(i % 7) * 0.1f;
    }

    auto runEngine = [&] {
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            director.getScheduler().update(kStep);
            director.getActionManager().update(kStep);
        }
        return seconds(std::chrono::steady_clock::now() - t0);
    };
    auto runBare = [&] {
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            for (BareWalker& b : bare) {
                b.step(kStep);
            }
        }
        return seconds(std::chrono::steady_clock::now() - t0);
    };

    runEngine();
    runBare();
    std::vector<double> engineTimes, bareTimes;
    for (int r = 0; r < kRounds; ++r) {
        engineTimes.push_back(runEngine());
        bareTimes.push_back(runBare());
    }
    std::sort(engineTimes.begin(), engineTimes.end());
    std::sort(bareTimes.begin(), bareTimes.end());
    const double perStep = double(kNodes) * kFrames;
    const double engineNs = engineTimes[kRounds / 2] / perStep * 1e9;
    const double bareNs = bareTimes[kRounds / 2] / perStep * 1e9;

    // Both sides must have done the same work.
    const auto& first = *static_cast<Walker*>(root->getChildren().front().get());
    std::printf("check: engine x=%.3f phase=%.4f, bare x=%.3f phase=%.4f\n", first.getPositionX(), first.wobble.phase,
                bare.front().position.x, bare.front().wobble.phase);
    std::printf("nodes: %d, frames per round: %d, rounds: %d (median)\n", kNodes, kFrames, kRounds);
    std::printf("engine: %.2f ns per node and frame\n", engineNs);
    std::printf("bare:   %.2f ns per node and frame\n", bareNs);
    std::printf("nodes: engine/bare=%.2f\n", engineNs / bareNs);

    root->onExit();
    root->cleanup();
    return 0;
}
