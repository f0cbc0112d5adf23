#pragma once

// A battle without its battle layer for the spawner and map tests: a running scene with a plain
// layer in the battle layer's place, the collider manager attached and scheduled first, the
// generated content behind a directory of our own (for stage tables written by the test), and
// a default saved game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "collision/ColliderManager.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCreator.h"
#include "enemies/MapLoader.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "game/SavedFilesSupport.h"

class WavesFixture : public ::testing::Test {
protected:
    static std::filesystem::path root()
    {
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("zerav_waves_tests_" + std::to_string(::getpid()));
        return dir;
    }
    static std::filesystem::path overrideDir() { return root() / "content"; }

    // Shots need the software view; everything else runs without one.
    virtual bool wantsGraphics() const { return false; }

    void SetUp() override
    {
        namespace fs = std::filesystem;
        framesRun = 0;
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
        options.graphics = wantsGraphics();
        // Frames are not rasterised; a shot or pixels() draws the one it needs.
        options.draw = false;
        app = std::make_unique<eng::HeadlessApp>(options);
        eng::log::setStderrEnabled(false);

        // The saved game's path is fixed once per process, wherever that was.
        DataSave& save = DataSave::getInstance();
        fs::create_directories(fs::path(save.getFilePath()).parent_path());
        save.saveGameData();
        DataManager& data = DataManager::getInstance();
        data.SetIntValue("Mod", 1);
        data.SetIntValue("Map", 1);
        data.SetIntValue("Level", 1);
        std::fill(std::begin(data.storyPending), std::end(data.storyPending), 0);

        scene = eng::Scene::create();
        battle = eng::Layer::create();
        scene->addChild(battle.get());
        manager = ColliderManager::getInstance();
        manager->clearColliderManager();
        battle->addChild(manager);
        manager->scheduleUpdate();
        app->director().runWithScene(scene.get());
    }

    void TearDown() override
    {
        manager->clearColliderManager();
        battle = nullptr;
        scene = nullptr;
        app.reset();
        eng::log::setStderrEnabled(true);
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
    }

    // A stage table of our own: one "MasterProduce1/2/3" triple per level, from level 1 on.
    void stageTable(const std::vector<std::vector<std::string>>& levels)
    {
        std::string text = "[\n";
        for (size_t i = 0; i < levels.size(); ++i) {
            int id = 34001 + static_cast<int>(i);
            text += "{\"ID\": " + std::to_string(id) + ", \"NextSatge\": " + std::to_string(id + 1) +
                    ", \"MasterProduce1\": \"" + levels[i][0] + "\", \"MasterProduce2\": \"" + levels[i][1] +
                    "\", \"MasterProduce3\": \"" + levels[i][2] + "\", \"VarPro\": 0}";
            text += i + 1 < levels.size() ? ",\n" : "\n";
        }
        text += "]\n";
        saved_files::writeByHand(overrideDir() / "StageAttr.json", text);
    }
    // The same waves for every one of the 30 levels.
    void sameWavesEverywhere(const std::string& w1, const std::string& w2, const std::string& w3)
    {
        stageTable(std::vector<std::vector<std::string>>(30, {w1, w2, w3}));
    }

    // The map layer of level on map (1 + (level - 1) / 6 unless given), added as the battle
    // layer adds it.
    MapLoader* loadMap(int level, int map = 0)
    {
        DataManager::getInstance().SetIntValue("Map", map != 0 ? map : 1 + (level - 1) / 6);
        eng::RefPtr<MapLoader> loader = MapLoader::createWithLevel(level);
        battle->addChild(loader.get(), 0);
        return loader.get();
    }

    // Zombies in the order they were registered (spawn order).
    std::vector<Enemy*> zombies() const
    {
        std::vector<Enemy*> out;
        for (const auto& c : manager->getColliders()) {
            if (auto* z = dynamic_cast<Enemy*>(c.get())) {
                out.push_back(z);
            }
        }
        return out;
    }
    std::vector<int> zombiePaths() const
    {
        std::vector<int> out;
        for (Enemy* z : zombies()) {
            out.push_back(z->getSpawnPathId());
        }
        return out;
    }

    // Frames of 1/60 s.
    void frames(int n) { app->step(n); }
    // Frames until just after the k-th spawn tick since the map was added. Ticks come 122 frames
    // apart: the timer passes 2 s on the 121st frame of 1/60 s (float sums fall just short on
    // the 120th), and the next frame ticks.
    void untilTick(int k)
    {
        const int target = k * kFramesPerTick;
        frames(target - framesRun);
        framesRun = target;
    }
    static constexpr int kFramesPerTick = 122;

    std::unique_ptr<eng::HeadlessApp> app;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Layer> battle;
    ColliderManager* manager = nullptr;
    int framesRun = 0;
};
