/*
 * Wraps the upgrade layer in a scene of its own; init fails when that layer cannot be built.
 */
#include "app/UpgradeScene.h"

#include "menus/UpgradeLayer.h"

eng::RefPtr<UpgradeScene> UpgradeScene::create() { return eng::makeRef<UpgradeScene>(); }

bool UpgradeScene::init()
{
    if (!eng::Scene::init()) {
        return false;
    }
    auto layer = UpgradeLayer::create();
    if (!layer) {
        return false;
    }
    addChild(layer, 0);
    return true;
}
