// Feeds arbitrary bytes to every table reader as each of the content tables and as the
// owned-gun list. Any crash, hang or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/DataSave.h"
#include "data/WeaponList.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path root()
{
    static const fs::path dir = fs::temp_directory_path() / ("zerav_fuzz_tables_" + std::to_string(::getpid()));
    return dir;
}

bool setUp()
{
    fs::create_directories(root() / "content");
    fs::create_directories(root() / "writable");
    eng::log::setStderrEnabled(false);
    eng::FileUtils::getInstance().setSearchPaths({(root() / "content").string()});
    eng::FileUtils::getInstance().setWritablePath((root() / "writable").string());
    eng::KeyValueStore::getInstance().setIntegerForKey("IsFirstTimeGun", 1);
    return true;
}

void put(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* table : {"RoleAttr.json", "GunAttr.json", "GunAtt.json", "MonsterAttr.json", "StageAttr.json"}) {
        put(root() / "content" / table, text);
    }
    put(root() / "writable" / "OwnList.json", text);
    // The tables and the owned-gun list are read once and then held: forgotten here, so that
    // every input is read.
    DataSave::getInstance().reload();

    DataSave& save = DataSave::getInstance();
    for (int skill : {1, 2, 3, 11}) {
        for (int level : {0, 1, 2}) {
            save.ReadSkillJson(skill, level, "Effect");
            save.ReadSkillJson(skill, level, "CD");
            save.ReadSkillEffect(skill, level);
        }
    }
    for (const char* key : {"FireRate", "Atk", "PiercePro", "Name"}) {
        save.ReadGunJson(3001, key);
        save.ReadGunJson(3002, key);
    }
    for (const char* key : {"Hp", "Gold", "Type"}) {
        save.ReadZombeJson(2001, key);
    }
    for (int n : {1, 2, 30, -1, 2147483647}) {
        save.ReadLevelJson(n);
    }
    save.ReadEquipedWeapons();

    std::vector<std::unique_ptr<Weapon>> weapons;
    initWeapListFromJSON(weapons, "GunAtt.json");
    std::vector<int> owned;
    std::vector<int> slots(kEquipmentSlots, -1);
    initOwnedWeapListFromJSON(owned, slots, kOwnListName);
    // The rewrite must always give a list that reads back.
    if (addGunToOwnList(3010)) {
        std::vector<int> again;
        std::vector<int> slotsAgain(kEquipmentSlots, -1);
        initOwnedWeapListFromJSON(again, slotsAgain, kOwnListName);
    }
    return 0;
}
