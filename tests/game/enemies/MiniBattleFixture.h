#pragma once

// The battle without its battle layer that the zombie, spawner and map tests share: a running
// scene with a plain layer in the battle layer's place, the collider manager attached and
// scheduled first, the generated content behind a directory of the fixture's own (for tables a
// test writes), and a default saved game in mode 1. Each fixture adds its pieces through the
// hooks, in the order the set-up calls them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "collision/ColliderManager.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "game/SavedFilesSupport.h"

class MiniBattleFixture : public ::testing::Test {
protected:
    // The fixture's own directory under the system's temporary one (tables and writable files).
    std::filesystem::path root() const
    {
        return std::filesystem::temp_directory_path() /
               (std::string("zerav_") + directoryName() + "_tests_" + std::to_string(::getpid()));
    }
    std::filesystem::path overrideDir() const { return root() / "content"; }

    virtual const char* directoryName() const = 0;
    // The app's options beyond the search paths and the writable directory.
    virtual void configure(eng::HeadlessOptions& options) const = 0;
    // After the saved game and mode 1 are set, before the scene is made.
    virtual void beforeScene() {}
    // The scene and its battle layer stand; the scene does not run yet.
    virtual void beforeRun() {}
    // The scene runs.
    virtual void afterRun() {}
    // First in the tear-down: what the fixture added.
    virtual void release() {}

    void SetUp() override
    {
        namespace fs = std::filesystem;
        saved_files::reread();
        fs::remove_all(overrideDir());
        fs::create_directories(overrideDir());
        fs::create_directories(root() / "writable");
        eng::HeadlessOptions options;
        options.searchPaths = {overrideDir().string() + "/"};
        for (const auto& path : eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR)) {
            options.searchPaths.push_back(path + "/");
        }
        options.writableDir = (root() / "writable").string() + "/";
        configure(options);
        app = std::make_unique<eng::HeadlessApp>(options);
        eng::log::setStderrEnabled(false);

        // The saved game's path is fixed once per process, wherever that was.
        DataSave& save = DataSave::getInstance();
        fs::create_directories(fs::path(save.getFilePath()).parent_path());
        save.saveGameData();
        DataManager::getInstance().SetIntValue("Mod", 1);
        beforeScene();

        scene = eng::Scene::create();
        battle = eng::Layer::create();
        scene->addChild(battle.get());
        manager = ColliderManager::getInstance();
        manager->clearColliderManager();
        battle->addChild(manager);
        manager->scheduleUpdate();
        beforeRun();
        app->director().runWithScene(scene.get());
        afterRun();
    }

    void TearDown() override
    {
        manager->clearColliderManager();
        release();
        battle = nullptr;
        scene = nullptr;
        app.reset();
        eng::log::setStderrEnabled(true);
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
    }

    std::unique_ptr<eng::HeadlessApp> app;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Layer> battle;
    ColliderManager* manager = nullptr;
};
