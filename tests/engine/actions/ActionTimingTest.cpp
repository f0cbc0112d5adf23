// Frame-exact timing of composite actions at several frame rates and on uneven steps.
#include <cmath>
#include <string>
#include <vector>

#include "engine/CoreFixture.h"
#include "engine/actions/Actions.h"

using namespace eng;
using coretest::FramePace;

namespace {

// Seconds as an action sees a float duration.
double secs(float s) { return static_cast<double>(s); }

constexpr double kTol = 1e-5;

// Records which marks fired in which frame.
class FiringTest : public coretest::CoreTest {
protected:
    struct Firing {
        std::string what;
        double from, to;  // the span of the frame it fired in
    };
    RefPtr<CallFunc> mark(const std::string& what)
    {
        return CallFunc::create([this, what] { fired.push_back({what, frameStart, frameEnd}); });
    }
    // Each firing happened in the frame whose span holds its moment, in the order given.
    void expectFiredAt(const std::vector<std::pair<std::string, double>>& expected)
    {
        ASSERT_EQ(fired.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].first + " #" + std::to_string(i));
            EXPECT_EQ(fired[i].what, expected[i].first);
            EXPECT_LT(fired[i].from, expected[i].second + kTol);
            EXPECT_GE(fired[i].to + kTol, expected[i].second);
        }
    }
    std::vector<Firing> fired;
};

class ActionTiming : public FiringTest, public ::testing::WithParamInterface<FramePace> {};

TEST_P(ActionTiming, SequenceStepsFollowEachOtherWithoutLosingTime)
{
    auto node = addNode();
    node->runAction(Sequence::create({mark("a"), DelayTime::create(0.1f), mark("b"),
                                      MoveBy::create(0.1f, {10, 0}), mark("c"), MoveBy::create(0.05f, {-10, 0}),
                                      DelayTime::create(1.95f), mark("d")}));
    const double up = secs(0.1f), top = up + secs(0.1f), down = top + secs(0.05f), end = down + secs(1.95f);
    for (int i = 0; node->getNumberOfRunningActions() > 0; ++i) {
        ASSERT_LT(i, 100000);
        frame(GetParam().at(i));
        // The position is a continuous function of the time stepped: any lost time shows.
        double t = frameEnd;
        double x = t < up ? 0 : t < top ? 10 * (t - up) / secs(0.1f) : t < down ? 10 - 10 * (t - top) / secs(0.05f) : 0;
        ASSERT_NEAR(node->getPositionX(), x, 1e-3) << "at " << t;
        if (frameEnd + kTol < end) {
            ASSERT_EQ(node->getNumberOfRunningActions(), 1u) << "ended early at " << t;
        }
    }
    EXPECT_GE(frameEnd + kTol, end);
    EXPECT_LT(frameStart, end + kTol) << "ended a frame late";
    expectFiredAt({{"a", 0}, {"b", up}, {"c", top}, {"d", end}});
}

// The letters' bounce: wait d, up 10 in 0.1 s, down 10 in 0.05 s, wait 2.0 - d, for ever.
TEST_P(ActionTiming, RepeatForeverCycleDoesNotDrift)
{
    const float d = 0.3f;
    auto node = addNode();
    node->setPosition(0, 250);
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(d), MoveBy::create(0.1f, {0, 10}),
                                                           MoveBy::create(0.05f, {0, -10}),
                                                           DelayTime::create(2.0f - d))));
    const double cycle = static_cast<float>(secs(d) + secs(0.1f) + secs(0.05f) + secs(2.0f - d));
    const double up = secs(d), top = up + secs(0.1f), down = top + secs(0.05f);
    for (int i = 0; now < 40 * 2.15; ++i) {
        frame(GetParam().at(i));
        double p = std::fmod(now, cycle);
        double y = p < up ? 0 : p < top ? 10 * (p - up) / secs(0.1f) : p < down ? 10 - 10 * (p - top) / secs(0.05f) : 0;
        ASSERT_NEAR(node->getPositionY(), 250 + y, 2e-3) << "at " << now << ", cycle " << int(now / cycle);
    }
}

// Four pictures at 0.15 s each: a cycle lasts 0.6 s whatever the frame rate, n cycles n x 0.6 s.
TEST_P(ActionTiming, RepeatCarriesTheSurplusOfACycleIntoTheNext)
{
    auto strip = [this](const std::string& who) {
        RefVector<FiniteTimeAction> parts;
        for (int k = 0; k < 4; ++k) {
            parts.push_back(mark(who + std::to_string(k)));
            parts.push_back(DelayTime::create(0.15f));
        }
        return Sequence::create(parts);
    };
    auto counted = addNode();
    auto forever = addNode();
    counted->runAction(Repeat::create(strip("r"), 5));
    forever->runAction(RepeatForever::create(strip("f")));
    const double picture = secs(0.15f), cycle = static_cast<float>(4 * picture);
    double repeatEnded = -1;
    for (int i = 0; now < 30.0; ++i) {
        frame(GetParam().at(i));
        if (repeatEnded < 0 && counted->getNumberOfRunningActions() == 0) {
            repeatEnded = frameEnd;
            EXPECT_LT(frameStart, 5 * cycle + kTol);
        }
    }
    EXPECT_GE(repeatEnded + kTol, 5 * cycle);

    // Compare up to a moment no frame can straddle together with a firing (they are 0.15 s
    // apart, frames at most 0.05 s).
    const double cutoff = 29.025;
    std::vector<std::pair<std::string, double>> expected;
    for (int c = 0; c * cycle < cutoff; ++c) {
        for (int k = 0; k < 4; ++k) {
            double at = c * cycle + k * picture;
            if (at < cutoff) {
                // Both fire in the same frame, the counted node first (it got its action first).
                if (c < 5) {
                    expected.push_back({"r" + std::to_string(k), at});
                }
                expected.push_back({"f" + std::to_string(k), at});
            }
        }
    }
    std::erase_if(fired, [&](const Firing& f) { return f.from >= cutoff; });
    expectFiredAt(expected);
}

INSTANTIATE_TEST_SUITE_P(Paces, ActionTiming, ::testing::ValuesIn(coretest::framePaces()), coretest::paceName);

using ActionSteps = FiringTest;

// One long frame runs every step that fell inside it, once and in order.
TEST_F(ActionSteps, OneLongFrameRunsEveryStepInOrder)
{
    std::vector<int> order;
    auto node = addNode();
    auto note = [&](int k) { return CallFunc::create([&order, k] { order.push_back(k); }); };
    node->runAction(Sequence::create(note(1), DelayTime::create(0.1f), note(2), Repeat::create(note(3), 3),
                                     MoveBy::create(0.5f, {7, 0}), MoveBy::create(0.5f, {0, 3}), note(4)));
    auto ticker = addNode();
    int ticks = 0;
    ticker->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&ticks] { ++ticks; }))));
    frame(10.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 3, 3, 4}));
    EXPECT_EQ(node->getPosition(), Vec2(7, 3));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(ticks, 40);
    frame(1.0f);
    EXPECT_EQ(ticks, 44);
}

TEST_F(ActionSteps, SpawnRunsPartsTogetherAndLastsAsLongAsTheLongest)
{
    auto node = addNode();
    node->runAction(Sequence::create(
        Spawn::create({MoveBy::create(0.5f, {10, 0}), Sequence::create(DelayTime::create(0.2f), mark("mid")),
                       RotateBy::create(1.0f, 90), mark("start")}),
        mark("after")));
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].what, "start");
    EXPECT_EQ(fired[1].what, "mid");
    EXPECT_NEAR(fired[1].to, 0.2, 1e-5);
    EXPECT_EQ(fired[2].what, "after");
    EXPECT_NEAR(fired[2].to, 1.0, 1e-5);
}

}  // namespace
