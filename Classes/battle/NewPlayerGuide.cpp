/*
 * Runs one looping animation, chosen by kind number, on a child sprite, so the node itself can be
 * placed freely without disturbing the motion. Kinds 1, 2, 3 and 5 flip through sheet frames; 4
 * and 6 slide a single frame. If the sprite cannot be made, the node stays empty and creation
 * still succeeds.
 */
#include "battle/NewPlayerGuide.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// Both swipes share this duration, so speed follows distance: 500 units run at 250 a second, the
// 300 by 300 diagonal (about 424) at 212.
constexpr float kSwipeTime = 2.0f;

} // namespace

eng::RefPtr<NewPlayerGuide> NewPlayerGuide::createWithInfo(int kind)
{
    eng::RefPtr<NewPlayerGuide> guide(new NewPlayerGuide());
    if (!guide->initwithInfo(kind)) {
        return nullptr;
    }
    return guide;
}

bool NewPlayerGuide::initwithInfo(int newKind)
{
    if (!eng::Node::init()) {
        return false;
    }
    // Must be set before playanim, which takes no argument and switches on this field.
    kind = newKind;
    playanim();
    return true;
}

void NewPlayerGuide::playFrames(const char* prefix, int count, float delay)
{
    sprite = eng::Sprite::create(kCarrier);
    if (!sprite) {
        return;
    }
    eng::RefVector<eng::SpriteFrame> frames;
    auto& cache = eng::SpriteFrameCache::getInstance();
    for (int i = 1; i <= count; ++i) {
        // The number follows a fixed "00": frame 10 is "...0010.png".
        frames.push_back(eng::RefPtr<eng::SpriteFrame>(
            cache.getSpriteFrameByName(prefix + std::string("00") + std::to_string(i) + ".png")));
    }
    // One pass lasts count times delay: 11 frames at 0.05 s loop every 0.55 s.
    animation = eng::Animation::createWithSpriteFrames(frames, delay);
    addChild(sprite.get());
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation.get())).get());
}

void NewPlayerGuide::playSwipe(float toX, float toY)
{
    sprite = eng::Sprite::createWithSpriteFrameName("shou001.png");
    if (!sprite) {
        return;
    }
    addChild(sprite.get());
    sprite->setPosition(0, 0);
    // MoveTo's target is absolute, so without Place the second pass would begin at the target and
    // stand still.
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveTo::create(kSwipeTime, {toX, toY}),
                                                                       eng::Place::create({0, 0})))
                          .get());
}

void NewPlayerGuide::playanim()
{
    switch (kind) {
    case 1:
        playFrames("tishikuang", 11, 0.05f);
        break;
    case 2:
        playFrames("jiantou", 11, 0.04f);
        break;
    case 3:
        playFrames("shou", 11, 0.05f);
        break;
    case 4:
        playSwipe(-500, 0);
        break;
    case 5:
        playFrames("bowen", 10, 0.1f);
        break;
    case 6:
        playSwipe(300, 300);
        break;
    default:
        break;
    }
}
