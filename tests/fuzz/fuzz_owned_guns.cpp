// The owned-gun list's validation under libFuzzer. Input: the text of "OwnList.json", then
// optionally a NUL byte and the text of its backup. Whatever validation makes of a text must be
// written back as text that validates again with nothing to mend; the start-up repair of a file
// and a backup must leave such a list, and a granted gun must keep it so and reach the disk as it
// is held. Any crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/OwnedGunList.h"
#include "data/WeaponList.h"
#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

fs::path root()
{
    static const fs::path dir = fs::temp_directory_path() / ("zerav_fuzz_owned_guns_" + std::to_string(::getpid()));
    return dir;
}

void put(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool setUp()
{
    fs::create_directories(root() / "content");
    fs::create_directories(root() / "writable");
    eng::log::setStderrEnabled(false);
    // Ten guns the game knows, the starting gun among them: lists naming others lose those.
    std::string table = "[";
    for (int gun = 3001; gun <= 3010; ++gun) {
        table += (gun == 3001 ? "" : ",") + std::string("{\"ID\":") + std::to_string(gun) + "}";
    }
    put(root() / "content" / "GunAttr.json", table + "]");
    eng::FileUtils::getInstance().setSearchPaths({(root() / "content").string()});
    eng::FileUtils::getInstance().setWritablePath((root() / "writable").string());
    return true;
}

// What the game holds after reading text: stored as it would be, it must read back unchanged.
void checkSettled(const std::vector<OwnedGun>& guns)
{
    bool repaired = true;
    auto again = OwnedGunList::validate(OwnedGunList::toText(guns), "fuzz", &repaired);
    if (!again || repaired || *again != guns) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    (void)ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string file = input.substr(0, split);

    if (auto guns = OwnedGunList::validate(file, "fuzz")) {
        checkSettled(*guns);
    }

    for (const auto& entry : fs::directory_iterator(root() / "writable")) {
        fs::remove_all(entry.path());
    }
    put(root() / "writable" / kOwnListName, file);
    if (split != std::string::npos) {
        put(root() / "writable" / (std::string(kOwnListName) + ".bak"), input.substr(split + 1));
    }
    OwnedGunList& list = OwnedGunList::forFile(kOwnListName);
    list.repairOnStartup();
    checkSettled(list.guns());
    if (list.equippedSlots().size() != static_cast<size_t>(kEquipmentSlots)) {
        std::abort();
    }
    list.add(3010, "fuzz");
    const std::vector<OwnedGun> held = list.guns();
    checkSettled(held);
    // Once on disk, the list read again is the list that was held.
    eng::BackgroundWriter::getInstance().flush();
    OwnedGunList::reloadAll();
    if (list.guns() != held) {
        std::abort();
    }
    OwnedGunList::reloadAll();
    return 0;
}
