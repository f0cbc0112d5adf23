#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui::testing {
namespace {

using T = Widget::TouchEventType;
using S = ScrollView::EventType;
using L = ListView::EventType;

// A horizontal strip 1280 x 300 at y 200 over an inner container 3280 wide (five pages of 500
// and a screen's width), like a map table.
RefPtr<ScrollView> makeStrip(Node* parent, bool inertia)
{
    RefPtr<ScrollView> s = ScrollView::create();
    s->setContentSize({1280, 300});
    s->setPosition(0, 200);
    s->setDirection(ScrollView::Direction::HORIZONTAL);
    s->setInnerContainerSize({3280, 300});
    s->setInertiaScrollEnabled(inertia);
    parent->addChild(s.get());
    return s;
}

TEST_F(UiTest, ScrollViewFollowsTheFingerAndReportsEveryMove)
{
    RefPtr<ScrollView> s = makeStrip(scene.get(), false);
    std::vector<S> events;
    std::vector<T> phases;
    std::vector<float> xs;
    s->addEventListener([&](Ref*, S e) {
        events.push_back(e);
        xs.push_back(s->getInnerContainerPosition().x);
    });
    s->addTouchEventListener([&](Ref*, T t) { phases.push_back(t); });

    drag({640, 350}, {{600, 350}, {560, 360}, {540, 340}});
    EXPECT_EQ(s->getInnerContainerPosition(), Vec2(-100, 0));  // along x only
    EXPECT_EQ(events, (std::vector<S>{S::SCROLLING, S::SCROLLING, S::SCROLLING}));
    EXPECT_EQ(xs, (std::vector<float>{-40, -80, -100}));
    EXPECT_EQ(phases, (std::vector<T>{T::BEGAN, T::MOVED, T::MOVED, T::MOVED, T::ENDED}));

    // No inertia: it stays where the finger left it.
    app->step(30);
    EXPECT_EQ(s->getInnerContainerPosition().x, -100);

    // The left edge stops it, and says so once.
    events.clear();
    drag({640, 350}, {{700, 350}, {900, 350}});
    EXPECT_EQ(s->getInnerContainerPosition().x, 0);
    EXPECT_EQ(events, (std::vector<S>{S::SCROLLING, S::SCROLLING, S::SCROLL_TO_LEFT}));

    // Percent jumps: 100 shows the right edge.
    s->jumpToPercentHorizontal(100);
    EXPECT_EQ(s->getInnerContainerPosition().x, -2000);
    s->jumpToPercentHorizontal(25);
    EXPECT_EQ(s->getInnerContainerPosition().x, -500);
}

TEST_F(UiTest, ScrollViewWithInertiaGlidesAfterRelease)
{
    RefPtr<ScrollView> s = makeStrip(scene.get(), true);
    int ended = 0;
    float released = 0;
    s->addEventListener([&](Ref*, S e) { ended += e == S::AUTOSCROLL_ENDED; });
    s->addTouchEventListener([&](Ref*, T t) {
        if (t == T::ENDED) {
            released = s->getInnerContainerPosition().x;
        }
    });
    drag({900, 350}, {{860, 350}, {820, 350}, {780, 350}});
    EXPECT_EQ(released, -120);
    app->step(5);
    float gliding = s->getInnerContainerPosition().x;
    EXPECT_LT(gliding, released);
    app->step(600);
    EXPECT_EQ(ended, 1);
    float rest = s->getInnerContainerPosition().x;
    app->step(10);
    EXPECT_EQ(s->getInnerContainerPosition().x, rest);
    EXPECT_GE(rest, -2000);
}

TEST_F(UiTest, ScrollViewTakesOverADragThatStartsOnAButton)
{
    RefPtr<ScrollView> s = makeStrip(scene.get(), false);
    RefPtr<Button> b = Button::create();
    b->setContentSize({200, 200});
    b->setPosition(640, 150);
    s->addChild(b.get());
    PhaseLog log;
    log.attach(b.get());

    // A short wobble stays the button's: it is pressed and released normally.
    drag({640, 350}, {{645, 350}});
    EXPECT_EQ(log.clicks, 1);
    EXPECT_EQ(s->getInnerContainerPosition().x, 0);

    // A long drag becomes a scroll: the button hears it cancelled.
    log = {};
    log.attach(b.get());
    drag({640, 350}, {{620, 350}, {560, 350}, {540, 350}});
    EXPECT_EQ(log.clicks, 0);
    ASSERT_FALSE(log.phases.empty());
    EXPECT_EQ(log.phases.back(), T::CANCELED);
    EXPECT_EQ(s->getInnerContainerPosition().x, -80);  // from the take-over point on
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(UiTest, ItemsOutsideTheWindowCannotBeTouched)
{
    RefPtr<ScrollView> s = makeStrip(scene.get(), false);
    RefPtr<Button> b = Button::create();
    b->setContentSize({100, 100});
    b->setPosition(1400, 150);  // beyond the view's right edge
    s->addChild(b.get());
    PhaseLog log;
    log.attach(b.get());
    tap({1400, 350});
    EXPECT_EQ(log.clicks, 0);
    s->jumpToPercentHorizontal(20);  // container at -400: the button shows at x 1000
    tap(b->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(log.clicks, 1);
}

class ListViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        list = ListView::create();
        list->setContentSize({400, 250});
        list->setPosition(100, 100);
        list->setItemsMargin(10);
        list->setInertiaScrollEnabled(false);
        scene->addChild(list.get());
        // Five items of 100: the inner container is 540 high; the top item shows first.
        for (int i = 0; i < 5; ++i) {
            RefPtr<Layout> item = Layout::create();
            item->setContentSize({400, 100});
            item->setTag(i);
            RefPtr<Button> b = Button::create();
            b->setName("Button_Equip");
            b->setContentSize({80, 60});
            b->setPosition(340, 50);
            item->addChild(b.get());
            list->pushBackCustomItem(item.get());
        }
        list->addEventListener([this](Ref*, L e) { events.emplace_back(e, list->getCurSelectedIndex()); });
    }
    // World centre of item i's plain area (left part) and of its button.
    Vec2 itemAt(int i) { return list->getItem(i)->convertToWorldSpace({100, 50}); }
    Vec2 buttonAt(int i) { return list->getItem(i)->getChildByName("Button_Equip")->convertToWorldSpaceAR({0, 0}); }

    RefPtr<ListView> list;
    std::vector<std::pair<L, ssize_t>> events;
};

TEST_F(ListViewTest, LaysItemsOutFromTheTop)
{
    EXPECT_EQ(list->getInnerContainerSize(), Size(400, 540));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 250 - 540));
    EXPECT_EQ(itemAt(0), Vec2(200, 100 + 250 - 50));
    EXPECT_EQ(itemAt(1), Vec2(200, 100 + 250 - 160));
    list->insertCustomItem(Layout::create().get(), 0);
    EXPECT_EQ(list->getItem(1)->getTag(), 0);
    EXPECT_EQ(list->getIndex(list->getItem(3)), 3);
    list->removeItem(0);
    EXPECT_EQ(list->getItem(0)->getTag(), 0);
    EXPECT_EQ(list->getItem(7), nullptr);
}

TEST_F(ListViewTest, TouchOnAnItemStartsAndEndsItsSelection)
{
    tap(itemAt(1));
    EXPECT_EQ(events, (std::vector<std::pair<L, ssize_t>>{{L::ON_SELECTED_ITEM_START, 1}, {L::ON_SELECTED_ITEM_END, 1}}));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);

    // Through a button on the item: the list hears it first, then the button is clicked.
    events.clear();
    ssize_t selectedAtClick = -1;
    auto* b = static_cast<Button*>(list->getItem(0)->getChildByName("Button_Equip"));
    b->addClickEventListener([&](Ref*) { selectedAtClick = list->getCurSelectedIndex(); });
    tap(buttonAt(0));
    EXPECT_EQ(events, (std::vector<std::pair<L, ssize_t>>{{L::ON_SELECTED_ITEM_START, 0}, {L::ON_SELECTED_ITEM_END, 0}}));
    EXPECT_EQ(selectedAtClick, 0);
}

// A press cancelled (focus lost, a screen opening) or released off its item chooses nothing.
TEST_F(ListViewTest, ACancelledPressSelectsNothing)
{
    app->touchDown(0, itemAt(1));
    app->step(1);
    app->director().getEventDispatcher().cancelAllTouches();
    app->step(1);
    EXPECT_EQ(events, (std::vector<std::pair<L, ssize_t>>{{L::ON_SELECTED_ITEM_START, 1}}));
}

TEST_F(ListViewTest, ADragScrollsWithoutEndingTheSelection)
{
    Vec2 start = itemAt(1);
    drag(start, {start + Vec2(0, 20), start + Vec2(0, 60)});
    EXPECT_EQ(events, (std::vector<std::pair<L, ssize_t>>{{L::ON_SELECTED_ITEM_START, 1}}));
    EXPECT_EQ(list->getInnerContainerPosition().y, 250 - 540 + 60);
    // The next tap selects again.
    events.clear();
    tap(itemAt(2));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
}

}  // namespace
}  // namespace eng::ui::testing
