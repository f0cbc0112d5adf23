#include <functional>

#include "MenuFixture.h"
#include "app/LogoScene.h"
#include "battle/NewPlayerGuide.h"
#include "data/DeviceClock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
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

class Menu : public MenuFixture {
protected:
    void TearDown() override
    {
        eng::HttpClient::getInstance().setResponder(nullptr);
        eng::HttpClient::getInstance().cancelAll();
        std::filesystem::remove(writableDir() / "settings.json");
        eng::Settings::getInstance().reload();
        DeviceClock::setDate(0);
        MenuFixture::TearDown();
    }

    // A time server answers every time request with the reply.
    static void serve(const eng::HttpResponse& reply)
    {
        std::ofstream(writableDir() / "settings.json", std::ios::trunc) << R"({"time.server": "time.example"})";
        eng::Settings::getInstance().reload();
        eng::HttpClient::getInstance().setResponder([reply](const eng::HttpRequest& request) {
            eng::HttpResponse r = reply;
            r.tag = request.tag;
            return r;
        });
    }
    static eng::HttpResponse reply(const std::string& body, bool succeeded = true)
    {
        eng::HttpResponse r;
        r.succeeded = succeeded;
        r.responseCode = succeeded ? 200 : 0;
        r.body = body;
        r.errorBuffer = succeeded ? "" : "refused";
        return r;
    }
    static eng::HttpResponse dateReply(int yyyymmdd)
    {
        return reply("x var beginAdd = new Date(" + std::to_string(yyyymmdd / 10000) + "," +
                     std::to_string(yyyymmdd / 100 % 100) + "," + std::to_string(yyyymmdd % 100) + ",10,11,12);");
    }
    // Today's reward of the sign-in panel the menu shows, taken; false without one.
    bool takeSignIn()
    {
        auto* sign = childOf<SignLayer>(menu());
        if (sign == nullptr || !sign->hasRewardToday()) {
            return false;
        }
        tapOn(sign->getDayButton(sign->getToday()));
        return childOf<SignLayer>(menu()) == nullptr;
    }
};

TEST_F(Menu, BuildsFromItsLayoutsWithTheSavedCounters)
{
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
    // Over the map table, under the level list and the panels.
    EXPECT_EQ(find(m, "MenuLayer")->getLocalZOrder(), 6);
    // The device's clock answered the time request in the next frame.
    EXPECT_EQ(m->getServerDateText().size(), 10u);
    EXPECT_EQ(DataManager::getInstance().getDate(), deviceDate());
    EXPECT_EQ(saved("TaskDate"), deviceDate());
    bool entered = false;
    for (const auto& c : analytics::Tracker::calls()) {
        entered = entered || (c.operation == "event" && c.text.find("into_menu") != std::string::npos);
    }
    EXPECT_TRUE(entered);
}

// The back key opens one exit dialog, which covers the menu; the back key again, like "stay",
// closes it, and the key opens it again; "quit" reports the end and asks the host to end the
// program.
TEST_F(Menu, ExitDialog)
{
    finishTutorial();
    save("Today", deviceDate());
    MenuLayer* m = runMenu();
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    ASSERT_TRUE(m->isExitDialogOpen());
    eng::Node* first = m->getExitDialog();
    EXPECT_EQ(first->getLocalZOrder(), 1100);
    EXPECT_EQ(director().getEventDispatcher().getTopModal(), first);
    // Beneath it the menu hears nothing: neither the settings button nor the map table.
    tapOn(m->getButton("Button_Setting"));
    tapAt({640, 330});
    EXPECT_EQ(childOf<SettingLayer>(m), nullptr);
    EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);

    // A second back key answers "stay": one dialog at most, and none after it.
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    EXPECT_FALSE(m->isExitDialogOpen());
    EXPECT_EQ(m->getExitDialog(), nullptr);
    int dialogs = 0;
    for (const auto& c : m->getChildren()) {
        dialogs += find(c.get(), "ExitBG") ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(director().getEventDispatcher().getTopModal(), nullptr);

    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    ASSERT_TRUE(m->isExitDialogOpen());
    tapOn(find(m->getExitDialog(), "Button_Cancle"));
    EXPECT_FALSE(m->isExitDialogOpen());
    EXPECT_EQ(m->getExitDialog(), nullptr);
    // Other keys do nothing.
    app->keyRelease(eng::KeyCode::Enter);
    app->step(1);
    EXPECT_FALSE(m->isExitDialogOpen());
    // Over a panel too.
    tapOn(m->getButton("Button_Setting"));
    ASSERT_NE(childOf<SettingLayer>(m), nullptr);
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    ASSERT_TRUE(m->isExitDialogOpen());
    EXPECT_EQ(director().getEventDispatcher().getTopModal(), m->getExitDialog());
    EXPECT_FALSE(eng::HostBridge::exitRequested());
    tapOn(find(m->getExitDialog(), "Button_Confim"));
    EXPECT_TRUE(eng::HostBridge::exitRequested());
    ASSERT_FALSE(analytics::Tracker::calls().empty());
    EXPECT_EQ(analytics::Tracker::calls().back().operation, "end");
}

// Which panel each button opens, by tutorial state and the panel flags.
TEST_F(Menu, PanelsByTutorialAndFlags)
{
    struct Row {
        const char* button;
        int guide;
        int guide20;
        bool oped;
        bool settingoped;
        bool opens;
        std::function<bool(MenuLayer*)> opened;
    };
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
        if (r.guide != 0) {
            finishTutorial();
        } else {
            save({{"guide", 0}, {"guide21", 0}});
        }
        save({{"guide20", r.guide20}, {"Today", deviceDate()}, {"TaskDate", deviceDate()}});
        MenuLayer* m = runMenu();
        MenuLayer::oped = r.oped;
        MenuLayer::settingoped = r.settingoped;
        played(kClick);
        tapOn(m->getButton(r.button));
        EXPECT_EQ(r.opened(m), r.opens);
        // Every bar button but the gift clicks on the press, allowed or not.
        EXPECT_EQ(played(kClick), std::string(r.button) == "Button_Gift" ? 0 : 1);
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
    MenuLayer::settingoped = false;
    // The shop covers the menu: the settings button beneath it hears nothing until it closes.
    tapOn(m->getButton("Button_Setting"));
    EXPECT_EQ(childOf<SettingLayer>(m), nullptr);
    tapOn(find(shop->getLayout(), "Shop_Close"));
    tapOn(m->getButton("Button_Setting"));
    ASSERT_NE(childOf<SettingLayer>(m), nullptr);
    EXPECT_EQ(childOf<SettingLayer>(m)->getLocalZOrder(), 30);
}

// The sign-in opens by itself on a day it has not counted, once the tutorial is over. The day
// is today's, whatever the missions' saved day says.
TEST_F(Menu, SignInOpensOnANewDay)
{
    const int today = 20261230;
    DeviceClock::setDate(today);
    struct Row {
        const char* what;
        int guide;
        int savedToday;
        int taskDate;
        bool opens;
    } rows[] = {
        {"first use", 1, 0, 0, true},
        {"taken today", 1, today, 0, false},
        {"taken today, missions' day today", 1, today, today, false},
        {"taken days ago", 1, 20261201, 0, true},
        {"taken today, missions' day long ago", 1, today, 20200101, false},
        {"taken long ago, missions' day too", 1, 20200101, 20200101, true},
        {"taken yesterday, missions' day tomorrow", 1, 20261229, 20261231, true},
        {"taken on a day the clock has since gone back from", 1, 20270105, 0, false},
        {"a day beyond every clock", 1, 99991231, 0, false},
        {"during the tutorial", 0, 0, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.guide != 0) {
            finishTutorial();
        } else {
            save({{"guide20", 0}, {"guide21", 0}});
        }
        save({{"guide", r.guide}, {"Today", r.savedToday}, {"TaskDate", r.taskDate}});
        runMenu();
        auto* sign = childOf<SignLayer>(menu());
        EXPECT_EQ(sign != nullptr, r.opens);
        if (sign) {
            EXPECT_EQ(sign->getLocalZOrder(), 25);
            EXPECT_EQ(sign->signDate, today);
        }
    }
}

// The menu decides on the sign-in once the time reply has settled the day, not before: on the
// first menu of a new day the panel is there as soon as the reply is.
TEST_F(Menu, TheSignInWaitsForTheTimeReply)
{
    const int today = 20261230;
    DeviceClock::setDate(today);
    struct Row {
        const char* what;
        bool server;
        eng::HttpResponse answer;
        int date; // the day settled
    } rows[] = {
        {"the device's clock answers", false, {}, today},
        {"the server answers", true, dateReply(today), today},
        {"the server answers a day ahead", true, dateReply(20261231), 20261231},
        {"the server's reply is refused", true, dateReply(20270301), today},
        {"the request fails", true, reply("", false), today},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.server) {
            serve(r.answer);
        }
        finishTutorial();
        save({{"Today", 20261229}, {"TaskDate", 20261229}});
        DataManager::getInstance().date = 0;
        auto scene = MenuScene::create();
        auto* fresh = dynamic_cast<MenuLayer*>(scene->getChildren()[0].get());
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(childOf<SignLayer>(fresh), nullptr) << "decided before the reply";
        show(scene);
        app->step(1);
        ASSERT_EQ(menu(), fresh);
        EXPECT_EQ(DataManager::getInstance().getDate(), r.date);
        auto* sign = childOf<SignLayer>(fresh);
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->signDate, r.date);
        // One panel: the wait for the reply has ended with it.
        if (&r == &rows[0]) {
            app->advance(MenuLayer::kTimeReplyWait + 0.5);
            EXPECT_EQ(countOf<SignLayer>(fresh), 1);
        }
        eng::HttpClient::getInstance().setResponder(nullptr);
    }
}

// Without a reply the device's clock settles the day after the wait, and the sign-in opens then.
TEST_F(Menu, WithoutATimeReplyTheSignInOpensAfterTheWait)
{
    DeviceClock::setDate(20261230);
    serve(dateReply(20261230));
    finishTutorial();
    save({{"Today", 20261229}, {"TaskDate", 20261229}});
    show(MenuScene::create());
    ASSERT_EQ(eng::HttpClient::getInstance().cancel("1"), 1);
    eng::log::takeCaptured();
    app->advance(MenuLayer::kTimeReplyWait - 0.5);
    EXPECT_EQ(childOf<SignLayer>(menu()), nullptr);
    EXPECT_EQ(DataManager::getInstance().getDate(), 0);
    app->advance(1.0);
    ASSERT_NE(childOf<SignLayer>(menu()), nullptr);
    EXPECT_EQ(DataManager::getInstance().getDate(), 20261230);
    EXPECT_EQ(saved("TaskDate"), 20261230);
    EXPECT_NE(eng::log::takeCaptured().find("no time reply yet; the device's date 20261230 is used"),
              std::string::npos);

    // A reply that comes after all changes the day but opens no second panel.
    menu()->onHttpRequestCompleted(nullptr, [] {
        static eng::HttpResponse late = dateReply(20261231);
        late.tag = "1";
        return &late;
    }());
    EXPECT_EQ(DataManager::getInstance().getDate(), 20261231);
    EXPECT_EQ(countOf<SignLayer>(menu()), 1);
}

// A day counts once, with the device's clock or the server's reply moved back and forth: the
// sign-in opens on each day once, and never again for a day counted.
TEST_F(Menu, TheSignInCannotBeTakenTwiceByMovingTheClock)
{
    finishTutorial();
    save({{"Today", 0}, {"PreDate", 0}});
    struct Step {
        const char* what;
        int device;
        int reply; // the server's day; 0: no server, the device's clock answers
        bool opens;
    } steps[] = {
        {"the first day", 20261230, 0, true},
        {"the same day again", 20261230, 0, false},
        {"the clock back a day", 20261229, 0, false},
        {"the clock back a year", 20251230, 0, false},
        {"the clock back to 2000", 20000101, 0, false},
        {"the clock back to year 1", 10101, 0, false},
        {"the clock right again", 20261230, 0, false},
        {"the server a day behind", 20261230, 20261229, false},
        {"the server a day ahead", 20261230, 20261231, true},
        {"the server back on the day", 20261230, 20261230, false},
        {"the server ahead again", 20261230, 20261231, false},
        {"the clock a week ahead, the server refused", 20270106, 20261230, true},
        {"the clock back", 20261231, 20261231, false},
        {"the real day after", 20261231, 0, false},
        {"the clock to 9999", 99991231, 0, false},
        {"the day the clock had reached", 20270106, 0, false},
        {"the day after it", 20270107, 0, true},
    };
    int coins = saved("Coin");
    int diamonds = saved("Diamond");
    int taken = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        DeviceClock::setDate(step.device);
        if (step.reply != 0) {
            serve(dateReply(step.reply));
        } else {
            eng::HttpClient::getInstance().setResponder(nullptr);
            std::filesystem::remove(writableDir() / "settings.json");
            eng::Settings::getInstance().reload();
        }
        runMenu();
        EXPECT_EQ(takeSignIn(), step.opens);
        taken += step.opens ? 1 : 0;
    }
    // Four days, each once: days 1 and 2, a new cycle's day 1 a week on, and its day 2.
    EXPECT_EQ(taken, 4);
    EXPECT_EQ(saved("Coin"), coins + 1000 + 1000);
    EXPECT_EQ(saved("Diamond"), diamonds + 1 + 1);
}

// Days an unchecked time reply once left far beyond every clock: the menu repairs them, counts
// today as taken, and the next day opens the sign-in and new missions.
TEST_F(Menu, DaysBeyondEveryClockAreRepaired)
{
    finishTutorial();
    save({{"Today", 99991231},
          {"PreDate", 99991231},
          {"TaskDate", 99991231},
          {"Task01", 4001},
          {"Task02", 4002},
          {"Task03", 4003},
          {"Task_IsComplete_01", 1}});
    DeviceClock::setDate(20261230);
    runMenu();
    EXPECT_EQ(childOf<SignLayer>(menu()), nullptr);
    EXPECT_EQ(saved("Today"), 20261230);
    EXPECT_EQ(saved("PreDate"), 0);
    EXPECT_EQ(saved("TaskDate"), 20261230);
    EXPECT_EQ(saved("Task_IsComplete_01"), 1);
    EXPECT_EQ(DataManager::getInstance().missionsReset, 0);

    DeviceClock::setDate(20261231);
    runMenu();
    auto* sign = childOf<SignLayer>(menu());
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getToday(), 1);
    EXPECT_EQ(saved("TaskDate"), 20261231);
    EXPECT_EQ(saved("Task_IsComplete_01"), 0);
    EXPECT_EQ(DataManager::getInstance().missionsReset, 1);
}

TEST_F(Menu, ProgressPicksTheMapTheModeOpensOn)
{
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
        EXPECT_FLOAT_EQ(map->getScroll()->getInnerContainerPosition().x, -500.0f * r.index);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(map->getMarker(k)->isVisible(), k == r.index + 1) << k;
            EXPECT_FLOAT_EQ(map->getTable(k)->getScale(), k == r.index + 1 ? 1.0f : 0.6f) << k;
        }
        // FlashMap turns the table the same way after a mode is chosen.
        save("Mode_2_lv", r.progress);
        DataManager::getInstance().SetIntValue("Mod", 2);
        map->MapTableInit(4 - r.index);
        app->advance(0.4);
        m->FlashMap();
        app->advance(0.4);
        EXPECT_FLOAT_EQ(map->getScroll()->getInnerContainerPosition().x, -500.0f * r.index);
        DataManager::getInstance().SetIntValue("Mod", 1);
    }
}

TEST_F(Menu, AModeOutsideOneToThreeReadsAsOne)
{
    save({{"Mode_1_lv", 13}, {"Mode_2_lv", 31}});
    DataManager::getInstance().mode = 7;
    MenuLayer* m = runMenu();
    EXPECT_EQ(DataManager::getInstance().GetIntValue("Mod"), 1);
    EXPECT_EQ(m->getMapLayer()->getStartIndex(), 2);
}

// Back: the map table leaves for a new logo scene, the level list returns to a new map table.
// The level and mode lists cover the button bar: a tap on the back button is a tap beside them,
// which closes them back to the map table.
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
    EXPECT_FALSE(levels->animationOn);
    EXPECT_EQ(levels->getChildrenCount(), 0u);
    EXPECT_NE(m->getMapLayer(), first);
    EXPECT_TRUE(m->getMapLayer()->isVisible());
    EXPECT_EQ(fadingTo(), nullptr);

    save("guide", 1);
    m->creatmod();
    ASSERT_EQ(m->getPageState(), MenuLayer::kModePage);
    ModeLayer* modes = m->getModeLayer();
    tapOn(m->getButton("Button_Back"));
    EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);
    EXPECT_EQ(modes->getChildrenCount(), 0u);
    EXPECT_FALSE(MenuLayer::oped);
    EXPECT_EQ(fadingTo(), nullptr);

    m->setPageState(MenuLayer::kMapPage);
    tapOn(m->getButton("Button_Back"));
    EXPECT_NE(fadingTo<LogoScene>(), nullptr);
    EXPECT_FLOAT_EQ(fadeTime(), 0.2f);
    EXPECT_EQ(m->getChildrenCount(), 0u);
}

// The gift popup covers the menu: the map table and the bar beneath hear nothing until it
// closes.
TEST_F(Menu, TheGiftPopupCoversTheMenu)
{
    finishTutorial();
    save("Today", deviceDate());
    MenuLayer* m = runMenu();
    tapOn(m->getButton("Button_Gift"));
    ASSERT_NE(m->getGiftBuyButton(), nullptr);
    ASSERT_NE(director().getEventDispatcher().getTopModal(), nullptr);
    EXPECT_EQ(director().getEventDispatcher().getTopModal(), m->getGiftBuyButton()->getParent());
    tapAt({640, 330});
    tapOn(m->getButton("Button_Setting"));
    EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);
    EXPECT_EQ(childOf<SettingLayer>(m), nullptr);
    tapOn(m->getGiftCloseButton());
    EXPECT_EQ(m->getGiftBuyButton(), nullptr);
    EXPECT_EQ(director().getEventDispatcher().getTopModal(), nullptr);
    tapOn(m->getButton("Button_Setting"));
    EXPECT_NE(childOf<SettingLayer>(m), nullptr);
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
    EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":0},{"ID":3013,"Equiped":2},)"
                             R"({"ID":3012,"Equiped":-1},{"ID":3015,"Equiped":-1}])");
    EXPECT_FALSE(m->getButton("Button_Gift")->isVisible());
    EXPECT_FALSE(eng::KeyValueStore::getInstance().getBoolForKey("gift", true));

    MenuLayer* later = runMenu();
    EXPECT_FALSE(later->getButton("Button_Gift")->isVisible());
    EXPECT_FALSE(later->getButton("Button_Gift")->isEnabled());
}

// With the "gift" flag and its backup both lost, the pack's guns in the player's list still
// show it was taken: it is not offered (and paid) twice.
TEST_F(Menu, ALostGiftFlagDoesNotOfferThePackAgain)
{
    weaponsSeenBefore();
    writeOwnList(R"([{"ID":3001,"Equiped":0},{"ID":3012,"Equiped":-1},{"ID":3013,"Equiped":-1},)"
                 R"({"ID":3015,"Equiped":-1}])");
    MenuLayer* m = runMenu();
    EXPECT_FALSE(m->getButton("Button_Gift")->isVisible());
    EXPECT_FALSE(eng::KeyValueStore::getInstance().getBoolForKey("gift", true));
    // Two of the three guns only: the pack was never taken.
    writeOwnList(R"([{"ID":3001,"Equiped":0},{"ID":3012,"Equiped":-1},{"ID":3013,"Equiped":-1}])");
    eng::KeyValueStore::getInstance().setBoolForKey("gift", true);
    EXPECT_TRUE(runMenu()->getButton("Button_Gift")->isVisible());
}

// A damaged gun list never costs the pack's guns: they land beside the starting gun.
TEST_F(Menu, GiftWithADamagedGunListGrantsEverythingAndCloseTakesNothing)
{
    weaponsSeenBefore();
    writeOwnList("not json");
    MenuLayer* m = runMenu();
    tapOn(m->getButton("Button_Gift"));
    tapOn(m->getGiftCloseButton());
    EXPECT_EQ(m->getGiftBuyButton(), nullptr);
    EXPECT_FALSE(MenuLayer::oped);
    EXPECT_EQ(saved("Diamond"), 5);
    EXPECT_TRUE(m->getButton("Button_Gift")->isVisible());

    tapOn(m->getButton("Button_Gift"));
    tapOn(m->getGiftBuyButton());
    EXPECT_EQ(saved("Diamond"), 105);
    EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":0},{"ID":3012,"Equiped":-1},{"ID":3013,"Equiped":-1},)"
                             R"({"ID":3015,"Equiped":-1}])");
    EXPECT_FALSE(eng::KeyValueStore::getInstance().getBoolForKey("gift", true));
}

// Time replies through the real reader and what the daily features then do, on a day whose
// sign-in and missions are taken: a reply is taken only as a real day within a day of the
// device's clock, and only a later day opens anything. On a new installation a refused reply
// still leaves the device's day to open the first day.
TEST_F(Menu, TimeReplies)
{
    struct Row {
        const char* what;
        int device;
        eng::HttpResponse answer;
        bool newInstall;
        std::string text;    // serverDateText afterwards
        int date;            // today afterwards
        int taskDate;        // the saved "TaskDate" afterwards
        bool opens;          // the sign-in, and new missions
        const char* logLine; // the line that says what was refused, or null
    } rows[] = {
        {"the device's day", 20261230, dateReply(20261230), false, "2026,12,30", 20261230, 20261230, false, nullptr},
        {"a day ahead", 20261230, dateReply(20261231), false, "2026,12,31", 20261231, 20261231, true, nullptr},
        {"a day behind", 20261230, dateReply(20261229), false, "2026,12,29", 20261229, 20261230, false, nullptr},
        {"two days ahead", 20261230, dateReply(20270101), false, "2027,1,1,1", 20261230, 20261230, false,
         "20270101 is more than 1 day from the device's date 20261230"},
        {"year 9999", 20261230, dateReply(99991231), false, "9999,12,31", 20261230, 20261230, false,
         "99991231 is more than 1 day"},
        {"year 1", 20261230, reply("var beginAdd = new Date(1,1,1,0,0,0);"), false, "1,1,1,0,0,", 20261230, 20261230,
         false, "10101 is more than 1 day"},
        {"29 February of a leap year", 20240301, dateReply(20240229), false, "2024,2,29,", 20240229, 20240301, false,
         nullptr},
        {"29 February of a common year", 20230301, reply("var beginAdd = new Date(2023,2,29,1,2,3);"), false,
         "2023,2,29,", 20230301, 20230301, false, "\"2023,2,29,\" is not a date"},
        {"30 February", 20200301, reply("var beginAdd = new Date(2020,2,30,1,2,3);"), false, "2020,2,30,", 20200301,
         20200301, false, "\"2020,2,30,\" is not a date"},
        {"garbage", 20261230, reply("var beginAdd = new Date(abcdefghijkl"), false, "abcdefghij", 20261230, 20261230,
         false, "\"abcdefghij\" is not a date"},
        {"no marker", 20261230, reply("<html>down for repairs</html>"), false, "", 20261230, 20261230, false,
         "the time reply holds no date"},
        {"cut short", 20261230, reply("var beginAdd = new Date(2026,1"), false, "", 20261230, 20261230, false,
         "the time reply's date is cut short"},
        {"failed", 20261230, reply("", false), false, "", 20261230, 20261230, false, "the time request failed"},
        {"year 1 on a new installation", 20261230, reply("var beginAdd = new Date(1,1,1,0,0,0);"), true, "1,1,1,0,0,",
         20261230, 20261230, true, "10101 is more than 1 day"},
        {"year 9999 on a new installation", 20261230, dateReply(99991231), true, "9999,12,31", 20261230, 20261230, true,
         "99991231 is more than 1 day"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        DeviceClock::setDate(r.device);
        serve(r.answer);
        DataSave::getInstance().saveGameData();
        finishTutorial();
        if (!r.newInstall) {
            save({{"Today", r.device},
                  {"PreDate", r.device},
                  {"Sign_1", 1},
                  {"TaskDate", r.device},
                  {"Task01", 4001},
                  {"Task02", 4002},
                  {"Task03", 4003},
                  {"Task_IsComplete_01", 1}});
        }
        DataManager::getInstance().date = 0;
        DataManager::getInstance().missionsReset = 0;
        eng::log::takeCaptured();
        MenuLayer* m = runMenu();
        EXPECT_EQ(m->getServerDateText(), r.text);
        EXPECT_EQ(DataManager::getInstance().getDate(), r.date);
        EXPECT_EQ(saved("TaskDate"), r.taskDate);
        EXPECT_EQ(DataManager::getInstance().missionsReset, r.opens ? 1 : 0);
        EXPECT_EQ(saved("Task_IsComplete_01"), r.opens ? 0 : 1);
        EXPECT_EQ(childOf<SignLayer>(m) != nullptr, r.opens);
        const std::string log = eng::log::takeCaptured();
        EXPECT_NE(log.find("request Action Code = 1"), std::string::npos);
        EXPECT_EQ(log.find("response failed") != std::string::npos, !r.answer.succeeded);
        // A refused reply: one line says so, and which day is used instead.
        if (r.logLine != nullptr) {
            EXPECT_NE(log.find(r.logLine), std::string::npos) << log;
        }
        EXPECT_EQ(log.find("the device's date " + std::to_string(r.device)) != std::string::npos, r.logLine != nullptr)
            << log;
        eng::HttpClient::getInstance().setResponder(nullptr);
    }
    menu()->onHttpRequestCompleted(nullptr, nullptr); // no response: nothing happens
}

// The tutorial's missions step on the way a new player comes to it: the three tutorial levels
// won give 54 kills, enough for the tutorial's mission. Hint and pointer show, the missions
// button moves the pointer onto the reward, taking it opens the sign-in, and taking that ends
// the tutorial.
TEST_F(Menu, MissionsTutorialStep)
{
    // The kills were counted today.
    save({{"guide20", 1},
          {"guide21", 0},
          {"TaskPecent_4001", 54},
          {"TaskDate", deviceDate()},
          {"Mode_1_lv", 4},
          {"Today", 0}});
    MenuLayer* m = runMenu();
    ASSERT_NE(m->getGuideSprite(), nullptr);
    EXPECT_EQ(m->getGuideSprite()->getPictureName(), "guide11.png");
    EXPECT_AT(m->getGuideSprite(), 640, 576);
    EXPECT_EQ(m->getGuideSprite()->getLocalZOrder(), 1000);
    ASSERT_NE(m->getGuidePointer(), nullptr);
    EXPECT_AT(m->getGuidePointer(), 128, 216);
    // The maps wait for the reward.
    tapAt({640, 330});
    EXPECT_EQ(m->getPageState(), MenuLayer::kMapPage);

    // The lucky draw waits for the tutorial; the missions open.
    tapOn(m->getButton("Button_Lucky"));
    EXPECT_EQ(childOf<LuckyLayer>(m), nullptr);
    tapOn(m->getButton("Button_Task"));
    auto* missions = childOf<MissionLayer>(m);
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->getLocalZOrder(), 15);
    EXPECT_AT(m->getGuidePointer(), 896, 331.2f);
    EXPECT_EQ(saved("Task01"), MissionLayer::kTutorialMission);
    EXPECT_EQ(missions->getProgressText(1)->getString(), "Complete");

    const int diamonds = saved("Diamond");
    tapOn(missions->getTaskButton(1));
    EXPECT_EQ(saved("Diamond"), diamonds + 2);
    EXPECT_EQ(saved("guide21"), 1);
    EXPECT_EQ(m->getGuideSprite()->getPictureName(), "guide12.png");
    EXPECT_AT(m->getGuidePointer(), 384, 360);
    auto* sign = childOf<SignLayer>(m);
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->hasRewardToday());
    EXPECT_EQ(director().getEventDispatcher().getTopModal(), sign);

    tapOn(sign->getDayButton(sign->getToday()));
    EXPECT_EQ(childOf<SignLayer>(m), nullptr);
    EXPECT_EQ(m->getGuideSprite(), nullptr);
    EXPECT_EQ(m->getGuidePointer(), nullptr);
    EXPECT_EQ(saved("guide"), 1);
    // The panel closes and the maps open.
    tapOn(missions->getCloseButton());
    tapAt({640, 330});
    EXPECT_EQ(m->getPageState(), MenuLayer::kLevelPage);
}

// The missions step without its reward ready (the kills counted on another day, cleared since):
// no hint promises one, the panel closes, and the maps stay open to earn it. Once it is earned
// the next menu sends the player to it.
TEST_F(Menu, MissionsTutorialStepWithoutTheKills)
{
    save({{"guide20", 1},
          {"guide21", 0},
          {"TaskPecent_4001", 12},
          {"TaskDate", deviceDate()},
          {"Mode_1_lv", 4},
          {"Today", 0}});
    MenuLayer* m = runMenu();
    EXPECT_EQ(m->getGuideSprite(), nullptr);
    EXPECT_EQ(m->getGuidePointer(), nullptr);
    tapOn(m->getButton("Button_Task"));
    auto* missions = childOf<MissionLayer>(m);
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->getProgressText(1)->getString(), "12/" + std::to_string(MissionLayer::kTutorialTarget));
    EXPECT_FALSE(missions->getTaskButton(1)->isTouchEnabled());
    tapOn(missions->getCloseButton());
    EXPECT_EQ(missions->getChildrenCount(), 0u);
    EXPECT_FALSE(MenuLayer::oped);
    tapAt({640, 330});
    EXPECT_EQ(m->getPageState(), MenuLayer::kLevelPage);

    save("TaskPecent_4001", MissionLayer::kTutorialTarget);
    m = runMenu();
    ASSERT_NE(m->getGuideSprite(), nullptr);
    EXPECT_EQ(m->getGuideSprite()->getPictureName(), "guide11.png");
}

// A tutorial left at its sign-in (the game quit with the panel showing, or no reward left that
// day) is over at the next menu, whose sign-in then opens by itself.
TEST_F(Menu, ATutorialLeftAtItsSignInIsOver)
{
    finishTutorial();
    save({{"guide", 0}, {"Mode_1_lv", 4}, {"Today", 0}});
    MenuLayer* m = runMenu();
    EXPECT_EQ(saved("guide"), 1);
    EXPECT_EQ(m->getGuideSprite(), nullptr);
    EXPECT_NE(childOf<SignLayer>(m), nullptr);

    // The missions reward taken on a day whose sign-in was taken already ends the tutorial there.
    save({{"guide", 0},
          {"guide21", 0},
          {"TaskPecent_4001", 54},
          {"TaskDate", deviceDate()},
          {"Today", deviceDate()},
          {"PreDate", deviceDate()},
          {"Sign_1", 1},
          {"Task01", 0}});
    m = runMenu();
    ASSERT_NE(m->getGuideSprite(), nullptr);
    tapOn(m->getButton("Button_Task"));
    tapOn(childOf<MissionLayer>(m)->getTaskButton(1));
    EXPECT_EQ(saved("guide21"), 1);
    EXPECT_EQ(saved("guide"), 1);
    EXPECT_EQ(childOf<SignLayer>(m), nullptr);
    EXPECT_EQ(m->getGuideSprite(), nullptr);
}

} // namespace
