#pragma once

// A battle in miniature for the zombie tests: a running scene with a plain layer in the battle
// layer's place holding the collider manager (attached and scheduled first), the real shooter
// and combo counter, and a map layer for the zombies; the generated content behind a directory
// of our own (for tables written by a test); the zombie sheets loaded as the spawner loads them;
// a default saved game with the tutorial done.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "collision/ColliderManager.h"
#include "combat/ComboShow.h"
#include "combat/Player.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "enemies/Enemy.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/HeadlessApp.h"
#include "game/SavedFilesSupport.h"

class EnemyFixture : public ::testing::Test {
protected:
    static std::filesystem::path root()
    {
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("zerav_enemy_tests_" + std::to_string(::getpid()));
        return dir;
    }
    static std::filesystem::path overrideDir() { return root() / "content"; }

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
        options.graphics = false;
        options.seed = 1u;
        app = std::make_unique<eng::HeadlessApp>(options);
        eng::log::setStderrEnabled(false);

        // The saved game's path is fixed once per process, wherever that was.
        DataSave& save = DataSave::getInstance();
        fs::create_directories(fs::path(save.getFilePath()).parent_path());
        save.saveGameData();
        save.changeGameData("guide", 1);
        DataManager& data = DataManager::getInstance();
        data.SetIntValue("Mod", 1);
        data.setNowCoinNumber(0);

        auto& frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet : {"Zombes/NomleZombe.plist", "Zombes/NurseZombe.plist", "Zombes/WellCZombe.plist",
                                  "Zombes/BigFatZombe.plist", "Zombes/ScientistZombe.plist", "Zombes/WormZombe.plist",
                                  "Zombes/DogZombe.plist", "Zombes/PoliceZombe.plist", "Zombes/ShieldZombe.plist",
                                  "Zombes/CowBoyZombe.plist", "Zombes/soldierZombe.plist", "bloods.plist",
                                  "EnemyFx2.plist", "Char01.plist", "comboStuffs.plist", "comboEffect.plist"}) {
            frames.addSpriteFramesWithFile(sheet);
        }

        scene = eng::Scene::create();
        battle = eng::Layer::create();
        scene->addChild(battle.get());
        manager = ColliderManager::getInstance();
        manager->clearColliderManager();
        battle->addChild(manager);
        manager->scheduleUpdate();
        map = eng::Layer::create();
        battle->addChild(map.get(), 0);
        app->director().runWithScene(scene.get());
        shooter = Player::createWithLevel(100, 10, 10, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
        ASSERT_TRUE(shooter);
        battle->addChild(shooter.get(), 3);
        combo = ComboShow::create();
        battle->addChild(combo.get(), 101);
        eng::FileUtils::getInstance().resetMissing();
    }

    void TearDown() override
    {
        manager->clearColliderManager();
        shooter = nullptr;
        combo = nullptr;
        map = nullptr;
        battle = nullptr;
        scene = nullptr;
        app.reset();
        eng::log::setStderrEnabled(true);
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
    }

    void writeContent(const std::string& name, const std::string& text)
    {
        saved_files::writeByHand(overrideDir() / name, text);
    }

    // A zombie made and placed as the spawner does it: on the map layer, registered.
    Enemy* spawn(int type, int pathId)
    {
        eng::RefPtr<Enemy> z = Enemy::createWithInfo(type, 10, 10, 10, 15, pathId);
        EXPECT_TRUE(z);
        map->addChild(z.get(), --nextZ);
        manager->addCollider(z.get());
        return z.get();
    }
    // Puts the zombie on its path's last waypoint, arrived.
    static void placeAtEnd(Enemy* z)
    {
        z->SetPathIndex(z->getPath().pointCount - 1);
        z->setPosition(z->getPath().getLastPoint());
    }
    void step(int frames = 1) { app->step(frames); }
    void advance(double seconds) { app->advance(seconds); }

    static int saved(const char* key) { return DataSave::getInstance().loadGameData(key); }
    static void save(const char* key, int value) { DataSave::getInstance().changeGameData(key, value); }

    // Sprite frames the zombie code asked for and the content did not have.
    static std::string missingZombieFrames()
    {
        std::string out;
        for (const auto& name : eng::FileUtils::getInstance().getMissingNames()) {
            for (const char* part : {"Zombe", "bing0", "blood", "EnemyDead"}) {
                if (name.find(part) != std::string::npos) {
                    out += name + " ";
                    break;
                }
            }
        }
        return out;
    }

    std::unique_ptr<eng::HeadlessApp> app;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Layer> battle;
    eng::RefPtr<eng::Layer> map;
    eng::RefPtr<Player> shooter;
    eng::RefPtr<ComboShow> combo;
    ColliderManager* manager = nullptr;
    int nextZ = 100000;
};
