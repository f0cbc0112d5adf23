#pragma once

// The ways from one screen to the next, for the screens below the scene chain (the battle's
// overlays, the menus) that must not know the scene classes. Each call builds the next scene
// exactly as the scene class does and hands it back; the caller fades to it as before. Null when
// the scene cannot be built. The definitions live with the scenes (app/SceneChain.cpp).

#include "engine/scene/Scene.h"

namespace scene_chain {

// The battle: GameScene::createScene().
eng::RefPtr<eng::Scene> battle();
// The main menu behind its loading overlay, the way in from the logo and the results:
// MenuScene::createScene().
eng::RefPtr<eng::Scene> menuWithLoading();
// The main menu alone, the way back from the hub and the pause overlay: MenuScene::create().
eng::RefPtr<eng::Scene> menu();
// The pre-battle upgrade hub: UpgradeScene::create().
eng::RefPtr<eng::Scene> hub();
// The first screen: LogoScene::create().
eng::RefPtr<eng::Scene> logo();

} // namespace scene_chain
