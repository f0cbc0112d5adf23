// The five tables: every entry the game looks up exists, with every member in the kind its reader expects,
// and the numbers keep the promises the design makes (the first level is winnable, coins outpace ammunition).
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// Reads one table from the content folder. The checks are EXPECT because gtest's ASSERT macros
// can't be used in a function that returns a value.
rapidjson::Document table(const char* name)
{
    std::ifstream f(std::string(ZERAV_SOURCE_DIR) + "/content/" + name);
    std::ostringstream ss;
    ss << f.rdbuf();
    rapidjson::Document d;
    d.Parse(ss.str().c_str());
    EXPECT_FALSE(d.HasParseError()) << name;
    EXPECT_TRUE(d.IsArray()) << name;
    return d;
}

// Int accepts only whole numbers that fit a 32-bit int, so 5.0 fails it. Number accepts both 5 and
// 0.5.
enum Kind { Int, Number, String };

// Checks one entry against the members its reader needs. A missing member ends the check of that
// entry, a wrong kind doesn't, and members not named in the list are ignored.
void expectMembers(const rapidjson::Value& e, const std::map<std::string, Kind>& members, const std::string& where)
{
    for (const auto& [key, kind] : members) {
        ASSERT_TRUE(e.HasMember(key.c_str())) << where << " lacks " << key;
        const auto& v = e[key.c_str()];
        bool ok = kind == Int ? v.IsInt() : kind == Number ? v.IsNumber() : v.IsString();
        EXPECT_TRUE(ok) << where << ": " << key << " has the wrong kind";
    }
}

TEST(Tables, SkillsHaveEveryLevelTheUpgradeScreenSells)
{
    auto d = table("RoleAttr.json");
    // Pairs of ID and Level, so the order of entries in the table doesn't matter.
    std::set<std::pair<int, int>> seen;
    for (const auto& e : d.GetArray()) {
        expectMembers(e, {{"ID", Int}, {"Level", Int}, {"Effect", Number}, {"Coin", Int}, {"Diamond", Int}, {"CD", Int}},
                      "RoleAttr");
        seen.insert({e["ID"].GetInt(), e["Level"].GetInt()});
        if (e["ID"].GetInt() <= 1003) {
            EXPECT_GT(e["CD"].GetInt(), 0) << "battle skills need a cooldown";
        }
    }
    // Skill numbers 1 to 11 are IDs 1001 to 1011. Number 4 needs 100 levels and the other ten need
    // 30 each, 400 pairs in all.
    for (int s = 1; s <= 11; ++s) {
        for (int l = 1; l <= (s == 4 ? 100 : 30); ++l) {
            EXPECT_TRUE(seen.count({1000 + s, l})) << "skill " << s << " level " << l;
        }
    }
}

TEST(Tables, GunsAreListedWithoutGapsFromTheStartingGun)
{
    auto attr = table("GunAttr.json");
    auto shop = table("GunAtt.json");
    // The sizes are fatal checks because the loop indexes both tables up to position 15, which
    // must hold ID 3016.
    ASSERT_EQ(attr.Size(), 16u);
    ASSERT_EQ(shop.Size(), 16u);
    for (unsigned i = 0; i < 16; ++i) {
        const auto& a = attr[i];
        expectMembers(a, {{"ID", Int}, {"FireRate", Number}, {"Atk", Int}, {"BulletNum", Int}, {"BulletCost", Int},
                          {"GunType", Int}, {"FlyRate", Int}, {"BulletDev", Int}, {"CritPro", Int}, {"VerPro", Int},
                          {"PiercePro", Int}, {"AddAttr", Int}, {"CostType", Int}, {"Cost", Int}, {"Desc", Int}},
                      "GunAttr");
        const auto& s = shop[i];
        // AddAttr is text in this table but a whole number in GunAttr, so the two member lists
        // can't be merged.
        expectMembers(s, {{"ID", Int}, {"Name", String}, {"Desc", Int}, {"Cost", Int}, {"CostType", Int}, {"Atk", Int},
                          {"FireRate", Number}, {"BulletNum", Int}, {"BulletCost", Int}, {"AddAttr", String},
                          {"GunType", Int}},
                      "GunAtt");
        // The weapon screen turns list positions into gun numbers by adding 3001.
        EXPECT_EQ(a["ID"].GetInt(), 3001 + static_cast<int>(i));
        EXPECT_EQ(s["ID"].GetInt(), 3001 + static_cast<int>(i));
        EXPECT_GT(a["BulletNum"].GetInt(), 0);
        EXPECT_GT(a["FireRate"].GetDouble(), 0.0);
        if (a["GunType"].GetInt() != 2) {
            EXPECT_GT(a["FlyRate"].GetInt(), 0) << "a projectile must move";
        }
    }
}

TEST(Tables, StagesSpawnOnlyKnownZombiesAndEveryLevelCanBeWon)
{
    auto monsters = table("MonsterAttr.json");
    std::map<int, std::pair<int, int>> hpGold;
    for (const auto& m : monsters.GetArray()) {
        expectMembers(m, {{"ID", Int}, {"Hp", Number}, {"Atk", Int}, {"AtkSpeed", Int}, {"Speed", Int},
                          {"AtkRange", Int}, {"Gold", Int}, {"Type", Int}},
                      "MonsterAttr");
        // A fractional Hp is cut down to a whole number: 12.9 counts as 12.
        hpGold[m["ID"].GetInt()] = {static_cast<int>(m["Hp"].GetDouble()), m["Gold"].GetInt()};
    }
    for (int t = 2001; t <= 2012; ++t) {
        EXPECT_TRUE(hpGold.count(t)) << t;
    }
    auto stages = table("StageAttr.json");
    std::set<int> levels;
    // Gun 0 is the starting gun, ID 3001. BulletCost is taken as the price of BulletNum bullets:
    // with Atk 10, 30 bullets and a cost of 15, a coin buys 20 damage, or 10 once half the bullets
    // miss.
    auto gun = table("GunAttr.json");
    // The starting gun's damage per coin of ammunition, with only half the bullets hitting.
    double damagePerCoin = gun[0]["Atk"].GetDouble() * gun[0]["BulletNum"].GetDouble() /
                           gun[0]["BulletCost"].GetDouble() * 0.5;
    for (const auto& s : stages.GetArray()) {
        expectMembers(s, {{"ID", Int}, {"NextSatge", Int}, {"MasterProduce1", String}, {"MasterProduce2", String},
                          {"MasterProduce3", String}, {"VarPro", Int}},
                      "StageAttr");
        // Stage IDs start at 34001, which is level 1.
        int level = s["ID"].GetInt() - 34000;
        levels.insert(level);
        long hp = 0, gold = 0;
        int total = 0;
        for (const char* key : {"MasterProduce1", "MasterProduce2", "MasterProduce3"}) {
            std::string list = s[key].GetString();
            int pairs = 0;
            std::stringstream ss(list);
            std::string pair;
            // A list reads like "2001_5;2003_12", two pairs here. An empty list gives no pairs and
            // is accepted as long as another list of the level spawns something.
            while (std::getline(ss, pair, ';')) {
                ++pairs;
                // In "2003_12" the underscore is at position 4, so the type is 2003 and the count
                // 12.
                int type = std::stoi(pair.substr(0, pair.find('_')));
                int count = std::stoi(pair.substr(pair.find('_') + 1));
                // This has to come before the lookups below, since operator[] would quietly add an
                // unknown type with no health and no gold.
                ASSERT_TRUE(hpGold.count(type)) << "level " << level << " spawns unknown type " << type;
                EXPECT_GT(count, 0);
                hp += static_cast<long>(hpGold[type].first) * count;
                gold += static_cast<long>(hpGold[type].second) * count;
                total += count;
            }
            EXPECT_LE(pairs, 10) << "level " << level << ": the reader keeps only ten pairs";
        }
        EXPECT_GT(total, 0) << "a level without zombies can never be won";
        // Compares the gold of all kills with the coins needed to deal the level's total health.
        // At 10 damage per coin, 1000 health costs 100 coins, so the level must pay more than 100;
        // breaking even fails.
        EXPECT_GT(static_cast<double>(gold), hp / damagePerCoin) << "level " << level << " costs more than it pays";
    }
    // Levels past 30 are allowed, but 1 to 30 must all be there.
    for (int l = 1; l <= 30; ++l) {
        EXPECT_TRUE(levels.count(l)) << l;
    }
}

} // namespace
