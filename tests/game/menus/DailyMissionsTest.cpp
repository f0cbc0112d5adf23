// The daily missions: the day's draw and its pool, the three states of a mission, the reward
// taken once, the tutorial's fixed mission and the error board of a day never drawn.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DailyPanelFixture.h"
#include "ScreenPixelsSupport.h"
#include "data/DataManager.h"
#include "engine/base/Random.h"
#include "menus/MissionLayer.h"

namespace {

class MissionsTest : public DailyPanelTest {
protected:
    void SetUp() override
    {
        DailyPanelTest::SetUp();
        // Past the tutorial unless a test says otherwise.
        setSaved("guide20", 1);
        setSaved("guide21", 1);
    }
    // A panel over the stand-in menu, opened as the menu does.
    eng::RefPtr<MissionLayer> open()
    {
        auto panel = MissionLayer::create();
        EXPECT_NE(panel, nullptr);
        MenuHost::oped = true;
        menu->addChild(panel, 15);
        app().step();
        return panel;
    }
    static void setMissions(int a, int b, int c)
    {
        setSaved("Task01", a);
        setSaved("Task02", b);
        setSaved("Task03", c);
    }
    static std::vector<int> savedMissions() { return {saved("Task01"), saved("Task02"), saved("Task03")}; }
    // The day the time server reports, the device's clock showing it too, as the menu passes it on.
    static void newDay(const char* text)
    {
        DeviceClock::setDate(DataManager::parseDate(text));
        DataManager::getInstance().setDate(text);
        DataManager::getInstance().checkTime();
    }
};

TEST_F(MissionsTest, ADayNeverDrawnShowsTheErrorBoardWhoseButtonCloses)
{
    auto panel = open();
    EXPECT_TRUE(panel->getErrorBoard()->isVisible());
    EXPECT_FALSE(panel->getMissionBoard()->isVisible());
    sounds();
    tap(panel->getErrorButton());
    EXPECT_FALSE(MenuHost::oped);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(panel->getParent(), menu.get()) << "the emptied panel stays";
    EXPECT_EQ(sounds(), std::vector<std::string>{"effect Sounds/btn_2.mp3"});
}

TEST_F(MissionsTest, ThePoolWidensWithTheEasyModesProgress)
{
    struct Case {
        int progress;
        std::set<int> pool;
    };
    // The order the pool is filled in; each draw takes one id out and the others keep it.
    const std::vector<int> order = {4001, 4002, 4003, 4004, 4005, 4007, 4006, 4008, 4009, 4010, 4011, 4012};
    const std::set<int> first = {4001, 4002, 4003, 4004, 4005};
    auto with = [&](std::initializer_list<int> more) {
        std::set<int> s = first;
        s.insert(more);
        return s;
    };
    const Case cases[] = {
        {1, first},
        {6, first},
        {7, with({4007})},
        {12, with({4007})},
        {13, with({4007, 4006})},
        {18, with({4007, 4006})},
        {19, with({4007, 4006, 4008, 4009, 4010, 4011, 4012})},
        {31, with({4007, 4006, 4008, 4009, 4010, 4011, 4012})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        setSaved("Mode_1_lv", c.progress);
        auto panel = open();
        std::set<int> seen;
        // The widest pool over enough days for every id of it to come up.
        const int days = c.pool.size() == 12 ? 40 : 1;
        for (int day = 0; day < days; ++day) {
            DataManager::getInstance().missionsReset = 1;
            panel->GetMission();
            std::vector<int> ids = savedMissions();
            EXPECT_EQ(std::vector<int>(std::begin(panel->taskIds), std::end(panel->taskIds)), ids);
            std::set<int> distinct(ids.begin(), ids.end());
            EXPECT_EQ(distinct.size(), 3u);
            // What was drawn and what is left make the whole pool.
            std::set<int> whole(panel->missionPool.begin(), panel->missionPool.end());
            whole.insert(ids.begin(), ids.end());
            EXPECT_EQ(whole, c.pool);
            EXPECT_EQ(panel->missionPool.size(), c.pool.size() - 3);
            std::vector<int> left;
            for (int id : order) {
                if (c.pool.count(id) != 0 && distinct.count(id) == 0) {
                    left.push_back(id);
                }
            }
            EXPECT_EQ(panel->missionPool, left);
            seen.insert(ids.begin(), ids.end());
            EXPECT_EQ(DataManager::getInstance().missionsReset, 0);
        }
        panel->removeFromParent();
        if (days > 1) {
            EXPECT_EQ(seen, c.pool);
        }
    }
}

TEST_F(MissionsTest, EachMissionShowsItsState)
{
    struct Case {
        int id;
        int counter;
        int taken;
        bool bright;
        bool touchable;
        const char* text;
    };
    const Case cases[] = {
        {4004, 37, 0, true, false, "37/100"},   {4004, 99, 0, true, false, "99/100"},
        {4004, 100, 0, true, true, "Complete"}, {4001, 1500, 0, true, true, "Complete"},
        {4012, 50, 1, false, false, "50/50"},  // taken: its target shows reached
        {4012, 900, 1, false, false, "50/50"}, // however far the counter went on
        {4012, 0, 1, true, false, "0/50"},     // a counter below target wins over the flag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.counter << " " << c.taken);
        setMissions(4002, c.id, 4003);
        setSaved(MissionLayer::counterKey(c.id), c.counter);
        setSaved("Task_IsComplete_02", c.taken);
        auto panel = open();
        EXPECT_FALSE(panel->getErrorBoard()->isVisible());
        EXPECT_EQ(panel->getMissionPicture(2)->getPictureName(), std::to_string(c.id) + ".png");
        EXPECT_EQ(panel->getTaskButton(2)->isBright(), c.bright);
        EXPECT_EQ(panel->getTaskButton(2)->isTouchEnabled(), c.touchable);
        EXPECT_EQ(panel->getProgressText(2)->getString(), c.text);
        EXPECT_EQ(panel->getProgressText(1)->getString(), "0/500");
        panel->removeFromParent();
        setSaved(MissionLayer::counterKey(c.id), 0);
    }
    EXPECT_EQ(missingContent(), 0);
}

TEST_F(MissionsTest, ARewardIsTakenOnceAndStaysTakenThatDay)
{
    setMissions(4004, 4005, 4001);
    setSaved("TaskPecent_4005", 120);
    int diamonds = saved("Diamond");
    auto panel = open();
    eng::ui::Button* ready = panel->getTaskButton(2);
    ASSERT_TRUE(ready->isTouchEnabled());
    sounds();
    press(ready);
    EXPECT_TRUE(sounds().empty()) << "the handlers act on release only";
    release(ready);
    EXPECT_EQ(saved("Diamond"), diamonds + 2);
    EXPECT_EQ(saved("Task_IsComplete_02"), 1);
    EXPECT_EQ(saved("Task_IsComplete_01"), 0);
    EXPECT_FALSE(ready->isBright());
    EXPECT_FALSE(ready->isTouchEnabled());
    EXPECT_EQ(panel->getProgressText(2)->getString(), "100/100");
    EXPECT_EQ(sounds(), std::vector<std::string>{"effect Sounds/btn_2.mp3"});
    EXPECT_EQ(menu->moneyUpdates, 1);
    EXPECT_EQ(menu->shownDiamonds, diamonds + 2);
    EXPECT_EQ(menu->guideShown, 0);

    tap(ready);
    tap(panel->getTaskButton(1)); // in progress: not touchable
    EXPECT_EQ(saved("Diamond"), diamonds + 2);

    tap(panel->getCloseButton());
    EXPECT_FALSE(MenuHost::oped);
    EXPECT_EQ(panel->getChildrenCount(), 0u);

    auto again = open();
    EXPECT_FALSE(again->getTaskButton(2)->isBright());
    EXPECT_FALSE(again->getTaskButton(2)->isTouchEnabled());
    EXPECT_EQ(again->getProgressText(2)->getString(), "100/100");
}

TEST_F(MissionsTest, TheDaysDrawHoldsUntilTheNextDay)
{
    setSaved("TaskDate", 20261229);
    newDay("2026,12,30");
    ASSERT_EQ(DataManager::getInstance().missionsReset, 1);
    auto first = open();
    std::vector<int> drawn = savedMissions();
    first->removeFromParent();

    // The same day again, from the server and from the panel: nothing is drawn anew.
    setSaved(MissionLayer::counterKey(drawn[0]), 10);
    newDay("2026,12,30");
    auto second = open();
    EXPECT_EQ(savedMissions(), drawn);
    EXPECT_EQ(second->getProgressText(1)->getString(), "10/" + std::to_string(MissionLayer::GetMissionNum(drawn[0])));
    second->removeFromParent();

    // The next day clears the counters and draws again.
    setSaved("Task_IsComplete_03", 1);
    newDay("2026,12,31");
    EXPECT_EQ(saved(MissionLayer::counterKey(drawn[0])), 0);
    EXPECT_EQ(saved("Task_IsComplete_03"), 0);
    eng::Random::seed(99);
    auto third = open();
    EXPECT_EQ(saved("TaskDate"), 20261231);
    EXPECT_EQ(DataManager::getInstance().missionsReset, 0);
    EXPECT_EQ(third->getProgressText(1)->getString(),
              "0/" + std::to_string(MissionLayer::GetMissionNum(saved("Task01"))));
}

// A day counts once: the clock set back (a day, or years), to a day no clock shows, or a reply
// beyond the device's clock draws nothing and clears nothing; the day's rewards stay taken.
TEST_F(MissionsTest, TheClockMovedBackAndForthNeverGivesADayTwice)
{
    setSaved("TaskDate", 20261229);
    newDay("2026,12,30");
    auto panel = open();
    const std::vector<int> drawn = savedMissions();
    panel->removeFromParent();
    setSaved(MissionLayer::counterKey(drawn[1]), MissionLayer::GetMissionNum(drawn[1]));
    panel = open();
    tap(panel->getTaskButton(2));
    const int diamonds = saved("Diamond");
    panel->removeFromParent();

    for (const char* day : {"2026,12,29", "2026,12,30", "2020,6,1", "1,1,1", "9999,12,31", "2026,12,30"}) {
        SCOPED_TRACE(day);
        newDay(day);
        EXPECT_EQ(DataManager::getInstance().missionsReset, 0);
        panel = open();
        EXPECT_EQ(savedMissions(), drawn);
        EXPECT_FALSE(panel->getTaskButton(2)->isTouchEnabled());
        EXPECT_EQ(saved("Task_IsComplete_02"), 1);
        EXPECT_EQ(saved("TaskDate"), 20261230);
        panel->removeFromParent();
    }
    // A reply two days ahead of the device's clock is not taken.
    DeviceClock::setDate(20261230);
    DataManager::getInstance().setDate("2027,1,1");
    DataManager::getInstance().checkTime();
    EXPECT_EQ(DataManager::getInstance().missionsReset, 0);
    EXPECT_EQ(saved("Diamond"), diamonds);

    newDay("2026,12,31");
    EXPECT_EQ(DataManager::getInstance().missionsReset, 1);
    EXPECT_EQ(saved("Task_IsComplete_02"), 0);
}

// A mission day left far beyond every clock by an unchecked reply: today takes its place and
// keeps what the day held; the next day draws anew.
TEST_F(MissionsTest, AMissionDayBeyondEveryClockIsRepaired)
{
    setMissions(4001, 4002, 4003);
    setSaved("Task_IsComplete_01", 1);
    setSaved("TaskPecent_4001", 1000);
    setSaved("TaskPecent_4002", 20);
    setSaved("TaskDate", 99991231);
    newDay("2026,12,30");
    EXPECT_EQ(saved("TaskDate"), 20261230);
    EXPECT_EQ(DataManager::getInstance().missionsReset, 0);
    auto panel = open();
    EXPECT_EQ(savedMissions(), (std::vector<int>{4001, 4002, 4003}));
    // Mission 1's reward stays taken.
    EXPECT_FALSE(panel->getTaskButton(1)->isBright());
    EXPECT_FALSE(panel->getTaskButton(1)->isTouchEnabled());
    EXPECT_EQ(panel->getProgressText(2)->getString(), "20/500");
    panel->removeFromParent();

    newDay("2026,12,31");
    EXPECT_EQ(DataManager::getInstance().missionsReset, 1);
    EXPECT_EQ(saved("TaskDate"), 20261231);
    EXPECT_EQ(saved("Task_IsComplete_01"), 0);
    EXPECT_EQ(saved("TaskPecent_4002"), 0);
}

// The tutorial's mission asks for fewer kills than its three levels give; its panel closes
// also before the reward is taken.
TEST_F(MissionsTest, TheTutorialsMissionLeadsOnToTheSignIn)
{
    setSaved("guide21", 0);
    setSaved("TaskPecent_4001", 12);
    DataManager::getInstance().missionsReset = 1;
    auto panel = open();
    EXPECT_EQ(saved("Task01"), 4000);
    EXPECT_EQ(panel->getMissionPicture(1)->getPictureName(), "4000.png");
    EXPECT_EQ(MissionLayer::GetMissionNum(4000), 50);
    EXPECT_EQ(panel->getProgressText(1)->getString(), "12/50");
    EXPECT_FALSE(panel->getTaskButton(1)->isTouchEnabled());
    EXPECT_FALSE(MissionLayer::tutorialRewardWaits());

    // The close button works during the missions step.
    sounds();
    tap(panel->getCloseButton());
    EXPECT_FALSE(MenuHost::oped);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->isModal());
    EXPECT_EQ(sounds(), std::vector<std::string>{"effect Sounds/btn_2.mp3"});
    EXPECT_EQ(saved("guide21"), 0);
    panel->removeFromParent();

    // The three tutorial levels won once each give 15, 18 and 21 kills.
    setSaved("TaskPecent_4001", 15 + 18 + 21);
    EXPECT_TRUE(MissionLayer::tutorialRewardWaits());
    panel = open();
    EXPECT_EQ(panel->getProgressText(1)->getString(), "Complete");
    int diamonds = saved("Diamond");
    tap(panel->getTaskButton(1));
    EXPECT_EQ(saved("Diamond"), diamonds + 2);
    EXPECT_EQ(menu->guideShown, 1);
    EXPECT_EQ(saved("guide21"), 1);
    EXPECT_FALSE(MissionLayer::tutorialRewardWaits());

    tap(panel->getCloseButton());
    EXPECT_FALSE(MenuHost::oped);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
}

TEST_F(MissionsTest, OnlyTheFirstMissionMovesTheTutorialOn)
{
    setSaved("guide21", 0);
    setMissions(4000, 4002, 4003);
    setSaved("TaskPecent_4002", 500);
    auto panel = open();
    tap(panel->getTaskButton(2));
    EXPECT_EQ(saved("Task_IsComplete_02"), 1);
    EXPECT_EQ(menu->guideShown, 0);
    EXPECT_EQ(saved("guide21"), 0);
}

// A saved id no mission has leaves its own row out, with a log line; the other missions show
// and their rewards can be taken.
TEST_F(MissionsTest, AnUnknownSavedIdCostsOnlyItsRow)
{
    setMissions(4001, 9999, 4003);
    setSaved("TaskPecent_4003", 500);
    logs();
    auto panel = open();
    EXPECT_NE(logs().find("unknown mission id 9999 under \"Task02\""), std::string::npos);
    EXPECT_TRUE(panel->getMissionBoard()->isVisible());
    EXPECT_FALSE(panel->getErrorBoard()->isVisible());
    EXPECT_FALSE(panel->getMissionRow(2)->isVisible());
    EXPECT_FALSE(panel->getTaskButton(2)->isTouchEnabled());
    EXPECT_FALSE(panel->getProgressText(2)->getString() == "Complete");
    EXPECT_TRUE(panel->getMissionRow(1)->isVisible());
    EXPECT_EQ(panel->getProgressText(1)->getString(), "0/1000");
    EXPECT_TRUE(panel->getMissionRow(3)->isVisible());
    EXPECT_EQ(panel->getProgressText(3)->getString(), "Complete");
    const int diamonds = saved("Diamond");
    tap(panel->getTaskButton(3));
    EXPECT_EQ(saved("Diamond"), diamonds + 2);
    tap(panel->getTaskButton(2));
    EXPECT_EQ(saved("Diamond"), diamonds + 2);
}

TEST_F(MissionsTest, Shot)
{
    setMissions(4001, 4007, 4012);
    setSaved("TaskPecent_4001", 37);
    setSaved("TaskPecent_4007", 100);
    setSaved("TaskPecent_4012", 60);
    setSaved("Task_IsComplete_03", 1);
    auto panel = open();
    shot("missions.png");
    EXPECT_TRUE(notBlank(app()));
    // Each row shows its mission's picture, its button and the button's text.
    for (int k = 1; k <= MissionLayer::kMissions; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(seenAt(app(), panel->getMissionPicture(k)));
        EXPECT_TRUE(seenAt(app(), panel->getTaskButton(k)));
        EXPECT_TRUE(seenAt(app(), panel->getProgressText(k)));
    }
    EXPECT_EQ(panel->getProgressText(1)->getString(), "37/1000");
    EXPECT_EQ(panel->getProgressText(2)->getString(), "Complete");
    EXPECT_EQ(panel->getProgressText(3)->getString(), "50/50");
    EXPECT_TRUE(seenAt(app(), panel->getCloseButton()));
    EXPECT_FALSE(panel->getErrorBoard()->isVisible());
    EXPECT_EQ(missingContent(), 0);
}

} // namespace
