#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "data/StageInfo.h"

// The saved game document "Zombe.json" in the writable directory, and the readers of the
// content tables. A singleton, created on first use and never destroyed; main thread only.
//
// The document is read from disk once (at launch, by repairOnStartup) and then lives in
// memory: reads answer from memory, and each change updates memory and hands the new text to
// the background writer, which stores it atomically and then refreshes the backup
// "Zombe.json.bak". A kill at any moment leaves a whole document on disk. The tables are
// parsed once and kept.
class DataSave {
public:
    // What repairOnStartup found on disk.
    enum class Found {
        Game,     // a good document: kept as it is
        Restored, // the document was missing or damaged, its backup was good
        Rebuilt,  // neither was good: the defaults, with what could be saved of the damaged files
        Nothing,  // neither file existed: a new game with the defaults
    };

    static DataSave& getInstance();
    // Computes the document's path once, from the writable directory at that moment.
    bool init();

    // --- the saved game document ---

    // Makes the whole default document the game (a new game), replacing what is held and stored.
    void saveGameData();
    // The value under key; the default when the document is missing or damaged, 0 (logged) when
    // the key is missing or not an integer. "Skill_0" is always 0.
    int loadGameData(std::string_view key, int defaultValue = 0);
    // Stores value under key: memory at once, the disk through the background writer. Dropped
    // when the document is missing or damaged; a key the document lacks is logged and not added.
    void changeGameData(std::string_view key, int value);
    // Adds amount (of either sign) to the value under key and stores the sum, which stays within
    // the int range: a sum past the largest int is stored as the largest, one below the smallest
    // as the smallest, with a log line. Returns the new value. A missing key or document is
    // handled as loadGameData and changeGameData handle it. Every count the game adds to (coins,
    // diamonds, mission counters) can go through here.
    int addGameData(std::string_view key, int64_t amount);
    // Launch: reads the document, and the owned-gun list, from disk. A good document is kept; a
    // missing or damaged one is set aside (".damaged") and brought back from its backup; when
    // neither is good, the defaults are taken with every member the damaged files still hold as
    // an integer. Defaults never replace a good document or a good backup.
    Found repairOnStartup();
    // Blocks until every change made so far is on disk (quit, background, end of a battle).
    // False when a write failed (it is logged, and tried again with the next change).
    bool flush();
    // Lets queued writes land, then forgets the document, the owned-gun list and the tables, so
    // that the next use reads the files again; the document's path is then computed again, from
    // the writable directory of that moment (tests, a new data directory).
    void reload();

    // An array of exactly one object whose 177 known members are all integers (other members
    // may be anything): a document the game can use.
    static bool isGoodDocument(const rapidjson::Value& root);
    // The defaults, with every known member the text's last object holds as an integer and its
    // other members as they are; kept counts the known members taken from the text.
    static std::string salvagedDocument(const std::string& text, int& kept);

    const std::string& getFilePath() const { return _filePath; }
    std::string getBackupPath() const { return _filePath + ".bak"; }
    // The 177 members of a new document with their defaults, in file order.
    static const std::vector<std::pair<std::string, int>>& defaultValues();

    // --- the content tables, each read through TableFile::row (a number of 0 answers 0 without
    // reading) ---

    // "RoleAttr.json", entry skill 1000 + skill at level; key "Effect" (truncated), "Coin",
    // "Diamond" or "CD"; 0 for any other key or no entry.
    int ReadSkillJson(int skill, int level, std::string_view key);
    // The same entry's "Effect" as it stands.
    float ReadSkillEffect(int skill, int level);
    // "GunAttr.json" entry of the gun; any of its fifteen keys, 0 for any other key or no entry.
    float ReadGunJson(int gun, std::string_view key);
    // "MonsterAttr.json" entry of the zombie type; "Hp" (truncated), "Atk", "AtkSpeed", "Speed",
    // "AtkRange", "Gold" or "Type"; 0 for any other key or no entry.
    int ReadZombeJson(int type, std::string_view key);
    // "StageAttr.json" entry 34000 + level index n; zeroed when there is none.
    StageInfo ReadLevelJson(int n);
    // Gun number in each of the five equipment slots of "OwnList.json"; -1 for an empty slot.
    std::vector<int> ReadEquipedWeapons();

private:
    DataSave() = default;
    // Reads the document from disk unless it is held already.
    void ensureLoaded();
    // Takes text as the document held (null when it is no JSON array).
    void adopt(const std::string& text);
    // Hands the document held to the background writer; the backup follows only a good one.
    void queueWrite();

    std::unique_ptr<rapidjson::Document> doc_;
    bool loaded_ = false;
    bool good_ = false;
    bool dropLogged_ = false;

    static DataSave* _instance;
    static std::string _filePath;
    static bool _isFilePathInitialized;
};
