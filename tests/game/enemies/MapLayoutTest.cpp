/*
 * Checks what the map loader builds for a level: the obstacle boxes, the pictures that come and go
 * with the level, the spawner, and the wall that bursts in level 11. Obstacles are looked up in
 * the collider manager's list and pictures among the map layer's children. The layout tests look
 * at the map right after loadMap(), while the timed ones run frames up to a spawn tick and then
 * read the zombies and the spawner's counters. A test that loads several maps calls TearDown() and
 * SetUp() before each one, so that colliders and scene start afresh; pointers taken from an
 * earlier round must not be used after that.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/MapStuff.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "game/enemies/WavesFixture.h"

namespace {

// Obstacles (walls and low walls, the prop left out) registered with the collider manager, in
// registration order.
std::vector<Collider*> obstaclesOf(ColliderManager* manager)
{
    // The result holds plain pointers that keep nothing alive, so it is good only until the
    // colliders are cleared.
    std::vector<Collider*> out;
    for (const auto& c : manager->getColliders()) {
        const colliderTag tag = c->getColliderTag();
        // The prop carries tagMapObstacle as well, so the tag alone would count it as a wall in
        // map 3; the cast keeps it out.
        if ((tag == tagMapObstacle || tag == tagMapLowObstacle) && dynamic_cast<MapStuff*>(c.get()) == nullptr) {
            out.push_back(c.get());
        }
    }
    return out;
}

// The map layer's sprite showing picture, or null.
eng::Sprite* pieceShowing(MapLoader* map, const std::string& picture)
{
    for (const auto& child : map->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child.get());
        // Sprites that are colliders too are passed over, so only plain pieces of scenery match.
        // The name must match exactly, and the first match in child order wins.
        if (sprite != nullptr && dynamic_cast<Collider*>(sprite) == nullptr && sprite->getPictureName() == picture) {
            return sprite;
        }
    }
    return nullptr;
}

// The tolerance suits expected values written with two decimals, where exact comparison of floats
// would fail.
bool near(eng::Vec2 a, eng::Vec2 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

}  // namespace

using MapTest = WavesFixture;

// Each row gives the obstacle counts of a level and one obstacle checked in full. Level 10, for
// example, has 8 walls and 1 low wall, so index 8 is the last of its 9 obstacles.
TEST_F(MapTest, ObstaclesAreRegisteredWhereTheLayoutsPutThem)
{
    struct Case {
        int level;
        int walls, lowWalls;
        // One obstacle checked whole: its index in registration order, its corners and z.
        size_t index;
        // The order of the corners doesn't matter: each one is looked for among all corners of the
        // box.
        eng::Vec2 corners[4];
        colliderTag role;
        int z;
    } const cases[] = {
        {1, 4, 0, 2, {{1039.86f, 682.99f}, {1041.25f, 568.38f}, {266.96f, 558.99f}, {265.57f, 673.61f}}, tagMapObstacle, 0},
        {7, 8, 0, 7, {{978.84f, 460.92f}, {978.84f, 487.92f}, {1173.9f, 487.92f}, {1173.9f, 460.92f}}, tagMapObstacle, 0},
        // The car's low wall comes last, after every decoration.
        {10, 8, 1, 8, {{415.17f, 218.6f}, {430.52f, 317.42f}, {171.92f, 357.63f}, {156.58f, 258.81f}}, tagMapLowObstacle, 0},
        {13, 4, 1, 0, {{600.81f, 464.18f}, {856.69f, 464.18f}, {856.69f, 280.53f}, {600.81f, 280.53f}}, tagMapLowObstacle, 465},
        {18, 4, 1, 2, {{1250.12f, 415.95f}, {1132.13f, 360.52f}, {1273.06f, 60.88f}, {1391.04f, 116.31f}}, tagMapObstacle, 406},
        {19, 5, 2, 6, {{1180.25f, 727.99f}, {325.26f, 716.75f}, {325.59f, 696.1f}, {1180.58f, 707.35f}}, tagMapObstacle, 0},
        // Zombies come in over the top edge: no top wall.
        {21, 4, 2, 5, {{1305.77f, 610}, {1239.3f, 584.85f}, {1280.18f, 476.73f}, {1346.64f, 501.88f}}, tagMapLowObstacle, 0},
        {27, 5, 2, 6, {{1232.86f, 539.45f}, {1140.53f, 540.76f}, {1135.9f, 212.38f}, {1228.2f, 209.66f}}, tagMapObstacle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The framework has already run SetUp() once, so the round starts by undoing it; the last
        // SetUp() is undone by the framework's own TearDown().
        TearDown();
        SetUp();
        MapLoader* map = loadMap(c.level);
        std::vector<Collider*> obstacles = obstaclesOf(manager);
        int walls = 0, low = 0;
        // obstaclesOf() returns just the two obstacle tags, so whatever is not a wall here is a
        // low wall.
        for (Collider* o : obstacles) {
            (o->getColliderTag() == tagMapObstacle ? walls : low) += 1;
            EXPECT_EQ(o->getParent(), map);
            EXPECT_TRUE(o->isPointCollider());
        }
        EXPECT_EQ(walls, c.walls);
        EXPECT_EQ(low, c.lowWalls);
        // Must come before the indexing below: a layout with too few obstacles ends the test here
        // instead of reading past the vector.
        ASSERT_LT(c.index, obstacles.size());
        Collider* o = obstacles[c.index];
        EXPECT_EQ(o->getColliderTag(), c.role);
        EXPECT_EQ(o->getLocalZOrder(), c.z);
        // The corners are map coordinates: the world box has them as its corners.
        const OrientedBoundingBox box = o->getOBB();
        for (const eng::Vec2& corner : c.corners) {
            EXPECT_TRUE(std::any_of(std::begin(box.corners), std::end(box.corners),
                                    [&](eng::Vec2 k) { return near(k, corner); }))
                << corner.x << ", " << corner.y;
        }
        // The prop is an obstacle of map 3 only.
        bool hasProp = std::any_of(manager->getColliders().begin(), manager->getColliders().end(),
                                   [](const auto& k) { return dynamic_cast<MapStuff*>(k.get()) != nullptr; });
        // Levels 13 to 18 are the six levels of map 3, so the rows for 13 and 18 check both ends
        // of that range.
        EXPECT_EQ(hasProp, c.level >= 13 && c.level <= 18);
    }
}

// Several pictures are checked on both sides of the level where they change: map4_cover.png is
// there in level 20 and gone in 21, and in level 27 map5_wallbroken.png takes the place of
// map5_wall.png.
TEST_F(MapTest, LevelDependentPiecesComeAndGoByLevel)
{
    struct Case {
        int level;
        const char* picture;
        bool shown;
    } const cases[] = {
        {1, "map1_coverDoor.png", true},   {3, "map1_coverDoor.png", false}, {3, "map1_broken.png", false},
        {5, "map1_broken.png", true},      {6, "map1_coverHole.png", true},  {8, "GameBG/map2_car.png", false},
        {9, "GameBG/map2_car.png", true},  {11, "map1_cover1.png", true},    {12, "map1_cover1.png", false},
        {14, "map3_door1.png", true},      {15, "map3_door2.png", false},    {15, "map3_cover.png", true},
        {13, "map3_cover.png", false},     {20, "map4_cover.png", true},     {21, "map4_cover.png", false},
        {26, "map5_wall.png", true},       {26, "map5_wallbroken.png", false}, {27, "map5_wallbroken.png", true},
        {27, "map5_wall.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " in level " + std::to_string(c.level));
        TearDown();
        SetUp();
        MapLoader* map = loadMap(c.level);
        // Only presence is compared; a piece that is there under another picture name counts as
        // not shown.
        EXPECT_EQ(pieceShowing(map, c.picture) != nullptr, c.shown);
    }

    // The car is mirrored, at its place over the zombies walking behind it.
    TearDown();
    SetUp();
    MapLoader* map = loadMap(9);
    eng::Sprite* car = pieceShowing(map, "GameBG/map2_car.png");
    ASSERT_NE(car, nullptr);
    // A horizontal scale of -1 is what mirrors the picture; its size stays the same.
    EXPECT_EQ(car->getScaleX(), -1);
    EXPECT_EQ(car->getPosition(), eng::Vec2(340, 246));
    EXPECT_EQ(car->getLocalZOrder(), 650);
    EXPECT_EQ(map->getEventSprite(), nullptr) << "only level 11 has the bursting wall";
    // The background and the spawner.
    eng::Sprite* background = pieceShowing(map, "GameBG/Bg2.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), MapLoader::kBackgroundZ);
    EXPECT_EQ(background->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(map->getCreator()->getParent(), map);
    EXPECT_EQ(map->getCreator()->getLocalZOrder(), MapLoader::kCreatorZ);
    EXPECT_EQ(map->getCreator()->getLevel(), 9);
}

TEST_F(MapTest, EveryLevelFindsEveryPieceOfItsMap)
{
    // Five maps of six levels each.
    for (int level = 1; level <= 30; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TearDown();
        SetUp();
        // The missing names are kept in a shared instance, so they are cleared after SetUp() and
        // just before loading: only what loadMap() itself fails to find is counted.
        eng::FileUtils::getInstance().resetMissing();
        loadMap(level);
        EXPECT_EQ(eng::FileUtils::getInstance().getMissingCount(), 0);
        // Names each missing file in the output, since the count alone would not tell which piece
        // is absent.
        for (const auto& name : eng::FileUtils::getInstance().getMissingNames()) {
            ADD_FAILURE() << name;
        }
    }
}

TEST_F(MapTest, AnUnknownMapHasOnlyItsBackgroundAndSpawner)
{
    // The second argument of loadMap() picks the map apart from the level: 6 lies just past the
    // five maps laid out, and -1 lies below them.
    for (int m : {6, -1}) {
        SCOPED_TRACE("map " + std::to_string(m));
        TearDown();
        SetUp();
        MapLoader* map = loadMap(3, m);
        EXPECT_EQ(map->getChildrenCount(), 2u);
        EXPECT_NE(map->getCreator(), nullptr);
        EXPECT_TRUE(manager->getColliders().empty());
    }
}

TEST_F(MapTest, ZombiesPassBehindADecorationFartherUpTheScreen)
{
    // Wave 1 is three zombies and the other two waves are empty, which is enough for the two
    // zombies compared below.
    sameWavesEverywhere("2001_3", "", "");
    MapLoader* map = loadMap(2);
    eng::Sprite* cover = pieceShowing(map, "map1_coverMain.png");
    ASSERT_NE(cover, nullptr);
    untilTick(1);
    std::vector<Enemy*> z = zombies();
    ASSERT_GE(z.size(), 2u);
    // Each zombie takes its drawing order from its height on its next frame.
    z[0]->setPosition(600, 400);
    // The heights lie on either side of the point where the cover's drawing order falls. Since y
    // grows upwards, the zombie at 470 is farther up the screen and has to get the smaller z.
    z[1]->setPosition(600, 470);
    frames(1);
    EXPECT_GT(z[0]->getLocalZOrder(), cover->getLocalZOrder()) << "at y 400: drawn over the cover";
    EXPECT_LT(z[1]->getLocalZOrder(), cover->getLocalZOrder()) << "at y 470: drawn under it";
}

TEST_F(MapTest, Level11WallBurstsAtTheTenthZombieAndOpensPath6)
{
    // Wave 1 holds 20 zombies, so it is still running when the tenth appears and after the burst
    // has ended; wave 2 holds the 4 that show all four paths in use.
    sameWavesEverywhere("2001_20", "2001_4", "");
    MapLoader* map = loadMap(11);
    EnemyCreator* spawner = map->getCreator();
    eng::Sprite* wall = map->getEventSprite();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->getPictureName(), "map1_cover1.png");
    EXPECT_EQ(wall->getParent(), map);

    // Three zombies a tick on paths 4, 5 and 3; the tenth starts the burst.
    untilTick(3);
    EXPECT_EQ(spawner->getSpawnedCount(), 9);
    EXPECT_EQ(wall->getPosition(), eng::Vec2(800, 615));
    untilTick(4);
    EXPECT_EQ(spawner->getSpawnedCount(), 12);
    // The wall has already left (800, 615) by the end of the tick that brought zombies 10 to 12,
    // so the burst starts within that tick and not at the next one.
    EXPECT_TRUE(near(wall->getPosition(), {822.78f, 596.84f})) << "the burst has started";
    EXPECT_FALSE(spawner->isMapEventDone());
    map->makeMapEvent();  // a second call starts nothing

    // The burst takes 2.5 s: the tick inside it still leaves path 6 alone.
    untilTick(5);
    EXPECT_EQ(spawner->getSpawnedCount(), 15);
    std::vector<int> paths = zombiePaths();
    // Path 6 opens when the burst ends, not when it starts: zombies 13 to 15 still come in on the
    // old paths.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), 6), 0);
    EXPECT_FALSE(spawner->isMapEventDone());
    frames(40);
    EXPECT_TRUE(spawner->isMapEventDone());
    EXPECT_EQ(map->getEventSprite(), nullptr);
    for (const auto& child : map->getChildren()) {
        // Only the address is compared. The sprite itself is not touched, as nothing here keeps it
        // alive once the map has let it go.
        EXPECT_NE(child.get(), wall) << "the wall piece has gone";
    }

    // From now on each pass may add one more zombie on path 6, until wave 1 is used up.
    framesRun += 40;
    // Adds the 40 frames run directly above to the count that untilTick() goes by, so that it
    // stops at the right tick.
    untilTick(6);
    paths = zombiePaths();
    // The first 15 zombies are skipped. The three passes give 4 and 6, then 5 and 6, then 3 alone,
    // because that zombie is the 20th and wave 1 has none left for path 6.
    EXPECT_EQ(std::vector<int>(paths.begin() + 15, paths.end()), (std::vector<int>{4, 6, 5, 6, 3}));
    EXPECT_EQ(spawner->getSpawnedCount(), 20);

    // Waves 2 and 3 use all four paths.
    for (int d = 0; d < 20; ++d) {
        // Counts off the 20 zombies of wave 1 so that wave 2 can start. The zombies themselves
        // stay on the map, which is why the new ones are read from index 20 on.
        spawner->CutNumber();
    }
    untilTick(7);
    paths = zombiePaths();
    EXPECT_EQ(std::vector<int>(paths.begin() + 20, paths.end()), (std::vector<int>{4, 5, 3, 6}));
}

// Asking for the event on a map without a wall must do nothing: the 200 frames leave time for an
// event to finish, and the spawner must still not be told that one is done.
TEST_F(MapTest, OnlyLevel11HasAWallToBurst)
{
    sameWavesEverywhere("2001_20", "", "");
    MapLoader* map = loadMap(12);
    EXPECT_EQ(map->getEventSprite(), nullptr);
    map->makeMapEvent();
    frames(200);
    EXPECT_FALSE(map->getCreator()->isMapEventDone());
}
