/*
 * Builds one page of the demo and arranges for the other to replace it. init does all the work: it
 * adds the sprites and the widgets, starts the actions, registers the touch and key listeners and
 * sets a timer for the page change. The page number picks the floor's tint, the height of the
 * blocks and the runner's direction, so the two pages can be told apart.
 */
#include "DemoScene.h"

#include <string>

#include "DemoSheet.h"
#include "DemoUi.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Random.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace demo {

using eng::RefPtr;
using eng::Vec2;

RefPtr<DemoScene> DemoScene::create(int page) { return eng::makeRef<DemoScene>(page); }

bool DemoScene::init(int page)
{
    if (!Scene::init()) {
        return false;
    }
    page_ = page;
    setName("demo" + std::to_string(page));
    const eng::Size size = getContentSize();

    auto floor = eng::Sprite::createWithSpriteFrameName(kTileFrame);
    floor->setName("floor");
    floor->setAnchorPoint({0, 0});
    // The anchor in the corner makes the sprite grow from the origin over the whole scene; at 1280
    // by 720 the scale is 20 by 11.25.
    floor->setScale(size.width / 64, size.height / 64);
    floor->setColor(page == 1 ? eng::Color3B{255, 255, 255} : eng::Color3B{255, 200, 200});
    addChild(floor, -1);

    for (int i = 0; i < 5; ++i) {
        auto block = eng::Sprite::createWithSpriteFrameName(kBlockFrame);
        block->setName("block" + std::to_string(i + 1));
        // The blocks stand at x = 240, 440, 640, 840 and 1040, low on page 1 and high on page 2.
        block->setPosition(240 + 200 * i, page == 1 ? 120 : 600);
        addChild(block, 0);
    }

    eng::RefVector<eng::SpriteFrame> frames;
    auto& cache = eng::SpriteFrameCache::getInstance();
    // Frame names count from 1. At least one frame is needed, since the runner is created from the
    // first.
    for (int i = 1; i <= kRunnerFrames; ++i) {
        frames.emplace_back(cache.getSpriteFrameByName("demo_runner" + std::to_string(i) + ".png"));
    }
    auto runner = eng::Sprite::createWithSpriteFrame(frames.front());
    runner->setName("runner");
    runner->setPosition(page == 1 ? 320 : 960, 360);
    runner->setScale(2);
    auto animation = eng::Animation::createWithSpriteFrames(frames, 0.08f);
    runner->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    // Page 1 runs from x = 320 to 960 and back, page 2 from 960 to 320 and back. The two moves
    // cancel out, so repeating them does not make the runner drift.
    float travel = page == 1 ? 640.0f : -640.0f;
    runner->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(1.0f, Vec2(travel, 0)), eng::MoveBy::create(1.0f, Vec2(-travel, 0))})));
    addChild(runner, 2);

    addDemoUi(this);

    for (int i = 0; i < 3; ++i) {
        addStar(Vec2(eng::Random::realBetween(100, 1180), eng::Random::realBetween(200, 520)),
                "star" + std::to_string(i + 1));
    }

    // A touch drops a star; the scene claims every touch.
    auto touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    // The star appears when the finger lifts, at the touch's location then, so a drag leaves one
    // star at its end.
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event*) { addStar(t->getLocation(), "tapStar"); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, this);

    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::Back) {
            eng::Director::getInstance().end();
        }
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // The next page is created inside the timer, not here: its init sets up the page after it, so
    // creating it now would recurse without end. The number is captured by value because init has
    // returned by the time the timer fires.
    int next = page == 1 ? 2 : 1;
    scheduleOnce(
        [next](float) {
            eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kFadeSeconds, DemoScene::create(next)));
        },
        kPageSeconds, "nextPage");
    return true;
}

// Serves both the first three stars and those dropped by touches. Order 3 puts them above the
// runner at 2, the blocks at 0 and the floor at -1. Each turns once in 1.5 seconds and is not
// removed here, so taps add up while the page lasts.
void DemoScene::addStar(Vec2 at, const std::string& name)
{
    auto star = eng::Sprite::createWithSpriteFrameName(kStarFrame);
    star->setName(name);
    star->setPosition(at);
    star->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.5f, 360)));
    addChild(star, 3);
}

}  // namespace demo
