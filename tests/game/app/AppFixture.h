#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "analytics/Tracker.h"
#include "data/DataSave.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "game/SavedFilesSupport.h"

// A headless engine over the generated content with an empty writable directory. The directory
// is the same for the whole run (the saved game's path is fixed once per process) and emptied
// before every test.
class AppFixture : public ::testing::Test {
protected:
    static std::filesystem::path root()
    {
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("zerav_app_tests_" + std::to_string(::getpid()));
        return dir;
    }
    static std::filesystem::path writableDir() { return root() / "writable"; }

    void SetUp() override
    {
        saved_files::reread();
        std::filesystem::remove_all(root());
        std::filesystem::create_directories(writableDir());
        eng::HeadlessOptions options;
        options.searchPaths = eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR);
        options.writableDir = writableDir().string();
        // Frames are not rasterised; a shot or pixels() draws the one it needs.
        options.draw = false;
        app_ = std::make_unique<eng::HeadlessApp>(options);
        eng::KeyValueStore::getInstance().reload();
        eng::Settings::getInstance().reload();
        analytics::Tracker::reset();
        eng::log::startCapture();
        ASSERT_EQ(DataSave::getInstance().getFilePath(), (writableDir() / "Zombe.json").string());
    }

    void TearDown() override
    {
        app_.reset();
        eng::log::takeCaptured();
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
    }

    eng::HeadlessApp& app() { return *app_; }
    eng::Director& director() { return app_->director(); }
    eng::Scene* running() { return director().getRunningScene(); }
    // The scene shown now: the incoming one of a running fade, else the running scene.
    eng::Scene* shown()
    {
        if (auto* fade = dynamic_cast<eng::TransitionFade*>(running())) {
            return fade->getInScene();
        }
        return running();
    }
    // Runs frames until the fade under way has ended (at most 2 s of frames).
    void finishFade()
    {
        for (int i = 0; i < 120 && (director().isInTransition() || director().getNextScene()); ++i) {
            app().step(1);
        }
    }

    // A game saved before: "frist" set and a document with the defaults.
    static void launchedBefore()
    {
        eng::KeyValueStore::getInstance().setIntegerForKey("frist", 1);
        DataSave::getInstance().saveGameData();
    }
    static int saved(const std::string& key) { return DataSave::getInstance().loadGameData(key); }
    static void setSaved(const std::string& key, int value) { DataSave::getInstance().changeGameData(key, value); }
    // "guide01" ... "guide15".
    static std::vector<int> guideFlags()
    {
        std::vector<int> flags;
        char key[16];
        for (int i = 1; i <= 15; ++i) {
            std::snprintf(key, sizeof key, "guide%02d", i);
            flags.push_back(saved(key));
        }
        return flags;
    }
    static std::optional<std::string> readSaved(const std::string& name)
    {
        return saved_files::readOnDisk(writableDir() / name);
    }
    static void writeSaved(const std::string& name, const std::string& text)
    {
        saved_files::writeByHand(writableDir() / name, text);
    }
    static int missingContent() { return eng::FileUtils::getInstance().getMissingCount(); }

private:
    std::unique_ptr<eng::HeadlessApp> app_;
};
