// The first level of each of the five maps laid out, written as map<N>-level1.png (after a few
// seconds of zombies walking in) and map<N>-level1-colliders.png (obstacles and the prop
// outlined) in the build directory, for looking at.

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "game/enemies/waves_fixture.h"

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
        loadMap((map - 1) * 6 + 1);
        EXPECT_EQ(eng::FileUtils::getInstance().getMissingCount(), 0);
        app->advance(6.5);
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
