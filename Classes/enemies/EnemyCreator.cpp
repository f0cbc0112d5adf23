#include "enemies/EnemyCreator.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "collision/ColliderManager.h"
#include "combat/Player.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "enemies/Enemy.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"

namespace {

// Every zombie of a wave is made from the zombie table; these arguments only matter for
// zombies built from the arguments themselves.
constexpr float kSpawnHp = 10;
constexpr float kSpawnAtk = 10;
constexpr float kSpawnUnused = 10;
constexpr float kSpawnSpeed = 15;

constexpr int kWormZombie = 2003;
constexpr int kShieldZombie = 2012;
constexpr int kBurstWorm = 2004;
constexpr int kWormsPerBurst = 5;
constexpr int kWormScatter = 5;

// Level 11: the tenth zombie of wave 1 bursts the wall that opens the last path.
constexpr int kWallBurstLevel = 11;
constexpr int kWallBurstSpawn = 10;
// Levels 13 to 18: the exploded prop blocks the last two paths.
constexpr int kPropFirstLevel = 13;
constexpr int kPropLastLevel = 18;
constexpr int kPathsClosedByProp = 2;

constexpr int kStoryLevels[] = {1, 7, 8, 12, 13, 14, 16, 19, 25, 30};

constexpr int kVictoryZ = 900;
constexpr int kSnapshotZ = 99;
constexpr float kVictoryTextY = 550;
constexpr float kVictoryFade = 0.5f;
constexpr uint8_t kSnapshotShade = 75;
constexpr uint8_t kSnapshotOpacity = 150;

// Paths whose way through the map is too narrow for the worm and the shield zombie.
constexpr std::array<bool, 31> kNarrowPath = [] {
    std::array<bool, 31> narrow{};
    for (int id : {3, 6, 8, 10, 11, 12, 15, 16, 18}) {
        narrow[static_cast<size_t>(id)] = true;
    }
    return narrow;
}();

constexpr const char* kZombieSheets[] = {
    "Zombes/NomleZombe.plist",   "Zombes/NurseZombe.plist",  "Zombes/WellCZombe.plist",
    "Zombes/BigFatZombe.plist",  "Zombes/ScientistZombe.plist", "Zombes/WormZombe.plist",
    "Zombes/DogZombe.plist",     "Zombes/PoliceZombe.plist", "Zombes/ShieldZombe.plist",
    "Zombes/CowBoyZombe.plist",  "Zombes/soldierZombe.plist", "bloods.plist",
    "EnemyFx2.plist",
};

// The count of a list entry; a negative count in the table brings no zombies.
int entryCount(const StagePair& pair, int level, int wave)
{
    if (pair.count < 0) {
        ENG_LOGW("EnemyCreator: level %d wave %d lists %d of type %d; taken as 0", level, wave, pair.count,
                 pair.type);
        return 0;
    }
    return pair.count;
}

// The way on for a worm of a burst at `at`: the fallen zombie's route from where it stood, so
// that the worm walks on from the body (a fresh path of the shape, with offsets of its own,
// would put it on other rows and have it jump across to them at its first corner). The end is
// the worm's own ring point (from its fresh path `own`) while the route has not yet turned
// towards its ring and the worm's turn still lies ahead of it; otherwise the route's own end.
// A route that is not one of the shape's paths gives the fresh path.
MovePath wormRoute(const MovePath& route, const MovePath& own, eng::Vec2 at)
{
    const int count = route.pointCount;
    if (count < 3 || count > MovePath::kMaxPoints || count != own.pointCount || route.nowIndex < 0 ||
        route.nowIndex >= count || route.nextIndex < 1 || route.nextIndex > count) {
        ENG_LOGW("EnemyCreator: a burst on a route of %d points (at %d of it); the worm takes a fresh path", count,
                 route.nowIndex);
        return own;
    }
    MovePath way = route;
    const int k = count - 2; // the end: along the last row to the ring point's x, then onto it
    if (way.nextIndex > k) {
        return way;
    }
    const eng::Vec2 ring = own.getLastPoint();
    const eng::Vec2 turn(ring.x, way.waypoints[k - 1].y);
    if (way.nextIndex == k) {
        // Already on the last row: the worm's own turn must still be ahead of it.
        const move_Direction d = way.getDirection();
        const bool ahead = (d == dirRight && at.x < turn.x - Enemy::kSnapDistance) ||
                           (d == dirLeft && at.x > turn.x + Enemy::kSnapDistance);
        if (!ahead) {
            return way;
        }
    }
    way.waypoints[k] = turn;
    way.waypoints[k + 1] = ring;
    return way;
}

}  // namespace

eng::RefPtr<EnemyCreator> EnemyCreator::createWithLevel(int level)
{
    eng::RefPtr<EnemyCreator> creator(new EnemyCreator());
    creator->initWithLevel(level);
    return creator;
}

bool EnemyCreator::initWithLevel(int newLevel)
{
    eng::Node::init();
    mapEventDone = false;
    lastPathsClosed = false;
    spawning = false;
    victoryShown = false;
    stageRecord = DataSave::getInstance().ReadLevelJson(newLevel);

    const std::array<StagePair, StageInfo::kPairsPerList>* lists[] = {&stageRecord.produce1, &stageRecord.produce2,
                                                                     &stageRecord.produce3};
    int32_t* counts[] = {&wave1Count, &wave2Count, &wave3Count};
    for (int k = 0; k < 3; ++k) {
        *counts[k] = 0;
        for (const StagePair& pair : *lists[k]) {
            if (pair.type == 0) {
                break;
            }
            *counts[k] += entryCount(pair, newLevel, k + 1);
        }
    }

    // A story still to be shown holds the waves back until the story layer releases them.
    const bool storyLevel = std::find(std::begin(kStoryLevels), std::end(kStoryLevels), newLevel) != std::end(kStoryLevels);
    spawning = !storyLevel || DataManager::getInstance().GetStoryShowedState(newLevel) != 0;

    totalCount = wave1Count + wave2Count + wave3Count;
    spawnInterval = kSpawnInterval;
    link = {};
    remaining = static_cast<float>(totalCount);
    level = newLevel;
    creatList();
    InitAllZombeAnimInfo();
    spawnTimer = 0;
    spawnedCount = 0;
    nextZOrder = kFirstZOrder;
    getPath(newLevel);
    scheduleUpdate();
    return true;
}

void EnemyCreator::setGameLayerNode(GameLayer* layer, SpawnerBattleLink newLink)
{
    gameLayer = layer;
    link = std::move(newLink);
}

int EnemyCreator::getWaveCount(int wave) const
{
    switch (wave) {
    case 1:
        return wave1Count;
    case 2:
        return wave2Count;
    case 3:
        return wave3Count;
    default:
        return 0;
    }
}

const std::vector<int32_t>& EnemyCreator::getWaveList(int wave) const
{
    if (wave == 1) {
        return waveList1;
    }
    if (wave == 2) {
        return waveList2;
    }
    return waveList3;
}

void EnemyCreator::creatList()
{
    const std::array<StagePair, StageInfo::kPairsPerList>* lists[] = {&stageRecord.produce1, &stageRecord.produce2,
                                                                     &stageRecord.produce3};
    std::vector<int32_t>* waves[] = {&waveList1, &waveList2, &waveList3};
    const int32_t counts[] = {wave1Count, wave2Count, wave3Count};
    for (int k = 0; k < 3; ++k) {
        std::vector<int32_t> pool;
        for (const StagePair& pair : *lists[k]) {
            if (pair.type == 0) {
                break;
            }
            pool.insert(pool.end(), static_cast<size_t>(entryCount(pair, level, k + 1)), pair.type);
        }
        std::vector<int32_t>& wave = *waves[k];
        wave.clear();
        for (int n = 0; n < counts[k] && !pool.empty(); ++n) {
            int index = eng::Random::intBetween(0, static_cast<int>(pool.size()) - 1);
            wave.push_back(pool[static_cast<size_t>(index)]);
            pool.erase(pool.begin() + index);
        }
    }
}

void EnemyCreator::InitAllZombeAnimInfo()
{
    auto& frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kZombieSheets) {
        frames.addSpriteFramesWithFile(sheet);
    }
}

void EnemyCreator::getPath(int forLevel)
{
    static const std::vector<int32_t> kNone;
    static const std::vector<int32_t> kByLevelPair[] = {
        {7, 8, 9},           {7, 8, 9, 10},          {7, 8, 9, 10, 11, 12}, {1, 2, 3},  {4, 5, 3},
        {4, 5, 3, 6},        {13, 14, 15, 16},       {13, 14, 17, 16, 15},  {13, 14, 17, 16, 15},
        {18, 19},            {18, 19, 20},           {18, 19, 20, 21, 22},  {23, 24},   {23, 24, 25},
        {23, 24, 25},
    };
    // Levels come in pairs that share their paths.
    const std::vector<int32_t>& ids =
        (forLevel >= 1 && forLevel <= DataManager::kLevelCount) ? kByLevelPair[(forLevel - 1) / 2] : kNone;
    pathCount = 0;
    for (int32_t id : ids) {
        pathIds[pathCount++] = id;
    }
    for (int i = pathCount; i < kMaxPaths; ++i) {
        pathIds[i] = 0;
    }
}

bool EnemyCreator::filter(int pathId, int typeId) const
{
    if (pathId < 0 || pathId >= static_cast<int>(kNarrowPath.size())) {
        return false;
    }
    return kNarrowPath[static_cast<size_t>(pathId)] && (typeId == kWormZombie || typeId == kShieldZombie);
}

void EnemyCreator::update(float dt)
{
    if (!spawning) {
        return;
    }
    // The tick that spawns does not count its own frame, so later ticks come 2 s and a frame apart.
    if (spawnTimer < spawnInterval) {
        spawnTimer += dt;
    } else {
        spawnTimer = 0;
        getEnemyPath();
    }
    if (link.enemyBar != nullptr) {
        float percent = totalCount > 0 ? remaining / static_cast<float>(totalCount) * 100.0f : 0.0f;
        link.enemyBar->setPercent(percent);
    }
}

int EnemyCreator::usablePaths() const
{
    if (level >= kPropFirstLevel && level <= kPropLastLevel && lastPathsClosed) {
        return pathCount - kPathsClosedByProp;
    }
    return pathCount;
}

void EnemyCreator::getEnemyPath()
{
    // A spawn may start the level-11 wall burst, which calls back into this spawner: counts and
    // lists are read again on every pass.
    for (int i = 0; i < pathCount; ++i) {
        const int path = pathIds[i];
        if (i >= usablePaths()) {
            continue;
        }
        int n = spawnedCount;
        if (level == kWallBurstLevel && n < wave1Count) {
            const int last = pathCount - 1;
            if (i != last) {
                creatEnemyWithType(waveList1[static_cast<size_t>(n)], path);
                lastWave = 1;
            }
            n = spawnedCount;
            if (n == kWallBurstSpawn) {
                if (auto* map = dynamic_cast<MapEventHost*>(getParent())) {
                    map->makeMapEvent();
                }
                continue;
            }
            // Until the wall has burst the last path takes no zombie of wave 1.
            if (mapEventDone && n < wave1Count) {
                creatEnemyWithType(waveList1[static_cast<size_t>(n)], pathIds[last]);
                lastWave = 1;
            }
            continue;
        }
        const float afterWave1 = static_cast<float>(totalCount - wave1Count);
        const float afterWave2 = static_cast<float>(totalCount - wave1Count - wave2Count);
        if (n < wave1Count) {
            creatEnemyWithType(waveList1[static_cast<size_t>(n)], path);
            lastWave = 1;
        } else if (n < totalCount - wave3Count && remaining <= afterWave1) {
            creatEnemyWithType(waveList2[static_cast<size_t>(n - wave1Count)], path);
            lastWave = 2;
        } else if (n < totalCount && remaining <= afterWave2) {
            creatEnemyWithType(waveList3[static_cast<size_t>(n - wave1Count - wave2Count)], path);
            lastWave = 3;
        }
    }
}

void EnemyCreator::creatEnemyWithType(int typeId, int pathId)
{
    if (spawnedCount > totalCount) {
        return;
    }
    while (filter(pathId, typeId)) {
        // Barred: swap in the next entry of another type. The list searched is the one of the
        // previous attempt, so the first barred zombie of a new wave finds nothing.
        std::vector<int32_t>* list = &waveList3;
        int slot = spawnedCount - wave1Count - wave2Count;
        if (lastWave == 1) {
            list = &waveList1;
            slot = spawnedCount;
        } else if (lastWave == 2) {
            list = &waveList2;
            slot = spawnedCount - wave1Count;
        }
        const int size = static_cast<int>(list->size());
        if (slot < 0 || slot + 1 >= size) {
            return;
        }
        int j = slot + 1;
        while (j < size && (*list)[static_cast<size_t>(j)] == typeId) {
            ++j;
        }
        if (j >= size) {
            return;
        }
        std::swap((*list)[static_cast<size_t>(slot)], (*list)[static_cast<size_t>(j)]);
        const int substitute = (*list)[static_cast<size_t>(slot)];
        if (filter(pathId, substitute)) {
            // The worm and the shield zombie would swap back and forth for ever: the pass ends.
            return;
        }
        typeId = substitute;
    }
    if (placeZombie(typeId, pathId) != nullptr) {
        spawnedCount += 1;
    }
}

Enemy* EnemyCreator::placeZombie(int typeId, int pathId)
{
    eng::Node* map = getParent();
    if (map == nullptr) {
        ENG_LOGW("EnemyCreator: no map layer to put a zombie of type %d on", typeId);
        return nullptr;
    }
    eng::RefPtr<Enemy> zombie = Enemy::createWithInfo(typeId, kSpawnHp, kSpawnAtk, kSpawnUnused, kSpawnSpeed, pathId);
    if (!zombie) {
        ENG_LOGW("EnemyCreator: zombie of type %d on path %d could not be made", typeId, pathId);
        return nullptr;
    }
    nextZOrder -= 1;
    map->addChild(zombie.get(), nextZOrder);
    ColliderManager::getInstance()->addCollider(zombie.get());
    zombie->SetCreator(this);
    return zombie.get();
}

void EnemyCreator::CutNumber()
{
    remaining -= 1;
    if (link.ReFreshTextNumber) {
        link.ReFreshTextNumber();
    }
    if (remaining == 0) {
        if (link.shooter != nullptr) {
            link.shooter->setCanFire(false);
        }
        showVictory();
    }
}

void EnemyCreator::ExpWorm(int pathId, eng::Vec2 position, const MovePath& route)
{
    for (int w = 0; w < kWormsPerBurst; ++w) {
        Enemy* worm = placeZombie(kBurstWorm, pathId);
        if (worm == nullptr) {
            continue;
        }
        float dx = static_cast<float>(eng::Random::intBetween(-kWormScatter, kWormScatter));
        float dy = static_cast<float>(eng::Random::intBetween(-kWormScatter, kWormScatter));
        eng::Vec2 at(position.x + dx, position.y + dy);
        worm->setPath(wormRoute(route, worm->getPath(), at));
        worm->setPosition(at);
        remaining += 1;
    }
}

void EnemyCreator::showVictory()
{
    victoryShown = true;
    eng::Node* map = getParent();
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    eng::RefPtr<eng::Sprite> text = eng::Sprite::createWithSpriteFrameName("Win_wrod.png");
    if (map != nullptr && text) {
        text->setPosition(visible.width * 0.5f, kVictoryTextY);
        text->setOpacity(0);
        map->addChild(text.get(), kVictoryZ);

        // The battlefield frozen and darkened behind the text; without a view there is nothing to
        // take a picture of.
        eng::RefPtr<eng::RenderTexture> snapshot =
            eng::RenderTexture::create(static_cast<int>(visible.width), static_cast<int>(visible.height));
        if (snapshot) {
            snapshot->drawNode(map);
            eng::RefPtr<eng::Sprite> frozen = eng::Sprite::createWithTexture(snapshot->getTexture());
            if (frozen) {
                frozen->setPosition(visible.width * 0.5f, visible.height * 0.5f);
                frozen->setFlippedY(true);
                frozen->setColor({kSnapshotShade, kSnapshotShade, kSnapshotShade});
                frozen->setOpacity(kSnapshotOpacity);
                addChild(frozen.get(), kSnapshotZ);
            }
        }

        // From the end of the fade a touch opens the result.
        text->runAction(eng::Sequence::create(eng::FadeTo::create(kVictoryFade, 255), eng::CallFunc::create([this] {
                                                  if (link.shooter != nullptr) {
                                                      link.shooter->setVicListener();
                                                  }
                                              }))
                            .get());
    } else if (link.shooter != nullptr) {
        link.shooter->setVicListener();
    }
    DataManager::getInstance().UnlockLevel();
}
