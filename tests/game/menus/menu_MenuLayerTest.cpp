/*
 * Drives the main menu with taps and key presses in a headless application and checks which panels
 * open, what is paid and what is saved. A test writes the saved game first, builds the scene with
 * runMenu or show, then acts and reads the result from the layer, the saved game, the sound record
 * or the log. That order matters because counters, the starting map and the sign-in are decided
 * from saved values as the menu comes up. Tests with a table of rows build a menu per row inside
 * one application, so saved values, the current mode and the static panel flags carry over unless
 * a row sets them again.
 */
#include <functional>

#include "app/LogoScene.h"
#include "battle/NewPlayerGuide.h"
#include "menu_Fixture.h"
#include "menus/DailyDate.h"
#include "menus/LevelLayer.h"
#include "menus/LuckyLayer.h"
#include "menus/MapLayer.h"
#include "menus/MissionLayer.h"
#include "menus/ModeLayer.h"
#include "menus/SettingLayer.h"
#include "menus/ShopLayer.h"
#include "menus/SignLayer.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

class Menu : public MenuFixture {};

TEST_F(Menu, BuildsFromItsLayoutsWithTheSavedCounters)
{
    // Saved before the scene exists, so the two counter texts below can only get these numbers by
    // reading the saved game.
    save({{"Coin", 1234}, {"Diamond", 56}});
    MenuLayer* m = runMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);
    ASSERT_NE(m->getMapLayer(), nullptr);
    EXPECT_EQ(m->getMapLayer()->getLocalZOrder(), 5);
    EXPECT_EQ(find<eng::ui::Text>(m, "Text_Money")->getString(), "1234");
    EXPECT_EQ(find<eng::ui::Text>(m, "Text_Gold")->getString(), "56");
    ASSERT_NE(find(m, "MenuBG"), nullptr);
    EXPECT_EQ(find(m, "MenuScene")->getLocalZOrder(), -2);
    EXPECT_EQ(find(m, "MenuLayer")->getLocalZOrder(), 40);
    // The device's clock answered the time request in the next frame.
    EXPECT_EQ(m->getServerDateText().size(), 10u);
    EXPECT_EQ(DataManager::getInstance().getDate(), deviceDate());
    EXPECT_EQ(saved("TaskDate"), deviceDate());
    // Searches the whole record instead of its last entry, so other analytics calls around the
    // menu's start do not matter.
    bool entered = false;
    for (const auto& c : analytics::Tracker::calls()) {
        entered = entered || (c.operation == "event" && c.text.find("into_menu") != std::string::npos);
    }
    EXPECT_TRUE(entered);
}

// The back key opens one exit dialog; "stay" closes it and the key opens it again; "quit"
// reports the end and asks the host to end the program.
TEST_F(Menu, ExitDialog)
{
    MenuLayer* m = runMenu();
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    ASSERT_TRUE(m->isExitDialogOpen());
    // Kept to show that a second back key leaves the same dialog in place instead of replacing it.
    eng::Node* first = m->getExitDialog();
    EXPECT_EQ(first->getLocalZOrder(), 1100);
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    EXPECT_EQ(m->getExitDialog(), first);
    // The pointer check alone would miss a second dialog that was added but not remembered, so the
    // children holding an ExitBG are counted too.
    int dialogs = 0;
    for (const auto& c : m->getChildren()) {
        dialogs += find(c.get(), "ExitBG") ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);
    tapOn(find(first, "Button_Cancle"));
    EXPECT_FALSE(m->isExitDialogOpen());
    EXPECT_EQ(m->getExitDialog(), nullptr);
    // Other keys do nothing.
    app->keyRelease(eng::KeyCode::Enter);
    app->step(1);
    EXPECT_FALSE(m->isExitDialogOpen());
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    ASSERT_TRUE(m->isExitDialogOpen());
    // SetUp clears the exit request. Checking it here shows that neither the back key nor the stay
    // button raised it, so the quit button must have.
    EXPECT_FALSE(eng::HostBridge::exitRequested());
    tapOn(find(m->getExitDialog(), "Button_Confim"));
    EXPECT_TRUE(eng::HostBridge::exitRequested());
    ASSERT_FALSE(analytics::Tracker::calls().empty());
    EXPECT_EQ(analytics::Tracker::calls().back().operation, "end");
}

// Which panel each button opens, by tutorial state and the panel flags.
TEST_F(Menu, PanelsByTutorialAndFlags)
{
    // One press under one state: guide and guide20 are saved flags, oped and settingoped are the
    // static panel flags, and opened looks for the panel that belongs to the button.
    struct Row {
        const char* button;
        int guide;
        int guide20;
        bool oped;
        bool settingoped;
        bool opens;
        std::function<bool(MenuLayer*)> opened;
    };
    // Wraps each probe in a lambda of one shape, which then converts to the std::function held by
    // a row.
    auto has = [](auto probe) { return [probe](MenuLayer* m) { return probe(m); }; };
    auto shop = has([](MenuLayer* m) { return childOf<ShopLayer>(m) != nullptr; });
    auto settings = has([](MenuLayer* m) { return childOf<SettingLayer>(m) != nullptr; });
    auto lucky = has([](MenuLayer* m) { return childOf<LuckyLayer>(m) != nullptr; });
    auto missions = has([](MenuLayer* m) { return childOf<MissionLayer>(m) != nullptr; });
    auto gift = has([](MenuLayer* m) { return m->getGiftBuyButton() != nullptr; });
    const Row rows[] = {
        {"Button_Money", 1, 1, false, false, true, shop},
        {"Button_Gold", 1, 1, true, false, true, shop}, // a gift popup does not block the shop
        {"Button_Money", 0, 1, false, false, false, shop},
        {"Button_Money", 1, 1, false, true, false, shop},
        {"Button_Setting", 0, 0, false, false, true, settings},
        {"Button_Setting", 1, 1, true, false, true, settings},
        {"Button_Setting", 1, 1, false, true, false, settings},
        {"Button_Lucky", 1, 1, false, false, true, lucky},
        {"Button_Lucky", 0, 1, false, false, false, lucky},
        {"Button_Lucky", 1, 1, true, false, false, lucky},
        {"Button_Lucky", 1, 1, false, true, false, lucky},
        {"Button_Task", 1, 1, false, false, true, missions},
        {"Button_Task", 1, 0, false, false, false, missions},
        {"Button_Task", 1, 1, false, true, false, missions},
        {"Button_Gift", 1, 1, false, false, true, gift},
        {"Button_Gift", 1, 1, false, true, true, gift}, // settings do not block the gift
        {"Button_Gift", 1, 1, true, false, false, gift},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.button) + " guide " + std::to_string(r.guide) + " oped " + std::to_string(r.oped) +
                     " settingoped " + std::to_string(r.settingoped));
        // finishTutorial writes 1 to the whole set of guide flags. The other branch resets guide
        // alone, so the rest keep what earlier rows left.
        if (r.guide != 0) {
            finishTutorial();
        } else {
            save("guide", 0);
        }
        // Must follow finishTutorial, which would set guide20 back to 1. Giving both dates today's
        // value keeps the sign-in from opening by itself over the buttons.
        save({{"guide20", r.guide20}, {"Today", deviceDate()}, {"TaskDate", deviceDate()}});
        MenuLayer* m = runMenu();
        // Set after the menu has settled, so the tap meets exactly this row's flags, whatever the
        // previous row's panel left in them.
        MenuLayer::oped = r.oped;
        MenuLayer::settingoped = r.settingoped;
        // Called for its side effect: played empties the sound record, so the count after the tap
        // covers that tap alone.
        played(kClick);
        tapOn(m->getButton(r.button));
        EXPECT_EQ(r.opened(m), r.opens);
        // Every bar button but the gift clicks on the press, allowed or not.
        EXPECT_EQ(played(kClick), std::string(r.button) == "Button_Gift" ? 0 : 1);
        // The shop and the settings raise settingoped, the lucky draw and the missions raise oped.
        // A new panel has to raise the right one, since the buttons test them separately.
        if (r.opens && std::string(r.button) != "Button_Gift") {
            EXPECT_TRUE(std::string(r.button) == "Button_Money" || std::string(r.button) == "Button_Gold" ||
                                std::string(r.button) == "Button_Setting"
                            ? MenuLayer::settingoped
                            : MenuLayer::oped);
        }
    }
}

TEST_F(Menu, ShopFromTheMenuHasTagZeroAndSettingsStaysOpenToOne)
{
    finishTutorial();
    save("Today", deviceDate());
    MenuLayer* m = runMenu();
    tapOn(m->getButton("Button_Money"));
    auto* shop = childOf<ShopLayer>(m);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getTag(), ShopLayer::kFromMenu);
    EXPECT_EQ(shop->getLocalZOrder(), 25);
    // The open shop has raised settingoped, which blocks the settings button. Clearing it by hand
    // lets both panels be open together, with the settings above the shop at 30 over 25.
    MenuLayer::settingoped = false;
    tapOn(m->getButton("Button_Setting"));
    ASSERT_NE(childOf<SettingLayer>(m), nullptr);
    EXPECT_EQ(childOf<SettingLayer>(m)->getLocalZOrder(), 30);
}

// The sign-in opens by itself on a day it has not seen, once the tutorial is over.
TEST_F(Menu, SignInOpensOnANewDay)
{
    const int today = deviceDate();
    // The day that counts is taskDate, or the device's day when taskDate is 0; the sign-in opens
    // if it differs from savedToday and guide is set. With savedToday at today and taskDate
    // 20200101 they differ, so it opens; with both at 20200101 it stays shut.
    struct Row {
        int guide;
        int savedToday;
        int taskDate;
        bool opens;
    } rows[] = {
        {1, 0, 0, true},
        {1, today, 0, false},
        {1, today, today, false},
        {1, 20200101, 0, true},
        {1, today, 20200101, true}, // the server's last day counts over the device's
        {1, 20200101, 20200101, false},
        {0, 0, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.guide) + " " + std::to_string(r.savedToday) + " " + std::to_string(r.taskDate));
        if (r.guide != 0) {
            finishTutorial();
        }
        save({{"guide", r.guide}, {"Today", r.savedToday}, {"TaskDate", r.taskDate}});
        // Uses show instead of runMenu, whose extra 0.4 seconds are there to let the time reply
        // in; the check is about the dates saved by the row.
        show(MenuScene::create());
        auto* sign = childOf<SignLayer>(menu());
        EXPECT_EQ(sign != nullptr, r.opens);
        if (sign) {
            EXPECT_EQ(sign->getLocalZOrder(), 25);
        }
    }
}

TEST_F(Menu, ProgressPicksTheMapTheModeOpensOn)
{
    // Each map has six levels, so the index is (progress - 1) / 6 held within 0 and 4. Progress 6
    // gives 5 / 6 = 0, 7 gives 1, and 31 gives 5, which is held at 4.
    struct Row {
        int progress;
        int index;
    } rows[] = {{0, 0}, {1, 0}, {6, 0}, {7, 1}, {13, 2}, {25, 4}, {30, 4}, {31, 4}, {99, 4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.progress);
        save("Mode_1_lv", r.progress);
        MenuLayer* m = runMenu();
        MapLayer* map = m->getMapLayer();
        EXPECT_EQ(map->getStartIndex(), r.index);
        // Tables lie 500 units apart and the container moves left, so index 2 puts it at -1000.
        EXPECT_FLOAT_EQ(map->getScroll()->getInnerContainerPosition().x, -500.0f * r.index);
        // Markers and tables count from 1 while the index counts from 0, hence k == r.index + 1.
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(map->getMarker(k)->isVisible(), k == r.index + 1) << k;
            EXPECT_FLOAT_EQ(map->getTable(k)->getScale(), k == r.index + 1 ? 1.0f : 0.6f) << k;
        }
        // FlashMap turns the table the same way after a mode is chosen.
        save("Mode_2_lv", r.progress);
        DataManager::getInstance().SetIntValue("Mod", 2);
        // Passes the mirrored index first, 4 for a row of index 0 and 0 for a row of index 4, so
        // the final position has to come from FlashMap.
        map->MapTableInit(4 - r.index);
        app->advance(0.4);
        m->FlashMap();
        app->advance(0.4);
        EXPECT_FLOAT_EQ(map->getScroll()->getInnerContainerPosition().x, -500.0f * r.index);
        // The next row saves its progress under Mode_1_lv, so the mode has to be 1 again before
        // its menu is built.
        DataManager::getInstance().SetIntValue("Mod", 1);
    }
}

TEST_F(Menu, AModeOutsideOneToThreeReadsAsOne)
{
    // The two modes lead to different maps: 13 gives index 2 and 31 would give index 4. The 2
    // expected below therefore proves that mode 1's progress was read.
    save({{"Mode_1_lv", 13}, {"Mode_2_lv", 31}});
    DataManager::getInstance().mode = 7;
    MenuLayer* m = runMenu();
    EXPECT_EQ(DataManager::getInstance().GetIntValue("Mod"), 1);
    EXPECT_EQ(m->getMapLayer()->getStartIndex(), 2);
}

// Back: the map table leaves for a new logo scene, the level list returns to a new map table,
// the mode list stays.
TEST_F(Menu, BackButtonByPage)
{
    MenuLayer* m = runMenu();
    MapLayer* first = m->getMapLayer();
    tapAt({640, 330});
    ASSERT_EQ(m->getPageState(), MenuLayer::kLevelPage);
    LevelLayer* levels = m->getLevelLayer();
    ASSERT_NE(levels, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(levels->getLocalZOrder(), 7);

    tapOn(m->getButton("Button_Back"));
    EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);
    // The list is still read after it was left, so Back must empty the layer and stop its marker
    // without destroying the object at once.
    EXPECT_FALSE(levels->animationOn);
    EXPECT_EQ(levels->getChildrenCount(), 0u);
    EXPECT_NE(m->getMapLayer(), first);
    EXPECT_TRUE(m->getMapLayer()->isVisible());
    EXPECT_EQ(fadingTo(), nullptr);

    save("guide", 1);
    m->creatmod();
    ASSERT_EQ(m->getPageState(), MenuLayer::kModePage);
    tapOn(m->getButton("Button_Back"));
    EXPECT_EQ(m->getPageState(), MenuLayer::kModePage);
    EXPECT_EQ(fadingTo(), nullptr);

    // Back does nothing on the mode page, so the state is put back by hand to reach the map page's
    // way out.
    m->setPageState(MenuLayer::kMapPage);
    tapOn(m->getButton("Button_Back"));
    EXPECT_NE(fadingTo<LogoScene>(), nullptr);
    EXPECT_FLOAT_EQ(fadeTime(), 0.2f);
    // The menu is emptied as soon as the fade starts, while its scene is still the outgoing one;
    // this is what keeps m valid here.
    EXPECT_EQ(m->getChildrenCount(), 0u);
}

// The gift: 100 diamonds, 200000 coins, three guns added once, and gone for good.
TEST_F(Menu, GiftPack)
{
    save({{"Coin", 5000}, {"Diamond", 5}});
    // One of the gift's guns is owned already.
    weaponsSeenBefore();
    writeOwnList(R"([{"ID":3001,"Equiped":0},{"ID":3013,"Equiped":2}])");
    MenuLayer* m = runMenu();
    tapOn(m->getButton("Button_Gift"));
    ASSERT_NE(m->getGiftBuyButton(), nullptr);
    EXPECT_TRUE(MenuLayer::oped);
    EXPECT_EQ(m->getGiftBuyButton()->getLocalZOrder(), 1001);
    EXPECT_EQ(m->getGiftBuyButton()->getPosition(), eng::Vec2(640, 135));
    EXPECT_EQ(m->getGiftCloseButton()->getPosition(), eng::Vec2(1050, 550));
    tapOn(m->getGiftBuyButton());
    EXPECT_EQ(m->getGiftBuyButton(), nullptr);
    EXPECT_FALSE(MenuLayer::oped);
    EXPECT_EQ(saved("Coin"), 205000);
    EXPECT_EQ(saved("Diamond"), 105);
    EXPECT_EQ(find<eng::ui::Text>(m, "Text_Money")->getString(), "205000");
    // The gift holds guns 3012, 3013 and 3015. The owned 3013 keeps its Equiped value of 2 and is
    // not added twice; the other two are appended with -1.
    EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":0},{"ID":3013,"Equiped":2},)"
                             R"({"ID":3012,"Equiped":-1},{"ID":3015,"Equiped":-1}])");
    EXPECT_FALSE(m->getButton("Button_Gift")->isVisible());
    // The default passed is true, so a false result shows that the key was really stored.
    EXPECT_FALSE(eng::KeyValueStore::getInstance().getBoolForKey("gift", true));

    // A second menu has to find the stored key while it is built, and then both hides and disables
    // the button.
    MenuLayer* later = runMenu();
    EXPECT_FALSE(later->getButton("Button_Gift")->isVisible());
    EXPECT_FALSE(later->getButton("Button_Gift")->isEnabled());
}

TEST_F(Menu, GiftWithADamagedGunListStillPaysAndCloseTakesNothing)
{
    weaponsSeenBefore();
    writeOwnList("not json");
    MenuLayer* m = runMenu();
    tapOn(m->getButton("Button_Gift"));
    tapOn(m->getGiftCloseButton());
    EXPECT_EQ(m->getGiftBuyButton(), nullptr);
    EXPECT_FALSE(MenuLayer::oped);
    // A new saved game starts with 5 diamonds, so 5 means that closing paid nothing, and the 105
    // further down is one gift.
    EXPECT_EQ(saved("Diamond"), 5);
    EXPECT_TRUE(m->getButton("Button_Gift")->isVisible());

    tapOn(m->getButton("Button_Gift"));
    // Empties the captured log so that the ParseError found below comes from the purchase.
    eng::log::takeCaptured();
    tapOn(m->getGiftBuyButton());
    EXPECT_EQ(saved("Diamond"), 105);
    // A list that cannot be parsed is left as it was, not overwritten with the gift's guns, and
    // the diamonds are paid all the same.
    EXPECT_EQ(readOwnList(), "not json");
    EXPECT_NE(eng::log::takeCaptured().find("ParseError"), std::string::npos);
}

// The time reply: the date after the marker reaches DataManager; anything else changes nothing.
TEST_F(Menu, TimeReplies)
{
    // The text kept is the ten characters after the marker: "2027,3,9,1" for the first row, whose
    // date is 2027 * 10000 + 3 * 100 + 9 = 20270309. Six characters are too few, so nothing is
    // kept; ten letters are kept as text but give no date.
    struct Row {
        const char* what;
        bool succeeded;
        std::string body;
        std::string text; // serverDateText afterwards
        int date;         // DataManager's date afterwards
    } rows[] = {
        {"a day", true, "x var beginAdd = new Date(2027,3,9,10,11,12);", "2027,3,9,1", 20270309},
        {"failed", false, "var beginAdd = new Date(2028,1,1,0,0,0);", "", 0},
        {"no marker", true, "<html>down for repairs</html>", "", 0},
        {"cut short", true, "var beginAdd = new Date(2028,1", "", 0},
        {"no day", true, "var beginAdd = new Date(abcdefghijkl", "abcdefghij", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        eng::HttpResponse response;
        response.succeeded = r.succeeded;
        response.responseCode = r.succeeded ? 200 : 0;
        response.body = r.body;
        response.tag = "1";
        response.errorBuffer = r.succeeded ? "" : "refused";
        // runMenu lets the menu's own time request finish first. The date and TaskDate are then
        // reset, so a change seen below comes from the reply handed in by the row.
        MenuLayer* fresh = runMenu();
        DataManager::getInstance().date = 0;
        save("TaskDate", 20200101);
        const std::string before = fresh->getServerDateText();
        eng::log::takeCaptured();
        fresh->onHttpRequestCompleted(nullptr, &response);
        // An empty text in the row stands for no change, so the text from the menu's own request
        // must still be there.
        EXPECT_EQ(fresh->getServerDateText(), r.text.empty() ? before : r.text);
        EXPECT_EQ(DataManager::getInstance().getDate(), r.date);
        EXPECT_EQ(saved("TaskDate"), r.date != 0 ? r.date : 20200101);
        std::string log = eng::log::takeCaptured();
        EXPECT_NE(log.find("request Action Code = 1"), std::string::npos);
        EXPECT_EQ(log.find("response failed") != std::string::npos, !r.succeeded);
    }
    menu()->onHttpRequestCompleted(nullptr, nullptr); // no response: nothing happens
}

// The tutorial's missions step: hint and pointer, moved by the missions button, then the
// sign-in; taking it ends the tutorial.
TEST_F(Menu, MissionsTutorialStep)
{
    // guide stays unset while guide20 is set, the state in which the missions button works but the
    // lucky draw does not.
    save({{"guide20", 1}, {"guide21", 0}});
    MenuLayer* m = runMenu();
    ASSERT_NE(m->getGuideSprite(), nullptr);
    EXPECT_EQ(m->getGuideSprite()->getPictureName(), "guide11.png");
    EXPECT_AT(m->getGuideSprite(), 640, 576);
    EXPECT_EQ(m->getGuideSprite()->getLocalZOrder(), 1000);
    ASSERT_NE(m->getGuidePointer(), nullptr);
    EXPECT_AT(m->getGuidePointer(), 128, 216);

    // The lucky draw waits for the tutorial; the missions open.
    tapOn(m->getButton("Button_Lucky"));
    EXPECT_EQ(childOf<LuckyLayer>(m), nullptr);
    tapOn(m->getButton("Button_Task"));
    ASSERT_NE(childOf<MissionLayer>(m), nullptr);
    EXPECT_EQ(childOf<MissionLayer>(m)->getLocalZOrder(), 15);
    EXPECT_AT(m->getGuidePointer(), 896, 331.2f);

    // Called directly to move the tutorial on: the picture and the pointer change, and the sign-in
    // is added to the menu.
    m->showguide();
    EXPECT_EQ(m->getGuideSprite()->getPictureName(), "guide12.png");
    EXPECT_AT(m->getGuidePointer(), 384, 360);
    ASSERT_NE(childOf<SignLayer>(m), nullptr);

    m->removeguide();
    EXPECT_EQ(m->getGuideSprite(), nullptr);
    EXPECT_EQ(m->getGuidePointer(), nullptr);
    // removeguide also saves guide, the flag that the shop and lucky draw buttons wait for, so
    // ending the tutorial is what unlocks them.
    EXPECT_EQ(saved("guide"), 1);
}

} // namespace
