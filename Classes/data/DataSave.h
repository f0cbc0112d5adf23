#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/StageInfo.h"

// The saved game document "Zombe.json" in the writable directory, and the readers of the
// content tables. A singleton, created on first use and never destroyed; main thread only.
// Nothing is cached: every call reads (and every change rewrites) its file again.
class DataSave {
public:
    static DataSave& getInstance();
    // Computes the document's path once, from the writable directory at that moment.
    bool init();

    // --- the saved game document ---

    // Writes the whole default document, replacing any file there (first launch).
    void saveGameData();
    // The value under key; the default when the document is missing or damaged, 0 (logged) when
    // the key is missing or not an integer. "Skill_0" is always 0.
    int loadGameData(std::string_view key, int defaultValue = 0);
    // Stores value under key and rewrites the document. Dropped when the document is missing or
    // damaged; a key the document lacks is logged and not added.
    void changeGameData(std::string_view key, int value);
    // Run at launch once the first-launch step is done: brings back a missing or damaged
    // document from its backup, or else sets the damaged file aside and starts from defaults.
    void repairOnStartup();

    const std::string& getFilePath() const { return _filePath; }
    std::string getBackupPath() const { return _filePath + ".bak"; }
    // The 177 members of a new document with their defaults, in file order.
    static const std::vector<std::pair<std::string, int>>& defaultValues();

    // --- the content tables (a number of 0 answers 0 without reading) ---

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
    // Writes the document text and, once it is safely stored, refreshes the backup.
    bool storeDocument(const std::string& text, const char* caller);

    static DataSave* _instance;
    static std::string _filePath;
    static bool _isFilePathInitialized;
};
