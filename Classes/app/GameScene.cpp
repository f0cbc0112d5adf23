/*
 * Builds the battle scene and hands the battle a maker for its shop, so that GameLayer itself need
 * not know ShopLayer.
 */
#include "app/GameScene.h"

#include "battle/GameLayer.h"
#include "menus/ShopLayer.h"

static_assert(GameLayer::kShopTag == ShopLayer::kFromBattle, "the battle tags its shop as opened by the battle");

eng::RefPtr<eng::Scene> GameScene::createScene()
{
    auto scene = eng::Scene::create();
    auto layer = GameLayer::create();
    if (!scene || !layer) {
        return nullptr;
    }
    layer->setShopMaker([]() -> eng::RefPtr<eng::Layer> { return ShopLayer::create(); });
    scene->addChild(layer, 0, "game");
    return scene;
}
