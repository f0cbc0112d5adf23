/*
 * Checks how touches reach widgets and what they change: reported phases, highlight, who claims a
 * touch, hit testing and a button's pictures. Tests place widgets in the fixture's scene, send
 * touches through app, and read back a PhaseLog or the widget's own state. Two tables drive the
 * parameterised tests. A touch event takes a frame to be checked, so app->step() follows it, here
 * or inside drag and tap.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace eng::ui::testing {
namespace {

using T = Widget::TouchEventType;

// A touchable panel covering (100, 100) to (300, 200) in the scene.
RefPtr<Layout> makeTarget(Node* parent, int z = 1)
{
    // The position is the lower left corner, so the box ends at 100 + 200 = 300 across and 100 +
    // 100 = 200 up. The points in both tables are chosen against these edges.
    RefPtr<Layout> w = Layout::create();
    w->setContentSize({200, 100});
    w->setPosition(100, 100);
    w->setTouchEnabled(true);
    parent->addChild(w.get(), z);
    return w;
}

struct PhaseCase {
    const char* what;
    Vec2 down;
    // The last point is also where the finger lifts; with no points it lifts at down, which makes
    // a tap.
    std::vector<Vec2> moves;
    std::vector<T> expected;
    int clicks;
};

class WidgetPhases : public UiTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(WidgetPhases, ReportsPhasesAndEndsOnlyInside)
{
    const PhaseCase& c = GetParam();
    RefPtr<Layout> w = makeTarget(scene.get());
    // attach stores the log's address in the widget's listeners, so the log must stay in place
    // while touches are sent.
    PhaseLog log;
    log.attach(w.get());
    drag(c.down, c.moves);
    EXPECT_EQ(log.phases, c.expected) << c.what;
    EXPECT_EQ(log.clicks, c.clicks) << c.what;
    EXPECT_FALSE(w->isHighlighted()) << c.what;
}

// In "off and back", x = 400 is past the edge at 300 but (290, 190) is inside again, so the
// release there gives ENDED and a click; the move outside is still reported as MOVED. In "began
// outside", x = 99 misses the edge at 100, and sliding in later does not make the touch the
// panel's.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetPhases,
    ::testing::Values(PhaseCase{"tap", {150, 150}, {}, {T::BEGAN, T::ENDED}, 1},
                      PhaseCase{"move inside", {150, 150}, {{160, 160}}, {T::BEGAN, T::MOVED, T::ENDED}, 1},
                      PhaseCase{"slide off", {150, 150}, {{400, 150}}, {T::BEGAN, T::MOVED, T::CANCELED}, 0},
                      PhaseCase{"off and back", {150, 150}, {{400, 150}, {290, 190}},
                                {T::BEGAN, T::MOVED, T::MOVED, T::ENDED}, 1},
                      PhaseCase{"edge counts as inside", {100, 100}, {}, {T::BEGAN, T::ENDED}, 1},
                      PhaseCase{"began outside", {99, 150}, {{150, 150}}, {}, 0}));

TEST_F(UiTest, HighlightFollowsTheFingerWhileHeld)
{
    RefPtr<Layout> w = makeTarget(scene.get());
    app->touchDown(0, {150, 150});
    app->step();
    EXPECT_TRUE(w->isHighlighted());
    app->touchMove(0, {500, 150});
    app->step();
    EXPECT_FALSE(w->isHighlighted());
    app->touchMove(0, {150, 150});
    app->step();
    EXPECT_TRUE(w->isHighlighted());
    app->touchUp(0, {150, 150});
    app->step();
    EXPECT_FALSE(w->isHighlighted());
}

// What lies on top decides who hears a touch: the top widget claims it unless it cannot take
// touches; swallowing off lets the floor below hear it too.
struct ClaimCase {
    const char* what;
    bool visible, enabled, touchEnabled, parentVisible, swallow;
    Vec2 at;
    bool topHears, floorHears;
};

class Claiming : public UiTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(Claiming, TopWidgetClaimsOrPassesThrough)
{
    const ClaimCase& c = GetParam();
    RefPtr<Layout> floor = Layout::create();
    // Large enough to lie under (500, 500) as well as under the panel, so it can hear whatever the
    // panel lets through.
    floor->setContentSize({1280, 720});
    floor->setTouchEnabled(true);
    scene->addChild(floor.get(), 0);
    // The extra parent lets one row hide the panel from above while the panel's own visible flag
    // stays true.
    RefPtr<Node> holder = Node::create();
    scene->addChild(holder.get(), 1);
    RefPtr<Layout> top = makeTarget(holder.get());
    top->setVisible(c.visible);
    top->setEnabled(c.enabled);
    top->setTouchEnabled(c.touchEnabled);
    top->setSwallowTouches(c.swallow);
    holder->setVisible(c.parentVisible);
    PhaseLog topLog;
    PhaseLog floorLog;
    topLog.attach(top.get());
    floorLog.attach(floor.get());
    tap(c.at);
    EXPECT_EQ(topLog.clicks, c.topHears ? 1 : 0) << c.what;
    EXPECT_EQ(floorLog.clicks, c.floorHears ? 1 : 0) << c.what;
}

// Each row after "plain" changes a single input, so a failure points at that one condition.
INSTANTIATE_TEST_SUITE_P(
    Cases, Claiming,
    ::testing::Values(ClaimCase{"plain", true, true, true, true, true, {150, 150}, true, false},
                      ClaimCase{"outside", true, true, true, true, true, {500, 500}, false, true},
                      ClaimCase{"invisible", false, true, true, true, true, {150, 150}, false, true},
                      ClaimCase{"disabled", true, false, true, true, true, {150, 150}, false, true},
                      ClaimCase{"touch off", true, true, false, true, true, {150, 150}, false, true},
                      ClaimCase{"invisible parent", true, true, true, false, true, {150, 150}, false, true},
                      ClaimCase{"not swallowing", true, true, true, true, false, {150, 150}, true, true}));

TEST_F(UiTest, HitTestFollowsTheWorldTransform)
{
    // Parent turned 90 degrees clockwise and doubled: the child's 200 x 100 box becomes an
    // upright 200 x 400 box to the right of and below the parent's origin: (600..800, 100..500).
    RefPtr<Node> parent = Node::create();
    // A local point (x, y) lands at (600 + 2y, 500 - 2x): the far corner (200, 100) goes to (800,
    // 100), and the middle (100, 50) to (700, 300).
    parent->setPosition(600, 500);
    parent->setRotation(90);
    parent->setScale(2);
    scene->addChild(parent.get());
    RefPtr<Layout> w = Layout::create();
    w->setContentSize({200, 100});
    w->setTouchEnabled(true);
    parent->addChild(w.get());
    EXPECT_TRUE(w->hitTest({700, 300}));
    EXPECT_TRUE(w->hitTest({610, 110}));
    EXPECT_FALSE(w->hitTest({900, 600}));  // inside the unturned box, outside the turned one
    EXPECT_FALSE(w->hitTest({590, 300}));
    PhaseLog log;
    log.attach(w.get());
    tap({700, 300});
    EXPECT_EQ(log.clicks, 1);
}

TEST_F(UiTest, ButtonLooksFollowBrightHighlightAndEnabled)
{
    // Three different pictures for normal, pressed and disabled, so the current name tells which
    // look is shown.
    RefPtr<Button> b = Button::create("red.png", "green.png", "blue.png");
    b->setPosition(640, 360);
    scene->addChild(b.get());
    EXPECT_EQ(b->getContentSize(), Size(8, 4));
    EXPECT_EQ(b->getCurrentPictureName(), "red.png");

    app->touchDown(0, {640, 360});
    app->step();
    EXPECT_EQ(b->getCurrentPictureName(), "green.png");
    app->touchUp(0, {640, 360});
    app->step();
    EXPECT_EQ(b->getCurrentPictureName(), "red.png");

    // setHighlighted and setBrightStyle steer the same look: the NORMAL style undoes the highlight
    // set here.
    b->setHighlighted(true);
    EXPECT_EQ(b->getCurrentPictureName(), "green.png");
    b->setBrightStyle(Widget::BrightStyle::NORMAL);
    EXPECT_EQ(b->getCurrentPictureName(), "red.png");

    // Not bright: dimmed, but still touchable.
    b->setBright(false);
    EXPECT_EQ(b->getCurrentPictureName(), "blue.png");
    PhaseLog log;
    log.attach(b.get());
    tap({640, 360});
    EXPECT_EQ(log.clicks, 1);
    b->setBright(true);

    // Disabled: the disabled picture and no touches.
    b->setEnabled(false);
    EXPECT_EQ(b->getCurrentPictureName(), "blue.png");
    tap({640, 360});
    EXPECT_EQ(log.clicks, 1);
    b->setEnabled(true);
    EXPECT_EQ(b->getCurrentPictureName(), "red.png");
}

TEST_F(UiTest, ListenerMayKeepTheHighlightedLookAfterRelease)
{
    // A switch that shows "off" as the pressed look: set on release, kept afterwards; a press
    // that slides off leaves the look as it was.
    RefPtr<Button> b = Button::create("red.png", "green.png", "blue.png");
    b->setPosition(640, 360);
    b->setContentSize({100, 100});
    scene->addChild(b.get());
    // The toggle works only if the look from before the press is back by the time ENDED is
    // reported, and is left alone afterwards. On the first tap the listener must read false to set
    // true; on the last it must read true to set false. The slide between them brings no ENDED, so
    // nothing toggles.
    b->addTouchEventListener([&](Ref*, T t) {
        if (t == T::ENDED) {
            b->setHighlighted(!b->isHighlighted());
        }
    });
    tap({640, 360});
    EXPECT_TRUE(b->isHighlighted());
    drag({640, 360}, {{900, 100}});
    EXPECT_TRUE(b->isHighlighted());
    tap({640, 360});
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(UiTest, WidgetMayRemoveItselfFromItsListener)
{
    RefPtr<Layout> w = makeTarget(scene.get());
    Layout* raw = w.get();
    int ends = 0;
    w->addTouchEventListener([&](Ref* sender, T t) {
        if (t == T::ENDED) {
            ++ends;
            static_cast<Node*>(sender)->removeFromParent();
        }
    });
    // The listener's removeFromParent then drops the scene's hold while the touch is still being
    // delivered, so the widget has to outlive its own callback.
    w = nullptr;  // only the scene holds it now
    tap({150, 150});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    (void)raw;
}

}  // namespace
}  // namespace eng::ui::testing
