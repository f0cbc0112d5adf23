// The first level of each of the five maps laid out, written as map<N>-level1.png (a second
// after a spawn tick) and map<N>-level1-colliders.png (obstacles and the prop
// outlined) in the build directory, for looking at.

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/enemies/WavesFixture.h"

class MapShotTest : public WavesFixture {
protected:
    bool wantsGraphics() const override { return true; }
};

TEST_F(MapShotTest, FirstLevelOfEachMap)
{
    const std::string dir = std::string(ZERAV_BINARY_DIR) + "/map-shots/";
    std::filesystem::create_directories(dir);
    for (int map = 1; map <= 5; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        TearDown();
        SetUp();
        eng::FileUtils::getInstance().resetMissing();
        MapLoader* loader = loadMap((map - 1) * 6 + 1);
        EXPECT_EQ(eng::FileUtils::getInstance().getMissingCount(), 0);
        // A tick at once (drawn frames are dear), then a second of walking in.
        loader->getCreator()->getEnemyPath();
        app->advance(1.0);
        const std::string name = dir + "map" + std::to_string(map) + "-level1";
        EXPECT_TRUE(app->shot(name + ".png"));

        manager->setLocalZOrder(1000);
        manager->setDebugDraw(true);
        frames(1);
        EXPECT_TRUE(app->shot(name + "-colliders.png"));
        manager->setDebugDraw(false);
        manager->setLocalZOrder(0);
    }
}

// The last death: the battlefield frozen and darkened behind the victory text, as
// map1-victory.png.
TEST_F(MapShotTest, VictoryOverTheFrozenBattlefield)
{
    sameWavesEverywhere("2001_3", "", "");
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Resourse/JumpLayer.plist");
    MapLoader* map = loadMap(2);
    untilTick(1);
    frames(30);
    EnemyCreator* spawner = map->getCreator();
    for (int d = 0; d < 3; ++d) {
        spawner->CutNumber();
    }
    ASSERT_TRUE(spawner->hasShownVictory());
    frames(32);
    EXPECT_TRUE(app->shot(std::string(ZERAV_BINARY_DIR) + "/map-shots/map1-victory.png"));
    // The snapshot lies on the spawner, upright once flipped, darkened and half see-through.
    ASSERT_EQ(spawner->getChildrenCount(), 1u);
    auto* frozen = dynamic_cast<eng::Sprite*>(spawner->getChildren()[0].get());
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isFlippedY());
    EXPECT_EQ(frozen->getLocalZOrder(), 99);
    EXPECT_EQ(frozen->getColor(), eng::Color3B(75, 75, 75));
    EXPECT_EQ(frozen->getOpacity(), 150);
    EXPECT_EQ(frozen->getPosition(), eng::Vec2(640, 360));
}
