#pragma once

// A real battle for the battle screen tests: the generated content, a fresh saved game with the
// tutorial done (unless a test says otherwise), the battle scene from its factory running in a
// headless app, and helpers to reach the battle layer, press its widgets and count what is
// missing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/Tracker.h"
#include "app/GameScene.h"
#include "battle/GameLayer.h"
#include "battle/JumpLayer.h"
#include "battle/StoryLayer.h"
#include "collision/ColliderManager.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCreator.h"
#include "enemies/MapLoader.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "game/GameAppFixture.h"
#include "game/SavedFilesSupport.h"

class BattleFixture : public GameAppFixture {
protected:
    const char* directoryName() const override { return "battle"; }

    // The tutorial done, the first stories seen or not as the level asks.
    static std::map<std::string, int> tutorialDone()
    {
        std::map<std::string, int> v{{"guide", 1}, {"guideTreat", 1}, {"Mode_1_lv", 6}};
        for (const char* key :
             {"guide01", "guide02", "guide03", "guide04", "guide05", "guide06", "guide07", "guide08", "guide09",
              "guide10", "guide11", "guide12", "guide13", "guide14", "guide20", "guide21"}) {
            v[key] = 1;
        }
        return v;
    }

    void SetUp() override
    {
        eng::log::setStderrEnabled(false);
        freshApp(false);
    }

    void freshApp(bool graphics)
    {
        startApp(graphics);
        DataManager::getInstance().InitStoryShowedArray();
        missingBefore = eng::FileUtils::getInstance().getMissingCount();
    }

    // Starts the battle scene of map/level (mode 1) with the saved values given, and runs one
    // frame so that the scene is entered.
    void startBattle(int map, int level, const std::map<std::string, int>& values = tutorialDone(),
                     const std::vector<int>& slots = {3001, -1, -1, -1, -1})
    {
        equip(slots);
        for (const auto& [key, value] : values) {
            setSaved(key, value);
        }
        auto& progress = DataManager::getInstance();
        progress.SetIntValue("Mod", 1);
        progress.SetIntValue("Map", map);
        progress.SetIntValue("Level", level);
        scene = GameScene::createScene();
        ASSERT_TRUE(scene);
        app->director().runWithScene(scene.get());
        app->step(1);
        ASSERT_NE(battle(), nullptr);
    }

    // The battle layer of the running scene (null when another scene runs).
    GameLayer* battle() const
    {
        eng::Scene* running = app->director().getRunningScene();
        return running ? dynamic_cast<GameLayer*>(running->getChildByName("game")) : nullptr;
    }

    template <class T> std::vector<T*> childrenOf(eng::Node* parent) const
    {
        std::vector<T*> out;
        if (parent != nullptr) {
            for (const auto& child : parent->getChildren()) {
                if (auto* t = dynamic_cast<T*>(child.get())) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }

    JumpLayer* overlay() const
    {
        auto found = childrenOf<JumpLayer>(battle());
        return found.empty() ? nullptr : found.back();
    }

    // The world position of a widget's centre, where a finger presses it.
    static eng::Vec2 centreOf(eng::Node* node)
    {
        eng::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
    }

    void tapOn(eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        app->tap(centreOf(node));
        app->step(1);
    }

    int missing() const { return eng::FileUtils::getInstance().getMissingCount() - missingBefore; }

    // The living zombie on the screen nearest the shooter (lowest on the screen), or null: only
    // zombies on the screen can be hit.
    static Enemy* nearestZombie(MapLoader* map)
    {
        Enemy* best = nullptr;
        float bestY = std::numeric_limits<float>::max();
        for (const auto& child : map->getChildren()) {
            auto* zombie = dynamic_cast<Enemy*>(child.get());
            if (zombie != nullptr && !zombie->isDead() && zombie->getPositionY() < 700 && zombie->getPositionX() > 0 &&
                zombie->getPositionX() < 1280 && zombie->getPositionY() < bestY) {
                best = zombie;
                bestY = zombie->getPositionY();
            }
        }
        return best;
    }

    eng::RefPtr<eng::Scene> scene;
    int missingBefore = 0;
};
