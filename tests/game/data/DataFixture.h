/*
 * Gives each data test a clean disk, settings store and log, with helpers to plant files and read
 * back what the code under test wrote. SetUp wipes and rebuilds the two directories, points the
 * process-wide FileUtils at them and reloads the key-value store; TearDown deletes them again. A
 * test plants input through writeContent or writeSaved, runs the code, then checks readSaved and
 * logs.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/DataSave.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "game/SavedFilesSupport.h"

// Every test starts with an empty content directory and an empty writable directory (the same
// two directories for the whole run, since the saved game's path is fixed once per process).
class DataFixture : public ::testing::Test {
protected:
    static std::filesystem::path root()
    {
        // Worked out once, so the path stays the same for the whole run; the process id keeps test
        // programs running side by side out of each other's files.
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("zerav_data_tests_" + std::to_string(::getpid()));
        return dir;
    }
    static std::filesystem::path contentDir() { return root() / "content"; }
    static std::filesystem::path writableDir() { return root() / "writable"; }

    void SetUp() override
    {
        saved_files::reread();
        std::filesystem::remove_all(root());
        std::filesystem::create_directories(contentDir());
        std::filesystem::create_directories(writableDir());
        auto& files = eng::FileUtils::getInstance();
        files.setSearchPaths({contentDir().string() + "/"});
        files.setWritablePath(writableDir().string() + "/");
        // The store outlives a test, so it is reloaded once the directories are empty; otherwise a
        // flag such as "IsFirstTimeGun" could carry over.
        eng::KeyValueStore::getInstance().reload();
        eng::log::setStderrEnabled(false);
        eng::log::startCapture();
        ASSERT_EQ(DataSave::getInstance().getFilePath(), (writableDir() / "Zombe.json").string());
    }

    void TearDown() override
    {
        eng::log::takeCaptured();
        eng::log::setStderrEnabled(true);
        // With an error code remove_all reports failure instead of throwing, so a failed cleanup
        // does not fail the test.
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
    }

    static void writeFile(const std::filesystem::path& path, const std::string& text)
    {
        saved_files::writeByHand(path, text);
    }
    static void writeContent(const std::string& name, const std::string& text) { writeFile(contentDir() / name, text); }
    static void writeSaved(const std::string& name, const std::string& text) { writeFile(writableDir() / name, text); }
    static std::optional<std::string> readSaved(const std::string& name)
    {
        return saved_files::readOnDisk(writableDir() / name);
    }
    static bool savedExists(const std::string& name)
    {
        saved_files::settle();
        return std::filesystem::exists(writableDir() / name);
    }

    // Log lines written since the last call.
    static std::string logs() { return eng::log::takeCaptured(); }
    // True when one whole line of text equals line.
    static bool hasLine(const std::string& text, const std::string& line)
    {
        // Compares whole lines without their line break: "error" does not match a longer line that
        // merely contains it.
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    static DataSave& save() { return DataSave::getInstance(); }
};
