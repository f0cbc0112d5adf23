/*
 * Launches the demo by opening a view, writing and loading the sprite sheet and then running page
 * 1, and returns false as soon as a checked step fails.
 */
#include "DemoApplication.h"

#include "DemoScene.h"
#include "DemoSheet.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

namespace demo {

bool DemoApplication::applicationDidFinishLaunching()
{
    eng::Director& director = eng::Director::getInstance();
    // A view that already exists is kept; one is opened only when there is none.
    if (!director.hasView() && !director.createView("Zerav demo", 1280, 720)) {
        return false;
    }
    director.setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(1.0 / 60);

    std::string sheet = writeDemoSheet(eng::FileUtils::getInstance().getWritablePath() + "demo");
    if (sheet.empty()) {
        return false;
    }
    // Must come before the scene is created, because its sprites look their frames up by name.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    auto scene = DemoScene::create(1);
    if (!scene) {
        ENG_LOGE("demo: the scene could not be built");
        return false;
    }
    director.runWithScene(scene);
    return true;
}

}  // namespace demo
