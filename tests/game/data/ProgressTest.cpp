#include "DataFixture.h"
#include "data/DataManager.h"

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
    // An equal grade is written again: the spaced-out text comes back compact.
    dm().mode = 1;
    writeSaved("Zombe.json", "[ {\"Esay_2_3\": 5} ]");
    dm().Rank(5);
    EXPECT_EQ(*readSaved("Zombe.json"), "[{\"Esay_2_3\":5}]");
}

TEST_F(Progress, UnlockingLevelsAndModes)
{
    // Winning the highest open level opens the next one; an older level changes nothing.
    dm().map = 1;
    dm().level = 1;
    dm().UnlockLevel();
    EXPECT_EQ(save().loadGameData("Mode_1_lv", 0), 2);
    dm().UnlockLevel();
    EXPECT_EQ(save().loadGameData("Mode_1_lv", 0), 2);

    // The last level of easy opens normal at its first level, once.
    save().changeGameData("Mode_1_lv", 30);
    dm().map = 5;
    dm().level = 6;
    dm().UnlockLevel();
    EXPECT_EQ(save().loadGameData("Mode_1_lv", 0), 31);
    EXPECT_EQ(save().loadGameData("Mode_2_lv", 0), 1);
    dm().UnlockLevel();
    EXPECT_EQ(save().loadGameData("Mode_1_lv", 0), 31);
    EXPECT_EQ(save().loadGameData("Mode_2_lv", 0), 1);

    // Mode openings run whatever the mode played.
    save().changeGameData("Mode_2_lv", 31);
    dm().mode = 0;
    dm().UnlockLevel();
    EXPECT_EQ(save().loadGameData("Mode_3_lv", 0), 1);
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

TEST_F(Progress, ServerDates)
{
    struct Case {
        const char* text;
        int date;
    } cases[] = {{"2026,12,30", 20261230}, {"2019,1,17)", 20190117}, {" 2020,2,29", 20200229}, {"2020,2,30", 20200230},
                 {"2019,1", 0},            {"", 0},                  {"abc", 0},              {"2019,13,1", 0},
                 {"2019,1,32", 0},         {"99999,1,1", 0},         {"-5,1,1", 0},           {"2147483648,99,99", 0},
                 {"2019,1,17,5", 20190117}};
    for (const auto& c : cases) {
        dm().date = 123;
        dm().setDate(c.text);
        EXPECT_EQ(dm().getDate(), c.date) << c.text;
    }
}

TEST_F(Progress, DailyMissionReset)
{
    auto setMissionsDone = [] {
        for (const char* key : {"Task_IsComplete_01", "Task_IsComplete_02", "Task_IsComplete_03", "TaskPecent_4001",
                                "TaskPecent_4012"}) {
            DataSave::getInstance().changeGameData(key, 1);
        }
    };

    // A new day clears the fifteen mission values, stores the day and asks for new missions.
    setMissionsDone();
    save().changeGameData("TaskDate", 20261229);
    dm().setDate("2026,12,30");
    dm().checkTime();
    EXPECT_EQ(dm().missionsReset, 1);
    EXPECT_EQ(save().loadGameData("TaskDate", 0), 20261230);
    EXPECT_EQ(save().loadGameData("Task_IsComplete_02", -1), 0);
    EXPECT_EQ(save().loadGameData("TaskPecent_4012", -1), 0);

    // A saved day after today only clears the flag.
    setMissionsDone();
    save().changeGameData("TaskDate", 20261231);
    dm().checkTime();
    EXPECT_EQ(dm().missionsReset, 0);
    EXPECT_EQ(save().loadGameData("TaskDate", 0), 20261231);
    EXPECT_EQ(save().loadGameData("TaskPecent_4001", -1), 1);

    // Same day, missions drawn: nothing to do.
    save().changeGameData("TaskDate", 20261230);
    for (const char* key : {"Task01", "Task02", "Task03"}) {
        save().changeGameData(key, 4001);
    }
    dm().missionsReset = 1;
    dm().checkTime();
    EXPECT_EQ(dm().missionsReset, 0);
    EXPECT_EQ(save().loadGameData("Task_IsComplete_01", -1), 1);

    // Same day, missions not all drawn: completions cleared, counters kept, new draw asked.
    save().changeGameData("Task02", 0);
    dm().checkTime();
    EXPECT_EQ(dm().missionsReset, 1);
    EXPECT_EQ(save().loadGameData("Task_IsComplete_01", -1), 0);
    EXPECT_EQ(save().loadGameData("TaskPecent_4001", -1), 1);

    // A reply that is no date leaves everything as it was.
    save().changeGameData("TaskDate", 0);
    setMissionsDone();
    dm().missionsReset = 1;
    dm().setDate("garbage");
    dm().checkTime();
    EXPECT_EQ(dm().missionsReset, 1);
    EXPECT_EQ(save().loadGameData("Task_IsComplete_01", -1), 1);
    EXPECT_EQ(save().loadGameData("TaskDate", -1), 0);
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
