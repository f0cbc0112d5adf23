// One action per press: a press whose widget stops taking touches, leaves the scene or is covered
// while the finger is down ends as cancelled; a widget that comes back takes the next press; a
// second finger on a held button adds nothing.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace eng::ui::testing {
namespace {

using T = Widget::TouchEventType;

// The centre of the 1280 x 720 view, used both as the button's position and as the touch point.
constexpr Vec2 kOn{640, 360};

// The button spans 50 units to each side of kOn, provided the parent sits at the origin. The
// returned reference keeps it alive when a test takes it out of the scene.
RefPtr<Button> makeButton(Node* parent)
{
    RefPtr<Button> b = Button::create("red.png", "green.png", "blue.png");
    b->setContentSize({100, 100});
    b->setPosition(kOn);
    parent->addChild(b.get());
    return b;
}

// One way to spoil a press. change runs while the finger is down and gets both the button and its
// parent, so a case can alter either one or the scene above them.
struct MidPressCase {
    const char* what;
    std::function<void(Button*, Node* holder)> change;
    // GoogleTest finds this overload and prints the case name in its reports instead of the raw
    // bytes of the struct.
    friend void PrintTo(const MidPressCase& c, std::ostream* os) { *os << c.what; }
};

class PressChangedMidway : public UiTest, public ::testing::WithParamInterface<MidPressCase> {};

// Press, change and release are separated by frames, so the change takes effect while the press is
// still held. The finger lifts exactly where it went down, which would be a click if nothing had
// changed.
TEST_P(PressChangedMidway, EndsCancelledAndDoesNotAct)
{
    const MidPressCase& c = GetParam();
    RefPtr<Node> holder = Node::create();
    scene->addChild(holder.get());
    RefPtr<Button> b = makeButton(holder.get());
    PhaseLog log;
    log.attach(b.get());
    app->touchDown(0, kOn);
    app->step();
    c.change(b.get(), holder.get());
    app->step();
    app->touchUp(0, kOn);
    app->step();
    EXPECT_EQ(log.clicks, 0) << c.what;
    for (T phase : log.phases) {
        EXPECT_NE(phase, T::ENDED) << c.what;
    }
    EXPECT_FALSE(b->isHighlighted()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PressChangedMidway,
    ::testing::Values(MidPressCase{"disabled", [](Button* b, Node*) { b->setEnabled(false); }},
                      MidPressCase{"touch switched off", [](Button* b, Node*) { b->setTouchEnabled(false); }},
                      MidPressCase{"hidden", [](Button* b, Node*) { b->setVisible(false); }},
                      MidPressCase{"parent hidden", [](Button*, Node* holder) { holder->setVisible(false); }},
                      MidPressCase{"covered by a modal screen", [](Button*, Node* holder) {
                                       RefPtr<Node> cover = Node::create();
                                       cover->setModal(true);
                                       // Placed beside the holder at z 10, above the button, which
                                       // itself stays visible and enabled. The scene has to keep
                                       // the cover alive once this lambda returns.
                                       holder->getParent()->addChild(cover.get(), 10);
                                   }}));

// A button taken off the screen while pressed, then put back: the finger that pressed it does
// not act on it, and the next press works as usual.
struct ComeBackCase {
    const char* what;
    // Passed to removeFromParentAndCleanup: true in the "removed" cases, false in the "detached"
    // ones.
    bool cleanup;
    // Decides whether the button returns while the first finger is still down or only after it has
    // lifted.
    bool backBeforeRelease;
    friend void PrintTo(const ComeBackCase& c, std::ostream* os) { *os << c.what; }
};

class PressAcrossLeaving : public UiTest, public ::testing::WithParamInterface<ComeBackCase> {};

TEST_P(PressAcrossLeaving, OldFingerDoesNothingAndTheNextPressActs)
{
    const ComeBackCase& c = GetParam();
    RefPtr<Button> b = makeButton(scene.get());
    PhaseLog log;
    log.attach(b.get());
    app->touchDown(0, kOn);
    app->step();
    b->removeFromParentAndCleanup(c.cleanup);
    app->step();
    // In this branch the old finger lifts over a button that is on screen again, and that release
    // must still not count.
    if (c.backBeforeRelease) {
        scene->addChild(b.get());
        app->step();
    }
    app->touchUp(0, kOn);
    app->step();
    if (!c.backBeforeRelease) {
        scene->addChild(b.get());
        app->step();
    }
    // Checked before the tap, so a late click from the old finger cannot pass for the new one.
    EXPECT_EQ(log.clicks, 0) << c.what;
    EXPECT_FALSE(b->isHighlighted()) << c.what;

    tap(kOn);
    // Exactly one click shows that the listener survived the removal and was not doubled by the
    // return.
    EXPECT_EQ(log.clicks, 1) << c.what;
    ASSERT_FALSE(log.phases.empty()) << c.what;
    // Only the last phase is compared, because the log also holds those of the first press.
    EXPECT_EQ(log.phases.back(), T::ENDED) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PressAcrossLeaving,
                         ::testing::Values(ComeBackCase{"removed, back after the release", true, false},
                                           ComeBackCase{"removed, back before the release", true, true},
                                           ComeBackCase{"detached, back after the release", false, false},
                                           ComeBackCase{"detached, back before the release", false, true}));

TEST_F(UiTest, ASecondFingerOnAHeldButtonAddsNoAction)
{
    RefPtr<Button> b = makeButton(scene.get());
    PhaseLog log;
    log.attach(b.get());
    app->touchDown(0, kOn);
    app->step();
    // Ten units off the centre on each axis is still well inside the button.
    app->touchDown(1, kOn + Vec2(10, 10));
    app->step();
    app->touchUp(1, kOn + Vec2(10, 10));
    app->step();
    // The second finger has lifted, but the first still holds the button, so nothing may fire yet.
    EXPECT_EQ(log.clicks, 0);
    app->touchUp(0, kOn);
    app->step();
    EXPECT_EQ(log.clicks, 1);
    // The exact list shows that the second finger left no phase of its own.
    EXPECT_EQ(log.phases, (std::vector<T>{T::BEGAN, T::ENDED}));
}

TEST_F(UiTest, AHeldPressThatIsReleasedOverTheButtonActsOnceHoweverLong)
{
    RefPtr<Button> b = makeButton(scene.get());
    PhaseLog log;
    log.attach(b.get());
    app->touchDown(0, kOn);
    // 120 frames are two seconds at 60 frames a second.
    app->step(120);
    for (int i = 0; i < 30; ++i) {
        // Wobbles by 0 to 6 units, far from the button's edge at 50.
        app->touchMove(0, kOn + Vec2(static_cast<float>(i % 7), 0));
        app->step();
    }
    app->touchUp(0, kOn);
    // Further frames give a delayed second action the chance to show up.
    app->step(10);
    EXPECT_EQ(log.clicks, 1);
    int ends = 0;
    for (T phase : log.phases) {
        // Only ENDED is counted, since the wobble may add other phases in between.
        ends += phase == T::ENDED ? 1 : 0;
    }
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace eng::ui::testing
