/*
 * Checks which zombies a level's spawner brings, on which path and at which tick, and what the map
 * layer does once the last one is dead. A test first writes a stage table, then seeds the random
 * generator if order matters, then loads the map, because the spawner takes its waves and their
 * order when it is created. Time moves only through frames() and untilTick(), and deaths are
 * reported straight to the spawner with CutNumber(). Reported zombies stay in the collider list,
 * so later spawns are found by their index in registration order. Tables of cases rebuild the
 * battle with TearDown() and SetUp() where one case could disturb the next.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "combat/Player.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "game/enemies/WavesFixture.h"

namespace {

// Drops the random order but keeps duplicates, so the comparison still checks how many zombies of
// each type a wave holds.
std::multiset<int> asSet(const std::vector<int32_t>& list) { return {list.begin(), list.end()}; }

// The victory text on the map layer, or null.
eng::Sprite* victoryText(MapLoader* map)
{
    // Looks at direct children only; the cast skips nodes that are not sprites, and the picture
    // name tells the text from other sprites.
    for (const auto& child : map->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child.get());
        if (sprite != nullptr && sprite->getPictureName() == "Win_wrod.png") {
            return sprite;
        }
    }
    return nullptr;
}

}  // namespace

// Adds seed searches that force a wanted wave order, and views of the zombies that came after a
// given moment.
class WavesTest : public WavesFixture {
protected:
    // The first seed (from 1) under which level's wave comes out as `wanted`.
    static uint32_t seedForWave(int level, int wave, const std::vector<int32_t>& wanted)
    {
        // Each try seeds anew and builds a whole spawner from the current stage table, so the
        // table must be written first. The search leaves the generator advanced, so the caller has
        // to seed again with the result before loading the map.
        for (uint32_t s = 1; s < 100000; ++s) {
            eng::Random::seed(s);
            if (EnemyCreator::createWithLevel(level)->getWaveList(wave) == wanted) {
                return s;
            }
        }
        // Reached after 99,999 seeds, for instance when `wanted` is no permutation of the table's
        // entries. The failure is recorded but does not stop the test, so a usable seed is still
        // returned.
        ADD_FAILURE() << "no seed gives that order";
        return 1;
    }
    static uint32_t seedForWave1(int level, const std::vector<int32_t>& wanted)
    {
        return seedForWave(level, 1, wanted);
    }
    // Types and paths of the zombies registered from index `from` on.
    std::vector<int> typesFrom(size_t from) const
    {
        // `from` is usually the zombie count taken before a tick; if nothing came since, the
        // result is empty.
        std::vector<int> out;
        std::vector<Enemy*> all = zombies();
        for (size_t i = from; i < all.size(); ++i) {
            out.push_back(all[i]->getTypeId());
        }
        return out;
    }
    std::vector<int> pathsFrom(size_t from) const
    {
        std::vector<int> all = zombiePaths();
        // The clamp keeps the start iterator within the list: a `from` beyond the last zombie
        // gives an empty list.
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
};

// One stage and its outcome: a list reads "type_count;type_count", and wave w is found at index w
// - 1 in both arrays.
struct WaveCase {
    const char* name;
    std::string lists[3];
    std::multiset<int> expected[3];
};

TEST_F(WavesTest, WaveListsHoldExactlyTheirStageEntriesInRandomOrder)
{
    // A type 0 ends its own list only: "2001_2;0_3;2002_4" keeps two 2001 and drops the four 2002
    // behind it, while the third wave is read as usual. A negative count skips just its entry, so
    // "2001_-3;2002_2" still gives two 2002.
    const WaveCase cases[] = {
        {"mixed", {"2001_2;2002_3", "2005_1", ""}, {{2001, 2001, 2002, 2002, 2002}, {2005}, {}}},
        {"ten entries, next wave apart",
         {"2001_1;2002_1;2003_1;2004_1;2005_1;2006_1;2007_1;2008_1;2009_1;2010_1", "2011_4", "2012_1"},
         {{2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010}, {2011, 2011, 2011, 2011}, {2012}}},
        {"a list ends at type 0", {"2001_2;0_3;2002_4", "0_1;2002_1", "2002_1"}, {{2001, 2001}, {}, {2002}}},
        {"negative count brings none", {"2001_-3;2002_2", "", ""}, {{2002, 2002}, {}, {}}},
        {"empty stage", {"", "", ""}, {{}, {}, {}}},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        sameWavesEverywhere(c.lists[0], c.lists[1], c.lists[2]);
        // The same seed is set again before the second spawner is built below; without that its
        // order would differ by chance.
        eng::Random::seed(7);
        eng::RefPtr<EnemyCreator> spawner = EnemyCreator::createWithLevel(2);
        int total = 0;
        for (int w = 1; w <= 3; ++w) {
            EXPECT_EQ(asSet(spawner->getWaveList(w)), c.expected[w - 1]) << "wave " << w;
            EXPECT_EQ(spawner->getWaveCount(w), static_cast<int>(c.expected[w - 1].size())) << "wave " << w;
            total += static_cast<int>(c.expected[w - 1].size());
        }
        EXPECT_EQ(spawner->getTotalCount(), total);
        EXPECT_EQ(spawner->getRemaining(), static_cast<float>(total));

        // A fixed seed replays the same order.
        eng::Random::seed(7);
        eng::RefPtr<EnemyCreator> again = EnemyCreator::createWithLevel(2);
        for (int w = 1; w <= 3; ++w) {
            EXPECT_EQ(again->getWaveList(w), spawner->getWaveList(w));
        }
    }

    // Other seeds give other orders: the draw is not the table's order.
    sameWavesEverywhere("2001_2;2002_3;2005_3", "", "");
    // Eight entries of 2, 3 and 3 equal ones have 8! / (2! * 3! * 3!) = 560 distinct orders, so 20
    // seeds should give well over 10 of them. Waves taken in table order would leave a single one
    // here.
    std::set<std::vector<int32_t>> orders;
    for (uint32_t s = 1; s <= 20; ++s) {
        eng::Random::seed(s);
        orders.insert(EnemyCreator::createWithLevel(2)->getWaveList(1));
    }
    EXPECT_GT(orders.size(), 10u);
}

TEST_F(WavesTest, FirstTickComesAfterTwoSecondsAndTheNextOneFrameLater)
{
    sameWavesEverywhere("2001_5", "2001_3", "");
    MapLoader* map = loadMap(2);
    EnemyCreator* spawner = map->getCreator();
    std::vector<int> tickFrames;
    std::vector<int> counts;
    // Stepping one frame at a time gives the exact frame of each spawn. The 3 * 122 + 5 = 371
    // frames reach past the third tick at 366, so a second wave starting too early would show up
    // as a third entry.
    for (int f = 1; f <= 3 * kFramesPerTick + 5; ++f) {
        int before = spawner->getSpawnedCount();
        frames(1);
        if (spawner->getSpawnedCount() != before) {
            tickFrames.push_back(f);
            counts.push_back(spawner->getSpawnedCount());
        }
    }
    // Three paths: three of wave 1, then the last two; wave 2 waits for its turn.
    ASSERT_EQ(tickFrames.size(), 2u);
    EXPECT_GT(tickFrames[0], 120);  // not before 2 s
    EXPECT_EQ(tickFrames[0], kFramesPerTick);
    EXPECT_EQ(tickFrames[1] - tickFrames[0], kFramesPerTick);
    // The counts are running totals: 3 on the first tick, then the remaining 2 of the 5.
    EXPECT_EQ(counts, (std::vector<int>{3, 5}));
}

// A level and the paths it spawns on, in the order they are served, which is not always ascending.
struct PathCase {
    int level;
    std::vector<int> paths;
};

TEST_F(WavesTest, EachTickSpawnsOneZombiePerPathInPathOrder)
{
    // Levels 0 and 31 lie outside the 30 levels and have no paths, so their ticks must pass
    // without a spawn.
    const PathCase cases[] = {
        {2, {7, 8, 9}},           {3, {7, 8, 9, 10}},  {5, {7, 8, 9, 10, 11, 12}}, {8, {1, 2, 3}},
        {10, {4, 5, 3}},          {12, {4, 5, 3, 6}},  {14, {13, 14, 15, 16}},     {17, {13, 14, 17, 16, 15}},
        {19, {18, 19}},           {22, {18, 19, 20}},  {24, {18, 19, 20, 21, 22}}, {26, {23, 24}},
        {30, {23, 24, 25}},       {0, {}},             {31, {}},
    };
    sameWavesEverywhere("2001_3;2002_3;2005_4", "2001_1", "");
    for (const PathCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A new battle for each case, so the collider list holds only this level's zombies and the
        // tick count starts from zero.
        TearDown();
        SetUp();
        sameWavesEverywhere("2001_3;2002_3;2005_4", "2001_1", "");
        // Outside 1 to 30 the map is given by hand: the usual formula would put level 31 on map 1
        // + 30 / 6 = 6, past the five maps.
        MapLoader* map = loadMap(c.level, c.level >= 1 && c.level <= 30 ? 0 : 1);
        EnemyCreator* spawner = map->getCreator();
        EXPECT_EQ(spawner->getPathCount(), static_cast<int>(c.paths.size()));
        untilTick(1);
        EXPECT_EQ(zombiePaths(), c.paths);
        // Consecutive entries of the list, front to back, each below the previous one.
        std::vector<int> types;
        for (Enemy* z : zombies()) {
            types.push_back(z->getTypeId());
            EXPECT_EQ(z->getParent(), map);
            EXPECT_EQ(z->getCreator(), spawner);
        }
        const auto& list = spawner->getWaveList(1);
        // The wave has 10 entries and the widest level 6 paths, so this slice stays within the
        // list; with no paths it is empty.
        EXPECT_EQ(types, std::vector<int>(list.begin(), list.begin() + static_cast<long>(c.paths.size())));
        // Each spawn takes one z-order and lowers the next by one, so three paths leave it three
        // below the first.
        EXPECT_EQ(spawner->getNextZOrder(), EnemyCreator::kFirstZOrder - static_cast<int>(c.paths.size()));
    }
}

TEST_F(WavesTest, AWaveWaitsForEveryDeathOfTheEarlierOnesAndTheLastDeathWins)
{
    // Waves of 5, 3 and 0 on three paths; level 2 is the highest open level of mode 1.
    sameWavesEverywhere("2001_5", "2002_3", "");
    DataSave::getInstance().changeGameData("Mode_1_lv", 2);
    DataManager::getInstance().SetIntValue("Level", 2);
    MapLoader* map = loadMap(2);
    EnemyCreator* spawner = map->getCreator();
    // The bar is not added to the scene, so this reference keeps it alive while the map layer uses
    // it.
    eng::RefPtr<eng::ui::LoadingBar> bar = eng::ui::LoadingBar::create();
    eng::RefPtr<Player> shooter = Player::createWithLevel(100, 10, 10, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(shooter);
    battle->addChild(shooter.get(), 3);
    std::vector<int> overlays;
    Player::BattleHooks hooks;
    // Records which result is asked for and hands back an empty node, so no real overlay is built.
    hooks.createResultOverlay = [&](int kind, float) {
        overlays.push_back(kind);
        return eng::Node::create();
    };
    shooter->setBattleHooks(hooks);
    int refreshed = 0;
    map->SetgameLayerNode(nullptr, {bar.get(), shooter.get(), [&] { ++refreshed; }});
    EXPECT_EQ(spawner->getShooter(), shooter.get());

    untilTick(2);
    EXPECT_EQ(spawner->getSpawnedCount(), 5);
    // Four of the five deaths of wave 1; the fifth is held back to show that a single survivor
    // blocks wave 2.
    for (int d = 0; d < 4; ++d) {
        spawner->CutNumber();
    }
    untilTick(3);
    EXPECT_EQ(spawner->getSpawnedCount(), 5) << "one zombie of wave 1 still stands";
    // The bar shows the share of the whole stage still to be killed: 8 zombies less 4 deaths is 50
    // percent.
    EXPECT_FLOAT_EQ(bar->getPercent(), 4.0f / 8 * 100);

    spawner->CutNumber();
    untilTick(4);
    // All three zombies of wave 2 fit on the three paths, so one tick brings the total from 5 to
    // 8.
    EXPECT_EQ(spawner->getSpawnedCount(), 8);
    EXPECT_EQ(spawner->getLastWave(), 2);
    std::vector<int> types;
    for (Enemy* z : zombies()) {
        types.push_back(z->getTypeId());
    }
    EXPECT_EQ(std::count(types.begin(), types.end(), 2002), 3);

    // With these two, seven of the eight are dead, and nothing of the victory may show yet.
    for (int d = 0; d < 2; ++d) {
        spawner->CutNumber();
    }
    EXPECT_EQ(victoryText(map), nullptr);
    EXPECT_TRUE(shooter->getCanFire());
    // The eighth death wins at once: no frame runs before the checks below, which is why the text
    // is still fully transparent.
    spawner->CutNumber();
    // One refresh per reported death: 4 + 1 + 2 + 1.
    EXPECT_EQ(refreshed, 8);
    EXPECT_FALSE(shooter->getCanFire()) << "the shooter stops firing";
    eng::Sprite* text = victoryText(map);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getLocalZOrder(), 900);
    EXPECT_EQ(text->getPosition(), eng::Vec2(640, 550));
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_EQ(DataSave::getInstance().loadGameData("Mode_1_lv"), 3) << "the next level opens";
    app->tap({640, 400});
    frames(2);
    EXPECT_TRUE(overlays.empty()) << "the touch opens the result only once the text is in";
    frames(30);
    EXPECT_EQ(text->getOpacity(), 255);
    app->tap({640, 400});
    frames(2);
    EXPECT_EQ(overlays, std::vector<int>{Player::kWinOverlay});
    // frames() and tap() do not update framesRun, so the frames spent since tick 4 are added by
    // hand. untilTick(6) then runs 732 - (488 + 36) = 208 frames; left out, it would overshoot the
    // tick.
    framesRun += 36;

    // Later ticks find the lists used up.
    untilTick(6);
    EXPECT_EQ(spawner->getSpawnedCount(), 8);
}

TEST_F(WavesTest, VictoryOpensTheNextLevelOnlyAfterTheHighestOpenOne)
{
    // `stored` is the highest open level before the win and `after` the one expected. Only a win
    // on that very level raises it: 2 on level 2 becomes 3, while 5 stays 5. Level 30 gives 31,
    // one past the last level.
    struct Case {
        int stored, level, after;
    } const cases[] = {{2, 2, 3}, {5, 2, 5}, {30, 30, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + " level " + std::to_string(c.level));
        sameWavesEverywhere("2001_1", "", "");
        DataSave::getInstance().changeGameData("Mode_1_lv", c.stored);
        // The data holds the level within its map, from 1 to 6: level 30 becomes map 1 + 29 / 6 =
        // 5 and level 1 + 29 % 6 = 6.
        DataManager::getInstance().SetIntValue("Map", 1 + (c.level - 1) / 6);
        DataManager::getInstance().SetIntValue("Level", 1 + (c.level - 1) % 6);
        MapLoader* map = loadMap(c.level);
        // The stage has a single zombie in total, so one reported death wins even though no tick
        // has spawned it yet.
        map->getCreator()->CutNumber();
        EXPECT_EQ(DataSave::getInstance().loadGameData("Mode_1_lv"), c.after);
        // The battle is shared by all cases here, so each map layer is taken out before the next
        // is added. The saved data carries over, and the check after the loop relies on the level
        // 30 case being last.
        map->removeFromParent();
    }
    // Mode 1 done opens mode 2.
    EXPECT_EQ(DataSave::getInstance().loadGameData("Mode_2_lv"), 1);
}

TEST_F(WavesTest, AWormBurstAddsFiveZombiesTheNextWaveWaitsFor)
{
    sameWavesEverywhere("2001_6", "2002_4", "");
    MapLoader* map = loadMap(2);
    EnemyCreator* spawner = map->getCreator();
    eng::RefPtr<eng::ui::LoadingBar> bar = eng::ui::LoadingBar::create();
    map->SetgameLayerNode(nullptr, {bar.get(), nullptr, {}});
    untilTick(2);
    ASSERT_EQ(spawner->getSpawnedCount(), 6);
    for (int d = 0; d < 6; ++d) {
        spawner->CutNumber();
    }
    frames(1);
    // Six of ten are dead; the four of wave 2 count as remaining although they have not spawned.
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);

    // A dying worm zombie bursts into five worms around its place.
    MovePath route;
    route.setPathByID(7, nearRing);
    spawner->ExpWorm(7, {600, 500}, route);
    EXPECT_EQ(spawner->getSpawnedCount(), 6) << "worms are not drawn from the lists";
    // The 4 still to come plus 5 worms. The stage total stays 10, so the bar below reads 9 / 10
    // and not 9 / 15.
    EXPECT_EQ(spawner->getRemaining(), 9);
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPercent(), 90) << "the bar rises by 5 of 10";
    std::vector<Enemy*> all = zombies();
    ASSERT_EQ(all.size(), 11u);
    // The first six entries are the zombies of wave 1, still registered after their reported
    // deaths, so the worms start at index 6.
    for (size_t i = 6; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->getTypeId(), 2004);
        EXPECT_EQ(all[i]->getSpawnPathId(), 7);
        EXPECT_EQ(all[i]->getParent(), map);
        EXPECT_EQ(all[i]->getCreator(), spawner);
    }

    // The two single frames above are not in framesRun, so this stops two frames after tick 3,
    // still far from tick 4.
    untilTick(3);
    EXPECT_EQ(spawner->getSpawnedCount(), 6) << "wave 2 waits for the worms";
    // The worms' deaths bring the remaining count back to 4, the size of wave 2, which frees it;
    // three of its four fit on the next tick's paths.
    for (int w = 0; w < 5; ++w) {
        spawner->CutNumber();
    }
    untilTick(4);
    EXPECT_EQ(spawner->getSpawnedCount(), 9);
}

TEST_F(WavesTest, AStoryStillToBeShownHoldsTheWavesBack)
{
    // Levels 1, 7 and 30 wait for a pending story; level 2 spawns even with its flag set, and
    // level 1 does not wait once its flag is clear.
    struct Case {
        int level;
        bool storyPending;
        bool spawnsAtOnce;
    } const cases[] = {{1, true, false}, {1, false, true}, {7, true, false}, {30, true, false}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TearDown();
        SetUp();
        sameWavesEverywhere("2001_6", "", "");
        // Set after SetUp(), which clears the flags, and before the map is loaded, because the
        // spawner already knows whether to wait when it is created.
        DataManager::getInstance().storyPending[c.level] = c.storyPending ? 1 : 0;
        MapLoader* map = loadMap(c.level);
        EnemyCreator* spawner = map->getCreator();
        EXPECT_EQ(spawner->isSpawning(), c.spawnsAtOnce);
        untilTick(3);
        if (!c.spawnsAtOnce) {
            EXPECT_TRUE(zombies().empty());
            EXPECT_EQ(spawner->getSpawnTimer(), 0) << "the timer waits too";
            spawner->SetStoryState(true);
            // The timer starts from zero when the story is released, so a full tick's worth of
            // frames is counted from here and not from the loading of the map.
            frames(kFramesPerTick);
        }
        EXPECT_FALSE(zombies().empty());
    }
}

TEST_F(WavesTest, BarredTypesAreSwappedForALaterEntryOrWait)
{
    // Level 7's paths are 1, 2 and 3; path 3 is too narrow for the worm and the shield zombie.
    struct Case {
        const char* name;
        std::string wave1;
        std::vector<int32_t> order;  // the wave's order to start from; empty = any
        std::vector<int> typesTick1, pathsTick1, typesTick2, pathsTick2;
    } const cases[] = {
        {"swapped with the next entry of another type", "2003_2;2001_3", {2001, 2001, 2003, 2003, 2001},
         {2001, 2001, 2001}, {1, 2, 3}, {2003, 2003}, {1, 2}},
        {"shield zombie as well", "2012_1;2001_2", {2001, 2001, 2012}, {2001, 2001}, {1, 2}, {2012}, {1}},
        {"nothing to swap with", "2003_3", {}, {2003, 2003}, {1, 2}, {2003}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        sameWavesEverywhere(c.wave1, "", "");
        // The search runs before the outer seed call, so the map's spawner starts from the found
        // seed and draws the wanted order.
        eng::Random::seed(c.order.empty() ? 1 : seedForWave1(7, c.order));
        MapLoader* map = loadMap(7);
        untilTick(1);
        std::vector<int> types;
        for (Enemy* z : zombies()) {
            types.push_back(z->getTypeId());
        }
        EXPECT_EQ(types, c.typesTick1);
        EXPECT_EQ(zombiePaths(), c.pathsTick1);
        untilTick(2);
        types.clear();
        std::vector<int> paths = zombiePaths();
        for (Enemy* z : zombies()) {
            types.push_back(z->getTypeId());
        }
        // Zombies are only appended, so cutting off those of the first tick leaves the second
        // tick's.
        EXPECT_EQ(std::vector<int>(types.begin() + static_cast<long>(c.typesTick1.size()), types.end()), c.typesTick2);
        EXPECT_EQ(std::vector<int>(paths.begin() + static_cast<long>(c.pathsTick1.size()), paths.end()), c.pathsTick2);
        EXPECT_EQ(map->getCreator()->getSpawnedCount(), static_cast<int>(types.size()));
    }
}

// Every path the worm and the shield zombie are barred from takes neither of them, in every level
// that has it; all other paths of those levels do. A wave of nothing but the barred type leaves
// those paths empty.
TEST_F(WavesTest, NarrowPathsRefuseTheWormAndTheShieldZombieEverywhere)
{
    struct Case {
        int level;
        std::vector<int> taking; // the level's paths that take them, in path order
    } const cases[] = {
        {2, {7, 9}},            // 8 barred
        {4, {7, 9}},            // 8 and 10
        {6, {7, 9}},            // 8, 10, 11 and 12
        {8, {1, 2}},            // 3
        {12, {4, 5}},           // 3 and 6
        {14, {13, 14}},         // 15 and 16
        {18, {13, 14, 17}},     // 16 and 15
        {20, {19}},             // 18
        {24, {19, 20, 21, 22}}, // 18
    };
    for (int type : {2003, 2012}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("type " + std::to_string(type) + " level " + std::to_string(c.level));
            TearDown();
            SetUp();
            // Ten entries are more than the at most six paths of these levels, so an empty path
            // means a refusal and not a used-up list.
            sameWavesEverywhere(std::to_string(type) + "_10", "", "");
            MapLoader* map = loadMap(c.level);
            untilTick(1);
            EXPECT_EQ(zombiePaths(), c.taking);
            EXPECT_EQ(typesFrom(0), std::vector<int>(c.taking.size(), type));
            // A refusal uses up no entry and is not counted as a spawn.
            EXPECT_EQ(map->getCreator()->getSpawnedCount(), static_cast<int>(c.taking.size()));
        }
    }
}

// A barred zombie of a later wave is swapped with a later entry of that wave's own list; the
// first barred attempt of a new wave still looks in the list of the wave before, finds nothing
// there and leaves its path empty for that pass. A substitute that is barred too ends the pass.
TEST_F(WavesTest, BarredSwapsUseTheListOfTheWaveBeingSpawned)
{
    struct Case {
        const char* name;
        int level;
        std::string waves[3];
        int orderedWave;
        std::vector<int32_t> order;
        int deathsBeforeTick2; // killed between the first and the second tick
        std::vector<int> typesTick2, pathsTick2, typesTick3, pathsTick3;
    } const cases[] = {
        // Level 8's paths are 1, 2 and 3; path 3 is narrow.
        {"wave 2", 8, {"2001_3", "2003_1;2001_3", ""}, 2, {2001, 2001, 2003, 2001}, 3,
         {2001, 2001, 2001}, {1, 2, 3}, {2003}, {1}},
        {"wave 3", 8, {"2001_3", "", "2012_1;2002_3"}, 3, {2002, 2002, 2012, 2002}, 3,
         {2002, 2002, 2002}, {1, 2, 3}, {2012}, {1}},
        {"wave 1, worm then shield zombie", 8, {"2001_3;2003_1;2012_1", "", ""}, 1, {2001, 2001, 2003, 2012, 2001}, 0,
         {2012, 2003, 2001}, {1, 2, 3}, {}, {}},
        // Level 20's paths are 18 and 19; 18 is narrow and comes first.
        {"new wave looks in the old list", 20, {"2001_2", "2003_1;2001_1", ""}, 2, {2003, 2001}, 2,
         {2003}, {19}, {2001}, {18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        sameWavesEverywhere(c.waves[0], c.waves[1], c.waves[2]);
        eng::Random::seed(seedForWave(c.level, c.orderedWave, c.order));
        MapLoader* map = loadMap(c.level);
        EnemyCreator* spawner = map->getCreator();
        // Confirms that loading the map reproduced the order the seed was chosen for; every
        // expectation below depends on it.
        ASSERT_EQ(spawner->getWaveList(c.orderedWave), c.order);
        untilTick(1);
        const size_t first = zombies().size();
        // Kills the whole of wave 1 where a later wave is tested, since that wave would not start
        // otherwise. The wave 1 case needs no deaths.
        for (int d = 0; d < c.deathsBeforeTick2; ++d) {
            spawner->CutNumber();
        }
        untilTick(2);
        const size_t second = zombies().size();
        EXPECT_EQ(typesFrom(first), c.typesTick2);
        EXPECT_EQ(pathsFrom(first), c.pathsTick2);
        untilTick(3);
        EXPECT_EQ(typesFrom(second), c.typesTick3);
        EXPECT_EQ(pathsFrom(second), c.pathsTick3);
    }
}

TEST_F(WavesTest, TheExplodedPropClosesTheLastTwoPathsOfMap3Only)
{
    // "Last two" goes by position in the level's order, not by path number: on level 16 the order
    // ends in 16 and 15, so 13, 14 and 17 stay open. Level 12 belongs to map 2 and keeps all its
    // paths.
    struct Case {
        int level;
        std::vector<int> open, closed;
    } const cases[] = {
        {13, {13, 14, 15, 16}, {13, 14}},
        {16, {13, 14, 17, 16, 15}, {13, 14, 17}},
        {18, {13, 14, 17, 16, 15}, {13, 14, 17}},
        {12, {4, 5, 3, 6}, {4, 5, 3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TearDown();
        SetUp();
        // Thirty entries outlast two ticks on five paths, so a path missing at the second tick has
        // been closed.
        sameWavesEverywhere("2001_30", "", "");
        MapLoader* map = loadMap(c.level);
        untilTick(1);
        EXPECT_EQ(zombiePaths(), c.open);
        // Set between two ticks on a running spawner, so it must take effect without a reload.
        map->getCreator()->setLastPathsClosed(true);
        untilTick(2);
        std::vector<int> paths = zombiePaths();
        EXPECT_EQ(std::vector<int>(paths.begin() + static_cast<long>(c.open.size()), paths.end()), c.closed);
    }
}
