#include "app/MenuScene.h"

#include "app/LoadingLayer.h"
#include "engine/platform/AudioEngine.h"
#include "menus/MenuLayer.h"
#include "services/Audio.h"

eng::RefPtr<eng::Scene> MenuScene::createScene()
{
    auto scene = eng::Scene::create();
    auto loading = LoadingLayer::create();
    auto menu = MenuLayer::create();
    if (!scene || !loading || !menu) {
        return nullptr;
    }
    scene->addChild(loading, 1, "loading");
    scene->addChild(menu, 0, "menu");
    return scene;
}

eng::RefPtr<MenuScene> MenuScene::create()
{
    return eng::makeRef<MenuScene>();
}

bool MenuScene::init()
{
    if (!eng::Scene::init()) {
        return false;
    }
    auto menu = MenuLayer::create();
    if (!menu) {
        return false;
    }
    addChild(menu, 0);
    // Without the loading cover (which starts it as it goes) nothing else starts the menu's
    // music: coming from the hub it plays on, coming from a battle it starts here.
    if (!eng::AudioEngine::getInstance().isBackgroundMusicPlaying()) {
        Audio::getInstance()->playBGM(1);
    }
    return true;
}
