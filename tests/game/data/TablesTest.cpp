/*
 * Checks how the JSON tables for skills, guns, zombies and stages are read back through save().
 * The tests write small table files, query them by ID and compare the answers with hand-worked
 * values, covering duplicate, incomplete, mistyped and out-of-range entries. Unusable data is
 * expected to read as 0, often with a line in the log. Since logs() also discards what was logged
 * before it, the order of queries and logs() calls matters.
 */
#include <cmath>

#include "DataFixture.h"

namespace {

using Tables = DataFixture;

// The third row repeats the ID and level of the first with other values, so a lookup that took the
// last match would show up as Coin 999 instead of 100.
const char* kRoles = R"([
 {"ID":1001,"Level":1,"Effect":2.9,"Coin":100,"Diamond":1,"CD":12},
 {"ID":1001,"Level":2,"Effect":-3.7,"Coin":200,"Diamond":2,"CD":10},
 {"ID":1001,"Level":1,"Effect":9.0,"Coin":999,"Diamond":9,"CD":99},
 {"ID":1002,"Level":1,"Effect":1e300,"Coin":1,"Diamond":1,"CD":1},
 {"ID":1003,"Level":1,"Coin":"many","Diamond":1,"CD":5}
])";

const char* kGuns = R"([
 {"ID":3001,"FireRate":0.15,"Atk":10,"BulletNum":1,"BulletCost":2,"GunType":1,"FlyRate":20,"BulletDev":3,
  "CritPro":5,"VerPro":6,"PiercePro":7,"AddAttr":12,"CostType":0,"Cost":0,"Desc":1},
 {"ID":3002,"FireRate":1,"Atk":2.5,"GunType":2}
])";

TEST_F(Tables, SkillQueries)
{
    // Skill n is stored under ID 1000 + n, so skill 1 finds 1001, while skills 0 and 9 have no
    // row. Keys are case-sensitive, and "Level" selects a row but is not itself readable.
    writeContent("RoleAttr.json", kRoles);
    struct Case {
        int skill, level;
        const char* key;
        int expected;
    } cases[] = {
        {1, 1, "Effect", 2},  {1, 1, "Coin", 100}, {1, 1, "Diamond", 1}, {1, 1, "CD", 12},
        {1, 2, "Effect", -3}, // truncated toward zero
        {1, 3, "CD", 0},      {9, 1, "CD", 0},     {1, 1, "Level", 0},   {1, 1, "coin", 0},
        {0, 1, "CD", 0},      {2, 1, "Effect", 0}, // beyond the int range
        {3, 1, "Coin", 0},    {3, 1, "CD", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(save().ReadSkillJson(c.skill, c.level, c.key), c.expected) << c.skill << "/" << c.level << " " << c.key;
    }
    EXPECT_FLOAT_EQ(save().ReadSkillEffect(1, 1), 2.9f);
    EXPECT_FLOAT_EQ(save().ReadSkillEffect(1, 2), -3.7f);
    EXPECT_EQ(save().ReadSkillEffect(2, 1), 0.0f);
    EXPECT_EQ(save().ReadSkillEffect(0, 1), 0.0f);
    // Empties the log, so the two complaints below can come only from the next call. That call
    // asks for CD, yet Effect and Coin are reported: the whole entry is checked whichever key is
    // wanted.
    logs();
    save().ReadSkillJson(3, 1, "CD");
    std::string lines = logs();
    EXPECT_NE(lines.find("ReadSkillJson: \"Effect\" is missing"), std::string::npos);
    EXPECT_NE(lines.find("ReadSkillJson: \"Coin\" is not an integer"), std::string::npos);
}

TEST_F(Tables, GunQueries)
{
    // Guns are looked up by their full ID, with no offset. Unlike the skill and zombie queries,
    // "ID" itself can be read here.
    writeContent("GunAttr.json", kGuns);
    EXPECT_FLOAT_EQ(save().ReadGunJson(3001, "FireRate"), 0.15f);
    for (auto [key, value] : std::initializer_list<std::pair<const char*, float>>{
             {"Atk", 10}, {"BulletNum", 1}, {"BulletCost", 2}, {"GunType", 1}, {"FlyRate", 20}, {"BulletDev", 3},
             {"CritPro", 5}, {"VerPro", 6}, {"PiercePro", 7}, {"AddAttr", 12}, {"Desc", 1}, {"ID", 3001},
             {"Name", 0}}) {
        EXPECT_EQ(save().ReadGunJson(3001, key), value) << key;
    }
    EXPECT_EQ(logs().find("ReadGunJson: \"Atk\""), std::string::npos);
    // A partial entry still answers: the broken and missing members read 0, each logged once.
    EXPECT_EQ(save().ReadGunJson(3002, "Atk"), 0.0f);
    std::string lines = logs();
    // A fractional Atk is refused, not truncated: 2.5 gives 0, whereas a skill's Effect of -3.7
    // gives -3.
    EXPECT_NE(lines.find("ReadGunJson: \"Atk\" is not an integer"), std::string::npos);
    EXPECT_NE(lines.find("ReadGunJson: \"PiercePro\" is missing"), std::string::npos);
    EXPECT_EQ(save().ReadGunJson(3002, "FireRate"), 1.0f);
    EXPECT_EQ(save().ReadGunJson(3002, "GunType"), 2.0f);
    EXPECT_EQ(save().ReadGunJson(3999, "Atk"), 0.0f);
}

TEST_F(Tables, ZombieQueries)
{
    // Hp 150.9 is cut to 150, and the second row with the same ID must not replace the first.
    writeContent("MonsterAttr.json", R"([{"ID":2001,"Hp":150.9,"Atk":5,"AtkSpeed":2,"Speed":30,"AtkRange":40,"Gold":8,"Type":1},
                                         {"ID":2001,"Hp":1,"Atk":1,"AtkSpeed":1,"Speed":1,"AtkRange":1,"Gold":1,"Type":1}])");
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"Hp", 150}, {"Atk", 5}, {"AtkSpeed", 2}, {"Speed", 30}, {"AtkRange", 40}, {"Gold", 8}, {"Type", 1}, {"ID", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(save().ReadZombeJson(2001, c.key), c.expected) << c.key;
    }
    EXPECT_EQ(save().ReadZombeJson(0, "Hp"), 0);
    EXPECT_EQ(save().ReadZombeJson(2002, "Hp"), 0);
}

TEST_F(Tables, StageRecords)
{
    // Each list holds type_count pairs separated by semicolons. Stage n is stored under ID 34000 +
    // n.
    writeContent("StageAttr.json", R"([
     {"ID":34001,"NextSatge":34002,"MasterProduce1":"2001_5;2002_3","MasterProduce2":"","MasterProduce3":
      "1_1;2_2;3_3;4_4;5_5;6_6;7_7;8_8;9_9;10_10;11_11;12_12","VarPro":4},
     {"ID":34002,"NextSatge":0,"MasterProduce1":"abc_2;2003;_7;2004_x;2005_6_9","MasterProduce2":5,"VarPro":1}
    ])");
    StageInfo one = save().ReadLevelJson(1);
    EXPECT_EQ(one.id, 34001);
    EXPECT_EQ(one.nextStage, 34002);
    EXPECT_EQ(one.varPro, 4);
    EXPECT_EQ(one.produce1[0].type, 2001);
    EXPECT_EQ(one.produce1[0].count, 5);
    EXPECT_EQ(one.produce1[1].type, 2002);
    EXPECT_EQ(one.produce1[1].count, 3);
    EXPECT_EQ(one.produce1[2].type, 0);
    for (const auto& pair : one.produce2) {
        EXPECT_EQ(pair.type, 0);
        EXPECT_EQ(pair.count, 0);
    }
    // Only the first ten pairs of a list are kept.
    EXPECT_EQ(one.produce3[9].type, 10);
    EXPECT_EQ(one.produce3[9].count, 10);

    StageInfo two = save().ReadLevelJson(2);
    // Bad parts become 0 without shifting later pairs: "abc_2" keeps its count, "2003" has none,
    // and "2005_6_9" drops the 9. The sixth slot was never filled.
    int expected[][2] = {{0, 2}, {2003, 0}, {0, 7}, {2004, 0}, {2005, 6}, {0, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(two.produce1[i].type, expected[i][0]) << i;
        EXPECT_EQ(two.produce1[i].count, expected[i][1]) << i;
    }
    std::string lines = logs();
    EXPECT_NE(lines.find("ReadLevelJson: \"MasterProduce2\" is not a string"), std::string::npos);
    EXPECT_NE(lines.find("ReadLevelJson: \"MasterProduce3\" is missing"), std::string::npos);

    // -34000 maps to ID 0, and the largest int would overflow when 34000 is added; both must yield
    // an empty record.
    for (int n : {0, 3, -34000, 2147483647}) {
        StageInfo none = save().ReadLevelJson(n);
        EXPECT_EQ(none.id, 0) << n;
        EXPECT_EQ(none.produce1[0].type, 0) << n;
    }
}

// Unusable table files answer 0 and say why, never crash.
TEST_F(Tables, UnusableFiles)
{
    // No text means the file is absent; an empty line means the log is not checked. The truncated
    // text still contains ID 3001 and its Atk of 10, so answering 0 shows that nothing is salvaged
    // from a broken file.
    struct Case {
        const char* name;
        std::optional<std::string> text;
        const char* line;
    } cases[] = {
        {"missing", std::nullopt, "error"},
        {"empty", "", "error"},
        {"truncated", std::string(kGuns).substr(0, 60), "ParseError"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), "ParseError"},
        {"root object", R"({"ID":3001,"Atk":10})", "ReadGunJson: the root of GunAttr.json is not an array"},
        {"entries of the wrong kind", R"([1,"a",null,[{"ID":3001}],{"ID":"3001","Atk":4}])", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's table; removing a file that does not exist is not an error.
        std::filesystem::remove(contentDir() / "GunAttr.json");
        if (c.text) {
            writeContent("GunAttr.json", *c.text);
        }
        logs();
        EXPECT_EQ(save().ReadGunJson(3001, "Atk"), 0.0f);
        if (*c.line != '\0') {
            EXPECT_TRUE(hasLine(logs(), c.line));
        }
    }
}

}  // namespace
