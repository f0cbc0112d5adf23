// The daily panels cover the menu they open over: while one shows, a touch beside its widgets
// reaches nothing beneath it (the map table takes any touch it hears); once it is closed it
// covers nothing and stays where it was added.

#include <functional>
#include <string>

#include "DailyPanelFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "menus/LuckyLayer.h"
#include "menus/MissionLayer.h"
#include "menus/SettingLayer.h"

namespace {

class PanelsTest : public DailyPanelTest {
protected:
    // Something of the menu under the panels that takes every touch it hears.
    void listenBeneath()
    {
        below = eng::EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++heardBelow;
            return true;
        };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, menu);
    }
    void tapAt(eng::Vec2 at)
    {
        app().tap(at);
        app().step();
    }
    static eng::Node* topModal() { return eng::Director::getInstance().getEventDispatcher().getTopModal(); }

    eng::RefPtr<eng::EventListenerTouchOneByOne> below;
    int heardBelow = 0;
};

TEST_F(PanelsTest, APanelTakesEveryTouchBesideItsWidgetsUntilItCloses)
{
    struct Case {
        const char* panel;
        std::function<eng::RefPtr<MenuPanel>()> make;
        // Its close button, once made.
        std::function<eng::Node*(MenuPanel*)> close;
    };
    const Case cases[] = {
        {"lucky draw", [] { return eng::RefPtr<MenuPanel>(LuckyLayer::create()); },
         [](MenuPanel* p) -> eng::Node* { return static_cast<LuckyLayer*>(p)->getCloseButton(); }},
        {"missions", [] { return eng::RefPtr<MenuPanel>(MissionLayer::create()); },
         [](MenuPanel* p) -> eng::Node* { return static_cast<MissionLayer*>(p)->getCloseButton(); }},
        {"settings", [] { return eng::RefPtr<MenuPanel>(SettingLayer::create()); },
         [](MenuPanel* p) -> eng::Node* { return static_cast<SettingLayer*>(p)->getCloseButton(); }},
    };
    // Missions drawn, so that the missions panel shows its board and its close button.
    setSaved("Task01", 4001);
    setSaved("Task02", 4002);
    setSaved("Task03", 4003);
    listenBeneath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        heardBelow = 0;
        auto panel = c.make();
        ASSERT_NE(panel, nullptr);
        menu->addChild(panel, 15);
        app().step();
        EXPECT_TRUE(panel->isModal());
        EXPECT_EQ(topModal(), panel.get());
        // Beside the panel, on its frame, and far from it.
        tapAt({20, 20});
        tapAt({640, 360});
        tapAt({1260, 700});
        EXPECT_EQ(heardBelow, 0);
        tap(c.close(panel.get()));
        EXPECT_TRUE(panel->isClosed());
        EXPECT_EQ(panel->getChildrenCount(), 0u);
        EXPECT_FALSE(panel->isModal());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(panel->getParent(), menu.get());
        EXPECT_EQ(topModal(), nullptr);
        tapAt({20, 20});
        EXPECT_EQ(heardBelow, 1);
    }
}

// The panel opened last takes the touches: settings over the missions, then the missions again.
TEST_F(PanelsTest, ThePanelOpenedLastIsOnTop)
{
    setSaved("Task01", 4001);
    setSaved("Task02", 4002);
    setSaved("Task03", 4003);
    auto missions = MissionLayer::create();
    menu->addChild(missions, 15);
    auto settings = SettingLayer::create();
    menu->addChild(settings, 30);
    app().step();
    EXPECT_EQ(topModal(), settings.get());
    // The missions' close button lies beside the settings panel: it is not heard.
    tap(missions->getCloseButton());
    EXPECT_FALSE(missions->isClosed());
    tap(settings->getCloseButton());
    EXPECT_EQ(topModal(), missions.get());
    tap(missions->getCloseButton());
    EXPECT_TRUE(missions->isClosed());
}

} // namespace
