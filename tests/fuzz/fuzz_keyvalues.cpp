// Feeds arbitrary bytes to the key-value store's file reader and reads the result back through
// every typed getter. The reader must log and fall back to an empty store, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        eng::log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;

    auto& store = eng::KeyValueStore::getInstance();
    std::string text(reinterpret_cast<const char*>(data), size);
    store.loadFromText(text);
    // The keys the game keeps here, and one that the input may well spell itself.
    for (const char* key : {"frist", "IsFirstTimeGun", "gift", "a"}) {
        store.getIntegerForKey(key, -1);
        store.getBoolForKey(key, true);
        store.getStringForKey(key, "default");
    }
    return 0;
}
