#pragma once

// The engine and a fresh saved game that the battle and shooter tests start from: the generated
// content, a writable directory of the fixture's own (emptied for every app), the key-value
// store, analytics and the saved game reset, and the owned-gun list and saved values by hand.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/Tracker.h"
#include "collision/ColliderManager.h"
#include "data/DataSave.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/testing/HeadlessApp.h"
#include "game/SavedFilesSupport.h"

class GameAppFixture : public ::testing::Test {
protected:
    // The saved game's path is fixed once per process, so every test of a fixture uses the same
    // directory.
    std::filesystem::path writableDir() const
    {
        return std::filesystem::temp_directory_path() /
               (std::string("zerav_") + directoryName() + "_tests_" + std::to_string(::getpid()));
    }
    virtual const char* directoryName() const = 0;
    // Before the app goes (a new one, or the tear-down): the nodes the fixture holds.
    virtual void release() {}

    // A new engine over an empty writable directory with a default saved game.
    void startApp(bool graphics)
    {
        ColliderManager::getInstance()->clearColliderManager();
        release();
        app.reset();
        saved_files::reread();
        std::filesystem::remove_all(writableDir());
        std::filesystem::create_directories(writableDir());
        eng::HeadlessOptions options;
        options.searchPaths = eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR);
        options.writableDir = writableDir().string();
        options.graphics = graphics;
        app = std::make_unique<eng::HeadlessApp>(options);
        eng::KeyValueStore::getInstance().reload();
        analytics::Tracker::reset();
        DataSave::getInstance().init();
        DataSave::getInstance().saveGameData();
    }

    void TearDown() override
    {
        ColliderManager::getInstance()->clearColliderManager();
        release();
        app.reset();
        eng::log::setStderrEnabled(true);
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(writableDir(), ignored);
    }

    // Equipment slots, -1 for empty; written as the owned-gun list.
    void equip(const std::vector<int>& slots)
    {
        std::string text = "[";
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i] != -1) {
                text += (text.size() > 1 ? "," : "") + std::string("{\"ID\":") + std::to_string(slots[i]) +
                        ",\"Equiped\":" + std::to_string(i) + "}";
            }
        }
        saved_files::writeByHand(writableDir() / "OwnList.json", text + "]");
    }

    static void setSaved(const std::string& key, int value) { DataSave::getInstance().changeGameData(key, value); }
    static int getSaved(const std::string& key) { return DataSave::getInstance().loadGameData(key); }

    std::unique_ptr<eng::HeadlessApp> app;
};
