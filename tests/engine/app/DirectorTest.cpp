/*
 * Drives a headless director step by step and checks what a frame does: scene changes and fades,
 * touches, pausing, game steps cut from frame time, the background and the end of the run. Scenes,
 * nodes and actions write lines to a journal or raise counters; a test empties the journal with
 * take(), steps the app and compares the new lines with the expected order. The expected counts
 * for fades and updates rest on game steps of 1/60 s, so a fade of 0.5 s takes 30.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using eng::Director;
using eng::HeadlessApp;
using eng::HeadlessOptions;
using eng::Node;
using eng::RefPtr;
using eng::Scene;
using eng::TransitionFade;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Global, so that scene destructors and the local node and action classes in the tests can write
// lines without knowing the fixture.
std::vector<std::string>* gJournal = nullptr;

void note(const std::string& line)
{
    // TearDown clears the pointer before the fixture's members are destroyed, so a scene that dies
    // with the app finds null here and its line is dropped.
    if (gJournal) {
        gJournal->push_back(line);
    }
}

// A scene that writes its life cycle into the journal.
class JournalScene : public Scene {
public:
    bool init(const std::string& name)
    {
        setName(name);
        return Scene::init();
    }
    using Scene::init;
    void onEnter() override
    {
        // The base runs first in these four hooks, so a line is written once the base class's part
        // is done.
        Scene::onEnter();
        note(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        note(getName() + ":enterDone");
    }
    void onExitTransitionDidStart() override
    {
        Scene::onExitTransitionDidStart();
        note(getName() + ":exitStart");
    }
    void onExit() override
    {
        Scene::onExit();
        note(getName() + ":exit");
    }

protected:
    // Written when the last reference goes, so a test that expects this line inside a frame must
    // not hold a RefPtr to the scene itself. The name is still readable, as base members are
    // destroyed after this body.
    ~JournalScene() override { note(getName() + ":released"); }
};

// Counts its update calls and the steps of an action, and draws a quad so that frames show.
class Ticker : public Node {
public:
    void update(float dt) override { ++updates; }
    void draw(eng::Renderer& r, const eng::AffineTransform& world) override
    {
        ++draws;
        r.drawSolidRect(eng::Rect(0, 0, 10, 10), world, eng::Color4B{255, 0, 0, 255});
    }
    int updates = 0;
    int draws = 0;
};

class CountingAction : public eng::ActionInterval {
public:
    // The long duration keeps the action running for the whole test. The counter belongs to the
    // caller, and a clone adds to the same one.
    explicit CountingAction(int* steps) : steps_(steps) { initWithDuration(100); }
    void update(float) override { ++*steps_; }
    RefPtr<eng::Action> clone() const override { return RefPtr<eng::Action>(new CountingAction(steps_)); }

private:
    int* steps_;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }

    std::vector<std::string> take()
    {
        // Swapping leaves the journal empty, so the next expectation sees just the lines written
        // since this call.
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    Director& director() { return app.director(); }

    std::vector<std::string> journal;
    HeadlessApp app;
};

TEST_F(DirectorTest, VisibleSizeIsTheDesignSizeAndWindowPointsMapByExactFit)
{
    director().setDesignResolutionSize(1280, 720);
    EXPECT_EQ(director().getVisibleSize(), eng::Size(1280, 720));
    EXPECT_EQ(director().getWinSize(), eng::Size(1280, 720));
    EXPECT_EQ(director().getVisibleOrigin(), eng::Vec2(0, 0));
    // A window of another shape: x and y stretch independently, y turns upwards.
    director().setFrameSize(640, 480);
    EXPECT_EQ(director().convertFrameToDesign({0, 0}), eng::Vec2(0, 720));
    // x scales by 1280 / 640 = 2 and y by 720 / 480 = 1.5, counted from the other edge: (320, 240)
    // becomes (640, 720 - 360).
    EXPECT_EQ(director().convertFrameToDesign({320, 240}), eng::Vec2(640, 360));
    EXPECT_EQ(director().convertFrameToDesign({640, 480}), eng::Vec2(1280, 0));
    // A scene and a layer fill the design area from the lower-left corner.
    auto layer = eng::Layer::create();
    EXPECT_EQ(layer->getContentSize(), eng::Size(1280, 720));
    EXPECT_EQ(layer->getAnchorPoint(), eng::Vec2(0, 0));
}

TEST_F(DirectorTest, PlainReplaceHappensAtTheNextFrameAndReleasesTheOldScene)
{
    director().runWithScene(eng::makeRef<JournalScene>("a"));
    EXPECT_THAT(take(), ElementsAre("a:enter", "a:enterDone"));
    director().replaceScene(eng::makeRef<JournalScene>("b"));
    // The request is only stored: until the next step the old scene stays the running one and gets
    // no exit call.
    EXPECT_EQ(director().getRunningScene()->getName(), "a");
    EXPECT_THAT(take(), IsEmpty());
    app.step();
    EXPECT_THAT(take(), ElementsAre("a:exitStart", "a:exit", "a:released", "b:enter", "b:enterDone"));
    EXPECT_EQ(director().getRunningScene()->getName(), "b");
}

TEST_F(DirectorTest, FadeGoesThroughBlackAndReleasesTheOldSceneAtItsEnd)
{
    director().runWithScene(eng::makeRef<JournalScene>("a"));
    take();
    // 0.5 s at 60 frames a second: 15 frames to black, 15 back.
    director().replaceScene(TransitionFade::create(0.5f, eng::makeRef<JournalScene>("b")));
    app.step();
    EXPECT_THAT(take(), ElementsAre("a:exitStart"));
    // During a fade the running scene is the transition itself, neither a nor b.
    auto* fade = dynamic_cast<TransitionFade*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(fade->getCoverOpacity(), 0); // the step that started it is not counted

    std::vector<int> cover;
    for (int i = 0; i < 14; ++i) {
        app.step();
        cover.push_back(fade->getCoverOpacity());
    }
    EXPECT_THAT(take(), IsEmpty());
    // The cover rises by 255 / 15 = 17 a step, so seven steps give 119 and fifteen give 255. On
    // the way back, fourteen steps leave 255 - 14 x 17 = 17.
    EXPECT_EQ(cover[6], 119); // 7 of 15 frames to black
    EXPECT_TRUE(std::is_sorted(cover.begin(), cover.end()));
    app.step(); // the half: the old scene leaves, the new one enters
    // At this point a has left but is not released: the fade holds it until its own end.
    EXPECT_THAT(take(), ElementsAre("a:exit", "b:enter"));
    EXPECT_EQ(fade->getCoverOpacity(), 255);

    // The extra reference keeps the fade readable even if it ended a step early. It also shows
    // that the fade drops the old scene when it ends, not when it is destroyed: a:released appears
    // below while keepFade is still held.
    RefPtr<TransitionFade> keepFade(fade);
    for (int i = 0; i < 14; ++i) {
        app.step();
    }
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(keepFade->getCoverOpacity(), 17);
    app.step();
    EXPECT_THAT(take(), ElementsAre("a:released", "b:enterDone"));
    EXPECT_EQ(director().getRunningScene()->getName(), "b");
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorTest, AReplaceAskedForDuringAFadeWaitsForItsEnd)
{
    director().runWithScene(eng::makeRef<JournalScene>("a"));
    director().replaceScene(TransitionFade::create(0.1f, eng::makeRef<JournalScene>("b")));
    app.step();
    director().replaceScene(eng::makeRef<JournalScene>("c"));
    take();
    // The fade takes 6 steps after the one that started it: a leaves at the third, and the sixth
    // finishes b's entry and then carries out the waiting change to c. So b gets its full life
    // cycle, enterDone included, before it is left.
    app.step(6);
    EXPECT_THAT(take(), ElementsAre("a:exit", "b:enter", "a:released", "b:enterDone", "b:exitStart", "b:exit",
                                    "b:released", "c:enter", "c:enterDone"));
}

TEST_F(DirectorTest, TouchesReachNoSceneDuringAFade)
{
    auto a = eng::makeRef<JournalScene>("a");
    int heard = 0;
    auto l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++heard, true; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, a);
    director().runWithScene(a);
    a = nullptr;
    director().replaceScene(TransitionFade::create(0.2f, eng::makeRef<JournalScene>("b")));
    app.step();
    // The fade has just started and reaches its half after 6 more steps, so a has not exited yet
    // and its listener would hear the touch if the fade let it through.
    app.touchDown(0, {1, 1});
    app.step();
    EXPECT_EQ(heard, 0);
}

TEST_F(DirectorTest, PauseStopsUpdatesAndActionsButNotDrawingOrTouches)
{
    auto scene = Scene::create();
    auto ticker = eng::makeRef<Ticker>();
    scene->addChild(ticker);
    int actionSteps = 0;
    ticker->runAction(new CountingAction(&actionSteps));
    ticker->scheduleUpdate();
    int touches = 0;
    auto l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++touches, false; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, ticker);
    director().runWithScene(scene);

    app.step(2);
    EXPECT_EQ(ticker->updates, 2);
    EXPECT_EQ(actionSteps, 2);
    director().pause();
    app.touchDown(0, {1, 1});
    app.step(3);
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(ticker->updates, 2);
    EXPECT_EQ(actionSteps, 2);
    EXPECT_EQ(ticker->draws, 5);
    EXPECT_EQ(touches, 1);
    director().resume();
    app.step();
    EXPECT_EQ(ticker->updates, 3);
    EXPECT_EQ(actionSteps, 3);
}

TEST_F(DirectorTest, OneFrameRunsInputThenUpdatesThenActionsThenTheSceneChange)
{
    auto scene = eng::makeRef<JournalScene>("a");
    class Probe : public Node {
    public:
        void update(float) override { note("update"); }
    };
    auto probe = eng::makeRef<Probe>();
    scene->addChild(probe);
    probe->scheduleUpdate();
    class NoteAction : public eng::ActionInterval {
    public:
        NoteAction() { initWithDuration(10); }
        void update(float) override { note("action"); }
        RefPtr<eng::Action> clone() const override { return RefPtr<eng::Action>(new NoteAction()); }
    };
    probe->runAction(new NoteAction());
    auto l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        note("touch");
        // Asked for at the start of the frame, yet the old scene still gets its update and its
        // action step: the change waits for the end of the step.
        director().replaceScene(eng::makeRef<JournalScene>("b"));
        return false;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, probe);
    director().runWithScene(scene);
    scene = nullptr;
    probe = nullptr;
    take();
    app.touchDown(0, {1, 1});
    app.step();
    EXPECT_THAT(take(), ElementsAre("touch", "update", "action", "a:exitStart", "a:exit", "a:released", "b:enter",
                                    "b:enterDone"));
    EXPECT_EQ(director().getTotalFrames(), 1u);
}

// Game time goes in whole steps of the frame interval, whatever the frame takes.
TEST_F(DirectorTest, FrameTimeIsCutIntoWholeGameSteps)
{
    struct Case {
        double frame;
        std::vector<int> steps; // per frame, from a fresh accumulator
    };
    // Worked for 1/45 s: a frame brings 60 / 45 = 1.33 intervals, so the first runs one step and
    // keeps 0.33, the second reaches 1.67, runs one and keeps 0.67, the third reaches 2 and runs
    // two. A frame of 0.25 s brings 15 intervals but runs 6, and the next runs 6 again, so the
    // surplus is not made up.
    const Case cases[] = {
        {1.0 / 60, {1, 1, 1, 1}},
        {0.0166, {1, 1, 1, 1}},       // a hair short of the interval still runs one step a frame
        {1.0 / 120, {0, 1, 0, 1}},
        {1.0 / 45, {1, 1, 2, 1, 1, 2}},
        {1.0 / 30, {2, 2, 2}},
        {0.05, {3, 3, 3}},
        {0.1, {6, 6}},
        {0.25, {6, 6}},               // behind by more than the bound: the game slows down
    };
    auto scene = Scene::create();
    class StepProbe : public Node {
    public:
        void update(float dt) override { steps.push_back(dt); }
        std::vector<float> steps;
    };
    auto probe = eng::makeRef<StepProbe>();
    scene->addChild(probe);
    probe->scheduleUpdate();
    director().runWithScene(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        director().setFixedStep(c.frame);
        // Without the restart a remainder from the previous row would shift the pattern of this
        // one.
        director().stopAnimation(); // a fresh accumulator
        director().startAnimation();
        std::vector<int> seen;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            probe->steps.clear();
            uint64_t before = director().getTotalSteps();
            director().drawScene();
            seen.push_back(director().getStepsThisFrame());
            EXPECT_EQ(director().getTotalSteps() - before, static_cast<uint64_t>(seen.back()));
            EXPECT_EQ(probe->steps.size(), static_cast<size_t>(seen.back()));
            for (float dt : probe->steps) {
                EXPECT_FLOAT_EQ(dt, 1.0f / 60);
            }
        }
        EXPECT_EQ(seen, c.steps);
    }
}

// A scene that takes over in the first step of a slow frame runs the rest of that frame's
// steps, so a scene's game time does not depend on the frame rate either.
TEST_F(DirectorTest, ASceneChangeInsideASlowFrameGetsTheFramesRemainingSteps)
{
    class Switcher : public Node {
    public:
        void update(float) override
        {
            if (!asked) {
                asked = true;
                Director::getInstance().replaceScene(next.get());
            }
        }
        bool asked = false;
        RefPtr<Scene> next;
    };
    auto first = Scene::create();
    auto switcher = eng::makeRef<Switcher>();
    auto second = Scene::create();
    auto ticker = eng::makeRef<Ticker>();
    second->addChild(ticker);
    ticker->scheduleUpdate();
    switcher->next = second;
    first->addChild(switcher);
    switcher->scheduleUpdate();
    director().runWithScene(first);
    director().setFixedStep(0.05);
    app.step();
    EXPECT_EQ(director().getRunningScene(), second.get());
    // A frame of 0.05 s is three steps: the first asks for the change and ends with it, the other
    // two go to the new scene.
    EXPECT_EQ(ticker->updates, 2);
    EXPECT_EQ(ticker->draws, 1);
}

TEST_F(DirectorTest, MeasuredStepsAreClampedAndRestartWithOneInterval)
{
    director().setFixedStep(0);
    director().setAnimationInterval(1.0 / 30);
    app.step();
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 1.0f / 30); // the first frame
    // Must be longer than kMaxFrameStep for the clamp to show. sleep_for blocks for at least the
    // given time, so a slow machine can only widen the gap.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    app.step();
    EXPECT_FLOAT_EQ(director().getDeltaTime(), static_cast<float>(Director::kMaxFrameStep));

    // Background and back: the pause in between does not become one huge step.
    app.enterBackground();
    EXPECT_FALSE(director().isAnimating());
    // Longer than the 1/30 s interval, so a measured pause could not pass for the restart value
    // checked below.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    app.step(3);
    EXPECT_EQ(director().getTotalFrames(), 2u); // no frames in the background
    app.enterForeground();
    EXPECT_TRUE(director().isAnimating());
    app.step();
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 1.0f / 30);
}

TEST_F(DirectorTest, TheGamesExitCallEndsTheRunAfterTheFrame)
{
    director().runWithScene(eng::makeRef<JournalScene>("a"));
    take();
    eng::HostBridge::requestExit();
    EXPECT_TRUE(director().isEnding());
    // The scene stays until the host winds down: the caller's frame finishes in one piece.
    EXPECT_NE(director().getRunningScene(), nullptr);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(DirectorTest, EndReleasesTheSceneEvenMidFade)
{
    director().runWithScene(eng::makeRef<JournalScene>("a"));
    director().replaceScene(TransitionFade::create(1.0f, eng::makeRef<JournalScene>("b")));
    // The first step starts the fade and two count, far from the half at 30: a is still entered
    // and b is not.
    app.step(3);
    take();
    director().end();
    EXPECT_TRUE(director().isEnding());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    // Ending cuts the fade short but keeps enter and exit paired: b is entered just to be exited,
    // and gets no enterDone.
    EXPECT_THAT(take(), ElementsAre("a:exit", "b:enter", "a:released", "b:exitStart", "b:exit", "b:released"));
}

} // namespace

namespace {

// A pause has owners: the director runs again only when each one that paused has resumed, so a
// screen closing over another cannot resume what the other paused.
TEST(DirectorPause, OnlyTheLastOwnerToResumeRunsTheGameAgain)
{
    eng::HeadlessOptions o;
    o.graphics = false;
    eng::HeadlessApp app(o);
    eng::Director& d = app.director();
    // The addresses of these two serve as owner identities; their values are not used.
    int overlay = 0;
    int shop = 0;
    d.pause(&overlay);
    // A second pause by the same owner adds nothing: the count below is 2, and one resume is
    // enough to undo both.
    d.pause(&overlay);
    d.pause(&shop);
    EXPECT_EQ(d.getPauseOwnerCount(), 2u);
    d.resume(&shop);
    EXPECT_TRUE(d.isPaused()) << "the shop cannot resume what the overlay paused";
    // Neither a repeated resume by the shop nor one without an owner takes away the overlay's
    // pause.
    d.resume(&shop);
    d.resume();
    EXPECT_TRUE(d.isPausedBy(&overlay));
    d.resume(&overlay);
    EXPECT_FALSE(d.isPaused());
    // A pause without an owner holds the game by itself and is undone by a resume without an
    // owner.
    d.pause();
    EXPECT_TRUE(d.isPaused());
    d.resume();
    EXPECT_FALSE(d.isPaused());
}

} // namespace
