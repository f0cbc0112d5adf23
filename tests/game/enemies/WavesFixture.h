#pragma once

// The spawner and map tests' battle: the shared battle without its battle layer, on map 1 level
// 1 with no story pending; stage tables of the test's own.

#include <algorithm>
#include <string>
#include <vector>

#include "MiniBattleFixture.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCreator.h"
#include "enemies/MapLoader.h"
#include "engine/base/Random.h"

class WavesFixture : public MiniBattleFixture {
protected:
    // Shots need the software view; everything else runs without one.
    virtual bool wantsGraphics() const { return false; }

    const char* directoryName() const override { return "waves"; }
    void configure(eng::HeadlessOptions& options) const override
    {
        options.graphics = wantsGraphics();
        // Frames are not rasterised; a shot or pixels() draws the one it needs.
        options.draw = false;
    }
    void beforeScene() override
    {
        framesRun = 0;
        DataManager& data = DataManager::getInstance();
        data.SetIntValue("Map", 1);
        data.SetIntValue("Level", 1);
        std::fill(std::begin(data.storyPending), std::end(data.storyPending), 0);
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

    int framesRun = 0;
};
