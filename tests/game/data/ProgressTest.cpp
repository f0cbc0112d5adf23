#include "DataFixture.h"
#include "data/DataManager.h"
#include "data/Date.h"
#include "data/DeviceClock.h"

namespace {

class Progress : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        save().saveGameData();
        dm().mode = 1;
        dm().map = 1;
        dm().level = 1;
        dm().date = 0;
        dm().missionsReset = 0;
        dm().nowCoinNumber = 0;
    }
    static DataManager& dm() { return DataManager::getInstance(); }
};

TEST_F(Progress, SelectionValues)
{
    dm().SetIntValue("Mod", 3);
    dm().SetIntValue("Map", 4);
    dm().SetIntValue("Level", 5);
    dm().SetIntValue("Other", 9);
    EXPECT_EQ(dm().GetIntValue("Mod"), 3);
    EXPECT_EQ(dm().GetIntValue("Map"), 4);
    EXPECT_EQ(dm().GetIntValue("Level"), 5);
    EXPECT_EQ(dm().GetIntValue("Other"), 0);
    EXPECT_EQ(save().loadGameData("Mode", 0), 3);
}

TEST_F(Progress, NextAndNowLevel)
{
    struct Case {
        int map, level, nextMap, nextLevel, index;
    } cases[] = {{1, 1, 1, 2, 1}, {2, 6, 3, 1, 12}, {6, 6, 7, 1, 36}, {3, 4, 3, 5, 16}, {5, 6, 6, 1, 30}};
    for (const auto& c : cases) {
        dm().map = c.map;
        dm().level = c.level;
        EXPECT_EQ(dm().NowLevel(), c.index);
        EXPECT_EQ(dm().nowLevel, c.index);
        dm().NextLevel();
        EXPECT_EQ(dm().map, c.nextMap) << c.map << "/" << c.level;
        EXPECT_EQ(dm().level, c.nextLevel) << c.map << "/" << c.level;
    }
}

TEST_F(Progress, RankKeepsTheBest)
{
    dm().map = 2;
    dm().level = 3;
    struct Case {
        int mode, grade, stored;
        const char* key;
    } cases[] = {{1, 5, 5, "Esay_2_3"}, {1, 3, 5, "Esay_2_3"}, {1, 5, 5, "Esay_2_3"}, {1, 7, 7, "Esay_2_3"},
                 {2, 2, 2, "Normal_2_3"}, {3, 4, 4, "Hard_2_3"}, {4, 6, 0, "Mode_4"}};
    for (const auto& c : cases) {
        dm().mode = c.mode;
        dm().Rank(c.grade);
        EXPECT_EQ(save().loadGameData(c.key, 0), c.stored) << c.key << " grade " << c.grade;
    }
    // An equal grade changes nothing, so nothing is written; a better one is, compactly.
    dm().mode = 1;
    writeSaved("Zombe.json", "[ {\"Esay_2_3\": 5} ]");
    dm().Rank(5);
    EXPECT_EQ(*readSaved("Zombe.json"), "[ {\"Esay_2_3\": 5} ]");
    dm().Rank(6);
    EXPECT_EQ(*readSaved("Zombe.json"), "[{\"Esay_2_3\":6}]");
}

TEST_F(Progress, UnlockingLevelsAndModes)
{
    // One won level: mode played, the level won, "Mode_1_lv" to "Mode_3_lv" before and after.
    // Level 29 is map 5 level 5 and level 30 is map 5 level 6.
    struct Case {
        const char* what;
        int mode, map, level;
        int before[3];
        int after[3];
    } cases[] = {
        {"easy: the highest open level opens the next", 1, 1, 1, {1, 0, 0}, {2, 0, 0}},
        {"easy: an older level changes nothing", 1, 1, 1, {2, 0, 0}, {2, 0, 0}},
        {"easy: level 29 leaves normal locked", 1, 5, 5, {29, 0, 0}, {30, 0, 0}},
        {"easy: an older level at 30 leaves normal locked", 1, 5, 5, {30, 0, 0}, {30, 0, 0}},
        {"easy: level 30 opens normal at its first level", 1, 5, 6, {30, 0, 0}, {31, 1, 0}},
        {"easy: level 30 again changes nothing", 1, 5, 6, {31, 1, 0}, {31, 1, 0}},
        {"easy: normal already played is not set back", 1, 5, 6, {31, 8, 0}, {31, 8, 0}},
        {"normal: the highest open level opens the next", 2, 1, 1, {31, 1, 0}, {31, 2, 0}},
        {"normal: level 29 leaves hard locked", 2, 5, 5, {31, 29, 0}, {31, 30, 0}},
        {"normal: an older level at 30 leaves hard locked", 2, 1, 1, {31, 30, 0}, {31, 30, 0}},
        {"normal: level 30 opens hard at its first level", 2, 5, 6, {31, 30, 0}, {31, 31, 1}},
        {"normal: level 30 again changes nothing", 2, 5, 6, {31, 31, 1}, {31, 31, 1}},
        {"normal: hard already played is not set back", 2, 5, 6, {31, 31, 9}, {31, 31, 9}},
        {"hard: level 30 finishes hard and opens nothing more", 3, 5, 6, {31, 31, 30}, {31, 31, 31}},
        {"hard: level 30 moves hard only", 3, 5, 6, {30, 0, 30}, {30, 0, 31}},
        // The openings follow the stored progress whatever mode was played.
        {"no mode: normal opens from a finished easy", 0, 5, 6, {31, 0, 0}, {31, 1, 0}},
        {"unknown mode: hard opens from a finished normal", 4, 5, 6, {31, 31, 0}, {31, 31, 1}},
        {"no mode: nothing finished opens nothing", 0, 5, 6, {30, 30, 0}, {30, 30, 0}},
    };
    const char* const keys[] = {"Mode_1_lv", "Mode_2_lv", "Mode_3_lv"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int m = 0; m < 3; ++m) {
            save().changeGameData(keys[m], c.before[m]);
        }
        dm().mode = c.mode;
        dm().map = c.map;
        dm().level = c.level;
        dm().UnlockLevel();
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(save().loadGameData(keys[m], -1), c.after[m]) << keys[m];
        }
    }
}

TEST_F(Progress, SkillStrengthsAndCooldowns)
{
    writeContent("RoleAttr.json", R"([{"ID":1001,"Level":1,"Effect":2.5,"Coin":1,"Diamond":1,"CD":12},
                                      {"ID":1001,"Level":3,"Effect":4.5,"Coin":1,"Diamond":1,"CD":8},
                                      {"ID":1011,"Level":2,"Effect":0.75,"Coin":1,"Diamond":1,"CD":0}])");
    EXPECT_DOUBLE_EQ(dm().GetSkillEffect(1), 2.5);
    EXPECT_EQ(dm().GetSkillCD(1), 12);
    save().changeGameData("Skill_1", 3);
    EXPECT_DOUBLE_EQ(dm().GetSkillEffect(1), 4.5);
    EXPECT_EQ(dm().skillLevel[1], 3);
    EXPECT_EQ(dm().GetSkillCD(1), 8);
    EXPECT_EQ(dm().skillCD[1], 8);

    save().changeGameData("Skill_11", 2);
    EXPECT_DOUBLE_EQ(dm().GetSkillEffect(11), 0.75);
    EXPECT_DOUBLE_EQ(dm().skillEffect[11], 0.75);
    // A skill not owned answers 0 and keeps its last strength.
    save().changeGameData("Skill_11", 0);
    EXPECT_EQ(dm().GetSkillEffect(11), 0.0);
    EXPECT_DOUBLE_EQ(dm().skillEffect[11], 0.75);
    EXPECT_EQ(dm().skillLevel[11], 0);

    for (int outside : {0, 12, -1}) {
        EXPECT_EQ(dm().GetSkillEffect(outside), 0.0);
    }
    for (int outside : {0, 4, 11}) {
        EXPECT_EQ(dm().GetSkillCD(outside), 0);
    }
}

// Each cast slot k reads its own level "Skill_k" and its own rows (skill 1000 + k): every slot
// and level here has a cooldown of its own, so a slot that read another's key or row would show.
// Level 0 (not owned) and level 3 have no row and cool in 0.
TEST_F(Progress, EachCastSlotCoolsByItsOwnLevelAndRow)
{
    writeContent("RoleAttr.json", R"([{"ID":1001,"Level":1,"Effect":1,"Coin":1,"Diamond":1,"CD":15},
                                      {"ID":1001,"Level":2,"Effect":1,"Coin":1,"Diamond":1,"CD":14},
                                      {"ID":1002,"Level":1,"Effect":1,"Coin":1,"Diamond":1,"CD":20},
                                      {"ID":1002,"Level":2,"Effect":1,"Coin":1,"Diamond":1,"CD":19},
                                      {"ID":1003,"Level":1,"Effect":1,"Coin":1,"Diamond":1,"CD":30},
                                      {"ID":1003,"Level":2,"Effect":1,"Coin":1,"Diamond":1,"CD":29}])");
    // "Skill_1" to "Skill_3", then the cooldowns of slots 1 to 3.
    struct Case {
        int levels[3];
        int cds[3];
    } cases[] = {
        {{1, 1, 1}, {15, 20, 30}}, {{2, 1, 1}, {14, 20, 30}}, {{1, 2, 1}, {15, 19, 30}},
        {{1, 1, 2}, {15, 20, 29}}, {{2, 2, 2}, {14, 19, 29}}, {{0, 0, 0}, {0, 0, 0}},
        {{2, 0, 1}, {14, 0, 30}},  {{0, 2, 0}, {0, 19, 0}},   {{3, 3, 3}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "levels " << c.levels[0] << c.levels[1] << c.levels[2]);
        for (int slot = 1; slot <= 3; ++slot) {
            save().changeGameData("Skill_" + std::to_string(slot), c.levels[slot - 1]);
        }
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(dm().GetSkillCD(slot), c.cds[slot - 1]) << "slot " << slot;
        }
        // The record keeps each slot's reading apart.
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(dm().skillCD[slot], c.cds[slot - 1]) << "slot " << slot;
            EXPECT_EQ(dm().skillLevel[slot], c.levels[slot - 1]) << "slot " << slot;
        }
    }
}

TEST_F(Progress, BattleCoins)
{
    dm().setNowCoinNumber(5);
    dm().setNowCoinNumber(7);
    EXPECT_EQ(dm().getNowCoinNumber(), 12);
    dm().setNowCoinNumber(0);
    EXPECT_EQ(dm().getNowCoinNumber(), 0);
    dm().setNowCoinNumber(3);
    dm().setNowCoinNumber(-3);
    EXPECT_EQ(dm().getNowCoinNumber(), 0);
    dm().setNowCoinNumber(2147483647);
    dm().setNowCoinNumber(5);
    EXPECT_EQ(dm().getNowCoinNumber(), 2147483647);
}

// A time reply is taken only as a real day no more than one day from the device's date; any
// other reply leaves the day to the device.
TEST_F(Progress, ServerDates)
{
    struct Case {
        const char* what;
        const char* text;
        int device; // the device's date
        bool taken; // the reply's day, or else the device's
        int date;   // today afterwards
    } cases[] = {
        {"the device's day", "2026,12,30", 20261230, true, 20261230},
        {"text after the day", "2019,1,17)", 20190117, true, 20190117},
        {"a leading blank", " 2020,2,29", 20200229, true, 20200229},
        {"the hour after the day", "2019,1,17,5", 20190117, true, 20190117},
        {"a day ahead", "2026,12,31", 20261230, true, 20261231},
        {"a day ahead, into a new year", "2027,1,1", 20261231, true, 20270101},
        {"a day behind", "2026,12,29", 20261230, true, 20261229},
        {"29 February of a leap year", "2024,2,29", 20240301, true, 20240229},
        {"two days ahead", "2027,1,1", 20261230, false, 20261230},
        {"two days behind", "2026,12,28", 20261230, false, 20261230},
        {"two days behind, over a leap day", "2024,2,28", 20240301, false, 20240301},
        {"year 9999", "9999,12,31", 20261230, false, 20261230},
        {"year 1", "1,1,1", 20261230, false, 20261230},
        {"30 February", "2020,2,30", 20200229, false, 20200229},
        {"29 February of a common year", "2023,2,29", 20230301, false, 20230301},
        {"29 February of 1900", "1900,2,29", 19000301, false, 19000301},
        {"31 April", "2026,4,31", 20260501, false, 20260501},
        {"no day", "2019,1", 20261230, false, 20261230},
        {"empty", "", 20261230, false, 20261230},
        {"letters", "abc", 20261230, false, 20261230},
        {"month 13", "2019,13,1", 20261230, false, 20261230},
        {"day 32", "2019,1,32", 20261230, false, 20261230},
        {"a five-digit year", "99999,1,1", 20261230, false, 20261230},
        {"a negative year", "-5,1,1", 20261230, false, 20261230},
        {"numbers past the int range", "2147483648,99,99", 20261230, false, 20261230},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceClock::setDate(c.device);
        dm().date = 123;
        eng::log::takeCaptured();
        dm().setDate(c.text);
        EXPECT_EQ(dm().getDate(), c.date);
        EXPECT_EQ(DataManager::serverDateOf(c.text, c.device), c.taken ? c.date : 0);
        // A refused reply says so in one line; a reply taken says nothing.
        const std::string log = eng::log::takeCaptured();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.taken ? 0 : 1) << log;
        EXPECT_EQ(log.find("the device's date") != std::string::npos, !c.taken) << log;
    }
    DeviceClock::setDate(0);
}

TEST_F(Progress, DailyMissionReset)
{
    const char* const missions[] = {"Task01", "Task02", "Task03"};
    const char* const completions[] = {"Task_IsComplete_01", "Task_IsComplete_02", "Task_IsComplete_03"};
    const char* const counters[] = {"TaskPecent_4001", "TaskPecent_4002", "TaskPecent_4003", "TaskPecent_4004",
                                    "TaskPecent_4005", "TaskPecent_4006", "TaskPecent_4007", "TaskPecent_4008",
                                    "TaskPecent_4009", "TaskPecent_4010", "TaskPecent_4011", "TaskPecent_4012"};
    const int today = 20261230;
    const int drawn[] = {4003, 4007, 4012};
    struct Case {
        const char* what;
        int taskDate;   // the saved "TaskDate"
        int date;       // today from the time server; 0 while unknown
        int ids[3];     // "Task01" to "Task03"
        int flagBefore; // missionsReset before the check
        int flagAfter;  // and after it
        bool newDay;    // completions and counters cleared, today stored
        bool redraw;    // completions cleared only
    } cases[] = {
        {"a new day", 20261229, today, {drawn[0], drawn[1], drawn[2]}, 0, 1, true, false},
        {"a new year", 20261231, 20270101, {drawn[0], drawn[1], drawn[2]}, 0, 1, true, false},
        {"the first day of a new game", 0, today, {0, 0, 0}, 0, 1, true, false},
        {"the saved day lies ahead", 20261231, today, {drawn[0], drawn[1], drawn[2]}, 1, 0, false, false},
        {"the same day, missions drawn", today, today, {drawn[0], drawn[1], drawn[2]}, 1, 0, false, false},
        {"the same day, mission 1 not drawn", today, today, {0, drawn[1], drawn[2]}, 0, 1, false, true},
        {"the same day, mission 2 not drawn", today, today, {drawn[0], 0, drawn[2]}, 0, 1, false, true},
        {"the same day, mission 3 not drawn", today, today, {drawn[0], drawn[1], 0}, 0, 1, false, true},
        {"today not known", 20261229, 0, {drawn[0], drawn[1], drawn[2]}, 1, 1, false, false},
    };
    // The whole saved document, key by key in file order.
    auto document = [] {
        std::vector<std::pair<std::string, int>> values;
        for (const auto& entry : DataSave::defaultValues()) {
            values.emplace_back(entry.first, DataSave::getInstance().loadGameData(entry.first, -1));
        }
        return values;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        save().saveGameData();
        // Every counter gets a value of its own, so that one cleared or kept by mistake shows.
        for (int i = 0; i < 3; ++i) {
            save().changeGameData(missions[i], c.ids[i]);
            save().changeGameData(completions[i], 1);
        }
        for (int i = 0; i < 12; ++i) {
            save().changeGameData(counters[i], 100 + i);
        }
        save().changeGameData("TaskDate", c.taskDate);

        auto expected = document();
        auto expect = [&expected](const std::string& key, int value) {
            for (auto& [k, v] : expected) {
                if (k == key) {
                    v = value;
                }
            }
        };
        if (c.newDay || c.redraw) {
            for (const char* key : completions) {
                expect(key, 0);
            }
        }
        if (c.newDay) {
            for (const char* key : counters) {
                expect(key, 0);
            }
            expect("TaskDate", c.date);
        }
        // The day's mission ids are never cleared here: the raised flag makes the missions
        // panel draw new ones when it next opens.

        dm().date = c.date;
        dm().missionsReset = static_cast<uint8_t>(c.flagBefore);
        dm().checkTime();
        EXPECT_EQ(dm().missionsReset, c.flagAfter);
        const auto now = document();
        ASSERT_EQ(now.size(), expected.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].second, expected[i].second) << now[i].first;
        }
    }
}

// A "TaskDate" ahead of today is a day a clock showed before it was set back: it stands, and the
// missions reset on the day after it. One no clock shows (past 2099, or no day), as an unchecked
// time reply left it, becomes today, which keeps the missions and rewards the saved day holds.
TEST_F(Progress, AMissionDayBeyondEveryClockIsRepaired)
{
    const int today = 20261230;
    struct Case {
        const char* what;
        int taskDate;
        bool drawn; // the day's three missions drawn
        int taskDateAfter;
        int flagAfter;
        bool completionsKept;
        bool repairLogged;
    } cases[] = {
        {"a day ahead stands", 20261231, true, 20261231, 0, true, false},
        {"a year ahead stands", 20271230, true, 20271230, 0, true, false},
        {"past 2099", 21000101, true, today, 0, true, true},
        {"year 9999", 99991231, true, today, 0, true, true},
        {"year 9999, missions never drawn", 99991231, false, today, 1, false, true},
        {"no day, above today", 20261399, true, today, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        save().saveGameData();
        for (const char* key : {"Task01", "Task02", "Task03"}) {
            save().changeGameData(key, c.drawn ? 4001 : 0);
        }
        save().changeGameData("Task_IsComplete_02", 1);
        save().changeGameData("TaskPecent_4001", 700);
        save().changeGameData("TaskDate", c.taskDate);
        dm().date = today;
        dm().missionsReset = 0;
        eng::log::takeCaptured();
        dm().checkTime();
        EXPECT_EQ(save().loadGameData("TaskDate", 0), c.taskDateAfter);
        EXPECT_EQ(dm().missionsReset, c.flagAfter);
        EXPECT_EQ(save().loadGameData("Task_IsComplete_02", -1), c.completionsKept ? 1 : 0);
        EXPECT_EQ(save().loadGameData("TaskPecent_4001", -1), 700);
        EXPECT_EQ(eng::log::takeCaptured().find("lies beyond every clock") != std::string::npos, c.repairLogged);

        // The same day again changes nothing more; the day after the stored one is a new day.
        dm().checkTime();
        EXPECT_EQ(save().loadGameData("TaskDate", 0), c.taskDateAfter);
        EXPECT_EQ(save().loadGameData("TaskPecent_4001", -1), 700);
        const Date next = Date::fromDayNumber(Date::fromInt(c.taskDateAfter).ToInt() + 1);
        dm().date = next.toYyyymmdd();
        dm().checkTime();
        EXPECT_EQ(dm().missionsReset, 1);
        EXPECT_EQ(save().loadGameData("TaskDate", 0), next.toYyyymmdd());
        EXPECT_EQ(save().loadGameData("TaskPecent_4001", -1), 0);
    }
}

// A clock showing a day before the game's first day or after 2099 is wrong: on such a day the
// missions neither reset nor repair what is saved.
TEST_F(Progress, DaysNoClockShowsOpenNoMissions)
{
    for (int wrong : {10101, 19700101, 20190116, 21000101, 99991231}) {
        SCOPED_TRACE(wrong);
        save().saveGameData();
        save().changeGameData("TaskDate", 20261230);
        save().changeGameData("Task_IsComplete_01", 1);
        save().changeGameData("TaskPecent_4003", 40);
        dm().date = wrong;
        dm().missionsReset = 0;
        eng::log::takeCaptured();
        dm().checkTime();
        EXPECT_EQ(dm().missionsReset, 0);
        EXPECT_EQ(save().loadGameData("TaskDate", 0), 20261230);
        EXPECT_EQ(save().loadGameData("Task_IsComplete_01", 0), 1);
        EXPECT_EQ(save().loadGameData("TaskPecent_4003", 0), 40);
        EXPECT_NE(eng::log::takeCaptured().find("no day the daily missions count"), std::string::npos);
    }
}

TEST_F(Progress, StoriesPlayOncePerRun)
{
    dm().InitStoryShowedArray();
    const std::vector<int> storyLevels{1, 7, 8, 12, 13, 14, 16, 19, 25, 30};
    for (int n = 1; n <= 30; ++n) {
        bool hasStory = std::find(storyLevels.begin(), storyLevels.end(), n) != storyLevels.end();
        EXPECT_EQ(dm().GetStoryShowedState(n), hasStory ? 0 : 1) << n;
    }
    dm().SetStoryShowedState(7);
    EXPECT_EQ(dm().GetStoryShowedState(7), 1);
    for (int outside : {0, 31, -1, 1000000}) {
        dm().SetStoryShowedState(outside);
        EXPECT_EQ(dm().GetStoryShowedState(outside), 1);
    }
    dm().InitStoryShowedArray();
    EXPECT_EQ(dm().GetStoryShowedState(7), 0);
}

}  // namespace
