#include "MenuFixture.h"
#include "engine/input/EventDispatcher.h"
#include "menus/DailyDate.h"
#include "menus/LevelLayer.h"
#include "menus/MapLayer.h"
#include "menus/SettingLayer.h"

namespace {

class LevelList : public MenuFixture {
protected:
    // The level list of the map in the mode, as the map table opens it.
    LevelLayer* open(int mode, int map)
    {
        MenuLayer* m = runMenu();
        DataManager::getInstance().SetIntValue("Mod", mode);
        DataManager::getInstance().SetIntValue("Map", map);
        m->creatlevel();
        return m->getLevelLayer();
    }
};

TEST_F(LevelList, GradesShowTheirPictures)
{
    // Level l of map 2 in hard mode holds grade g[l].
    const int grades[] = {0, 1, 4, 7, 9, -1};
    const char* pictures[] = {"", "F.png", "C.png", "S.png", "Level_NoGrade.png", "Level_NoGrade.png"};
    for (int l = 1; l <= 6; ++l) {
        save("Hard_2_" + std::to_string(l), grades[l - 1]);
    }
    save("Esay_2_1", 7); // another mode's grade is not shown
    save("Mode_3_lv", 31);
    LevelLayer* list = open(3, 2);
    for (int l = 1; l <= 6; ++l) {
        SCOPED_TRACE(l);
        eng::Sprite* grade = list->getGradeSprite(l);
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->isVisible(), grades[l - 1] != 0);
        if (grades[l - 1] != 0) {
            EXPECT_EQ(grade->getPictureName(), pictures[l - 1]);
        }
    }
}

// n = P + 6 - 6 m levels of map m are open: those are bright, the rest dimmed and deaf, and the
// marker stands on the newest. With all six open the layout's state stays and no marker shows.
TEST_F(LevelList, OpenLevelsAndTheMarker)
{
    struct Row {
        int progress;
        int map;
        int open;
    } rows[] = {{1, 1, 1}, {8, 2, 2}, {12, 2, 6}, {13, 2, 7}, {31, 5, 7}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.progress) + " map " + std::to_string(r.map));
        save("Mode_1_lv", r.progress);
        LevelLayer* list = open(1, r.map);
        EXPECT_EQ(list->getOpenCount(), r.open);
        for (int l = 1; l <= 6; ++l) {
            bool on = r.open > 6 || l <= r.open;
            EXPECT_EQ(list->getLevelButton(l)->isTouchEnabled(), on) << l;
            EXPECT_EQ(list->getLevelButton(l)->isBright(), on) << l;
            EXPECT_EQ(list->getMarker(l)->isVisible(), l == r.open) << l;
        }
    }
}

// The marker's brightness falls by 5 a frame to 0, rises back past 254, and so on; the back
// button stops it.
TEST_F(LevelList, MarkerPulse)
{
    save("Mode_1_lv", 3);
    LevelLayer* list = open(1, 1);
    eng::Sprite* marker = list->getMarker(3);
    app->step(1);
    EXPECT_EQ(list->getBrightness(), 250);
    EXPECT_EQ(marker->getColor(), eng::Color3B(250, 250, 250));
    app->step(50);
    EXPECT_EQ(list->getBrightness(), 0);
    app->step(1);
    EXPECT_EQ(list->getBrightness(), 5);
    app->step(50);
    EXPECT_EQ(list->getBrightness(), 255);
    app->step(1);
    EXPECT_EQ(list->getBrightness(), 250);
    list->animationOn = false;
    app->step(5);
    EXPECT_EQ(list->getBrightness(), 250);
}

TEST_F(LevelList, ALevelOpensOneUpgradeHub)
{
    finishTutorial();
    save({{"Mode_1_lv", 31}, {"Today", deviceDate()}});
    LevelLayer* list = open(1, 3);
    MenuLayer::settingoped = false;
    app->audio().takeEntries();
    pressOn(list->getLevelButton(4));
    EXPECT_EQ(played(kClick), 1);
    release();
    EXPECT_EQ(DataManager::getInstance().GetIntValue("Level"), 4);
    EXPECT_NE(fadingTo<UpgradeScene>(), nullptr);
    EXPECT_FLOAT_EQ(fadeTime(), 0.2f);
    EXPECT_FALSE(list->getLevelButton(4)->isTouchEnabled());
    auto* first = fadingTo<UpgradeScene>();
    tapOn(list->getLevelButton(4));
    tapOn(list->getLevelButton(5));
    EXPECT_EQ(fadingTo<UpgradeScene>(), first);
    EXPECT_EQ(director().getNextScene(), nullptr);
}

// A map the mode has not opened opens none of its levels, however the list was reached.
TEST_F(LevelList, AMapNotOpenOpensNoLevel)
{
    finishTutorial();
    save({{"Mode_1_lv", 3}, {"Today", deviceDate()}});
    LevelLayer* list = open(1, 2);
    EXPECT_LT(list->getOpenCount(), 1);
    for (int level = 1; level <= LevelLayer::kLevels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(list->getLevelButton(level)->isTouchEnabled());
        EXPECT_FALSE(list->getLevelButton(level)->isBright());
    }
    tapOn(list->getLevelButton(1));
    EXPECT_EQ(fadingTo(), nullptr);
    EXPECT_EQ(director().getNextScene(), nullptr);
}

// The level list covers the menu: a tap beside it goes back to a new map table, as the back
// button does; a touch on its frame, or a press slid from beside it onto the frame, does not.
TEST_F(LevelList, ATapBesideTheListGoesBackToTheMap)
{
    finishTutorial();
    save({{"Mode_1_lv", 31}, {"Today", deviceDate()}});
    LevelLayer* list = open(1, 1);
    MenuLayer* m = menu();
    ASSERT_EQ(m->getPageState(), MenuLayer::kLevelPage);
    MapLayer* map = m->getMapLayer();
    EXPECT_EQ(director().getEventDispatcher().getTopModal(), list);
    eng::Node* frame = find(list, "FrameSprite_Level");
    // On the frame, between the buttons.
    tapAt(frame->convertToWorldSpace({200, 200}));
    EXPECT_EQ(m->getPageState(), MenuLayer::kLevelPage);
    app->touchDown(0, {1200, 100});
    app->step(1);
    app->touchMove(0, frame->convertToWorldSpace({200, 200}));
    app->touchUp(0, frame->convertToWorldSpace({200, 200}));
    app->step(1);
    EXPECT_EQ(m->getPageState(), MenuLayer::kLevelPage);
    // The settings button beside it: the tap closes the list and opens nothing.
    tapOn(m->getButton("Button_Setting"));
    EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);
    EXPECT_EQ(childOf<SettingLayer>(m), nullptr);
    EXPECT_EQ(list->getChildrenCount(), 0u);
    EXPECT_FALSE(list->animationOn);
    EXPECT_FALSE(list->isModal());
    EXPECT_NE(m->getMapLayer(), map);
    EXPECT_EQ(director().getEventDispatcher().getTopModal(), nullptr);
    EXPECT_EQ(fadingTo(), nullptr);
}

// A level waits while a panel shows, and the tutorial plays its first two levels once: a level
// won is not played again, but a level lost is, whatever step its battle had marked (the menu
// brings the tutorial back to the level's checkpoint).
TEST_F(LevelList, Gates)
{
    struct Row {
        const char* what;
        int level;
        int guide;
        int easy; // "Mode_1_lv"
        int guide03, guide10, guide11;
        bool oped;
        bool starts;
    } rows[] = {
        {"after the tutorial", 1, 1, 6, 1, 1, 1, false, true},
        {"a panel shows", 1, 1, 6, 1, 1, 1, true, false},
        {"tutorial, level 1 first time", 1, 0, 1, 0, 0, 0, false, true},
        {"tutorial, level 1 lost after its first hint", 1, 0, 1, 1, 0, 0, false, true},
        {"tutorial, level 1 won", 1, 0, 2, 1, 0, 0, false, false},
        {"tutorial, level 2 first time", 2, 0, 2, 1, 1, 0, false, true},
        {"tutorial, level 2 lost after its weapon hint", 2, 0, 2, 1, 1, 1, false, true},
        {"tutorial, level 2 won", 2, 0, 3, 1, 1, 1, false, false},
        {"tutorial, level 3", 3, 0, 3, 1, 1, 1, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.guide != 0) {
            finishTutorial();
        } else {
            save({{"guide20", 0}, {"guide21", 0}});
        }
        save({{"guide", r.guide},
              {"guide03", r.guide03},
              {"guide10", r.guide10},
              {"guide11", r.guide11},
              {"Mode_1_lv", r.easy},
              {"Today", deviceDate()}});
        LevelLayer* list = open(1, 1);
        MenuLayer::oped = r.oped;
        tapOn(list->getLevelButton(r.level));
        EXPECT_EQ(fadingTo<UpgradeScene>() != nullptr, r.starts);
        if (fadingTo()) {
            app->advance(0.5);
        }
    }
}

} // namespace
