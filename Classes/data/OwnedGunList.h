#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The equipment bar's slots, the gun every player owns, and the owned-gun list's file.
constexpr int kEquipmentSlots = 5;
constexpr int kStartingGun = 3001;
constexpr const char* kOwnListName = "OwnList.json";

// One gun the player owns and the equipment slot that holds it (-1: not equipped).
struct OwnedGun {
    int id = 0;
    int slot = -1;
    bool operator==(const OwnedGun&) const = default;
};

// The player's guns: a file in the writable directory ("OwnList.json", a JSON array of
// {"ID": gun, "Equiped": slot}, in the order the guns were acquired) with a backup beside it
// (".bak"), held in memory once read. Changes update memory at once and reach the disk through
// the background writer, which refreshes the backup after each good write.
//
// What is held is always usable: every entry names a known gun (one of "GunAttr.json"; any gun
// when that table cannot be read), each gun once, each slot 0-4 holding at most one gun (a
// later entry wins it), and the starting gun is owned. Main thread only.
class OwnedGunList {
public:
    // The list kept in writable path + fileName.
    static OwnedGunList& forFile(const std::string& fileName);

    // Start-up: reads the file, or its backup when the file is missing or unusable (the damaged
    // file is kept as fileName + ".damaged"), and writes back what validation repaired.
    void repairOnStartup();
    // Forgets what was read, so that the next use reads the file again (tests, a new data dir).
    static void reloadAll();

    // The guns held, read from the file on first use (logged when it is missing or damaged).
    const std::vector<OwnedGun>& guns();
    // Gun number in each of the five slots, -1 for an empty slot; when no slot holds a gun the
    // starting gun is in slot 0, so that a battle always has a gun that fires.
    std::vector<int> equippedSlots();
    // True when the list was read from a file or has been stored since.
    bool isStored();
    // Replaces the list (validated as on reading) and stores it.
    void replace(const std::vector<OwnedGun>& guns);
    // Adds a granted gun, not equipped, unless it is owned already. False, logged, when the gun
    // is not one the game knows: nothing changes.
    bool add(int gun, const char* caller);

    // The validated list of a file's text; null when the text is no JSON array. Logs what was
    // dropped or changed, naming the reader; repaired says whether anything was.
    static std::optional<std::vector<OwnedGun>> validate(const std::string& text, const char* reader,
                                                         bool* repaired = nullptr);
    // Compact text of a list, members in the order "ID", "Equiped".
    static std::string toText(const std::vector<OwnedGun>& guns);
    // The list of a new player: the starting gun in slot 0.
    static std::vector<OwnedGun> startingList();

private:
    explicit OwnedGunList(std::string fileName) : fileName_(std::move(fileName)) {}
    std::string path() const;
    void ensureLoaded();
    void store();
    static void normalise(std::vector<OwnedGun>& guns, const char* reader, bool* repaired);

    std::string fileName_;
    bool loaded_ = false;
    bool stored_ = false;
    std::vector<OwnedGun> guns_;

    static std::map<std::string, std::unique_ptr<OwnedGunList>>& lists();
};
