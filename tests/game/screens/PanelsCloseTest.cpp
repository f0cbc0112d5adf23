// The mode and level lists close as the other panels do: by their close button or a tap beside
// their frame; the back key still opens the exit dialog over them.

#include <functional>

#include "engine/input/KeyCode.h"
#include "game/menus/MenuFixture.h"
#include "menus/LevelLayer.h"
#include "menus/MapLayer.h"
#include "menus/ModeLayer.h"
#include "menus/SignLayer.h"

// Opens the mode list or the level list on a menu cleared of the sign-in, closes it in one way,
// and compares the menu's state before and after. The two lists end differently: the mode list
// must leave the chosen mode alone and be able to open again, while the level list must bring up a
// new, visible map layer. MenuLayer::oped is static and so shared by the menus a test runs one
// after another. Each way therefore starts with a fresh menu, and the state is asserted before the
// closing step as well as after it.
class PanelsClose : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        finishTutorial();
        save({{"Mode_1_lv", 7}, {"Mode_2_lv", 1}});
    }

    // The menu without the day's sign-in, which opens over it on a new day.
    MenuLayer* menuAlone()
    {
        // A null menu is returned as it is, and each test asserts on it before use.
        MenuLayer* m = runMenu();
        if (m != nullptr) {
            while (SignLayer* sign = childOf<SignLayer>(m)) {
                sign->removeFromParent();
            }
        }
        return m;
    }
    // Goes through a real tap on the map layer, so it also shows whether the menu is taking
    // touches; the menu must have a map layer when this is called.
    ModeLayer* openModes(MenuLayer* m)
    {
        tapOn(find(m->getMapLayer(), "ModeSelected"));
        app->advance(0.2);
        return m->getModeLayer();
    }
    // Calls the menu directly instead of tapping, so it says nothing about touches.
    LevelLayer* openLevels(MenuLayer* m)
    {
        m->creatlevel();
        app->advance(0.2);
        return m->getLevelLayer();
    }
};

TEST_F(PanelsClose, TheModeListClosesByItsButtonOrATapBesideIt)
{
    // A known value to compare with after closing: a tap that also picked another mode would
    // change it. It is set once, so the second way also relies on the first having left it at 2.
    DataManager::getInstance().SetIntValue("Mod", 2);
    // The point (100, 100) has to stay outside the list's frame, or the second way no longer tests
    // a tap beside it.
    const std::vector<std::pair<std::string, std::function<void(ModeLayer*)>>> ways = {
        {"close button", [this](ModeLayer* list) { tapOn(find(list, "Mode_Close")); }},
        {"tap beside", [this](ModeLayer*) { tapAt({100, 100}); }},
    };
    for (const auto& [way, close] : ways) {
        MenuLayer* m = menuAlone();
        ASSERT_NE(m, nullptr);
        ModeLayer* list = openModes(m);
        ASSERT_NE(list, nullptr) << way;
        ASSERT_NE(find(list, "Mode_Close"), nullptr) << "the mode list has no close button";
        // Checked while the list is open, so that the false expected after closing is a real
        // change.
        ASSERT_TRUE(MenuLayer::oped);
        close(list);
        EXPECT_TRUE(list->isClosed()) << way;
        EXPECT_FALSE(MenuLayer::oped) << way;
        EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage) << way;
        // The mode stays as it was.
        EXPECT_EQ(DataManager::getInstance().GetIntValue("Mod"), 2) << way;
        // The menu takes touches again: the mode list opens anew.
        EXPECT_NE(openModes(m), list) << way;
    }
}

TEST_F(PanelsClose, TheLevelListGoesBackToTheMapByItsButtonOrATapBesideIt)
{
    const std::vector<std::pair<std::string, std::function<void(LevelLayer*)>>> ways = {
        {"close button", [this](LevelLayer* list) { tapOn(find(list, "Level_Close")); }},
        {"tap beside", [this](LevelLayer*) { tapAt({100, 100}); }},
    };
    for (const auto& [way, close] : ways) {
        MenuLayer* m = menuAlone();
        ASSERT_NE(m, nullptr);
        LevelLayer* list = openLevels(m);
        ASSERT_NE(list, nullptr) << way;
        ASSERT_NE(find(list, "Level_Close"), nullptr) << "the level list has no close button";
        // Kept only to compare addresses afterwards; the old layer is not used through this
        // pointer once the list has closed.
        MapLayer* before = m->getMapLayer();
        close(list);
        EXPECT_TRUE(list->isClosed()) << way;
        EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage) << way;
        // An ASSERT and not an EXPECT, because the visibility check below calls through this
        // pointer.
        ASSERT_NE(m->getMapLayer(), nullptr) << way;
        EXPECT_NE(m->getMapLayer(), before) << way;
        EXPECT_TRUE(m->getMapLayer()->isVisible()) << way;
    }
}

TEST_F(PanelsClose, TheBackKeyOpensTheExitDialogOverEitherList)
{
    for (int panel = 0; panel < 2; ++panel) {
        MenuLayer* m = menuAlone();
        ASSERT_NE(m, nullptr);
        // Pass 0 opens the modes and pass 1 the levels. Asserting that the list exists matters:
        // otherwise the dialog could open over a bare menu and the test would still pass.
        if (panel == 0) {
            ASSERT_NE(openModes(m), nullptr);
        } else {
            ASSERT_NE(openLevels(m), nullptr);
        }
        app->keyPress(eng::KeyCode::Back);
        app->keyRelease(eng::KeyCode::Back);
        app->step(2);
        EXPECT_TRUE(m->isExitDialogOpen()) << (panel == 0 ? "modes" : "levels");
    }
}
