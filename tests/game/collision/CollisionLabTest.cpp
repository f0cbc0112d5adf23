// The collision lab: a small battle field drawn headless with the collider manager's debug
// outlines on, written as collision-lab.png in the build directory for looking at. The test
// checks the outline colours where it matters: green for colliders, yellow for triggers, red for
// anything touching.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "collision/Collider.h"
#include "collision/ColliderManager.h"
#include "combat/Bullet.h"
#include "combat/SkillCollider.h"
#include "enemies/Enemy.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using eng::Vec2;

struct Rgba {
    uint8_t r, g, b, a;
};

class CollisionLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::log::setStderrEnabled(false);
        eng::HeadlessOptions options;
        options.searchPaths = eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR);
        options.draw = false;
        app = std::make_unique<eng::HeadlessApp>(options);
        manager = ColliderManager::getInstance();
        manager->clearColliderManager();
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer.get());
        layer->addChild(manager, 1000);
        manager->scheduleUpdate();
        manager->setDebugDraw(true);
        app->director().runWithScene(scene.get());
    }
    void TearDown() override
    {
        manager->setDebugDraw(false);
        manager->clearColliderManager();
        app.reset();
        eng::log::setStderrEnabled(true);
    }

    // Pixel at design coordinates (y up) of the last drawn frame.
    Rgba pixel(float x, float y)
    {
        auto* device = app->director().getRenderer()->getDevice();
        if (pixels.empty()) {
            pixels = app->pixels();
        }
        int w = device->getWidth();
        int h = device->getHeight();
        int px = static_cast<int>(x * static_cast<float>(w) / 1280.0f);
        int py = h - 1 - static_cast<int>(y * static_cast<float>(h) / 720.0f);
        size_t i = (static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // True when some pixel within 3 units of (x, y) has the colour's strong channels.
    bool outlineNear(float x, float y, bool red, bool green)
    {
        for (float dx = -3; dx <= 3; dx += 1) {
            for (float dy = -3; dy <= 3; dy += 1) {
                Rgba p = pixel(x + dx, y + dy);
                if ((p.r > 200) == red && (p.g > 200) == green && p.b < 80) {
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<eng::HeadlessApp> app;
    ColliderManager* manager = nullptr;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Layer> layer;
    std::vector<uint8_t> pixels;
};

TEST_F(CollisionLab, DebugOutlinesShowShapesAndContacts)
{
    // Zombies: 60 x 100 with their feet at the position.
    std::vector<eng::RefPtr<Enemy>> zombies;
    for (Vec2 at : {Vec2(300, 300), Vec2(640, 420), Vec2(1000, 250)}) {
        auto z = Enemy::createWithInfo(-1, 100, 10, 10, 15, 1);
        z->unscheduleUpdate();  // stands where it is put instead of walking its path
        z->setContentSize({60, 100});
        z->setPosition(at);
        layer->addChild(z.get());
        manager->addCollider(z.get());
        zombies.push_back(z);
    }
    // A slanted wall and a low wall, in map coordinates.
    auto wall = Collider::createWithPoint("GameBG/ColliderBg.png", {150, 500}, {150, 640}, {420, 690}, {420, 550},
                                          tagMapObstacle, false);
    auto low = Collider::createWithPoint("GameBG/ColliderBg.png", {800, 520}, {800, 560}, {1150, 560}, {1150, 520},
                                         tagMapLowObstacle, false);
    for (auto* o : {wall.get(), low.get()}) {
        o->setAnchorPoint({0, 0});
        o->setPosition(0, 0);
        layer->addChild(o);
        manager->addCollider(o);
    }
    // Bullets that always pierce, so that they stay to be looked at: one in the first zombie,
    // one turned 30 degrees in the open, one under the wall.
    auto hit = Bullet::createWithCost(10, 7, 3001, 0, 2, 0, {0, 0});
    auto turned = Bullet::createWithCost(10, 7, 3001, 30, 2, 0, {0, 0});
    auto free = Bullet::createWithCost(10, 7, 3001, -20, 2, 0, {0, 0});
    for (auto* b : {hit.get(), turned.get(), free.get()}) {
        b->setContentSize({20, 50});
        b->addPlayerInfoToGun(0, 101, 0);
        b->unscheduleUpdate();  // hold still for the picture
        layer->addChild(b, 1);
        manager->addTrigger(b);
    }
    hit->setStartPos({300, 330});
    turned->setStartPos({520, 200});
    free->setStartPos({820, 100});
    free->setBulletRotation();
    // An ice area on the second zombie.
    auto ice = SkillCollider::createWithInfo(2, 3, true);
    ice->setPosition(640, 470);
    layer->addChild(ice.get());

    app->step();
    EXPECT_EQ(manager->getTouchState(0, 0), 1);  // first zombie x bullet in it
    EXPECT_EQ(manager->getTouchState(1, 3), 1);  // second zombie x ice
    EXPECT_EQ(manager->getTouchState(2, 1), 0);

    const std::string path = std::string(ZERAV_BINARY_DIR) + "/collision-lab.png";
    ASSERT_TRUE(app->shot(path));
    std::printf("collision lab picture: %s\n", path.c_str());

    // Touching: red. The first zombie's left edge, the ice's top edge.
    EXPECT_TRUE(outlineNear(270, 350, true, false));
    EXPECT_TRUE(outlineNear(640, 570, true, false));
    // Untouched collider: green (third zombie's left edge); untouched trigger: yellow (the
    // bullet in the open, its bottom edge).
    EXPECT_TRUE(outlineNear(970, 300, false, true));
    EXPECT_TRUE(outlineNear(820, 100, true, true));
}

}  // namespace
