#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/StageInfo.h"
#include "enemies/MovePath.h"
#include "enemies/SpawnerLink.h"
#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace eng::ui {
class LoadingBar;
}
class GameLayer;
class Enemy;
class Player;

// What the spawner needs of the battle around it: the enemy bar it fills, the shooter it stops
// at victory, and the battle layer's redraw of the currency texts. The battle layer hands it over
// when it links the map (MapLoader::SetgameLayerNode); unset members are skipped, so a spawner
// works unlinked.
struct SpawnerBattleLink {
    eng::ui::LoadingBar* enemyBar = nullptr;  // GameLayer::getEnemyBar, not owned
    Player* shooter = nullptr;                // the battle layer's shooter, not owned
    std::function<void()> ReFreshTextNumber;  // GameLayer::ReFreshTextNumber
};

// The wave spawner of one battle, a child of the map layer. Builds three shuffled waves from the
// level's stage record and, every 2 s, spawns the next zombies of the current wave, one per path
// of the level; a wave waits until every zombie of the earlier ones (worms included) has died.
// The last death stops the shooter, shows the victory picture and unlocks the next level.
// What the spawner asks of the map that holds it (its parent): the level's map event (the wall
// of level 11 bursting). The map loader implements it.
class MapEventHost {
public:
    virtual void makeMapEvent() = 0;

protected:
    virtual ~MapEventHost() = default;
};

class EnemyCreator : public eng::Node, public SpawnerLink {
public:
    static constexpr int kMaxPaths = 10;
    static constexpr float kSpawnInterval = 2.0f;
    static constexpr int kFirstZOrder = 100000;

    EnemyCreator() = default;

    // level is 1 to 30; any other number gives a spawner that never spawns. Never null.
    static eng::RefPtr<EnemyCreator> createWithLevel(int level);
    // Reads the stage record, builds the waves, loads the zombie sheets, schedules the update.
    bool initWithLevel(int level);

    // Links the battle; the layer itself is kept as a plain pointer (not owned).
    void setGameLayerNode(GameLayer* layer, SpawnerBattleLink link = {});
    // Switches the spawn ticks on or off (the story layer releases the waves with true).
    void SetStoryState(bool on) { spawning = on; }

    void update(float dt) override;
    // One spawn tick over the level's paths.
    void getEnemyPath();
    // Spawns one zombie of typeId on pathId, swapping in a later entry of another type when the
    // type is barred from the path; nothing spawns when there is none.
    void creatEnemyWithType(int typeId, int pathId);
    // True when typeId may not walk pathId.
    bool filter(int pathId, int typeId) const;
    // A zombie's death sequence has ended.
    void CutNumber() override;
    // The five worms of a worm zombie's death burst, around position, counted for pathId. Each
    // walks on from there along route, the fallen zombie's path as it stood, to a point of its
    // own on the ring where the route still allows one; an unusable route gives each worm a fresh
    // path of pathId.
    void ExpWorm(int pathId, eng::Vec2 position, const MovePath& route) override;
    // The victory picture over a darkened snapshot of the map; unlocks the next level.
    void showVictory();
    // Loads the zombie sprite sheets into the sprite-frame cache.
    void InitAllZombeAnimInfo();
    // Fills pathCount and pathIds for the level.
    void getPath(int level);
    // Builds the three wave lists from the stage record (random order, no repeats).
    void creatList();

    // Level 11: the wall has burst, wave 1 also uses the last path.
    void setMapEventDone(bool done) { mapEventDone = done; }
    bool isMapEventDone() const { return mapEventDone; }
    // Levels 13 to 18: the prop has exploded, the last two paths take no more zombies.
    void setLastPathsClosed(bool closed) override { lastPathsClosed = closed; }
    bool areLastPathsClosed() const { return lastPathsClosed; }

    int getLevel() const { return level; }
    bool isSpawning() const { return spawning; }
    float getRemaining() const { return remaining; }
    int getSpawnedCount() const { return spawnedCount; }
    int getTotalCount() const { return totalCount; }
    int getWaveCount(int wave) const;
    // The list of wave 1, 2 or 3 in spawn order (entries may be swapped by barred paths).
    const std::vector<int32_t>& getWaveList(int wave) const;
    int getLastWave() const { return lastWave; }
    int getPathCount() const { return pathCount; }
    const int32_t* getPathIds() const { return pathIds; }
    int getNextZOrder() const { return nextZOrder; }
    float getSpawnTimer() const { return spawnTimer; }
    const StageInfo& getStageRecord() const { return stageRecord; }
    GameLayer* getGameLayer() const { return gameLayer; }
    eng::ui::LoadingBar* getEnemyBar() const { return link.enemyBar; }
    Player* getShooter() const { return link.shooter; }
    bool hasShownVictory() const { return victoryShown; }

protected:
    ~EnemyCreator() override = default;

private:
    // The usable path count of this tick's pass (levels 13 to 18 lose two once the prop is gone).
    int usablePaths() const;
    // Makes a zombie, adds it to the map layer below the previous one and registers it; the
    // map layer owns it. Null when the zombie cannot be made.
    Enemy* placeZombie(int typeId, int pathId);

    bool mapEventDone = false;
    bool lastPathsClosed = false;
    std::vector<int32_t> waveList1;
    std::vector<int32_t> waveList2;
    std::vector<int32_t> waveList3;
    int32_t level = 0;
    float spawnInterval = kSpawnInterval;
    float spawnTimer = 0;
    int32_t pathCount = 0;
    int32_t nextZOrder = kFirstZOrder;
    int32_t pathIds[kMaxPaths] = {};
    float remaining = 0;
    int32_t spawnedCount = 0;
    int32_t totalCount = 0;
    int32_t wave1Count = 0;
    int32_t wave2Count = 0;
    int32_t wave3Count = 0;
    int32_t lastWave = 0;
    bool spawning = false;
    bool victoryShown = false;
    StageInfo stageRecord;
    GameLayer* gameLayer = nullptr;  // not owned
    SpawnerBattleLink link;
};
