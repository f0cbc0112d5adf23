// Feeds arbitrary bytes to the saved-game reader as "Zombe.json" (and as its backup), through
// reads, a change, the start-up repair, and to the server date reader. Any crash, hang or
// sanitizer report is a fault; so is a repair that leaves no readable game behind.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : fs::directory_iterator(writable())) {
        fs::remove_all(entry.path());
    }
    eng::KeyValueStore::getInstance().reload();

    DataSave& save = DataSave::getInstance();
    const std::string path = save.getFilePath();
    put(path, text);
    for (const char* key : {"Coin", "Skill_0", "Esay_1_1", "guideTreat", "Missing"}) {
        save.loadGameData(key, 42);
    }
    save.changeGameData("Coin", 7);
    save.loadGameData("Coin", 42);

    // Damaged document, the input as backup: the repair must end with a document that reads.
    put(path, "[{");
    put(save.getBackupPath(), text);
    eng::KeyValueStore::getInstance().setIntegerForKey("frist", 1);
    save.repairOnStartup();
    if (save.loadGameData("Coin", -12345) == -12345 && fs::exists(path)) {
        std::ifstream in(path, std::ios::binary);
        std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Only a backup that parsed as a game may come back; anything else means defaults.
        if (after == "[{") {
            std::abort();
        }
    }

    DataManager& dm = DataManager::getInstance();
    dm.setDate(text);
    const Date day = Date::fromInt(dm.getDate());
    (void)(day - Date(2019, 1, 17));
    (void)Date::DayOfMonth(day.year, day.month);
    return 0;
}
