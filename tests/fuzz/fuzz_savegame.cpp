// Feeds arbitrary bytes to the saved-game reader as "Zombe.json" (and as its backup), through
// reads, a change, the start-up repair and the checks it decides with, and to the server date
// reader. Any crash, hang or sanitizer report is a fault; so is a salvage that gives no good game
// or loses part of a good one, and a repair that leaves no good game on disk or passes over a
// good backup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "data/DataManager.h"
#include "data/DataSave.h"
#include "data/Date.h"
#include "data/JsonFile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path writable()
{
    static const fs::path dir = fs::temp_directory_path() / ("zerav_fuzz_savegame_" + std::to_string(::getpid()));
    return dir;
}

void put(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool setUp()
{
    fs::create_directories(writable());
    eng::log::setStderrEnabled(false);
    eng::FileUtils::getInstance().setWritablePath(writable().string());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : fs::directory_iterator(writable())) {
        fs::remove_all(entry.path());
    }
    eng::KeyValueStore::getInstance().reload();

    // What the start-up repair decides with: any text salvages into a good game, a good game
    // loses none of its members on the way, and a salvaged game salvages into itself.
    rapidjson::Document parsed;
    const bool good = JsonFile::parse(text, parsed) && DataSave::isGoodDocument(parsed);
    const int known = static_cast<int>(DataSave::defaultValues().size());
    int kept = 0;
    const std::string salvaged = DataSave::salvagedDocument(text, kept);
    rapidjson::Document rebuilt;
    if (!JsonFile::parse(salvaged, rebuilt) || !DataSave::isGoodDocument(rebuilt) || kept < 0 || kept > known ||
        (good && kept != known)) {
        std::abort();
    }
    int keptAgain = 0;
    if (DataSave::salvagedDocument(salvaged, keptAgain) != salvaged || keptAgain != known) {
        std::abort();
    }

    // The document is read once and then held: reload() makes the next use read this text.
    DataSave& save = DataSave::getInstance();
    const std::string path = save.getFilePath();
    put(path, text);
    save.reload();
    for (const char* key : {"Coin", "Skill_0", "Esay_1_1", "guideTreat", "Missing"}) {
        save.loadGameData(key, 42);
    }
    save.changeGameData("Coin", 7);
    save.loadGameData("Coin", 42);
    save.flush();

    // Damaged document, the input as backup: a good backup comes back as it is; anything else
    // means the defaults with what can be salvaged. Either way a good game ends up on disk.
    put(path, "[{");
    put(save.getBackupPath(), text);
    eng::KeyValueStore::getInstance().setIntegerForKey("frist", 1);
    const DataSave::Found found = save.repairOnStartup();
    save.flush();
    auto after = JsonFile::readPath(path);
    rapidjson::Document stored;
    if (!after || !JsonFile::parse(*after, stored) || !DataSave::isGoodDocument(stored)) {
        std::abort();
    }
    // A file too large to be one of ours is not read, so it is no backup to restore from.
    const bool goodBackup = good && text.size() <= JsonFile::kMaxFileSize;
    if ((found == DataSave::Found::Restored) != goodBackup || (goodBackup && *after != text)) {
        std::abort();
    }

    DataManager& dm = DataManager::getInstance();
    dm.setDate(text);
    const Date day = Date::fromInt(dm.getDate());
    (void)(day - Date(2019, 1, 17));
    (void)Date::DayOfMonth(day.year, day.month);
    return 0;
}
