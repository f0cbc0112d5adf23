/*
 * Builds the first screen and puts the saved game in order while doing so. InitLogo reads the
 * launch flag, repairs the save and rewinds the tutorial before it makes any node, so the screen
 * appears over settled data. addNodes gives the effect carriers names, and runAnimations finds
 * them again by those names, so the two must run in that order. After that the scene waits for
 * input: the start button leads to the menu scene, and the back key is counted towards the
 * tutorial shortcut.
 */
#include "app/LogoScene.h"

#include <cstdio>
#include <string>

#include "analytics/Tracker.h"
#include "app/MenuScene.h"
#include "data/DataSave.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "menus/TutorialCheckpoint.h"

namespace {

constexpr const char* kFirstLaunchKey = "frist";
constexpr const char* kCarrierPicture = "Resourse/touming.png";

// An animation played, then a pause, for ever.
eng::RefPtr<eng::Action> glowCycle(const char* fmt, int first, int last, float delay, float pause)
{
    auto shown = eng::Animate::create(eng::Animation::createWithFrameNames(fmt, first, last, delay));
    return eng::RepeatForever::create(eng::Sequence::create(shown, eng::DelayTime::create(pause)));
}

// Both ends are included: the format "guide%02d" with 1 and 15 writes guide01 to guide15. The
// buffer holds 15 characters and the terminator, and snprintf would cut a longer key short.
void setFlags(const char* fmt, int first, int last, int value)
{
    char key[16];
    for (int i = first; i <= last; ++i) {
        std::snprintf(key, sizeof key, fmt, i);
        DataSave::getInstance().changeGameData(key, value);
    }
}

void setGuideFlags(int first, int last, int value)
{
    setFlags("guide%02d", first, last, value);
}

// The returned pointer does not own the node; it serves to name the node while the parent holds
// it.
eng::Node* place(eng::Node* parent, eng::RefPtr<eng::Node> node, float x, float y, float scale, int z)
{
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(x, y);
    node->setScale(scale);
    parent->addChild(node, z);
    return node.get();
}

} // namespace

eng::RefPtr<LogoScene> LogoScene::create()
{
    return eng::makeRef<LogoScene>();
}

bool LogoScene::init()
{
    if (!eng::Scene::init()) {
        return false;
    }
    InitLogo();
    return true;
}

void LogoScene::InitLogo()
{
    DataSave& save = DataSave::getInstance();
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    // What is on disk decides whether this is a first launch: a lost flag must not cost a game.
    // The repair writes the defaults only when no good document or backup exists.
    const bool launchedBefore = store.getIntegerForKey(kFirstLaunchKey, 0) != 0;
    // The repair runs at every launch, whatever the flag says. The flag decides only whether the
    // log line is considered and whether the flag is written, so losing it does not by itself
    // reset a save.
    const DataSave::Found found = save.repairOnStartup();
    if (!launchedBefore) {
        if (found != DataSave::Found::Nothing) {
            ENG_LOGI("LogoScene: \"%s\" was missing but a saved game was found; it is kept", kFirstLaunchKey);
        }
        store.setIntegerForKey(kFirstLaunchKey, 1);
    }

    backKeyCount = 0;
    // The start-up checkpoint also gives a tutorial rewound to its first level the starting purse.
    repairTutorialCheckpoint(true);

    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Logo.plist", "Logo.png");
    addNodes();
    runAnimations();
    touchListen();
    analytics::Tracker::event("into_logo", nullptr);
}

void LogoScene::addNodes()
{
    auto background = place(this, eng::Sprite::create("LogoBg.jpg"), 640, 360, 1, -1);
    background->setName("background");
    // The carrier picture just gives the sprite something to start with; the animation started in
    // runAnimations replaces its frame.
    auto sparks = place(this, eng::Sprite::create(kCarrierPicture), 850, 150, 1, -1);
    sparks->setName("sparks");
    auto title = place(this, eng::Sprite::createWithSpriteFrameName("LogoTitle.png"), 280, 600, 1.2f, 1);
    title->setName("title");
    auto titleGlow = place(this, eng::Sprite::create(kCarrierPicture), 280, 600, 0.85f, 2);
    titleGlow->setName("titleGlow");

    auto button = eng::ui::Button::create("GameStart.png", "GameStart_Selected.png", "GameStart.png",
                                          eng::ui::TextureResType::PLIST);
    button->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { GameStart(sender, type); });
    place(this, button, 640, 330, 0.9f, 1)->setName("start");
    auto startGlow = place(this, eng::Sprite::create(kCarrierPicture), 640, 330, 1, 2);
    startGlow->setName("startGlow");
}

void LogoScene::runAnimations()
{
    // The effects' sheets are the biggest pictures here: the first frame shows the background,
    // the title and the button, and the effects' textures follow over the next frames. Their
    // frames (names, sizes) are there at once, so the animations keep their timing.
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    // Each sheet is asked for before the animation that uses it is built, because the animation
    // looks its frames up by name in the cache.
    cache.addSpriteFramesWithFileAsync("LogoBGFX.plist");
    auto sparks = eng::Animation::createWithFrameNames("huoxing%d.png", 1, 49, 0.03f);
    getChildByName("sparks")->runAction(eng::RepeatForever::create(eng::Animate::create(sparks)));
    cache.addSpriteFramesWithFileAsync("GameLogoFX.plist");
    getChildByName("titleGlow")->runAction(glowCycle("logoguang%d.png", 2, 24, 0.04f, 2.0f));
    cache.addSpriteFramesWithFileAsync("GameStartFX.plist");
    getChildByName("startGlow")->runAction(glowCycle("kaishiguang%d.png", 2, 20, 0.04f, 2.0f));
}

void LogoScene::touchListen()
{
    auto listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void LogoScene::onKeyReleased(eng::KeyCode key, eng::Event* /*event*/)
{
    if (key != eng::KeyCode::Back) {
        return;
    }
    ++backKeyCount;
    // Seven releases change nothing; the eighth and each later one write the same flags again. The
    // keys set are guide, guide01 to guide15, guide20 and guide21; guide16 to guide19 are left as
    // they are.
    if (backKeyCount >= kBackKeysForShortcut) {
        DataSave& save = DataSave::getInstance();
        save.changeGameData("guide", 1);
        setGuideFlags(1, 15, 1);
        save.changeGameData("guide20", 1);
        save.changeGameData("guide21", 1);
    }
}

void LogoScene::GameStart(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type)
{
    // Acting on the end of the touch means that a press alone does not leave the screen.
    if (type != eng::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    eng::RefPtr<eng::Scene> menu = MenuScene::createScene();
    // On failure the logo scene keeps running, so the button can be pressed again.
    if (!menu) {
        ENG_LOGE("LogoScene: the menu scene could not be built");
        return;
    }
    eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kMenuFade, menu));
}
