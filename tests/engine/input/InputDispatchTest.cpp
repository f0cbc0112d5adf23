/*
 * Drives the event dispatcher through a headless app: the tests feed it touches and keys, step it,
 * and compare what the listeners wrote down with the expected order. Listeners tied to nodes
 * follow the drawing order, while fixed ones follow their number and come first. A touch listener
 * that returns true from its began handler claims that finger and hears its later phases. On this
 * base the tests cover swallowing, lost focus, nodes off the scene, changes made inside handlers,
 * and modal nodes that keep touches from what lies beneath.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using eng::EventListenerKeyboard;
using eng::EventListenerTouchOneByOne;
using eng::HeadlessApp;
using eng::HeadlessOptions;
using eng::KeyCode;
using eng::Node;
using eng::RefPtr;
using eng::Touch;
using eng::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

HeadlessOptions noView()
{
    HeadlessOptions o;
    o.graphics = false;
    return o;
}

// A running scene and a journal of what the listeners heard ("name:phase").
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        // Listeners on nodes hear only while their node is in the running scene, so this has to
        // come before any touch is fed.
        app.director().runWithScene(scene);
    }

    eng::EventDispatcher& dispatcher() { return app.director().getEventDispatcher(); }

    // Without a parent the node goes straight under the scene. The tree holds its own reference,
    // so the node lives on when a test drops the returned handle.
    RefPtr<Node> addNode(const std::string& name, int z, Node* parent = nullptr)
    {
        auto n = Node::create();
        n->setName(name);
        (parent ? parent : scene.get())->addChild(n, z);
        return n;
    }

    // A touch listener that journals every phase; claims when claim() says so.
    RefPtr<EventListenerTouchOneByOne> listener(const std::string& name, bool claim, bool swallow = false,
                                                std::function<bool(Touch*)> claimIf = nullptr)
    {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The handlers run long after listener() has returned, so the name, the flags and claimIf
        // are captured by value; the journal is reached through this.
        l->onTouchBegan = [=, this](Touch* t, eng::Event*) {
            journal.push_back(name + ":began" + std::to_string(t->getId()));
            // claimIf, when given, replaces the claim flag, so that one listener can take some
            // fingers and refuse others.
            return claimIf ? claimIf(t) : claim;
        };
        l->onTouchMoved = [=, this](Touch* t, eng::Event*) {
            journal.push_back(name + ":moved" + std::to_string(t->getId()));
        };
        l->onTouchEnded = [=, this](Touch* t, eng::Event*) {
            journal.push_back(name + ":ended" + std::to_string(t->getId()));
        };
        l->onTouchCancelled = [=, this](Touch* t, eng::Event*) {
            journal.push_back(name + ":cancelled" + std::to_string(t->getId()));
        };
        return l;
    }

    void onNode(const std::string& name, Node* node, bool claim, bool swallow = false)
    {
        // The listener's place in the order comes from the node, not from the moment of this call.
        dispatcher().addEventListenerWithSceneGraphPriority(listener(name, claim, swallow), node);
    }

    std::vector<std::string> take()
    {
        // The swap leaves the journal empty, so each check sees only what was heard since the
        // previous take().
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    // Members are destroyed in reverse order: with app declared first, the scene handle is
    // released while the app still exists.
    HeadlessApp app{noView()};
    RefPtr<eng::Scene> scene;
    std::vector<std::string> journal;
};

TEST_F(InputTest, FixedPrioritiesFirstThenTheNodeDrawnOnTopFirst)
{
    // Drawing order: scene, a, a2 (same z, later), c (z -1 under b, drawn before b), b.
    auto a = addNode("a", 0);
    auto b = addNode("b", 1);
    auto c = addNode("c", -1, b.get());
    auto a2 = addNode("a2", 0);
    // Registered in a jumbled order: the order heard must not depend on it.
    onNode("a", a.get(), false);
    dispatcher().addEventListenerWithFixedPriority(listener("fixed3", false), 3);
    onNode("scene", scene.get(), false);
    onNode("c", c.get(), false);
    onNode("b", b.get(), false);
    dispatcher().addEventListenerWithFixedPriority(listener("fixed-5", false), -5);
    onNode("a2", a2.get(), false);

    app.touchDown(0, {10, 10});
    app.step();
    // Nobody claims, so every listener hears the began. The fixed ones go by rising number, -5
    // before 3, then the nodes in reverse of the drawing order. c is drawn before b and so heard
    // after it, yet ahead of a2, because it belongs to b's subtree, which lies above everything at
    // z 0.
    EXPECT_THAT(take(), ElementsAre("fixed-5:began0", "fixed3:began0", "b:began0", "c:began0", "a2:began0", "a:began0",
                                    "scene:began0"));

    // Raising a node's z moves its listener up.
    a->setLocalZOrder(5);
    // Finger 0 is still down, so the next began needs a new finger id. With z 5, a now comes ahead
    // of b at z 1, and the rest keep their order.
    app.touchDown(1, {10, 10});
    app.step();
    EXPECT_THAT(take(), ElementsAre("fixed-5:began1", "fixed3:began1", "a:began1", "b:began1", "c:began1", "a2:began1",
                                    "scene:began1"));
}

TEST_F(InputTest, FixedPriorityZeroIsRefused)
{
    eng::log::startCapture();
    // The refusal shows in two places: in the captured log, and in the journal, which stays empty
    // although this listener would write down any touch if it were registered.
    dispatcher().addEventListenerWithFixedPriority(listener("zero", true), 0);
    EXPECT_THAT(eng::log::takeCaptured(), ::testing::HasSubstr("priority 0"));
    app.touchDown(0, {1, 1});
    app.step();
    EXPECT_THAT(take(), IsEmpty());
}

// Two listeners on stacked nodes, top asked before low; heard is the full journal of one finger
// going down, moving and lifting.
struct ClaimCase {
    const char* name;
    bool topClaims, topSwallows, lowClaims;
    std::vector<std::string> heard;
};

class ClaimTest : public InputTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, OnlyClaimersHearTheRestAndASwallowingClaimerStopsTheBegan)
{
    const ClaimCase& c = GetParam();
    auto low = addNode("low", 0);
    auto top = addNode("top", 1);
    onNode("top", top.get(), c.topClaims, c.topSwallows);
    onNode("low", low.get(), c.lowClaims);
    app.touchDown(0, {5, 5});
    app.touchMove(0, {6, 6});
    app.touchUp(0, {7, 7});
    app.step();
    EXPECT_EQ(take(), c.heard);
}

// In "swallowed" top claims and swallows, so low does not even hear the began. In "shared" both
// claim, and each phase goes to top and then to low. In "passedOn" top is set to swallow but does
// not claim, which has no effect, so low hears the began and claims. In "unclaimed" the move and
// the up reach nobody.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimTest,
    ::testing::Values(ClaimCase{"swallowed", true, true, true, {"top:began0", "top:moved0", "top:ended0"}},
                      ClaimCase{"shared",
                                true,
                                false,
                                true,
                                {"top:began0", "low:began0", "top:moved0", "low:moved0", "top:ended0", "low:ended0"}},
                      ClaimCase{
                          "passedOn", false, true, true, {"top:began0", "low:began0", "low:moved0", "low:ended0"}},
                      ClaimCase{"unclaimed", false, false, false, {"top:began0", "low:began0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, EachFingerFindsItsOwnClaimer)
{
    auto left = addNode("left", 0);
    auto right = addNode("right", 1);
    // The two tests split the screen at x = 640 with no gap or overlap: finger 1 at 100 belongs to
    // left, finger 2 at 900 to right.
    auto onLeft = [](Touch* t) { return t->getLocation().x < 640; };
    auto onRight = [](Touch* t) { return t->getLocation().x >= 640; };
    dispatcher().addEventListenerWithSceneGraphPriority(listener("right", false, true, onRight), right.get());
    dispatcher().addEventListenerWithSceneGraphPriority(listener("left", false, true, onLeft), left.get());

    app.touchDown(1, {100, 100});
    app.touchDown(2, {900, 100});
    app.step();
    // right has the higher z and is asked first each time. It refuses finger 1, which passes on to
    // left; it claims and swallows finger 2, so left never hears of that one.
    EXPECT_THAT(take(), ElementsAre("right:began1", "left:began1", "right:began2"));

    dispatcher().addEventListenerWithFixedPriority(listener("spy", false), -1);
    app.touchMove(2, {950, 120});
    app.touchMove(1, {120, 100});
    app.touchUp(1, {130, 100});
    app.touchMove(2, {960, 130});
    app.touchUp(2, {970, 140});
    app.step();
    // The spy came too late for these fingers' downs, so it hears none of their moves.
    EXPECT_THAT(take(), ElementsAre("right:moved2", "left:moved1", "left:ended1", "right:moved2", "right:ended2"));
    // Both fingers have lifted, so the dispatcher must no longer track either.
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

TEST_F(InputTest, TouchKnowsWhereItStartedAndWhereItWasBefore)
{
    auto node = addNode("n", 0);
    std::vector<Vec2> seen;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, eng::Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, eng::Event*) {
        // Overwritten at each move, so the last one counts: now (25, 35), before (15, 30), start
        // (10, 20). The delta is measured from the previous point, not from the start: (25 - 15,
        // 35 - 30) = (10, 5).
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()};
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node.get());
    app.touchDown(0, {10, 20});
    app.touchMove(0, {15, 30});
    // Both moves fall before the same step and must still arrive one by one; merged, the previous
    // location would read (10, 20).
    app.touchMove(0, {25, 35});
    app.step();
    EXPECT_THAT(seen, ElementsAre(Vec2(25, 35), Vec2(15, 30), Vec2(10, 20), Vec2(10, 5)));
}

TEST_F(InputTest, LosingFocusOrTheForegroundCancelsEveryClaimedTouch)
{
    auto node = addNode("n", 0);
    onNode("n", node.get(), true);
    // Round 0 loses the focus, round 1 goes to the background and back. The second round also
    // shows that the same finger ids can go down afresh after a cancel.
    for (int round = 0; round < 2; ++round) {
        app.touchDown(0, {1, 1});
        app.touchDown(3, {2, 2});
        app.step();
        // Discards the two began entries, so that the check below sees the cancels alone.
        take();
        if (round == 0) {
            app.focusLost();
        } else {
            app.enterBackground();
            app.enterForeground();
        }
        // There is no step before this check: the cancels are delivered within the calls above.
        EXPECT_THAT(take(), ElementsAre("n:cancelled0", "n:cancelled3")) << "round " << round;
        // The fingers are forgotten: their later moves and ups go nowhere.
        app.touchMove(0, {3, 3});
        app.touchUp(3, {4, 4});
        app.step();
        EXPECT_THAT(take(), IsEmpty()) << "round " << round;
    }
}

TEST_F(InputTest, ListenersOfNodesOffTheSceneOrPausedHearNothing)
{
    auto detached = Node::create();
    auto paused = addNode("paused", 0);
    // This scene is never run, so a node in it has a scene above it and still must hear nothing.
    auto other = eng::Scene::create();
    auto inOther = Node::create();
    other->addChild(inOther);
    auto removed = addNode("removed", 0);
    onNode("detached", detached.get(), true);
    onNode("paused", paused.get(), true);
    onNode("other", inOther.get(), true);
    onNode("removed", removed.get(), true);
    paused->pause();
    removed->removeFromParentAndCleanup(false); // leaves the scene, listener kept
    app.touchDown(0, {1, 1});
    app.step();
    EXPECT_THAT(take(), IsEmpty());

    // Back in the scene and resumed, they hear again.
    paused->resume();
    scene->addChild(removed);
    app.touchDown(1, {1, 1});
    app.step();
    // Both nodes have z 0, but removed was added again after paused, so it is drawn later and
    // heard first. It claims without swallowing, so paused hears the began as well.
    EXPECT_THAT(take(), ElementsAre("removed:began1", "paused:began1"));
}

TEST_F(InputTest, ANodeMayRemoveItselfAndItsListenerFromItsOwnHandler)
{
    auto parent = addNode("parent", 0);
    // Kept as a raw pointer, with the handle confined to the block below. A handle held here would
    // keep the node alive by itself, and the removal in the handler would test nothing.
    Node* child = nullptr;
    {
        auto made = addNode("child", 0, parent.get());
        child = made.get();
    }
    std::string nameAfterRemoval;
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, eng::Event* e) {
        Node* self = e->getCurrentTarget();
        self->removeFromParent(); // drops the parent's reference, the last one but ours
        // The parent has just let go of the node, so this read works only if the target is kept
        // alive until the handler returns.
        nameAfterRemoval = self->getName();
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, child);
    // The parent is drawn under its child, so this listener is asked second and shows whether the
    // child's swallow took effect.
    onNode("below", parent.get(), true);
    app.touchDown(0, {1, 1});
    app.touchUp(0, {1, 1});
    app.step();
    EXPECT_EQ(nameAfterRemoval, "child");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The removed listener claimed nothing; the swallow did not happen.
    EXPECT_THAT(take(), ElementsAre("below:began0", "below:ended0"));
    // The test's own handle keeps the listener object, so it can still be asked after its node is
    // gone.
    EXPECT_FALSE(l->isRegistered());

    // The same from the ended handler, and a listener added meanwhile hears only later events.
    auto victim = addNode("victim", 5);
    auto l2 = EventListenerTouchOneByOne::create();
    l2->onTouchBegan = [](Touch*, eng::Event*) { return true; };
    l2->onTouchEnded = [&](Touch*, eng::Event* e) {
        e->getCurrentTarget()->getParent()->removeChild(e->getCurrentTarget());
        dispatcher().addEventListenerWithFixedPriority(listener("late", true), -1);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l2, victim);
    // Leaves the tree as the holder of the node, as with the child above, so the removal in the
    // ended handler is again the critical one.
    victim = nullptr;
    app.touchDown(0, {1, 1});
    app.touchUp(0, {1, 1});
    app.touchDown(1, {1, 1});
    app.step();
    // victim writes nothing and claims without swallowing, so below claims finger 0 too and still
    // hears its up after victim is gone. late is added during that up and is not called for it,
    // although its priority of -1 would put it in front; it is the first to hear finger 1.
    EXPECT_THAT(take(), ElementsAre("below:began0", "below:ended0", "late:began1", "below:began1"));
}

TEST_F(InputTest, TheBackKeyIsCodeSixAndEveryKeyboardListenerHearsIt)
{
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    std::vector<std::string> heard;
    auto node = addNode("n", 0);
    auto onNodeKeys = EventListenerKeyboard::create();
    onNodeKeys->onKeyReleased = [&](KeyCode k, eng::Event*) { heard.push_back("node:" + std::to_string(int(k))); };
    auto fixed = EventListenerKeyboard::create();
    fixed->onKeyPressed = [&](KeyCode k, eng::Event*) { heard.push_back("fixed-down:" + std::to_string(int(k))); };
    fixed->onKeyReleased = [&](KeyCode k, eng::Event*) { heard.push_back("fixed:" + std::to_string(int(k))); };
    dispatcher().addEventListenerWithSceneGraphPriority(onNodeKeys, node.get());
    dispatcher().addEventListenerWithFixedPriority(fixed, 1);
    app.keyPress(KeyCode::Back);
    app.keyRelease(KeyCode::Back);
    app.step();
    // The press gives one entry, as only the fixed listener has a handler for it. The release
    // reaches both, fixed before node: keys have no claiming that would stop at the first.
    EXPECT_THAT(heard, ElementsAre("fixed-down:6", "fixed:6", "node:6"));
}

} // namespace

namespace {

// A modal screen: only its own listeners hear new fingers; what they leave it takes; a finger
// held beneath when it opens is cancelled; hidden or gone, it covers nothing.
TEST_F(InputTest, AModalScreenTakesEveryTouchItsOwnListenersLeave)
{
    auto below = addNode("below", 0);
    auto screen = addNode("screen", 5);
    auto button = addNode("button", 0, screen.get());
    onNode("below", below.get(), true);
    onNode("button", button.get(), false);
    dispatcher().addEventListenerWithFixedPriority(listener("fixed", false), -1);

    app.touchDown(0, {10, 10});
    app.step();
    // Until setModal() the screen blocks nothing: the finger passes button, which refuses it, and
    // is claimed by below.
    EXPECT_THAT(take(), ElementsAre("fixed:began0", "button:began0", "below:began0"));

    screen->setModal(true);
    EXPECT_THAT(take(), ElementsAre("below:cancelled0")) << "the held finger ends as the screen opens";
    // Finger 0 has already been cancelled, so its up adds nothing to the journal.
    app.touchUp(0, {10, 10});
    app.touchDown(1, {20, 20});
    app.step();
    // The fixed listener still hears the began, and so does button inside the screen, but below
    // does not. As button refuses, the screen takes finger 1, which is the one touch counted.
    EXPECT_THAT(take(), ElementsAre("fixed:began1", "button:began1"));
    EXPECT_EQ(dispatcher().getTopModal(), screen.get());
    EXPECT_EQ(dispatcher().getTouchesTakenByModal(), 1u);
    app.touchUp(1, {20, 20});

    // A second screen over the first takes over; closing it gives the first one back.
    auto dialog = addNode("dialog", 1);
    // The dialog's z of 1 is lower than the screen's 5, and still button falls silent while it is
    // open: a higher z does not let the earlier modal keep the touches.
    dialog->setModal(true);
    app.touchDown(2, {1, 1});
    app.step();
    EXPECT_THAT(take(), ElementsAre("fixed:began2"));
    dialog->removeFromParent();
    app.touchUp(2, {1, 1});
    app.touchDown(3, {1, 1});
    app.step();
    EXPECT_THAT(take(), ElementsAre("fixed:began3", "button:began3"));
    app.touchUp(3, {1, 1});

    // Hidden, then closed for good: the game beneath hears again (a raw listener on a hidden
    // node still hears; widgets ignore touches while hidden).
    screen->setVisible(false);
    app.touchDown(4, {1, 1});
    app.step();
    EXPECT_THAT(take(), ElementsAre("fixed:began4", "button:began4", "below:began4"));
    app.touchUp(4, {1, 1});
    screen->setVisible(true);
    screen->removeFromParent();
    screen = nullptr;
    app.step();
    // How finger 4 ended is not checked here; whatever it left is dropped, so that finger 5 starts
    // with an empty journal.
    take();
    app.touchDown(5, {1, 1});
    app.step();
    // button left with its screen, so only the fixed listener and below remain.
    EXPECT_THAT(take(), ElementsAre("fixed:began5", "below:began5"));
    EXPECT_EQ(dispatcher().getTopModal(), nullptr);
}

// A modal node made before it joins the scene covers from the moment it enters.
TEST_F(InputTest, AModalScreenCoversFromItsEntry)
{
    auto below = addNode("below", 0);
    onNode("below", below.get(), true);
    auto screen = Node::create();
    screen->setModal(true);
    // The flag alone is not enough: off the scene the node does not count as the top modal.
    EXPECT_EQ(dispatcher().getTopModal(), nullptr);
    scene->addChild(screen, 3);
    // It counts as soon as addChild() returns, before any step.
    EXPECT_EQ(dispatcher().getTopModal(), screen.get());
    app.touchDown(0, {1, 1});
    app.step();
    // The screen has no listeners of its own, so the finger is taken without an entry, and below,
    // which would have claimed it, hears nothing.
    EXPECT_THAT(take(), IsEmpty());
}

} // namespace
