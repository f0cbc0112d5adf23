// The collider manager's sweep against the bare box test it is built on.
//
// 100 rectangle colliders (zombies) and 300 point triggers (bullets) on one layer, half of the
// triggers overlapping colliders. Two layouts:
//   spread - the zombies stand apart on a grid; each overlapping bullet sits on one zombie
//            (the battle as it is: few pairs touch, the coarse test turns the rest down);
//   crowd  - the zombies stand in one heap and each overlapping bullet touches all of them
//            (the worst case: half of all pairs touch and get stay every frame).
// The sweep's time per frame and per pair is set against the same number of two-way box tests
// on boxes prepared beforehand. The last line is the spread layout's ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "collision/Collider.h"
#include "collision/ColliderManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kColliders = 100;
constexpr int kTriggers = 300;
constexpr int kFrames = 300;
constexpr int kRounds = 7;

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double runLayout(const char* name, bool crowd)
{
    auto root = eng::Node::create();
    auto layer = eng::Node::create();
    root->addChild(layer.get());
    auto* manager = ColliderManager::getInstance();
    eng::Random::seed(7);

    std::vector<eng::Vec2> feet;
    for (int i = 0; i < kColliders; ++i) {
        auto z = Collider::createWithTag("", tagEnemy, false);
        z->setContentSize({60, 100});
        z->setAnchorPoint({0.5f, 0});
        eng::Vec2 at = crowd ? eng::Vec2(eng::Random::realBetween(380, 420), eng::Random::realBetween(280, 320))
                             : eng::Vec2(60.0f + 110.0f * static_cast<float>(i % 10), 20.0f + 70.0f * static_cast<float>(i / 10));
        if (crowd) {
            z->setContentSize({200, 200});
        }
        z->setPosition(at);
        feet.push_back(at);
        layer->addChild(z.get());
        manager->addCollider(z.get());
    }
    for (int j = 0; j < kTriggers; ++j) {
        auto b = Collider::createWithPoint("", {-10, 0}, {-10, 50}, {10, 50}, {10, 0}, tagBullet, true);
        b->setContentSize({20, 50});
        b->setRotation(eng::Random::realBetween(-40, 40));
        eng::Vec2 at;
        if (j % 2 == 1) {
            at = {eng::Random::realBetween(1180, 1270), eng::Random::realBetween(600, 710)};
        } else if (crowd) {
            at = {eng::Random::realBetween(395, 405), eng::Random::realBetween(330, 340)};
        } else {
            at = feet[static_cast<size_t>(j / 2) % feet.size()] + eng::Vec2(0, 30);
        }
        b->setPosition(at);
        layer->addChild(b.get());
        manager->addTrigger(b.get());
    }

    manager->update(1.0f / 60);  // the touching pairs enter; the measured frames are stays
    int touching = 0;
    for (int i = 0; i < kColliders; ++i) {
        for (int j = 0; j < kTriggers; ++j) {
            touching += manager->getTouchState(static_cast<size_t>(i), static_cast<size_t>(j));
        }
    }

    std::vector<OrientedBoundingBox> colliderBoxes(kColliders);
    std::vector<OrientedBoundingBox> triggerBoxes(kTriggers);
    for (int i = 0; i < kColliders; ++i) {
        manager->getColliders()[static_cast<size_t>(i)]->buildOBB(colliderBoxes[static_cast<size_t>(i)]);
    }
    for (int j = 0; j < kTriggers; ++j) {
        manager->getTriggers()[static_cast<size_t>(j)]->buildOBB(triggerBoxes[static_cast<size_t>(j)]);
    }

    double bestSweep = 1e30;
    double bestBare = 1e30;
    long overlaps = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = Clock::now();
        for (int f = 0; f < kFrames; ++f) {
            manager->update(1.0f / 60);
        }
        auto t1 = Clock::now();
        for (int f = 0; f < kFrames; ++f) {
            for (const auto& a : colliderBoxes) {
                for (const auto& b : triggerBoxes) {
                    overlaps += (a.IsOverlapsTo(b) && b.IsOverlapsTo(a)) ? 1 : 0;
                }
            }
        }
        auto t2 = Clock::now();
        bestSweep = std::min(bestSweep, seconds(t1 - t0) / kFrames);
        bestBare = std::min(bestBare, seconds(t2 - t1) / kFrames);
    }
    const double pairs = double(kColliders) * kTriggers;
    std::printf("%s: %d x %d pairs, %d touching (%.1f%%), %ld box overlaps\n", name, kColliders, kTriggers, touching,
                100.0 * touching / pairs, overlaps / (long(kRounds) * kFrames));
    std::printf("%s: sweep %.1f us/frame, %.2f ns/pair; bare box tests %.1f us/frame, %.2f ns/pair; ratio %.2f\n",
                name, bestSweep * 1e6, bestSweep * 1e9 / pairs, bestBare * 1e6, bestBare * 1e9 / pairs,
                bestSweep / bestBare);
    manager->clearColliderManager();
    return bestSweep / bestBare;
}

}  // namespace

int main()
{
    eng::log::setStderrEnabled(false);
    runLayout("crowd", true);
    double ratio = runLayout("spread", false);
    std::printf("collision: sweep/bare=%.2f\n", ratio);
    return 0;
}
