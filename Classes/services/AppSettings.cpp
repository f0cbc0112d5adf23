/*
 * Fetches the game's settings from the engine and checks them on the way out. The getters keep no
 * copy and ask the engine again at each call. A string or size that fails its check is logged and
 * replaced by its default in the answer alone; nothing is written back here.
 */
#include "services/AppSettings.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

constexpr size_t kAppKeyLength = 24;

bool isLowerHex(const std::string& text)
{
    for (char c : text) {
        // The cast matters: isdigit is undefined for a negative char. Capital A to F fail too.
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) {
            return false;
        }
    }
    return true;
}

int sizeSetting(const char* key, int defaultValue, int lo, int hi)
{
    int value = eng::Settings::getInstance().getInt(key, defaultValue);
    // Both bounds are allowed. A value outside them gives the default, not the nearest bound: a
    // width of 8000 becomes 1280, not 7680.
    if (value < lo || value > hi) {
        ENG_LOGW("settings: \"%s\" is %d, outside %d to %d; using %d", key, value, lo, hi, defaultValue);
        return defaultValue;
    }
    return value;
}

} // namespace

void AppSettings::readAll()
{
    // The results are dropped; the calls are made for the reads themselves.
    analyticsAppKey();
    analyticsChannel();
    timeServer();
    windowWidth();
    windowHeight();
    testStore();
}

std::string AppSettings::analyticsAppKey()
{
    std::string key = eng::Settings::getInstance().getString(kAppKeyKey, kDefaultAppKey);
    if (key.size() != kAppKeyLength || !isLowerHex(key)) {
        ENG_LOGW("settings: \"%s\" is not %zu lowercase hexadecimal characters; using the default", kAppKeyKey,
                 kAppKeyLength);
        return kDefaultAppKey;
    }
    return key;
}

std::string AppSettings::analyticsChannel()
{
    std::string channel = eng::Settings::getInstance().getString(kChannelKey, kDefaultChannel);
    if (channel.empty()) {
        ENG_LOGW("settings: \"%s\" is empty; using \"%s\"", kChannelKey, kDefaultChannel);
        return kDefaultChannel;
    }
    return channel;
}

std::string AppSettings::timeServer()
{
    std::string server = eng::Settings::getInstance().getString(kTimeServerKey, "");
    for (char c : server) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '/') {
            ENG_LOGW("settings: \"%s\" is not a host name; the device's clock is used", kTimeServerKey);
            return "";
        }
    }
    return server;
}

int AppSettings::windowWidth()
{
    return sizeSetting(kWindowWidthKey, kDefaultWindowWidth, 320, 7680);
}

int AppSettings::windowHeight()
{
    return sizeSetting(kWindowHeightKey, kDefaultWindowHeight, 240, 4320);
}

bool AppSettings::testStore()
{
    return eng::Settings::getInstance().getBool(kTestStoreKey, false);
}
