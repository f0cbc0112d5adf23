// Helpers that the scenario scripts run through this binary: a writer that changes the three
// saved files until it is killed and checkers of what it leaves (kill_writes.sh, logo_flow.sh),
// and an editor that gives a data directory progress through the game's own functions
// (saved_damage.sh). Without their environment variables they skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "data/DataSave.h"
#include "data/OwnedGunList.h"
#include "data/WeaponList.h"
#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/testing/HeadlessApp.h"

namespace {

// The keys the logo scene's hidden shortcut writes, in its order.
const char* const kRewritten[] = {"guide",   "guide01", "guide02", "guide03", "guide04", "guide05",
                                  "guide06", "guide07", "guide08", "guide09", "guide10", "guide11",
                                  "guide12", "guide13", "guide14", "guide15", "guide20", "guide21"};

// The writer's round in the key-value store; the game's own flags are written beside it.
constexpr const char* kStoreRoundKey = "writerRound";

// Guns the writer shuffles behind the starting gun: every other gun of the table.
constexpr size_t kShuffledGuns = 15;
constexpr size_t kSlots = kEquipmentSlots;

// The game's content, so that the owned-gun list knows its guns, and dir as the writable
// directory, read afresh.
void useDataDirectory(const std::string& dir)
{
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchPaths(eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR));
    files.setWritablePath(dir);
    DataSave::getInstance().reload();
    eng::KeyValueStore::getInstance().reload();
}

// Round r >= 1 of the owned-gun list is the r-th ordering of the shuffled guns (a mixed-radix
// number, one digit per place), so that any list the writer leaves tells which write it was.
std::vector<int> shuffledGuns(uint64_t round)
{
    std::vector<int> left;
    for (int i = 1; i <= static_cast<int>(kShuffledGuns); ++i) {
        left.push_back(kStartingGun + i);
    }
    std::vector<int> order;
    uint64_t rest = round - 1;
    for (auto place = static_cast<uint64_t>(kShuffledGuns); place > 0; --place) {
        const auto pick = static_cast<size_t>(rest % place);
        rest /= place;
        order.push_back(left[pick]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return order;
}

uint64_t roundOfOrder(const std::vector<int>& order)
{
    std::vector<int> left;
    for (int i = 1; i <= static_cast<int>(kShuffledGuns); ++i) {
        left.push_back(kStartingGun + i);
    }
    uint64_t rest = 0;
    uint64_t weight = 1;
    for (size_t i = 0; i < kShuffledGuns; ++i) {
        const auto place = static_cast<uint64_t>(kShuffledGuns - i);
        auto at = std::find(left.begin(), left.end(), order[i]);
        if (at == left.end()) {
            return 0;
        }
        rest += static_cast<uint64_t>(at - left.begin()) * weight;
        weight *= place;
        left.erase(at);
    }
    return rest + 1;
}

// The two writes of a round, through the weapon screen's functions: the starting gun and all
// shuffled guns but the last saved with the first four of them equipped behind it, then the
// last one granted. Step 1 is the list after the save, step 2 after the grant.
std::vector<OwnedGun> listAfter(uint64_t round, int step)
{
    const std::vector<int> order = shuffledGuns(round);
    std::vector<OwnedGun> guns{{kStartingGun, 0}};
    for (size_t i = 0; i + (step == 1 ? 1 : 0) < order.size(); ++i) {
        guns.push_back({order[i], i + 1 < kSlots ? static_cast<int>(i) + 1 : -1});
    }
    return guns;
}

void writeListRound(uint64_t round)
{
    const std::vector<int> order = shuffledGuns(round);
    std::vector<int> owned{kStartingGun};
    std::vector<int> equipped{kStartingGun};
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        owned.push_back(order[i]);
        if (equipped.size() < kSlots) {
            equipped.push_back(order[i]);
        }
    }
    saveWeapListFromJSON(owned, equipped, kOwnListName);
    addGunToOwnList(order.back(), kOwnListName);
}

// Progress of a list the writer left: 2 per finished round, 1 for the save of an unfinished
// one, 0 for a new player's list; false when the list is none of those.
bool listProgress(const std::vector<OwnedGun>& guns, uint64_t& progress)
{
    if (guns == OwnedGunList::startingList()) {
        progress = 0;
        return true;
    }
    if (guns.size() < kShuffledGuns) {
        return false;
    }
    std::vector<int> order;
    for (size_t i = 1; i < guns.size(); ++i) {
        order.push_back(guns[i].id);
    }
    const int step = guns.size() == kShuffledGuns ? 1 : 2;
    if (step == 1) {
        // The gun still to be granted is the one the list lacks.
        for (int i = 1; i <= static_cast<int>(kShuffledGuns); ++i) {
            if (std::find(order.begin(), order.end(), kStartingGun + i) == order.end()) {
                order.push_back(kStartingGun + i);
            }
        }
    }
    if (order.size() != kShuffledGuns) {
        return false;
    }
    const uint64_t round = roundOfOrder(order);
    if (round == 0 || listAfter(round, step) != guns) {
        return false;
    }
    progress = 2 * (round - 1) + static_cast<uint64_t>(step);
    return true;
}

// ZERAV_REWRITE_DIR: the writable directory. Starts as the game does (the first-launch flag, then
// the start-up repair), then each round changes the three saved files, each going on from the
// round it holds: the round number to the 18 keys of the saved game, one changeGameData each; the
// owned-gun list as listAfter says; the game's flags and the round in the key-value store.
// ZERAV_REWRITE_ROUNDS stops after that many rounds; without it the writer runs until it is
// killed. The file "writer.started" appears in the directory just before the first write.
TEST(SavedDocumentTool, RewriteUntilKilled)
{
    const char* dir = std::getenv("ZERAV_REWRITE_DIR");
    if (dir == nullptr) {
        GTEST_SKIP() << "run by tests/scenarios/kill_writes.sh";
    }
    const char* roundsText = std::getenv("ZERAV_REWRITE_ROUNDS");
    long rounds = roundsText ? std::strtol(roundsText, nullptr, 10) : 0;
    useDataDirectory(dir);
    DataSave& save = DataSave::getInstance();
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    store.getIntegerForKey("frist", 0);
    save.repairOnStartup();
    // The last key holds the last round that was finished.
    int round = save.loadGameData(kRewritten[std::size(kRewritten) - 1]);
    uint64_t listDone = 0;
    ASSERT_TRUE(listProgress(OwnedGunList::forFile(kOwnListName).guns(), listDone))
        << "the own list is not the writer's";
    listDone /= 2;
    int storeRound = store.getIntegerForKey(kStoreRoundKey, 0);
    std::FILE* started = std::fopen((std::string(dir) + "/writer.started").c_str(), "w");
    if (started != nullptr) {
        std::fclose(started);
    }
    for (long done = 0; rounds == 0 || done < rounds; ++done) {
        ++round;
        for (const char* key : kRewritten) {
            save.changeGameData(key, round);
        }
        writeListRound(++listDone);
        store.setIntegerForKey("frist", 1);
        store.setBoolForKey("gift", false);
        store.setIntegerForKey("IsFirstTimeGun", 1);
        store.setIntegerForKey(kStoreRoundKey, ++storeRound);
    }
    save.flush();
}

// The shape a killed writer may leave: every member of a saved game, an integer, and the 18 keys
// holding the new round for a leading run of keys and the round before for the rest. Progress is
// the number of single writes the file reflects.
bool checkDocument(const std::string& path, long& progress, std::string& why)
{
    auto text = eng::FileUtils::readWholeFile(path);
    if (!text) {
        why = "cannot be read";
        return false;
    }
    rapidjson::Document doc;
    doc.Parse(text->c_str(), text->size());
    if (doc.HasParseError() || !doc.IsArray() || doc.Size() != 1 || !doc[0].IsObject()) {
        why = "is not a saved game: " + text->substr(0, 80);
        return false;
    }
    const rapidjson::Value& game = doc[0];
    const auto& defaults = DataSave::defaultValues();
    if (game.MemberCount() != defaults.size()) {
        why = "has " + std::to_string(game.MemberCount()) + " members";
        return false;
    }
    for (const auto& [key, value] : defaults) {
        auto member = game.FindMember(key.c_str());
        if (member == game.MemberEnd() || !member->value.IsInt()) {
            why = "lacks " + key;
            return false;
        }
    }
    int newest = game[kRewritten[0]].GetInt();
    int written = 0;
    bool older = false;
    for (const char* key : kRewritten) {
        int v = game[key].GetInt();
        if (v == newest && !older) {
            ++written;
        } else if (v == newest - 1 && newest > 0) {
            older = true;
        } else {
            why = std::string("holds a value from neither of two neighbouring states at ") + key;
            return false;
        }
    }
    progress = static_cast<long>(newest - 1) * static_cast<long>(std::size(kRewritten)) + written;
    return true;
}

// An owned-gun list the game reads as it stands, nothing to mend, and one the writer made.
bool checkList(const std::string& path, long& progress, std::string& why)
{
    auto text = eng::FileUtils::readWholeFile(path);
    if (!text) {
        why = "cannot be read";
        return false;
    }
    bool repaired = false;
    auto guns = OwnedGunList::validate(*text, "SavedDocumentTool", &repaired);
    if (!guns || repaired) {
        why = "is not a list the game reads without repair: " + text->substr(0, 80);
        return false;
    }
    uint64_t done = 0;
    if (!listProgress(*guns, done)) {
        why = "is not a list the writer makes: " + text->substr(0, 80);
        return false;
    }
    progress = static_cast<long>(done);
    return true;
}

// A key-value store: a JSON object with the game's flags as the writer sets them; progress is
// the writer's round.
bool checkStore(const std::string& path, long& progress, std::string& why)
{
    auto text = eng::FileUtils::readWholeFile(path);
    if (!text) {
        why = "cannot be read";
        return false;
    }
    rapidjson::Document doc;
    doc.Parse(text->c_str(), text->size());
    if (doc.HasParseError() || !doc.IsObject()) {
        why = "is not a JSON object: " + text->substr(0, 80);
        return false;
    }
    auto intMember = [&doc](const char* key, int& out) {
        auto m = doc.FindMember(key);
        if (m == doc.MemberEnd() || !m->value.IsInt()) {
            return false;
        }
        out = m->value.GetInt();
        return true;
    };
    int first = 0;
    int guns = 0;
    int round = 0;
    auto gift = doc.FindMember("gift");
    if (!intMember("frist", first) || first != 1 || !intMember("IsFirstTimeGun", guns) || guns != 1 ||
        gift == doc.MemberEnd() || !gift->value.IsFalse() || !intMember(kStoreRoundKey, round)) {
        why = "lacks the flags as written: " + text->substr(0, 120);
        return false;
    }
    progress = round;
    return true;
}

// ZERAV_CHECK_DOCUMENT: the file to check; its backup (".bak") is checked too when there is one.
// ZERAV_CHECK_AFTER: progress the file must not be behind. Prints "progress N" for the script;
// when either file is not a whole game, the test fails.
TEST(SavedDocumentTool, Check)
{
    const char* path = std::getenv("ZERAV_CHECK_DOCUMENT");
    if (path == nullptr) {
        GTEST_SKIP() << "run by tests/scenarios/logo_flow.sh and saved_damage.sh";
    }
    const char* afterText = std::getenv("ZERAV_CHECK_AFTER");
    long after = afterText ? std::strtol(afterText, nullptr, 10) : 0;
    long progress = 0;
    std::string why;
    ASSERT_TRUE(checkDocument(path, progress, why)) << path << " " << why;
    EXPECT_GE(progress, after) << path << " went back";
    const std::string backup = std::string(path) + ".bak";
    long backupProgress = 0;
    if (std::filesystem::exists(backup)) {
        EXPECT_TRUE(checkDocument(backup, backupProgress, why)) << backup << " " << why;
    }
    std::printf("progress %ld\n", progress);
}

// ZERAV_CHECK_DIR: a directory the writer was killed in. Each of the three saved files and its
// backup must be whole and usable, and none behind the progress given for it in ZERAV_CHECK_AFTER
// (six numbers: Zombe.json, its backup, OwnList.json, its backup, keyvalues.json, its backup).
// Prints "progress" and the six numbers for the script.
TEST(SavedDocumentTool, CheckAll)
{
    const char* dir = std::getenv("ZERAV_CHECK_DIR");
    if (dir == nullptr) {
        GTEST_SKIP() << "run by tests/scenarios/kill_writes.sh";
    }
    useDataDirectory(dir);
    std::istringstream afterText(std::getenv("ZERAV_CHECK_AFTER") ? std::getenv("ZERAV_CHECK_AFTER") : "");
    using Checker = bool (*)(const std::string&, long&, std::string&);
    const struct {
        const char* name;
        Checker check;
    } files[] = {{"Zombe.json", checkDocument},  {"Zombe.json.bak", checkDocument},
                 {"OwnList.json", checkList},    {"OwnList.json.bak", checkList},
                 {"keyvalues.json", checkStore}, {"keyvalues.json.bak", checkStore}};
    std::string line = "progress";
    for (const auto& file : files) {
        long after = 0;
        afterText >> after;
        const std::string path = std::string(dir) + "/" + file.name;
        long progress = 0;
        std::string why;
        EXPECT_TRUE(file.check(path, progress, why)) << file.name << " " << why;
        EXPECT_GE(progress, after) << file.name << " went back";
        line += " " + std::to_string(std::max(progress, after));
    }
    std::printf("%s\n", line.c_str());
}

// ZERAV_EDIT_DIR: a data directory the game has run in. Gives it progress the way playing would,
// through the game's functions: ZERAV_EDIT_GAME "key=value ..." for the saved game, then
// ZERAV_EDIT_BUY "gun ..." added to the owned guns as the weapon screen adds a bought gun. Every
// file and its backup are written when it ends.
TEST(SavedDocumentTool, Edit)
{
    const char* dir = std::getenv("ZERAV_EDIT_DIR");
    if (dir == nullptr) {
        GTEST_SKIP() << "run by tests/scenarios/saved_damage.sh";
    }
    useDataDirectory(dir);
    DataSave& save = DataSave::getInstance();
    ASSERT_EQ(save.repairOnStartup(), DataSave::Found::Game) << "no saved game in " << dir;
    std::istringstream game(std::getenv("ZERAV_EDIT_GAME") ? std::getenv("ZERAV_EDIT_GAME") : "");
    for (std::string item; game >> item;) {
        const size_t equals = item.find('=');
        ASSERT_NE(equals, std::string::npos) << item;
        save.changeGameData(item.substr(0, equals), std::atoi(item.c_str() + equals + 1));
    }
    std::vector<int> owned;
    std::vector<int> equipped(kEquipmentSlots, -1);
    initOwnedWeapListFromJSON(owned, equipped, kOwnListName);
    std::istringstream bought(std::getenv("ZERAV_EDIT_BUY") ? std::getenv("ZERAV_EDIT_BUY") : "");
    for (int gun = 0; bought >> gun;) {
        owned.push_back(gun);
    }
    saveWeapListFromJSON(owned, equipped, kOwnListName);
    ASSERT_TRUE(save.flush());
}

} // namespace
