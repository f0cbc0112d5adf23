#include "menu_Fixture.h"
#include "menus/DailyDate.h"
#include "menus/LevelLayer.h"
#include "menus/MapLayer.h"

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

// A level waits while a panel shows, and the tutorial plays its first two levels once.
TEST_F(LevelList, Gates)
{
    struct Row {
        const char* what;
        int level;
        int guide;
        int guide03;
        int guide11;
        bool oped;
        bool starts;
    } rows[] = {
        {"after the tutorial", 1, 1, 1, 1, false, true},
        {"a panel shows", 1, 1, 1, 1, true, false},
        {"tutorial, level 1 first time", 1, 0, 0, 0, false, true},
        {"tutorial, level 1 again", 1, 0, 1, 0, false, false},
        {"tutorial, level 2 first time", 2, 0, 1, 0, false, true},
        {"tutorial, level 2 again", 2, 0, 1, 1, false, false},
        {"tutorial, level 3", 3, 0, 1, 1, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.guide != 0) {
            finishTutorial();
        }
        save({{"guide", r.guide}, {"guide03", r.guide03}, {"guide11", r.guide11}, {"Mode_1_lv", 6}, {"Today", deviceDate()}});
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
