#include "MenuFixture.h"
#include "engine/input/EventDispatcher.h"
#include "menus/DailyDate.h"
#include "menus/LevelLayer.h"
#include "menus/MapLayer.h"
#include "menus/ModeLayer.h"

namespace {

class MapTable : public MenuFixture {
protected:
    // A drag on the table from the centre by dx points, released there.
    void drag(float dx)
    {
        const eng::Vec2 from{640, 330};
        app->touchDown(0, from);
        app->step(1);
        app->touchMove(0, from + eng::Vec2(dx / 2, 0));
        app->step(1);
        app->touchMove(0, from + eng::Vec2(dx, 0));
        app->step(1);
        app->touchUp(0, from + eng::Vec2(dx, 0));
        app->step(1);
    }
    float containerX(MapLayer* map) { return map->getScroll()->getInnerContainerPosition().x; }
};

// Map m opens once the mode's progress passes the levels before it: the card is grey until
// then and a tap on it does nothing.
TEST_F(MapTable, LockedMapsAreGreyAndTakeNoTap)
{
    struct Row {
        int progress;
        bool map2Open;
    } rows[] = {{1, false}, {6, false}, {7, true}, {31, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.progress);
        save("Mode_1_lv", r.progress);
        MenuLayer* m = runMenu();
        MapLayer* map = m->getMapLayer();
        const eng::Color3B grey{120, 120, 120};
        EXPECT_EQ(map->getTable(1)->getColor(), eng::Color3B::white());
        EXPECT_EQ(map->getTable(2)->getColor(), r.map2Open ? eng::Color3B::white() : grey);
        EXPECT_EQ(map->getTable(5)->getColor(), r.progress > 24 ? eng::Color3B::white() : grey);
        map->MapTableInit(1);
        app->advance(0.4);
        played(kChoose);
        tapAt({640, 330});
        EXPECT_EQ(m->getPageState(), r.map2Open ? MenuLayer::kLevelPage : MenuLayer::kMapPage);
        EXPECT_EQ(map->isVisible(), !r.map2Open);
        EXPECT_EQ(played(kChoose), r.map2Open ? 1 : 0);
        EXPECT_EQ(DataManager::getInstance().GetIntValue("Map"), r.map2Open ? 2 : 1);
        DataManager::getInstance().SetIntValue("Map", 1);
    }
}

// A release less than 10 points from where the touch began is a tap; 10 or more snaps.
TEST_F(MapTable, TapOrSnapByTheDistanceMoved)
{
    struct Row {
        float dx;
        bool chooses;
    } rows[] = {{0, true}, {-9, true}, {9, true}, {-10, false}, {12, false}, {-300, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dx);
        save("Mode_1_lv", 13);
        MenuLayer* m = runMenu();
        MapLayer* map = m->getMapLayer();
        map->MapTableInit(1);
        app->advance(0.4);
        app->audio().takeEntries();
        drag(r.dx);
        EXPECT_EQ(m->getPageState(), r.chooses ? MenuLayer::kLevelPage : MenuLayer::kMapPage);
        if (!r.chooses) {
            EXPECT_FALSE(map->isTapCandidate());
            EXPECT_EQ(played(kSnap), 1);
            app->advance(0.4);
            EXPECT_TRUE(map->isReady());
            // -300 from map 2 snaps to map 3 (x -800 snaps to -1000), small moves back to map 2.
            EXPECT_FLOAT_EQ(containerX(map), r.dx < -250 ? -1000.0f : -500.0f);
        }
    }
}

// A press on an open card that is cancelled (the window lost the focus) chooses nothing.
TEST_F(MapTable, ACancelledPressChoosesNothing)
{
    save("Mode_1_lv", 13);
    MenuLayer* m = runMenu();
    MapLayer* map = m->getMapLayer();
    map->MapTableInit(1);
    app->advance(0.4);
    app->touchDown(0, {640, 330});
    app->step(2);
    app->director().getEventDispatcher().cancelAllTouches();
    app->step(2);
    EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);
    EXPECT_FALSE(map->isTapCandidate());
}

// A short tap on a locked card neither chooses nor snaps; the tap candidate stays, so the next
// short tap tries again although the table is not settled.
TEST_F(MapTable, ALockedTapLeavesTheCandidate)
{
    save("Mode_1_lv", 6);
    MenuLayer* m = runMenu();
    MapLayer* map = m->getMapLayer();
    map->MapTableInit(1);
    app->advance(0.4);
    app->audio().takeEntries();
    tapAt({640, 330});
    EXPECT_EQ(played(kSnap), 0);
    EXPECT_TRUE(map->isTapCandidate());
    EXPECT_FALSE(map->isReady());
    EXPECT_EQ(map->getTappedIndex(), 1);
    save("Mode_1_lv", 7);
    tapAt({640, 330});
    EXPECT_EQ(m->getPageState(), MenuLayer::kLevelPage);
    EXPECT_EQ(DataManager::getInstance().GetIntValue("Map"), 2);
}

// Touches outside the centre band, or before the table has settled, make no tap candidate.
TEST_F(MapTable, TapBandAndSettling)
{
    save("Mode_1_lv", 31);
    struct Row {
        float x;
        double wait;
        bool chooses;
    } rows[] = {{341, 0.4, true}, {939, 0.4, true}, {340, 0.4, false}, {940, 0.4, false}, {640, 0.1, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        auto scene = MenuScene::create();
        show(scene);
        app->advance(r.wait);
        tapAt({r.x, 330});
        EXPECT_EQ(menu()->getPageState(), r.chooses ? MenuLayer::kLevelPage : MenuLayer::kMapPage);
    }
}

// Releases snap by the container's place; past the ends only the end card is marked.
TEST_F(MapTable, SnapRanges)
{
    struct Row {
        float x;
        float target;
        int marked;
    } rows[] = {{-1, 0, 1},        {-249, 0, 1},      {-250, -500, 2},   {-749, -500, 2},
                {-750, -1000, 3},  {-1250, -1500, 4}, {-1749, -1500, 4}, {-1750, -2000, 5},
                {-2000, -2000, 5}, {-2250, -2000, 5}, {30, 30, 1},       {-2260, -2260, 5}};
    MenuLayer* m = runMenu();
    MapLayer* map = m->getMapLayer();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        map->getScroll()->setInnerContainerPosition({r.x, 0});
        app->audio().takeEntries();
        map->MapMoveEnded();
        EXPECT_EQ(played(kSnap), 1);
        app->advance(0.4);
        EXPECT_FLOAT_EQ(containerX(map), r.target);
        EXPECT_TRUE(map->isReady());
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(map->getMarker(k)->isVisible(), k == r.marked) << k;
        }
    }
}

// While dragging, the two cards either side of the centre trade size and the nearer is on top.
TEST_F(MapTable, DragScalesTheCards)
{
    MenuLayer* m = runMenu();
    MapLayer* map = m->getMapLayer();
    map->MapTouchesEnded(map->getScroll(), eng::ui::Widget::TouchEventType::BEGAN);
    map->getScroll()->setInnerContainerPosition({-600, 0}); // k = 1, a fifth of the way on
    const float scales[] = {0.6f, 0.92f, 0.68f, 0.6f, 0.6f};
    const int zs[] = {4, 5, 6, 7, 8};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(map->getTable(k)->getScale(), scales[k - 1], 1e-5) << k;
        EXPECT_EQ(map->getTable(k)->getLocalZOrder(), zs[k - 1]) << k;
    }
    map->MapTouchesEnded(map->getScroll(), eng::ui::Widget::TouchEventType::CANCELED);
    map->getScroll()->setInnerContainerPosition({-1500, 0});
    EXPECT_NEAR(map->getTable(2)->getScale(), 0.92f, 1e-5); // not dragging: left alone
}

// Modes open one after the other; choosing one turns the table and closes the list.
TEST_F(MapTable, ModeList)
{
    struct Row {
        int normal;
        int hard;
    } rows[] = {{0, 0}, {1, 0}, {30, 0}, {31, 1}};
    finishTutorial();
    save("Today", deviceDate());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.normal);
        save({{"Mode_1_lv", 31}, {"Mode_2_lv", r.normal}, {"Mode_3_lv", r.hard}, {"Today", deviceDate()}});
        MenuLayer* m = runMenu();
        tapOn(m->getMapLayer()->getModeButton());
        ModeLayer* modes = m->getModeLayer();
        ASSERT_NE(modes, nullptr);
        EXPECT_EQ(modes->getTag(), ModeLayer::kTag);
        EXPECT_EQ(modes->getLocalZOrder(), 41);
        EXPECT_EQ(m->getPageState(), MenuLayer::kModePage);
        EXPECT_TRUE(MenuLayer::oped);
        EXPECT_TRUE(modes->getModeButton(1)->isEnabled());
        EXPECT_EQ(modes->getModeButton(2)->isEnabled(), r.normal > 0);
        EXPECT_EQ(modes->getModeButton(2)->isBright(), r.normal > 0);
        EXPECT_EQ(modes->getModeButton(3)->isEnabled(), r.hard > 0);
        EXPECT_EQ(modes->getModeButton(3)->isBright(), r.hard > 0);
        // A second mode list does not open over the first.
        m->creatmod();
        EXPECT_EQ(m->getModeLayer(), modes);
        if (r.normal > 0) {
            played(kClick);
            tapOn(modes->getModeButton(2));
            EXPECT_EQ(played(kClick), 1);
            EXPECT_EQ(DataManager::getInstance().GetIntValue("Mod"), 2);
            EXPECT_EQ(saved("Mode"), 2);
            EXPECT_EQ(modes->getChildrenCount(), 0u);
            EXPECT_FALSE(MenuLayer::oped);
            EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);
            app->advance(0.4);
            // The table opens on the map of normal's highest open level.
            EXPECT_FLOAT_EQ(containerX(m->getMapLayer()), r.normal >= 25 ? -2000.0f : 0.0f);
            DataManager::getInstance().SetIntValue("Mod", 1);
        }
    }
}

// The mode list covers the menu: the map table beneath hears nothing while it shows, and a tap
// beside it closes it with the mode as it was.
TEST_F(MapTable, TheModeListClosesOnATapBesideIt)
{
    finishTutorial();
    save({{"Mode_2_lv", 1}, {"Today", deviceDate()}});
    MenuLayer* m = runMenu();
    tapOn(m->getMapLayer()->getModeButton());
    ModeLayer* modes = m->getModeLayer();
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(m->getPageState(), MenuLayer::kModePage);
    EXPECT_EQ(director().getEventDispatcher().getTopModal(), modes);
    // The map table's middle card lies beside the list's frame at its bottom.
    tapAt({640, 120});
    EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);
    EXPECT_EQ(modes->getChildrenCount(), 0u);
    EXPECT_FALSE(modes->isModal());
    EXPECT_FALSE(MenuLayer::oped);
    EXPECT_EQ(DataManager::getInstance().GetIntValue("Mod"), 1);
    // Closed, it covers nothing: the map table takes taps again.
    app->advance(0.4);
    tapAt({640, 330});
    EXPECT_EQ(m->getPageState(), MenuLayer::kLevelPage);
}

// During the tutorial the mode button is off, and the maps wait while the missions step's
// reward waits to be taken; without a reward ready (the day's kills cleared) they stay open, so
// that the player can earn it. Once the missions step is done only the sign-in is left, and
// the tutorial counts as over.
TEST_F(MapTable, TutorialGates)
{
    struct Row {
        const char* what;
        int guide20;
        int guide21;
        int kills; // the day's counter of the tutorial's mission
        bool tutorial;
        bool chooses;
    } rows[] = {
        {"before the missions step", 0, 0, 0, true, true},
        {"missions step, reward ready", 1, 0, 54, true, false},
        {"missions step, no reward ready", 1, 0, 10, true, true},
        {"missions step done", 1, 1, 54, false, true},
        {"missions step done without reaching it", 0, 1, 0, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        save({{"guide", 0},
              {"guide20", r.guide20},
              {"guide21", r.guide21},
              {"TaskPecent_4001", r.kills},
              {"Task01", 0},
              {"Today", deviceDate()}});
        MenuLayer* m = runMenu();
        EXPECT_EQ(saved("guide"), r.tutorial ? 0 : 1);
        EXPECT_EQ(m->getMapLayer()->getModeButton()->isTouchEnabled(), !r.tutorial);
        tapAt({640, 330});
        EXPECT_EQ(m->getPageState(), r.chooses ? MenuLayer::kLevelPage : MenuLayer::kMapPage);
    }
}

} // namespace
