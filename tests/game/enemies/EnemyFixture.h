#pragma once

// A battle in miniature for the zombie tests: the shared battle without its battle layer, plus
// the real shooter and combo counter and a map layer for the zombies; the zombie sheets loaded
// as the spawner loads them; the tutorial done.

#include <memory>
#include <string>

#include "MiniBattleFixture.h"
#include "combat/ComboShow.h"
#include "combat/Player.h"
#include "enemies/Enemy.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

class EnemyFixture : public MiniBattleFixture {
protected:
    const char* directoryName() const override { return "enemy"; }
    void configure(eng::HeadlessOptions& options) const override
    {
        options.graphics = false;
        options.seed = 1u;
    }
    void beforeScene() override
    {
        DataSave::getInstance().changeGameData("guide", 1);
        DataManager::getInstance().setNowCoinNumber(0);
        auto& frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet : {"Zombes/NomleZombe.plist", "Zombes/NurseZombe.plist", "Zombes/WellCZombe.plist",
                                  "Zombes/BigFatZombe.plist", "Zombes/ScientistZombe.plist", "Zombes/WormZombe.plist",
                                  "Zombes/DogZombe.plist", "Zombes/PoliceZombe.plist", "Zombes/ShieldZombe.plist",
                                  "Zombes/CowBoyZombe.plist", "Zombes/soldierZombe.plist", "bloods.plist",
                                  "EnemyFx2.plist", "Char01.plist", "comboStuffs.plist", "comboEffect.plist"}) {
            frames.addSpriteFramesWithFile(sheet);
        }
    }
    void beforeRun() override
    {
        map = eng::Layer::create();
        battle->addChild(map.get(), 0);
    }
    void afterRun() override
    {
        shooter = Player::createWithLevel(100, 10, 10, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
        ASSERT_TRUE(shooter);
        battle->addChild(shooter.get(), 3);
        combo = ComboShow::create();
        battle->addChild(combo.get(), 101);
        eng::FileUtils::getInstance().resetMissing();
    }
    void release() override
    {
        shooter = nullptr;
        combo = nullptr;
        map = nullptr;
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

    eng::RefPtr<eng::Layer> map;
    eng::RefPtr<Player> shooter;
    eng::RefPtr<ComboShow> combo;
    int nextZ = 100000;
};
