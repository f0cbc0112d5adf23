// The key-value store's start-up under libFuzzer: "keyvalues.json" and its backup as they may be
// found after a crash or a full disk. Input: one byte of flags (1: the file exists, 2: the backup
// exists), then the file's text, a NUL byte, and the backup's text. The store reads what it can,
// answers every getter, takes a new value and stores it; read again from disk it must hold that
// value and every value it answered before. Any crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path writable()
{
    static const fs::path dir =
        fs::temp_directory_path() / ("zerav_fuzz_keyvalue_restore_" + std::to_string(::getpid()));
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

// The keys the game keeps here, and short ones that the input may well spell itself.
const char* const kKeys[] = {"frist", "IsFirstTimeGun", "gift", "a", "b", ""};
constexpr const char* kNewKey = "fuzz_new";

struct Answers {
    std::vector<int> integers;
    std::vector<bool> bools;
    std::vector<std::string> strings;
    bool operator==(const Answers&) const = default;
};

Answers ask(eng::KeyValueStore& store)
{
    Answers a;
    for (const char* key : kKeys) {
        a.integers.push_back(store.getIntegerForKey(key, -7));
        a.bools.push_back(store.getBoolForKey(key, true));
        a.strings.push_back(store.getStringForKey(key, "default"));
    }
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) {
        return 0;
    }
    const unsigned flags = data[0];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = rest.find('\0');
    for (const auto& entry : fs::directory_iterator(writable())) {
        fs::remove_all(entry.path());
    }
    auto& store = eng::KeyValueStore::getInstance();
    const fs::path file = store.getFilePath();
    if ((flags & 1) != 0) {
        put(file, rest.substr(0, split));
    }
    if ((flags & 2) != 0) {
        put(file.string() + ".bak", split == std::string::npos ? std::string() : rest.substr(split + 1));
    }

    store.reload();
    const Answers before = ask(store);
    const int value = static_cast<int>(size) - 1000;
    store.setIntegerForKey(kNewKey, value);
    if (!eng::BackgroundWriter::getInstance().flush()) {
        std::abort();
    }

    // Nothing the store answered, nor the value just set, may be lost on the way to the disk.
    store.reload();
    if (store.getIntegerForKey(kNewKey, value + 1) != value || ask(store) != before) {
        std::abort();
    }
    store.reload();
    return 0;
}
