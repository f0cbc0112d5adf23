// What each action does to its node, from start to end, and how it copies.
#include <functional>
#include <string>
#include <vector>

#include "engine/CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

using namespace eng;

namespace {

// One row of the table. The before step has to set whatever start state the checks depend on,
// because it runs again on a second node that gets the clone.
struct IntervalCase {
    const char* name;
    std::function<void(Node&)> before;
    std::function<RefPtr<Action>()> make;  // a 1 s action
    std::function<void(const Node&)> atHalf;
    std::function<void(const Node&)> atEnd;
};

// The tolerance absorbs the rounding that builds up over many small float steps. Ends that an
// action should hit exactly are compared with EXPECT_EQ in the table instead.
void expectPos(const Node& n, float x, float y)
{
    EXPECT_NEAR(n.getPositionX(), x, 1e-3);
    EXPECT_NEAR(n.getPositionY(), y, 1e-3);
}

std::vector<IntervalCase> intervalCases()
{
    // Half values are the start plus half the change: ScaleBy takes y from -2 to -2 x 3 = -6, so
    // it passes -4. TintTo starts from white and rounds halves up: 255 to 184 passes 219.5, seen
    // as 220. RotateBy does not wrap, so 30 + 360 ends at 390.
    return {
        {"MoveTo", [](Node& n) { n.setPosition(10, 20); }, [] { return MoveTo::create(1, {110, 220}); },
         [](const Node& n) { expectPos(n, 60, 120); }, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(110, 220)); }},
        {"MoveBy", [](Node& n) { n.setPosition(10, 20); }, [] { return MoveBy::create(1, {-40, 8}); },
         [](const Node& n) { expectPos(n, -10, 24); }, [](const Node& n) { expectPos(n, -30, 28); }},
        // The shorter way round: 350 -> 10 goes through 360, and lands on 10 as asked.
        {"RotateToShortWay", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(1, 10); },
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 360, 1e-3); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 10); }},
        {"RotateToBackwards", [](Node& n) { n.setRotation(180); }, [] { return RotateTo::create(1, 90); },
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 135, 1e-3); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 90); }},
        {"RotateBy", [](Node& n) { n.setRotation(30); }, [] { return RotateBy::create(1, 360); },
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 210, 1e-3); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 390); }},
        {"ScaleToUniform", [](Node&) {}, [] { return ScaleTo::create(1, 0.9f); },
         [](const Node& n) { EXPECT_NEAR(n.getScale(), 0.95f, 1e-5); },
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), 0.9f); EXPECT_EQ(n.getScaleY(), 0.9f); }},
        {"ScaleToXY", [](Node& n) { n.setScale(2); }, [] { return ScaleTo::create(1, -1, 3); },
         [](const Node& n) { EXPECT_NEAR(n.getScaleX(), 0.5f, 1e-5); EXPECT_NEAR(n.getScaleY(), 2.5f, 1e-5); },
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), -1.0f); EXPECT_EQ(n.getScaleY(), 3.0f); }},
        {"ScaleBy", [](Node& n) { n.setScale(0.5f, -2); }, [] { return ScaleBy::create(1, 2, 3); },
         [](const Node& n) { EXPECT_NEAR(n.getScaleX(), 0.75f, 1e-5); EXPECT_NEAR(n.getScaleY(), -4, 1e-5); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getScaleX(), 1); EXPECT_FLOAT_EQ(n.getScaleY(), -6); }},
        {"FadeOut", [](Node&) {}, [] { return FadeOut::create(1); },
         [](const Node& n) { EXPECT_NEAR(n.getOpacity(), 128, 1); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(1); },
         [](const Node& n) { EXPECT_NEAR(n.getOpacity(), 128, 1); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"FadeTo", [](Node& n) { n.setOpacity(50); }, [] { return FadeTo::create(1, 150); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 100); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 150); }},
        {"TintTo", [](Node&) {}, [] { return TintTo::create(1, 0, 184, 230); },
         [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{128, 220, 243})); },
         [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{0, 184, 230})); }},
        {"DelayTime", [](Node& n) { n.setPosition(3, 4); }, [] { return DelayTime::create(1); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(3, 4)); }, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(3, 4)); }},
    };
}

// WithParamInterface rather than TestWithParam, because CoreTest already derives from Test and a
// second Test base would be ambiguous.
class IntervalActions : public coretest::CoreTest, public ::testing::WithParamInterface<IntervalCase> {};

// Each action, and a clone of it started later on another node, goes the same way.
TEST_P(IntervalActions, RunFromStartToExactEnd)
{
    const IntervalCase& c = GetParam();
    auto node = addNode();
    c.before(*node);
    RefPtr<Action> action = c.make();
    node->runAction(action);
    // Cloned when the original already has a node but has not been stepped. The copy stays idle
    // until the original is done, so it must not depend on the original's node or progress.
    RefPtr<Action> copy = action->clone();
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    c.atHalf(*node);
    // Thirty more frames bring the sum to 1 s. The action has to finish within these sixty frames,
    // or the count of running actions below would not be 0.
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    c.atEnd(*node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The local handle keeps the action alive after the manager drops it, which is what makes it
    // possible to see that it let go of its target.
    EXPECT_EQ(action->getTarget(), nullptr);

    auto other = addNode();
    // The same start state is needed for actions that work by a difference: MoveBy reaches (-30,
    // 28) only from (10, 20).
    c.before(*other);
    other->runAction(copy);
    for (int i = 0; i < 60; ++i) {
        frame(1.0f / 60);
    }
    c.atEnd(*other);
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Each, IntervalActions, ::testing::ValuesIn(intervalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using ActionLibrary = coretest::CoreTest;

// Moves add up: two moves at once, and the node's own changes meanwhile, all count.
TEST_F(ActionLibrary, MovesByAddUpWithOtherChanges)
{
    auto node = addNode();
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 50}));
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    // After 0.5 s the long move is half done, at x 50, and the short one is complete, at y 50.
    expectPos(*node, 50, 50);
    // The jump comes while the first move is still running. An action that wrote its own start
    // plus progress would wipe it out; adding each frame's share keeps it, so y ends at 50 + 1000
    // = 1050.
    node->setPosition(node->getPosition() + Vec2(0, 1000));
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60);
    }
    expectPos(*node, 100, 1050);
}

TEST_F(ActionLibrary, InstantActionsAndCallbacks)
{
    auto node = addNode();
    Node* seen = nullptr;
    int calls = 0;
    // Parts without duration all run within one frame, in order. The callback sees the node
    // hidden, Show makes it visible and ToggleVisibility hides it again, hence the invisible node
    // at the end.
    node->runAction(Sequence::create({Hide::create(), CallFunc::create([&] {
                                          EXPECT_FALSE(node->isVisible());
                                          ++calls;
                                      }),
                                      Show::create(), ToggleVisibility::create(), Place::create({5, 6}),
                                      CallFuncN::create([&](Node* n) { seen = n; })}));
    frame(1.0f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, node.get());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
}

// A clone is fresh: it starts from its own node's state, not where the original got to.
TEST_F(ActionLibrary, CloneOfARunningCompositeStartsFresh)
{
    int calls = 0;
    auto script = Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++calls; }),
                                   Repeat::create(MoveBy::create(0.25f, {0, 1}), 2));
    auto a = addNode();
    a->runAction(script);
    // The script lasts 0.5 + 2 x 0.25 = 1 s. At 0.6 s the original has moved its 10, called back
    // once and is inside the first repeat.
    frame(0.6f);
    auto b = addNode();
    b->setPosition(100, 100);
    // Had the clone kept the original's progress, it would skip the move and the callback, and b
    // would not reach x 110. Both copies of the callback raise the same counter, which is why 2 is
    // expected.
    b->runAction(script->clone());
    auto forever = RepeatForever::create(RotateBy::create(1, 10));
    b->runAction(forever->clone());
    // One more second finishes the original, which had 0.4 s left, and the clone, which needs the
    // full 1 s. On b the endless rotation is then the one action still running.
    for (int i = 0; i < 60; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_EQ(calls, 2);
    expectPos(*a, 10, 2);
    expectPos(*b, 110, 102);
    EXPECT_NEAR(b->getRotation(), 10, 1e-3);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
}

// Factories take raw pointers and handles alike, as lists or one by one.
TEST_F(ActionLibrary, FactoriesTakeListsOfEitherKind)
{
    RefPtr<MoveBy> handle = MoveBy::create(0.1f, {1, 0});
    RefPtr<DelayTime> delay = DelayTime::create(0.2f);
    RefVector<FiniteTimeAction> list{handle, delay};
    // None of these actions is run; the duration shows which parts were taken. A sequence adds
    // them up (0.1 + 0.2 + 0.3 = 0.6), a spawn takes the longest (0.2 of 0.1 and 0.2), and a
    // repeat multiplies (3 x 0.3 = 0.9).
    EXPECT_FLOAT_EQ(Sequence::create({handle, delay.get(), MoveBy::create(0.3f, {1, 0})})->getDuration(), 0.6f);
    EXPECT_FLOAT_EQ(Sequence::create(list)->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(Sequence::create(handle.get(), delay)->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(Spawn::create(list)->getDuration(), 0.2f);
    EXPECT_FLOAT_EQ(Spawn::create(handle, delay.get())->getDuration(), 0.2f);
    EXPECT_FLOAT_EQ(Repeat::create(Sequence::create(list), 3)->getDuration(), 0.9f);
}

TEST_F(ActionLibrary, BadInputIsLoggedAndGivesTheDefault)
{
    // Capture has to start before the bad calls, since the lines checked below come from them.
    log::startCapture();
    // A null part is left out and the rest of the sequence is kept, whereas a repeat or callback
    // with nothing inside gives no action at all. A repeat count of 0 is raised to 1.
    auto seq = Sequence::create({MoveBy::create(0.1f, {1, 0}), nullptr});
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->getPartCount(), 1u);
    EXPECT_FALSE(Repeat::create(nullptr, 2));
    EXPECT_FALSE(RepeatForever::create(nullptr));
    EXPECT_FALSE(CallFunc::create(nullptr));
    EXPECT_EQ(Repeat::create(DelayTime::create(1), 0)->getTimes(), 1);
    std::string lines = log::takeCaptured();
    EXPECT_NE(lines.find("null part"), std::string::npos) << lines;
    EXPECT_NE(lines.find("no action to repeat"), std::string::npos) << lines;
    EXPECT_NE(lines.find("taken as 1"), std::string::npos) << lines;

    // An empty sequence ends at once; an instant repeated for ever runs once a frame.
    auto node = addNode();
    node->runAction(Sequence::create(RefVector<FiniteTimeAction>{}));
    int calls = 0;
    // The callback refers to a local of this test while the action outlives the body. That holds
    // because TearDown cleans up the root, and the node under it, before it steps another frame.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frame(1.0f / 60);
    frame(1.0f / 60);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

}  // namespace
