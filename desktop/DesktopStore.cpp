/*
 * Registers a purchase handler that answers each request before returning, so the game never waits
 * on a store.
 */
#include "DesktopStore.h"

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "services/AppSettings.h"

namespace zerav {

void installDesktopStore()
{
    // The handler captures nothing, so it depends on no object that could be gone when a request
    // comes.
    eng::HostBridge::setPurchaseHandler([](const std::string& product, eng::HostBridge::PurchaseDone answer) {
        if (AppSettings::testStore()) {
            ENG_LOGI("desktop store: test store sells \"%s\" without payment", product.c_str());
            answer({true, ""});
            return;
        }
        ENG_LOGI("desktop store: no store here; \"%s\" is not sold", product.c_str());
        answer({false, eng::HostBridge::kNoStoreMessage});
    });
}

} // namespace zerav
