/*
 * Passes each request for a screen on to the class that builds it, so that callers need the
 * SceneChain header and not the scene classes.
 */
#include "services/SceneChain.h"

#include "app/GameScene.h"
#include "app/LogoScene.h"
#include "app/MenuScene.h"
#include "app/UpgradeScene.h"

namespace scene_chain {

eng::RefPtr<eng::Scene> battle()
{
    return GameScene::createScene();
}

eng::RefPtr<eng::Scene> menuWithLoading()
{
    return MenuScene::createScene();
}

eng::RefPtr<eng::Scene> menu()
{
    return MenuScene::create();
}

eng::RefPtr<eng::Scene> hub()
{
    return UpgradeScene::create();
}

eng::RefPtr<eng::Scene> logo()
{
    return LogoScene::create();
}

} // namespace scene_chain
