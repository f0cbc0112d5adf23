#pragma once

#include <string>

// The values of the game that must not be built in, read from the engine's settings file in the
// writable directory (created with these defaults on the first run). A value that is of the wrong
// kind or out of its range is logged and answers the default.
class AppSettings {
public:
    static constexpr const char* kAppKeyKey = "analytics.appKey";
    static constexpr const char* kChannelKey = "analytics.channel";
    static constexpr const char* kTimeServerKey = "time.server";
    static constexpr const char* kWindowWidthKey = "window.width";
    static constexpr const char* kWindowHeightKey = "window.height";
    static constexpr const char* kTestStoreKey = "store.test";

    static constexpr const char* kDefaultAppKey = "9d27b4c8a6e3f1d0b5c7a2e9";
    static constexpr const char* kDefaultChannel = "zerav";
    static constexpr int kDefaultWindowWidth = 1280;
    static constexpr int kDefaultWindowHeight = 720;

    // Reads every game setting once, so that a new settings file lists them all.
    static void readAll();

    // The analytics application key: 24 lowercase hexadecimal characters.
    static std::string analyticsAppKey();
    static std::string analyticsChannel();
    // Host name (optionally with ":port") of the time server; empty = the device's own clock.
    static std::string timeServer();
    // Size in pixels of the window the desktop opens, 320 x 240 up to 7680 x 4320.
    static int windowWidth();
    static int windowHeight();
    // True when the desktop's store is the test store that sells every pack without payment
    // (off by default: the desktop has no real store and says so).
    static bool testStore();
};
