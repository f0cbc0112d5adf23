#include "app/GameScene.h"

#include "battle/GameLayer.h"

eng::RefPtr<eng::Scene> GameScene::createScene()
{
    auto scene = eng::Scene::create();
    auto layer = GameLayer::create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer, 0, "game");
    return scene;
}
