// Two helpers that tests/scenarios/kill_writes.sh and logo_flow.sh run through this binary: a
// writer that rewrites the saved game until it is killed, and a checker of the file it leaves.
// Without their environment variables they skip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <rapidjson/document.h>

#include "data/DataSave.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

// The keys the logo scene's hidden shortcut writes, in its order.
const char* const kRewritten[] = {"guide",   "guide01", "guide02", "guide03", "guide04", "guide05",
                                  "guide06", "guide07", "guide08", "guide09", "guide10", "guide11",
                                  "guide12", "guide13", "guide14", "guide15", "guide20", "guide21"};

// ZERAV_REWRITE_DIR: the writable directory. Each round writes the round number to the 18 keys,
// one changeGameData each, going on with the round a killed writer left unfinished. ZERAV_REWRITE_ROUNDS
// stops after that many rounds; without it the writer runs until it is killed. The file
// "writer.started" appears in the directory just before the first write.
TEST(SavedDocumentTool, RewriteUntilKilled)
{
    const char* dir = std::getenv("ZERAV_REWRITE_DIR");
    if (dir == nullptr) {
        GTEST_SKIP() << "run by tests/scenarios/kill_writes.sh";
    }
    const char* roundsText = std::getenv("ZERAV_REWRITE_ROUNDS");
    long rounds = roundsText ? std::strtol(roundsText, nullptr, 10) : 0;
    eng::FileUtils::getInstance().setWritablePath(dir);
    eng::KeyValueStore::getInstance().reload();
    DataSave& save = DataSave::getInstance();
    if (!std::filesystem::exists(save.getFilePath())) {
        save.saveGameData();
    }
    // The last key holds the last round that was finished.
    int round = save.loadGameData(kRewritten[std::size(kRewritten) - 1]);
    std::FILE* started = std::fopen((std::string(dir) + "/writer.started").c_str(), "w");
    if (started != nullptr) {
        std::fclose(started);
    }
    for (long done = 0; rounds == 0 || done < rounds; ++done) {
        ++round;
        for (const char* key : kRewritten) {
            save.changeGameData(key, round);
        }
    }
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

// ZERAV_CHECK_DOCUMENT: the file to check; its backup (".bak") is checked too when there is one.
// ZERAV_CHECK_AFTER: progress the file must not be behind. Prints "progress N" for the script;
// when either file is not a whole game, the test fails.
TEST(SavedDocumentTool, Check)
{
    const char* path = std::getenv("ZERAV_CHECK_DOCUMENT");
    if (path == nullptr) {
        GTEST_SKIP() << "run by tests/scenarios/kill_writes.sh";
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

}  // namespace
